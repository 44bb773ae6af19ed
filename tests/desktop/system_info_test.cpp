/*
 * Checks which program find_system_info picks for a given PATH. Each case lays out small files in
 * a temporary folder, puts that folder into its PATH text, runs the search from inside it and
 * compares the result with the expected file or with nothing.
 */
#include "desktop/system_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vxd {
namespace {

namespace fs = std::filesystem;

struct Entry {
  const char* folder;  // under the test's own folder
  const char* program;
  bool executable = true;
  // When set, the program's name becomes a folder and executable is ignored.
  bool directory = false;
};

struct FinderCase {
  const char* name;
  std::vector<Entry> files;
  const char* path;   // PATH, with @ for the test's own folder
  const char* found;  // folder/program under the test's own folder, or ""
};

TEST(SystemInfo, FindsTheFirstProgramOfTheListInAnAbsoluteFolderOfPath) {
  // In list_order_beats_path_order, folder a comes first in PATH, yet its gnome-system-monitor
  // loses to kinfocenter in b.
  const FinderCase cases[] = {
      {"none", {}, "@/a:@/b", ""},
      {"empty_path", {{"a", "kinfocenter"}}, "", ""},
      {"one", {{"b", "kinfocenter"}}, "@/a:@/b", "b/kinfocenter"},
      {"first_folder_wins",
       {{"a", "kinfocenter"}, {"b", "kinfocenter"}},
       "@/b:@/a",
       "b/kinfocenter"},
      {"list_order_beats_path_order",
       {{"a", "gnome-system-monitor"}, {"b", "kinfocenter"}},
       "@/a:@/b",
       "b/kinfocenter"},
      {"not_executable",
       {{"a", "kinfocenter", false}, {"b", "gnome-system-monitor"}},
       "@/a:@/b",
       "b/gnome-system-monitor"},
      {"a_directory_is_no_program", {{"a", "kinfocenter", true, true}}, "@/a", ""},
      {"relative_folder_skipped", {{"a", "kinfocenter"}}, "a:./a", ""},
      {"empty_entries_skipped", {{"a", "hardinfo"}}, "::@/a:", "a/hardinfo"},
  };
  const fs::path root =
      fs::temp_directory_path() / ("vaultrex-sysinfo-test-" + std::to_string(getpid()));
  for (const FinderCase& c : cases) {
    // Clears what the previous case left, so that its programs cannot be found again.
    fs::remove_all(root);
    for (const Entry& e : c.files) {
      const fs::path file = root / e.folder / e.program;
      fs::create_directories(file.parent_path());
      if (e.directory) {
        fs::create_directories(file);
        continue;
      }
      std::ofstream(file) << "#!/bin/sh\n";
      ::chmod(file.c_str(), e.executable ? 0755 : 0644);
    }
    std::string path = c.path;
    // Turns "@/a:@/b" into two absolute folders under root.
    for (std::size_t at; (at = path.find('@')) != std::string::npos;)
      path.replace(at, 1, root.string());
    // Relative folders are looked up from the test's own folder, where they exist.
    const fs::path before = fs::current_path();
    // A case without files has not created root yet, and entering a missing folder would throw.
    fs::create_directories(root);
    fs::current_path(root);
    const auto found = find_system_info(path);
    // Restored before the checks, since a failed ASSERT_TRUE leaves the test at once.
    fs::current_path(before);
    if (*c.found == '\0') {
      // The message is built only on failure, when found does hold a path.
      EXPECT_FALSE(found) << c.name << ": " << found->string();
    } else {
      ASSERT_TRUE(found) << c.name;
      EXPECT_EQ(*found, root / c.found) << c.name;
    }
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace vxd
