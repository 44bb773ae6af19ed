/*
 * Runs the games that the player ends by pressing stop: Fast Cash, the money belts, the shots,
 * skill stop, random stop, the ladder pick and the yes or no choice. In each, an intro or delay
 * enables the stop button and a repeating tick keeps the current outcome in the shared board
 * state, as a win, a square, a phase or an answer. board_stop uses the award text to find the
 * matching stop method, which takes what is current at that moment. From there the result goes to
 * the exit sequence, the jackpot, the ring's landing or the prize collection. The award must
 * therefore name the running game before its stop button is enabled.
 */
#include "machine/featureboard/board_features.h"

#include <algorithm>
#include <cstdlib>

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr const char* kGameOver = "     *** GAME OVER ***";
constexpr const char* kFastCashTitle = "       * FAST CASH *";

// The belts' amounts in pence: five Creepy Cash belts, then five Super Creepy.
// Every amount is a whole number of ten pence, so every belt win is too.
constexpr int kBeltAmounts[10][27] = {
    {60, 40, 80,  20, 100, 60, 40, 90, 60,  110, 30, 20, 110, 50,
     80, 20, 270, 60, 20,  20, 20, 40, 200, 20,  80, 30, 100},
    {20, 80,  100, 100, 60, 100, 40, 20, 40,  130, 30, 40, 120, 30,
     80, 100, 160, 40,  80, 20,  40, 40, 200, 220, 80, 30, 200},
    {100, 60, 20,  220, 20,  40,  60, 110, 80,  80, 30, 20, 110, 50,
     80,  20, 150, 20,  120, 120, 40, 60,  220, 20, 20, 10, 80},
    {40, 60, 120, 120, 80, 20, 60, 120, 80,  80, 30, 20, 100, 60,
     60, 20, 40,  20,  80, 40, 80, 20,  100, 20, 40, 20, 100},
    {80, 20, 160, 20, 80, 120, 60, 90, 20, 300, 40,  40, 120, 20,
     80, 40, 60,  80, 80, 40,  80, 20, 40, 20,  300, 20, 300},
    {240, 100, 180, 60, 100, 60,  240, 90,  260, 110, 100, 220, 320, 150,
     60,  120, 370, 60, 120, 120, 80,  140, 200, 20,  480, 130, 200},
    {100, 140, 200, 180, 100, 160, 140, 80,  240, 110, 30,  420, 110, 150,
     80,  220, 370, 60,  160, 120, 60,  120, 200, 20,  800, 140, 100},
    {200, 120, 220, 40,  200, 260, 220, 70,  200, 140, 160, 200, 120, 300,
     60,  320, 370, 160, 120, 120, 80,  400, 160, 20,  480, 130, 20},
    {220, 160, 140, 200, 110, 160, 140, 60,  220, 110, 30,  420, 400, 150,
     80,  420, 370, 60,  180, 120, 80,  140, 200, 20,  280, 120, 80},
    {150, 180, 180, 220, 100, 260, 120, 50,  160, 120, 200, 320, 160, 200,
     60,  540, 120, 260, 120, 120, 60,  140, 240, 20,  460, 220, 100},
};

// Nine leading spaces, 27 amounts of 4 characters and 26 gaps of 5: 9 + 108 + 130 = 247. belt()
// and belt_scroll() both depend on it, so a change of layout there has to change this too.
constexpr std::size_t kBeltLength = 247;

// The skill stop's run, one row a tick: the square it darkens and the one it
// lights, from 19 down the right side to 1, back up, along the top to 13 and
// back to 19.
struct SkillStep {
  int dark, lit;
};
// Each row darkens the square the row before it lit, and the last row lights 19, which the first
// one darkens. The loop therefore closes with a single square of the run lit at a time.
constexpr SkillStep kSkillSteps[24] = {{19, 20}, {20, 21}, {21, 22}, {22, 23}, {23, 24}, {24, 1},
                                       {1, 24},  {24, 23}, {23, 22}, {22, 21}, {21, 20}, {20, 19},
                                       {19, 18}, {18, 17}, {17, 16}, {16, 15}, {15, 14}, {14, 13},
                                       {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 19}};

}  // namespace

