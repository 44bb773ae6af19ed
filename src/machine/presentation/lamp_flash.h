#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;

// The lamp-flash cycle of the main board's buttons: start, holds, cancel,
// stopper and the reel-skill stop faces, six phases of 100 ms.
class LampFlash {
 public:
  explicit LampFlash(Machine& m);
  std::int16_t flash_phase = 0;
  Timer& butflash;

 private:
  void tick();
  Machine& m_;
};

}  // namespace vx
