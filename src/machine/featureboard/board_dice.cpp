/*
 * Throws the die for a ring of 24 squares and for a hi/lo gamble that climbs a cash ladder, all
 * driven by scheduler timers. A throw starts in begin_spin, which saves the old dice;
 * spin_dice_tick plays the frames and decide_throw then draws, redrawing while steering_rule
 * objects. In "hilo" mode the result goes to settle_hilo and the ladder climb, in other modes
 * movetimer_tick walks to the landing square. The steps pass their state through m_.feature and
 * m_.win, so in a gamble hilo_call has to be set before the spin begins.
 */
#include "machine/featureboard/board_dice.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

// The spin's blur frames and the six faces, made once: every throw shows a
// dozen frames and a face for each die it draws.
const Picture& spin_effect(int frame) {
  // The index is not checked: frame must be 1 to 4, which the modulo in spin_dice_tick ensures.
  static const Picture kFrames[] = {"spineffect1", "spineffect2", "spineffect3", "spineffect4"};
  return kFrames[frame - 1];
}

const Picture& dice_face(int dice) {
  static const Picture kFaces[] = {"dice1pic", "dice2pic", "dice3pic",
                                   "dice4pic", "dice5pic", "dice6pic"};
  return kFaces[dice - 1];
}

// gambletimer_tick finds its place in the cycle by comparing the caption with these texts, leading
// spaces included, so a caption set elsewhere must use the same constant.
constexpr const char* kSpinning = "        * SPINNING *";
constexpr const char* kMoving = "         * MOVING *";
constexpr const char* kWinner = "       *** WINNER ***";
constexpr const char* kHigher = "           HIGHER";
constexpr const char* kOr = "             OR";
constexpr const char* kLower = "           LOWER";
constexpr const char* kOrLower = "          OR LOWER";
constexpr const char* kOrExchange = "        OR EXCHANGE ?";
constexpr const char* kJackpotRepeater = "      JACKPOT REPEATER";

// The cash level whose rung pays `win`, 1..9; 0 for any other amount.
int ladder_rung_of(float win) {
  // The compare is exact, so a win that is off by rounding counts as no rung at all.
  for (int n = 1; n <= 9; ++n)
    if (win == FeatureBoard::cash_value(n)) return n;
  return 0;
}