BoardFeatures::BoardFeatures(Machine& m)
    : start_fastcash(
          m.scheduler.add("feature.start_fastcash", 150, [this] { fastcash_intro_tick(); })),
      fastcash(m.scheduler.add("feature.fastcash", 1, [this] { fastcash_tick(); })),
      moneybelttimer(m.scheduler.add("feature.moneybelttimer", 150, [this] { belt_tick(); })),
      start_skillstop(
          m.scheduler.add("feature.start_skillstop", 50, [this] { skillstop_intro_tick(); })),
      skillstoptimer(m.scheduler.add("feature.skillstoptimer", 150, [this] { skillstop_tick(); })),
      start_randomstop(
          m.scheduler.add("feature.start_randomstop", 50, [this] { randomstop_intro_tick(); })),
      randomstop(m.scheduler.add("feature.randomstop", 100, [this] { randomstop_tick(); })),
      pickaladder(m.scheduler.add("feature.pickaladder", 300, [this] { pickaladder_tick(); })),
      start_shots(m.scheduler.add("feature.start_shots", 150, [this] { shots_intro_tick(); })),
      shots_timer(m.scheduler.add("feature.shots_timer", 60, [this] { shots_flash_tick(); })),
      start_thin_ice(m.scheduler.add("feature.start_thin_ice", 50, [this] { thin_ice_tick(); })),
      yesorno(m.scheduler.add("feature.yesorno", 200, [this] { yesorno_tick(); })),
      m_(m) {}

// Every variable of the features is one of the board's and is named there.
void BoardFeatures::expose(NameTable&) {}

FeatureBoard& BoardFeatures::board() const { return m_.feature; }

// The number has to be 1 to 5, as it goes straight into the table index: Super Creepy belt 2 is
// row 5 + 2 - 1 = 6, counted from 0.
std::string BoardFeatures::belt(bool creepy, int number) {
  const int* amounts = kBeltAmounts[(creepy ? 0 : 5) + number - 1];
  std::string text(9, ' ');
  text.reserve(kBeltLength);
  for (int i = 0; i < 27; ++i) {
    if (i > 0) text += "     ";
    // An amount of 110 is written as "1.10" and 60 as "0.60". Amounts must stay below 1000 pence
    // to keep the fixed width of four characters that the scrolling and the reading back count on.
    text += static_cast<char>('0' + amounts[i] / 100);
    text += '.';
    text += static_cast<char>('0' + amounts[i] / 10 % 10);
    text += static_cast<char>('0' + amounts[i] % 10);
  }
  return text;
}

// An award with no branch here gets the press sound and nothing else.
void BoardFeatures::board_stop() {
  m_.play_sound("select.wav");
  const auto& award = m_.award;
  if (award == "pickaladder") {
    stop_pickaladder();
  } else if (award == "randomstop") {
    stop_randomstop();
  } else if (award == "skillstop") {
    stop_skillstop();
  } else if (award == "shots") {
    stop_shots();
  } else if (award == "electricshock") {
    board().ring.stop_shock();
  } else if (award == "continue") {
    stop_yesorno();
  } else if (award == "fastcash") {
    stop_fastcash();
  } else if (award == "moneybelt" || award == "supermoneybelt") {
    stop_belt();
  }
}

// The two stop intros call this on every tick, so a button enabled by something else during the
// delay goes off again.
void BoardFeatures::hold_four_off() {
  FeatureBoard& f = board();
  f.startbutton.enabled = false;
  FeatureBoard::disable_dark(f.featurebutton, "featurepic");
  FeatureBoard::disable_dark(f.cashbutton, "cashpic");
  FeatureBoard::disable_dark(f.shotbutton, "shotspic");
}

