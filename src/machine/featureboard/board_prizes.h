#pragma once
#include <cstdint>

namespace vx {

class Machine;
class Timer;
class NameTable;

// Adds to the cash and features ladders and the shots, the exchange into the dice game, collect,
// and taking the cash, the feature or the shots.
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
  void collect_cash();
  void collect_feature();

  Timer& cashadd;
  Timer& featureadd;
  Timer& shotadd;

 private:
  Machine& m_;
};

}  // namespace vx
