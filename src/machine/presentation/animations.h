#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Inspector;
class Timer;

// The three typed messages of the display line during play.
class Animations {
 public:
  explicit Animations(Machine& m);
  // This room's names for scripts.
  void expose(Inspector& names);
  std::int16_t anim_step = 0;
  Timer& letemspin;
  Timer& dontholdany;
  Timer& ilikeit;

 private:
  Machine& m_;
};

}  // namespace vx
