#include "machine/core/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine/engine/storage.h"
#include "tools/script/script_runner.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunnerInFolder : ::testing::Test {
  fs::path dir = fs::temp_directory_path() /
                 ("vaultrex-startup-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(getpid()));
  std::ostringstream out, err;
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  int run(const std::string& script) {
    ScriptRunner runner(out, err, {dir, "sounds"});
    std::istringstream in(script);
    return runner.run(in);
  }
};

TEST_F(RunnerInFolder, TheSavedStateComesBackAtTheNextStart) {
  ASSERT_EQ(run("advance 400\n"
                "menu sreelspin\nmenu greendisp\nmenu ds\nanswer ok\nmenu floff\n"
                "set money_in 212.5\nset money_out -3\nset reel_pos[2] 99\n"
                "menu exitgame\nexpect exiting 1\n"),
            0)
      << err.str();
  const std::string game = read(dir / "game.dat");
  EXPECT_NE(game.find("212.5\r\n-3\r\n"), std::string::npos) << game;
  EXPECT_NE(game.find("\r\n\r\n"), std::string::npos) << "line 9 is empty";
  ASSERT_EQ(run("expect money_in 212.5\nexpect reel_speed 2\nexpect currency \"usd\"\n"
                "advance 400\n"
                "expect sreelspin.checked true\nexpect freelspin.checked false\n"
                "expect greendisp.checked true\nexpect displayline.activecolor 8454016\n"
                "expect ds.checked true\nexpect floff.checked true\nexpect soundon.checked true\n"
                "expect reel_pos[2] 99\nexpect line_symbol[2] \"\"\nexpect reel2.picture \"msp\"\n"
                "expect payout_pct 0\n"),
            0)
      << err.str();
}

TEST_F(RunnerInFolder, AnOutOfRangeColourChecksNothingAndKeepsTheDisplayColour) {
  FileStorage storage(dir);
  GameFile g;
  g.led_colour = 7;
  g.sound_setting = "off";
  ASSERT_TRUE(storage.save_game(g));
  ASSERT_EQ(
      run("advance 400\n"
          "expect reddisp.checked false\nexpect greendisp.checked false\n"
          "expect displayline.activecolor 255\nexpect soundoff.checked true\n"
          "menu yellowdisp\nexpect yellowdisp.checked true\nexpect displayline.activecolor 65535\n"
          "sounds\nmenu exitgame\nsounds\n"),
      0)
      << err.str();
  // The tune is opened whatever the setting, and nothing else is sent with sound off.
  EXPECT_EQ(out.str(), "tune open \"sounds/vaultrex.mid\" type sequencer  alias mid1\n");
}

