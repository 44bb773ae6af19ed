/*
 * Ends a visit to the feature board in one of three ways, each driven by timers and finishing with
 * the window's unload. A finished game runs the exit sequence, which first lifts a win with pence
 * to the whole pound through bonus_win and then blinks the result. The jackpot sets its own win
 * and flashes the lights for 50 ticks before it pays. A feature won on the board plays an intro
 * and then enables a timer of the main board. The exit and bonus timers share exit_tick and the
 * intros share sequence_tick, so each path must leave its counter where the next one starts.
 */
#include "machine/featureboard/board_exit.h"

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr const char* kGameOver = "     *** GAME OVER ***";
constexpr const char* kBonusWin = "       * BONUS WIN *";
constexpr const char* kJackpotRepeater = "    * JACKPOT REPEATER *";
constexpr const char* kGetReady[4] = {"     >    GET READY    <", "      >   GET READY   <",
                                      "       >  GET READY  <", "        > GET READY <"};

std::string you_have_won(float win) { return "     YOU HAVE WON " + fixed(win); }

// The pence of a win as the display writes it.
int pence_of(float win) {
  // Working from the text keeps the pence in step with the rounding on the display: "7.40" gives 4
  // * 10 + 0 = 40. The text has to end in two digits.
  const std::string text = fixed(win);
  return text.size() >= 2 ? (text[text.size() - 2] - '0') * 10 + (text[text.size() - 1] - '0') : 0;
}

}  // namespace

// The initialisers use the parameter m because m_ is declared last and is not yet bound while the
// timers are added. The callbacks read m_ only when they tick. They hold this, so the object must
// stay at its address for as long as the timers can run.
BoardExit::BoardExit(Machine& m)
    : exittimer(m.scheduler.add("feature.exittimer", 100, [this] { exittimer_tick(); })),
      bonus_win(m.scheduler.add("feature.bonus_win", 300, [this] { bonus_win_tick(); })),
      flashing_lights(
          m.scheduler.add("feature.flashing_lights", 100, [this] { flashing_lights_tick(); })),
      start_sevenspinner(m.scheduler.add("feature.start_sevenspinner", 150,
                                         [this] {
                                           // The callback runs on every tick of the intro; what
                                           // follows this guard runs once, because hand_over
                                           // disables the timer.
                                           if (!intro_tick("      * SEVEN SPINNER *")) return;
                                           m_.award = "luckysevens";
                                           // intro_tick leaves the counter at 22. Without this
                                           // reset the next intro would be over on its first tick,
                                           // with no title shown.
                                           m_.feature.sequence_tick = 1;
                                           hand_over(start_sevenspinner, "      * SEVEN SPINNER *",
                                                     main_luckysevens_);
                                         })),
      start_reelskill(m.scheduler.add("feature.start_reelskill", 150,
                                      [this] {
                                        if (!intro_tick("       * REEL SKILL *")) return;
                                        m_.feature.sequence_tick = 1;
                                        hand_over(start_reelskill, "       * REEL SKILL *",
                                                  main_reelskill_);
                                      })),
      start_pickawin(m.scheduler.add("feature.start_pickawin", 150,
                                     [this] {
                                       if (!intro_tick("       * ON THE RUN *")) return;
                                       m_.pickawin_collect = "no";
                                       m_.award = "pickawin";
                                       m_.feature.sequence_tick = 1;
                                       m_.pickawin_spins = 8;
                                       hand_over(start_pickawin, "       * ON THE RUN *",
                                                 main_pickawin_);
                                     })),
      start_winspins(m.scheduler.add("feature.start_winspins", 150,
                                     [this] {
                                       if (!intro_tick("        * WIN SPINS *")) return;
                                       m_.feature.sequence_tick = 1;
                                       m_.winspins_left = 3;
                                       m_.award = "winspins";
                                       m_.main.start.enabled = false;
                                       hand_over(start_winspins, "        * WINSPINS *",
                                                 main_winspins_);
                                     })),
      start_winstreak(m.scheduler.add("feature.start_winstreak", 150,
                                      [this] {
                                        if (!intro_tick("       * RUN FOR IT *")) return;
                                        // From 0 a following intro spends one tick before its
                                        // title; from 1 the title comes at once.
                                        m_.feature.sequence_tick = 0;
                                        m_.award = "winstreak";
                                        hand_over(start_winstreak, "       * RUN FOR IT *",
                                                  main_winstreak_);
                                      })),
      start_letsspin(m.scheduler.add("feature.start_letsspin", 150,
                                     [this] {
                                       if (!intro_tick("       * IN A SPIN *")) return;
                                       m_.feature.sequence_tick = 0;
                                       m_.main.stopper_button.enabled = true;
                                       hand_over(start_letsspin, "       * IN A SPIN *",
                                                 main_rollem_);
                                     })),
      main_luckysevens_(m.scheduler, "start_luckysevens"),
      main_reelskill_(m.scheduler, "start_reelskill"),
      main_pickawin_(m.scheduler, "start_pickawin"),
      main_winspins_(m.scheduler, "start_winspins"),
      main_winstreak_(m.scheduler, "start_winstreak"),
      main_rollem_(m.scheduler, "rollem"),
      m_(m) {}

