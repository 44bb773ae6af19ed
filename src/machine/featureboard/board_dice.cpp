#include "machine/featureboard/board_dice.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

BoardDice::BoardDice(Machine& m)
    : gambletimer(m.scheduler.add("feature.gambletimer", 700, [] {})),
      hitimer(m.scheduler.add("feature.hitimer", 200, [] {})),
      win_timer(m.scheduler.add("feature.win_timer", 200, [] {})),
      m_(m) {}

void BoardDice::expose(NameTable&) {}

void BoardDice::board_start() {}
void BoardDice::throw_from_square() {}
void BoardDice::begin_spin() {}
void BoardDice::press_call(bool) {}

}  // namespace vx
