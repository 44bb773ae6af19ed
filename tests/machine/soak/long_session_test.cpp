// Long sessions of a player who does everything a player can: holds at
// random, nudges, stops the stopper after a random wait, cancels, transfers,
// and presses whatever the feature board offers; uses the keys as often as
// the mouse, changes the options, starts a new game in the middle of a play,
// exits (in the middle of anything) and starts the machine again from its
// files, and leaves it alone for up to half an hour.
// Whatever happens, the machine must always give the player a way on, and
// its meters must add up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "machine/core/keys.h"
#include "machine/core/machine.h"
#include "machine/engine/storage.h"
#include "tools/script/recording_sound.h"

namespace vx {
namespace {

// Coins go into the hopper or the cash box and come out of the hopper as
// money paid out, so hopper + cash box + money out grows by exactly the
// stakes; each internal bank pays what is paid out, so the internal banks +
// money out grow by exactly the stakes too. Both hold whatever the machine
// pays a win for, as long as it is paid out through the meters. Every stored
// amount is rounded to single precision, so each change of a meter may add
// half a unit in the last place of its new value to the difference.
class MoneyLaw {
 public:
  MoneyLaw(const char* what, std::vector<const float*> meters)
      : what_(what), meters_(std::move(meters)), before_(meters_.size()) {
    for (std::size_t i = 0; i < meters_.size(); ++i) before_[i] = *meters_[i];
    start_ = sum();
  }

  void stake() { stakes_ += 0.25; }

  // The same meters in a machine started again from the files the last
  // one saved: the law goes on across the restart.
  void rebind(std::vector<const float*> meters) {
    meters_ = std::move(meters);
    for (std::size_t i = 0; i < meters_.size(); ++i) before_[i] = *meters_[i];
  }

  // The difference from the law, and whether it is within the rounding of
  // every change made so far.
  ::testing::AssertionResult holds() {
    for (std::size_t i = 0; i < meters_.size(); ++i) {
      if (*meters_[i] == before_[i]) continue;
      // Two roundings at most between two looks: a stake and a paid step.
      rounding_ += 2 * half_ulp(*meters_[i]);
      before_[i] = *meters_[i];
    }
    const double off = sum() - start_ - stakes_;
    if (std::abs(off) <= rounding_) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what_ << " grew by " << sum() - start_ << " for stakes of " << stakes_ << " (off by "
           << off << ", rounding allows " << rounding_ << ")";
  }

 private:
  static double half_ulp(float v) {
    const float a = std::abs(v);
    return static_cast<double>(std::nextafter(a, INFINITY) - a) / 2;
  }
  double sum() const {
    double s = 0;
    for (const float* m : meters_) s += static_cast<double>(*m);
    return s;
  }
  const char* what_;
  std::vector<const float*> meters_;
  std::vector<float> before_;
  double start_ = 0, stakes_ = 0, rounding_ = 0;
};

// What the sessions reached, over every seed.
struct Reached {
  std::set<int> bonus_kinds;
  std::set<std::string> games;
};

// The two files, kept as their text so a restart reads what a save wrote.
class TextStorage final : public Storage {
 public:
  GameFile load_game() override { return parse_game_file(game_).value; }
  bool save_game(const GameFile& game) override {
    game_ = format_game_file(game);
    return true;
  }
  ScoreFile load_scores() override { return parse_score_file(scores_).value; }
  bool save_scores(const ScoreFile& scores) override {
    scores_ = format_score_file(scores);
    return true;
  }

