/*
 * Turns fuzz bytes into one scenario on a real disk: something sits in a data file's place, the
 * file is loaded, changed and saved, and one file operation may fail on the way. The first bytes
 * choose the scenario and the rest become the file's contents. After the load and again after the
 * save, the folder, the notices and a second folder outside are compared with what the scenario
 * allows. The first mismatch is returned as text, and an empty text means that none was found.
 */
#include "fuzz/storage_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <vector>

#include "machine/core/data_files.h"
#include "machine/engine/storage.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// The fuzz byte is reduced modulo kKinds and cast to this type, so the count below must match the
// enumerators.
enum class Kind { file, unreadable, missing, pipe, folder, link_to_file, link_to_pipe, dangling };
constexpr int kKinds = 8;

// The operating system's file system with one operation failing, as a full
// disk, a broken disk or a permission would fail it.
class FailingFileSystem final : public FileSystem {
 public:
  FailingFileSystem(int fail_at, int error) : fail_at_(fail_at), error_(error) {}
  int open_write(const fs::path& file) override {
    return fails() ? -1 : posix_file_system().open_write(file);
  }
  int open_dir(const fs::path& dir) override {
    return fails() ? -1 : posix_file_system().open_dir(dir);
  }
  ssize_t write(int handle, const char* data, std::size_t size) override {
    return fails() ? -1 : posix_file_system().write(handle, data, size);
  }
  bool fsync(int handle) override { return !fails() && posix_file_system().fsync(handle); }
  bool close(int handle) override {
    // The handle is released whatever close reports.
    const bool failing = fails();
    // The real close runs even when a failure is due, or handles would leak over many fuzz runs.
    // errno is set afterwards because that close may change it.
    const bool closed = posix_file_system().close(handle);
    if (failing) errno = error_;
    return !failing && closed;
  }
  bool rename(const fs::path& from, const fs::path& to) override {
    return !fails() && posix_file_system().rename(from, to);
  }
  bool remove(const fs::path& file) override {
    if (fails()) {
      failed_remove_ = true;
      return false;
    }
    return posix_file_system().remove(file);
  }
  bool failed() const { return failed_; }
  // The failure hit a removal: a failed save's clean-up may then leave its
  // temporary file, which the next save clears first.
  bool failed_remove() const { return failed_remove_; }

 private:
  bool fails() {
    // Operations are numbered from zero across all methods, and just one fails: with fail_at_ 2
    // the third call fails and the fourth goes through.
    if (ops_++ != fail_at_) return false;
    failed_ = true;
    errno = error_;
    return true;
  }
  int fail_at_;
  int error_;
  int ops_ = 0;
  bool failed_ = false;
  bool failed_remove_ = false;
};

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "vx-storage-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself. On failure path_ stays empty, which
    // check_file tests before it uses the folder.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  // A copy would have the same folder removed by two destructors, the first while the other object
  // still uses it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::optional<std::string> bytes_of(const fs::path& file) {
  std::error_code ec;
  // This follows links, so a link to a file yields the target's bytes. A pipe is turned away
  // before the open, which would wait for a writer.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// What sits at a name: the bytes of a regular file, or the kind of anything else.
std::string state_of(const fs::path& at) {
  std::error_code ec;
  // The link itself is looked at, not its target, so a link replaced by a file shows up as a
  // change.
  const fs::file_status status = fs::symlink_status(at, ec);
  if (ec || status.type() == fs::file_type::not_found) return "missing";
  if (status.type() == fs::file_type::symlink)
    return "link to " + fs::read_symlink(at, ec).string();
  if (status.type() == fs::file_type::directory) return "folder";
  if (status.type() == fs::file_type::fifo) return "pipe";
  // An unreadable file is made readable to get at its bytes, and that permission stays on disk
  // after the call.
  fs::permissions(at, fs::perms::owner_read, fs::perm_options::add, ec);
  const auto bytes = bytes_of(at);
  return bytes ? "file " + *bytes : "unreadable";
}

bool contains(const std::vector<std::string>& notices, std::string_view part) {
  for (const std::string& n : notices)
    if (n.find(part) != std::string::npos) return true;
  return false;
}

