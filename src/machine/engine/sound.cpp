/*
 * Resolves effect names to indexes into kEffectFiles by an exact, case-sensitive search and spells
 * tune commands as text; the header's literal constructor reaches that search, through remember,
 * only when its per-thread slot does not match.
 */
#include "machine/engine/sound.h"

#include <cstdint>
#include <stdexcept>

namespace vx {

std::optional<Effect> Effect::find(std::string_view file) {
  for (std::size_t i = 0; i < kEffectFiles.size(); ++i)
    if (kEffectFiles[i] == file) return at(i);
  return std::nullopt;
}

Effect Effect::at(std::size_t index) {
  if (index >= kEffectFiles.size())
    throw std::logic_error("no effect number " + std::to_string(index));
  Effect e;
  // Fits a byte: the check above leaves 0 to 48.
  e.index_ = static_cast<std::uint8_t>(index);
  return e;
}

Effect::Effect(std::string_view file) {
  const auto found = find(file);
  if (!found) throw std::logic_error("no such sound effect: " + std::string(file));
  index_ = found->index_;
}

std::uint8_t Effect::remember(const char* file, std::size_t size) {
  const auto address = reinterpret_cast<std::uintptr_t>(file);
  // Must hash as the inline constructor does, or it would not find the answer stored here.
  effect_detail::Remembered& slot =
      effect_detail::remembered[(address * 0x9E3779B97F4A7C15u) >> 57];
  // An unknown name throws before the assignment, so the slot keeps its earlier answer.
  slot = {file, Effect(std::string_view(file, size)).index_};
  return slot.index;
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
  // Reached only by a value outside the four enumerators.
  return {};
}

}  // namespace vx
