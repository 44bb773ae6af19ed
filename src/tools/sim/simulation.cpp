#include "tools/sim/simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/storage.h"
#include "tools/sim/players.h"
#include "tools/sim/report.h"

namespace vx::sim {
namespace {

// Hands the run's starting meters to the machine. It is taken away once they
// are read: a machine without storage makes no file to save, and a run would
// only throw every save away.
class ReadOnlyStorage final : public Storage {
 public:
  explicit ReadOnlyStorage(GameFile game) : game_(std::move(game)) {}
  GameFile load_game() override { return game_; }
  bool save_game(const GameFile&) override { return true; }
  ScoreFile load_scores() override { return {}; }
  bool save_scores(const ScoreFile&) override { return true; }

 private:
  GameFile game_;
};

// The sequences a run counts, by the timer that starts each.
struct Watched {
  const char* timer;
  const char* name;
  std::map<std::string, Tally> Stats::*group;
};
const Watched kWatched[] = {
    {"start_luckysevens", "Lucky Sevens", &Stats::reel_features},
    {"start_winstreak", "Win Streak", &Stats::reel_features},
    {"start_pickawin", "Pick a Win", &Stats::reel_features},
    {"start_winspins", "Win Spins", &Stats::reel_features},
    {"start_repeatchance", "Repeat Chance", &Stats::reel_features},
    {"start_reelskill", "Reel Skill", &Stats::reel_features},
    {"rollem", "Roll 'em", &Stats::reel_features},
    {"feature.start_fastcash", "Fast Cash", &Stats::board_features},
    {"feature.start_shots", "Shots", &Stats::board_features},
    {"feature.start_skillstop", "Skill Stop", &Stats::board_features},
    {"feature.start_randomstop", "Random Stop", &Stats::board_features},
    {"feature.pickaladder", "Pick a Ladder", &Stats::board_features},
    {"feature.start_shock", "Electric Shock", &Stats::board_features},
    {"feature.start_bombfeature", "Three Bombs", &Stats::board_features},
    {"feature.start_thin_ice", "Skill Decide", &Stats::board_features},
    {"feature.start_boost", "Boost Throw", &Stats::board_features},
    {"feature.exchange_effect", "Exchange into the Dice Game", &Stats::board_features},
};

Band band_of(float pct) {
  if (pct < 75.0f) return kBelow75;
  if (pct <= 85.0f) return k75To85;
  if (pct <= 90.0f) return k85To90;
  return kAbove90;
}

double half_ulp(float v) {
  const float a = std::abs(v);
  return static_cast<double>(std::nextafter(a, INFINITY) - a) / 2;
}

// One machine played by one player, watched between every two timer ticks.
class Run {
 public:
  Run(const RunConfig& config, std::ostream* script)
      : config_(config),
        storage_(config.game ? *config.game : GameFile{}),
        hands_(machine()),
        player_(make_player(config.player, config.player_seed)) {
    if (!player_) throw std::invalid_argument("unknown player '" + config.player + "'");
    Machine& m = *m_;
    // Resolved once: the observer runs on every timer start.
    watch("feature_start", kPrize);
    watch("feature.flashing_lights", kJackpot);
    watch("feature.moneybelttimer", kBelt);
    for (const Watched& w : kWatched) watch(w.timer, static_cast<int>(&w - kWatched));
    m.scheduler.on_enable([this](const Timer& t) { started(t); });
    player_->attach(m, hands_);
    m.random.seed(config.machine_seed);
    if (!config.draws.empty()) m.random.queue(config.draws);
    m.start();
    m.services.storage = nullptr;
    if (script) {
      *script << "seed " << config.machine_seed << "\n";
      // The runner starts from a machine without files: give it the meters this one read.
      for (const char* name :
           {"money_in", "money_out", "last_win", "hopper", "cash_box", "streak_bank", "win_bank",
            "reserve_bank", "reel_pos[1]", "reel_pos[2]", "reel_pos[3]", "reel_speed",
            "sound_setting", "logo_flash", "led_colour", "currency"})
        *script << "set " << name << " " << *m.names.get(name) << "\n";
      hands_.record_to(script);
    }
    in0_ = m.money_in;
    out0_ = m.money_out;
    coins0_ = coins();
    seen_[0] = m.hopper;
    seen_[1] = m.cash_box;
    seen_[2] = m.money_out;
  }

