/*
 * Follows nudges from the offer to the holds that come after them, with queued draws and fixed
 * clock steps. offer_nudges() makes a roll and lets the payout choose the kind: an outright number
 * goes straight to the addnudges count-up, while pseudo_nudges and skill_nudges run a changing
 * number until the stopper ends them and hands that number to addnudges. The count-up then starts
 * nudgetimer, during which the hold buttons move the reels. When no nudges are left, its next tick
 * restores the buttons and decides the holds. The trail_busy flag keeps these timers from flashing
 * the window while the trail runs.
 */
#include "machine/awards/nudges.h"

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

struct NudgesTest : MachineFixture {
  Nudges& n = b.nudges;

  // A losing line by strip position.
  void line(int p1, int p2, int p3) {
    show(1, p1);
    show(2, p2);
    show(3, p3);
  }
  std::vector<std::string> hold_pictures() const {
    return {b.hold1.picture, b.hold2.picture, b.hold3.picture};
  }
  std::vector<std::string> all(const char* picture) const { return {picture, picture, picture}; }
  // Starts nudging with `count` nudges in hand, as the count-up leaves it.
  void nudging(std::int16_t count) {
    n.nudges = count;
    n.addnudges.enable();
    // The count-up ticks every 350 ms, once for each nudge and once more to hand over to
    // nudgetimer: three nudges take 1400 ms.
    advance(350 * (count + 1));
    ASSERT_TRUE(n.nudgetimer.enabled());
    // Reading the sounds also clears them, so a test that checks sounds later hears only its own.
    sounds();
  }
};

// Each refused row breaks a single condition. The row that is given sits just inside two limits:
// credits of 0.26, where 0.25 is refused, and the trail at 8, where 9 is refused.
TEST_F(NudgesTest, NoNudgesUnlessTheRollIsThreeAfterALosingPlayWithoutAnOffer) {
  struct Case {
    const char* why;
    int roll;
    float win, credits;
    std::int16_t trail_pos;
    const char* hold_offer;
    bool given;
  } cases[] = {
      {"a win", 3, 2.0f, 10, 0, "no", false},       {"roll 2", 2, 0, 10, 0, "no", false},
      {"trail on BONUS", 3, 0, 10, 4, "no", false}, {"trail past 8", 3, 0, 10, 9, "no", false},
      {"one credit", 3, 0, 0.25f, 0, "no", false},  {"holds offered", 3, 0, 10, 0, "yes", false},
      {"trail at 8", 3, 0, 0.26f, 8, "no", true},
  };
  m.payout_pct = 99;  // one nudge outright: no draw after the roll
  for (const Case& c : cases) {
    // Nudges left over from before, which a refusal must clear to 0 as well.
    n.nudges = 2;
    n.addnudges.disable();
    m.win = c.win;
    b.credits = c.credits;
    b.trail.trail_pos = c.trail_pos;
    b.holds.hold_offer = c.hold_offer;
    b.start.enabled = true;
    b.trailheld.visible = true;
    draws({c.roll});
    n.offer_nudges();
    // The roll is drawn whatever the other conditions say, so even a refused offer records it and
    // uses it up.
    EXPECT_EQ(n.nudge_roll, c.roll) << c.why;
    EXPECT_EQ(n.nudges, c.given ? 1 : 0) << c.why;
    EXPECT_EQ(n.addnudges.enabled(), c.given) << c.why;
    EXPECT_EQ(b.start.enabled, !c.given) << c.why;
    EXPECT_EQ(b.trailheld.visible, !c.given) << c.why;
    EXPECT_EQ(m.random.pending(), 0u) << c.why;
  }
}

struct KindCase {
  float pct;
  // The kind in force before the offer. It survives where the payout chooses none: at 85.5 a 1
  // stays 1 and a 2 stays 2.
  std::int16_t previous_kind;
  int kind_draw;     // 0: no draw for the kind
  int number_range;  // 0: no draw for the number
  std::int16_t kind;
  std::int16_t nudges;
};

