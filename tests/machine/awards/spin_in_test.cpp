/*
 * Checks the promised spin, where a pair on the line is completed without chance. The helpers put
 * the hold state in place as if DONT HOLD ANY or LET EM SPIN had been offered, and the start
 * button then takes up the promise in place of a paid play. An animation runs first, and at 2400
 * ms the reels begin to move. Under DONT HOLD ANY the three reels spin from reel 1 on, while with
 * two reels held just the odd one does. The landed line is then priced and handed on like another
 * win.
 */
#include "machine/awards/spin_in.h"

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

struct SpinInTest : MachineFixture {
  void line(int p1, int p2, int p3) {
    show(1, p1);
    show(2, p2);
    show(3, p3);
  }
  // This promise rests on the no-hold mode and needs no held reel. The arming flag and the offer
  // are set as well, since the spin-in clears them and the tests look for that.
  void arm_dont_hold_any() {
    b.holds.no_hold_mode = "true";
    b.holds.spin_in_armed = "true";
    b.holds.hold_offer = "yes";
  }
  // This promise rests on three pair holds and on the two reels really being held, so the holds
  // come last, after the offer is open.
  void arm_let_em_spin(int held_a, int held_b) {
    b.holds.pair_holds = 3;
    b.holds.spin_in_armed = "true";
    b.holds.hold_offer = "yes";
    hold(held_a);
    hold(held_b);
  }
  bool spinning() const {
    return b.play.reelspin1.enabled() || b.play.reelspin2.enabled() || b.play.reelspin3.enabled();
  }
  // Runs the reels until the last one has landed, and no further: the hand-over
  // of the win is left waiting.
  void land() {
    // Steps of 10 ms stop the clock close to the landing, with a limit of 2000 ms. Running on
    // freely would let the later timers change the win and the line before they are checked.
    for (int t = 0; t < 2000 && spinning(); t += 10) advance(10);
  }
  std::vector<std::string> windows() const {
    return {b.reel1.picture, b.reel2.picture, b.reel3.picture};
  }
  std::vector<std::string> symbols() const {
    return {m.line_symbol[0], m.line_symbol[1], m.line_symbol[2]};
  }
};

// Stops 5 and 9 are both cherries, so reels 1 and 3 make the pair and reel 2 is the odd one.
TEST_F(SpinInTest, StartIsFreeAndTheReelsMoveOnTheFourthTickAfterILikeIt) {
  line(5, 1, 9);
  arm_dont_hold_any();
  b.animations.dontholdany.enable();
  // The animation is left in the middle of its run, with a changed interval and step 60, so the
  // checks below can tell a real reset to 10 and 0 from values that were never touched.
  b.animations.dontholdany.set_interval(100);
  b.animations.anim_step = 60;
  b.nudges.nudge_kind = 2;
  m.press("start");
  EXPECT_FLOAT_EQ(b.credits, 20);
  EXPECT_FLOAT_EQ(m.money_in, 100);
  EXPECT_EQ(b.holds.hold_offer, "no");
  EXPECT_FALSE(b.animations.dontholdany.enabled());
  EXPECT_EQ(b.animations.dontholdany.interval(), 10);
  EXPECT_EQ(b.animations.anim_step, 0);
  EXPECT_TRUE(b.animations.ilikeit.enabled());
  EXPECT_EQ(b.nudges.nudge_kind, 0);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound like-it.wav"}));

  // Four ticks of 600 ms make 2400. Stopping 1 ms short pins the start of the reels to the fourth
  // tick and shows the nudge kind in between, 3 while waiting and 1 once they move.
  advance(2399);
  EXPECT_FALSE(spinning());
  EXPECT_FALSE(b.animations.ilikeit.enabled()) << "I LIKE IT is over before the reels move";
  EXPECT_EQ(b.nudges.nudge_kind, 3);
  advance(1);
  EXPECT_TRUE(b.play.reelspin1.enabled());
  EXPECT_FALSE(b.spin_in.start_spin_in.enabled());
  EXPECT_EQ(b.nudges.nudge_kind, 1);

  land();
  EXPECT_EQ(windows(), (std::vector<std::string>{"bcm", "bcm", "bcm"}));
  EXPECT_FLOAT_EQ(m.win, 2.0f);
  EXPECT_TRUE(b.entry.feature_start.enabled());
  EXPECT_EQ(m.reel_pos[1], 1) << "a spin-in moves no reel on the strip";
  EXPECT_EQ(b.reel_number[0], 3);
  EXPECT_EQ(b.holds.no_hold_mode, "false");
  EXPECT_FLOAT_EQ(m.money_in, 100) << "the play is not counted";
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound reelstop.wav", "sound reelstop.wav",
                                                "sound reelstop.wav"}));
  // The symbol comes from the pair on the line, so the random source must not have been asked for
  // any number.
  EXPECT_EQ(m.random.draws_taken(), 0u) << "nothing is left to chance";
}

// One row of the table: the stops before the start, the two held reels, and the line expected
// after landing. Symbols and windows are listed apart because one symbol has several windows;
// melon appears as both cmp and sms.
struct Outcome {
  const char* name;
  int line[3];
  int held[2];  // 0 0: DONT HOLD ANY
  int spins;    // the first reel to spin
  std::vector<std::string> symbols, windows;
  float win;
};

