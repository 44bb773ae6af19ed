/*
 * Checks the store of painted pictures: the names it holds, their sizes at two pixel ratios, what
 * is drawn on them, painting in two stages and the swap to dollar reels. The fixture's tests share
 * one store painted at ratio 1 and reach it through a const reference; tests that change a store
 * or need another ratio build their own. Pictures are compared pixel by pixel where they must be
 * equal, and judged by counted hues or mean brightness where the drawing itself is in question.
 */
#include "desktop/picture_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qt_test_environment.h"

namespace {

// Every picture the boards ask for, with its logical size.
std::map<std::string, QSize> expected_pictures() {
  std::map<std::string, QSize> out;
  auto add = [&out](std::initializer_list<const char*> names, int w, int h) {
    for (const char* n : names) out[n] = QSize(w, h);
  };
  // The sixteen reel windows, three rows of 104 pixels high.
  add({"bps", "bcm", "bsm", "cbp", "cmp", "cpb", "mps", "msp", "pbs", "pcb", "psb", "psc", "sbc",
       "scp", "sms", "spc"},
      144, 312);
  // Dollar twins, the name with a 1 added. Twelve of the sixteen have one: bcm, bsm, sbc and sms
  // show no pound symbol, so their names have no p.
  add({"bps1", "cbp1", "cmp1", "cpb1", "mps1", "msp1", "pbs1", "pcb1", "psb1", "psc1", "scp1",
       "spc1"},
      144, 312);
  add({"effect1", "effect2", "effect3", "effect4"}, 144, 312);
  add({"startpiclight", "startpicdark"}, 93, 80);
  add({"holdpiclight", "holdpicdark", "cancelpiclight", "cancelpicdark", "stoppiclight",
       "stoppicdark", "nudgepiclight", "nudgepicdark"},
      82, 70);
  add({"nudgenowpiclight", "nudgenowpicdark"}, 88, 48);
  // Five lamps of 48 pixels one above the other make the height of 240.
  add({"nudge0", "nudge1", "nudge12", "nudge123", "nudge1234", "nudge12345", "nudge2", "nudge3",
       "nudge4", "nudge5"},
      88, 240);
  add({"title", "title2"}, 448, 68);
  add({"back"}, 794, 568);
  add({"transferpic"}, 19, 40);
  add({"sidepic1", "sidepic2", "sidepic3"}, 72, 57);
  add({"trailheldpic"}, 72, 56);
  add({"splash"}, 466, 58);
  for (const char* base : {"exchangepic", "cashpic", "featurepic", "collectpic", "shotspic",
                           "fstartpic", "fstoppic"}) {
    out[std::string(base) + "light"] = QSize(82, 67);
    out[std::string(base) + "dark"] = QSize(82, 67);
  }
  add({"hipiclight", "hipicdark", "lopiclight", "lopicdark"}, 49, 49);
  // The feature board's fixed artwork.
  add({"buttonbar"}, 800, 97);
  add({"elpic", "losegamblepic"}, 121, 33);
  add({"trt"}, 120, 192);
  add({"image1pic"}, 28, 257);
  add({"bombiconlight", "bombicondark"}, 40, 40);
  // The numbers run from 0 to 24, so boxlight25 serves below as a name the store must not know.
  for (int i = 0; i <= 24; ++i) {
    out["boxlight" + std::to_string(i)] = QSize(64, 59);
    out["boxdark" + std::to_string(i)] = QSize(64, 59);
  }
  for (int i = 1; i <= 6; ++i) out["dice" + std::to_string(i) + "pic"] = QSize(92, 92);
  for (int i = 1; i <= 4; ++i) out["spineffect" + std::to_string(i)] = QSize(92, 92);
  for (const char* base : {"exit", "return", "reset", "back", "score"}) {
    out[std::string(base) + "light"] = QSize(82, 35);
    out[std::string(base) + "dark"] = QSize(82, 35);
  }
  add({"wins_us"}, 308, 406);
  add({"wins"}, 308, 406);
  add({"reelstrip", "reelstrip1"}, 50, 541);
  add({"statsback"}, 369, 285);
  add({"hscoreback"}, 455, 442);
  add({"appicon", "statsicon"}, 32, 32);
  return out;
}

// One common format for both sides, since QImage's comparison also looks at the format. ARGB32
// keeps the transparency, which the brightness measure needs.
QImage image_of(const vxd::PictureStore& store, const std::string& name) {
  return store.picture(name).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Mean brightness (0..255) of the pixels, weighted by their opacity.
double mean_brightness(const QImage& img, const QRect& area) {
  double sum = 0;
  double weight = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = img.pixel(x, y);
      // A see-through pixel counts for as much as it covers: an opaque pixel of brightness 200
      // beside a fully clear one gives a mean of 200, not 100.
      const double a = qAlpha(c) / 255.0;
      sum += a * (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c));
      weight += a;
    }
  }
  // A wholly transparent area has no weight and gives 0 instead of a division by zero.
  return weight > 0 ? sum / weight : 0;
}

