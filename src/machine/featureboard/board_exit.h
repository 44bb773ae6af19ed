#pragma once
#include <cstdint>
#include <string>

#include "machine/engine/scheduler.h"

namespace vx {

class Machine;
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

  // One tick of the intro every feature of the board opens with: the title on
  // tick 1, GET READY closing in on ticks 10 to 21, and sequence_tick moved on.
  // True on tick 22, the tick the caller acts on; sequence_tick is then left
  // at 22 for the caller to set.
  bool intro_tick(const std::string& title);

  Timer& exittimer;
  Timer& bonus_win;
  Timer& flashing_lights;
  Timer& start_sevenspinner;
  Timer& start_reelskill;
  Timer& start_pickawin;
  Timer& start_winspins;
  Timer& start_winstreak;
  Timer& start_letsspin;

 private:
  void exittimer_tick();
  void bonus_win_tick();
  void flashing_lights_tick();
  // The end of a hand-over intro: the win goes, the text shows once more,
  // the main board's feature starts (when it is there) and the window goes.
  void hand_over(Timer& intro, const char* text, const TimerLink& main_timer);
  // The main board's features each hand-over starts, found by their names.
  TimerLink main_luckysevens_, main_reelskill_, main_pickawin_, main_winspins_, main_winstreak_,
      main_rollem_;
  Machine& m_;
};

}  // namespace vx