void BoardExit::expose(NameTable&) {}

bool BoardExit::intro_tick(const std::string& title) {
  FeatureBoard& f = m_.feature;
  const int t = f.sequence_tick;
  // The counter is shared with other sequences of the board; one that left
  // it past the acting tick must not leave the intro counting for ever.
  if (t >= 22) return true;
  if (t == 1) f.displayline.caption = title;
  // The index runs through the four frames three times, so the arrows are closest on ticks 13, 17
  // and 21.
  if (t >= 10 && t <= 21) f.displayline.caption = kGetReady[(t - 10) % 4];
  f.sequence_tick = static_cast<std::int16_t>(t + 1);
  return false;
}

// Call it after intro_tick has returned true and after the award and counters are set, since the
// main board's timer may read them as soon as it is enabled.
void BoardExit::hand_over(Timer& intro, const char* text, const TimerLink& main_timer) {
  FeatureBoard& f = m_.feature;
  m_.win = 0;
  f.displayline.caption = text;
  main_timer.enable();
  // The caller has already put sequence_tick back to 0 or 1, so an intro left running would play
  // again from its title.
  intro.disable();
  f.unload();
}

// Works in up to two passes. A win with pence is first passed to bonus_win, which re-enables this
// timer once the win is whole; a whole win, or none, blinks on the display until tick 15 and then
// unloads the window.
void BoardExit::exittimer_tick() {
  FeatureBoard& f = m_.feature;
  for (Control* c : {&f.collect, &f.exchangebutton, &f.stopfeature, &f.startbutton,
                     &f.featurebutton, &f.cashbutton, &f.shotbutton})
    c->enabled = false;
  f.exchangebutton.dark("exchangepic");
  f.stopfeature.dark("fstoppic");
  f.startbutton.dark("fstartpic");
  f.featurebutton.dark("featurepic");
  f.cashbutton.dark("cashpic");
  f.shotbutton.dark("shotspic");

  const int pence = pence_of(m_.win);
  if (pence != 0) {
    f.exit_tick = 1;
    // For a win of 7.40 the count goes from 40 to 100 in six steps and bonus_total reaches 0.60.
    // For 45 pence it goes 55, 65, 75, 85, 95 and then takes a last step of 5, making 0.55.
    m_.bonus_pence = static_cast<float>(pence);
    // Ten pence at a time up to the pound; a win the board never makes, with
    // odd pence, takes the last few pence in one step so the bonus still ends
    // on the whole pound and the exit does not come back here.
    while (m_.bonus_pence < 100.0f) {
      const double step = m_.bonus_pence <= 90.0f ? 10.0 : 100.0 - m_.bonus_pence;
      m_.bonus_total = money_add(m_.bonus_total, step / 100.0);
      m_.bonus_pence = money_add(m_.bonus_pence, step);
    }
    // bonus_win counts on exit_tick too, so the two timers must not run together.
    exittimer.disable();
    bonus_win.enable();
    return;
  }

  const int t = f.exit_tick;
  if (t >= 15) {
    // A lost game skips the bank and only closes the window.
    if (m_.win > 0.0f) m_.main.bank.wintobank.enable();
    f.exit_tick = static_cast<std::int16_t>(t + 1);
    f.unload();
    return;
  }
  if (t >= 1) {
    // Even ticks show the text and odd ticks clear it, so the last showing is on tick 14, just
    // before the unload.
    if (t % 2 == 0)
      f.displayline.caption = m_.win > 0.0f ? you_have_won(m_.win) : kGameOver;
    else
      f.displayline.caption = "";
  }
  f.exit_tick = static_cast<std::int16_t>(t + 1);
}

// Acts on ticks 1, 4, 8, 12 and 16 and only counts on those between, which sets how long each text
// stays up. It relies on exittimer_tick having put exit_tick at 1.
void BoardExit::bonus_win_tick() {
  FeatureBoard& f = m_.feature;
  switch (f.exit_tick) {
    case 1:
      f.displayline.caption = you_have_won(m_.win);
      break;
    case 4:
      f.displayline.caption = kBonusWin;
      m_.play_sound("yeah.wav");
      break;
    case 8:
      f.displayline.caption = "          * " + fixed(m_.bonus_total) + " *";
      m_.play_sound("win.wav");
      break;
    case 12:
      m_.play_sound("win.wav");
      f.displayline.caption = "     " + fixed(m_.win) + " + " + fixed(m_.bonus_total) + " = " +
                              fixed(money_add(m_.win, m_.bonus_total));
      break;
    case 16:
      // With 7.40 and 0.60 the win becomes 8.00, so the exit finds no pence on its second pass.
      // The total is cleared because the next bonus adds onto it, and the early return keeps
      // exit_tick at 1.
      m_.win = money_add(m_.win, m_.bonus_total);
      m_.bonus_total = 0;
      f.exit_tick = 1;
      exittimer.enable();
      bonus_win.disable();
      return;
    default:
      break;
  }
  f.exit_tick = static_cast<std::int16_t>(f.exit_tick + 1);
}

