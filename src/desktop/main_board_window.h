#pragma once
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>

#include "desktop/picture_store.h"

class QAction;
class QMessageBox;

namespace vx {
class Machine;
}

namespace vxd {

class LedDisplay;
class QtDriver;

// Draws the main board from the machine's controls and forwards the
// player's mouse, keys and menu choices. It decides nothing about the game.
class MainBoardWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainBoardWindow(vx::Machine& machine, QtDriver& driver, PictureStore& pictures);
  // Brings the window in line with the machine after any change.
  void sync();

  // The virtual-key code the board knows a Qt key by; -1 for none.

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menus();
  void sync_dialog();
  void paint_trail_lamp(QPainter& p, const QRect& r, const std::string& name);
  QRect board_rect(const QRect& design) const;

  vx::Machine& m_;
  QtDriver& driver_;
  PictureStore& pictures_;
  LedDisplay* led_ = nullptr;
  std::map<std::string, QAction*> actions_;
  // What each control looked like when last painted, so a tick repaints
  // only the controls it changed.
  std::map<const void*, std::string> painted_;
  QPointer<QMessageBox> box_;
  const void* box_for_ = nullptr;
  bool pictures_swapped_ = false;
  int menu_height_ = 0;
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