class PictureStoreTest : public ::testing::Test {
 protected:
  // Painted once for the whole suite, so a test that changed this store would change what the
  // later ones see.
  static void SetUpTestSuite() { store_ = new vxd::PictureStore(1.0); }
  static void TearDownTestSuite() {
    delete store_;
    store_ = nullptr;
  }
  static const vxd::PictureStore& store() { return *store_; }

 private:
  static vxd::PictureStore* store_;
};
vxd::PictureStore* PictureStoreTest::store_ = nullptr;

TEST_F(PictureStoreTest, HoldsExactlyTheNamedPicturesAtTheirLogicalSizes) {
  const auto expected = expected_pictures();
  const std::vector<std::string> names = store().names();
  const std::set<std::string> unique(names.begin(), names.end());
  // A repeated name vanishes in the set and makes it smaller than the list. Comparing the two sets
  // then shows missing names as well as extra ones.
  EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
  std::set<std::string> wanted;
  for (const auto& [name, size] : expected) wanted.insert(name);
  EXPECT_EQ(unique, wanted);
  for (const auto& [name, size] : expected) {
    ASSERT_TRUE(store().has(name)) << name;
    const QPixmap& pm = store().picture(name);
    ASSERT_FALSE(pm.isNull()) << name;
    EXPECT_EQ(pm.deviceIndependentSize().toSize(), size) << name;
    EXPECT_EQ(pm.size(), size) << name;
  }
}

TEST_F(PictureStoreTest, UnknownNamesGiveANullPicture) {
  // Near misses: an index past the last, a wrong capital, and a 1 added to a window that has no
  // dollar twin.
  for (const std::string name : {"", "nope", "bps2", "boxlight25", "Title", "bcm1"}) {
    EXPECT_FALSE(store().has(name)) << name;
    EXPECT_TRUE(store().picture(name).isNull()) << name;
  }
}

// Painted splash first, the banner is there before anything else is asked
// for, and the store then holds the very pictures of one painted at once,
// whichever question comes first.
TEST_F(PictureStoreTest, PaintedSplashFirstHoldsTheSamePicturesAsAtOnce) {
  const auto compare_all = [](const vxd::PictureStore& late) {
    // Both lists are sorted first, because the order of the names may differ between the two ways
    // of painting.
    std::vector<std::string> names = late.names();
    std::vector<std::string> wanted = store().names();
    std::sort(names.begin(), names.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(names, wanted);
    for (const std::string& name : wanted)
      EXPECT_EQ(image_of(late, name), image_of(store(), name)) << name;
  };
  {
    vxd::PictureStore late(1.0, vxd::PictureStore::Painting::splash_first);
    // Reading the splash must not set off the other pictures, which the next check confirms.
    EXPECT_EQ(image_of(late, "splash"), image_of(store(), "splash"));
    EXPECT_FALSE(late.complete()) << "painted before it was told to";
    late.paint_the_rest();
    // Compared straight after the order to paint, while the work may still be going on; complete()
    // is asked afterwards, when the comparison has needed every picture.
    compare_all(late);
    EXPECT_TRUE(late.complete());
  }
  {
    // A picture asked for by name waits for the painters.
    const vxd::PictureStore late(1.0, vxd::PictureStore::Painting::splash_first);
    // Nobody called paint_the_rest here, so the request itself has to get the picture painted,
    // even through a const store.
    EXPECT_EQ(image_of(late, "back"), image_of(store(), "back"));
    EXPECT_TRUE(late.complete());
    compare_all(late);
  }
  // One told to paint the rest and never asked is waited for as it goes.
  {
    vxd::PictureStore late(1.0, vxd::PictureStore::Painting::splash_first);
    // The block ends at once, so the store is destroyed while painting may still be under way.
    late.paint_the_rest();
  }
}

TEST(PictureStoreHiDpi, PaintsAtTheDevicePixelRatio) {
  const vxd::PictureStore store(2.0);
  const auto expected = expected_pictures();
  for (const auto& [name, size] : expected) {
    const QPixmap& pm = store.picture(name);
    ASSERT_FALSE(pm.isNull()) << name;
    EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), 2.0) << name;
    EXPECT_EQ(pm.deviceIndependentSize().toSize(), size) << name;
    // The device size doubles while the logical one stays: a reel window of 144 by 312 is painted
    // 288 by 624.
    EXPECT_EQ(pm.size(), size * 2) << name;
  }
}

