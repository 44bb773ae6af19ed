/*
 * Turns a landing on the ring into its effect, mostly by setting the board's counters and starting
 * a timer that plays it out. land_on_square picks the effect from board_pos; adds run in the
 * prizes' timers, while the bomb, boost, saved-life and shock sequences tick here. The shock goes
 * from start_mystery through an intro to a random or sequential run, until stop_shock acts on
 * pick_index. The bomb and saved sequences share sequence_tick, so they must not overlap.
 */
#include "machine/featureboard/board_squares.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr const char* kGameOver = "     *** GAME OVER ***";

// The shock's outcomes by number 1..8: the text each shows while it is
// highlighted; only boost is written differently by the two runs.
struct ShockOutcome {
  const char* random_text;
  const char* sequential_text;
};
// Indexed by pick_index - 1, in the same order as the board's outcome_labels and the cases of
// stop_shock. Number 3, for instance, shows XTRA BOMB, turns the third label red and wins a bomb
// when stopped; reordering one list alone would make the stop act on something other than what is
// highlighted.
constexpr ShockOutcome kOutcomes[8] = {
    {kGameOver, kGameOver},
    {"          * LOSE *", "          * LOSE *"},
    {"       * XTRA BOMB *", "       * XTRA BOMB *"},
    {"      * SKILL DECIDE *", "      * SKILL DECIDE *"},
    {"        * BANKRUPT *", "        * BANKRUPT *"},
    {"       * EXTRA LIFE *", "       * EXTRA LIFE *"},
    {"       * TAKE PRIZE *", "       * TAKE PRIZE *"},
    {"          * BOOST *", "         * BOOST *"},
};

}  // namespace

// The names must keep their "feature." prefix: the board uses it to find the timers whose
// intervals it restores on opening and which it stops on unloading.
BoardSquares::BoardSquares(Machine& m)
    : start_boost(m.scheduler.add("feature.start_boost", 50, [this] { boost_tick(); })),
      savedbyextra(m.scheduler.add("feature.savedbyextra", 200, [this] { saved_tick(); })),
      start_bombfeature(m.scheduler.add("feature.start_bombfeature", 150, [this] { bomb_tick(); })),
      start_shock(m.scheduler.add("feature.start_shock", 120, [this] { shock_intro_tick(); })),
      shock_timer(m.scheduler.add("feature.shock_timer", 80, [this] { random_run_tick(); })),
      shock_trueskill(
          m.scheduler.add("feature.shock_trueskill", 500, [this] { sequential_run_tick(); })),
      m_(m) {}

// Every variable of the squares is one of the board's and is named there.
void BoardSquares::expose(NameTable&) {}

FeatureBoard& BoardSquares::board() const { return m_.feature; }

bool BoardSquares::extra_life_held() const { return board().el.visible; }

bool BoardSquares::extra_life_offered() const {
  return m_.payout_pct < 85.0f && !extra_life_held();
}

bool BoardSquares::bomb_intro_running() const { return start_bombfeature.enabled(); }

bool BoardSquares::landing_keeps_buttons_off() const {
  const FeatureBoard& f = board();
  return bomb_intro_running() || savedbyextra.enabled() || start_boost.enabled() ||
         f.features.start_skillstop.enabled() || f.features.start_randomstop.enabled() ||
         f.exit.exittimer.enabled() || f.exit.bonus_win.enabled() ||
         f.exit.flashing_lights.enabled();
}

// The saved sequence asks this about the others, so savedbyextra is left out; counting it would
// make the sequence end itself on its first tick. A closed window counts as busy too, through
// prize_under_way.
bool BoardSquares::other_play_under_way() const {
  const FeatureBoard& f = board();
  const BoardFeatures& b = f.features;
  if (m_.award == "electricshock" || f.bomb3.shows("bombiconlight")) return true;
  for (const Timer* t :
       {&f.dice_game.spin_dice, &f.dice_game.movetimer, &f.prizes.cashadd, &f.prizes.featureadd,
        &start_boost, &start_bombfeature, &start_shock, &shock_timer, &shock_trueskill,
        &b.start_skillstop, &b.skillstoptimer, &b.start_randomstop, &b.randomstop, &b.pickaladder,
        &b.start_thin_ice, &b.yesorno})
    if (t->enabled()) return true;
  return f.prize_under_way();
}

