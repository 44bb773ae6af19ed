#pragma once
#include <cstdint>

#include "machine/engine/token.h"

namespace vx {

class Machine;
class Timer;

// From the start press to the end of a spin: the stake, the reel timers that
// hand on from left to right, the random stops with their refused results,
// and everything that follows the last stop of a paid play.
class PlayCycle {
 public:
  explicit PlayCycle(Machine& m);
  void press_start();
  void reset_play_state();
  void start_reels();
  void stop_reel1();
  void stop_reel2();
  void stop_reel3();
  void end_of_spin();
  void check_win();
  void check_trail_numbers();

  std::int16_t spin_step = 0;
  // The reels now turning were set going by a spin-in, which took no stake:
  // should its promise be withdrawn before they stop, the spin ends as a
  // play does but is not counted as one.
  bool spinning_in = false;
  // The reels now turning were set going by a start or a bonus respin, so
  // they land on drawn stops even while a spin-in stands promised for the
  // next start: only the gift spin itself lands on its forced windows.
  bool drawing_stops = false;
  // A paid play has taken its stake and not yet been counted into money_in.
  bool count_pending = false;
  Timer& reelspin1;
  Timer& reelspin2;
  Timer& reelspin3;

 private:
  template <int reel>
  void reelspin_tick();
  void draw_and_show(int reel);
  void add_line_numbers_to_trail();
  Machine& m_;
  // spin_frame's answers by reel timer, step and reel, looked up once: the
  // reels are painted on every tick of a spin.
  Picture frames_[3][9][3];
};

// The blur frame ("effect1".."effect4") that the spin timer of `timer_reel`
// paints on `reel` at `step` 1..8; the feature spins paint the same phases.
const Picture& spin_frame(int timer_reel, int step, int reel);

}  // namespace vx
