/*
 * Checks the holding of reels: when holds are offered, what a press or a cancel does, and how
 * pairs held in successive plays lead to a promised spin. State sits in string flags, "yes"/"no"
 * for the offer and the held reels and "true"/"false" for the modes, which the tests set directly
 * to begin in the middle of a sequence. Random rolls are scripted, and the count of draws left or
 * taken shows whether a roll was made.
 */
#include "machine/core/holds.h"

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

constexpr const char* kBadHold = "     *** BAD HOLD ***";

struct HoldsTest : MachineFixture {
  // A losing line by strip position: 1 bell, 2 pound, 3 blue seven, 6 melon,
  // 8 red seven, 16 cherry (none of them carries a trail number).
  void line(int p1, int p2, int p3) {
    show(1, p1);
    show(2, p2);
    show(3, p3);
  }
  void offer() { b.holds.hold_offer = "yes"; }
};

struct OfferCase {
  float pct;
  int roll;
  std::int16_t pair_holds;
  int line[3];
  bool offered;
};

TEST_F(HoldsTest, OfferFollowsThePayoutBandsAndThePairStreak) {
  // The rolls sit on both sides of each band's edge: at 74 a 4 still offers and a 5 does not, at
  // 74.5 and at 90 the last good roll is 3, and at 90.01 it is 1. The pair rows roll a 6, which
  // brings nothing by itself, so the pair decides. In the last row a red and a blue seven bring no
  // offer, although they do agree as a held pair.
  const OfferCase cases[] = {
      {90.0f, 3, 0, {1, 2, 3}, true},
      {90.0f, 4, 0, {1, 2, 3}, false},
      {90.01f, 2, 0, {1, 2, 3}, false},
      {90.01f, 1, 0, {1, 2, 3}, true},
      {74.5f, 3, 0, {1, 2, 3}, true},
      {74.5f, 4, 0, {1, 2, 3}, false},
      {74.0f, 4, 0, {1, 2, 3}, true},
      {74.0f, 5, 0, {1, 2, 3}, false},
      {-5.0f, 4, 0, {1, 2, 3}, true},
      // During a streak two pounds, two cherries or two melons bring an offer
      // whatever the roll: pounds on steps 1 and 2, the others on step 1 only.
      {99.0f, 6, 1, {6, 3, 13}, true},
      {99.0f, 6, 2, {6, 3, 13}, false},
      {99.0f, 6, 1, {16, 16, 3}, true},
      {99.0f, 6, 2, {2, 7, 3}, true},
      {99.0f, 6, 1, {3, 7, 15}, true},
      {99.0f, 6, 3, {2, 7, 3}, false},
      {99.0f, 6, 0, {2, 7, 3}, false},
      {99.0f, 6, 1, {8, 3, 1}, false},
  };
  for (const OfferCase& c : cases) {
    // Cleared for each case because offer_holds leaves an earlier offer standing.
    b.holds.hold_offer = "no";
    b.holds.pair_holds = c.pair_holds;
    line(c.line[0], c.line[1], c.line[2]);
    m.payout_pct = c.pct;
    draws({c.roll});
    b.holds.offer_holds();
    EXPECT_EQ(b.holds.hold_offer, c.offered ? "yes" : "no")
        << c.pct << "% roll " << c.roll << " streak " << c.pair_holds;
    // The roll is used up even where the pair decides the offer.
    EXPECT_EQ(m.random.pending(), 0u);
  }
}

TEST_F(HoldsTest, OfferIsNeverMadeAfterAWinOnBonusOrOnTheLastCreditAndNeverWithdrawn) {
  struct Guard {
    const char* why;
    float win, credits;
    std::int16_t trail_pos;
  } guards[] = {{"a win", 2.0f, 10, 0}, {"trail on BONUS", 0, 10, 4}, {"no credits", 0, 0.25f, 0}};
  for (const Guard& g : guards) {
    m.win = g.win;
    b.credits = g.credits;
    b.trail.trail_pos = g.trail_pos;
    // The guards come before the roll, since an extra draw would shift the results of those that
    // follow.
    const auto taken = m.random.draws_taken();
    b.holds.offer_holds();
    EXPECT_EQ(b.holds.hold_offer, "no") << g.why;
    EXPECT_EQ(m.random.draws_taken(), taken) << g.why << ": no roll is made";
  }
  m.win = 0;
  // These values sit just inside the limits: 1 credit where 0.25 was refused, and trail position 3
  // where 4 was.
  b.credits = 1;
  b.trail.trail_pos = 3;
  m.payout_pct = 80;
  draws({1});
  b.holds.offer_holds();
  EXPECT_EQ(b.holds.hold_offer, "yes") << "one credit left is enough";
  draws({6});
  b.holds.offer_holds();
  EXPECT_EQ(b.holds.hold_offer, "yes") << "a poor roll does not withdraw an offer";
}

