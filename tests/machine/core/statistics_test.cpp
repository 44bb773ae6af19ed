/*
 * Drives the statistics window through a simulated machine and checks the texts, reset and closing
 * behaviour a player would see. The fixture tests open the window with the "gstat" menu entry and,
 * where they read texts, first move the clock on, because the labels are filled by a timed refresh
 * rather than on opening. The meters belong to the machine, so a test can change them while the
 * window is open and see the change at the next refresh. Tests that loop unload the window at the
 * end of each pass, so the next pass opens it afresh.
 */
#include "machine/core/statistics.h"

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;
using StatisticsTest = MachineFixture;

// One set of meters with the two texts expected from it. Numbers are cut to five characters, not
// rounded: 123.456 out of 100 shows as 123.4, and its distance from 80, 43.456, as +43.45.
struct FormatCase {
  const char* name;
  float money_in, money_out;
  // Matters only when a meter is not positive: with nothing in, 91.25 stays and the difference is
  // 91.25 - 80 = +11.25.
  float pct_before;  // payout_pct when the window opens
  const char* pcent;
  const char* difference;
};

// Each refresh recomputes the percentage only from two positive meters; a
// meter at 0 or below leaves the last percentage, which is still shown.
const FormatCase kFormats[] = {
    {"a_third_over", 120, 100, 0, " 83.33%", " +3.333"},
    {"on_target", 100, 80, 50, " 80%", " 0"},
    {"under_target", 200, 145, 0, " 72.5%", " -7.5"},
    {"far_over", 100, 123.456f, 0, " 123.4%", " +43.45"},
    {"far_under", 100, 1.5f, 0, " 1.5%", " -78.5"},
    {"nothing_in", 0, 30, 91.25f, " 91.25%", " +11.25"},
    {"negative_out", 100, -5, 64, " 64%", " -16"},
};

TEST_F(StatisticsTest, PercentageAndDifferenceFormats) {
  for (const FormatCase& c : kFormats) {
    m.money_in = c.money_in;
    m.money_out = c.money_out;
    m.payout_pct = c.pct_before;
    m.menu("gstat");
    advance(100);
    EXPECT_EQ(m.statistics.pcent.text, c.pcent) << c.name;
    EXPECT_EQ(m.statistics.difference.text, c.difference) << c.name;
    // The target label stays the same whatever the meters hold, and has no leading space, unlike
    // the computed texts.
    EXPECT_EQ(m.statistics.hgh.text, "80%") << c.name;
    m.statistics.unload();
  }
}

TEST(StatisticsText, ExponentAndZeroForms) {
  // "1E-05" is exactly five characters, so the exponent survives the cut.
  EXPECT_EQ(Statistics::percentage_text(0.00001f), " 1E-05%");
  EXPECT_EQ(Statistics::percentage_text(-0.0f), " 0%");
  // The nearest float to 80.00001 is one step above 80, 2^-17 or about 7.629E-06; five characters
  // keep only the leading digits.
  EXPECT_EQ(Statistics::difference_text(80.00001f), " +7.629")
      << "single rounding, then 5 characters";
}

TEST_F(StatisticsTest, MoneyFieldsUseTheRegionalCurrencyFormatAndFollowTheMeters) {
  m.money_in = 1234.5f;
  m.money_out = 100;
  m.last_win = 15;
  m.hopper = 125;
  m.cash_box = 0.25f;
  m.win_bank = -0.2f;
  m.streak_bank = 1000000;
  m.menu("gstat");
  EXPECT_EQ(m.statistics.moneyin.text, "") << "the first refresh is 100 ms after opening";
  advance(100);
  // A reference, so the checks after the second refresh read the live labels and not a copy.
  const Statistics& s = m.statistics;
  // The literal is split because a hex escape takes in every hex digit that follows: the 1 would
  // otherwise join \xA3.
  EXPECT_EQ(s.moneyin.text,
            " \xC2\xA3"
            "1,234.50");
  EXPECT_EQ(s.moneyout.text,
            " \xC2\xA3"
            "100.00");
  EXPECT_EQ(s.text1.text,
            " \xC2\xA3"
            "15.00");
  EXPECT_EQ(s.text2.text,
            " \xC2\xA3"
            "125.00");
  EXPECT_EQ(s.text3.text,
            " \xC2\xA3"
            "0.25");
  // The minus sign goes before the currency sign, after the leading space.
  EXPECT_EQ(s.text6.text,
            " -\xC2\xA3"
            "0.20");
  EXPECT_EQ(s.text5.text,
            " \xC2\xA3"
            "1,000,000.00");
  // A count into the bank shows up while the window is open.
  m.money_out = 100.2f;
  advance(100);
  EXPECT_EQ(s.moneyout.text,
            " \xC2\xA3"
            "100.20");
}

