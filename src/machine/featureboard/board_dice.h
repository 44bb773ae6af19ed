#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;
class NameTable;

// The dice, its spin and the steered throw decision, the move round the ring, and the hi/lo gamble
// with its ladder climb.
class BoardDice {
 public:
  explicit BoardDice(Machine& m);
  void expose(NameTable& names);

  void board_start();
  void throw_from_square();
  void begin_spin();
  // The hi or lo button's mouse-down.
  void press_call(bool hi);

  Timer& gambletimer;
  Timer& hitimer;
  Timer& win_timer;

 private:
  Machine& m_;
};

}  // namespace vx