bool between(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace

// Each callback captures this, so the object must stay at the same address for as long as its
// timers can tick. m_ is set last, which is fine as long as no callback runs during construction.
BoardDice::BoardDice(Machine& m)
    : gambletimer(m.scheduler.add("feature.gambletimer", 700, [this] { gambletimer_tick(); })),
      hitimer(m.scheduler.add("feature.hitimer", 200, [this] { hitimer_tick(); })),
      win_timer(m.scheduler.add("feature.win_timer", 200, [this] { win_timer_tick(); })),
      spin_dice(m.scheduler.add("feature.spin_dice", 35, [this] { spin_dice_tick(); })),
      movetimer(m.scheduler.add("feature.movetimer", 160, [this] { movetimer_tick(); })),
      cashwin_effect(
          m.scheduler.add("feature.cashwin_effect", 20, [this] { cashwin_effect_tick(); })),
      m_(m) {}

void BoardDice::expose(NameTable&) {}

// Wraps once past 24: from 22 a dice of 5 gives 27, so square 3.
int BoardDice::landing_square(int pos, int dice) {
  const int to = pos + dice;
  return to > 24 ? to - 24 : to;
}

// Names the first rule that objects to the throw in s, or returns null when it may stand.
// decide_throw only asks whether there is a name, so the order of the tests decides which name is
// given, not whether the throw is redrawn.
const char* BoardDice::steering_rule(const ThrowSituation& s) {
  if (s.gamble) {
    const bool wins = s.call_hi ? s.dice > s.last_dice : s.dice < s.last_dice;
    // After a 1 or a 6 only one call is offered and every different dice wins it, so H1 to H3,
    // which turn winning throws away, could never find a losing one. They are limited to 2 to 5.
    const bool inner = between(s.last_dice, 2, 5);
    if (s.unlucky && inner && s.payout_pct > 90.0f && s.win >= 2.00f && wins) return "H1";
    if (s.unlucky && s.win == 5.00f && inner && s.payout_pct > 75.0f && wins) return "H2";
    if (s.unlucky && s.win == 8.00f && inner && s.payout_pct > 75.0f && wins) return "H3";
    if (s.lucky && !wins) return "H4";
    return nullptr;
  }
  const int from = s.board_pos, d = s.dice;
  const int to = landing_square(from, d);
  // Leaves only the throw that reaches 19: from 16, a 3. When payout_pct is also above 85, F8
  // rejects that one too, so every dice is refused and only the limit in decide_throw ends the
  // redraws.
  if (s.lucky && between(from, 14, 18) && to != 19) return "F1";
  if (s.cash_level >= 5 && to == 3) return "F2";
  if ((s.cash_level >= 7 || s.feature_level >= 7 || s.shot_count >= 7) && (to == 2 || to == 16))
    return "F3";
  if (from == 1 && (d == 5 || d == 2)) return "F4";
  if ((from == 3 && d == 4) || (from == 7 && d == 5)) return "F5";
  if ((from == 4 || from == 17) && d == 5) return "F6";
  if (s.payout_pct > 85.0f && to == 8) return "F7";
  if (s.payout_pct > 85.0f && to == 19 && between(from, 14, 18)) return "F8";
  if ((from == 5 && d == 5) || ((from == 10 || from == 14) && d == 4)) return "F9";
  if (s.extra_life && to == 8) return "F10";
  if (s.lucky && (to == 15 || to == 24)) return "F11";
  return nullptr;
}

// Copies the live state for steering_rule, so f.dice must already hold the new draw and
// f.last_dice the one before it.
ThrowSituation BoardDice::situation() const {
  const FeatureBoard& f = m_.feature;
  ThrowSituation s;
  s.gamble = m_.board_mode == "hilo";
  s.lucky = m_.lucky_board == "yes";
  s.unlucky = m_.lucky_board == "no";
  s.dice = f.dice;
  s.last_dice = f.last_dice;
  s.call_hi = f.hilo_call == "hi";
  s.win = m_.win;
  s.payout_pct = m_.payout_pct;
  s.board_pos = f.board_pos;
  s.cash_level = f.cash_level;
  s.feature_level = f.feature_level;
  s.shot_count = f.shot_count;
  s.extra_life = f.el.visible;
  return s;
}

void BoardDice::board_start() {
  FeatureBoard& f = m_.feature;
  f.startbutton.enabled = false;
  FeatureBoard::disable_dark(f.featurebutton, "featurepic");
  FeatureBoard::disable_dark(f.cashbutton, "cashpic");
  FeatureBoard::disable_dark(f.shotbutton, "shotspic");
  f.outcome_labels_normal();
  f.startbutton.light("fstartpic");
  throw_from_square();
}

void BoardDice::throw_from_square() {
  FeatureBoard& f = m_.feature;
  f.displayline.caption = kSpinning;
  // The walk starts from the square the player stands on; decide_throw moves board_pos to the
  // target at once and move_pos then catches up with it.
  f.move_pos = f.board_pos;
  begin_spin();
}

void BoardDice::begin_spin() {
  FeatureBoard& f = m_.feature;
  f.displayline.caption = kSpinning;
  // The face now showing becomes the one a call is judged against, so it must be saved before
  // decide_throw overwrites dice.
  f.last_dice = f.dice;
  m_.play_sound("reelspin.wav");
  spin_dice.enable();
}

void BoardDice::spin_dice_tick() {
  FeatureBoard& f = m_.feature;
  if (f.spin_tick >= 13) {
    spin_dice.disable();
    f.spin_tick = 1;
    decide_throw();
    return;
  }
  // Starting from 1, twelve ticks show the four frames three times over and the thirteenth decides
  // the throw.
  if (f.spin_tick >= 1) f.dicepic.picture = spin_effect((f.spin_tick - 1) % 4 + 1);
  f.spin_tick = static_cast<std::int16_t>(f.spin_tick + 1);
}

void BoardDice::decide_throw() {
  FeatureBoard& f = m_.feature;
  const bool gamble = m_.board_mode == "hilo";
  const bool steered = gamble || m_.board_mode == "feature";
  for (;;) {
    f.dice = static_cast<std::int16_t>(m_.random.draw(6));
    // A repeat of the last dice would be neither higher nor lower, so it is drawn again and not
    // counted as a try.
    if (gamble && f.dice == f.last_dice) continue;
    f.dicepic.picture = dice_face(f.dice);
    f.throw_count = static_cast<std::int16_t>(f.throw_count + 1);
    // Ends the redraws without asking the rules. The counter rests at 1 between throws, so the
    // 29th counted draw stands whatever it is.
    if (f.throw_count >= 30) {
      f.throw_count = 1;
      break;
    }
    if (steered && steering_rule(situation())) continue;
    f.throw_count = 1;
    break;
  }

  if (gamble) {
    // A 6 cannot be beaten and nothing is below a 1, so that call stays off. settle_hilo switches
    // both off again when the gamble is lost.
    if (f.dice != 6) f.hibutton.enabled = true;
    if (f.dice != 1) f.lobutton.enabled = true;
    settle_hilo();
    return;
  }
  f.board_pos = static_cast<std::int16_t>(landing_square(f.board_pos, f.dice));
  // The first tick must light the square after the current one. From 23 with a 3, board_pos is 2
  // and move_pos runs 24, 1, 2.
  f.move_pos = static_cast<std::int16_t>(f.move_pos >= 24 ? 1 : f.move_pos + 1);
  f.displayline.caption = kMoving;
  movetimer.enable();
}

void BoardDice::movetimer_tick() {
  FeatureBoard& f = m_.feature;
  m_.play_sound("move.wav");
  f.light_square(f.move_pos <= 1 ? 24 : f.move_pos - 1, false);
  f.light_square(f.move_pos, true);
  if (f.move_pos != f.board_pos) {
    f.move_pos = static_cast<std::int16_t>(f.move_pos >= 24 ? 1 : f.move_pos + 1);
    return;
  }
  // The landing comes before the checks below because they read the state it leaves behind.
  f.ring.land_on_square();
  movetimer.disable();
  const bool adding = f.prizes.cashadd.enabled() || f.prizes.featureadd.enabled();
  // Once the third bomb is won the bomb intro keeps the buttons off; and a
  // landing that ended the visit (a game over, the jackpot) must not offer a
  // throw in the moments before the exit's first tick takes them away; nor
  // one that leads into a sequence that takes them itself.
  const bool third_bomb = f.bomb3.shows("bombiconlight");
  const bool ending = f.ring.landing_keeps_buttons_off() || f.prize_under_way();
  if (m_.award != "electricshock" && !adding && !third_bomb && !ending) f.play_buttons_on();
}

void BoardDice::press_call(bool hi) {
  FeatureBoard& f = m_.feature;
  // A call that cannot win is never offered; the buttons say so, and a press
  // that reaches here anyway changes nothing rather than stopping the gamble.
  if (f.dice == (hi ? 6 : 1)) return;
  // These timers would go on changing the buttons, the rung and the caption during the spin;
  // settle_hilo starts them again after a win.
  hitimer.disable();
  win_timer.disable();
  gambletimer.disable();
  FeatureBoard::disable_dark(f.featurebutton, "featurepic");
  FeatureBoard::disable_dark(f.cashbutton, "cashpic");
  FeatureBoard::disable_dark(f.shotbutton, "shotspic");
  FeatureBoard::disable_dark(f.exchangebutton, "exchangepic");
  FeatureBoard::disable_dark(f.collect, "collectpic");
  f.hibutton.enabled = false;
  f.lobutton.enabled = false;
  if (hi) {
    f.hibutton.light("hipic");
    f.lobutton.dark("lopic");
  } else {
    f.lobutton.light("lopic");
    f.hibutton.dark("hipic");
  }
  f.hilo_call = hi ? "hi" : "lo";
  begin_spin();
}

// Any call other than "hi" or "lo" counts as lost.
bool BoardDice::call_would_win() const {
  const FeatureBoard& f = m_.feature;
  if (f.hilo_call == "hi") return f.dice > f.last_dice;
  if (f.hilo_call == "lo") return f.dice < f.last_dice;
  return false;
}

void BoardDice::settle_hilo() {
  FeatureBoard& f = m_.feature;
  if (!call_would_win()) {
    f.prizes.exchange_timer.disable();
    f.squares_lit();
    f.hibutton.enabled = false;
    f.lobutton.enabled = false;
    f.cash_ladder_dark();
    f.play_gameover_sound();
    f.losegamble.visible = true;
    m_.win = 0;
    f.exit.exittimer.enable();
    return;
  }
  m_.play_sound("win.wav");
  hitimer.enable();
  win_timer.enable();
  gambletimer.enable();
  f.displayline.caption = kWinner;
  f.losegamble.visible = false;
  // cash_level counts the win at once, while m_.win moves up only when the climb's last step is
  // reached.
  f.cash_level = static_cast<std::int16_t>(f.cash_level + 1);
  climb_cash_ladder();
  m_.play_sound("hilo.wav");
  if (!f.exchangebutton.enabled) {
    f.collect.enabled = true;
    f.exchangebutton.enabled = true;
    f.prizes.exchange_timer.enable();
  }
}

void BoardDice::climb_cash_ladder() {
  FeatureBoard& f = m_.feature;
  // The blink toggles the rung above the win, which the climb lights too, so it waits until the
  // climb has come back down.
  win_timer.disable();
  // A win that is on no rung leaves cashwin_step where the previous climb stopped.
  if (const int rung = ladder_rung_of(m_.win)) f.cashwin_step = static_cast<std::int16_t>(rung);
  cashwin_effect.enable();
}

// Runs the remaining steps at once by calling the tick directly, and returns true only when the
// win has reached 15. The win is tested in the loop because the jackpot step does not itself
// disable cashwin_effect.
bool BoardDice::finish_climb() {
  // The climb ends within 19 steps; a step counter a script pushed past the
  // end idles and is left to the timer.
  for (int step = 0; step < 20 && cashwin_effect.enabled() && m_.win != 15.0f; ++step)
    cashwin_effect_tick();
  return m_.win == 15.0f;
}

void BoardDice::cashwin_effect_tick() {
  FeatureBoard& f = m_.feature;
  const int step = f.cashwin_step;
  // The steps that fall back down the ladder: the rung each puts out, and the
  // win that makes it the last, with the old rung that goes out with it.
  struct Fall {
    int unlight;
    float from;
    int old_rung;
    float to;
  };
  // With a win of 3.00, steps 11 to 14 put out rungs 10 to 7; step 15 puts out 6 and the old rung
  // 4, and the win becomes 3.60.
  static constexpr Fall kFall[8] = {
      {10, 6.00f, 8, 8.00f}, {9, 5.00f, 7, 6.00f}, {8, 4.00f, 6, 5.00f}, {7, 3.60f, 5, 4.00f},
      {6, 3.00f, 4, 3.60f},  {5, 2.00f, 3, 3.00f}, {4, 1.60f, 2, 2.00f}, {3, 1.00f, 1, 1.60f}};
  if (step >= 1 && step <= 9) {
    f.light_cash(step + 1, true);
  } else if (step == 10) {
    // Only a win of 8.00 turns the top of the climb into the jackpot; a smaller one goes on to the
    // fall.
    if (m_.win == 8.00f) {
      m_.win = 15.0f;
      win_timer.disable();
      gambletimer.disable();
      f.exit.jackpot();
      return;
    }
  } else if (step >= 11 && step <= 18) {
    const Fall& fall = kFall[step - 11];
    f.light_cash(fall.unlight, false);
    if (m_.win == fall.from) {
      f.light_cash(fall.old_rung, false);
      m_.win = fall.to;
      win_timer.enable();
      gambletimer.enable();
      // Clearing the winner text lets gambletimer_tick begin its cycle, since it has no branch for
      // that text and would leave it standing.
      f.displayline.caption = "";
      cashwin_effect.disable();
      return;
    }
  }
  f.cashwin_step = static_cast<std::int16_t>(step + 1);
}

void BoardDice::gambletimer_tick() {
  FeatureBoard& f = m_.feature;
  if (m_.win == 15.0f) {
    f.displayline.caption = kJackpotRepeater;
    return;
  }
  if (m_.board_mode != "hilo") return;
  std::string& line = f.displayline.caption;
  if (!f.exchangebutton.enabled) {
    if (line.empty())
      line = kHigher;
    else if (line == kHigher)
      line = kOr;
    else if (line == kOr)
      line = kLower;
    else if (line == kLower)
      line = "";
  } else {
    if (line.empty())
      line = kHigher;
    else if (line == kHigher)
      line = kOrLower;
    else if (line == kOrLower)
      line = kOrExchange;
    else if (line == kOrExchange)
      line = "";
  }
}

void BoardDice::hitimer_tick() {
  FeatureBoard& f = m_.feature;
  // Phases run 1 to 10 and start over, also from a value out of range. The interval is 200 for
  // phases 1 to 4 and 100 for 5 to 10, as even phases keep the one set before them.
  f.hilo_flash_phase = static_cast<std::int16_t>(
      f.hilo_flash_phase >= 1 && f.hilo_flash_phase < 10 ? f.hilo_flash_phase + 1 : 1);
  const int phase = f.hilo_flash_phase;
  if (phase == 1 || phase == 3) hitimer.set_interval(200);
  if (phase == 5 || phase == 7 || phase == 9) hitimer.set_interval(100);
  if (phase % 2 == 1) {
    // A call that cannot win is not lit in its turn, though the other button still goes dark.
    if (f.hibutton.enabled) f.hibutton.light("hipic");
    f.lobutton.dark("lopic");
  } else {
    if (f.lobutton.enabled) f.lobutton.light("lopic");
    f.hibutton.dark("hipic");
  }
}

void BoardDice::win_timer_tick() {
  FeatureBoard& f = m_.feature;
  if (m_.board_mode != "hilo") return;
  const int rung = ladder_rung_of(m_.win);
  if (rung == 0) return;
  // The lamp itself holds the blink state, and losegamble shows in the opposite beat.
  if (!f.cash_lit(rung + 1)) {
    f.light_cash(rung + 1, true);
    f.losegamble.visible = false;
  } else {
    f.light_cash(rung + 1, false);
    f.losegamble.visible = true;
  }
}

}  // namespace vx
