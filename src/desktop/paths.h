#pragma once
#include <filesystem>

namespace vxd {

// The sounds folder: beside the program's installed data, or in the build
// tree when the program runs from there; never the current directory.
std::filesystem::path find_sounds_dir(const std::filesystem::path& program_dir);

}  // namespace vxd
