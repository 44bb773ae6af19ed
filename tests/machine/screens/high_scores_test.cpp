/*
 * Follows a score from the end of a game into the table and out to hscore.dat. Leaving with a bank
 * that earns a place opens the name entry; confirming it pads or cuts the name, slots the score
 * and shows the table with exit as the sole button. Opened from the menu, the same table offers
 * return and reset instead. Scores live in the machine's high_score and high_name arrays, which
 * match by index, and reach the file only on a save. The tests that check the file use a real
 * directory; the rest run without storage.
 */
#include "machine/screens/high_scores.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine/core/data_files.h"
#include "machine/engine/storage.h"
#include "machine_fixture.h"

namespace vx {
namespace {

using testing::MachineFixture;

const std::string kPound = "\xC2\xA3";

struct HighScoreTest : MachineFixture {
  // Fills the table from the top and blanks the rows left over. The scores must come highest first
  // and number ten at most, as nothing here sorts or limits them. "P1" and 13 spaces make the 15
  // characters of a padded name.
  void table(std::initializer_list<float> scores) {
    int i = 0;
    for (const float s : scores) {
      m.high_score[i] = s;
      m.high_name[i] = "P" + std::to_string(i + 1) + std::string(13, ' ');
      ++i;
    }
    for (; i < 10; ++i) {
      m.high_score[i] = 0;
      m.high_name[i] = kEmptyHighName;
    }
  }
  // Leaves the game with this bank and stops at the name entry.
  void leave_with(float bank) {
    m.bank = bank;
    m.menu("exitgame");
  }
};

TEST(TableName, PaddedToFifteenCharactersLongerNamesWhole) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"", "               "},
      {" ", "               "},
      {"BOB", "BOB            "},
      {"FIFTEEN CHARS!!", "FIFTEEN CHARS!!"},
      {"TWENTY CHARACTERS OK", "TWENTY CHARACTERS OK"},
      // Characters, not bytes: the scores of every row start in one column.
      {"Zo\xC3\xAB", "Zo\xC3\xAB            "},
      {"\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D", "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D            "},
      // What hscore.dat cannot hold on one line becomes what it reads back.
      {"A\tB\r\nC\x7F", "A B  C         "},
      {"\xC2\x85x", " x             "},
      {"bad\xFF\xC3", "bad\xEF\xBF\xBD\xEF\xBF\xBD          "},
  };
  // The names are compared with their padding, so a missing or extra space fails as surely as a
  // wrong letter.
  for (const auto& c : cases) EXPECT_EQ(table_name(c.typed), c.kept) << c.typed;
}

// 600 characters of two bytes each are far more than the file keeps. The name is cut before it
// goes into the table, so saving and loading give it back unchanged.
TEST(TableName, ANameTooLongForTheFileIsCutAtAWholeCharacter) {
  std::string typed;
  for (int i = 0; i < 600; ++i) typed += "\xC3\xA9";
  const std::string kept = table_name(typed);
  ScoreFile scores;
  scores.high_name[0] = kept;
  const auto back = parse_score_file(format_score_file(scores));
  EXPECT_TRUE(back.clean);
  EXPECT_EQ(back.value.high_name[0], kept) << "the table holds exactly what the file keeps";
  // Each character takes two bytes, so an odd length would mean the cut had split one.
  EXPECT_EQ(kept.size() % 2, 0u);
  EXPECT_EQ(table_name(std::string(2000, '"')), std::string(511, '"'));
}

