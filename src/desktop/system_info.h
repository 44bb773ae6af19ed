#pragma once
// The about box's System Info button on a Linux desktop: the first system
// information program of the desktops we know that is on PATH, started
// directly, with no shell and no argument.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vxd {

// Program names in the order they are tried.
std::span<const char* const> system_info_programs();

// The first of the programs found as an executable regular file in one of
// PATH's folders. Only absolute folders count: a relative one (or an empty
// entry, which means the current folder) would run whatever sits where the
// game was started from.
std::optional<std::filesystem::path> find_system_info(std::string_view path_variable);

// Finds the program on the process's PATH and starts it detached; false
// when there is none or it did not start.
bool start_system_info();

}  // namespace vxd
