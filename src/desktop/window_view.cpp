/*
 * Draws one of the machine's windows as a Qt widget and hands mouse and key input back to it. The
 * constructor pairs each placement of the layout with the control it names, and the order of the
 * placements is the order of painting. sync() compares the controls with the faces recorded last
 * and asks for a repaint where they differ; paintEvent then lays down the kept backdrop, the
 * controls and paint_over for each damaged rectangle. Nothing here watches the controls, so sync()
 * has to be called after the machine changes.
 */
#include "desktop/window_view.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "desktop/key_map.h"
#include "desktop/led_display.h"
#include "desktop/picture_store.h"

namespace vxd {
namespace {

// The lowest byte is red, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255. Higher
// bits are ignored.
QColor from_colorref(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

int px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

// Stands in for controls whose placement carries no look of its own.
const Look kDefaultLook{};

// The design's fonts by name. Arial and Times New Roman come through
// fontconfig's metric twins; Arial Black has none, so its heavy weight is
// asked of the nearest wide sans.
QFont look_font(const Look& look, int pixel_size) {
  QFont f;
  const QString family = QString::fromLatin1(look.family);
  if (family == QLatin1String("Arial Black")) {
    f.setFamilies({family, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    // The weight is fixed for this family, so look.bold has no say in it.
    f.setWeight(QFont::Black);
  } else {
    f.setFamilies({family});
    f.setBold(look.bold);
  }
  f.setItalic(look.italic);
  // A size in pixels keeps the lettering independent of the screen's reported DPI, as the boxes it
  // has to fit are in pixels too.
  f.setPixelSize(pixel_size);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace

// Rounds the edges, not the size, so two controls that share an edge in twips share it in pixels.
// A left edge at 0.4 pixels and a width of 1.2 give edges 0 and 2, so width 2, where rounding the
// width alone would give 1.
QRect to_pixels(int left, int top, int width, int height) {
  const int x = px(left), y = px(top);
  return QRect(x, y, px(left + width) - x, px(top + height) - y);
}

// The items keep pointers to the layout's placements and the window's controls, so both must
// outlive the view and stay where they are in memory.
WindowView::WindowView(const vx::Window& window, const Layout& layout, PictureStore& pictures,
                       InputSink& input, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window_(window), layout_(layout), pictures_(pictures), input_(input) {
  setFixedSize(to_pixels(0, 0, layout.width, layout.height).size());
  // Qt then does not clear the widget before a paint, so paintEvent has to cover every damaged
  // pixel; the backdrop, filled with black first, does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  items_.reserve(layout.placements.size());
  for (const Placement& where : layout.placements) {
    // A placement that names no control of the window is an error and throws. The reverse, a
    // control with no placement, is accepted and listed by unplaced_controls().
    const vx::Control* c = window.control(where.control);
    if (!c)
      throw std::logic_error("window " + window.name + " has no control " + where.control +
                             " for its placement");
    Item item{c, &where, to_pixels(where.left, where.top, where.width, where.height)};
    // Changes the rectangle only for a Shape, whose top comes from the control and not from the
    // placement.
    item.rect = rect_for(item);
    if (c->kind == vx::ControlKind::DisplayLine) {
      // An LED line is a child widget that paints itself and is deleted with this view. The view's
      // own painting and hit testing pass over it.
      item.led = new LedDisplay(this);
      item.led->setCells(where.look ? where.look->cells : 27);
      item.led->setGeometry(item.rect);
      // Lets a click on the LED line reach this view, which reports it as a click on the window.
      item.led->setAttribute(Qt::WA_TransparentForMouseEvents);
      sync_led(item);
    }
    // Recording the face now means the first sync() repaints only what has changed since
    // construction.
    item.painted = face_of(*c);
    items_.push_back(item);
  }
}

WindowView::~WindowView() = default;

QSize WindowView::sizeHint() const { return to_pixels(0, 0, layout_.width, layout_.height).size(); }

// Takes a copy of the control state the painting depends on. sync() uses it to spot changes and
// paint_kept_label as the key to kept pixels, so a new property that alters the look of a control
// belongs in here.
WindowView::Face WindowView::face_of(const vx::Control& c) const {
  Face f;
  f.picture = c.picture;
  f.caption = c.caption;
  f.visible = c.visible;
  f.enabled = c.enabled;
  f.backcolor = c.backcolor;
  f.forecolor = c.forecolor;
  if (c.kind == vx::ControlKind::TextBox) {
    f.text = c.text;
    f.text_selected = c.text_selected;
    // Focus counts only while the window is active, so losing activation also changes the face and
    // takes the caret away.
    f.focused = window_.active && window_.focus == &c;
  }
  if (c.kind == vx::ControlKind::Shape) f.top = c.top;
  return f;
}

// face_of(c) == face, without copying the control's texts: asked of every
// control at every frame.
bool WindowView::shows(const Face& face, const vx::Control& c) const {
  // Has to compare the same fields face_of fills; a field left out here would change without a
  // repaint.
  if (face.picture != c.picture || face.caption != c.caption || face.visible != c.visible ||
      face.enabled != c.enabled || face.backcolor != c.backcolor || face.forecolor != c.forecolor)
    return false;
  if (c.kind == vx::ControlKind::TextBox &&
      (face.text != c.text || face.text_selected != c.text_selected ||
       face.focused != (window_.active && window_.focus == &c)))
    return false;
  return c.kind != vx::ControlKind::Shape || face.top == c.top;
}

// A Shape can move up and down at run time: its top is read from the control, while left, width
// and height stay as placed.
QRect WindowView::rect_for(const Item& item) const {
  if (item.control->kind != vx::ControlKind::Shape) return item.rect;
  const Placement& where = *item.placement;
  return to_pixels(where.left, item.control->top, where.width, where.height);
}

// Passes the control's whole state on at each call, without comparing it with the last one.
void WindowView::sync_led(Item& item) {
  const vx::Control& c = *item.control;
  if (const Look* look = item.placement->look; look && look->fit_caption) {
    int length = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so a pound sign and "15", four bytes, count as 3. With 27 cells in the look, a
    // caption of 30 characters gets 30 cells.
    for (const char ch : c.caption)
      if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++length;
    item.led->setCells(std::max(look->cells, length));
  }
  item.led->setCaption(c.caption);
  item.led->setActiveColor(c.activecolor);
  item.led->setCharSpace(c.charspace);
  item.led->setBlink(c.blink);
  item.led->setVisible(c.visible);
}

// Brings the view up to date with the machine. It paints nothing itself: update() only marks
// areas, and paintEvent draws them later.
void WindowView::sync() {
  std::string background = background_ ? background_() : std::string();
  if (background != painted_background_) {
    painted_background_ = std::move(background);
    // An empty backdrop makes the next paintEvent build it again with the new background.
    backdrop_ = QPixmap();
    update();
  }
  for (Item& item : items_) {
    if (item.led) {
      sync_led(item);
      continue;
    }
    if (shows(item.painted, *item.control)) continue;
    item.painted = face_of(*item.control);
    // The margin takes in what is painted outside a control's rectangle, such as the halo of a lit
    // lamp; without it a lamp going dark would leave the rim of its halo behind.
    update(item.rect.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    // A shape that moved repaints where it was and where it is.
    item.rect = rect_for(item);
    update(item.rect.adjusted(-kMargin, -kMargin, kMargin, kMargin));
  }
}

// In the view's own pixels, as of the last sync() for a shape that moves. A name that is not
// placed gives an empty rectangle.
QRect WindowView::rect_of(const std::string& control) const {
  for (const Item& item : items_)
    if (item.control->name == control) return item.rect;
  return {};
}

// Searches backwards because later items are painted over earlier ones, so the control seen on top
// is the one found. Hidden controls are passed over, but disabled ones are still returned.
const vx::Control* WindowView::control_at(const QPoint& pos) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->led || !it->control->visible) continue;
    if (it->rect.contains(pos)) return it->control;
  }
  return nullptr;
}

// Compares addresses and not names; the result is empty when each control of the window has a
// placement.
std::vector<std::string> WindowView::unplaced_controls() const {
  std::vector<std::string> missing;
  for (const vx::Control* c : window_.controls) {
    bool placed = false;
    for (const Item& item : items_) placed = placed || item.control == c;
    if (!placed) missing.push_back(c->name);
  }
  return missing;
}

void WindowView::paint_background(QPainter& p) {
  // The backdrop's pixels start out undefined, so black goes down first for a background that is
  // absent or smaller than the window.
  p.fillRect(rect(), Qt::black);
  if (painted_background_.empty()) return;
  const QPixmap& back = pictures_.picture(painted_background_);
  if (!back.isNull()) p.drawPixmap(0, 0, back);
}

// Runs after the controls, once for each damaged rectangle and clipped to it. Here it adds
// nothing.
void WindowView::paint_over(QPainter&) {}

// Returning false lets paintEvent draw the control by its kind; true would mean it is already
// painted.
bool WindowView::paint_control(QPainter&, const vx::Control&, const QRect&) { return false; }

void WindowView::paint_picture(QPainter& p, const vx::Control& c, const QRect& r) const {
  const std::string name = c.picture;
  if (name.empty()) return;
  const QPixmap& pic = pictures_.picture(name);
  if (pic.isNull()) return;
  // A picture keeps its proportions, centred in its box; one painted for the
  // box's own size lands pixel for pixel.
  const QSizeF size = pic.deviceIndependentSize();
  // The smaller ratio makes both sides fit: a 40x20 picture in a 100x60 box gets min(2.5, 3) = 2.5
  // and is shown at 100x50.
  const qreal scale = std::min(r.width() / size.width(), r.height() / size.height());
  // Scaling by less than 3 percent would only blur the picture, so it is drawn at its own size
  // from a whole pixel: 98x50 in a 100x60 box has a ratio of about 1.02 and lands 1 pixel in and 5
  // down.
  if (std::abs(scale - 1.0) < 0.03) {
    const QPointF at(r.left() + std::floor((r.width() - size.width()) / 2),
                     r.top() + std::floor((r.height() - size.height()) / 2));
    p.drawPixmap(at, pic);
    return;
  }
  const QSizeF shown = size * scale;
  const QRectF target(r.left() + (r.width() - shown.width()) / 2,
                      r.top() + (r.height() - shown.height()) / 2, shown.width(), shown.height());
  // The source rectangle is in the pixmap's device pixels and the target in the view's units,
  // hence size() here and deviceIndependentSize() above.
  p.drawPixmap(target, pic, QRectF(QPointF(0, 0), QSizeF(pic.size())));
}

// Draws the face the look asks for, then the caption at the largest size, up to the design's, that
// fits the text box that face leaves.
void WindowView::paint_label(QPainter& p, const vx::Control& c, const QRect& r,
                             const Look& look) const {
  const QColor back = from_colorref(c.backcolor);
  QRectF text_box = QRectF(r).adjusted(2, 1, -2, -1);
  // There is no separate lit flag: a glowing lamp is on when its back colour equals the look's lit
  // colour.
  const bool lit = look.face == Look::Face::Lamp && look.glows && c.backcolor == look.lit_back;
  switch (look.face) {
    case Look::Face::Flat:
      p.fillRect(r, back);
      p.setPen(QPen(back.darker(160), 1));
      p.setBrush(Qt::NoBrush);
      // The half pixel inset puts the one pixel pen on pixel centres, which keeps the line sharp
      // under antialiasing.
      p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case Look::Face::Lamp: {
      const QRectF box = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
      if (lit) {
        QColor halo = back.lighter(150);
        halo.setAlpha(110);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        // The box is inset by 1.5 and the halo reaches 2.5 beyond that, so it ends 1 pixel outside
        // the control's rectangle.
        p.drawRoundedRect(box.adjusted(-2.5, -2.5, 2.5, 2.5), 7, 7);
      }
      QLinearGradient g(box.topLeft(), box.bottomLeft());
      g.setColorAt(0, lit ? back.lighter(140) : back.darker(110));
      g.setColorAt(0.5, back);
      g.setColorAt(1, back.darker(lit ? 130 : 165));
      QPainterPath lens;
      lens.addRoundedRect(box, 5, 5);
      p.setPen(QPen(back.darker(400), 1.5));
      p.setBrush(g);
      p.drawPath(lens);
      // The sheen of the glass over the upper half.
      QLinearGradient sheen(box.topLeft(), QPointF(box.left(), box.center().y()));
      sheen.setColorAt(0, QColor(255, 255, 255, lit ? 120 : 45));
      sheen.setColorAt(1, QColor(255, 255, 255, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(sheen);
      p.drawRoundedRect(
          QRectF(box.left() + 2, box.top() + 1.5, box.width() - 4, box.height() / 2 - 1), 4, 4);
      text_box = box.adjusted(3, 1, -3, -1);
      break;
    }
    // These faces have no ground of their own, so only the lettering goes over what is already
    // there.
    case Look::Face::Clear:
    case Look::Face::Led:
      break;
  }
  const QString text = QString::fromStdString(std::string(c.caption));
  if (text.isEmpty()) return;
  // The design's size first; a caption too long for its box wraps at its
  // spaces and then shrinks, as a label never spills over its neighbours.
  const int flags = look.align | Qt::TextWordWrap;
  // Points to pixels at 96 to the inch: 10 points are 13.33 and become 13.
  int size = static_cast<int>(std::lround(look.points * 96.0 / 72.0));
  QFont font = look_font(look, size);
  // The size a caption fits its box at is found once: a lamp that flashes
  // repaints the same caption many times a second.
  FittedKey key{&look, text_box.width(), text_box.height(), std::string(c.caption)};
  if (const auto known = fitted_.find(key); known != fitted_.end()) {
    font.setPixelSize(known->second);
  } else {
    // Steps down a pixel at a time until the wrapped caption fits, with half a pixel of slack. If
    // nothing fits, the font stays at 7, the last size tried; a design size of 6 or less skips the
    // loop and is used as it is.
    for (; size > 6; --size) {
      font.setPixelSize(size);
      const QRectF need = QFontMetricsF(font).boundingRect(text_box, flags, text);
      if (need.width() <= text_box.width() + 0.5 && need.height() <= text_box.height() + 0.5) break;
    }
    // Captions that keep changing would let the table grow without end, so it starts over once it
    // holds more than 256 sizes.
    if (fitted_.size() > 256) fitted_.clear();
    fitted_.emplace(std::move(key), font.pixelSize());
  }
  p.setFont(font);
  if (!c.enabled) {
    // A disabled label is lettered in grey with a light shadow, as the
    // window system greys a label.
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(text_box.translated(1, 1), flags, text);
    p.setPen(QColor(128, 128, 128));
  } else {
    if (lit) {
      // A lit lens is bright: the lettering gets a dark edge to stand on.
      p.setPen(back.darker(300));
      p.drawText(text_box.translated(1, 1), flags, text);
    }
    p.setPen(from_colorref(c.forecolor));
  }
  p.drawText(text_box, flags, text);
}

// Paints a single line of text with either a selection over all of it or a caret behind its last
// character; there is no partial selection and no caret inside the text.
void WindowView::paint_text_box(QPainter& p, const vx::Control& c, const QRect& r,
                                const Look& look) const {
  const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  p.fillRect(r, from_colorref(c.backcolor));
  // The sunken edge of a text box: dark above and left, light below and right.
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.drawLine(box.topLeft(), box.topRight());
  p.drawLine(box.topLeft(), box.bottomLeft());
  p.setPen(QPen(QColor(0xff, 0xff, 0xff), 1));
  p.drawLine(box.bottomLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomRight());
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  p.drawLine(box.topLeft() + QPointF(1, 1), box.topRight() + QPointF(-1, 1));
  p.drawLine(box.topLeft() + QPointF(1, 1), box.bottomLeft() + QPointF(1, -1));

  const QFont font = look_font(look, static_cast<int>(std::lround(look.points * 96.0 / 72.0)));
  p.setFont(font);
  const QFontMetricsF metrics(font);
  const QRectF inner = QRectF(r).adjusted(4, 2, -3, -2);
  const QString text = QString::fromStdString(c.text);
  const bool focused = window_.active && window_.focus == &c;
  // A long text keeps its end in view, where the typing goes on.
  const qreal width = metrics.horizontalAdvance(text);
  // Text 130 wide in a box of 100 moves left by 130 - 100 + 2 = 32, which leaves 2 pixels for the
  // caret. Text that fits gives a negative number and stays put.
  const qreal shift = std::max(0.0, width - inner.width() + 2);
  // Centres the letters' full height: with ascent 12 and descent 4 the baseline is 4 below the
  // middle, so the line reaches 8 above and 8 below it.
  const qreal baseline = inner.center().y() + (metrics.ascent() - metrics.descent()) / 2;
  // setClipRect replaces the clip in force, so the painter's state is saved here and brought back
  // at the end.
  p.save();
  p.setClipRect(inner.adjusted(-1, 0, 1, 0));
  if (focused && c.text_selected && !text.isEmpty()) {
    const QRectF selection(inner.left() - shift, inner.top() + 1, width, inner.height() - 2);
    p.fillRect(selection, QColor(0x00, 0x78, 0xd7));
    p.setPen(QColor(0xff, 0xff, 0xff));
  } else {
    p.setPen(c.enabled ? from_colorref(c.forecolor) : QColor(0x80, 0x80, 0x80));
  }
  p.drawText(QPointF(inner.left() - shift, baseline), text);
  if (focused && !c.text_selected) {
    const qreal x = std::round(inner.left() - shift + width) + 0.5;
    p.setPen(QPen(from_colorref(c.forecolor), 1));
    p.drawLine(QPointF(x, inner.top() + 2), QPointF(x, inner.bottom() - 2));
  }
  p.restore();
}

// Leaves the drawing to the widget's current style, fed with the machine's state instead of the
// widget's own.
void WindowView::paint_button(QPainter& p, const vx::Control& c, const QRect& r,
                              const Look& look) const {
  QStyleOptionButton option;
  option.initFrom(this);
  option.rect = r;
  // Overwrites the state initFrom took from this view, so that enabled and active come from the
  // control and its window alone.
  option.state = QStyle::State_Raised;
  if (c.enabled) option.state |= QStyle::State_Enabled;
  if (window_.active) option.state |= QStyle::State_Active;
  option.text = QString::fromStdString(std::string(c.caption));
  option.fontMetrics =
      QFontMetrics(look_font(look, static_cast<int>(std::lround(look.points * 96.0 / 72.0))));
  p.setFont(look_font(look, static_cast<int>(std::lround(look.points * 96.0 / 72.0))));
  style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
}

void WindowView::paint_shape(QPainter& p, const vx::Control& c, const QRect& r) const {
  // Two pixels wide, inside the shape's own rectangle.
  p.setPen(QPen(from_colorref(c.forecolor), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
}

// Rebuilds the backdrop if need be, then repaints each damaged rectangle from the bottom up:
// backdrop, controls in placement order, paint_over.
void WindowView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  const qreal dpr = devicePixelRatioF();
  // True on the first paint, after sync() has dropped the backdrop, and when the view comes to a
  // screen with another pixel ratio.
  if (backdrop_.isNull() || backdrop_.devicePixelRatio() != dpr) {
    backdrop_ = QPixmap(size() * dpr);
    backdrop_.setDevicePixelRatio(dpr);
    // The kept label faces were drawn for the old ratio and would come out at the wrong size.
    for (Item& item : items_) item.faces.clear();
    QPainter back(&backdrop_);
    back.setRenderHint(QPainter::Antialiasing);
    back.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_background(back);
  }
  // One damaged rectangle at a time: through a clip of several rectangles
  // every picture is drawn at a cost many times its own, and only the
  // controls that touch the rectangle are drawn at all.
  for (const QRect& area : event->region()) {
    p.setClipRect(area);
    p.drawPixmap(0, 0, backdrop_);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Item& item = items_[i];
      const vx::Control& c = *item.control;
      if (item.led || !c.visible) continue;
      // Tested with the margin, or a lamp whose halo reaches into the area would lose that part
      // when only its neighbour is repainted.
      if (!item.rect.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersects(area)) continue;
      // Each control changes pen, brush or font; saving keeps those changes from reaching the next
      // control.
      p.save();
      if (!paint_control(p, c, item.rect)) {
        const Look& look = item.placement->look ? *item.placement->look : kDefaultLook;
        switch (c.kind) {
          case vx::ControlKind::Label:
            // Goes by index because the label's kept faces are stored in the item, which is const
            // in this loop.
            paint_kept_label(p, i, look, dpr);
            break;
          case vx::ControlKind::TextBox:
            paint_text_box(p, c, item.rect, look);
            break;
          case vx::ControlKind::CommandButton:
            paint_button(p, c, item.rect, look);
            break;
          case vx::ControlKind::Shape:
            paint_shape(p, c, item.rect);
            break;
          default:
            paint_picture(p, c, item.rect);
            break;
        }
      }
      p.restore();
    }
    paint_over(p);
  }
}

// Paints a label once for each face it shows and afterwards copies the kept pixels, so a flashing
// lamp does not lay out its gradients and lettering at every change.
void WindowView::paint_kept_label(QPainter& p, std::size_t index, const Look& look, qreal dpr) {
  Item& item = items_[index];
  const vx::Control& c = *item.control;
  // Kept pixels land on the same device pixels only at a whole ratio.
  if (!keeps_label_faces_ || dpr != std::round(dpr)) {
    paint_label(p, c, item.rect, look);
    return;
  }
  // The image includes the margin, so a halo outside the label's rectangle is kept along with it.
  const QRect area = item.rect.adjusted(-kMargin, -kMargin, kMargin, kMargin);
  const Face face = face_of(c);
  auto kept = std::find_if(item.faces.begin(), item.faces.end(),
                           [&face](const Painted& f) { return f.face == face; });
  if (kept == item.faces.end()) {
    // A flashing lamp has two faces, a lamp of a show a few more.
    constexpr std::size_t kFacesKept = 4;
    // New faces go in at the end, so the front one is the one painted longest ago, even if it was
    // shown recently.
    if (item.faces.size() >= kFacesKept) item.faces.erase(item.faces.begin());
    // Lettered on clear glass and laid over whatever is beneath, as a
    // label lettered in place would be.
    QImage pixels((QSizeF(area.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(dpr);
    pixels.fill(Qt::transparent);
    QPainter q(&pixels);
    q.setRenderHints(p.renderHints());
    // paint_label works in the view's coordinates; the shift brings the area's top left corner to
    // the image's origin.
    q.translate(-area.topLeft());
    q.setFont(p.font());
    paint_label(q, c, item.rect, look);
    q.end();
    item.faces.push_back({face, std::move(pixels)});
    // Looked up again because push_back may move the vector's storage and leave the old iterator
    // invalid.
    kept = item.faces.end() - 1;
  }
  p.drawImage(area.topLeft(), kept->pixels);
}

// A left press on a control goes out as a press under the window's prefix and the control's name;
// anywhere else, LED lines included, it is a click on the window.
void WindowView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  if (const vx::Control* c = control_at(event->position().toPoint()))
    input_.press(window_.prefix() + c->name);
  else
    input_.click(window_.name);
}

void WindowView::keyPressEvent(QKeyEvent* event) {
  // A negative result means the machine has no code for this key.
  const int vk = machine_key(event->key(), event->modifiers(), event->nativeScanCode());
  if (vk >= 0) input_.key(vk, event->isAutoRepeat());
  // The window sees the key first, then its text box the character.
  const QString text = event->text();
  // Read after the key has been sent, so if that key moves the focus, the character goes to the
  // newly focused box.
  const vx::Control* box = window_.focus;
  // Enter, Backspace and the like carry control characters, which are not printable, so they reach
  // the machine as keys only.
  if (box && box->takes_typing() && !text.isEmpty() && text.at(0).isPrint())
    input_.type(text.toStdString());
  // Only keys with no machine code are left to Qt's own handling, even if their character was
  // typed into a box.
  if (vk < 0) QWidget::keyPressEvent(event);
}

void WindowView::closeEvent(QCloseEvent* event) {
  // The view follows the machine's window: it hides when the machine has
  // unloaded it.
  event->ignore();
  input_.close_box(window_.name);
}

}  // namespace vxd
