#pragma once
#include <cstdint>
#include <string>

namespace vx {

class Machine;
class Timer;
class NameTable;

// Leaving the board: the exit sequence with its bonus, the jackpot celebration, the hand-overs of a
// feature to the main board.
class BoardExit {
 public:
  explicit BoardExit(Machine& m);
  void expose(NameTable& names);

  void jackpot();
  // What every unload of the window does to the main board.
  void unload_steps();

  // One tick of the intro every feature of the board opens with: the title on
  // tick 1, GET READY closing in on ticks 10 to 21, and sequence_tick moved on.
  // True on tick 22, the tick the caller acts on; sequence_tick is then left
  // at 22 for the caller to set.
  bool intro_tick(const std::string& title);

  Timer& exittimer;

  Timer& flashing_lights;

 private:
  Machine& m_;
};

}  // namespace vx
