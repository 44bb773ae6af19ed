#include "machine/featureboard/board_prizes.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

BoardPrizes::BoardPrizes(Machine& m)
    : cashadd(m.scheduler.add("feature.cashadd", 50, [] {})),
      featureadd(m.scheduler.add("feature.featureadd", 50, [] {})),
      shotadd(m.scheduler.add("feature.shotadd", 150, [] {})),
      m_(m) {}

void BoardPrizes::expose(NameTable&) {}

void BoardPrizes::enter_dice_game() {}
void BoardPrizes::press_collect() {}
void BoardPrizes::press_exchange() {}
void BoardPrizes::press_cash() {}
void BoardPrizes::press_feature() {}
void BoardPrizes::press_shots() {}
void BoardPrizes::collect_cash() {}
void BoardPrizes::collect_feature() {}

}  // namespace vx
