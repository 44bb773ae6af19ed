/*
 * Exercises whole plays through the shared fixture: a start press takes the stake, the reels stop
 * in turn, and the line then leads to a win, a trail move or a hold offer. Tests script the random
 * numbers with draws() before pressing start, because the machine takes them in order as the clock
 * advances. A later check that none are pending shows that every scripted number was used. Some
 * tests set the reels by hand and call check_win or check_trail_numbers directly, to look at one
 * step without a spin.
 */
#include "machine/core/play_cycle.h"

#include "machine/core/win_line.h"
#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;
using PlayCycleTest = MachineFixture;

// A play costs 1 credit and is worth 0.25 in money, split at the press over three banks: 0.04 +
// 0.16 + 0.05 = 0.25. A tick is 40 on the clock, so reel 1 stops after (1 + 4) * 40 = 200, and
// reels 2 and 3 each 4 * 40 = 160 after the reel before.
TEST_F(PlayCycleTest, PaidPlayTakesTheStakeAndStopsReelsLeftToRight) {
  draws({5, 9, 1, 6});  // cherry, cherry, bell; then the hold offer
  b.play.press_start();
  EXPECT_FALSE(b.start.enabled);
  EXPECT_EQ(b.start.picture, "startpiclight");
  EXPECT_FLOAT_EQ(b.credits, 19);
  EXPECT_FLOAT_EQ(m.streak_bank, 0.04f);
  EXPECT_FLOAT_EQ(m.win_bank, 0.16f);
  EXPECT_FLOAT_EQ(m.reserve_bank, 0.05f);
  EXPECT_FLOAT_EQ(m.money_in, 100) << "money in counts the play only once it is complete";
  // Fast reels: one idle tick on the first spin of a run, then four a reel.
  advance(199);
  EXPECT_EQ(b.reel1.picture, "effect3");
  advance(1);
  EXPECT_EQ(m.reel_pos[0], 5);
  EXPECT_EQ(b.reel1.picture, "bcm");
  EXPECT_TRUE(b.play.reelspin2.enabled());
  advance(160);
  EXPECT_EQ(m.reel_pos[1], 9);
  advance(160);
  EXPECT_EQ(m.reel_pos[2], 1);
  EXPECT_EQ(m.line_symbol[2], "bell");
  EXPECT_FLOAT_EQ(m.money_in, 100.25f);
  EXPECT_FLOAT_EQ(m.payout_pct, static_cast<float>(80.0 / 100.25 * 100));
  EXPECT_EQ(b.trail.trail_pos, 6) << "both cherries carry 3";
  EXPECT_TRUE(b.start.enabled);
  EXPECT_EQ(m.random.pending(), 0u);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound start.wav", "sound reelstop.wav",
                                                "sound reelstop.wav", "sound reelstop.wav"}));
}

TEST_F(PlayCycleTest, SlowReelsSpinEightTicksAndRandomDrawsUntilThree) {
  m.reel_speed = 2;
  // Starting at step 1 leaves out the idle tick, so reel 1 takes exactly 8 * 40 = 320.
  b.play.spin_step = 1;
  draws({2, 2, 2, 6});
  b.play.press_start();
  advance(8 * 40 - 1);
  EXPECT_TRUE(b.play.reelspin1.enabled());
  advance(1);
  EXPECT_FALSE(b.play.reelspin1.enabled());

  settle();
  m.reel_speed = 3;
  // Reel 1 draws its speed twice before the stop; reels 2 and 3 at once.
  draws({1, 2, 3, 4, 3, 7, 3, 10, 6});
  // After the 1 and the 2, each reel takes a pair: a 3 that ends its speed drawing, then its stop.
  // That gives 3 4, 3 7 and 3 10, and leaves the 6 for the hold offer.
  b.play.press_start();
  advance(4 * 40);
  EXPECT_EQ(m.reel_pos[0], 4);
  settle();
  EXPECT_EQ(m.reel_pos[1], 7);
  EXPECT_EQ(m.reel_pos[2], 10);
  EXPECT_EQ(m.random.pending(), 0u);
}

// One row of the refusal table. The draws must include the refused stops, since each uses up a
// number. Rows that end on a winning line have no closing number, because no hold offer is drawn
// after them.
struct RefusalCase {
  const char* name;
  bool held[3];
  int held_positions[3];  // 0: reel spins
  std::int16_t pair_holds;
  std::vector<int> draws;  // stops of the spinning reels, then the hold offer
  int final_positions[3];
};

