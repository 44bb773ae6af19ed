/*
 * Checks the stopper during a bonus selection: which kind each tick shows, and what pressing the
 * button sets going. Many tests call selecting() for a trail of four lamps with the selection
 * running, then take(), which queues a kind, lets one tick show it and presses the stopper. Draws
 * for the award itself are queued behind the kind, because the press takes them after the tick.
 * Lamps and spins follow on timers, so tests that need the outcome move the clock on afterwards.
 */
#include "machine/trail/stopper.h"

#include "machine/trail/trail_fixture.h"

namespace vx {
namespace {

using testing::TrailFixture;
using StopperTest = TrailFixture;

TEST_F(StopperTest, SelectionNeverShowsTheSameKindTwiceRunning) {
  selecting();
  b.stopper.last_bonus_kind = 0;
  // Repeats in the draws are drawn again; each tick shows the kind it kept.
  draws({3, 3, 3, 7, 7, 11, 1, 1, 1, 1, 2});
  // Tick 1 keeps the first 3; tick 2 rejects two 3s and keeps 7; tick 3 rejects 7 and keeps 11;
  // tick 4 keeps 1; tick 5 rejects three 1s and keeps 2. That uses up all eleven draws.
  const int kShown[] = {3, 7, 11, 1, 2};
  for (int kind : kShown) {
    advance(150);
    EXPECT_EQ(b.stopper.bonus_kind, kind);
    EXPECT_EQ(b.stopper.last_bonus_kind, kind);
    EXPECT_EQ(b.displayline.caption, bonus_kind_text(kind));
  }
  EXPECT_EQ(m.random.pending(), 0u);
  EXPECT_EQ(count(sounds(), "pick.wav"), 5);
}

// The introduction leaves bonus_kind at 1, so a press with no kind shown yet still has an award to
// start.
TEST_F(StopperTest, APressBeforeTheFirstSelectionTickTakesTrailSkill) {
  selecting();
  EXPECT_EQ(b.displayline.caption, "     *  B O N U S  *");
  ASSERT_TRUE(m.key(keys::kSpace));
  EXPECT_FALSE(b.stopper.bonus_timer.enabled());
  EXPECT_TRUE(t.games.trailskill.enabled());
  EXPECT_EQ(b.displayline.caption, "     * TRAIL SKILL *");
}

TEST_F(StopperTest, AfterASuperBonusThePressRestoresTheQuickSelection) {
  trail_at(4);
  // Step 1 makes the introduction nine ticks of 100 ms. From step 0 it would take 1000 ms, and the
  // 900 ms below would stop short of the selection.
  t.bonus.bonus_intro_step = 1;
  draws({10});
  t.bonus.award_trail_bonus();
  advance(900);
  ASSERT_EQ(b.stopper.bonus_timer.interval(), 500);
  take(10);
  EXPECT_EQ(b.stopper.bonus_timer.interval(), 150);
}

TEST_F(StopperTest, APressWithNothingToStopOnlySetsTheSelectionInterval) {
  trail_at(4);
  // The interval is changed without starting the timer. The press still writes 150, but must leave
  // the lamps, caption and button alone.
  b.stopper.bonus_timer.set_interval(500);
  b.stopper_button.enabled = true;
  const std::string shown = b.displayline.caption;
  ASSERT_TRUE(m.press("stopper"));
  EXPECT_EQ(b.stopper.bonus_timer.interval(), 150);
  EXPECT_TRUE(b.stopper_button.enabled);
  EXPECT_EQ(b.displayline.caption, shown);
  EXPECT_EQ(lamps(), "####.....");
  EXPECT_TRUE(sounds().empty());
}

// What each kind leaves behind at the moment it is taken.
struct KindCase {
  int kind;
  const char* timer;  // the timer the kind starts ("" none)
  bool stopper_live;  // the stopper is enabled again for a game
  bool start_enabled;
  int trail_pos;
  const char* lamps;
  bool shows_text;  // the kind's own text stays on the display line
};

class TakenKind : public TrailFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TakenKind, StartsItsAward) {
  const KindCase& c = GetParam();
  selecting();
  b.reel_number[0] = 1;  // numbers of the spin that reached BONUS: 1, 0, 0
  b.reel_number[1] = 0;
  b.reel_number[2] = 0;
  // At 80 both kinds follow their draws: it is above 75, where a boost is still forced to 5, and
  // above 70, where the nudges are still a fixed 5.
  m.payout_pct = 80;
  const float credits = b.credits;
  // The boost and the nudges at 80% are draws.
  take(c.kind, c.kind == 5   ? std::vector<int>{2}
               : c.kind == 7 ? std::vector<int>{4}
                             : std::vector<int>{});

