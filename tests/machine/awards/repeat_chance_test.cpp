/*
 * Checks the offer to repeat a jackpot or a win streak, from its first flash to the hand-back to
 * play. One timer flashes the words and then starts a second, which lights NO and YES in turn. A
 * press on the stopper does not take the lit side outright: it marks the choice as made, and the
 * following ticks go on until a side the machine accepts is lit. Settling then either starts the
 * award again or enables start. Some tests set up a single stage by hand, while the last two run
 * it with the real streak and bank timers.
 */
#include "machine/awards/repeat_chance.h"

#include <algorithm>
#include <functional>
#include <string>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

// The words begin after seven characters in all three texts, YES being three letters and four
// spaces, so they stay in place while the sides change.
constexpr const char* kWords = "       REPEAT CHANCE";
constexpr const char* kNoSide = "       REPEAT CHANCE     NO";
constexpr const char* kYesSide = "YES    REPEAT CHANCE";

struct RepeatChanceTest : MachineFixture {
  RepeatChance& rc = b.repeat;

  // Simulated time moves in steps of 5 ms and the condition is tested before each step. That is
  // much finer than the 105 ms between sides, so a press made on return still meets the side that
  // was waited for. A false result means the limit ran out, two simulated minutes by default.
  bool run_until(const std::function<bool()>& done, Millis limit = 120000) {
    for (Millis t = 0; !done(); t += 5) {
      if (t >= limit) return false;
      advance(5);
    }
    return true;
  }
  // The choice is under way with `phase` the side lit.
  void choosing(const char* award, int phase) {
    // Phase 1 is NO and phase 2 is YES. The phase and the answer are set together because the
    // choice keeps both, and they must agree. The stopper has to be enabled here or the press
    // would not be taken.
    m.award = award;
    rc.yes_no_phase = static_cast<std::int16_t>(phase);
    rc.repeat_answer = phase == 2 ? "yes" : "no";
    rc.yes_no.enable();
    b.stopper_button.enabled = true;
    b.start.enabled = false;
  }
  // Advances to just past the next yes_no tick.
  void tick() { advance(rc.yes_no.due() - m.scheduler.now()); }
  int heard(const std::vector<std::string>& s, const std::string& wav) {
    return static_cast<int>(std::count(s.begin(), s.end(), "sound " + wav));
  }
};

TEST_F(RepeatChanceTest, TheWordsFlashFiveTimesThenYesAndNoAlternateUntilAPress) {
  m.award = "winstreak";
  rc.start_repeatchance.enable();
  std::vector<std::string> shown;
  for (int step = 0; step < 10; ++step) {
    advance(200);
    shown.push_back(b.displayline.caption);
  }
  // The first two ticks both show the words, so the six entries with text make five visible
  // flashes. The words are still up after the tenth tick; the eleventh changes over to the choice.
  EXPECT_EQ(shown, (std::vector<std::string>{kWords, kWords, "", kWords, "", kWords, "", kWords, "",
                                             kWords}));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound lucky2.wav"}));
  EXPECT_FALSE(rc.yes_no.enabled());
  advance(200);
  EXPECT_TRUE(rc.yes_no.enabled());
  EXPECT_TRUE(b.stopper_button.enabled);
  EXPECT_FALSE(rc.start_repeatchance.enabled());
  // The step is back at 0, so the next offer flashes from its beginning.
  EXPECT_EQ(rc.repeat_step, 0);

  // From the side lit at load (NO), YES comes first; without a press the
  // sides go on alternating, each with its own sound.
  for (int i = 0; i < 40; ++i) {
    advance(105);
    const bool yes = i % 2 == 0;
    EXPECT_EQ(b.displayline.caption, yes ? kYesSide : kNoSide) << i;
    EXPECT_EQ(rc.repeat_answer, yes ? "yes" : "no") << i;
    EXPECT_EQ(sounds(), (std::vector<std::string>{yes ? "sound yes.wav" : "sound no.wav"})) << i;
  }
  EXPECT_TRUE(rc.yes_no.enabled());
}