// Must follow land_on_square(), because the landing decides whether the player may go on. The
// buttons stay off while a shock or a ladder addition it started is still running, or when the
// ring itself asks for that.
void BoardFeatures::enable_after_landing() {
  FeatureBoard& f = board();
  if (m_.award == "electricshock" || f.prizes.cashadd.enabled() || f.prizes.featureadd.enabled())
    return;
  if (f.ring.landing_keeps_buttons_off()) return;
  f.play_buttons_on();
}

void BoardFeatures::set_blink(bool on) {
  FeatureBoard& f = board();
  f.displayline.blink = on;
  f.shotbox.blink = on;
}

// ---- Fast Cash -------------------------------------------------------------

void BoardFeatures::fastcash_intro_tick() {
  FeatureBoard& f = board();
  if (!f.exit.intro_tick(kFastCashTitle)) return;
  f.displayline.caption = kFastCashTitle;
  m_.award = "fastcash";
  f.stopfeature.enabled = true;
  m_.win = 0;
  // The fast cash tick needs a rung here, and the intro has left the counter at 22.
  f.sequence_tick = 1;  // from here the rung the light is on
  f.cash_ladder_dark();
  fastcash.enable();
  m_.tune_stop();
  m_.play_sound("fastcash.wav");
  start_fastcash.disable();
}

// sequence_tick is the rung to act on next, and the win is the value of the highest lit rung.
// Going up from 5 lights rung 5, wins its value and moves to 6; a turn down then darkens the unlit
// 6 and leaves the win at rung 5, and only the next step down takes rung 5 away.
void BoardFeatures::fastcash_tick() {
  FeatureBoard& f = board();
  int p = f.sequence_tick;
  if (p < 1 || p > 10) p = 1;
  // On rung 4 no direction is drawn, so the light passes through it the way it came. The run
  // starts at rung 1, so a direction has been set by then.
  if (p != 4) m_.fastcash_direction = m_.random.draw(2) == 1 ? "up" : "down";
  if (m_.fastcash_direction == "up") {
    f.light_cash(p, true);
    m_.win = FeatureBoard::cash_value(p);
    if (p < 10) ++p;
  } else {
    f.light_cash(p, false);
    // Below the bottom rung nothing is lit, so nothing is won; the light
    // never leaves the ladder.
    m_.win = FeatureBoard::cash_value(p - 1);
    // The position does not go back from 2 to 1, so once rung 1 has been lit it stays lit and its
    // value is the least that can be won.
    if (p > 2) --p;
  }
  f.sequence_tick = static_cast<std::int16_t>(p);
}

void BoardFeatures::stop_fastcash() {
  FeatureBoard& f = board();
  m_.play_sound("shots.wav");
  fastcash.disable();
  f.stopfeature.enabled = false;
  // The counter goes back to the start for the next intro, which would otherwise begin at the last
  // rung and could miss its title tick.
  f.sequence_tick = 1;
  // The win comes straight from the ladder value with no arithmetic on it, so an exact comparison
  // works.
  if (m_.win == 15.0f) {
    f.exit.jackpot();
  } else {
    f.displayline.caption = "     YOU HAVE WON " + fixed(m_.win);
    f.exit.exittimer.enable();
  }
}

// ---- The money belts -------------------------------------------------------