// Each band's number draw is checked at its top value, and one past it must
// be refused, so a draw over the wrong range shows.
TEST_F(NudgesTest, KindAndNumberFollowTheBandsWithTheirGaps) {
  // Above 75 and up to 85 the kind is drawn first. At 85 a 1 leads to a number from four, while a
  // 2 draws no number because the stopper will decide it. At 90.5 the kind is set to 1 but no
  // number is drawn, so there are no nudges to count up.
  const KindCase cases[] = {
      {0.0f, 0, 0, 0, 3, 0},   {75.0f, 1, 0, 0, 3, 0}, {75.01f, 0, 1, 5, 1, 5},
      {80.0f, 0, 1, 5, 1, 5},  {80.5f, 0, 1, 0, 1, 0}, {81.0f, 0, 1, 4, 1, 4},
      {85.0f, 0, 1, 4, 1, 4},  {85.0f, 0, 2, 0, 2, 0}, {85.5f, 1, 0, 0, 1, 0},
      {85.5f, 2, 0, 0, 2, 0},  {86.0f, 3, 0, 3, 1, 3}, {90.0f, 0, 0, 3, 1, 3},
      {90.5f, 0, 0, 0, 1, 0},  {91.0f, 0, 0, 2, 1, 2}, {95.0f, 0, 0, 2, 1, 2},
      {95.01f, 0, 0, 0, 1, 1}, {1e8f, 0, 0, 0, 1, 1},  {2e8f, 2, 0, 0, 2, 0},
      {-1.0f, 0, 0, 0, 0, 0},
  };
  for (const KindCase& c : cases) {
    for (bool overshoot : {true, false}) {
      if (overshoot && c.number_range == 0) continue;
      // The overshooting pass is broken off by the exception partway through the offer, so
      // everything it may have touched is set again for the second pass.
      n.nudges = 0;
      n.nudge_kind = c.previous_kind;
      n.addnudges.disable();
      n.pseudo_nudges.disable();
      n.skill_nudges.disable();
      b.holds.hold_offer = "no";
      m.payout_pct = c.pct;
      // The queue must keep the order of the draws: roll, kind, number. At 81 the overshooting
      // queue {3, 1, 5} is refused, and {3, 1, 4} gives four nudges.
      std::vector<int> queue = {3};
      if (c.kind_draw) queue.push_back(c.kind_draw);
      if (c.number_range) queue.push_back(c.number_range + (overshoot ? 1 : 0));
      draws(queue);
      if (overshoot) {
        EXPECT_THROW(n.offer_nudges(), DrawOutOfRange) << c.pct;
        continue;
      }
      n.offer_nudges();
      EXPECT_EQ(m.random.pending(), 0u) << c.pct;
      EXPECT_EQ(n.nudge_kind, c.kind) << c.pct;
      EXPECT_EQ(n.nudges, c.nudges) << c.pct;
      EXPECT_EQ(n.addnudges.enabled(), c.nudges > 0) << c.pct;
      // A kept kind acts like a chosen one: a 2 from before starts pseudo_nudges at 85.5 without
      // any draw for it.
      EXPECT_EQ(n.pseudo_nudges.enabled(), c.kind == 2) << c.pct;
      EXPECT_EQ(n.skill_nudges.enabled(), c.kind == 3) << c.pct;
      // The hold buttons light for this kind even when a gap has left the number at 0.
      if (c.kind == 1) {
        EXPECT_EQ(hold_pictures(), all("nudgepiclight")) << c.pct;
      }
    }
  }
}

