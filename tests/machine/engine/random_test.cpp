#include "machine/engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace vx {
namespace {

TEST(Random, TheEngineIsTheStandardOne) {
  std::mt19937 engine;
  for (int i = 1; i < 10000; ++i) engine();
  EXPECT_EQ(engine(), 4123659995u);
}

// Every raw value of a narrow source, fed once, must land on each result
// equally often: any bias in the scaling shows as an uneven count.
TEST(Random, ScalingIsExactlyUniformOverEveryRawValue) {
  constexpr std::uint64_t kRange = 1u << 10;
  for (std::uint32_t n : {2u, 3u, 6u, 11u, 16u, 1000u}) {
    std::vector<int> counts(n);
    std::uint64_t next = 0;
    int calls = 0;
    while (next < kRange) {
      ++calls;
      counts[scale_without_bias(n, [&] { return next++; }, kRange)]++;
      if (next >= kRange - kRange % n) break;  // the rest would be rejected
    }
    for (std::uint32_t v = 0; v < n; ++v) EXPECT_EQ(counts[v], counts[0]) << n << " " << v;
    EXPECT_EQ(static_cast<std::uint64_t>(calls), kRange - kRange % n);
    // A raw value past the largest multiple of n is drawn again, not folded.
    if (kRange % n) {
      std::uint64_t feed[] = {kRange - 1, 5};
      int i = 0;
      EXPECT_EQ(scale_without_bias(n, [&] { return feed[i++]; }, kRange), 5 % n);
      EXPECT_EQ(i, 2);
    }
  }
}

TEST(Random, QueuedValuesComeFirstAndAreCheckedAgainstTheRange) {
  Random r(7);
  r.queue({3, 16, 1});
  EXPECT_EQ(r.draw(6), 3);
  EXPECT_EQ(r.draw(16), 16);
  EXPECT_EQ(r.pending(), 1u);
  r.queue({});
  EXPECT_EQ(r.pending(), 0u) << "a new queue replaces what was left";
  r.queue({7});
  EXPECT_THROW(r.draw(6), DrawOutOfRange);
  for (int i = 0; i < 1000; ++i) {
    const int v = r.draw(3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
  }
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  Random a(42), b(42);
  std::array<int, 50> da{}, db{};
  for (auto& v : da) v = a.draw(16);
  for (auto& v : db) v = b.draw(16);
  EXPECT_EQ(da, db);
}

}  // namespace
}  // namespace vx
