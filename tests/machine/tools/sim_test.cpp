#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "machine/core/machine.h"
#include "tools/script/script_runner.h"
#include "tools/sim/report.h"
#include "tools/sim/simulation.h"

namespace vx::sim {
namespace {

// A run whose figures are easy to follow by hand: four plays, one of which
// paid £2.00 and came with a £1.60 line, in two batches.
Stats hand_made() {
  Stats s;
  s.paid_plays = 4;
  s.money_in = 1.00;
  s.money_out = 2.00;
  s.winning_plays = 1;
  s.jackpots = 1;
  s.longest_without_win = 3;
  s.band_plays[kBelow75] = 1;
  s.band_plays[k75To85] = 3;
  s.prizes["1.60"] = {1, 2.00};
  s.batches = {{0.50, 0.0}, {0.50, 2.00}};
  s.curve = {{2, 0.5, 0.0}, {4, 1.0, 2.0}};
  return s;
}

TEST(SimReport, FiguresAreTheOnesWorkedOutByHand) {
  const Stats s = hand_made();
  EXPECT_DOUBLE_EQ(payout_pct(s), 200.0);
  // Batch payouts 0% and 400%: mean 200, sd 282.84, se 200, t(1) 12.706.
  const auto ci = payout_interval(s);
  ASSERT_TRUE(ci);
  EXPECT_NEAR(ci->low, 200.0 - 12.706 * 200.0, 1e-6);
  EXPECT_NEAR(ci->high, 200.0 + 12.706 * 200.0, 1e-6);
  const std::string text = text_report(s, {"sensible", 7, {0}});
  for (const char* line :
       {"Money in                          \xC2\xA3"
        "1.00",
        "Money out                         \xC2\xA3"
        "2.00",
        "Payout                            200.00%", "Hit rate (plays that paid)        25.00%",
        "Jackpots per 10,000 plays         2500.00  (1 in all)",
        "Longest run without a win         3 plays", "below 75                         25.00%  (1)",
        "75 to 85                         75.00%  (3)",
        "1.60                            1 times, 250.00 per 1,000 plays, plays "
        "paid \xC2\xA3"
        "2.00"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

TEST(SimReport, JsonReadsBackToTheSameReport) {
  const Stats s = hand_made();
  const RunInfo info{"random", 9, {3, 4}};
  const std::string json = json_report(s, info);
  const auto back = read_json_report(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(json_report(back->first, back->second), json);
  EXPECT_FALSE(read_json_report("{\"player\": \"x\"}"));
  EXPECT_FALSE(read_json_report(json.substr(0, json.size() / 2)));
}

// The chart is a well-formed SVG: every element closed in order, with both
// axes, the 80% aim and the curve.
TEST(SimReport, ChartIsWellFormedWithAxesAndTheAim) {
  Stats s = hand_made();
  s.curve = {{100, 25, 19}, {200, 50, 41}, {300, 75, 60}};
  const std::string svg = svg_chart(s, {"start-only", 1, {0}});
  std::vector<std::string> open;
  for (std::size_t i = svg.find('<'); i != std::string::npos; i = svg.find('<', i + 1)) {
    const std::size_t end = svg.find('>', i);
    ASSERT_NE(end, std::string::npos);
    const std::string tag = svg.substr(i + 1, end - i - 1);
    if (tag[0] == '?' || tag.back() == '/') continue;
    const std::string name =
        tag.substr(tag[0] == '/' ? 1 : 0, tag.find_first_of(" />", 1) - (tag[0] == '/' ? 1 : 0));
    if (tag[0] == '/') {
      ASSERT_FALSE(open.empty());
      EXPECT_EQ(open.back(), name);
      open.pop_back();
    } else {
      open.push_back(name);
    }
  }
  EXPECT_TRUE(open.empty());
  for (const char* part :
       {"<svg ", "80% aim", ">paid plays<", ">payout %<", "<polyline", "above 90", "below 75"})
    EXPECT_NE(svg.find(part), std::string::npos) << part;
}

Stats run_plan(const Plan& p) {
  Stats all;
  for (const auto& [index, config] : plan_machines(p)) all.merge(run(config));
  return all;
}

TEST(Simulator, SameSeedSameReportAndShardsAddUpToTheWholeRun) {
  const Plan whole{5, "start-only", 3000, 0, 2, 1, 1};
  const RunInfo both{"start-only", 5, {0, 1}};
  const std::string once = json_report(run_plan(whole), both);
  EXPECT_EQ(json_report(run_plan(whole), both), once);

  // Each shard written out and read back, as a batch system would pass them on.
  Stats merged;
  for (std::uint32_t k = 1; k <= 2; ++k) {
    const Plan shard{5, "start-only", 1500, 0, 1, k, 2};
    const auto back = read_json_report(json_report(run_plan(shard), {"start-only", 5, {k - 1}}));
    ASSERT_TRUE(back);
    merged.merge(back->first);
  }
  EXPECT_EQ(json_report(merged, both), once);
}

TEST(Simulator, CountsWhatTheMachineMetersSay) {
  for (const char* player : {"start-only", "random"}) {
    RunConfig c = plan_machines({11, player, 400, 0, 1, 1, 1})[0].second;
    const Stats s = run(c);
    EXPECT_EQ(s.paid_plays, 400u) << player;
    // Every paid play is counted at 25p (a curious player's New Game in the
    // middle of a play may count one more).
    if (std::string(player) != "random") {
      EXPECT_DOUBLE_EQ(s.money_in, 100.0) << player;
    }
    EXPECT_GE(s.money_in, 100.0) << player;
    std::uint64_t bands = 0;
    for (auto b : s.band_plays) bands += b;
    EXPECT_EQ(bands, s.paid_plays) << player;
    EXPECT_LE(s.winning_plays, s.paid_plays) << player;
  }
}

// A coin that goes missing stops the run at that play, and the script it
// writes replays the same session up to that moment.
TEST(Simulator, BrokenBalanceStopsTheRunWithAReplayableScript) {
  RunConfig c = plan_machines({3, "start-only", 500, 0, 1, 1, 1})[0].second;
  Millis broke_at = 0;
  c.after_step = [&broke_at](Machine& m) {
    if (m.main.credits == 10 && broke_at == 0) {
      m.hopper -= 1.0f;
      broke_at = m.scheduler.now();
    }
  };
  try {
    run(c);
    FAIL() << "the missing pound went unnoticed";
  } catch (const BrokenRule& e) {
    EXPECT_NE(std::string(e.what()).find("does not balance"), std::string::npos) << e.what();
    EXPECT_GT(e.play, 5u);
    EXPECT_LT(e.play, 30u);
    std::ostringstream script;
    c.after_step = nullptr;
    write_replay(c, e, script);
    std::ostringstream out, err;
    ScriptRunner runner(out, err, {});
    std::istringstream in(script.str());
    ASSERT_EQ(runner.run(in), 0) << err.str();
    const std::string printed = out.str();
    const auto at = printed.find("time=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::stoll(printed.substr(at + 5)), broke_at);
    EXPECT_NE(printed.find("credits="), std::string::npos);
  }
}

// The number after `key` in the runner's print or in a script.
double value_in(const std::string& text, const std::string& key) {
  const auto at = text.find(key);
  if (at == std::string::npos) return NAN;
  return std::stod(text.substr(at + key.size()));
}

// Each player's inputs, written down, bring the runner's machine to the very
// meters the run counted: what a replay names is what the player pressed.
TEST(Simulator, EveryPlayersReplayEndsWhereItsRunDid) {
  for (const char* player : {"start-only", "sensible", "random"}) {
    SCOPED_TRACE(player);
    const RunConfig c = plan_machines({7, player, 300, 0, 1, 1, 1})[0].second;
    const Stats counted = run(c);
    std::ostringstream script;
    write_replay(c, BrokenRule("a look at play 300", 300), script);
    std::ostringstream out, err;
    ScriptRunner runner(out, err, {});
    std::istringstream in(script.str());
    ASSERT_EQ(runner.run(in), 0) << err.str();
    const std::string s = script.str(), printed = out.str();
    EXPECT_NEAR(value_in(printed, "\nmoney_in=") - value_in(s, "set money_in "), counted.money_in,
                1e-3);
    EXPECT_NEAR(value_in(printed, "\nmoney_out=") - value_in(s, "set money_out "),
                counted.money_out, 1e-3);
    EXPECT_GT(counted.money_out, 0);
  }
}

}  // namespace
}  // namespace vx::sim
