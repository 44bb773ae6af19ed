#include "machine/featureboard/board_prizes.h"

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr const char* kContinueOrCollect = "    CONTINUE OR COLLECT";
constexpr const char* kEnteringFeature = "   * ENTERING FEATURE *";
constexpr const char* kVaultrex = "      * VAULTREX *";
constexpr const char* kShotsCollected = "      SHOTS COLLECTED";

// One ladder's add: a light runs down from the top rung once per rung added
// and each run stops one rung above the level, which becomes the new level.
struct LadderAdd {
  std::int16_t& level;
  std::int16_t& pos;
  std::int16_t& steps;
  Timer& timer;
  void (FeatureBoard::*light)(int, bool);
  // The other ladder's level and the shots: a 10 on the other ladder is a
  // jackpot under way; ten shots end the add as an add ends.
  const std::int16_t& other_level;
  const std::int16_t& shots;
};

}  // namespace

BoardPrizes::BoardPrizes(Machine& m)
    : cashadd(m.scheduler.add("feature.cashadd", 50, [this] { cashadd_tick(); })),
      featureadd(m.scheduler.add("feature.featureadd", 50, [this] { featureadd_tick(); })),
      shotadd(m.scheduler.add("feature.shotadd", 150, [this] { shotadd_tick(); })),
      exchange_timer(
          m.scheduler.add("feature.exchange_timer", 50, [this] { exchange_timer_tick(); })),
      exchange_effect(
          m.scheduler.add("feature.exchange_effect", 30, [this] { exchange_effect_tick(); })),
      m_(m) {}

void BoardPrizes::expose(NameTable&) {}

static void ladder_add_tick(Machine& m, const LadderAdd& a) {
  FeatureBoard& f = m.feature;
  if (a.other_level == 10) {
    a.timer.disable();
    return;
  }
  if (a.steps == 0 || a.shots == 10) {
    a.steps = 0;
    f.displayline.caption = kContinueOrCollect;
    a.timer.disable();
    a.pos = 0;
    // The quicker add of a multi add has offered them already: if the player
    // has thrown since, taken a prize with them, or the landing led into a
    // sequence of its own, that decides, not the slower add.
    const bool throwing = f.dice_game.spin_dice.enabled() || f.dice_game.movetimer.enabled();
    if (!throwing && m.award != "electricshock" && !f.ring.landing_keeps_buttons_off() &&
        !f.prize_under_way())
      f.play_buttons_on();
    return;
  }
  const int p = a.pos;
  if (p == 10) {
    (f.*a.light)(10, true);
    m.play_sound("add.wav");
    if (a.level == 9) {
      a.level = 10;
      a.steps = 0;
      a.timer.disable();
      f.exit.jackpot();
      return;
    }
  } else if (p >= 2 && p <= 9) {
    (f.*a.light)(p + 1, false);
    (f.*a.light)(p, true);
    if (p == a.level + 1) {
      a.level = static_cast<std::int16_t>(p);
      a.pos = 10;
      a.steps = static_cast<std::int16_t>(a.steps - 1);
      return;
    }
  } else if (p == 1) {
    (f.*a.light)(2, false);
    (f.*a.light)(1, true);
  }
  // Down one rung; below the bottom (or from a position a run never has)
  // the light starts again at the top.
  a.pos = static_cast<std::int16_t>(p >= 2 && p <= 10 ? p - 1 : 10);
}

void BoardPrizes::cashadd_tick() {
  FeatureBoard& f = m_.feature;
  ladder_add_tick(m_, {f.cash_level, f.cashadd_pos, f.cashadd_steps, cashadd,
                       &FeatureBoard::light_cash, f.feature_level, f.shot_count});
}

void BoardPrizes::featureadd_tick() {
  FeatureBoard& f = m_.feature;
  ladder_add_tick(m_, {f.feature_level, f.featureadd_pos, f.featureadd_steps, featureadd,
                       &FeatureBoard::light_feature, f.cash_level, f.shot_count});
}

void BoardPrizes::shotadd_tick() {
  FeatureBoard& f = m_.feature;
  m_.play_sound("add.wav");
  switch (f.shotadd_steps) {
    case 1:
      f.shot_count = static_cast<std::int16_t>(f.shot_count + 1);
      f.shotadd_steps = 0;
      shotadd.disable();
      f.displayline.caption = kContinueOrCollect;
      break;
    case 2:
    case 3:
      f.shot_count = static_cast<std::int16_t>(f.shot_count + 1);
      f.shotadd_steps = static_cast<std::int16_t>(f.shotadd_steps - 1);
      break;
    default:
      // Nothing left to add: an add started without steps would otherwise
      // sound for the rest of the visit.
      shotadd.disable();
      break;
  }
  f.shotbox.caption = "  " + std::to_string(f.shot_count);
}

void BoardPrizes::exchange_timer_tick() {
  FeatureBoard& f = m_.feature;
  f.exchange_flash = static_cast<std::int16_t>(f.exchange_flash == 1 ? 2 : 1);
  if (f.exchange_flash == 1)
    f.squares_lit();
  else
    f.squares_dark();
}

void BoardPrizes::press_exchange() {
  FeatureBoard& f = m_.feature;
  // Pressed within the climb: the dice game opens at the rung the call won,
  // with the climb's lamps settled, or the jackpot it was running into.
  if (f.dice_game.finish_climb()) return;
  exchange_timer.disable();
  f.squares_lit();
  m_.play_sound("exchange.wav");
  f.shot_count = 1;
  f.feature_level = 1;
  f.light_feature(1, true);
  f.stopfeature.visible = true;
  f.cash_ladder_dark();
  f.light_cash_ladder();
  enter_dice_game();
}

