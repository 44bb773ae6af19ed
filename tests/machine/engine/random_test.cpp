#include "machine/engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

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
      counts[scale_without_bias(
          n, [&] { return next++; }, kRange)]++;
      if (next >= kRange - kRange % n) break;  // the rest would be rejected
    }
    for (std::uint32_t v = 0; v < n; ++v) EXPECT_EQ(counts[v], counts[0]) << n << " " << v;
    EXPECT_EQ(static_cast<std::uint64_t>(calls), kRange - kRange % n);
    // A raw value past the largest multiple of n is drawn again, not folded.
    if (kRange % n) {
      std::uint64_t feed[] = {kRange - 1, 5};
      int i = 0;
      EXPECT_EQ(scale_without_bias(
                    n, [&] { return feed[i++]; }, kRange),
                5 % n);
      EXPECT_EQ(i, 2);
    }
  }
}

// The machine's draws take their remainder by a reciprocal; they must be the
// very values the plain rejection gives from the same engine, whatever mix of
// ranges the rules ask for in turn.
TEST(Random, DrawsAreThePlainRejectionsOfTheEngine) {
  Random r(20261218);
  std::mt19937 engine(20261218);
  const std::uint32_t ranges[] = {1, 2, 3, 6, 16, 16, 3, 7, 150, 1000, 65536, 2000000000, 6};
  for (int round = 0; round < 5000; ++round)
    for (std::uint32_t n : ranges) {
      const auto expected = scale_without_bias(n, [&] { return engine(); }) + 1;
      ASSERT_EQ(static_cast<std::uint32_t>(r.draw(static_cast<int>(n))), expected)
          << "range " << n << " round " << round;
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

// A recorded session replays only while these stay as they are: the first
// draws of a few seeds, over one range and over the mixed ranges of a play
// (three reel stops, a hold offer, a nudge roll...), where a rejected raw
// value shifts everything after it.
TEST(Random, TheFirstDrawsOfASeedNeverChange) {
  struct Case {
    std::uint32_t seed;
    std::vector<int> ranges;  // one entry: every draw takes that range
    std::vector<int> draws;
  };
  const std::vector<int> kMixed = {16, 16, 16, 6, 6, 3, 10, 11, 9, 5, 1000, 2};
  const Case cases[] = {
      {1, {3}, {2, 3, 1, 3, 2, 2, 3, 3, 3, 1}},
      {1, {11}, {1, 4, 6, 1, 4, 2, 6, 2, 1, 1}},
      {1, {16}, {6, 12, 13, 9, 16, 10, 12, 6, 16, 1}},
      {1, kMixed, {6, 12, 13, 3, 2, 2, 2, 2, 9, 3, 249, 2}},
      {42, {6}, {1, 6, 5, 5, 1, 6, 5, 3, 5, 6}},
      {42, {16}, {7, 4, 13, 15, 11, 8, 13, 5, 7, 10}},
      {42, kMixed, {7, 4, 13, 5, 1, 3, 1, 1, 5, 4, 379, 1}},
      {4294967295u, {11}, {3, 1, 1, 8, 7, 10, 2, 8, 5, 10}},
      {4294967295u, {16}, {4, 3, 13, 8, 5, 1, 7, 11, 10, 1}},
      {4294967295u, kMixed, {4, 3, 13, 4, 1, 2, 3, 8, 7, 3, 288, 2}},
  };
  for (const Case& c : cases) {
    Random r(c.seed);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.draws.size(); ++i)
      got.push_back(r.draw(c.ranges.size() == 1 ? c.ranges[0] : c.ranges[i]));
    EXPECT_EQ(got, c.draws) << "seed " << c.seed << ", " << c.ranges.size() << " ranges";
  }
  // Seeding again starts the same sequence over.
  Random r(7);
  r.draw(16);
  r.seed(42);
  EXPECT_EQ(r.draw(16), 7);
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
