/*
 * Opens the reel guide, win guide and about box through the menus and buttons a player uses, then
 * checks what each window shows and how it closes. The guides take their content from the machine
 * when they open: the reel guide from reel_pos, the win guide from the chosen currency. An open
 * guide therefore keeps what it has, and a test must close it before it can see a change.
 */
#include "machine/screens/about_box.h"
#include "machine/screens/reel_guide.h"
#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;
using GuidesTest = MachineFixture;

TEST_F(GuidesTest, TheReelGuideFramesTheStopEachReelStandsOn) {
  // The stops are unevenly spaced, 490 apart at first and then 480 or 500, so the positions are
  // listed and not calculated.
  const int tops[16] = {260,  750,  1240, 1720, 2220, 2730, 3200, 3680,
                        4140, 4650, 5160, 5640, 6070, 6540, 7000, 7535};
  ReelGuide& g = m.reelguide;
  for (int stop = 1; stop <= 16; ++stop) {
    // Each reel on its own stop, so a frame that followed the wrong reel shows.
    const int other = stop % 16 + 1, third = (stop + 7) % 16 + 1;
    // Stop 1 pairs with 2 and 9, and stop 16 with 1 and 8, so the three reels differ on every pass
    // and each still visits all sixteen stops.
    m.reel_pos[0] = static_cast<std::int16_t>(stop);
    m.reel_pos[1] = static_cast<std::int16_t>(other);
    m.reel_pos[2] = static_cast<std::int16_t>(third);
    m.menu("rguidemenu");
    EXPECT_EQ(g.shape1.top, tops[stop - 1]) << stop;
    EXPECT_EQ(g.shape2.top, tops[other - 1]) << stop;
    EXPECT_EQ(g.shape3.top, tops[third - 1]) << stop;
    EXPECT_TRUE(m.close_window("reelguide"));
    EXPECT_FALSE(g.window.loaded);
  }
}

TEST_F(GuidesTest, AReelClickOpensTheGuideOnceAndItDoesNotFollowTheReels) {
  m.reel_pos[0] = 1;
  m.reel_pos[1] = 8;
  m.reel_pos[2] = 16;
  EXPECT_TRUE(m.press("reel2"));
  ReelGuide& g = m.reelguide;
  ASSERT_TRUE(g.window.visible);
  EXPECT_EQ(g.window.caption, "Vaultrex Reel Guide");
  EXPECT_EQ((std::vector<int>{g.shape1.top, g.shape2.top, g.shape3.top}),
            (std::vector<int>{260, 3680, 7535}));
  EXPECT_EQ(g.image1.picture, g.image2.picture);
  EXPECT_EQ(g.image3.picture, g.image2.picture);
  EXPECT_FALSE(g.image2.picture == "");
  // Moving a reel under the open guide and clicking again must leave its frame at 3680, the top
  // for stop 8.
  m.reel_pos[1] = 2;
  m.press("reel1");
  EXPECT_EQ(g.shape2.top, 3680) << "an open guide is only brought forward";
  // A stop outside the strip leaves that frame where the window put it.
  m.close_window("reelguide");
  // 0 and 17 lie just outside the valid stops 1 to 16. The frames stay at 260, which is also where
  // stop 1 would put them.
  m.reel_pos[1] = 0;
  m.reel_pos[2] = 17;
  m.press("reel3");
  EXPECT_EQ(g.shape2.top, 260);
  EXPECT_EQ(g.shape3.top, 260);
}

TEST_F(GuidesTest, TheWinGuideShowsDollarsFromTheNextOpening) {
  m.menu("rwinmenu");
  EXPECT_EQ(m.wintable.window.caption, "Win Guide");
  EXPECT_EQ(m.wintable.background, "wins");
  m.menu("ds");
  m.answer(Answer::Ok);
  // Bringing the open window forward does not choose the background again; closing and reopening
  // it does.
  m.click("wintable");
  EXPECT_EQ(m.wintable.background, "wins");
  m.close_window("wintable");
  m.menu("rwinmenu");
  EXPECT_EQ(m.wintable.background, "wins_us");
  m.close_window("wintable");
  m.menu("ps");
  m.answer(Answer::Ok);
  m.menu("rwinmenu");
  EXPECT_EQ(m.wintable.background, "wins");
}

// Counts the requests to start the system information and answers each with whatever available
// holds at the time.
struct FakeShell : Shell {
  bool available = false;
  int started = 0;
  void open_url(const std::string&) override {}
  bool start_system_info() override {
    ++started;
    return available;
  }
};

TEST_F(GuidesTest, AboutNamesTheMachineAndStartsTheSystemInformationWhenThereIsOne) {
  FakeShell shell;
  m.services.shell = &shell;
  m.menu("helpabout");
  AboutBox& a = m.about;
  EXPECT_EQ(a.window.caption, "About Vaultrex");
  EXPECT_EQ(a.lbltitle.caption, "Vaultrex");
  // The literal is split after \xA3 because a hex escape takes in every hex digit that follows and
  // would swallow the 15.
  EXPECT_EQ(a.lbldescription.caption,
            "Vaultrex is a simulation of a UK \xC2\xA3"
            "15 Jackpot Fruit Machine.");
  EXPECT_EQ(a.lblversion.caption.rfind("Version ", 0), 0u);
  EXPECT_EQ(a.cmdsysinfo.caption, "&System Info...");

  shell.available = true;
  EXPECT_TRUE(m.press("About.cmdSysInfo"));
  EXPECT_EQ(shell.started, 1);
  EXPECT_FALSE(m.dialogs.is_open());

  shell.available = false;
  m.press("About.cmdSysInfo");
  ASSERT_TRUE(m.dialogs.is_open());
  EXPECT_EQ(m.dialogs.text(), "System Information Is Unavailable At This Time");
  EXPECT_EQ(m.dialogs.current()->buttons, MessageBox::Buttons::Ok);
  EXPECT_EQ(m.dialogs.current()->icon, MessageBox::Icon::None);
  m.answer(Answer::Ok);
  EXPECT_TRUE(a.window.visible);

  // With no shell at all the message is the same as for a refusal. This also drops the pointer to
  // the local shell, which is destroyed before the fixture's machine.
  m.services.shell = nullptr;
  m.press("About.cmdSysInfo");
  EXPECT_EQ(m.dialogs.text(), "System Information Is Unavailable At This Time");
  m.answer(Answer::Ok);
}

TEST_F(GuidesTest, AboutClosesByOkEnterOrEsc) {
  // 0 stands for the OK button; 13 and 27 are the key codes of Enter and Esc.
  for (const int how : {0, 13, 27}) {
    m.menu("helpabout");
    if (how == 0)
      m.press("About.cmdOK");
    else
      m.key(how);
    EXPECT_FALSE(m.about.window.loaded) << how;
    EXPECT_TRUE(b.window.active) << how;
  }
}

// Each part is read as a number, so "2.02" has minor version 2, and a revision that is not given
// becomes 0.
TEST(AboutVersion, MajorMinorAndRevisionAsNumbers) {
  EXPECT_EQ(AboutBox::version_caption("2.0.0"), "Version 2.0.0");
  EXPECT_EQ(AboutBox::version_caption("2.02"), "Version 2.2.0");
  EXPECT_EQ(AboutBox::version_caption("3.1.4"), "Version 3.1.4");
}

}  // namespace
}  // namespace vx
