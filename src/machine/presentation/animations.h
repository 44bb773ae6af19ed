#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;
struct TypedMessage;

// The three typed messages of the display line during play. They share one
// frame counter: a spin-in start cuts the typed ones short and begins
// I LIKE IT from frame 0.
class Animations {
 public:
  explicit Animations(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  std::int16_t anim_step = 0;
  Timer& letemspin;
  Timer& dontholdany;
  Timer& ilikeit;

 private:
  void typed_tick(Timer& timer, const TypedMessage& message);
  void ilikeit_tick();
  void advance();
  Machine& m_;
};

}  // namespace vx