// Tells the symbols apart by what dominates the middle of a reel row
// (kept clear of the trail-number badge at its lower right).
enum class Kind { cherry, melon, bell, rseven, bseven, bar, pound };

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::cherry:
      return "cherry";
    case Kind::melon:
      return "melon";
    case Kind::bell:
      return "bell";
    case Kind::rseven:
      return "rseven";
    case Kind::bseven:
      return "bseven";
    case Kind::bar:
      return "bar";
    case Kind::pound:
      return "pound";
  }
  return "?";
}

Kind classify(const QImage& window, int row) {
  // The row must be 0, 1 or 2. Row 1 looks at x 20 to 89 and y 114 to 197, which leaves out the
  // row's edges and the badge.
  const QRect area(20, row * 104 + 10, 70, 84);
  int red = 0, gold = 0, green = 0, blue = 0, purple = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = QColor::fromRgb(window.pixel(x, y)).toHsv();
      // Pale and dark pixels have no dependable hue, and greys have none at all, so they are not
      // counted.
      if (c.saturation() < 110 || c.value() < 60) continue;
      const int h = c.hue();
      // Red lies on both sides of hue 0. The hues between the bands, such as 18 to 29, count for
      // no colour, which keeps borderline pixels from tipping the result.
      if (h < 18 || h >= 340)
        ++red;
      else if (h >= 30 && h < 65)
        ++gold;
      else if (h >= 75 && h < 165)
        ++green;
      else if (h >= 200 && h < 250)
        ++blue;
      else if (h >= 260 && h < 320)
        ++purple;
    }
  }
  // The bar is black and white, with no more than a red pinstripe.
  if (red + gold + green + blue + purple < area.width() * area.height() / 12) return Kind::bar;
  // At this point at least 490 of the 5880 pixels, a twelfth, have a counted colour. On a tie the
  // first matching test below wins.
  const int top = std::max({red, gold, green, blue, purple});
  if (top == green) return Kind::melon;
  if (top == gold) return Kind::bell;
  if (top == blue) return Kind::bseven;
  if (top == purple) return Kind::pound;
  // Red: the cherries carry green stalks, the red seven a gold rim.
  return green > red / 20 ? Kind::cherry : Kind::rseven;
}

// The reel strip, position 1 first.
const Kind kStrip[16] = {Kind::bell,   Kind::pound,  Kind::bseven, Kind::bar,
                         Kind::cherry, Kind::melon,  Kind::pound,  Kind::rseven,
                         Kind::cherry, Kind::pound,  Kind::bar,    Kind::bseven,
                         Kind::melon,  Kind::rseven, Kind::pound,  Kind::cherry};
// Entry v - 1 names the window with strip position v on its middle row. The first, cbp, shows
// positions 16, 1 and 2 from top to bottom.
const char* const kWindowAt[16] = {"cbp", "bps", "psb", "sbc", "bcm", "cmp", "mps", "psc",
                                   "scp", "cpb", "pbs", "bsm", "sms", "msp", "spc", "pcb"};

TEST_F(PictureStoreTest, ReelWindowsShowTheStripAboveOnAndBelowTheLine) {
  for (const bool dollars : {false, true}) {
    for (int v = 1; v <= 16; ++v) {
      std::string name = kWindowAt[v - 1];
      if (dollars) {
        // Windows without the pound symbol have no twin. In the twins the dollar sign has to
        // classify as the pound does, by its purple.
        if (name.find('p') == std::string::npos) continue;
        name += "1";
      }
      const QImage img = image_of(store(), name);
      for (int row = 0; row < 3; ++row) {
        // Row 1 gives index v - 1, which is position v. Adding 16 keeps the top row of v = 1 from
        // going negative: 1 - 2 + 0 + 16 is 15, the strip's last symbol. At v = 16 the bottom row
        // wraps to index 0.
        const Kind want = kStrip[(v - 2 + row + 16) % 16];
        EXPECT_STREQ(kind_name(classify(img, row)), kind_name(want)) << name << " row " << row;
      }
    }
  }
}

