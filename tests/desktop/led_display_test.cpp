/*
 * Checks the LED text line by setting its caption, colour, spacing and blink, then reading back
 * its properties and its pixels. The pixel tests grab the widget into an image and count the
 * pixels near a colour inside one cell's rectangle. The blink and repaint tests run the event loop
 * in short rounds, because timers and paint events arrive there. A test starts with a fresh widget
 * of the main line's size and relies on its starting colour, red, unless it sets another.
 */
#include "desktop/led_display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "machine/presentation/menus.h"
#include "qt_test_environment.h"

namespace {

// Pixels in area within tolerance of colour on every channel.
int pixels_like(const QImage& img, const QRectF& area, const QColor& colour, int tolerance) {
  int n = 0;
  // Rounds a fractional cell outwards to whole pixels and keeps pixel() inside the image. An area
  // wholly outside gives an empty rectangle and a count of 0.
  const QRect r = area.toAlignedRect().intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = QColor::fromRgb(img.pixel(x, y));
      // With red and a tolerance of 12, (243, 12, 12) counts and (242, 0, 0) does not. Checks that
      // a cell is dark use a wider tolerance, so that dimmer traces of the colour are caught too.
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        ++n;
    }
  }
  return n;
}

// grab() paints the widget there and then, shown or not, so the image has the state at the call
// and needs no wait for a paint event.
QImage shot(vxd::LedDisplay& led) {
  return led.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void pump(int ms) {
  QElapsedTimer t;
  t.start();
  // The sleep keeps the loop from using a whole processor while it waits for timers to come due.
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
  }
}

// Runs the event loop until done holds, for as long as a busy machine (the
// sanitizers, a parallel build) may take; false when it never did.
bool pump_until(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    // Looked at between rounds of about 10 ms. A condition that already holds returns true before
    // any event is run.
    if (t.elapsed() > 30000) return false;
    pump(10);
  }
  return true;
}

class LedDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    led.resize(465, 33);  // the main board's display line
    // The gap in pixels that the cell test measures between cells 0 and 1.
    led.setCharSpace(2);
  }
  vxd::LedDisplay led;
};

TEST_F(LedDisplayTest, CaptionReadsBackAsWritten) {
  // Blanks at the ends, an empty text and one longer than the 27 cells must come back byte for
  // byte, so the setter may neither trim nor cut. The pound sign's bytes stand in a literal of
  // their own, because the hex escape would otherwise swallow the digits after it.
  for (const std::string text : {"  ", " ", "", "       REPEAT CHANCE     NO",
                                 "\xc2\xa3"
                                 "15.00  Mixed case",
                                 "BANK \xc2\xa3"
                                 "1.00      CREDITS 20  and more than fits"}) {
    led.setCaption(text);
    EXPECT_EQ(led.captionUtf8(), text);
    EXPECT_EQ(led.caption(), QString::fromUtf8(text.c_str()));
  }
  led.setCaption("\xc2\xa3");
  EXPECT_EQ(led.caption(), QString(QChar(0xA3)));
  led.setCaption(QStringLiteral("  7"));
  EXPECT_EQ(led.captionUtf8(), "  7");
}

TEST_F(LedDisplayTest, ColoursAreWindowsColourValues) {
  struct Case {
    std::uint32_t colorref;
    QColor rgb;
  };
  // Red is the low byte and blue the high one: 0x8080FF has FF for red and 80 for green and blue,
  // which is QColor(255, 128, 128).
  const Case cases[] = {
      {0x0000FF, QColor(255, 0, 0)},     {0xFF80FF, QColor(255, 128, 255)},
      {0x8080FF, QColor(255, 128, 128)}, {0xFFFF00, QColor(0, 255, 255)},
      {0x00FFFF, QColor(255, 255, 0)},   {0x80FF80, QColor(128, 255, 128)},
      {0xFFFF80, QColor(128, 255, 255)},
  };
  for (const Case& c : cases) {
    led.setActiveColor(c.colorref);
    EXPECT_EQ(led.activeColor(), c.colorref);
    EXPECT_EQ(led.activeQColor(), c.rgb) << std::hex << c.colorref;
  }
}

