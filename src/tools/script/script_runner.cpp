/*
 * Carries out a script line by line against one running machine and answers through two streams
 * and an exit status. run_file opens the script and hands it to run, which reads lines of bounded
 * length and passes each to run_line; that cuts the comment, splits off the command word and acts
 * on the machine or its name table. A status of -1 from run_line means go on, and any other ends
 * the script. The machine is given pointers to the sound recorder and the storage, so both are set
 * up before it and must outlive it.
 */
#include "tools/script/script_runner.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "machine/core/keys.h"
#include "machine/engine/storage.h"

namespace vx {
namespace {

// Splits off the first word; the rest keeps its inner spaces.
std::pair<std::string, std::string> split_word(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {"", ""};
  std::size_t b = s.find_first_of(" \t", a);
  if (b == std::string::npos) return {s.substr(a), ""};
  // For "  set a  b " the result is "set" and "a  b": the blanks before the rest go here, those
  // after it in the loop below.
  std::size_t c = s.find_first_not_of(" \t", b);
  std::string rest = c == std::string::npos ? "" : s.substr(c);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
    rest.pop_back();
  return {s.substr(a, b - a), rest};
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

// The line without its comment; a # inside a quoted text is part of the text.
std::string strip_comment(const std::string& line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Within quotes a backslash shields the next character, so the line type "a\"#b" # note is cut
    // at its second #, not its first.
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  // A quote that is never closed also ends here, with any # after it kept.
  return line;
}

// A text as it may go to a terminal: control characters as \xHH.
std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // A plain char may be signed; bytes from 0x80 up would then be negative, pass as control
    // characters and index kHex out of range. As unsigned values they go through unchanged, which
    // keeps UTF-8 text whole.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// The number must fill the whole text. from_chars skips no leading blank, takes no plus sign and
// stops at the first foreign character, so "12x", "+5" and an empty text give nothing, as does a
// value too large for T.
template <typename T>
std::optional<T> parse_whole(const std::string& s) {
  T v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err, Options options)
    : out_(out), err_(err) {
  Machine::Services services;
  services.sound = &sound_;
  services.sounds_dir = options.sounds_dir;
  // The recorder was built with its default folder, but needs the machine's one to put tune
  // commands into text.
  sound_.set_sounds_dir(options.sounds_dir);
  if (options.data_dir) {
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(*options.data_dir, ec);
    storage_ = std::make_unique<FileStorage>(*options.data_dir);
    services.storage = storage_.get();
  }
  machine_ = std::make_unique<Machine>(services);
  // The value is worked out at each read rather than bound to a field, so it follows the draws as
  // they are queued and taken.
  machine_->names.add(
      "draws.pending",
      NameTable::Custom{[this] { return std::to_string(machine_->random.pending()); }, {}});
  machine_->start();
  // Notices from building and starting the machine come out before the first script line runs.
  report_storage();
}

void ScriptRunner::report_storage() {
  if (!storage_) return;
  for (const std::string& notice : storage_->take_notices())
    err_ << "vaultrex-script: " << printable(notice) << "\n";
}

// Defined here because the header only declares FileStorage, and unique_ptr needs the full type to
// delete it.
ScriptRunner::~ScriptRunner() = default;

std::optional<int> ScriptRunner::key_code(const std::string& key) {
  if (key == "space") return keys::kSpace;
  if (key == "enter") return keys::kEnter;
  if (key == "backspace") return keys::kBackspace;
  if (key == "esc") return keys::kEscape;
  if (key == "c") return keys::kC;
  if (key == "f1") return keys::kF1;
  // Tested before the plain number below, so "5" is the digit key k0 + 5 and not code 5; "05" is
  // too long for this test and does mean code 5.
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return keys::k0 + (key[0] - '0');
  if (key.size() == 3 && key.rfind("kp", 0) == 0 && key[2] >= '0' && key[2] <= '9')
    return keys::kPad0 + (key[2] - '0');
  if (auto code = parse_whole<int>(key); code && *code >= 0 && *code <= 255) return code;
  return std::nullopt;
}

// Messages repeat what the script said, and a script can say anything.
int ScriptRunner::fail(int status, int line_no, const std::string& message) {
  err_ << "line " << line_no << ": " << printable(message) << "\n";
  return status;
}

std::string ScriptRunner::dump() const {
  std::string text;
  for (const auto& [name, ref] : machine_->names.all())
    text += name + "=" + *machine_->names.get(name) + "\n";
  return text;
}

int ScriptRunner::run(std::istream& script) {
  // getline stores one character less than the buffer holds, so 65,538 bytes take a line of 65,536
  // and its CR. A line of 65,537 without a CR also fits and is refused by the length test below; a
  // longer one sets the fail bit.
  std::vector<char> buffer(kMaxLineBytes + 2);
  int line_no = 0;
  for (;;) {
    // Room for the longest line, its CR and one byte more to tell a longer one.
    script.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(script.gcount());
    if (script.bad()) return fail(2, line_no + 1, "the script cannot be read");
    if (script.fail()) {
      // A blank line does not end the script, since its line feed is counted and the read
      // succeeds.
      if (got == 0) break;  // the end
      return fail(2, line_no + 1,
                  "longer than " + std::to_string(kMaxLineBytes) + " bytes: not a script line");
    }
    // Counted only once the line is in, which is why the failures above report line_no + 1.
    ++line_no;
    // gcount counts the line feed too, unless the last line has none.
    std::string line(buffer.data(), script.eof() ? got : got - 1);
    if (line.size() - (line.ends_with('\r') ? 1 : 0) > kMaxLineBytes)
      return fail(2, line_no,
                  "longer than " + std::to_string(kMaxLineBytes) + " bytes: not a script line");
    const int status = run_line(line, line_no);
    // Called before the status is looked at, so the notices appear even when this line ends the
    // script.
    report_storage();
    if (status >= 0) return status;
    if (script.eof()) break;
  }
  out_.flush();
  return 0;
}

int ScriptRunner::run_file(const std::filesystem::path& script) {
  // A folder opens like a file and then reads as nothing at all, which would
  // pass for an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(script, ec))
    return fail(2, 1, script.string() + " is a folder, not a script");
  // Binary mode leaves line ends as they are on every platform; run_line takes off the CR.
  std::ifstream file(script, std::ios::binary);
  if (!file) return fail(2, 1, "cannot open " + script.string());
  return run(file);
}

int ScriptRunner::run_line(const std::string& raw, int line_no) {
  // Scripts saved on Windows end their lines with CR LF, and some editors
  // open a file with a byte-order mark; neither is part of a command.
  std::string_view line = raw;
  if (line_no == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  if (line.ends_with('\r')) line.remove_suffix(1);
  // The comment goes before the split, so a line with nothing but a comment has an empty command
  // and passes as a blank one.
  const auto [command, rest] = split_word(strip_comment(std::string(line)));
  if (command.empty()) return -1;
  Machine& m = *machine_;
  NameTable& names = m.names;
  // One handler serves all commands, because a queued draw is taken by whichever machine call
  // needs it, perhaps many lines after it was queued. The line reported is the one that was
  // running, not the one with the draws.
  try {
    if (command == "seed") {
      auto v = parse_whole<std::uint32_t>(rest);
      if (!v) return fail(2, line_no, "seed needs a whole number, got '" + rest + "'");
      m.random.seed(*v);
    } else if (command == "draws") {
      // Collected in full before queueing, so a bad number leaves the queue as it was.
      std::vector<int> values;
      for (const auto& w : words(rest)) {
        auto v = parse_whole<int>(w);
        if (!v) return fail(2, line_no, "draws takes whole numbers, got '" + w + "'");
        values.push_back(*v);
      }
      m.random.queue(std::move(values));
    } else if (command == "set") {
      const auto [name, value] = split_word(rest);
      if (!names.has(name)) return fail(2, line_no, "unknown name '" + name + "'");
      if (!names.set(name, value))
        return fail(2, line_no, "'" + value + "' is not a value for " + name);
    } else if (command == "print") {
      const auto list = words(rest);
      if (list.empty()) return fail(2, line_no, "print needs a name");
      // All names are checked before the first is printed, so a list with an unknown name prints
      // nothing.
      for (const auto& name : list)
        if (!names.has(name)) return fail(2, line_no, "unknown name '" + name + "'");
      for (const auto& name : list) out_ << name << "=" << *names.get(name) << "\n";
    } else if (command == "expect") {
      const auto [name, value] = split_word(rest);
      if (!names.has(name)) return fail(2, line_no, "unknown name '" + name + "'");
      if (value.empty()) return fail(2, line_no, "expect needs a value for " + name);
      if (!*names.equals(name, value)) {
        // Flushed first, so that what the script printed is out before the failure message on the
        // other stream.
        out_.flush();
        return fail(1, line_no,
                    "expected " + name + "=" + value + ", actual " + name + "=" + *names.get(name));
      }
    } else if (command == "dump") {
      out_ << dump();
    } else if (command == "press") {
      if (rest.empty() || rest.find(' ') != std::string::npos)
        return fail(2, line_no, "press needs one control name");
      if (!m.find_control(rest)) return fail(2, line_no, "unknown control '" + rest + "'");
      m.press(rest);
    } else if (command == "key") {
      auto code = key_code(rest);
      if (!code) return fail(2, line_no, "unknown key '" + rest + "'");
      m.key(*code);
    } else if (command == "menu") {
      if (!m.menus.item(rest)) return fail(2, line_no, "unknown menu item '" + rest + "'");
      m.menu(rest);
    } else if (command == "answer") {
      Answer a;
      if (rest == "yes")
        a = Answer::Yes;
      else if (rest == "no")
        a = Answer::No;
      else if (rest == "ok")
        a = Answer::Ok;
      else
        return fail(2, line_no, "answer takes yes, no or ok, got '" + rest + "'");
      // Checked after the word itself, so a misspelt answer is reported as such even with no box
      // open.
      if (!m.dialogs.is_open()) return fail(2, line_no, "no message box is open");
      if (!m.answer(a))
        return fail(2, line_no, "the open message box has no '" + rest + "' button");
    } else if (command == "close") {
      if (rest.empty()) {
        m.close_main();
      } else {
        if (rest.find(' ') != std::string::npos || !m.window(rest))
          return fail(2, line_no, "unknown window '" + rest + "'");
        m.close_window(rest);
      }
    } else if (command == "click") {
      if (!m.window(rest)) return fail(2, line_no, "unknown window '" + rest + "'");
      m.click(rest);
    } else if (command == "type") {
      auto text = NameTable::unquote(rest);
      if (!text || text->empty()) return fail(2, line_no, "type needs a text, got '" + rest + "'");
      m.type(*text);
    } else if (command == "advance") {
      auto ms = parse_whole<long long>(rest);
      if (!ms || *ms < 0) return fail(2, line_no, "advance needs milliseconds, got '" + rest + "'");
      // Written as a subtraction because adding a huge number to the clock could overflow. With
      // the clock at 1,000 ms, up to 31,535,999,000 ms more are accepted, which lands exactly on
      // the limit.
      if (*ms > kMaxClockMs - m.scheduler.now())
        return fail(2, line_no,
                    "advance " + rest + " would take the clock past " +
                        std::to_string(kMaxClockMs) + " ms (a year)");
      m.scheduler.advance(*ms);
    } else if (command == "sounds") {
      // take empties the recorder, so each use prints just what was recorded since the one before.
      for (const auto& e : sound_.take()) out_ << e << "\n";
    } else {
      return fail(2, line_no, "unknown command '" + command + "'");
    }
  } catch (const DrawOutOfRange& e) {
    out_.flush();
    return fail(3, line_no, e.what());
  }
  // No exit status is negative, so run can tell going on from a status of 0.
  return -1;
}

}  // namespace vx