// The sound setting is asked at every effect, so switching it mid-sequence
// silences the rest of that sequence and switching back lets it be heard
// again; the tune is closed at shutdown only while sound is on.
TEST_F(RunnerInFolder, SoundOffSilencesASequenceAlreadyRunning) {
  ASSERT_EQ(run("advance 400\nset win 0.4\nset wintobank.enabled true\nsounds\n"
                "advance 120\nsounds\n"  // count step 1: the win is announced
                "menu soundoff\nadvance 600\nexpect bank 0.4\nsounds\n"  // both 20p steps silent
                "menu soundon\nadvance 60\nsounds\n"  // the closing flash is heard
                "menu exitgame\nsounds\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "tune open \"sounds/vaultrex.mid\" type sequencer  alias mid1\n"
            "sound win.wav\n"
            "sound win.wav\n"
            "tune close mid1\n");
}

TEST_F(RunnerInFolder, DollarPicturesWaitForTheNextStart) {
  {
    ScriptRunner runner(out, err, {dir, "sounds"});
    std::istringstream in("advance 400\nmenu ds\nanswer ok\nmenu exitgame\n");
    ASSERT_EQ(runner.run(in), 0) << err.str();
    EXPECT_FALSE(runner.machine().dollar_pictures) << "a change of currency waits for a restart";
  }
  ScriptRunner runner(out, err, {dir, "sounds"});
  EXPECT_FALSE(runner.machine().dollar_pictures) << "the swap belongs to the main board's load";
  std::istringstream in(
      "advance 350\nexpect ds.checked true\n"
      "expect reel1.picture \"bps\"\nexpect line_symbol[1] \"pound\"\n");
  ASSERT_EQ(runner.run(in), 0) << err.str();
  EXPECT_TRUE(runner.machine().dollar_pictures);
}

// A file that did not read changes nothing in the machine's own flow: no
// message box of the machine opens, and the runner says it on the error
// stream, where the desktop shows a notice.
TEST_F(RunnerInFolder, ABadFileIsToldOnTheErrorStreamAndPlayGoesOn) {
  std::ofstream(dir / "game.dat") << "555\r\nnot a number\r\n";
  ASSERT_EQ(run("expect money_in 555\nadvance 400\nexpect msgbox.title \"\"\npress start\n"
                "expect credits 19\n"),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "vaultrex-script: " + (dir / "game.dat").string() +
                           " is damaged: what still reads is used, and the rest is reset. The "
                           "file as it was is kept as " +
                           (dir / "game.dat").string() + ".bad.\n");
}

// A crash or a lost display costs at most the play under way: game.dat is
// written when a play has been counted and when a win has been counted in.
TEST_F(RunnerInFolder, GameDatIsSavedAfterEveryCompletedPlayAndCount) {
  ScriptRunner runner(out, err, {dir, "sounds"});
  const auto saved = [&] { return parse_game_file(read(dir / "game.dat")).value; };
  std::istringstream play("advance 400\ndraws 7 6 8\npress start\nadvance 519\n");
  ASSERT_EQ(runner.run(play), 0) << err.str();
  EXPECT_FALSE(fs::exists(dir / "game.dat")) << "the play is still under way";
  std::istringstream end("advance 1\nexpect money_in 100.25\n");
  ASSERT_EQ(runner.run(end), 0) << err.str();
  EXPECT_EQ(saved().money_in, 100.25f);
  EXPECT_EQ(saved().reel_pos[2], runner.machine().reel_pos[2]);

  std::istringstream count(
      "advance 5000\nset win 0.4\nset wintobank.enabled true\nadvance 1140\n"
      "expect wintobank.enabled true\nexpect money_out 80.399994\n");
  ASSERT_EQ(runner.run(count), 0) << err.str();
  EXPECT_EQ(saved().money_out, 80.0f) << "saved when the count is over";
  std::istringstream closed("advance 600\nexpect wintobank.enabled false\n");
  ASSERT_EQ(runner.run(closed), 0) << err.str();
  EXPECT_EQ(saved().money_out, runner.machine().money_out);
}

// The session's end (a signal, the session manager) cannot wait for a name:
// the meters are saved, a play under way is counted and a qualifying bank is
// entered under an empty name, or under what the name entry holds when it
// was already asking.
TEST_F(RunnerInFolder, TheSessionsEndSavesEverythingWithoutAWindow) {
  struct Case {
    const char* what;
    const char* script;
    float money_in;
    float top_score;
    const char* top_name = kEmptyHighName;
  } cases[] = {
      {"a qualifying bank", "advance 400\nset bank 5\n", 100, 5},
      {"the name entry asking", "advance 400\nset bank 5\nclose\nexpect Entername.visible true\n",
       100, 5},
      {"a name half typed", "advance 400\nset bank 5\nclose\ntype ANN\n", 100, 5,
       "ANN            "},
      {"the reels turning", "advance 400\npress start\nadvance 100\n", 100.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    ScriptRunner runner(out, err, {dir, "sounds"});
    std::istringstream in(c.script);
    ASSERT_EQ(runner.run(in), 0) << err.str();
    runner.machine().startup.end_session();
    EXPECT_TRUE(runner.machine().ended());
    const GameFile game = parse_game_file(read(dir / "game.dat")).value;
    const ScoreFile scores = parse_score_file(read(dir / "hscore.dat")).value;
    EXPECT_EQ(game.money_in, c.money_in);
    EXPECT_EQ(scores.high_score[0], c.top_score);
    EXPECT_EQ(scores.high_name[0], c.top_name);
  }
}

struct ShutdownCase {
  const char* name;
  float bank;
  float tenth;
  bool qualifies;
};

class Shutdown : public RunnerInFolder, public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(Shutdown, AQualifyingBankGoesIntoTheTable) {
  const ShutdownCase& c = GetParam();
  FileStorage storage(dir);
  ScoreFile scores;
  for (int i = 0; i < 10; ++i) scores.high_score[i] = c.tenth + static_cast<float>(9 - i);
  ASSERT_TRUE(storage.save_scores(scores));
  std::ostringstream script;
  script << "advance 400\nset bank " << c.bank << "\nclose\n";
  // A qualifying bank asks for the name; the table's exit button ends the game.
  script << "expect Entername.visible " << (c.qualifies ? "true" : "false") << "\n";
  if (c.qualifies) script << "type ANN\nkey enter\npress Highscore.Picture1\n";
  script << "expect main.loaded false\n";
  ASSERT_EQ(run(script.str()), 0) << err.str();
  const ScoreFile after = storage.load_scores();
  EXPECT_EQ(!(after == scores), c.qualifies);
  if (c.qualifies) {
    EXPECT_EQ(after.high_score[9], c.bank);
    EXPECT_EQ(after.high_name[9], "ANN            ");
    EXPECT_EQ(after.high_score[8], scores.high_score[8]);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Shutdown,
                         ::testing::Values(ShutdownCase{"beats_tenth", 1.0f, 0.99f, true},
                                           ShutdownCase{"ties_tenth", 1.0f, 1.0f, false},
                                           ShutdownCase{"below_a_pound", 0.8f, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