 private:
  std::string game_, scores_;
};

constexpr const char* kRespinText = "        * RESPIN *";

constexpr const char* kBoardButtons[] = {
    "feature.hibutton",       "feature.lobutton",    "feature.collect",
    "feature.exchangebutton", "feature.startbutton", "feature.cashbutton",
    "feature.featurebutton",  "feature.shotbutton",  "feature.stopfeature"};

// The board is never left without a way on: a button to press, or one of its
// sequences under way (the idle flashing of the lamps and texts aside).
bool board_has_a_way_on(const Machine& m) {
  for (const char* name : kBoardButtons)
    if (m.find_control(name)->accepts_press()) return true;
  static const std::string kIdle[] = {"feature.butflash",        "feature.hitimer",
                                      "feature.win_timer",       "feature.gambletimer",
                                      "feature.invincibletimer", "feature.exchange_timer"};
  for (const auto& t : m.scheduler.timers()) {
    if (!t->enabled() || t->name().rfind("feature.", 0) != 0) continue;
    if (std::find(std::begin(kIdle), std::end(kIdle), t->name()) == std::end(kIdle)) return true;
  }
  return false;
}

// The timers enabled now, for a report.
std::string running(const Machine& m) {
  std::string names;
  for (const auto& t : m.scheduler.timers())
    if (t->enabled()) names += t->name() + " ";
  return names;
}

class SoakPlayer {
 public:
  explicit SoakPlayer(std::uint32_t seed) : rng_(seed) {
    services_.sound = &sound_;
    services_.storage = &storage_;
    boot();
  }

  Machine& m() { return *m_; }

  // Game, Exit at whatever moment this is, a name for a score good enough
  // for the table, and the machine started again from the files it saved.
  // Returns whether a free spin was still turning, which the exit does not
  // count: only a paid play's stake is in the meters.
  bool exit_and_restart() {
    Machine& m = *m_;
    if (m.dialogs.is_open()) m.answer(Answer::Ok);
    if (m.dialogs.is_open()) m.answer(Answer::No);
    // Only a free spin of the bonus was counted as due when it began; a gift
    // spin (spin-in) turning now never was.
    const bool free_spin_turning =
        reels_turning() && !m.main.play.count_pending && m.main.displayline.caption == kRespinText;
    m.menu("exitgame");
    if (!m.ended() && m.entername.window.loaded) {
      m.type("SOAK");
      m.key(keys::kEnter);
      m.press("Highscore.Picture1");
    }
    if (!m.ended()) m.startup.end_session();  // nothing may hold the exit open
    boot();
    return free_spin_turning;
  }

  long long respins() const { return respins_; }

  // One look at the machine and maybe one action, then time moves on.
  // Returns true for a paid start.
  bool act() {
    const bool turning = reels_turning();
    const bool paid = act_once();
    // A free spin taken from the bonus counts into money_in like every
    // spin, with no stake: the one count without one.
    if (!turning && !paid && reels_turning() && m_->main.displayline.caption == kRespinText)
      ++respins_;
    return paid;
  }

 private:
  bool reels_turning() const {
    const PlayCycle& p = m_->main.play;
    return p.reelspin1.enabled() || p.reelspin2.enabled() || p.reelspin3.enabled();
  }

  void boot() {
    m_.reset();
    m_ = std::make_unique<Machine>(services_);
    m_->random.seed(static_cast<std::uint32_t>(rng_()));
    m_->start();
    m_->scheduler.advance(400);
  }

  // A press, or the key that does the same, as a player uses either.
  void press_or_key(const std::string& control, int key) {
    if (pick(2) == 0)
      m_->press(control);
    else
      m_->key(key);
  }

