/*
 * Steps the board's message animations through the fixture's simulated clock and compares the
 * display line after each tick. The two typed messages share one parameterised test, whose cases
 * give the frame numbers where typing, flashing and the whole run end; a third animation, which
 * grows its text outward, has its own test. The animations keep their place in one shared counter,
 * anim_step, so each test sets it before enabling a timer.
 */
#include "machine/presentation/animations.h"

#include <map>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;
using AnimationsTest = MachineFixture;

// Compared whole, so the run of spaces between the two figures has to match too.
constexpr const char* kMoneyLine = " 0.00                  20";

// One message and its timetable. The timer is reached through a function because the cases are
// built before any machine exists to take a reference from.
struct TypedCase {
  const char* name;
  Timer& (*timer)(Animations&);
  // Frame numbers counted from 1. Frames up to typed take 10 ms and later ones 100 ms, so LET 'EM
  // SPIN runs 51 * 10 + 19 * 100 = 2410 ms.
  int typed, flash_first, flash_last, last;
  std::string text;
  // The frames where a slip is easiest: the irregular ones of each message.
  std::map<int, std::string> frames;
};

class TypedAnimations : public MachineFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedAnimations, TypeThenFlashThenShowTheMoneyLine) {
  const TypedCase& c = GetParam();
  Animations& a = b.animations;
  Timer& timer = c.timer(a);
  const std::string full = "       " + c.text;
  // Frame 1 is the first that types; from 0 the whole timetable would come one tick late.
  a.anim_step = 1;
  b.displayline.caption = "before";
  timer.enable();
  // One element more than there are frames, so that line[f] is frame f and element 0 stays unused.
  std::vector<std::string> line(c.last + 1);
  const Millis began = m.scheduler.now();
  for (int f = 1; f <= c.last; ++f) {
    ASSERT_TRUE(timer.enabled()) << f;
    // The last typed frame still comes after 10 ms; the slower pace begins with the frame after
    // it.
    advance(f <= c.typed ? 10 : 100);
    line[f] = b.displayline.caption;
  }
  EXPECT_EQ(m.scheduler.now() - began, c.typed * 10 + (c.last - c.typed) * 100);
  EXPECT_FALSE(timer.enabled());
  // The last frame puts back the typing pace and frame 1, so the next message can start without
  // any setting up.
  EXPECT_EQ(timer.interval(), 10);
  EXPECT_EQ(a.anim_step, 1);

