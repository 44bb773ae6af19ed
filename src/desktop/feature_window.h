#pragma once
#include <QPixmap>

#include "desktop/window_view.h"

namespace vx {
class Machine;
}

namespace vxd {

// The feature board: the table's controls on the cabinet background, with
// the bezels of its two LED boxes and the name plate of the shots box.
class FeatureView : public WindowView {
  Q_OBJECT
 public:
  FeatureView(vx::Machine& machine, PictureStore& pictures, InputSink& input);

 protected:
  void paint_background(QPainter& p) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPixmap feature_climb_;  // beside the features ladder, as Image1 is beside the cash ladder
};

}  // namespace vxd
