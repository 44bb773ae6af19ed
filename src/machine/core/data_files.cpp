#include "machine/core/data_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

namespace vx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The number text without blanks and without a leading plus, which
// from_chars does not take but some writers put before positive numbers.
std::optional<std::string_view> number_text(std::string_view line) {
  std::string_view s = trim_blanks(line);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  return s;
}

template <typename F>
std::optional<F> read_floating(std::string_view line) {
  const auto s = number_text(line);
  if (!s) return std::nullopt;
  F value{};
  const auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), value);
  // Infinities and NaN are not amounts: such a line is damage, not a value.
  if (ec != std::errc{} || end != s->data() + s->size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> read_amount(std::string_view line) { return read_floating<float>(line); }

// Parsed as a double so that "3", "3.0" and "3E+00" all mean 3; every 16-bit
// value is exact in a double, and anything fractional or out of range is
// refused rather than rounded or wrapped.
std::optional<std::int16_t> read_short(std::string_view line) {
  const auto value = read_floating<double>(line);
  if (!value || *value != std::trunc(*value) || *value < -32768.0 || *value > 32767.0) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*value);
}

// A control character inside the quotes was not written by us (we write
// spaces for them), so it reads as a space, as we would have written it, and
// the file counts as damaged; the rest of the text is kept.
std::optional<std::string> read_text(std::string_view line, bool& clean) {
  const std::string_view s = trim_blanks(line);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  const std::string_view inner = s.substr(1, s.size() - 2);
  std::string text;
  text.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == '"') {
      if (i + 1 == inner.size() || inner[i + 1] != '"') return std::nullopt;
      ++i;
    } else if (is_control(c)) {
      c = ' ';
      clean = false;
    }
    text.push_back(c);
  }
  return text;
}

void write_amount(std::string& out, float value) {
  char buf[32];
  // Shortest form that reads back to the same float; the sign of -0 is kept.
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
  out += kLineEnd;
}

void write_short(std::string& out, std::int16_t value) {
  char buf[8];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
  out += kLineEnd;
}

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void write_text(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.push_back('"');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::size_t width = c == '"' ? 2 : 1;
    // +1 keeps room for the closing quote.
    if (out.size() - start + width + 1 > kMaxDataLineBytes) {
      // Drop the bytes already written of a character the cut would split.
      // Lead and continuation bytes were all written one for one.
      if (is_utf8_continuation(c)) {
        std::size_t first = i;
        while (first > 0 && is_utf8_continuation(text[first - 1])) --first;
        std::size_t drop = i - first;
        if (first > 0 && static_cast<unsigned char>(text[first - 1]) >= 0xC0) ++drop;
        out.resize(out.size() - drop);
      }
      break;
    }
    if (c == '"') {
      out += "\"\"";
    } else {
      out.push_back(is_control(c) ? ' ' : c);
    }
  }
  out.push_back('"');
  out += kLineEnd;
}

// Hands out the lines of a data file one at a time, LF or CR LF ended, the
// last one possibly without an ending.
class LineReader {
 public:
  explicit LineReader(std::string_view text, bool& clean) : rest_(text) {
    if (rest_.size() > kMaxDataFileBytes) {
      rest_ = rest_.substr(0, kMaxDataFileBytes);
      clean = false;
    }
    // Editors on some systems put a byte-order mark before a hand-edited file.
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
  }

  // The next line, or nullopt at the end of the text.
  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    const std::size_t lf = rest_.find('\n');
    std::string_view line = rest_.substr(0, lf);
    rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  // True when nothing but blank lines follows.
  bool only_blank_lines_left() const {
    for (const char c : rest_) {
      if (!is_blank(c) && c != '\r' && c != '\n') return false;
    }
    return true;
  }

 private:
  std::string_view rest_;
};

