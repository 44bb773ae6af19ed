/*
 * Checks the show an empty machine puts on: when it starts, what its advert says and how its lamps
 * move. A repeating ten-second check turns on three timers together, one each for the advert text,
 * the logo flash and the lamp chase, and turns off the ordinary button flash; a new game reverses
 * that. The advert and the chase each keep their own step counter, so tests can set a step or
 * enable a single timer to look at one part alone. Time moves by the simulated scheduler.
 */
#include "machine/presentation/attract.h"

#include <map>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

struct AttractTest : MachineFixture {
  Attract& a = b.attract;
  // True when all three timers run together. A false result says that at least one is off, not
  // that each of them is.
  bool show_on() const {
    return a.scrolltimer.enabled() && a.flashtimer.enabled() && a.attracthold.enabled();
  }
  // Clears the three amounts the start check looks at; anything left in one of them holds the show
  // back.
  void empty() {
    b.credits = 0;
    m.bank = 0;
    m.win = 0;
  }
};

TEST_F(AttractTest, ShowStartsAtTheTenSecondCheckOnlyWhenNothingIsLeft) {
  struct Case {
    float credits, bank, win;
    bool starts;
  } cases[] = {{1, 0, 0, false}, {0, 0.25f, 0, false}, {0, 0, 1, false}, {0, 0, 0, true}};
  // The check runs every ten seconds from the board's load at 350 ms.
  advance(10350 - 400 - 1);
  // Each pass begins 1 ms before a check. The first millisecond runs it, and the 9999 after it
  // stop just short of the next, so every case is seen by exactly one check. The empty case comes
  // last because it leaves the show running.
  for (const Case& c : cases) {
    b.credits = c.credits;
    m.bank = c.bank;
    m.win = c.win;
    EXPECT_FALSE(show_on());
    advance(1);
    EXPECT_EQ(show_on(), c.starts) << c.credits << " " << c.bank << " " << c.win;
    // The button flash and the show exclude each other, as both drive the same lamps.
    EXPECT_EQ(b.flash.butflash.enabled(), !c.starts);
    EXPECT_TRUE(a.startattract.enabled());
    advance(9999);
  }
}

TEST_F(AttractTest, AdvertRunsItsEightyTwoStepsInAboutThirtyFiveSeconds) {
  a.scroll_step = 1;
  a.scrolltimer.enable();
  const Millis began = m.scheduler.now();
  // 83 elements, so that the index is the step number and element 0 is unused.
  std::vector<std::string> text(83);
  std::vector<Millis> at(83);
  for (int step = 1; step <= 82; ++step) {
    // Steps last different times, so the clock goes to the timer's own due time instead of by a
    // fixed amount.
    m.scheduler.advance_to(a.scrolltimer.due());
    text[step] = b.displayline.caption;
    at[step] = m.scheduler.now() - began;
  }
  // Step 82 wraps to 1, not 0, and its blank line lasts the second before the next cycle: 35450 +
  // 1000 = 36450.
  EXPECT_EQ(a.scroll_step, 1);
  EXPECT_EQ(at[82], 35450);
  EXPECT_EQ(a.scrolltimer.due() - began, 36450) << "the next cycle begins a second later";

  const std::map<int, std::string> samples = {
      {1, "    PIXELMOOR"},
      {4, "         25p PLAY"},
      {5, "       \u00a315 JACKPOT"},
      {6, ""},
      {9, "         SUCH AS"},
      {10, "    * SUPER REPEATER *"},
      {11, ""},
      {16, "    * SUPER REPEATER *"},
      {59, "        OR THE BIG"},
      {60, "   * JACKPOT REPEATER *"},
      {73, ""},
      {74, "   * JACKPOT REPEATER *"},
      {81, "    * * * AND ON * * *"},
      {82, ""},
  };
  for (const auto& [step, t] : samples) EXPECT_EQ(text[step], t) << step;
  // A name holds a second, flickers at 50 ms from its first blank, and holds
  // a second again from its last showing.
  EXPECT_EQ(at[11] - at[10], 1000);
  EXPECT_EQ(at[12] - at[11], 50);
  EXPECT_EQ(at[16] - at[15], 50);
  EXPECT_EQ(at[17] - at[16], 1000);
  // The jackpot name goes straight into its flicker: step 60 lasts 50 ms, where step 10 holds for
  // a second.
  EXPECT_EQ(at[61] - at[60], 50);
  EXPECT_EQ(at[75] - at[74], 1000);
}

// The scroll position outlives the show. Step 40 is drawn and the counter moves to 41; the new
// game stops the timers but leaves the counter, so the next show draws step 41, a blank, and goes
// on to 42.
TEST_F(AttractTest, NewGameEndsTheShowAndTheNextShowGoesOnWhereItStopped) {
  empty();
  advance(10350 - 400);
  ASSERT_TRUE(show_on());
  a.scroll_step = 40;
  m.scheduler.advance_to(a.scrolltimer.due());
  EXPECT_EQ(b.displayline.caption, "    * SEVEN STEPPER *");
  b.new_game();
  EXPECT_FALSE(show_on());
  EXPECT_TRUE(b.flash.butflash.enabled());
  EXPECT_EQ(b.toplogo.picture, "title");

  // Emptied again so that nothing the new game set can hold back the next check.
  empty();
  m.scheduler.advance_to(a.startattract.due());
  ASSERT_TRUE(show_on());
  EXPECT_EQ(a.scroll_step, 41);
  m.scheduler.advance_to(a.scrolltimer.due());
  EXPECT_EQ(b.displayline.caption, "");
  EXPECT_EQ(a.scroll_step, 42);
}

