#include "machine/engine/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vx {
namespace {

namespace fs = std::filesystem;

// A system call again for as long as a signal interrupts it.
template <typename Call>
auto retry(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  int open_write(const fs::path& file) override {
    return retry([&] {
      return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
  }
  int open_dir(const fs::path& dir) override {
    return retry([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  }
  ssize_t write(int handle, const char* data, std::size_t size) override {
    return retry([&] { return ::write(handle, data, size); });
  }
  bool fsync(int handle) override {
    return retry([&] { return ::fsync(handle); }) == 0;
  }
  // On Linux a close interrupted by a signal has still released the handle,
  // and the data was flushed before: that is not a failure.
  bool close(int handle) override { return ::close(handle) == 0 || errno == EINTR; }
  bool rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }
  bool remove(const fs::path& file) override { return ::unlink(file.c_str()) == 0; }
};

// The reason of the call that has just failed. A file system that fails
// without saying why still fails.
std::error_code failure() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

std::error_code write_all(FileSystem& files, int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    errno = 0;
    const ssize_t n = files.write(handle, bytes.data(), bytes.size());
    if (n < 0) return failure();
    // Nothing written and no reason given: the disk has no room for more.
    if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

fs::path folder_of(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

void sync_dir(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string kind_of(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

enum class Found { missing, read, not_a_file, unreadable };

struct Looked {
  Found found = Found::missing;
  std::string bytes;
  std::string kind;     // not_a_file: what is there instead
  std::error_code why;  // unreadable: the reason
};

// Reads a data file if, and only if, it is a regular file, at most one byte
// more than the parsers look at so they can tell a file that is too big.
// Nothing else is even opened: a pipe would block, a device may act on an
// open, and neither holds a saved game. The open itself cannot block either,
// should a pipe take the file's place between the look and the open.
Looked look(const fs::path& file) {
  Looked result;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    // No file there, a dangling link, or a path through a plain file.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    result.found = Found::unreadable;
    result.why = failure();
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.found = Found::not_a_file;
    result.kind = kind_of(info.st_mode);
    return result;
  }
  result.found = Found::unreadable;
  const int fd =
      retry([&] { return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
  if (fd < 0) {
    result.why = failure();
    return result;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.found = Found::not_a_file;
    result.kind = kind_of(info.st_mode);
    ::close(fd);
    return result;
  }
  result.bytes.resize(kMaxDataFileBytes + 1);
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.why = failure();
      break;
    }
    got += static_cast<std::size_t>(n);
    if (n == 0 || got == result.bytes.size()) {
      result.found = Found::read;
      break;
    }
  }
  result.bytes.resize(got);
  ::close(fd);
  return result;
}

// Keeps the bytes of a bad file under <name>.bad before the next save
// replaces it. A hard link does that without reading a byte, however big the
// file, and stays intact because saves replace the file by rename, never in
// place. Where a link is not allowed (another user's file, a file system
// without links) the file itself is moved aside: the next save writes a new
// one, and until then there is simply no file, which loads as a reset
// machine. Either way the bytes are the original ones, none copied.
std::error_code keep_aside(const fs::path& file) {
  fs::path bad = file;
  bad += ".bad";
  fs::path tmp = bad;
  tmp += ".tmp";
  ::unlink(tmp.c_str());
  std::error_code why;
  if (::link(file.c_str(), tmp.c_str()) == 0) {
    const bool renamed = ::rename(tmp.c_str(), bad.c_str()) == 0;
    if (!renamed) why = failure();
    // Renaming a link onto a name of the same file does nothing and leaves tmp.
    ::unlink(tmp.c_str());
    if (renamed) {
      sync_dir(folder_of(file));
      return {};
    }
  }
  if (::rename(file.c_str(), bad.c_str()) == 0) {
    sync_dir(folder_of(file));
    return {};
  }
  return why ? why : failure();
}

// What each file holds, in the words of the notices.
std::string what_resets(std::string_view name) {
  return name == "game.dat" ? "the meters and settings start as on a reset machine"
                            : "the high-score table starts empty";
}

bool has_text(const std::optional<std::string>& value) { return value && !value->empty(); }

std::optional<std::string> env_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> password_home() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

}  // namespace

FileSystem& posix_file_system() {
  static PosixFileSystem instance;
  return instance;
}

std::error_code write_file_atomically(FileSystem& files, const fs::path& target,
                                      std::string_view bytes) {
  fs::path tmp = target;
  tmp += ".tmp";
  // Usually absent; when a crash left one, it may be read-only or a link, so
  // it goes rather than being written through.
  files.remove(tmp);
  errno = 0;
  const int handle = files.open_write(tmp);
  if (handle < 0) return failure();
  std::error_code why = write_all(files, handle, bytes);
  errno = 0;
  if (!why && !files.fsync(handle)) why = failure();
  errno = 0;
  if (!files.close(handle) && !why) why = failure();
  errno = 0;
  if (!why && !files.rename(tmp, target)) why = failure();
  if (why) {
    files.remove(tmp);
    return why;
  }
  // The rename is only certain to survive a power cut once the folder is on
  // disk too.
  errno = 0;
  const int dir_handle = files.open_dir(folder_of(target));
  if (dir_handle < 0) return failure();
  errno = 0;
  if (!files.fsync(dir_handle)) why = failure();
  errno = 0;
  if (!files.close(dir_handle) && !why) why = failure();
  return why;
}

FileStorage::FileStorage(fs::path dir, FileSystem& files) : dir_(std::move(dir)), fs_(files) {}

template <typename Value, typename Parse>
Value FileStorage::load(Slot& slot, Parse parse) {
  const fs::path file = dir_ / slot.name;
  const std::string where = file.string();
  slot.keep_as_is = false;
  Looked found = look(file);
  if (found.found == Found::missing) return Value{};
  if (found.found == Found::not_a_file) {
    notices_.push_back(where + " is " + found.kind + ", not a file: it was not read, and " +
                       what_resets(slot.name) + ".");
    return Value{};
  }
  Value value{};
  std::string trouble;
  if (found.found == Found::unreadable) {
    trouble =
        where + " could not be read (" + found.why.message() + "), so " + what_resets(slot.name);
  } else {
    auto parsed = parse(found.bytes);
    value = std::move(parsed.value);
    if (parsed.clean) return value;
    trouble = where + " is damaged: what still reads is used, and the rest is reset";
  }
  if (const std::error_code why = keep_aside(file)) {
    slot.keep_as_is = true;
    notices_.push_back(trouble + ". It could not be kept aside (" + why.message() +
                       "), so it is left as it is and will not be written over.");
  } else {
    notices_.push_back(trouble + ". The file as it was is kept as " + where + ".bad.");
  }
  return value;
}

bool FileStorage::save(Slot& slot, std::string_view bytes) {
  const fs::path file = dir_ / slot.name;
  std::string why;
  if (slot.keep_as_is) {
    why = "it could not be read or kept aside, so it is left as it was";
  } else if (const std::error_code ec = write_file_atomically(fs_, file, bytes)) {
    why = ec.message();
  }
  if (why.empty()) {
    slot.save_failure.clear();
    return true;
  }
  if (slot.save_failure.empty())
    notices_.push_back("Could not save " + file.string() + ": " + why + ".");
  slot.save_failure = why;
  return false;
}

GameFile FileStorage::load_game() { return load<GameFile>(game_, parse_game_file); }

bool FileStorage::save_game(const GameFile& game) { return save(game_, format_game_file(game)); }

ScoreFile FileStorage::load_scores() { return load<ScoreFile>(scores_, parse_score_file); }

bool FileStorage::save_scores(const ScoreFile& scores) {
  return save(scores_, format_score_file(scores));
}

std::vector<std::string> FileStorage::take_notices() { return std::exchange(notices_, {}); }

std::vector<std::string> FileStorage::unsaved() const {
  std::vector<std::string> out;
  for (const Slot* slot : {&game_, &scores_})
    if (!slot->save_failure.empty())
      out.push_back((dir_ / slot->name).string() + ": " + slot->save_failure);
  return out;
}

std::error_code FileStorage::check_writable() {
  const fs::path probe = dir_ / "game.dat.tmp";
  fs_.remove(probe);
  errno = 0;
  const int handle = fs_.open_write(probe);
  if (handle < 0) return failure();
  // A byte, so that a disk already full says so now.
  std::error_code why = write_all(fs_, handle, "\n");
  fs_.close(handle);
  fs_.remove(probe);
  return why;
}

DataDirLock::DataDirLock(const fs::path& dir) {
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = failure();
    return;
  }
  if (retry([&] { return ::flock(fd_, LOCK_EX | LOCK_NB); }) == 0) {
    state_ = State::held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::in_use : State::unavailable;
  error_ = failure();
  ::close(fd_);
  fd_ = -1;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataDirEnvironment DataDirEnvironment::from_process() {
  DataDirEnvironment env;
  env.vaultrex_data_dir = env_value("VAULTREX_DATA_DIR");
  env.xdg_data_home = env_value("XDG_DATA_HOME");
  env.home = env_value("HOME");
  if (!has_text(env.home)) env.home = password_home();
  return env;
}

fs::path choose_data_dir(std::optional<std::string> cli, const DataDirEnvironment& env,
                         std::error_code* create_error) {
  fs::path dir;
  if (has_text(cli)) {
    dir = *cli;
  } else if (has_text(env.vaultrex_data_dir)) {
    dir = *env.vaultrex_data_dir;
  } else if (has_text(env.xdg_data_home) && fs::path(*env.xdg_data_home).is_absolute()) {
    dir = fs::path(*env.xdg_data_home) / "vaultrex";
  } else if (has_text(env.home)) {
    dir = fs::path(*env.home) / ".local" / "share" / "vaultrex";
  } else {
    // No home at all: the folder the program runs from, as on the cabinet.
    dir = ".";
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(dir, ec);
  if (!ec) dir = absolute.lexically_normal();
  if (!dir.has_filename() && dir.has_relative_path()) dir = dir.parent_path();  // "a/b/" -> "a/b"
  ec.clear();
  fs::create_directories(dir, ec);
  if (create_error != nullptr) *create_error = ec;
  return dir;
}

}  // namespace vx
