#include "machine/awards/nudges.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {

Nudges::Nudges(Machine& m)
    : addnudges(m.scheduler.add("addnudges", 350, [] {})),
      nudgetimer(m.scheduler.add("nudgetimer", 120, [] {})),
      pseudo_nudges(m.scheduler.add("pseudo_nudges", 80, [] {})),
      skill_nudges(m.scheduler.add("skill_nudges", 120, [] {})),
      m_(m) {}

void Nudges::offer_nudges() {}

void Nudges::nudge_lamps_off() {
  m_.main.nudgenow.picture = "nudgenowpicdark";
  m_.main.picture1.picture = "nudge0";
}

void Nudges::expose(Inspector& names) {
  names.add("nudges", &nudges);
  names.add("nudge_kind", &nudge_kind);
  names.add("addnudge_step", &addnudge_step);
}

}  // namespace vx
