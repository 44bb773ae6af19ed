/*
 * Checks a trail bonus from its award to the first selection, and the lamp run that pays out a
 * boost. An award either flashes an introduction and hands over to the stopper's selection timer,
 * or is refused while a win or the number runner is in the way. Random results are queued with
 * draws() before the step that takes them, and advance() moves the clock, so each expectation
 * belongs to an exact tick.
 */
#include "machine/trail/bonus.h"

#include "machine/trail/trail_fixture.h"

namespace vx {
namespace {

using testing::TrailFixture;
using BonusTest = TrailFixture;

constexpr const char* kBonus = "     *  B O N U S  *";
constexpr const char* kSuper = "  *  TRUE SKILL BONUS  *";

struct IntroCase {
  const char* name;
  int r;              // the award's draw
  std::int16_t step;  // bonus_intro_step before the award: 0 only after load
  bool super;
};

class Introduction : public TrailFixture, public ::testing::WithParamInterface<IntroCase> {};

// The introduction ticks every 100 ms. From step 1 it goes through eight captions and hands over
// on the ninth tick, 900 ms after the award; from step 0 it needs ten ticks, or 1000 ms.
TEST_P(Introduction, FlashesItsTextThenStartsTheSelection) {
  const IntroCase& c = GetParam();
  trail_at(4);
  b.trailheld.visible = true;
  b.stopper_button.enabled = true;  // left live by a trail climber
  b.holds.hold_offer = "yes";
  b.holds.reel_held[1] = "yes";
  b.nudges.nudges = 3;
  // Any interval other than 40 will do here: the check after the award then proves that the award
  // itself sets it.
  t.games.trailskill.set_interval(130);
  t.bonus.bonus_intro_step = c.step;
  draws({c.r});
  t.bonus.award_trail_bonus();

  EXPECT_FALSE(b.start.enabled);
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_EQ(b.nudges.nudges, 0);
  EXPECT_EQ(t.games.trailskill.interval(), 40);
  EXPECT_EQ(b.stopper_button.enabled, !c.super);
  EXPECT_TRUE(played(sounds(), c.super ? "okeydoke.wav" : "bonus.wav"));

  // Blank on odd steps, the text on even ones; the step 0 after load only
  // advances, so that introduction is one tick longer.
  const std::string text = c.super ? kSuper : kBonus;
  std::vector<std::string> want;
  if (c.step == 0) want.push_back(b.displayline.caption);
  for (int step = 1; step <= 8; ++step) want.push_back(step % 2 ? "" : text);
  for (std::size_t i = 0; i < want.size(); ++i) {
    // A stray kind is planted before each tick, and the introduction must put it back to 1, so
    // that a press before the first selection tick finds kind 1.
    b.stopper.bonus_kind = 7;
    advance(100);
    EXPECT_EQ(b.displayline.caption, want[i]) << "tick " << i + 1;
    EXPECT_EQ(b.stopper.bonus_kind, 1);
    EXPECT_FALSE(b.stopper.bonus_timer.enabled());
  }
  advance(100);
  EXPECT_TRUE(b.stopper.bonus_timer.enabled());
  EXPECT_TRUE(b.stopper_button.enabled);
  EXPECT_FALSE(t.bonus.start_bonus.enabled());
  EXPECT_FALSE(t.bonus.start_superbonus.enabled());
  EXPECT_EQ(t.bonus.bonus_intro_step, 1);
  // The ordinary bonus releases the holds, the super bonus keeps them.
  EXPECT_EQ(b.holds.reel_held[1], c.super ? "yes" : "no");
  EXPECT_EQ(b.holds.hold_offer, c.super ? "yes" : "no");

  const int selection = c.super ? 500 : 150;
  EXPECT_EQ(b.stopper.bonus_timer.interval(), selection);
  draws({6});
  // One millisecond short of the interval the introduction's text still stands; the last
  // millisecond takes the queued 6, whose text is SUPER BOOST.
  advance(selection - 1);
  EXPECT_EQ(b.displayline.caption, text);
  advance(1);
  EXPECT_EQ(b.displayline.caption, "     * SUPER BOOST *");
}

INSTANTIATE_TEST_SUITE_P(Table, Introduction,
                         ::testing::Values(IntroCase{"ordinary_r1", 1, 1, false},
                                           IntroCase{"ordinary_r9", 9, 1, false},
                                           IntroCase{"ordinary_first_after_load", 5, 0, false},
                                           IntroCase{"super_r10", 10, 1, true},
                                           IntroCase{"super_first_after_load", 10, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusTest, NoBonusWhileAWinIsPendingOrTheNumberRunnerRunsButNudgesAreStillWithdrawn) {
  for (int refusal = 0; refusal < 2; ++refusal) {
    trail_at(4);
    b.start.enabled = true;
    b.nudges.nudges = 2;
    if (refusal == 0)
      m.win = 2.0f;
    else
      t.games.numberrun.enable();
    draws({10});
    t.bonus.award_trail_bonus();
    EXPECT_EQ(m.random.pending(), 0u) << "the draw is taken first";
    EXPECT_EQ(b.nudges.nudges, 0);
    EXPECT_TRUE(b.start.enabled);
    EXPECT_FALSE(t.bonus.start_bonus.enabled());
    EXPECT_FALSE(t.bonus.start_superbonus.enabled());
    // Both obstacles are cleared, so that the second pass is refused by the number runner alone
    // and not by a leftover win.
    m.win = 0;
    t.games.numberrun.disable();
  }
}

struct BoostCase {
  std::int16_t boost;
  std::vector<std::string> ticks;  // lamps after each 200 ms tick
};

class BoostRun : public TrailFixture, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostRun, LightsTheLampsAboveBonusOneATick) {
  const BoostCase& c = GetParam();
  trail_at(4);
  b.start.enabled = false;
  b.stopper.boost_amount = c.boost;
  // The position is already at its goal when the run starts and only the lamps lag behind. A boost
  // of 2 starts at position 6 with four lamps lit, and two ticks light lamps 5 and 6.
  t.trail_pos = static_cast<std::int16_t>(c.boost == 5 ? 9 : 4 + c.boost);
  b.displayline.caption = "     * TRAIL BOOST *";
  t.bonus.bonusnumbers.enable();
  for (std::size_t i = 0; i < c.ticks.size(); ++i) {
    // Checking the timer before each tick and again after the last pins the run to exactly one
    // tick per lamp.
    ASSERT_TRUE(t.bonus.bonusnumbers.enabled()) << "stopped before tick " << i + 1;
    EXPECT_FALSE(b.start.enabled);
    advance(200);
    EXPECT_EQ(lamps(), c.ticks[i]) << "tick " << i + 1;
  }
  EXPECT_FALSE(t.bonus.bonusnumbers.enabled());
  EXPECT_EQ(count(sounds(), "addtrail.wav"), static_cast<int>(c.ticks.size()));
  EXPECT_EQ(m.random.pending(), 0u);
  // A boost below 5 hands the machine back with start live and the credits shown. From four lamps,
  // 5 reaches the ninth: the win becomes 1.00 and the feature entry begins, so start stays locked.
  if (c.boost < 5) {
    EXPECT_TRUE(b.start.enabled);
    EXPECT_EQ(b.displayline.caption, bank_credits_text(m.bank, b.credits));
    EXPECT_FALSE(b.entry.feature_start.enabled());
    EXPECT_FLOAT_EQ(m.win, 0.0f);
  } else {
    EXPECT_FALSE(b.start.enabled);
    EXPECT_TRUE(b.entry.feature_start.enabled());
    EXPECT_FLOAT_EQ(m.win, 1.0f);
    EXPECT_EQ(t.trail_pos, 9);
  }
  EXPECT_FALSE(b.trailheld.visible) << "no hold draw follows a boost";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoostRun,
    ::testing::Values(BoostCase{1, {"#####...."}}, BoostCase{2, {"#####....", "######..."}},
                      BoostCase{3, {"#####....", "######...", "#######.."}},
                      BoostCase{4, {"#####....", "######...", "#######..", "########."}},
                      BoostCase{5,
                                {"#####....", "######...", "#######..", "########.", "#########"}}),
    [](const auto& info) { return "boost" + std::to_string(info.param.boost); });

}  // namespace
}  // namespace vx
