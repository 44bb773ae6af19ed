#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "machine/engine/flag.h"
#include "machine/engine/name_table.h"
#include "machine/engine/token.h"
#include "machine/presentation/controls.h"

namespace {

using vx::Picture;
using vx::TrueFalse;
using vx::YesNo;

// The rules ask two different questions of a flag: is it "yes", and is it
// not "no". A text that is neither word must answer them differently.
TEST(Flag, AnyOtherTextIsNeitherWordSoTheTwoTestsDiffer) {
  struct Case {
    const char* text;
    bool is_yes;
    bool is_not_no;
  };
  const Case cases[] = {
      {"yes", true, true},  {"no", false, false},  {"", false, true},
      {"YES", false, true}, {"yes ", false, true}, {"maybe", false, true},
  };
  for (const Case& c : cases) {
    YesNo flag = "no";
    flag = std::string(c.text);  // as a data file or a script gives it
    EXPECT_EQ(flag == "yes", c.is_yes) << '"' << c.text << '"';
    EXPECT_EQ(flag != "no", c.is_not_no) << '"' << c.text << '"';
    EXPECT_EQ(flag.text(), c.text);
  }
}

TEST(Flag, KeepsAnOtherTextUntilAWordReplacesIt) {
  TrueFalse flag = "maybe";
  EXPECT_EQ(flag, "maybe");
  EXPECT_NE(flag, "true");
  EXPECT_NE(flag, "false");
  flag = "true";
  EXPECT_EQ(flag, "true");
  EXPECT_NE(flag, "maybe");
  EXPECT_EQ(flag.text(), "true");
  std::ostringstream printed;
  printed << flag;
  EXPECT_EQ(printed.str(), "true");
}

TEST(Token, EqualTextsAreOneTokenWhereverTheTextCameFrom) {
  const std::string built = std::string("hold") + "pic" + "dark";
  const Picture from_literal = "holdpicdark";
  const Picture from_text(built);
  Picture assigned;
  assigned = std::string_view(built);
  EXPECT_EQ(from_literal, from_text);
  EXPECT_EQ(from_literal, assigned);
  EXPECT_EQ(from_literal.text(), built);
  EXPECT_NE(from_literal, Picture("holdpiclight"));
  EXPECT_EQ(Picture(), "");
  const std::string& as_text = from_literal;
  EXPECT_EQ(as_text, "holdpicdark");
}

// Literals are remembered by their address; a buffer at one address that
// holds another text by the next call must still give that text.
TEST(Token, ABufferReusedForAnotherTextGivesTheNewText) {
  char buffer[16];
  std::strcpy(buffer, "nudge1");
  const Picture first = buffer;
  std::strcpy(buffer, "nudge12");
  const Picture second = buffer;
  std::strcpy(buffer, "nudge2");
  const Picture third = buffer;
  EXPECT_EQ(first, "nudge1");
  EXPECT_EQ(second, "nudge12");
  EXPECT_EQ(third, "nudge2");

  vx::Control lamp{vx::ControlKind::LampButton, "hold1"};
  std::strcpy(buffer, "holdpic");
  lamp.light(buffer);
  EXPECT_EQ(lamp.picture, "holdpiclight");
  std::strcpy(buffer, "stoppic");
  lamp.light(buffer);
  EXPECT_EQ(lamp.picture, "stoppiclight");
  std::strcpy(buffer, "stop");
  lamp.dark(buffer);
  EXPECT_EQ(lamp.picture, "stopdark");
}

// A script sees a flag and a picture exactly as it saw the texts they were.
TEST(NameTableText, FlagsAndPicturesReadSetAndCompareAsTexts) {
  vx::NameTable names;
  YesNo offer = "no";
  Picture face = "startpicdark";
  names.add("hold_offer", &offer);
  names.add("start.picture", &face);

  EXPECT_EQ(names.get("hold_offer"), "\"no\"");
  EXPECT_EQ(names.get("start.picture"), "\"startpicdark\"");
  ASSERT_TRUE(names.set("hold_offer", "\"yes\""));
  EXPECT_EQ(offer, "yes");
  ASSERT_TRUE(names.set("hold_offer", "perhaps"));
  EXPECT_EQ(offer, "perhaps");
  EXPECT_NE(offer, "no");
  EXPECT_EQ(names.get("hold_offer"), "\"perhaps\"");
  EXPECT_FALSE(names.set("hold_offer", "\"unclosed"));
  EXPECT_EQ(offer, "perhaps") << "a value of the wrong form changes nothing";

  ASSERT_TRUE(names.set("start.picture", "\"a \\\"quoted\\\" face\""));
  EXPECT_EQ(face, "a \"quoted\" face");
  EXPECT_EQ(names.get("start.picture"), "\"a \\\"quoted\\\" face\"");
  EXPECT_EQ(names.equals("start.picture", "\"a \\\"quoted\\\" face\""), true);
  EXPECT_EQ(names.equals("hold_offer", "perhaps"), true);
  EXPECT_EQ(names.equals("hold_offer", "\"no\""), false);
}

}  // namespace
