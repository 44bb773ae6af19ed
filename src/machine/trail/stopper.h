#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;

// The stopper button's dispatcher and the bonus selection it stops.
class Stopper {
 public:
  explicit Stopper(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  void stopper_pressed();

  std::int16_t bonus_kind = 0;
  std::int16_t last_bonus_kind = 0;
  std::int16_t boost_amount = 0;
  Timer& bonus_timer;

 private:
  void selection_tick();
  void take_bonus();
  void trail_game_press();
  Machine& m_;
};

// The display text of bonus kind 1..11; "" for any other number.
const char* bonus_kind_text(int kind);

}  // namespace vx