void BoardFeatures::belt_tick() {
  FeatureBoard& f = board();
  switch (f.belt_phase) {
    case 0: {
      const int t = f.belt_tick;
      if (t == 20) {
        // The belt is chosen before the run starts, so the moment of the stop alone decides which
        // amounts are paid.
        f.belt_text = belt(m_.award == "moneybelt", m_.random.draw(5));
        f.belt_tick = 1;
        f.belt_phase = 1;
        f.stopfeature.enabled = true;
        m_.tune_stop();
        m_.play_sound("fastcash.wav");
        return;
      }
      if (t == 1) {
        f.displayline.caption =
            m_.award == "moneybelt" ? "  * TAKEN CREEPY CASH *" : "   * SUPER CREEPY CASH *";
      } else if (t >= 10 && t <= 19) {
        f.displayline.caption = t % 2 == 0 ? "       * GET READY *" : "";
      }
      ++f.belt_tick;
      break;
    }
    case 1:
      belt_scroll();
      if (f.belt_tick == 130) m_.play_sound("fastcash.wav");
      // With 221 characters gone 26 are left: four spaces and the last three amounts. The belt has
      // to stop itself here, as running on would leave fewer than three to pay.
      if (f.belt_tick == 221) {
        f.stopfeature.enabled = false;
        f.belt_phase = 2;
        m_.play_sound("collect.wav");
      }
      ++f.belt_tick;
      break;
    case 2:
      // Runs on to the next gap, so that an amount cut at the left edge is
      // passed over.
      if (f.belt_shown.rfind("  ", 0) != 0 && !f.belt_shown.empty()) {
        belt_scroll();
        ++f.belt_tick;
      } else {
        f.belt_phase = 3;
      }
      break;
    case 3:
      belt_line_up();
      break;
    case 4:
      belt_result();
      break;
    default:
      break;
  }
}

// What is still to come of the belt is on the line, its start at the left.
void BoardFeatures::belt_scroll() {
  FeatureBoard& f = board();
  const std::size_t gone = f.belt_tick > 0 ? static_cast<std::size_t>(f.belt_tick) : 0;
  // The belt is cut from its end: after 9 ticks 238 characters are kept and the first amount
  // stands at the left edge. Past the full length nothing is kept, instead of the subtraction
  // wrapping round.
  const std::size_t keep = gone < kBeltLength ? kBeltLength - gone : 0;
  const std::string& text = f.belt_text;
  f.belt_shown = keep < text.size() ? text.substr(text.size() - keep) : text;
  f.displayline.caption = f.belt_shown;
}

void BoardFeatures::belt_line_up() {
  FeatureBoard& f = board();
  std::string& shown = f.belt_shown;
  // One space goes per tick, so a gap of five takes three ticks and the amounts are paid on the
  // fourth.
  if (shown.size() >= 3 && shown[2] == ' ') {
    shown.erase(0, 1);
    f.displayline.caption = shown;
    ++f.belt_tick;
    return;
  }
  // The amount two places from the left edge and the two after it are paid.
  shown.resize(std::min<std::size_t>(shown.size(), 26));
  std::string rest = shown;
  for (float& amount : f.belt_amount) {
    // When only spaces are left the search finds nothing, and min turns that into erasing the
    // whole text; the amount then reads as 0. A line of "  1.00     0.20     0.40" gives 1.00,
    // 0.20 and 0.40, a win of 1.60.
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
    amount = static_cast<float>(std::strtod(rest.substr(0, 4).c_str(), nullptr));
    rest.erase(0, std::min<std::size_t>(4, rest.size()));
  }
  f.displayline.caption = "   " + fixed(f.belt_amount[0]) + "  +  " + fixed(f.belt_amount[1]) +
                          "  +  " + fixed(f.belt_amount[2]);
  // Adding in double and rounding once at the end keeps the float sum closest to the amounts
  // shown.
  m_.win = static_cast<float>(static_cast<double>(f.belt_amount[0]) +
                              static_cast<double>(f.belt_amount[1]) +
                              static_cast<double>(f.belt_amount[2]));
  for (float& amount : f.belt_amount) amount = 0;
  f.belt_tick = 0;
  f.belt_phase = 4;
}

// The three amounts stay up for ticks 0 to 4, EQUALS from 5 to 9, and the sum blinks from 10 to
// 20. Phase and tick then return to 0 so that the next belt starts with its intro.
void BoardFeatures::belt_result() {
  FeatureBoard& f = board();
  const int t = f.belt_tick;
  if (t >= 21) {
    f.belt_phase = 0;
    f.belt_tick = 0;
    moneybelttimer.disable();
    f.exit.exittimer.enable();
    return;
  }
  if (t == 5) {
    f.displayline.caption = "           EQUALS";
  } else if (t >= 10) {
    f.displayline.caption = t % 2 == 0 ? "           " + fixed(m_.win) : "";
    if (t == 10) m_.play_sound("win.wav");
  }
  ++f.belt_tick;
}

