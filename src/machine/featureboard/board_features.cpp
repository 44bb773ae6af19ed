#include "machine/featureboard/board_features.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

BoardFeatures::BoardFeatures(Machine& m) : m_(m) {}

void BoardFeatures::expose(NameTable&) {}

void BoardFeatures::board_stop() {}

}  // namespace vx