class SpinInOutcomes : public SpinInTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SpinInOutcomes, TheOddReelCompletesThePair) {
  const Outcome& c = GetParam();
  line(c.line[0], c.line[1], c.line[2]);
  if (c.held[0])
    arm_let_em_spin(c.held[0], c.held[1]);
  else
    arm_dont_hold_any();
  // The windows are kept from before the start, since held reels must still show them after the
  // odd reel lands.
  const auto before = windows();
  m.press("start");
  advance(2400);
  for (int n = 1; n <= 3; ++n) {
    // At this moment exactly one reel timer may run. Under DONT HOLD ANY that is reel 1, and the
    // others take over in turn.
    Timer& spin = n == 1 ? b.play.reelspin1 : n == 2 ? b.play.reelspin2 : b.play.reelspin3;
    EXPECT_EQ(spin.enabled(), n == c.spins) << "reel " << n;
  }
  land();
  EXPECT_EQ(symbols(), c.symbols);
  EXPECT_EQ(windows(), c.windows);
  EXPECT_FLOAT_EQ(m.win, c.win);
  if (c.held[0]) {
    EXPECT_EQ(b.holds.spin_in_armed, "false");
    // Reels are numbered from 1 but the saved windows from 0, hence the subtraction.
    for (int n : c.held) EXPECT_EQ(b.reel(n).picture, before[n - 1]) << "held reel " << n;
  }
}

// The rows go through each place for the odd reel under both promises. Red and blue sevens also
// count as a pair, but the odd reel copies one exact name: with blue on reel 1 and red on reel 2
// held, reel 3 lands on blue. The line is then mixed and pays 1.6.
INSTANTIATE_TEST_SUITE_P(
    Table, SpinInOutcomes,
    ::testing::Values(Outcome{"dont_hold_any_pair_2_3",
                              {1, 5, 9},
                              {0, 0},
                              1,
                              {"cherry", "cherry", "cherry"},
                              {"bcm", "bcm", "bcm"},
                              2.0f},
                      Outcome{"dont_hold_any_pair_1_3",
                              {5, 1, 9},
                              {0, 0},
                              1,
                              {"cherry", "cherry", "cherry"},
                              {"bcm", "bcm", "bcm"},
                              2.0f},
                      Outcome{"dont_hold_any_pair_1_2",
                              {6, 13, 1},
                              {0, 0},
                              1,
                              {"melon", "melon", "melon"},
                              {"cmp", "sms", "sms"},
                              4.0f},
                      // The copy takes the full name: red from reel 2 beside blue on reel 3.
                      Outcome{"dont_hold_any_mixed_sevens",
                              {1, 8, 3},
                              {0, 0},
                              1,
                              {"rseven", "rseven", "bseven"},
                              {"msp", "psc", "bsm"},
                              1.6f},
                      Outcome{"let_em_spin_held_1_2",
                              {1, 1, 2},
                              {1, 2},
                              3,
                              {"bell", "bell", "bell"},
                              {"cbp", "cbp", "cbp"},
                              15.0f},
                      Outcome{"let_em_spin_held_1_3",
                              {2, 6, 7},
                              {1, 3},
                              2,
                              {"pound", "pound", "pound"},
                              {"bps", "bps", "mps"},
                              1.0f},
                      Outcome{"let_em_spin_held_2_3",
                              {1, 6, 13},
                              {2, 3},
                              1,
                              {"melon", "melon", "melon"},
                              {"cmp", "cmp", "sms"},
                              4.0f},
                      Outcome{"let_em_spin_mixed_sevens",
                              {12, 14, 1},
                              {1, 2},
                              3,
                              {"bseven", "rseven", "bseven"},
                              {"bsm", "msp", "bsm"},
                              1.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinInTest, WithNoPairLeftTheSpinInEndsAndStartComesBack) {
  // Stops 1, 2 and 3 are bell, pound and blue seven, so there is no pair to complete. The promise
  // is found empty when the reels should start, after the same 2400 ms.
  line(1, 2, 3);
  arm_dont_hold_any();
  m.press("start");
  advance(2400);
  EXPECT_FALSE(spinning());
  EXPECT_EQ(b.holds.spin_in_armed, "false");
  EXPECT_EQ(b.holds.no_hold_mode, "false");
  EXPECT_TRUE(b.start.enabled);
  EXPECT_EQ(b.displayline.caption, " 0.00                  20");

  // A promise whose pair is no longer on the line releases the held reels too.
  line(2, 3, 1);
  // The second half goes on with the same machine, so its press works only because the first half
  // gave start back.
  arm_let_em_spin(1, 2);
  m.press("start");
  advance(2400);
  EXPECT_FALSE(spinning());
  EXPECT_TRUE(b.start.enabled);
  EXPECT_EQ(b.holds.held_count(), 0);
  EXPECT_EQ(b.holds.pair_holds, 0);
  EXPECT_EQ(b.hold1.picture, "holdpicdark");
  // Neither press was charged, although no spin followed.
  EXPECT_FLOAT_EQ(b.credits, 20);
}

// The credit is exactly 0.1, the largest amount that is still refused. The refusal is silent and
// leaves the promise armed, so it is not lost by pressing too early.
TEST_F(SpinInTest, APromiseNeedsMoreThanATenthOfACredit) {
  line(5, 1, 9);
  arm_dont_hold_any();
  b.credits = 0.1f;
  m.press("start");
  EXPECT_FALSE(b.spin_in.start_spin_in.enabled());
  EXPECT_FALSE(b.animations.ilikeit.enabled());
  EXPECT_EQ(b.holds.spin_in_armed, "true");
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace vx
