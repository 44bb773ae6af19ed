#include "machine/awards/rollem.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr const char* kInASpin = "      * IN A SPIN *";

// The prize of each step. Step s shows stop 17 - s of the strip on all three
// reels, the way a nudge moves; melons and blue sevens pay less here than on
// a play.
constexpr float kRollemPrize[17] = {0, 2, 1, 8, 3, 4, 5, 1, 2, 8, 1, 3, 2, 5, 4, 1, 15};

}  // namespace

Rollem::Rollem(Machine& m)
    : rollem(m.scheduler.add(
          "rollem", 150, [this] { tick(); }, TimerRole::Sequence)),
      m_(m) {}

// The very first tick after program start (step 0) shows nothing; from then
// on the run never restarts, so each Roll 'em begins where the last stopped.
void Rollem::tick() {
  MainBoard& b = m_.main;
  m_.play_sound("dong.wav");
  if (rollem_step >= 1 && rollem_step <= 16) {
    const StripRow& stop = kStrip[static_cast<std::size_t>(17 - rollem_step)];
    for (int n = 1; n <= 3; ++n) {
      b.reel(n).picture = stop.picture;
      m_.line_symbol[n - 1] = stop.symbol;
    }
    m_.win = kRollemPrize[rollem_step];
    b.displayline.caption = rollem_step % 2 == 1 ? kInASpin : "";
  }
  rollem_step =
      static_cast<std::int16_t>(rollem_step >= 16 || rollem_step < 0 ? 1 : rollem_step + 1);
}

void Rollem::take() {
  MainBoard& b = m_.main;
  b.stopper_button.enabled = false;
  b.bank.wintobank.enable();
  rollem.disable();
}

void Rollem::expose(NameTable& names) { names.add("rollem_step", &rollem_step); }

}  // namespace vx