  EXPECT_FALSE(b.stopper.bonus_timer.enabled());
  EXPECT_EQ(m.random.pending(), 0u);
  const auto heard = sounds();
  EXPECT_TRUE(played(heard, "yeah.wav"));
  if (*c.timer) {
    EXPECT_TRUE(m.scheduler.find(c.timer)->enabled()) << c.timer;
  }
  EXPECT_EQ(b.stopper_button.enabled, c.stopper_live);
  if (!c.stopper_live) {
    EXPECT_EQ(b.stopper_button.picture, "stoppicdark");
  }
  EXPECT_EQ(b.start.enabled, c.start_enabled);
  EXPECT_EQ(t.trail_pos, c.trail_pos);
  EXPECT_EQ(lamps(), c.lamps);
  EXPECT_FLOAT_EQ(b.credits, credits);
  EXPECT_EQ(b.displayline.caption,
            c.shows_text ? bonus_kind_text(c.kind) : bank_credits_text(m.bank, b.credits));
}

// All rows start at position 4. Kind 5 draws 2 and reaches 6, kind 6 goes to 9, and kind 8 adds 1
// + 0 + 0 to reach 5; their lamps still show four because a timer lights the rest later. Kinds 1
// to 3 clear the trail to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TakenKind,
    ::testing::Values(KindCase{1, "trailskill", true, false, 0, ".........", true},
                      KindCase{2, "selector", true, false, 0, ".........", true},
                      KindCase{3, "trailclimb", true, false, 0, ".........", true},
                      KindCase{4, "reelspin1", false, false, 4, "####.....", true},
                      KindCase{5, "bonusnumbers", false, false, 6, "####.....", true},
                      KindCase{6, "bonusnumbers", false, false, 9, "####.....", true},
                      KindCase{7, "addnudges", false, false, 4, "####.....", true},
                      KindCase{8, "numbers2", false, true, 5, "####.....", false},
                      KindCase{9, "start_winspins", false, false, 4, "####.....", true},
                      KindCase{10, "trailstopper", true, false, 4, "####.....", true},
                      KindCase{11, "numberrun", false, false, 4, "####.....", true}),
    [](const auto& info) { return "kind" + std::to_string(info.param.kind); });

TEST_F(StopperTest, TrailSkillAndClimberStopTheFlashAndTheLampRun) {
  for (int kind : {1, 3, 11}) {
    selecting();
    t.trail_flash.enable();
    t.numbers2.enable();
    take(kind);
    EXPECT_FALSE(t.trail_flash.enabled()) << kind;
    EXPECT_FALSE(t.numbers2.enabled()) << kind;
    t.games.trailskill.disable();
    t.games.trailclimb.disable();
    t.games.numberrun.disable();
  }
}

struct PayoutCase {
  int kind;
  float payout_pct;
  std::vector<int> draws;  // what the kind draws
  int award;               // boost_amount or nudges given
};

class PayoutBands : public TrailFixture, public ::testing::WithParamInterface<PayoutCase> {};

// The selection tick takes the first draw and the press takes the rest. None may be left over, so
// a boost forced to 5 must still have taken its draw.
TEST_P(PayoutBands, SteerTheBoostAndTheNudges) {
  const PayoutCase& c = GetParam();
  selecting();
  m.payout_pct = c.payout_pct;
  b.stopper.last_bonus_kind = 0;
  std::vector<int> d{c.kind};
  d.insert(d.end(), c.draws.begin(), c.draws.end());
  draws(d);
  advance(150);
  ASSERT_TRUE(m.press("stopper"));
  EXPECT_EQ(m.random.pending(), 0u);
  if (c.kind == 5) {
    EXPECT_EQ(b.stopper.boost_amount, c.award);
    EXPECT_EQ(t.trail_pos, 4 + c.award);
  } else {
    EXPECT_EQ(b.nudges.nudges, c.award);
    EXPECT_TRUE(b.nudges.addnudges.enabled()) << "the count-up starts even with none";
  }
}