  for (const auto& [f, text] : c.frames) EXPECT_EQ(line[f], "       " + text) << "frame " << f;
  for (int f = 1; f < c.typed; ++f) {
    // rfind with position 0 is a starts-with test: the seven spaces of margin are there from the
    // first frame.
    EXPECT_EQ(line[f].rfind("       ", 0), 0u) << f;
    EXPECT_NE(line[f], line[f + 1]) << "every typed frame changes the line: " << f;
  }
  EXPECT_EQ(line[c.typed], full);
  for (int f = c.typed + 1; f < c.flash_first; ++f) EXPECT_EQ(line[f], full) << f;
  // Odd frames are blank. LET 'EM SPIN goes blank at 53 and ends its flashing at 68 with the text
  // showing.
  for (int f = c.flash_first; f <= c.flash_last; ++f) EXPECT_EQ(line[f], f % 2 ? "" : full) << f;
  for (int f = c.flash_last + 1; f < c.last; ++f) EXPECT_EQ(line[f], full) << f;
  EXPECT_EQ(line[c.last], kMoneyLine);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TypedAnimations,
    ::testing::Values(TypedCase{"letemspin",
                                [](Animations& a) -> Timer& { return a.letemspin; },
                                51,
                                53,
                                68,
                                70,
                                "LET 'EM SPIN",
                                {{1, "\\"},
                                 {2, "-"},
                                 {3, "/"},
                                 {4, "-"},
                                 {5, "L"},
                                 {15, "LET"},
                                 {16, "LET "},
                                 {17, "LET \\"},
                                 {21, "LET '"},
                                 {30, "LET 'E-"},
                                 {31, "LET 'EM "},
                                 {32, "LET 'EM \\"},
                                 {50, "LET 'EM SPI-"}}},
                      TypedCase{"dontholdany",
                                [](Animations& a) -> Timer& { return a.dontholdany; },
                                54,
                                55,
                                70,
                                72,
                                "DONT HOLD ANY",
                                {{1, "\\"},
                                 {15, "DON"},
                                 {16, "DON "},
                                 {17, "DON\\"},
                                 {21, "DONT"},
                                 {22, "DONT \\"},
                                 {30, "DONT H-"},
                                 {31, "DONT HO\\"},
                                 {35, "DONT HOL"},
                                 {39, "DONT HOL-"},
                                 {40, "DONT HOLD \\"},
                                 {44, "DONT HOLD A"},
                                 {53, "DONT HOLD AN-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frame 0 draws nothing and moves the counter to 1, so the first character needs a second tick.
// From frame 80, beyond the last frame of 72, the line stays as it was and the timer keeps
// running, since it is the last frame that turns it off.
TEST_F(AnimationsTest, FrameZeroAndFramesPastTheEndOnlyCountOn) {
  Animations& a = b.animations;
  b.displayline.caption = "before";
  a.anim_step = 0;
  a.letemspin.enable();
  advance(10);
  EXPECT_EQ(b.displayline.caption, "before");
  advance(10);
  EXPECT_EQ(b.displayline.caption, "       \\");
  // Both timers advance anim_step, so the first has to be off before the counter is set for the
  // second.
  a.letemspin.disable();

  a.anim_step = 80;
  a.dontholdany.enable();
  advance(10);
  EXPECT_EQ(b.displayline.caption, "       \\");
  EXPECT_EQ(a.anim_step, 81);
  EXPECT_TRUE(a.dontholdany.enabled());
}

// Frames 0 to 50 at 40 ms each make 2040 ms. Unlike the typed messages, this one returns the
// counter to 0, and its frame 0 leaves the old line up for one tick.
TEST_F(AnimationsTest, ILikeItZoomsFlashesAndEndsAfterFiftyOneTicks) {
  Animations& a = b.animations;
  a.anim_step = 0;
  b.displayline.caption = "before";
  a.ilikeit.enable();
  std::vector<std::string> line(51);
  for (int f = 0; f <= 50; ++f) {
    ASSERT_TRUE(a.ilikeit.enabled()) << f;
    advance(40);
    line[f] = b.displayline.caption;
  }
  EXPECT_FALSE(a.ilikeit.enabled());
  EXPECT_EQ(a.anim_step, 0);
  EXPECT_EQ(a.ilikeit.interval(), 40);

  const std::map<int, std::string> frames = {
      {0, "before"},
      {1, "            K"},
      {2, "           IKE"},
      {3, "          LIKE "},
      {4, "        I LIKE I"},
      {5, "        I LIKE IT"},
      {6, "        I LIKE IT "},
      {7, "      * I LIKE IT *"},
      {8, "     ** I LIKE IT **"},
  };
  for (const auto& [f, text] : frames) EXPECT_EQ(line[f], text) << f;
  for (int f = 9; f <= 22; ++f)
    EXPECT_EQ(line[f], f % 2 ? "    +++ I LIKE IT +++" : "    xxx I LIKE IT xxx") << f;
  for (int f = 23; f <= 28; ++f) EXPECT_EQ(line[f], "    *** I LIKE IT ***") << f;
  // Frame 50 is even, so the run ends with the text still on the line.
  for (int f = 29; f <= 50; ++f) EXPECT_EQ(line[f], f % 2 ? "" : "    *** I LIKE IT ***") << f;
}

}  // namespace
}  // namespace vx
