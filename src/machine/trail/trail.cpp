#include "machine/trail/trail.h"

#include <algorithm>

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {
constexpr int kBonusLamp = 4;
constexpr int kFeatureLamp = 9;
}  // namespace

Trail::Trail(Machine& m)
    : lamps{{{ControlKind::Label, "numberone"},
             {ControlKind::Label, "numbertwo"},
             {ControlKind::Label, "numberthree"},
             {ControlKind::Label, "numberfour"},
             {ControlKind::Label, "numberfive"},
             {ControlKind::Label, "numbersix"},
             {ControlKind::Label, "numberseven"},
             {ControlKind::Label, "numbereight"},
             {ControlKind::Label, "numbernine"}}},
      numbers2(m.scheduler.add("numbers2", 80, [this] { lamp_run_tick(); })),
      init_trail_timer(m.scheduler.add("init_trail_timer", 25, [this] { clearing_tick(); })),
      trail_flash(m.scheduler.add("trail_flash", 75, [this] { trail_flash_tick(); })),
      bonus(m),
      games(m),
      m_(m) {
  static const char* const kCaptions[] = {"1", "2", "3", "BONUS",        "5",
                                          "6", "7", "8", "FEATURE START"};
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    lamps[i].caption = kCaptions[i];
    lamps[i].backcolor = kUnlitBack;
    lamps[i].forecolor = kUnlitText;
  }
}

bool Trail::lit(int n) const { return n >= 1 && n <= 9 && lamps[n - 1].backcolor == kLitBack; }

bool Trail::unlit(int n) const { return n >= 1 && n <= 9 && lamps[n - 1].backcolor == kUnlitBack; }

void Trail::light_lamp(int n) {
  if (n < 1 || n > 9) return;
  lamps[n - 1].backcolor = kLitBack;
  lamps[n - 1].forecolor = kLitText;
}

void Trail::unlight_lamp(int n) {
  if (n < 1 || n > 9) return;
  lamps[n - 1].backcolor = kUnlitBack;
  lamps[n - 1].forecolor = kUnlitText;
}

void Trail::light_lamps(int n) {
  for (int i = 1; i <= std::min(n, 9); ++i) light_lamp(i);
}

void Trail::unlight_lamps(int n) {
  for (int i = 1; i <= std::min(n, 9); ++i) unlight_lamp(i);
}

void Trail::trail_lamps_off() { unlight_lamps(9); }

void Trail::trail_lamps_on() { light_lamps(9); }

void Trail::start_lamp_run(int target) {
  trail_target = static_cast<std::int16_t>(target);
  numbers2.enable();
}

bool Trail::run_heads_for_award() const {
  return numbers2.enabled() && m_.main.trailheld.visible &&
         (trail_target >= kFeatureLamp || (trail_target == kBonusLamp && !lit(kBonusLamp)));
}

void Trail::full_trail() {
  MainBoard& b = m_.main;
  m_.win = 1.0f;
  // Locked now rather than on the hand-over's first tick: a start press in
  // between would reset the win and the trail under the running hand-over.
  b.start.enabled = false;
  b.entry.feature_start.enable();
}

// One new lamp a tick from the bottom; the lamp reached decides what follows.
void Trail::lamp_run_tick() {
  MainBoard& b = m_.main;
  // Nothing to light: a paid start cleared the target under a running run.
  // A negative target (only a script can make one) has no lamp either.
  if (trail_target <= 0) {
    b.trailheld.visible = false;
    numbers2.disable();
    return;
  }
  if (b.nudges.nudges == 0) m_.play_sound("addtrail.wav");

  if (trail_target == 1) {
    light_lamp(1);
    trail_hold_chance();
    numbers2.disable();
    return;
  }

  // Every target of FEATURE START or beyond is a full trail. Nudges that go
  // on adding while a run is under way can carry the target past anything a
  // spin makes; the run still lights 1..8 and ends in the full-trail step.
  if (trail_target >= kFeatureLamp) {
    for (int n = 1; n < kFeatureLamp; ++n) {
      if (!lit(n)) {
        light_lamp(n);
        return;
      }
    }
    light_lamp(kFeatureLamp);
    full_trail();
    numbers2.disable();
    return;
  }

  for (int n = 1; n < trail_target; ++n) {
    if (!lit(n)) {
      light_lamp(n);
      return;
    }
  }
  if (trail_target == kBonusLamp) {
    // A BONUS lamp that is lit already awards nothing.
    if (!lit(kBonusLamp)) {
      light_lamp(kBonusLamp);
      bonus.award_trail_bonus();
    }
    numbers2.disable();
    return;
  }
  if (lit(trail_target)) {
    numbers2.disable();
    trail_target = 0;
    return;
  }
  light_lamp(trail_target);
  trail_hold_chance();
  numbers2.disable();
}

void Trail::trail_hold_chance() {
  MainBoard& b = m_.main;
  // The number runner's steps build on the trail themselves.
  if (games.numberrun.enabled()) return;
  const int r = m_.random.draw(8);
  if (m_.win != 0.0f || !(b.credits > 0.25f) || b.nudges.nudges != 0) {
    b.trailheld.visible = false;
    return;
  }
  bool held = false;
  if (trail_pos >= 1 && trail_pos <= 4)
    held = r <= 4;
  else if (trail_pos == 5 || trail_pos == 6)
    held = r == 4 || r == 5;
  else if (trail_pos >= 7 && trail_pos <= 9)
    held = r == 3;
  else
    return;

  if (!held) {
    b.trailheld.visible = false;
    return;
  }
  b.trailheld.visible = true;
  m_.play_sound("trailhld.wav");
  // Every flash counts its ten alternations from the first, even after one
  // that a bonus or the feature board cut short.
  if (!trail_flash.enabled()) trail_flash_step = 0;
  trail_flash.enable();
}

// Ten alternations of the held lamps, the first putting them out, then the
// lamps lit again and the sign shown.
void Trail::trail_flash_tick() {
  if (trail_flash_step >= 0 && trail_flash_step < 10) {
    if (lit(1))
      unlight_lamps(trail_pos);
    else
      light_lamps(trail_pos);
    trail_flash_step = static_cast<std::int16_t>(trail_flash_step + 1);
    return;
  }
  light_lamps(trail_pos);
  trail_flash.disable();
  trail_flash_step = 0;
  m_.main.trailheld.visible = true;
}

// Puts the lamps out from FEATURE START down, one a tick.
void Trail::clearing_tick() {
  if (trail_clear_step < 0 || trail_clear_step > 8) trail_clear_step = 0;
  unlight_lamp(kFeatureLamp - trail_clear_step);
  trail_clear_step = static_cast<std::int16_t>(trail_clear_step + 1);
  if (trail_clear_step >= 9) {
    init_trail_timer.disable();
    trail_clear_step = 0;
  }
}

void Trail::expose(NameTable& names) {
  names.add("trail_pos", &trail_pos);
  names.add("trail_target", &trail_target);
  names.add("trail_flash_step", &trail_flash_step);
  names.add("trail_clear_step", &trail_clear_step);
  bonus.expose(names);
  games.expose(names);
}

}  // namespace vx
