#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;
struct Control;
class NameTable;

// Adds to the cash and features ladders and the shots, the exchange into the dice game, collect,
// and taking the cash, the feature or the shots.
//
// A square adds n cash rungs with cashadd_pos = 10, cashadd_steps = n and cashadd started; the
// features ladder the same with featureadd_pos, featureadd_steps and featureadd; n shots with
// shotadd_steps = n and shotadd started.
class BoardPrizes {
 public:
  explicit BoardPrizes(Machine& m);
  void expose(NameTable& names);

  void enter_dice_game();
  void press_collect();
  void press_exchange();
  void press_cash();
  void press_feature();
  void press_shots();
  // What the player takes: the cash ladder's value paid, the features
  // ladder's feature started, the shots game begun.
  void collect_cash();
  void collect_feature();
  void collect_shots();

  Timer& cashadd;
  Timer& featureadd;
  Timer& shotadd;
  Timer& exchange_timer;
  Timer& exchange_effect;

 private:
  void cashadd_tick();
  void featureadd_tick();
  void shotadd_tick();
  void exchange_timer_tick();
  void exchange_effect_tick();
  // The four buttons off and dark, but for the one pressed, which shows lit.
  void take_buttons(const Control& pressed);
  Machine& m_;
};

}  // namespace vx
