/*
 * Runs the feature spins on the machine's own clock, with the random draws queued by hand and the
 * payout set to choose the band under test. A lead-in timer counts start_step up in 200 ms ticks
 * and then starts spinreel1, and the result is settled once spinreel3 has gone off. For winspins
 * and pickawin, either the lead-in is then switched on again for the next spin or wintobank starts
 * moving the win into the bank. Cases in a loop share one machine, so what one case leaves behind
 * has to be reset or switched off before the next.
 */
#include "machine/awards/feature_spins.h"

#include <algorithm>
#include <functional>
#include <string>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

struct FeatureSpinsTest : MachineFixture {
  FeatureSpins& f = b.spins;
  FeatureResults& r = b.results;

  void SetUp() override {
    MachineFixture::SetUp();
    b.play.spin_step = 1;
  }
  // The range of the next draw `spin` takes after the draws in `before`, or 0
  // when it takes none: a value too big for any draw makes the draw name its
  // range.
  int range_of(const std::function<void()>& spin, std::vector<int> before = {}) {
    // With {2} in `before` the queue is {2, 1000}: the first draw takes the 2, so the range
    // reported is that of the second draw.
    before.push_back(1000);
    draws(before);
    try {
      spin();
    } catch (const DrawOutOfRange& e) {
      // The queue is emptied on both ways out, because a 1000 that no draw took would be met by
      // the first draw of the next spin.
      draws({});
      return e.n;
    }
    draws({});
    return 0;
  }
  // What the feature board leaves behind when it hands a feature over.
  void handed_over(const char* award) {
    m.award = award;
    m.win = 0;
    b.start.enabled = false;
    m.activate(b.window);
    b.entry.start_step = 0;
  }
  // Runs the clock in 10 ms steps until `done` holds; false if it never does.
  bool run_until(const std::function<bool()>& done, Millis limit = 60000) {
    // The condition is tested before the clock moves, so one that already holds costs no time.
    for (Millis t = 0; !done(); t += 10) {
      if (t >= limit) return false;
      advance(10);
    }
    return true;
  }
  bool until_on(const Timer& timer) {
    return run_until([&] { return timer.enabled(); });
  }
  // This is true at once for a timer that has not started yet, so the tests wait for spinreel3 to
  // go on before they wait for it to go off.
  bool until_off(const Timer& timer) {
    return run_until([&] { return !timer.enabled(); });
  }
  int heard(const std::vector<std::string>& s, const std::string& wav) {
    return static_cast<int>(std::count(s.begin(), s.end(), "sound " + wav));
  }
};

// Each band at its edges, the gaps between them included: a gap draws
// nothing and the pick keeps its last value.
TEST_F(FeatureSpinsTest, PickAWinDrawsFromFewerPrizesAsThePayoutRises) {
  const struct {
    float pct;
    int range;
  } cases[] = {{0, 8},     {70, 8},     {70.5f, 0}, {71, 7},    {75, 7},
               {75.5f, 0}, {76, 6},     {80, 6},    {80.5f, 0}, {81, 4},
               {90, 4},    {90.01f, 3}, {90.5f, 3}, {99999, 3}, {-1, 0}};
  for (const auto& c : cases) {
    m.payout_pct = c.pct;
    // Known values for the pick and the spin count, so that a gap shows as the 5 kept and the 8
    // gone down to 7.
    r.pickawin_pick = 5;
    m.pickawin_spins = 8;
    EXPECT_EQ(range_of([&] { f.spin_pick_a_win(); }), c.range) << c.pct;
    if (c.range == 0) {
      EXPECT_EQ(r.pickawin_pick, 5) << c.pct;
      EXPECT_EQ(m.pickawin_spins, 7) << c.pct << ": the spin is used up all the same";
      EXPECT_TRUE(r.spinreel1.enabled()) << c.pct;
    }
    // A gap starts the reels although nothing is drawn. Left running, the timer would satisfy a
    // later case's check without a spin of its own.
    r.spinreel1.disable();
  }
}

