#include "machine/featureboard/board_exit.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

BoardExit::BoardExit(Machine& m)
    : exittimer(m.scheduler.add("feature.exittimer", 100, [] {})),
      flashing_lights(m.scheduler.add("feature.flashing_lights", 100, [] {})),
      m_(m) {}

void BoardExit::expose(NameTable&) {}

void BoardExit::jackpot() {}
void BoardExit::unload_steps() {}

bool BoardExit::intro_tick(const std::string& title) {
  FeatureBoard& f = m_.feature;
  static constexpr const char* kGetReady[4] = {"     >    GET READY    <",
                                               "      >   GET READY   <", "       >  GET READY  <",
                                               "        > GET READY <"};
  const int t = f.sequence_tick;
  if (t == 22) return true;
  if (t == 1) f.displayline.caption = title;
  if (t >= 10 && t <= 21) f.displayline.caption = kGetReady[(t - 10) % 4];
  f.sequence_tick = static_cast<std::int16_t>(t + 1);
  return false;
}

}  // namespace vx
