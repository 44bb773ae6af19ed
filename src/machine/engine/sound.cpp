#include "machine/engine/sound.h"

#include <cstdint>
#include <stdexcept>

namespace vx {
namespace {

struct Remembered {
  const char* file = nullptr;
  std::uint8_t index = 0;
};
// The rules name effects by literals, which keep their addresses; the last
// answers are remembered per thread by address (and checked against the text).
constexpr std::size_t kSlots = 128;
thread_local Remembered remembered[kSlots];

}  // namespace

std::optional<Effect> Effect::find(std::string_view file) {
  for (std::size_t i = 0; i < kEffectFiles.size(); ++i)
    if (kEffectFiles[i] == file) return at(i);
  return std::nullopt;
}

Effect Effect::at(std::size_t index) {
  if (index >= kEffectFiles.size())
    throw std::logic_error("no effect number " + std::to_string(index));
  Effect e;
  e.index_ = static_cast<std::uint8_t>(index);
  return e;
}

Effect::Effect(std::string_view file) {
  const auto found = find(file);
  if (!found) throw std::logic_error("no such sound effect: " + std::string(file));
  index_ = found->index_;
}

Effect::Effect(const char* file) {
  const auto address = reinterpret_cast<std::uintptr_t>(file);
  Remembered& slot = remembered[(address ^ (address >> 7)) % kSlots];
  if (slot.file == file && kEffectFiles[slot.index] == std::string_view(file)) {
    index_ = slot.index;
    return;
  }
  index_ = Effect(std::string_view(file)).index_;
  slot = {file, index_};
}

std::string tune_command_text(TuneCommand command, std::string_view sounds_dir) {
  switch (command) {
    case TuneCommand::Open:
      return "open \"" + std::string(sounds_dir) + "/" + std::string(kTuneFile) +
             "\" type sequencer  alias mid1";
    case TuneCommand::PlayFromStart:
      return "play mid1 from 0";
    case TuneCommand::Stop:
      return "stop mid1";
    case TuneCommand::Close:
      return "close mid1";
  }
  return {};
}

}  // namespace vx