// The nearest float to 70.1 is about 70.0999985. Compared with a double precision limit of 70.1 it
// would fall in the gap, but here it must already draw from six; 82.1 is rounded down in the same
// way. The last band begins above its limit instead, so 90.1f itself still draws nothing.
TEST_F(FeatureSpinsTest, WinSpinsBandsUseSinglePrecisionLimitsAndLeaveGaps) {
  const struct {
    float pct;
    int range;
  } cases[] = {{-5, 8}, {69.99f, 8}, {70, 0},    {70.05f, 0}, {70.1f, 6},
               {80, 6}, {80.01f, 4}, {82, 4},    {82.05f, 0}, {82.1f, 3},
               {90, 3}, {90.05f, 0}, {90.1f, 0}, {90.11f, 2}, {95, 2}};
  for (const auto& c : cases) {
    m.payout_pct = c.pct;
    r.spin_pick = 7;
    EXPECT_EQ(range_of([&] { f.spin_win_spins(); }), c.range) << c.pct;
    if (c.range == 0) {
      EXPECT_EQ(r.spin_pick, 7) << c.pct;
      EXPECT_TRUE(r.spinreel1.enabled()) << c.pct;
    }
    EXPECT_EQ(b.holds.hold_offer, "false") << "neither holds nor nudges while it stands";
    r.spinreel1.disable();
  }
}

// Lucky Sevens always draws once from three; the payout then decides the
// second draw, or fixes the smallest prize.
TEST_F(FeatureSpinsTest, LuckySevensDrawsAgainByThePayout) {
  const struct {
    float pct;
    int second_range;  // 0: no second draw
    int pick;          // with no second draw
  } cases[] = {{0, 3, 0},  {75, 3, 0},    {75.5f, 0, 2}, {76, 2, 0},
               {85, 2, 0}, {85.5f, 0, 1}, {90, 0, 1},    {-1, 0, 2}};
  for (const auto& c : cases) {
    m.payout_pct = c.pct;
    // The first draw is queued as 2, which tells the two kinds of row without a second draw apart:
    // at 75.5 and -1 that 2 simply stands, while at 85.5 and 90 the payout replaces it with 1.
    EXPECT_EQ(range_of([&] { f.spin_lucky_sevens(); }, {2}), c.second_range) << c.pct;
    if (c.second_range == 0) {
      EXPECT_EQ(r.spin_pick, c.pick) << c.pct;
    }
    r.spinreel1.disable();
  }
  // With nothing queued ahead of it, the oversized value now meets the first draw.
  EXPECT_EQ(range_of([&] { f.spin_lucky_sevens(); }), 3) << "the first draw";
  EXPECT_EQ(range_of([&] { f.spin_win_streak(); }), 7);
}

TEST_F(FeatureSpinsTest, EveryFeatureSpinBeginsWithTheHoldsCleared) {
  const std::pair<Timer*, const char*> features[] = {{&f.start_luckysevens, "luckysevens"},
                                                     {&f.start_winstreak, "winstreak"},
                                                     {&f.start_pickawin, "pickawin"},
                                                     {&f.start_winspins, "winspins"}};
  for (auto [lead_in, award] : features) {
    m.award = award;
    m.winspins_left = 3;
    for (int n = 1; n <= 3; ++n) {
      // The reel_held array counts from 0 while hold() counts from 1.
      b.holds.reel_held[n - 1] = "yes";
      b.hold(n).light("holdpic");
    }
    // At step 8 the next tick is the lead-in's last, so one advance of 200 ms is enough to start
    // the reels.
    b.entry.start_step = 8;
    m.pickawin_spins = 8;
    m.pickawin_collect = "no";
    lead_in->enable();
    advance(200);
    ASSERT_TRUE(r.spinreel1.enabled()) << lead_in->name();
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(b.holds.reel_held[n - 1], "no") << lead_in->name();
      EXPECT_EQ(b.hold(n).picture, "holdpicdark") << lead_in->name();
    }
    ASSERT_TRUE(until_on(r.spinreel3)) << lead_in->name();
    ASSERT_TRUE(until_off(r.spinreel3)) << lead_in->name() << ": every reel stops";
    // A landed spin may have started the bank transfer or the next lead-in, and these would run on
    // into the next feature's case.
    b.bank.wintobank.disable();
    f.start_pickawin.disable();
    f.start_winspins.disable();
  }
}

