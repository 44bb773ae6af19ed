#include <cstring>

#include "machine/featureboard/board_dice.h"
#include "machine/featureboard/board_fixture.h"

namespace vx {
namespace {

using testing::BoardFixture;

// A drawn throw in the gamble, not lucky: hi from `last`.
ThrowSituation gamble(int last, int dice, float win, float pct, bool hi = true) {
  ThrowSituation s;
  s.gamble = true;
  s.lucky = false;
  s.unlucky = true;
  s.last_dice = last;
  s.dice = dice;
  s.call_hi = hi;
  s.win = win;
  s.payout_pct = pct;
  return s;
}

ThrowSituation dice_game(int from, int dice, float pct = 50.0f) {
  ThrowSituation s;
  s.gamble = false;
  s.lucky = false;
  s.unlucky = true;
  s.board_pos = from;
  s.dice = dice;
  s.payout_pct = pct;
  return s;
}

ThrowSituation lucky(ThrowSituation s) {
  s.lucky = true;
  s.unlucky = false;
  return s;
}

struct SteeringCase {
  const char* name;
  ThrowSituation s;
  const char* rule;  // null: the throw stands
};

ThrowSituation with_levels(ThrowSituation s, int cash, int features, int shots) {
  s.cash_level = cash;
  s.feature_level = features;
  s.shot_count = shots;
  return s;
}

ThrowSituation with_life(ThrowSituation s) {
  s.extra_life = true;
  return s;
}

const SteeringCase kSteering[] = {
    // H1: above 90 a win of 2.00 or more loses every call that can lose.
    {"h1_above_90", gamble(3, 5, 2.00f, 90.01f), "H1"},
    {"h1_at_90", gamble(3, 5, 2.00f, 90.0f), nullptr},
    {"h1_below_two_pounds", gamble(3, 5, 1.60f, 95.0f), nullptr},
    {"h1_losing_throw_stands", gamble(3, 2, 2.00f, 95.0f), nullptr},
    {"h1_call_from_1_cannot_lose", gamble(1, 4, 2.00f, 95.0f), nullptr},
    {"h1_call_from_6_cannot_lose", gamble(6, 2, 2.00f, 95.0f, false), nullptr},
    // H2, H3: at 5.00 and 8.00 the line is 75.
    {"h2_above_75", gamble(4, 6, 5.00f, 75.5f), "H2"},
    {"h2_at_75", gamble(4, 6, 5.00f, 75.0f), nullptr},
    {"h3_above_75", gamble(5, 2, 8.00f, 76.0f, false), "H3"},
    {"h3_at_75", gamble(5, 2, 8.00f, 75.0f, false), nullptr},
    {"h_rules_pass_6_00_at_80", gamble(4, 6, 6.00f, 80.0f), nullptr},
    // H4: a lucky board never loses a call.
    {"h4_lucky_losing_throw", lucky(gamble(4, 2, 8.00f, 99.0f)), "H4"},
    {"h4_lucky_winning_throw", lucky(gamble(4, 6, 8.00f, 99.0f)), nullptr},
    // F1: lucky from the top row, only the skill stop.
    {"f1_lucky_top_row_elsewhere", lucky(dice_game(14, 4)), "F1"},
    {"f1_lucky_top_row_onto_19", lucky(dice_game(15, 4)), nullptr},
    // F2, F3: full ladders keep the player off the cash and multi adds.
    {"f2_cash_5_onto_3", with_levels(dice_game(22, 5), 5, 1, 1), "F2"},
    {"f2_cash_4_onto_3", with_levels(dice_game(22, 5), 4, 1, 1), nullptr},
    {"f3_shots_7_onto_16", with_levels(dice_game(12, 4), 1, 1, 7), "F3"},
    {"f3_features_7_onto_2_across_the_wrap", with_levels(dice_game(20, 6), 1, 7, 1), "F3"},
    {"f3_cash_6_onto_2", with_levels(dice_game(1, 1), 6, 6, 6), nullptr},
    // F4..F6, F9: throws that never happen from some squares.
    {"f4_from_1_a_5", dice_game(1, 5), "F4"},
    {"f4_from_1_a_2", dice_game(1, 2), "F4"},
    {"f4_from_1_a_3", dice_game(1, 3), nullptr},
    {"f5_from_3_a_4", dice_game(3, 4), "F5"},
    {"f5_from_7_a_5", dice_game(7, 5), "F5"},
    {"f5_from_7_a_4", dice_game(7, 4), nullptr},
    {"f6_from_4_a_5", dice_game(4, 5), "F6"},
    {"f6_from_17_a_5", dice_game(17, 5), "F6"},
    {"f9_from_5_a_5", dice_game(5, 5), "F9"},
    {"f9_from_10_a_4", dice_game(10, 4), "F9"},
    {"f9_from_14_a_4", dice_game(14, 4), "F9"},
    // F7, F8: above 85 no extra life and no skill stop from the top row.
    {"f7_above_85_onto_8", dice_game(2, 6, 85.5f), "F7"},
    {"f7_at_85_onto_8", dice_game(2, 6, 85.0f), nullptr},
    {"f8_above_85_onto_19", dice_game(18, 1, 86.0f), "F8"},
    {"f8_at_85_onto_19", dice_game(18, 1, 85.0f), nullptr},
    {"f8_a_6_from_13_reaches_19", dice_game(13, 6, 99.0f), nullptr},
    // F10: one extra life at a time.
    {"f10_life_held_onto_8", with_life(dice_game(6, 2)), "F10"},
    {"f10_no_life_onto_8", dice_game(6, 2), nullptr},
    // F11: lucky never lands on game over.
    {"f11_lucky_onto_15", lucky(dice_game(9, 6)), "F11"},
    {"f11_lucky_onto_24", lucky(dice_game(21, 3)), "F11"},
    {"f11_unlucky_onto_24", dice_game(21, 3), nullptr},
    // The first rule that sends a throw back is the one named.
    {"f2_before_f4", with_levels(dice_game(1, 2), 5, 1, 1), "F2"},
};

class Steering : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(Steering, SendsBackExactlyTheThrowsItsRuleNames) {
  const SteeringCase& c = GetParam();
  const char* got = BoardDice::steering_rule(c.s);
  EXPECT_STREQ(got ? got : "stands", c.rule ? c.rule : "stands");
}

INSTANTIATE_TEST_SUITE_P(Table, Steering, ::testing::ValuesIn(kSteering),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Landing, CountsRoundTheRingAndWrapsAfter24) {
  struct Case {
    int from, dice, to;
  } const kCases[] = {{1, 1, 2},  {1, 6, 7},  {13, 6, 19}, {18, 6, 24}, {19, 5, 24},
                      {20, 5, 1}, {20, 6, 2}, {24, 1, 1},  {24, 6, 6}};
  for (const Case& c : kCases)
    EXPECT_EQ(BoardDice::landing_square(c.from, c.dice), c.to) << c.from << " + " << c.dice;
}

using DiceTest = BoardFixture;

// A throw of 6 from square 20 passes 21, 22, 23, 24 and 1 and lands on 2, a
// square a tick, each with the move sound, and the square then acts.
TEST_F(DiceTest, TheLightWalksRoundTheWrapOneSquareATick) {
  open_dice_game();
  f.board_pos = 20;
  f.squares_dark();
  f.light_square(20, true);
  const Millis spin = spin_ms();
  draws({6});
  ASSERT_TRUE(m.press("feature.startbutton"));
  EXPECT_EQ(play_buttons(), "0000");
  EXPECT_EQ(line(), "        * SPINNING *");
  advance(spin);
  EXPECT_EQ(f.dice, 6);
  EXPECT_EQ(f.board_pos, 2);
  EXPECT_EQ(line(), "         * MOVING *");
  sounds();
  std::vector<std::string> seen;
  for (int tick = 1; tick <= 6; ++tick) {
    advance(160);
    seen.push_back(squares());
  }
  EXPECT_EQ(seen[0], "....................#...");
  EXPECT_EQ(seen[3], ".......................#");
  EXPECT_EQ(seen[4], "#.......................");
  EXPECT_EQ(seen[5], ".#......................");
  EXPECT_EQ(count(sounds(), "move.wav"), 6);
  EXPECT_FALSE(f.dice_game.movetimer.enabled());
  // Square 2 is a multi add: the adds run, and the buttons wait for them.
  EXPECT_EQ(line(), "       * MULTI ADD *");
  EXPECT_TRUE(f.prizes.cashadd.enabled());
  EXPECT_EQ(play_buttons(), "0000");
}

// A throw from square 24 (where a game over saved by an extra life leaves
// the player) lights square 1 first.
TEST_F(DiceTest, AThrowFrom24LightsSquare1First) {
  open_dice_game();
  f.board_pos = 24;
  throw_dice({3});
  advance(160);
  EXPECT_EQ(f.move_pos, 2);
  EXPECT_EQ(f.square(1).picture, "boxlight1");
  EXPECT_EQ(f.square(24).picture, "boxdark24");
  advance(2 * 160);
  EXPECT_EQ(f.board_pos, 3);
  EXPECT_EQ(line(), "      * ADDING CASH *");
}

// The first throw from square 1 is never a 2 or a 5: both are drawn again
// within the one decision, and only the throw that stands shows.
TEST_F(DiceTest, ThrowsSentBackAreDrawnAgainWithinOneDecision) {
  open_dice_game();
  f.throw_count = 7;
  throw_dice({5, 2, 5, 4});
  EXPECT_EQ(m.random.pending(), 0u);
  EXPECT_EQ(f.dice, 4);
  EXPECT_EQ(f.dicepic.picture, "dice4pic");
  EXPECT_EQ(f.board_pos, 5);
  EXPECT_EQ(f.throw_count, 1);
}

// The steering can only delay a throw: the 29th try stands whatever it is,
// the 30th on the first decision after start (the count starts at 0).
TEST_F(DiceTest, TheLastTryStandsWhateverItShows) {
  struct Case {
    int throw_count_before;
    int losing_draws;  // all sent back by the lucky board, but the last try
    bool call_won;
  } const kCases[] = {{1, 28, true}, {1, 29, false}, {0, 29, true}, {0, 30, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << "count " << c.throw_count_before << ", losers " << c.losing_draws);
    if (f.window.loaded) f.unload();
    open_gamble(2.00f, 3);
    m.lucky_board = "yes";
    f.throw_count = static_cast<std::int16_t>(c.throw_count_before);
    std::vector<int> queued;
    // Losers alternate 1 and 2; a 3, equal to the dice shown, is drawn again
    // without counting as a try.
    for (int i = 0; i < c.losing_draws; ++i) {
      queued.push_back(i % 2 + 1);
      if (i == 0) queued.push_back(3);
    }
    queued.push_back(5);
    const Millis spin = spin_ms();
    m.random.queue(queued);
    ASSERT_TRUE(m.press("feature.hibutton"));
    advance(spin);
    EXPECT_EQ(m.win > 0.0f, c.call_won);
    EXPECT_EQ(f.throw_count, 1);
    // The throw that stood is the one on the dice: the queued 5 for a won
    // call, the last loser for a lost one.
    EXPECT_EQ(f.dice, c.call_won ? 5 : (c.losing_draws - 1) % 2 + 1);
    m.random.queue({});
  }
}

// Right and wrong calls from every rung of the gamble: a right call climbs
// one rung, leaves only the new rung lit and offers collect and exchange; a
// wrong one loses the win; a right call at 8.00 is the jackpot.
TEST_F(DiceTest, EveryRungClimbsOneOnARightCallAndLosesOnAWrongOne) {
  struct Case {
    float win, next;
    const char* rungs_after;
  } const kCases[] = {
      {1.00f, 1.60f, ".#........"}, {1.60f, 2.00f, "..#......."}, {2.00f, 3.00f, "...#......"},
      {3.00f, 3.60f, "....#....."}, {3.60f, 4.00f, ".....#...."}, {4.00f, 5.00f, "......#..."},
      {5.00f, 6.00f, ".......#.."}, {6.00f, 8.00f, "........#."}, {8.00f, 15.0f, ".........."},
  };
  for (const Case& c : kCases) {
    for (bool right : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.win << (right ? " right" : " wrong"));
      if (f.window.loaded) f.unload();
      open_gamble(c.win, 3);
      const int level = f.cash_level;
      call(true, right ? 5 : 2);
      if (!right) {
        EXPECT_EQ(m.win, 0.0f);
        EXPECT_TRUE(f.losegamble.visible);
        EXPECT_EQ(cash_rungs(), "..........");
        EXPECT_TRUE(f.exit.exittimer.enabled());
        EXPECT_FALSE(f.hibutton.enabled || f.lobutton.enabled);
        continue;
      }
      EXPECT_EQ(line(), "       *** WINNER ***");
      EXPECT_EQ(f.cash_level, level + 1);
      for (int step = 0; step < 20 && f.dice_game.cashwin_effect.enabled(); ++step) advance(20);
      if (c.next == 15.0f) {
        EXPECT_EQ(m.win, 15.0f);
        EXPECT_EQ(m.award, "jackpot");
        EXPECT_TRUE(f.exit.flashing_lights.enabled());
        continue;
      }
      EXPECT_FALSE(f.dice_game.cashwin_effect.enabled());
      EXPECT_EQ(m.win, c.next);
      EXPECT_EQ(cash_rungs(), c.rungs_after);
      EXPECT_EQ(line(), "");
      EXPECT_TRUE(f.collect.enabled);
      EXPECT_TRUE(f.exchangebutton.enabled);
      EXPECT_TRUE(f.prizes.exchange_timer.enabled());
      EXPECT_TRUE(f.dice_game.win_timer.enabled());
      EXPECT_TRUE(f.dice_game.gambletimer.enabled());
      // The dice now shows 5: both calls are open again.
      EXPECT_TRUE(f.hibutton.enabled && f.lobutton.enabled);
    }
  }
}

// The climb runs a light from the rung above the old win to the jackpot rung
// and back, 20 ms a step: from 3.60 it takes steps 5 to 14.
TEST_F(DiceTest, TheClimbRunsToTheTopAndFallsBackToTheNewRung) {
  open_gamble(3.60f, 2);
  call(true, 4);
  std::vector<std::string> seen;
  for (int tick = 0; tick < 10; ++tick) {
    advance(20);
    seen.push_back(cash_rungs());
  }
  EXPECT_EQ(seen[0], "....##....");  // step 5 lights m4
  EXPECT_EQ(seen[4], "....######");  // step 9 lights m10
  EXPECT_EQ(seen[5], "....######");  // step 10 does nothing below 8.00
  EXPECT_EQ(seen[6], "....#####.");
  EXPECT_EQ(seen[9], ".....#....");  // step 14 ends on m4, m360 out
  EXPECT_EQ(m.win, 4.0f);
  EXPECT_FALSE(f.dice_game.cashwin_effect.enabled());
}

// A call from 6 (hi) or 1 (lo) is never offered; a press that gets there
// anyway leaves the gamble as it was.
TEST_F(DiceTest, ACallThatCannotWinIsNeverOffered) {
  open_gamble(2.00f, 6);
  EXPECT_FALSE(f.hibutton.enabled);
  EXPECT_TRUE(f.lobutton.enabled);
  EXPECT_FALSE(m.press("feature.hibutton"));
  f.dice_game.press_call(true);
  EXPECT_FALSE(f.dice_game.spin_dice.enabled());
  EXPECT_TRUE(f.dice_game.gambletimer.enabled());
  EXPECT_TRUE(f.collect.enabled);
  f.unload();
  open_gamble(2.00f, 1);
  EXPECT_FALSE(f.lobutton.enabled);
  EXPECT_TRUE(f.hibutton.enabled);
}

// The gamble's line cycles HIGHER, OR, LOWER and a blank every 700 ms; once
// the exchange is offered OR EXCHANGE ? joins in. Another text holds it.
TEST_F(DiceTest, TheGambleTextCyclesAndWaitsForABlankLine) {
  open_gamble(1.00f, 3);
  std::vector<std::string> seen{line()};
  for (int i = 0; i < 4; ++i) {
    advance(700);
    seen.push_back(line());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"           HIGHER", "             OR",
                                            "           LOWER", "", "           HIGHER"}));
  f.exchangebutton.enabled = true;
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    advance(700);
    seen.push_back(line());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"          OR LOWER", "        OR EXCHANGE ?", ""}));
  f.displayline.caption = "       *** WINNER ***";
  advance(1400);
  EXPECT_EQ(line(), "       *** WINNER ***");
}

// The calls flash four times slowly, then six times fast.
TEST_F(DiceTest, TheCallsAlternateSlowlyThenQuickly) {
  open_gamble(1.00f, 3);
  f.hilo_flash_phase = 0;
  std::vector<Millis> gaps;
  Millis last = m.scheduler.now();
  std::string faces;
  for (int i = 0; i < 10; ++i) {
    const Millis due = f.dice_game.hitimer.due();
    advance(due - m.scheduler.now());
    gaps.push_back(due - last);
    last = due;
    faces += f.hibutton.picture == "hipiclight"   ? 'H'
             : f.lobutton.picture == "lopiclight" ? 'L'
                                                  : '-';
  }
  EXPECT_EQ(faces, "HLHLHLHLHL");
  EXPECT_EQ(gaps, (std::vector<Millis>{200, 200, 200, 200, 200, 100, 100, 100, 100, 100}));
}

}  // namespace
}  // namespace vx
