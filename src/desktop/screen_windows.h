#pragma once
// The side windows: the operator's statistics, the high-score table and its
// name entry, the reel guide, the win guide and the about box. Each is the
// generic view over its table of placements, with only its own back.

#include "desktop/window_view.h"

namespace vx {
class Machine;
}

namespace vxd {

class Desktop;

// The six views, added to the desktop that keeps them in line with the machine.
void add_screen_views(Desktop& desktop, vx::Machine& machine, PictureStore& pictures,
                      InputSink& input);

// A side window drawn on a picture of the store that the machine names.
class PictureBackView : public WindowView {
  Q_OBJECT
 public:
  PictureBackView(const vx::Window& window, const Layout& layout, PictureStore& pictures,
                  InputSink& input, const std::string& icon);
};

// The reel guide: the three strips on the window's own back colour.
class ReelGuideView : public WindowView {
  Q_OBJECT
 public:
  ReelGuideView(vx::Machine& machine, PictureStore& pictures, InputSink& input);

 protected:
  void paint_background(QPainter& p) override;

 private:
  const vx::Machine& m_;
};

// The about box: a plain dialog face with an etched rule under the text.
class AboutView : public WindowView {
  Q_OBJECT
 public:
  AboutView(vx::Machine& machine, PictureStore& pictures, InputSink& input);

 protected:
  void paint_background(QPainter& p) override;
};

}  // namespace vxd