TEST_F(NudgesTest, RandomNudgesNeverRepeatAndTheStopperCountsInTheNumberShown) {
  m.payout_pct = 80;
  draws({3, 2});
  n.offer_nudges();
  EXPECT_EQ(b.displayline.caption, "      RANDOM NUDGES");
  EXPECT_TRUE(b.stopper_button.enabled);
  for (int h = 1; h <= 3; ++h) EXPECT_FALSE(b.hold(h).enabled);

  b.start.enabled = true;
  // The first tick takes one 4. The second draws 4 and 4 again, passes over both and settles on 1,
  // so two ticks use up four draws.
  draws({4, 4, 4, 1});
  advance(80);
  EXPECT_FALSE(b.start.enabled);
  EXPECT_EQ(n.nudges, 4);
  EXPECT_EQ(b.picture1.picture, "nudge4");
  advance(80);
  // Once the numbers run, nudge_kind no longer holds the kind but the number shown before, so its
  // value cannot be used to tell which kind is running.
  EXPECT_EQ(n.nudge_kind, 4) << "the number shown last tick";
  EXPECT_EQ(n.nudges, 1) << "two fours were drawn again";
  EXPECT_EQ(b.picture1.picture, "nudge1");
  EXPECT_EQ(m.random.pending(), 0u);

  // Queued only to be left over: a tick after the stop would take it.
  draws({5});
  m.key(keys::kSpace);
  EXPECT_FALSE(n.pseudo_nudges.enabled());
  EXPECT_FALSE(b.stopper_button.enabled);
  EXPECT_TRUE(n.addnudges.enabled());
  EXPECT_EQ(n.nudges, 1);
  EXPECT_EQ(sounds(),
            (std::vector<std::string>{"sound ping.wav", "sound ping.wav", "sound yeah.wav"}));
  EXPECT_EQ(m.random.pending(), 1u) << "nothing more is drawn once stopped";
}

TEST_F(NudgesTest, RandomNudgesLeaveTheWindowAloneWhileTheTrailRuns) {
  n.nudges = 3;
  // A tick with the trail idle would copy the 3 from nudges into this field, so a 0 afterwards
  // shows that the step was skipped.
  n.nudge_kind = 0;
  b.picture1.picture = "nudge3";
  b.trail.numbers2.enable();
  draws({3});
  n.pseudo_nudges.enable();
  advance(80);
  EXPECT_EQ(b.trail_busy, "yes");
  EXPECT_EQ(n.nudge_kind, 0) << "the last number is not taken while the trail runs";
  EXPECT_EQ(n.nudges, 3);
}

TEST_F(NudgesTest, SkillNudgesWrapAndStoppingAtThreeCountsInThree) {
  m.payout_pct = 75;
  draws({3});
  n.offer_nudges();
  EXPECT_EQ(b.displayline.caption, "       SKILL NUDGES");
  std::vector<std::string> shown;
  // The number goes from 5 back to 1, so the eighth tick shows 3, and that is what the stopper
  // takes.
  for (int tick = 0; tick < 8; ++tick) {
    advance(120);
    shown.push_back(b.picture1.picture);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"nudge1", "nudge2", "nudge3", "nudge4", "nudge5",
                                             "nudge1", "nudge2", "nudge3"}));
  sounds();
  m.press("stopper");
  EXPECT_FALSE(n.skill_nudges.enabled());
  EXPECT_EQ(n.nudges, 3);

  advance(350 * 3);
  EXPECT_EQ(b.picture1.picture, "nudge123");
  EXPECT_EQ(b.displayline.caption, "   ** ADDING NUDGES **");
  EXPECT_FALSE(n.nudgetimer.enabled());
  // The fourth tick adds nothing; it starts nudgetimer and sets the count-up's step back to 1 for
  // the next time.
  advance(350);
  EXPECT_TRUE(n.nudgetimer.enabled());
  EXPECT_FALSE(n.addnudges.enabled());
  EXPECT_EQ(n.addnudge_step, 1);
  for (int h = 1; h <= 3; ++h) EXPECT_TRUE(b.hold(h).enabled);
  EXPECT_EQ(hold_pictures(), all("nudgepiclight"));
  EXPECT_EQ(sounds(),
            (std::vector<std::string>{"sound yeah.wav", "sound addnudge.wav", "sound addnudge.wav",
                                      "sound addnudge.wav", "sound nudgenow.wav"}));
}