  Hands& hands() { return hands_; }

  // Plays until the config's count or time is reached, or `stop_at` plays.
  Stats play(std::uint64_t stop_at = 0) {
    Machine& m = *m_;
    const auto t0 = std::chrono::steady_clock::now();
    std::uint64_t steps = 0;
    Millis last_paid_at = m.scheduler.now();
    const bool watched = static_cast<bool>(config_.after_step);
    for (;;) {
      const std::uint64_t before = hands_.paid_plays;
      player_->act(m, hands_);
      if (hands_.paid_plays != before) {
        stakes_ += 0.25;
        end_play();
        if (stop_at && hands_.paid_plays > stop_at) break;
        if (config_.plays && hands_.paid_plays > config_.plays) break;
        begin_play();
        last_paid_at = m.scheduler.now();
      }
      // The player looks only once every timer due at this instant has
      // fired, as a player between two moments of the clock would, and as a
      // script's `advance` leaves the machine.
      do {
        if (!m.scheduler.step()) m.scheduler.advance(100);
        if (watched) config_.after_step(m);
        watch_rounding();
      } while (m.scheduler.next_due() == m.scheduler.now());
      if (m.ended()) throw BrokenRule("the machine ended its application", hands_.paid_plays);
      // A player who can always play finds a way on within the hour.
      if (m.scheduler.now() - last_paid_at > 3'600'000)
        throw BrokenRule("no paid play for an hour of play: the machine has no way on",
                         hands_.paid_plays);
      if ((++steps & 4095) == 0) {
        if (config_.progress) config_.progress(config_.progress_context, hands_.paid_plays);
        if (!config_.plays &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() >=
                config_.seconds) {
          end_play();
          break;
        }
      }
    }
    stats_.virtual_ms = m.scheduler.now();
    for (int k = 1; k <= 11; ++k)
      if (hands_.bonus_taken[k])
        stats_.bonus_kinds[bonus_kind_name(k)].count = hands_.bonus_taken[k];
    if (batch_plays_) stats_.batches.emplace_back(batch_in_, batch_out_);
    return stats_;
  }

 private:
  Machine& machine() {
    // No sound backend: nobody listens, and the machine then makes no sound at all.
    Machine::Services s;
    s.storage = &storage_;
    m_ = std::make_unique<Machine>(s);
    return *m_;
  }

  double coins() const { return double(m_->hopper) + double(m_->cash_box) + double(m_->money_out); }

