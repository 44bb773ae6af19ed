#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vx {

class Machine;

// One row of the strip shared by the three reels: the window picture that
// shows the position, the symbol on the win line and its trail number.
struct StripRow {
  const char* picture;
  const char* symbol;
  std::int16_t number;
};

// Positions 1..16; index 0 is unused so the table reads like the strip.
extern const std::array<StripRow, 17> kStrip;

// The window a reel shows at the end of a spin-in forced to `symbol`;
// nullptr for a symbol that has none (the picture is then left alone).
const char* spin_in_window(int reel, const std::string& symbol);

// The restore table: the saved position v shows the strip one step further on.
inline int restored_row(int v) { return v == 16 ? 1 : v + 1; }

// The reel model of the main board.
class Reels {
 public:
  explicit Reels(Machine& m) : m_(m) {}
  // Reel n (1..3) shows strip row v: position, picture, symbol and number.
  void show_position(int n, int v);
  // Picture and symbol of row v without touching the position or number.
  void show_window(int n, int v);
  void restore_reels();
  void nudge_reel(int n);

 private:
  Machine& m_;
};

}  // namespace vx
