// Fast-forwards the headless machine from timer to timer with the simulator's
// players and prints how fast it goes: first the start-only player (start
// whenever it is lit, everything handed over taken at once, the board
// collected at once), then the sensible one, who also plays the feature board
// (calls by the dice shown, collects at £4 or more, takes the exchange).
//   vaultrex_bench [SECONDS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/sim/report.h"
#include "tools/sim/simulation.h"

namespace {

void measure(const char* player, const char* prefix, double seconds) {
  vx::sim::RunConfig config;
  config.seconds = seconds;
  config.player = player;
  config.machine_seed = 20261218;
  config.player_seed = 20261218;
  config.batch_plays = 100000;
  config.curve_every = 1000000;
  const auto t0 = std::chrono::steady_clock::now();
  const vx::sim::Stats stats = vx::sim::run(config);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double virtual_seconds = static_cast<double>(stats.virtual_ms) / 1000.0;
  std::printf("%spaid_plays=%llu\n", prefix, static_cast<unsigned long long>(stats.paid_plays));
  std::printf("%swall_seconds=%.3f\n", prefix, elapsed);
  std::printf("%spaid_plays_per_second=%.0f\n", prefix,
              static_cast<double>(stats.paid_plays) / elapsed);
  std::printf("%svirtual_to_real_ratio=%.0f\n", prefix, virtual_seconds / elapsed);
  std::printf("%spayout_pct=%.2f\n", prefix, vx::sim::payout_pct(stats));
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  // A machine that breaks a rule is not a speed to report; vaultrex-sim with
  // the same player writes the script that replays it. The start-only figure
  // is the one the build checks, so only its failure fails the benchmark.
  try {
    measure("start-only", "", seconds);
  } catch (const vx::sim::BrokenRule& e) {
    std::printf("broken_rule=%s\nbroken_at_play=%llu\n", e.what(),
                static_cast<unsigned long long>(e.play));
    return 1;
  }
  try {
    measure("sensible", "sensible_", seconds);
  } catch (const vx::sim::BrokenRule& e) {
    std::printf("sensible_broken_rule=%s\nsensible_broken_at_play=%llu\n", e.what(),
                static_cast<unsigned long long>(e.play));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
