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

namespace {
__extension__ typedef unsigned __int128 Wide;
}  // namespace

// The same values as scale_without_bias(n, engine_), by the same rejection;
// the remainder is taken with a multiplication by a 64-bit reciprocal, which
// is exact for every 32-bit dividend and divisor.
std::uint32_t Random::unbiased_below(std::uint32_t n) {
  if (n != range_n_ || range_limit_ == 0) {
    constexpr std::uint64_t kRange = 1ull << 32;
    range_limit_ = kRange - kRange % n;
    range_reciprocal_ = ~std::uint64_t{0} / n + 1;
    range_n_ = n;
  }
  for (;;) {
    const std::uint64_t x = engine_();
    if (x < range_limit_) {
      const std::uint64_t low = range_reciprocal_ * x;
      return static_cast<std::uint32_t>((static_cast<Wide>(low) * n) >> 64);
    }
  }
}

}  // namespace vx
