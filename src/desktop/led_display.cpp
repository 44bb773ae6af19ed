#include "desktop/led_display.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "desktop/picture_paint.h"

namespace vxd {

namespace {

// Segment order of the bit masks.
constexpr std::array<const char*, 19> kSegmentNames = {"a1", "a2", "b",  "c",  "d2", "d1", "e",
                                                       "f",  "g1", "g2", "h",  "i",  "j",  "k",
                                                       "l",  "m",  "dp", "cu", "cd"};

std::uint32_t parse(const char* segments) {
  std::uint32_t mask = 0;
  const char* p = segments;
  while (*p) {
    while (*p == ' ') ++p;
    const char* end = p;
    while (*end && *end != ' ') ++end;
    const std::size_t len = static_cast<std::size_t>(end - p);
    for (std::size_t i = 0; i < kSegmentNames.size(); ++i) {
      if (std::strlen(kSegmentNames[i]) == len && std::strncmp(kSegmentNames[i], p, len) == 0)
        mask |= 1u << i;
    }
    p = end;
  }
  return mask;
}

// The character set: printable ASCII from the space to the backquote,
// then the four after the lower-case letters.
constexpr std::array<const char*, 69> kFont = {
    "",                           // space
    "i dp",                       // !
    "f i",                        // "
    "b c d1 d2 g1 g2 i l",        // #
    "a1 a2 f g1 g2 c d1 d2 i l",  // $
    "a1 f i g1 j m l g2 c d2",    // %
    "a1 h i g1 e d1 d2 k",        // &
    "i",                          // '
    "j k",                        // (
    "h m",                        // )
    "g1 g2 h i j k l m",          // *
    "g1 g2 i l",                  // +
    "m",                          // ,
    "g1 g2",                      // -
    "dp",                         // .
    "j m",                        // /
    "a1 a2 b c d1 d2 e f",        // 0
    "b c",                        // 1
    "a1 a2 b g1 g2 e d1 d2",      // 2
    "a1 a2 b c d1 d2 g2",         // 3
    "f g1 g2 b c",                // 4
    "a1 a2 f g1 g2 c d1 d2",      // 5
    "a1 a2 f e d1 d2 c g1 g2",    // 6
    "a1 a2 b c",                  // 7
    "a1 a2 b c d1 d2 e f g1 g2",  // 8
    "a1 a2 b c d1 d2 f g1 g2",    // 9
    "cu cd",                      // :
    "cu m",                       // ;
    "j k",                        // <
    "g1 g2 d1 d2",                // =
    "h m",                        // >
    "a1 a2 b g2 l",               // ?
    "a1 a2 b e f d1 d2 i g2",     // @
    "a1 a2 b c e f g1 g2",        // A
    "a1 a2 b c d1 d2 g2 i l",     // B
    "a1 a2 f e d1 d2",            // C
    "a1 a2 b c d1 d2 i l",        // D
    "a1 a2 f e d1 d2 g1",         // E
    "a1 a2 f e g1",               // F
    "a1 a2 f e d1 d2 c g2",       // G
    "f e b c g1 g2",              // H
    "a1 a2 i l d1 d2",            // I
    "b c d1 d2 e",                // J
    "f e g1 j k",                 // K
    "f e d1 d2",                  // L
    "f e b c h j",                // M
    "f e b c h k",                // N
    "a1 a2 b c d1 d2 e f",        // O
    "a1 a2 b f e g1 g2",          // P
    "a1 a2 b c d1 d2 e f k",      // Q
    "a1 a2 b f e g1 g2 k",        // R
    "a1 a2 f g1 g2 c d1 d2",      // S
    "a1 a2 i l",                  // T
    "f e d1 d2 c b",              // U
    "f e m j",                    // V
    "f e b c m k",                // W
    "h j k m",                    // X
    "h j l",                      // Y
    "a1 a2 j m d1 d2",            // Z
    "a2 i l d2",                  // [
    "h k",                        // backslash
    "a1 i l d1",                  // ]
    "m k",                        // ^
    "d1 d2",                      // _
    "h",                          // `
    "a2 i l d2 g1",               // {
    "i l",                        // |
    "a1 i l d1 g2",               // }
    "g1 g2 j m",                  // ~
};

constexpr const char* kPound = "a2 i g1 g2 m d1 d2";

const std::array<std::uint32_t, 128>& font_table() {
  static const std::array<std::uint32_t, 128> table = [] {
    std::array<std::uint32_t, 128> t{};
    for (std::size_t c = 32; c < 127; ++c) {
      // Lower case shows as upper case, so the table skips that block.
      const std::size_t upper = (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
      const std::size_t slot = upper <= '`' ? upper - ' ' : upper - '{' + ('`' - ' ' + 1);
      t[c] = parse(kFont[slot]);
    }
    return t;
  }();
  return table;
}

// Glyph design box; bars are hexagons with small gaps between them.
constexpr qreal kGW = 10.0;
constexpr qreal kGH = 18.0;
constexpr qreal kT = 1.3;     // bar thickness
constexpr qreal kGap = 0.28;  // between bars
constexpr qreal kSlant = 0.09;

QPolygonF hbar(qreal x0, qreal x1, qreal y) {
  const qreal h = kT / 2;
  return QPolygonF({QPointF(x0, y), QPointF(x0 + h, y - h), QPointF(x1 - h, y - h), QPointF(x1, y),
                    QPointF(x1 - h, y + h), QPointF(x0 + h, y + h)});
}

QPolygonF vbar(qreal x, qreal y0, qreal y1) {
  const qreal h = kT / 2;
  return QPolygonF({QPointF(x, y0), QPointF(x + h, y0 + h), QPointF(x + h, y1 - h), QPointF(x, y1),
                    QPointF(x - h, y1 - h), QPointF(x - h, y0 + h)});
}

// A diagonal bar across the box from (x0, y0) to (x1, y1).
QPolygonF dbar(qreal x0, qreal y0, qreal x1, qreal y1) {
  // Thinner than the straight bars, as on a real display: the boxes they
  // cross are narrow and a full-width bar would fill them.
  const qreal sx = x1 > x0 ? 1 : -1;
  const qreal w = kT * 0.85;
  const qreal h = kT * 1.1;
  return QPolygonF({QPointF(x0, y0), QPointF(x0 + sx * w, y0), QPointF(x1, y1 - h), QPointF(x1, y1),
                    QPointF(x1 - sx * w, y1), QPointF(x0, y0 + h)});
}

// A dot as a polygon, so that every segment is drawn the same (and fast)
// way.
QPolygonF dot(qreal cx, qreal cy) {
  QPolygonF poly;
  constexpr int kSides = 16;
  for (int i = 0; i < kSides; ++i) {
    const qreal a = 2 * std::numbers::pi * i / kSides;
    poly << QPointF(cx + std::cos(a) * kT * 0.9, cy + std::sin(a) * kT * 0.9);
  }
  return poly;
}

const std::array<QPolygonF, 19>& segment_shapes() {
  static const std::array<QPolygonF, 19> shapes = [] {
    const qreal l = kT / 2, r = kGW - kT / 2, t = kT / 2, m = kGH / 2, b = kGH - kT / 2;
    const qreal c = kGW / 2;
    const qreal g = kGap;
    // Inner corners of the four boxes that hold the diagonals.
    const qreal il = l + kT / 2 + g, ir = r - kT / 2 - g;
    const qreal icl = c - kT / 2 - g, icr = c + kT / 2 + g;
    const qreal it = t + kT / 2 + g, ib = b - kT / 2 - g;
    const qreal imt = m - kT / 2 - g, imb = m + kT / 2 + g;
    return std::array<QPolygonF, 19>{
        hbar(l + g, c - g, t),   // a1
        hbar(c + g, r - g, t),   // a2
        vbar(r, t + g, m - g),   // b
        vbar(r, m + g, b - g),   // c
        hbar(c + g, r - g, b),   // d2
        hbar(l + g, c - g, b),   // d1
        vbar(l, m + g, b - g),   // e
        vbar(l, t + g, m - g),   // f
        hbar(l + g, c - g, m),   // g1
        hbar(c + g, r - g, m),   // g2
        dbar(il, it, icl, imt),  // h: centre to upper left
        vbar(c, t + g, m - g),   // i
        dbar(ir, it, icr, imt),  // j: centre to upper right
        dbar(icr, imb, ir, ib),  // k: centre to lower right
        vbar(c, m + g, b - g),   // l
        dbar(icl, imb, il, ib),  // m: centre to lower left
        dot(c, b),               // dp
        dot(c, kGH * 0.30),      // cu
        dot(c, kGH * 0.72),      // cd
    };
  }();
  return shapes;
}

// Maps the design box onto a cell, leaning the top to the right.
QTransform glyph_transform(const QRectF& cell) {
  const qreal design_w = kGW + kGH * kSlant;
  qreal w = cell.width();
  qreal h = cell.height();
  // Keep the characters' proportions within sensible bounds.
  if (w > h * 0.78) w = h * 0.78;
  if (h > w / 0.45) h = w / 0.45;
  const qreal sx = w / design_w;
  const qreal sy = h / kGH;
  const qreal x0 = cell.left() + (cell.width() - w) / 2;
  const qreal y0 = cell.top() + (cell.height() - h) / 2;
  // x' = x0 + (x + (kGH - y) * slant) * sx, y' = y0 + y * sy
  return QTransform(sx, 0, -kSlant * sx, sy, x0 + kGH * kSlant * sx, y0);
}

}  // namespace

std::uint32_t LedDisplay::segmentsFor(char32_t ch) {
  if (ch == U'\u00a3') {
    static const std::uint32_t pound = parse(kPound);
    return pound;
  }
  if (ch < 128) return font_table()[ch];
  // An accented letter of a player's name shows its plain letter, as a
  // sixteen-segment display has no room for the accent ("\u00e9" as E).
  if (ch <= 0xFFFF) {
    const QString plain = QChar(static_cast<char16_t>(ch)).decomposition();
    if (!plain.isEmpty() && plain.at(0).unicode() < 128) return font_table()[plain.at(0).unicode()];
  }
  return 0;
}

LedDisplay::LedDisplay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  blink_timer_.setInterval(250);
  connect(&blink_timer_, &QTimer::timeout, this, [this] {
    blink_lit_ = !blink_lit_;
    changed(false);
  });
}

void LedDisplay::changed(bool layout) {
  dirty_ = true;
  if (layout) base_.reset();
  update();
}

void LedDisplay::setCaption(const QString& text) {
  if (text == caption_) return;
  caption_ = text;
  caption_utf8_ = text.toStdString();
  const QList<uint> ucs4 = text.toUcs4();
  glyphs_.assign(ucs4.begin(), ucs4.end());
  changed(false);
}

void LedDisplay::setCaption(const std::string& utf8) {
  // Set at every frame, mostly to what it already shows.
  if (utf8 == caption_utf8_) return;
  setCaption(QString::fromStdString(utf8));
}

void LedDisplay::setCaption(const char* utf8) { setCaption(QString::fromUtf8(utf8)); }

void LedDisplay::setActiveColor(std::uint32_t colorref) {
  colorref &= 0x00FFFFFF;
  if (colorref == colorref_) return;
  colorref_ = colorref;
  colour_ = QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                   static_cast<int>((colorref >> 16) & 0xFF));
  changed(true);
}