TEST_F(LedDisplayTest, TwentySevenCellsFitEveryLineOfTheMachine) {
  // The main line, the feature board's line and a high-score row.
  for (const QSize size : {QSize(465, 33), QSize(449, 28), QSize(423, 30)}) {
    led.resize(size);
    ASSERT_EQ(led.cells(), 27);
    const QRectF first = led.cellRect(0);
    const QRectF last = led.cellRect(26);
    EXPECT_GE(first.left(), 0);
    EXPECT_LE(last.right(), size.width());
    EXPECT_GE(first.top(), 0);
    EXPECT_LE(first.bottom(), size.height());
    EXPECT_NEAR(led.cellRect(1).left() - first.right(), 2.0, 1e-9) << "character spacing";
    EXPECT_GT(first.width(), 10.0);
  }
  // The longest text of the machine shows whole, leading spaces kept.
  led.resize(465, 33);
  // Seven spaces, thirteen characters, five spaces and two letters fill the 27 cells exactly: R
  // stands in cell 7 and the final O in cell 26.
  led.setCaption("       REPEAT CHANCE     NO");
  const QImage img = shot(led);
  const QColor red(255, 0, 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(pixels_like(img, led.cellRect(i), red, 40), 0) << i;
  EXPECT_GT(pixels_like(img, led.cellRect(7), red, 12), 15) << "R";
  EXPECT_GT(pixels_like(img, led.cellRect(26), red, 12), 15) << "O of NO";
}

TEST_F(LedDisplayTest, LitCellsShowTheActiveColourAndSpacesShowNone) {
  led.setCaption("  12.40      1.60     7");
  for (const vx::LedColour& setting : vx::kLedColours) {
    const std::uint32_t colorref = setting.colour;
    led.setActiveColor(colorref);
    const QImage img = shot(led);
    const QColor colour = led.activeQColor();
    // The decimal points take cells of their own, 4 and 14, and are left out here because a point
    // lights few pixels.
    for (const int lit_cell : {2, 3, 5, 6, 13, 22})
      EXPECT_GT(pixels_like(img, led.cellRect(lit_cell), colour, 12), 15)
          << std::hex << colorref << " cell " << std::dec << lit_cell;
    // Cells 0 to 21 here are spaces in the caption, while 26 lies past its end and must be just as
    // dark.
    for (const int space : {0, 1, 7, 12, 17, 21, 26})
      EXPECT_EQ(pixels_like(img, led.cellRect(space), colour, 60), 0)
          << std::hex << colorref << " cell " << std::dec << space;
  }
}

TEST_F(LedDisplayTest, EveryPrintableCharacterAndThePoundSignLight) {
  const QColor red(255, 0, 0);
  auto lit_pixels = [&](const QString& text) {
    led.setCaption(text);
    return pixels_like(shot(led), led.cellRect(0), red, 12);
  };
  // Printable ASCII without the space. The limit of 2 pixels is low so that small marks such as
  // the full stop pass.
  for (char32_t c = 0x21; c < 0x7F; ++c) {
    const QString text = QString::fromUcs4(&c, 1);
    EXPECT_GT(lit_pixels(text), 2) << "character " << text.toStdString();
    // The lower case letters have no shapes of their own: 'a' is 0x61, and 32 less is 0x41, 'A'.
    if (c >= U'a' && c <= U'z') {
      EXPECT_EQ(vxd::LedDisplay::segmentsFor(c), vxd::LedDisplay::segmentsFor(c - 32))
          << text.toStdString();
    }
  }
  EXPECT_GT(lit_pixels(QString(QChar(0xA3))), 15) << "pound sign";
  EXPECT_EQ(lit_pixels(QString(QChar(0x263A))), 0) << "a character the display lacks";
  EXPECT_EQ(lit_pixels(QStringLiteral(" ")), 0);

  // Letters and digits can be told apart among themselves, and the pound
  // sign from both.
  std::set<std::uint32_t> letters;
  // Equal patterns fall together in the set, so a size of 26 means no two letters look alike.
  // Digits have a separate set, which lets a letter share its shape with a digit, as O and 0 may.
  for (char32_t c = U'A'; c <= U'Z'; ++c) letters.insert(vxd::LedDisplay::segmentsFor(c));
  EXPECT_EQ(letters.size(), 26u);
  std::set<std::uint32_t> digits;
  for (char32_t c = U'0'; c <= U'9'; ++c) digits.insert(vxd::LedDisplay::segmentsFor(c));
  EXPECT_EQ(digits.size(), 10u);
  const std::uint32_t pound = vxd::LedDisplay::segmentsFor(U'\u00a3');
  EXPECT_EQ(letters.count(pound) + digits.count(pound), 0u);
  // Accented letters of a player's name show as their plain letters; a
  // letter with no plain form (a barred L) is not shown.
  const std::pair<char32_t, char32_t> accented[] = {
      {U'\u00e9', U'E'}, {U'\u00dc', U'U'}, {U'\u00f1', U'N'}, {U'\u0141', 0}};
  for (const auto& [letter, plain] : accented)
    EXPECT_EQ(vxd::LedDisplay::segmentsFor(letter),
              plain ? vxd::LedDisplay::segmentsFor(plain) : 0u)
        << static_cast<unsigned>(letter);
}

TEST_F(LedDisplayTest, BlinkFlashesTheLitSegmentsOnlyWhileOn) {
  led.setCaption("88");
  led.show();
  const QColor red(255, 0, 0);
  auto lit_now = [&] { return pixels_like(shot(led), led.cellRect(0), red, 12) > 15; };

  led.setBlink(true);
  EXPECT_TRUE(led.blink());
  bool seen_on = false;
  bool seen_off = false;
  // Each look files its result under one of the two flags, and the wait ends once both phases have
  // been seen.
  pump_until([&] {
    (lit_now() ? seen_on : seen_off) = true;
    return seen_on && seen_off;
  });
  EXPECT_TRUE(seen_on);
  EXPECT_TRUE(seen_off);

  led.setBlink(false);
  // Eight looks 80 ms apart, so a blink timer still running would have time to show a dark phase.
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(lit_now()) << "steady after blink is switched off";
    pump(80);
  }
}