  bool act_once() {
    Machine& m = *m_;
    MainBoard& b = m.main;
    sound_.take();
    if (m.dialogs.is_open()) {
      m.answer(m.dialogs.current()->buttons == MessageBox::Buttons::YesOrNo ? Answer::Yes
                                                                            : Answer::Ok);
      return false;
    }
    // The stopper is pressed after a wait drawn when it lights, from at once
    // to three seconds, so that every kind the selection shows and every
    // moment of a trail game gets its turn.
    if (!b.stopper_button.enabled) {
      stopper_due_.reset();
    } else if (!stopper_due_) {
      stopper_due_ = m.scheduler.now() + 20 * pick(150);
    } else if (m.scheduler.now() >= *stopper_due_) {
      stopper_due_.reset();
      if (b.stopper.bonus_timer.enabled()) reached_.bonus_kinds.insert(b.stopper.bonus_kind);
      press_or_key("stopper", keys::kSpace);
      return false;
    }
    const int rare = pick(1000);
    if (rare < 2) {
      // An option: reel speed, currency (which asks for a restart), sound,
      // LED colour, logo.
      std::vector<std::string> options;
      for (const MenuItem& item : m.menus.items())
        if (item.menu == "optmenu") options.push_back(item.name);
      m.menu(options[static_cast<std::size_t>(pick(static_cast<int>(options.size())))]);
      return false;
    }
    // New Game in the middle of anything. A count of a jackpot or a Win
    // Streak leaves start to the repeat chance at its end, and until that
    // chance exists only a transfer brings start back, which a new game's
    // empty bank cannot make.
    const bool repeat_due = m.award == "jackpot" || m.award == "winstreak";
    if (rare < 4 && (b.play_running() || m.feature.window.loaded) &&
        !(repeat_due && !m.scheduler.find("start_repeatchance"))) {
      m.menu("newgame");  // asks; the answer is Yes at the next look
      return false;
    }
    const int roll = pick(100);
    if (m.feature.window.loaded) {
      // On the board: any lit button, now and then.
      if (roll < 20) {
        std::vector<const char*> offered;
        for (const char* name : kBoardButtons)
          if (m.find_control(name)->accepts_press()) offered.push_back(name);
        if (!offered.empty())
          m.press(offered[static_cast<std::size_t>(pick(static_cast<int>(offered.size())))]);
      }
      return false;
    }
    if (b.nudges.nudges > 0 && roll < 60) {
      const int n = pick(3) + 1;
      press_or_key("hold" + std::to_string(n), keys::k1 + n - 1);
    } else if (b.holds.hold_offer == "yes" && b.credits > 0 && roll < 40) {
      const int n = pick(3) + 1;
      press_or_key("hold" + std::to_string(n), keys::k1 + n - 1);
    } else if (roll < 3) {
      press_or_key("cancelbutton", keys::kC);
    } else if (m.bank > 0.1f && (b.credits < 4 || (!b.start.enabled && !b.play_running())) &&
               roll < 50) {
      // Low on credits, or start left dark (a jackpot's count closes start
      // for the repeat chance): a transfer offers start again.
      press_or_key("transfer", keys::k0);
    } else if (b.start.enabled && roll < 80) {
      const bool paid = b.holds.spin_in_armed != "true" && b.credits > 0.1f && !b.play_running() &&
                        !b.trail.run_heads_for_award();
      press_or_key("start", keys::kSpace);
      return paid;
    } else if (b.credits == 0 && m.bank <= 0.1f && m.win == 0 && !b.play_running() && roll < 10) {
      m.menu("newgame");
    }
    return false;
  }

 public:
  // The trail games and bonus introductions running now.
  void look() {
    const MainBoard& b = m_->main;
    const TrailGames& g = b.trail.games;
    const std::pair<const char*, const Timer*> kGames[] = {
        {"trail skill", &g.trailskill},
        {"selector", &g.selector},
        {"trail climber", &g.trailclimb},
        {"trail stopper", &g.trailstopper},
        {"number runner", &g.numberrun},
        {"super bonus", &b.trail.bonus.start_superbonus},
        {"trail boost", &b.trail.bonus.bonusnumbers}};
    for (const auto& [name, timer] : kGames)
      if (timer->enabled()) reached_.games.insert(name);
  }

  const Reached& reached() const { return reached_; }
  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

