// The feature board: the ring of squares, dice, bombs, and the prize table.

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

#include "desktop/picture_paint.h"

namespace vxd::paint {

namespace {

// The lettering of one square and its colour. square() reads both texts as Latin-1, so characters
// beyond that set will not come out right.
struct Square {
  // The text also steers the painting in square(): a leading plus sign picks the number layout,
  // and GAME picks the losing colours.
  const char* top;     // the big line
  const char* bottom;  // the small line, may be empty
  // The colour when lit; square() derives the unlit and ink shades from it. The two GAME squares
  // take fixed colours instead, so changing their hue has no effect.
  QColor hue;
};

// Squares of one kind share a colour, so the cash squares at 3, 7 and 12 match. These constants
// must stay above kSquares, which uses them in its initialiser.
const QColor kCash(0xff, 0x24, 0x1c);
const QColor kFeature(0x2a, 0x8c, 0xff);
const QColor kShots(0x2c, 0xe0, 0x3c);
const QColor kMystery(0xe0, 0x30, 0xff);
const QColor kMulti(0xff, 0x7c, 0x10);

// The artwork of each square of the ring, index 1..24 (0 is never shown).
const std::array<Square, 25> kSquares = {{
    {"", "", QColor(0x60, 0x60, 0x68)},
    {"START", "", QColor(0xff, 0xd0, 0x00)},
    {"MULTI", "ADD", kMulti},
    {"+2", "CASH", kCash},
    {"+1", "SHOT", kShots},
    {"+2", "FEATURE", kFeature},
    {"?", "", kMystery},
    {"+2", "CASH", kCash},
    {"XTRA", "LIFE", QColor(0x20, 0xe8, 0xe8)},
    {"+2", "SHOTS", kShots},
    {"+2", "FEATURE", kFeature},
    {"?", "", kMystery},
    {"+1", "CASH", kCash},
    {"BOOST", "", QColor(0xff, 0xa0, 0x20)},
    {"+1", "FEATURE", kFeature},
    {"GAME", "OVER", QColor(0xa8, 0xa8, 0xb4)},
    {"MULTI", "ADD", kMulti},
    {"+1", "SHOT", kShots},
    {"+1", "FEATURE", kFeature},
    {"SKILL", "STOP", QColor(0xff, 0xf0, 0x30)},
    {"XTRA", "BOMB", QColor(0xff, 0x60, 0x60)},
    {"?", "", kMystery},
    {"+2", "SHOTS", kShots},
    {"RANDOM", "STOP", QColor(0x30, 0xe0, 0xb0)},
    {"GAME", "OVER", QColor(0xa8, 0xa8, 0xb4)},
}};

// Paints a square from its table row. The index is not checked, so it must be 0 to 24;
// add_feature_jobs keeps to that range.
QImage square(int index, bool lit, qreal dpr) {
  constexpr int kW = 64;
  constexpr int kH = 59;
  const Square& s = kSquares[static_cast<std::size_t>(index)];
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  p.fillRect(r, QColor(0x0c, 0x0a, 0x14));
  // The losing squares are known by their lettering and not by their index, so rewording them in
  // the table would also change their colours.
  const bool game_over = QString::fromLatin1(s.top) == QLatin1String("GAME");
  const QRectF lens_rect = r.adjusted(2.5, 2.5, -2.5, -2.5);
  QPainterPath lens;
  lens.addRoundedRect(lens_rect, 5, 5);
  // The radius is 0.7 of the lens width, 41.3, just over the 40 or so from the centre to a corner,
  // so the last colour is reached about at the corners.
  QRadialGradient g(lens_rect.center(), lens_rect.width() * 0.7);
  if (game_over) {
    // The losing squares stay black; lit, their lettering burns red.
    g.setColorAt(0.0, lit ? QColor(0x50, 0x50, 0x58) : QColor(0x1c, 0x1c, 0x20));
    g.setColorAt(1.0, lit ? QColor(0x18, 0x18, 0x1c) : QColor(0x08, 0x08, 0x0a));
  } else if (lit) {
    // Four stops imitate a lamp behind coloured plastic: nearly white in the middle, the pure hue
    // towards the edge, then a darker rim.
    g.setColorAt(0.0, mix(s.hue, Qt::white, 0.8));
    g.setColorAt(0.35, mix(s.hue, Qt::white, 0.3));
    g.setColorAt(0.8, s.hue);
    g.setColorAt(1.0, s.hue.darker(170));
  } else {
    // An unlit lens keeps a trace of its hue: it is first pulled towards grey, then cut to 1/2.5
    // of its brightness, so that it cannot be taken for a lit one.
    const QColor d = mix(s.hue, QColor(0x28, 0x28, 0x2c), 0.55).darker(250);
    g.setColorAt(0.0, d.lighter(140));
    g.setColorAt(1.0, d.darker(170));
  }
  // The rim is stroked first, and the opaque fill then covers its inner half, so about 0.8 of the
  // 1.6 shows around the lens.
  p.strokePath(lens, QPen(lit ? QColor(0xff, 0xe0, 0x80) : QColor(0x6a, 0x5a, 0x30), 1.6));
  p.fillPath(lens, g);

  QPainterPath ink;
  const QString top = QString::fromLatin1(s.top);
  const QString bottom = QString::fromLatin1(s.bottom);
  if (bottom.isEmpty()) {
    // A single character such as the question mark gets a tall box of 31 by 38. A whole word such
    // as START gets a wide, low one of 49 by 18.
    const bool big = top.size() <= 1;
    ink =
        fitted_text(top, big ? wide_font() : label_font(),
                    big ? lens_rect.adjusted(14, 8, -14, -8) : lens_rect.adjusted(5, 18, -5, -18));
  } else {
    // A number gets the taller box, y 8.5 to 35.5, and a word the lower one, y 10.5 to about 30.
    // The small line starts at about 37, so it stays clear of both; keep that gap if the fractions
    // change.
    const bool number = top.startsWith(QLatin1Char('+'));
    const QRectF top_box = number ? QRectF(lens_rect.left() + 10, lens_rect.top() + 6,
                                           lens_rect.width() - 20, lens_rect.height() * 0.5)
                                  : QRectF(lens_rect.left() + 5, lens_rect.top() + 8,
                                           lens_rect.width() - 10, lens_rect.height() * 0.36);
    ink = fitted_text(top, number ? wide_font() : label_font(), top_box);
    const QRectF bottom_box(lens_rect.left() + 5, lens_rect.bottom() - lens_rect.height() * 0.36,
                            lens_rect.width() - 10, lens_rect.height() * 0.26);
    // Both lines end up in one path, so the stroke and fill below treat them alike.
    ink.addPath(fitted_text(bottom, label_font(), bottom_box));
  }
  if (game_over) {
    p.strokePath(ink, QPen(QColor(0, 0, 0), 1.6));
    p.fillPath(ink, lit ? QColor(0xff, 0x30, 0x20) : QColor(0x70, 0x20, 0x1c));
  } else if (lit) {
    // On a lit lens the contrast is turned round: very dark ink with a pale edge, because the
    // middle of the lens is almost white.
    p.strokePath(ink,
                 QPen(QColor(255, 255, 255, 170), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(ink, mix(s.hue.darker(500), Qt::black, 0.3));
  } else {
    p.strokePath(ink, QPen(QColor(0, 0, 0, 200), 1.4));
    // Unlit ink is greyed and darkened too, but less than the lens, so the lettering can still be
    // read.
    p.fillPath(ink, mix(s.hue, QColor(0xa0, 0xa0, 0xa0), 0.45).darker(150));
  }
  // The gloss lies over the lettering as well, and is much weaker when unlit so that the square
  // stays dark.
  draw_sheen(p, lens,
             QRectF(lens_rect.left() + 2, lens_rect.top() + 1, lens_rect.width() - 4,
                    lens_rect.height() * 0.42),
             lit ? 0.5 : 0.18);
  return img;
}

// Paints from back to front: halo, fuse, body, cap, then highlight and spark. The unlit bomb has
// the same shapes in duller colours, without halo, highlight or spark, so the two pictures line up
// when swapped.
QImage bomb(bool lit, qreal dpr) {
  QImage img = canvas(40, 40, dpr);
  QPainter p(&img);
  prepare(p);
  // The body is off centre, x 4.5 to 31.5 and y 9.5 to 36.5, to leave room for the fuse and spark
  // at the top right.
  const QPointF c(18, 23);
  const qreal r = 13.5;
  if (lit) {
    QRadialGradient halo(QPointF(30, 8), 14);
    halo.setColorAt(0.0, QColor(255, 220, 80, 220));
    halo.setColorAt(1.0, QColor(255, 120, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(30, 8), 14, 14);
  }
  // Fuse.
  QPainterPath fuse;
  // The fuse starts about 13 from the body's centre, just inside its radius of 13.5, so the body
  // painted later hides the loose end.
  fuse.moveTo(25, 12);
  fuse.cubicTo(27, 6, 30, 6, 31, 8);
  // The wide dark stroke under the narrower one leaves an edge of 0.8 on both sides of the fuse.
  p.strokePath(fuse, QPen(QColor(0x20, 0x14, 0x08), 3.4, Qt::SolidLine, Qt::RoundCap));
  p.strokePath(fuse, QPen(lit ? QColor(0xd8, 0xb0, 0x70) : QColor(0x70, 0x68, 0x60), 1.8,
                          Qt::SolidLine, Qt::RoundCap));
  // Body.
  QPainterPath body;
  body.addEllipse(c, r, r);
  QRadialGradient g(c + QPointF(-r * 0.4, -r * 0.4), r * 1.5);
  if (lit) {
    g.setColorAt(0.0, QColor(0x9a, 0x9a, 0xb0));
    g.setColorAt(0.3, QColor(0x30, 0x30, 0x40));
    g.setColorAt(1.0, QColor(0x02, 0x02, 0x06));
  } else {
    g.setColorAt(0.0, QColor(0x48, 0x48, 0x4c));
    g.setColorAt(1.0, QColor(0x14, 0x14, 0x16));
  }
  p.strokePath(body, QPen(QColor(0, 0, 0), 1.6));
  p.fillPath(body, g);
  // Cap where the fuse goes in.
  QPainterPath cap;
  // The cap is built around the origin so that the rotation turns it about its own middle. The
  // transform then rotates it first and moves it second, although the calls stand in the opposite
  // order.
  cap.addRoundedRect(QRectF(-4, -3, 8, 6), 1.5, 1.5);
  QTransform t;
  t.translate(25.5, 12.5);
  t.rotate(45);
  const QPainterPath capped = t.map(cap);
  p.strokePath(capped, QPen(QColor(0, 0, 0), 1.2));
  p.fillPath(capped, lit ? QColor(0x9c, 0xa0, 0xb0) : QColor(0x50, 0x50, 0x54));
  if (lit) {
    QRadialGradient spot(c + QPointF(-5, -5), 5);
    spot.setColorAt(0.0, QColor(255, 255, 255, 220));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(spot);
    p.drawEllipse(c + QPointF(-5, -5), 5, 5);
    // The spark.
    QPolygonF star;
    // Sixteen points, 22.5 degrees apart, alternate between radius 7 and 2.6 and so make a star of
    // eight rays. From its centre at 31.5, 7.5 the longest rays reach x 38.5 and y 0.5, inside the
    // 40 unit canvas.
    for (int i = 0; i < 16; ++i) {
      const qreal a = std::numbers::pi * i / 8;
      const qreal rr = (i % 2 == 0) ? 7.0 : 2.6;
      star << QPointF(31.5, 7.5) + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    p.setBrush(QColor(0xff, 0xf4, 0x90));
    p.setPen(QPen(QColor(0xff, 0x70, 0x00), 0.8));
    p.drawPolygon(star);
  }
  return img;
}

// The dice fills its box on the board, 1455 twips, less a margin.
constexpr int kDie = 92;

// Draws a die face into r for both the resting and the spinning die. Sizes are mostly taken from
// r's width, so the face scales with its box. The value is an unchecked index and must be 1 to 6;
// row 0 of the table is a blank face.
void draw_die(QPainter& p, const QRectF& r, int value) {
  QPainterPath cube;
  cube.addRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
  g.setColorAt(0.6, QColor(0xee, 0xee, 0xf2));
  g.setColorAt(1.0, QColor(0xb0, 0xb0, 0xbc));
  p.strokePath(cube, QPen(QColor(0x20, 0x20, 0x28), 1.6));
  p.fillPath(cube, g);
  // Pips on a 3 x 3 grid.
  static const std::array<std::array<int, 9>, 7> kPips = {{
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 1, 0, 0, 0, 0},
      {0, 0, 1, 0, 0, 0, 1, 0, 0},
      {0, 0, 1, 0, 1, 0, 1, 0, 0},
      {1, 0, 1, 0, 0, 0, 1, 0, 1},
      {1, 0, 1, 0, 1, 0, 1, 0, 1},
      {1, 0, 1, 1, 0, 1, 1, 0, 1},
  }};
  // Pips sit 0.27 of the width from the centre with a radius of 0.085, so their outer edge is at
  // 0.355, well inside the half width. The single pip of a one is larger, and red.
  const qreal step = r.width() * 0.27;
  const qreal pip = r.width() * (value == 1 ? 0.13 : 0.085);
  for (int i = 0; i < 9; ++i) {
    if (!kPips[static_cast<std::size_t>(value)][static_cast<std::size_t>(i)]) continue;
    // Turns the table position into a column and a row from -1 to 1. For a two, i = 2 gives column
    // 1 and row -1, the top right, and i = 6 gives the bottom left. On the 86 unit resting die the
    // first pip lies at 69.22, 22.78.
    const QPointF c = r.center() + QPointF((i % 3 - 1) * step, (i / 3 - 1) * step);
    // The lighter spot is down and to the right of the pip's centre, the opposite of the bulging
    // shapes elsewhere, so the pip reads as a hollow.
    QRadialGradient pg(c + QPointF(pip * 0.3, pip * 0.3), pip * 1.2);
    if (value == 1) {
      pg.setColorAt(0.0, QColor(0xff, 0x40, 0x40));
      pg.setColorAt(1.0, QColor(0x80, 0x00, 0x00));
    } else {
      pg.setColorAt(0.0, QColor(0x50, 0x50, 0x60));
      pg.setColorAt(1.0, QColor(0x00, 0x00, 0x04));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(pg);
    p.drawEllipse(c, pip, pip);
  }
  draw_sheen(p, cube, QRectF(r.left() + 3, r.top() + 1, r.width() - 6, r.height() * 0.4), 0.35);
}

QImage die(int value, qreal dpr) {
  QImage img = canvas(kDie, kDie, dpr);
  QPainter p(&img);
  prepare(p);
  // A margin of 3 leaves room for the outline, half of which falls outside the die's box.
  draw_die(p, QRectF(3, 3, kDie - 6, kDie - 6), value);
  return img;
}

// A tumbling die: turned a little further each frame, smeared, with arcs
// of motion behind it.
QImage spinning_die(int frame, qreal dpr) {
  // One face for each frame, so frame must be 0 to 3. The values are there for variety and have no
  // link to the result of a throw.
  constexpr std::array<int, 4> kFaces = {2, 5, 3, 6};
  QImage img = canvas(kDie, kDie, dpr);
  {
    // This painter lives in its own block so that it is finished before blur() changes the image.
    // A second painter is opened afterwards, which keeps the arcs sharp over the smeared die.
    QPainter p(&img);
    prepare(p);
    p.translate(kDie / 2.0, kDie / 2.0);
    // The frames stand at 10, 32.5, 55 and 77.5 degrees. The starting 10 keeps the first frame
    // from looking like a die at rest.
    p.rotate(frame * 22.5 + 10);
    // Flattens the die by up to 18 percent to suggest tumbling: the factors for the four frames
    // are 1, about 0.87, 0.82 and about 0.87.
    const qreal squash = 1.0 - 0.18 * std::abs(std::sin(frame * std::numbers::pi / 4));
    // The transforms reach the die in reverse order: it is scaled about the origin, turned, then
    // moved to the middle. Its 44 units become about 67, small enough for the rounded corners to
    // stay on the canvas while it turns.
    p.scale(kDie / 60.0, kDie / 60.0 * squash);
    draw_die(p, QRectF(-22, -22, 44, 44), kFaces[static_cast<std::size_t>(frame)]);
  }
  blur(img, 3, 3);
  QPainter p(&img);
  prepare(p);
  p.setPen(QPen(QColor(0x30, 0x30, 0x60, 140), 2.6, Qt::SolidLine, Qt::RoundCap));
  // drawArc counts in sixteenths of a degree, hence the factor 16: frame 2 starts at 45 degrees,
  // or 720. The two arcs span 70 degrees each and lie opposite one another.
  const qreal base = frame * 22.5 * 16;
  p.drawArc(QRectF(3, 3, kDie - 6, kDie - 6), static_cast<int>(base), 70 * 16);
  p.drawArc(QRectF(3, 3, kDie - 6, kDie - 6), static_cast<int>(base + 180 * 16), 70 * 16);
  return img;
}

// The strip the board's lamp buttons stand on: gunmetal with a chrome lip
// and a gold pinstripe, 12000 x 1455 twips.
QImage button_bar(qreal dpr) {
  // The sizes follow from 15 twips to a pixel: 12000 / 15 = 800 and 1455 / 15 = 97. The sign and
  // the shock centre are sized in the same way.
  constexpr int kW = 800;
  constexpr int kH = 97;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QLinearGradient metal(r.topLeft(), r.bottomLeft());
  metal.setColorAt(0.0, QColor(0x3a, 0x3c, 0x48));
  metal.setColorAt(0.35, QColor(0x22, 0x22, 0x2c));
  metal.setColorAt(1.0, QColor(0x0c, 0x0c, 0x12));
  p.fillRect(r, metal);
  // Fine brushing along the bar.
  for (int y = 6; y < kH; y += 3) {
    // Steps of 3 make y alternately even and odd, so the lines alternate between alpha 4 and 7.
    // The half unit below centres a line on a pixel row; without it, the line would blur over two
    // rows at a ratio of 1.
    p.setPen(QPen(QColor(255, 255, 255, (y % 2) ? 7 : 4), 1.0));
    p.drawLine(QPointF(0, y + 0.5), QPointF(kW, y + 0.5));
  }
  QLinearGradient lip(QPointF(0, 0), QPointF(0, 5));
  lip.setColorAt(0.0, QColor(0xf4, 0xf6, 0xfa));
  lip.setColorAt(0.6, QColor(0x9a, 0x9e, 0xa8));
  lip.setColorAt(1.0, QColor(0x40, 0x42, 0x4a));
  p.fillRect(QRectF(0, 0, kW, 5), lip);
  // The pinstripe runs at 7.5, below the lip that ends at 5, and goes on after the brushing so
  // that no line crosses it.
  p.setPen(QPen(QColor(0xd8, 0xa8, 0x30, 200), 1.2));
  p.drawLine(QPointF(0, 7.5), QPointF(kW, 7.5));
  return img;
}

// A lit sign plate, 1815 x 495 twips: the extra life and the lose sign of
// the gamble.
QImage sign(const QString& text, const QColor& hue, const QColor& ink, bool heart, qreal dpr) {
  constexpr int kW = 121;
  constexpr int kH = 33;
  QImage img = canvas(kW, kH, dpr);
  QPainter p(&img);
  prepare(p);
  // The plate is inset by half a unit so that its outline is not cut off at the canvas edge.
  const QRectF outer(0.5, 0.5, kW - 1, kH - 1);
  QPainterPath frame;
  frame.addRoundedRect(outer, 7, 7);
  QLinearGradient chrome(outer.topLeft(), outer.bottomLeft());
  chrome.setColorAt(0.0, QColor(0xf8, 0xf8, 0xfc));
  chrome.setColorAt(0.5, QColor(0x60, 0x64, 0x6c));
  chrome.setColorAt(1.0, QColor(0xd0, 0xd4, 0xda));
  p.fillPath(frame, chrome);
  p.strokePath(frame, QPen(QColor(0, 0, 0), 1.0));
  const QRectF face_rect = outer.adjusted(3, 3, -3, -3);
  QPainterPath face;
  face.addRoundedRect(face_rect, 5, 5);
  QRadialGradient g(face_rect.center(), face_rect.width() * 0.6);
  g.setColorAt(0.0, mix(hue, Qt::white, 0.55));
  g.setColorAt(0.6, hue);
  g.setColorAt(1.0, hue.darker(170));
  p.fillPath(face, g);
  QPainterPath ink_path;
  QRectF text_box = face_rect.adjusted(6, 4, -6, -4);
  if (heart) {
    // A box for the heart at the left of the face: x 8.5 to 25.5 and y 8.5 to 24.5.
    const QRectF h(face_rect.left() + 5, face_rect.top() + 5, 17, face_rect.height() - 10);
    QPainterPath shape;
    const QPointF c = h.center();
    const qreal w = h.width() / 2;
    // The outline starts at the bottom point, curves up the left side to the dip between the
    // lobes, and comes back down a mirrored right side. Change the control points of both curves
    // together or the heart turns lopsided.
    shape.moveTo(c.x(), h.bottom());
    shape.cubicTo(c.x() - w * 1.9, c.y() - w * 0.2, c.x() - w * 0.7, h.top() - w * 0.9, c.x(),
                  h.top() + w * 0.45);
    shape.cubicTo(c.x() + w * 0.7, h.top() - w * 0.9, c.x() + w * 1.9, c.y() - w * 0.2, c.x(),
                  h.bottom());
    p.strokePath(shape, QPen(QColor(0x40, 0, 0), 1.6));
    p.fillPath(shape, QColor(0xff, 0x30, 0x40));
    // Moves just the left edge of the text box, from 9.5 to 28.5. The right edge stays, so the
    // lettering is fitted into the narrower space beside the heart.
    text_box.setLeft(h.right() + 3);
  }
  ink_path = fitted_text(text, label_font(), text_box);
  // The transparent colour and zero width at the end leave out the outer outline, so the lettering
  // has its black rim alone.
  draw_rimmed(p, ink_path, ink, QColor(0, 0, 0), 1.0, QColor(0, 0, 0, 0), 0.0);
  draw_sheen(p, face, QRectF(face_rect.left() + 2, face_rect.top(), face_rect.width() - 4, 11),
             0.45);
  return img;
}

// The centre of the ring, 1800 x 2880 twips: the electric shock, whose
// eight outcomes are lettered either side of it.
QImage shock_centre(qreal dpr) {
  constexpr int kW = 120;
  constexpr int kH = 192;
  QImage img = canvas(kW, kH, dpr);
  QPainter p(&img);
  prepare(p);
  // The orb sits 4 below the middle of the canvas, at 60, 100. The sparks and the orb follow c,
  // but the bolt below has fixed coordinates and must be moved by hand.
  const QPointF c(kW / 2.0, kH / 2.0 + 4);
  // The glow of the charge.
  QRadialGradient glow(c, 64);
  glow.setColorAt(0.0, QColor(0x90, 0xe8, 0xff, 200));
  glow.setColorAt(0.45, QColor(0x30, 0x60, 0xff, 90));
  glow.setColorAt(1.0, QColor(0x20, 0x00, 0x80, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(c, 64, 64);
  // Sparks round the orb.
  p.setPen(QPen(QColor(0xc8, 0xf0, 0xff, 200), 1.3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 10; ++i) {
    // Ten sparks stand 36 degrees apart, with the 0.3 radians turning the whole set. They run from
    // radius 34, just outside the orb's 32, to 50, and small shifts of angle at the middle and end
    // points give them their kink.
    const qreal a = std::numbers::pi * 2 * i / 10 + 0.3;
    const QPointF from = c + QPointF(std::cos(a) * 34, std::sin(a) * 34);
    const QPointF mid = c + QPointF(std::cos(a + 0.12) * 42, std::sin(a + 0.12) * 42);
    const QPointF to = c + QPointF(std::cos(a - 0.05) * 50, std::sin(a - 0.05) * 50);
    p.drawPolyline(QPolygonF() << from << mid << to);
  }
  // The orb.
  QPainterPath orb;
  orb.addEllipse(c, 32, 32);
  QRadialGradient og(c + QPointF(-9, -11), 44);
  og.setColorAt(0.0, QColor(0xe8, 0xf8, 0xff));
  og.setColorAt(0.35, QColor(0x40, 0x88, 0xff));
  og.setColorAt(1.0, QColor(0x08, 0x10, 0x60));
  p.strokePath(orb, QPen(QColor(0xd0, 0xd8, 0xe8), 2.4));
  p.fillPath(orb, og);
  // The bolt.
  QPolygonF bolt;
  // The bolt runs from y 52 to 144 and the orb from 68 to 132, so it sticks out at both ends. It
  // is drawn after the orb for that reason.
  bolt << QPointF(67, 52) << QPointF(44, 102) << QPointF(59, 102) << QPointF(50, 144)
       << QPointF(78, 88) << QPointF(63, 88) << QPointF(75, 52);
  QPainterPath bolt_path;
  bolt_path.addPolygon(bolt);
  // addPolygon leaves the path open; without this the rim would be missing along the bolt's top
  // edge.
  bolt_path.closeSubpath();
  QLinearGradient bg(QPointF(0, 52), QPointF(0, 144));
  bg.setColorAt(0.0, QColor(0xff, 0xff, 0xc0));
  bg.setColorAt(0.5, QColor(0xff, 0xd8, 0x10));
  bg.setColorAt(1.0, QColor(0xff, 0x90, 0x00));
  draw_rimmed(p, bolt_path, bg, QColor(0x80, 0x30, 0x00), 1.0, QColor(0, 0, 0), 1.0);
  // The sheen comes after the bolt, so the gloss crosses it and the bolt seems to be inside the
  // glass.
  draw_sheen(p, orb, QRectF(c.x() - 22, c.y() - 30, 44, 26), 0.5);
  // Its name above and below.
  QLinearGradient gold(QPointF(0, 0), QPointF(0, 22));
  gold.setColorAt(0.0, QColor(0xff, 0xfa, 0xb0));
  gold.setColorAt(1.0, QColor(0xff, 0xb8, 0x10));
  draw_rimmed(p, fitted_text(QStringLiteral("ELECTRIC"), wide_font(), QRectF(6, 4, kW - 12, 20)),
              gold, QColor(0x10, 0x30, 0xc0), 1.4, QColor(0, 0, 0), 1.0);
  draw_rimmed(p,
              fitted_text(QStringLiteral("SHOCK"), wide_font(), QRectF(12, kH - 26, kW - 24, 22)),
              gold, QColor(0x10, 0x30, 0xc0), 1.4, QColor(0, 0, 0), 1.0);
  return img;
}

}  // namespace

// Draws a slot of chevrons fading from foot at the bottom to top at the upper end, under a star.
// The chevrons adapt to the height, while star and margins are fixed, so a height of 30 or less
// leaves them no room to climb.
QImage climb_strip(const QColor& foot, const QColor& top, int width, int height, qreal dpr) {
  const qreal kW = width;
  const qreal kH = height;
  QImage img = canvas(width, height, dpr);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0.5, 0.5, kW - 1, kH - 1);
  QPainterPath slot;
  slot.addRoundedRect(r, 6, 6);
  p.fillPath(slot, QColor(0x08, 0x06, 0x14, 220));
  p.strokePath(slot, QPen(QColor(0xa0, 0x90, 0x60), 1.2));
  // About one chevron for every 18 units: a height of 257 gives 227 / 18, so 12. The minimum of 3
  // serves short strips, and also keeps the divisions by chevrons - 1 below from dividing by zero.
  const int chevrons = std::max(3, static_cast<int>((kH - 30) / 18));
  for (int i = 0; i < chevrons; ++i) {
    const qreal t = i / qreal(chevrons - 1);
    // Spreads them evenly over the space whatever their number: at height 257 the first is at y
    // 241 and the last, i = 11, at 14.
    const qreal y = kH - 16 - i * ((kH - 30.0) / (chevrons - 1));
    QPolygonF chevron;
    // A band 5 units thick whose middle is 8 higher than its ends, so it points upwards.
    chevron << QPointF(5, y + 5) << QPointF(kW / 2.0, y - 3) << QPointF(kW - 5, y + 5)
            << QPointF(kW - 5, y + 10) << QPointF(kW / 2.0, y + 2) << QPointF(5, y + 10);
    QPainterPath path;
    path.addPolygon(chevron);
    path.closeSubpath();
    p.strokePath(path, QPen(QColor(0, 0, 0), 1.0));
    p.fillPath(path, mix(foot, top, t));
  }
  // The crown of the climb: a star.
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Starting a quarter turn back puts the first long point at the top. Ten points alternating
    // between radius 10 and 4.2 make a five-pointed star.
    const qreal a = std::numbers::pi * i / 5 - std::numbers::pi / 2;
    const qreal rr = (i % 2 == 0) ? 10.0 : 4.2;
    star << QPointF(kW / 2.0, 13) + QPointF(std::cos(a) * rr, std::sin(a) * rr);
  }
  p.setPen(QPen(QColor(0x60, 0x30, 0), 1.0));
  p.setBrush(QColor(0xff, 0xf0, 0x80));
  p.drawPolygon(star);
  return img;
}

namespace {

// Paints the prize table as a single picture. The dollars flag changes the currency sign and is
// handed on to draw_symbol; layout and amounts are the same for both versions.
QImage win_guide(bool dollars, qreal dpr) {
  constexpr int kW = 308;
  constexpr int kH = 406;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QLinearGradient bg(r.topLeft(), r.bottomLeft());
  bg.setColorAt(0.0, QColor(0x14, 0x10, 0x40));
  bg.setColorAt(1.0, QColor(0x06, 0x04, 0x18));
  p.fillRect(r, bg);

  const QPainterPath heading =
      fitted_text(QStringLiteral("WIN GUIDE"), wide_font(), QRectF(40, 12, kW - 80, 26));
  QLinearGradient gold(QPointF(0, 12), QPointF(0, 38));
  gold.setColorAt(0.0, QColor(0xff, 0xfa, 0xb0));
  gold.setColorAt(0.5, QColor(0xff, 0xc8, 0x10));
  gold.setColorAt(1.0, QColor(0xff, 0xe4, 0x60));
  draw_rimmed(p, heading, gold, QColor(0xd0, 0x10, 0x10), 1.6, QColor(0, 0, 0), 1.2);

  struct Row {
    std::array<ReelSymbol, 3> line;
    const char* amount;
    const char* note;
  };
  // The amounts are fixed lettering, not worked out from any rule, so a change in what the machine
  // pays has to be entered here by hand. The row of mixed sevens shows one example of such a line.
  const std::array<Row, 8> rows = {{
      {{ReelSymbol::bell, ReelSymbol::bell, ReelSymbol::bell}, "15.00", "JACKPOT"},
      {{ReelSymbol::rseven, ReelSymbol::rseven, ReelSymbol::rseven}, "8.00", ""},
      {{ReelSymbol::bseven, ReelSymbol::bseven, ReelSymbol::bseven}, "6.00", ""},
      {{ReelSymbol::bar, ReelSymbol::bar, ReelSymbol::bar}, "5.00", ""},
      {{ReelSymbol::melon, ReelSymbol::melon, ReelSymbol::melon}, "4.00", ""},
      {{ReelSymbol::cherry, ReelSymbol::cherry, ReelSymbol::cherry}, "2.00", ""},
      {{ReelSymbol::rseven, ReelSymbol::bseven, ReelSymbol::rseven}, "1.60", "ANY MIXED 7s"},
      {{ReelSymbol::pound, ReelSymbol::pound, ReelSymbol::pound}, "1.00", ""},
  }};
  const QString sign = dollars ? QStringLiteral("$") : QStringLiteral("\u00a3");
  constexpr qreal kTop = 48;
  // Shares out what the heading and the bottom margin leave: (406 - 48 - 10) / 8 = 43.5 for a row.
  // Adding a row therefore makes the others lower and their symbols smaller.
  const qreal row_h = (kH - kTop - 10) / static_cast<qreal>(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const qreal y = kTop + static_cast<qreal>(i) * row_h;
    const QRectF band(10, y + 1, kW - 20, row_h - 2);
    QPainterPath band_path;
    band_path.addRoundedRect(band, 5, 5);
    // The jackpot row is red; the others alternate between two faint shades to lead the eye
    // across.
    p.fillPath(band_path, i == 0 ? QColor(0x80, 0x10, 0x10, 170)
                                 : (i % 2 ? QColor(255, 255, 255, 16) : QColor(255, 255, 255, 8)));
    p.strokePath(band_path, QPen(QColor(0xc8, 0x98, 0x30, 150), 1.0));
    // The symbols are 35.5 wide and start at x 16, 54.5 and 93. The last ends at 128.5, short of
    // the amounts that begin at 150.
    const qreal side = row_h - 8;
    for (std::size_t k = 0; k < 3; ++k)
      draw_symbol(p, rows[i].line[k],
                  QRectF(16 + static_cast<qreal>(k) * (side + 3), y + 4, side, side), dollars);
    const QString note = QString::fromLatin1(rows[i].note);
    // A note takes space from the amount: with one, the amount spans 5 to 27.5 within the row and
    // the note 28.5 to 38.5. Without one, the amount has a margin of 9 above and below and so
    // stands in the middle.
    const QRectF amount_box(150, y + (note.isEmpty() ? 9 : 5), kW - 166,
                            note.isEmpty() ? row_h - 18 : row_h - 21);
    const QPainterPath amount = fitted_text(sign + QString::fromLatin1(rows[i].amount), wide_font(),
                                            amount_box, Qt::AlignRight | Qt::AlignVCenter);
    draw_rimmed(p, amount, i == 0 ? QBrush(gold) : QBrush(QColor(0xff, 0xff, 0xff)),
                i == 0 ? QColor(0xd0, 0x10, 0x10) : QColor(0x20, 0x40, 0xc0), 1.2, QColor(0, 0, 0),
                1.0);
    if (!note.isEmpty()) {
      const QPainterPath n =
          fitted_text(note, label_font(), QRectF(150, y + row_h - 15, kW - 166, 10),
                      Qt::AlignRight | Qt::AlignVCenter);
      p.fillPath(n, QColor(0xff, 0xe0, 0x40));
    }
  }
  p.setPen(QPen(QColor(0xd8, 0xb0, 0x40), 3));
  // The brush is cleared because drawRoundedRect also fills: a brush left over from earlier
  // painting would cover the finished table.
  p.setBrush(Qt::NoBrush);
  // Insetting by half the pen's width of 3 puts the border's outer edge exactly on the edge of the
  // picture.
  p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
  return img;
}

}  // namespace

// Queues the feature board's pictures in seven jobs, several of which hand more than one picture
// to the sink. The lambdas copy what they need, so they can run after this returns; as in the main
// board's jobs, the names are what the pictures are found by.
void add_feature_jobs(Jobs& jobs, qreal dpr) {
  jobs.push_back([dpr](const Sink& sink) {
    sink("bombiconlight", bomb(true, dpr));
    sink("bombicondark", bomb(false, dpr));
  });
  // Two jobs, one for the lit squares and one for the unlit, with 25 pictures in each. The number
  // at the end of the name is the index into kSquares.
  for (const bool lit : {true, false}) {
    jobs.push_back([lit, dpr](const Sink& sink) {
      for (int i = 0; i <= 24; ++i)
        sink((lit ? "boxlight" : "boxdark") + std::to_string(i), square(i, lit, dpr));
    });
  }
  jobs.push_back([dpr](const Sink& sink) {
    // Dice names carry the face value, as in dice1pic to dice6pic. Spin frames count from 0 in the
    // code but from 1 in their names, so frame 0 becomes spineffect1.
    for (int v = 1; v <= 6; ++v) sink("dice" + std::to_string(v) + "pic", die(v, dpr));
    for (int f = 0; f < 4; ++f) sink("spineffect" + std::to_string(f + 1), spinning_die(f, dpr));
  });
  jobs.push_back([dpr](const Sink& sink) { sink("wins_us", win_guide(true, dpr)); });
  jobs.push_back([dpr](const Sink& sink) { sink("wins", win_guide(false, dpr)); });
  // The board's fixed artwork: the button bar, the two signs, the ring's
  // centre and the strip beside the cash ladder.
  jobs.push_back([dpr](const Sink& sink) {
    sink("buttonbar", button_bar(dpr));
    sink("elpic", sign(QStringLiteral("EXTRA LIFE"), QColor(0x18, 0xc8, 0xd0),
                       QColor(0xff, 0xff, 0xff), true, dpr));
    sink("losegamblepic", sign(QStringLiteral("LOSE"), QColor(0x10, 0x10, 0x14),
                               QColor(0xff, 0x30, 0x20), false, dpr));
    sink("trt", shock_centre(dpr));
    // Chevrons climbing to the jackpot, red at the foot and gold at the top.
    sink("image1pic",
         climb_strip(QColor(0xff, 0x20, 0x10), QColor(0xff, 0xe0, 0x30), 28, 257, dpr));
  });
}

}  // namespace vxd::paint

namespace vxd {

// Paints the guide at once for a direct caller instead of through the job queue. It returns a
// QPixmap, so it belongs on the GUI thread. It stands in this file because win_guide has internal
// linkage.
QPixmap paint_win_guide(bool dollars, qreal dpr) {
  QPixmap pixmap = QPixmap::fromImage(paint::win_guide(dollars, dpr));
  // Tells Qt how many pixels make up one logical unit; without the right ratio the guide would be
  // shown too large on a high-density screen.
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace vxd
