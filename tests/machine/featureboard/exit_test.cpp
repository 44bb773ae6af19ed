#include "machine/featureboard/board_fixture.h"

namespace vx {
namespace {

using testing::BoardFixture;
using ExitTest = BoardFixture;

constexpr const char* kGameOver = "     *** GAME OVER ***";

// The exit bonus rounds the win up to the next whole pound, ten pence at a
// time, after 4.8 s of its own; whole pounds go straight to the message.
TEST_F(ExitTest, TheBonusRoundsTheWinUpToTheNextPound) {
  struct Case {
    float win, bonus, pays;
    const char* sum_line;  // null: no bonus
  } const kCases[] = {
      {1.60f, 0.40f, 2.00f, "     1.60 + 0.40 = 2.00"},
      {1.80f, 0.20f, 2.00f, "     1.80 + 0.20 = 2.00"},
      {3.60f, 0.40f, 4.00f, "     3.60 + 0.40 = 4.00"},
      {2.70f, 0.30f, 3.00f, "     2.70 + 0.30 = 3.00"},
      {0.10f, 0.90f, 1.00f, "     0.10 + 0.90 = 1.00"},
      // Odd pence never come off the board; they still end on the pound.
      {0.95f, 0.05f, 1.00f, "     0.95 + 0.05 = 1.00"},
      {1.00f, 0, 1.00f, nullptr},
      {3.00f, 0, 3.00f, nullptr},
      {4.00f, 0, 4.00f, nullptr},
      {8.00f, 0, 8.00f, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.win);
    if (f.window.loaded) f.unload();
    open_dice_game();
    m.win = c.win;
    f.exit.exittimer.enable();
    advance(100);
    EXPECT_EQ(f.exit.bonus_win.enabled(), c.sum_line != nullptr);
    if (c.sum_line) {
      EXPECT_FLOAT_EQ(m.bonus_total, c.bonus);
      EXPECT_EQ(m.bonus_pence, 100.0f);
      std::vector<std::string> texts;
      for (int tick = 1; tick <= 16; ++tick) {
        advance(300);
        if (texts.empty() || texts.back() != line()) texts.push_back(line());
      }
      EXPECT_EQ(texts, (std::vector<std::string>{
                           "     YOU HAVE WON " + fixed(c.win), "       * BONUS WIN *",
                           "          * " + fixed(c.bonus) + " *", c.sum_line}));
      const auto heard = sounds();
      EXPECT_EQ(count(heard, "yeah.wav"), 1);
      EXPECT_EQ(count(heard, "win.wav"), 2);
      EXPECT_FLOAT_EQ(m.win, c.pays);
      EXPECT_EQ(m.bonus_total, 0.0f);
      EXPECT_TRUE(f.exit.exittimer.enabled());
      EXPECT_EQ(f.exit_tick, 1);
      advance(14 * 100);
    } else {
      advance(14 * 100);
    }
    EXPECT_TRUE(f.window.loaded);
    advance(100);
    EXPECT_FALSE(f.window.loaded);
    EXPECT_TRUE(b.bank.wintobank.enabled());
    EXPECT_FLOAT_EQ(m.win, c.pays);
    b.bank.wintobank.disable();
  }
}

// A plain exit shows its message seven times in 1.6 s and closes the board;
// a lost game shows GAME OVER instead, pays nothing and opens start.
TEST_F(ExitTest, TheExitFlashesItsMessageSevenTimesAndCloses) {
  for (float win : {4.00f, 0.0f}) {
    SCOPED_TRACE(win);
    if (f.window.loaded) f.unload();
    b.start.enabled = false;
    open_gamble(2.00f, 3);
    m.win = win;
    f.exit.exittimer.enable();
    const std::string message = win > 0 ? "     YOU HAVE WON 4.00" : kGameOver;
    int shown = 0;
    std::string last = line();
    for (int tick = 0; tick < 15; ++tick) {
      advance(100);
      if (line() == message && last != message) ++shown;
      last = line();
      EXPECT_FALSE(f.collect.enabled || f.exchangebutton.enabled);
    }
    EXPECT_EQ(shown, 7);
    EXPECT_TRUE(f.window.loaded);
    advance(100);
    EXPECT_FALSE(f.window.loaded);
    EXPECT_EQ(b.bank.wintobank.enabled(), win > 0);
    EXPECT_EQ(b.start.enabled, win == 0);
  }
}

// The jackpot pays 15.00 after five seconds of flashing, with no bonus and no
// message, and leaves the award for the main board's repeat chance.
TEST_F(ExitTest, TheJackpotCelebratesForFiveSecondsThenPays) {
  open_gamble(8.00f, 3);
  f.exit.jackpot();
  EXPECT_EQ(m.win, 15.0f);
  EXPECT_EQ(m.award, "jackpot");
  EXPECT_EQ(line(), "    * JACKPOT REPEATER *");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound jackpot.wav", "tune stop mid1"}));
  EXPECT_FALSE(f.butflash.enabled());
  EXPECT_FALSE(f.dice_game.gambletimer.enabled() || f.dice_game.hitimer.enabled() ||
               f.dice_game.win_timer.enabled());
  for (const Control* c : {&f.startbutton, &f.featurebutton, &f.cashbutton, &f.shotbutton,
                           &f.collect, &f.hibutton, &f.lobutton, &f.exchangebutton})
    EXPECT_FALSE(c->enabled) << c->name;
  advance(100);
  const std::string first = squares();
  EXPECT_TRUE(first == "#.#.#.#.#.#.#.#.#.#.#.#." || first == ".#.#.#.#.#.#.#.#.#.#.#.#");
  advance(100);
  EXPECT_NE(squares(), first);
  advance(4799);
  EXPECT_TRUE(f.window.loaded);
  EXPECT_FALSE(b.bank.wintobank.enabled());
  advance(1);
  EXPECT_FALSE(f.window.loaded);
  EXPECT_TRUE(b.bank.wintobank.enabled());
  EXPECT_EQ(m.win, 15.0f);
  EXPECT_EQ(f.lights_count, 0);
}

// Entering the board with the jackpot starts it at once: no lucky board, no
// entry sounds, and the gamble's line holds the jackpot's own text.
TEST_F(ExitTest, EnteringWithTheJackpotCelebratesAtOnce) {
  m.streak_bank = 50;
  m.payout_pct = 10;
  m.win = 15.0f;
  m.board_mode = "hilo";
  draws({3, 2});
  f.open();
  EXPECT_EQ(m.lucky_board, "no");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound jackpot.wav", "tune stop mid1"}));
  EXPECT_TRUE(f.exit.flashing_lights.enabled());
  advance(700);
  EXPECT_EQ(line(), "      JACKPOT REPEATER");
  EXPECT_EQ(run_until_closed(), 5000 - 700);
}

// Each hand-over plays the board's intro (the title at tick 1, GET READY on
// ticks 10 to 21, 150 ms a tick), then at tick 22 sets what its main-board
// feature needs, clears the win and closes the board.
TEST_F(ExitTest, EachHandOverIntroducesItsFeatureAndClosesTheBoard) {
  struct Case {
    int level;
    const char* title;
    const char* last_text;
    const char* award;
    int sequence_tick;
  } const kCases[] = {
      {1, "      * SEVEN SPINNER *", "      * SEVEN SPINNER *", "luckysevens", 1},
      {4, "       * REEL SKILL *", "       * REEL SKILL *", "", 1},
      {5, "       * ON THE RUN *", "       * ON THE RUN *", "pickawin", 1},
      {6, "        * WIN SPINS *", "        * WINSPINS *", "winspins", 1},
      {8, "       * RUN FOR IT *", "       * RUN FOR IT *", "winstreak", 0},
      {9, "       * IN A SPIN *", "       * IN A SPIN *", "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    if (f.window.loaded) f.unload();
    open_dice_game();
    m.award = "";
    m.win = 3.00f;
    b.start.enabled = false;
    b.stopper_button.enabled = false;
    f.feature_level = static_cast<std::int16_t>(c.level);
    f.sequence_tick = 1;
    ASSERT_TRUE(m.press("feature.featurebutton"));
    std::vector<std::string> texts;
    for (int tick = 1; tick <= 21; ++tick) {
      advance(150);
      if (texts.empty() || texts.back() != line()) texts.push_back(line());
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  c.title, "     >    GET READY    <", "      >   GET READY   <",
                  "       >  GET READY  <", "        > GET READY <", "     >    GET READY    <",
                  "      >   GET READY   <", "       >  GET READY  <", "        > GET READY <",
                  "     >    GET READY    <", "      >   GET READY   <", "       >  GET READY  <",
                  "        > GET READY <"}));
    EXPECT_TRUE(f.window.loaded);
    advance(150);
    EXPECT_FALSE(f.window.loaded);
    EXPECT_EQ(line(), c.last_text);
    EXPECT_EQ(m.win, 0.0f);
    EXPECT_EQ(m.award, c.award);
    EXPECT_EQ(f.sequence_tick, c.sequence_tick);
    // The close opens start whenever the win is gone, Win Spins included.
    EXPECT_TRUE(b.start.enabled);
    EXPECT_EQ(b.stopper_button.enabled, c.level == 9);
    if (c.level == 5) {
      EXPECT_EQ(m.pickawin_spins, 8);
      EXPECT_EQ(m.pickawin_collect, "no");
    }
    if (c.level == 6) {
      EXPECT_EQ(m.winspins_left, 3);
    }
  }
}

// Whatever ends the visit, the close puts the trail out, drops the held sign,
// stops the trail's flashing and the tune.
TEST_F(ExitTest, TheCloseTidiesTheMainBoard) {
  open_gamble(2.00f, 3);
  b.trail.trail_lamps_on();
  b.trailheld.visible = true;
  b.trail.trail_flash.enable();
  m.win = 2.00f;
  b.start.enabled = false;
  f.unload();
  EXPECT_EQ(sounds(), (std::vector<std::string>{"tune stop mid1"}));
  for (const Control& lamp : b.trail.lamps) {
    EXPECT_EQ(lamp.backcolor, 0x0000C0u);
    EXPECT_EQ(lamp.forecolor, 0u);
  }
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_FALSE(b.trail.trail_flash.enabled());
  EXPECT_FALSE(b.start.enabled) << "a win still to count keeps start for the count";
  EXPECT_TRUE(b.window.active);
  EXPECT_EQ(b.entry.start_step, 0);
  for (const auto& t : m.scheduler.timers()) {
    if (t->name().rfind("feature.", 0) == 0) {
      EXPECT_FALSE(t->enabled()) << t->name();
    }
  }
}

// The load: a win of 0 plays for 1.00, rung 4 pays 3.00 under its 2.40
// caption, the dice decides which call is offered, and every visit starts
// from the window as drawn while the board's variables carry over.
TEST_F(ExitTest, EveryVisitOpensFromTheWindowAsDrawn) {
  m.win = 0;
  m.board_mode = "hilo";
  draws({6, 1});
  f.open();
  EXPECT_EQ(m.win, 1.00f);
  EXPECT_EQ(cash_rungs(), "#.........");
  EXPECT_FALSE(f.hibutton.enabled);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound feature.wav", "sound hilo.wav"}));
  // A visit that ends in the dice game, having hidden and shown its controls.
  f.dice_game.hitimer.set_interval(100);
  ASSERT_TRUE(m.press("feature.collect"));
  f.prizes.enter_dice_game();
  f.el.visible = true;
  f.shot_count = 6;
  f.unload();

  open_gamble(3.00f, 1);
  EXPECT_EQ(f.cash_level, 4);
  EXPECT_EQ(f.cash_rung(4).caption,
            "\xC2\xA3"
            "2.40");
  EXPECT_EQ(cash_rungs(), "...#......");
  EXPECT_FALSE(f.lobutton.enabled);
  EXPECT_TRUE(f.hibutton.enabled);
  EXPECT_TRUE(f.exchangebutton.visible);
  EXPECT_FALSE(f.exchangebutton.enabled);
  EXPECT_TRUE(f.collect.enabled);
  EXPECT_FALSE(f.stopfeature.visible);
  EXPECT_FALSE(f.el.visible) << "an extra life is lost with the window";
  EXPECT_EQ(f.dice_game.hitimer.interval(), 200);
  EXPECT_EQ(f.shot_count, 1);
  EXPECT_EQ(f.exit_tick, 0);
  EXPECT_EQ(line(), "           HIGHER");
  EXPECT_TRUE(f.dice_game.gambletimer.enabled());
}

// A lucky board flashes the logo and plays no entry sound in the dice game.
TEST_F(ExitTest, ALuckyBoardFlashesTheLogo) {
  m.payout_pct = 60;
  m.streak_bank = 25;
  m.win = 1.0f;
  m.board_mode = "feature";
  draws({3, 2});
  f.open();
  EXPECT_EQ(m.lucky_board, "yes");
  EXPECT_EQ(sounds(), std::vector<std::string>{});
  EXPECT_EQ(f.toplogo.picture, "title");
  advance(200);
  EXPECT_EQ(f.toplogo.picture, "title2");
  advance(200);
  EXPECT_EQ(f.toplogo.picture, "title");
}

}  // namespace
}  // namespace vx
