#include "machine/engine/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
    return retry(
        [&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); });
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

bool write_all(FileSystem& files, int handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = files.write(handle, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

enum class ReadState { missing, read, unreadable };

struct BoundedRead {
  ReadState state = ReadState::missing;
  std::string bytes;
};

// One byte more than the parsers look at, so they can tell a file that is
// too big. Only regular files are read: a pipe or a device behind the name
// would block or never end.
BoundedRead read_bounded(const fs::path& file) {
  BoundedRead result;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    result.state = errno == ENOENT || errno == ENOTDIR ? ReadState::missing : ReadState::unreadable;
    return result;
  }
  result.state = ReadState::unreadable;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    result.bytes.resize(kMaxDataFileBytes + 1);
    std::size_t got = 0;
    for (;;) {
      const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      got += static_cast<std::size_t>(n);
      if (n == 0 || got == result.bytes.size()) {
        result.state = ReadState::read;
        break;
      }
    }
    result.bytes.resize(got);
  }
  ::close(fd);
  return result;
}

void sync_path(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Keeps the bytes of a bad file under <name>.bad before the next save
// replaces it. A hard link does that without reading a byte, however big the
// file, and stays intact because saves replace the file by rename, never in
// place; where links are not possible the file is copied. Best effort: the
// game starts whatever happens here.
void keep_aside(const fs::path& file) {
  fs::path bad = file;
  bad += ".bad";
  fs::path tmp = bad;
  tmp += ".tmp";
  std::error_code ec;
  fs::remove(tmp, ec);
  fs::create_hard_link(file, tmp, ec);
  if (ec) {
    fs::copy_file(file, tmp, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      fs::remove(tmp, ec);
      return;
    }
  }
  sync_path(tmp);
  fs::rename(tmp, bad, ec);
  // Renaming a link onto a name of the same file does nothing and leaves tmp.
  fs::remove(tmp, ec);
  sync_path(file.parent_path().empty() ? fs::path(".") : file.parent_path());
}

template <typename Value, typename Parse>
Value load(const fs::path& file, Parse parse) {
  BoundedRead read = read_bounded(file);
  if (read.state == ReadState::missing) return Value{};
  auto parsed = parse(read.bytes);
  if (read.state != ReadState::read || !parsed.clean) keep_aside(file);
  return parsed.value;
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

bool write_file_atomically(FileSystem& files, const fs::path& target, std::string_view bytes) {
  fs::path tmp = target;
  tmp += ".tmp";
  // Usually absent; when a crash left one, it may be read-only or a link, so
  // it goes rather than being written through.
  files.remove(tmp);
  const int handle = files.open_write(tmp);
  if (handle < 0) return false;
  bool ok = write_all(files, handle, bytes) && files.fsync(handle);
  ok = files.close(handle) && ok;
  if (ok) ok = files.rename(tmp, target);
  if (!ok) {
    files.remove(tmp);
    return false;
  }
  // The rename is only certain to survive a power cut once the folder is on
  // disk too.
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const int dir_handle = files.open_dir(dir);
  if (dir_handle < 0) return false;
  const bool synced = files.fsync(dir_handle);
  return files.close(dir_handle) && synced;
}

FileStorage::FileStorage(fs::path dir, FileSystem& files) : dir_(std::move(dir)), fs_(files) {}

GameFile FileStorage::load_game() { return load<GameFile>(dir_ / "game.dat", parse_game_file); }

bool FileStorage::save_game(const GameFile& game) {
  return write_file_atomically(fs_, dir_ / "game.dat", format_game_file(game));
}

ScoreFile FileStorage::load_scores() {
  return load<ScoreFile>(dir_ / "hscore.dat", parse_score_file);
}

bool FileStorage::save_scores(const ScoreFile& scores) {
  return write_file_atomically(fs_, dir_ / "hscore.dat", format_score_file(scores));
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

std::optional<std::string> find_data_dir_option(std::span<char* const> args) {
  constexpr std::string_view kOption = "--data-dir";
  std::optional<std::string> value;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i] != nullptr ? args[i] : "";
    if (arg == kOption && i + 1 < args.size() && args[i + 1] != nullptr) {
      value = args[++i];
    } else if (arg.size() > kOption.size() && arg.starts_with(kOption) &&
               arg[kOption.size()] == '=') {
      value = std::string(arg.substr(kOption.size() + 1));
    }
  }
  return value;
}

}  // namespace vx
