/*
 * Steps a scripted machine through the life of the trail lamps and compares the row of nine lamps
 * after each timer tick. The lamp run lights lamps up to a target and then acts on the one
 * reached, the hold draw decides whether the trail stays, and the flash and the clearing run
 * follow from that. The last tests play whole spins, so the same steps are reached from a start
 * press. Random draws are queued before the call that takes them, in the order they are taken, and
 * checks on the queue or the draw count show that no step took too many or too few.
 */
#include "machine/trail/trail.h"

#include "machine/trail/trail_fixture.h"

namespace vx {
namespace {

using testing::TrailFixture;
using TrailTest = TrailFixture;

// Also picks the draws queued for the run: one for HoldDraw, one for Bonus, and none for FullTrail
// or Nothing.
enum class RunEnd { HoldDraw, Bonus, FullTrail, Nothing };

// The number of entries in ticks is also the number of addtrail.wav sounds expected, so a tick
// that lights nothing new still needs its entry.
struct LampRunCase {
  const char* name;
  int held;  // lamps 1..held lit before the run
  int target;
  std::vector<std::string> ticks;  // the lamps after each 80 ms tick; the run stops on the last
  RunEnd end;
  int target_after = -1;  // -1: the target is kept
};

class LampRun : public TrailFixture, public ::testing::WithParamInterface<LampRunCase> {};

TEST_P(LampRun, LightsOneLampATickAndActsOnTheLampReached) {
  const LampRunCase& c = GetParam();
  trail_at(c.held);
  t.trail_pos = static_cast<std::int16_t>(c.target);
  // Exactly the draws this ending should take are queued, so the pending() check below catches an
  // ending that skips its draw.
  draws(c.end == RunEnd::HoldDraw ? std::vector<int>{8}
        : c.end == RunEnd::Bonus  ? std::vector<int>{1}
                                  : std::vector<int>{});
  t.start_lamp_run(c.target);
  for (std::size_t i = 0; i < c.ticks.size(); ++i) {
    // Asserted before the clock moves, so a run that ended early fails at the tick concerned and
    // not later as a puzzling lamp mismatch.
    ASSERT_TRUE(t.numbers2.enabled()) << "stopped early before tick " << i + 1;
    advance(80);
    EXPECT_EQ(lamps(), c.ticks[i]) << "tick " << i + 1;
  }
  // The run switches itself off on the tick that reaches its lamp, not on one after it.
  EXPECT_FALSE(t.numbers2.enabled());
  EXPECT_EQ(m.random.pending(), 0u) << "the run's ending took the wrong number of draws";
  EXPECT_EQ(count(sounds(), "addtrail.wav"), static_cast<int>(c.ticks.size()));
  EXPECT_EQ(t.bonus.start_bonus.enabled(), c.end == RunEnd::Bonus);
  EXPECT_EQ(b.entry.feature_start.enabled(), c.end == RunEnd::FullTrail);
  if (c.end == RunEnd::FullTrail) {
    EXPECT_FLOAT_EQ(m.win, 1.0f);
    EXPECT_FALSE(b.start.enabled) << "a full trail locks start at once";
    EXPECT_EQ(t.trail_pos, c.target) << "the position is not capped at FEATURE START";
  }
  // Normally the target outlives the run. Just the case whose target lies below the lamps already
  // lit expects it to be reset to 0.
  EXPECT_EQ(t.trail_target, c.target_after < 0 ? c.target : c.target_after);
}

// With 7 lamps lit and a target of 10, two ticks light lamps 8 and 9 and the run stops there,
// because 9 is the top lamp, while trail_pos stays 10. With 4 lit and a target of 4, the single
// tick changes no lamp and awards no second bonus. With 6 lit and a target of 5, the lamps also
// stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, LampRun,
    ::testing::Values(
        LampRunCase{"empty_to_bonus",
                    0,
                    4,
                    {"#........", "##.......", "###......", "####....."},
                    RunEnd::Bonus},
        LampRunCase{"held_3_to_bonus", 3, 4, {"####....."}, RunEnd::Bonus},
        LampRunCase{"empty_past_bonus_to_6",
                    0,
                    6,
                    {"#........", "##.......", "###......", "####.....", "#####....", "######..."},
                    RunEnd::HoldDraw},
        LampRunCase{"empty_to_1", 0, 1, {"#........"}, RunEnd::HoldDraw},
        LampRunCase{"held_2_to_5", 2, 5, {"###......", "####.....", "#####...."}, RunEnd::HoldDraw},
        LampRunCase{"empty_to_feature_start",
                    0,
                    9,
                    {"#........", "##.......", "###......", "####.....", "#####....", "######...",
                     "#######..", "########.", "#########"},
                    RunEnd::FullTrail},
        LampRunCase{"held_7_to_10", 7, 10, {"########.", "#########"}, RunEnd::FullTrail},
        LampRunCase{"held_8_to_20", 8, 20, {"#########"}, RunEnd::FullTrail},
        LampRunCase{"held_5_to_23_beyond_the_table",
                    5,
                    23,
                    {"######...", "#######..", "########.", "#########"},
                    RunEnd::FullTrail},
        LampRunCase{"target_lit_already", 6, 5, {"######..."}, RunEnd::Nothing, 0},
        LampRunCase{"bonus_lit_already", 4, 4, {"####....."}, RunEnd::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrailTest, RunWithNudgesInHandIsSilentAndNeverHolds) {
  trail_at(2);
  // Nudges in hand do two things here: they mute the run's sound and make the hold draw fail,
  // whatever number comes up.
  b.nudges.nudges = 2;
  b.trailheld.visible = true;
  draws({1});  // would hold at 3
  t.start_lamp_run(3);
  advance(80);
  EXPECT_EQ(lamps(), "###......");
  EXPECT_FALSE(t.numbers2.enabled());
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_FALSE(played(sounds(), "addtrail.wav"));
}

// The first tick lights lamp 3. The target is then zeroed between ticks, as a paid start does when
// the trail is not held, so the second tick must light nothing, stop the timer and take no draw.
TEST_F(TrailTest, RunWhoseTargetAPaidStartClearedStopsAndDropsTheSign) {
  trail_at(2);
  b.trailheld.visible = true;
  const auto before = m.random.draws_taken();
  t.start_lamp_run(6);
  advance(80);
  t.trail_target = 0;
  advance(80);
  EXPECT_FALSE(t.numbers2.enabled());
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_EQ(lamps(), "###......");
  EXPECT_EQ(m.random.draws_taken(), before);
}

// One call of the hold draw: r is the number drawn, and credits, win and nudges are the conditions
// that can refuse a hold whatever r is. Unchanged means that the sign is left as it was, which
// differs from a verdict of not held.
struct HoldCase {
  const char* name;
  int trail_pos;
  int r;
  float credits;
  float win;
  int nudges;
  enum { Held, NotHeld, Unchanged } result;
};

class HoldDraw : public TrailFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldDraw, HoldsByPositionAndDrawOnlyWithAPlayLeft) {
  const HoldCase& c = GetParam();
  t.trail_pos = static_cast<std::int16_t>(c.trail_pos);
  b.credits = c.credits;
  m.win = c.win;
  b.nudges.nudges = static_cast<std::int16_t>(c.nudges);
  // Start from the opposite of what a verdict would leave, so a missed
  // verdict shows; an unchanged sign must keep whatever it showed.
  b.trailheld.visible = c.result != HoldCase::Held;
  draws({c.r});
  t.trail_hold_chance();
  // The draw is taken in all of these cases, even at positions 0 and 10 or with no play left.
  // Skipping it when the answer is already known would shift the later draws of a scripted play.
  EXPECT_EQ(m.random.pending(), 0u);
  const auto heard = sounds();
  switch (c.result) {
    case HoldCase::Held:
      EXPECT_TRUE(b.trailheld.visible);
      EXPECT_TRUE(t.trail_flash.enabled());
      EXPECT_TRUE(played(heard, "trailhld.wav"));
      break;
    case HoldCase::NotHeld:
      EXPECT_FALSE(b.trailheld.visible);
      EXPECT_FALSE(t.trail_flash.enabled());
      EXPECT_TRUE(heard.empty());
      break;
    // The sign was set visible beforehand, so a wrong not-held verdict would put it out, and a
    // wrong held verdict would start the flash.
    case HoldCase::Unchanged:
      EXPECT_TRUE(b.trailheld.visible);
      EXPECT_FALSE(t.trail_flash.enabled());
      break;
  }
}

// Which draws hold depends on the position: a 4 holds at 5 but not at 8, and a 3 holds at 7 but
// not at 6. The credit limit is strict, so 0.25 refuses and 0.26 passes. The last two cases use a
// draw of 1 at position 1, so that the pending win or the nudge is what refuses.
INSTANTIATE_TEST_SUITE_P(
    Table, HoldDraw,
    ::testing::Values(HoldCase{"pos1_r4", 1, 4, 20, 0, 0, HoldCase::Held},
                      HoldCase{"pos4_r1", 4, 1, 20, 0, 0, HoldCase::Held},
                      HoldCase{"pos4_r5", 4, 5, 20, 0, 0, HoldCase::NotHeld},
                      HoldCase{"pos5_r4", 5, 4, 20, 0, 0, HoldCase::Held},
                      HoldCase{"pos6_r5", 6, 5, 20, 0, 0, HoldCase::Held},
                      HoldCase{"pos6_r3", 6, 3, 20, 0, 0, HoldCase::NotHeld},
                      HoldCase{"pos6_r6", 6, 6, 20, 0, 0, HoldCase::NotHeld},
                      HoldCase{"pos7_r3", 7, 3, 20, 0, 0, HoldCase::Held},
                      HoldCase{"pos9_r3", 9, 3, 20, 0, 0, HoldCase::Held},
                      HoldCase{"pos8_r4", 8, 4, 20, 0, 0, HoldCase::NotHeld},
                      HoldCase{"pos10_keeps_sign", 10, 3, 20, 0, 0, HoldCase::Unchanged},
                      HoldCase{"pos0_keeps_sign", 0, 1, 20, 0, 0, HoldCase::Unchanged},
                      HoldCase{"credits_at_quarter", 1, 1, 0.25f, 0, 0, HoldCase::NotHeld},
                      HoldCase{"credits_just_above_quarter", 1, 1, 0.26f, 0, 0, HoldCase::Held},
                      HoldCase{"win_pending", 1, 1, 20, 1.0f, 0, HoldCase::NotHeld},
                      HoldCase{"nudges_in_hand", 1, 1, 20, 0, 1, HoldCase::NotHeld}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the draw itself is skipped, unlike the refusals in the table above. The count of draws
// taken is compared because nothing is queued, so pending() would be zero either way.
TEST_F(TrailTest, HoldDrawDoesNothingWhileTheNumberRunnerRuns) {
  t.trail_pos = 2;
  b.trailheld.visible = true;
  t.games.numberrun.enable();
  const auto before = m.random.draws_taken();
  t.trail_hold_chance();
  EXPECT_EQ(m.random.draws_taken(), before);
  EXPECT_TRUE(b.trailheld.visible);
}

TEST_F(TrailTest, HeldFlashAlternatesTenTimesThenLightsTheTrailAndShowsTheSign) {
  trail_at(3);
  t.light_lamp(7);  // a lamp above the trail is no part of the flash
  draws({2});
  t.trail_hold_chance();
  for (int tick = 1; tick <= 10; ++tick) {
    // Odd ticks put lamps 1 to 3 out and even ticks light them again, so the tenth alternation
    // ends lit.
    advance(75);
    EXPECT_EQ(lamps(), tick % 2 ? "......#.." : "###...#..") << "alternation " << tick;
  }
  EXPECT_TRUE(t.trail_flash.enabled());
  // The eleventh tick is the one that ends the flash: it leaves the trail lit, stops the timer and
  // sets the step back to 0.
  advance(75);  // 825 ms after the hold
  EXPECT_EQ(lamps(), "###...#..");
  EXPECT_FALSE(t.trail_flash.enabled());
  EXPECT_EQ(t.trail_flash_step, 0);
  EXPECT_TRUE(b.trailheld.visible);
}

TEST_F(TrailTest, AFlashCutShortLeavesTheNextFlashItsFullTenAlternations) {
  trail_at(2);
  draws({1, 1});
  t.trail_hold_chance();
  // Three alternations leave the step count part way and the lamps dark, which is why the lamps
  // are lit again by hand below. Had the count carried over, the second flash would end on its
  // eighth tick, and the timer would already be off at the check after ten.
  advance(3 * 75);
  t.trail_flash.disable();  // as a trail game or the feature board does
  t.light_lamps(2);
  t.trail_hold_chance();
  advance(10 * 75);
  EXPECT_TRUE(t.trail_flash.enabled());
  EXPECT_EQ(lamps(), "##.......");
  advance(75);
  EXPECT_FALSE(t.trail_flash.enabled());
}

TEST_F(TrailTest, ClearingRunPutsTheLampsOutFromTheTopAndStartsAtTheTopEachTime) {
  const char* const kAfter[] = {"########.", "#######..", "######...", "#####....", "####.....",
                                "###......", "##.......", "#........", "........."};
  // The second pass shows that the clearing run does not carry on from where the first one
  // finished.
  for (int run = 0; run < 2; ++run) {
    t.trail_lamps_on();
    t.init_trail_timer.enable();
    for (const char* want : kAfter) {
      ASSERT_TRUE(t.init_trail_timer.enabled());
      advance(25);
      EXPECT_EQ(lamps(), want) << "run " << run + 1;
    }
    EXPECT_FALSE(t.init_trail_timer.enabled());
  }
}

// Reel stops for a losing line whose numbers add up to `total`.
std::vector<int> stops_adding(int total) {
  // Totals other than 0, 1 and 4 give an empty list, which queues no reel stops at all, so a new
  // total needs its own case here.
  switch (total) {
    case 0:
      return {2, 1, 3};  // pound, bell, bseven
    case 1:
      return {4, 1, 2};  // bar, bell, pound
    case 4:
      return {4, 5, 2};  // bar, cherry, pound
    default:
      return {};
  }
}

TEST_F(TrailTest, HeldTrailAtThreeAndASpinAddingOneLightsOnlyBonusAndAwardsIt) {
  trail_at(3);
  b.trailheld.visible = true;
  // The queue follows the order of play: three reel stops, then the nudge roll, then the draw for
  // the bonus.
  auto d = stops_adding(1);
  d.push_back(1);  // nudge roll (no hold offer at BONUS)
  d.push_back(4);  // the bonus: ordinary
  draws(d);
  b.play.press_start();
  EXPECT_EQ(lamps(), "###......") << "a held trail is not cleared";
  settle(600);
  // The position moves to 3 + 1 = 4 when the reels have settled, but lamp 4 waits for the run's
  // first tick 80 ms later.
  EXPECT_EQ(t.trail_pos, 4);
  advance(80);
  EXPECT_EQ(lamps(), "####.....");
  EXPECT_TRUE(t.bonus.start_bonus.enabled());
  EXPECT_FALSE(b.start.enabled);
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_EQ(m.random.pending(), 0u);
}

// Start stands open as the play ends, while the lamp run is still on its
// way. A held trail keeps its target through a paid start, so a press then
// would spin the reels under the bonus or the hand-over the run is about to
// start: it does nothing. Without the sign the start clears the target and
// is a new play; the run stops on its next tick and awards nothing.
TEST_F(TrailTest, AStartPressWhileTheRunHeadsForAnAwardWaitsOnlyForAHeldTrail) {
  // A held run is refused when it heads for 4 or 9, the two lamps that award something. Lamp 5
  // awards nothing, so that start goes through even with the sign showing.
  struct Case {
    int from, target;
    bool held, refused;
  } cases[] = {{3, 4, true, true},
               {6, 9, true, true},
               {2, 5, true, false},
               {3, 4, false, false},
               {6, 9, false, false}};
  for (const Case& c : cases) {
    trail_at(c.from);
    b.trailheld.visible = c.held;
    t.trail_pos = static_cast<std::int16_t>(c.target);
    t.start_lamp_run(c.target);
    b.start.enabled = true;
    const float credits = b.credits;
    draws({5, 5, 6});
    m.press("start");
    const auto where = ::testing::Message() << c.from << " to " << c.target << " held " << c.held;
    // Unchanged credits and an idle first reel both have to agree with a refusal, so a press that
    // charges without spinning, or spins without charging, fails.
    EXPECT_EQ(b.credits == credits, c.refused) << where;
    EXPECT_EQ(!b.play.reelspin1.enabled(), c.refused) << where;
    if (!c.held) {
      EXPECT_EQ(t.trail_target, 0) << where;
      advance(80);
      EXPECT_FALSE(t.numbers2.enabled()) << where;
      EXPECT_FALSE(t.bonus.start_bonus.enabled()) << where;
      EXPECT_FALSE(b.entry.feature_start.enabled()) << where;
    }
    // All cases share one machine, so timers left running would tick on into the next case.
    b.play.reelspin1.disable();
    b.trail.init_trail_timer.disable();
    t.numbers2.disable();
    t.bonus.start_bonus.disable();
    draws({});
  }
}

TEST_F(TrailTest, SpinWithoutANumberDropsTheSignAndTheNextPaidStartClearsTheLamps) {
  trail_at(3);
  b.trailheld.visible = true;
  auto d = stops_adding(0);
  d.insert(d.end(), {6, 1});  // hold offer, nudge roll
  draws(d);
  b.play.press_start();
  settle();
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_EQ(lamps(), "###......");
  EXPECT_EQ(t.trail_pos, 3);

  // The second start is paid with the sign gone, so the position drops to 0 at the press itself,
  // while the lamps go out one by one at 25 ms each. Nine ticks are needed although three lamps
  // are lit, because the run counts down from lamp 9.
  draws(stops_adding(4));
  b.play.press_start();
  EXPECT_EQ(t.trail_pos, 0);
  advance(25);
  EXPECT_EQ(lamps(), "###......");  // FEATURE START goes out first
  advance(8 * 25);
  EXPECT_EQ(lamps(), ".........");
}

}  // namespace
}  // namespace vx
