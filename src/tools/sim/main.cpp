// vaultrex-sim: plays the machine's own rules, fast, and reports what it pays.
//   vaultrex-sim [--plays N | --seconds S] [--seed N] [--player NAME] [--threads N]
//                [--shard K/N] [--data-dir DIR] [--json FILE] [--svg FILE]
//   vaultrex-sim merge A.json B.json ... [--json FILE] [--svg FILE]
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "machine/core/data_files.h"
#include "tools/sim/players.h"
#include "tools/sim/report.h"
#include "tools/sim/simulation.h"

namespace {

using vx::sim::RunInfo;
using vx::sim::Stats;

constexpr const char* kUsage =
    "usage: vaultrex-sim [--plays N | --seconds S] [--seed N] [--player "
    "start-only|sensible|random]\n"
    "                    [--threads N] [--shard K/N] [--data-dir DIR] [--json FILE] [--svg FILE]\n"
    "       vaultrex-sim merge A.json B.json ... [--json FILE] [--svg FILE]\n";

int usage_error(const std::string& message) {
  std::cerr << "vaultrex-sim: " << message << "\n" << kUsage;
  return 2;
}

// On false, out may still have changed: "12x" leaves 12 in it. The callers give up at once, so
// that leftover is not used. An unsigned type refuses a minus sign.
template <typename T>
bool whole(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closed before the test, so that a failure in writing out the last buffered bytes shows in the
  // stream's state too.
  out.close();
  if (!out) {
    std::cerr << "vaultrex-sim: cannot write " << path << "\n";
    return false;
  }
  return true;
}

int finish(const Stats& stats, const RunInfo& info, const std::string& json,
           const std::string& svg) {
  std::cout << vx::sim::text_report(stats, info);
  bool ok = true;
  if (!json.empty()) ok = write_file(json, vx::sim::json_report(stats, info)) && ok;
  // The write stands to the left of &&, so the chart is still tried when the JSON file failed.
  if (!svg.empty()) ok = write_file(svg, vx::sim::svg_chart(stats, info)) && ok;
  return ok ? 0 : 1;
}

int merge(int argc, char** argv) {
  std::string json, svg;
  std::vector<std::string> inputs;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // With no value after it, either option falls to the next test and is called unknown.
    if ((a == "--json" || a == "--svg") && i + 1 < argc)
      (a == "--json" ? json : svg) = argv[++i];
    else if (a.rfind("--", 0) == 0)
      return usage_error("unknown option '" + a + "'");
    else
      inputs.push_back(a);
  }
  if (inputs.empty()) return usage_error("merge needs report files");
  Stats all;
  RunInfo info;
  for (const std::string& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open and one that does not parse get the same message.
    auto report = in ? vx::sim::read_json_report(text.str()) : std::nullopt;
    if (!report) {
      std::cerr << "vaultrex-sim: " << path << " is not a report of vaultrex-sim\n";
      return 1;
    }
    // An empty player means no report has been taken yet; the first one sets the player and seed
    // the others must match.
    if (info.player.empty()) {
      info.player = report->second.player;
      info.seed = report->second.seed;
    } else if (info.player != report->second.player || info.seed != report->second.seed) {
      std::cerr << "vaultrex-sim: " << path << " comes from another run (player or seed)\n";
      return 1;
    }
    for (std::uint32_t s : report->second.streams) {
      // A machine counted twice would weigh double in the totals. Numbers are added as they are
      // checked, so a repeat within one report is caught as well.
      for (std::uint32_t seen : info.streams)
        if (seen == s) {
          std::cerr << "vaultrex-sim: machine " << s << " is in two reports\n";
          return 1;
        }
      info.streams.push_back(s);
    }
    all.merge(report->first);
  }
  return finish(all, info, json, svg);
}

