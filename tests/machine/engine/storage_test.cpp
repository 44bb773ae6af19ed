#include "machine/engine/storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machine/engine/name_table.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vx-storage-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::optional<std::string> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string lines(std::initializer_list<std::string> items, const char* end = "\r\n") {
  std::string out;
  for (const auto& item : items) out += item + end;
  return out;
}

const std::string kGame = format_game_file(GameFile{});
const std::string kOlderBad = "an older bad file\n";

struct LoadCase {
  const char* what;
  const char* file;                    // the one file this case writes
  std::optional<std::string> content;  // nullopt: the file is missing
  bool bad;                            // kept aside as <file>.bad
  std::function<void(GameFile&, ScoreFile&)> expect = [](GameFile&, ScoreFile&) {};
};

std::vector<LoadCase> load_cases() {
  std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\0\x01\"\"\n\0\n", 24);
  std::string huge = lines({"5"}) + kGame.substr(kGame.find('\n') + 1);
  // Blank padding alone would read clean; a file this big is not one of ours.
  while (huge.size() < 3 * kMaxDataFileBytes) huge += "    \r\n";
  std::string overlong = std::string(5000, '1') + "\r\n7" + kGame.substr(kGame.find("\r\n80") + 4);
  overlong.replace(overlong.find("\r\n\r\n") + 2, 0, std::string(3000, 'x'));
  std::string score_lines;
  for (int i = 0; i < 10; ++i) score_lines += "0\r\n";

  return {
      {"missing game.dat", "game.dat", std::nullopt, false},
      {"empty game.dat", "game.dat", "", true},
      {"short game.dat", "game.dat", "1.5\r\n-2\r\n3", true,
       [](GameFile& g, ScoreFile&) { g.money_in = 1.5f, g.money_out = -2, g.last_win = 3; }},
      {"every number notation, a byte-order mark, LF only, no final newline", "game.dat",
       "\xEF\xBB\xBF.5\n-.25\n1E-02\n1.5e+3\n  7 \n\t-0\t\n+2\n0.10000000149011612\nanything at "
       "all\n"
       "3\n 1E+01 \n16.0\n+3\n\"off\"\n  \"no\" \n7\n\"xyz\"",
       false,
       [](GameFile& g, ScoreFile&) {
         g.money_in = 0.5f, g.money_out = -0.25f, g.last_win = 0.01f, g.hopper = 1500;
         g.cash_box = 7, g.streak_bank = -0.0f, g.win_bank = 2, g.reserve_bank = 0.1f;
         g.line9 = "anything at all", g.reel_pos[0] = 3, g.reel_pos[1] = 10, g.reel_pos[2] = 16;
         g.reel_speed = 3, g.sound_setting = "off", g.logo_flash = "no", g.led_colour = 7;
         g.currency = "xyz";
       }},
      {"each unreadable line takes its own default", "game.dat",
       lines({"abc", "81", "1,5", "0x10", "nan", "-inf", "1e39", "", "x", "32768", "-32769", "2.5",
              "++1", "on", "\"no", "7", "\"a\"b\""}),
       true, [](GameFile& g, ScoreFile&) { g.money_out = 81, g.line9 = "x", g.led_colour = 7; }},
      {"binary game.dat", "game.dat", binary, true},
      {"huge game.dat", "game.dat", huge, true, [](GameFile& g, ScoreFile&) { g.money_in = 5; }},
      {"overlong lines", "game.dat", overlong, true,
       [](GameFile& g, ScoreFile&) { g.money_out = 7; }},
      {"a line after the last item", "game.dat", kGame + "42\r\n", true},
      {"blank lines after the last item", "game.dat", kGame + "\r\n  \r\n\n", false},
      {"missing hscore.dat", "hscore.dat", std::nullopt, false},
      {"hscore.dat as older files have it", "hscore.dat",
       lines({"25", "20", "15", ".5", "0", "0", "0", "0", "0", "0", "\"ANNA           \"",
              "\"BOB            \"", "\"               \""}) +
           lines({"\"               \""}) + lines({"\"CY             \""}) +
           lines({"\"               \"", "\"               \"", "\"               \"",
                  "\"               \"", "\"               \""}),
       false,
       [](GameFile&, ScoreFile& s) {
         s.high_score[0] = 25, s.high_score[1] = 20, s.high_score[2] = 15, s.high_score[3] = 0.5f;
         s.high_name[0] = "ANNA           ", s.high_name[1] = "BOB            ";
         s.high_name[4] = "CY             ";
       }},
      {"names quoted wrongly", "hscore.dat",
       score_lines + lines({"\"O\"\"NEIL\"", "\"abc", "abc", "\"a\"b\"", "\"\"", " \"x\" ",
                            "\"tab\there\"", "\"", "", "\"" + std::string(2000, 'n') + "\""}),
       true,
       [](GameFile&, ScoreFile& s) {
         s.high_name[0] = "O\"NEIL", s.high_name[4] = "", s.high_name[5] = "x";
         s.high_name[6] = "tab here";
       }},
      {"short hscore.dat", "hscore.dat",
       lines({"3.25", "2", "1", "", "", "", "", "", "", "", "\"ME\""}), true,
       [](GameFile&, ScoreFile& s) {
         s.high_score[0] = 3.25f, s.high_score[1] = 2, s.high_score[2] = 1, s.high_name[0] = "ME";
       }},
  };
}

