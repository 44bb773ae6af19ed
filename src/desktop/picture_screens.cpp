// The side windows' own artwork: the operator's meter panel, the high-score
// board behind the ten LED rows, and the two icons.

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "desktop/picture_paint.h"

namespace vxd::paint {

namespace {

void frame(QPainter& p, const QRectF& r, qreal radius, qreal width) {
  QPainterPath outer;
  outer.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  QPainterPath inner;
  inner.addRoundedRect(r.adjusted(width, width, -width, -width), std::max(0.0, radius - width),
                       std::max(0.0, radius - width));
  QLinearGradient chrome(r.topLeft(), r.bottomLeft());
  chrome.setColorAt(0.00, QColor(0xfb, 0xfc, 0xfe));
  chrome.setColorAt(0.30, QColor(0xb0, 0xb4, 0xbc));
  chrome.setColorAt(0.55, QColor(0x58, 0x5c, 0x64));
  chrome.setColorAt(1.00, QColor(0xe0, 0xe2, 0xe8));
  p.fillPath(outer.subtracted(inner), chrome);
  p.strokePath(outer, QPen(QColor(0x0a, 0x0a, 0x0e), 1.0));
  p.strokePath(inner, QPen(QColor(0x0a, 0x0a, 0x0e, 190), 1.0));
}

// A sunken black well, as round a meter or a display.
void well(QPainter& p, const QRectF& r, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.fillPath(path, QColor(0x04, 0x04, 0x08));
  QLinearGradient edge(r.topLeft(), r.bottomLeft());
  edge.setColorAt(0.0, QColor(0, 0, 0, 230));
  edge.setColorAt(1.0, QColor(255, 255, 255, 150));
  p.strokePath(path, QPen(QBrush(edge), 1.4));
}

void rivet(QPainter& p, const QPointF& c) {
  QRadialGradient g(c + QPointF(-0.8, -0.8), 3.2);
  g.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
  g.setColorAt(0.6, QColor(0x98, 0x9c, 0xa4));
  g.setColorAt(1.0, QColor(0x40, 0x44, 0x4c));
  p.setPen(QPen(QColor(0x20, 0x22, 0x28), 0.7));
  p.setBrush(g);
  p.drawEllipse(c, 2.6, 2.6);
}

void gold_lettering(QPainter& p, const QString& text, const QRectF& box, const QColor& rim) {
  const QPainterPath word = fitted_text(text, wide_font(), box);
  QLinearGradient gold(box.topLeft(), box.bottomLeft());
  gold.setColorAt(0.0, QColor(0xff, 0xfa, 0xb0));
  gold.setColorAt(0.45, QColor(0xff, 0xd0, 0x10));
  gold.setColorAt(0.55, QColor(0xf0, 0x98, 0x00));
  gold.setColorAt(1.0, QColor(0xff, 0xe4, 0x60));
  for (qreal d = 2.0; d > 0; d -= 0.5) p.fillPath(word.translated(d * 0.6, d), QColor(0x30, 0, 0));
  draw_rimmed(p, word, gold, rim, 1.6, QColor(0x08, 0x02, 0x02), 1.2);
  draw_sheen(p, word, QRectF(box.left(), box.top() - 2, box.width(), box.height() * 0.5), 0.4);
}

// The operator's panel: brushed steel with a sunken well behind each column
// of meters, and the two buttons' recess below. 369 x 285, as the window.
QImage statistics_back(qreal dpr) {
  constexpr int kW = 369;
  constexpr int kH = 285;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QLinearGradient steel(r.topLeft(), r.bottomRight());
  steel.setColorAt(0.0, QColor(0xe4, 0xe6, 0xea));
  steel.setColorAt(0.5, QColor(0xc2, 0xc6, 0xcc));
  steel.setColorAt(1.0, QColor(0xa6, 0xaa, 0xb2));
  p.fillRect(r, steel);
  // The brushing: faint horizontal strokes of varying strength.
  for (int y = 0; y < kH; ++y) {
    const int a = 6 + (y * 37 % 11);
    p.fillRect(QRectF(0, y, kW, 1),
               (y % 2) ? QColor(255, 255, 255, a) : QColor(0x30, 0x34, 0x3c, a / 2));
  }
  // The name plate.
  const QRectF plate(70, 7, kW - 140, 27);
  QPainterPath plate_path;
  plate_path.addRoundedRect(plate, 5, 5);
  QLinearGradient red(plate.topLeft(), plate.bottomLeft());
  red.setColorAt(0.0, QColor(0x9a, 0x10, 0x18));
  red.setColorAt(1.0, QColor(0x40, 0x00, 0x06));
  p.fillPath(plate_path, red);
  p.strokePath(plate_path, QPen(QColor(0x20, 0x00, 0x00), 1.2));
  gold_lettering(p, QStringLiteral("OPERATOR METERS"), plate.adjusted(10, 5, -10, -5),
                 QColor(0x20, 0x20, 0x80));
  // Hairlines under the meter rows, where the labels stand.
  for (int i = 0; i < 5; ++i) {
    const qreal y = 44 + i * 30 + 23.5;
    p.fillRect(QRectF(8, y, kW - 16, 1), QColor(0x50, 0x54, 0x5c, 90));
    p.fillRect(QRectF(8, y + 1, kW - 16, 1), QColor(255, 255, 255, 120));
  }
  // The recess of the two buttons.
  well(p, QRectF(50, 220, 94, 47), 7);
  well(p, QRectF(225, 220, 94, 47), 7);
  for (const QPointF c : {QPointF(9, 9), QPointF(kW - 9, 9), QPointF(9, kH - 9),
                          QPointF(kW - 9, kH - 9), QPointF(kW / 2.0, kH - 9)})
    rivet(p, c);
  frame(p, r, 4, 2.5);
  return img;
}

// The table's board: a dark show card with the title in lights, a black
// well behind the ten LED rows and a ledge for the buttons. 455 x 442.
QImage highscore_back(qreal dpr) {
  constexpr int kW = 455;
  constexpr int kH = 442;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kW, kH);
  QLinearGradient base(r.topLeft(), r.bottomLeft());
  base.setColorAt(0.0, QColor(0x26, 0x12, 0x4a));
  base.setColorAt(0.6, QColor(0x12, 0x08, 0x2a));
  base.setColorAt(1.0, QColor(0x08, 0x04, 0x16));
  p.fillRect(r, base);
  QRadialGradient glow(QPointF(kW / 2.0, 30), kW * 0.5);
  glow.setColorAt(0.0, QColor(255, 120, 60, 70));
  glow.setColorAt(1.0, QColor(255, 120, 60, 0));
  p.fillRect(QRectF(0, 0, kW, 70), glow);
  // Bulbs along the title, every third one lit.
  for (int i = 0; i < 23; ++i) {
    const QPointF c(14 + i * (kW - 28.0) / 22, 8);
    const bool lit = i % 3 == 0;
    QRadialGradient b(c + QPointF(-0.8, -0.8), 3.6);
    b.setColorAt(0.0, lit ? QColor(255, 255, 230) : QColor(0x9a, 0x80, 0x60));
    b.setColorAt(1.0, lit ? QColor(255, 170, 20) : QColor(0x3a, 0x26, 0x16));
    p.setPen(QPen(QColor(0x10, 0x08, 0x04), 0.7));
    p.setBrush(b);
    p.drawEllipse(c, 2.8, 2.8);
  }
  gold_lettering(p, QStringLiteral("HIGH SCORES"), QRectF(80, 16, kW - 160, 34),
                 QColor(0xe0, 0x10, 0x10));
  // The rows stand at 66 + 32 n; the well holds them with a margin.
  well(p, QRectF(10, 60, kW - 20, 330), 6);
  for (int n = 0; n < 10; ++n)
    p.fillRect(QRectF(14, 66 + 32 * n - 1, kW - 28, 32),
               n % 2 ? QColor(255, 255, 255, 6) : QColor(0, 0, 0, 0));
  QLinearGradient ledge(QPointF(0, 392), QPointF(0, kH));
  ledge.setColorAt(0.0, QColor(0x50, 0x54, 0x5c));
  ledge.setColorAt(0.1, QColor(0x1c, 0x1e, 0x24));
  ledge.setColorAt(1.0, QColor(0x0c, 0x0c, 0x10));
  p.fillRect(QRectF(3, 392, kW - 6, kH - 395), ledge);
  frame(p, r, 6, 3);
  return img;
}

// The game's own icon: a red seven in a reel window under a gold rim.
QImage app_icon(qreal dpr) {
  constexpr int kS = 32;
  QImage img = canvas(kS, kS, dpr);
  QPainter p(&img);
  prepare(p);
  const QRectF r(0, 0, kS, kS);
  QPainterPath outer;
  outer.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  QLinearGradient rim(r.topLeft(), r.bottomLeft());
  rim.setColorAt(0.0, QColor(0xff, 0xf0, 0x90));
  rim.setColorAt(0.5, QColor(0xe0, 0x98, 0x00));
  rim.setColorAt(1.0, QColor(0x80, 0x48, 0x00));
  p.fillPath(outer, rim);
  p.strokePath(outer, QPen(QColor(0x30, 0x10, 0x00), 1.0));
  const QRectF window = r.adjusted(4, 4, -4, -4);
  QPainterPath face;
  face.addRoundedRect(window, 3, 3);
  QLinearGradient reel(window.topLeft(), window.bottomLeft());
  reel.setColorAt(0.0, QColor(0x90, 0x90, 0x98));
  reel.setColorAt(0.5, QColor(0xff, 0xff, 0xff));
  reel.setColorAt(1.0, QColor(0x90, 0x90, 0x98));
  p.fillPath(face, reel);
  draw_symbol(p, ReelSymbol::rseven, window.adjusted(1, 1, -1, -1), false);
  p.fillRect(QRectF(window.left(), kS / 2.0 - 0.6, window.width(), 1.2), QColor(0xd0, 0, 0, 160));
  return img;
}

// The operator's screen has a key for its icon: the Refill Key of the menu.
QImage key_icon(qreal dpr) {
  constexpr int kS = 32;
  QImage img = canvas(kS, kS, dpr);
  QPainter p(&img);
  prepare(p);
  QPainterPath key;
  key.addEllipse(QPointF(10, 12), 7, 7);
  QPainterPath hole;
  hole.addEllipse(QPointF(10, 12), 2.6, 2.6);
  QPainterPath blade;
  blade.moveTo(15, 15);
  blade.lineTo(27, 27);
  blade.lineTo(24.5, 29.5);
  blade.lineTo(22, 27);
  blade.lineTo(20, 29);
  blade.lineTo(18, 27);
  blade.lineTo(20, 25);
  blade.lineTo(12.5, 17.5);
  blade.closeSubpath();
  key = key.united(blade).subtracted(hole);
  QLinearGradient brass(QPointF(0, 0), QPointF(kS, kS));
  brass.setColorAt(0.0, QColor(0xff, 0xf0, 0xa0));
  brass.setColorAt(0.5, QColor(0xd8, 0xa0, 0x20));
  brass.setColorAt(1.0, QColor(0x80, 0x50, 0x00));
  p.strokePath(key,
               QPen(QColor(0x30, 0x18, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(key, brass);
  return img;
}

}  // namespace

void add_screen_jobs(Jobs& jobs, qreal dpr) {
  auto job = [&jobs](std::string name, std::function<QImage()> paint) {
    jobs.push_back([name = std::move(name), paint = std::move(paint)](const Sink& sink) {
      sink(name, paint());
    });
  };
  job("statsback", [dpr] { return statistics_back(dpr); });
  job("hscoreback", [dpr] { return highscore_back(dpr); });
  job("appicon", [dpr] { return app_icon(dpr); });
  job("statsicon", [dpr] { return key_icon(dpr); });
}

}  // namespace vxd::paint
