#include "machine/awards/spin_in.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

SpinIn::SpinIn(Machine& m)
    : start_spin_in(m.scheduler.add(
          "start_spin_in", 600, [this] { start_spin_in_tick(); }, TimerRole::Sequence)),
      m_(m) {}

// The pause counts in the nudge kind, which no nudge sequence needs while a
// spin-in runs; the reels move on the fourth tick, after I LIKE IT.
void SpinIn::start_spin_in_tick() {
  std::int16_t& counter = m_.main.nudges.nudge_kind;
  if (counter == 3) {
    counter = 1;
    start_spin_in.disable();
    spin_in();
  } else {
    counter = static_cast<std::int16_t>(counter + 1);
  }
}

void SpinIn::spin_in() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  Symbol* s = m_.line_symbol;
  PlayCycle& play = b.play;
  play.spinning_in = true;
  play.drawing_stops = false;

  // DONT HOLD ANY: every reel spins, from reel 1, whichever pair is on the line.
  if (h.no_hold_mode == "true") {
    for (auto& held : h.reel_held) held = "no";
    if (symbols_agree(s[1], s[2])) {
      s[0] = s[1];
      play.reelspin1.enable();
      return;
    }
    if (symbols_agree(s[0], s[2])) {
      s[1] = s[0];
      play.reelspin1.enable();
      return;
    }
    if (symbols_agree(s[0], s[1])) {
      s[2] = s[0];
      play.reelspin1.enable();
      return;
    }
  }
  // LET 'EM SPIN: only the reel that is not held spins.
  if (!h.held(1) && symbols_agree(s[1], s[2])) {
    s[0] = s[1];
    play.reelspin1.enable();
  } else if (!h.held(2) && symbols_agree(s[0], s[2])) {
    s[1] = s[0];
    play.reelspin2.enable();
  } else if (!h.held(3) && symbols_agree(s[0], s[1])) {
    s[2] = s[0];
    play.reelspin3.enable();
  } else {
    play.spinning_in = false;
    end_without_pair();
  }
}

// With no pair left to complete nothing can spin. The promise is withdrawn
// and the board tidied as the hand-over of a won spin-in would have left it,
// so the player is never stranded without a start button.
void SpinIn::end_without_pair() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  h.spin_in_armed = "false";
  h.no_hold_mode = "false";
  h.pair_holds = 0;
  h.clear_holds();
  b.bank.show_bank_credits();
  b.offer_start();
}

// Its state is the hold flags and the nudge kind, exposed by their owners;
// the timer is exposed with every other.
void SpinIn::expose(NameTable&) {}

}  // namespace vx
