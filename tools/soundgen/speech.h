#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "synth.h"

namespace soundgen {

// How a phrase is spoken: the espeak-ng voice and its settings, then how sox
// shapes it into a punchy cabinet call-out.
struct Delivery {
  std::string voice = "en-gb+m3";
  int words_per_minute = 165;
  int pitch = 55;       // espeak-ng 0..99
  int cents = 0;        // sox pitch shift after speaking
  double drive_db = 6;  // sox overdrive gain: the cabinet's small speaker
};

// Speaks through espeak-ng and shapes through sox. Missing programs or any
// failure give nullopt, and the caller makes a phrase-like effect instead,
// so the build never depends on them.
class Speaker {
 public:
  Speaker(std::string espeak_ng, std::string sox, std::filesystem::path work_dir);
  [[nodiscard]] bool available() const { return !espeak_.empty() && !sox_.empty(); }
  std::optional<Samples> say(const std::string& text, const Delivery& how, double max_seconds);

 private:
  std::string espeak_;
  std::string sox_;
  std::filesystem::path work_;
  int count_ = 0;
};

// A voiced, syllable-by-syllable buzz that follows the phrase's rhythm and
// melody: what plays when no speech synthesiser is at hand.
Samples phrase_like(const std::string& text, double max_seconds);

}  // namespace soundgen