TEST_F(AttractTest, LampsChaseAlongTheBarAndBackWhileTheTrailFills) {
  Control* const bar[] = {&b.cancelbutton, &b.hold1,          &b.hold2,
                          &b.hold3,        &b.stopper_button, &b.start};
  // Changes are found by comparing pictures, so a lamp that already had the picture it is given
  // would go unnoticed. The placeholder "x" makes the first real picture on each of those lamps
  // count as a change.
  for (Control* c : bar) c->picture = c == &b.cancelbutton ? "cancelpicdark" : "x";
  std::vector<std::string> before;
  for (Control* c : bar) before.push_back(c->picture);
  std::vector<std::string> changes, windows;
  std::vector<int> lit_lamps;
  b.flash.butflash.disable();  // the show has it off; it would flash the same lamps
  a.attracthold.enable();
  for (int tick = 0; tick <= 24; ++tick) {  // step 0 at program start, then 1..24
    advance(60);
    std::string changed;
    for (std::size_t i = 0; i < std::size(bar); ++i) {
      if (bar[i]->picture != before[i])
        changed += bar[i]->name + "=" + bar[i]->picture.text() + " ";
      // Kept up to date each tick, so an entry lists what that one step changed and not everything
      // since the start.
      before[i] = bar[i]->picture;
    }
    changes.push_back(changed);
    windows.push_back(b.picture1.picture);
    int lit = 0;
    // A trail lamp counts as lit when both of its colours match, so one that is half changed is
    // left out.
    for (const Control& lamp : b.trail.lamps)
      if (lamp.backcolor == 0x0000FF && lamp.forecolor == 0x00FFFF) ++lit;
    lit_lamps.push_back(lit);
  }
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "",
                         "cancelbutton=cancelpiclight ",
                         "hold1=holdpiclight ",
                         "hold2=holdpiclight ",
                         "hold3=holdpiclight ",
                         "stopper=stoppiclight ",
                         "start=startpiclight ",
                         "cancelbutton=cancelpicdark ",
                         "hold1=holdpicdark ",
                         "hold2=holdpicdark ",
                         "hold3=holdpicdark ",
                         "stopper=stoppicdark ",
                         "start=startpicdark ",
                         "start=startpiclight ",
                         "stopper=stoppiclight ",
                         "hold3=holdpiclight ",
                         "hold2=holdpiclight ",
                         "hold1=holdpiclight ",
                         "cancelbutton=cancelpiclight ",
                         "start=startpicdark ",
                         "stopper=stoppicdark ",
                         "hold3=holdpicdark ",
                         "hold2=holdpicdark ",
                         "hold1=holdpicdark ",
                         "cancelbutton=cancelpicdark ",
                     }));
  // One more trail lamp lights on each even step: step 5 gives 2 and step 18 gives 9. Step 20
  // clears them and they stay dark to the end of the cycle.
  EXPECT_EQ(lit_lamps, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                         6, 7, 7, 8, 8, 9, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(windows[2], "nudge1");
  EXPECT_EQ(windows[10], "nudge12345");
  EXPECT_EQ(windows[12], "nudge1234");
  EXPECT_EQ(windows[18], "nudge1");
  EXPECT_EQ(windows[19], "nudge1") << "odd steps leave the window";
  // Step 24 wraps to 1, so step 0, which changes no lamp, is not part of the repeating cycle.
  EXPECT_EQ(a.attract_step, 1);
}

// logo_lit picks the phase, and each 100 ms tick flips it. The held sign runs opposite to the
// other two: hidden while the logo and the nudge sign are lit.
TEST_F(AttractTest, LogoFlashSwapsTheLogoTheHeldSignAndNudgeNow) {
  a.flashtimer.enable();
  advance(100);
  EXPECT_EQ(b.toplogo.picture, "title2");
  EXPECT_FALSE(b.trailheld.visible);
  EXPECT_EQ(b.nudgenow.picture, "nudgenowpiclight");
  EXPECT_EQ(a.logo_lit, 1);
  advance(100);
  EXPECT_EQ(b.toplogo.picture, "title");
  EXPECT_TRUE(b.trailheld.visible);
  EXPECT_EQ(b.nudgenow.picture, "nudgenowpicdark");
  EXPECT_EQ(a.logo_lit, 0);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The empty machine's show must not start over the last credit's bonus.
TEST(AttractWaits, ForThePlayThatEmptiedTheMachine) {
  RecordingSound sound;
  MachineServices services;
  services.sound = &sound;
  Machine m(services);
  m.start();
  m.scheduler.advance(400);
  MainBoard& b = m.main;
  b.credits = 0;
  // Sets up a lamp run in progress: with numbers2 enabled the play counts as unfinished although
  // the credits are gone.
  b.trail.trail_target = 4;
  b.trail.numbers2.enable();
  // Off and on again, so that the ten seconds are counted from here and each advance of 10000 ms
  // below takes in one check.
  b.attract.startattract.disable();
  b.attract.startattract.enable();
  b.trail.numbers2.set_interval(20000);  // the lamp run still going at the ten-second look
  m.scheduler.advance(10000);
  EXPECT_FALSE(b.attract.scrolltimer.enabled());
  EXPECT_TRUE(b.flash.butflash.enabled());
  // A refused check costs ten seconds and no more: the check timer stays on, and its next look
  // finds the lamp run over.
  b.trail.numbers2.disable();
  m.scheduler.advance(10000);
  EXPECT_TRUE(b.attract.scrolltimer.enabled());
}

}  // namespace
}  // namespace vx
