#pragma once
#include <array>

#include "machine/engine/scheduler.h"

namespace vx {

// Timers the built rooms look at or start whose own rooms are not built yet:
// the one list of them. Each is found the moment its room adds it; until
// then it counts as not running and starting it does nothing. The validity
// test fails for a looked-up timer that neither exists nor is listed here,
// and for one listed here that exists by now (take it off the list). Every
// room is built now, so the list is empty; a room begun later lists here the
// timers of the rooms it waits for.
struct AwaitedTimers {
  explicit AwaitedTimers(Scheduler&) {}

  std::array<const TimerLink*, 0> all() const { return {}; }
};

}  // namespace vx
