#include "machine/awards/reel_skill.h"

#include <algorithm>
#include <string>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

constexpr const char* kTitle = "      * REEL SKILL *";

struct ReelSkillTest : MachineFixture {
  ReelSkill& rs = b.reel_skill;

  // The feature board has handed Reel Skill over: the main board is active
  // again, so the lead-in begins at 0.
  void handed_over() {
    m.win = 0;
    m.award = "";
    b.start.enabled = false;
    b.entry.start_step = 0;
    rs.start_reelskill.enable();
  }
  int heard(const std::vector<std::string>& s, const std::string& wav) {
    return static_cast<int>(std::count(s.begin(), s.end(), "sound " + wav));
  }
};

TEST(StripSteps, ThePreviousStopWrapsFromOneToSixteen) {
  EXPECT_EQ(previous_stop(2), 1);
  EXPECT_EQ(previous_stop(1), 16);
  EXPECT_EQ(previous_stop(16), 15);
  EXPECT_EQ(previous_stop(0), 16) << "a position off the strip steps onto it";
}

TEST_F(ReelSkillTest, TheLeadInAnnouncesThenReel1RunsDownTheStripBehindABlur) {
  handed_over();
  b.stopper_button.enabled = true;
  for (int tick = 1; tick <= 8; ++tick) {
    b.start.enabled = true;
    advance(200);
    EXPECT_FALSE(b.start.enabled) << tick;
    EXPECT_FALSE(rs.reelskill.enabled()) << tick;
  }
  EXPECT_EQ(b.displayline.caption, kTitle);
  sounds();
  advance(200);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound fastcash.wav"}));
  EXPECT_FALSE(rs.start_reelskill.enabled());
  EXPECT_TRUE(rs.reelskill.enabled());
  EXPECT_FALSE(b.stopper_button.enabled);
  EXPECT_EQ(b.entry.start_step, 1);

  // 40 stops a second; the title flashes with the blur.
  m.reel_pos[0] = 2;
  b.play.spin_step = 1;
  const struct {
    const char* picture;
    const char* caption;
    int pos;
  } ticks[] = {{"effect1", "", 1},
               {"effect2", kTitle, 16},
               {"effect3", "", 15},
               {"effect4", kTitle, 14},
               {"effect1", "", 13}};
  for (const auto& t : ticks) {
    advance(25);
    EXPECT_EQ(b.reel1.picture, t.picture);
    EXPECT_EQ(b.displayline.caption, t.caption);
    EXPECT_EQ(m.reel_pos[0], t.pos);
  }
}