// Bad or missing files never stop the game: whatever reads is used, the rest
// is the reset machine's, a bad original is kept aside, and the next save
// writes a clean file that gives the same values back.
TEST(FileStorage, LoadsWhatReadsAndKeepsBadFilesAside) {
  for (const LoadCase& c : load_cases()) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = dir.path() / c.file;
    for (const char* name : {"game.dat.bad", "hscore.dat.bad"})
      write_bytes(dir.path() / name, kOlderBad);
    if (c.content) write_bytes(file, *c.content);
    GameFile want_game;
    ScoreFile want_scores;
    c.expect(want_game, want_scores);

    FileStorage storage(dir.path());
    const GameFile game = storage.load_game();
    const ScoreFile scores = storage.load_scores();
    // The text form is the shortest one per float, so equal texts are equal bits.
    EXPECT_EQ(format_game_file(game), format_game_file(want_game));
    EXPECT_EQ(game.line9, want_game.line9);
    EXPECT_EQ(format_score_file(scores), format_score_file(want_scores));
    // The player hears of a bad file once, with where the old one went.
    const auto notices = storage.take_notices();
    ASSERT_EQ(notices.size(), c.bad ? 1u : 0u);
    if (c.bad) {
      EXPECT_NE(notices[0].find((dir.path() / c.file).string() + ".bad"), std::string::npos)
          << notices[0];
    }

    const auto expect_bad_copies = [&] {
      for (const char* name : {"game.dat", "hscore.dat"}) {
        const fs::path bad = dir.path() / (std::string(name) + ".bad");
        const bool kept = c.bad && file.filename() == name;
        const auto bad_bytes = read_bytes(bad);
        ASSERT_TRUE(bad_bytes) << bad;
        EXPECT_TRUE(*bad_bytes == (kept ? *c.content : kOlderBad))
            << bad << " holds the wrong bytes";
      }
    };
    expect_bad_copies();

    ASSERT_TRUE(storage.save_game(game));
    ASSERT_TRUE(storage.save_scores(scores));
    const auto game_text = read_bytes(dir.path() / "game.dat");
    const auto score_text = read_bytes(dir.path() / "hscore.dat");
    ASSERT_TRUE(game_text && score_text);
    EXPECT_TRUE(parse_game_file(*game_text).clean);
    EXPECT_TRUE(parse_score_file(*score_text).clean);
    EXPECT_EQ(format_game_file(storage.load_game()), format_game_file(want_game));
    EXPECT_EQ(format_score_file(storage.load_scores()), format_score_file(want_scores));
    expect_bad_copies();  // a save replaces the file, never the copy
  }
}

// A file system in memory that knows what a power cut keeps: file data only
// once flushed, and names as last flushed or, as journalling file systems
// may keep them, as last changed. It fails one chosen operation, or every
// operation from a chosen one on (the power cut), and writes one byte per
// call so every byte boundary is a possible cut.
class CrashingFileSystem final : public FileSystem {
 public:
  enum class Fault { fail_one, power_cut };
  struct Inode {
    std::string data;
    std::string flushed;
  };
  using Names = std::map<std::string, std::shared_ptr<Inode>>;

  CrashingFileSystem(Fault fault, int fault_at) : fault_(fault), fault_at_(fault_at) {}

  void put_flushed(const std::string& name, const std::string& bytes) {
    live_[name] = std::make_shared<Inode>(Inode{bytes, bytes});
    flushed_names_ = live_;
  }