// A bank of 20 against 25, 20, 15 takes row 3 and moves 15 to row 4. A bank of 2 equal to the
// ninth score takes row 10, and the old tenth score drops off the table.
TEST_F(HighScoreTest, SlottingGoesBelowAnEqualScoreAndStopsAtTheTenthPlace) {
  const struct {
    const char* name;
    std::initializer_list<float> table;
    float bank;
    int row;
  } cases[] = {
      {"below_an_equal", {25, 20, 15}, 20, 3},
      {"above_all", {25, 20, 15}, 30, 1},
      {"tenth_place", {10, 9, 8, 7, 6, 5, 4, 3, 2, 0.5f}, 1, 10},
      {"equal_to_ninth", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 2, 10},
  };
  for (const auto& c : cases) {
    table(c.table);
    // Read before the entry goes in, because this is the score that should then stand one row
    // lower.
    const float before_row = m.high_score[c.row - 1];
    EXPECT_EQ(enter_high_score(m, c.bank, "ANN"), c.row) << c.name;
    EXPECT_EQ(m.high_score[c.row - 1], c.bank) << c.name;
    EXPECT_EQ(m.high_name[c.row - 1], "ANN            ") << c.name;
    // Rows count from 1 and the array from 0, so index c.row is the row below the new one. Row 10
    // has none, and index 10 would be past the end.
    if (c.row < 10) {
      EXPECT_EQ(m.high_score[c.row], before_row) << c.name << ": the rest move down one";
    }
    for (int i = 1; i < 10; ++i) EXPECT_GE(m.high_score[i - 1], m.high_score[i]) << c.name;
  }
}

TEST_F(HighScoreTest, TheExitPathAsksForTheNameAndTheTableOffersOnlyExit) {
  table({25, 20, 15});
  leave_with(20);
  ASSERT_TRUE(m.entername.window.visible);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"tune close mid1", "sound clap.wav"}));
  EXPECT_EQ(m.entername.label3.caption, "You Won 20.00");
  // The bank is held in final_score while the name is asked for, and goes back to 0 once the entry
  // is made.
  EXPECT_EQ(m.final_score, 20.0f);
  EXPECT_TRUE(b.window.visible) << "the board stays open behind the name entry";
  EXPECT_FALSE(m.ended());

  EXPECT_TRUE(m.type("ANN"));
  m.key(keys::kEnter);
  EXPECT_FALSE(m.entername.window.loaded);
  EXPECT_EQ(m.final_score, 0.0f);
  EXPECT_FALSE(b.start.enabled);
  HighScores& h = m.highscore;
  ASSERT_TRUE(h.window.visible);
  EXPECT_FALSE(b.window.visible);
  EXPECT_TRUE(h.picture1.visible);
  EXPECT_FALSE(h.picture2.visible);
  EXPECT_FALSE(h.picture3.visible);
  // A press on a hidden button is refused and returns false, so a player leaving the game can
  // neither go back to the board nor clear the table.
  EXPECT_FALSE(m.press("Highscore.Picture2")) << "return is not offered";
  EXPECT_FALSE(m.press("Highscore.Picture3")) << "reset is not offered";
  // The new entry flashes: 20 went in below the equal 20 already in row 2.
  EXPECT_EQ(h.flash_row, 3);
  EXPECT_EQ(h.row(2).caption, "2.  P2             " + kPound + "20.00");
  EXPECT_EQ(h.row(3).caption, "3.  ANN            " + kPound + "20.00");
  // The label of row 10 has one space after its dot where the others have two, so the names line
  // up.
  EXPECT_EQ(h.row(10).caption, "10.                " + kPound + "0.00");
  EXPECT_FALSE(m.menu("newgame")) << "the main board is hidden; its menus are out of reach";

  EXPECT_TRUE(m.press("Highscore.Picture1"));
  EXPECT_TRUE(m.ended());
}

TEST_F(HighScoreTest, WhileTheNameIsAskedTheMenusAndTheCloseBoxBringTheEntryBack) {
  table({5});
  leave_with(8);
  // Puts the board in front with the entry still open, the one position from which its menus could
  // be tried.
  m.click("main");
  for (const char* item : {"exitgame", "newgame", "hscoretable"}) {
    EXPECT_FALSE(m.menu(item)) << item;
    EXPECT_TRUE(m.entername.window.active) << item;
    // Each refused item has made the entry active again, so the board must be brought forward for
    // the next try.
    m.click("main");
  }
  m.close_main();
  EXPECT_TRUE(m.entername.window.active);
  EXPECT_FALSE(m.ended());
  EXPECT_EQ(b.credits, 0.0f);
  EXPECT_FALSE(m.highscore.window.loaded);
  // The entry's own close box enters the name as it stands.
  m.type("SAL");
  // Closing the window counts as confirming: the score of 8 is slotted above 5 and the table
  // opens, just as with Enter.
  EXPECT_TRUE(m.close_window("Entername"));
  EXPECT_EQ(m.high_score[0], 8.0f);
  EXPECT_EQ(m.high_name[0], "SAL            ");
  EXPECT_TRUE(m.highscore.window.visible);
}

