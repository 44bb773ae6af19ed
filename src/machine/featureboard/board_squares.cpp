#include "machine/featureboard/board_squares.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

BoardSquares::BoardSquares(Machine& m) : m_(m) {}

void BoardSquares::expose(NameTable&) {}

void BoardSquares::land_on_square() {}

}  // namespace vx