TEST_F(LedDisplayTest, ABlinkSwitchedOnAndOffQuicklyStillFlashes) {
  led.setCaption("88");
  led.show();
  const QColor red(255, 0, 0);
  auto lit_now = [&] { return pixels_like(shot(led), led.cellRect(0), red, 12) > 15; };
  ASSERT_TRUE(lit_now());
  // No event is run between these calls: switching on must go dark at once, not at the first timer
  // tick, or a short blink would never be seen.
  led.setBlink(true);
  EXPECT_FALSE(lit_now());
  led.setBlink(false);
  EXPECT_TRUE(lit_now());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget, which still paints.
    return false;
  }
};

TEST_F(LedDisplayTest, RepaintsOnlyWhenSomethingChanges) {
  led.setCaption("  HELLO");
  led.show();
  // Lets the paints that follow show() pass before the counting starts.
  pump(100);
  PaintCounter counter;
  led.installEventFilter(&counter);

  // These setters are given the values already in force, so a repaint here would mean that a
  // setter does not compare before it updates.
  led.setCaption("  HELLO");
  led.setActiveColor(0x0000FF);
  led.setCharSpace(2);
  led.setBlink(false);
  led.setCells(27);
  pump(400);
  EXPECT_EQ(counter.paints, 0) << "no change, no timer: nothing to paint";

  led.setCaption("  HELLO!");
  EXPECT_TRUE(pump_until([&] { return counter.paints >= 1; })) << "a new caption was not painted";
  // One change may bring more than one paint, so the colour is checked against the count so far
  // and not against a fixed number.
  const int after_caption = counter.paints;
  led.setActiveColor(0x00FF00);
  EXPECT_TRUE(pump_until([&] { return counter.paints > after_caption; }))
      << "a new colour was not painted";
  led.removeEventFilter(&counter);
}

}  // namespace
