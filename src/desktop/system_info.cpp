/*
 * Finds a system information program on a search path and starts it. The list's order comes before
 * the path's: hardinfo2 in the last folder is taken before cpu-x in the first.
 */
#include "desktop/system_info.h"

#include <unistd.h>

#include <QProcess>
#include <QString>
#include <cstdlib>

namespace vxd {
namespace {

// The programs that show what the machine is first, the desktops' system
// monitors, which show much of it, after them.
constexpr const char* kPrograms[] = {
    "kinfocenter",  // KDE Plasma
    "hardinfo2",           "hardinfo",          "cpu-x", "lshw-gtk", "gnome-system-monitor",
    "mate-system-monitor", "xfce4-taskmanager",
};

// With the error code, a folder that cannot be read counts as not found instead of throwing.
bool executable_file(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

std::span<const char* const> system_info_programs() { return kPrograms; }

std::optional<std::filesystem::path> find_system_info(std::string_view path_variable) {
  for (const char* program : kPrograms) {
    std::string_view rest = path_variable;
    while (true) {
      const std::size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      // Empty and relative entries, which would depend on the current folder, are skipped.
      if (!folder.empty() && folder.front() == '/') {
        const std::filesystem::path file = std::filesystem::path(folder) / program;
        if (executable_file(file)) return file;
      }
      // Without a colon `folder` was the whole rest, so the last entry has been tried by now.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return std::nullopt;
}

// False when no program is found or it fails to start; once started, it outlives this process.
bool start_system_info() {
  const char* path = std::getenv("PATH");
  const auto program = find_system_info(path ? path : "");
  if (!program) return false;
  return QProcess::startDetached(QString::fromStdString(program->string()), {});
}

}  // namespace vxd
