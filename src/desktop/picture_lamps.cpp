// Lamp buttons of every window, the NUDGE NOW indicator and the nudge
// window's five-lamp column.

#include <QLinearGradient>
#include <QRadialGradient>
#include <set>

#include "desktop/picture_paint.h"

namespace vxd::paint {

namespace {

// One entry yields two pictures with the same size, lens and lettering, which differ in how
// draw_lamp colours them.
struct LampPair {
  const char* name;  // the pair is name + "light" / name + "dark"
  // Width and height are logical pixels. canvas multiplies them by dpr, so an 82 x 70 lamp at dpr
  // 2 is stored as 164 x 140 pixels.
  int width;
  int height;
  LampStyle style;
};

void paint_pair(const Sink& sink, qreal dpr, const LampPair& pair) {
  // Lit comes before dark, and the order in which sink receives the pictures is the order of the
  // store's names, so swapping the two would reorder them.
  for (const bool lit : {true, false}) {
    QImage img = canvas(pair.width, pair.height, dpr);
    QPainter p(&img);
    draw_lamp(p, QRectF(0, 0, pair.width, pair.height), pair.style, lit);
    // The painter has to let go of img before the image is handed on as a finished picture.
    p.end();
    sink(std::string(pair.name) + (lit ? "light" : "dark"), img);
  }
}

const QColor kGreen(0x22, 0xe0, 0x34);
const QColor kYellow(0xff, 0xd2, 0x00);
const QColor kRed(0xff, 0x22, 0x1c);
const QColor kOrange(0xff, 0x84, 0x00);
const QColor kBlue(0x22, 0x9c, 0xff);
const QColor kMagenta(0xff, 0x2c, 0xd0);
const QColor kPurple(0xb4, 0x4c, 0xff);
const QColor kGold(0xff, 0xb4, 0x10);

// One lamp of the nudge column: a lens with the number and its caption.
void draw_nudge_cell(QPainter& p, const QRectF& r, int number, bool lit) {
  // A cell of 88 x 48 leaves a lens of 82 x 43, so stacked lenses stay 5 pixels apart.
  const QRectF lens = r.adjusted(3, 2.5, -3, -2.5);
  QPainterPath face;
  face.addRoundedRect(lens, 6, 6);
  const QColor hue = kBlue;
  // The radius is 0.62 x 82 = 50.8 while a corner lies about 46 from the centre. The corners
  // therefore reach 0.91 of the gradient and are shaded just short of its darkest stop.
  QRadialGradient g(lens.center(), lens.width() * 0.62);
  if (lit) {
    g.setColorAt(0.0, mix(hue, Qt::white, 0.85));
    g.setColorAt(0.35, mix(hue, Qt::white, 0.35));
    g.setColorAt(0.8, hue);
    g.setColorAt(1.0, hue.darker(160));
  } else {
    // The hue is pulled 60% towards a dark grey before it is darkened, so an unlit lens keeps a
    // hint of blue without looking lit.
    const QColor d = mix(hue, QColor(0x20, 0x20, 0x28), 0.6).darker(260);
    g.setColorAt(0.0, d.lighter(140));
    g.setColorAt(1.0, d.darker(170));
  }
  // This goes under the fill, which hides the inner half of the 2 pixel stroke and leaves a grey
  // rim 1 pixel wide outside the lens.
  p.strokePath(face, QPen(QColor(0x70, 0x76, 0x80), 2.0));
  p.fillPath(face, g);
  p.strokePath(face, QPen(QColor(0, 0, 0, 200), 1.0));

  // The digit's box ends 28 pixels into the lens and the word starts at 32, which keeps a gap of 4
  // whatever the number.
  const QPainterPath digit =
      fitted_text(QString::number(number), wide_font(),
                  QRectF(lens.left() + 6, lens.top() + 6, 22, lens.height() - 12));
  // Left alignment makes NUDGE and NUDGES start at the same x, so the captions line up down the
  // column.
  const QPainterPath word =
      fitted_text(number == 1 ? QStringLiteral("NUDGE") : QStringLiteral("NUDGES"), label_font(),
                  QRectF(lens.left() + 32, lens.center().y() - 6, lens.width() - 38, 12),
                  Qt::AlignLeft | Qt::AlignVCenter);
  QPainterPath ink = digit;
  ink.addPath(word);
  if (lit) {
    p.strokePath(ink,
                 QPen(QColor(0x00, 0x1c, 0x50), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(ink, QColor(0xff, 0xff, 0xff));
  } else {
    p.strokePath(ink, QPen(QColor(0, 0, 0, 220), 1.6));
    p.fillPath(ink, QColor(0x4c, 0x64, 0x86));
  }
  draw_sheen(p, face,
             QRectF(lens.left() + 2, lens.top() + 1, lens.width() - 4, lens.height() * 0.45),
             lit ? 0.5 : 0.18);
}

// The nudge window: five lamps stacked with 1 at the bottom, the way the
// nudges count up.
QImage nudge_window(const std::set<int>& lit, qreal dpr) {
  constexpr int kW = 88;
  constexpr int kH = 240;
  QImage img = canvas(kW, kH, dpr, true);
  QPainter p(&img);
  prepare(p);
  QLinearGradient panel(QPointF(0, 0), QPointF(kW, 0));
  panel.setColorAt(0.0, QColor(0x10, 0x10, 0x16));
  panel.setColorAt(0.5, QColor(0x22, 0x22, 0x2c));
  panel.setColorAt(1.0, QColor(0x10, 0x10, 0x16));
  p.fillRect(QRectF(0, 0, kW, kH), panel);
  // Dividing by 5.0 keeps the cell height exact if kH stops being a multiple of 5; now it is 48.
  constexpr qreal kCell = kH / 5.0;
  for (int n = 1; n <= 5; ++n) {
    // Cells are counted up from the foot: number 1 starts at y = 240 - 48 = 192 and number 5 at y
    // = 0.
    const QRectF cell(0, kH - n * kCell, kW, kCell);
    draw_nudge_cell(p, cell, n, lit.count(n) > 0);
  }
  return img;
}

}  // namespace

// Nothing is painted here. The function queues closures that the store runs later, and the order
// of the tables below fixes the order of the names.
void add_lamp_jobs(Jobs& jobs, qreal dpr) {
  auto pair_job = [&jobs, dpr](const LampPair& pair) {
    // The pair is copied into the job because the tables are locals that are gone when the job
    // runs. Its name pointer stays valid, since it points at a string literal.
    jobs.push_back([pair, dpr](const Sink& sink) { paint_pair(sink, dpr, pair); });
  };
  const LampPair main_lamps[] = {
      {"startpic", 93, 80, {kGreen, QStringLiteral("START")}},
      {"holdpic", 82, 70, {kYellow, QStringLiteral("HOLD")}},
      {"cancelpic", 82, 70, {kRed, QStringLiteral("CANCEL")}},
      {"stoppic", 82, 70, {kOrange, QStringLiteral("STOP")}},
      {"nudgepic", 82, 70, {kBlue, QStringLiteral("NUDGE"), LampIcon::down_arrow}},
      {"nudgenowpic",
       88,
       48,
       {kMagenta, QStringLiteral("NUDGE"), LampIcon::none, QStringLiteral("NOW")}},
  };
  for (const LampPair& pair : main_lamps) pair_job(pair);

  // The digits in a name are the lamps that are lit. The table holds the runs that count up from 1
  // and the single lamps, with nudge1 serving as both, not all 32 combinations.
  const std::pair<const char*, std::set<int>> nudges[] = {
      {"nudge0", {}},
      {"nudge1", {1}},
      {"nudge12", {1, 2}},
      {"nudge123", {1, 2, 3}},
      {"nudge1234", {1, 2, 3, 4}},
      {"nudge12345", {1, 2, 3, 4, 5}},
      {"nudge2", {2}},
      {"nudge3", {3}},
      {"nudge4", {4}},
      {"nudge5", {5}},
  };
  for (const auto& [name, lit] : nudges) {
    // Name and set are copied for the same reason as in pair_job: the table does not outlive this
    // function.
    jobs.push_back([name = std::string(name), lit = lit, dpr](const Sink& sink) {
      sink(name, nudge_window(lit, dpr));
    });
  }

  // The feature board's button row sits lower than the main board's, so its
  // lamps are a little shorter; the hi/lo calls are square, under the dice.
  const LampPair feature_lamps[] = {
      {"exchangepic", 82, 67, {kPurple, QStringLiteral("EXCHANGE")}},
      {"cashpic", 82, 67, {kRed, QStringLiteral("CASH")}},
      {"featurepic", 82, 67, {kBlue, QStringLiteral("FEATURE")}},
      {"hipic", 49, 49, {kGreen, QStringLiteral("HI"), LampIcon::up_arrow}},
      {"lopic", 49, 49, {kRed, QStringLiteral("LO"), LampIcon::down_arrow}},
      {"collectpic", 82, 67, {kGold, QStringLiteral("COLLECT")}},
      {"shotspic", 82, 67, {kMagenta, QStringLiteral("SHOTS")}},
      {"fstartpic", 82, 67, {kGreen, QStringLiteral("START")}},
      {"fstoppic", 82, 67, {kOrange, QStringLiteral("STOP")}},
  };
  for (const LampPair& pair : feature_lamps) pair_job(pair);

  // Buttons of the side windows: the same lamps, one line high.
  const LampPair side_buttons[] = {
      {"exit", 82, 35, {kRed, QStringLiteral("EXIT")}},
      {"return", 82, 35, {kGreen, QStringLiteral("RETURN")}},
      {"reset", 82, 35, {kOrange, QStringLiteral("RESET")}},
      {"back", 82, 35, {kBlue, QStringLiteral("BACK")}},
      {"score", 82, 35, {kYellow, QStringLiteral("SCORE")}},
  };
  for (const LampPair& pair : side_buttons) pair_job(pair);
}

}  // namespace vxd::paint
