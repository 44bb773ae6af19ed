#include "desktop/desktop.h"

#include <QEvent>
#include <QImage>
#include <QScreen>

#include "desktop/feature_window.h"
#include "desktop/main_board_window.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "desktop/screen_windows.h"
#include "machine/core/machine.h"

namespace vxd {

Desktop::Desktop(vx::Machine& machine, QtDriver& driver, PictureStore& pictures)
    : m_(machine),
      driver_(driver),
      pictures_(pictures),
      splash_(std::make_unique<SplashWindow>(pictures)),
      dialogs_([&driver](vx::Answer a) { driver.answer(a); }) {
  // The machine's clock starts once the banner is on screen, and the other
  // windows are made while it shows.
  connect(splash_.get(), &SplashWindow::shown_on_screen, &driver, &QtDriver::run_clock,
          Qt::QueuedConnection);
  connect(splash_.get(), &SplashWindow::shown_on_screen, this,
          [this] { pictures_.paint_the_rest(); });
  connect(
      splash_.get(), &SplashWindow::shown_on_screen, this,
      [this] {
        if (splash_seen_) return;
        splash_seen_ = true;
        emit splash_on_screen();
        build();
      },
      Qt::QueuedConnection);
}

void Desktop::build() {
  if (main_) return;
  main_ = std::make_unique<MainBoardWindow>(m_, driver_, pictures_);
  views_.push_back(&main_->view());
  main_->installEventFilter(this);
  add(std::make_unique<FeatureView>(m_, pictures_, driver_));
  add_screen_views(*this, m_, pictures_, driver_);
  // The board's first paint loads the fonts of its captions and draws its
  // backdrop: done here, off screen while the splash shows, the board is on
  // screen at once when it opens.
  main_->view().sync();
  const qreal dpr = main_->devicePixelRatioF();
  QImage scratch((QSizeF(main_->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  scratch.setDevicePixelRatio(dpr);
  main_->render(&scratch);
}

Desktop::~Desktop() {
  // The owned views are children of the main board: they go first.
  owned_.clear();
}

void Desktop::add(std::unique_ptr<WindowView> view) {
  build();
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (view->layout().close_box) flags |= Qt::WindowCloseButtonHint;
  view->setParent(main_.get(), flags);
  view->installEventFilter(this);
  views_.push_back(view.get());
  owned_.push_back(std::move(view));
}

bool Desktop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    for (WindowView* v : views_) {
      if (v->window() != watched) continue;
      const vx::Window& w = v->machine_window();
      // Only the player's own doing: a window the machine made active, or
      // one brought forward while a message box waits, changes nothing.
      if (w.loaded && w.visible && !w.active && !m_.dialogs.is_open() && !m_.ended())
        driver_.click(w.name);
      break;
    }
  }
  return QObject::eventFilter(watched, event);
}

WindowView* Desktop::view_of(const vx::Window& window) {
  build();
  for (WindowView* v : views_)
    if (&v->machine_window() == &window) return v;
  return nullptr;
}

void Desktop::sync_splash() {
  if (m_.splash.visible && !splash_->isVisible()) {
    if (QScreen* s = splash_->screen())
      splash_->move(s->availableGeometry().center() - splash_->rect().center());
    splash_->show();
  } else if (!m_.splash.visible && splash_->isVisible()) {
    splash_->hide();
  }
}

void Desktop::sync_window(WindowView& view) {
  const vx::Window& w = view.machine_window();
  QWidget* top = view.window();
  // A window that stays hidden has nothing to follow; it catches up below
  // in the frame that shows it.
  if (!w.visible && !top->isVisible()) return;
  const QString caption = QString::fromStdString(std::string(w.caption));
  if (top->windowTitle() != caption) top->setWindowTitle(caption);
  view.sync();
  if (w.visible && !top->isVisible()) {
    if (view.layout().opens == Layout::Opens::CentredOnScreen) {
      if (QScreen* s = top->screen())
        top->move(s->availableGeometry().center() - top->rect().center());
    } else {
      top->move(main_->geometry().center() - top->rect().center());
    }
    top->show();
  } else if (!w.visible && top->isVisible()) {
    top->hide();
  }
}

bool Desktop::only_the_splash() const {
  if (m_.ended() || m_.dollar_pictures || m_.dialogs.is_open()) return false;
  for (const vx::Window* w : m_.windows())
    if (w->visible && w != &m_.splash) return false;
  return true;
}

void Desktop::sync() {
  if (!main_ && only_the_splash()) {
    sync_splash();
    return;
  }
  build();
  if (m_.dollar_pictures && !dollars_) {
    pictures_.swap_to_dollars();
    dollars_ = true;
    for (WindowView* v : views_) v->update();
  }
  sync_splash();
  main_->sync();
  for (WindowView* v : views_) sync_window(*v);

  // The window the machine made active comes to the front and takes the keys.
  const vx::Window* active = m_.active_window();
  WindowView* front = active ? view_of(*active) : nullptr;
  if (active != front_ && (!front || front->window()->isVisible())) {
    front_ = active;
    if (front) {
      front->window()->raise();
      front->window()->activateWindow();
      front->setFocus();
    }
  }
  QWidget* owner = front && front->window()->isVisible() ? front->window() : main_.get();
  dialogs_.sync(m_.dialogs, owner);
}

}  // namespace vxd
