#include "machine/awards/spin_in.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {

SpinIn::SpinIn(Machine& m) : start_spin_in(m.scheduler.add("start_spin_in", 600, [] {})), m_(m) {}

void SpinIn::expose(Inspector&) {}

}  // namespace vx
