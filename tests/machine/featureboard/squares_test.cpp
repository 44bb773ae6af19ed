/*
 * Lands the light on squares of the board and checks what each landing sets going: captions,
 * sounds, award, win, buttons and timers. Table-driven tests first place the light directly, then
 * bring it there by a move, a boost or one of the two stops. Later tests follow the longer
 * sequences tick by tick: the extra life being spent, the three bombs and the electric shock.
 * Throughout, random draws are queued before the code that takes them runs, time moves only
 * through advance or a press, and sounds() hands over what was heard since its last call, so a
 * bare sounds() discards earlier noise.
 */
#include <set>

#include "machine/featureboard/board_squares.h"
#include "machine/featureboard/dice_game_fixture.h"

namespace vx {
namespace {

using testing::DiceGameFixture;
using SquaresTest = DiceGameFixture;

// Captions are compared character for character, so the leading spaces that place them on the line
// are part of what is tested.
constexpr const char* kGameOver = "     *** GAME OVER ***";
constexpr const char* kMystery = "      *** MYSTERY ***";

// The board's timers that run now, by name without the window's prefix.
std::set<std::string> running(const Machine& m) {
  std::set<std::string> on;
  // With a start position of 0, rfind can match only at the very beginning, which makes it a
  // prefix test. The 8 is the length of "feature.", so "feature.cashadd" becomes "cashadd".
  for (const auto& t : m.scheduler.timers())
    if (t->enabled() && t->name().rfind("feature.", 0) == 0) on.insert(t->name().substr(8));
  return on;
}

// Gives the names in after that are not in before. A timer that was already running and is enabled
// again does not appear, and neither does one that has stopped.
std::set<std::string> started(const std::set<std::string>& before,
                              const std::set<std::string>& after) {
  std::set<std::string> s;
  for (const std::string& name : after)
    if (!before.count(name)) s.insert(name);
  return s;
}

// One row per square. cash, features and shots are the rungs or shots the landing must leave in
// the three steps fields, and starts is the exact set of newly running timers, so a timer too many
// fails as well as one missing.
struct Landing {
  int square;
  const char* text;  // null: the line is left as it was
  int cash, features, shots;
  const char* sound;  // the one sound heard, or null for none
  std::set<std::string> starts;
  const char* award;  // award afterwards
};

// Rows 0 and 25 lie just outside the ring of 24 squares and must change nothing. Squares 2 and 16
// start all three adds at once with one step each. The other add squares start a single add, of
// one or two steps.
const Landing kLandings[] = {
    {0, nullptr, 0, 0, 0, nullptr, {}, ""},
    {1, "      * PRESS START *", 0, 0, 0, nullptr, {}, ""},
    {2, "       * MULTI ADD *", 1, 1, 1, nullptr, {"cashadd", "featureadd", "shotadd"}, ""},
    {3, "      * ADDING CASH *", 2, 0, 0, nullptr, {"cashadd"}, ""},
    {4, "      * ADDING SHOTS *", 0, 0, 1, nullptr, {"shotadd"}, ""},
    {5, "    * ADDING FEATURES *", 0, 2, 0, nullptr, {"featureadd"}, ""},
    {6, kMystery, 0, 0, 0, "question.wav", {"start_shock"}, "electricshock"},
    {7, "      * ADDING CASH *", 2, 0, 0, nullptr, {"cashadd"}, ""},
    {8, "       * EXTRA LIFE *", 0, 0, 0, "ext_life.wav", {}, ""},
    {9, "      * ADDING SHOTS *", 0, 0, 2, nullptr, {"shotadd"}, ""},
    {10, "    * ADDING FEATURES *", 0, 2, 0, nullptr, {"featureadd"}, ""},
    {11, kMystery, 0, 0, 0, "question.wav", {"start_shock"}, "electricshock"},
    {12, "      * ADDING CASH *", 1, 0, 0, nullptr, {"cashadd"}, ""},
    {13, "         * BOOST *", 0, 0, 0, "boost.wav", {"start_boost"}, ""},
    {14, "    * ADDING FEATURES *", 0, 1, 0, nullptr, {"featureadd"}, ""},
    {15, kGameOver, 0, 0, 0, "gameover.wav", {"exittimer"}, ""},
    {16, "       * MULTI ADD *", 1, 1, 1, nullptr, {"cashadd", "featureadd", "shotadd"}, ""},
    {17, "      * ADDING SHOTS *", 0, 0, 1, nullptr, {"shotadd"}, ""},
    {18, "    * ADDING FEATURES *", 0, 1, 0, nullptr, {"featureadd"}, ""},
    {19, "       * SKILL STOP *", 0, 0, 0, "skillstop.wav", {"start_skillstop"}, "skillstop"},
    {20, "       * EXTRA BOMB *", 0, 0, 0, "explode.wav", {}, ""},
    {21, kMystery, 0, 0, 0, "question.wav", {"start_shock"}, "electricshock"},
    {22, "      * ADDING SHOTS *", 0, 0, 2, nullptr, {"shotadd"}, ""},
    {23, "      * RANDOM STOP *", 0, 0, 0, "skillstop.wav", {"start_randomstop"}, "randomstop"},
    {24, kGameOver, 0, 0, 0, "gameover.wav", {"exittimer"}, ""},
    {25, nullptr, 0, 0, 0, nullptr, {}, ""},
};

class EachSquare : public DiceGameFixture, public ::testing::WithParamInterface<Landing> {};

// The fields are first given values that no expected effect could be mistaken for: a caption of
// "before" shows that a null text really left the line alone, zeroed steps show what this landing
// gave, and a win of 1.60 shows whether a game over cleared it.
TEST_P(EachSquare, ShowsItsTextAndStartsWhatItGives) {
  const Landing& c = GetParam();
  f.displayline.caption = "before";
  f.cashadd_steps = f.featureadd_steps = f.shotadd_steps = 0;
  f.cashadd_pos = f.featureadd_pos = 0;
  m.win = 1.6f;
  const auto before = running(m);
  // The draw picks the game over sound: 1 gives gameover.wav, while the tests below get gameover1
  // from 2, gameover2 from 3 and gameover4 from 5. It is queued for every row, though squares 15
  // and 24 are the ones expected to play that sound.
  draws({1});  // a game over's sound
  land(c.square);

  EXPECT_EQ(line(), c.text ? c.text : "before");
  EXPECT_EQ(started(before, running(m)), c.starts);
  EXPECT_EQ(f.cashadd_steps, c.cash);
  EXPECT_EQ(f.featureadd_steps, c.features);
  EXPECT_EQ(f.shotadd_steps, c.shots);
  // An add is run from the top, so its position must be 10 when steps were given. Rows without
  // steps do not check the position.
  if (c.cash) {
    EXPECT_EQ(f.cashadd_pos, 10);
  }
  if (c.features) {
    EXPECT_EQ(f.featureadd_pos, 10);
  }
  const auto heard = sounds();
  EXPECT_EQ(heard, c.sound ? std::vector<std::string>{std::string("sound ") + c.sound}
                           : std::vector<std::string>{});
  EXPECT_EQ(m.award, c.award);
  EXPECT_EQ(f.el.visible, c.square == 8);
  EXPECT_EQ(f.bomb1.picture, c.square == 20 ? "bombiconlight" : "bombicondark");
  EXPECT_FLOAT_EQ(m.win, c.square == 15 || c.square == 24 ? 0.0f : 1.6f);
  // The squares that lead into a sequence hold start off; the adds leave
  // the buttons to the add that ends.
  const bool start_off = c.square == 6 || c.square == 11 || c.square == 21 || c.square == 13 ||
                         c.square == 15 || c.square == 24;
  EXPECT_EQ(f.startbutton.enabled, !start_off);
}

// GoogleTest builds each test's name from this suffix, which must be unique within the suite and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ring, EachSquare, ::testing::ValuesIn(kLandings), [](const auto& info) {
  return "square" + std::to_string(info.param.square);
});

