#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;

// Nudges: the offer after a play, the count-up into the nudge window, random
// and skill nudges taken with the stopper, nudging with the hold buttons, and
// the hold decision (with its DONT HOLD ANY gift) once the last one is used.
class Nudges {
 public:
  explicit Nudges(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  void offer_nudges();
  void nudge_lamps_off();
  void offer_holds_after_nudges();
  void check_trail_busy();

  std::int16_t nudges = 0;
  // The kind of the current offer; random nudges also keep the number shown
  // on the previous tick here, and a spin-in uses it as its pause counter.
  std::int16_t nudge_kind = 0;
  std::int16_t addnudge_step = 0;
  std::int16_t nudge_msg_step = 0;
  std::int16_t nudge_roll = 0;
  Timer& addnudges;
  Timer& nudgetimer;
  Timer& pseudo_nudges;
  Timer& skill_nudges;

 private:
  void addnudges_tick();
  void nudgetimer_tick();
  void pseudo_nudges_tick();
  void skill_nudges_tick();
  void end_nudging();
  void show_hold_buttons(const char* picture);
  Machine& m_;
};

}  // namespace vx
