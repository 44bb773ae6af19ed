#pragma once
#include <array>
#include <cstdint>

#include "machine/presentation/controls.h"
#include "machine/trail/bonus.h"
#include "machine/trail/trail_games.h"

namespace vx {

class Machine;
class NameTable;
class Timer;

// The nine-lamp number trail beside the reels. The lamps are their own
// state: a lamp is lit when its back colour is pure red, and every decision
// about the trail reads the lamps rather than a copy of them.
class Trail {
 public:
  // A lamp's faces: lit is red with yellow text, unlit dark red with black.
  static constexpr std::uint32_t kLitBack = 255, kLitText = 65535;
  static constexpr std::uint32_t kUnlitBack = 192, kUnlitText = 0;

  explicit Trail(Machine& m);
  // This room's names for scripts.
  void expose(NameTable& names);
  void trail_lamps_off();
  void trail_lamps_on();

  // Lamp n is 1 (bottom) .. 9 (FEATURE START); other numbers name no lamp.
  bool lit(int n) const;
  bool unlit(int n) const;  // the dark-red face exactly, as the climber asks
  void light_lamp(int n);
  void unlight_lamp(int n);
  // Lamps 1..n (n clamped to the nine lamps); the lamps above n are untouched.
  void light_lamps(int n);
  void unlight_lamps(int n);

  // The lamp run lights the trail from the bottom up to `target`.
  void start_lamp_run(int target);
  // A held trail's lamp run is on its way to an unlit BONUS or to FEATURE
  // START: what it reaches still belongs to the play that moved the trail,
  // since a paid start keeps a held trail as it stands. Without the sign the
  // start clears the target and the run stops on its next tick, so the press
  // is a new play like any other.
  bool run_heads_for_award() const;
  void trail_hold_chance();
  // The trail has reached FEATURE START: mark the win and hand over.
  void full_trail();

  std::int16_t trail_pos = 0;
  std::int16_t trail_target = 0;
  std::int16_t trail_flash_step = 0;  // ticks of the held-trail flash, 0..10
  std::int16_t trail_clear_step = 0;  // lamps put out by the clearing run, 0..8
  std::array<Control, 9> lamps;
  Timer& numbers2;
  Timer& init_trail_timer;
  Timer& trail_flash;

  BonusLadder bonus;
  TrailGames games;

 private:
  void lamp_run_tick();
  void trail_flash_tick();
  void clearing_tick();
  Machine& m_;
};

}  // namespace vx
