#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx {

// A scripted draw that does not fit the range of the draw that takes it.
class DrawOutOfRange : public std::runtime_error {
 public:
  DrawOutOfRange(int value, int n);
  int value;
  int n;
};

// The machine's only source of chance. draw(n) is uniform over 1..n. One
// generator, seeded once: reseeding from the clock would repeat a refused
// result for as long as the clock value stood. Queued values, when there are
// any, are taken first, which is how tests and scripts stage a situation.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

  int draw(int n);

  void seed(std::uint32_t seed) { engine_.seed(seed); }
  void queue(std::vector<int> values);  // replaces whatever was still queued
  std::size_t pending() const { return queued_.size(); }
  std::uint64_t draws_taken() const { return taken_; }

 private:
  std::uint32_t unbiased_below(std::uint32_t n);
  std::mt19937 engine_;
  // The last range drawn from, with its rejection limit and the reciprocal
  // that takes a remainder by it without a division: the rules draw from
  // the same few ranges over and over.
  std::uint32_t range_n_ = 0;
  std::uint64_t range_limit_ = 0;
  std::uint64_t range_reciprocal_ = 0;
  std::deque<int> queued_;
  std::uint64_t taken_ = 0;
};

// Exposed for the exhaustive test of the scaling: maps raw 32-bit outputs of
// `next` to 0..n-1 without bias by rejecting the few values past the largest
// multiple of n.
template <typename Next>
std::uint32_t scale_without_bias(std::uint32_t n, Next&& next, std::uint64_t range = 1ull << 32) {
  const std::uint64_t limit = range - range % n;
  for (;;) {
    const std::uint64_t x = next();
    if (x < limit) return static_cast<std::uint32_t>(x % n);
  }
}

}  // namespace vx