  // The content of a file after a power cut now, with names as flushed
  // (keep_renames false) or as changed last.
  std::optional<std::string> after_power_cut(const std::string& name, bool keep_renames) const {
    const Names& names = keep_renames ? live_ : flushed_names_;
    const auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second->flushed;
  }
  std::optional<std::string> now(const std::string& name) const {
    const auto it = live_.find(name);
    if (it == live_.end()) return std::nullopt;
    return it->second->data;
  }
  // The machine after the power comes back (renames kept: the harder case,
  // as a leftover temporary file survives too).
  void reboot() {
    for (auto& [name, inode] : live_) inode->data = inode->flushed;
    flushed_names_ = live_;
    handles_.clear();
    dead_ = false;
    fault_at_ = -1;
  }
  void heal() { fault_at_ = -1; }

  bool hit() const { return hit_op_ != nullptr; }
  const char* hit_op() const { return hit_op_ ? hit_op_ : "none"; }

  int open_write(const fs::path& file) override {
    if (!step("open_write")) return -1;
    auto& inode = live_[file.string()];
    if (inode) {
      errno = EEXIST;
      return -1;
    }
    inode = std::make_shared<Inode>();
    handles_[next_handle_] = inode;
    return next_handle_++;
  }
  int open_dir(const fs::path&) override {
    if (!step("open_dir")) return -1;
    handles_[next_handle_] = nullptr;
    return next_handle_++;
  }
  ssize_t write(int handle, const char* data, std::size_t size) override {
    if (!step("write")) return -1;
    if (size == 0) return 0;
    handles_.at(handle)->data.push_back(data[0]);
    return 1;
  }
  bool fsync(int handle) override {
    if (!step("fsync")) return false;
    const auto& inode = handles_.at(handle);
    if (inode) {
      inode->flushed = inode->data;
    } else {
      flushed_names_ = live_;
    }
    return true;
  }
  bool close(int handle) override {
    const bool ok = step("close");
    handles_.erase(handle);
    return ok;
  }
  bool rename(const fs::path& from, const fs::path& to) override {
    if (!step("rename")) return false;
    const auto it = live_.find(from.string());
    if (it == live_.end()) return false;
    live_[to.string()] = it->second;
    live_.erase(from.string());
    return true;
  }
  bool remove(const fs::path& file) override {
    if (!step("remove")) return false;
    return live_.erase(file.string()) > 0;
  }

 private:
  bool step(const char* op) {
    const int n = ops_++;
    if (dead_ || n == fault_at_) {
      if (!hit_op_) hit_op_ = op;
      errno = EIO;
      dead_ = dead_ || fault_ == Fault::power_cut;
      return false;
    }
    return true;
  }

  Fault fault_;
  int fault_at_;
  int ops_ = 0;
  bool dead_ = false;
  const char* hit_op_ = nullptr;
  Names live_, flushed_names_;
  std::map<int, std::shared_ptr<Inode>> handles_;
  int next_handle_ = 3;
};

// Cuts every save at every operation and byte: the file is always the old
// one or the new one, whole, a cut save never says it worked, a save that
// says it worked survives a power cut, and the next save after any crash
// works.
TEST(FileStorage, InterruptedSaveLeavesTheOldFileOrTheNewOneWhole) {
  using Fault = CrashingFileSystem::Fault;
  const std::string target = "/data/game.dat";
  GameFile old_game, new_game, next_game;
  new_game.money_in = 123.25f, new_game.currency = "usd";
  next_game.money_out = -4;
  const std::string old_text = format_game_file(old_game);
  const std::string new_text = format_game_file(new_game);

  for (const Fault fault : {Fault::fail_one, Fault::power_cut}) {
    for (const bool had_file : {true, false}) {
      const std::optional<std::string> old_state =
          had_file ? std::optional<std::string>(old_text) : std::nullopt;
      for (int at = 0;; ++at) {
        CrashingFileSystem files(fault, at);
        if (had_file) files.put_flushed(target, old_text);
        FileStorage storage("/data", files);
        const bool saved = storage.save_game(new_game);
        SCOPED_TRACE(testing::Message() << (fault == Fault::fail_one ? "failing" : "power cut at")
                                        << " operation " << at << " (" << files.hit_op() << "), "
                                        << (had_file ? "replacing a file" : "first save"));
        const auto old_or_new = [&](const std::optional<std::string>& content) {
          return content == old_state || content == new_text;
        };
        EXPECT_TRUE(old_or_new(files.now(target)));
        EXPECT_TRUE(old_or_new(files.after_power_cut(target, false)));
        EXPECT_TRUE(old_or_new(files.after_power_cut(target, true)));
        // Failing to clear a leftover that is usually not there is no failure.
        if (files.hit() && std::string(files.hit_op()) != "remove") {
          EXPECT_FALSE(saved);
        }
        if (saved) {
          EXPECT_EQ(files.after_power_cut(target, false), new_text);
          EXPECT_EQ(files.after_power_cut(target, true), new_text);
        }

        if (fault == Fault::power_cut) {
          files.reboot();
        } else {
          files.heal();
        }
        EXPECT_TRUE(storage.save_game(next_game));
        EXPECT_EQ(files.after_power_cut(target, false), format_game_file(next_game));

        if (!files.hit() || HasFailure()) break;
      }
    }
  }
}

