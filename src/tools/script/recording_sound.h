#pragma once
#include <string>
#include <utility>
#include <vector>

#include "machine/engine/sound.h"

namespace vx {

// Keeps every sound and tune command, in order, for a script to read.
class RecordingSound final : public SoundBackend {
 public:
  void play_wav(const std::string& file) override { events_.push_back("sound " + file); }
  void tune(const std::string& command) override { events_.push_back("tune " + command); }
  std::vector<std::string> take() { return std::exchange(events_, {}); }
  const std::vector<std::string>& events() const { return events_; }

 private:
  std::vector<std::string> events_;
};

}  // namespace vx