// Takes over the board from whichever game reached the top prize. The win is set here, so the
// caller's own amount does not matter.
void BoardExit::jackpot() {
  FeatureBoard& f = m_.feature;
  m_.win = 15.0f;
  // These timers are stopped first so that no later tick of theirs disturbs the celebration.
  f.prizes.exchange_timer.disable();
  f.dice_game.gambletimer.disable();
  f.dice_game.win_timer.disable();
  f.dice_game.hitimer.disable();
  f.cash_ladder_dark();
  f.feature_ladder_dark();
  f.squares_dark();
  FeatureBoard::disable_dark(f.startbutton, "fstartpic");
  FeatureBoard::disable_dark(f.featurebutton, "featurepic");
  FeatureBoard::disable_dark(f.cashbutton, "cashpic");
  FeatureBoard::disable_dark(f.shotbutton, "shotspic");
  FeatureBoard::disable_dark(f.collect, "collectpic");
  FeatureBoard::disable_dark(f.hibutton, "hipic");
  FeatureBoard::disable_dark(f.lobutton, "lopic");
  // The celebration ends the visit: an exchange or a stop pressed during it
  // would open a game that the payout then closes under the player.
  f.exchangebutton.enabled = false;
  f.stopfeature.enabled = false;
  f.butflash.disable();
  m_.award = "jackpot";
  f.displayline.caption = kJackpotRepeater;
  m_.play_sound("jackpot.wav");
  m_.tune_stop();
  flashing_lights.enable();
}

void BoardExit::flashing_lights_tick() {
  FeatureBoard& f = m_.feature;
  // Any value but 1 leads to phase 1, so a fresh counter of 0 starts with the odd squares lit; the
  // next tick lights the even ones.
  f.lights_phase = static_cast<std::int16_t>(f.lights_phase == 1 ? 2 : 1);
  for (int n = 1; n <= 24; ++n) f.light_square(n, (n % 2 == 1) == (f.lights_phase == 1));

  // Runs 1 to 4 and acts on 1 and 3, so the ladders and buttons change every second tick while the
  // squares change on each. The two groups take turns: on 1 the ladders are lit and the buttons
  // dark, on 3 the reverse.
  f.lights_blink =
      static_cast<std::int16_t>(f.lights_blink >= 1 && f.lights_blink < 4 ? f.lights_blink + 1 : 1);
  if (f.lights_blink == 1 || f.lights_blink == 3) {
    const bool lit = f.lights_blink == 3;
    if (lit) {
      f.cash_ladder_dark();
      f.feature_ladder_dark();
    } else {
      f.all_ladders_lit();
    }
    f.toplogo.picture = lit ? "title2" : "title";
    const auto face = [lit](Control& c, const char* pair) { lit ? c.light(pair) : c.dark(pair); };
    face(f.featurebutton, "featurepic");
    face(f.cashbutton, "cashpic");
    face(f.shotbutton, "shotspic");
    if (f.startbutton.visible) face(f.startbutton, "fstartpic");
    if (f.exchangebutton.visible) face(f.exchangebutton, "exchangepic");
    if (f.collect.visible) face(f.collect, "collectpic");
    if (f.stopfeature.visible) face(f.stopfeature, "fstoppic");
  }

  f.lights_count = static_cast<std::int16_t>(f.lights_count + 1);
  if (f.lights_count >= 50) {
    // Back to 0 so that the next jackpot also gets its full 50 ticks. The bank is enabled without
    // a test, as jackpot() has set a win of 15.
    f.lights_count = 0;
    m_.main.bank.wintobank.enable();
    f.unload();
  }
}

void BoardExit::unload_steps() {
  MainBoard& b = m_.main;
  if (m_.sound_setting == "on") m_.tune_stop();
  b.trailheld.visible = false;
  b.trail.trail_flash.disable();
  // The celebration does not stop its own timer when it reaches 50; it is stopped here, as part of
  // the unload.
  flashing_lights.disable();
  b.trail.trail_lamps_off();
  // While a win still stands the start button is left as it is. The exact comparison holds because
  // an empty win is assigned as 0 and not reached by subtraction.
  if (m_.win == 0.0f) b.start.enabled = true;
}

}  // namespace vx