template <typename Value>
std::string text_of(const Value& v) {
  if constexpr (std::is_same_v<Value, GameFile>) {
    // The formatted text has no line9, so it is added here; otherwise a load that got it wrong
    // would pass.
    return format_game_file(v) + "|" + v.line9;
  } else {
    return format_score_file(v);
  }
}

// The load and the save of one file, with Value its contents.
template <typename Value, typename Load, typename Save, typename Parse>
std::string check_file(const char* name, Kind kind, const std::string& content, int fail_at,
                       int error, Load load, Save save, Parse parse, Value (*changed)(Value)) {
  // Link targets live in the second folder, so a write that follows a link can be told from one
  // that replaces it.
  Scratch dir, outside;
  if (dir.path().empty() || outside.path().empty()) return {};  // no room to work: nothing to check
  const fs::path at = dir.path() / name;
  const fs::path elsewhere = outside.path() / "elsewhere";
  const auto write = [](const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  };
  switch (kind) {
    case Kind::file:
    case Kind::unreadable:
      write(at, content);
      if (kind == Kind::unreadable) fs::permissions(at, fs::perms::none);
      break;
    case Kind::missing:
      break;
    case Kind::pipe:
      ::mkfifo(at.c_str(), 0666);
      break;
    case Kind::folder:
      fs::create_directory(at);
      write(at / "inside", content);
      break;
    case Kind::link_to_file:
      write(elsewhere, content);
      fs::create_symlink(elsewhere, at);
      break;
    case Kind::link_to_pipe:
      ::mkfifo(elsewhere.c_str(), 0666);
      fs::create_symlink(elsewhere, at);
      break;
    case Kind::dangling:
      fs::create_symlink(outside.path() / "nothing", at);
      break;
  }
  // For kinds that put nothing there this is "missing", and the later comparisons then prove that
  // nothing was created.
  const std::string outside_before = state_of(elsewhere);
  const std::string folder_before = bytes_of(at / "inside").value_or("");

  // One object serves both the load and the save, so its count of operations runs on from one to
  // the other.
  FailingFileSystem files(fail_at, error);
  FileStorage storage(dir.path(), files);
  const Value got = load(storage);
  const std::vector<std::string> notices = storage.take_notices();
  const fs::path bad = dir.path() / (std::string(name) + ".bad");

  const bool readable = kind == Kind::file || kind == Kind::link_to_file;
  const bool not_a_file = kind == Kind::pipe || kind == Kind::folder || kind == Kind::link_to_pipe;
  // A missing file, a dangling link, an unreadable file and anything that is not a file must all
  // load as the default values; only the readable kinds are parsed for their expectation.
  Value want{};
  bool clean = true;
  if (readable) {
    auto parsed = parse(content);
    want = parsed.value;
    clean = parsed.clean;
  } else if (kind == Kind::unreadable) {
    clean = false;
  }
  if (text_of(got) != text_of(want)) return "the load gave other values than the file holds";
  if (not_a_file) {
    if (notices.size() != 1 || !contains(notices, "not a file"))
      return "what is not a file was not told as such";
    if (fs::exists(fs::symlink_status(bad))) return "what is not a file was kept aside";
  } else if (clean) {
    if (!notices.empty()) return "a clean or missing file was told about";
    if (fs::exists(fs::symlink_status(bad))) return "a clean or missing file was kept aside";
  } else {
    if (notices.size() != 1 || !contains(notices, ".bad"))
      return "a bad file was not told with where it went";
    std::error_code ec;
    // A file moved aside may still carry its lack of read permission, which would make the
    // comparison below fail.
    fs::permissions(bad, fs::perms::owner_read, fs::perm_options::add, ec);
    if (bytes_of(bad) != content) return "the kept copy is not the file byte for byte";
  }
  if (state_of(elsewhere) != outside_before) return "the load touched a file elsewhere";

  // The save of something new, so the old and the new file can be told apart.
  const Value next = changed(got);
  // Taken after the load, since a bad file has been moved aside by then and the name may be empty.
  const std::string middle = state_of(at);
  const bool saved = save(storage, next);
  const std::string after = state_of(at);
  const auto written = bytes_of(at);
  // The contents decide, not the save's result: a save may report failure with the new file
  // already in place, and that is accepted below. What is refused is a third state, neither old
  // nor new.
  const bool is_new =
      written && text_of(parse(*written).value) == text_of(next) && parse(*written).clean;
  if (saved && !is_new) return "a save that worked did not leave the new file";
  if (!saved && !is_new && after != middle) return "a failed save left neither file";
  if (!saved && (storage.unsaved().empty() || !contains(storage.take_notices(), "Could not save")))
    return "a failed save was not told";
  if (saved && !storage.unsaved().empty()) return "a save that worked is still listed unsaved";
  if (kind == Kind::folder && (saved || bytes_of(at / "inside") != folder_before))
    return "a folder in the file's place was written over";
  // Only the injected failure or a folder in the way excuses a failed save; a pipe, a link or an
  // unreadable file must be replaced.
  if (!saved && !files.failed() && kind != Kind::folder) return "a save failed for no reason";
  if (state_of(elsewhere) != outside_before) return "the save touched a file elsewhere";
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".tmp" && !files.failed_remove())
      return "a temporary file was left behind";
  }
  if (saved) {
    // A fresh storage without the failing file system shows that the values come from the disk and
    // not from memory.
    FileStorage again(dir.path());
    if (text_of(load(again)) != text_of(next) || !again.take_notices().empty())
      return "a saved file did not load back clean";
  }
  return {};
}

