#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;

// The hand-over of a win or a full trail from the main board.
class FeatureEntry {
 public:
  explicit FeatureEntry(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  std::int16_t start_step = 0;
  std::int16_t feature_flash_phase = 0;
  Timer& feature_start;

 private:
  void tick();
  Machine& m_;
};

}  // namespace vx