TEST_F(HoldsTest, HoldPressNeedsAnOfferAndHoldsEachReelOnce) {
  line(8, 3, 1);
  m.press("hold1");
  EXPECT_EQ(b.holds.reel_held[0], "no");
  EXPECT_TRUE(sounds().empty());

  offer();
  // Both keys press hold 1. The second finds the reel already held and does nothing, so the list
  // below has a single hold1.wav.
  m.key(keys::k1);
  m.key(keys::kPad1);
  EXPECT_EQ(b.holds.reel_held[0], "yes");
  EXPECT_EQ(b.hold1.picture, "holdpiclight");
  m.press("hold2");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound hold1.wav", "sound hold2.wav"}));
  EXPECT_EQ(b.holds.pair_holds, 1) << "a red and a blue seven agree";
}

TEST_F(HoldsTest, PairStreakSurvivesOnlyStartsWithExactlyTwoHeld) {
  for (int held = 0; held <= 3; ++held) {
    // Holds the first `held` reels. Two held leaves the streak at 2, while 0, 1 and 3 set it back
    // to 0.
    for (int n = 1; n <= 3; ++n) b.holds.reel_held[n - 1] = n <= held ? "yes" : "no";
    b.holds.pair_holds = 2;
    b.credits = 0.1f;  // the start press goes no further than the streak rule
    b.play.press_start();
    EXPECT_EQ(b.holds.pair_holds, held == 2 ? 2 : 0) << held << " held";
  }
}

TEST_F(HoldsTest, ThirdPairPromisesLetEmSpinAndAnotherHoldBreaksIt) {
  line(2, 7, 3);
  offer();
  // Two pairs are already counted, so holding the pounds at 2 and 7 makes the third and arms the
  // spin.
  b.holds.pair_holds = 2;
  m.press("hold1");
  EXPECT_EQ(b.holds.pair_holds, 2) << "one reel is not a pair";
  m.press("hold2");
  EXPECT_EQ(b.holds.pair_holds, 3);
  EXPECT_EQ(b.holds.spin_in_armed, "true");
  EXPECT_EQ(b.holds.no_hold_mode, "false");
  EXPECT_EQ(b.holds.hold_offer, "yes");
  EXPECT_TRUE(b.animations.letemspin.enabled());
  EXPECT_EQ(sounds(),
            (std::vector<std::string>{"sound hold1.wav", "sound hold2.wav", "sound okeydoke.wav"}));

  // The extra hold breaks the promise but leaves the streak at 3. The normal hold sound plays
  // before badhold.wav, unlike a bad hold in no_hold_mode, which plays badhold.wav alone.
  m.press("hold3");
  EXPECT_EQ(b.holds.reel_held[2], "yes") << "the reel is held all the same";
  EXPECT_EQ(b.displayline.caption, kBadHold);
  EXPECT_EQ(b.holds.spin_in_armed, "false");
  EXPECT_EQ(b.holds.pair_holds, 3);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound hold3.wav", "sound badhold.wav"}));
}

TEST_F(HoldsTest, PairsOnlyCountWhenTheTwoHeldReelsAgree) {
  // Pound, blue seven, pound: reels 1 and 2 disagree. Reel 3 then brings the two pounds together,
  // but with three reels held nothing is counted.
  line(2, 3, 7);
  offer();
  m.press("hold1");
  m.press("hold2");
  EXPECT_EQ(b.holds.pair_holds, 0);
  m.press("hold3");
  EXPECT_EQ(b.holds.pair_holds, 0) << "three held reels are not a pair";
}