// Rung 10 is where the light starts its run down. With cash_level 3 and two rungs, the first run
// stops at 4 and the second at 5, after which the steps are 0 and the next tick ends the add. The
// steps are overwritten, not added to, so a new add replaces one still running.
void BoardSquares::add_cash(int rungs) {
  FeatureBoard& f = board();
  f.cashadd_pos = 10;
  f.cashadd_steps = static_cast<std::int16_t>(rungs);
  f.prizes.cashadd.enable();
}

void BoardSquares::add_features(int rungs) {
  FeatureBoard& f = board();
  f.featureadd_pos = 10;
  f.featureadd_steps = static_cast<std::int16_t>(rungs);
  f.prizes.featureadd.enable();
}

void BoardSquares::add_shots(int shots) {
  FeatureBoard& f = board();
  f.shotadd_steps = static_cast<std::int16_t>(shots);
  f.prizes.shotadd.enable();
}

void BoardSquares::land_on_square() {
  FeatureBoard& f = board();
  std::string& line = f.displayline.caption;
  switch (f.board_pos) {
    case 1:
      line = "      * PRESS START *";
      break;
    case 2:
    case 16:
      line = "       * MULTI ADD *";
      add_features(1);
      add_cash(1);
      add_shots(1);
      break;
    case 3:
    case 7:
      line = "      * ADDING CASH *";
      add_cash(2);
      break;
    case 4:
    case 17:
      line = "      * ADDING SHOTS *";
      add_shots(1);
      break;
    case 5:
    case 10:
      line = "    * ADDING FEATURES *";
      add_features(2);
      break;
    case 6:
    case 11:
    case 21:
      start_mystery();
      break;
    case 8:
      line = "       * EXTRA LIFE *";
      // The visible sign is the life itself, so landing here with one held does not give a second.
      f.el.visible = true;
      m_.play_sound("ext_life.wav");
      break;
    case 9:
    case 22:
      line = "      * ADDING SHOTS *";
      add_shots(2);
      break;
    case 12:
      line = "      * ADDING CASH *";
      add_cash(1);
      break;
    case 13:
      line = "         * BOOST *";
      m_.play_sound("boost.wav");
      f.stopfeature.enabled = false;
      f.startbutton.enabled = false;
      start_boost.enable();
      break;
    case 14:
    case 18:
      line = "    * ADDING FEATURES *";
      add_features(1);
      break;
    case 15:
      game_over_square(false);
      break;
    case 19:
      line = "       * SKILL STOP *";
      m_.play_sound("skillstop.wav");
      m_.award = "skillstop";
      f.features.start_skillstop.enable();
      break;
    case 20:
      line = "       * EXTRA BOMB *";
      win_next_bomb();
      break;
    case 23:
      line = "      * RANDOM STOP *";
      m_.play_sound("skillstop.wav");
      m_.award = "randomstop";
      f.features.start_randomstop.enable();
      break;
    case 24:
      game_over_square(true);
      break;
    default:
      break;
  }
}

// Squares 15 and 24. Only 24 spends the award when a life saves the game.
void BoardSquares::game_over_square(bool spends_award) {
  FeatureBoard& f = board();
  f.displayline.caption = kGameOver;
  f.startbutton.enabled = false;
  if (extra_life_held()) {
    if (spends_award) m_.award = "nothing";
    // The life is not spent here: saved_tick hides the sign when its sequence ends or is cut
    // short.
    savedbyextra.enable();
  } else {
    f.play_gameover_sound();
    m_.win = 0;
    f.exit.exittimer.enable();
  }
}