TEST_F(StatisticsTest, ResetAnsweredYesRefillsAndNoChangesNothing) {
  for (const bool yes : {false, true}) {
    m.money_in = 300;
    m.money_out = 290;
    m.cash_box = 12;
    m.hopper = 3;
    m.win_bank = 4;
    m.streak_bank = 5;
    m.reserve_bank = 6;
    m.last_win = 7;
    b.credits = 9;
    m.bank = 2;
    m.menu("gstat");
    ASSERT_TRUE(m.press("statistics.Picture2"));
    // Stops the test here if no question is open, since the checks below dereference it.
    ASSERT_NE(m.dialogs.current(), nullptr);
    EXPECT_EQ(m.dialogs.title(), "Reset Machine Statistics");
    EXPECT_EQ(m.dialogs.text(), "Are you sure?");
    EXPECT_EQ(m.dialogs.current()->buttons, MessageBox::Buttons::YesOrNo);
    EXPECT_EQ(m.dialogs.current()->icon, MessageBox::Icon::Question);
    advance(300);
    EXPECT_TRUE(m.statistics.window.visible) << "the question does not take the focus away";
    m.answer(yes ? Answer::Yes : Answer::No);
    advance(100);
    // The refill values are 100 in and 80 out, so a reset machine reads exactly 80% with a
    // difference of 0. After No, 290 / 300 still gives 96.66%.
    EXPECT_EQ(m.money_in, yes ? 100.0f : 300.0f);
    EXPECT_EQ(m.money_out, yes ? 80.0f : 290.0f);
    EXPECT_EQ(m.cash_box, yes ? 0.0f : 12.0f);
    EXPECT_EQ(m.hopper, yes ? 125.0f : 3.0f);
    EXPECT_EQ(m.win_bank, yes ? 0.0f : 4.0f);
    EXPECT_EQ(m.streak_bank, yes ? 0.0f : 5.0f);
    // These four keep their values under either answer: the reset does not reach them.
    EXPECT_EQ(m.reserve_bank, 6.0f);
    EXPECT_EQ(m.last_win, 7.0f);
    EXPECT_EQ(b.credits, 9.0f);
    EXPECT_EQ(m.bank, 2.0f);
    EXPECT_EQ(m.statistics.pcent.text, yes ? " 80%" : " 96.66%");
    EXPECT_EQ(m.statistics.difference.text, yes ? " 0" : " +16.66");
    m.statistics.unload();
  }
}

TEST_F(StatisticsTest, ClosesWhenAnotherWindowTakesTheFocus) {
  m.menu("gstat");
  ASSERT_TRUE(m.statistics.window.visible);
  EXPECT_TRUE(m.statistics.window.active);
  m.click("main");
  EXPECT_FALSE(m.statistics.window.loaded);
  EXPECT_TRUE(b.window.active);
  // Both timers must stop with the window, or they would go on ticking for a closed one.
  EXPECT_FALSE(m.statistics.timer2.enabled());
  EXPECT_FALSE(m.statistics.timer1.enabled());

  // A press on the board is a click on it too, and still reaches its control.
  m.menu("gstat");
  ASSERT_TRUE(b.start.enabled);
  EXPECT_TRUE(m.press("start"));
  EXPECT_FALSE(m.statistics.window.loaded);
  EXPECT_EQ(b.credits, 19.0f);

  // Opening another of the side windows takes the focus as well.
  settle();
  m.menu("gstat");
  m.menu("rguidemenu");
  EXPECT_FALSE(m.statistics.window.loaded);
  EXPECT_TRUE(m.reelguide.window.active);
}

TEST_F(StatisticsTest, BackAndCloseBoxUnloadAndTheButtonsFlashTogetherFromDark) {
  m.menu("gstat");
  Statistics& s = m.statistics;
  // Samples 200 ms apart catch opposite phases, and checking both pictures each time shows that
  // they change in step.
  advance(200);
  EXPECT_EQ(s.picture2.picture, "resetdark");
  EXPECT_EQ(s.picture1.picture, "backdark");
  advance(200);
  EXPECT_EQ(s.picture2.picture, "resetlight");
  EXPECT_EQ(s.picture1.picture, "backlight");
  EXPECT_TRUE(m.press("statistics.Picture1"));
  EXPECT_FALSE(s.window.loaded);
  EXPECT_TRUE(b.window.active);
  m.menu("gstat");
  EXPECT_TRUE(m.close_window("statistics"));
  EXPECT_FALSE(s.window.loaded);
  EXPECT_FALSE(m.press("statistics.Picture2")) << "a closed window takes no press";
}

}  // namespace
}  // namespace vx