// Whole runs from the stop of reel 1: reel 3 must stop on the same symbol
// (exact names: a red and a blue seven differ); reel 2 then steps on by
// itself until it matches and the line is paid as a play's win.
TEST_F(ReelSkillTest, AMatchSendsReel2AfterItAndAMissEndsWithNothing) {
  struct Case {
    const char* why;
    int reel1_pos;  // at the press; reel 1 shows the stop after it
    int reel3_pos;  // when stage 2 begins
    int reel3_steps;
    int reel2_pos;
    int reel2_steps;  // until it matches; 0 for a miss
    float win;
    std::int16_t reel2_number;
  } cases[] = {
      {"bells, the jackpot", 16, 3, 2, 5, 4, 15, 1},
      {"red sevens, reel 2 passes a cherry", 7, 15, 1, 10, 2, 8, 3},
      {"blue against red: a miss", 2, 9, 1, 5, 0, 0, 0},
      {"melon against bar: a miss", 5, 5, 1, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    m.win = 0;
    b.start.enabled = false;
    b.entry.feature_start.disable();
    b.reel_number[1] = 0;
    m.reel_pos[0] = static_cast<std::int16_t>(c.reel1_pos);
    m.reel_pos[1] = static_cast<std::int16_t>(c.reel2_pos);
    m.reel_pos[2] = static_cast<std::int16_t>(c.reel3_pos);
    rs.reelskill.enable();
    ASSERT_TRUE(m.press("hold1")) << c.why;
    EXPECT_FALSE(rs.reelskill.enabled()) << c.why;
    ASSERT_TRUE(rs.reelskill2.enabled()) << c.why;
    const std::string reel1 = m.line_symbol[0];
    EXPECT_EQ(reel1, kStrip[static_cast<std::size_t>(c.reel1_pos % 16 + 1)].symbol) << c.why;

    sounds();
    advance(200 * c.reel3_steps);
    EXPECT_EQ(heard(sounds(), "dong.wav"), c.reel3_steps) << c.why;
    const int reel3_stop = c.reel3_pos - c.reel3_steps;
    EXPECT_EQ(m.reel_pos[2], reel3_stop) << c.why;
    EXPECT_EQ(b.reel3.picture, kStrip[static_cast<std::size_t>(reel3_stop)].picture) << c.why;
    ASSERT_TRUE(m.press("hold3")) << c.why;
    EXPECT_FALSE(rs.reelskill2.enabled()) << c.why;
    EXPECT_EQ(b.hold3.picture, "holdpicdark") << c.why;

    if (c.reel2_steps == 0) {
      EXPECT_NE(reel1, m.line_symbol[2]) << c.why;
      EXPECT_FALSE(rs.reelskill3.enabled()) << c.why;
      EXPECT_TRUE(b.start.enabled) << c.why;
      advance(2000);
      EXPECT_FLOAT_EQ(m.win, 0) << c.why;
      EXPECT_EQ(m.reel_pos[1], c.reel2_pos) << c.why << ": reel 2 stays";
      continue;
    }
    ASSERT_TRUE(rs.reelskill3.enabled()) << c.why;
    advance(200 * (c.reel2_steps - 1));
    EXPECT_TRUE(rs.reelskill3.enabled()) << c.why;
    EXPECT_NE(m.line_symbol[1], reel1) << c.why;
    advance(200);
    EXPECT_FALSE(rs.reelskill3.enabled()) << c.why;
    EXPECT_EQ(m.line_symbol[1], reel1) << c.why;
    EXPECT_EQ(m.reel_pos[1], c.reel2_pos - c.reel2_steps) << c.why;
    EXPECT_EQ(b.reel_number[1], c.reel2_number) << c.why << ": the last number reel 2 passed";
    EXPECT_FLOAT_EQ(m.win, c.win) << c.why;
    EXPECT_TRUE(b.entry.feature_start.enabled()) << c.why << ": on to the gamble";
    EXPECT_FALSE(b.start.enabled) << c.why;
  }
}

// A bad hold of the play before the board stands until the next paid start;
// left alone it would take every press of hold 1 and Reel Skill could never
// be stopped.
TEST_F(ReelSkillTest, ABadHoldLeftFromThePlayBeforeDoesNotTakeTheStops) {
  for (const char* left : {"bad_hold", "no_hold_mode"}) {
    b.holds.bad_hold = std::string(left) == "bad_hold" ? "true" : "false";
    b.holds.no_hold_mode = std::string(left) == "no_hold_mode" ? "true" : "false";
    handed_over();
    advance(9 * 200);
    ASSERT_TRUE(rs.reelskill.enabled()) << left;
    ASSERT_TRUE(m.press("hold1")) << left;
    EXPECT_FALSE(rs.reelskill.enabled()) << left;
    EXPECT_TRUE(rs.reelskill2.enabled()) << left;
    EXPECT_EQ(b.holds.reel_held[0], "no") << left;
    EXPECT_NE(b.displayline.caption, "     *** BAD HOLD ***") << left;
    rs.reelskill2.disable();
  }
}

TEST_F(ReelSkillTest, TheStepsFlashTheirTextOnOddStops) {
  m.reel_pos[2] = 6;
  rs.reelskill2.enable();
  advance(200);
  EXPECT_EQ(b.displayline.caption, "") << "from an even stop";
  advance(200);
  EXPECT_EQ(b.displayline.caption, kTitle) << "from an odd stop";
  rs.reelskill2.disable();
  m.reel_pos[1] = 13;
  m.line_symbol[2] = "bell";
  rs.reelskill3.enable();
  advance(200);
  EXPECT_EQ(b.displayline.caption, "    * NUDGE REEL 2 *");
  advance(200);
  EXPECT_EQ(b.displayline.caption, "");
}

}  // namespace
}  // namespace vx