void BoardFeatures::stop_belt() {
  FeatureBoard& f = board();
  // A press counts only while the belt runs; during the intro there is no belt yet, and in later
  // phases the stop has already been taken.
  if (f.belt_phase != 1) return;
  f.stopfeature.enabled = false;
  // The belt text is already drawn, so the award is no longer needed to tell the two kinds apart.
  m_.award = "moneybelt";
  f.belt_phase = 2;
  m_.play_sound("collect.wav");
}

// ---- The shots game --------------------------------------------------------

std::string BoardFeatures::shots_line() const {
  const int n = board().shot_count;
  return n < 2 ? "    YOU HAVE " + std::to_string(n) + " SHOT LEFT"
               : "   YOU HAVE " + std::to_string(n) + " SHOTS LEFT";
}

void BoardFeatures::shots_intro_tick() {
  FeatureBoard& f = board();
  const int t = f.sequence_tick;
  if (t >= 10 && t <= 19) {
    const bool on = t % 2 == 0;
    if (on) f.displayline.caption = "      ** GET READY **";
    set_blink(on);
    on ? f.cash_ladder_lit() : f.cash_ladder_dark();
  } else if (t >= 20) {
    // The increment at the end also runs on this tick and leaves the counter at 1.
    f.sequence_tick = 0;
    f.displayline.caption = shots_line();
    f.stopfeature.enabled = true;
    start_shots.disable();
    shots_timer.enable();
    // Fixes how far up the ladder this game can reach. shot_count falls with each shot, so it
    // could not serve for that later.
    f.shots_at_start = f.shot_count;
    m_.tune_stop();
    m_.play_sound("fastcash.wav");
  }
  ++f.sequence_tick;
}

void BoardFeatures::shots_flash_tick() {
  FeatureBoard& f = board();
  f.shots_flash_phase = f.shots_flash_phase == 1 ? 2 : 1;
  const bool odd_lit = f.shots_flash_phase == 1;
  if (odd_lit) f.displayline.caption = shots_line();
  set_blink(!odd_lit);
  for (int n = 1; n <= 10; ++n)
    if (f.cash_rung(n).enabled) f.light_cash(n, (n % 2 == 1) == odd_lit);
}

// Draws one of the rungs still in play, up to one more than the shots at the start. With 3 shots
// the reach is 4 and at most two rungs are out by the last shot, so two are left. With 10 shots or
// more a draw can fall above rung 10; it is accepted, lights nothing and leaves the win as it was.
void BoardFeatures::take_shot() {
  FeatureBoard& f = board();
  const int reach = f.shots_at_start + 1 > 1 ? f.shots_at_start + 1 : 1;
  // Each declined prize costs a shot and knocks out one rung, so a rung in
  // reach is always left; should none be, the shot offers the win as it
  // stands rather than drawing for ever.
  bool any = reach > 10;
  for (int n = 1; n <= reach && n <= 10 && !any; ++n) any = f.cash_rung(n).enabled;
  if (!any) return;
  do {
    f.pick_index = static_cast<std::int16_t>(m_.random.draw(reach));
  } while (f.pick_index <= 10 && !f.cash_rung(f.pick_index).enabled);
  if (f.pick_index <= 10) {
    f.light_cash(f.pick_index, true);
    m_.win = FeatureBoard::cash_value(f.pick_index);
  }
}

void BoardFeatures::knock_out_rung() {
  FeatureBoard& f = board();
  // pick_index is still the rung of the last offer, so this must run before another shot is drawn.
  if (f.pick_index >= 1 && f.pick_index <= 10) f.cash_rung(f.pick_index).enabled = false;
}