void LedDisplay::setCharSpace(int pixels) {
  pixels = std::max(0, pixels);
  if (pixels == char_space_) return;
  char_space_ = pixels;
  changed(true);
}

void LedDisplay::setBlink(bool on) {
  if (on == blink_) return;
  blink_ = on;
  if (on) {
    // The lit text goes out at once, so that a switch held on for less than
    // a blink period (the shots game flips it every 60 ms) still flashes.
    blink_lit_ = false;
    blink_timer_.start();
  } else {
    blink_timer_.stop();
    blink_lit_ = true;
  }
  changed(false);
}

void LedDisplay::setCells(int count) {
  count = std::max(1, count);
  if (count == cells_) return;
  cells_ = count;
  changed(true);
}

QRectF LedDisplay::cellRect(int index) const {
  const qreal w = width();
  const qreal h = height();
  const qreal pad_x = std::max(3.0, h * 0.15);
  const qreal pad_y = std::max(2.0, h * 0.12);
  const qreal pitch = (w - 2 * pad_x + char_space_) / cells_;
  return {pad_x + index * pitch, pad_y, std::max(1.0, pitch - char_space_), h - 2 * pad_y};
}

QSize LedDisplay::sizeHint() const { return {cells_ * 17 + 8, 33}; }

QSize LedDisplay::minimumSizeHint() const { return {cells_ * 6 + 6, 12}; }