GameFile changed_game(GameFile g) {
  // A large amount can absorb the quarter when rounded back to float, as 16777216 does, so the
  // reel speed below is what guarantees a difference.
  g.money_in = static_cast<float>(static_cast<double>(g.money_in) + 0.25);
  if (g.money_in == 0.0f) g.money_in = 1.0f;
  g.line9.clear();  // never written
  g.reel_speed = static_cast<std::int16_t>(g.reel_speed == 2 ? 3 : 2);
  return g;
}

ScoreFile changed_scores(ScoreFile s) {
  s.high_name[0] = s.high_name[0] == "FUZZ" ? "ZZUF" : "FUZZ";
  return s;
}

}  // namespace

std::string check_storage(std::string_view input) {
  // Byte 0 picks the kind, byte 1 the failing operation and its error, byte 2 the file and its
  // size; contents start at byte 3 and may be empty.
  if (input.size() < 3) return {};
  const auto control = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
  auto kind = static_cast<Kind>(control(0) % kKinds);
  // Permissions do not bind root: there, a file that cannot be read is one
  // that can.
  if (kind == Kind::unreadable && ::geteuid() == 0) kind = Kind::file;
  // Nine operations make a save; past them nothing fails.
  const int fail_at = control(1) % 12;
  static constexpr int kErrors[] = {ENOSPC, EIO, EACCES};
  // The upper half of the byte picks the error: 0x25 is 37, so operation 37 % 12 = 1, the second,
  // fails with kErrors[2], EACCES.
  const int error = kErrors[(control(1) >> 4) % 3];
  std::string content(input.substr(3));
  // Whole copies are appended until the limit is passed. Empty contents need a piece of their own,
  // or the loop would never end.
  if (control(2) & 2) {
    // Past the limit the readers look at, however short the input.
    const std::string piece = content.empty() ? std::string("\r\n") : content;
    while (content.size() <= kMaxDataFileBytes) content += piece;
  }
  // Independent of the size bit: 3 gives an oversized hscore.dat, 2 an oversized game.dat.
  if (control(2) & 1) {
    return check_file<ScoreFile>(
        "hscore.dat", kind, content, fail_at, error, [](FileStorage& s) { return s.load_scores(); },
        [](FileStorage& s, const ScoreFile& v) { return s.save_scores(v); }, parse_score_file,
        &changed_scores);
  }
  return check_file<GameFile>(
      "game.dat", kind, content, fail_at, error, [](FileStorage& s) { return s.load_game(); },
      [](FileStorage& s, const GameFile& v) { return s.save_game(v); }, parse_game_file,
      &changed_game);
}

}  // namespace vx