// Presses take turns: one fires a shot and offers the prize, the next declines it and sets the
// ladder flashing again. With 2 shots the first press leaves 1 and makes an offer, the second
// declines, and the third leaves 0 and must be taken.
void BoardFeatures::stop_shots() {
  FeatureBoard& f = board();
  set_blink(false);
  // Any state but "stop" fires, which includes the empty one that a finished game leaves.
  if (f.shot_state != "stop") {
    f.shot_state = "stop";
    shots_timer.disable();
    f.collect.enabled = true;
    --f.shot_count;
    f.shotbox.caption = " 0";
    f.shotbox.caption = "  " + std::to_string(f.shot_count);
    f.cash_ladder_dark();
    take_shot();
    f.displayline.caption = "         TAKE " + fixed(m_.win) + " ?";
  } else {
    f.shot_state = "start";
    f.cash_ladder_dark();
    shots_timer.enable();
    m_.play_sound("fastcash.wav");
    f.displayline.caption = shots_line();
    f.collect.enabled = false;
    knock_out_rung();
  }
  // Reached with 0 right after the last shot, so its prize is paid at once in place of the offer.
  if (f.shot_count == 0) {
    if (m_.win == 15.0f) {
      f.exit.jackpot();
    } else {
      f.shot_state = "";
      f.stopfeature.enabled = false;
      f.displayline.caption = "     YOU HAVE WON " + fixed(m_.win);
      f.exit.exittimer.enable();
    }
  } else {
    f.stopfeature.enabled = true;
  }
}

// ---- Skill stop and random stop --------------------------------------------

void BoardFeatures::skillstop_intro_tick() {
  FeatureBoard& f = board();
  hold_four_off();
  ++f.skillstop_delay;
  if (f.skillstop_delay >= 10) {
    f.skillstop_delay = 0;
    f.stopfeature.enabled = true;
    f.stopfeature.visible = true;
    skillstoptimer.enable();
    start_skillstop.disable();
  }
}

void BoardFeatures::skillstop_tick() {
  FeatureBoard& f = board();
  m_.play_sound("pick.wav");
  const int step = f.skillstop_step;
  if (step >= 1 && step <= 24) {
    const SkillStep& row = kSkillSteps[step - 1];
    f.light_square(row.dark, false);
    f.light_square(row.lit, true);
    // The landing uses board_pos, so it has to follow the light on each tick for a press to land
    // on the lit square.
    f.board_pos = static_cast<std::int16_t>(row.lit);
  }
  // A step outside 1 to 24 moves no light on its own tick and starts the run again from the first
  // row.
  f.skillstop_step = static_cast<std::int16_t>(step >= 1 && step < 24 ? step + 1 : 1);
}

void BoardFeatures::stop_skillstop() {
  FeatureBoard& f = board();
  f.skillstop_step = 1;
  f.stopfeature.enabled = false;
  skillstoptimer.disable();
  f.ring.land_on_square();
  enable_after_landing();
}

void BoardFeatures::randomstop_intro_tick() {
  FeatureBoard& f = board();
  hold_four_off();
  ++f.randomstop_delay;
  if (f.randomstop_delay >= 10) {
    // The random light darkens only the square it leaves, so any others still lit have to be
    // cleared before it starts.
    f.squares_dark();
    f.stopfeature.enabled = true;
    f.stopfeature.visible = true;
    f.randomstop_delay = 0;
    randomstop.enable();
    start_randomstop.disable();
  }
}

void BoardFeatures::randomstop_tick() {
  FeatureBoard& f = board();
  m_.play_sound("pick.wav");
  // The old square is darkened before the draw, so drawing the same one again still leaves it lit.
  if (f.board_pos >= 1 && f.board_pos <= 24) f.light_square(f.board_pos, false);
  f.board_pos = static_cast<std::int16_t>(m_.random.draw(24));
  f.light_square(f.board_pos, true);
}

