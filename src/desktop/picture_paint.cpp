/*
 * Supplies the canvases, colours, fonts, lettering, blur and lamp drawing from which the pictures
 * are built. A picture starts with canvas, which sets the device pixel ratio, so that the drawing
 * code can work in logical pixels; blur works on the stored pixels instead and scales its radii
 * itself. Text is turned into a path at one fixed font size and fitted_text scales that path into
 * its box, so lettering can be outlined, filled and joined with icons like any other shape.
 * draw_lamp combines these pieces from the bezel inwards and finishes with the sheen. No state is
 * kept between calls.
 */
#include "desktop/picture_paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vxd::paint {

QImage canvas(int width, int height, qreal dpr, bool opaque) {
  // Sizes are rounded to whole pixels, so 93 at dpr 1.25 gives 116. The floor of 1 matters because
  // an image with a zero side is null and cannot be painted on.
  const int pw = std::max(1, static_cast<int>(std::lround(width * dpr)));
  const int ph = std::max(1, static_cast<int>(std::lround(height * dpr)));
  QImage image(pw, ph, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it is filled even when the caller means to cover it
  // completely.
  image.fill(opaque ? QColor(Qt::black) : QColor(Qt::transparent));
  // This must be set before a painter opens on the image, or the drawing would come out in raw
  // pixels at the wrong scale.
  image.setDevicePixelRatio(dpr);
  return image;
}

void prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
}

// t = 0 gives a and t = 1 gives b, with alpha mixed as well; keep t within 0..1 so that the
// channels stay in range. Mixing a channel of 0 with white at 0.35 gives about 89 of 255.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  const qreal u = 1.0 - t;
  return QColor::fromRgbF(static_cast<float>(a.redF() * u + b.redF() * t),
                          static_cast<float>(a.greenF() * u + b.greenF() * t),
                          static_cast<float>(a.blueF() * u + b.blueF() * t),
                          static_cast<float>(a.alphaF() * u + b.alphaF() * t));
}

// The alpha replaces the colour's own alpha and does not multiply it.
QColor with_alpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

QFont label_font() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setWeight(QFont::Black);
  f.setStretch(QFont::Condensed);
  // The size merely sets how finely the outline is built, because fitted_text scales it to the
  // box. Pixels rather than points keep it independent of the screen's resolution.
  f.setPixelSize(100);
  return f;
}

QFont wide_font() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setWeight(QFont::Black);
  f.setPixelSize(100);
  return f;
}

QFont script_font() {
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setStyleHint(QFont::Serif);
  f.setWeight(QFont::Bold);
  f.setItalic(true);
  f.setPixelSize(100);
  return f;
}

QPainterPath fitted_text(const QString& text, const QFont& font, const QRectF& box,
                         Qt::Alignment align, qreal min_squeeze) {
  QPainterPath raw;
  // The baseline starts at the origin, so most of the outline has negative y. The bounding box,
  // not the font's metrics, is what gets fitted below.
  raw.addText(0, 0, font, text);
  const QRectF b = raw.boundingRect();
  // Blank text or an empty box gives an empty path, which draws nothing and keeps the divisions
  // below away from zero. draw_lamp relies on this for unused boxes.
  if (b.isEmpty() || box.isEmpty()) return {};
  qreal sy = box.height() / b.height();
  qreal sx = sy;
  // Example with min_squeeze 0.62: text of 300 x 75 in a box of 100 x 50 starts with both scales
  // at 0.667 and is 200 wide. A full squeeze would need 0.333, but the limit is 0.413, which still
  // leaves it 124 wide.
  if (b.width() * sx > box.width()) sx = std::max(box.width() / b.width(), sy * min_squeeze);
  // This is reached when the squeeze limit has won. Both scales shrink alike, so the example goes
  // by 100 / 124 to a width of 100 and a height of about 40.
  if (b.width() * sx > box.width()) {
    const qreal shrink = box.width() / (b.width() * sx);
    sx *= shrink;
    sy *= shrink;
  }
  const qreal w = b.width() * sx;
  const qreal h = b.height() * sy;
  // Centring is the default on both axes, and an explicit edge flag overrides it.
  qreal x = box.left() + (box.width() - w) / 2;
  if (align & Qt::AlignLeft) x = box.left();
  if (align & Qt::AlignRight) x = box.right() - w;
  qreal y = box.top() + (box.height() - h) / 2;
  if (align & Qt::AlignTop) y = box.top();
  if (align & Qt::AlignBottom) y = box.bottom() - h;
  // The calls apply to the points in reverse: the text's bounds move to the origin, are scaled
  // there, and then move to x, y. Scaling before the first move would shift the text away from its
  // box.
  QTransform t;
  t.translate(x, y);
  t.scale(sx, sy);
  t.translate(-b.left(), -b.top());
  return t.map(raw);
}

