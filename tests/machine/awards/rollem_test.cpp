#include "machine/awards/rollem.h"

#include <string>

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

struct RollemTest : MachineFixture {
  Rollem& r = b.roll_em;

  // What the feature board leaves when it hands Roll 'em over.
  void handed_over() {
    m.win = 0;
    b.stopper_button.enabled = true;
    r.rollem.enable();
  }
};

// The sixteen steps: the strip from its last stop to its first, the same
// window on all three reels, each with its own prize.
TEST_F(RollemTest, EachStepShowsAThreeOfAKindWithItsPrize) {
  const struct {
    const char* symbol;
    const char* window;
    float win;
  } kSteps[] = {
      {"cherry", "pcb", 2}, {"pound", "spc", 1},  {"rseven", "msp", 8}, {"melon", "sms", 3},
      {"bseven", "bsm", 4}, {"bar", "pbs", 5},    {"pound", "cpb", 1},  {"cherry", "scp", 2},
      {"rseven", "psc", 8}, {"pound", "mps", 1},  {"melon", "cmp", 3},  {"cherry", "bcm", 2},
      {"bar", "sbc", 5},    {"bseven", "psb", 4}, {"pound", "bps", 1},  {"bell", "cbp", 15},
  };
  const std::string before = b.reel1.picture;
  handed_over();
  advance(150);
  EXPECT_EQ(b.reel1.picture, before) << "the very first tick after start shows nothing";
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound dong.wav"}));
  for (int lap = 0; lap < 2; ++lap) {
    for (int step = 1; step <= 16; ++step) {
      const auto& s = kSteps[step - 1];
      advance(150);
      for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(b.reel(n).picture, s.window) << "step " << step << " reel " << n;
        EXPECT_EQ(m.line_symbol[n - 1], s.symbol) << "step " << step << " reel " << n;
      }
      EXPECT_FLOAT_EQ(m.win, s.win) << "step " << step;
      EXPECT_EQ(b.displayline.caption, step % 2 ? "      * IN A SPIN *" : "") << step;
      EXPECT_EQ(r.rollem_step, step == 16 ? 1 : step + 1);
    }
  }
  EXPECT_EQ(m.reel_pos[0], 1) << "the stored stops stay";
}

// The stopper pays the prize on show; the next Roll 'em goes on from the step
// after the last one shown.
TEST_F(RollemTest, TheStopperTakesThePrizeOnShowAndTheNextRunResumes) {
  struct Case {
    int shown;
    float paid;
  } cases[] = {{16, 15}, {2, 1}, {5, 4}};
  for (const Case& c : cases) {
    r.rollem_step = static_cast<std::int16_t>(c.shown);
    m.bank = 0;
    b.bank.count_step = 1;
    handed_over();
    advance(150);
    ASSERT_TRUE(m.key(keys::kSpace));
    EXPECT_FALSE(r.rollem.enabled()) << c.shown;
    EXPECT_FALSE(b.stopper_button.enabled) << c.shown;
    EXPECT_TRUE(b.bank.wintobank.enabled()) << c.shown;
    EXPECT_FLOAT_EQ(m.win, c.paid) << c.shown;
    for (int t = 0; t < 200 && b.bank.wintobank.enabled(); ++t) advance(60);
    EXPECT_NEAR(m.bank, c.paid, 1e-3) << c.shown;
    EXPECT_EQ(r.rollem_step, c.shown % 16 + 1) << c.shown;
  }
  handed_over();
  advance(150);
  EXPECT_EQ(b.reel2.picture, "pbs") << "step 6 follows the 5 last shown";
  EXPECT_FLOAT_EQ(m.win, 5);
}

TEST_F(RollemTest, APlayCannotBeginWhileTheReelsRoll) {
  handed_over();
  b.start.enabled = true;  // the board's close enables start when it pays nothing
  const float credits = b.credits;
  advance(300);
  m.press("start");
  EXPECT_FLOAT_EQ(b.credits, credits);
  EXPECT_TRUE(r.rollem.enabled());
  EXPECT_FALSE(b.play.reelspin1.enabled());
}

}  // namespace
}  // namespace vx
