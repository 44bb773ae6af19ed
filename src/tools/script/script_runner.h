#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "machine/core/machine.h"
#include "tools/script/recording_sound.h"

namespace vx {

class Storage;

// Runs a scenario script against a machine started as the desktop program
// starts it, with recorded sound, scripted answers and scripted chance.
// Exit statuses: 0 all well, 1 an expectation failed, 2 a bad script line,
// 3 a queued draw outside the range of the draw that took it.
class ScriptRunner {
 public:
  struct Options {
    std::optional<std::filesystem::path> data_dir;  // none: no file is read or written
    std::string sounds_dir = "sounds";
  };

  ScriptRunner(std::ostream& out, std::ostream& err, Options options);
  ~ScriptRunner();

  int run(std::istream& script);
  // One line; returns an exit status to stop with, or -1 to go on.
  int run_line(const std::string& line, int line_no);

  Machine& machine() { return *machine_; }
  // Every name and its value, sorted, as `dump` prints them.
  std::string dump() const;

  // The key names a script may use, as virtual-key codes.
  static std::optional<int> key_code(const std::string& key);

 private:
  int fail(int status, int line_no, const std::string& message);
  std::ostream& out_;
  std::ostream& err_;
  RecordingSound sound_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Machine> machine_;
  std::size_t pending_draws_ = 0;
};

}  // namespace vx
