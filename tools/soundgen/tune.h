#pragma once
#include <filesystem>

namespace soundgen {

// Writes the feature board's tune as a standard MIDI file (format 1):
// melody, a bell double, off-beat piano, bouncing bass and drums on channel 10.
// Returns the tune's length in seconds, or a negative value when writing failed.
double write_tune(const std::filesystem::path& path);

}  // namespace soundgen