void LedDisplay::resizeEvent(QResizeEvent* event) {
  dirty_ = true;
  base_.reset();
  QWidget::resizeEvent(event);
}

void LedDisplay::paint_cache(const QSize& size, qreal dpr) {
  const auto& shapes = segment_shapes();
  const std::size_t shown = std::min<std::size_t>(glyphs_.size(), static_cast<std::size_t>(cells_));
  if (!base_ || base_->devicePixelRatio() != dpr) {
    // Smoked glass in a black bezel, and every segment unlit: this changes
    // only with the size, the colour or the cells, not with the text.
    base_ = std::make_unique<QImage>(paint::canvas(size.width(), size.height(), dpr, true));
    QPainter p(base_.get());
    paint::prepare(p);
    const QRectF r(0, 0, size.width(), size.height());
    QLinearGradient glass(r.topLeft(), r.bottomLeft());
    glass.setColorAt(0.0, QColor(0x16, 0x14, 0x14));
    glass.setColorAt(0.5, QColor(0x08, 0x07, 0x07));
    glass.setColorAt(1.0, QColor(0x0e, 0x0c, 0x0c));
    p.fillRect(r, glass);
    p.fillRect(QRectF(1, 1, r.width() - 2, r.height() * 0.42), QColor(255, 255, 255, 7));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(0x3a, 0x38, 0x38), 1));
    p.drawLine(QPointF(1.5, r.bottom() - 1.5), QPointF(r.right() - 1.5, r.bottom() - 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(paint::mix(QColor(0x16, 0x15, 0x15), colour_, 0.075));
    for (int i = 0; i < cells_; ++i) {
      p.setTransform(glyph_transform(cellRect(i)));
      for (int s = 0; s < 17; ++s) p.drawPolygon(shapes[static_cast<std::size_t>(s)]);
    }
  }
  cache_ = base_->copy();
  cache_.setDevicePixelRatio(dpr);
  if (blink_ && !blink_lit_) return;
  // A line with nothing lit (a flash's dark half) is the bare glass.
  bool lit = false;
  for (std::size_t i = 0; i < shown && !lit; ++i) lit = segmentsFor(glyphs_[i]) != 0;
  if (!lit) return;

  // The lit segments, drawn twice: small and soft for the glow, then sharp.
  auto draw_lit = [&](QPainter& p, const QTransform& base) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    for (std::size_t i = 0; i < shown; ++i) {
      const std::uint32_t mask = segmentsFor(glyphs_[i]);
      if (!mask) continue;
      p.setTransform(glyph_transform(cellRect(static_cast<int>(i))) * base);
      for (int s = 0; s < 19; ++s)
        if (mask & (1u << s)) p.drawPolygon(shapes[static_cast<std::size_t>(s)]);
    }
  };
  // The glow is blurred at half resolution: it is soft anyway, and a
  // quarter of the pixels keeps a repaint to a millisecond or two. (The
  // scale is explicit: QPainter treats a pixel ratio below 1 as 1.)
  const qreal glow_scale = dpr / 2;
  QImage glow = paint::canvas(static_cast<int>(std::ceil(size.width() * glow_scale)),
                              static_cast<int>(std::ceil(size.height() * glow_scale)), 1.0, false);
  {
    QPainter g(&glow);
    paint::prepare(g);
    draw_lit(g, QTransform::fromScale(glow_scale, glow_scale));
  }
  const int radius =
      std::max(1, static_cast<int>(std::lround(cellRect(0).height() * 0.13 * glow_scale)));
  paint::blur(glow, radius, radius);
  QPainter p(&cache_);
  paint::prepare(p);
  // Light adds to the glass behind it.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setOpacity(0.9);
  p.drawImage(QRectF(0, 0, glow.width() / glow_scale, glow.height() / glow_scale), glow);
  p.setOpacity(1.0);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  draw_lit(p, QTransform());
}

void LedDisplay::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  const qreal dpr = p.device()->devicePixelRatioF();
  if (dirty_ || cache_.isNull() || cache_.devicePixelRatio() != dpr ||
      cache_.size() != (QSizeF(size()) * dpr).toSize()) {
    paint_cache(size(), dpr);
    dirty_ = false;
  }
  p.drawImage(QPointF(0, 0), cache_);
}

}  // namespace vxd