// Pixels of the badge's yellow-orange in the lower right of a reel row.
int badge_pixels(const QImage& window, int row) {
  int n = 0;
  // A box of 32 by 32 pixels at x 94 to 125, clear of the area that classify reads.
  for (int y = row * 104 + 68; y < row * 104 + 100; ++y) {
    for (int x = 94; x < 126; ++x) {
      const QColor c = QColor::fromRgb(window.pixel(x, y)).toHsv();
      // Bright yellow-orange; the bottom row is in the drum's shadow.
      if (c.saturation() > 140 && c.value() > 110 && c.hue() >= 25 && c.hue() <= 58) ++n;
    }
  }
  return n;
}

TEST_F(PictureStoreTest, TrailNumbersAreOnEveryCopyOfTheirSymbolAndNowhereElse) {
  struct Case {
    const char* window;
    int row;
    bool badge;
  };
  // A symbol is followed through the windows that show it on the bottom, middle and top row, so a
  // badge lost in one row is found.
  const Case cases[] = {
      // Cherries of positions 5 and 9 (+3), and the plain one of 16.
      {"sbc", 2, true},
      {"bcm", 1, true},
      {"cmp", 0, true},
      {"psc", 2, true},
      {"scp", 1, true},
      {"cpb", 0, true},
      {"spc", 2, false},
      {"pcb", 1, false},
      {"cbp", 0, false},
      // Both bars (+1).
      {"psb", 2, true},
      {"sbc", 1, true},
      {"bcm", 0, true},
      {"cpb", 2, true},
      {"pbs", 1, true},
      {"bsm", 0, true},
      // The red seven of position 14 (+2) and the plain one of 8.
      {"sms", 2, true},
      {"msp", 1, true},
      {"spc", 0, true},
      {"mps", 2, false},
      {"psc", 1, false},
      {"scp", 0, false},
      // The dollar twins keep the badges.
      {"cmp1", 0, true},
      {"msp1", 1, true},
      {"pcb1", 1, false},
  };
  for (const Case& c : cases) {
    // The two limits lie apart on purpose: a count from 10 to 60 fails either way, so a badge half
    // drawn or a stray patch of its colour does not pass.
    const int n = badge_pixels(image_of(store(), c.window), c.row);
    if (c.badge)
      EXPECT_GT(n, 60) << c.window << " row " << c.row;
    else
      EXPECT_LT(n, 10) << c.window << " row " << c.row;
  }
  // The same symbol in the same row is the same picture wherever it stands.
  for (int row = 0; row < 3; ++row) {
    // Entry r is a window with the cherry of position 5 on row r, and the next list does the same
    // for position 9. Both carry the same badge, so the bands must match to the pixel.
    const char* five[] = {"cmp", "bcm", "sbc"};
    const char* nine[] = {"cpb", "scp", "psc"};
    const QRect band(0, row * 104, 144, 104);
    EXPECT_EQ(image_of(store(), five[row]).copy(band), image_of(store(), nine[row]).copy(band))
        << "row " << row;
  }
}

TEST(PictureStoreDollars, SwapReplacesExactlyTheTwelvePoundWindows) {
  vxd::PictureStore store(1.0);
  std::map<std::string, qint64> before;
  std::map<std::string, QImage> pound_images;
  // The cache key stays the same for copies of one pixmap and differs after a new painting, so it
  // shows whether a name still hands out the same picture.
  for (const std::string& name : store.names()) before[name] = store.picture(name).cacheKey();
  const std::set<std::string> twelve = {"bps", "cbp", "cmp", "cpb", "mps", "msp",
                                        "pbs", "pcb", "psb", "psc", "scp", "spc"};
  // The pixels are kept from before the swap, as the store no longer gives them under these names
  // afterwards.
  for (const std::string& name : twelve) pound_images[name] = image_of(store, name);

  store.swap_to_dollars();
  for (const std::string& name : store.names()) {
    if (twelve.count(name)) {
      // An equal key means that the plain name now hands out its twin's own pixmap. The pixel
      // check after it proves that the twin really looks different.
      EXPECT_EQ(store.picture(name).cacheKey(), store.picture(name + "1").cacheKey()) << name;
      EXPECT_NE(image_of(store, name), pound_images[name]) << name << " shows the same pixels";
    } else {
      EXPECT_EQ(store.picture(name).cacheKey(), before[name]) << name << " changed";
    }
  }
  // A second swap changes nothing more.
  store.swap_to_dollars();
  for (const std::string& name : twelve)
    EXPECT_EQ(store.picture(name).cacheKey(), store.picture(name + "1").cacheKey()) << name;
}