// A boost is forced to 5 at 1 and 75 but follows the draw at 0 and 75.5. Nudges are a fixed 5 at 0
// and 70, follow the draw from 70.5 to 99999, and are 0 at 100000 and at -1.
INSTANTIATE_TEST_SUITE_P(
    Table, PayoutBands,
    ::testing::Values(PayoutCase{5, 0.0f, {2}, 2}, PayoutCase{5, 1.0f, {2}, 5},
                      PayoutCase{5, 75.0f, {1}, 5}, PayoutCase{5, 75.5f, {3}, 3},
                      PayoutCase{7, 0.0f, {}, 5}, PayoutCase{7, 70.0f, {}, 5},
                      PayoutCase{7, 70.5f, {2}, 2}, PayoutCase{7, 85.0f, {5}, 5},
                      PayoutCase{7, 86.0f, {3}, 3}, PayoutCase{7, 99999.0f, {1}, 1},
                      PayoutCase{7, 100000.0f, {}, 0}, PayoutCase{7, -1.0f, {}, 0}),
    [](const auto& info) {
      // GoogleTest parameter names take only letters, digits and underscores, so -1.000000 becomes
      // _1_000000.
      std::string pct = std::to_string(info.param.payout_pct);
      for (char& ch : pct)
        if (ch == '.' || ch == '-') ch = '_';
      return "kind" + std::to_string(info.param.kind) + "_pct" + pct;
    });

TEST_F(StopperTest, SuperBoostAlwaysEndsInAFullTrail) {
  selecting();
  take(6);
  advance(5 * 200);
  EXPECT_EQ(lamps(), "#########");
  EXPECT_TRUE(b.entry.feature_start.enabled());
  EXPECT_FLOAT_EQ(m.win, 1.0f);
}

TEST_F(StopperTest, AddAgainWithNoNumbersStartsNoRunAndDropsTheSign) {
  selecting();
  // A sum of 0 leaves no lamp to light, so the award is over at the press and start is free at
  // once.
  for (auto& n : b.reel_number) n = 0;
  b.trailheld.visible = true;
  take(8);
  EXPECT_EQ(t.trail_pos, 4);
  EXPECT_FALSE(t.numbers2.enabled());
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_TRUE(b.start.enabled);
}

TEST_F(StopperTest, AddAgainOfOneNoughtThreeLightsFiveToEight) {
  selecting();
  b.reel_number[0] = 1;
  b.reel_number[1] = 0;
  b.reel_number[2] = 3;
  take(8);
  // The sum 1 + 0 + 3 takes the position from 4 to 8 at the press; the four lamps follow at 80 ms
  // each.
  EXPECT_EQ(t.trail_pos, 8);
  draws({8});  // the hold draw at 8
  advance(4 * 80);
  EXPECT_EQ(lamps(), "########.");
  EXPECT_FALSE(t.numbers2.enabled());
  EXPECT_EQ(m.random.pending(), 0u);
}

// The free spin ends as a paid spin ends, with its numbers added at BONUS,
// but takes no credit.
TEST_F(StopperTest, RespinSpinsWithoutACreditAndAddsItsNumbersToTheTrail) {
  selecting();
  const float credits = b.credits;
  const float money_in = m.money_in;
  take(4);
  // The earlier numbers must be gone before the free spin, or they would count towards the trail
  // again. Only the new 3 is added: 4 + 3 = 7.
  EXPECT_EQ(b.reel_number[0] + b.reel_number[1] + b.reel_number[2], 0);
  draws({4, 14, 3, 6, 1, 8});  // bar, rseven, bseven (+3); hold offer; nudge roll; hold draw
  settle();
  EXPECT_EQ(t.trail_pos, 7);
  EXPECT_FLOAT_EQ(b.credits, credits);
  // The free spin still counts 25p as money in, though the credits stay the same.
  EXPECT_FLOAT_EQ(m.money_in, money_in + 0.25f);
  EXPECT_TRUE(b.start.enabled);
  advance(3 * 80);
  EXPECT_EQ(lamps(), "#######..");
  EXPECT_EQ(m.random.pending(), 0u);
}

TEST_F(StopperTest, SpinAWinHandsOneWinSpinToTheReels) {
  selecting();
  b.nudges.nudges = 2;
  take(9);
  EXPECT_EQ(b.nudges.nudges, 0);
  EXPECT_EQ(m.award, "winspins");
  EXPECT_EQ(m.winspins_left, 1);
}

}  // namespace
}  // namespace vx
