#pragma once
#include <cstdint>

#include "machine/engine/flag.h"

namespace vx {

class Machine;
class NameTable;
class Timer;

// The repeat offered after a Win Streak prize or a jackpot has been counted
// into the bank: "REPEAT CHANCE" flashes, then YES and NO light in turn until
// the player presses the stopper. The press only sets the choice going; the
// machine decides where it lands.
class RepeatChance {
 public:
  explicit RepeatChance(Machine& m);
  void expose(NameTable& names);
  // The stopper while the sides alternate.
  void choose();
  void settle_repeat_chance();
  // Blocks the window until the clock's whole-second count has moved on by
  // `delay_secs` (or wrapped at midnight); no timer fires meanwhile.
  void wait_delay();

  std::int16_t repeat_step = 0;
  std::int16_t yes_no_phase = 0;
  YesNo repeat_answer;
  YesNo repeat_chosen = "no";
  std::int16_t delay_secs = 0;
  // Jackpot repeats taken since the jackpot was won; at a low payout the
  // choice lands on YES while it is below 3.
  std::int16_t jackpot_repeats = 0;
  Timer& start_repeatchance;
  Timer& yes_no;

 private:
  void lead_in_tick();
  void yes_no_tick();
  bool lands_now() const;
  Machine& m_;
};

}  // namespace vx