// Reads one item with the given reader; a missing, overlong or unreadable
// line leaves the item at its default and marks the file unclean. True when
// the item read.
template <typename T, typename Read>
bool read_item(LineReader& lines, bool& clean, T& item, Read read) {
  const auto line = lines.next();
  if (!line || line->size() > kMaxDataLineBytes) {
    clean = false;
    return false;
  }
  auto value = read(*line);
  if (!value) {
    clean = false;
    return false;
  }
  item = std::move(*value);
  return true;
}

std::optional<std::string> read_anything(std::string_view line) { return std::string(line); }

}  // namespace

std::string format_game_file(const GameFile& game) {
  std::string out;
  for (const float amount : {game.money_in, game.money_out, game.last_win, game.hopper,
                             game.cash_box, game.streak_bank, game.win_bank, game.reserve_bank}) {
    write_amount(out, amount);
  }
  out += kLineEnd;  // line 9
  for (const std::int16_t pos : game.reel_pos) write_short(out, pos);
  write_short(out, game.reel_speed);
  write_text(out, game.sound_setting);
  write_text(out, game.logo_flash);
  write_short(out, game.led_colour);
  write_text(out, game.currency);
  return out;
}

std::string format_score_file(const ScoreFile& scores) {
  std::string out;
  for (const float score : scores.high_score) write_amount(out, score);
  for (const std::string& name : scores.high_name) write_text(out, name);
  return out;
}

ParseResult<GameFile> parse_game_file(std::string_view text) {
  ParseResult<GameFile> result;
  GameFile& g = result.value;
  bool& clean = result.clean;
  LineReader lines(text, clean);
  for (float* amount : {&g.money_in, &g.money_out, &g.last_win, &g.hopper, &g.cash_box,
                        &g.streak_bank, &g.win_bank, &g.reserve_bank}) {
    read_item(lines, clean, *amount, read_amount);
  }
  read_item(lines, clean, g.line9, read_anything);
  for (std::int16_t& pos : g.reel_pos) read_item(lines, clean, pos, read_short);
  read_item(lines, clean, g.reel_speed, read_short);
  const auto quoted = [&clean](std::string_view line) { return read_text(line, clean); };
  read_item(lines, clean, g.sound_setting, quoted);
  read_item(lines, clean, g.logo_flash, quoted);
  read_item(lines, clean, g.led_colour, read_short);
  read_item(lines, clean, g.currency, quoted);
  if (!lines.only_blank_lines_left()) clean = false;
  return result;
}

ParseResult<ScoreFile> parse_score_file(std::string_view text) {
  ParseResult<ScoreFile> result;
  ScoreFile& s = result.value;
  bool& clean = result.clean;
  LineReader lines(text, clean);
  bool score_read[10];
  for (int i = 0; i < 10; ++i)
    score_read[i] = read_item(lines, clean, s.high_score[i], read_amount);
  const auto name = [&clean](std::string_view line) { return read_text(line, clean); };
  for (std::string& n : s.high_name) read_item(lines, clean, n, name);
  if (!lines.only_blank_lines_left()) clean = false;

  // A name whose score did not read has lost what it was in the table for.
  // What is left is put best first, as every rank in the table is read, so
  // one damaged line never leaves a better score below a worse one.
  struct Entry {
    float score;
    std::string name;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 10; ++i) {
    if (score_read[i]) {
      entries.push_back({s.high_score[i], std::move(s.high_name[i])});
    } else {
      entries.push_back({0.0f, kEmptyHighName});
    }
  }
  const auto better = [](const Entry& a, const Entry& b) { return a.score > b.score; };
  if (!std::is_sorted(entries.begin(), entries.end(), better)) {
    clean = false;
    std::stable_sort(entries.begin(), entries.end(), better);
  }
  for (int i = 0; i < 10; ++i) {
    s.high_score[i] = entries[static_cast<std::size_t>(i)].score;
    s.high_name[i] = std::move(entries[static_cast<std::size_t>(i)].name);
  }
  return result;
}

}  // namespace vx