void BoardPrizes::enter_dice_game() {
  FeatureBoard& f = m_.feature;
  f.exchange_square = 24;
  exchange_effect.enable();
  f.dice_game.win_timer.disable();
  f.dice_game.hitimer.disable();
  m_.board_mode = "feature";
  f.startbutton.visible = true;
  f.displayline.caption = kEnteringFeature;
  FeatureBoard::disable_dark(f.lobutton, "lopic");
  FeatureBoard::disable_dark(f.hibutton, "hipic");
  f.exchangebutton.visible = false;
  f.collect.enabled = false;
  f.board_pos = 1;
}

void BoardPrizes::exchange_effect_tick() {
  FeatureBoard& f = m_.feature;
  f.light_square(f.exchange_square, false);
  if (f.exchange_square > 1 && f.exchange_square <= 24) {
    f.exchange_square = static_cast<std::int16_t>(f.exchange_square - 1);
    return;
  }
  m_.tune_play();
  f.displayline.caption = kVaultrex;
  f.light_square(1, true);
  exchange_effect.disable();
  f.exchange_square = 0;
  f.play_buttons_on();
}

void BoardPrizes::press_collect() {
  FeatureBoard& f = m_.feature;
  f.exchangebutton.enabled = false;
  if (m_.board_mode == "hilo") {
    // Pressed within the climb: what is collected is what the call won (the
    // exit's bonus looks at it on its first tick), or the jackpot.
    if (f.dice_game.finish_climb()) return;
    m_.play_sound("win.wav");
    f.displayline.caption = "     YOU HAVE WON " + fixed(m_.win);
    f.dice_game.hitimer.disable();
    f.dice_game.win_timer.disable();
    // The win is on its way out: a call pressed now would gamble it again
    // under the exit, and a wrong one would take it away.
    FeatureBoard::disable_dark(f.hibutton, "hipic");
    FeatureBoard::disable_dark(f.lobutton, "lopic");
    f.feature_ladder_dark();
    exchange_timer.disable();
    f.squares_lit();
    f.set_cash_level();
    f.exit.exittimer.enable();
  } else if (m_.board_mode == "feature") {
    // The shots game ends with the prize taken: a stop pressed before the
    // exit's first tick would shoot again and change the win on its way out.
    // It goes dark with the face it had while the prize was offered.
    FeatureBoard::disable_dark(f.stopfeature, "fstartpic");
    FeatureBoard::disable_dark(f.collect, "collectpic");
    if (m_.win == 15.0f) {
      f.exit.jackpot();
    } else {
      m_.play_sound("win.wav");
      f.exit.exittimer.enable();
    }
  }
}

void BoardPrizes::take_buttons(const Control& pressed) {
  FeatureBoard& f = m_.feature;
  struct Button {
    Control& c;
    const char* pair;
  };
  for (const Button& b : {Button{f.startbutton, "fstartpic"}, Button{f.featurebutton, "featurepic"},
                          Button{f.cashbutton, "cashpic"}, Button{f.shotbutton, "shotspic"}}) {
    b.c.enabled = false;
    if (&b.c == &pressed)
      b.c.light(b.pair);
    else
      b.c.dark(b.pair);
  }
}

void BoardPrizes::press_cash() {
  FeatureBoard& f = m_.feature;
  take_buttons(f.cashbutton);
  f.feature_ladder_dark();
  collect_cash();
}

void BoardPrizes::collect_cash() {
  FeatureBoard& f = m_.feature;
  m_.play_sound("select.wav");
  f.startbutton.enabled = false;
  f.stopfeature.enabled = false;
  f.collect.enabled = false;
  m_.win = FeatureBoard::cash_value(f.cash_level);
  f.exit.exittimer.enable();
}

void BoardPrizes::press_feature() {
  FeatureBoard& f = m_.feature;
  take_buttons(f.featurebutton);
  m_.play_sound("select.wav");
  f.cash_ladder_dark();
  f.feature_ladder_dark();
  f.light_feature_rung();
  collect_feature();
}

void BoardPrizes::collect_feature() {
  FeatureBoard& f = m_.feature;
  BoardExit& e = f.exit;
  m_.play_sound("select.wav");
  bool started = true;
  switch (f.feature_level) {
    case 1:
      e.start_sevenspinner.enable();
      break;
    case 2:
      m_.award = "moneybelt";
      f.features.moneybelttimer.enable();
      break;
    case 3:
      f.features.start_fastcash.enable();
      break;
    case 4:
      e.start_reelskill.enable();
      break;
    case 5:
      e.start_pickawin.enable();
      break;
    case 6:
      e.start_winspins.enable();
      break;
    case 7:
      m_.award = "supermoneybelt";
      f.features.moneybelttimer.enable();
      break;
    case 8:
      e.start_winstreak.enable();
      break;
    case 9:
      e.start_letsspin.enable();
      break;
    case 10:
      e.jackpot();
      break;
    default:
      started = false;
      break;
  }
  // A level with no feature to start hands the buttons back rather than
  // leave the board with none.
  if (!started) f.play_buttons_on();
}

void BoardPrizes::press_shots() {
  FeatureBoard& f = m_.feature;
  take_buttons(f.shotbutton);
  m_.play_sound("select.wav");
  f.displayline.caption = kShotsCollected;
  f.cash_ladder_dark();
  f.feature_ladder_dark();
  collect_shots();
}

void BoardPrizes::collect_shots() {
  FeatureBoard& f = m_.feature;
  m_.award = "shots";
  f.shot_state = "";
  f.cash_ladder_dark();
  f.startbutton.visible = false;
  f.stopfeature.visible = true;
  f.stopfeature.enabled = false;
  f.collect.enabled = false;
  f.features.start_shots.enable();
}

}  // namespace vx
