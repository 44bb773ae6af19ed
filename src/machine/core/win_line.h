#pragma once
#include <optional>
#include <string>

#include "machine/engine/token.h"

namespace vx {

// The prize for a win line, or nothing for a line that pays nothing.
std::optional<float> prize_for_line(const Symbol& r1, const Symbol& r2, const Symbol& r3);

}  // namespace vx
