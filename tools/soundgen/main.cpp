// Makes the machine's sounds at build time: every effect from its recipe, the
// call-outs through espeak-ng and sox when they are installed, and the tune.
//
//   vaultrex-soundgen --out DIR [--espeak PATH] [--sox PATH] [--work DIR]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "effects.h"
#include "speech.h"
#include "tune.h"
#include "wav.h"

namespace {

// Turns a linear level into dB, so 1.0 gives 0 and 0.5 about -6. The logarithm of zero is minus
// infinity, hence the -120 floor for silence.
double decibels(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -120.0; }

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  std::filesystem::path work;
  std::string espeak;
  std::string sox;
  // Flags come in pairs with their values, in any order; a repeated flag keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--out") {
      out = value;
    } else if (flag == "--espeak") {
      espeak = value;
    } else if (flag == "--sox") {
      sox = value;
    } else if (flag == "--work") {
      work = value;
    } else {
      std::fprintf(stderr, "vaultrex-soundgen: unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr,
                 "usage: vaultrex-soundgen --out DIR [--espeak PATH] [--sox PATH] [--work DIR]\n");
    return 2;
  }
  // Waits until all flags are read, since the default sits inside --out.
  if (work.empty()) work = out / ".speech";
  std::error_code ec;
  std::filesystem::create_directories(out, ec);

  soundgen::Speaker speaker(espeak, sox, work);
  if (!speaker.available()) {
    std::printf("vaultrex-soundgen: espeak-ng or sox not found; call-outs are synthesised\n");
  }
  soundgen::Kit kit(speaker);
  int failures = 0;
  for (const soundgen::Recipe& recipe : soundgen::recipes()) {
    // Resets the counters behind made_by(), or this line of the log would mix in phrases from
    // earlier recipes.
    kit.begin();
    soundgen::Samples s = recipe.make(kit);
    soundgen::limit_length(s, recipe.max_seconds);
    // Runs after the length limit, so it judges the samples that get written. A peak under 0.01
    // (-40 dB) counts as silence and fails. The loop goes on after a failure, so one run reports
    // them all.
    if (s.empty() || soundgen::peak(s) < 0.01 || !soundgen::write_wav(out / recipe.file, s)) {
      std::fprintf(stderr, "vaultrex-soundgen: could not make %s\n", recipe.file.c_str());
      ++failures;
      continue;
    }
    std::printf("%-14s %5.0f ms  peak %5.1f dB  rms %5.1f dB  %s\n", recipe.file.c_str(),
                soundgen::seconds_of(s) * 1000.0, decibels(soundgen::peak(s)),
                decibels(soundgen::rms(s)), kit.made_by());
  }
  const double tune_seconds = soundgen::write_tune(out / "vaultrex.mid");
  // A negative length is the failure signal from write_tune.
  if (tune_seconds < 0.0) {
    std::fprintf(stderr, "vaultrex-soundgen: could not write vaultrex.mid\n");
    ++failures;
  } else {
    std::printf("%-14s %5.1f s\n", "vaultrex.mid", tune_seconds);
  }
  // Must follow the recipes, because say() reads its files back from here. The directory goes with
  // all its contents, including one named by --work.
  std::filesystem::remove_all(work, ec);
  return failures == 0 ? 0 : 1;
}
