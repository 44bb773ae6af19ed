#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Inspector;
class Timer;

// Nudges: the offer after a play, the count-up into the nudge window, random
// and skill nudges taken with the stopper, nudging with the hold buttons.
class Nudges {
 public:
  explicit Nudges(Machine& m);
  // This room's names for scripts.
  void expose(Inspector& names);
  void offer_nudges();
  void nudge_lamps_off();

  std::int16_t nudges = 0;
  std::int16_t nudge_kind = 0;
  std::int16_t addnudge_step = 0;
  Timer& addnudges;
  Timer& nudgetimer;
  Timer& pseudo_nudges;
  Timer& skill_nudges;

 private:
  Machine& m_;
};

}  // namespace vx
