/*
 * Runs scripted feature spins on the machine fixture and checks where the reels land, what is paid
 * and how long each reel turns. A test sets the award and pick, start_spin begins with reel 1, and
 * time is advanced in 40 ms ticks while the reels stop one after another. After the last stop the
 * wintobank timer is enabled. Tests disable it beforehand, so finding it on proves that this spin
 * ran to its end.
 */
#include "machine/core/feature_results.h"

#include <algorithm>
#include <string>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

struct ScriptedSpinTest : MachineFixture {
  FeatureResults& r = b.results;

  void SetUp() override {
    MachineFixture::SetUp();
    b.play.spin_step = 1;  // as every finished spin leaves it
  }
  // Sets the pick the way the feature does and lets the spin run its course.
  void spin(const std::string& award, int pick, Millis run = 3 * 5 * 40) {
    // The pickawin award has a pick field of its own, while the other awards share spin_pick. The
    // pick must be in place before start_spin.
    m.award = award;
    (award == "pickawin" ? r.pickawin_pick : r.spin_pick) = static_cast<std::int16_t>(pick);
    r.start_spin();
    // The default run is 600 ms: three reels in turn, five ticks each. It is enough for the fast
    // speed but not for the slow one, which needs nine ticks a reel.
    advance(run);
  }
  // sounds() returns what was played since its last call, so asking here also empties the list.
  int heard(const std::string& wav) {
    const auto s = sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), "sound " + wav));
  }
};

// `windows` holds the reel pictures and `symbols` what counts on the win line. Both are checked
// because similar pictures stand for different symbols: psc goes with rseven, psb with bseven.
struct ResultRow {
  const char* award;
  int pick;
  const char* windows[3];
  const char* symbols[3];
  float prize;
};

// Every row of the four tables, as the reels show it when they have stopped.
constexpr ResultRow kRows[] = {
    {"luckysevens", 1, {"psc", "msp", "psb"}, {"rseven", "rseven", "bseven"}, 1.6f},
    {"luckysevens", 2, {"psb", "psb", "bsm"}, {"bseven", "bseven", "bseven"}, 4.0f},
    {"luckysevens", 3, {"psc", "msp", "psc"}, {"rseven", "rseven", "rseven"}, 8.0f},
    {"winstreak", 1, {"bps", "mps", "spc"}, {"pound", "pound", "pound"}, 1.0f},
    {"winstreak", 2, {"bcm", "pcb", "scp"}, {"cherry", "cherry", "cherry"}, 2.0f},
    {"winstreak", 3, {"cmp", "cmp", "cmp"}, {"melon", "melon", "melon"}, 3.0f},
    {"winstreak", 4, {"psb", "psb", "bsm"}, {"bseven", "bseven", "bseven"}, 4.0f},
    {"winstreak", 5, {"pbs", "sbc", "pbs"}, {"bar", "bar", "bar"}, 5.0f},
    {"winstreak", 6, {"pbs", "sbc", "pbs"}, {"bar", "bar", "bar"}, 5.0f},
    {"winstreak", 7, {"msp", "msp", "msp"}, {"rseven", "rseven", "rseven"}, 8.0f},
    {"pickawin", 1, {"bps", "mps", "spc"}, {"pound", "pound", "pound"}, 1.0f},
    {"pickawin", 2, {"bcm", "pcb", "scp"}, {"cherry", "cherry", "cherry"}, 2.0f},
    {"pickawin", 3, {"cmp", "cmp", "cmp"}, {"melon", "melon", "melon"}, 3.0f},
    {"pickawin", 4, {"psb", "psb", "bsm"}, {"bseven", "bseven", "bseven"}, 4.0f},
    {"pickawin", 5, {"pbs", "sbc", "pbs"}, {"bar", "bar", "bar"}, 5.0f},
    {"pickawin", 6, {"pbs", "sbc", "pbs"}, {"bar", "bar", "bar"}, 5.0f},
    {"pickawin", 7, {"msp", "msp", "msp"}, {"rseven", "rseven", "rseven"}, 8.0f},
    {"winspins", 1, {"bps", "cpb", "mps"}, {"pound", "pound", "pound"}, 1.0f},
    {"winspins", 2, {"scp", "bcm", "scp"}, {"cherry", "cherry", "cherry"}, 2.0f},
    {"winspins", 3, {"cmp", "sms", "cmp"}, {"melon", "melon", "melon"}, 3.0f},
    {"winspins", 4, {"psb", "psb", "psb"}, {"bseven", "bseven", "bseven"}, 6.0f},
    {"winspins", 5, {"sbc", "sbc", "pbs"}, {"bar", "bar", "bar"}, 5.0f},
    {"winspins", 6, {"sbc", "sbc", "pbs"}, {"bar", "bar", "bar"}, 5.0f},
    {"winspins", 7, {"psc", "psc", "psc"}, {"rseven", "rseven", "rseven"}, 8.0f},
    {"winspins", 8, {"cbp", "cbp", "cbp"}, {"bell", "bell", "bell"}, 15.0f},
};

