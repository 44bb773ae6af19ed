#include "machine/trail/trail_games.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

// The climber goes up the trail in pairs; a press is judged on the rung's
// upper lamp.
struct Rung {
  int first;
  int last;
  int tested;
};
constexpr Rung kRungs[6] = {{0, 0, 0}, {1, 2, 2}, {3, 4, 4}, {5, 6, 6}, {7, 8, 8}, {9, 9, 9}};

}  // namespace

TrailGames::TrailGames(Machine& m)
    : trailskill(m.scheduler.add(
          "trailskill", 60, [this] { trail_skill_tick(); }, TimerRole::Sequence)),
      selector(m.scheduler.add(
          "selector", 500, [this] { selector_tick(); }, TimerRole::Sequence)),
      trailclimb(m.scheduler.add(
          "trailclimb", 150, [this] { trail_climber_tick(); }, TimerRole::Sequence)),
      trailstopper(m.scheduler.add(
          "trailstopper", 75, [this] { trail_stopper_tick(); }, TimerRole::Sequence)),
      numberrun(m.scheduler.add(
          "numberrun", 1200, [this] { number_runner_tick(); }, TimerRole::Sequence)),
      m_(m) {}

void TrailGames::hand_back() {
  m_.main.offer_start();
  m_.main.bank.show_bank_credits();
}

// One lamp runs up the trail and round again from lamp 1.
void TrailGames::trail_skill_tick() {
  Trail& t = m_.main.trail;
  m_.play_sound("addtrail.wav");
  int next = t.trail_target + 1;
  if (next > 9 || next < 1) next = 1;
  t.trail_target = static_cast<std::int16_t>(next);
  t.trail_pos = t.trail_target;
  t.unlight_lamp(next == 1 ? 9 : next - 1);
  t.light_lamp(next);
}

// The lamp run relights the trail up to the lamp stopped on. BONUS awards the
// bonus again and FEATURE START is the full trail; both keep start locked.
void TrailGames::trail_skill_stop() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  b.stopper_button.enabled = false;
  trailskill.disable();
  // Only a press before the first tick finds the two apart (the position
  // cleared for the game, the target still on BONUS).
  t.trail_pos = t.trail_target;
  t.trail_lamps_off();
  t.start_lamp_run(t.trail_target);
  if (t.trail_target != 4 && t.trail_target != 9) hand_back();
}

void TrailGames::selector_tick() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  selector_prev = t.trail_pos;
  t.unlight_lamps(selector_prev);
  int shown = m_.random.draw(9);
  while (shown == selector_prev) shown = m_.random.draw(9);
  // FEATURE START is never offered while the machine is paying well.
  if (m_.payout_pct >= 90.0f && shown == 9) shown = 8;
  t.trail_pos = static_cast<std::int16_t>(shown);
  t.light_lamps(shown);
  m_.play_sound("select.wav");
  selector_count = static_cast<std::int16_t>(selector_count + 1);
  if (selector_count < 10) return;

  // Left alone, the selector settles on its tenth position. It has stopped
  // before start is offered, or the offer would find it still running.
  selector.disable();
  hand_back();
  selector_count = 0;
  b.stopper_button.enabled = false;
  if (t.lit(9))
    t.full_trail();
  else if (t.lit(4) && !t.lit(5))
    t.bonus.award_trail_bonus();
}

// No hold draw follows: the position shown lasts until the next paid start.
void TrailGames::selector_stop() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  selector_count = 0;
  b.stopper_button.enabled = false;
  b.stopper_button.dark("stoppic");
  selector.disable();
  if (t.trail_pos == 4) t.bonus.award_trail_bonus();
  if (t.trail_pos == 9)
    t.full_trail();
  else if (t.trail_pos != 4)
    hand_back();
}