TEST(FileStorage, LeftoverTempFilesAndDiskTroubleNeverStopTheGame) {
  TempDir dir;
  FileStorage storage(dir.path());
  // A crash mid-save leaves a temporary file, perhaps read-only or a link,
  // and never a damaged game.dat.
  write_bytes(dir.path() / "game.dat.tmp", "12\r\n");
  fs::permissions(dir.path() / "game.dat.tmp", fs::perms::owner_read);
  write_bytes(dir.path() / "victim", "not ours");
  fs::create_symlink(dir.path() / "victim", dir.path() / "hscore.dat.tmp");
  EXPECT_EQ(storage.load_game(), GameFile{});
  EXPECT_EQ(storage.load_scores(), ScoreFile{});
  EXPECT_FALSE(fs::exists(dir.path() / "game.dat.bad"));

  GameFile game;
  game.hopper = 99.5f;
  ScoreFile scores;
  scores.high_name[0] = "ME";
  EXPECT_TRUE(storage.save_game(game));
  EXPECT_TRUE(storage.save_scores(scores));
  EXPECT_EQ(storage.load_game(), game);
  EXPECT_EQ(storage.load_scores(), scores);
  EXPECT_FALSE(fs::exists(dir.path() / "game.dat.tmp"));
  EXPECT_FALSE(fs::exists(dir.path() / "hscore.dat.tmp"));
  EXPECT_EQ(read_bytes(dir.path() / "victim"), "not ours");  // a leftover link is not followed

  // game.dat as a folder cannot be read or replaced; the folder a plain file.
  TempDir odd;
  fs::create_directory(odd.path() / "game.dat");
  FileStorage folder_in_the_way(odd.path());
  EXPECT_EQ(folder_in_the_way.load_game(), GameFile{});
  EXPECT_FALSE(folder_in_the_way.save_game(game));
  write_bytes(odd.path() / "plain", "");
  FileStorage not_a_folder(odd.path() / "plain");
  EXPECT_EQ(not_a_folder.load_scores(), ScoreFile{});
  EXPECT_FALSE(not_a_folder.save_scores(scores));
}

// What a hostile or unlucky folder can hold at game.dat. Each case runs in a
// child process that the test kills if it has not finished within a second,
// so a load that hangs fails the test instead of hanging it. Permissions do
// not bind root, so a root test run does the child's part as "nobody".
struct Hostile {
  const char* what;
  bool needs_root;  // the case needs a file of another user
  // Makes what sits at dir/game.dat; outside is a folder elsewhere.
  std::function<void(const fs::path& dir, const fs::path& outside)> make;
  float loaded_money_in;  // what the load gives
  const char* notice;     // part of the notice, or "" for none
  bool saved;             // whether a save then works
  // After the save: the original is still there, byte for byte.
  std::function<void(const fs::path& dir, const fs::path& outside)> survived;
};

const std::string kGame555 = [] {
  GameFile g;
  g.money_in = 555;
  return format_game_file(g);
}();