TEST_F(HoldsTest, DontHoldAnyBadHoldThenCancelBringsThePromiseBack) {
  line(8, 6, 3);
  // The first press turns both of these flags off and sets bad_hold. From then on bad_hold carries
  // the state: further presses are bad as well, and cancel turns the two flags back on.
  b.holds.no_hold_mode = "true";
  b.holds.spin_in_armed = "true";
  offer();
  m.press("hold2");
  EXPECT_EQ(b.holds.reel_held[1], "yes");
  EXPECT_EQ(b.hold2.picture, "holdpiclight");
  EXPECT_EQ(b.displayline.caption, kBadHold);
  EXPECT_EQ(b.holds.spin_in_armed, "false");
  EXPECT_EQ(b.holds.no_hold_mode, "false");
  EXPECT_EQ(b.holds.bad_hold, "true");
  m.press("hold1");
  EXPECT_EQ(b.holds.reel_held[0], "yes") << "every hold after a bad hold is bad too";
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound badhold.wav", "sound badhold.wav"}));
  EXPECT_FALSE(b.animations.dontholdany.enabled());

  m.key(keys::kC);
  EXPECT_EQ(b.holds.no_hold_mode, "true");
  EXPECT_EQ(b.holds.spin_in_armed, "true");
  EXPECT_EQ(b.holds.bad_hold, "false");
  EXPECT_EQ(b.holds.reel_held[0], "no");
  EXPECT_EQ(b.holds.reel_held[1], "no");
  EXPECT_EQ(b.cancelbutton.picture, "cancelpicdark");
  EXPECT_TRUE(b.animations.dontholdany.enabled());
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound cancel.wav", "sound okeydoke.wav"}));
}

TEST_F(HoldsTest, CancelDuringLetEmSpinLosesThePromiseAndOneStepOfTheStreak) {
  line(2, 7, 3);
  offer();
  // This promise comes from a third pair and no bad hold has been made, so cancel does not restore
  // it: the spin is disarmed and the streak drops from 3 to 2.
  b.holds.pair_holds = 3;
  b.holds.spin_in_armed = "true";
  b.holds.reel_held[0] = b.holds.reel_held[1] = "yes";
  m.press("cancelbutton");
  EXPECT_EQ(b.holds.pair_holds, 2);
  EXPECT_EQ(b.holds.spin_in_armed, "false");
  EXPECT_EQ(b.holds.held_count(), 0);
  EXPECT_FALSE(b.animations.dontholdany.enabled());

  m.press("cancelbutton");
  EXPECT_EQ(b.holds.pair_holds, 2) << "with nothing held cancel does nothing";
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound cancel.wav"}));
}

TEST_F(HoldsTest, HiddenSequenceStartsANewGameOnlyWithoutCredits) {
  // The order is 3, 2, 1, 2, 3, 1. A wrong press loses the steps made so far: in the third row a
  // second 3 comes where the last 1 belongs, and the 1 after it no longer starts a game.
  struct Case {
    float credits;
    std::vector<int> presses;
    bool new_game;
  } cases[] = {
      {0, {3, 2, 1, 2, 3, 1}, true},
      {0, {1, 2, 3, 2, 1, 2, 3, 1}, true},  // a false start is forgiven by the next 3
      {0, {3, 2, 1, 2, 3, 3, 1}, false},
      {0, {3, 2, 2, 1, 2, 3, 1}, false},
      {0.25f, {3, 2, 1, 2, 3, 1}, false},
  };
  for (const Case& c : cases) {
    b.credits = c.credits;
    b.holds.hold_sequence = 0;
    b.holds.hold_offer = "no";
    for (auto& h : b.holds.reel_held) h = "no";
    // This replaces what is still queued, so a row that starts no game leaves exactly one draw
    // pending, even after other such rows.
    draws({6});  // the new game's hold offer
    for (int n : c.presses) b.holds.press_hold(n);
    EXPECT_FLOAT_EQ(b.credits, c.new_game ? 20.0f : c.credits)
        << ::testing::PrintToString(c.presses);
    EXPECT_EQ(m.random.pending(), c.new_game ? 0u : 1u);
  }
}

TEST_F(HoldsTest, BadHoldsAndNudgesDoNotAdvanceTheHiddenSequence) {
  b.credits = 0;
  // Five of the six steps are done. The count must stay at 5 through the bad hold and the nudge,
  // so that the final press of 1 still starts the new game.
  for (int n : {3, 2, 1, 2, 3}) b.holds.press_hold(n);
  EXPECT_EQ(b.holds.hold_sequence, 5);
  b.holds.bad_hold = "true";
  b.holds.press_hold(3);
  b.holds.bad_hold = "false";
  for (auto& h : b.holds.reel_held) h = "no";
  show(2, 2);
  b.nudges.nudges = 1;
  b.holds.press_hold(2);
  EXPECT_EQ(b.nudges.nudges, 0) << "the press was a nudge";
  EXPECT_EQ(b.holds.hold_sequence, 5);
  draws({6});
  b.holds.press_hold(1);
  EXPECT_FLOAT_EQ(b.credits, 20);
}

