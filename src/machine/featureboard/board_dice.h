#pragma once
#include <cstdint>
#include <string>

namespace vx {

class Machine;
class Timer;
class NameTable;

// Everything the steering rules look at when a throw has been drawn.
struct ThrowSituation {
  bool gamble = true;   // the hi/lo gamble; otherwise the dice game
  bool lucky = false;   // lucky_board is "yes"
  bool unlucky = true;  // lucky_board is "no" (any other text is neither)
  int dice = 1, last_dice = 1;
  bool call_hi = true;
  float win = 1.0f, payout_pct = 0.0f;
  int board_pos = 1, cash_level = 1, feature_level = 1, shot_count = 1;
  bool extra_life = false;
};

// The dice, its spin and the steered throw decision, the move round the ring, and the hi/lo gamble
// with its ladder climb.
class BoardDice {
 public:
  explicit BoardDice(Machine& m);
  void expose(NameTable& names);

  void board_start();
  void throw_from_square();
  void begin_spin();
  void decide_throw();
  // The hi or lo button's mouse-down.
  void press_call(bool hi);
  void settle_hilo();
  void climb_cash_ladder();
  // A collect or an exchange pressed while the light still runs over the
  // ladder takes the climb's result at once: the climb's remaining steps run
  // within the press. True when they reached the jackpot, which then has
  // the board.
  bool finish_climb();

  // The square a throw of `dice` from `pos` lands on, round the ring.
  static int landing_square(int pos, int dice);
  // The steering rule that sends a drawn throw back ("H1".."H4", "F1".."F11"),
  // first in the rules' order; null when the throw stands.
  static const char* steering_rule(const ThrowSituation& s);

  Timer& gambletimer;
  Timer& hitimer;
  Timer& win_timer;
  Timer& spin_dice;
  Timer& movetimer;
  Timer& cashwin_effect;

 private:
  void gambletimer_tick();
  void hitimer_tick();
  void win_timer_tick();
  void spin_dice_tick();
  void movetimer_tick();
  void cashwin_effect_tick();
  bool call_would_win() const;
  ThrowSituation situation() const;
  Machine& m_;
};

}  // namespace vx
