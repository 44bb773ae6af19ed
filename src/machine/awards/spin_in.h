#pragma once

namespace vx {

class Machine;
class NameTable;
class Timer;

// The gift spin: the pause after the start press and the set-up that forces
// one reel to complete the pair.
class SpinIn {
 public:
  explicit SpinIn(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  void spin_in();
  Timer& start_spin_in;

 private:
  void start_spin_in_tick();
  void end_without_pair();
  Machine& m_;
};

}  // namespace vx
