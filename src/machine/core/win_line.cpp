#include "machine/core/win_line.h"

namespace vx {

std::optional<float> prize_for_line(const std::string& r1, const std::string& r2,
                                    const std::string& r3) {
  if (r1 == r2 && r2 == r3) {
    static const struct {
      const char* symbol;
      float prize;
    } kThreeOfAKind[] = {{"cherry", 2.0f}, {"bell", 15.0f}, {"rseven", 8.0f}, {"bseven", 6.0f},
                         {"pound", 1.0f},  {"melon", 4.0f}, {"bar", 5.0f}};
    for (const auto& row : kThreeOfAKind)
      if (r1 == row.symbol) return row.prize;
    return std::nullopt;
  }
  // Any mix of the two sevens pays; three of one colour was handled above.
  auto seven = [](const std::string& s) { return s == "rseven" || s == "bseven"; };
  if (seven(r1) && seven(r2) && seven(r3)) return 1.6f;
  return std::nullopt;
}

}  // namespace vx