TEST_F(NudgesTest, CountUpStopsAtFiveForAnyLargerNumber) {
  n.nudges = 7;
  n.addnudges.enable();
  // Five ticks fill the window and the sixth hands over, just as for five nudges.
  advance(350 * 5);
  EXPECT_EQ(b.picture1.picture, "nudge12345");
  EXPECT_TRUE(n.addnudges.enabled());
  advance(350);
  EXPECT_TRUE(n.nudgetimer.enabled());
  EXPECT_EQ(n.addnudge_step, 1);
}

TEST_F(NudgesTest, NudgingFlashesTheCountTheButtonsAndTheMessages) {
  nudging(3);
  // The messages start from the first step of their cycle: four ticks with the count, then four
  // with the call to nudge.
  n.nudge_msg_step = 1;
  struct Tick {
    const char* window;
    const char* buttons;
    const char* nudgenow;
    const char* line;
  } ticks[] = {
      {"nudge0", "nudgepicdark", "nudgenowpicdark", "     YOU HAVE 3 NUDGES"},
      {"nudge123", "nudgepiclight", "nudgenowpiclight", "     YOU HAVE 3 NUDGES"},
      {"nudge0", "nudgepicdark", "nudgenowpicdark", "     YOU HAVE 3 NUDGES"},
      {"nudge123", "nudgepiclight", "nudgenowpiclight", "     YOU HAVE 3 NUDGES"},
      {"nudge0", "nudgepicdark", "nudgenowpicdark", "       * NUDGE NOW *"},
  };
  for (const Tick& t : ticks) {
    advance(120);
    EXPECT_EQ(b.picture1.picture, t.window);
    EXPECT_EQ(hold_pictures(), all(t.buttons));
    EXPECT_EQ(b.nudgenow.picture, t.nudgenow);
    EXPECT_EQ(b.displayline.caption, t.line);
  }
  advance(120 * 3);
  EXPECT_EQ(n.nudge_msg_step, 1) << "the cycle runs eight ticks";

  n.nudges = 1;
  advance(120);
  EXPECT_EQ(b.displayline.caption, "     YOU HAVE 1 NUDGE");

  // This tick would have lit the buttons and moved the message on to step 3. Dark buttons and a
  // step still at 2 show that it did neither.
  b.trail_busy = "yes";
  const std::string window = b.picture1.picture;
  advance(120);
  EXPECT_EQ(hold_pictures(), all("nudgepicdark"));
  EXPECT_EQ(b.picture1.picture, window) << "nothing flashes while the trail is busy";
  EXPECT_EQ(n.nudge_msg_step, 2);
}

TEST_F(NudgesTest, ANudgeThatLinesUpThreeCherriesWins) {
  line(5, 9, 6);
  nudging(2);
  // A nudge lowers the strip position by one, so reel 3 goes from 6 to 5 and completes the line.
  m.press("hold3");
  EXPECT_EQ(m.reel_pos[2], 5);
  EXPECT_EQ(n.nudges, 1);
  EXPECT_FLOAT_EQ(m.win, 2.0f);
  EXPECT_TRUE(b.entry.feature_start.enabled());
  EXPECT_EQ(b.trail.trail_pos, 3) << "the cherry's number is still added";
  EXPECT_FALSE(b.trail.numbers2.enabled()) << "a win skips the trail";
}

TEST_F(NudgesTest, LastNudgeEndsNudgingAndDecidesTheHolds) {
  line(1, 3, 9);  // bell, blue seven, cherry; reel 3 steps onto a red seven
  nudging(1);
  b.start.enabled = false;
  m.payout_pct = 80;
  m.key(keys::k3);
  EXPECT_EQ(m.line_symbol[2], "rseven");
  // Using the last nudge does not unlock Start; that waits for the next tick of nudgetimer.
  EXPECT_FALSE(b.start.enabled);
  // The holds are decided inside that tick, so their roll has to be queued before the clock moves.
  // At a payout of 80 a 1 grants them.
  draws({1});
  advance(120);
  EXPECT_FALSE(n.nudgetimer.enabled());
  EXPECT_TRUE(b.start.enabled);
  EXPECT_EQ(b.picture1.picture, "nudge0");
  EXPECT_EQ(b.nudgenow.picture, "nudgenowpicdark");
  EXPECT_EQ(hold_pictures(), all("holdpicdark"));
  for (int h = 1; h <= 3; ++h) EXPECT_TRUE(b.hold(h).enabled);
  EXPECT_EQ(m.random.pending(), 0u);
  // A blue and a red seven make the gift.
  EXPECT_EQ(b.holds.hold_offer, "yes");
  EXPECT_EQ(b.holds.no_hold_mode, "true");
  EXPECT_EQ(b.holds.spin_in_armed, "true");
  EXPECT_TRUE(b.animations.dontholdany.enabled());
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound none.wav", "sound okeydoke.wav"}));
}

