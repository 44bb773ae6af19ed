#include "machine/core/feature_results.h"

#include <cmath>

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

// Lucky Sevens pays for sevens only, and less for three blue ones than a
// play would.
constexpr ScriptedResult kLuckySevens[] = {
    {{{"psc", "rseven"}, {"msp", "rseven"}, {"psb", "bseven"}}, 1.6f},
    {{{"psb", "bseven"}, {"psb", "bseven"}, {"bsm", "bseven"}}, 4.0f},
    {{{"psc", "rseven"}, {"msp", "rseven"}, {"psc", "rseven"}}, 8.0f},
};

// Win Streak and Pick a Win share one table; bars come up on two picks of
// seven, and a melon line pays 3.00 where a play pays 4.00.
constexpr ScriptedResult kStreak[] = {
    {{{"bps", "pound"}, {"mps", "pound"}, {"spc", "pound"}}, 1.0f},
    {{{"bcm", "cherry"}, {"pcb", "cherry"}, {"scp", "cherry"}}, 2.0f},
    {{{"cmp", "melon"}, {"cmp", "melon"}, {"cmp", "melon"}}, 3.0f},
    {{{"psb", "bseven"}, {"psb", "bseven"}, {"bsm", "bseven"}}, 4.0f},
    {{{"pbs", "bar"}, {"sbc", "bar"}, {"pbs", "bar"}}, 5.0f},
    {{{"pbs", "bar"}, {"sbc", "bar"}, {"pbs", "bar"}}, 5.0f},
    {{{"msp", "rseven"}, {"msp", "rseven"}, {"msp", "rseven"}}, 8.0f},
};

// Whole pounds added to the Win Spins total; bells are the top result.
constexpr ScriptedResult kWinSpins[] = {
    {{{"bps", "pound"}, {"cpb", "pound"}, {"mps", "pound"}}, 1.0f},
    {{{"scp", "cherry"}, {"bcm", "cherry"}, {"scp", "cherry"}}, 2.0f},
    {{{"cmp", "melon"}, {"sms", "melon"}, {"cmp", "melon"}}, 3.0f},
    {{{"psb", "bseven"}, {"psb", "bseven"}, {"psb", "bseven"}}, 6.0f},
    {{{"sbc", "bar"}, {"sbc", "bar"}, {"pbs", "bar"}}, 5.0f},
    {{{"sbc", "bar"}, {"sbc", "bar"}, {"pbs", "bar"}}, 5.0f},
    {{{"psc", "rseven"}, {"psc", "rseven"}, {"psc", "rseven"}}, 8.0f},
    {{{"cbp", "bell"}, {"cbp", "bell"}, {"cbp", "bell"}}, 15.0f},
};

template <std::size_t N>
const ScriptedResult* row(const ScriptedResult (&table)[N], int pick) {
  return pick >= 1 && static_cast<std::size_t>(pick) <= N ? &table[pick - 1] : nullptr;
}

}  // namespace

const ScriptedResult* scripted_result(const std::string& award, int pick) {
  if (award == "luckysevens") return row(kLuckySevens, pick);
  if (award == "winstreak" || award == "pickawin") return row(kStreak, pick);
  if (award == "winspins") return row(kWinSpins, pick);
  return nullptr;
}

FeatureResults::FeatureResults(Machine& m)
    : spinreel1(m.scheduler.add(
          "spinreel1", 40, [this] { spinreel_tick(1); }, TimerRole::Sequence)),
      spinreel2(m.scheduler.add(
          "spinreel2", 40, [this] { spinreel_tick(2); }, TimerRole::Sequence)),
      spinreel3(m.scheduler.add(
          "spinreel3", 40, [this] { spinreel_tick(3); }, TimerRole::Sequence)),
      m_(m) {}

void FeatureResults::start_spin() {
  MainBoard& b = m_.main;
  for (int n = 1; n <= 3; ++n) before_[n - 1] = b.reel(n).picture;
  spinreel1.enable();
}

