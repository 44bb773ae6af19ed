#include "machine/presentation/lamp_flash.h"

#include "machine/core/machine.h"

namespace vx {

LampFlash::LampFlash(Machine& m)
    : butflash(m.scheduler.add("butflash", 100, [this] { tick(); })), m_(m) {}

void LampFlash::tick() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  const int phase = flash_phase;

  if (b.nudges.nudges > 0 || b.bank.wintobank.enabled() || b.stopper_button.enabled) {
    if (!b.start.shows("startpicdark")) b.start.dark("startpic");
  } else if (phase == 1) {
    if (b.start.enabled) b.start.light("startpic");
  } else if (phase == 4) {
    b.start.dark("startpic");
  }

  if (h.hold_offer == "yes" && b.nudges.nudges == 0) {
    const Symbol* s = m_.line_symbol;
    for (int n = 1; n <= 3; ++n) {
      Control& lamp = b.hold(n);
      const bool unheld = h.reel_held[n - 1] == "no";
      const int i = n - 1;
      const bool pairs = s[i] == s[(i + 1) % 3] || s[i] == s[(i + 2) % 3];
      switch (phase) {
        case 1:
          lamp.light("holdpic");
          break;
        case 2:
        case 6:
          if (unheld && pairs) lamp.dark("holdpic");
          break;
        case 3:
        case 5:
          if (unheld && pairs) lamp.light("holdpic");
          break;
        case 4:
          if (unheld) lamp.dark("holdpic");
          break;
        default:
          break;
      }
    }
  }

  if (h.hold_offer == "yes" && h.held_count() > 0) {
    if (phase == 1) b.cancelbutton.light("cancelpic");
    if (phase == 4) b.cancelbutton.dark("cancelpic");
  }

  if (b.stopper_button.enabled) {
    if (phase == 1) b.stopper_button.light("stoppic");
    if (phase == 4) b.stopper_button.dark("stoppic");
  } else if (!b.stopper_button.shows("stoppicdark")) {
    b.stopper_button.dark("stoppic");
  }

  if (b.reel_skill.reelskill.enabled()) {
    if (phase == 1) b.hold1.light("stoppic");
    if (phase == 4) b.hold1.dark("stoppic");
  }
  if (b.reel_skill.reelskill2.enabled()) {
    if (phase == 1) b.hold3.light("stoppic");
    if (phase == 4) b.hold3.dark("stoppic");
  }

  flash_phase = static_cast<std::int16_t>(flash_phase >= 6 ? 1 : flash_phase + 1);
}

}  // namespace vx