struct AfterNudgesCase {
  float pct;
  int roll;
  int line[3];
  const char* hold_offer;
  bool gift;
};

TEST_F(NudgesTest, HoldsAfterNudgesFollowTheirBandsAndAPairMakesTheGift) {
  // Up to 85 a roll of 1 or 2 offers holds, and from 85.1 only a 1 does. Within a band a failed
  // roll also stops the gift: positions 2, 7, 3 make it with a roll of 2 at payout 0, but not with
  // a 3 at 85.
  const AfterNudgesCase cases[] = {
      {85.0f, 1, {1, 2, 3}, "yes", false},
      {85.0f, 2, {1, 2, 3}, "yes", false},
      {85.0f, 3, {2, 7, 3}, "no", false},
      {0.0f, 2, {2, 7, 3}, "yes", true},
      {85.1f, 1, {2, 7, 3}, "yes", true},
      {85.1f, 2, {2, 7, 3}, "no", false},
      {9999.0f, 1, {1, 2, 3}, "yes", false},
      // Between the bands, and above them, the offer stays withdrawn but a
      // pair still makes the gift.
      {85.05f, 6, {1, 2, 3}, "no", false},
      {85.05f, 6, {16, 1, 9}, "yes", true},
      {10000.0f, 6, {8, 1, 12}, "yes", true},
      {-1.0f, 6, {1, 2, 3}, "no", false},
  };
  for (const AfterNudgesCase& c : cases) {
    // A gift sets all of these, and they would still be set when the next row is checked.
    b.holds.hold_offer = "no";
    b.holds.no_hold_mode = "false";
    b.holds.spin_in_armed = "false";
    b.animations.dontholdany.disable();
    line(c.line[0], c.line[1], c.line[2]);
    m.payout_pct = c.pct;
    n.nudges = 2;
    draws({c.roll});
    n.offer_holds_after_nudges();
    EXPECT_EQ(b.holds.hold_offer, c.hold_offer) << c.pct << " roll " << c.roll;
    EXPECT_EQ(b.holds.no_hold_mode, c.gift ? "true" : "false") << c.pct << " roll " << c.roll;
    EXPECT_EQ(b.holds.spin_in_armed, c.gift ? "true" : "false") << c.pct;
    EXPECT_EQ(b.animations.dontholdany.enabled(), c.gift) << c.pct;
    // The gift also takes away the nudges in hand, while an ordinary offer leaves the 2 as it was.
    EXPECT_EQ(n.nudges, c.gift ? 0 : 2) << c.pct;
  }
}

TEST_F(NudgesTest, TrailIsBusyWhileAnyOfItsSequencesRuns) {
  int checked = 0;
  for (const char* name : {"trailclimb", "selector", "trailskill", "bonus_timer", "trail_flash",
                           "bonusnumbers", "numbers2", "feature_start"}) {
    Timer* t = m.scheduler.find(name);
    // A name the scheduler does not know is passed over. The count at the end keeps the test from
    // passing with hardly any timers looked at.
    if (!t) continue;
    ++checked;
    // The clock stands still here, so being switched on is enough to make the trail busy, without
    // a single tick.
    t->enable();
    n.check_trail_busy();
    EXPECT_EQ(b.trail_busy, "yes") << name;
    t->disable();
    n.check_trail_busy();
    EXPECT_EQ(b.trail_busy, "no") << name;
  }
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace vx
