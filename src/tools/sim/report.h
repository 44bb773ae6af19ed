#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/simulation.h"

namespace vx::sim {

// What a report says about the run besides its figures.
struct RunInfo {
  std::string player;
  std::uint32_t seed = 0;
  std::vector<std::uint32_t> streams;  // the machines played, by their index in the run
};

struct Interval {
  double low = 0, high = 0;
  std::size_t batches = 0;
};

double payout_pct(const Stats& s);
// The 95% interval of the payout percentage by batch means; empty with
// fewer than two batches.
std::optional<Interval> payout_interval(const Stats& s);

std::string text_report(const Stats& s, const RunInfo& info);
std::string json_report(const Stats& s, const RunInfo& info);
// Reads what json_report wrote; nothing for any other text.
std::optional<std::pair<Stats, RunInfo>> read_json_report(const std::string& text);
// The payout percentage against plays, with the 80% aim and the band edges.
std::string svg_chart(const Stats& s, const RunInfo& info);

// The bonus kind's name for the report (its display text without the stars).
std::string bonus_kind_name(int kind);

}  // namespace vx::sim
