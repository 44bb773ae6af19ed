#include "machine/trail/stopper.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {

Stopper::Stopper(Machine& m) : bonus_timer(m.scheduler.add("bonus_timer", 200, [] {})), m_(m) {}

void Stopper::stopper_pressed() {
  MainBoard& b = m_.main;
  bonus_timer.set_interval(150);
  if (bonus_timer.enabled()) {
    take_bonus();
    return;
  }
  if (b.timer_running("yes_no")) return;  // the repeat-chance choice is not built yet

  // In play at most one of these applies; each is tested in turn.
  Nudges& n = b.nudges;
  if (n.skill_nudges.enabled()) {
    m_.play_sound("yeah.wav");
    n.skill_nudges.disable();
    b.stopper_button.enabled = false;
    n.addnudges.enable();
  }
  if (n.pseudo_nudges.enabled()) {
    m_.play_sound("yeah.wav");
    b.stopper_button.enabled = false;
    n.pseudo_nudges.disable();
    n.addnudges.enable();
  }
  trail_game_press();
}

// The bonus selection is stopped on the kind on show.
void Stopper::take_bonus() {}

// A press during one of the trail games.
void Stopper::trail_game_press() {}

void Stopper::expose(Inspector& names) {
  names.add("bonus_kind", &bonus_kind);
  names.add("last_bonus_kind", &last_bonus_kind);
  names.add("boost_amount", &boost_amount);
}

}  // namespace vx
