#include "machine/awards/repeat_chance.h"

#include <algorithm>

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

// The words stay in place while YES lights at the left end of the line and
// NO at the right.
constexpr const char* kRepeatChance = "       REPEAT CHANCE";
constexpr const char* kNo = "       REPEAT CHANCE     NO";
constexpr const char* kYes = "YES    REPEAT CHANCE";

constexpr Millis kDaySeconds = 86400;

}  // namespace

RepeatChance::RepeatChance(Machine& m)
    : start_repeatchance(m.scheduler.add(
          "start_repeatchance", 200, [this] { lead_in_tick(); }, TimerRole::Sequence)),
      yes_no(m.scheduler.add(
          "yes_no", 105, [this] { yes_no_tick(); }, TimerRole::Sequence)),
      m_(m) {}

// The words flash five times in two seconds before the sides light.
void RepeatChance::lead_in_tick() {
  MainBoard& b = m_.main;
  if (repeat_step >= 10) {
    yes_no.enable();
    b.stopper_button.enabled = true;
    start_repeatchance.disable();
    repeat_step = 0;
    return;
  }
  if (repeat_step == 0) m_.play_sound("lucky2.wav");
  b.displayline.caption = repeat_step % 2 == 0 && repeat_step != 0 ? "" : kRepeatChance;
  repeat_step = static_cast<std::int16_t>(repeat_step + 1);
}

// The press only arms the choice; each tick after it the machine decides
// whether the side now lit is the one it lands on.
void RepeatChance::yes_no_tick() {
  MainBoard& b = m_.main;
  if (repeat_chosen == "yes" && lands_now()) {
    yes_no.disable();
    settle_repeat_chance();
    return;
  }
  yes_no_phase = static_cast<std::int16_t>(yes_no_phase >= 2 ? 1 : yes_no_phase + 1);
  if (yes_no_phase == 1) {
    m_.play_sound("no.wav");
    repeat_answer = "no";
    b.displayline.caption = kNo;
  } else {
    m_.play_sound("yes.wav");
    repeat_answer = "yes";
    b.displayline.caption = kYes;
  }
}

// A Win Streak repeats until its total passes 10.00. A jackpot repeats by
// the payout: freely while the machine pays little (up to three repeats in a
// row), on whichever side is lit in the middle band, never above 100%.
// Percentages past the top band are treated as the top band, so the choice
// always ends.
bool RepeatChance::lands_now() const {
  constexpr int kNoSide = 1, kYesSide = 2;
  if (m_.award == "winstreak")
    return yes_no_phase == (m_.main.winstreak_total > 10.0f ? kNoSide : kYesSide);
  if (m_.award == "jackpot") {
    const float pct = m_.payout_pct;
    if (pct <= 75.0f) return yes_no_phase == (jackpot_repeats < 3 ? kYesSide : kNoSide);
    if (pct <= 100.0f) return true;
    return yes_no_phase == kNoSide;
  }
  return false;
}

void RepeatChance::settle_repeat_chance() {
  MainBoard& b = m_.main;
  const bool yes = repeat_answer == "yes";
  const auto back_to_play = [&] {
    b.bank.show_bank_credits();
    b.stopper_button.enabled = false;
    b.offer_start();
  };
  if (m_.award == "jackpot") {
    if (yes) {
      // The credit is taken without looking: the meter may stand below zero
      // until the next transfer.
      b.credits = money_add(b.credits, -1.0);
      m_.win = 15;
      jackpot_repeats = static_cast<std::int16_t>(jackpot_repeats + 1);
      b.bank.wintobank.enable();
    } else {
      jackpot_repeats = 0;
      back_to_play();
    }
  } else if (m_.award == "winstreak") {
    if (yes)
      b.spins.start_winstreak.enable();
    else
      back_to_play();
  }
  wait_delay();
  repeat_chosen = "no";
}

void RepeatChance::choose() {
  MainBoard& b = m_.main;
  repeat_chosen = "yes";
  b.stopper_button.dark("stoppic");
  b.stopper_button.enabled = false;
}

void RepeatChance::wait_delay() {
  if (delay_secs <= 0) return;
  const Millis origin = m_.clock_origin_ms;
  const Millis seconds = (origin + m_.scheduler.now()) / 1000;
  const Millis midnight = (seconds / kDaySeconds + 1) * kDaySeconds;
  const Millis until = std::min<Millis>(seconds + delay_secs, midnight);
  m_.scheduler.pause_until(until * 1000 - origin);
}

void RepeatChance::expose(NameTable& names) {
  names.add("repeat_step", &repeat_step);
  names.add("yes_no_phase", &yes_no_phase);
  names.add("repeat_answer", &repeat_answer);
  names.add("repeat_chosen", &repeat_chosen);
  names.add("delay_secs", &delay_secs);
  names.add("jackpot_repeats", &jackpot_repeats);
}

}  // namespace vx
