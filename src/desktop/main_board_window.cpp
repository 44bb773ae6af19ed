/*
 * Draws the reel glass over the generic window view, wraps that view in a main window with menus,
 * and paints the start-up banner. Menu choices, menu bar presses and the close box all go to the
 * QtDriver. The machine's answer comes back through sync(), which copies its check marks onto the
 * menu actions. The machine, driver and picture store are held by reference and must outlive these
 * widgets.
 */
#include "desktop/main_board_window.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>

#include "desktop/main_board_layout.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "machine/core/machine.h"

namespace vxd {

MainBoardView::MainBoardView(vx::Machine& machine, PictureStore& pictures, InputSink& input,
                             QWidget* parent)
    : WindowView(machine.main.window, kMainLayout, pictures, input, parent) {
  const vx::MainBoard& board = machine.main;
  // The callback keeps a reference and reads the name each time it runs, so a changed background
  // needs no new call here. An empty name falls back to "back".
  set_background([&board] {
    const std::string name = board.background;
    return name.empty() ? std::string("back") : name;
  });
}

// The union of the outer reels also covers reel2 and the gaps: 1920 to 6480 + 2160 = 8640 twips
// across.
QRect MainBoardView::reel_glass() const { return rect_of("reel1").united(rect_of("reel3")); }

void MainBoardView::paint_background(QPainter& p) {
  // The base background goes first, or it would cover the bezel.
  WindowView::paint_background(p);
  // The reel glass sits in a chrome bezel.
  const QRect reels = reel_glass();
  QLinearGradient chrome(reels.topLeft(), reels.bottomLeft());
  chrome.setColorAt(0, QColor(235, 235, 245));
  chrome.setColorAt(0.5, QColor(120, 120, 135));
  chrome.setColorAt(1, QColor(220, 220, 230));
  p.setPen(Qt::NoPen);
  p.setBrush(chrome);
  p.drawRoundedRect(reels.adjusted(-8, -8, 8, 8), 10, 10);
}

// The painter must have a clip set: without one clipBoundingRect() is empty and nothing is drawn.
// The 10 pixel margin must stay wider than the arrows, which start 8 pixels outside the glass.
void MainBoardView::paint_over(QPainter& p) {
  const QRect reels = reel_glass();
  // The glass's shading and the win line with its arrows, no wider.
  if (!p.clipBoundingRect().intersects(reels.adjusted(-10, 0, 10, 0))) return;
  // Shading at the top and bottom of the glass makes the reels read as drums.
  QLinearGradient drum(reels.topLeft(), reels.bottomLeft());
  drum.setColorAt(0, QColor(0, 0, 0, 150));
  drum.setColorAt(0.18, QColor(0, 0, 0, 0));
  drum.setColorAt(0.82, QColor(0, 0, 0, 0));
  drum.setColorAt(1, QColor(0, 0, 0, 150));
  p.fillRect(reels, drum);
  const int line_y = reels.center().y();
  p.setPen(QPen(QColor(255, 40, 40, 200), 2));
  p.drawLine(reels.left() - 6, line_y, reels.right() + 6, line_y);
  p.setBrush(QColor(255, 40, 40));
  p.setPen(Qt::NoPen);
  for (int x : {reels.left() - 8, reels.right() + 8}) {
    // Each arrow points inward: the left one has its base at left - 8 and its tip at left.
    const int dir = x < reels.center().x() ? 1 : -1;
    const QPoint tri[3] = {{x, line_y - 7}, {x, line_y + 7}, {x + dir * 8, line_y}};
    p.drawPolygon(tri, 3);
  }
}

MainBoardWindow::MainBoardWindow(vx::Machine& machine, QtDriver& driver, PictureStore& pictures)
    : m_(machine), driver_(driver) {
  // The menus come before the size, which includes the menu bar's height, and before sync(), which
  // walks the actions made here.
  build_menus();
  view_ = new MainBoardView(machine, pictures, driver, this);
  setCentralWidget(view_);
  setFocusProxy(view_);
  setFixedSize(view_->width(), view_->height() + menuBar()->sizeHint().height());
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  menuBar()->installEventFilter(this);
  sync();
}

// The press is passed on after the driver hears of it, so the menu still opens.
bool MainBoardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar() && event->type() == QEvent::MouseButtonPress &&
      m_.active_window() != &m_.main.window)
    driver_.click(m_.main.window.name);
  return QMainWindow::eventFilter(watched, event);
}

// A new menu starts whenever the menu name changes, so the machine must list each menu's items
// together. An unknown menu name makes at() throw.
void MainBoardWindow::build_menus() {
  QMenu* current = nullptr;
  std::string current_menu;
  static const std::map<std::string, QString> kTitles = {
      {"gamemenu", "&Game"}, {"optmenu", "&Options"}, {"helpmenu", "&Help"}};
  const std::vector<vx::MenuItem>& items = m_.menus.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const vx::MenuItem& item = items[i];
    if (item.menu != current_menu) {
      current = menuBar()->addMenu(kTitles.at(item.menu));
      current_menu = item.menu;
    } else if (item.separator_before) {
      current->addSeparator();
    }
    QAction* action = current->addAction(QString::fromStdString(item.caption));
    action->setCheckable(item.group != 0);
    const std::string name = item.name;
    connect(action, &QAction::triggered, this, [this, name] { driver_.menu(name); });
    actions_[name] = action;
    // The stored index stays right only while the machine's item list keeps its order.
    if (item.group != 0) checks_.emplace_back(action, i);
  }
}

void MainBoardWindow::sync() {
  // Asked every frame: the items are found by place, not by name.
  const std::vector<vx::MenuItem>& items = m_.menus.items();
  // A click flips a checkable action at once; this puts it back to the machine's state.
  // setChecked() does not emit triggered, so nothing returns to the driver.
  for (const auto& [action, i] : checks_)
    if (action->isChecked() != items[i].checked) action->setChecked(items[i].checked);
}

void MainBoardWindow::closeEvent(QCloseEvent* event) {
  // The close box never closes the board: it runs the shutdown instead.
  if (m_.ended()) {
    event->accept();
    return;
  }
  event->ignore();
  driver_.close();
}

SplashWindow::SplashWindow(PictureStore& pictures)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen), pictures_(pictures) {
  setFixedSize(to_pixels(0, 0, 6990, 870).size());
  setWindowTitle("Pixelmoor");
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap& pic = pictures_.picture("splash");
  if (!pic.isNull())
    p.drawPixmap(rect(), pic);
  else
    p.fillRect(rect(), Qt::black);
  // Sent on every repaint, so receivers must accept repeats.
  emit shown_on_screen();
}

}  // namespace vxd