// Where the choice lands after the press, from the side lit at the press.
TEST_F(RepeatChanceTest, TheMachineDecidesWhereThePressLands) {
  // The tick after the press judges the side lit at the press. If that side is accepted it lands
  // at once, otherwise the sides change and the second tick lands. A streak total of 10 still
  // gives YES and 11 gives NO. For a jackpot, 75 or less gives YES until three repeats have been
  // made, above 100 gives NO, and between them the player keeps whichever side was lit. So 90
  // pressed on NO lands on NO in one tick, while 75 pressed on NO needs two to reach YES.
  struct Case {
    const char* why;
    const char* award;
    float total;
    float pct;
    std::int16_t jackpot_repeats;
    int lit;    // side lit at the press: 1 NO, 2 YES
    int ticks;  // yes_no ticks after the press until it lands
    const char* answer;
  } cases[] = {
      {"streak of 8 pressed on NO", "winstreak", 8, 80, 0, 1, 2, "yes"},
      {"streak of 10 pressed on YES", "winstreak", 10, 80, 0, 2, 1, "yes"},
      {"streak of 11 pressed on YES", "winstreak", 11, 80, 0, 2, 2, "no"},
      {"streak of 11 pressed on NO", "winstreak", 11, 80, 0, 1, 1, "no"},
      {"jackpot at 90 on NO", "jackpot", 0, 90, 0, 1, 1, "no"},
      {"jackpot at 90 on YES", "jackpot", 0, 90, 0, 2, 1, "yes"},
      {"jackpot at 100 on YES", "jackpot", 0, 100, 0, 2, 1, "yes"},
      {"jackpot at 75.5 on NO", "jackpot", 0, 75.5f, 0, 1, 1, "no"},
      {"jackpot above 100 on YES", "jackpot", 0, 100.5f, 0, 2, 2, "no"},
      {"jackpot far above every band", "jackpot", 0, 200000, 0, 2, 2, "no"},
      {"jackpot at 75, first repeat", "jackpot", 0, 75, 0, 1, 2, "yes"},
      {"jackpot at 0, third repeat", "jackpot", 0, 0, 2, 1, 2, "yes"},
      {"jackpot at 50 after three repeats", "jackpot", 0, 50, 3, 2, 2, "no"},
  };
  for (const Case& c : cases) {
    b.winstreak_total = c.total;
    m.payout_pct = c.pct;
    rc.jackpot_repeats = c.jackpot_repeats;
    choosing(c.award, c.lit);
    ASSERT_TRUE(m.press("stopper")) << c.why;
    EXPECT_EQ(rc.repeat_chosen, "yes") << c.why;
    EXPECT_FALSE(b.stopper_button.enabled) << c.why;
    EXPECT_EQ(b.stopper_button.picture, "stoppicdark") << c.why;
    // The ticks before the last must leave the choice running, which proves that the refused side
    // was passed over and not settled.
    for (int t = 1; t < c.ticks; ++t) {
      tick();
      EXPECT_TRUE(rc.yes_no.enabled()) << c.why << " tick " << t;
    }
    tick();
    EXPECT_FALSE(rc.yes_no.enabled()) << c.why;
    EXPECT_EQ(rc.repeat_answer, c.answer) << c.why;
    EXPECT_EQ(rc.repeat_chosen, "no") << c.why;
    // A YES has just started the bank count or a new streak. Both are stopped here, or they would
    // run on during the ticks of the next case.
    b.bank.wintobank.disable();
    b.spins.start_winstreak.disable();
  }
}

// Settling is called directly, with no timers leading up to it. A repeated jackpot costs one
// credit, 20 to 19, and sets the win to 15 for the bank to count; a repeated streak is free and
// leaves the win to its own spins.
TEST_F(RepeatChanceTest, SettlingRepeatsTheAwardOrHandsBackToPlay) {
  struct Case {
    const char* award;
    const char* answer;
    float credits_after;
    float win_after;
    bool count, streak, start;
  } cases[] = {
      {"jackpot", "yes", 19, 15, true, false, false},
      {"jackpot", "no", 20, 0, false, false, true},
      {"winstreak", "yes", 20, 0, false, true, false},
      {"winstreak", "no", 20, 0, false, false, true},
  };
  for (const Case& c : cases) {
    const std::string why = std::string(c.award) + " " + c.answer;
    b.credits = 20;
    m.win = 0;
    m.award = c.award;
    rc.repeat_answer = c.answer;
    rc.repeat_chosen = "yes";
    b.start.enabled = false;
    // The caption starts as the YES text so that a bank line left unwritten on the way back to
    // play would be noticed.
    b.displayline.caption = kYesSide;
    rc.settle_repeat_chance();
    EXPECT_FLOAT_EQ(b.credits, c.credits_after) << why;
    EXPECT_FLOAT_EQ(m.win, c.win_after) << why;
    EXPECT_EQ(b.bank.wintobank.enabled(), c.count) << why;
    EXPECT_EQ(b.spins.start_winstreak.enabled(), c.streak) << why;
    EXPECT_EQ(b.start.enabled, c.start) << why;
    // The bank line is due only when play resumes; a repeated award goes on to write the display
    // itself.
    if (c.start) {
      EXPECT_EQ(b.displayline.caption, bank_credits_text(m.bank, b.credits)) << why;
    }
    EXPECT_EQ(rc.repeat_chosen, "no") << why;
    b.bank.wintobank.disable();
    b.spins.start_winstreak.disable();
  }
}

