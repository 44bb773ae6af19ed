#pragma once
// Where the two data files live and how they reach the disk.
//
// Loading never fails and never waits: a missing file gives the defaults, and
// a damaged or unreadable one gives every item that still reads plus
// defaults for the rest, after the original has been kept aside as
// <name>.bad. Only regular files are read or kept aside; a pipe, a device or
// a folder at the file's name is left alone. Saving never leaves a half
// file: the bytes go to <name>.tmp in the same folder, are flushed, and the
// temporary file is renamed over the old one before the folder itself is
// flushed, so after a crash at any moment the file is either the old one or
// the new one, whole.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "machine/core/data_files.h"

namespace vx {

// The few file operations a save needs, so a test can fail any one of them
// or cut the power between two. Calls mirror their POSIX namesakes: a
// handle is a small non-negative number, -1 means failure, and errno then
// says why.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates a new file for writing; fails when anything has the name already,
  // so a link or a pipe left there is never written through.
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
// removes one left over by an earlier crash. No error only when the new file
// and its name are on disk; after an error the target may be either version.
std::error_code write_file_atomically(FileSystem& fs, const std::filesystem::path& target,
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
// kMaxDataFileBytes (plus one byte to tell that a file is bigger) and open
// nothing in a way that can block. A regular file that does not parse clean,
// or cannot be read at all, is kept aside as game.dat.bad / hscore.dat.bad
// (replacing an older one) before its values are used; when even that is not
// possible the file is never written over. Whatever the player should hear
// about (a file reset, kept aside or in the way, a save that failed) is
// collected as notices, each said once.
class FileStorage final : public Storage {
 public:
  explicit FileStorage(std::filesystem::path dir, FileSystem& fs = posix_file_system());

  GameFile load_game() override;
  bool save_game(const GameFile& game) override;
  ScoreFile load_scores() override;
  bool save_scores(const ScoreFile& scores) override;

  const std::filesystem::path& dir() const { return dir_; }

  // What happened since the last call that the player should be told, in
  // sentences; a save that keeps failing is told only the first time.
  std::vector<std::string> take_notices();
  // For each file whose latest save failed, the file and the reason; empty
  // when every save so far worked (or none was tried).
  std::vector<std::string> unsaved() const;
  // Whether a new file can be written in the folder, tried with the
  // temporary file's name; the reason when not.
  std::error_code check_writable();

 private:
  struct Slot {
    explicit Slot(const char* file) : name(file) {}
    const char* name;
    // Set when a file that did not read could not be kept aside either: it
    // is then left as it is for good.
    bool keep_as_is = false;
    std::string save_failure;  // empty: the latest save worked
  };
  template <typename Value, typename Parse>
  Value load(Slot& slot, Parse parse);
  bool save(Slot& slot, std::string_view bytes);

  std::filesystem::path dir_;
  FileSystem& fs_;
  Slot game_{"game.dat"}, scores_{"hscore.dat"};
  std::vector<std::string> notices_;
};

// One running program per data folder: an advisory lock on the folder, held
// for as long as this object lives and released by the system when the
// program ends however it ends.
class DataDirLock {
 public:
  enum class State { held, in_use, unavailable };
  explicit DataDirLock(const std::filesystem::path& dir);
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();

  State state() const { return state_; }
  // Why the lock could not be taken when unavailable (the folder cannot be
  // opened, say); the program then runs without one.
  const std::error_code& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
  std::error_code error_;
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

}  // namespace vx
