#include "machine/trail/feature_entry.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

FeatureEntry::FeatureEntry(Machine& m)
    : feature_start(m.scheduler.add(
          "feature_start", 65, [this] { tick(); }, TimerRole::Sequence)),
      m_(m) {}

// Until the feature board is built the win goes straight to the bank, so
// every winning play completes. Like every tick of a hand-over, it locks
// start and withdraws nudges, holds and a promised spin-in; start opens
// again when the count has closed.
void FeatureEntry::tick() {
  MainBoard& b = m_.main;
  b.start.enabled = false;
  b.start.dark("startpic");
  b.nudges.nudges = 0;
  b.nudges.nudge_lamps_off();
  b.holds.dim_hold_lamps();
  b.holds.pair_holds = 0;
  b.holds.spin_in_armed = "false";
  b.holds.clear_holds();
  // The board's close puts the trail out and drops the held sign; without
  // the board the hand-over does it, or a held trail would carry into the
  // next play and build on from the position the hand-over paid for.
  b.trail.trail_lamps_off();
  b.trailheld.visible = false;
  b.trail.trail_flash.disable();
  feature_start.disable();
  m_.main.bank.wintobank.enable();
}

void FeatureEntry::expose(NameTable& names) {
  names.add("start_step", &start_step);
  names.add("feature_flash_phase", &feature_flash_phase);
}

}  // namespace vx
