#include "machine/presentation/attract.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {

Attract::Attract(Machine& m)
    : startattract(m.scheduler.add("startattract", 10000, [] {})),
      scrolltimer(m.scheduler.add("scrolltimer", 1000, [] {})),
      attracthold(m.scheduler.add("attracthold", 60, [] {})),
      flashtimer(m.scheduler.add("flashtimer", 100, [] {})),
      m_(m) {}

void Attract::expose(Inspector& names) {
  names.add("scroll_step", &scroll_step);
  names.add("attract_step", &attract_step);
  names.add("logo_lit", &logo_lit);
}

}  // namespace vx
