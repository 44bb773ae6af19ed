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

  MainBoardWindow& main_board() { return *main_; }
  // The view of a machine window; null for a window without one.
  WindowView* view_of(const vx::Window& window) const;
  DialogPresenter& dialogs() { return dialogs_; }

 protected:
  // A window the player brings to the front by its frame (its title bar,
  // the main board's menu bar) becomes the machine's active window too, as
  // a click on its face makes it: the keys then go where the player looks,
  // and the statistics screen closes when the board is clicked anywhere.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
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
};

}  // namespace vxd
