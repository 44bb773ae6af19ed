#include "machine/trail/trail_games.h"

#include <algorithm>

#include "machine/trail/trail_fixture.h"

namespace vx {
namespace {

using testing::TrailFixture;
using TrailGamesTest = TrailFixture;

// Where a game hands the machine after it ends.
enum class Outcome { Player, HoldDraw, Bonus, FullTrail };

// Checks the hand-over once the lamp run (if any) has finished.
void expect_outcome(TrailFixture& f, Outcome want, int trail_pos) {
  MainBoard& b = f.b;
  EXPECT_EQ(f.t.trail_pos, trail_pos);
  EXPECT_EQ(f.m.random.pending(), 0u);
  EXPECT_FALSE(b.stopper.bonus_timer.enabled());
  switch (want) {
    case Outcome::Player:
    case Outcome::HoldDraw:
      EXPECT_TRUE(b.start.enabled);
      EXPECT_FALSE(b.stopper_button.enabled);
      EXPECT_FALSE(f.t.bonus.start_bonus.enabled());
      EXPECT_FALSE(b.entry.feature_start.enabled());
      break;
    case Outcome::Bonus:
      EXPECT_FALSE(b.start.enabled);
      EXPECT_TRUE(f.t.bonus.start_bonus.enabled());
      break;
    case Outcome::FullTrail:
      EXPECT_FALSE(b.start.enabled);
      EXPECT_TRUE(b.entry.feature_start.enabled());
      EXPECT_FLOAT_EQ(f.m.win, 1.0f);
      EXPECT_EQ(f.lamps(), "#########");
      break;
  }
}

// The draws an outcome takes: a hold draw that never holds, an ordinary bonus.
std::vector<int> ending_draws(Outcome o) {
  if (o == Outcome::HoldDraw) return {8};
  if (o == Outcome::Bonus) return {1};
  return {};
}

TEST_F(TrailGamesTest, TrailSkillRunsOneLampUpFromAboveTheLastTargetAndRoundAgain) {
  selecting();
  take(1);
  ASSERT_EQ(t.games.trailskill.interval(), 40);
  const char* const kTicks[] = {"....#....", ".....#...", "......#..", ".......#.",
                                "........#", "#........", ".#......."};
  for (const char* want : kTicks) {
    advance(40);
    EXPECT_EQ(lamps(), want);
  }
  EXPECT_EQ(t.trail_pos, 2);
  EXPECT_EQ(t.trail_target, 2);
  EXPECT_EQ(count(sounds(), "addtrail.wav"), 7);
}

struct SkillStopCase {
  int lamp;
  Outcome outcome;
};

class TrailSkillStop : public TrailFixture, public ::testing::WithParamInterface<SkillStopCase> {};

TEST_P(TrailSkillStop, RelightsTheTrailUpToTheLampStoppedOn) {
  const SkillStopCase& c = GetParam();
  selecting();
  take(1);
  const int ticks = (c.lamp - 4 + 9) % 9 == 0 ? 9 : (c.lamp - 4 + 9) % 9;
  advance(ticks * 40);
  ASSERT_EQ(t.trail_target, c.lamp);
  draws(ending_draws(c.outcome));
  ASSERT_TRUE(m.key(keys::kSpace));
  EXPECT_FALSE(t.games.trailskill.enabled());
  EXPECT_EQ(lamps(), ".........");
  EXPECT_EQ(b.start.enabled, c.outcome == Outcome::HoldDraw)
      << "start waits for the bonus or feature";
  advance(c.lamp * 80);
  EXPECT_FALSE(t.numbers2.enabled());
  std::string want(9, '.');
  want.replace(0, static_cast<std::size_t>(c.lamp), static_cast<std::size_t>(c.lamp), '#');
  EXPECT_EQ(lamps(), want);
  expect_outcome(*this, c.outcome, c.lamp);
}

TEST_F(TrailGamesTest, TrailSkillStoppedBeforeItsFirstTickStopsOnBonus) {
  selecting();
  take(1);
  draws({1});
  ASSERT_TRUE(m.press("stopper"));
  advance(4 * 80);
  EXPECT_EQ(lamps(), "####.....");
  expect_outcome(*this, Outcome::Bonus, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrailSkillStop,
    ::testing::Values(SkillStopCase{1, Outcome::HoldDraw}, SkillStopCase{3, Outcome::HoldDraw},
                      SkillStopCase{4, Outcome::Bonus}, SkillStopCase{5, Outcome::HoldDraw},
                      SkillStopCase{6, Outcome::HoldDraw}, SkillStopCase{8, Outcome::HoldDraw},
                      SkillStopCase{9, Outcome::FullTrail}),
    [](const auto& info) { return "lamp" + std::to_string(info.param.lamp); });

TEST_F(TrailGamesTest, CancelPressesSlowTrailSkillAndTheNextBonusRestoresTheSpeed) {
  selecting();
  take(1);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.key(keys::kC));
  EXPECT_EQ(t.games.trailskill.interval(), 130);
  advance(40);  // the tick already due keeps its time
  EXPECT_EQ(t.trail_target, 5);
  advance(129);
  EXPECT_EQ(t.trail_target, 5);
  advance(1);
  EXPECT_EQ(t.trail_target, 6);
  t.games.trailskill.disable();
  trail_at(4);
  draws({1});
  t.bonus.award_trail_bonus();
  EXPECT_EQ(t.games.trailskill.interval(), 40);
}

TEST_F(TrailGamesTest, SelectorShowsANewPositionEachTickAndHoldsBackFeatureStartAtNinety) {
  selecting();
  take(2);
  sounds();
  draws({3, 3, 9, 9, 2, 9});
  advance(500);
  EXPECT_EQ(lamps(), "###......");
  advance(500);  // 3 is drawn again, then 9
  EXPECT_EQ(lamps(), "#########");
  EXPECT_EQ(t.games.selector_prev, 3);
  m.payout_pct = 90;
  advance(500);  // the 9 on show is drawn again, then 2
  EXPECT_EQ(lamps(), "##.......");
  advance(500);  // at 90% a 9 is shown as 8
  EXPECT_EQ(lamps(), "########.");
  EXPECT_EQ(t.trail_pos, 8);
  EXPECT_EQ(m.random.pending(), 0u);
  EXPECT_EQ(count(sounds(), "select.wav"), 4);
}

struct SelectorCase {
  const char* name;
  std::vector<int> shown;  // positions drawn, one per tick
  bool left_alone;         // the tenth tick ends it; otherwise the stopper does
  Outcome outcome;
};

class SelectorEnd : public TrailFixture, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(SelectorEnd, EndsOnThePositionShown) {
  const SelectorCase& c = GetParam();
  selecting();
  take(2);
  std::vector<int> d = c.shown;
  const auto tail = ending_draws(c.outcome);
  d.insert(d.end(), tail.begin(), tail.end());
  draws(d);
  advance(static_cast<Millis>(c.shown.size()) * 500);
  const int pos = c.shown.empty() ? 0 : c.shown.back();
  if (c.left_alone) {
    EXPECT_FALSE(t.games.selector.enabled()) << "the tenth tick ends the selector";
  } else {
    ASSERT_TRUE(t.games.selector.enabled());
    ASSERT_TRUE(m.press("stopper"));
    EXPECT_EQ(b.stopper_button.picture, "stoppicdark");
  }
  EXPECT_FALSE(t.games.selector.enabled());
  EXPECT_EQ(t.games.selector_count, 0);
  EXPECT_FALSE(t.numbers2.enabled()) << "no lamp run and no hold draw follow a selector";
  if (c.outcome != Outcome::FullTrail) {
    std::string want(9, '.');
    want.replace(0, static_cast<std::size_t>(pos), static_cast<std::size_t>(pos), '#');
    EXPECT_EQ(lamps(), want);
  }
  expect_outcome(*this, c.outcome, pos);
  EXPECT_FALSE(b.trailheld.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelectorEnd,
    ::testing::Values(
        SelectorCase{"pressed_before_the_first_tick", {}, false, Outcome::Player},
        SelectorCase{"pressed_on_2", {7, 2}, false, Outcome::Player},
        SelectorCase{"pressed_on_bonus", {6, 4}, false, Outcome::Bonus},
        SelectorCase{"pressed_on_feature_start", {9}, false, Outcome::FullTrail},
        SelectorCase{"left_on_6", {1, 2, 3, 4, 5, 6, 7, 8, 9, 6}, true, Outcome::Player},
        SelectorCase{"left_on_bonus", {1, 2, 3, 5, 6, 7, 8, 9, 8, 4}, true, Outcome::Bonus},
        SelectorCase{
            "left_on_feature_start", {1, 2, 3, 4, 5, 6, 7, 8, 1, 9}, true, Outcome::FullTrail}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClimbCase {
  int good_presses;  // rungs climbed before the miss; 5 climbs to the top
  Outcome outcome;
  int trail_pos;
  const char* lamps;
};

class TrailClimber : public TrailFixture, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(TrailClimber, ClimbsWhileTheRungIsLitAndEndsOnTheLastRungMade) {
  const ClimbCase& c = GetParam();
  selecting();
  take(3);
  for (int rung = 1; rung <= c.good_presses; ++rung) {
    advance(150);  // the rung lights, with the stopper lamp in step
    ASSERT_EQ(b.stopper_button.picture, "stoppiclight") << "rung " << rung;
    ASSERT_TRUE(m.press("stopper")) << "rung " << rung;
    if (rung < 5) {
      EXPECT_EQ(t.games.climb_step, rung + 1);
    }
  }
  if (c.good_presses < 5) {
    advance(2 * 150);  // the next rung flashes on and off again
    ASSERT_EQ(b.stopper_button.picture, "stoppicdark");
    draws(ending_draws(c.outcome));
    ASSERT_TRUE(m.press("stopper"));
  }
  EXPECT_FALSE(t.games.trailclimb.enabled());
  EXPECT_EQ(t.games.climb_step, 1);
  if (c.outcome != Outcome::FullTrail) {
    EXPECT_EQ(lamps(), c.lamps);
  }
  if (c.outcome == Outcome::Bonus) {
    EXPECT_TRUE(b.stopper_button.enabled) << "a miss on rung 3 leaves the stopper live";
  }
  if (c.outcome != Outcome::HoldDraw) {
    EXPECT_FALSE(b.trailheld.visible);
  }
  expect_outcome(*this, c.outcome, c.trail_pos);
}

INSTANTIATE_TEST_SUITE_P(Table, TrailClimber,
                         ::testing::Values(ClimbCase{0, Outcome::Player, 0, "........."},
                                           ClimbCase{1, Outcome::HoldDraw, 2, "##......."},
                                           ClimbCase{2, Outcome::Bonus, 4, "####....."},
                                           ClimbCase{3, Outcome::HoldDraw, 6, "######..."},
                                           ClimbCase{4, Outcome::HoldDraw, 8, "########."},
                                           ClimbCase{5, Outcome::FullTrail, 9, "#########"}),
                         [](const auto& info) {
                           return "climbed" + std::to_string(info.param.good_presses);
                         });

TEST_F(TrailGamesTest, ClimberPressBeforeTheRungLightsIsAMiss) {
  selecting();
  take(3);
  ASSERT_TRUE(m.press("stopper"));
  expect_outcome(*this, Outcome::Player, 0);
}

TEST_F(TrailGamesTest, TrailStopperJumpsAmongTheUpperLampsAndMayRepeatOne) {
  selecting();
  take(10);
  sounds();
  draws({3, 3, 5, 1});
  const char* const kTicks[] = {"####..#..", "####..#..", "####....#", "#####...."};
  for (const char* want : kTicks) {
    advance(75);
    EXPECT_EQ(lamps(), want);
  }
  EXPECT_EQ(t.trail_pos, 5);
  EXPECT_EQ(count(sounds(), "pick.wav"), 4);
}

struct StopperGameCase {
  int lamp;  // 0: pressed before the first jump
  Outcome outcome;
};

class TrailStopperStop : public TrailFixture,
                         public ::testing::WithParamInterface<StopperGameCase> {};

TEST_P(TrailStopperStop, FillsInUpToTheStoppedLampWithoutAHoldDraw) {
  const StopperGameCase& c = GetParam();
  selecting();
  take(10);
  if (c.lamp > 0) {
    draws({c.lamp - 4});
    advance(75);
  }
  ASSERT_TRUE(m.press("stopper"));
  EXPECT_FALSE(t.games.trailstopper.enabled());
  EXPECT_EQ(b.stopper_button.picture, "stoppicdark");
  // The run lights the lamps between BONUS and the stopped one, then one
  // more tick finds the stopped lamp (or FEATURE START) to act on.
  const int reached = c.lamp > 0 ? c.lamp : 4;
  advance(std::max(reached - 4, 1) * 80);
  EXPECT_FALSE(t.numbers2.enabled());
  std::string want(9, '.');
  want.replace(0, static_cast<std::size_t>(reached), static_cast<std::size_t>(reached), '#');
  EXPECT_EQ(lamps(), want);
  EXPECT_FALSE(b.trailheld.visible);
  expect_outcome(*this, c.outcome, reached);
}

INSTANTIATE_TEST_SUITE_P(Table, TrailStopperStop,
                         ::testing::Values(StopperGameCase{0, Outcome::Player},
                                           StopperGameCase{5, Outcome::Player},
                                           StopperGameCase{7, Outcome::Player},
                                           StopperGameCase{8, Outcome::Player},
                                           StopperGameCase{9, Outcome::FullTrail}),
                         [](const auto& info) { return "lamp" + std::to_string(info.param.lamp); });

// Reels stepped by the runner move one stop down: positions chosen so the
// three steps add the wanted numbers.
struct RunnerCase {
  const char* name;
  int reel_pos[3];
  std::vector<int> trail_after;  // trail_pos after each 1.2 s tick
  bool start_at_end;
};

class NumberRunner : public TrailFixture, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(NumberRunner, StepsTheReelsThreeTimesAndCountsOnlyAFullTrail) {
  const RunnerCase& c = GetParam();
  selecting();
  for (int n = 1; n <= 3; ++n) show(n, c.reel_pos[n - 1]);
  take(11);
  EXPECT_FALSE(b.stopper_button.enabled);
  for (std::size_t i = 0; i < c.trail_after.size(); ++i) {
    ASSERT_TRUE(t.games.numberrun.enabled()) << "ended before tick " << i + 1;
    EXPECT_FALSE(b.start.enabled);
    advance(1200);
    EXPECT_EQ(t.trail_pos, c.trail_after[i]) << "tick " << i + 1;
  }
  EXPECT_FALSE(t.games.numberrun.enabled());
  EXPECT_EQ(t.games.run_count, 0);
  EXPECT_EQ(b.start.enabled, c.start_at_end);
  EXPECT_EQ(m.random.pending(), 0u) << "no hold draw and no win are looked at";
  const int last = c.trail_after.back();
  if (last >= 9) {
    // The full trail goes through the hand-over to the board, which plays
    // its 1.00 as the dice game, whatever the hand-over left on the lamps.
    advance(2000);
    EXPECT_TRUE(m.feature.window.loaded);
    EXPECT_EQ(m.board_mode, "feature");
    EXPECT_FLOAT_EQ(m.win + m.bank, 1.0f);
    return;
  }
  EXPECT_FALSE(b.trailheld.visible);
  std::string want(9, '.');
  want.replace(0, static_cast<std::size_t>(last), static_cast<std::size_t>(last), '#');
  EXPECT_EQ(lamps(), want);
  EXPECT_FLOAT_EQ(m.win + m.bank, 0.0f) << "no win is looked at on the stepped reels";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberRunner,
    ::testing::Values(
        // Reel 1 steps 16 -> 15 -> 14 (the red seven, +2) -> 13; reels 2 and 3 carry nothing.
        RunnerCase{"adds_0_2_0", {16, 3, 3}, {4, 6, 6, 6}, true},
        // A cherry (+3) and the red seven (+2) on the first step fill the trail.
        RunnerCase{"first_step_adds_5", {6, 15, 3}, {9, 9}, false},
        // Three of a kind stepped onto the line is no win.
        RunnerCase{"stepped_onto_three_bars", {5, 5, 5}, {7, 7, 7, 7}, true},
        // The third step fills the trail: the hand-over keeps start.
        RunnerCase{"third_step_fills_the_trail", {12, 3, 10}, {8, 8, 11, 11}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The trail filled and was paid while the selection ran (a spin that began
// before the lamp run reached BONUS): the run finds the trail full, ends at
// once, and with nothing left of the hand-over it hands the machine back.
TEST_F(TrailGamesTest, ANumberRunnerAfterTheFullTrailWasPaidHandsBack) {
  selecting();
  take(11);
  t.trail_pos = 10;
  advance(1200);
  EXPECT_FALSE(t.games.numberrun.enabled());
  EXPECT_EQ(t.games.run_count, 0);
  EXPECT_TRUE(b.start.enabled);
}

}  // namespace
}  // namespace vx
