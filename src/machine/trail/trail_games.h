#pragma once
#include <cstdint>

namespace vx {

class Machine;
class NameTable;
class Timer;

// The five games a trail bonus can start on the trail lamps, each one timer:
// trail skill, selector, trail climber, trail stopper and number runner. The
// stopper's presses are read against the lamps as they stand at the press.
class TrailGames {
 public:
  explicit TrailGames(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);

  void trail_skill_stop();
  void selector_stop();
  void trail_climber_press();
  void trail_stopper_stop();

  std::int16_t climb_step = 1;
  std::int16_t selector_count = 0;
  std::int16_t selector_prev = 0;
  std::int16_t run_count = 0;
  Timer& trailskill;
  Timer& selector;
  Timer& trailclimb;
  Timer& trailstopper;
  Timer& numberrun;

 private:
  void trail_skill_tick();
  void selector_tick();
  void trail_climber_tick();
  void trail_stopper_tick();
  void number_runner_tick();
  // Start enabled and the money line back: the player has the machine again.
  void hand_back();
  Machine& m_;
};

}  // namespace vx
