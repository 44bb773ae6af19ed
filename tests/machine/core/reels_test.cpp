/*
 * Checks the strip table and the operations that put its rows on show: restoring saved positions,
 * nudging, and choosing the window for a forced symbol. Rows run from 1 to 16, and each supplies a
 * picture, a win-line symbol and a trail number that must change together. A nudge also judges the
 * line and the trail numbers at once, without waiting for the clock.
 */
#include "machine/core/reels.h"

#include <map>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;
using ReelsTest = MachineFixture;

TEST(Strip, SymbolCountsAndNumbersMatchTheReel) {
  std::map<std::string, int> count;
  int numbered = 0;
  for (int v = 1; v <= 16; ++v) {
    ++count[kStrip[v].symbol];
    if (kStrip[v].number) ++numbered;
    // The window's middle letter is the win-line symbol's letter.
    const char mid = kStrip[v].picture[1];
    const std::string sym = kStrip[v].symbol;
    // Bell and bar share b, and both sevens fall through to s, so this check cannot tell those
    // apart.
    const char letter = sym == "bell" || sym == "bar" ? 'b'
                        : sym == "pound"              ? 'p'
                        : sym == "cherry"             ? 'c'
                        : sym == "melon"              ? 'm'
                                                      : 's';
    EXPECT_EQ(mid, letter) << v;
  }
  EXPECT_EQ(count["pound"], 4);
  EXPECT_EQ(count["cherry"], 3);
  EXPECT_EQ(count["bell"], 1);
  EXPECT_EQ(numbered, 5);
}

// Position 16 wraps to show row 1, while 4 shows row 5. The nudge counts from the saved 16, not
// from the row on show, and so lands on 15.
TEST_F(ReelsTest, RestoreShowsOneStepOnAndKeepsTheSavedPosition) {
  m.reel_pos[0] = 16;
  m.reel_pos[1] = 4;
  m.reel_pos[2] = 13;
  b.reels.restore_reels();
  EXPECT_EQ(b.reel1.picture, "cbp");
  EXPECT_EQ(m.line_symbol[0], "bell");
  EXPECT_EQ(b.reel2.picture, "bcm");
  EXPECT_EQ(b.reel_number[1], 3);
  EXPECT_EQ(b.reel3.picture, "msp");
  EXPECT_EQ(m.line_symbol[2], "rseven");
  EXPECT_EQ(b.reel_number[2], 2);
  EXPECT_EQ(m.reel_pos[0], 16);
  b.nudges.nudges = 1;
  b.reels.nudge_reel(1);
  EXPECT_EQ(m.reel_pos[0], 15);
  EXPECT_EQ(b.reel1.picture, "spc");
}

// One step on from 0 would be a valid row, but the saved position itself is tested, and the stale
// number 3 is cleared.
TEST_F(ReelsTest, ASavedPositionOffTheStripLeavesTheLoadPicture) {
  b.reel2.picture = "msp";
  m.reel_pos[1] = 0;
  b.reel_number[1] = 3;
  b.reels.restore_reels();
  EXPECT_EQ(b.reel2.picture, "msp");
  EXPECT_EQ(m.line_symbol[1], "");
  EXPECT_EQ(b.reel_number[1], 0);
}

TEST_F(ReelsTest, NudgeStepsDownWrapsAndFeedsTheTrail) {
  show(1, 1);
  b.nudges.nudges = 2;
  b.reels.nudge_reel(1);
  EXPECT_EQ(m.reel_pos[0], 16);
  EXPECT_EQ(b.reel1.picture, "pcb");
  EXPECT_EQ(m.line_symbol[0], "cherry");
  EXPECT_EQ(b.reel_number[0], 0);

  show(2, 6);
  b.trail.trail_pos = 1;
  b.reels.nudge_reel(2);
  EXPECT_EQ(b.reel2.picture, "bcm");
  EXPECT_EQ(b.reel_number[1], 3);
  // Reel 2 moves from 6 to 5, whose number 3 is added to the trail: 1 + 3 = 4.
  EXPECT_EQ(b.trail.trail_pos, 4);
  EXPECT_EQ(b.nudges.nudges, 0);
  EXPECT_TRUE(b.trail.numbers2.enabled());
}

// Row 5 carries a trail number, but the win takes precedence over it.
TEST_F(ReelsTest, ANudgeThatLinesUpCherriesWinsAndSkipsTheTrail) {
  show(1, 5);
  show(2, 9);
  show(3, 6);
  b.nudges.nudges = 1;
  b.reels.nudge_reel(3);
  EXPECT_FLOAT_EQ(m.win, 2.0f);
  EXPECT_TRUE(b.entry.feature_start.enabled());
  EXPECT_FALSE(b.trail.numbers2.enabled());
}

TEST(SpinInWindows, ShowTheForcedSymbolOnTheLine) {
  for (const char* symbol : {"cherry", "bell", "rseven", "bseven", "pound", "melon", "bar"}) {
    for (int reel = 1; reel <= 3; ++reel) {
      const std::string window = spin_in_window(reel, symbol);
      int row = 0;
      for (int v = 1; v <= 16; ++v)
        if (window == kStrip[v].picture) row = v;
      // Row 0 means no match; stopping here keeps it from being used as an index.
      ASSERT_NE(row, 0) << window;
      EXPECT_EQ(kStrip[row].symbol, std::string(symbol)) << reel;
    }
  }
  EXPECT_EQ(spin_in_window(1, ""), nullptr);
}

}  // namespace
}  // namespace vx