// The reel-skill stages run on the board's reels; until they exist the test
// stands in a timer of the same name, which the holds only ask about.
Timer& skill_timer(Machine& m, const char* name) {
  // A timer already registered under the name is used first. Otherwise one with an empty callback
  // is added, so its ticks change nothing.
  if (Timer* t = m.scheduler.find(name)) return *t;
  return m.scheduler.add(name, 200, [] {});
}

TEST_F(HoldsTest, ReelSkillStopsRouteHold1AndHold3AndTheOfferIsStillTested) {
  Timer& stage1 = skill_timer(m, "reelskill");
  Timer& stage2 = skill_timer(m, "reelskill2");
  Timer& stage3 = skill_timer(m, "reelskill3");
  // Reel 1 stops one past its stored position, and 16 wraps to 1, where the bell is; from 5 it
  // lands on the melon at 6. If holds are on offer, the same press also holds the reel.
  struct Case {
    const char* why;
    int press;
    int reel1_pos;  // reel 1 stops on the stop after this one
    int reel3_pos;
    const char* offer;  // hold_offer at the press
    bool start_after;
    bool stage2_after, stage3_after;
    const char* reel1_window;
    const char* reel1_symbol;
    bool held;
  } cases[] = {
      {"reel 1 at 16 stops on stop 1", 1, 16, 3, "no", false, true, false, "cbp", "bell", false},
      {"reel 1 stopped and held on an offer", 1, 5, 3, "yes", false, true, false, "cmp", "melon",
       true},
      {"reel 3 misses: start is back", 3, 5, 3, "no", true, false, false, "bcm", "cherry", false},
      {"reel 3 matches: stage 3", 3, 5, 9, "no", false, false, true, "bcm", "cherry", false},
  };
  for (const Case& c : cases) {
    for (Timer* t : {&stage1, &stage2, &stage3}) t->disable();
    (c.press == 1 ? stage1 : stage2).enable();
    for (auto& h : b.holds.reel_held) h = "no";
    b.holds.hold_offer = c.offer;
    b.holds.hold_sequence = 0;
    // Off beforehand, so that the row where start comes back can be told from the others.
    b.start.enabled = false;
    line(c.reel1_pos, 2, c.reel3_pos);
    b.hold(c.press).light("stoppic");
    m.press(c.press == 1 ? "hold1" : "hold3");

    EXPECT_FALSE(stage1.enabled()) << c.why;
    EXPECT_EQ(stage2.enabled(), c.stage2_after) << c.why;
    EXPECT_EQ(stage3.enabled(), c.stage3_after) << c.why;
    EXPECT_EQ(b.start.enabled, c.start_after) << c.why;
    EXPECT_EQ(b.reel1.picture, c.reel1_window) << c.why;
    EXPECT_EQ(m.line_symbol[0], c.reel1_symbol) << c.why;
    EXPECT_EQ(m.reel_pos[0], c.reel1_pos) << c.why << ": the stop keeps the position";
    EXPECT_EQ(b.holds.reel_held[c.press - 1], c.held ? "yes" : "no") << c.why;
    EXPECT_EQ(b.hold(c.press).picture, c.held ? "holdpiclight" : "holdpicdark") << c.why;
    // 3 is the first step of the hidden sequence, so a press of hold 3 gives 1 and a press of hold
    // 1 leaves 0.
    EXPECT_EQ(b.holds.hold_sequence, c.press == 3 ? 1 : 0) << c.why << ": the press still counts";
  }

  // A nudge in hand takes the press before any stage does.
  stage1.enable();
  line(6, 2, 3);
  // A nudge takes the reel back from 6 to 5 and changes reel_pos, which a stage's stop does not.
  b.nudges.nudges = 1;
  m.press("hold1");
  EXPECT_EQ(m.reel_pos[0], 5);
  EXPECT_TRUE(stage1.enabled());
}

}  // namespace
}  // namespace vx