// The bombs light in order, one a call, so the lit icons are the count. With all three lit the
// loop finds nothing and the call does nothing.
void BoardSquares::win_next_bomb() {
  FeatureBoard& f = board();
  for (Control* bomb : {&f.bomb1, &f.bomb2, &f.bomb3}) {
    if (!bomb->shows("bombicondark")) continue;
    bomb->picture = "bombiconlight";
    m_.play_sound("explode.wav");
    if (bomb == &f.bomb3) {
      f.play_buttons_off();
      start_bombfeature.enable();
    }
    return;
  }
}

// Runs on sequence_tick: the safe text at 1, the caption blinking from 10 to 19 (shown at 10,
// blank at 11), the jackpot at 20. The counter goes back to 0 there for the next sequence that
// uses it.
void BoardSquares::bomb_tick() {
  FeatureBoard& f = board();
  const int t = f.sequence_tick;
  if (t >= 20) {
    f.sequence_tick = 0;
    f.exit.jackpot();
    start_bombfeature.disable();
    return;
  }
  if (t == 1) {
    f.displayline.caption = "     * BLOW THE SAFE *";
  } else if (t >= 10) {
    f.displayline.caption = t % 2 == 0 ? "        VAULTREX" : "";
  }
  ++f.sequence_tick;
}

void BoardSquares::boost_tick() {
  FeatureBoard& f = board();
  f.startbutton.enabled = false;
  FeatureBoard::disable_dark(f.featurebutton, "featurepic");
  FeatureBoard::disable_dark(f.cashbutton, "cashpic");
  FeatureBoard::disable_dark(f.shotbutton, "shotspic");
  ++f.delay_count;
  // Counting from 0, the tenth tick makes the throw. The timer is stopped first, so one boost
  // gives one throw.
  if (f.delay_count >= 10) {
    f.delay_count = 0;
    start_boost.disable();
    f.dice_game.throw_from_square();
  }
}

void BoardSquares::saved_tick() {
  FeatureBoard& f = board();
  // A lost shock outcome hands the buttons back before the first tick takes
  // them. Pressed then, what the player started has the board: the life is
  // spent on the spot, and the sequence steps the shared counter no more, as
  // its tick 1 coming round again would put the stop out under the shots
  // game, or its end offer the buttons beside a feature.
  if (other_play_under_way()) {
    f.el.visible = false;
    savedbyextra.disable();
    return;
  }
  const int t = f.sequence_tick;
  // The life is spent here, at tick 25, after 13 blinking ticks. The counter restarts at 1, not 0,
  // because tick 1 is the one that takes the buttons and sounds the game over.
  if (t >= 25) {
    f.displayline.caption = "    *** PRESS START ***";
    f.el.visible = false;
    f.play_buttons_on();
    f.sequence_tick = 1;
    savedbyextra.disable();
    return;
  }
  if (t == 1) {
    f.play_gameover_sound();
    f.displayline.caption = kGameOver;
    for (Control* b :
         {&f.stopfeature, &f.startbutton, &f.featurebutton, &f.cashbutton, &f.shotbutton})
      b->enabled = false;
  } else if (t == 10) {
    m_.play_sound("lucky2.wav");
    f.displayline.caption = "     *** EXTRA LIFE ***";
  } else if (t >= 12) {
    // The sign blinks out the life: off on even ticks, back on odd ones.
    f.el.visible = t % 2 == 1;
  }
  ++f.sequence_tick;
}

void BoardSquares::start_mystery() {
  FeatureBoard& f = board();
  m_.award = "electricshock";
  f.displayline.caption = "      *** MYSTERY ***";
  m_.play_sound("question.wav");
  f.pick_index = 0;
  f.play_buttons_off();
  start_shock.enable();
}