void BoardFeatures::stop_randomstop() {
  FeatureBoard& f = board();
  randomstop.disable();
  f.stopfeature.enabled = false;
  f.ring.land_on_square();
  enable_after_landing();
}

// ---- Pick a ladder ---------------------------------------------------------

void BoardFeatures::pickaladder_tick() {
  FeatureBoard& f = board();
  m_.play_sound("ping.wav");
  f.cash_ladder_dark();
  f.feature_ladder_dark();
  switch (f.ladder_pick_phase) {
    case 1:
      f.displayline.caption = "       * FEATURES *";
      for (int n = 1; n <= f.feature_level && n <= 10; ++n) f.light_feature(n, true);
      f.ladder_pick_phase = 2;
      break;
    case 2:
      f.displayline.caption = "         * CASH *";
      for (int n = 1; n <= f.cash_level && n <= 10; ++n) f.light_cash(n, true);
      f.ladder_pick_phase = 1;
      break;
    default:
      f.ladder_pick_phase = 1;
      break;
  }
}

void BoardFeatures::stop_pickaladder() {
  FeatureBoard& f = board();
  // Before the first pick ever has shown a ladder there is none to take:
  // the pick runs on and the next press takes the ladder showing.
  if (f.ladder_pick_phase != 1 && f.ladder_pick_phase != 2) return;
  pickaladder.disable();
  f.stopfeature.enabled = false;
  // The phase has already moved on from the ladder on show.
  if (f.ladder_pick_phase == 2) {
    f.prizes.collect_feature();
  } else {
    f.prizes.collect_cash();
  }
}

// ---- Skill decide ----------------------------------------------------------

void BoardFeatures::thin_ice_tick() {
  FeatureBoard& f = board();
  if (f.delay_count >= 10) {
    yesorno.enable();
    // The increment below still follows, so the count is left at 1.
    f.delay_count = 0;
    f.stopfeature.enabled = true;
    start_thin_ice.disable();
  }
  ++f.delay_count;
}

void BoardFeatures::yesorno_tick() {
  FeatureBoard& f = board();
  // Set again on each tick so that the pace follows the current lucky_board text: with "yes" an
  // answer stays up five times as long.
  yesorno.set_interval(m_.lucky_board == "yes" ? 500 : 100);
  if (f.yesno_phase == 1) {
    m_.play_sound("no.wav");
    // Answer and caption change in the same tick, so a press takes the answer that is showing.
    f.yesno_answer = "no";
    f.displayline.caption = "          CONTINUE      NO";
  } else if (f.yesno_phase == 2) {
    m_.play_sound("yes.wav");
    f.yesno_answer = "yes";
    f.displayline.caption = " YES      CONTINUE";
  }
  f.yesno_phase = f.yesno_phase == 1 ? 2 : 1;
}

// Yes gives the start button back and play goes on. No ends the game with the win lost, unless an
// extra life is held, in which case the ring's rescue timer takes over.
void BoardFeatures::stop_yesorno() {
  FeatureBoard& f = board();
  // The first choice after the machine starts has no answer until its first
  // offer shows; a press before that leaves the choice running.
  if (f.yesno_answer != "yes" && f.yesno_answer != "no") return;
  yesorno.disable();
  f.stopfeature.enabled = false;
  f.wait_second();
  if (f.yesno_answer == "yes") {
    f.startbutton.enabled = true;
    // board_stop has no branch for this award, so a further stop press cannot answer the choice
    // again.
    m_.award = "nothing";
    m_.play_sound("excelent.wav");
    f.displayline.caption = "         GOOD SHOT";
  } else if (!f.ring.extra_life_held()) {
    f.startbutton.enabled = false;
    f.play_gameover_sound();
    f.displayline.caption = kGameOver;
    // Cleared before the exit starts, which then shows GAME OVER and leaves the bank alone.
    m_.win = 0;
    f.exit.exittimer.enable();
  } else {
    m_.award = "nothing";
    f.ring.savedbyextra.enable();
  }
}

}  // namespace vx
