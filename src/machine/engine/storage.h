#pragma once
// Where the two data files live and how they reach the disk.
//
// Loading never fails: a missing file gives the defaults, and a damaged one
// gives every item that still reads plus defaults for the rest, after the
// original has been kept aside as <name>.bad. Saving never leaves a half
// file: the bytes go to <name>.tmp in the same folder, are flushed, and the
// temporary file is renamed over the old one before the folder itself is
// flushed, so after a crash at any moment the file is either the old one or
// the new one, whole.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "machine/core/data_files.h"

namespace vx {

// The few file operations a save needs, so a test can fail any one of them
// or cut the power between two. Calls mirror their POSIX namesakes: a
// handle is a small non-negative number, -1 means failure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates the file, or empties an existing one, for writing.
  virtual int open_write(const std::filesystem::path& file) = 0;
  // Opens a folder only so that it can be flushed.
  virtual int open_dir(const std::filesystem::path& dir) = 0;
  // Writes up to size bytes; returns how many were written, or -1.
  virtual ssize_t write(int handle, const char* data, std::size_t size) = 0;
  virtual bool fsync(int handle) = 0;
  virtual bool close(int handle) = 0;
  // Replaces to by from in one step.
  virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual bool remove(const std::filesystem::path& file) = 0;
};

// The operating system's file system.
FileSystem& posix_file_system();

// Replaces target with bytes so that a crash at any point leaves either the
// old file or the new one, whole. Uses <target>.tmp as the temporary file and
// removes one left over by an earlier crash. True only when the new file and
// its name are on disk; on false the target may be either version.
bool write_file_atomically(FileSystem& fs, const std::filesystem::path& target,
                           std::string_view bytes);

// The machine's view of its saved state.
class Storage {
 public:
  virtual ~Storage() = default;
  virtual GameFile load_game() = 0;
  virtual bool save_game(const GameFile& game) = 0;
  virtual ScoreFile load_scores() = 0;
  virtual bool save_scores(const ScoreFile& scores) = 0;
};

// game.dat and hscore.dat in one folder. Loads read at most
// kMaxDataFileBytes (plus one byte to tell that a file is bigger) and never
// follow a file that is not a regular one, so a huge file, a device or a pipe
// costs nothing. A file that does not parse clean, or cannot be read, is kept
// aside as game.dat.bad / hscore.dat.bad (replacing an older one) before its
// values are used; a missing file is not bad.
class FileStorage final : public Storage {
 public:
  explicit FileStorage(std::filesystem::path dir, FileSystem& fs = posix_file_system());

  GameFile load_game() override;
  bool save_game(const GameFile& game) override;
  ScoreFile load_scores() override;
  bool save_scores(const ScoreFile& scores) override;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  FileSystem& fs_;
};

// The environment choose_data_dir looks at, passed in so tests need not
// change the process's own.
struct DataDirEnvironment {
  std::optional<std::string> vaultrex_data_dir;  // VAULTREX_DATA_DIR
  std::optional<std::string> xdg_data_home;      // XDG_DATA_HOME
  std::optional<std::string> home;               // HOME, else the user's password entry

  static DataDirEnvironment from_process();
};

// The data folder: the --data-dir value when given, else VAULTREX_DATA_DIR,
// else $XDG_DATA_HOME/vaultrex, else ~/.local/share/vaultrex (empty values
// count as unset, and a relative XDG_DATA_HOME is ignored as the XDG rules
// ask). The result is absolute and is created with its parents when missing;
// a folder that cannot be created is still returned (loads then give the
// defaults and saves report false), with the reason in *create_error.
std::filesystem::path choose_data_dir(
    std::optional<std::string> cli,
    const DataDirEnvironment& env = DataDirEnvironment::from_process(),
    std::error_code* create_error = nullptr);

// The value of "--data-dir DIR" or "--data-dir=DIR" in a command line (the
// last one wins), or nullopt. args[0] is the program name.
std::optional<std::string> find_data_dir_option(std::span<char* const> args);

}  // namespace vx
