#pragma once
#include <cstdint>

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

  Timer& flashing_lights;

 private:
  Machine& m_;
};

}  // namespace vx