enum class Throw { Move, Boost, SkillStop, RandomStop };

// For a move or a boost, from plus dice must reach target, counting on from 1 after 24: 22 and 5
// make 27, which is square 3. The two stops do not use these fields and leave them 0. Unlike a row
// of kLandings, starts names one timer that must run and says nothing about others.
struct KindLanding {
  const char* name;
  Throw kind;
  int target;
  int from, dice;  // the move and the boost: a throw the steering lets stand
  const char* text;
  const char* starts;  // a timer the square starts, or null
  bool buttons;        // the four buttons offered once the light has landed
};

class EachKindOfThrow : public DiceGameFixture, public ::testing::WithParamInterface<KindLanding> {
 protected:
  // Brings the light to c.target in the way c.kind asks and returns once it has landed. It returns
  // void because ASSERT_TRUE may only be used in a function that does.
  void throw_to(const KindLanding& c) {
    // The stops' intros have held the four buttons off.
    if (c.kind == Throw::SkillStop || c.kind == Throw::RandomStop) f.play_buttons_off();
    switch (c.kind) {
      case Throw::Move:
      case Throw::Boost:
        f.board_pos = static_cast<std::int16_t>(c.from);
        draws({c.dice});
        if (c.kind == Throw::Move) {
          ASSERT_TRUE(m.press("feature.startbutton"));
        } else {
          ring.start_boost.enable();
        }
        // The move timer does not start at once, since the dice spin first and a boost counts its
        // ten ticks before that. The first loop therefore waits for the move to begin and the
        // second for it to end. Without the first, the second would stop immediately with the
        // light still on its starting square. The limit of 3000 ms keeps a timer that never
        // changes from hanging the test.
        for (int ms = 0; ms < 3000 && !f.dice_game.movetimer.enabled(); ms += 5) advance(5);
        for (int ms = 0; ms < 3000 && f.dice_game.movetimer.enabled(); ms += 5) advance(5);
        break;
      case Throw::SkillStop: {
        // The step of the run that lights the target.
        const int steps[25] = {0,  6,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0,
                               18, 17, 16, 15, 14, 13, 12, 1, 2, 3, 4, 5};
        // Both stops are ended by the same button, so award is set to what landing on square 19
        // leaves there. The random stop below does the same with the award of square 23.
        m.award = "skillstop";
        // Starting the run at the right step lets a single advance of 150 ms light the target.
        // Square 20 is step 1, 24 is step 5, 1 is step 6, and 19 down to 13 are steps 12 to 18. A
        // 0 in the table means that it gives no step for that square, so a new row needs a target
        // with a step of its own.
        f.skillstop_step = static_cast<std::int16_t>(steps[c.target]);
        f.stopfeature.enabled = true;
        f.features.skillstoptimer.enable();
        advance(150);
        ASSERT_TRUE(m.press("feature.stopfeature"));
        break;
      }
      case Throw::RandomStop:
        m.award = "randomstop";
        f.stopfeature.enabled = true;
        f.features.randomstop.enable();
        // The draw is the number of the square itself. It has to be queued before the clock moves,
        // because the tick within the next 100 ms takes it and the press then stops the light
        // there.
        draws({c.target});
        advance(100);
        ASSERT_TRUE(m.press("feature.stopfeature"));
        break;
    }
  }
};

