#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;

// The trail bonus: the award when the trail stops on BONUS, the two flashing
// introductions that lead into the bonus selection, and the boost lamp run
// that carries out TRAIL BOOST and SUPER BOOST.
class BonusLadder {
 public:
  explicit BonusLadder(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  void award_trail_bonus();

  std::int16_t bonus_intro_step = 0;
  Timer& start_bonus;
  Timer& start_superbonus;
  Timer& bonusnumbers;

 private:
  void intro_tick(bool super);
  void boost_tick();
  Machine& m_;
};

}  // namespace vx
