/*
 * Pushes one input through read, write and read again, and returns the text of the first promise
 * that breaks. The bytes are taken as each data file in turn, then as raw material for a score
 * table. Amounts are compared by bit pattern, so even a changed sign on a zero counts.
 */
#include "fuzz/data_files_check.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "machine/core/data_files.h"

namespace vx {
namespace {

// Comparing patterns instead of values tells 0.0 from -0.0 and lets a NaN match itself, neither of
// which == on floats does.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

bool same_game(const GameFile& a, const GameFile& b) {
  const float* x[] = {&a.money_in, &a.money_out,   &a.last_win, &a.hopper,
                      &a.cash_box, &a.streak_bank, &a.win_bank, &a.reserve_bank};
  const float* y[] = {&b.money_in, &b.money_out,   &b.last_win, &b.hopper,
                      &b.cash_box, &b.streak_bank, &b.win_bank, &b.reserve_bank};
  for (int i = 0; i < 8; ++i) {
    if (bits(*x[i]) != bits(*y[i])) return false;
  }
  return std::equal(a.reel_pos, a.reel_pos + 3, b.reel_pos) && a.reel_speed == b.reel_speed &&
         a.sound_setting == b.sound_setting && a.logo_flash == b.logo_flash &&
         a.led_colour == b.led_colour && a.currency == b.currency;
}

bool same_scores(const ScoreFile& a, const ScoreFile& b) {
  for (int i = 0; i < 10; ++i) {
    if (bits(a.high_score[i]) != bits(b.high_score[i]) || a.high_name[i] != b.high_name[i]) {
      return false;
    }
  }
  return true;
}

std::string printable(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = ' ';
  }
  return out;
}

}  // namespace

std::string check_data_files(std::string_view input) {
  const auto game = parse_game_file(input);
  if (input.size() > kMaxDataFileBytes && game.clean) return "an oversized game.dat read clean";
  const std::string game_text = format_game_file(game.value);
  const auto game_back = parse_game_file(game_text);
  if (!game_back.clean) return "a written game.dat does not read clean";
  // same_game leaves line9 out, so it is tested apart: whatever the first read put there, the
  // written file must bring back none.
  if (!same_game(game.value, game_back.value) || !game_back.value.line9.empty()) {
    return "game.dat values changed through a write and a read";
  }

  const auto scores = parse_score_file(input);
  const std::string score_text = format_score_file(scores.value);
  const auto scores_back = parse_score_file(score_text);
  if (!scores_back.clean) return "a written hscore.dat does not read clean";
  if (!same_scores(scores.value, scores_back.value)) {
    return "hscore.dat values changed through a write and a read";
  }

  // The input as raw material: its first 40 bytes as ten amounts, and the
  // whole of it cut into ten names.
  ScoreFile made;
  for (std::size_t i = 0; i < 10 && 4 * i + 4 <= input.size(); ++i) {
    float value;
    std::memcpy(&value, input.data() + 4 * i, 4);
    // A NaN has no place in an order, and std::sort with std::greater is undefined when one is
    // present.
    if (std::isfinite(value)) made.high_score[i] = value;
  }
  // The added one keeps the piece above zero and lets ten pieces cover everything: 25 bytes give
  // pieces of 3, so eight full names and a ninth of one byte.
  const std::size_t piece = input.size() / 10 + 1;
  for (std::size_t i = 0; i < 10 && i * piece < input.size(); ++i) {
    made.high_name[i] = std::string(input.substr(i * piece, piece));
  }
  // The table is kept best first; the scores made from bytes are put so too.
  std::sort(made.high_score, made.high_score + 10, std::greater<float>());
  const auto made_back = parse_score_file(format_score_file(made));
  if (!made_back.clean) return "a table made from the input does not read clean";
  for (int i = 0; i < 10; ++i) {
    if (bits(made.high_score[i]) != bits(made_back.value.high_score[i])) {
      return "an amount changed through a write and a read";
    }
    const std::string& name = made.high_name[i];
    const std::string& back = made_back.value.high_name[i];
    // Two enclosing quotes, and each inner quote counted twice: a"b takes 3 + 1 + 2 = 6 bytes.
    const std::size_t written =
        name.size() + static_cast<std::size_t>(std::count(name.begin(), name.end(), '"')) + 2;
    // A name too long for its line may come back cut at any length, but what is left must be a
    // prefix.
    if (written <= kMaxDataLineBytes
            ? back != printable(name)
            : back.size() > name.size() || back != printable(name.substr(0, back.size()))) {
      return "a name changed through a write and a read beyond its control characters and cut";
    }
  }
  return {};
}

}  // namespace vx
