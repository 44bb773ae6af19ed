#pragma once
#include <array>

#include "machine/engine/scheduler.h"

namespace vx {

// Timers the built rooms look at or start whose own rooms are not built yet:
// the one list of them. Each is found the moment its room adds it; until
// then it counts as not running and starting it does nothing. The validity
// test fails for a looked-up timer that neither exists nor is listed here,
// and for one listed here that exists by now (take it off the list).
struct AwaitedTimers {
  explicit AwaitedTimers(Scheduler& s)
      : reelskill(s, "reelskill"),
        reelskill2(s, "reelskill2"),
        reelskill3(s, "reelskill3"),
        start_repeatchance(s, "start_repeatchance"),
        yes_no(s, "yes_no"),
        start_luckysevens(s, "start_luckysevens"),
        start_reelskill(s, "start_reelskill"),
        start_pickawin(s, "start_pickawin"),
        start_winspins(s, "start_winspins"),
        start_winstreak(s, "start_winstreak"),
        rollem(s, "rollem") {}

  // The reel skill stages: stop reel 1 with hold 1, then reel 3 with hold 3.
  TimerLink reelskill, reelskill2, reelskill3;
  // The repeat chance after a win streak or the jackpot, and its yes/no choice.
  TimerLink start_repeatchance, yes_no;
  // The main board's features the feature board hands over to.
  TimerLink start_luckysevens, start_reelskill, start_pickawin, start_winspins, start_winstreak,
      rollem;

  std::array<const TimerLink*, 11> all() const {
    return {&reelskill,      &reelskill2,        &reelskill3,      &start_repeatchance,
            &yes_no,         &start_luckysevens, &start_reelskill, &start_pickawin,
            &start_winspins, &start_winstreak,   &rollem};
  }
};

}  // namespace vx
