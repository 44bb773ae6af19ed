/*
 * Repaints the main board's button lamps on each butflash tick from the game state of that moment.
 * One phase counter drives them all: phase 1 lights and phase 4 darkens, 300 ms of each, while the
 * hold lamps can flicker faster in between.
 */
#include "machine/presentation/lamp_flash.h"

#include "machine/core/machine.h"

namespace vx {

LampFlash::LampFlash(Machine& m)
    : butflash(m.scheduler.add("butflash", 100, [this] { tick(); })),
      m_(m),
      start_("startpic"),
      hold_("holdpic"),
      cancel_("cancelpic"),
      stop_("stoppic") {}

void LampFlash::tick() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  const int phase = flash_phase;

  if (b.nudges.nudges > 0 || b.bank.wintobank.enabled() || b.stopper_button.enabled) {
    if (b.start.picture != start_.dark) start_.darken(b.start);
  } else if (phase == 1) {
    if (b.start.enabled) start_.light(b.start);
  } else if (phase == 4) {
    start_.darken(b.start);
  }

  if (h.hold_offer == "yes" && b.nudges.nudges == 0) {
    const Symbol* s = m_.line_symbol;
    for (int n = 1; n <= 3; ++n) {
      Control& lamp = b.hold(n);
      const bool unheld = h.reel_held[n - 1] == "no";
      const int i = n - 1;
      // Symbols A, A, B make this true for reels 1 and 2 and false for 3. An unheld matching reel
      // changes face every 100 ms, an unheld odd one every 300 ms, and a held one stays lit from
      // phase 1 on.
      const bool pairs = s[i] == s[(i + 1) % 3] || s[i] == s[(i + 2) % 3];
      switch (phase) {
        case 1:
          hold_.light(lamp);
          break;
        case 2:
        case 6:
          if (unheld && pairs) hold_.darken(lamp);
          break;
        case 3:
        case 5:
          if (unheld && pairs) hold_.light(lamp);
          break;
        case 4:
          if (unheld) hold_.darken(lamp);
          break;
        default:
          break;
      }
    }
  }

  if (h.hold_offer == "yes" && h.held_count() > 0) {
    if (phase == 1) cancel_.light(b.cancelbutton);
    if (phase == 4) cancel_.darken(b.cancelbutton);
  }

  if (b.stopper_button.enabled) {
    if (phase == 1) stop_.light(b.stopper_button);
    if (phase == 4) stop_.darken(b.stopper_button);
  } else if (b.stopper_button.picture != stop_.dark) {
    stop_.darken(b.stopper_button);
  }

  // Painted after the holds, so the stop face wins where both touch the same lamp.
  if (b.reel_skill.reelskill.enabled()) {
    if (phase == 1) stop_.light(b.hold1);
    if (phase == 4) stop_.darken(b.hold1);
  }
  if (b.reel_skill.reelskill2.enabled()) {
    if (phase == 1) stop_.light(b.hold3);
    if (phase == 4) stop_.darken(b.hold3);
  }

  // The initial 0 matches no phase and becomes 1 on the first tick; after 6 the cycle returns to
  // 1.
  flash_phase = static_cast<std::int16_t>(flash_phase >= 6 ? 1 : flash_phase + 1);
}

}  // namespace vx