  // What a timer's start counts: a prize, a jackpot, the money belt, or the
  // sequence kWatched[what] names.
  enum : int { kPrize = -1, kJackpot = -2, kBelt = -3 };
  struct Slot {
    const Timer* timer = nullptr;
    int what = 0;
    Tally* tally = nullptr;  // a sequence's own, once first reached
  };
  // Open addressing by the timer's address: most timers that start are not
  // watched, and finding that out must cost next to nothing.
  static constexpr std::size_t kSlots = 64;
  static std::size_t slot_of(const Timer* t) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) * 0x9E3779B97F4A7C15u) >>
                                    58);
  }
  // One bit for each slot in use: a start of a timer nobody watches is
  // mostly turned away by this one word.
  std::uint64_t used_ = 0;
  Slot* slot(const Timer* t) {
    for (std::size_t i = slot_of(t);; i = (i + 1) % kSlots) {
      if (slots_[i].timer == t || !slots_[i].timer) return &slots_[i];
    }
  }
  void watch(const char* name, int what) {
    const Timer* t = m_->scheduler.find(name);
    if (!t) return;
    Slot* s = slot(t);
    // The first entry for a timer answers, as a search down the list would.
    if (s->timer) return;
    *s = {t, what, nullptr};
    used_ |= std::uint64_t{1} << static_cast<std::size_t>(s - slots_);
  }

  void started(const Timer& t) {
    if (!in_play_ || !((used_ >> slot_of(&t)) & 1)) return;
    Slot* s = slot(&t);
    if (!s->timer) return;
    switch (s->what) {
      case kPrize: {
        const MainBoard& b = m_->main;
        const bool full_trail = m_->win == 1.0f && b.trail.trail_pos >= 9;
        reach(full_trail ? group(stats_.prizes, "full trail")
                         : group(stats_.prizes, fixed(m_->win)));
        return;
      }
      case kJackpot:
        ++stats_.jackpots;
        return;
      case kBelt:
        reach(group(stats_.board_features,
                    m_->award == "supermoneybelt" ? "Super Creepy" : "Creepy Cash"));
        return;
      default: {
        const Watched& w = kWatched[s->what];
        if (!s->tally) s->tally = &group(stats_.*(w.group), w.name);
        reach(*s->tally);
      }
    }
  }

  static Tally& group(std::map<std::string, Tally>& g, const std::string& name) { return g[name]; }

  void reach(Tally& tally) {
    ++tally.count;
    if (std::find(reached_.begin(), reached_.end(), &tally) == reached_.end())
      reached_.push_back(&tally);
  }

  void begin_play() {
    in_play_ = true;
    ++stats_.band_plays[band_of(m_->payout_pct)];
    play_out0_ = m_->money_out;
    play_in0_ = m_->money_in;
  }

  // Every change of a single-precision meter may be off by half a unit in the
  // last place of its new value; the balance allows for each one made.
  void watch_rounding() {
    const float now[3] = {m_->hopper, m_->cash_box, m_->money_out};
    for (int i = 0; i < 3; ++i)
      if (now[i] != seen_[i]) {
        rounding_ += half_ulp(now[i]);
        seen_[i] = now[i];
      }
  }

  // Settles the play before the start just pressed (or the run's end).
  void end_play() {
    Machine& m = *m_;
    if (in_play_) {
      const double paid = double(m.money_out) - double(play_out0_);
      const double staked = double(m.money_in) - double(play_in0_);
      for (Tally* t : reached_) t->paid += paid;
      reached_.clear();
      ++stats_.paid_plays;
      if (paid > 0) {
        ++stats_.winning_plays;
        dry_ = 0;
      } else if (++dry_ > stats_.longest_without_win) {
        stats_.longest_without_win = dry_;
      }
      batch_in_ += staked;
      batch_out_ += paid;
      if (++batch_plays_ == config_.batch_plays) {
        stats_.batches.emplace_back(batch_in_, batch_out_);
        batch_in_ = batch_out_ = 0;
        batch_plays_ = 0;
      }
      stats_.money_in = double(m.money_in) - double(in0_);
      stats_.money_out = double(m.money_out) - double(out0_);
      if (stats_.paid_plays % config_.curve_every == 0)
        stats_.curve.push_back({stats_.paid_plays, stats_.money_in, stats_.money_out});
    }
    check();
  }

  // The stake of the play just pressed is already in: every coin staked is
  // in the hopper, the cash box or paid out, within the rounding of the
  // single-precision meters.
  void check() {
    Machine& m = *m_;
    const std::uint64_t play = hands_.paid_plays;
    watch_rounding();
    const double off = coins() - coins0_ - stakes_;
    if (std::abs(off) > rounding_ + 1e-9)
      throw BrokenRule("the money does not balance: hopper, cash box and money out grew by " +
                           std::to_string(coins() - coins0_) + " for stakes of " +
                           std::to_string(stakes_),
                       play);
    // A transfer moves a whole pound whatever the bank holds, so a bank above
    // 0.10 may end as low as -0.90; a win counted down in 20p steps may keep
    // a crumb of single-precision rounding below zero.
    if (m.main.credits < 0 || m.win < -0.005f || m.bank < -0.905f)
      throw BrokenRule("a meter went below zero: credits " + std::to_string(m.main.credits) +
                           ", win " + std::to_string(m.win) + ", bank " + std::to_string(m.bank),
                       play);
  }

  RunConfig config_;
  ReadOnlyStorage storage_;
  std::unique_ptr<Machine> m_;
  Hands hands_;
  std::unique_ptr<Player> player_;
  Stats stats_;
  // The tallies the play in progress reached, each once.
  std::vector<Tally*> reached_;
  Slot slots_[kSlots];
  bool in_play_ = false;
  float in0_ = 0, out0_ = 0, play_in0_ = 0, play_out0_ = 0;
  float seen_[3] = {0, 0, 0};
  double coins0_ = 0, stakes_ = 0, rounding_ = 0;
  double batch_in_ = 0, batch_out_ = 0;
  std::uint64_t batch_plays_ = 0, dry_ = 0;
};

}  // namespace

