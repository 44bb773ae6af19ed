#pragma once
#include <filesystem>
#include <optional>

#include "synth.h"

namespace soundgen {

// 16-bit mono PCM at kRate: the one format every effect is written in.
bool write_wav(const std::filesystem::path& path, const Samples& samples);

// Reads a 16-bit PCM file (channels are averaged); nullopt for anything else,
// or when its rate is not kRate.
std::optional<Samples> read_wav(const std::filesystem::path& path);

}  // namespace soundgen