// The rung flashes with the stopper lamp in step.
void TrailGames::trail_climber_tick() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  if (climb_step < 1 || climb_step > 5) climb_step = 1;
  const Rung& rung = kRungs[climb_step];
  if (t.unlit(rung.first)) {
    for (int n = rung.first; n <= rung.last; ++n) t.light_lamp(n);
    b.stopper_button.light("stoppic");
    m_.play_sound("addtrail.wav");
  } else {
    for (int n = rung.first; n <= rung.last; ++n) t.unlight_lamp(n);
    b.stopper_button.dark("stoppic");
  }
}

// A press while the rung is lit climbs on; a press while it is dark ends the
// climb on the last rung made.
void TrailGames::trail_climber_press() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  if (climb_step < 1 || climb_step > 5) climb_step = 1;
  const int rung = climb_step;
  if (t.lit(kRungs[rung].tested)) {
    if (rung < 5) {
      climb_step = static_cast<std::int16_t>(climb_step + 1);
      return;
    }
    b.stopper_button.enabled = false;
    trailclimb.disable();
    climb_step = 1;
    t.trail_pos = 9;
    t.full_trail();
    return;
  }

  climb_step = 1;
  trailclimb.disable();
  if (rung == 3) {
    // The stopper stays enabled; the bonus introduction ignores it.
    t.trail_pos = 4;
    t.bonus.award_trail_bonus();
    return;
  }
  static constexpr std::int16_t kReached[6] = {0, 0, 2, 4, 6, 8};
  b.stopper_button.enabled = false;
  hand_back();
  if (rung == 1) return;
  t.trail_pos = kReached[rung];
  t.trail_hold_chance();
}

// One lamp jumps among 5, 6, 7, 8 and FEATURE START; BONUS and the lamps
// below stay lit.
void TrailGames::trail_stopper_tick() {
  Trail& t = m_.main.trail;
  if (t.trail_target >= 5 && t.trail_target <= 9) t.unlight_lamp(t.trail_target);
  m_.play_sound("pick.wav");
  const int r = m_.random.draw(5);
  t.trail_target = static_cast<std::int16_t>(r + 4);
  t.trail_pos = t.trail_target;
  t.light_lamp(t.trail_target);
}

// The lamp run fills in the lamps up to the stopped one, which is lit
// already, so only FEATURE START carries on (to the full trail). A press
// before the first jump, with the target still on BONUS, hands back too.
void TrailGames::trail_stopper_stop() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  trailstopper.disable();
  b.stopper_button.enabled = false;
  b.stopper_button.dark("stoppic");
  t.start_lamp_run(t.trail_target);
  if (t.trail_target != 9) hand_back();
}

// The reels step down together three times, each step adding its trail
// numbers; no win is looked at. Only a full trail counts.
void TrailGames::number_runner_tick() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  if (t.trail_pos < 9 && t.trail_target < 9 && run_count != 3) {
    for (int n = 1; n <= 3; ++n) {
      b.reel_number[n - 1] = 0;
      int v = m_.reel_pos[n - 1] - 1;
      if (v < 1 || v > 16) v = 16;
      b.reels.show_position(n, v);
    }
    t.trail_pos = static_cast<std::int16_t>(t.trail_pos + b.reel_number[0] + b.reel_number[1] +
                                            b.reel_number[2]);
    m_.play_sound("addnudge.wav");
    b.play.check_trail_numbers();
    run_count = static_cast<std::int16_t>(run_count + 1);
    return;
  }
  numberrun.disable();
  // A full trail leaves start to its hand-over. But the run may have found
  // the trail full already and its hand-over over (the bonus came while the
  // full trail's win was counted, and that count could not offer start while
  // the run went on); nobody else is left to hand the machine back then.
  const bool handing_over = b.entry.feature_start.enabled() || m_.feature.window.loaded;
  b.offer_start(t.trail_pos < 9 ? run_count == 3 : !handing_over);
  run_count = 0;
  b.bank.show_bank_credits();
}

void TrailGames::expose(NameTable& names) {
  names.add("climb_step", &climb_step);
  names.add("selector_count", &selector_count);
  names.add("selector_prev", &selector_prev);
  names.add("run_count", &run_count);
}

}  // namespace vx
