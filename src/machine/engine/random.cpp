#include "machine/engine/random.h"

namespace vx {

DrawOutOfRange::DrawOutOfRange(int v, int range)
    : std::runtime_error("draw value " + std::to_string(v) + " is outside 1.." +
                         std::to_string(range)),
      value(v),
      n(range) {}

int Random::draw(int n) {
  ++taken_;
  if (!queued_.empty()) {
    const int v = queued_.front();
    queued_.pop_front();
    if (v < 1 || v > n) throw DrawOutOfRange(v, n);
    return v;
  }
  return static_cast<int>(unbiased_below(static_cast<std::uint32_t>(n))) + 1;
}

void Random::queue(std::vector<int> values) { queued_.assign(values.begin(), values.end()); }

std::uint32_t Random::unbiased_below(std::uint32_t n) {
  return scale_without_bias(n, [this] { return engine_(); });
}

}  // namespace vx
