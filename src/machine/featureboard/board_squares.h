#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;
class NameTable;

// What landing on each square of the ring does: the adds, the extra life, the bombs, the boost
// throw, the electric shock and game over.
class BoardSquares {
 public:
  explicit BoardSquares(Machine& m);
  void expose(NameTable& names);

  // The light has arrived on board_pos: the square acts.
  void land_on_square();

 private:
  Machine& m_;
};

}  // namespace vx