// The pause after the choice lasts to the next whole second of the wall
// clock, or to midnight when that comes first; nothing fires meanwhile.
TEST_F(RepeatChanceTest, TheDelayRunsToTheNextWholeSecondWithoutFiringATimer) {
  // At 12:00:00.250 a delay of 1 ends at 12:00:01, 750 ms later, and a delay of 2 ends at 1750 ms.
  // Exactly on a second the full 1000 ms is waited. At 600 ms before midnight a delay of 3 is cut
  // to 600.
  struct Case {
    Millis wall_ms;  // wall clock at the pause, ms since midnight
    std::int16_t delay_secs;
    Millis pause;
  } cases[] = {
      {43200250, 1, 750}, {43200999, 1, 1},    {43200000, 1, 1000},
      {86399400, 3, 600}, {43200250, 2, 1750}, {43200250, 0, 0},
  };
  for (const Case& c : cases) {
    // The wall clock is the origin plus scheduler time, so the origin is worked back from the
    // wanted time. This keeps each case independent of the time used by those before it.
    m.clock_origin_ms = c.wall_ms - m.scheduler.now();
    rc.delay_secs = c.delay_secs;
    // This timer is the witness: its phase and its due time must both be the same after the pause,
    // although the clock has moved.
    b.flash.butflash.enable();
    const Millis due = b.flash.butflash.due();
    const int phase = b.flash.flash_phase;
    const Millis before = m.scheduler.now();
    rc.wait_delay();
    EXPECT_EQ(m.scheduler.now() - before, c.pause) << c.wall_ms << " +" << c.delay_secs;
    EXPECT_EQ(b.flash.flash_phase, phase) << "no tick ran during the pause";
    EXPECT_EQ(b.flash.butflash.due(), due);
    advance(1000);
  }
}

// Each streak prize is counted into the bank and the repeat offered; while the
// total is 10.00 or less the choice lands on YES and the streak spins again.
TEST_F(RepeatChanceTest, AWinStreakRepeatsUntilItsTotalPassesTen) {
  m.award = "winstreak";
  m.win = 0;
  b.winstreak_total = 0;
  b.play.spin_step = 1;
  draws({4, 4, 3});  // blue sevens, blue sevens, melons: 4, 8, 11
  b.spins.start_winstreak.enable();
  std::vector<std::string> answers;
  for (int spin = 0; spin < 3; ++spin) {
    ASSERT_TRUE(run_until([&] { return rc.yes_no.enabled(); })) << spin;
    EXPECT_FALSE(b.start.enabled) << spin;
    EXPECT_FALSE(b.bank.wintobank.enabled()) << spin;
    ASSERT_TRUE(m.press("stopper"));
    // The first wait stops when the choice opens and this one when it lands. The press has to come
    // between them, since the stopper is dark before the offer.
    ASSERT_TRUE(run_until([&] { return !rc.yes_no.enabled(); }));
    answers.emplace_back(rc.repeat_answer.text());
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"yes", "yes", "no"}));
  EXPECT_FLOAT_EQ(b.winstreak_total, 11);
  EXPECT_NEAR(m.bank, 11, 1e-3);
  EXPECT_TRUE(b.start.enabled);
  EXPECT_FALSE(b.stopper_button.enabled);
  EXPECT_FALSE(b.play_running());
  // Three spins took the three draws, so neither the offers nor the choices used a random number.
  EXPECT_EQ(m.random.pending(), 0u);
}

TEST_F(RepeatChanceTest, AJackpotRepeatTakesOneCreditAndPays15Again) {
  // 900 paid out of 1000 taken is 90 percent. Two counted jackpots of 15 raise it to 91.5 and then
  // 93, which stays in the band where the lit side is accepted.
  m.money_in = 1000;
  m.money_out = 900;
  m.award = "jackpot";
  m.win = 15;
  // A count step of 1 is the state after an earlier count; from 0 the first count would take one
  // tick more.
  b.bank.count_step = 1;
  b.bank.wintobank.enable();
  ASSERT_TRUE(run_until([&] { return rc.yes_no.enabled(); }));
  EXPECT_NEAR(m.bank, 15, 1e-3);
  ASSERT_TRUE(run_until([&] { return rc.yes_no_phase == 2; }));
  ASSERT_TRUE(m.press("stopper"));
  advance(105);
  EXPECT_FALSE(rc.yes_no.enabled()) << "in the middle band it lands at once";
  EXPECT_FLOAT_EQ(b.credits, 19);
  EXPECT_FLOAT_EQ(m.win, 15);
  EXPECT_FLOAT_EQ(m.money_in, 1000) << "the credit is not a play";

  ASSERT_TRUE(run_until([&] { return rc.yes_no.enabled(); }));
  EXPECT_NEAR(m.bank, 30, 1e-3);
  // This time the press is made on NO, so the second offer ends the run: no further credit is
  // taken and start returns.
  ASSERT_TRUE(run_until([&] { return rc.yes_no_phase == 1; }));
  ASSERT_TRUE(m.press("stopper"));
  advance(105);
  EXPECT_FALSE(rc.yes_no.enabled());
  EXPECT_FLOAT_EQ(b.credits, 19);
  EXPECT_TRUE(b.start.enabled);
  EXPECT_FALSE(b.bank.wintobank.enabled());
}

}  // namespace
}  // namespace vx
