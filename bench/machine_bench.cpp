// Fast-forwards the headless machine from timer to timer with a player who
// presses start whenever it is lit, takes the stopper and the nudges as they
// come, plays the feature board, and turns the bank into credits whenever the
// bank allows, and prints how fast it goes.
//   vaultrex_bench [SECONDS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "machine/core/machine.h"

namespace {

class NoSound final : public vx::SoundBackend {
 public:
  void play_wav(const std::string&) override {}
  void tune(const std::string&) override {}
};

// The player's side of the feature board: calls higher from a low dice and
// lower from a high one, collects the gamble once it reaches £3.00, takes the
// exchange when it is offered at £2.00, and in the dice game throws until the
// cash ladder reaches £3.60 (or ten throws have gone by), then takes the cash.
// Board features are stopped as soon as they offer the stop.
class BoardPlayer {
 public:
  void play(vx::Machine& m) {
    vx::FeatureBoard& f = m.feature;
    if (f.stopfeature.enabled && f.stopfeature.visible) {
      m.press("feature.stopfeature");
      return;
    }
    if (m.board_mode == "hilo") {
      throws_ = 0;
      // The gamble waits for a call only once a right call's climb has ended.
      if (f.dice_game.cashwin_effect.enabled() || f.dice_game.spin_dice.enabled()) return;
      if (f.collect.enabled && f.cash_level >= 4) {
        m.press("feature.collect");
      } else if (f.exchangebutton.enabled && f.cash_level == 3) {
        m.press("feature.exchangebutton");
      } else if (f.hibutton.enabled || f.lobutton.enabled) {
        const bool hi = f.dice <= 3 ? f.hibutton.enabled : !f.lobutton.enabled;
        m.press(hi ? "feature.hibutton" : "feature.lobutton");
      }
      return;
    }
    if (f.collect.enabled) {
      m.press("feature.collect");
    } else if (f.startbutton.enabled && f.startbutton.visible) {
      if (f.cash_level >= 5 || throws_ >= 10) {
        m.press("feature.cashbutton");
        throws_ = 0;
      } else {
        m.press("feature.startbutton");
        ++throws_;
      }
    }
  }

 private:
  int throws_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  NoSound sound;
  vx::MachineServices services;
  services.sound = &sound;
  vx::Machine m(services);
  m.random.seed(20261218);
  m.start();
  m.scheduler.advance(400);
  vx::MainBoard& b = m.main;

  BoardPlayer board_player;
  long long paid = 0, steps = 0;
  const vx::Millis virtual_start = m.scheduler.now();
  const auto t0 = std::chrono::steady_clock::now();
  double elapsed = 0;
  while (elapsed < seconds) {
    for (int i = 0; i < 4096; ++i) {
      if (m.dialogs.is_open())
        m.answer(m.dialogs.current()->buttons == vx::MessageBox::Buttons::YesNo ? vx::Answer::Yes
                                                                                : vx::Answer::Ok);
      if (m.feature.window.loaded) board_player.play(m);
      if (b.stopper_button.enabled) m.press("stopper");
      if (b.nudges.nudges > 0 && !b.nudges.addnudges.enabled()) m.press("hold3");
      if (m.bank > 0.1f && !b.bank.banktocredits.enabled()) b.bank.request_transfer();
      if (b.credits == 0 && m.bank <= 0.1f && !b.play_running() && !b.bank.banktocredits.enabled())
        b.new_game();
      // A press while a sequence of the last play runs is ignored by the
      // machine, so the player waits for it.
      if (b.start.enabled && b.credits > 0.1f && !b.play_running()) {
        const bool paid_play = b.holds.spin_in_armed != "true";  // a spin-in takes no credit
        b.play.press_start();
        if (paid_play) ++paid;
      }
      m.scheduler.step();
      ++steps;
    }
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double virtual_seconds = static_cast<double>(m.scheduler.now() - virtual_start) / 1000.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("paid_plays=%lld\n", paid);
  std::printf("timer_ticks=%lld\n", steps);
  std::printf("wall_seconds=%.3f\n", elapsed);
  std::printf("paid_plays_per_second=%.0f\n", static_cast<double>(paid) / elapsed);
  std::printf("virtual_seconds=%.0f\n", virtual_seconds);
  std::printf("virtual_to_real_ratio=%.0f\n", virtual_seconds / elapsed);
  std::printf("payout_pct=%.2f\n", static_cast<double>(m.payout_pct));
  std::printf("peak_rss_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
