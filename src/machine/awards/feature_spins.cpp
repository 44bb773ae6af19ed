#include "machine/awards/feature_spins.h"

#include "machine/core/machine.h"

namespace vx {
namespace {

constexpr const char* kWinSpins = "       * WIN SPINS *";
constexpr const char* kOnTheRun = "      * ON THE RUN *";

// Pick a Win's range of picks: the lower the payout, the more of the table
// is open. Percentages between the bands draw nothing (0).
int pick_a_win_range(float pct) {
  if (pct >= 0.0f && pct <= 70.0f) return 8;
  if (pct >= 71.0f && pct <= 75.0f) return 7;
  if (pct >= 76.0f && pct <= 80.0f) return 6;
  if (pct >= 81.0f && pct <= 90.0f) return 4;
  if (pct > 90.0f) return 3;
  return 0;
}

// Win Spins' range, bands tested in this order; the limits are
// single-precision values, and the gaps between them draw nothing (0).
int win_spins_range(float pct) {
  if (pct < 70.0f) return 8;
  if (pct >= 70.1f && pct <= 80.0f) return 6;
  if (pct >= 76.1f && pct <= 82.0f) return 4;
  if (pct >= 82.1f && pct <= 90.0f) return 3;
  if (pct > 90.1f) return 2;
  return 0;
}

}  // namespace

FeatureSpins::FeatureSpins(Machine& m)
    : start_luckysevens(m.scheduler.add(
          "start_luckysevens", 200,
          [this] { lead_in(start_luckysevens, &FeatureSpins::spin_lucky_sevens); },
          TimerRole::Sequence)),
      start_winstreak(m.scheduler.add(
          "start_winstreak", 200,
          [this] { lead_in(start_winstreak, &FeatureSpins::spin_win_streak); },
          TimerRole::Sequence)),
      start_pickawin(m.scheduler.add(
          "start_pickawin", 200, [this] { pickawin_lead_in(); }, TimerRole::Sequence)),
      start_winspins(m.scheduler.add(
          "start_winspins", 200, [this] { winspins_lead_in(); }, TimerRole::Sequence)),
      m_(m) {}

// Lucky Sevens and Win Streak lead in silently. Each lead-in leaves the
// shared step at 1, so one that follows another without the board in
// between is a tick shorter.
void FeatureSpins::lead_in(Timer& self, void (FeatureSpins::*spin)()) {
  MainBoard& b = m_.main;
  std::int16_t& step = b.entry.start_step;
  b.start.enabled = false;
  if (step == 8) {
    step = 1;
    self.disable();
    (this->*spin)();
    b.stopper_button.enabled = false;
    return;
  }
  step = static_cast<std::int16_t>(step + 1);
}

void FeatureSpins::winspins_lead_in() {
  MainBoard& b = m_.main;
  std::int16_t& step = b.entry.start_step;
  b.start.enabled = false;
  if (step == 0 || step == 1) b.displayline.caption = kWinSpins;
  if (step == 8) {
    step = 1;
    start_winspins.disable();
    spin_win_spins();
    b.stopper_button.enabled = false;
    return;
  }
  step = static_cast<std::int16_t>(step + 1);
}

// A stopper press made during the lead-in ends the feature at the next tick
// and pays the prize of the spin before; the stopper is lit from the first
// spin so the player can take the prize at any moment.
void FeatureSpins::pickawin_lead_in() {
  MainBoard& b = m_.main;
  std::int16_t& step = b.entry.start_step;
  b.start.enabled = false;
  if (step >= 1 && step <= 7) {
    b.displayline.caption = kOnTheRun;
    if (m_.pickawin_collect == "yes" || m_.pickawin_spins == 0) {
      // The lead-in is over before it offers start: the count it begins is
      // what still stands in the way of a play.
      start_pickawin.disable();
      b.offer_start();
      b.stopper_button.enabled = false;
      b.bank.wintobank.enable();
      m_.pickawin_collect = "no";
      step = 1;
    }
  }
  if (step == 8) {
    step = 1;
    start_pickawin.disable();
    spin_pick_a_win();
    b.stopper_button.enabled = true;
    return;
  }
  step = static_cast<std::int16_t>(step + 1);
}

// Low payouts get a second chance at the bigger sevens; high ones always
// get the smallest prize. A percentage between 75 and 76 keeps the first draw.
void FeatureSpins::spin_lucky_sevens() {
  MainBoard& b = m_.main;
  b.holds.clear_holds();
  b.start.enabled = false;
  FeatureResults& r = b.results;
  r.spin_pick = static_cast<std::int16_t>(m_.random.draw(3));
  const float pct = m_.payout_pct;
  if (pct >= 0.0f && pct <= 75.0f)
    r.spin_pick = static_cast<std::int16_t>(m_.random.draw(3));
  else if (pct >= 76.0f && pct <= 85.0f)
    r.spin_pick = static_cast<std::int16_t>(m_.random.draw(2));
  else if (pct > 85.0f)
    r.spin_pick = 1;
  r.start_spin();
}

void FeatureSpins::spin_win_streak() {
  MainBoard& b = m_.main;
  b.holds.clear_holds();
  b.start.enabled = false;
  b.results.spin_pick = static_cast<std::int16_t>(m_.random.draw(7));
  b.results.start_spin();
}

// A percentage between the bands keeps the last pick, but the spin is
// still used up.
void FeatureSpins::spin_pick_a_win() {
  MainBoard& b = m_.main;
  b.holds.clear_holds();
  b.start.enabled = false;
  if (const int range = pick_a_win_range(m_.payout_pct))
    b.results.pickawin_pick = static_cast<std::int16_t>(m_.random.draw(range));
  m_.pickawin_spins = static_cast<std::int16_t>(m_.pickawin_spins - 1);
  b.results.start_spin();
}

// Neither holds nor nudges are offered while Win Spins run: the offer is
// set to a value that is neither "yes" nor "no".
void FeatureSpins::spin_win_spins() {
  MainBoard& b = m_.main;
  b.holds.clear_holds();
  b.start.enabled = false;
  b.holds.hold_offer = "false";
  if (const int range = win_spins_range(m_.payout_pct))
    b.results.spin_pick = static_cast<std::int16_t>(m_.random.draw(range));
  b.results.start_spin();
}

void FeatureSpins::take_pick_a_win() {
  m_.play_sound("yeah.wav");
  m_.pickawin_collect = "yes";
}

}  // namespace vx
