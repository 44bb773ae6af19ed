#pragma once
#include <optional>
#include <string>

namespace vx {

// The prize for a win line, or nothing for a line that pays nothing.
std::optional<float> prize_for_line(const std::string& r1, const std::string& r2,
                                    const std::string& r3);

}  // namespace vx
