/*
 * Turns a phrase into samples by one of two routes. Speaker::say runs two outside programs in
 * turn, handing a WAV file from one to the next in the work directory, then reads the result back
 * and fits it to the time allowed. phrase_like needs no program: it splits the text into syllables
 * by spelling and builds each from a filtered saw wave, with a noise in front for some consonants.
 * Both end by limiting the length to max_seconds.
 */
#include "speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "wav.h"

// POSIX leaves this declaration to the program. It sits outside the namespace to name the C
// library's variable, which run() passes on to the child.
extern char** environ;

namespace soundgen {

namespace {

// Runs a program without a shell (phrases carry quotes and apostrophes);
// its standard output is discarded, its errors stay visible in the build log.
bool run(const std::vector<std::string>& argv) {
  // These pointers borrow the strings in argv, which must stay unchanged until the spawn. The list
  // has to end with a null pointer.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument must be a usable path to the program.
  // It returns an error number directly instead of setting errno.
  const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  // A signal can interrupt the wait; without the retry the child would be taken for failed while
  // still running.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // The exit code means something only after a normal exit, so a child killed by a signal counts
  // as failure too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The shaping every call-out gets: the synthesiser's leading and trailing
// breath cut off, rumble removed, presence lifted, levelled hard so each word
// lands at full strength, a touch of speaker grit and a small room.
std::vector<std::string> shaping(const Delivery& how) {
  // The trim works only from the start of the sound, so the clip is reversed, trimmed again and
  // turned back to cut its tail. sox applies effects in list order: the closing gain sets the
  // final peak to -1 dB after everything else has changed the level.
  std::vector<std::string> fx = {"silence", "1", "0.01", "1%", "reverse",
                                 "silence", "1", "0.01", "1%", "reverse"};
  if (how.cents != 0) {
    fx.insert(fx.end(), {"pitch", std::to_string(how.cents)});
  }
  fx.insert(fx.end(), {"highpass",
                       "150",
                       "equalizer",
                       "2800",
                       "1.2q",
                       "4",
                       "compand",
                       "0.003,0.12",
                       "6:-70,-70,-45,-24,-20,-10,0,-4",
                       "-3",
                       "-90",
                       "0.01",
                       "overdrive",
                       std::to_string(how.drive_db),
                       "20",
                       "reverb",
                       "15",
                       "50",
                       "25",
                       "100",
                       "0",
                       "-6",
                       "gain",
                       "-n",
                       "-1"});
  return fx;
}

// One beat of a phrase, as guessed from spelling; phrase_like turns each into one buzz.
struct Syllable {
  char vowel;
  char onset;  // first consonant before the vowel, 0 for none
  bool stressed;
  bool word_end;
};

bool is_vowel(char c) { return std::string_view("aeiouy").find(c) != std::string_view::npos; }

// Each run of vowel letters makes one syllable, and the first in a word takes the stress. "Hello"
// gives e with onset h, stressed, then o with onset l, ending the word. Any character that is not
// a letter ends a word, so digits add no syllables.
std::vector<Syllable> syllables(const std::string& text) {
  std::vector<Syllable> out;
  std::string word;
  auto flush = [&out, &word]() {
    if (word.empty()) return;
    // A final e after a consonant is silent when the word has another vowel ("like").
    if (word.size() > 2 && word.back() == 'e' && !is_vowel(word[word.size() - 2]) &&
        std::any_of(word.begin(), word.end() - 2, is_vowel)) {
      word.pop_back();
    }
    char onset = 0;
    bool first = true;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = word[i];
      if (!is_vowel(c)) {
        // Keeps the first consonant of a cluster: "street" starts with s. Consonants after the
        // last vowel are dropped.
        if (onset == 0) onset = c;
        continue;
      }
      out.push_back({c, onset, first, false});
      first = false;
      onset = 0;
      while (i + 1 < word.size() && is_vowel(word[i + 1])) ++i;
    }
    if (first)
      out.push_back({'e', onset, true, false});  // a word with no vowel letter still sounds
    // Never empty here: a word without vowels has just been given a syllable.
    out.back().word_end = true;
    word.clear();
  };
  for (char c : text) {
    const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::isalpha(static_cast<unsigned char>(lc))) {
      word += lc;
    } else {
      flush();
    }
  }
  flush();
  return out;
}

// First two formants of each vowel letter: enough for the ear to hear vowels.
std::pair<double, double> formants(char vowel) {
  switch (vowel) {
    case 'a':
      return {780, 1250};
    case 'e':
      return {520, 1850};
    case 'i':
      return {320, 2300};
    case 'o':
      return {520, 880};
    case 'u':
      return {360, 900};
    // Of the letters syllables() can pass on, only y lands here.
    default:
      return {420, 2000};
  }
}

}  // namespace

Speaker::Speaker(std::string espeak_ng, std::string sox, std::filesystem::path work_dir)
    : espeak_(std::move(espeak_ng)), sox_(std::move(sox)), work_(std::move(work_dir)) {}

