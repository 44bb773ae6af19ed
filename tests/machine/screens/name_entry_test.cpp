/*
 * Drives the window that asks a player for a name on leaving the game, from its opening state to
 * the moment Enter accepts the entry. The fixture has the window open before each test body runs.
 * Keys go through the machine to whichever window is active, and the tests then read the window's
 * own fields and the machine's high score table.
 */
#include "machine/screens/name_entry.h"

#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

struct NameEntryTest : MachineFixture {
  void SetUp() override {
    MachineFixture::SetUp();
    m.bank = 3;
    m.menu("exitgame");
    // Dropping the result here keeps the sounds of opening out of the empty check at the end of
    // the Enter test.
    sounds();
  }
  NameEntry& e = m.entername;
};

TEST_F(NameEntryTest, OpensWithItsFacesAndTheFieldSelected) {
  EXPECT_EQ(e.window.caption, "Enter Your Name");
  EXPECT_EQ(e.label1.caption, "Please Enter Your Name");
  EXPECT_EQ(e.background, "back");
  EXPECT_EQ(e.text2.text, "Name");
  EXPECT_FALSE(e.text2.takes_typing());
  EXPECT_EQ(e.window.focus, &e.text1);
  EXPECT_EQ(e.text1.text, " ");
  EXPECT_TRUE(e.text1.text_selected);
  EXPECT_TRUE(e.timer1.enabled());
}

TEST_F(NameEntryTest, TypingReplacesTheOpeningSpaceAndBackspaceEdits) {
  // "Zo\xC3\xAB" ends in one character of two bytes, and a single backspace has to take both. A
  // lone \xFF is not valid UTF-8 and arrives as U+FFFD, the bytes EF BF BD.
  const struct {
    const char* name;
    std::vector<std::string> steps;  // "<BS>" is the backspace key
    const char* text;
  } cases[] = {
      {"typed", {"ANN"}, "ANN"},
      {"in_pieces", {"A", "N", "N"}, "ANN"},
      {"backspace_clears_the_selection", {"<BS>", "X"}, "X"},
      {"backspace_a_letter", {"ANN", "<BS>", "E"}, "ANE"},
      {"backspace_a_whole_character", {"Zo\xC3\xAB", "<BS>", "e"}, "Zoe"},
      {"backspace_on_empty", {"<BS>", "<BS>"}, ""},
      {"controls_not_typed", {"A\tB\r\x1B"}, "AB"},
      {"not_utf8", {"A\xFF"}, "A\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    // All cases share one window. Clearing the focus first makes the next call a real change of
    // focus, which selects the space again so that typing replaces it.
    e.text1.text = " ";
    e.window.focus = nullptr;
    m.focus(e.window, e.text1);
    for (const std::string& step : c.steps) {
      if (step == "<BS>")
        m.key(8);
      else
        EXPECT_TRUE(m.type(step)) << c.name;
    }
    EXPECT_EQ(e.text1.text, c.text) << c.name;
  }
}

TEST_F(NameEntryTest, TextSetFromAScriptIsTypedOnto) {
  ASSERT_TRUE(m.names.set("Entername.Text1.text", "\"DAN\""));
  // Setting the text leaves nothing selected, so NY is appended to DAN.
  m.type("NY");
  EXPECT_EQ(e.text1.text, "DANNY");
}

TEST_F(NameEntryTest, KeysGoToTheActiveWindowOnly) {
  m.click("main");
  EXPECT_FALSE(m.type("X")) << "the main board has no text box";
  m.key(keys::kEnter);
  EXPECT_TRUE(e.window.loaded) << "Enter on the main board does not accept the name";
  m.click("Entername");
  EXPECT_TRUE(e.text1.text_selected) << "coming back keeps the focus, and the selection";
  m.type("ANN");
  m.click("main");
  m.click("Entername");
  m.type("E");
  EXPECT_EQ(e.text1.text, "ANNE") << "coming back does not select the name typed";
}

TEST_F(NameEntryTest, TheScoreButtonFlashesFromItsSecondTick) {
  const std::string design = e.image1.picture;
  // The picture is unchanged at 200 ms, then dark at 400, light at 600 and dark at 800.
  advance(200);
  EXPECT_EQ(e.image1.picture, design);
  advance(200);
  EXPECT_EQ(e.image1.picture, "scoredark");
  advance(200);
  EXPECT_EQ(e.image1.picture, "scorelight");
  advance(200);
  EXPECT_EQ(e.image1.picture, "scoredark");
  EXPECT_EQ(e.button_phase, 2);
}

TEST_F(NameEntryTest, EnterAcceptsTheEntryAndUnloadsTheWindow) {
  m.type("ANN");
  m.key(keys::kEnter);
  EXPECT_FALSE(e.window.loaded);
  EXPECT_FALSE(e.timer1.enabled());
  EXPECT_EQ(m.high_name[0], "ANN            ");
  // The score is the bank of 3 from SetUp.
  EXPECT_EQ(m.high_score[0], 3.0f);
  EXPECT_TRUE(m.highscore.window.active);
  EXPECT_FALSE(m.type("X")) << "the table has no text box";
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace vx
