#pragma once
#include <functional>
#include <string>
#include <vector>

#include "speech.h"
#include "synth.h"

namespace soundgen {

// What a recipe may use besides the synthesiser: the speaker for call-outs.
class Kit {
 public:
  explicit Kit(Speaker& speaker) : speaker_(speaker) {}
  // The phrase spoken, or a phrase-like effect when speech is not available.
  Samples speak(const std::string& text, const Delivery& how, double max_seconds);

  // For the build log: how the last recipe was made.
  void begin() { phrases_ = spoken_ = 0; }
  [[nodiscard]] const char* made_by() const {
    if (phrases_ == 0) return "synth";
    return spoken_ == phrases_ ? "speech" : "phrase-like";
  }

 private:
  Speaker& speaker_;
  int phrases_ = 0;
  int spoken_ = 0;
};

struct Recipe {
  std::string file;
  // The longest the effect may last: the machine plays the next sound on a
  // timer, and an effect that outlasts its tick is cut off mid-sound.
  double max_seconds;
  std::function<Samples(Kit&)> make;
};

// Every effect the machine plays, by file name.
const std::vector<Recipe>& recipes();

}  // namespace soundgen
