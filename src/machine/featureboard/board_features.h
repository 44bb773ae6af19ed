#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;
class NameTable;

// The stop button's board features: Fast Cash, the money belts, the shots game, skill stop, random
// stop, pick a ladder and skill decide.
class BoardFeatures {
 public:
  explicit BoardFeatures(Machine& m);
  void expose(NameTable& names);

  // The stop button and the space bar while it is enabled: acts on the board
  // feature that `award` names.
  void board_stop();

 private:
  Machine& m_;
};

}  // namespace vx