void draw_progress(std::uint64_t done, std::uint64_t total, double elapsed, double limit) {
  // Without a total the share is time against the limit, which main has then made sure is above 0.
  // The cap at 1 matters when a run overshoots: width - filled would go negative and, as a size,
  // ask for a gigantic string.
  const double share = total ? std::min(1.0, static_cast<double>(done) / static_cast<double>(total))
                             : std::min(1.0, elapsed / limit);
  const int width = 30, filled = static_cast<int>(share * width);
  // At a share of 0.25 after 30 seconds this gives 30 * 0.75 / 0.25 = 90, shown as 1:30. A share
  // of 0 would divide by zero, so it shows 0:00.
  const double left = share > 0 ? elapsed * (1 - share) / share : 0;
  std::fprintf(stderr, "\r[%s%s] %5.1f%%  %llu plays  %d:%02d left ",
               std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(width - filled), '.').c_str(), 100 * share,
               static_cast<unsigned long long>(done), static_cast<int>(left) / 60,
               static_cast<int>(left) % 60);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "merge") return merge(argc, argv);
  std::uint64_t plays = 0;
  double seconds = 0;
  std::uint32_t seed = 1, threads = 1, shard = 1, shards = 1;
  std::string player = "start-only", data_dir, json, svg;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    // Every option from here on takes a value, so one test serves them all.
    if (i + 1 >= argc) return usage_error("'" + a + "' needs a value");
    const std::string v = argv[++i];
    if (a == "--plays") {
      if (!whole(v, plays) || plays == 0)
        return usage_error("--plays needs a whole number above 0");
    } else if (a == "--seconds") {
      char* end = nullptr;
      seconds = std::strtod(v.c_str(), &end);
      // Text left over after the number is refused. The negated comparison also turns away NaN,
      // which seconds <= 0 would let through, and an empty value, which reads as 0.
      if (*end || !(seconds > 0)) return usage_error("--seconds needs a time above 0");
    } else if (a == "--seed") {
      if (!whole(v, seed)) return usage_error("--seed needs a whole number from 0 to 4294967295");
    } else if (a == "--player") {
      player = v;
      // Built only to see whether the name exists, then dropped.
      if (!vx::sim::make_player(player, 0))
        return usage_error("no player '" + player + "' (start-only, sensible or random)");
    } else if (a == "--threads") {
      if (!whole(v, threads) || threads == 0 || threads > 1024)
        return usage_error("--threads needs a whole number from 1 to 1024");
    } else if (a == "--shard") {
      const auto slash = v.find('/');
      if (slash == std::string::npos || !whole(v.substr(0, slash), shard) ||
          !whole(v.substr(slash + 1), shards) || shards == 0 || shard == 0 || shard > shards)
        return usage_error("--shard needs K/N with 1 <= K <= N");
    } else if (a == "--data-dir") {
      data_dir = v;
    } else if (a == "--json") {
      json = v;
    } else if (a == "--svg") {
      svg = v;
    } else {
      return usage_error("unknown option '" + a + "'");
    }
  }
  // Both options refuse 0, so 0 can stand for not given; the two tests agree when neither or both
  // were given.
  if ((plays == 0) == (seconds == 0)) return usage_error("give --plays N or --seconds S");

  std::optional<vx::GameFile> game;
  if (!data_dir.empty()) {
    // Read only: the operator's folder is never written, not even a .bad copy.
    std::ifstream in(data_dir + "/game.dat", std::ios::binary);
    if (!in) {
      std::cerr << "vaultrex-sim: cannot read " << data_dir << "/game.dat\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = vx::parse_game_file(text.str());
    if (!parsed.clean)
      std::cerr << "vaultrex-sim: " << data_dir
                << "/game.dat is damaged; what did not read starts fresh\n";
    game = parsed.value;
  }

  RunInfo info{player, seed, {}};
  std::vector<vx::sim::RunConfig> configs;
  // Numbers and configs are added in step, so index t means the same machine in streams, configs,
  // results and failures. The loops below count to threads and rely on the plan having that many
  // entries.
  for (auto& [index, config] :
       vx::sim::plan_machines({seed, player, plays, seconds, threads, shard, shards})) {
    info.streams.push_back(index);
    config.game = game;
    configs.push_back(std::move(config));
  }
  // One counter for each worker, created at its final size because the configs keep pointers into
  // it.
  std::vector<std::atomic<std::uint64_t>> done(threads);
  for (std::uint32_t t = 0; t < threads; ++t) {
    // The lambda captures nothing and finds its counter through ctx. Relaxed order is enough, as
    // the numbers only feed the progress bar.
    configs[t].progress = [](void* ctx, std::uint64_t n) {
      static_cast<std::atomic<std::uint64_t>*>(ctx)->store(n, std::memory_order_relaxed);
    };
    configs[t].progress_context = &done[t];
  }

  // Each worker writes only its own slot and the vectors keep their size, so no lock is needed;
  // the joins come before the slots are read.
  std::vector<Stats> results(threads);
  std::vector<std::optional<vx::sim::BrokenRule>> failures(threads);
  std::vector<std::thread> workers;
  std::atomic<std::uint32_t> running{threads};
  for (std::uint32_t t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      // An exception that left the thread's function would end the whole program, so a broken rule
      // is stored for the main thread to report.
      try {
        results[t] = vx::sim::run(configs[t]);
      } catch (const vx::sim::BrokenRule& e) {
        failures[t] = e;
      }
      // Outside the try, so a worker that broke a rule is counted off too; otherwise the loop
      // drawing the bar would not end.
      --running;
    });
  // With the error stream sent to a file no bar is drawn, and the main thread just waits in the
  // joins.
  const bool bar = isatty(STDERR_FILENO);
  const auto t0 = std::chrono::steady_clock::now();
  while (bar && running > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::uint64_t sum = 0;
    for (auto& d : done) sum += d.load(std::memory_order_relaxed);
    draw_progress(sum, plays,
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                  seconds);
  }
  for (auto& w : workers) w.join();
  if (bar) std::fprintf(stderr, "\r%*s\r", 70, "");

  // The first failure in plan order is reported, which need not be the first in time. It ends the
  // program before any totals are merged, so a run with a broken rule gives no report.
  for (std::uint32_t t = 0; t < threads; ++t) {
    if (!failures[t]) continue;
    const auto& f = *failures[t];
    const std::string script = "vaultrex-sim-failure-" + player + "-" + std::to_string(seed) + "-" +
                               std::to_string(info.streams[t]) + ".scn";
    std::ofstream out(script);
    vx::sim::write_replay(configs[t], f, out);
    std::cerr << "vaultrex-sim: a rule broke: " << f.what() << "\n  seed " << seed << ", machine "
              << info.streams[t] << ", after paid play " << f.play << " of the " << player
              << " player\n  replay it with: vaultrex-script " << script << "\n";
    return 1;
  }
  Stats all;
  // Merged in plan order, whichever worker finished first.
  for (const Stats& s : results) all.merge(s);
  return finish(all, info, json, svg);
}
