// Long sessions of a player who does everything a player can: holds at
// random, nudges, stops the stopper at random moments, cancels, transfers.
// Whatever happens, the machine must always give the player a way on, and
// its meters must add up.
#include <gtest/gtest.h>

#include <random>

#include "machine/core/machine.h"
#include "tools/script/recording_sound.h"

namespace vx {
namespace {

class SoakPlayer {
 public:
  explicit SoakPlayer(std::uint32_t seed) : rng_(seed) {
    services_.sound = &sound_;
    m_ = std::make_unique<Machine>(services_);
    m_->random.seed(seed);
    m_->start();
    m_->scheduler.advance(400);
  }

  Machine& m() { return *m_; }

  // One look at the machine and maybe one action, then time moves on.
  void act() {
    Machine& m = *m_;
    MainBoard& b = m.main;
    if (m.dialogs.is_open()) {
      m.answer(m.dialogs.current()->buttons == MessageBox::Buttons::YesNo ? Answer::Yes
                                                                          : Answer::Ok);
      return;
    }
    const int roll = pick(100);
    if (b.stopper_button.enabled && roll < 30) {
      m.press("stopper");
    } else if (b.nudges.nudges > 0 && roll < 60) {
      m.press("hold" + std::to_string(pick(3) + 1));
    } else if (b.holds.hold_offer == "yes" && roll < 40) {
      m.press("hold" + std::to_string(pick(3) + 1));
    } else if (roll < 3) {
      m.press("cancelbutton");
    } else if (m.bank > 0.1f && b.credits < 4 && roll < 50) {
      m.press("transfer");
    } else if (b.start.enabled && roll < 80) {
      const bool paid = b.holds.spin_in_armed != "true" && b.credits > 0.1f && !b.play_running();
      m.press("start");
      if (paid) ++paid_plays_;
    } else if (b.credits == 0 && m.bank <= 0.1f && m.win == 0 && !b.play_running() && roll < 10) {
      m.menu("newgame");
    }
  }

  long long paid_plays() const { return paid_plays_; }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  std::mt19937 rng_;
  RecordingSound sound_;
  MachineServices services_;
  std::unique_ptr<Machine> m_;
  long long paid_plays_ = 0;
};

TEST(LongSessions, TheMachineAlwaysHasAWayOnAndItsMetersAddUp) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SoakPlayer player(seed);
    Machine& m = player.m();
    MainBoard& b = m.main;
    Millis last_way_on = m.scheduler.now();
    const float money_in_at_start = m.money_in;
    for (int step = 0; step < 200000; ++step) {
      player.act();
      m.scheduler.advance(20);
      const bool way_on = b.start.enabled || b.stopper_button.enabled || b.nudges.nudges > 0 ||
                          m.dialogs.is_open() || m.bank > 0.1f ||
                          (b.credits == 0 && m.bank <= 0.1f && m.win == 0);
      if (way_on || b.play_running()) last_way_on = m.scheduler.now();
      ASSERT_LT(m.scheduler.now() - last_way_on, 30000)
          << "seed " << seed << ": stuck with nothing running and nothing to press at "
          << m.scheduler.now() << " ms, credits " << b.credits << ", trail " << b.trail.trail_pos
          << ", display \"" << b.displayline.caption << "\"";
      ASSERT_GE(b.play.spin_step, 0);
      ASSERT_LE(b.play.spin_step, 9);
      ASSERT_GE(m.reel_pos[0], 1);
      ASSERT_LE(m.reel_pos[0], 16);
    }
    EXPECT_GT(player.paid_plays(), 1000) << "seed " << seed;
    // Respins and spin-ins cost nothing; every paid play adds 25p.
    EXPECT_GE(m.money_in - money_in_at_start, 0.25 * static_cast<double>(player.paid_plays()) - 1.0)
        << "seed " << seed;
  }
}

}  // namespace
}  // namespace vx
