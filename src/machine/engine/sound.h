#pragma once
#include <string>

namespace vx {

// The machine's only way to make a noise. The machine applies the sound
// setting itself, so a backend plays whatever reaches it and reports nothing
// back: a call returns at once, and a new effect replaces the one playing.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // An effect by its file name inside the sounds folder, e.g. "start.wav".
  virtual void play_wav(const std::string& file) = 0;
  // A tune command: "open \"<dir>/vaultrex.mid\" type sequencer  alias mid1",
  // "play mid1 from 0", "stop mid1" or "close mid1".
  virtual void tune(const std::string& command) = 0;
};

}  // namespace vx
