/*
 * Feeds short scripts to the script runner and checks what its caller sees: the exit status, the
 * output and the error text. Status 0 means the script ran to its end, 1 that an expected value
 * differed, 2 that a line or file could not be used, and 3 that a queued draw was out of range.
 * Errors carry the number of the line that was running, which is not always the line that caused
 * them.
 */
#include "tools/script/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vx {
namespace {

struct Result {
  int status;
  std::string out, err;
};

// A new runner for each script means no clock, queued draw or changed value carries over to the
// next case.
Result run(const std::string& script) {
  std::ostringstream out, err;
  ScriptRunner runner(out, err, {});
  std::istringstream in(script);
  const int status = runner.run(in);
  return {status, out.str(), err.str()};
}

TEST(ScriptRunner, BadLinesStopWithStatusTwoAndTheirLineNumber) {
  // Each message is searched for as a part of the error text, so it may stop early. Blank lines
  // and comments count as lines. 400 + 31535999601 is 31536000001 ms, one past 365 days, so the
  // limit applies to the clock's total. 9223372036854775807 is the largest signed 64-bit number
  // and still reads as milliseconds, while one more does not. A '#' and 65536 x's make 65537
  // bytes, one too many even for a comment; the longest allowed line below has exactly 65536, its
  // \r\n not counted.
  struct Case {
    std::string script;
    const char* message;
  } cases[] = {
      {"advance 400\nfrobnicate\n", "line 2: unknown command 'frobnicate'"},
      {"print credits nosuchname\n", "line 1: unknown name 'nosuchname'"},
      {"# comment\n\nset credits lots\n", "line 3: 'lots' is not a value for credits"},
      {"press nosuchbutton\n", "line 1: unknown control 'nosuchbutton'"},
      {"key shift\n", "line 1: unknown key 'shift'"},
      {"menu nosuchitem\n", "line 1: unknown menu item 'nosuchitem'"},
      {"answer maybe\n", "line 1: answer takes yes, no or ok"},
      {"answer yes\n", "line 1: no message box is open"},
      {"advance -5\n", "line 1: advance needs milliseconds"},
      {"draws 1 x 3\n", "line 1: draws takes whole numbers"},
      {"expect credits\n", "line 1: expect needs a value"},
      {"close nosuchwindow\n", "line 1: unknown window 'nosuchwindow'"},
      {"click\n", "line 1: unknown window ''"},
      {"type\n", "line 1: type needs a text"},
      {"type \"unclosed\n", "line 1: type needs a text"},
      // Bug reports replay files nobody checked.
      {"advance 400\nadvance 31535999601\n", "line 2: advance 31535999601 would take the clock"},
      {"advance 9223372036854775807\n", "line 1: advance 9223372036854775807 would take"},
      {"advance 9223372036854775808\n", "line 1: advance needs milliseconds"},
      {"advance 400\nprint credits\n#" + std::string(ScriptRunner::kMaxLineBytes, 'x') + "\n",
       "line 3: longer than 65536 bytes"},
      {std::string(3 * ScriptRunner::kMaxLineBytes, 'x'), "line 1: longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    const Result r = run(c.script);
    // Only the start of the script is shown, as the longest one here is 196608 bytes.
    EXPECT_EQ(r.status, 2) << c.script.substr(0, 80);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The longest line that is allowed runs.
  EXPECT_EQ(run("advance 400\n#" + std::string(ScriptRunner::kMaxLineBytes - 1, 'x') + "\r\n" +
                "expect credits 20")
                .status,
            0);

  // Files that are no script at all.
  const struct {
    const char* path;
    const char* message;
  } files[] = {
      {"/", "line 1: / is a folder, not a script"},
      {"/proc/self/mem", "line 1: the script cannot be read"},
      {"/nonexistent/script.scn", "line 1: cannot open /nonexistent/script.scn"},
  };
  for (const auto& f : files) {
    std::ostringstream out, err;
    ScriptRunner runner(out, err, {});
    EXPECT_EQ(runner.run_file(f.path), 2) << f.path;
    EXPECT_NE(err.str().find(f.message), std::string::npos) << err.str();
  }
}

// Texts can hold anything a script or a file put there; printed raw, a
// terminal escape in one would steer the terminal of whoever replays a bug
// report. Control characters print as \xHH, which reads back to itself.
TEST(ScriptRunner, ControlCharactersNeverReachTheTerminalRaw) {
  const Result r =
      run("advance 400\nset award \"\x1b[2J\x07\"\nprint award\nexpect award \"\\x1B[2J\\x07\"\n"
          "set award \"\\x1b\\\\x41\"\nprint award\nfrob\x1b[31m\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "award=\"\\x1B[2J\\x07\"\naward=\"\\x1B\\\\x41\"\n");
  EXPECT_EQ(r.err, "line 7: unknown command 'frob\\x1B[31m'\n");
}

// A click where no control is makes a loaded, visible window the active one,
// as any click on it does; a window off screen or an open message box takes
// no click.
TEST(ScriptRunner, AClickOnTheFeatureBoardOrTheMainBoardMakesItActive) {
  // The board is put up by setting its fields, without playing up to it, and the main board stays
  // active until a click. A click that is not taken is no error: the last two cases still end with
  // status 0.
  const std::string board_up = "advance 400\nset feature.loaded true\nset feature.visible true\n";
  struct Case {
    const char* script;
    const char* feature_active;
    const char* main_active;
  } cases[] = {
      {"click feature\n", "true", "false"},
      {"click feature\nclick main\n", "false", "true"},
      {"set feature.visible false\nclick feature\n", "false", "true"},
      {"menu insertcoinmenu\nclick feature\n", "false", "true"},
  };
  for (const Case& c : cases) {
    const Result r = run(board_up + c.script + "print feature.active main.active\n");
    EXPECT_EQ(r.status, 0) << c.script << r.err;
    EXPECT_EQ(r.out, std::string("feature.active=") + c.feature_active +
                         "\nmain.active=" + c.main_active + "\n")
        << c.script;
  }
}

TEST(ScriptRunner, ExpectMismatchPrintsBothValuesAndStatusOne) {
  const Result r = run("advance 400\nexpect credits 20\nexpect credits 19\nprint credits\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "line 3: expected credits=19, actual credits=20\n");
  EXPECT_EQ(r.out, "") << "the script stops at the failed line";
}

TEST(ScriptRunner, AQueuedDrawOutsideItsRangeStopsWithStatusThree) {
  const Result r = run("advance 400\ndraws 17\npress start\nadvance 1000\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("line 4: draw value 17 is outside 1..16"), std::string::npos) << r.err;
}

TEST(ScriptRunner, ValuesPrintInTheirShortestReadableForm) {
  // The hopper is a float, and 83.333336 has just the digits needed to read back as the same
  // value. The pending count goes 0, 2, 0: two draws are queued, then a bare draws command empties
  // the queue.
  const Result r =
      run("advance 400\nset win 1.6\nset bank 0.2\nset hopper 83.333336\n"
          "set award \"a \\\"quoted\\\" \\\\ text\"\n"
          "print win bank hopper award start.enabled spin_step reelspin1.interval draws.pending\n"
          "expect win 1.6\nexpect hopper 83.333336\ndraws 3 4\nprint draws.pending\ndraws\n"
          "print draws.pending\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "win=1.6\nbank=0.2\nhopper=83.333336\naward=\"a \\\"quoted\\\" \\\\ text\"\n"
            "start.enabled=true\nspin_step=0\nreelspin1.interval=40\ndraws.pending=0\n"
            "draws.pending=2\ndraws.pending=0\n");
}

TEST(ScriptRunner, WindowsLineEndsAndAByteOrderMarkAreNotPartOfTheScript) {
  // Left in place, the mark would become part of the first command and each \r part of the last
  // word on its line. The caption is quoted because it begins with a space.
  const Result r =
      run("\xEF\xBB\xBF"
          "advance 400\r\nprint credits\r\n# note\r\n"
          "expect displayline.caption \" 0.00                  20\"\r\ndraws\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "credits=20\n");
}

TEST(ScriptRunner, KeysByNameAndByCode) {
  // A single digit names the key, so "9" gives 57 and not 9, while "192" is taken as the code
  // itself.
  struct Case {
    const char* key;
    int code;
  } cases[] = {{"space", 32}, {"0", 48},     {"9", 57},    {"kp0", 96},      {"kp3", 99}, {"c", 67},
               {"f1", 112},   {"enter", 13}, {"192", 192}, {"backspace", 8}, {"esc", 27}};
  for (const auto& c : cases) EXPECT_EQ(ScriptRunner::key_code(c.key), c.code) << c.key;
  // A keypad name without its digit and a number that is no key code both give an empty result,
  // not a default key.
  EXPECT_FALSE(ScriptRunner::key_code("kp"));
  EXPECT_FALSE(ScriptRunner::key_code("999"));
}

TEST(ScriptRunner, ADisabledControlIgnoresThePressAndTimersCanBeStaged) {
  // The press on a disabled start is ignored without an error, so the credits stay at 20. The
  // timer is then staged with an interval of 120: nothing has been counted after 119 ms, and one
  // more millisecond brings the first step.
  const Result r =
      run("advance 400\nset start.enabled false\npress start\nexpect credits 20\n"
          "set wintobank.interval 120\nset win 0.4\nset wintobank.enabled true\nadvance 119\n"
          "expect count_step 0\nadvance 1\nexpect count_step 1\nsounds\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(ScriptRunner, DumpListsEveryNameSortedAndAfterTheEndNamesStayReadable) {
  // The dump runs after the exit, so every name must still be readable once the session has ended.
  const Result r = run("advance 400\nmenu exitgame\nadvance 100\ndump\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("credits=20\n"), std::string::npos);
  EXPECT_NE(r.out.find("exiting=1\n"), std::string::npos);
  std::istringstream lines(r.out);
  std::string prev, line;
  while (std::getline(lines, line)) {
    const std::string name = line.substr(0, line.find('='));
    // Strictly less rules out duplicates as well as wrong order. The first name is compared with
    // an empty string, so it must not be empty itself.
    EXPECT_LT(prev, name);
    prev = name;
  }
}

}  // namespace
}  // namespace vx