class RefusedResults : public MachineFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedResults, ThreeOfAKindIsDrawnAgainUnlessARuleLetsItStand) {
  const RefusalCase& c = GetParam();
  for (int n = 1; n <= 3; ++n) {
    if (!c.held[n - 1]) continue;
    show(n, c.held_positions[n - 1]);
    hold(n);
  }
  b.holds.pair_holds = c.pair_holds;
  b.play.spin_step = 1;
  draws(c.draws);
  b.play.press_start();
  settle();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(m.reel_pos[n - 1], c.final_positions[n - 1]) << n;
  // The final positions alone would not show how often a reel was redrawn; an empty queue does. In
  // pair_on_2_3 the 5 and the 9 are refused, 3 stands and 6 goes to the offer.
  EXPECT_EQ(m.random.pending(), 0u);
}

// Positions 5, 9 and 16 are cherries and 2, 7 and 10 are pounds. In none_held the 10 would
// complete three pounds, so it is dropped and the 3 stands.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedResults,
    ::testing::Values(
        // Held bells on reels 1 and 2: reel 3 may not bring the third bell.
        RefusalCase{"pair_on_1_2", {true, true, false}, {1, 1, 0}, 0, {1, 2, 6}, {1, 1, 2}},
        // ...unless the pair streak has reached three.
        RefusalCase{"streak_of_three", {true, true, false}, {1, 1, 0}, 3, {1}, {1, 1, 1}},
        // Held pair on reels 2 and 3: reel 1 is redrawn.
        RefusalCase{"pair_on_2_3", {false, true, true}, {0, 5, 9}, 0, {5, 9, 3, 6}, {3, 5, 9}},
        // Reel 3 held, reels 1 and 2 spin: no rule applies.
        RefusalCase{"reel3_held", {false, false, true}, {0, 0, 9}, 0, {5, 16}, {5, 16, 9}},
        // Nothing held: three of a kind is redrawn on reel 3.
        RefusalCase{"none_held", {false, false, false}, {0, 0, 0}, 0, {2, 7, 10, 3, 6}, {2, 7, 3}},
        // Mixed sevens are never refused.
        RefusalCase{"mixed_sevens", {false, false, false}, {0, 0, 0}, 0, {8, 3, 14}, {8, 3, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no reel to spin, the play is over after a single tick, yet it still costs a credit and
// counts as money in. The trail moves from 2 to 2 + 3 * 1 = 5.
TEST_F(PlayCycleTest, AllReelsHeldSpinsNothingButAddsTheNumbersAgain) {
  for (int n = 1; n <= 3; ++n) {
    show(n, 4);  // bars, +1 each
    hold(n);
  }
  b.trailheld.visible = true;
  b.trail.trail_pos = 2;
  draws({6});
  b.play.press_start();
  EXPECT_FLOAT_EQ(b.credits, 19);
  advance(40);
  EXPECT_EQ(b.trail.trail_pos, 5);
  EXPECT_FLOAT_EQ(m.money_in, 100.25f);
  EXPECT_EQ(b.holds.hold_offer, "no") << "the offer draw of 6 at 80% offers nothing";
}

TEST_F(PlayCycleTest, LastCreditLeavesStartDarkAndWakesAttract) {
  b.credits = 1;
  // Turned off first, so that finding it on later proves the end of the play started it.
  b.attract.startattract.disable();
  // All three numbers are stops; the 6 is reel 3's position here, not an offer draw.
  draws({2, 3, 6});
  b.play.press_start();
  settle();
  EXPECT_FLOAT_EQ(b.credits, 0);
  EXPECT_FALSE(b.start.enabled);
  EXPECT_EQ(b.start.picture, "startpicdark");
  EXPECT_TRUE(b.attract.startattract.enabled());
  EXPECT_EQ(m.random.pending(), 0u) << "no hold offer without credits";
}

TEST_F(PlayCycleTest, StartWithoutCreditsOnlyLightsAndLocksTheButton) {
  b.credits = 0.1f;
  b.play.press_start();
  EXPECT_FALSE(b.start.enabled);
  EXPECT_EQ(b.start.picture, "startpiclight");
  EXPECT_FALSE(b.play.reelspin1.enabled());
  EXPECT_TRUE(sounds().empty());
}

TEST_F(PlayCycleTest, LosingNumbersStartTheLampRunOrHideTheHeldSign) {
  b.reel_number[1] = 3;
  b.trail.trail_pos = 3;
  b.play.check_trail_numbers();
  EXPECT_EQ(b.trail.trail_target, 3);
  EXPECT_TRUE(b.trail.numbers2.enabled());

  // Cleared by hand, so that the second check alone decides whether the timer runs. Reel 1 still
  // shows a number, but with a spin-in armed no lamp run starts.
  b.trail.numbers2.disable();
  b.reel_number[1] = 0;
  b.reel_number[0] = 1;
  b.holds.spin_in_armed = "true";
  b.trailheld.visible = true;
  b.play.check_trail_numbers();
  EXPECT_FALSE(b.trail.numbers2.enabled());
  EXPECT_FALSE(b.trailheld.visible);
}

// The mixed sevens appear in all six orders, 2 * 2 * 2 less the two single-colour lines. The
// capitalised Bell row pins that names match by exact case.
TEST(PrizeTable, EveryLine) {
  struct Case {
    const char* r[3];
    float prize;  // 0: pays nothing
  } cases[] = {
      {{"bell", "bell", "bell"}, 15.0f},
      {{"rseven", "rseven", "rseven"}, 8.0f},
      {{"bseven", "bseven", "bseven"}, 6.0f},
      {{"bar", "bar", "bar"}, 5.0f},
      {{"melon", "melon", "melon"}, 4.0f},
      {{"cherry", "cherry", "cherry"}, 2.0f},
      {{"pound", "pound", "pound"}, 1.0f},
      {{"rseven", "bseven", "rseven"}, 1.6f},
      {{"bseven", "bseven", "rseven"}, 1.6f},
      {{"rseven", "rseven", "bseven"}, 1.6f},
      {{"rseven", "bseven", "bseven"}, 1.6f},
      {{"bseven", "rseven", "rseven"}, 1.6f},
      {{"bseven", "rseven", "bseven"}, 1.6f},
      {{"cherry", "cherry", "bell"}, 0},
      {{"", "", ""}, 0},
      {{"rseven", "bseven", "bar"}, 0},
      {{"Bell", "bell", "bell"}, 0},
  };
  for (const auto& c : cases) {
    auto prize = prize_for_line(c.r[0], c.r[1], c.r[2]);
    // A losing line must give an empty optional, not a prize of 0. For the others, value_or(-1)
    // turns a missing prize into a plain mismatch.
    if (c.prize == 0)
      EXPECT_FALSE(prize) << c.r[0] << c.r[1] << c.r[2];
    else
      EXPECT_EQ(prize.value_or(-1), c.prize) << c.r[0] << c.r[1] << c.r[2];
  }
}

TEST_F(PlayCycleTest, CheckWinOnlySetsTheMeterAndStartsTheHandOver) {
  m.win = 0;
  for (int n = 1; n <= 3; ++n) show(n, n == 1 ? 5 : n == 2 ? 9 : 16);
  b.holds.pair_holds = 2;
  b.play.check_win();
  EXPECT_FLOAT_EQ(m.win, 2.0f);
  EXPECT_EQ(b.holds.pair_holds, 0);
  EXPECT_EQ(m.board_mode, "hilo");
  EXPECT_TRUE(b.entry.feature_start.enabled());
  // A bell on reel 3 breaks the cherry line. The meter is not cleared by a losing check, so
  // callers cannot rely on check_win to reset it.
  show(3, 1);
  b.play.check_win();
  EXPECT_FLOAT_EQ(m.win, 2.0f) << "a losing line leaves the meter as it was";
}

TEST_F(PlayCycleTest, AStartPressWhileASpinACountOrAHandOverRunsChangesNothing) {
  // Other rooms may enable start before such a sequence has ended (the last
  // nudge used during the hand-over, for one); the press must not begin a play.
  for (Timer* running : {&b.play.reelspin3, &b.bank.wintobank, &b.entry.feature_start}) {
    // One timer runs per pass, so each is shown to block the press by itself. Start is enabled by
    // hand so that a closed button cannot be the reason.
    running->enable();
    b.start.enabled = true;
    m.win = 0.4f;
    b.play.press_start();
    EXPECT_FLOAT_EQ(b.credits, 20) << running->name();
    EXPECT_FLOAT_EQ(m.win, 0.4f) << running->name();
    EXPECT_FALSE(b.play.reelspin1.enabled()) << running->name();
    EXPECT_TRUE(sounds().empty()) << running->name();
    running->disable();
  }
  b.play.press_start();
  EXPECT_FLOAT_EQ(b.credits, 19) << "once they have ended the press plays";
}

TEST_F(PlayCycleTest, SpaceRunsStartThenStopperInTheSameKeyPress) {
  b.stopper_button.enabled = true;
  // Any value other than 150 would do; it makes the change by the stopper press visible.
  b.stopper.bonus_timer.set_interval(500);
  draws({2, 3, 4, 6});
  m.key(keys::kSpace);
  EXPECT_TRUE(b.play.reelspin1.enabled());
  EXPECT_EQ(b.stopper.bonus_timer.interval(), 150) << "the stopper press ran too";
}

}  // namespace
}  // namespace vx
