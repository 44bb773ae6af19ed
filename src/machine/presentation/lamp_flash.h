#pragma once
#include <cstdint>

#include "machine/presentation/controls.h"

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
  // The faces it flashes ten times a second, found once.
  LampPair start_;
  LampPair hold_;
  LampPair cancel_;
  LampPair stop_;
};

}  // namespace vx
