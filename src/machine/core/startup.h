#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;

// The order the machine comes up and goes down in: the splash window reads
// the files and opens the tune, hands over to the main board on its 35th
// tick, and the shutdown saves everything before the application ends.
class Startup {
 public:
  explicit Startup(Machine& m);
  void splash_load();
  void startup_step();
  void main_load();
  void exit_game();

  std::int16_t splash_ticks = 0;
  Timer& timer1;

 private:
  void splash_tick();
  void save_files();
  void save_scores();
  void record_score();
  Machine& m_;
};

}  // namespace vx
