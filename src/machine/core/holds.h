#pragma once
#include <cstdint>
#include <string>

#include "machine/engine/flag.h"

namespace vx {

class Machine;

// The hold offer, holding and cancelling, the pair streak that promises a
// spin-in, the bad hold that forfeits it, and the spin-in stops.
class Holds {
 public:
  explicit Holds(Machine& m) : m_(m) {}
  void offer_holds();
  void press_hold(int n);
  void check_hold_pairs();
  void cancel_holds();
  void clear_holds();
  void dim_hold_lamps();
  void spin_in_reel(int n);
  int held_count() const;
  bool held(int n) const { return reel_held[n - 1] == "yes"; }

  YesNo hold_offer = "no";
  YesNo reel_held[3] = {"no", "no", "no"};
  std::int16_t pair_holds = 0;
  TrueFalse spin_in_armed = "false";
  TrueFalse no_hold_mode = "false";
  TrueFalse bad_hold = "false";
  std::int16_t hold_sequence = 0;

 private:
  void hidden_sequence(int n);
  Machine& m_;
};

// Two symbols agree when the last three letters of their names are equal, so
// the red and the blue seven agree with each other.
bool symbols_agree(const std::string& a, const std::string& b);

}  // namespace vx
