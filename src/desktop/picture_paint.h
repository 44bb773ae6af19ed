#pragma once
// Painting helpers shared by the picture_*.cpp painters. Everything here
// works on QImage so that the store can be painted before any window exists
// and gives the same pixels on every platform plugin.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "desktop/picture_store.h"

namespace vxd::paint {

// Receives each finished picture; the store turns it into a pixmap.
using Sink = std::function<void(const std::string& name, QImage image)>;
// A piece of painting that needs nothing from the others. The store runs
// the jobs on worker threads, so a job paints QImages only (never pixmaps)
// and shares no state with other jobs.
using Job = std::function<void(const Sink& sink)>;
using Jobs = std::vector<Job>;

// A transparent (or opaque black) image of the given logical size whose
// pixel size is scaled by dpr; QPainter then works in logical pixels.
QImage canvas(int width, int height, qreal dpr, bool opaque = false);

// A painter with antialiasing and smooth scaling switched on.
void prepare(QPainter& p);

QColor mix(const QColor& a, const QColor& b, qreal t);
QColor with_alpha(QColor c, int alpha);

// Outline of a text in the given font, scaled to fill box: the height is
// matched first and the width squeezed (never below min_squeeze of the
// natural width) before the whole text is shrunk to fit.
QPainterPath fitted_text(const QString& text, const QFont& font, const QRectF& box,
                         Qt::Alignment align = Qt::AlignCenter, qreal min_squeeze = 0.62);

// The machine's display faces: heavy condensed sans for labels, a bold
// italic serif for the show-card lettering.
QFont label_font();
QFont wide_font();
QFont script_font();

// The classic fruit-machine way to letter a shape: a dark outer outline, a
// coloured rim, the fill, then a thin dark line between rim and fill.
void draw_rimmed(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& rim,
                 qreal rim_width, const QColor& outline, qreal outline_width);

// A soft white sheen over the upper part of a shape.
void draw_sheen(QPainter& p, const QPainterPath& clip, const QRectF& area, qreal strength);

// Separable box blur repeated three times (close to a Gaussian). With
// wrap_vertical the top and bottom edges wrap around, for endless strips.
void blur(QImage& image, int radius_x, int radius_y, bool wrap_vertical = false);

// The look of one lamp button.
enum class LampIcon { none, down_arrow, up_arrow };
struct LampStyle {
  QColor hue;
  QString label;
  LampIcon icon = LampIcon::none;
  QString second_line = {};
};
// A chrome-bezelled button with a lens face; lit faces glow, dark faces keep
// their label readable but dim.
void draw_lamp(QPainter& p, const QRectF& area, const LampStyle& style, bool lit);

// A reel symbol filling the square centred in box (the box is not
// stretched). Dollar sign instead of pound when dollars is set.
void draw_symbol(QPainter& p, ReelSymbol symbol, const QRectF& box, bool dollars);

// The reel guide's strip of the sixteen stops, 50 x 541.
QImage reel_guide_strip(bool dollars, qreal dpr);

// A round starburst sticker with a trail number, centred on centre.
void draw_badge(QPainter& p, const QPointF& centre, qreal radius, const QString& text);

// A dark slot with chevrons climbing it, from the foot's colour to the top's,
// crowned by a star: the climb of a ladder.
QImage climb_strip(const QColor& foot, const QColor& top, int width, int height, qreal dpr);

// The jobs that paint each family of pictures, one family per file. The
// order of the jobs, and of the pictures within a job, is the order of the
// store's names.
void add_reel_jobs(Jobs& jobs, qreal dpr);
void add_lamp_jobs(Jobs& jobs, qreal dpr);
// The splash banner is painted apart when with_splash is false (splash_banner).
void add_board_jobs(Jobs& jobs, qreal dpr, bool with_splash = true);
QImage splash_banner(qreal dpr);
void add_feature_jobs(Jobs& jobs, qreal dpr);
void add_screen_jobs(Jobs& jobs, qreal dpr);

}  // namespace vxd::paint