TEST_F(ScriptedSpinTest, EachPickLandsOnItsLineAndPaysItsOwnPrize) {
  for (const ResultRow& row : kRows) {
    const std::string why = std::string(row.award) + " pick " + std::to_string(row.pick);
    // The reels start at 5, 6 and 7, so a landing that overwrote the stored position would show. A
    // scripted result changes the picture and the line symbol but leaves reel_pos and the stop's
    // number alone.
    for (int n = 1; n <= 3; ++n) b.reels.show_position(n, 4 + n);
    m.win = 0;
    m.winspins_left = 1;
    m.pickawin_spins = 0;
    b.bank.wintobank.disable();
    // Empties the sound list, so the three reel stops counted below belong to this row.
    sounds();
    spin(row.award, row.pick);

    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(b.reel(n + 1).picture, row.windows[n]) << why << " reel " << n + 1;
      EXPECT_EQ(m.line_symbol[n], row.symbols[n]) << why << " reel " << n + 1;
      EXPECT_EQ(m.reel_pos[n], 5 + n) << why << ": the stored stop stays";
      EXPECT_EQ(b.reel_number[n], kStrip[static_cast<std::size_t>(5 + n)].number) << why;
    }
    EXPECT_FLOAT_EQ(m.win, row.prize) << why;
    EXPECT_TRUE(b.bank.wintobank.enabled()) << why;
    EXPECT_FALSE(b.entry.feature_start.enabled()) << why << ": no result goes to the win table";
    EXPECT_EQ(heard("reelstop.wav"), 3) << why;
  }
}

TEST_F(ScriptedSpinTest, PickAWinWithoutARowLeavesTheReelsAndTheWinAsTheyWere) {
  // Pick 7 leaves msp and rseven on the three reels. Picks for pickawin end at 7, so pick 8 has no
  // row, and these same pictures must return once the blur is over.
  spin("pickawin", 7);
  m.pickawin_spins = 0;
  b.bank.wintobank.disable();
  m.win = 8;
  spin("pickawin", 8, 40);
  EXPECT_EQ(b.reel1.picture, "effect1") << "the reels spin as for any pick";
  advance(3 * 5 * 40);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(b.reel(n).picture, "msp") << "no blur is left on reel " << n;
    EXPECT_EQ(m.line_symbol[n - 1], "rseven");
  }
  EXPECT_FLOAT_EQ(m.win, 8);
  EXPECT_TRUE(b.bank.wintobank.enabled()) << "the feature goes on as after any pick";
}

// Ticks each reel spins: fast five, slow nine, random a draw per reel at the
// fourth tick, with a 3 taking the short spin.
TEST_F(ScriptedSpinTest, EachReelSpinsFiveTicksFastNineSlowAndRandomMixesThem) {
  struct Case {
    std::int16_t speed;
    std::vector<int> draws;
    int ticks[3];
  } cases[] = {
      {1, {}, {5, 5, 5}},        {2, {}, {9, 9, 9}},        {3, {3, 3, 3}, {5, 5, 5}},
      {3, {1, 2, 1}, {9, 9, 9}}, {3, {3, 2, 3}, {5, 9, 5}},
  };
  for (const Case& c : cases) {
    m.reel_speed = c.speed;
    draws(c.draws);
    b.bank.wintobank.disable();
    spin("luckysevens", 3, 0);
    for (int n = 1; n <= 3; ++n) {
      Timer& t = n == 1 ? r.spinreel1 : n == 2 ? r.spinreel2 : r.spinreel3;
      ASSERT_TRUE(t.enabled()) << "speed " << c.speed << " reel " << n;
      // Goes to one tick before the end and then over it: 160 + 40 ms for five ticks, 320 + 40 ms
      // for nine. A reel's timer starts when the reel before it stops, so the checks follow on
      // without a gap, and 5, 9, 5 takes 760 ms in all.
      advance(40 * (c.ticks[n - 1] - 1));
      EXPECT_TRUE(t.enabled()) << "speed " << c.speed << " reel " << n;
      advance(40);
      EXPECT_FALSE(t.enabled()) << "speed " << c.speed << " reel " << n;
    }
    EXPECT_TRUE(b.bank.wintobank.enabled()) << "speed " << c.speed;
    EXPECT_EQ(m.random.pending(), 0u) << "speed " << c.speed;
    EXPECT_EQ(b.play.spin_step, 1);
  }
}

TEST_F(ScriptedSpinTest, TheReelsBlurInThePhasesOfAPlaysSpin) {
  spin("winstreak", 1, 40);
  EXPECT_EQ(b.reel1.picture, "effect1");
  EXPECT_EQ(b.reel2.picture, "effect2");
  EXPECT_EQ(b.reel3.picture, "effect3");
  // The blur phase moves down by one as the turn passes on: reel 2 goes from effect2 to effect1
  // and reel 3 from effect3 to effect2.
  advance(4 * 40 + 40);  // reel 1 stops, reel 2's first tick
  EXPECT_EQ(b.reel1.picture, "bps");
  EXPECT_EQ(b.reel2.picture, "effect1");
  EXPECT_EQ(b.reel3.picture, "effect2");
  advance(4 * 40 + 40);
  EXPECT_EQ(b.reel2.picture, "mps");
  EXPECT_EQ(b.reel3.picture, "effect1");
}

TEST_F(ScriptedSpinTest, WinStreakAddsEachPrizeToItsTotal) {
  b.winstreak_total = 0;
  // These picks pay 4, 2 and 8, which makes the 14 below.
  for (int pick : {4, 2, 7}) {
    b.bank.wintobank.disable();
    spin("winstreak", pick);
  }
  EXPECT_FLOAT_EQ(b.winstreak_total, 14);
}

}  // namespace
}  // namespace vx
