#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Inspector;
class Timer;

// The show the machine puts on while it stands empty.
class Attract {
 public:
  explicit Attract(Machine& m);
  // This room's names for scripts.
  void expose(Inspector& names);
  std::int16_t scroll_step = 0;
  std::int16_t attract_step = 0;
  std::int16_t logo_lit = 0;
  Timer& startattract;
  Timer& scrolltimer;
  Timer& attracthold;
  Timer& flashtimer;

 private:
  Machine& m_;
};

}  // namespace vx
