#include "machine/trail/trail_fixture.h"

namespace vx {
namespace {

using testing::TrailFixture;
using FeatureEntryTest = TrailFixture;

struct Announcement {
  const char* name;
  float win;
  int trail_pos;
  const char* first;   // on the third tick
  const char* second;  // at about 1 s
  const char* mode;
};

const Announcement kAnnouncements[] = {
    {"two_pounds", 2.00f, 3, "     YOU HAVE WON 2.00", "   STARTING VAULTREX", "hilo"},
    {"three_pounds_off_the_reels", 1.00f, 2, "     YOU HAVE WON 1.00", "   STARTING VAULTREX",
     "hilo"},
    {"jackpot", 15.00f, 0, "      J A C K P O T", "     R E P E A T E R", "hilo"},
    {"full_trail", 1.00f, 9, "      * FULL TRAIL *", "   STARTING VAULTREX", "feature"},
    {"full_trail_past_the_top", 1.00f, 10, "      * FULL TRAIL *", "   STARTING VAULTREX",
     "feature"},
    // A win with the trail standing at 9 is no full trail and is not announced.
    {"win_on_a_full_looking_trail", 2.00f, 9, "before", "   STARTING VAULTREX", "hilo"},
};

class Announces : public TrailFixture, public ::testing::WithParamInterface<Announcement> {};

TEST_P(Announces, TheWinOrTheFullTrailAndOpensTheBoardInItsMode) {
  const Announcement& c = GetParam();
  m.win = c.win;
  t.trail_pos = static_cast<std::int16_t>(c.trail_pos);
  b.displayline.caption = "before";
  b.entry.feature_start.enable();
  advance(2 * 65);
  EXPECT_EQ(b.displayline.caption, "before");
  EXPECT_EQ(sounds(), std::vector<std::string>{});
  advance(65);
  EXPECT_EQ(b.displayline.caption, c.first);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound back.wav"}));
  advance(12 * 65);
  EXPECT_EQ(b.displayline.caption, c.first);
  advance(65);
  EXPECT_EQ(b.displayline.caption, c.second);
  advance(13 * 65);
  EXPECT_FALSE(m.feature.window.loaded);
  advance(65);
  EXPECT_TRUE(m.feature.window.loaded);
  EXPECT_TRUE(m.feature.window.active);
  EXPECT_TRUE(b.window.visible) << "the board is not modal";
  EXPECT_EQ(m.board_mode, c.mode);
  EXPECT_FALSE(b.entry.feature_start.enabled());
  EXPECT_EQ(b.entry.start_step, 0);
  EXPECT_EQ(b.entry.feature_flash_phase, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Announces, ::testing::ValuesIn(kAnnouncements),
                         [](const auto& info) { return std::string(info.param.name); });

// Every tick locks start and withdraws nudges, holds and a promised spin-in.
TEST_F(FeatureEntryTest, EveryTickWithdrawsStartNudgesAndHolds) {
  m.win = 2.00f;
  for (int tick = 0; tick < 3; ++tick) {
    b.start.enabled = true;
    b.nudges.nudges = 3;
    b.holds.hold_offer = "yes";
    hold(2);
    b.holds.pair_holds = 2;
    b.holds.spin_in_armed = "true";
    b.picture1.picture = "nudge123";
    if (tick == 0) b.entry.feature_start.enable();
    advance(65);
    EXPECT_FALSE(b.start.enabled);
    EXPECT_EQ(b.nudges.nudges, 0);
    EXPECT_EQ(b.holds.hold_offer, "no");
    EXPECT_EQ(b.holds.reel_held[1], "no");
    EXPECT_EQ(b.holds.pair_holds, 0);
    EXPECT_EQ(b.holds.spin_in_armed, "false");
  }
}

// The trail and the logo flash two ticks on and two off from the second tick,
// the held sign coming back with the dark phase. The nudge indicators light
// with them, and every tick's withdrawal of the nudges puts them out again.
TEST_F(FeatureEntryTest, TheTrailLogoAndNudgeLampsFlashTogether) {
  m.win = 2.00f;
  b.entry.feature_start.enable();
  std::string trail, nudge;
  for (int tick = 1; tick <= 9; ++tick) {
    advance(65);
    const bool on = lamps() == "#########" && b.toplogo.picture == "title2" && !b.trailheld.visible;
    const bool off = lamps() == "........." && b.toplogo.picture == "title" && b.trailheld.visible;
    trail += on ? '#' : off ? '.' : '?';
    const bool lit = b.picture1.picture == "nudge12345" && b.nudgenow.picture == "nudgenowpiclight";
    const bool dark = b.picture1.picture == "nudge0" && b.nudgenow.picture == "nudgenowpicdark";
    nudge += lit ? '#' : dark ? '.' : '?';
  }
  EXPECT_EQ(trail, "?##..##..");
  EXPECT_EQ(nudge, ".#...#...");
}

// A light chases across the button bar; each tick's own steps darken the hold
// and cancel lamps first, so after a tick only its step's lamps show lit.
TEST_F(FeatureEntryTest, ALightChasesAcrossTheButtonBar) {
  m.win = 2.00f;
  b.flash.butflash.disable();  // the lamp-flash cycle would paint over the chase
  b.entry.feature_start.enable();
  advance(65);
  std::vector<std::string> seen;
  for (int step = 1; step <= 28; ++step) {
    advance(65);
    const std::pair<const Control*, const char*> kLamps[] = {
        {&b.start, "startpiclight"}, {&b.cancelbutton, "cancelpiclight"},
        {&b.hold1, "holdpiclight"},  {&b.hold2, "holdpiclight"},
        {&b.hold3, "holdpiclight"},  {&b.stopper_button, "stoppiclight"}};
    std::string s;
    for (const auto& [lamp, lit] : kLamps) s += lamp->picture == lit ? '#' : '.';
    seen.push_back(s);
  }
  // start, cancel, hold1, hold2, hold3, stopper
  EXPECT_EQ(seen[0], "##....");
  EXPECT_EQ(seen[1], "..#..#");
  EXPECT_EQ(seen[2], "...##.");
  EXPECT_EQ(seen[3], "..#..#");
  EXPECT_EQ(seen[18], "...##.");  // step 19
  EXPECT_EQ(seen[19], "..#..#");  // step 20 puts out hold3 only
  EXPECT_EQ(seen[27], "..#..#");  // step 28
  EXPECT_FALSE(b.start.enabled) << "the chase only changes pictures";
  EXPECT_FALSE(b.stopper_button.enabled);
}

}  // namespace
}  // namespace vx
