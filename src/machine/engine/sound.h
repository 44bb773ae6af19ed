#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Every effect the machine plays, by its file in the sounds folder.
inline constexpr std::array<std::string_view, 49> kEffectFiles = {
    "start.wav",     "like-it.wav",   "reelstop.wav", "hold1.wav",     "hold2.wav",
    "hold3.wav",     "badhold.wav",   "cancel.wav",   "okeydoke.wav",  "win.wav",
    "win2bank.wav",  "addnudge.wav",  "nudgenow.wav", "none.wav",      "ping.wav",
    "dong.wav",      "fastcash.wav",  "lucky2.wav",   "yes.wav",       "no.wav",
    "yeah.wav",      "bonus.wav",     "addtrail.wav", "trailhld.wav",  "pick.wav",
    "select.wav",    "back.wav",      "clap.wav",     "feature.wav",   "hilo.wav",
    "add.wav",       "ext_life.wav",  "boost.wav",    "skillstop.wav", "explode.wav",
    "question.wav",  "exchange.wav",  "gameover.wav", "gameover1.wav", "gameover2.wav",
    "gameover3.wav", "gameover4.wav", "jackpot.wav",  "collect.wav",   "move.wav",
    "thinice.wav",   "excelent.wav",  "shots.wav",    "reelspin.wav",
};

// The tune, in the sounds folder beside the effects.
inline constexpr std::string_view kTuneFile = "vaultrex.mid";

// One of the effects above. The rules name an effect by its file, as in
// play_sound("start.wav"); a name that is no effect is a fault in the rules
// and is refused with std::logic_error the first time it is played.
class Effect {
 public:
  inline Effect(const char* file);
  Effect(const std::string& file) : Effect(std::string_view(file)) {}
  explicit Effect(std::string_view file);
  static std::optional<Effect> find(std::string_view file);
  static Effect at(std::size_t index);

  std::size_t index() const { return index_; }
  std::string_view file() const { return kEffectFiles[index_]; }
  friend bool operator==(Effect a, Effect b) { return a.index_ == b.index_; }

 private:
  Effect() = default;
  static std::uint8_t remember(const char* file, std::size_t size);
  std::uint8_t index_ = 0;
};

namespace effect_detail {
// The rules name effects by literals, which keep their addresses; the last
// answers are remembered per thread by address (and checked against the text).
struct Remembered {
  const char* file = nullptr;
  std::uint8_t index = 0;
};
inline constexpr std::size_t kSlots = 128;  // indexed by the top 7 bits of a hash
inline thread_local Remembered remembered[kSlots];
}  // namespace effect_detail

// Inlined, so that for a literal the size and the check are constants.
inline Effect::Effect(const char* file) {
  const std::size_t size = std::char_traits<char>::length(file);
  const auto address = reinterpret_cast<std::uintptr_t>(file);
  const effect_detail::Remembered& slot =
      effect_detail::remembered[(address * 0x9E3779B97F4A7C15u) >> 57];
  const std::string_view known = kEffectFiles[slot.index];
  if (slot.file == file && known.size() == size && std::memcmp(known.data(), file, size) == 0) {
    index_ = slot.index;
    return;
  }
  index_ = remember(file, size);
}

// The four things the machine does with its tune.
enum class TuneCommand : std::uint8_t { Open, PlayFromStart, Stop, Close };

// A tune command as the machine's recordings print it: "open \"<dir>/vaultrex.mid\"
// type sequencer  alias mid1", "play mid1 from 0", "stop mid1", "close mid1".
std::string tune_command_text(TuneCommand command, std::string_view sounds_dir);

// The machine's only way to make a noise. The machine applies the sound
// setting itself, so a backend plays whatever reaches it and reports nothing
// back: a call returns at once, and a new effect replaces the one playing.
// A backend plays the files of its own sounds folder.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual void play(Effect effect) = 0;
  virtual void tune(TuneCommand command) = 0;
};

}  // namespace vx
