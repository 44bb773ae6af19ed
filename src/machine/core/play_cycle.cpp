#include "machine/core/play_cycle.h"

#include "machine/core/machine.h"
#include "machine/core/win_line.h"

namespace vx {
namespace {

// Blur frame painted on each spinning reel at each tick, per reel timer
// (reels from the timer's own reel rightwards); neighbouring reels run in
// different phases so the three never show the same frame.
constexpr int kSpinFrames[3][9][3] = {
    {{0, 0, 0},
     {1, 2, 3},
     {4, 1, 2},
     {3, 4, 1},
     {2, 3, 4},
     {1, 2, 3},
     {4, 1, 2},
     {3, 4, 1},
     {2, 3, 4}},
    {{0, 0, 0}, {1, 2}, {3, 4}, {2, 3}, {4, 1}, {1, 2}, {3, 4}, {2, 3}, {4, 1}},
    {{0, 0, 0}, {1}, {2}, {3}, {4}, {1}, {2}, {3}, {4}},
};

}  // namespace

const Picture& spin_frame(int timer_reel, int step, int reel) {
  static const Picture kEffect[] = {"", "effect1", "effect2", "effect3", "effect4"};
  if (step < 1 || step > 8 || reel < timer_reel) return kEffect[0];
  return kEffect[kSpinFrames[timer_reel - 1][step][reel - timer_reel]];
}

PlayCycle::PlayCycle(Machine& m)
    : reelspin1(m.scheduler.add(
          "reelspin1", 40, [this] { reelspin_tick<1>(); }, TimerRole::Sequence)),
      reelspin2(m.scheduler.add(
          "reelspin2", 40, [this] { reelspin_tick<2>(); }, TimerRole::Sequence)),
      reelspin3(m.scheduler.add(
          "reelspin3", 40, [this] { reelspin_tick<3>(); }, TimerRole::Sequence)),
      m_(m) {
  for (int timer_reel = 1; timer_reel <= 3; ++timer_reel)
    for (int step = 0; step <= 8; ++step)
      for (int reel = 1; reel <= 3; ++reel)
        frames_[timer_reel - 1][step][reel - 1] = spin_frame(timer_reel, step, reel);
}

void PlayCycle::press_start() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  // Some endings enable start while a count or a hand-over is still under
  // way (the end of nudging after a winning nudge, for one). A second play
  // begun then would reset the win being counted and could run two reel
  // timers at once, so such a press does nothing. So does a press while a
  // held trail's lamp run is still on its way to BONUS or FEATURE START
  // (start stands open behind it as the play ends): the spin it began would
  // run under the bonus or the hand-over the run is about to start.
  if (b.play_running() || b.trail.run_heads_for_award()) return;
  b.start.enabled = false;
  b.start.light("startpic");

  const int held = h.held_count();
  if (held == 3 || (h.pair_holds > 0 && held <= 1)) h.pair_holds = 0;

  if (h.spin_in_armed == "true" && b.credits > 0.1f) {
    h.hold_offer = "no";
    Animations& a = b.animations;
    a.letemspin.disable();
    a.dontholdany.disable();
    a.letemspin.set_interval(10);
    a.dontholdany.set_interval(10);
    a.anim_step = 0;
    m_.play_sound("like-it.wav");
    a.ilikeit.enable();
    b.nudges.nudge_kind = 0;
    b.spin_in.start_spin_in.enable();
    return;
  }
  if (b.credits <= 0.1f) return;

  h.bad_hold = "false";
  h.no_hold_mode = "false";
  m_.play_sound("start.wav");
  h.spin_in_armed = "false";
  b.meters.stake_split();
  count_pending = true;
  reset_play_state();
  h.dim_hold_lamps();
  if (!b.trailheld.visible) b.trail.init_trail_timer.enable();
  start_reels();
}

void PlayCycle::reset_play_state() {
  MainBoard& b = m_.main;
  m_.win = 0;
  b.trail_busy = "no";
  m_.award = "";
  m_.board_mode = "hilo";
  b.holds.hold_offer = "no";
  b.winstreak_total = 0;
  if (!b.trailheld.visible) {
    b.trail.trail_pos = 0;
    b.trail.trail_target = 0;
  }
  for (int n = 1; n <= 3; ++n)
    if (b.holds.reel_held[n - 1] == "no") b.reel_number[n - 1] = 0;
}

void PlayCycle::start_reels() {
  spinning_in = false;
  drawing_stops = true;
  reelspin1.enable();
}

