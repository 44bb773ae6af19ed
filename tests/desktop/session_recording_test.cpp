#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop/session_driver.h"
#include "machine/engine/storage.h"
#include "tools/script/script_runner.h"

namespace vxd {
namespace {

std::string dump(vx::Machine& m) {
  std::string text;
  for (const auto& [name, ref] : m.names.all())
    if (name != "draws.pending") text += name + "=" + *m.names.get(name) + "\n";
  return text;
}

// A session played through the desktop driver, from a data folder with
// settings of its own, replays through the scenario runner to the same state.
TEST(SessionRecording, ReplayEndsInTheSameState) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vaultrex-recording-test-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream game(dir / "game.dat", std::ios::binary);
    game << "200\r\n150\r\n0\r\n125\r\n0\r\n3\r\n7\r\n1\r\n\r\n16\r\n4\r\n13\r\n2\r\n\"on\"\r\n"
            "\"yes\"\r\n5\r\n\"gbp\"\r\n";
  }
  vx::FileStorage storage(dir);
  vx::RecordingSound sound;
  vx::MachineServices services;
  services.sound = &sound;
  services.storage = &storage;
  vx::Machine machine(services);
  vx::Millis now = 0;
  std::ostringstream script;
  SessionDriver driver(
      machine, [&] { return now; }, &script);
  driver.start(4242);

  struct Input {
    vx::Millis at;
    std::function<void()> act;
  } inputs[] = {
      {420, [&] { driver.key(32); }},
      {1900, [&] { driver.press("hold1"); }},
      {1950, [&] { driver.press("hold2"); }},
      {2600, [&] { driver.press("start"); }},
      {4100, [&] { driver.key(32); }},
      {6000, [&] { driver.menu("insertcoinmenu"); }},
      {6500, [&] { driver.answer(vx::Answer::Ok); }},
      {7000, [&] { driver.menu("greendisp"); }},
      {9000, [&] { driver.key(48); }},
  };
  for (auto& in : inputs) {
    now = in.at;
    in.act();
  }
  now = 12000;
  driver.finish();
  EXPECT_NE(machine.main.credits, 20) << "the session played";

  std::istringstream replay(script.str());
  std::ostringstream out, err;
  vx::ScriptRunner runner(out, err, {});
  ASSERT_EQ(runner.run(replay), 0) << err.str() << "\n" << script.str();
  EXPECT_EQ(dump(runner.machine()), dump(machine)) << script.str();
  std::filesystem::remove_all(dir);
}

// A key held down reaches the machine once: its repeats are neither played
// nor recorded, even when they come while start is lit again.
TEST(SessionRecording, AHeldKeyActsOnceAndIsRecordedOnce) {
  vx::MachineServices services;
  vx::Machine machine(services);
  vx::Millis now = 0;
  std::ostringstream script;
  SessionDriver driver(
      machine, [&] { return now; }, &script);
  driver.start(5);
  machine.random.queue({7, 6, 8, 5, 1});  // a losing play that offers nothing
  now = 420;
  driver.key(vx::keys::kSpace);
  for (now = 450; now <= 3000; now += 30) driver.key(vx::keys::kSpace, true);
  driver.finish();
  EXPECT_TRUE(machine.main.start.enabled) << "the play is over";
  EXPECT_EQ(machine.main.credits, 19) << "one play";
  const std::string text = script.str();
  EXPECT_EQ(text.find("key 32"), text.rfind("key 32")) << text;
  EXPECT_NE(text.find("key 32"), std::string::npos) << text;
}

// A tick that blocks on the one-second pause, once, at 500 ms: the stand-in
// for the board's sequences that wait for the next whole second; and one
// due at 700 ms, inside the pause, that notes the credits it saw.
void add_test_timers(vx::Machine& m, std::vector<int>* credits_seen_late) {
  m.scheduler
      .add("test.pause", 500,
           [&m] {
             m.feature.wait_second();
             m.scheduler.find("test.pause")->disable();
           })
      .enable();
  m.scheduler
      .add("test.late", 700,
           [&m, credits_seen_late] {
             if (credits_seen_late) credits_seen_late->push_back(m.main.credits);
             m.scheduler.find("test.late")->disable();
           })
      .enable();
}

// The session starts its clock at a time of day the recording keeps; a
// pause runs the machine's clock ahead of real time, and a key pressed while
// the pause lasts comes after it, in the session as in its replay.
TEST(SessionRecording, TheClockOriginAndAPauseReplayExactly) {
  vx::RecordingSound sound;
  vx::MachineServices services;
  services.sound = &sound;
  vx::Machine machine(services);
  vx::Millis now = 0;
  std::ostringstream script;
  SessionDriver driver(
      machine, [&] { return now; }, &script);
  driver.start(77);
  std::vector<int> credits_seen_late;
  add_test_timers(machine, &credits_seen_late);
  driver.set_clock_origin(43'200'100);  // 12:00:00.100

  now = 520;
  driver.catch_up();
  // The pause at 500 ms (12:00:00.600) lasts to the next whole second.
  EXPECT_EQ(machine.scheduler.now(), 900);
  now = 600;
  driver.key(32);
  EXPECT_EQ(machine.scheduler.now(), 900) << "the key waited for the pause";
  EXPECT_EQ(credits_seen_late, std::vector<int>{20}) << "a timer due in the pause ran first";
  EXPECT_EQ(machine.main.credits, 19) << "the key started a play";
  now = 4000;
  driver.finish();
  EXPECT_NE(script.str().find("\nset clock_origin_ms 43200100\nadvance 900\nkey 32\n"),
            std::string::npos)
      << script.str();

  std::istringstream replay(script.str());
  std::ostringstream out, err;
  vx::ScriptRunner runner(out, err, {});
  add_test_timers(runner.machine(), nullptr);
  ASSERT_EQ(runner.run(replay), 0) << err.str() << "\n" << script.str();
  EXPECT_EQ(dump(runner.machine()), dump(machine)) << script.str();
}

}  // namespace
}  // namespace vxd