void BoardSquares::shock_intro_tick() {
  FeatureBoard& f = board();
  const int t = f.pick_index;
  ++f.pick_index;
  // Ticks 0 to 9 flash the labels, red on even ones. Tick 10 chooses the run: a lucky board steps
  // through the outcomes in order at a slower pace, another gets random ones.
  if (t < 10) {
    t % 2 == 0 ? f.outcome_labels_red() : f.outcome_labels_normal();
  } else if (t == 10) {
    (m_.lucky_board == "yes" ? shock_trueskill : shock_timer).enable();
    // From here pick_index is an outcome number, 1 to 8. Left at the 11 the count has reached, a
    // stop pressed before the first run tick would match no case in stop_shock, with the award
    // already cleared.
    f.pick_index = 1;
    f.stopfeature.visible = true;
    f.stopfeature.enabled = true;
    start_shock.disable();
  }
}

void BoardSquares::show_outcome(bool sequential) {
  FeatureBoard& f = board();
  // The swap comes before the lookups so that the text, the label and a later stop agree on
  // outcome 7.
  if (f.pick_index == 6 && !extra_life_offered()) f.pick_index = 7;
  const ShockOutcome& o = kOutcomes[f.pick_index - 1];
  f.outcome_labels[static_cast<std::size_t>(f.pick_index - 1)]->forecolor = 0x0000FF;
  f.displayline.caption = sequential ? o.sequential_text : o.random_text;
}

void BoardSquares::random_run_tick() {
  FeatureBoard& f = board();
  f.outcome_labels_normal();
  do {
    f.pick_index = static_cast<std::int16_t>(m_.random.draw(8));
  } while (f.pick_index == f.last_shock);
  show_outcome(false);
  f.last_shock = f.pick_index;
  m_.play_sound("ping.wav");
}

void BoardSquares::sequential_run_tick() {
  FeatureBoard& f = board();
  // The intro leaves 1, so the first tick shows 2; 8 wraps to 1. When 6 was swapped for 7, the
  // next tick goes on to 8, so the round has seven outcomes.
  f.pick_index =
      static_cast<std::int16_t>(f.pick_index >= 8 || f.pick_index < 1 ? 1 : f.pick_index + 1);
  f.outcome_labels_normal();
  show_outcome(true);
  m_.play_sound("ping.wav");
}

void BoardSquares::stop_shock() {
  FeatureBoard& f = board();
  m_.award = "";
  shock_timer.disable();
  shock_trueskill.disable();
  switch (f.pick_index) {
    case 1:
      if (!extra_life_held()) return game_lost();
      m_.award = "nothing";
      savedbyextra.enable();
      f.play_buttons_on();
      break;
    case 2:
    case 5:
      if (!extra_life_held()) return game_lost();
      savedbyextra.enable();
      f.play_buttons_on();
      break;
    case 3:
      f.displayline.caption = "       * EXTRA BOMB *";
      win_next_bomb();
      f.stopfeature.enabled = false;
      // A third bomb has started its intro and taken the buttons; handing them back would let a
      // press cut in before the jackpot.
      if (!bomb_intro_running()) f.play_buttons_on();
      break;
    case 4:
      m_.play_sound("thinice.wav");
      m_.award = "continue";
      f.displayline.caption = "        * CONTINUE *";
      f.stopfeature.visible = true;
      f.stopfeature.enabled = false;
      f.features.start_thin_ice.enable();
      break;
    case 6:
      m_.play_sound("ext_life.wav");
      f.wait_second();
      f.el.visible = true;
      f.stopfeature.enabled = false;
      f.play_buttons_on();
      break;
    case 7:
      f.play_buttons_off();
      f.displayline.caption = "      *** SCARPER ***";
      m_.award = "pickaladder";
      f.features.pickaladder.enable();
      break;
    case 8:
      m_.play_sound("boost.wav");
      f.stopfeature.enabled = false;
      start_boost.enable();
      break;
    default:
      break;
  }
}

void BoardSquares::game_lost() {
  FeatureBoard& f = board();
  f.play_buttons_off();
  f.play_gameover_sound();
  // The win is cleared before the exit starts, as the exit works from it.
  m_.win = 0;
  f.exit.exittimer.enable();
}

}  // namespace vx
