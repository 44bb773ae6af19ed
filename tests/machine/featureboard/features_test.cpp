/*
 * Runs the board's timed features one at a time against a simulated clock and checks what the
 * player would see, hear and win. A test puts the machine `m` and the board `f` into a known
 * state, enables one of the `features` timers, moves time on with `advance()`, and often presses
 * the stop button part-way. Values queued with `draws()` fix the random outcomes, so expected
 * paths can be written out tick by tick. `sounds()` hands over what was heard since it was last
 * called, which is why some tests call it and drop the result just before the step they measure.
 * Many cases end by checking that `exit.exittimer` or another feature's timer has taken over.
 */
#include "machine/featureboard/board_features.h"
#include "machine/featureboard/dice_game_fixture.h"

namespace vx {
namespace {

using testing::DiceGameFixture;
using FeaturesTest = DiceGameFixture;

constexpr const char* kGameOver = "     *** GAME OVER ***";

// The value of the top lit cash rung, 0 while none is lit.
float top_lit_value(FeatureBoard& f) {
  // Scanning from rung 10 down makes the first lit rung found the highest one, whatever is lit
  // below it.
  for (int n = 10; n >= 1; --n)
    if (f.cash_lit(n)) return FeatureBoard::cash_value(n);
  return 0.0f;
}

TEST_F(FeaturesTest, TheStopOutsideAFeatureOnlySounds) {
  // For these awards the press is heard and changes nothing else: the line, the award, the win and
  // the button itself stay as they were.
  for (const char* award : {"", "nothing", "jackpot", "luckysevens"}) {
    m.award = award;
    f.stopfeature.enabled = true;
    f.displayline.caption = "line";
    m.win = 2.0f;
    ASSERT_TRUE(m.press("feature.stopfeature"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound select.wav"}) << award;
    EXPECT_EQ(line(), "line");
    EXPECT_EQ(m.award, award);
    EXPECT_FLOAT_EQ(m.win, 2.0f);
    EXPECT_TRUE(f.stopfeature.enabled);
  }
}

// ---- Fast Cash -------------------------------------------------------------

TEST_F(FeaturesTest, FastCashStartsAfterItsIntroWithNothingWon) {
  // The intro counts in `sequence_tick` at 150 ms a tick: the title at tick 1, the last GET READY
  // at tick 21, and the start at tick 22. The win of 2.00 and the lit ladder are there so that the
  // start can be seen to clear them.
  f.sequence_tick = 1;
  m.win = 2.0f;
  f.light_cash_ladder();
  features.start_fastcash.enable();
  advance(150);
  EXPECT_EQ(line(), "       * FAST CASH *");
  advance(150 * 20);
  EXPECT_EQ(line(), "        > GET READY <");
  EXPECT_FALSE(features.fastcash.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
  sounds();
  advance(150);
  EXPECT_FALSE(features.start_fastcash.enabled());
  EXPECT_TRUE(features.fastcash.enabled());
  // At an interval of 1 ms, each `advance(1)` in the tests below is one move of the bar.
  EXPECT_EQ(features.fastcash.interval(), 1);
  EXPECT_EQ(line(), "       * FAST CASH *");
  EXPECT_EQ(m.award, "fastcash");
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_FLOAT_EQ(m.win, 0.0f);
  EXPECT_EQ(f.sequence_tick, 1);
  EXPECT_EQ(cash_rungs(), "..........");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"tune stop mid1", "sound fastcash.wav"}));
}

// One move of the bar: the values queued for it, then the state expected after it. A draw of 1
// goes up and 2 goes down.
struct FastCashStep {
  std::vector<int> draws;  // empty at rung 4, where the direction stands
  int position;
  float win;
  const char* rungs;
};

// A bar of lit rungs runs up and down; the win is always its top. A first
// move down from the bottom keeps the light on the ladder and wins nothing.
TEST_F(FeaturesTest, FastCashWinsTheTopOfTheBar) {
  m.award = "fastcash";
  m.win = 0;
  // Position 1 with a dark ladder is the state the intro leaves behind, so the steps below begin
  // as a real game does.
  f.sequence_tick = 1;
  f.cash_ladder_dark();
  features.fastcash.enable();
  // The position alone doesn't tell the win. Going up from 4 lights rung 4 and moves to 5, so the
  // bar is one short of the position and pays 3.00. Going down from 5 moves to 4 with four rungs
  // still lit, again 3.00; the next move down puts out rung 4 and drops the win to 2.00.
  const FastCashStep steps[] = {
      {{2}, 1, 0.0f, ".........."}, {{1}, 2, 1.0f, "#........."}, {{2}, 2, 1.0f, "#........."},
      {{1}, 3, 1.6f, "##........"}, {{1}, 4, 2.0f, "###......."}, {{}, 5, 3.0f, "####......"},
      {{2}, 4, 3.0f, "####......"}, {{}, 3, 2.0f, "###......."},  {{1}, 4, 2.0f, "###......."},
      {{}, 5, 3.0f, "####......"},  {{1}, 6, 3.6f, "#####....."},
  };
  for (const FastCashStep& s : steps) {
    draws(s.draws);
    advance(1);
    // Nothing may be left in the queue: a value not taken here would be drawn by the next step and
    // shift the rest of the path.
    EXPECT_EQ(m.random.pending(), 0u);
    EXPECT_EQ(f.sequence_tick, s.position);
    EXPECT_FLOAT_EQ(m.win, s.win);
    EXPECT_EQ(cash_rungs(), s.rungs);
  }
}

// Checks over a long random run what the short path above can't: the position stays within 1 to
// 10, the lit rungs have no gap, and the win matches the top one after every tick.
TEST_F(FeaturesTest, FastCashNeverLeavesTheLadderNorPaysOffTheBar) {
  m.award = "fastcash";
  f.sequence_tick = 1;
  f.cash_ladder_dark();
  features.fastcash.enable();
  // A fixed seed repeats the same run each time, so a failing tick number can be reproduced.
  m.random.seed(11);
  int top_seen = 0;
  for (int tick = 0; tick < 20000; ++tick) {
    advance(1);
    ASSERT_GE(f.sequence_tick, 1);
    ASSERT_LE(f.sequence_tick, 10);
    ASSERT_FLOAT_EQ(m.win, top_lit_value(f)) << "tick " << tick;
    const std::string r = cash_rungs();
    // Looks for a lit rung after the first dark one. With all ten lit the inner `find` gives
    // `npos`, and a search from there finds nothing, so a full ladder passes as well.
    ASSERT_EQ(r.find('#', r.find('.')), std::string::npos) << r;  // lit from the bottom up
    // The index of the first dark rung equals the number lit below it: "###......." gives 3. A
    // full ladder has no dark rung and counts as 10.
    top_seen =
        std::max(top_seen, static_cast<int>(r.find('.') == std::string::npos ? 10 : r.find('.')));
  }
  // Without this the checks above could pass on a run that stayed low and did not test the top of
  // the ladder.
  EXPECT_EQ(top_seen, 10);
}

// `text` is null for the jackpot, where the win is checked instead of the line.
struct FastCashStop {
  int position;
  const char* direction;
  bool jackpot;
  const char* text;
};

class FastCashStopped : public DiceGameFixture,
                        public ::testing::WithParamInterface<FastCashStop> {};

// Builds the bar, makes one last move and stops. At position 4 rungs 1 to 3 are lit: moving up
// adds rung 4 and pays 3.00, moving down leaves rung 3 on top and pays 2.00. Moving up at position
// 10 lights the top rung, which is the jackpot.
TEST_P(FastCashStopped, PaysTheBarOrTheJackpot) {
  const FastCashStop& c = GetParam();
  m.award = "fastcash";
  f.cash_ladder_dark();
  // Lights one rung fewer than the position, as a move up leaves it.
  for (int n = 1; n < c.position; ++n) f.light_cash(n, true);
  f.sequence_tick = static_cast<std::int16_t>(c.position);
  m.fastcash_direction = c.direction;
  f.stopfeature.enabled = true;
  features.fastcash.enable();
  draws({1});  // up, if the position draws
  advance(1);
  sounds();
  ASSERT_TRUE(m.press("feature.stopfeature"));
  std::vector<std::string> heard{"sound select.wav", "sound shots.wav"};
  if (c.jackpot) heard.insert(heard.end(), {"sound jackpot.wav", "tune stop mid1"});
  EXPECT_EQ(sounds(), heard);
  EXPECT_FALSE(features.fastcash.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_EQ(f.sequence_tick, 1);
  // The jackpot runs its own celebration and closes the board itself, so the ordinary exit must
  // not be started beside it.
  EXPECT_EQ(f.exit.exittimer.enabled(), !c.jackpot);
  if (!c.jackpot) {
    EXPECT_EQ(line(), c.text);
  } else {
    EXPECT_FLOAT_EQ(m.win, 15.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Rungs, FastCashStopped,
                         ::testing::Values(FastCashStop{4, "up", false, "     YOU HAVE WON 3.00"},
                                           FastCashStop{4, "down", false, "     YOU HAVE WON 2.00"},
                                           FastCashStop{10, "up", true, nullptr}));

// ---- The money belts -------------------------------------------------------

TEST(MoneyBelts, EachIsNineSpacesThenTwentySevenAmountsFiveApart) {
  // The length follows from the layout: 9 leading spaces, 27 amounts of 4 characters and 26 gaps
  // of 5 give 9 + 108 + 130 = 247. Amount `i` therefore starts at 9 + 9 * i, which the stop tests
  // below depend on.
  for (bool creepy : {true, false}) {
    for (int n = 1; n <= 5; ++n) {
      const std::string b = BoardFeatures::belt(creepy, n);
      ASSERT_EQ(b.size(), 247u);
      EXPECT_EQ(b.substr(0, 9), std::string(9, ' '));
      for (int i = 0; i < 27; ++i) {
        const std::string amount = b.substr(static_cast<std::size_t>(9 + 9 * i), 4);
        EXPECT_TRUE(std::isdigit(amount[0]) && amount[1] == '.' && std::isdigit(amount[2]) &&
                    amount[3] == '0')
            << amount;  // a whole number of ten pence
        // The last amount ends the string and has no gap after it.
        if (i < 26) {
          EXPECT_EQ(b.substr(static_cast<std::size_t>(13 + 9 * i), 5), "     ");
        }
      }
    }
  }
  EXPECT_EQ(BoardFeatures::belt(true, 1).substr(0, 22), "         0.60     0.40");
  // Character 216 is 9 + 9 * 23, the start of the fourth amount from the end. The test of the belt
  // that stops itself relies on the last three.
  EXPECT_EQ(BoardFeatures::belt(false, 2).substr(216), "0.20     8.00     1.40     1.00");
}

class BeltIntro : public DiceGameFixture, public ::testing::WithParamInterface<bool> {};

// Ticks count from 0: tick 0 leaves the line alone, 1 to 9 show the title, and 10 to 19 show GET
// READY on even ticks and a blank on odd ones. Tick 20 draws one of the five belts and enters
// phase 1, the scroll, where the stop button comes on.
TEST_P(BeltIntro, GetsReadyThenDrawsABeltOfItsKind) {
  const bool creepy = GetParam();
  m.award = creepy ? "moneybelt" : "supermoneybelt";
  f.displayline.caption = "";
  f.belt_phase = 0;
  f.belt_tick = 0;
  features.moneybelttimer.enable();
  std::vector<std::string> lines;
  for (int tick = 0; tick <= 19; ++tick) {
    advance(150);
    lines.push_back(line());
  }
  const std::string title = creepy ? "  * TAKEN CREEPY CASH *" : "   * SUPER CREEPY CASH *";
  const std::string ready = "       * GET READY *";
  EXPECT_EQ(lines, (std::vector<std::string>{"",    title, title, title, title, title, title,
                                             title, title, title, ready, "",    ready, "",
                                             ready, "",    ready, "",    ready, ""}));
  EXPECT_FALSE(f.stopfeature.enabled);
  sounds();
  draws({4});
  advance(150);
  EXPECT_EQ(f.belt_text, BoardFeatures::belt(creepy, 4));
  EXPECT_EQ(f.belt_tick, 1);
  EXPECT_EQ(f.belt_phase, 1);
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"tune stop mid1", "sound fastcash.wav"}));
  advance(150);
  // Scrolling is a substring from `belt_tick`, so the first scrolling tick already drops one
  // leading space.
  EXPECT_EQ(line(), f.belt_text.substr(1));
  EXPECT_EQ(f.belt_shown, line());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BeltIntro, ::testing::Bool());

struct BeltStop {
  const char* name;
  bool creepy;
  int belt;
  int shown_from;  // the belt's character at the left edge when the stop comes
  int ticks;       // ticks from the stop to the sum on the line
  const char* sum_line;
  float win;
};

class BeltStopped : public DiceGameFixture, public ::testing::WithParamInterface<BeltStop> {};

// After the stop the belt runs on until two spaces stand before the next amount, then takes that
// amount and the two after it. Amounts start at 9, 18, 27 and so on, so a stop at 13 scrolls 3
// ticks to reach 16 and needs 2 more to reach the sum: 5 in all. A stop at 17 is already past 16,
// so it goes on 8 ticks to 25 and takes 10.
TEST_P(BeltStopped, LinesUpTheNextAmountAndPaysThreeInARow) {
  const BeltStop& c = GetParam();
  m.award = c.creepy ? "moneybelt" : "supermoneybelt";
  f.belt_text = BoardFeatures::belt(c.creepy, c.belt);
  f.belt_phase = 1;
  f.belt_tick = static_cast<std::int16_t>(c.shown_from);
  f.stopfeature.enabled = true;
  features.moneybelttimer.enable();
  // One tick puts the belt on the line at `shown_from`, so the press meets a known view.
  advance(150);
  ASSERT_EQ(line(), f.belt_text.substr(static_cast<std::size_t>(c.shown_from)));
  sounds();
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound select.wav", "sound collect.wav"}));
  // Stopping the super belt changes its award to the plain name too, so from here on the two kinds
  // can't be told apart by `award`.
  EXPECT_EQ(m.award, "moneybelt");
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_EQ(f.belt_phase, 2);
  int ticks = 0;
  // The limit of 50 ticks turns a belt that fails to reach phase 4 into a failed check instead of
  // an endless loop.
  while (f.belt_phase != 4 && ticks < 50) {
    advance(150);
    ++ticks;
    if (f.belt_phase == 3) {
      EXPECT_EQ(line(), f.belt_shown);
    }
  }
  EXPECT_EQ(ticks, c.ticks);
  EXPECT_EQ(line(), c.sum_line);
  EXPECT_FLOAT_EQ(m.win, c.win);
  EXPECT_EQ(f.belt_shown.substr(0, 2), "  ");
  // Two spaces, three amounts and two gaps make 2 + 12 + 10 = 24 characters; the window may hold
  // up to 26.
  EXPECT_LE(f.belt_shown.size(), 26u);
  // The amounts are cleared once summed, so the total lives on only in `m.win`. `belt_tick` goes
  // back to 0 because phase 4 counts its own ticks with it.
  for (float a : f.belt_amount) EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_EQ(f.belt_tick, 0);
}

// The first six cases cover the places an edge can fall: in a gap, exactly two or three spaces
// before an amount, too close to it, on its first character and inside it. Once an amount is less
// than two spaces away it is skipped in favour of the next.
const BeltStop kBeltStops[] = {
    {"at_a_gap", true, 1, 13, 5, "   0.40  +  0.80  +  0.20", 1.4f},
    {"two_spaces_in", true, 1, 16, 2, "   0.40  +  0.80  +  0.20", 1.4f},
    {"three_spaces_in", true, 1, 15, 3, "   0.40  +  0.80  +  0.20", 1.4f},
    {"amount_whole_at_the_edge", true, 1, 18, 9, "   0.80  +  0.20  +  1.00", 2.0f},
    {"one_space_before_an_amount", true, 1, 17, 10, "   0.80  +  0.20  +  1.00", 2.0f},
    {"inside_an_amount", false, 2, 20, 7, "   2.00  +  1.80  +  1.00", 4.8f},
    {"first_tick", true, 4, 1, 8, "   0.40  +  0.60  +  1.20", 2.2f},
};

INSTANTIATE_TEST_SUITE_P(Stops, BeltStopped, ::testing::ValuesIn(kBeltStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturesTest, BeltStopsItselfAndPaysTheLastThree) {
  m.award = "supermoneybelt";
  f.belt_text = BoardFeatures::belt(false, 2);
  f.belt_phase = 1;
  f.belt_tick = 1;
  f.stopfeature.enabled = true;
  features.moneybelttimer.enable();
  advance(150 * 128);
  EXPECT_TRUE(sounds().empty());
  advance(150);  // tick 129
  EXPECT_TRUE(sounds().empty());
  advance(150);  // tick 130
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound fastcash.wav"});
  advance(150 * 90);  // tick 220
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_EQ(f.belt_phase, 1);
  advance(150);  // tick 221
  EXPECT_EQ(line().size(), 26u);
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_EQ(f.belt_phase, 2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound collect.wav"});
  for (int i = 0; i < 10 && f.belt_phase != 4; ++i) advance(150);
  EXPECT_EQ(line(), "   8.00  +  1.40  +  1.00");
  EXPECT_FLOAT_EQ(m.win, 10.4f);
}

// Phase 4 holds the sum for ticks 0 to 4, shows EQUALS for 5 to 9, then flashes the win from 10 to
// 20, lit on even ticks. Tick 21 hands over to the exit and resets the phase and tick, so that a
// later belt starts from its intro.
TEST_F(FeaturesTest, BeltResultShowsTheSumThenExits) {
  m.award = "moneybelt";
  m.win = 1.4f;
  f.belt_phase = 4;
  f.belt_tick = 0;
  features.moneybelttimer.enable();
  std::vector<std::string> lines;
  // A marker text, so the ticks that leave the line alone can be told from those that write it.
  f.displayline.caption = "sum";
  for (int t = 0; t <= 20; ++t) {
    advance(150);
    lines.push_back(line());
    EXPECT_EQ(sounds(),
              t == 10 ? std::vector<std::string>{"sound win.wav"} : std::vector<std::string>{})
        << "tick " << t;
  }
  const std::string eq = "           EQUALS", won = "           1.40";
  EXPECT_EQ(lines,
            (std::vector<std::string>{"sum", "sum", "sum", "sum", "sum", eq,  eq, eq,  eq, eq, won,
                                      "",    won,   "",    won,   "",    won, "", won, "", won}));
  EXPECT_FALSE(f.exit.exittimer.enabled());
  advance(150);
  EXPECT_FALSE(features.moneybelttimer.enabled());
  EXPECT_TRUE(f.exit.exittimer.enabled());
  EXPECT_EQ(f.belt_phase, 0);
  EXPECT_EQ(f.belt_tick, 0);
  EXPECT_FLOAT_EQ(m.win, 1.4f);
}

// The stop acts on a belt in phase 1 alone. In the intro there is nothing to stop, and in phases 2
// to 4 a second stop would disturb a result being lined up or shown.
TEST_F(FeaturesTest, BeltStopOutsideTheScrollDoesNothingMore) {
  m.award = "moneybelt";
  for (std::int16_t phase : {0, 2, 3, 4}) {
    f.belt_phase = phase;
    f.stopfeature.enabled = true;
    features.board_stop();
    EXPECT_EQ(f.belt_phase, phase);
    EXPECT_TRUE(f.stopfeature.enabled);
  }
}

// ---- The shots game --------------------------------------------------------

struct ShotsFixture : DiceGameFixture {
  // The shots game after its intro, aiming with `shots` shots.
  void aiming(int shots) {
    // Sets by hand what the intro would leave. `shots_at_start` matters as much as `shot_count`:
    // the first fixes how high a shot can reach, the second counts down with each shot.
    m.award = "shots";
    f.shot_state = "";
    f.shot_count = static_cast<std::int16_t>(shots);
    f.shots_at_start = static_cast<std::int16_t>(shots);
    f.stopfeature.enabled = true;
    f.collect.enabled = false;
    f.cash_ladder_dark();
    features.shots_timer.enable();
    sounds();
  }
  // Queues the draws before the press, because the shot is resolved within the press itself. A
  // failed `ASSERT_TRUE` returns from this helper only; the test that called it carries on.
  void shoot(std::vector<int> draw) {
    draws(std::move(draw));
    ASSERT_TRUE(m.press("feature.stopfeature"));
  }
};

// The blink is on for even ticks from 10 to 18 and off for odd ones, with the whole cash ladder
// lit and dark in step. Tick 20 starts the aiming and copies the number of shots into
// `shots_at_start`.
TEST_F(ShotsFixture, IntroBlinksBothBoxesThenAims) {
  m.award = "shots";
  f.shot_count = 3;
  f.sequence_tick = 1;
  features.start_shots.enable();
  advance(150 * 9);
  EXPECT_FALSE(f.displayline.blink);
  std::string blinks, ladders;
  for (int t = 10; t <= 19; ++t) {
    advance(150);
    EXPECT_EQ(f.displayline.blink, f.shotbox.blink);
    blinks += f.displayline.blink ? 'B' : '-';
    // A ladder that is neither fully lit nor fully dark is recorded as '?', so a partly lit one
    // fails the pattern below.
    ladders += cash_rungs() == "##########" ? '#' : cash_rungs() == ".........." ? '.' : '?';
    if (t % 2 == 0) {
      EXPECT_EQ(line(), "      ** GET READY **");
    }
  }
  EXPECT_EQ(blinks, "B-B-B-B-B-");
  EXPECT_EQ(ladders, "#.#.#.#.#.");
  EXPECT_FALSE(f.stopfeature.enabled);
  sounds();
  advance(150);
  EXPECT_EQ(line(), "   YOU HAVE 3 SHOTS LEFT");
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_FALSE(features.start_shots.enabled());
  EXPECT_TRUE(features.shots_timer.enabled());
  EXPECT_EQ(f.shots_at_start, 3);
  EXPECT_EQ(f.sequence_tick, 1);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"tune stop mid1", "sound fastcash.wav"}));
}

TEST_F(ShotsFixture, AimingFlashesOddAndEvenRungsAndSkipsKnockedOutOnes) {
  aiming(4);
  // Rung 3 is knocked out but left lit. In the odd phase a lit rung 3 would look right by chance;
  // in the even phase it must still be lit, which shows that the flashing passes it over.
  f.cash_rung(3).enabled = false;
  f.light_cash(3, true);
  f.shots_flash_phase = 2;
  advance(60);
  EXPECT_EQ(cash_rungs(), "#.x.#.#.#.");
  EXPECT_TRUE(f.cash_lit(3));
  EXPECT_FALSE(f.displayline.blink);
  EXPECT_EQ(line(), "   YOU HAVE 4 SHOTS LEFT");
  // Blanked to show that the even phase doesn't write the text again.
  f.displayline.caption = "";
  advance(60);
  EXPECT_EQ(cash_rungs(), ".#x#.#.#.#");
  EXPECT_TRUE(f.cash_lit(3));
  EXPECT_TRUE(f.displayline.blink);
  EXPECT_TRUE(f.shotbox.blink);
  EXPECT_EQ(line(), "");
}

TEST_F(ShotsFixture, AShotOffersItsRungAndADeclineKnocksItOut) {
  aiming(3);
  // Both blinks are set because a shot can come in either phase and must leave a steady line and
  // box.
  f.displayline.blink = f.shotbox.blink = true;
  shoot({4});
  EXPECT_FALSE(f.displayline.blink);
  EXPECT_FALSE(f.shotbox.blink);
  EXPECT_EQ(f.shot_state, "stop");
  EXPECT_FALSE(features.shots_timer.enabled());
  EXPECT_TRUE(f.collect.enabled);
  EXPECT_EQ(f.shot_count, 2);
  EXPECT_EQ(f.shotbox.caption, "  2");
  EXPECT_EQ(cash_rungs(), "...#......");
  EXPECT_FLOAT_EQ(m.win, 3.0f);  // the rung captioned 2.40
  EXPECT_EQ(line(), "         TAKE 3.00 ?");
  // The button stays on because it now means decline, while `collect` takes the offer.
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound select.wav"});

  // Declined: aiming again without that rung.
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_EQ(f.shot_state, "start");
  EXPECT_TRUE(features.shots_timer.enabled());
  EXPECT_FALSE(f.collect.enabled);
  EXPECT_EQ(line(), "   YOU HAVE 2 SHOTS LEFT");
  EXPECT_EQ(cash_rungs(), "...x......");
  EXPECT_EQ(f.shot_count, 2);
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound select.wav", "sound fastcash.wav"}));

  // The next shot redraws past the knocked-out rung.
  shoot({4, 4, 2});
  // Rung 4 was knocked out, so both 4s are drawn and thrown away before the 2 counts. Redraws use
  // up random values but not shots: the box goes from 2 to 1.
  EXPECT_EQ(m.random.pending(), 0u);
  EXPECT_EQ(f.pick_index, 2);
  EXPECT_FLOAT_EQ(m.win, 1.6f);
  EXPECT_EQ(line(), "         TAKE 1.60 ?");
  EXPECT_EQ(f.shotbox.caption, "  1");
}

// With two shots the reach is rungs 1 to 3. The second shot throws away the knocked-out 1 and hits
// 3. No shots are left to decline with, so 2.00 is won at once without an offer.
TEST_F(ShotsFixture, TheLastShotsPrizeIsTaken) {
  aiming(2);
  shoot({1});
  ASSERT_TRUE(m.press("feature.stopfeature"));  // declines 1.00
  shoot({1, 3});
  EXPECT_EQ(f.shot_count, 0);
  EXPECT_FLOAT_EQ(m.win, 2.0f);
  EXPECT_EQ(f.shot_state, "");
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_EQ(line(), "     YOU HAVE WON 2.00");
  EXPECT_TRUE(f.exit.exittimer.enabled());
}

// The reach is one rung more than the shots at the start, so a single shot draws from 1 to 2.
TEST_F(ShotsFixture, OneShotReachesOnlyTheBottomTwoRungsAndIsTakenAtOnce) {
  aiming(1);
  // A 3 lies outside that range, so the draw throws, and the exception carries the range that was
  // asked for.
  draws({3});
  try {
    features.board_stop();
    ADD_FAILURE() << "a third rung was in reach";
  } catch (const DrawOutOfRange& e) {
    EXPECT_EQ(e.n, 2);
  }
  // Sets the state up again, since the exception cut the first shot short.
  aiming(1);
  f.shots_flash_phase = 2;
  advance(60);
  EXPECT_EQ(line(), "    YOU HAVE 1 SHOT LEFT");
  shoot({2});
  EXPECT_FLOAT_EQ(m.win, 1.6f);
  EXPECT_EQ(line(), "     YOU HAVE WON 1.60");
  EXPECT_TRUE(f.exit.exittimer.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
}

TEST_F(ShotsFixture, NineShotsCanReachTheJackpot) {
  aiming(9);
  // One shot is left but nine were there at the start. Rung 10 is still in reach, so the range
  // comes from `shots_at_start` and not from the shots remaining.
  f.shot_count = 1;
  shoot({10});
  // The jackpot rung is hit, and the jackpot puts the ladders out for its
  // celebration.
  EXPECT_EQ(f.pick_index, 10);
  EXPECT_EQ(m.award, "jackpot");
  EXPECT_FLOAT_EQ(m.win, 15.0f);
  EXPECT_FALSE(f.exit.exittimer.enabled());
}

// Ten shots give a range of 1 to 11, one more than there are rungs. An 11 hits nothing, lights
// nothing and leaves the 1.60 from before to be offered.
TEST_F(ShotsFixture, TenShotsMayMissAndOfferTheWinAsItStands) {
  aiming(10);
  m.win = 1.6f;
  shoot({11});
  EXPECT_EQ(cash_rungs(), "..........");
  EXPECT_FLOAT_EQ(m.win, 1.6f);
  EXPECT_EQ(line(), "         TAKE 1.60 ?");
}

// Two shots reach rungs 1 to 3, and all three are knocked out. Redrawing could not find a free
// rung here, so the shot must notice this before it draws; the unchanged draw count proves it.
TEST_F(ShotsFixture, NoRungLeftInReachOffersTheWinWithoutDrawing) {
  aiming(2);
  for (int n = 1; n <= 3; ++n) f.cash_rung(n).enabled = false;
  m.win = 1.0f;
  const auto taken = m.random.draws_taken();
  shoot({});
  EXPECT_EQ(m.random.draws_taken(), taken);
  EXPECT_FLOAT_EQ(m.win, 1.0f);
  EXPECT_EQ(line(), "         TAKE 1.00 ?");
}

// ---- Skill stop and random stop --------------------------------------------

TEST_F(FeaturesTest, SkillStopIntroHoldsTheButtonsThenRuns) {
  // The intro takes ten ticks of 50 ms. It has to put the four buttons out on every tick, because
  // the end of the move can switch them on again while it runs.
  land(19);
  for (int tick = 1; tick <= 9; ++tick) {
    for (Control* b : four()) b->enabled = true;  // as the end of the move does
    advance(50);
    EXPECT_EQ(four_enabled(), "0000") << tick;
    EXPECT_FALSE(f.stopfeature.enabled);
  }
  advance(50);
  EXPECT_FALSE(features.start_skillstop.enabled());
  EXPECT_TRUE(features.skillstoptimer.enabled());
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_TRUE(f.stopfeature.visible);
  EXPECT_EQ(f.skillstop_delay, 0);
}

// The light goes from 19 up to 24 and on to 1, then back down to 13 and up again. That is a cycle
// of 24 ticks: tick 25 stands on square 20, as tick 1 did.
TEST_F(FeaturesTest, SkillStopSweepsTheRightSideAndTheTopRow) {
  f.squares_dark();
  f.light_square(19, true);
  f.board_pos = 19;
  f.skillstop_step = 1;
  features.skillstoptimer.enable();
  std::vector<int> path;
  for (int tick = 0; tick < 25; ++tick) {
    advance(150);
    path.push_back(f.board_pos);
    for (int n = 1; n <= 24; ++n)
      ASSERT_EQ(f.square(n).picture == "boxlight" + std::to_string(n), n == f.board_pos);
    ASSERT_EQ(sounds(), std::vector<std::string>{"sound pick.wav"});
  }
  EXPECT_EQ(path, (std::vector<int>{20, 21, 22, 23, 24, 1,  24, 23, 22, 21, 20, 19, 18,
                                    17, 16, 15, 14, 13, 14, 15, 16, 17, 18, 19, 20}));
}

// Step 0 uses its tick to become step 1 without moving the light, so the sweep starts 150 ms later
// than from step 1.
TEST_F(FeaturesTest, FirstSkillStopAfterStartBeginsATickLate) {
  f.board_pos = 19;
  f.skillstop_step = 0;
  features.skillstoptimer.enable();
  advance(150);
  EXPECT_EQ(f.board_pos, 19);
  EXPECT_EQ(f.skillstop_step, 1);
  advance(150);
  EXPECT_EQ(f.board_pos, 20);
}

// `four` is the expected state of the four buttons, one digit each. They stay off where the
// landing leads into something that must finish first.
struct StopLanding {
  const char* name;
  int ticks;  // run ticks before the stop
  int square;
  std::string four;
  const char* award;
  const char* starts;  // a timer the landing starts, or null
};

class SkillStopped : public DiceGameFixture, public ::testing::WithParamInterface<StopLanding> {};

// Runs the real intro, then sets the step to 1 so that `ticks` maps straight onto the sweep's
// path.
TEST_P(SkillStopped, LandsWhereTheLightIs) {
  const StopLanding& c = GetParam();
  land(19);
  advance(500);
  ASSERT_TRUE(features.skillstoptimer.enabled());
  f.skillstop_step = 1;
  advance(150 * c.ticks);
  draws({1});
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_EQ(f.board_pos, c.square);
  EXPECT_FALSE(features.skillstoptimer.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
  // The stop leaves the step at 1, not 0, so a second skill stop begins without the late tick.
  EXPECT_EQ(f.skillstop_step, 1);
  EXPECT_EQ(four_enabled(), c.four);
  EXPECT_EQ(m.award, c.award);
  if (c.starts) {
    EXPECT_TRUE(m.scheduler.find(std::string("feature.") + c.starts)->enabled());
  }
}

// The squares can be read off the sweep: tick 6 is square 1 at the turn, tick 14 is 17, tick 15 is
// 16 and tick 16 is 15, all on the way back down.
const StopLanding kSkillStops[] = {
    // Pressed before the first tick the light still stands on the skill stop.
    {"before_the_first_tick", 0, 19, "0000", "skillstop", "start_skillstop"},
    {"on_the_first_tick", 1, 20, "1111", "skillstop", nullptr},
    {"on_start", 6, 1, "1111", "skillstop", nullptr},
    {"mystery", 2, 21, "0000", "electricshock", "start_shock"},
    {"multi_add", 15, 16, "0000", "skillstop", "cashadd"},
    {"shots_add", 14, 17, "1111", "skillstop", "shotadd"},
    {"game_over", 16, 15, "0000", "skillstop", "exittimer"},
};

INSTANTIATE_TEST_SUITE_P(Steps, SkillStopped, ::testing::ValuesIn(kSkillStops),
                         [](const auto& info) { return std::string(info.param.name); });

// Square 20 normally gives the buttons back, as the case for the first tick shows. Here the
// landing lights the third bomb, and the bomb intro must run with the buttons off.
TEST_F(FeaturesTest, SkillStopOntoTheThirdBombKeepsTheButtonsOff) {
  f.bomb1.picture = f.bomb2.picture = "bombiconlight";
  m.award = "skillstop";
  f.board_pos = 19;
  f.skillstop_step = 1;
  f.stopfeature.enabled = true;
  features.skillstoptimer.enable();
  advance(150);
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_EQ(f.bomb3.picture, "bombiconlight");
  EXPECT_EQ(four_enabled(), "0000");
  EXPECT_TRUE(f.ring.bomb_intro_running());
}

TEST_F(FeaturesTest, RandomStopJumpsToDrawnSquaresAndLandsOnTheLast) {
  // All squares are lit first so that the start can be seen to darken every one of them.
  f.squares_lit();
  land(23);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound skillstop.wav"});
  advance(450);
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_EQ(four_enabled(), "0000");
  advance(50);
  EXPECT_TRUE(features.randomstop.enabled());
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_EQ(f.randomstop_delay, 0);
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(f.square(n).picture, "boxdark" + std::to_string(n));
  // One draw every 100 ms. The repeated 7 leaves the light where it is but still makes its sound,
  // hence three sounds for two squares.
  draws({7, 7, 12});
  advance(300);
  EXPECT_EQ(count(sounds(), "pick.wav"), 3);
  EXPECT_EQ(f.board_pos, 12);
  for (int n = 1; n <= 24; ++n)
    EXPECT_EQ(f.square(n).picture == "boxlight" + std::to_string(n), n == 12);
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_FALSE(features.randomstop.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_EQ(line(), "      * ADDING CASH *");
  EXPECT_TRUE(f.prizes.cashadd.enabled());
  EXPECT_EQ(four_enabled(), "0000");  // the add gives them back when it ends
}

// Square 23 is the random stop itself, so landing there goes back to the intro timer and the award
// stays the same.
TEST_F(FeaturesTest, RandomStopOnItsOwnSquareStartsAnother) {
  land(23);
  advance(500);
  draws({23});
  advance(100);
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_EQ(m.award, "randomstop");
  EXPECT_TRUE(features.start_randomstop.enabled());
  EXPECT_FALSE(features.randomstop.enabled());
}

// ---- Pick a ladder ---------------------------------------------------------

TEST_F(FeaturesTest, PickALadderAlternatesTheLadders) {
  // A ladder is shown as a bar up to its current level: cash level 3 lights three rungs, feature
  // level 2 lights two. The other ladder is dark meanwhile, so the lit one is the one a press
  // would take.
  m.award = "pickaladder";
  f.cash_level = 3;
  f.feature_level = 2;
  f.ladder_pick_phase = 0;
  f.all_ladders_lit();
  f.displayline.caption = "      *** SCARPER ***";
  features.pickaladder.enable();
  advance(300);  // the very first pick shows nothing yet
  EXPECT_EQ(line(), "      *** SCARPER ***");
  EXPECT_EQ(cash_rungs() + feature_rungs(), "....................");
  const struct {
    const char* text;
    const char* cash;
    const char* features;
  } shows[] = {{"       * FEATURES *", "..........", "##........"},
               {"         * CASH *", "###.......", ".........."},
               {"       * FEATURES *", "..........", "##........"}};
  for (const auto& s : shows) {
    sounds();
    advance(300);
    EXPECT_EQ(line(), s.text);
    EXPECT_EQ(cash_rungs(), s.cash);
    EXPECT_EQ(feature_rungs(), s.features);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound ping.wav"});
  }
}

// Phase 0 has no ladder to take, so the press is ignored and the pick goes on. Two ticks later the
// features show and the same press ends it.
TEST_F(FeaturesTest, PickALadderPressedBeforeAnyLadderShowedRunsOn) {
  m.award = "pickaladder";
  f.ladder_pick_phase = 0;
  f.stopfeature.enabled = true;
  features.pickaladder.enable();
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_TRUE(features.pickaladder.enabled());
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_EQ(m.award, "pickaladder");
  advance(600);
  EXPECT_EQ(line(), "       * FEATURES *");
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_FALSE(features.pickaladder.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_TRUE(f.exit.start_sevenspinner.enabled());  // the features ladder at its first rung
}

struct PickCase {
  const char* name;
  int ticks;  // ticks from a first pick's start: the first shows nothing
  bool cash;
};

class PickALadderStopped : public DiceGameFixture,
                           public ::testing::WithParamInterface<PickCase> {};

// Tick 1 shows nothing, then even ticks show the features and odd ticks the cash. Cash level 5
// replaces the win of 1.00 with 3.60 and exits; feature level 2 starts the money belt, and the
// exit must wait for it.
TEST_P(PickALadderStopped, TakesTheLadderShowing) {
  const PickCase& c = GetParam();
  m.award = "pickaladder";
  m.win = 1.0f;
  f.cash_level = 5;
  f.feature_level = 2;
  f.ladder_pick_phase = 0;
  f.stopfeature.enabled = true;
  features.pickaladder.enable();
  advance(300 * c.ticks);
  EXPECT_EQ(line(), c.cash ? "         * CASH *" : "       * FEATURES *");
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_FALSE(features.pickaladder.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
  if (c.cash) {
    EXPECT_FLOAT_EQ(m.win, 3.6f);
    EXPECT_TRUE(f.exit.exittimer.enabled());
  } else {
    EXPECT_EQ(m.award, "moneybelt");
    EXPECT_TRUE(features.moneybelttimer.enabled());
    EXPECT_FALSE(f.exit.exittimer.enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Shown, PickALadderStopped,
                         ::testing::Values(PickCase{"features", 2, false},
                                           PickCase{"cash", 3, true},
                                           PickCase{"features_again", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Skill decide ----------------------------------------------------------

class SkillDecide : public DiceGameFixture, public ::testing::WithParamInterface<bool> {};

// The intro ends on its eleventh tick of 50 ms. A lucky board then changes the offer every 500 ms
// instead of every 100, which gives the player longer to hit the wanted answer.
TEST_P(SkillDecide, OffersContinueOrNoAtItsSpeed) {
  const bool lucky = GetParam();
  m.lucky_board = lucky ? "yes" : "no";
  m.award = "continue";
  f.delay_count = 0;
  f.yesno_phase = 1;
  features.start_thin_ice.enable();
  advance(500);
  EXPECT_FALSE(f.stopfeature.enabled);
  advance(50);
  EXPECT_FALSE(features.start_thin_ice.enabled());
  EXPECT_TRUE(features.yesorno.enabled());
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_EQ(f.delay_count, 1);  // the tick that starts the choice still counts itself
  const int every = lucky ? 500 : 100;
  advance(200);  // the first offer comes at the timer's own interval
  EXPECT_EQ(line(), "          CONTINUE      NO");
  EXPECT_EQ(f.yesno_answer, "no");
  EXPECT_EQ(features.yesorno.interval(), every);
  // Stopping 1 ms short and then adding it pins the interval from both sides.
  advance(every - 1);
  EXPECT_EQ(f.yesno_answer, "no");
  advance(1);
  EXPECT_EQ(line(), " YES      CONTINUE");
  EXPECT_EQ(f.yesno_answer, "yes");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound no.wav", "sound yes.wav"}));
}

INSTANTIATE_TEST_SUITE_P(Lucky, SkillDecide, ::testing::Bool());

// `text` and `starts` are null where the case makes no claim about the line or a follow-on timer.
struct DecideCase {
  const char* name;
  const char* answer;
  bool life;
  std::string four;
  const char* award;
  const char* text;
  const char* starts;
  float win;
};

class Decided : public DiceGameFixture, public ::testing::WithParamInterface<DecideCase> {};

// The press itself moves the clock on to the next whole second, counted from `clock_origin_ms`.
// With an origin of 250 and the scheduler at 0, integer division gives (0 + 1) * 1000 - 250, so
// the press returns at 750.
TEST_P(Decided, WaitsASecondThenActsOnTheAnswer) {
  const DecideCase& c = GetParam();
  if (c.life) hold_extra_life();
  for (Control* b : four()) b->enabled = false;
  m.award = "continue";
  m.win = 2.0f;
  f.yesno_answer = c.answer;
  f.stopfeature.enabled = true;
  features.yesorno.enable();
  // An origin that isn't a whole second tells a wait to the second's end from a plain wait of 1000
  // ms.
  m.clock_origin_ms = 250;
  const Millis at = m.scheduler.now();
  draws({1});
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_EQ(m.scheduler.now(), ((250 + at) / 1000 + 1) * 1000 - 250);
  EXPECT_FALSE(features.yesorno.enabled());
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_EQ(four_enabled(), c.four);
  EXPECT_EQ(m.award, c.award);
  if (c.text) {
    EXPECT_EQ(line(), c.text);
  }
  if (c.starts) {
    EXPECT_TRUE(m.scheduler.find(std::string("feature.") + c.starts)->enabled());
  }
  EXPECT_FLOAT_EQ(m.win, c.win);
}

// The same "no" ends two ways: without an extra life the win goes to 0 and the exit starts, with
// one the 2.00 is kept and `savedbyextra` takes over.
const DecideCase kDecisions[] = {
    {"yes", "yes", false, "1000", "nothing", "         GOOD SHOT", nullptr, 2.0f},
    {"no", "no", false, "0000", "continue", kGameOver, "exittimer", 0.0f},
    {"no_with_a_life", "no", true, "0000", "nothing", nullptr, "savedbyextra", 2.0f},
};

INSTANTIATE_TEST_SUITE_P(Answers, Decided, ::testing::ValuesIn(kDecisions),
                         [](const auto& info) { return std::string(info.param.name); });

// With no answer offered yet the press must neither wait nor act. The unchanged clock shows that
// the check for an answer comes before the wait.
TEST_F(FeaturesTest, SkillDecidePressedBeforeAnyAnswerRunsOn) {
  m.award = "continue";
  f.yesno_answer = "";
  f.yesno_phase = 0;
  f.stopfeature.enabled = true;
  features.yesorno.enable();
  const Millis at = m.scheduler.now();
  ASSERT_TRUE(m.press("feature.stopfeature"));
  EXPECT_EQ(m.scheduler.now(), at);
  EXPECT_TRUE(features.yesorno.enabled());
  EXPECT_TRUE(f.stopfeature.enabled);
  advance(200);  // phase 0 only sets the choice going
  EXPECT_EQ(f.yesno_answer, "");
  advance(100);
  EXPECT_EQ(f.yesno_answer, "no");
}

}  // namespace
}  // namespace vx
