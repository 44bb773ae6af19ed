#pragma once
#include <array>
#include <cstdint>

#include "machine/presentation/controls.h"

namespace vx {

class Machine;
class Inspector;
class Timer;

// The nine-lamp number trail beside the reels. The lamps are their own
// state: a lamp is lit when its back colour is pure red.
class Trail {
 public:
  explicit Trail(Machine& m);
  // This room's names for scripts.
  void expose(Inspector& names);
  void trail_lamps_off();
  void trail_lamps_on();

  std::int16_t trail_pos = 0;
  std::int16_t trail_target = 0;
  std::array<Control, 9> lamps;
  Timer& numbers2;
  Timer& init_trail_timer;
  Timer& trail_flash;

 private:
  Machine& m_;
};

}  // namespace vx