std::vector<Hostile> hostile_cases() {
  const auto fifo = [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); };
  const auto root_only_file = [](const fs::path& at) {
    write_bytes(at, kGame555);
    fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
    if (::geteuid() != 0) fs::permissions(at, fs::perms::none);
  };
  return {
      {"a named pipe", false, [&](const fs::path& d, const fs::path&) { fifo(d / "game.dat"); },
       100, "is a named pipe, not a file", true,
       [](const fs::path& d, const fs::path&) { EXPECT_FALSE(fs::exists(d / "game.dat.bad")); }},
      {"a link to a named pipe", false,
       [&](const fs::path& d, const fs::path& out) {
         fifo(out / "pipe");
         fs::create_symlink(out / "pipe", d / "game.dat");
       },
       100, "is a named pipe, not a file", true,
       [](const fs::path&, const fs::path& out) { EXPECT_TRUE(fs::is_fifo(out / "pipe")); }},
      {"a folder", false,
       [](const fs::path& d, const fs::path&) {
         fs::create_directory(d / "game.dat");
         write_bytes(d / "game.dat" / "inside", "kept");
       },
       100, "is a folder, not a file", false,
       [](const fs::path& d, const fs::path&) {
         EXPECT_EQ(read_bytes(d / "game.dat" / "inside"), "kept");
       }},
      {"a file the player cannot read", false,
       [&](const fs::path& d, const fs::path&) { root_only_file(d / "game.dat"); }, 100,
       "could not be read (Permission denied)", true,
       [](const fs::path& d, const fs::path&) {
         // Read back with the test's own rights.
         fs::permissions(d / "game.dat.bad", fs::perms::owner_read);
         EXPECT_EQ(read_bytes(d / "game.dat.bad"), kGame555);
       }},
      {"another user's file in a shared folder", true,
       [&](const fs::path& d, const fs::path&) {
         root_only_file(d / "game.dat");
         fs::permissions(d, fs::perms::all | fs::perms::sticky_bit);
       },
       100, "will not be written over", false,
       [](const fs::path& d, const fs::path&) { EXPECT_EQ(read_bytes(d / "game.dat"), kGame555); }},
      {"a link to a file outside", false,
       [](const fs::path& d, const fs::path& out) {
         write_bytes(out / "elsewhere", kGame555);
         fs::create_symlink(out / "elsewhere", d / "game.dat");
       },
       555, "", true,
       [](const fs::path& d, const fs::path& out) {
         EXPECT_EQ(read_bytes(out / "elsewhere"), kGame555);
         EXPECT_FALSE(fs::is_symlink(d / "game.dat")) << "the save replaces the link, not its file";
       }},
  };
}

// The child's report: the loaded money_in, whether the save worked, the
// notices, one a line.
std::string load_and_save(const fs::path& dir) {
  FileStorage storage(dir);
  const GameFile game = storage.load_game();
  const bool saved = storage.save_game(game);
  std::string report = NameTable::format(game.money_in) + (saved ? " saved\n" : " unsaved\n");
  for (const std::string& notice : storage.take_notices()) report += notice + "\n";
  return report;
}

TEST(FileStorage, WhateverSitsAtTheFileLoadsAtOnceAndTheOriginalSurvivesASave) {
  const bool root = ::geteuid() == 0;
  for (const Hostile& c : hostile_cases()) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && !root) continue;  // only root can make another user's file
    TempDir dir, outside;
    // The child may run as another user: it must reach both folders.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(outside.path(), fs::perms::all);
    c.make(dir.path(), outside.path());
    if (HasFatalFailure()) return;

    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_fds[0]);
      if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
      const std::string report = load_and_save(dir.path());
      const bool ok =
          ::write(pipe_fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
      ::_exit(ok ? 0 : 4);
    }
    ::close(pipe_fds[1]);
    int status = 0;
    bool finished = false;
    // A load that blocks never returns; one that works returns in far less
    // than this even on a busy machine, whose disk may be slow to flush.
    for (int waited_ms = 0; waited_ms < 30000 && !finished; waited_ms += 5) {
      finished = ::waitpid(child, &status, WNOHANG) == child;
      if (!finished) ::usleep(5000);
    }
    if (!finished) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;)
      report.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    ASSERT_TRUE(finished) << "the load did not return within 30 s";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    const std::string first_line = report.substr(0, report.find('\n'));
    EXPECT_EQ(first_line, NameTable::format(c.loaded_money_in) + (c.saved ? " saved" : " unsaved"));
    const std::string notices = report.substr(first_line.size());
    if (*c.notice) {
      EXPECT_NE(notices.find(c.notice), std::string::npos) << notices;
    } else if (c.saved) {
      EXPECT_EQ(notices, "\n");
    }
    c.survived(dir.path(), outside.path());
    EXPECT_FALSE(fs::exists(dir.path() / "game.dat.tmp"));
    EXPECT_FALSE(fs::exists(dir.path() / "game.dat.bad.tmp"));
    if (c.saved) {
      const auto written = read_bytes(dir.path() / "game.dat");
      ASSERT_TRUE(written);
      EXPECT_TRUE(parse_game_file(*written).clean);
    }
    fs::permissions(dir.path(), fs::perms::owner_all);  // the sticky bit off, for the clean-up
  }
}

