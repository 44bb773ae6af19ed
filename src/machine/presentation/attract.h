#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;

// The show the machine puts on while it stands empty: the scrolling advert,
// the lamp chase over the buttons, trail and nudge window, the logo flash.
// Only a new game ends it.
class Attract {
 public:
  explicit Attract(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  std::int16_t scroll_step = 0;
  std::int16_t attract_step = 0;
  std::int16_t logo_lit = 0;
  Timer& startattract;
  Timer& scrolltimer;
  Timer& attracthold;
  Timer& flashtimer;

 private:
  void startattract_tick();
  void scroll_tick();
  void attracthold_tick();
  void flash_tick();
  Machine& m_;
};

}  // namespace vx
