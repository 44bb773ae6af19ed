/*
 * Tries three fixed places for the sounds in order, first relative to the program, then the
 * install path, then the build path.
 */
#include "desktop/paths.h"

namespace vxd {

std::filesystem::path find_sounds_dir(const std::filesystem::path& program_dir) {
  namespace fs = std::filesystem;
  const fs::path candidates[] = {
      program_dir / ".." / "share" / "vaultrex" / "sounds",
      fs::path(VAULTREX_INSTALL_DATA_DIR) / "sounds",
      fs::path(VAULTREX_BUILD_DATA_DIR) / "sounds",
  };
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec);
  // With no folder found, the build path is returned unchecked, so the result may name a folder
  // that does not exist.
  return candidates[2];
}

}  // namespace vxd
