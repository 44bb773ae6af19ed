#include "machine/trail/trail.h"

#include "machine/core/machine.h"
#include "machine/engine/inspector.h"

namespace vx {
namespace {
constexpr std::uint32_t kUnlitBack = 192;
constexpr std::uint32_t kLitBack = 255;
constexpr std::uint32_t kLitText = 65535;
}  // namespace

Trail::Trail(Machine& m)
    : lamps{{{ControlKind::Label, "numberone"},
             {ControlKind::Label, "numbertwo"},
             {ControlKind::Label, "numberthree"},
             {ControlKind::Label, "numberfour"},
             {ControlKind::Label, "numberfive"},
             {ControlKind::Label, "numbersix"},
             {ControlKind::Label, "numberseven"},
             {ControlKind::Label, "numbereight"},
             {ControlKind::Label, "numbernine"}}},
      numbers2(m.scheduler.add("numbers2", 80, [] {})),
      init_trail_timer(m.scheduler.add("init_trail_timer", 80, [] {})),
      trail_flash(m.scheduler.add("trail_flash", 200, [] {})),
      m_(m) {
  static const char* const kCaptions[] = {"1", "2", "3", "BONUS", "5", "6", "7", "8",
                                          "FEATURE START"};
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    lamps[i].caption = kCaptions[i];
    lamps[i].backcolor = kUnlitBack;
    lamps[i].forecolor = 0;
  }
}

void Trail::trail_lamps_off() {
  for (Control& l : lamps) {
    l.backcolor = kUnlitBack;
    l.forecolor = 0;
  }
}

void Trail::trail_lamps_on() {
  for (Control& l : lamps) {
    l.backcolor = kLitBack;
    l.forecolor = kLitText;
  }
}

void Trail::expose(Inspector& names) {
  names.add("trail_pos", &trail_pos);
  names.add("trail_target", &trail_target);
}

}  // namespace vx
