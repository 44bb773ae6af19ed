#pragma once

namespace vx {

class Machine;

// The operator's meters: the stake split of a paid play, the payout
// percentage and which internal bank pays each 20p of a win.
class Meters {
 public:
  explicit Meters(Machine& m) : m_(m) {}
  void stake_split();
  void count_play();
  void update_payout_pct();
  void charge_internal_bank();

 private:
  Machine& m_;
};

}  // namespace vx
