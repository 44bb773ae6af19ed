// The cabinet: background, the logo's two faces, the splash banner and the
// fixed pictures of the main board.

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <numbers>

#include "desktop/picture_paint.h"

namespace vxd::paint {

namespace {

// Fills just the ring between two rounded rectangles, so whatever was painted inside stays
// visible. The callers here run it last, to cover the ragged edges of their backgrounds and glows.
void chrome_frame(QPainter& p, const QRectF& r, qreal radius, qreal width) {
  QPainterPath outer;
  // The half-unit inset keeps the 1.0 wide outline inside r; on the edge itself, half of it would
  // be cut off.
  outer.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  QPainterPath inner;
  // The inner corner radius shrinks by the band's width to keep the band even round the corners:
  // radius 6 with width 2.5 gives 3.5. The clamp to zero covers a band wider than the radius.
  inner.addRoundedRect(r.adjusted(width, width, -width, -width), std::max(0.0, radius - width),
                       std::max(0.0, radius - width));
  QLinearGradient chrome(r.topLeft(), r.bottomLeft());
  chrome.setColorAt(0.00, QColor(0xfb, 0xfc, 0xfe));
  chrome.setColorAt(0.25, QColor(0xb8, 0xbc, 0xc4));
  chrome.setColorAt(0.50, QColor(0x54, 0x58, 0x60));
  chrome.setColorAt(0.60, QColor(0x8c, 0x90, 0x98));
  chrome.setColorAt(1.00, QColor(0xe4, 0xe6, 0xea));
  p.fillPath(outer.subtracted(inner), chrome);
  p.strokePath(outer, QPen(QColor(0x0a, 0x0a, 0x0e), 1.0));
  p.strokePath(inner, QPen(QColor(0x0a, 0x0a, 0x0e, 200), 1.0));
}

// Rays from a point, as on the glass artwork of a pub machine. Painted as
// one conical gradient with soft-edged bands: filled as paths, thin wedges
// that meet in a point are very slow to antialias.
void sunburst(QPainter& p, const QRectF& clip, const QPointF& c, int rays, const QColor& colour,
              qreal phase = 0) {
  // The phase is counted in rays, not degrees. With 36 rays a phase of 0.5 turns the gradient 5
  // degrees, half of a 10 degree band, so the rays land where the gaps were.
  QConicalGradient g(c, 360.0 * phase / rays);
  const QColor clear = with_alpha(colour, 0);
  const qreal band = 1.0 / rays;
  // A band is half ray and half gap, and the ray's edges fade over 6 percent of the band: 0.6
  // degrees when there are 36 rays. Without this fade the gradient would have hard, jagged edges.
  const qreal soft = band * 0.06;
  for (int i = 0; i < rays; ++i) {
    const qreal a = i * band;
    g.setColorAt(a, clear);
    g.setColorAt(a + soft, colour);
    g.setColorAt(a + band / 2 - soft, colour);
    g.setColorAt(a + band / 2, clear);
  }
  // Closes the circle: the end of the gradient meets its start at the same angle, so both must be
  // clear or a seam would show there.
  g.setColorAt(1.0, clear);
  p.fillRect(clip, g);
}

// Paints a bulb of radius r, with a halo reaching 3.2 r when lit. The halo goes down first so that
// the glass lies on top of it. The painter's pen and brush are left changed.
void bulb(QPainter& p, const QPointF& c, qreal r, bool lit) {
  if (lit) {
    QRadialGradient glow(c, r * 3.2);
    glow.setColorAt(0.0, QColor(255, 230, 140, 170));
    glow.setColorAt(1.0, QColor(255, 200, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 3.2, r * 3.2);
  }
  // The bright spot sits up and to the left of the centre, which makes the flat disc read as a
  // round bulb.
  QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
  if (lit) {
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.5, QColor(255, 240, 150));
    g.setColorAt(1.0, QColor(255, 170, 20));
  } else {
    g.setColorAt(0.0, QColor(0x9a, 0x80, 0x60));
    g.setColorAt(1.0, QColor(0x3a, 0x26, 0x16));
  }
  p.setBrush(g);
  p.setPen(QPen(QColor(0x10, 0x08, 0x04), 0.8));
  p.drawEllipse(c, r, r);
}

// Lettering with a dark extrusion behind it: the logo style of the machine.
void extruded(QPainter& p, const QPainterPath& text, const QBrush& face, const QColor& rim,
              const QColor& depth, qreal rim_width, qreal outline, qreal deep) {
  // Runs from the deepest copy to the nearest, so nearer copies cover farther ones. Depth also
  // darkens: with deep at 3.5 the factor goes from 187 at the back to 112 at the front, in seven
  // copies.
  for (qreal d = deep; d > 0; d -= 0.5)
    p.fillPath(text.translated(d * 0.6, d), depth.darker(100 + static_cast<int>(d * 25)));
  // The black edge is set round the deepest copy, and is wide enough to match the face with its
  // rim: outline 1.6 and rim 2.2 give 6.0. The face must come after it, since this stroke also
  // runs under the front letters.
  p.strokePath(text.translated(deep * 0.6, deep), QPen(QColor(0, 0, 0), outline + rim_width * 2,
                                                       Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  draw_rimmed(p, text, face, rim, rim_width, QColor(0x08, 0x02, 0x02), outline);
}

// Paints one of the logo's two faces. Layout and lettering are shared, so the faces line up when
// swapped; alternate changes just the colours, the turn of the rays and which bulbs are lit.
QImage title(bool alternate, qreal dpr) {
  constexpr int kW = 448;
  constexpr int kH = 68;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QRadialGradient bg(r.center(), kW * 0.55);
  if (alternate) {
    bg.setColorAt(0.0, QColor(0xff, 0x50, 0x20));
    bg.setColorAt(0.6, QColor(0xc8, 0x10, 0x08));
    bg.setColorAt(1.0, QColor(0x5a, 0x00, 0x00));
  } else {
    bg.setColorAt(0.0, QColor(0x5a, 0x06, 0x10));
    bg.setColorAt(0.7, QColor(0x26, 0x00, 0x08));
    bg.setColorAt(1.0, QColor(0x0a, 0x00, 0x02));
  }
  p.fillRect(r, bg);
  sunburst(p, r.adjusted(4, 4, -4, -4), QPointF(kW / 2.0, kH * 0.5), 36,
           alternate ? QColor(255, 230, 120, 40) : QColor(255, 80, 60, 22), alternate ? 0.5 : 0);

  // Marquee bulbs, every other one lit; the two faces swap them, so the
  // logo's flashing reads as a chase.
  constexpr int kBulbs = 28;
  for (int i = 0; i < kBulbs; ++i) {
    // Spreads the bulbs evenly between equal margins: the first is at x 9, the last at 9 + 430 =
    // 439, which is 9 short of the right edge.
    const qreal x = 9 + i * (kW - 18.0) / (kBulbs - 1);
    // Comparing with alternate flips the pattern. Bulb 0 is lit on the top row of the normal face
    // and dark on the other, and the bottom row takes the opposite state.
    const bool lit = (i % 2 == 0) != alternate;
    bulb(p, QPointF(x, 7.5), 2.9, lit);
    bulb(p, QPointF(x, kH - 7.5), 2.9, !lit);
  }
  for (int i = 0; i < 3; ++i) {
    // Three bulbs a side, at y 20, 34 and 48, fill the gap between the top and bottom rows. The
    // left and right columns are in opposite states.
    const qreal y = 20 + i * 14;
    bulb(p, QPointF(7.5, y), 2.9, (i % 2 == 1) != alternate);
    bulb(p, QPointF(kW - 7.5, y), 2.9, (i % 2 == 0) != alternate);
  }

  const QPainterPath word =
      fitted_text(QStringLiteral("VAULTREX"), wide_font(), QRectF(34, 15, kW - 68, kH - 33));
  // The gradient covers the same height as the lettering's box, y 15 to 50, so its colour bands
  // fall on the letters. Move the two together.
  QLinearGradient face(QPointF(0, 15), QPointF(0, kH - 18));
  if (alternate) {
    face.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    face.setColorAt(0.5, QColor(0xff, 0xfa, 0xc0));
    face.setColorAt(1.0, QColor(0xff, 0xd8, 0x40));
    extruded(p, word, face, QColor(0x1a, 0x1a, 0x80), QColor(0x50, 0x00, 0x00), 2.2, 1.6, 3.5);
  } else {
    face.setColorAt(0.0, QColor(0xff, 0xfa, 0xb0));
    face.setColorAt(0.45, QColor(0xff, 0xd0, 0x10));
    face.setColorAt(0.55, QColor(0xf0, 0x98, 0x00));
    face.setColorAt(1.0, QColor(0xff, 0xe4, 0x60));
    extruded(p, word, face, QColor(0xe0, 0x10, 0x10), QColor(0x60, 0x00, 0x00), 2.2, 1.6, 3.5);
  }
  // The sheen follows the lettering it lies on, and the frame comes last because the bulbs' halos
  // spill over the edge.
  draw_sheen(p, word, QRectF(20, 10, kW - 40, 22), 0.45);
  chrome_frame(p, r, 6, 2.5);
  return img;
}

// Builds the backdrop from an opaque base and a stack of faint layers. Their order matters: the
// vignette has to darken the rays and the lattice as well as the base.
QImage background(qreal dpr) {
  constexpr int kW = 794;
  constexpr int kH = 568;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QLinearGradient base(r.topLeft(), r.bottomLeft());
  base.setColorAt(0.0, QColor(0x1c, 0x10, 0x3a));
  base.setColorAt(0.5, QColor(0x12, 0x0a, 0x28));
  base.setColorAt(1.0, QColor(0x08, 0x04, 0x14));
  p.fillRect(r, base);
  sunburst(p, r, QPointF(kW / 2.0, kH * 0.42), 48, QColor(120, 90, 255, 14));
  // A fine lattice, like the pressed metal of the cabinet front: one tile,
  // repeated by the brush.
  {
    constexpr int kTile = 14;
    QImage tile = canvas(kTile, kTile, dpr);
    QPainter t(&tile);
    prepare(t);
    t.setPen(QPen(QColor(255, 255, 255, 9), 1.0));
    // The diagonals run from corner to corner, so they join up with those of the neighbouring
    // tiles and the repeat shows no break.
    t.drawLine(QPointF(0, 0), QPointF(kTile, kTile));
    t.drawLine(QPointF(kTile, 0), QPointF(0, kTile));
    // Painting on the tile ends before the brush takes it, so that the brush gets a finished
    // image.
    t.end();
    p.fillRect(r, QBrush(tile));
  }
  // Vignette towards the cabinet sides.
  QRadialGradient vignette(QPointF(kW / 2.0, kH * 0.42), kW * 0.72);
  vignette.setColorAt(0.0, QColor(90, 60, 200, 38));
  // Clear at 0.55 of the radius, about 314 from the centre, so the violet glow inside and the
  // shadow outside do not mix. A bottom corner is about 516 away and gets a black of roughly alpha
  // 117.
  vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, QColor(0, 0, 0, 150));
  p.fillRect(r, vignette);
  // Chrome trim along the top, under the logo.
  QLinearGradient trim(QPointF(0, 0), QPointF(0, 3));
  trim.setColorAt(0.0, QColor(0xe8, 0xea, 0xf0));
  trim.setColorAt(1.0, QColor(0x50, 0x54, 0x5c));
  // Drawn after the vignette, which would otherwise dull the chrome.
  p.fillRect(QRectF(0, 0, kW, 3), trim);
  return img;
}

}  // namespace

// Sets three pieces of lettering from left to right in boxes that do not overlap: x 14 to 152, 160
// to 226 and 236 to 450. A wider box needs its neighbours moved. It has external linkage, and
// add_board_jobs can also queue it.
QImage splash_banner(qreal dpr) {
  constexpr int kW = 466;
  constexpr int kH = 58;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QLinearGradient bg(r.topLeft(), r.bottomLeft());
  bg.setColorAt(0.0, QColor(0x2c, 0x10, 0x50));
  bg.setColorAt(0.5, QColor(0x10, 0x04, 0x24));
  bg.setColorAt(1.0, QColor(0x22, 0x08, 0x40));
  p.fillRect(r, bg);
  // The rays start at x 335.5, close to the middle of the last word's box at 343, so they seem to
  // come from behind that word.
  sunburst(p, r, QPointF(kW * 0.72, kH / 2.0), 30, QColor(255, 200, 80, 20));

  const QPainterPath maker =
      fitted_text(QStringLiteral("PIXELMOOR"), wide_font(), QRectF(14, 19, 138, 20));
  QLinearGradient silver(QPointF(0, 19), QPointF(0, 39));
  silver.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
  silver.setColorAt(0.5, QColor(0x9c, 0xa4, 0xb4));
  // The quick drop just after the middle looks like a horizon reflected in polished metal. The
  // gradient's span, y 19 to 39, is that of the lettering's box.
  silver.setColorAt(0.55, QColor(0x6c, 0x74, 0x84));
  silver.setColorAt(1.0, QColor(0xe0, 0xe6, 0xf0));
  draw_rimmed(p, maker, silver, QColor(0x20, 0x20, 0x40), 0.8, QColor(0, 0, 0), 1.2);

  const QPainterPath presents =
      fitted_text(QStringLiteral("presents"), script_font(), QRectF(160, 22, 66, 17));
  p.fillPath(presents, QColor(0xff, 0xd8, 0x60));

  const QPainterPath word =
      fitted_text(QStringLiteral("VAULTREX"), wide_font(), QRectF(236, 11, 214, 34));
  QLinearGradient gold(QPointF(0, 11), QPointF(0, 45));
  gold.setColorAt(0.0, QColor(0xff, 0xfa, 0xb0));
  gold.setColorAt(0.45, QColor(0xff, 0xd0, 0x10));
  gold.setColorAt(0.55, QColor(0xf0, 0x98, 0x00));
  gold.setColorAt(1.0, QColor(0xff, 0xe4, 0x60));
  extruded(p, word, gold, QColor(0xe0, 0x10, 0x10), QColor(0x60, 0x00, 0x00), 1.8, 1.4, 2.5);
  draw_sheen(p, word, QRectF(230, 6, 226, 20), 0.4);
  chrome_frame(p, r, 5, 2.5);
  return img;
}

namespace {

QImage transfer_button(qreal dpr) {
  constexpr int kW = 19;
  constexpr int kH = 40;
  QImage img = canvas(kW, kH, dpr);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QPainterPath outer;
  outer.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  // The shading runs across the narrow width, not down it, so the tall button looks rounded like a
  // column.
  QLinearGradient chrome(r.topLeft(), r.topRight());
  chrome.setColorAt(0.0, QColor(0x60, 0x64, 0x6c));
  chrome.setColorAt(0.35, QColor(0xf4, 0xf6, 0xfa));
  chrome.setColorAt(1.0, QColor(0x50, 0x54, 0x5c));
  p.fillPath(outer, chrome);
  p.strokePath(outer, QPen(QColor(0x0a, 0x0a, 0x0e), 1.0));
  const QRectF face_rect = r.adjusted(3, 3, -3, -3);
  QPainterPath face;
  face.addRoundedRect(face_rect, 2.5, 2.5);
  QLinearGradient red(face_rect.topLeft(), face_rect.topRight());
  red.setColorAt(0.0, QColor(0x80, 0x00, 0x00));
  red.setColorAt(0.45, QColor(0xff, 0x40, 0x30));
  red.setColorAt(1.0, QColor(0x70, 0x00, 0x00));
  p.fillPath(face, red);
  // The coin slot, then the pound sign and the arrow that sends the bank on.
  p.fillRect(QRectF(kW / 2.0 - 1.2, 6, 2.4, 6), QColor(0x10, 0x00, 0x00));
  // The symbols are stacked inside the face, which spans y 3 to 37: the slot ends at 12, the sign
  // takes 14 to 25 and the arrow 26.5 to 34.5.
  QPainterPath ink = fitted_text(QStringLiteral("\u00a3"), wide_font(), QRectF(5, 14, 9, 11));
  QPainterPath arrow;
  arrow.moveTo(5, 29);
  arrow.lineTo(10.5, 29);
  arrow.lineTo(10.5, 26.5);
  arrow.lineTo(14.5, 30.5);
  arrow.lineTo(10.5, 34.5);
  arrow.lineTo(10.5, 32);
  arrow.lineTo(5, 32);
  arrow.closeSubpath();
  // Sign and arrow become one path, so that a single stroke and a single fill give them the same
  // look.
  ink.addPath(arrow);
  // Stroked before the fill, which then hides the inner half of the line and keeps the thin shapes
  // at full width.
  p.strokePath(ink, QPen(QColor(0x30, 0x00, 0x00), 1.2));
  p.fillPath(ink, QColor(0xff, 0xe8, 0x40));
  draw_sheen(p, face, QRectF(face_rect.left(), face_rect.top(), face_rect.width(), 12), 0.4);
  return img;
}

// Derives the whole background from one backdrop colour, lighter in the middle and darker at the
// rim, so a new side picture needs just a symbol and a colour.
QImage side_picture(ReelSymbol symbol, const QColor& backdrop, qreal dpr) {
  constexpr int kW = 72;
  constexpr int kH = 57;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QRadialGradient bg(r.center(), kW * 0.6);
  bg.setColorAt(0.0, backdrop.lighter(170));
  bg.setColorAt(0.6, backdrop);
  bg.setColorAt(1.0, backdrop.darker(260));
  p.fillRect(r, bg);
  sunburst(p, r, r.center(), 16, QColor(255, 255, 255, 34));
  // A 46 unit square centred on the picture: x 13 to 59 and y 5.5 to 51.5, which clears the 3 unit
  // frame.
  draw_symbol(p, symbol, QRectF(kW / 2.0 - 23, kH / 2.0 - 23, 46, 46), false);
  chrome_frame(p, r, 5, 3);
  return img;
}

QImage trail_held(qreal dpr) {
  QImage img = canvas(72, 56, dpr);
  QPainter p(&img);
  draw_lamp(
      p, QRectF(0, 0, 72, 56),
      {QColor(0xff, 0xa8, 0x00), QStringLiteral("TRAIL"), LampIcon::none, QStringLiteral("HELD")},
      true);
  return img;
}

}  // namespace

// Queues the work without painting anything: a picture is made when its job is called with a sink,
// which receives it under the name given here. These names are the link to whoever looks the
// pictures up, so a change must be made on both sides.
void add_board_jobs(Jobs& jobs, qreal dpr, bool with_splash) {
  auto job = [&jobs](std::string name, std::function<QImage()> paint) {
    // The name and the paint function are moved into the stored job, and the lambdas below copy
    // dpr. The jobs therefore hold no reference to this call's locals and can run after it
    // returns.
    jobs.push_back([name = std::move(name), paint = std::move(paint)](const Sink& sink) {
      sink(name, paint());
    });
  };
  job("title", [dpr] { return title(false, dpr); });
  job("title2", [dpr] { return title(true, dpr); });
  job("back", [dpr] { return background(dpr); });
  // Without the splash the other eight jobs are queued just the same.
  if (with_splash) job("splash", [dpr] { return splash_banner(dpr); });
  job("transferpic", [dpr] { return transfer_button(dpr); });
  job("sidepic1", [dpr] { return side_picture(ReelSymbol::bell, QColor(0x20, 0x30, 0xb0), dpr); });
  job("sidepic2",
      [dpr] { return side_picture(ReelSymbol::rseven, QColor(0x10, 0x50, 0xa0), dpr); });
  job("sidepic3", [dpr] { return side_picture(ReelSymbol::bar, QColor(0xc0, 0x80, 0x00), dpr); });
  job("trailheldpic", [dpr] { return trail_held(dpr); });
}

}  // namespace vxd::paint