// The checks come after the move timer has stopped, so they see the buttons as the end of the move
// leaves them and not as the landing alone did. That is the difference from EachSquare, which
// never runs a move.
TEST_P(EachKindOfThrow, LandsAndTheSquareActs) {
  const KindLanding& c = GetParam();
  m.award = "";
  draws({});
  throw_to(c);
  EXPECT_EQ(f.board_pos, c.target);
  EXPECT_EQ(line(), c.text);
  if (c.starts) {
    EXPECT_TRUE(m.scheduler.find(std::string("feature.") + c.starts)->enabled());
  }
  EXPECT_EQ(four_enabled(), c.buttons ? "1111" : "0000");
  EXPECT_EQ(f.el.visible, c.target == 8);
  EXPECT_EQ(f.bomb1.picture, c.target == 20 ? "bombiconlight" : "bombicondark");
}

constexpr const char* kCash = "      * ADDING CASH *";
constexpr const char* kLife = "       * EXTRA LIFE *";
constexpr const char* kBomb = "       * EXTRA BOMB *";
constexpr const char* kBoost = "         * BOOST *";

// A landing that leads into a sequence (the boost, a game over, an add that
// is running, a shock) leaves the buttons to it.
const KindLanding kKindLandings[] = {
    {"move_cash", Throw::Move, 3, 22, 5, kCash, "cashadd", false},
    {"move_extra_life", Throw::Move, 8, 2, 6, kLife, nullptr, true},
    {"move_boost", Throw::Move, 13, 9, 4, kBoost, "start_boost", false},
    {"move_game_over", Throw::Move, 15, 12, 3, kGameOver, "exittimer", false},
    {"move_bomb", Throw::Move, 20, 16, 4, kBomb, nullptr, true},
    {"move_mystery", Throw::Move, 21, 18, 3, kMystery, "start_shock", false},
    {"boost_cash", Throw::Boost, 3, 22, 5, kCash, "cashadd", false},
    {"boost_extra_life", Throw::Boost, 8, 2, 6, kLife, nullptr, true},
    {"boost_game_over", Throw::Boost, 15, 12, 3, kGameOver, "exittimer", false},
    {"boost_mystery", Throw::Boost, 21, 18, 3, kMystery, "start_shock", false},
    {"skill_stop_boost", Throw::SkillStop, 13, 0, 0, kBoost, "start_boost", false},
    {"skill_stop_game_over", Throw::SkillStop, 15, 0, 0, kGameOver, "exittimer", false},
    {"skill_stop_bomb", Throw::SkillStop, 20, 0, 0, kBomb, nullptr, true},
    {"skill_stop_mystery", Throw::SkillStop, 21, 0, 0, kMystery, "start_shock", false},
    {"random_stop_cash", Throw::RandomStop, 3, 0, 0, kCash, "cashadd", false},
    {"random_stop_extra_life", Throw::RandomStop, 8, 0, 0, kLife, nullptr, true},
    {"random_stop_game_over", Throw::RandomStop, 24, 0, 0, kGameOver, "exittimer", false},
    {"random_stop_mystery", Throw::RandomStop, 11, 0, 0, kMystery, "start_shock", false},
    {"move_skill_stop", Throw::Move, 19, 14, 5, "       * SKILL STOP *", "start_skillstop", false},
    {"random_stop_random_stop", Throw::RandomStop, 23, 0, 0, "      * RANDOM STOP *",
     "start_randomstop", false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EachKindOfThrow, ::testing::ValuesIn(kKindLandings),
                         [](const auto& info) { return std::string(info.param.name); });

// From 12 a throw of 3 lands on 15 with a life held. The end of a move normally offers the four
// buttons again, and here it must not: a press of cash is refused in the gap before the first tick
// of the saved sequence, and the win is still 1.00, not cleared by the game over.
TEST_F(SquaresTest, AGameOverALifeSavesOffersNoThrowBeforeTheSavedSequence) {
  hold_extra_life();
  f.board_pos = 12;
  draws({3});
  ASSERT_TRUE(m.press("feature.startbutton"));
  for (int ms = 0; ms < 3000 && f.board_pos != 15; ms += 5) advance(5);
  for (int ms = 0; ms < 3000 && f.dice_game.movetimer.enabled(); ms += 5) advance(5);
  ASSERT_TRUE(ring.savedbyextra.enabled());
  EXPECT_EQ(four_enabled(), "0000");
  EXPECT_FALSE(m.press("feature.cashbutton"));
  EXPECT_FLOAT_EQ(m.win, 1.0f);
}

// The life is held as the visibility of f.el and not as a number, so a second landing plays its
// sound again but adds nothing to spend.
TEST_F(SquaresTest, ASecondExtraLifeLeavesTheOneHeld) {
  land(8);
  land(8);
  EXPECT_TRUE(f.el.visible);
  EXPECT_EQ(count(sounds(), "ext_life.wav"), 2);
}

TEST_F(SquaresTest, BoostHoldsTheButtonsOffAndThrowsAfterTenTicks) {
  land(13);
  EXPECT_FALSE(f.stopfeature.enabled);
  for (int tick = 1; tick <= 9; ++tick) {
    // The buttons are switched on again before each tick, so the test passes only if every one of
    // the nine ticks puts them off anew. Putting them off once on landing would not be enough. The
    // tenth tick, at 500 ms, clears delay_count and throws.
    for (Control* b : four()) b->enabled = true;  // as the end of the move does
    advance(50);
    EXPECT_EQ(four_enabled(), "0000") << "tick " << tick;
    EXPECT_EQ(f.featurebutton.picture, "featurepicdark");
    EXPECT_EQ(f.delay_count, tick);
    EXPECT_TRUE(ring.start_boost.enabled());
  }
  advance(50);
  EXPECT_FALSE(ring.start_boost.enabled());
  EXPECT_EQ(f.delay_count, 0);
  // A throw from the square, without a press of start.
  EXPECT_TRUE(f.dice_game.spin_dice.enabled());
  EXPECT_EQ(line(), "        * SPINNING *");
  EXPECT_EQ(f.move_pos, 13);
}

// ---- Game over and the extra life ------------------------------------------

struct GameOverCase {
  int square;
  bool life;
  const char* award_after;
};

class GameOver : public DiceGameFixture, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOver, EndsTheGameOrSpendsTheLife) {
  const GameOverCase& c = GetParam();
  if (c.life) hold_extra_life();
  // Award, win and cash level get values that differ from what a game over would write, so that
  // both a change and the lack of one can be seen. With a life held, square 24 sets award to
  // "nothing" while square 15 leaves it as it was.
  m.award = "skillstop";
  m.win = 3.0f;
  f.cash_level = 4;
  f.sequence_tick = 1;
  draws({3});
  land(c.square);
  EXPECT_FALSE(f.startbutton.enabled);
  EXPECT_EQ(line(), kGameOver);
  EXPECT_EQ(m.award, c.award_after);
  EXPECT_EQ(ring.savedbyextra.enabled(), c.life);
  EXPECT_EQ(f.exit.exittimer.enabled(), !c.life);
  if (!c.life) {
    EXPECT_FLOAT_EQ(m.win, 0.0f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound gameover2.wav"});
    return;
  }
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(m.random.pending(), 1u);  // the saved sequence draws the sound, not the square
  EXPECT_FLOAT_EQ(m.win, 3.0f);
  EXPECT_EQ(f.board_pos, c.square);
  EXPECT_EQ(f.cash_level, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Squares, GameOver,
    ::testing::Values(GameOverCase{15, false, "skillstop"}, GameOverCase{24, false, "skillstop"},
                      GameOverCase{15, true, "skillstop"}, GameOverCase{24, true, "nothing"}),
    [](const auto& info) {
      return "square" + std::to_string(info.param.square) + (info.param.life ? "_life" : "_nolife");
    });

class SavedByExtraLife : public DiceGameFixture, public ::testing::WithParamInterface<int> {};

// The saved sequence, tick by tick: game over, the life blinks out, and the
// player plays on from the same square with the ladders as they were.
TEST_P(SavedByExtraLife, BlinksTheLifeOutAndPlaysOn) {
  // The parameter is the value of sequence_tick on landing. From 0 the sequence spends one tick of
  // 200 ms doing nothing, not even putting the buttons off, and then runs the same 25 ticks as
  // from 1.
  const int first = GetParam();
  hold_extra_life();
  f.sequence_tick = static_cast<std::int16_t>(first);
  f.cash_level = 3;
  f.light_cash_ladder();
  f.feature_level = 2;
  draws({5});
  land(24);
  for (Control* b : four()) b->enabled = true;  // as the end of the move does
  f.stopfeature.enabled = true;
  f.displayline.caption = "";
  if (first == 0) {
    advance(200);  // one idle tick
    EXPECT_EQ(line(), "");
    EXPECT_EQ(four_enabled(), "1111");
  }
  std::string life;
  for (int tick = 1; tick <= 25; ++tick) {
    advance(200);
    const auto heard = sounds();
    if (tick == 1) {
      EXPECT_EQ(heard, std::vector<std::string>{"sound gameover4.wav"});
      EXPECT_EQ(line(), kGameOver);
      EXPECT_EQ(four_enabled(), "0000");
      EXPECT_FALSE(f.stopfeature.enabled);
    } else if (tick == 10) {
      EXPECT_EQ(heard, std::vector<std::string>{"sound lucky2.wav"});
      EXPECT_EQ(line(), "     *** EXTRA LIFE ***");
    } else {
      EXPECT_TRUE(heard.empty()) << "tick " << tick;
    }
    // Tick 25 is the one that ends the sequence and offers the buttons again, so it is left out
    // here and checked after the loop.
    if (tick < 25) {
      EXPECT_EQ(four_enabled(), "0000") << "tick " << tick;
    }
    life += f.el.visible ? '#' : '.';
  }
  // Shown until tick 11, then out on even ticks and back on odd ones, and
  // spent at the end.
  EXPECT_EQ(life, "###########.#.#.#.#.#.#..");
  EXPECT_EQ(line(), "    *** PRESS START ***");
  EXPECT_EQ(four_enabled(), "1111");
  EXPECT_FALSE(f.stopfeature.enabled);
  EXPECT_FALSE(ring.savedbyextra.enabled());
  // The sequence leaves its counter at 1, the value from which a run starts without the idle tick.
  // The bomb intro uses the same field but ends with it at 0.
  EXPECT_EQ(f.sequence_tick, 1);
  EXPECT_EQ(f.board_pos, 24);
  EXPECT_EQ(f.cash_level, 3);
  EXPECT_EQ(f.feature_level, 2);
  EXPECT_EQ(cash_rungs(), "###.......");
  EXPECT_FLOAT_EQ(m.win, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(StartTick, SavedByExtraLife, ::testing::Values(0, 1));

// ---- The bombs -------------------------------------------------------------

TEST_F(SquaresTest, ThreeBombsBlowTheSafe) {
  land(20);
  EXPECT_EQ(f.bomb1.picture, "bombiconlight");
  EXPECT_EQ(f.bomb2.picture, "bombicondark");
  EXPECT_EQ(four_enabled(), "1111");
  land(20);
  EXPECT_EQ(f.bomb2.picture, "bombiconlight");
  EXPECT_EQ(f.bomb3.picture, "bombicondark");
  EXPECT_EQ(four_enabled(), "1111");
  EXPECT_EQ(count(sounds(), "explode.wav"), 2);
  EXPECT_FALSE(ring.bomb_intro_running());

  // Starting from 1 skips the idle tick, so the jackpot falls on tick 20, at 20 times 150 ms.
  // BombIntroFromTickZeroIdlesOnce covers the start from 0, which takes one tick more.
  f.sequence_tick = 1;
  land(20);
  EXPECT_EQ(f.bomb3.picture, "bombiconlight");
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound explode.wav"});
  EXPECT_EQ(four_enabled(), "0000");
  EXPECT_EQ(f.cashbutton.picture, "cashpicdark");
  EXPECT_TRUE(ring.bomb_intro_running());

  std::vector<std::string> lines;
  // Ticks 1 to 9 hold the first caption, then even ticks show the name and odd ones blank it.
  // Neither a press of start nor key 32, the space bar, may light or enable the buttons while this
  // runs.
  for (int tick = 1; tick <= 19; ++tick) {
    advance(150);
    lines.push_back(line());
    EXPECT_FALSE(m.press("feature.startbutton"));
    m.key(32);
    EXPECT_EQ(four_enabled(), "0000");
    EXPECT_NE(f.startbutton.picture, "fstartpiclight");
  }
  const std::string safe = "     * BLOW THE SAFE *", v = "        VAULTREX";
  EXPECT_EQ(lines, (std::vector<std::string>{safe, safe, safe, safe, safe, safe, safe, safe, safe,
                                             v, "", v, "", v, "", v, "", v, ""}));
  EXPECT_TRUE(ring.bomb_intro_running());
  advance(150);  // tick 20, three seconds on: the jackpot
  EXPECT_FALSE(ring.bomb_intro_running());
  EXPECT_EQ(f.sequence_tick, 0);
  EXPECT_EQ(m.award, "jackpot");
  EXPECT_FLOAT_EQ(m.win, 15.0f);
  EXPECT_TRUE(f.exit.flashing_lights.enabled());
}

TEST_F(SquaresTest, BombIntroFromTickZeroIdlesOnce) {
  // Two bombs are lit by hand so that one landing lights the third and starts the intro.
  f.bomb1.picture = f.bomb2.picture = "bombiconlight";
  f.sequence_tick = 0;
  land(20);
  f.displayline.caption = "";
  advance(150);
  EXPECT_EQ(line(), "");
  advance(150);
  EXPECT_EQ(line(), "     * BLOW THE SAFE *");
  advance(150 * 18);
  EXPECT_TRUE(ring.bomb_intro_running());
  advance(150);
  EXPECT_FALSE(ring.bomb_intro_running());
}

// ---- The electric shock ----------------------------------------------------

class ShockIntro : public DiceGameFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ShockIntro, FlashesTheLabelsThenRuns) {
  const bool lucky = GetParam();
  land(11);
  // The flag is set after the landing and still decides the run, so it is read when the intro ends
  // and not when the square is reached.
  m.lucky_board = lucky ? "yes" : "no";
  EXPECT_EQ(four_enabled(), "0000");
  EXPECT_EQ(f.shotbutton.picture, "shotspicdark");
  EXPECT_EQ(f.pick_index, 0);
  std::string flashes;
  // Ten ticks of 120 ms alternate all eight labels between red and dark, starting with red. The
  // eleventh, at 1320 ms, starts one of the two runs, sets pick_index to 1 and enables the stop
  // button. This is why later tests advance 11 * 120 after landing on a mystery square.
  for (int t = 0; t <= 9; ++t) {
    advance(120);
    flashes += labels() == "RRRRRRRR" ? 'R' : labels() == "--------" ? '-' : '?';
    EXPECT_FALSE(f.stopfeature.enabled);
  }
  EXPECT_EQ(flashes, "R-R-R-R-R-");
  advance(120);
  EXPECT_FALSE(ring.start_shock.enabled());
  EXPECT_EQ(ring.shock_trueskill.enabled(), lucky);
  EXPECT_EQ(ring.shock_timer.enabled(), !lucky);
  EXPECT_EQ(f.pick_index, 1);
  EXPECT_TRUE(f.stopfeature.enabled);
  EXPECT_TRUE(f.stopfeature.visible);
  EXPECT_EQ(m.award, "electricshock");
}

INSTANTIATE_TEST_SUITE_P(Lucky, ShockIntro, ::testing::Bool());

struct RandomRunCase {
  const char* name;
  int last_shock;
  float payout;
  bool life;
  std::vector<int> draws;
  int shown;
  const char* text;
};

class RandomRun : public DiceGameFixture, public ::testing::WithParamInterface<RandomRunCase> {};

// A draw equal to last_shock is thrown away and drawn again: after 3, the draws 3, 3, 5 show 5. A
// 6 is then shown as 7 if a life is held or the payout is 85 or more. The comparison is made on
// the number drawn, before that swap, so a drawn 6 may show 7 straight after a 7. No draw left
// pending proves that the repeats were really taken.
TEST_P(RandomRun, NeverShowsTheSameDrawTwice) {
  const RandomRunCase& c = GetParam();
  m.payout_pct = c.payout;
  if (c.life) hold_extra_life();
  f.last_shock = static_cast<std::int16_t>(c.last_shock);
  // All labels start red, so the check that one is red also shows that the tick put the other
  // seven out.
  f.outcome_labels_red();
  ring.shock_timer.enable();
  draws(c.draws);
  advance(80);
  EXPECT_EQ(m.random.pending(), 0u);
  EXPECT_EQ(f.pick_index, c.shown);
  EXPECT_EQ(f.last_shock, c.shown);
  std::string want(8, '-');
  want[static_cast<std::size_t>(c.shown - 1)] = 'R';
  EXPECT_EQ(labels(), want);
  EXPECT_EQ(line(), c.text);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound ping.wav"});
}

const RandomRunCase kRandomRuns[] = {
    {"redraws_the_last", 3, 50, false, {3, 3, 5}, 5, "        * BANKRUPT *"},
    {"extra_life_offered", 0, 84.9f, false, {6}, 6, "       * EXTRA LIFE *"},
    {"paying_85_takes_prize", 0, 85, false, {6}, 7, "       * TAKE PRIZE *"},
    {"life_held_takes_prize", 0, 50, true, {6}, 7, "       * TAKE PRIZE *"},
    {"take_prize_twice_running", 7, 90, false, {6}, 7, "       * TAKE PRIZE *"},
    {"boost_ten_spaces", 1, 50, false, {1, 8}, 8, "          * BOOST *"},
    {"game_over", 8, 50, false, {1}, 1, kGameOver},
};

INSTANTIATE_TEST_SUITE_P(Draws, RandomRun, ::testing::ValuesIn(kRandomRuns),
                         [](const auto& info) { return std::string(info.param.name); });

struct SequentialCase {
  const char* name;
  float payout;
  bool life;
  std::vector<int> order;
};

class SequentialRun : public DiceGameFixture,
                      public ::testing::WithParamInterface<SequentialCase> {};

// The run steps from pick_index 1, so 2 is shown first, and 8 is followed by 1. When the extra
// life is not on offer, 5 is followed by 7. It takes no random draws and ignores last_shock, which
// is why outcome 4 appears although last_shock is 4, and the field stays as it was.
TEST_P(SequentialRun, StepsRoundInAFixedOrder) {
  const SequentialCase& c = GetParam();
  m.payout_pct = c.payout;
  if (c.life) hold_extra_life();
  m.lucky_board = "yes";
  f.last_shock = 4;
  land(6);
  advance(11 * 120);
  ASSERT_TRUE(ring.shock_trueskill.enabled());
  sounds();
  const auto taken = m.random.draws_taken();
  std::vector<int> order;
  for (std::size_t i = 0; i < c.order.size(); ++i) {
    // Checking at 499 ms and again one millisecond later fixes the step at exactly 500 ms.
    advance(499);
    EXPECT_EQ(f.pick_index, i == 0 ? 1 : order.back());
    advance(1);
    order.push_back(f.pick_index);
    std::string want(8, '-');
    want[static_cast<std::size_t>(f.pick_index - 1)] = 'R';
    EXPECT_EQ(labels(), want);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound ping.wav"});
  }
  EXPECT_EQ(order, c.order);
  EXPECT_EQ(m.random.draws_taken(), taken);
  EXPECT_EQ(f.last_shock, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, SequentialRun,
    ::testing::Values(SequentialCase{"with_extra_life", 84, false, {2, 3, 4, 5, 6, 7, 8, 1, 2}},
                      SequentialCase{"paying_85", 85, false, {2, 3, 4, 5, 7, 8, 1, 2, 3}},
                      SequentialCase{"life_held", 10, true, {2, 3, 4, 5, 7, 8, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// This run writes the boost with nine leading spaces, while the random run writes it with ten, as
// the boost_ten_spaces row expects. The two captions must not be merged.
TEST_F(SquaresTest, SequentialRunWritesBoostWithNineSpaces) {
  m.lucky_board = "yes";
  f.pick_index = 7;
  ring.shock_trueskill.enable();
  advance(500);
  EXPECT_EQ(line(), "         * BOOST *");
}

// Describes the board before the stop and everything expected right after it. four lists the four
// buttons as 1 for enabled and 0 for disabled, and starts is again the exact set of newly running
// timers.
struct ShockStop {
  const char* name;
  int outcome;
  bool life;
  int bombs_lit;
  const char* award;
  const char* text;  // null: the run's own text stays
  std::string four;
  bool stop_enabled;
  std::set<std::string> starts;
  std::vector<std::string> heard;  // after select.wav
  bool life_after;
  float win;
};

class EachOutcome : public DiceGameFixture, public ::testing::WithParamInterface<ShockStop> {};

TEST_P(EachOutcome, StoppedActsOnTheHighlightedOutcome) {
  const ShockStop& c = GetParam();
  if (c.life) hold_extra_life();
  Control* bombs[3] = {&f.bomb1, &f.bomb2, &f.bomb3};
  for (int i = 0; i < c.bombs_lit; ++i) bombs[i]->picture = "bombiconlight";
  m.win = 2.0f;
  // The offset keeps whole seconds of the clock apart from whole seconds of the scheduler, so a
  // wait that ignored the origin would end at the wrong time.
  m.clock_origin_ms = 400;
  land(21);
  advance(11 * 120);
  // 0 is not an outcome, so the queued draw can never count as a repeat and be drawn again, which
  // would use up the draw meant for the game over sound.
  f.last_shock = 0;
  draws({c.outcome, 2});  // the outcome shown, then a game over's sound
  advance(80);
  ASSERT_EQ(f.pick_index, c.outcome);
  sounds();
  const auto before = running(m);
  // Taken just before the press, so that any time passing inside the press itself shows up.
  const Millis at = m.scheduler.now();
  ASSERT_TRUE(m.press("feature.stopfeature"));

  EXPECT_EQ(m.award, c.award);
  if (c.text) {
    EXPECT_EQ(line(), c.text);
  }
  EXPECT_EQ(four_enabled(), c.four);
  EXPECT_EQ(f.stopfeature.enabled, c.stop_enabled);
  EXPECT_TRUE(f.stopfeature.visible);
  EXPECT_FALSE(ring.shock_timer.enabled());
  EXPECT_FALSE(ring.shock_trueskill.enabled());
  EXPECT_EQ(started(before, running(m)), c.starts);
  std::vector<std::string> want{"sound select.wav"};
  for (const std::string& s : c.heard) want.push_back("sound " + s);
  EXPECT_EQ(sounds(), want);
  EXPECT_EQ(f.el.visible, c.life_after);
  EXPECT_FLOAT_EQ(m.win, c.win);
  // Only the extra life waits, for the clock's next whole second.
  const Millis next_second = ((400 + at) / 1000 + 1) * 1000 - 400;
  // With the origin at 400, a stop at 1400 reads 1800 on the clock and waits until 2000, which is
  // 1600 for the scheduler. A stop exactly on a whole second waits for the following one.
  EXPECT_EQ(m.scheduler.now(), c.outcome == 6 ? next_second : at);
  // bombs_lit also indexes the first dark bomb, the one this stop must light. Rows with outcome 3
  // therefore need it to be at most 2.
  if (c.outcome == 3) {
    EXPECT_EQ(bombs[c.bombs_lit]->picture, "bombiconlight");
  }
}

const std::set<std::string> kNone;

// Outcomes 1, 2 and 5 all lose: without a life the win drops to 0 and the exit starts, with one
// the win stays and savedbyextra starts. In the saved rows the buttons are still on, because the
// first tick of that sequence puts them off. Of these, only outcome 1 with a life writes "nothing"
// to award.
const ShockStop kShockStops[] = {
    {"game_over",
     1,
     false,
     0,
     "",
     nullptr,
     "0000",
     true,
     {"exittimer"},
     {"gameover1.wav"},
     false,
     0},
    {"game_over_saved",
     1,
     true,
     0,
     "nothing",
     nullptr,
     "1111",
     true,
     {"savedbyextra"},
     {},
     true,
     2},
    {"lose", 2, false, 0, "", nullptr, "0000", true, {"exittimer"}, {"gameover1.wav"}, false, 0},
    {"lose_saved", 2, true, 0, "", nullptr, "1111", true, {"savedbyextra"}, {}, true, 2},
    {"extra_bomb",
     3,
     false,
     1,
     "",
     "       * EXTRA BOMB *",
     "1111",
     false,
     kNone,
     {"explode.wav"},
     false,
     2},
    {"third_bomb",
     3,
     false,
     2,
     "",
     "       * EXTRA BOMB *",
     "0000",
     false,
     {"start_bombfeature"},
     {"explode.wav"},
     false,
     2},
    {"skill_decide",
     4,
     false,
     0,
     "continue",
     "        * CONTINUE *",
     "0000",
     false,
     {"start_thin_ice"},
     {"thinice.wav"},
     false,
     2},
    {"bankrupt",
     5,
     false,
     0,
     "",
     nullptr,
     "0000",
     true,
     {"exittimer"},
     {"gameover1.wav"},
     false,
     0},
    {"bankrupt_saved", 5, true, 0, "", nullptr, "1111", true, {"savedbyextra"}, {}, true, 2},
    {"extra_life", 6, false, 0, "", nullptr, "1111", false, kNone, {"ext_life.wav"}, true, 2},
    {"take_prize",
     7,
     false,
     0,
     "pickaladder",
     "      *** SCARPER ***",
     "0000",
     true,
     {"pickaladder"},
     {},
     false,
     2},
    {"boost", 8, false, 0, "", nullptr, "0000", false, {"start_boost"}, {"boost.wav"}, false, 2},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, EachOutcome, ::testing::ValuesIn(kShockStops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
