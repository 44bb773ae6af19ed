#pragma once
#include <string>
#include <utility>
#include <vector>

#include "machine/engine/sound.h"

namespace vx {

// Keeps every sound and tune command, in order, for a script to read, in the
// text the machine's recordings use: "sound FILE" and "tune COMMAND".
class RecordingSound final : public SoundBackend {
 public:
  // The folder the tune is opened from, as the machine's services name it.
  explicit RecordingSound(std::string sounds_dir = "sounds") : sounds_dir_(std::move(sounds_dir)) {}
  void play(Effect effect) override {
    std::string line = "sound ";
    line += effect.file();
    events_.push_back(std::move(line));
  }
  void tune(TuneCommand command) override {
    events_.push_back("tune " + tune_command_text(command, sounds_dir_));
  }
  void set_sounds_dir(std::string dir) { sounds_dir_ = std::move(dir); }
  std::vector<std::string> take() { return std::exchange(events_, {}); }
  const std::vector<std::string>& events() const { return events_; }

 private:
  std::string sounds_dir_;
  std::vector<std::string> events_;
};

}  // namespace vx
