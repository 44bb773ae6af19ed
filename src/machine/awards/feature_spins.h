#pragma once

namespace vx {

class Machine;
class Timer;

// The lead-ins of the four features played as scripted spins (Lucky Sevens,
// Win Streak, Pick a Win, Win Spins) and the draw of each spin's result,
// steered by the payout percentage. The spin itself and what each result pays
// belong to the scripted spin.
class FeatureSpins {
 public:
  explicit FeatureSpins(Machine& m);
  void spin_lucky_sevens();
  void spin_win_streak();
  void spin_pick_a_win();
  void spin_win_spins();
  // The stopper during Pick a Win: the prize on show, or the one about to
  // land, is taken.
  void take_pick_a_win();

  Timer& start_luckysevens;
  Timer& start_winstreak;
  Timer& start_pickawin;
  Timer& start_winspins;

 private:
  void lead_in(Timer& self, void (FeatureSpins::*spin)());
  void pickawin_lead_in();
  void winspins_lead_in();
  Machine& m_;
};

}  // namespace vx
