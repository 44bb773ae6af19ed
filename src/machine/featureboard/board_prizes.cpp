#include "machine/featureboard/board_prizes.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

BoardPrizes::BoardPrizes(Machine& m) : m_(m) {}

void BoardPrizes::expose(NameTable&) {}

void BoardPrizes::enter_dice_game() {}
void BoardPrizes::press_collect() {}
void BoardPrizes::press_exchange() {}
void BoardPrizes::press_cash() {}
void BoardPrizes::press_feature() {}
void BoardPrizes::press_shots() {}

}  // namespace vx
