// Reel symbols, the sixteen reel windows with their dollar twins, and the
// four blurred frames shown while a reel spins.

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "desktop/picture_paint.h"
#include "machine/core/reels.h"

namespace vxd::paint {

namespace {

// Symbols are drawn in a 100 x 100 design square.
constexpr qreal kUnit = 100.0;

// Saves the painter and leaves it saved, so the caller must restore it. A box of 100 x 50 gives a
// square of side 50 starting 25 in from the left, and the scale maps 100 design units onto that
// side.
void begin_square(QPainter& p, const QRectF& box) {
  const qreal side = std::min(box.width(), box.height());
  p.save();
  p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  p.scale(side / kUnit, side / kUnit);
}

void highlight_spot(QPainter& p, const QPointF& c, qreal rx, qreal ry, qreal angle, int alpha) {
  p.save();
  p.translate(c);
  p.rotate(angle);
  // Callers pass an rx larger than ry, so the fade ends exactly at the edge of the circle drawn
  // below.
  QRadialGradient g(QPointF(0, 0), std::max(rx, ry));
  g.setColorAt(0.0, QColor(255, 255, 255, alpha));
  g.setColorAt(0.6, QColor(255, 255, 255, alpha * 2 / 3));
  g.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // The circle of radius rx is squashed into an ellipse of rx by ry, and the gradient is squashed
  // with it. rx is the divisor and must not be zero.
  p.scale(1.0, ry / rx);
  p.drawEllipse(QPointF(0, 0), rx, rx);
  p.restore();
}

void draw_cherry_ball(QPainter& p, const QPointF& c, qreal r) {
  QPainterPath ball;
  ball.addEllipse(c, r, r);
  // The gradient's centre sits up and to the left, on the same side as the larger highlight, so
  // the light seems to come from one direction.
  QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.35);
  g.setColorAt(0.00, QColor(0xff, 0x9a, 0x9a));
  g.setColorAt(0.22, QColor(0xff, 0x22, 0x30));
  g.setColorAt(0.70, QColor(0xc0, 0x00, 0x14));
  g.setColorAt(1.00, QColor(0x4a, 0x00, 0x06));
  // Stroked before the fill, so 2 of the 4 units remain as an outline around the ball.
  p.strokePath(ball, QPen(QColor(0x14, 0x00, 0x00), 4.0));
  p.fillPath(ball, g);
  highlight_spot(p, c + QPointF(-r * 0.38, -r * 0.42), r * 0.34, r * 0.22, -35, 235);
  highlight_spot(p, c + QPointF(r * 0.42, r * 0.38), r * 0.12, r * 0.08, -35, 110);
}

void draw_cherry(QPainter& p) {
  // Stems first so that they disappear into the fruit.
  QPainterPath stems;
  // Both stems end at (61, 14), beside the root of the leaf, which covers the joint.
  stems.moveTo(32, 54);
  stems.cubicTo(34, 38, 46, 22, 61, 14);
  stems.moveTo(69, 50);
  stems.cubicTo(70, 36, 66, 24, 61, 14);
  p.strokePath(stems, QPen(QColor(0x0c, 0x24, 0x08), 8.5, Qt::SolidLine, Qt::RoundCap));
  // The same path again but narrower, so 2 units of the dark stroke show as an edge on either
  // side.
  p.strokePath(stems, QPen(QColor(0x4c, 0x9a, 0x2a), 4.5, Qt::SolidLine, Qt::RoundCap));
  p.strokePath(stems.translated(-0.9, -0.4),
               QPen(QColor(0xb8, 0xea, 0x8a, 170), 1.4, Qt::SolidLine, Qt::RoundCap));

  QPainterPath leaf;
  leaf.moveTo(60, 15);
  leaf.cubicTo(66, 2, 84, 0, 94, 8);
  leaf.cubicTo(86, 20, 70, 24, 60, 15);
  QLinearGradient lg(QPointF(62, 4), QPointF(84, 22));
  lg.setColorAt(0.0, QColor(0xb6, 0xf0, 0x5a));
  lg.setColorAt(0.5, QColor(0x4c, 0xb8, 0x22));
  lg.setColorAt(1.0, QColor(0x1c, 0x6a, 0x10));
  draw_rimmed(p, leaf, lg, QColor(0x1c, 0x5a, 0x10), 0.8, QColor(0x08, 0x1c, 0x04), 2.2);
  QPainterPath vein;
  vein.moveTo(62, 14);
  vein.cubicTo(72, 10, 82, 9, 91, 9);
  p.strokePath(vein, QPen(QColor(0x1a, 0x50, 0x0c, 200), 1.3));

  draw_cherry_ball(p, QPointF(70, 68), 19);
  // The centres are 38.2 apart and the radii add up to 38.5, so the fruits just touch. The left
  // one is drawn last and its outline crosses the right one.
  draw_cherry_ball(p, QPointF(32, 72), 19.5);
}

void draw_melon(QPainter& p) {
  p.save();
  // From here the origin is the melon's centre and x runs along its tilted long axis, which keeps
  // the ellipse and stripe formulas simple.
  p.translate(50, 56);
  p.rotate(-20);
  const qreal rx = 46;
  const qreal ry = 33;
  QPainterPath body;
  body.addEllipse(QPointF(0, 0), rx, ry);
  QRadialGradient g(QPointF(-12, -12), rx * 1.25);
  g.setColorAt(0.00, QColor(0xe0, 0xff, 0x9a));
  g.setColorAt(0.30, QColor(0x74, 0xd8, 0x3c));
  g.setColorAt(0.75, QColor(0x2a, 0x9a, 0x20));
  g.setColorAt(1.00, QColor(0x0c, 0x44, 0x0a));
  p.strokePath(body, QPen(QColor(0x04, 0x14, 0x02), 4.5));
  p.fillPath(body, g);
  // Dark stripes run from end to end like the meridians of a watermelon.
  p.save();
  // The clip cuts the stripes at the skin. It has its own save and restore because the stalk,
  // drawn later, reaches outside the body.
  p.setClipPath(body);
  for (int k = -3; k <= 3; ++k) {
    QPainterPath stripe;
    for (int i = 0; i <= 60; ++i) {
      const qreal x = -rx + 2 * rx * i / 60.0;
      // f is the ellipse's relative height at x: 1 in the middle and 0 at the ends, where all
      // seven stripes meet. The max stops a rounding error from putting a negative number under
      // the root.
      const qreal f = std::sqrt(std::max(0.0, 1.0 - (x / rx) * (x / rx)));
      // Stripes are 10.2 apart at the middle, so the outermost runs near 30.8 of the 33 available.
      // The sine adds a slight wobble that k shifts from stripe to stripe, and f fades it out at
      // the ends.
      const qreal y = k * 10.2 * f + 1.6 * std::sin(x * 0.55 + k) * f;
      if (i == 0)
        stripe.moveTo(x, y);
      else
        stripe.lineTo(x, y);
    }
    p.strokePath(stripe, QPen(QColor(0x0c, 0x4a, 0x0a, 215), 4.2, Qt::SolidLine, Qt::RoundCap));
  }
  p.restore();
  highlight_spot(p, QPointF(-16, -15), 17, 8, -8, 200);
  // Stalk at the right end.
  QPainterPath stalk;
  stalk.moveTo(rx - 2, -2);
  stalk.cubicTo(rx + 4, -4, rx + 7, -9, rx + 6, -14);
  p.strokePath(stalk, QPen(QColor(0x2a, 0x14, 0x04), 5.5, Qt::SolidLine, Qt::RoundCap));
  p.strokePath(stalk, QPen(QColor(0x8a, 0x5a, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.restore();
}

void draw_bell(QPainter& p) {
  QPainterPath body;
  body.moveTo(50, 17);
  body.cubicTo(65, 17, 71, 27, 72, 43);
  body.cubicTo(73, 58, 77, 67, 89, 74);
  body.cubicTo(92, 77, 91, 82, 85, 82);
  body.lineTo(15, 82);
  body.cubicTo(9, 82, 8, 77, 11, 74);
  body.cubicTo(23, 67, 27, 58, 28, 43);
  body.cubicTo(29, 27, 35, 17, 50, 17);
  body.closeSubpath();

  // The gradient is fixed to the design square, not to the shape being filled. The clapper, from x
  // = 42 to 58, therefore shows just the tones from 0.40 to 0.60.
  QLinearGradient gold(QPointF(10, 0), QPointF(90, 0));
  gold.setColorAt(0.00, QColor(0x7a, 0x44, 0x00));
  gold.setColorAt(0.16, QColor(0xf0, 0xb0, 0x10));
  gold.setColorAt(0.32, QColor(0xff, 0xf6, 0xb8));
  gold.setColorAt(0.50, QColor(0xff, 0xd0, 0x20));
  gold.setColorAt(0.80, QColor(0xc8, 0x80, 0x00));
  gold.setColorAt(1.00, QColor(0x6a, 0x38, 0x00));

  // Clapper and crown sit behind and above the body.
  QPainterPath clapper;
  clapper.addEllipse(QPointF(50, 86), 8, 7);
  draw_rimmed(p, clapper, gold, QColor(0x8a, 0x50, 0x00), 0.8, QColor(0x1a, 0x0c, 0x00), 2.6);
  QPainterPath crown;
  crown.addEllipse(QPointF(50, 12), 6.5, 6.5);
  QPainterPath hole;
  hole.addEllipse(QPointF(50, 12), 2.6, 2.6);
  // Cutting out the hole gives draw_rimmed an inner edge to stroke too. Rim and outline reach 0.8
  // + 2.6 = 3.4 inwards, more than the hole's radius of 2.6, so its middle turns dark instead of
  // showing the paper.
  crown = crown.subtracted(hole);
  draw_rimmed(p, crown, gold, QColor(0x8a, 0x50, 0x00), 0.8, QColor(0x1a, 0x0c, 0x00), 2.6);

  // The body comes after the clapper, which starts at y = 79, and hides its top above the lower
  // edge at y = 82.
  p.strokePath(body,
               QPen(QColor(0x1e, 0x0e, 0x00), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(body, gold);
  // The lip: a darker band with a bright edge.
  QPainterPath lip;
  lip.moveTo(14, 74);
  lip.cubicTo(30, 70, 70, 70, 86, 74);
  p.save();
  // Clipping to the body trims the lip's two strokes where they would cross the curved flanks.
  p.setClipPath(body);
  p.strokePath(lip, QPen(QColor(0x8a, 0x4c, 0x00, 200), 3.4));
  p.strokePath(lip.translated(0, 3.2), QPen(QColor(0xff, 0xf0, 0x90, 190), 1.6));
  // Highlight streak down the left flank.
  QPainterPath streak;
  streak.moveTo(40, 24);
  streak.cubicTo(34, 34, 34, 52, 30, 66);
  p.strokePath(streak, QPen(QColor(255, 255, 255, 200), 4.0, Qt::SolidLine, Qt::RoundCap));
  p.restore();
}

QPainterPath seven_path() {
  QPainterPath s;
  s.moveTo(14, 10);
  s.lineTo(89, 10);
  s.lineTo(89, 24);
  s.quadTo(68, 50, 61, 91);
  s.lineTo(34, 91);
  s.quadTo(42, 56, 64, 29);
  s.lineTo(31, 29);
  s.lineTo(29, 38);
  s.lineTo(14, 38);
  s.closeSubpath();
  // A touch of italic, the way the sevens lean on a real reel band.
  QTransform t;
  t.translate(50, 50);
  // The shear moves x by -0.10 times the distance below y = 50: the top edge at y = 10 goes 4 to
  // the right and the foot at y = 91 goes 4.1 to the left. Heights do not change, so draw_seven's
  // gradient still spans the shape.
  t.shear(-0.10, 0);
  t.translate(-50, -50);
  return t.map(s);
}

void draw_seven(QPainter& p, bool red) {
  const QPainterPath seven = seven_path();
  QLinearGradient g(QPointF(0, 10), QPointF(0, 91));
  QColor rim;
  if (red) {
    g.setColorAt(0.00, QColor(0xff, 0x8a, 0x7a));
    g.setColorAt(0.25, QColor(0xff, 0x1c, 0x1c));
    g.setColorAt(0.70, QColor(0xc8, 0x00, 0x10));
    g.setColorAt(1.00, QColor(0x6a, 0x00, 0x0a));
    rim = QColor(0xff, 0xd2, 0x1a);
  } else {
    g.setColorAt(0.00, QColor(0x9a, 0xc8, 0xff));
    g.setColorAt(0.25, QColor(0x2a, 0x6a, 0xff));
    g.setColorAt(0.70, QColor(0x0c, 0x2c, 0xc8));
    g.setColorAt(1.00, QColor(0x06, 0x12, 0x6a));
    rim = QColor(0xee, 0xf4, 0xff);
  }
  // Rim and outline reach 6.6 beyond the shape. The sheared top right corner is at x = 93, so the
  // seven ends at 99.6 and there is no room left in the square for wider strokes.
  draw_rimmed(p, seven, g, rim, 3.2, QColor(0x0a, 0x04, 0x04), 3.4);
  draw_sheen(p, seven, QRectF(0, 2, 100, 30), 0.55);
}

void draw_bar(QPainter& p) {
  QPainterPath slab;
  slab.addRoundedRect(QRectF(7, 29, 86, 42), 7, 7);
  QLinearGradient g(QPointF(0, 29), QPointF(0, 71));
  g.setColorAt(0.0, QColor(0x4a, 0x4a, 0x52));
  g.setColorAt(0.5, QColor(0x14, 0x14, 0x18));
  g.setColorAt(1.0, QColor(0x02, 0x02, 0x04));
  // The strokes reach 5 units outside the slab, which makes the bar span x = 2 to 98.
  draw_rimmed(p, slab, g, QColor(0xf4, 0xf4, 0xf4), 2.6, QColor(0x00, 0x00, 0x00), 2.4);
  // A red pinstripe inside the rim, as on the old reel bands.
  QPainterPath pin;
  pin.addRoundedRect(QRectF(12, 34, 76, 32), 4, 4);
  p.strokePath(pin, QPen(QColor(0xe0, 0x18, 0x18), 1.6));
  const QPainterPath word = fitted_text(QStringLiteral("BAR"), wide_font(), QRectF(18, 38, 64, 24));
  p.fillPath(word, QColor(0xff, 0xff, 0xff));
  draw_sheen(p, slab, QRectF(7, 29, 86, 20), 0.35);
}

void draw_currency(QPainter& p, bool dollars) {
  // Both signs are fitted to the same box and share the colours below, so a dollar twin differs in
  // the glyph alone. The escape keeps the pound sign independent of the source file's encoding.
  const QPainterPath glyph = fitted_text(dollars ? QStringLiteral("$") : QStringLiteral("\u00a3"),
                                         wide_font(), QRectF(20, 9, 60, 82));
  QLinearGradient g(QPointF(0, 9), QPointF(0, 91));
  g.setColorAt(0.00, QColor(0xf0, 0xb0, 0xff));
  g.setColorAt(0.28, QColor(0xb0, 0x30, 0xf0));
  g.setColorAt(0.70, QColor(0x70, 0x0c, 0xb8));
  g.setColorAt(1.00, QColor(0x36, 0x04, 0x62));
  draw_rimmed(p, glyph, g, QColor(0xff, 0xff, 0xff), 3.0, QColor(0x10, 0x02, 0x1c), 3.2);
  draw_sheen(p, glyph, QRectF(10, 4, 80, 34), 0.5);
}

// One stop of the machine's strip as the painter needs it: the symbol on
// the win line and the trail number printed on it (0: none).
struct Stop {
  ReelSymbol symbol;
  int number;
};

// The strip stores its symbols as text. add_reel_jobs looks up all sixteen stops while it queues
// the jobs, so an unknown name throws there, before any reel picture is painted.
ReelSymbol symbol_named(std::string_view name) {
  static constexpr std::pair<std::string_view, ReelSymbol> kNames[] = {
      {"cherry", ReelSymbol::cherry}, {"melon", ReelSymbol::melon},   {"bell", ReelSymbol::bell},
      {"rseven", ReelSymbol::rseven}, {"bseven", ReelSymbol::bseven}, {"bar", ReelSymbol::bar},
      {"pound", ReelSymbol::pound}};
  for (const auto& [text, symbol] : kNames)
    if (text == name) return symbol;
  throw std::logic_error("the reel strip names a symbol the painter does not know: " +
                         std::string(name));
}

// Position 1..16, wrapping; the strip is the machine's, so the pictures can
// never disagree with what the rules read off the win line.
Stop stop_at(int position) {
  // Position 0 gives (-1 % 16 + 16) % 16 + 1 = 16 and position 17 gives 1. The added 16 is needed
  // because the remainder of a negative number is negative. Entry 0 of the strip is not read.
  const auto& row = vx::kStrip[static_cast<std::size_t>(((position - 1) % 16 + 16) % 16 + 1)];
  return {symbol_named(row.symbol), row.number};
}

constexpr int kReelW = 144;
constexpr int kReelH = 312;
// A row is 104 high, so the middle one, the win line, runs from y = 104 to 208.
constexpr qreal kRowH = kReelH / 3.0;

// Reel paper, then (after the symbols) the shading that makes it a drum.
void draw_paper(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0.0, QColor(0xe8, 0xe4, 0xd8));
  g.setColorAt(0.5, QColor(0xff, 0xfe, 0xf8));
  g.setColorAt(1.0, QColor(0xe8, 0xe4, 0xd8));
  p.fillRect(r, g);
}

void draw_drum_shading(QPainter& p, const QRectF& r) {
  QLinearGradient v(r.topLeft(), r.bottomLeft());
  v.setColorAt(0.00, QColor(0, 0, 0, 190));
  v.setColorAt(0.08, QColor(0, 0, 0, 110));
  v.setColorAt(0.22, QColor(0, 0, 0, 25));
  // Between 0.36 and 0.64, about y = 112 to 200, the vertical shading is fully clear, so the win
  // line keeps its true colours while the rows above and below darken.
  v.setColorAt(0.36, QColor(0, 0, 0, 0));
  v.setColorAt(0.64, QColor(0, 0, 0, 0));
  v.setColorAt(0.78, QColor(0, 0, 0, 25));
  v.setColorAt(0.92, QColor(0, 0, 0, 110));
  v.setColorAt(1.00, QColor(0, 0, 0, 190));
  p.fillRect(r, v);
  // A soft band of light across the middle of the drum.
  QLinearGradient shine(r.topLeft(), r.bottomLeft());
  // Before the first stop and after the last a gradient continues with the end colour, here fully
  // transparent, so this fill changes just the band from 0.30 to 0.50.
  shine.setColorAt(0.30, QColor(255, 255, 255, 0));
  shine.setColorAt(0.42, QColor(255, 255, 255, 34));
  shine.setColorAt(0.50, QColor(255, 255, 255, 0));
  p.fillRect(r, shine);
  QLinearGradient h(r.topLeft(), r.topRight());
  h.setColorAt(0.00, QColor(0, 0, 0, 120));
  h.setColorAt(0.06, QColor(0, 0, 0, 0));
  h.setColorAt(0.94, QColor(0, 0, 0, 0));
  h.setColorAt(1.00, QColor(0, 0, 0, 120));
  p.fillRect(r, h);
}

QRectF symbol_box(qreal row_top) {
  const qreal side = 86;
  // For the 144 x 104 row this leaves 29 pixels on the left and right of the symbol and 9 above
  // and below.
  return {kReelW / 2.0 - side / 2, row_top + (kRowH - side) / 2, side, side};
}

void draw_stop(QPainter& p, Stop stop, qreal row_top, bool dollars) {
  const QRectF box = symbol_box(row_top);
  draw_symbol(p, stop.symbol, box, dollars);
  if (stop.number > 0) {
    // The badge is drawn over the symbol's lower right corner. Its radius is about 15 and its
    // centre about 108 across and 81 down, so it stays inside the row.
    draw_badge(p, QPointF(box.left() + box.width() * 0.92, box.top() + box.height() * 0.84),
               box.width() * 0.175, QStringLiteral("+%1").arg(stop.number));
  }
}

QImage reel_window(int position, bool dollars, qreal dpr) {
  QImage img = canvas(kReelW, kReelH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kReelW, kReelH);
  draw_paper(p, r);
  // The row above the win line shows position - 1, so the middle row shows the position itself.
  // Position 1 shows stops 16, 1 and 2, thanks to the wrap in stop_at.
  for (int row = 0; row < 3; ++row) draw_stop(p, stop_at(position - 1 + row), row * kRowH, dollars);
  // The shading must follow the symbols, or they would look flat on a curved drum.
  draw_drum_shading(p, r);
  return img;
}

// The spinning frames: four symbols 78 px apart on a 312 px loop, smeared
// along the reel. Each frame moves the loop one symbol down, so the colours
// are seen to travel down the window and frame 4 runs on into frame 1.
void spin_frames(const Sink& sink, qreal dpr) {
  constexpr std::array<ReelSymbol, 4> kLoop = {ReelSymbol::rseven, ReelSymbol::melon,
                                               ReelSymbol::bell, ReelSymbol::bseven};
  constexpr qreal kPitch = kReelH / 4.0;
  QImage loop = canvas(kReelW, kReelH, dpr, true);
  {
    // The painter has its own block so that it is finished before blur rewrites the loop's pixels.
    QPainter p(&loop);
    prepare(p);
    draw_paper(p, QRectF(0, 0, kReelW, kReelH));
    for (std::size_t i = 0; i < kLoop.size(); ++i) {
      // A side of 70 in a pitch of 78 leaves 8 pixels of paper between neighbouring symbols.
      const qreal side = 70;
      draw_symbol(p, kLoop[i],
                  QRectF(kReelW / 2.0 - side / 2,
                         static_cast<qreal>(i) * kPitch + (kPitch - side) / 2, side, side),
                  false);
    }
  }
  // Wrapping lets the bottom symbol smear into the top of the loop and the other way round.
  // Without it a seam would show where the two copies below meet.
  blur(loop, 1, 13, true);
  for (int frame = 0; frame < 4; ++frame) {
    QImage img = canvas(kReelW, kReelH, dpr, true);
    QPainter p(&img);
    prepare(p);
    const qreal shift = frame * kPitch;
    p.drawImage(QPointF(0, shift), loop);
    // The second copy fills what the shift uncovers. In frame 1 of the 0-based count the first
    // covers y = 78 to 390 and this one -234 to 78, so the window is filled without a gap.
    p.drawImage(QPointF(0, shift - kReelH), loop);
    // Streaks of light off the reel band give the frames their speed.
    for (int i = 0; i < 5; ++i) {
      // The remainder gives an uneven offset of 0 to 10 that varies with frame and streak. The
      // largest possible x is 14 + 116 + 10 = 140, which keeps the 2.2 wide streak inside the 144.
      const qreal x = 14 + i * 29 + (frame * 7 + i * 5) % 11;
      QLinearGradient streak(QPointF(0, 0), QPointF(0, kReelH));
      // The brightest point moves down with the loop and wraps into 0..1. Streak 4 in frame 3 is
      // at 234 + 244 = 478, which wraps to 166, or 0.53 of the height.
      const qreal y0 = std::fmod(frame * kPitch + i * 61.0, kReelH) / kReelH;
      streak.setColorAt(0.0, QColor(255, 255, 255, 0));
      // Gradient stops must lie within 0..1, hence the clamping. A stop set at an existing
      // position replaces it, so for y0 = 0 the streak simply starts at full strength.
      streak.setColorAt(std::max(0.0, y0 - 0.12), QColor(255, 255, 255, 0));
      streak.setColorAt(y0, QColor(255, 255, 255, 45));
      streak.setColorAt(std::min(1.0, y0 + 0.12), QColor(255, 255, 255, 0));
      streak.setColorAt(1.0, QColor(255, 255, 255, 0));
      p.fillRect(QRectF(x, 0, 2.2, kReelH), streak);
    }
    // The shading is added to each frame and not painted into the loop, because the drum's light
    // stands still while the symbols move.
    draw_drum_shading(p, QRectF(0, 0, kReelW, kReelH));
    p.end();
    sink("effect" + std::to_string(frame + 1), img);
  }
}

}  // namespace

void draw_symbol(QPainter& p, ReelSymbol symbol, const QRectF& box, bool dollars) {
  // begin_square has saved the painter and the restore after the switch undoes it. A case that
  // returned early would leave the caller's painter scaled.
  begin_square(p, box);
  prepare(p);
  switch (symbol) {
    case ReelSymbol::cherry:
      draw_cherry(p);
      break;
    case ReelSymbol::melon:
      draw_melon(p);
      break;
    case ReelSymbol::bell:
      draw_bell(p);
      break;
    case ReelSymbol::rseven:
      draw_seven(p, true);
      break;
    case ReelSymbol::bseven:
      draw_seven(p, false);
      break;
    case ReelSymbol::bar:
      draw_bar(p);
      break;
    case ReelSymbol::pound:
      draw_currency(p, dollars);
      break;
  }
  p.restore();
}

void draw_badge(QPainter& p, const QPointF& c, qreal radius, const QString& text) {
  p.save();
  prepare(p);
  QPolygonF star;
  constexpr int kPoints = 14;
  for (int i = 0; i < kPoints * 2; ++i) {
    // Subtracting a quarter turn puts the first tip straight up, since y grows downwards. The 28
    // corners alternate between the full radius and 0.8 of it, which makes 14 points.
    const qreal a = std::numbers::pi * i / kPoints - std::numbers::pi / 2;
    const qreal rr = (i % 2 == 0) ? radius : radius * 0.8;
    star << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
  }
  QPainterPath burst;
  burst.addPolygon(star);
  burst.closeSubpath();
  QRadialGradient g(c + QPointF(-radius * 0.3, -radius * 0.35), radius * 1.3);
  g.setColorAt(0.0, QColor(0xff, 0xff, 0xc8));
  g.setColorAt(0.35, QColor(0xff, 0xe4, 0x20));
  g.setColorAt(1.0, QColor(0xf0, 0x80, 0x00));
  p.strokePath(burst, QPen(QColor(0x30, 0x08, 0x00), std::max(1.4, radius * 0.16), Qt::SolidLine,
                           Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(burst, g);
  // For a radius of 15 the box is 18.6 x 12.6, well inside the inner corners at 12 from the
  // centre, and longer texts are squeezed into it.
  const QPainterPath label = fitted_text(
      text, label_font(),
      QRectF(c.x() - radius * 0.62, c.y() - radius * 0.42, radius * 1.24, radius * 0.84));
  // A white halo under the dark red text separates it from the orange towards the rim.
  p.strokePath(label, QPen(QColor(255, 255, 255, 220), std::max(1.0, radius * 0.14), Qt::SolidLine,
                           Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(label, QColor(0xb0, 0x00, 0x08));
  p.restore();
}

// The reel guide's strip: the sixteen stops top to bottom, 50 x 541, stop n
// centred at y = 29.5 + 32.3 (n - 1).
QImage reel_guide_strip(bool dollars, qreal dpr) {
  constexpr int kW = 50;
  constexpr int kH = 541;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  QLinearGradient g(QPointF(0, 0), QPointF(kW, 0));
  g.setColorAt(0.0, QColor(0xdc, 0xd8, 0xcc));
  g.setColorAt(0.5, QColor(0xff, 0xfe, 0xf8));
  g.setColorAt(1.0, QColor(0xdc, 0xd8, 0xcc));
  p.fillRect(QRectF(0, 0, kW, kH), g);
  for (int n = 1; n <= 16; ++n) {
    const qreal cy = 29.5 + 32.3 * (n - 1);
    // Symbols of 28 at a spacing of 32.3 leave 4.3 between them, and the last one, centred at 514,
    // ends at 528 of 541. Trail numbers are left out here.
    draw_symbol(p, stop_at(n).symbol, QRectF(kW / 2.0 - 14, cy - 14, 28, 28), dollars);
  }
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  // The half-pixel offset keeps the 1 pixel frame inside the image. It stays hollow because
  // draw_symbol restores the painter and so leaves no brush set.
  p.drawRect(QRectF(0.5, 0.5, kW - 1, kH - 1));
  p.end();
  return img;
}

void add_reel_jobs(Jobs& jobs, qreal dpr) {
  for (const bool dollars : {false, true}) {
    for (int v = 1; v <= 16; ++v) {
      // A dollar twin is queued when one of the three visible rows shows the pound, as it would
      // otherwise equal the plain picture. A pound on stop 5 alone would give twins for positions
      // 4, 5 and 6.
      bool has_pound = false;
      for (int row = -1; row <= 1; ++row)
        has_pound = has_pound || stop_at(v + row).symbol == ReelSymbol::pound;
      if (dollars && !has_pound) continue;
      // The name is fetched while queueing and copied into the job. v can index the strip directly
      // because it stays within 1..16.
      std::string name = vx::kStrip[static_cast<std::size_t>(v)].picture;
      if (dollars) name += "1";
      jobs.push_back(
          [name, v, dollars, dpr](const Sink& sink) { sink(name, reel_window(v, dollars, dpr)); });
    }
  }
  // The four frames form one job because they share the blurred loop, which is thus painted and
  // blurred once.
  jobs.push_back([dpr](const Sink& sink) { spin_frames(sink, dpr); });
  jobs.push_back([dpr](const Sink& sink) {
    sink("reelstrip", reel_guide_strip(false, dpr));
    sink("reelstrip1", reel_guide_strip(true, dpr));
  });
}

}  // namespace vxd::paint

namespace vxd {

// Unlike the jobs this makes a QPixmap, which belongs to the GUI thread, so it should be called
// from there.
QPixmap paint_reel_guide_strip(bool dollars, qreal dpr) {
  QPixmap pixmap = QPixmap::fromImage(paint::reel_guide_strip(dollars, dpr));
  // With the ratio set, the pixmap is shown at its logical size of 50 x 541 and not enlarged by
  // dpr.
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace vxd
