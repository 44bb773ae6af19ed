#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "machine/core/machine.h"
#include "tools/script/recording_sound.h"

namespace vx {

class FileStorage;

// Runs a scenario script against a machine started as the desktop program
// starts it, with recorded sound, scripted answers and scripted chance.
// Exit statuses: 0 all well, 1 an expectation failed, 2 a bad script line,
// 3 a queued draw outside the range of the draw that took it.
class ScriptRunner {
 public:
  // A script line may be this long: far more than any command needs, and
  // little enough that a file of one endless line cannot exhaust memory.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  // The script's clock stops at a year: longer than any recorded session,
  // and near enough that an advance to it finishes.
  static constexpr Millis kMaxClockMs = 365LL * 24 * 60 * 60 * 1000;

  struct Options {
    std::optional<std::filesystem::path> data_dir;  // none: no file is read or written
    std::string sounds_dir = "sounds";
  };

  ScriptRunner(std::ostream& out, std::ostream& err, Options options);
  ~ScriptRunner();

  int run(std::istream& script);
  // A script file; a folder or a file that cannot be opened is a bad script.
  int run_file(const std::filesystem::path& script);
  // One line; returns an exit status to stop with, or -1 to go on.
  int run_line(const std::string& line, int line_no);

  Machine& machine() { return *machine_; }
  // Every name and its value, sorted, as `dump` prints them.
  std::string dump() const;

  // The key names a script may use, as virtual-key codes.
  static std::optional<int> key_code(const std::string& key);

 private:
  int fail(int status, int line_no, const std::string& message);
  // What the data files had to say (a file reset or kept aside, a failed
  // save), on the error stream as the desktop would tell the player.
  void report_storage();
  std::ostream& out_;
  std::ostream& err_;
  RecordingSound sound_;
  std::unique_ptr<FileStorage> storage_;
  std::unique_ptr<Machine> machine_;
};

}  // namespace vx
