/*
 * Prices a line of three symbols: three alike are looked up in a table, a mix of red and blue
 * sevens pays a flat 1.6, and other lines pay nothing.
 */
#include "machine/core/win_line.h"

namespace vx {

std::optional<float> prize_for_line(const Symbol& r1, const Symbol& r2, const Symbol& r3) {
  struct Prize {
    Symbol symbol;
    float prize;
  };
  static const Prize kThreeOfAKind[] = {{"cherry", 2.0f}, {"bell", 15.0f}, {"rseven", 8.0f},
                                        {"bseven", 6.0f}, {"pound", 1.0f}, {"melon", 4.0f},
                                        {"bar", 5.0f}};
  static const Symbol kRedSeven = "rseven", kBlueSeven = "bseven";
  if (r1 == r2 && r2 == r3) {
    for (const auto& row : kThreeOfAKind)
      if (r1 == row.symbol) return row.prize;
    // A symbol without a row pays nothing, even three times over.
    return std::nullopt;
  }
  // Any mix of the two sevens pays; three of one colour was handled above.
  auto seven = [&](const Symbol& s) { return s == kRedSeven || s == kBlueSeven; };
  if (seven(r1) && seven(r2) && seven(r3)) return 1.6f;
  return std::nullopt;
}

}  // namespace vx
