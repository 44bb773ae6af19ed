/*
 * Maps strip positions to what a reel shows and scores. A drawn stop or a nudge goes through
 * show_position, which records the position, paints the row through show_window and sets the trail
 * number. Play code then reads the resulting symbols and numbers from the shared machine and board
 * state.
 */
#include "machine/core/reels.h"

#include <cstring>

#include "machine/core/machine.h"

namespace vx {

// Each picture name shifts the previous one by a letter, wrapping from row 16 to row 1, and its
// middle letter belongs to the win-line symbol, so changing a row affects its neighbours.
const std::array<StripRow, 17> kStrip = {{
    {"", "", 0},
    {"cbp", "bell", 0},
    {"bps", "pound", 0},
    {"psb", "bseven", 0},
    {"sbc", "bar", 1},
    {"bcm", "cherry", 3},
    {"cmp", "melon", 0},
    {"mps", "pound", 0},
    {"psc", "rseven", 0},
    {"scp", "cherry", 3},
    {"cpb", "pound", 0},
    {"pbs", "bar", 1},
    {"bsm", "bseven", 0},
    {"sms", "melon", 0},
    {"msp", "rseven", 2},
    {"spc", "pound", 0},
    {"pcb", "cherry", 0},
}};

const char* spin_in_window(int reel, const std::string& symbol) {
  struct Row {
    const char* symbol;
    const char* windows[3];
  };
  static const Row kRows[] = {
      {"cherry", {"bcm", "bcm", "bcm"}}, {"bell", {"cbp", "cbp", "cbp"}},
      {"rseven", {"msp", "psc", "psc"}}, {"bseven", {"psb", "psb", "bsm"}},
      {"pound", {"bps", "bps", "spc"}},  {"melon", {"cmp", "sms", "sms"}},
      {"bar", {"pbs", "sbc", "pbs"}},
  };
  for (const Row& r : kRows)
    if (symbol == r.symbol) return r.windows[reel - 1];
  return nullptr;
}

namespace {

// The strip's pictures and symbols as tokens, made once: a spin shows a row
// three times a play.
struct TokenRow {
  Picture picture;
  Symbol symbol;
};
const std::array<TokenRow, 17>& strip_tokens() {
  static const std::array<TokenRow, 17> rows = [] {
    std::array<TokenRow, 17> out;
    for (std::size_t v = 0; v < kStrip.size(); ++v)
      out[v] = {Picture(kStrip[v].picture), Symbol(kStrip[v].symbol)};
    return out;
  }();
  return rows;
}

}  // namespace

void Reels::show_window(int n, int v) {
  // The index is unchecked: v must lie within 0..16.
  const TokenRow& row = strip_tokens()[static_cast<std::size_t>(v)];
  m_.main.reel(n).picture = row.picture;
  m_.line_symbol[n - 1] = row.symbol;
}

void Reels::show_position(int n, int v) {
  m_.reel_pos[n - 1] = static_cast<std::int16_t>(v);
  show_window(n, v);
  m_.main.reel_number[n - 1] = kStrip[v].number;
}

void Reels::restore_reels() {
  for (int n = 1; n <= 3; ++n) {
    const int v = m_.reel_pos[n - 1];
    if (v >= 1 && v <= 16) {
      // The stored position stays unshifted: a saved 4 shows row 5, a cherry with number 3, yet
      // the next nudge goes to row 3.
      const int row = restored_row(v);
      show_window(n, row);
      m_.main.reel_number[n - 1] = kStrip[row].number;
    } else {
      m_.line_symbol[n - 1] = "";
      m_.main.reel_number[n - 1] = 0;
    }
  }
}

void Reels::nudge_reel(int n) {
  MainBoard& b = m_.main;
  b.reel_number[n - 1] = 0;
  // Nudging steps down the strip, so position 1 wraps to 16.
  int v = m_.reel_pos[n - 1] - 1;
  // A position spoiled by a bad saved value still steps onto the strip.
  if (v < 1 || v > 16) v = 16;
  show_position(n, v);
  b.nudges.nudges = static_cast<std::int16_t>(b.nudges.nudges - 1);
  b.trail.trail_pos = static_cast<std::int16_t>(b.trail.trail_pos + b.reel_number[n - 1]);
  b.play.check_win();
  // Without the check on this reel's number, another reel's number could start the trail run
  // again.
  if (!(m_.win > 0.0f) && b.reel_number[n - 1] > 0) b.play.check_trail_numbers();
}

}  // namespace vx