// The table is already open with return and reset showing and row 10 flashing. The exit must
// replace all of that: 4.5 lands between 5 and 4, so row 2 flashes and exit is the button offered.
// Enter without typing is accepted as a name.
TEST_F(HighScoreTest, ATableOpenFromTheMenuStartsAfreshForTheExit) {
  table({5, 4});
  m.menu("hscoretable");
  leave_with(4.5f);
  m.key(keys::kEnter);
  HighScores& h = m.highscore;
  EXPECT_EQ(h.flash_row, 2);
  EXPECT_EQ(m.high_score[1], 4.5f);
  EXPECT_TRUE(h.picture1.visible);
  EXPECT_FALSE(h.picture2.visible);
}

TEST_F(HighScoreTest, FromTheMenuRowTenFlashesAndTheButtonsAlternate) {
  table({25, 20, 15});
  m.menu("hscoretable");
  HighScores& h = m.highscore;
  EXPECT_EQ(h.window.caption, "Vaultrex HighScores");
  // With no new entry to point at, the flash falls on the last row.
  EXPECT_EQ(h.flash_row, 10);
  EXPECT_FALSE(h.picture1.visible);
  EXPECT_TRUE(h.picture2.visible);
  EXPECT_TRUE(h.picture3.visible);
  EXPECT_TRUE(b.window.visible);
  EXPECT_EQ(h.row(1).activecolor, 0xFFFF80u);
  // Taken before the first tick, to show that this tick leaves the colour alone.
  const std::uint32_t design = h.row(10).activecolor;
  // Both phases start at 0: the first tick of each timer only advances it.
  advance(100);
  EXPECT_EQ(h.row(10).activecolor, design);
  // The row's timer ticks every 100 ms and the buttons' every 200 ms. At 200 ms the row makes its
  // first colour change, while the buttons have just had their idle first tick.
  advance(100);
  EXPECT_EQ(h.row(10).activecolor, 0x808000u);
  EXPECT_EQ(h.picture2.picture, "returndark") << "the buttons' first tick only advances";
  advance(100);
  EXPECT_EQ(h.row(10).activecolor, 0xFFFF00u);
  advance(100);
  EXPECT_EQ(h.row(10).activecolor, 0x808000u);
  EXPECT_EQ(h.picture2.picture, "returndark");
  // Return and reset are lit in turn: reset at 400 ms, return at 600 ms. The hidden exit button is
  // lit in step with return.
  EXPECT_EQ(h.picture3.picture, "resetlight");
  advance(200);
  EXPECT_EQ(h.picture2.picture, "returnlight");
  EXPECT_EQ(h.picture1.picture, "exitlight");
  EXPECT_EQ(h.picture3.picture, "resetdark");
  EXPECT_EQ(h.row(1).activecolor, 0xFFFF80u) << "the other rows keep their colours";

  EXPECT_TRUE(m.press("Highscore.Picture2"));
  EXPECT_FALSE(h.window.loaded);
  EXPECT_FALSE(h.flashscore.enabled());
  EXPECT_TRUE(b.window.active);
  EXPECT_FALSE(m.ended());
}

