#include "machine/trail/feature_entry.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {

FeatureEntry::FeatureEntry(Machine& m)
    : feature_start(m.scheduler.add("feature_start", 65, [this] { tick(); })), m_(m) {
  m.main.sequence_timers.push_back(&feature_start);
}

// Until the feature board is built the win goes straight to the bank, so
// every winning play completes. Start stays locked until the count has
// closed, as it is for the whole of a hand-over.
void FeatureEntry::tick() {
  m_.main.start.enabled = false;
  m_.main.start.dark("startpic");
  feature_start.disable();
  m_.main.bank.wintobank.enable();
}

void FeatureEntry::expose(Inspector& names) {
  names.add("start_step", &start_step);
  names.add("feature_flash_phase", &feature_flash_phase);
}

}  // namespace vx
