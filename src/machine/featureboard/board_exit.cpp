#include "machine/featureboard/board_exit.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

BoardExit::BoardExit(Machine& m)
    : flashing_lights(m.scheduler.add("feature.flashing_lights", 100, [] {})), m_(m) {}

void BoardExit::expose(NameTable&) {}

void BoardExit::jackpot() {}
void BoardExit::unload_steps() {}

}  // namespace vx
