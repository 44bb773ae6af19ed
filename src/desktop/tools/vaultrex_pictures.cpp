// Renders every picture of the store, and sample LED lines in each of the
// six LED colours, onto one labelled contact sheet:
//
//   vaultrex_pictures OUT.png [scale]
//
// scale (default 1) is the device pixel ratio the store is painted at.

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "desktop/led_display.h"
#include "desktop/picture_store.h"
#include "machine/presentation/menus.h"

namespace {

// A heading and the test that picks its pictures. Sections are tried in order and a picture goes
// to the first whose test holds.
struct Section {
  const char* title;
  std::function<bool(const std::string&)> holds;
};

// rfind from position 0 can match only at the very start, so a prefix further inside the name does
// not count.
bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Exactly three characters, all from the set c, m, p, b, s: "cmb" passes, "cmx" does not.
bool is_reel_window(const std::string& n) {
  return n.size() == 3 && n.find_first_not_of("cmpbs") == std::string::npos;
}

// A reel window's name with a 1 behind it, such as "cmb1". The length is tested first, so n[3]
// exists when it is read.
bool is_dollar_twin(const std::string& n) {
  return n.size() == 4 && n[3] == '1' && is_reel_window(n.substr(0, 3));
}

}  // namespace

// Returns 2 for wrong arguments and 1 when the sheet cannot be written. Pictures no section claims
// are only reported and leave the result at 0.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [scale]\n", argv[0]);
    return 2;
  }
  // atof gives 0 for text that is not a number, so the check below turns that away along with zero
  // and negative scales.
  const double scale = argc > 2 ? std::atof(argv[2]) : 1.0;
  if (scale <= 0.0) {
    std::fprintf(stderr, "scale must be above 0\n");
    return 2;
  }
  // Nothing is shown: the offscreen platform is enough, and the scale
  // factor makes the LED widgets render at the same pixel ratio.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Has to be set before QApplication is constructed, as Qt reads the platform and the scale
  // factor while it starts up.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  QApplication app(argc, argv);

  // Only the construction of the store is timed; the layout and the drawing of the sheet are not
  // in paint_ms.
  QElapsedTimer clock;
  clock.start();
  const vxd::PictureStore store(scale);
  const qint64 paint_ms = clock.elapsed();
  const std::vector<std::string> names = store.names();

  const std::vector<Section> sections = {
      {"Reel windows", is_reel_window},
      {"Dollar twins", is_dollar_twin},
      {"Spinning", [](const std::string& n) { return starts(n, "effect"); }},
      {"Main board lamps",
       [](const std::string& n) {
         // The prefixes are anchored at the start, so "fstartpic" and "fstoppic" are not taken
         // here and stay free for the feature board's section.
         return starts(n, "startpic") || starts(n, "holdpic") || starts(n, "cancelpic") ||
                starts(n, "stoppic") || starts(n, "nudgepic") || starts(n, "nudgenowpic");
       }},
      {"Nudge window",
       [](const std::string& n) {
         // The two lamp prefixes also begin with "nudge". Excluding them keeps this test right
         // even if the sections are reordered.
         return starts(n, "nudge") && !starts(n, "nudgepic") && !starts(n, "nudgenowpic");
       }},
      {"Logo, splash and fixed pictures",
       [](const std::string& n) {
         return n == "title" || n == "title2" || n == "splash" || n == "transferpic" ||
                starts(n, "sidepic") || n == "trailheldpic";
       }},
      {"Cabinet", [](const std::string& n) { return n == "back"; }},
      {"Feature board buttons",
       [](const std::string& n) {
         for (const char* p : {"exchangepic", "cashpic", "featurepic", "hipic", "lopic",
                               "collectpic", "shotspic", "fstartpic", "fstoppic", "bombicon"})
           if (starts(n, p)) return true;
         return false;
       }},
      {"Feature board squares (lit)", [](const std::string& n) { return starts(n, "boxlight"); }},
      {"Feature board squares (dark)", [](const std::string& n) { return starts(n, "boxdark"); }},
      {"Dice", [](const std::string& n) { return starts(n, "dice") || starts(n, "spineffect"); }},
      {"Side window buttons",
       [](const std::string& n) {
         // "backlight" and "backdark" get this far because the Cabinet section matches "back" as a
         // whole name, not as a prefix.
         for (const char* p : {"exit", "return", "reset", "backlight", "backdark", "score"})
           if (starts(n, p)) return true;
         return false;
       }},
      {"Win guide", [](const std::string& n) { return n == "wins_us"; }},
      {"Side windows",
       [](const std::string& n) {
         return n == "statsback" || n == "hscoreback" || n == "appicon" || n == "statsicon";
       }},
  };

  // \xc2\xa3 is the pound sign in UTF-8. The last sample is split in two because a hex escape
  // takes every hex digit that follows, and the 15 would otherwise be read as part of it.
  const std::vector<const char*> red_samples = {
      "       REPEAT CHANCE     NO",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
      "abcdefghijklmnopqrstuvwxyz",
      "0123456789 \xc2\xa3$%&*+-/\\.:'!?",
      "#@\"()<>=[]^_`{|}~,; ",
      "   ** ADDING NUDGES **",
      "LET 'EM SPIN  \xc2\xa3"
      "15.00",
  };

  // These sizes are device-independent pixels; the scale comes in only when the sheet image is
  // made. kLabel is the strip under a picture that holds its name.
  constexpr int kWidth = 1640;
  constexpr int kMargin = 16;
  constexpr int kGap = 12;
  constexpr int kLabel = 15;
  constexpr int kHeading = 26;

  QFont label_font(QStringLiteral("DejaVu Sans"));
  label_font.setPixelSize(10);
  const QFontMetricsF label_metrics(label_font);

  // First pass lays out, second paints.
  struct Placed {
    // Holds the name and the top left corner; the second pass fetches the picture from the store
    // again.
    std::string name;
    QPointF at;
  };
  std::vector<Placed> placed;
  std::vector<std::pair<QString, qreal>> headings;
  // Runs down the sheet during the layout and ends as its height, which is why the image can only
  // be made after the first pass.
  qreal y = kMargin;
  // One flag for each entry of names, at the same index, so a picture that fits several sections
  // is placed once.
  std::vector<bool> used(names.size(), false);
  for (const Section& section : sections) {
    headings.emplace_back(QString::fromLatin1(section.title), y);
    y += kHeading;
    qreal x = kMargin;
    qreal row_h = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (used[i] || !section.holds(names[i])) continue;
      used[i] = true;
      const QSizeF size = store.picture(names[i]).deviceIndependentSize();
      // The right limit is 1640 - 16 = 1624: at x 1500 a picture 200 wide would end at 1700 and
      // starts a new row. The second condition lets a picture wider than the sheet stay in a fresh
      // row instead of leaving an empty one above it.
      if (x + size.width() > kWidth - kMargin && x > kMargin) {
        x = kMargin;
        y += row_h + kLabel + kGap;
        row_h = 0;
      }
      placed.push_back({names[i], QPointF(x, y)});
      // The same text is built again in the second pass; if the two differ, the width reserved
      // here no longer fits the label drawn.
      const QString label = QString::fromStdString(names[i]) +
                            QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
      // The wider of picture and label sets the step, so names under narrow pictures do not
      // overlap: a 30 wide picture with a 70 wide label moves x by 82.
      x += std::max<qreal>(size.width(), label_metrics.horizontalAdvance(label)) + kGap;
      row_h = std::max(row_h, size.height());
    }
    // Closes the last row. A section with no pictures still takes its heading and 15 + 12 + 6 = 33
    // pixels.
    y += row_h + kLabel + kGap + 6;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!used[i]) std::fprintf(stderr, "not on the sheet: %s\n", names[i].c_str());
  }
  headings.emplace_back(QStringLiteral("LED display line (465 x 33, 27 cells, charspace 2)"), y);
  y += kHeading;
  // Kept for the second pass, since y moves on to the bottom of the sheet.
  const qreal led_top = y;
  // Each line takes 33 + 15 + 4 = 52 pixels, the same step draw_led makes; six colours and seven
  // samples need 676, plus the margin. Change both places together.
  y += static_cast<qreal>(std::size(vx::kLedColours) + red_samples.size()) * (33 + kLabel + 4) +
       kMargin;

  // The image is sized in device pixels, 3280 wide at scale 2. Once its ratio is set, the painter
  // works in the layout's own units.
  QImage sheet(static_cast<int>(kWidth * scale), static_cast<int>(y * scale), QImage::Format_RGB32);
  sheet.setDevicePixelRatio(scale);
  sheet.fill(QColor(0x3a, 0x3c, 0x44));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  QFont heading_font(QStringLiteral("DejaVu Sans"));
  heading_font.setPixelSize(16);
  heading_font.setBold(true);
  for (const auto& [text, top] : headings) {
    p.setFont(heading_font);
    p.setPen(QColor(0xff, 0xe0, 0x80));
    p.drawText(QPointF(kMargin, top + 17), text);
  }
  p.setFont(label_font);
  for (const Placed& item : placed) {
    const QPixmap& pm = store.picture(item.name);
    p.drawPixmap(item.at, pm);
    const QSizeF size = pm.deviceIndependentSize();
    p.setPen(QColor(0xe8, 0xe8, 0xe8));
    // The baseline lies 11 pixels below the picture, inside the 15 pixel strip the layout left for
    // it.
    p.drawText(QPointF(item.at.x(), item.at.y() + size.height() + 11),
               QString::fromStdString(item.name) +
                   QStringLiteral(" %1x%2").arg(size.width()).arg(size.height()));
  }

  qreal ly = led_top;
  // Draws one sample line and moves ly down for the next. Each call makes a fresh LedDisplay, so
  // no setting carries over, and grab() renders it without its being shown.
  auto draw_led = [&](const char* caption, std::uint32_t colour, const QString& label) {
    vxd::LedDisplay led;
    led.resize(465, 33);
    led.setCharSpace(2);
    led.setActiveColor(colour);
    led.setCaption(caption);
    const QPixmap shot = led.grab();
    p.drawPixmap(QPointF(kMargin, ly), shot);
    p.setPen(QColor(0xe8, 0xe8, 0xe8));
    p.drawText(QPointF(kMargin + 475, ly + 20), label);
    ly += 33 + kLabel + 4;
  };
  // The six LED colours as the Options menu sets them.
  for (const vx::LedColour& led : vx::kLedColours)
    draw_led("  12.40      1.60     7", led.colour, QString::fromLatin1(led.caption));
  // The character samples all use the first entry of the colour table.
  for (const char* sample : red_samples)
    draw_led(sample, vx::kLedColours[0].colour,
             QStringLiteral("\"%1\"").arg(QString::fromUtf8(sample)));
  p.end();

  // The format is named outright, so the file is a PNG whatever its extension.
  if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  // Counts every name in the store, including those reported as not on the sheet.
  std::printf("%zu pictures painted at scale %.2f in %lld ms -> %s\n", names.size(), scale,
              static_cast<long long>(paint_ms), argv[1]);
  return 0;
}