 private:
  std::mt19937 rng_;
  RecordingSound sound_;
  MachineServices services_;
  TextStorage storage_;
  std::unique_ptr<Machine> m_;
  std::optional<Millis> stopper_due_;
  Reached reached_;
  long long respins_ = 0;
};

TEST(LongSessions, TheMachineAlwaysHasAWayOnAndItsMetersAddUp) {
  Reached all;
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SoakPlayer player(seed);
    Machine& first = player.m();
    MoneyLaw coins("hopper + cash box + money out",
                   {&first.hopper, &first.cash_box, &first.money_out});
    MoneyLaw banks("internal banks + money out",
                   {&first.win_bank, &first.streak_bank, &first.reserve_bank, &first.money_out});
    // Each stake is counted into money_in once its play has ended, and so is
    // each free spin of the bonus; nothing else is. Checked whenever no play
    // is under way.
    MoneyLaw counted("money in", {&first.money_in});
    long long counts_due = 0, counts_staked = 0;
    Millis last_way_on = first.scheduler.now();
    long long paid_plays = 0;
    int restarts = 0;
    for (int step = 0; step < 200000; ++step) {
      Machine* machine = &player.m();
      const long long respins_before = player.respins();
      if (player.act()) {
        ++paid_plays;
        ++counts_due;
        coins.stake();
        banks.stake();
      }
      counts_due += player.respins() - respins_before;
      const int now_and_then = player.pick(25000);
      if (now_and_then == 0) {
        if (player.exit_and_restart()) --counts_due;
        ++restarts;
        machine = &player.m();
        coins.rebind({&machine->hopper, &machine->cash_box, &machine->money_out});
        banks.rebind({&machine->win_bank, &machine->streak_bank, &machine->reserve_bank,
                      &machine->money_out});
        counted.rebind({&machine->money_in});
        last_way_on = machine->scheduler.now();
      } else if (now_and_then < 3) {
        // Left alone for up to half an hour, looked at after every tick, as
        // a count may run its whole course meanwhile.
        Scheduler& clock = machine->scheduler;
        const Millis until = clock.now() + 60000 * (1 + player.pick(30));
        while (clock.next_due() && *clock.next_due() <= until) {
          clock.step();
          ASSERT_TRUE(coins.holds()) << "seed " << seed << " at " << clock.now() << " ms";
          ASSERT_TRUE(banks.holds()) << "seed " << seed << " at " << clock.now() << " ms";
        }
        clock.advance_to(until);
      }
      Machine& m = *machine;
      MainBoard& b = m.main;
      m.scheduler.advance(20);
      player.look();
      ASSERT_TRUE(coins.holds()) << "seed " << seed << " at " << m.scheduler.now() << " ms";
      ASSERT_TRUE(banks.holds()) << "seed " << seed << " at " << m.scheduler.now() << " ms";
      if (!b.play_running()) {
        for (; counts_staked < counts_due; ++counts_staked) counted.stake();
        ASSERT_TRUE(counted.holds()) << "seed " << seed << " at " << m.scheduler.now() << " ms";
      }
      const bool way_on = m.feature.window.loaded
                              ? board_has_a_way_on(m)
                              : b.start.enabled || b.stopper_button.enabled ||
                                    b.nudges.nudges > 0 || m.dialogs.is_open() || m.bank > 0.1f ||
                                    (b.credits == 0 && m.bank <= 0.1f && m.win == 0) ||
                                    b.play_running();
      if (way_on) last_way_on = m.scheduler.now();
      ASSERT_LT(m.scheduler.now() - last_way_on, 30000)
          << "seed " << seed << ": stuck with nothing running and nothing to press at "
          << m.scheduler.now() << " ms, credits " << b.credits << ", trail " << b.trail.trail_pos
          << ", display \"" << b.displayline.caption << "\", running " << running(m);
      ASSERT_GE(b.play.spin_step, 0);
      ASSERT_LE(b.play.spin_step, 9);
      ASSERT_GE(m.reel_pos[0], 1);
      ASSERT_LE(m.reel_pos[0], 16);
    }
    EXPECT_GT(paid_plays, 1000) << "seed " << seed;
    EXPECT_GT(restarts, 0) << "seed " << seed;
    all.bonus_kinds.insert(player.reached().bonus_kinds.begin(),
                           player.reached().bonus_kinds.end());
    all.games.insert(player.reached().games.begin(), player.reached().games.end());
  }
  // Over all the sessions the player has taken every kind of bonus and
  // played every trail game, so the checks above have seen them all.
  EXPECT_EQ(all.bonus_kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(all.games,
            (std::set<std::string>{"trail skill", "trail climber", "selector", "trail stopper",
                                   "number runner", "super bonus", "trail boost"}));
}

}  // namespace
}  // namespace vx
