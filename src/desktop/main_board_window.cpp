#include "desktop/main_board_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "desktop/key_map.h"
#include "desktop/led_display.h"
#include "desktop/main_layout.h"
#include "desktop/qt_driver.h"
#include "machine/core/machine.h"

namespace vxd {
namespace {

QColor from_colorref(std::uint32_t c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The controls a mouse press can reach, topmost last.
constexpr const char* kPressable[] = {"reel1", "reel2", "reel3",   "cancelbutton", "hold1",
                                      "hold2", "hold3", "stopper", "start",        "transfer"};

}  // namespace

MainBoardWindow::MainBoardWindow(vx::Machine& machine, QtDriver& driver, PictureStore& pictures)
    : m_(machine), driver_(driver), pictures_(pictures) {
  build_menus();
  menu_height_ = menuBar()->sizeHint().height();
  setFixedSize(kMainWidthTwips / kTwipsPerPixel, kMainHeightTwips / kTwipsPerPixel + menu_height_);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFocusPolicy(Qt::StrongFocus);
  led_ = new LedDisplay(this);
  led_->setCells(27);
  led_->setGeometry(board_rect(to_pixels(*placement("displayline"))));
  led_->setAttribute(Qt::WA_TransparentForMouseEvents);
  sync();
}

QRect MainBoardWindow::board_rect(const QRect& design) const {
  return design.translated(0, menu_height_);
}

void MainBoardWindow::build_menus() {
  QMenu* current = nullptr;
  std::string current_menu;
  static const std::map<std::string, QString> kTitles = {
      {"gamemenu", "&Game"}, {"optmenu", "&Options"}, {"helpmenu", "&Help"}};
  for (const vx::MenuItem& item : m_.menus.items()) {
    if (item.menu != current_menu) {
      current = menuBar()->addMenu(kTitles.at(item.menu));
      current_menu = item.menu;
    } else if (item.separator_before) {
      current->addSeparator();
    }
    QAction* action = current->addAction(QString::fromStdString(item.caption));
    action->setCheckable(item.group != 0);
    const std::string name = item.name;
    connect(action, &QAction::triggered, this, [this, name] {
      driver_.session().menu(name);
      driver_.after_input();
    });
    actions_[name] = action;
  }
}

void MainBoardWindow::sync() {
  const vx::MainBoard& b = m_.main;
  if (m_.dollar_pictures && !pictures_swapped_) {
    pictures_.swap_to_dollars();
    pictures_swapped_ = true;
  }
  setWindowTitle(QString::fromStdString(b.window.caption));
  led_->setCaption(b.displayline.caption);
  led_->setActiveColor(b.displayline.activecolor);
  led_->setCharSpace(b.displayline.charspace);
  led_->setBlink(b.displayline.blink);
  for (auto& [name, action] : actions_)
    if (const vx::MenuItem* item = m_.menus.item(name)) action->setChecked(item->checked);
  if (b.window.visible && !isVisible()) {
    // Centred on the screen, as the board has always opened.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    show();
    activateWindow();
    setFocus();
  }
  sync_dialog();
  for (const vx::Control* c : b.window.controls) {
    if (c->kind == vx::ControlKind::DisplayLine) continue;
    std::string face = c->picture;
    face += c->visible ? '1' : '0';
    face += c->caption;
    face += std::to_string(c->backcolor) + '/' + std::to_string(c->forecolor);
    std::string& before = painted_[c];
    if (before == face) continue;
    before = std::move(face);
    if (const Placement* where = placement(c->name))
      update(board_rect(to_pixels(*where)).adjusted(-3, -3, 3, 3));
  }
}

void MainBoardWindow::sync_dialog() {
  const vx::MessageBox* box = m_.dialogs.current();
  if (box == box_for_ && (box == nullptr || box_)) return;
  if (box_) {
    box_->disconnect(this);
    box_->deleteLater();
  }
  box_for_ = box;
  if (!box) return;
  auto* mb = new QMessageBox(this);
  mb->setWindowTitle(QString::fromStdString(box->title));
  mb->setText(QString::fromStdString(box->text));
  using Icon = vx::MessageBox::Icon;
  mb->setIcon(box->icon == Icon::Question  ? QMessageBox::Question
              : box->icon == Icon::Warning ? QMessageBox::Warning
                                           : QMessageBox::NoIcon);
  const bool yes_no = box->buttons == vx::MessageBox::Buttons::YesOrNo;
  mb->setStandardButtons(yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  connect(mb, &QMessageBox::finished, this, [this, yes_no](int result) {
    const vx::Answer a = !yes_no                      ? vx::Answer::Ok
                         : result == QMessageBox::Yes ? vx::Answer::Yes
                                                      : vx::Answer::No;
    box_for_ = nullptr;
    box_ = nullptr;
    driver_.session().answer(a);
    driver_.after_input();
  });
  box_ = mb;
  mb->setWindowModality(Qt::WindowModal);
  mb->open();
}

void MainBoardWindow::paint_trail_lamp(QPainter& p, const QRect& r, const std::string& name) {
  const vx::Control* lamp = m_.main.window.control(name);
  if (!lamp || !lamp->visible) return;
  const QColor back = from_colorref(lamp->backcolor);
  const bool lit = lamp->backcolor == vx::Trail::kLitBack;
  QRectF box = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, lit ? back.lighter(135) : back.darker(115));
  g.setColorAt(0.5, back);
  g.setColorAt(1, back.darker(lit ? 130 : 160));
  QPainterPath path;
  path.addRoundedRect(box, 5, 5);
  if (lit) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 80, 40, 90));
    p.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 7, 7);
  }
  p.setPen(QPen(QColor(20, 0, 0), 1.5));
  p.setBrush(g);
  p.drawPath(path);
  QFont f("Arial");
  f.setPixelSize(name == "numbernine" ? 16 : name == "numberfour" ? 20 : 24);
  f.setBold(true);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(from_colorref(lamp->forecolor));
  QString text = QString::fromStdString(lamp->caption);
  if (name == "numbernine") text.replace(' ', '\n');
  p.drawText(box, Qt::AlignCenter, text);
}

void MainBoardWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect board(0, menu_height_, width(), height() - menu_height_);
  const vx::MainBoard& b = m_.main;
  if (const QPixmap& back = pictures_.picture(b.background.empty() ? "back" : b.background);
      !back.isNull())
    p.drawPixmap(board.topLeft(), back);
  else
    p.fillRect(board, QColor(30, 10, 40));

  // The reel glass: a chrome bezel round the three reels and the win line.
  const QRect reels = board_rect(QRect(128, 128, 448, 312));
  QLinearGradient chrome(reels.topLeft(), reels.bottomLeft());
  chrome.setColorAt(0, QColor(235, 235, 245));
  chrome.setColorAt(0.5, QColor(120, 120, 135));
  chrome.setColorAt(1, QColor(220, 220, 230));
  p.setPen(Qt::NoPen);
  p.setBrush(chrome);
  p.drawRoundedRect(reels.adjusted(-8, -8, 8, 8), 10, 10);

  for (const vx::Control* c : b.window.controls) {
    if (!c->visible || c->kind == vx::ControlKind::DisplayLine) continue;
    const Placement* where = placement(c->name);
    if (!where) continue;
    const QRect r = board_rect(to_pixels(*where));
    if (c->kind == vx::ControlKind::Label) {
      paint_trail_lamp(p, r, c->name);
      continue;
    }
    const QPixmap& pic = pictures_.picture(c->picture);
    if (!pic.isNull()) p.drawPixmap(r, pic);
  }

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
    const int dir = x < reels.center().x() ? 1 : -1;
    const QPoint tri[3] = {{x, line_y - 7}, {x, line_y + 7}, {x + dir * 8, line_y}};
    p.drawPolygon(tri, 3);
  }
}

void MainBoardWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  for (auto it = std::rbegin(kPressable); it != std::rend(kPressable); ++it) {
    if (!board_rect(to_pixels(*placement(*it))).contains(pos)) continue;
    driver_.session().press(*it);
    driver_.after_input();
    return;
  }
}

void MainBoardWindow::keyPressEvent(QKeyEvent* event) {
  const int vk = machine_key(event->key(), event->modifiers(), event->nativeScanCode());
  if (vk < 0) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  driver_.session().key(vk, event->isAutoRepeat());
  driver_.after_input();
}

void MainBoardWindow::closeEvent(QCloseEvent* event) {
  // The close box never closes the board: it runs the shutdown instead.
  event->ignore();
  if (m_.ended()) {
    event->accept();
    return;
  }
  driver_.session().close();
  driver_.after_input();
}

SplashWindow::SplashWindow(PictureStore& pictures)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen), pictures_(pictures) {
  setFixedSize(6990 / kTwipsPerPixel, 870 / kTwipsPerPixel);
  setWindowTitle("Pixelmoor");
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap& pic = pictures_.picture("splash");
  if (!pic.isNull())
    p.drawPixmap(rect(), pic);
  else
    p.fillRect(rect(), Qt::black);
  emit shown_on_screen();
}

}  // namespace vxd