// A reel spins five ticks at the fast speed and nine at the slow one; the
// random speed really mixes the two, one short spin in three.
void FeatureResults::spinreel_tick(int reel) {
  MainBoard& b = m_.main;
  Timer& self = timer(reel);
  std::int16_t& spin_step = b.play.spin_step;
  if (spin_step == 9) {
    self.disable();
    m_.play_sound("reelstop.wav");
    spin_step = 1;
    reel_stopped(reel);
    return;
  }
  if (spin_step >= 1 && spin_step <= 8) {
    for (int n = reel; n <= 3; ++n)
      if (b.holds.reel_held[n - 1] == "no") b.reel(n).picture = spin_frame(reel, spin_step, n);
  }
  if (spin_step == 4) {
    if (m_.reel_speed == 1 || (m_.reel_speed == 3 && m_.random.draw(3) == 3)) spin_step = 8;
  }
  spin_step = static_cast<std::int16_t>(spin_step + 1);
}

void FeatureResults::show_result(int reel) {
  MainBoard& b = m_.main;
  const int pick = m_.award == "pickawin" ? pickawin_pick : spin_pick;
  if (const ScriptedResult* r = scripted_result(m_.award, pick)) {
    b.reel(reel).picture = r->reels[reel - 1].picture;
    m_.line_symbol[reel - 1] = r->reels[reel - 1].symbol;
  } else {
    b.reel(reel).picture = before_[reel - 1];
  }
}

void FeatureResults::reel_stopped(int reel) {
  const std::string& a = m_.award;
  if (a != "luckysevens" && a != "winstreak" && a != "pickawin" && a != "winspins") return;
  if (reel < 3) {
    show_result(reel);
    timer(reel + 1).enable();
    return;
  }
  if (a == "luckysevens")
    luckysevens_reel3();
  else if (a == "winstreak")
    winstreak_reel3();
  else if (a == "pickawin")
    pickawin_reel3();
  else
    winspins_reel3();
}

namespace {
// The prize of the running pick, or nothing for a pick without a row.
const ScriptedResult* current(const Machine& m, int pick) { return scripted_result(m.award, pick); }
}  // namespace

void FeatureResults::luckysevens_reel3() {
  show_result(3);
  if (const ScriptedResult* r = current(m_, spin_pick)) m_.win = r->prize;
  m_.main.bank.wintobank.enable();
}

void FeatureResults::winstreak_reel3() {
  MainBoard& b = m_.main;
  show_result(3);
  if (const ScriptedResult* r = current(m_, spin_pick)) m_.win = r->prize;
  b.winstreak_total = money_add(b.winstreak_total, m_.win);
  b.bank.wintobank.enable();
}

// Each spin's prize replaces the last; the player takes whichever is on the
// meter by pressing the stopper, or the eighth spin's.
void FeatureResults::pickawin_reel3() {
  MainBoard& b = m_.main;
  show_result(3);
  if (const ScriptedResult* r = current(m_, pickawin_pick)) m_.win = r->prize;
  if (m_.pickawin_collect != "yes" && m_.pickawin_spins != 0) {
    b.spins.start_pickawin.enable();
    return;
  }
  b.offer_start();
  b.stopper_button.enabled = false;
  b.bank.wintobank.enable();
  m_.pickawin_collect = "no";
}

void FeatureResults::winspins_reel3() {
  MainBoard& b = m_.main;
  show_result(3);
  if (const ScriptedResult* r = current(m_, spin_pick)) m_.win = r->prize;
  winspins_total =
      static_cast<std::int16_t>(winspins_total + static_cast<int>(std::nearbyint(m_.win)));
  b.displayline.caption = std::string(11, ' ') + fixed(winspins_total);
  m_.play_sound("win.wav");
  m_.winspins_left = static_cast<std::int16_t>(m_.winspins_left - 1);
  // Below zero too: a count that began at 0 would otherwise spin for ever.
  if (m_.winspins_left <= 0) {
    b.stopper_button.enabled = false;
    m_.win = winspins_total;
    winspins_total = 0;
    b.bank.wintobank.enable();
  } else {
    b.spins.start_winspins.enable();
  }
  b.meters.update_payout_pct();
}

void FeatureResults::expose(NameTable& names) {
  names.add("spin_pick", &spin_pick);
  names.add("pickawin_pick", &pickawin_pick);
  names.add("winspins_total", &winspins_total);
}

}  // namespace vx