// A lead-in that follows the board begins at 0 and lasts nine ticks; one that
// follows another lead-in begins at 1 and lasts eight. Start stays locked.
TEST_F(FeatureSpinsTest, LeadInsLastNineTicksAfterTheBoardAndEightAfterAnother) {
  struct Case {
    Timer* lead_in;
    std::int16_t first_step;
    int ticks;
    const char* text;  // shown while the lead-in runs ("" none of its own)
    bool stopper_after;
  } cases[] = {
      {&f.start_luckysevens, 0, 9, "", false},
      {&f.start_winstreak, 1, 8, "", false},
      {&f.start_winspins, 0, 9, "       * WIN SPINS *", false},
      {&f.start_pickawin, 0, 9, "      * ON THE RUN *", true},
      {&f.start_pickawin, 1, 8, "      * ON THE RUN *", true},
  };
  for (const Case& c : cases) {
    const std::string why = c.lead_in->name() + " from " + std::to_string(c.first_step);
    m.pickawin_spins = 8;
    m.pickawin_collect = "no";
    b.displayline.caption = "before";
    // The stopper starts out opposite to what the row expects, so a lead-in that leaves it alone
    // fails the check.
    b.stopper_button.enabled = !c.stopper_after;
    b.entry.start_step = c.first_step;
    c.lead_in->enable();
    for (int tick = 1; tick < c.ticks; ++tick) {
      // Start is unlocked by hand before every tick, which shows that each tick locks it again and
      // not just the first.
      b.start.enabled = true;
      advance(200);
      EXPECT_FALSE(b.start.enabled) << why << " tick " << tick;
      EXPECT_FALSE(r.spinreel1.enabled()) << why << " tick " << tick;
    }
    EXPECT_EQ(b.displayline.caption, *c.text ? c.text : "before") << why;
    advance(200);
    EXPECT_FALSE(c.lead_in->enabled()) << why;
    EXPECT_TRUE(r.spinreel1.enabled()) << why;
    EXPECT_EQ(b.entry.start_step, 1) << why;
    EXPECT_EQ(b.stopper_button.enabled, c.stopper_after) << why;
    r.spinreel1.disable();
  }
}

TEST_F(FeatureSpinsTest, WinSpinsFromTheBoardShowRunningTotalsAndPayThemAfterThree) {
  handed_over("winspins");
  m.winspins_left = 3;
  m.money_in = 0;  // the payout stays at 0: all eight results are open
  m.payout_pct = 0;
  // A pick of 1 adds 1, a pick of 8 adds 15 and a pick of 2 adds 2, which makes the running totals
  // 1, 16 and 18.
  draws({1, 8, 2});
  f.start_winspins.enable();
  std::vector<std::string> totals;
  for (int spin = 0; spin < 3; ++spin) {
    ASSERT_TRUE(until_on(r.spinreel3));
    ASSERT_TRUE(until_off(r.spinreel3));
    totals.push_back(b.displayline.caption);
    EXPECT_EQ(m.winspins_left, 2 - spin);
    // The bank transfer and the next lead-in exclude each other: the lead-in returns after the
    // first two spins, the transfer starts after the third.
    EXPECT_EQ(b.bank.wintobank.enabled(), spin == 2);
    EXPECT_EQ(f.start_winspins.enabled(), spin < 2);
  }
  EXPECT_EQ(totals,
            (std::vector<std::string>{"           1.00", "           16.00", "           18.00"}));
  EXPECT_FLOAT_EQ(m.win, 18);
  EXPECT_EQ(r.winspins_total, 0);
  EXPECT_EQ(heard(sounds(), "win.wav"), 3);
  ASSERT_TRUE(until_off(b.bank.wintobank));
  EXPECT_FLOAT_EQ(m.bank, 18);
  EXPECT_TRUE(b.start.enabled);
  EXPECT_EQ(m.random.pending(), 0u);
}

