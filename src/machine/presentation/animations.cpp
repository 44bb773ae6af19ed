#include "machine/presentation/animations.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {

Animations::Animations(Machine& m)
    : letemspin(m.scheduler.add("letemspin", 10, [] {})),
      dontholdany(m.scheduler.add("dontholdany", 10, [] {})),
      ilikeit(m.scheduler.add("ilikeit", 40, [] {})),
      m_(m) {}

void Animations::expose(Inspector& names) {
  names.add("anim_step", &anim_step);
}

}  // namespace vx
