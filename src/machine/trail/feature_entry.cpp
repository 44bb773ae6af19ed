#include "machine/trail/feature_entry.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {

FeatureEntry::FeatureEntry(Machine& m)
    : feature_start(m.scheduler.add("feature_start", 65, [this] { tick(); })), m_(m) {}

// Until the feature board is built the win goes straight to the bank, so
// every winning play completes.
void FeatureEntry::tick() {
  feature_start.disable();
  m_.main.bank.wintobank.enable();
}

void FeatureEntry::expose(Inspector& names) {
  names.add("start_step", &start_step);
  names.add("feature_flash_phase", &feature_flash_phase);
}

}  // namespace vx
