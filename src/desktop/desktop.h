#pragma once
#include <QObject>
#include <memory>
#include <vector>

#include "desktop/dialog_presenter.h"

namespace vx {
class Machine;
struct Window;
}  // namespace vx

namespace vxd {

class MainBoardWindow;
class PictureStore;
class QtDriver;
class SplashWindow;
class WindowView;

// Every window of the program, kept in line with the machine's windows: a
// view is on screen exactly while its machine window is visible, the one the
// machine makes active is brought to the front, and the open message box is
// shown over it.
//
// Only the splash is made at once. The other windows are made once the
// banner is on screen (or when first asked for), so that nothing they need,
// the pictures above all, holds the banner up.
class Desktop : public QObject {
  Q_OBJECT
 public:
  Desktop(vx::Machine& machine, QtDriver& driver, PictureStore& pictures);
  ~Desktop() override;

  // Adds the view of another machine window (a board or a side screen). The
  // view is made a window of its own, owned by the main board: it opens
  // centred on it and has no task-bar entry of its own.
  void add(std::unique_ptr<WindowView> view);
  // Follows the machine after any change.
  void sync();

  MainBoardWindow& main_board() {
    build();
    return *main_;
  }
  // The view of a machine window; null for a window without one.
  WindowView* view_of(const vx::Window& window);
  // The main board when it is made already, else null; makes nothing.
  MainBoardWindow* main_board_if_made() const { return main_.get(); }
  // Makes every window but the splash, once.
  void build();
  DialogPresenter& dialogs() { return dialogs_; }

 signals:
  // The banner is on screen: what was put off to show it may start.
  void splash_on_screen();

 protected:
  // A window the player brings to the front by its frame (its title bar,
  // the main board's menu bar) becomes the machine's active window too, as
  // a click on its face makes it: the keys then go where the player looks,
  // and the statistics screen closes when the board is clicked anywhere.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Nothing but the splash is on screen or about to be.
  bool only_the_splash() const;
  void sync_splash();
  void sync_window(WindowView& view);

  vx::Machine& m_;
  QtDriver& driver_;
  PictureStore& pictures_;
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<MainBoardWindow> main_;
  std::vector<WindowView*> views_;  // the main board's first
  std::vector<std::unique_ptr<WindowView>> owned_;
  DialogPresenter dialogs_;
  const vx::Window* front_ = nullptr;
  bool dollars_ = false;
  bool splash_seen_ = false;
};

}  // namespace vxd