// A failed save says why, to the player once however often it fails again,
// and in the list of unsaved files until a save works.
TEST(FileStorage, AFailedSaveIsToldOnceWithItsReason) {
  TempDir dir;
  fs::create_directory(dir.path() / "hscore.dat");
  FileStorage storage(dir.path());
  storage.load_scores();
  EXPECT_EQ(storage.take_notices().size(), 1u);  // a folder at hscore.dat
  EXPECT_TRUE(storage.unsaved().empty()) << "nothing tried yet";
  EXPECT_FALSE(storage.save_scores(ScoreFile{}));
  EXPECT_FALSE(storage.save_scores(ScoreFile{}));
  EXPECT_TRUE(storage.save_game(GameFile{}));
  const std::string where = (dir.path() / "hscore.dat").string();
  EXPECT_EQ(storage.take_notices(),
            std::vector<std::string>{"Could not save " + where + ": Is a directory."});
  EXPECT_EQ(storage.unsaved(), std::vector<std::string>{where + ": Is a directory"});

  fs::remove(dir.path() / "hscore.dat");
  EXPECT_TRUE(storage.save_scores(ScoreFile{}));
  EXPECT_TRUE(storage.unsaved().empty());
  EXPECT_TRUE(storage.take_notices().empty());
}

TEST(FileStorage, TellsWhetherTheFolderTakesAFile) {
  TempDir dir;
  EXPECT_FALSE(FileStorage(dir.path()).check_writable());
  EXPECT_TRUE(fs::is_empty(dir.path())) << "the probe leaves nothing behind";
  write_bytes(dir.path() / "plain", "");
  EXPECT_EQ(FileStorage(dir.path() / "plain").check_writable(),
            std::make_error_code(std::errc::not_a_directory));
  EXPECT_EQ(FileStorage(dir.path() / "missing").check_writable(),
            std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST(DataDirLock, OneHolderPerFolder) {
  TempDir dir, other;
  {
    DataDirLock first(dir.path());
    EXPECT_EQ(first.state(), DataDirLock::State::held);
    EXPECT_EQ(DataDirLock(dir.path()).state(), DataDirLock::State::in_use);
    EXPECT_EQ(DataDirLock(other.path()).state(), DataDirLock::State::held);
  }
  EXPECT_EQ(DataDirLock(dir.path()).state(), DataDirLock::State::held) << "released at the end";
  const DataDirLock missing(dir.path() / "missing");
  EXPECT_EQ(missing.state(), DataDirLock::State::unavailable);
  EXPECT_EQ(missing.error(), std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST(DataDir, CommandLineThenEnvironmentThenXdgThenHome) {
  TempDir base;
  const fs::path b = base.path();
  struct Case {
    const char* what;
    std::optional<std::string> cli, vaultrex, xdg, home;
    fs::path want;
  };
  const Case cases[] = {
      {"command line first", (b / "cli/a/b").string(), (b / "env").string(), (b / "xdg").string(),
       b.string(), b / "cli/a/b"},
      {"then VAULTREX_DATA_DIR", std::nullopt, (b / "env").string(), (b / "xdg").string(),
       b.string(), b / "env"},
      {"empty values count as unset", "", "", (b / "xdg").string(), b.string(), b / "xdg/vaultrex"},
      {"a relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "rel", b.string(),
       b / ".local/share/vaultrex"},
      {"a trailing slash is dropped", (b / "slash/").string(), std::nullopt, std::nullopt,
       std::nullopt, b / "slash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec = std::make_error_code(std::errc::io_error);
    EXPECT_EQ(choose_data_dir(c.cli, {c.vaultrex, c.xdg, c.home}, &ec), c.want);
    EXPECT_FALSE(ec);
    EXPECT_TRUE(fs::is_directory(c.want));
  }

  write_bytes(b / "file", "");
  std::error_code ec;
  EXPECT_EQ(choose_data_dir((b / "file/sub").string(), {}, &ec), b / "file/sub");
  EXPECT_TRUE(ec);
}

}  // namespace
}  // namespace vx
