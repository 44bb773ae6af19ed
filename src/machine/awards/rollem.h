#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;

// Roll 'em: all three reels roll together through the strip, each stop a
// three of a kind with its prize on the win meter, until the stopper takes
// the prize on show. The run goes on from where the last one stopped.
class Rollem {
 public:
  explicit Rollem(Machine& m);
  void expose(NameTable& names);
  // The stopper: the prize on show is counted into the bank.
  void take();

  std::int16_t rollem_step = 0;
  Timer& rollem;

 private:
  void tick();
  Machine& m_;
};

}  // namespace vx