TEST_F(FeatureSpinsTest, WinSpinsFromTheTrailPayAfterOneSpin) {
  m.award = "winspins";
  m.winspins_left = 1;
  m.money_in = 0;
  // At 95 only two results are open, so the queued 2 is the larger of them.
  m.payout_pct = 95;
  draws({2});
  f.start_winspins.enable();
  ASSERT_TRUE(until_on(r.spinreel3));
  ASSERT_TRUE(until_off(r.spinreel3));
  EXPECT_EQ(b.displayline.caption, "           2.00");
  EXPECT_FLOAT_EQ(m.win, 2);
  EXPECT_TRUE(b.bank.wintobank.enabled());
  EXPECT_FALSE(f.start_winspins.enabled());
  EXPECT_FALSE(b.stopper_button.enabled);
}

// The stopper takes whichever prize is meant: pressed while the reels spin,
// the one they land on; pressed in a lead-in, the one before; never pressed,
// the eighth.
TEST_F(FeatureSpinsTest, PickAWinPaysThePrizeThePlayerTook) {
  struct Case {
    const char* why;
    int press_in_spin;      // 1..8, 0 never
    bool press_in_lead_in;  // after that spin has landed
    float paid;
    int spins_left;
  } cases[] = {
      {"pressed during the third spin", 3, false, 3, 5},
      {"pressed in the lead-in after the second spin", 2, true, 2, 6},
      {"never pressed", 0, false, 4, 0},
  };
  for (const Case& c : cases) {
    handed_over("pickawin");
    m.pickawin_spins = 8;
    m.pickawin_collect = "no";
    m.payout_pct = 0;
    m.money_in = 0;
    m.bank = 0;
    // The prize follows the draw of the spin that counts: the third draw pays 3, the second pays
    // 2, and with no press the eighth draw, a 4, pays 4.
    draws({1, 2, 3, 5, 6, 7, 1, 4});  // pounds, cherries, melons, bars, bars, sevens...
    f.start_pickawin.enable();
    for (int spin = 1; spin <= 8; ++spin) {
      ASSERT_TRUE(until_on(r.spinreel1)) << c.why;
      EXPECT_TRUE(b.stopper_button.enabled) << c.why;
      if (spin == c.press_in_spin && !c.press_in_lead_in) {
        ASSERT_TRUE(m.press("stopper")) << c.why;
        EXPECT_EQ(m.pickawin_collect, "yes");
      }
      ASSERT_TRUE(until_on(r.spinreel3)) << c.why;
      ASSERT_TRUE(until_off(r.spinreel3)) << c.why;
      if (spin == c.press_in_spin && c.press_in_lead_in) {
        // This falls short of the lead-in's first 200 ms tick, so the press comes before another
        // spin can be used and six are left.
        advance(100);
        ASSERT_TRUE(m.press("stopper")) << c.why;
      }
      if (!f.start_pickawin.enabled() || spin == c.press_in_spin) break;
    }
    ASSERT_TRUE(until_off(f.start_pickawin));
    EXPECT_EQ(m.pickawin_spins, c.spins_left) << c.why;
    EXPECT_EQ(m.pickawin_collect, "no") << c.why;
    EXPECT_FALSE(b.stopper_button.enabled) << c.why;
    EXPECT_FLOAT_EQ(m.win, c.paid) << c.why;
    ASSERT_TRUE(until_off(b.bank.wintobank));
    EXPECT_FLOAT_EQ(m.bank, c.paid) << c.why;
    EXPECT_TRUE(b.start.enabled) << c.why;
    EXPECT_EQ(heard(sounds(), "yeah.wav"), c.press_in_spin ? 1 : 0) << c.why;
  }
}

TEST_F(FeatureSpinsTest, PickAWinEndsAtTheFirstLeadInTickAfterAPress) {
  handed_over("pickawin");
  m.pickawin_spins = 8;
  // Set directly, as a press of the stopper would leave it.
  m.pickawin_collect = "yes";
  b.entry.start_step = 1;
  // This has to follow handed_over(), which sets the win to 0.
  m.win = 3;
  f.start_pickawin.enable();
  advance(200);
  EXPECT_FALSE(f.start_pickawin.enabled());
  EXPECT_EQ(b.entry.start_step, 2) << "the early end leaves the step at 2";
  EXPECT_TRUE(b.start.enabled);
  EXPECT_TRUE(b.bank.wintobank.enabled());
  EXPECT_EQ(m.pickawin_spins, 8) << "no spin was used";
  EXPECT_FALSE(r.spinreel1.enabled());
}

}  // namespace
}  // namespace vx