void Stats::merge(const Stats& o) {
  paid_plays += o.paid_plays;
  money_in += o.money_in;
  money_out += o.money_out;
  winning_plays += o.winning_plays;
  jackpots += o.jackpots;
  longest_without_win = std::max(longest_without_win, o.longest_without_win);
  for (int i = 0; i < 4; ++i) band_plays[i] += o.band_plays[i];
  for (auto [group, other] : {std::pair{&prizes, &o.prizes},
                              {&bonus_kinds, &o.bonus_kinds},
                              {&board_features, &o.board_features},
                              {&reel_features, &o.reel_features}})
    for (const auto& [name, t] : *other) {
      (*group)[name].count += t.count;
      (*group)[name].paid += t.paid;
    }
  batches.insert(batches.end(), o.batches.begin(), o.batches.end());
  virtual_ms += o.virtual_ms;
  const std::size_t common = std::min(curve.size(), o.curve.size());
  for (std::size_t i = 0; i < common; ++i) {
    curve[i].plays += o.curve[i].plays;
    curve[i].in += o.curve[i].in;
    curve[i].out += o.curve[i].out;
  }
  if (curve.empty())
    curve = o.curve;
  else
    curve.resize(common);
}

namespace {
std::uint64_t splitmix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
}  // namespace

std::vector<std::pair<std::uint32_t, RunConfig>> plan_machines(const Plan& p) {
  std::vector<std::pair<std::uint32_t, RunConfig>> machines;
  for (std::uint32_t t = 0; t < p.threads; ++t) {
    const std::uint32_t index = (p.shard - 1) * p.threads + t;
    RunConfig c;
    const std::uint64_t mixed = splitmix(splitmix(p.seed) ^ index);
    c.machine_seed = static_cast<std::uint32_t>(mixed >> 32);
    c.player_seed = splitmix(mixed);
    c.player = p.player;
    c.plays = p.plays ? p.plays / p.threads + (t < p.plays % p.threads ? 1 : 0) : 0;
    c.seconds = p.seconds;
    c.batch_plays = p.plays ? std::max<std::uint64_t>(100, c.plays / 50) : 20000;
    c.curve_every = p.plays ? std::max<std::uint64_t>(1, c.plays / 400) : 5000;
    machines.emplace_back(index, std::move(c));
  }
  return machines;
}

Stats run(const RunConfig& config) { return Run(config, nullptr).play(); }

void write_replay(const RunConfig& config, const BrokenRule& failure, std::ostream& script) {
  script << "# vaultrex-sim: " << failure.what() << " (player " << config.player
         << ", after paid play " << failure.play << ")\n";
  Run replay(config, &script);
  try {
    replay.play(failure.play);
  } catch (const BrokenRule&) {
  }
  replay.hands().stamp();
  script << "print time credits win bank money_in money_out hopper cash_box payout_pct\n";
}

}  // namespace vx::sim
