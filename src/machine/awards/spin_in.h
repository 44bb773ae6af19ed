#pragma once

namespace vx {

class Machine;
class Inspector;
class Timer;

// The gift spin: the pause after the start press and the set-up that forces
// one reel to complete the pair.
class SpinIn {
 public:
  explicit SpinIn(Machine& m);
  // This room's names for scripts.
  void expose(Inspector& names);
  Timer& start_spin_in;

 private:
  Machine& m_;
};

}  // namespace vx
