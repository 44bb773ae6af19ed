#pragma once
#include <QMainWindow>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "desktop/window_view.h"

class QAction;

namespace vx {
class Machine;
}

namespace vxd {

class PictureStore;
class QtDriver;

// The main board's face: the table's controls on the cabinet background,
// with the chrome bezel, the drum shading and the win line of the reel glass.
class MainBoardView : public WindowView {
  Q_OBJECT
 public:
  MainBoardView(vx::Machine& machine, PictureStore& pictures, InputSink& input,
                QWidget* parent = nullptr);

 protected:
  void paint_background(QPainter& p) override;
  void paint_over(QPainter& p) override;

 private:
  QRect reel_glass() const;
};

// The main window: the board's view under the machine's menus. Its close box
// runs the machine's shutdown rather than closing anything itself.
class MainBoardWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainBoardWindow(vx::Machine& machine, QtDriver& driver, PictureStore& pictures);
  MainBoardView& view() { return *view_; }
  // The menu checks in line with the machine.
  void sync();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A click on the menu bar is a click on the board: it becomes the active
  // window before its menu opens.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_menus();

  vx::Machine& m_;
  QtDriver& driver_;
  MainBoardView* view_;
  std::map<std::string, QAction*> actions_;
  // Each checkable item's action beside its place in the machine's menus.
  std::vector<std::pair<QAction*, std::size_t>> checks_;
};

// The borderless banner shown while the machine starts.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(PictureStore& pictures);

 signals:
  // The banner is on screen: the machine's clock may start.
  void shown_on_screen();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PictureStore& pictures_;
};

}  // namespace vxd
