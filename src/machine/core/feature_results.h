#pragma once
#include <cstdint>
#include <string>

#include "machine/engine/token.h"

namespace vx {

class Machine;
class NameTable;
class Timer;

// One reel of a scripted result: the window it shows and the symbol that
// stands on the win line.
struct ScriptedReel {
  const char* picture;
  const char* symbol;
};

// What a feature spin lands on for one pick, and what it pays. Win Spins'
// "prize" is the whole-pound result it adds to its running total.
struct ScriptedResult {
  ScriptedReel reels[3];
  float prize;
};

// The row of `award`'s table for `pick`; nullptr when the pick has no row
// (Pick a Win's 8) or the award spins no scripted result.
const ScriptedResult* scripted_result(const std::string& award, int pick);

// The scripted spins of the features won on the board: the reels spin
// as in a play and stop on the result the feature chose before they moved.
// Nothing here draws a stop, moves `reel_pos` or goes through the win table:
// each feature pays its own prizes.
class FeatureResults {
 public:
  explicit FeatureResults(Machine& m);
  void expose(NameTable& names);
  // A feature has chosen its pick: reel 1 starts.
  void start_spin();

  std::int16_t spin_pick = 0;
  std::int16_t pickawin_pick = 0;
  std::int16_t winspins_total = 0;
  Timer& spinreel1;
  Timer& spinreel2;
  Timer& spinreel3;

 private:
  Timer& timer(int reel) { return reel == 1 ? spinreel1 : reel == 2 ? spinreel2 : spinreel3; }
  void spinreel_tick(int reel);
  // The reel's outcome for the running award; nothing for any other award.
  void reel_stopped(int reel);
  void show_result(int reel);
  void luckysevens_reel3();
  void winstreak_reel3();
  void pickawin_reel3();
  void winspins_reel3();
  Machine& m_;
  // What each reel showed when the spin began: a pick without a row leaves
  // the reels as they were, not on a blur.
  Picture before_[3];
};

}  // namespace vx