TEST_F(HighScoreTest, ResetClearsTheRowsButTheFileWaitsForTheNextSave) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test runs at the same time out of each other's directory.
  const fs::path dir =
      fs::temp_directory_path() / ("vaultrex-highscore-reset-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  FileStorage storage(dir);
  m.services.storage = &storage;
  table({25, 20, 15});
  // Puts the three scores in the file first, so there is something for the reset to leave
  // untouched.
  m.startup.save_scores();
  const ScoreFile before = storage.load_scores();
  m.menu("hscoretable");
  EXPECT_TRUE(m.press("Highscore.Picture3"));
  EXPECT_FALSE(m.highscore.flashscore.enabled());
  for (int n = 1; n <= 10; ++n) {
    const std::string label = n < 10 ? std::to_string(n) + ".  " : "10. ";
    EXPECT_EQ(m.highscore.row(n).caption, label + kEmptyHighName + kPound + "0.00");
    EXPECT_TRUE(m.highscore.row(n).visible);
  }
  // Reset has changed the machine's table alone; the file still holds the old scores until leaving
  // the game saves the empty one.
  EXPECT_EQ(storage.load_scores(), before);
  m.menu("exitgame");
  EXPECT_EQ(storage.load_scores(), ScoreFile{});
  // The storage is a local and the machine belongs to the fixture, so the pointer has to go before
  // the storage does.
  m.services.storage = nullptr;
  fs::remove_all(dir);
}

TEST(HighScoreFile, AnyNameTypedIsStoredSafelyAndTheOtherEntriesStay) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("vaultrex-highscore-names-" + std::to_string(getpid()));
  // Quotes, line breaks, control characters, several scripts, great length and backslashes. The
  // count of 28 takes in the literal's closing zero byte, so that name ends in a NUL as well.
  const std::string names[] = {
      "O\"Neil \"\"The Hat\"\"",
      std::string("Tab\there\r\nnew line\x1B[31mred\x07", 28),
      "J\xC3\xBCrgen \xC5\x81ukasz \xD0\x90\xD0\xBD\xD1\x8F \xE6\x9D\x8E",
      std::string(3000, '"'),
      "\\ back\\slash \\\"",
  };
  for (const std::string& typed : names) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    FileStorage storage(dir);
    ScoreFile start;
    // Gives 25, 20, 15 and 10. The bank of 12 then takes row 4, index 3, and pushes P4 with its 10
    // down to index 4.
    for (int i = 0; i < 4; ++i) {
      start.high_score[i] = 25.0f - 5.0f * static_cast<float>(i);
      start.high_name[i] = "P" + std::to_string(i + 1) + std::string(13, ' ');
    }
    ASSERT_TRUE(storage.save_scores(start));
    MachineServices services;
    services.storage = &storage;
    std::string kept;
    {
      // The inner block ends this machine before the next session starts; the storage is declared
      // outside it and serves both.
      Machine m(services);
      m.start();
      m.scheduler.advance(400);
      m.bank = 12;
      m.menu("exitgame");
      // Put in as the keyboard puts it, and as a script's set does.
      m.entername.text1.type_text(typed);
      m.press("Entername.image1");
      m.press("Highscore.Picture1");
      ASSERT_TRUE(m.ended());
      // The name as the table holds it, already cleaned and cut, is what the file must match, not
      // the name as typed.
      kept = m.high_name[3];
    }
    // Opened as binary so that the parser gets the bytes exactly as they were written.
    std::ifstream in(dir / "hscore.dat", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto back = parse_score_file(text.str());
    EXPECT_TRUE(back.clean) << typed;
    EXPECT_EQ(back.value.high_name[3], kept) << typed;
    EXPECT_EQ(back.value.high_score[3], 12.0f);
    EXPECT_EQ(kept.find_first_of("\r\n\t\x1B\x07"), std::string::npos);
    for (const int i : {0, 1, 2}) EXPECT_EQ(back.value.high_name[i], start.high_name[i]) << typed;
    EXPECT_EQ(back.value.high_name[4], start.high_name[3]) << typed;
    EXPECT_EQ(back.value.high_score[4], 10.0f);
    // The next session reads the table back as it was left.
    Machine next(services);
    next.start();
    // Starting the machine is enough to load the table; the clock need not move.
    EXPECT_EQ(next.high_name[3], kept);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vx