std::optional<Samples> Speaker::say(const std::string& text, const Delivery& how,
                                    double max_seconds) {
  if (!available()) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(work_, ec);
  // The running number gives each phrase its own files, so a failed step cannot pick up the output
  // of an earlier phrase.
  const std::string stem = (work_ / ("phrase" + std::to_string(++count_))).string();
  const std::string spoken = stem + "-spoken.wav";
  const std::string shaped = stem + "-shaped.wav";
  if (!run({espeak_, "-v", how.voice, "-s", std::to_string(how.words_per_minute), "-p",
            std::to_string(how.pitch), "-w", spoken, text})) {
    return std::nullopt;
  }
  // -R and -D keep sox repeatable, with fixed random numbers and no dither, and -G guards against
  // clipping. The output format is spelled out to give mono 16-bit samples at kRate.
  std::vector<std::string> argv = {
      sox_, "-q", "-R", "-D", "-G", spoken,           "-r",  std::to_string(kRate),
      "-b", "16", "-c", "1",  "-e", "signed-integer", shaped};
  const std::vector<std::string> fx = shaping(how);
  argv.insert(argv.end(), fx.begin(), fx.end());
  if (!run(argv)) return std::nullopt;
  std::optional<Samples> voice = read_wav(shaped);
  if (!voice || voice->empty()) return std::nullopt;
  if (seconds_of(*voice) > max_seconds) {
    // Too long for its moment on the machine: speed it up, pitch kept.
    const std::string fitted = stem + "-fitted.wav";
    // The extra 2% leaves a margin under the limit: 1.2 s into 1.0 s gives a factor of 1.224,
    // hence about 0.98 s. If this step fails, the unfitted voice stays and is limited below.
    const double factor = seconds_of(*voice) / max_seconds * 1.02;
    if (run({sox_, "-q", "-R", "-D", shaped, fitted, "tempo", "-s", std::to_string(factor)})) {
      if (std::optional<Samples> quicker = read_wav(fitted); quicker && !quicker->empty())
        voice = quicker;
    }
  }
  limit_length(*voice, max_seconds);
  return voice;
}

Samples phrase_like(const std::string& text, double max_seconds) {
  const std::vector<Syllable> parts = syllables(text);
  const bool question = text.find('?') != std::string::npos;
  const bool exclaim = text.find('!') != std::string::npos;
  double wanted = 0.0;
  for (const Syllable& s : parts) wanted += (s.stressed ? 0.17 : 0.13) + (s.word_end ? 0.04 : 0.0);
  // Shrinks the syllables to fit but never stretches them. "Hello" wants 0.17 + 0.13 + 0.04 = 0.34
  // s; with 0.25 s allowed the factor is 0.23 / 0.34, about 0.68. The floor of 0.01 avoids
  // dividing by zero when there are no syllables.
  const double squeeze = std::min(1.0, (max_seconds - 0.02) / std::max(0.01, wanted));

  Samples out;
  double at = 0.0;
  const double start_hz = exclaim ? 175.0 : 150.0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Syllable& s = parts[i];
    const double length = (s.stressed ? 0.17 : 0.13) * squeeze;
    const double progress =
        parts.size() > 1 ? static_cast<double>(i) / static_cast<double>(parts.size() - 1) : 0.0;
    // The pitch falls by a quarter over the phrase, from 150 to 112.5 Hz, and stress lifts it by
    // 8%. Within a syllable it sinks further, except at the end of a question, where it rises by
    // 35%.
    double hz = start_hz * (1.0 - 0.25 * progress) * (s.stressed ? 1.08 : 1.0);
    const bool last = i + 1 == parts.size();
    const double glide = last && question ? 1.35 : 0.92;

    if (s.onset != 0 && std::string_view("sfhzcjx").find(s.onset) != std::string_view::npos) {
      Samples hiss = tone({.wave = Wave::noise,
                           .seconds = 0.06 * squeeze,
                           .env = {0.01, 0.2, 0.01},
                           .gain = 0.25,
                           .seed = static_cast<std::uint32_t>(i + 7)});
      filter(hiss, Pass::high, 3500, 3500);
      mix(out, hiss, at);
      // Moves on by less than the hiss lasts, so the vowel starts under its tail. The seed depends
      // only on the syllable's position, so the same phrase gets the same noise each time.
      at += 0.04 * squeeze;
    } else if (s.onset != 0 && std::string_view("kptbdg").find(s.onset) != std::string_view::npos) {
      Samples burst = tone({.wave = Wave::noise,
                            .seconds = 0.015,
                            .env = {0.0005, 0.02, 0.002},
                            .gain = 0.5,
                            .seed = static_cast<std::uint32_t>(i + 11)});
      filter(burst, Pass::band, 1800, 1800, 1.0);
      mix(out, burst, at);
      at += 0.012;
    }
    Samples source = tone({.wave = Wave::saw,
                           .from_hz = hz,
                           .to_hz = hz * glide,
                           .seconds = length,
                           .env = {0.015, 2.5, 0.03},
                           .vibrato_hz = 5.5,
                           .vibrato_semitones = 0.15});
    const auto [f1, f2] = formants(s.vowel);
    // Two copies, because each band must be cut from the full saw wave; filtering one after the
    // other would leave little of either.
    Samples first = source;
    Samples second = source;
    filter(first, Pass::band, f1, f1, 5.0);
    filter(second, Pass::band, f2, f2, 7.0);
    mix(first, second, 0.0, 0.6);
    mix(out, first, at);
    at += length + (s.word_end ? 0.04 * squeeze : 0.0);
  }
  filter(out, Pass::low, 4000, 4000);
  normalise(out, -1.0);
  // As loud as the spoken call-outs, not louder: a bare buzz at full peak is shrill.
  constexpr double kSpokenRms = 0.22;
  // Only ever turns the sound down: an rms of 0.44 is halved, a quieter one is left alone. It
  // follows normalise, which would otherwise undo it.
  if (rms(out) > kSpokenRms) scale(out, kSpokenRms / rms(out));
  limit_length(out, max_seconds);
  return out;
}

}  // namespace soundgen