void draw_rimmed(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& rim,
                 qreal rim_width, const QColor& outline, qreal outline_width) {
  p.save();
  p.setBrush(Qt::NoBrush);
  // A stroke straddles its path and the fill later hides the inner half, hence the doubled widths.
  // With a rim of 3.2 and an outline of 3.4 this stroke reaches 6.6 outwards and the rim covers
  // the first 3.2 of it.
  p.strokePath(path, QPen(outline, rim_width * 2 + outline_width * 2, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
  p.strokePath(path, QPen(rim, rim_width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(path, fill);
  // Drawn after the fill, which would otherwise hide its inner half. The floor of 0.6 keeps the
  // line visible for thin outlines.
  p.strokePath(path, QPen(with_alpha(outline, 200), std::max(0.6, outline_width * 0.35),
                          Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.restore();
}

void draw_sheen(QPainter& p, const QPainterPath& clip, const QRectF& area, qreal strength) {
  p.save();
  // Intersecting keeps a clip the caller has already set, where replacing it would let the sheen
  // spill out.
  p.setClipPath(clip, Qt::IntersectClip);
  QLinearGradient g(area.topLeft(), area.bottomLeft());
  // Strength scales the top alpha, so 0.55 gives 126. Above roughly 1.1 the alpha would exceed 255
  // and the colour would be invalid.
  g.setColorAt(0.0, QColor(255, 255, 255, static_cast<int>(230 * strength)));
  g.setColorAt(1.0, QColor(255, 255, 255, 0));
  QPainterPath sheen;
  sheen.addEllipse(area);
  p.fillPath(sheen, g);
  p.restore();
}

namespace {

// One box-blur pass along rows (step 1) or columns (step = stride) over
// premultiplied pixels; clamps at the ends unless wrap is set.
void box_pass(QImage& image, int radius, bool along_rows, bool wrap) {
  if (radius <= 0) return;
  const int w = image.width();
  const int h = image.height();
  const int lines = along_rows ? h : w;
  const int length = along_rows ? w : h;
  // The window is odd, so it is centred on its pixel and the blur does not shift the picture.
  const int window = 2 * radius + 1;
  // The reciprocal in 32-bit fixed point is rounded up on purpose. For a window of 3 it is
  // 1431655766, and a sum of 765 comes back as 255; rounded down, it would give 254 and each pass
  // would darken white.
  const std::uint64_t inverse = ((std::uint64_t{1} << 32) + window - 1) / window;
  // The line is copied first because the loop overwrites pixels that later windows still have to
  // read.
  std::vector<QRgb> line(static_cast<std::size_t>(length));
  auto* bits = reinterpret_cast<QRgb*>(image.bits());
  // Rows are addressed by their stored length in pixels, which may differ from the width.
  const int stride = static_cast<int>(image.bytesPerLine() / 4);
  for (int li = 0; li < lines; ++li) {
    auto at = [&](int i) -> QRgb& {
      return along_rows ? bits[li * stride + i] : bits[i * stride + li];
    };
    for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = at(i);
    auto sample = [&](int i) {
      if (wrap) {
        // The remainder keeps the sign of i in C++, so -1 stays -1 and needs the added length to
        // reach the last pixel.
        i %= length;
        if (i < 0) i += length;
      } else {
        i = std::clamp(i, 0, length - 1);
      }
      return line[static_cast<std::size_t>(i)];
    };
    std::uint64_t sa = 0, sr = 0, sg = 0, sb = 0;
    // The sums start as the full window around pixel 0, with wrapped or clamped samples standing
    // in for those before the start.
    for (int i = -radius; i <= radius; ++i) {
      const QRgb c = sample(i);
      sa += qAlpha(c);
      sr += qRed(c);
      sg += qGreen(c);
      sb += qBlue(c);
    }
    // Division by the window as a multiply: four divisions a pixel would
    // cost more than everything else here.
    auto mean = [inverse](std::uint64_t sum) { return static_cast<int>((sum * inverse) >> 32); };
    for (int i = 0; i < length; ++i) {
      at(i) = qRgba(mean(sr), mean(sg), mean(sb), mean(sa));
      // After pixel i is written, the window slides by one: sample i - radius leaves and i +
      // radius + 1 enters, so the cost per pixel does not grow with the radius.
      const QRgb out = sample(i - radius);
      const QRgb in = sample(i + radius + 1);
      // A difference may wrap below zero in unsigned arithmetic, but adding it still gives the
      // right sum because the true total is not negative.
      sa += static_cast<std::uint64_t>(qAlpha(in)) - static_cast<std::uint64_t>(qAlpha(out));
      sr += static_cast<std::uint64_t>(qRed(in)) - static_cast<std::uint64_t>(qRed(out));
      sg += static_cast<std::uint64_t>(qGreen(in)) - static_cast<std::uint64_t>(qGreen(out));
      sb += static_cast<std::uint64_t>(qBlue(in)) - static_cast<std::uint64_t>(qBlue(out));
    }
  }
}

}  // namespace

void blur(QImage& image, int radius_x, int radius_y, bool wrap_vertical) {
  const qreal dpr = image.devicePixelRatio();
  const bool opaque = !image.hasAlphaChannel();
  // box_pass treats the data as 32-bit pixels with four channels. Premultiplied colour also keeps
  // transparent pixels from tinting the average.
  if (image.format() != QImage::Format_ARGB32_Premultiplied)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Radii are given in logical pixels, so 13 becomes 20 at dpr 1.5. A radius that rounds to 0
  // turns that direction off.
  const int rx = static_cast<int>(std::lround(radius_x * dpr));
  const int ry = static_cast<int>(std::lround(radius_y * dpr));
  for (int pass = 0; pass < 3; ++pass) {
    // Sideways the edges are clamped in either mode; wrapping applies to the columns alone.
    box_pass(image, rx, true, false);
    box_pass(image, ry, false, wrap_vertical);
  }
  if (opaque) image = image.convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
}

namespace {

QPainterPath arrow_path(const QRectF& r, bool down) {
  // A fat arrow, shaft and head, pointing down (or up) inside r.
  const qreal cx = r.center().x();
  const qreal w = r.width();
  const qreal h = r.height();
  const qreal shaft = w * 0.22;
  const qreal head = h * 0.55;
  QPolygonF poly;
  // The outline is built pointing down from y = 0, with its tip at y = h. The transform then sets
  // it in place or flips it.
  poly << QPointF(cx - shaft, 0) << QPointF(cx + shaft, 0) << QPointF(cx + shaft, h - head)
       << QPointF(cx + w / 2, h - head) << QPointF(cx, h) << QPointF(cx - w / 2, h - head)
       << QPointF(cx - shaft, h - head);
  QTransform t;
  if (down) {
    t.translate(0, r.top());
  } else {
    t.translate(0, r.bottom());
    // The flip measures y up from the bottom of r, so the tip at h lands on r's top edge.
    t.scale(1, -1);
  }
  QPainterPath path;
  path.addPolygon(t.map(poly));
  path.closeSubpath();
  return path;
}

}  // namespace

void draw_lamp(QPainter& p, const QRectF& a, const LampStyle& s, bool lit) {
  p.save();
  prepare(p);
  const qreal m = std::min(a.width(), a.height());
  const qreal radius = m * 0.2;
  // Half a pixel of inset keeps the 1 pixel outline, which straddles this edge, inside the area.
  const QRectF outer_rect = a.adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outer;
  outer.addRoundedRect(outer_rect, radius, radius);

  // Chrome bezel: bright top edge, dark waist, a second reflection low down.
  QLinearGradient chrome(a.topLeft(), a.bottomLeft());
  chrome.setColorAt(0.00, QColor(0xfb, 0xfc, 0xfe));
  chrome.setColorAt(0.22, QColor(0xc4, 0xc8, 0xcf));
  chrome.setColorAt(0.50, QColor(0x5d, 0x62, 0x6a));
  chrome.setColorAt(0.56, QColor(0x4a, 0x4e, 0x55));
  chrome.setColorAt(0.85, QColor(0xb2, 0xb7, 0xbe));
  chrome.setColorAt(1.00, QColor(0xe6, 0xe8, 0xec));
  p.fillPath(outer, chrome);
  p.strokePath(outer, QPen(QColor(0x0c, 0x0c, 0x10), 1.0));

  // The bezel follows the shorter side: 70 gives 5.95, while 35 would give 2.975 and is raised to
  // 3.
  const qreal bezel = std::max(3.0, m * 0.085);
  const QRectF groove_rect = outer_rect.adjusted(bezel - 1, bezel - 1, -(bezel - 1), -(bezel - 1));
  QPainterPath groove;
  groove.addRoundedRect(groove_rect, radius * 0.7, radius * 0.7);
  p.fillPath(groove, QColor(0x08, 0x08, 0x0a));

  // The face is 1.2 smaller than the groove on all sides, which leaves a dark ring between chrome
  // and lens.
  const QRectF face_rect = groove_rect.adjusted(1.2, 1.2, -1.2, -1.2);
  QPainterPath face;
  face.addRoundedRect(face_rect, radius * 0.6, radius * 0.6);
  const QColor hue = s.hue;
  QRadialGradient g(face_rect.center() + QPointF(0, face_rect.height() * 0.08),
                    std::max(face_rect.width(), face_rect.height()) * 0.72);
  if (lit) {
    g.setColorAt(0.00, mix(hue, Qt::white, 0.78));
    g.setColorAt(0.30, mix(hue, Qt::white, 0.35));
    g.setColorAt(0.70, hue);
    g.setColorAt(1.00, hue.darker(150));
  } else {
    const QColor d = mix(hue, QColor(0x30, 0x30, 0x34), 0.55).darker(240);
    g.setColorAt(0.00, d.lighter(135));
    g.setColorAt(0.75, d);
    g.setColorAt(1.00, d.darker(190));
  }
  p.fillPath(face, g);
  // The lens's rim catches light when the lamp behind it is on.
  p.strokePath(face,
               QPen(lit ? with_alpha(mix(hue, Qt::white, 0.6), 200) : QColor(0, 0, 0, 160), 1.0));

  // Label and icon.
  const QRectF text_area =
      face_rect.adjusted(face_rect.width() * 0.09, face_rect.height() * 0.14,
                         -face_rect.width() * 0.09, -face_rect.height() * 0.14);
  QRectF label_box = text_area;
  QRectF icon_box;
  QRectF second_box;
  if (s.icon != LampIcon::none) {
    // The label takes the top 46% and the icon the bottom 42%, with a gap of 12% between them.
    label_box.setHeight(text_area.height() * 0.46);
    icon_box = QRectF(text_area.center().x() - text_area.height() * 0.24,
                      text_area.top() + text_area.height() * 0.58, text_area.height() * 0.48,
                      text_area.height() * 0.42);
  } else if (!s.second_line.isEmpty()) {
    label_box.setHeight(text_area.height() * 0.45);
    second_box = label_box.translated(0, text_area.height() * 0.55);
  } else {
    // A single line takes 60% of the text area, but at least 9 pixels so that it stays readable,
    // and not more than the area has. A lamp 35 high has about 19.9 of text height and gets about
    // 11.9.
    const qreal h = std::min(text_area.height(), std::max(9.0, text_area.height() * 0.6));
    label_box = QRectF(text_area.left(), text_area.center().y() - h / 2, text_area.width(), h);
  }
  QPainterPath ink = fitted_text(s.label, label_font(), label_box);
  // An icon takes precedence in the layout above. If a style has both, second_box is still empty
  // here and the second line comes out as an empty path.
  if (!s.second_line.isEmpty()) ink.addPath(fitted_text(s.second_line, label_font(), second_box));
  if (s.icon == LampIcon::down_arrow) ink.addPath(arrow_path(icon_box, true));
  if (s.icon == LampIcon::up_arrow) ink.addPath(arrow_path(icon_box, false));
  // The contrast is reversed between the states: near-black ink with a pale edge below it on a lit
  // lens, greyish ink with a dark outline on an unlit one.
  if (lit) {
    p.strokePath(ink.translated(0, 0.8), QPen(QColor(255, 255, 255, 150), 1.2));
    p.fillPath(ink, mix(hue.darker(500), Qt::black, 0.35));
  } else {
    p.strokePath(ink, QPen(QColor(0, 0, 0, 200), 1.4));
    p.fillPath(ink, mix(hue, QColor(0xb0, 0xb0, 0xb0), 0.45).darker(135));
  }

  // Gloss over the upper half of the lens.
  const QRectF gloss(face_rect.left() + face_rect.width() * 0.04, face_rect.top() + 1,
                     face_rect.width() * 0.92, face_rect.height() * 0.48);
  // The gloss comes after the lettering, so it lies across the label as well as the lens.
  draw_sheen(p, face, gloss, lit ? 0.55 : 0.22);
  p.restore();
}

}  // namespace vxd::paint
