#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "machine/core/data_files.h"

namespace vx {
class Machine;
}

namespace vx::sim {

// How often something came and what the plays it came in paid.
struct Tally {
  std::uint64_t count = 0;
  double paid = 0;
};

// The payout bands the steering uses, by the percentage before a paid play.
enum Band { kBelow75, k75To85, k85To90, kAbove90 };

// Everything one machine's run counted. Runs of several machines merge by
// adding their figures.
struct Stats {
  std::uint64_t paid_plays = 0;
  double money_in = 0, money_out = 0;  // grown over the run
  std::uint64_t winning_plays = 0;     // paid plays after which money went out
  std::uint64_t jackpots = 0;
  std::uint64_t longest_without_win = 0;
  std::uint64_t band_plays[4] = {};
  std::map<std::string, Tally> prizes, bonus_kinds, board_features, reel_features;
  // Money in and out of each batch of consecutive plays, for the interval.
  std::vector<std::pair<double, double>> batches;
  // Money in and out so far, every so many plays; merged runs add up
  // their points in step.
  struct Point {
    std::uint64_t plays;
    double in, out;
  };
  std::vector<Point> curve;
  std::int64_t virtual_ms = 0;

  void merge(const Stats& other);
};

struct RunConfig {
  std::uint32_t machine_seed = 1;
  std::uint64_t player_seed = 1;
  std::string player = "start-only";
  std::uint64_t plays = 0;  // 0: run for `seconds` instead
  double seconds = 0;
  std::optional<GameFile> game;  // the meters to start from; fresh when empty
  std::uint64_t batch_plays = 1000;
  std::uint64_t curve_every = 1000;
  // Draws queued before the first play (the rest come from the seed).
  std::vector<int> draws;
  // Looks at the machine after every timer tick; tests plant faults with it.
  std::function<void(Machine&)> after_step;
  // Called now and then with the paid plays so far, for a progress bar.
  void (*progress)(void* context, std::uint64_t plays) = nullptr;
  void* progress_context = nullptr;
};

// A broken rule of the machine, caught as the run went on.
struct BrokenRule : std::runtime_error {
  BrokenRule(const std::string& what, std::uint64_t at_play)
      : std::runtime_error(what), play(at_play) {}
  std::uint64_t play;
};

// The machines of a run of `plays` plays (0: of `seconds`) on `threads`
// threads, as shard `shard` (1-based) of `shards`: machine k of the whole
// run gets seeds derived from the run's seed and k alone, so shards played
// anywhere add up to the run played in one place.
struct Plan {
  std::uint32_t seed = 1;
  std::string player = "start-only";
  std::uint64_t plays = 0;
  double seconds = 0;
  std::uint32_t threads = 1, shard = 1, shards = 1;
};
std::vector<std::pair<std::uint32_t, RunConfig>> plan_machines(const Plan& plan);

// Plays one machine with one player as the config says. Throws BrokenRule when
// the money does not balance, a meter goes negative or the machine is left
// with no way on.
Stats run(const RunConfig& config);

// Plays the same run again, writing every input as a script for the runner,
// up to the play where `failure` was caught, and ending with the meters.
void write_replay(const RunConfig& config, const BrokenRule& failure, std::ostream& script);

}  // namespace vx::sim