// One copy for each reel timer, so that no tick tests which reel it is.
template <int reel>
void PlayCycle::reelspin_tick() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  Timer& self = reel == 1 ? reelspin1 : reel == 2 ? reelspin2 : reelspin3;
  auto stop = [&] {
    if constexpr (reel == 1)
      stop_reel1();
    else if constexpr (reel == 2)
      stop_reel2();
    else
      stop_reel3();
  };

  if (reel == 1 && h.reel_held[0] != "no") {
    self.disable();
    spin_step = 1;
    stop_reel1();
    return;
  }

  auto paint = [&] {
    if (spin_step < 1 || spin_step > 8) return;
    for (int n = reel; n <= 3; ++n) {
      if (h.reel_held[n - 1] != "no") continue;
      b.reel(n).picture = frames_[reel - 1][spin_step][n - 1];
    }
  };
  paint();

  if (spin_step == 4) {
    if (m_.reel_speed == 1) {
      spin_step = 8;
    } else if (m_.reel_speed == 3) {
      while (m_.random.draw(3) != 3) paint();
      spin_step = 8;
    }
  }

  if (spin_step == 8) {
    self.disable();
    m_.play_sound("reelstop.wav");
    spin_step = 1;
    if (h.spin_in_armed == "false" || drawing_stops) {
      stop();
    } else {
      if (h.no_hold_mode == "false") h.spin_in_armed = "false";
      h.spin_in_reel(reel);
    }
    return;
  }
  spin_step = static_cast<std::int16_t>(spin_step + 1);
}

void PlayCycle::draw_and_show(int reel) {
  m_.main.reel_number[reel - 1] = 0;
  m_.main.reels.show_position(reel, m_.random.draw(16));
}

// A held reel keeps its number from the last spin and adds it again.
void PlayCycle::add_line_numbers_to_trail() {
  MainBoard& b = m_.main;
  b.trail.trail_pos = static_cast<std::int16_t>(b.trail.trail_pos + b.reel_number[0] +
                                                b.reel_number[1] + b.reel_number[2]);
}

void PlayCycle::stop_reel1() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  const auto refused = [&] {
    return !h.held(1) && h.held(2) && h.held(3) && m_.line_symbol[1] == m_.line_symbol[2] &&
           m_.line_symbol[0] == m_.line_symbol[1];
  };
  if (h.reel_held[0] == "no") draw_and_show(1);
  while (h.reel_held[0] == "no" && refused()) draw_and_show(1);

  if (!h.held(2)) {
    reelspin2.enable();
  } else if (!h.held(3)) {
    reelspin3.enable();
  } else {
    add_line_numbers_to_trail();
    end_of_spin();
  }
}

void PlayCycle::stop_reel2() {
  MainBoard& b = m_.main;
  if (b.holds.reel_held[1] == "no") draw_and_show(2);
  if (!b.holds.held(3)) {
    reelspin3.enable();
  } else {
    add_line_numbers_to_trail();
    end_of_spin();
  }
}

void PlayCycle::stop_reel3() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  const Symbol* s = m_.line_symbol;
  const auto refused = [&] {
    if (h.reel_held[2] != "no") return false;
    if (s[0] == s[1] && h.pair_holds != 3 && s[2] == s[0]) return true;
    return h.held_count() == 0 && s[0] == s[1] && s[1] == s[2];
  };
  if (h.reel_held[2] == "no") draw_and_show(3);
  while (refused()) draw_and_show(3);
  add_line_numbers_to_trail();
  end_of_spin();
}

void PlayCycle::end_of_spin() {
  MainBoard& b = m_.main;
  b.bank.show_bank_credits();
  check_win();
  // A gift spin whose promise was withdrawn while it turned (New Game, a
  // bad hold in the pause) stops and ends as a play does, but it took no
  // stake, so it is no play to count.
  if (!spinning_in) b.meters.count_play();
  spinning_in = false;
  drawing_stops = false;
  count_pending = false;
  if (m_.win == 0.0f) check_trail_numbers();
  b.holds.clear_holds();
  if (b.credits > 0.0f) {
    b.holds.offer_holds();
    b.nudges.offer_nudges();
  }
  if (b.credits == 0.0f && m_.bank == 0.0f && m_.win == 0.0f) b.attract.startattract.enable();
  // A count-up, nudges or a hand-over begun by this play must end before
  // the next play can begin; each offers start itself when it ends.
  if (!b.offer_start(b.credits > 0.0f && b.nudges.nudges == 0)) b.start.dark("startpic");
  m_.startup.save_game();
}

void PlayCycle::check_win() {
  MainBoard& b = m_.main;
  if (auto prize = prize_for_line(m_.line_symbol[0], m_.line_symbol[1], m_.line_symbol[2]))
    m_.win = *prize;
  if (m_.win >= 1.0f) {
    b.holds.pair_holds = 0;
    m_.board_mode = "hilo";
    b.entry.feature_start.enable();
  }
}

void PlayCycle::check_trail_numbers() {
  MainBoard& b = m_.main;
  if ((b.holds.spin_in_armed == "false" && b.reel_number[0] > 0) || b.reel_number[1] > 0 ||
      b.reel_number[2] > 0) {
    b.trail.trail_target = b.trail.trail_pos;
    b.trail.numbers2.enable();
  } else {
    b.trailheld.visible = false;
  }
}

}  // namespace vx