TEST_F(PictureStoreTest, LitLampsAreClearlyBrighterThanTheirDarkFaces) {
  int pairs = 0;
  for (const auto& [name, size] : expected_pictures()) {
    const auto at = name.find("light");
    if (at == std::string::npos) continue;
    // Replaces the word wherever it stands in the name: boxlight12 becomes boxdark12, with the
    // five letters skipped and the number kept.
    const std::string dark = name.substr(0, at) + "dark" + name.substr(at + 5);
    ASSERT_TRUE(store().has(dark)) << dark;
    const QImage lit_img = image_of(store(), name);
    const QImage dark_img = image_of(store(), dark);
    const double lit = mean_brightness(lit_img, lit_img.rect());
    const double off = mean_brightness(dark_img, dark_img.rect());
    EXPECT_GT(lit - off, 25.0) << name << " " << lit << " vs " << dark << " " << off;
    ++pairs;
  }
  // Without this the test would pass with nothing compared if no name held the word.
  EXPECT_GT(pairs, 0);
}

TEST_F(PictureStoreTest, NudgeWindowsLightExactlyTheirNumbers) {
  // The five lamps stand one above the other, 1 at the bottom.
  const QImage none = image_of(store(), "nudge0");
  // Lamp n's face, 4 pixels in from its 48-pixel slot. Lamp 1 starts at y 240 - 48 + 4 = 196 and
  // lamp 5 at y 4.
  auto cell = [](int n) { return QRect(4, 240 - n * 48 + 4, 80, 40); };
  for (const std::string name : {"nudge0", "nudge1", "nudge12", "nudge123", "nudge1234",
                                 "nudge12345", "nudge2", "nudge3", "nudge4", "nudge5"}) {
    const QImage img = image_of(store(), name);
    std::set<int> want;
    // The digits after "nudge" are the lamps that should be lit, so nudge123 wants 1, 2 and 3, and
    // nudge0 wants none.
    for (char ch : name.substr(5))
      if (ch != '0') want.insert(ch - '0');
    std::set<int> lit;
    for (int n = 1; n <= 5; ++n) {
      // Measured against the same lamp in nudge0, so the brightness of an unlit face cancels out.
      // More than 40 is lit, less than 1 either way is dark, and anything between fails.
      const double gain = mean_brightness(img, cell(n)) - mean_brightness(none, cell(n));
      if (gain > 40)
        lit.insert(n);
      else
        EXPECT_LT(std::abs(gain), 1.0) << name << " lamp " << n << " half lit";
    }
    EXPECT_EQ(lit, want) << name;
  }
}

TEST_F(PictureStoreTest, AnimationFramesAreAllDifferent) {
  for (const auto& frames :
       {std::vector<std::string>{"effect1", "effect2", "effect3", "effect4"},
        std::vector<std::string>{"spineffect1", "spineffect2", "spineffect3", "spineffect4"},
        std::vector<std::string>{"title", "title2"}}) {
    // Compares every pair in a group, not just neighbours, so a frame repeated later in the cycle
    // is caught too.
    for (std::size_t i = 0; i < frames.size(); ++i)
      for (std::size_t j = i + 1; j < frames.size(); ++j)
        EXPECT_NE(image_of(store(), frames[i]), image_of(store(), frames[j]))
            << frames[i] << " " << frames[j];
  }
}

TEST(PictureStoreGuides, WinGuideComesInBothCurrencies) {
  const vxd::PictureStore store(1.0);
  // The guides can be painted without a store, and those paintings must equal the ones the store
  // holds: true is wins_us, false is wins.
  const QImage dollars =
      vxd::paint_win_guide(true).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage pounds =
      vxd::paint_win_guide(false).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(dollars.size(), QSize(308, 406));
  EXPECT_EQ(dollars, image_of(store, "wins_us"));
  EXPECT_EQ(pounds, image_of(store, "wins"));
  EXPECT_NE(dollars, pounds);
  EXPECT_NE(image_of(store, "reelstrip"), image_of(store, "reelstrip1"));
  // The strip painted on its own takes its pixel ratio as an argument, so at 2 its 50 by 541
  // becomes 100 by 1082 device pixels.
  const QPixmap strip = vxd::paint_reel_guide_strip(false, 2.0);
  EXPECT_EQ(strip.deviceIndependentSize().toSize(), QSize(50, 541));
  EXPECT_EQ(strip.size(), QSize(100, 1082));
}

}  // namespace
