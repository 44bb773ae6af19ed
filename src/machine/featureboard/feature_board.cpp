/*
 * Builds the feature board's window with its lamps and buttons, runs a visit from open to unload,
 * and holds the counters its parts share. open puts the design state back, starts the window's
 * timers, lets load set up the game and then shows the window. A press or the space bar is passed
 * on to dice_game, prizes or features, whose timers then drive the lamps through the helpers here.
 * A play button is offered by enabling it, and butflash_tick turns that into blinking.
 */
#include "machine/featureboard/feature_board.h"

#include <utility>

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"
#include "machine/presentation/menus.h"

namespace vx {
namespace {

// cash_lit reads a lamp's state back from its colour, so the lit and dark backs must stay
// different.
constexpr std::uint32_t kCashLitBack = 0x0000FF, kCashDarkBack = 0x0000C0;
constexpr std::uint32_t kFeatureLitBack = 0xFF8080, kFeatureDarkBack = 0xFF0000;
// The low byte is red and the highest of the three blue, so 0x00FFFF is yellow and 0x0000FF red.
constexpr std::uint32_t kYellow = 0x00FFFF, kBlack = 0x000000;
constexpr std::uint32_t kOutcomeNormal = 0xFFFFC0, kOutcomeRed = 0x0000FF;

struct CashRung {
  const char* name;
  const char* amount;  // the caption after the currency sign
  float value;
};
// Rung 4 is captioned 2.40 but pays 3.00 wherever the board sets the win from it.
constexpr CashRung kCashRungs[10] = {{"m1", "1.00", 1.00f},   {"m160", "1.60", 1.60f},
                                     {"m2", "2.00", 2.00f},   {"m240", "2.40", 3.00f},
                                     {"m360", "3.60", 3.60f}, {"m4", "4.00", 4.00f},
                                     {"m5", "5.00", 5.00f},   {"m6", "6.00", 6.00f},
                                     {"m8", "8.00", 8.00f},   {"m10", nullptr, 15.00f}};

constexpr const char* kFeatureCaptions[10] = {
    "Seven Spinner", "Creepy Cash",  "Fast Cash",  "Reel Skill", "On the Run",
    "Win Spins",     "Super Creepy", "Run for It", "In a Spin",  "Jackpot"};

struct Outcome {
  const char* caption;
};
constexpr const char* kOutcomeCaptions[8] = {"Game Over", "Caught",    "Xtra Bomb", "Skill Decide",
                                             "Bankrupt",  "Xtra Life", "Scarper",   "Boost"};

template <std::size_t... I>
std::array<Control, 24> make_squares(std::index_sequence<I...>) {
  return {
      Control{ControlKind::PictureBox, NameTable::indexed("square", static_cast<int>(I) + 1)}...};
}

}  // namespace

// Pays by rung number: level 4 gives 3.00, level 10 gives 15.00, and a level outside 1 to 10 gives
// 0.
float FeatureBoard::cash_value(int level) {
  return level >= 1 && level <= 10 ? kCashRungs[level - 1].value : 0.0f;
}

// Parts such as prizes and ring register their timers with the scheduler as they are built, which
// the body relies on when it records the intervals. window.controls takes the addresses of
// members, so a board must stay where it was built.
FeatureBoard::FeatureBoard(Machine& m)
    : outcome_labels{&gameoverlabel, &loselabel,     &continuelabel,  &skilldecidelabel,
                     &bankruptlabel, &xtralifelabel, &takeprizelabel, &boostlabel},
      cash_rungs{Control{ControlKind::Label, "m1"},   Control{ControlKind::Label, "m160"},
                 Control{ControlKind::Label, "m2"},   Control{ControlKind::Label, "m240"},
                 Control{ControlKind::Label, "m360"}, Control{ControlKind::Label, "m4"},
                 Control{ControlKind::Label, "m5"},   Control{ControlKind::Label, "m6"},
                 Control{ControlKind::Label, "m8"},   Control{ControlKind::Label, "m10"}},
      feature_rungs{Control{ControlKind::Label, "f1"}, Control{ControlKind::Label, "f2"},
                    Control{ControlKind::Label, "f3"}, Control{ControlKind::Label, "f4"},
                    Control{ControlKind::Label, "f5"}, Control{ControlKind::Label, "f6"},
                    Control{ControlKind::Label, "f7"}, Control{ControlKind::Label, "f8"},
                    Control{ControlKind::Label, "f9"}, Control{ControlKind::Label, "f10"}},
      squares(make_squares(std::make_index_sequence<24>{})),
      butflash(m.scheduler.add("feature.butflash", 200, [this] { butflash_tick(); })),
      invincibletimer(
          m.scheduler.add("feature.invincibletimer", 200, [this] { invincible_tick(); })),
      dice_game(m),
      prizes(m),
      ring(m),
      features(m),
      exit(m),
      m_(m) {
  window.input = this;
  // Design-time faces: what the window shows before its load runs.
  for (int n = 1; n <= 10; ++n) {
    Control& c = cash_rung(n);
    // Rung 10 is tested first because its amount is null and cannot be appended to a string. The
    // two escaped bytes are the pound sign in UTF-8.
    c.caption = n == 10 ? "Jackpot"
                        : std::string("\xC2\xA3") + (n == 4 ? "3.00" : kCashRungs[n - 1].amount);
    c.backcolor = kCashDarkBack;
    c.forecolor = kBlack;
    Control& f = feature_rung(n);
    f.caption = kFeatureCaptions[n - 1];
    f.backcolor = kFeatureDarkBack;
    f.forecolor = kBlack;
  }
  for (int i = 0; i < 8; ++i) {
    outcome_labels[static_cast<std::size_t>(i)]->caption = kOutcomeCaptions[i];
    outcome_labels[static_cast<std::size_t>(i)]->forecolor = kOutcomeNormal;
  }
  shape1.backcolor = 0xFFC0C0;
  displayline.caption = "";
  displayline.charspace = 2;
  shotbox.caption = "";
  for (Control* b :
       {&featurebutton, &cashbutton, &shotbutton, &stopfeature, &exchangebutton, &startbutton})
    b->enabled = false;
  stopfeature.visible = false;
  // A hidden sign means no extra life, and as open restores this face, a life is not carried into
  // the next visit.
  el.visible = false;
  losegamble.visible = false;
  el.picture = "elpic";
  losegamble.picture = "losegamblepic";
  trt.picture = "trt";
  image1.picture = "image1pic";

  window.controls = {&buttonbar,      &toplogo,       &trt,        &image1,     &shape1,
                     &displayline,    &shotbox,       &dicepic,    &hibutton,   &lobutton,
                     &bomb1,          &bomb2,         &bomb3,      &el,         &losegamble,
                     &collect,        &featurebutton, &cashbutton, &shotbutton, &stopfeature,
                     &exchangebutton, &startbutton};
  for (Control* c : outcome_labels) window.controls.push_back(c);
  for (Control& c : cash_rungs) window.controls.push_back(&c);
  for (Control& c : feature_rungs) window.controls.push_back(&c);
  for (int n = 1; n <= 24; ++n) {
    Control& sq = square(n);
    sq.picture = "boxdark" + std::to_string(n);
    window.controls.push_back(&sq);
  }
  // Copies the finished faces, matched to window.controls by position. A face changed below this
  // line would not be restored, and reordering the list later would give controls each other's
  // faces.
  for (const Control* c : window.controls) design_faces_.push_back(*c);
  // Finds the timers whose name starts with "feature." and keeps their intervals, so a visit that
  // changes a timer's speed does not affect the next.
  for (const auto& t : m.scheduler.timers())
    if (t->name().rfind("feature.", 0) == 0) design_intervals_.emplace_back(t.get(), t->interval());
}

// Resets controls and timers but not the game's counters; load sets the levels, the shots and the
// dice afterwards.
void FeatureBoard::restore_design_state() {
  for (std::size_t i = 0; i < window.controls.size(); ++i) *window.controls[i] = design_faces_[i];
  background.clear();
  for (auto& [timer, interval] : design_intervals_) {
    timer->disable();
    timer->set_interval(interval);
  }
}

void FeatureBoard::open() {
  // A hand-over into a board that is still open (a win the main board found
  // under it) has already changed the win and the mode: the visit starts
  // afresh with them, as carrying on would play the old game under the new
  // mode. A board feature the old visit had under way ends with it; left
  // named in the award, a shock would keep every throw's buttons off.
  if (window.loaded) {
    for (const char* feature :
         {"moneybelt", "supermoneybelt", "fastcash", "skillstop", "randomstop", "electricshock",
          "continue", "pickaladder", "shots", "nothing"})
      if (m_.award == feature) m_.award = "";
  }
  // This stops the board's timers, so it has to come before the ones enabled below.
  restore_design_state();
  window.loaded = true;
  // The window's own timers that run from the moment it exists.
  butflash.enable();
  // Both start before load, because load may go straight into the dice game, where enter_dice_game
  // stops them again. Enabled after it, they would run on in the wrong mode.
  dice_game.hitimer.enable();
  dice_game.win_timer.enable();
  load();
  m_.show(window);
}

void FeatureBoard::activated() { m_.main.entry.feature_start.disable(); }

// Sets up a fresh game around the win and mode handed over: faces, levels and die first, then the
// win's rung or the jackpot, the lucky draw, and last the choice between the hi-lo gamble and the
// dice game.
void FeatureBoard::load() {
  MainBoard& b = m_.main;
  window.caption = "Vaultrex v" + m_.version_text;
  if (m_.currency == "gbp" || m_.currency == "usd") {
    const std::string sign = m_.currency == "gbp" ? "\xC2\xA3" : "$";
    for (int n = 1; n <= 9; ++n) cash_rung(n).caption = sign + kCashRungs[n - 1].amount;
  }
  if (m_.led_colour >= 1 && m_.led_colour <= 6) {
    shotbox.activecolor = led_activecolor(m_.led_colour);
    displayline.activecolor = led_activecolor(m_.led_colour);
  }
  buttonbar.picture = "buttonbar";
  toplogo.picture = "title";
  background = "back";
  startbutton.dark("fstartpic");
  featurebutton.dark("featurepic");
  cashbutton.dark("cashpic");
  shotbutton.dark("shotspic");
  stopfeature.dark("fstoppic");
  for (Control* bomb : {&bomb1, &bomb2, &bomb3}) bomb->picture = "bombicondark";
  hibutton.dark("hipic");
  lobutton.dark("lopic");

  cash_level = 1;
  shot_count = 1;
  shotbox.caption = "  1";
  feature_level = 1;
  light_feature(1, true);

  dice = static_cast<std::int16_t>(m_.random.draw(6));
  dicepic.picture = "dice" + std::to_string(dice) + "pic";
  // Nothing on a die is below 1 or above 6, so the call that could not win is withheld.
  if (dice == 1) lobutton.enabled = false;
  if (dice == 6) hibutton.enabled = false;

  exit_tick = 0;
  m_.fastcash_direction = "up";
  b.trail.numbers2.disable();
  b.entry.feature_start.disable();
  exit.flashing_lights.disable();

  // An empty win becomes the lowest rung's value, so set_cash_level finds rung 1 and the player
  // has something to gamble.
  if (m_.win == 0.0f) m_.win = 1.00f;

  squares_lit();
  set_cash_level();
  // load carries on after this, which is why later steps test the win against 15.0f: they keep the
  // lucky board and the opening sounds away from a jackpot.
  if (m_.win == 15.0f) exit.jackpot();

  const int lucky = m_.random.draw(2);
  // Four conditions must hold: with a draw of 2, a payout of 74, a win of 2.00 and a streak bank
  // of 21 the board is lucky, but a bank of exactly 20 is not enough. A lucky board runs the
  // shock's outcomes in order instead of at random.
  if (lucky == 2 && m_.payout_pct < 75.0f && m_.win != 15.0f && m_.streak_bank > 20.0f) {
    m_.lucky_board = "yes";
    toplogo.picture = "title";
    invincibletimer.enable();
  } else {
    m_.lucky_board = "no";
  }

  if (m_.lucky_board == "no" && m_.win < 15.0f) m_.play_sound("feature.wav");

  if (m_.board_mode != "feature") {
    if (m_.win != 15.0f) m_.play_sound("hilo.wav");
    m_.board_mode = "hilo";
    displayline.caption = "           HIGHER";
    dice_game.gambletimer.enable();
  } else {
    prizes.enter_dice_game();
    // The stop is shown but not enabled; exchange_effect_tick hands out the four play buttons once
    // its light has run round the ring.
    stopfeature.visible = true;
  }
}

void FeatureBoard::unload() {
  exit.unload_steps();
  // The visit's sequences end with the window: a timer of the board left
  // running would act on a window that is gone.
  for (const auto& t : m_.scheduler.timers())
    if (t->name().rfind("feature.", 0) == 0) t->disable();
  m_.unload(window);
}

// One phase lights the buttons that are enabled, the other darkens the whole set, so a button
// disabled while lit goes dark by the next change. The hi and lo buttons are not blinked here.
void FeatureBoard::butflash_tick() {
  butflash_phase = butflash_phase == 1 ? 2 : 1;
  const bool shots_stop = m_.award == "shots" && shot_state == "stop";
  if (butflash_phase == 1) {
    if (startbutton.enabled && m_.award != "electricshock") startbutton.light("fstartpic");
    if (collect.enabled) collect.light("collectpic");
    if (exchangebutton.enabled) exchangebutton.light("exchangepic");
    if (stopfeature.enabled) stopfeature.light(shots_stop ? "fstartpic" : "fstoppic");
    if (shotbutton.enabled) shotbutton.light("shotspic");
    if (featurebutton.enabled) featurebutton.light("featurepic");
    if (cashbutton.enabled) cashbutton.light("cashpic");
  } else {
    startbutton.dark("fstartpic");
    exchangebutton.dark("exchangepic");
    collect.dark("collectpic");
    stopfeature.dark(shots_stop ? "fstartpic" : "fstoppic");
    shotbutton.dark("shotspic");
    featurebutton.dark("featurepic");
    cashbutton.dark("cashpic");
  }
}

void FeatureBoard::invincible_tick() {
  toplogo.picture = toplogo.picture == "title" ? "title2" : "title";
}

// Routes a press without testing enabled, unlike key_down. False tells the caller that the control
// is not a button of this board.
bool FeatureBoard::press(Control& c) {
  if (&c == &startbutton) {
    dice_game.board_start();
  } else if (&c == &hibutton || &c == &lobutton) {
    dice_game.press_call(&c == &hibutton);
  } else if (&c == &stopfeature) {
    features.board_stop();
  } else if (&c == &collect) {
    prizes.press_collect();
  } else if (&c == &exchangebutton) {
    prizes.press_exchange();
  } else if (&c == &cashbutton) {
    prizes.press_cash();
  } else if (&c == &featurebutton) {
    prizes.press_feature();
  } else if (&c == &shotbutton) {
    prizes.press_shots();
  } else {
    return false;
  }
  return true;
}

void FeatureBoard::key_down(int code) {
  if (code != keys::kSpace) return;
  if (startbutton.enabled) dice_game.board_start();
  // Tested after board_start has returned, so it sees the state that call left: a stop enabled
  // there would be pressed by the same key.
  if (stopfeature.enabled) features.board_stop();
}

void FeatureBoard::light_cash(int n, bool lit) {
  Control& c = cash_rung(n);
  c.backcolor = lit ? kCashLitBack : kCashDarkBack;
  c.forecolor = lit ? kYellow : kBlack;
}

bool FeatureBoard::cash_lit(int n) const {
  return cash_rungs[static_cast<std::size_t>(n - 1)].backcolor == kCashLitBack;
}

void FeatureBoard::light_feature(int n, bool lit) {
  Control& c = feature_rung(n);
  c.backcolor = lit ? kFeatureLitBack : kFeatureDarkBack;
  c.forecolor = lit ? kYellow : kBlack;
}

void FeatureBoard::light_square(int n, bool lit) {
  // Callers may pass a number off the ring: exchange_effect_tick sets the lamp of exchange_square
  // before testing its range.
  if (n < 1 || n > 24) return;
  // Made once: the ring is lit and put out square by square many times a visit.
  static const auto kFaces = [] {
    std::array<std::array<Picture, 2>, 25> faces;
    for (int i = 1; i <= 24; ++i)
      faces[static_cast<std::size_t>(i)] = {Picture("boxdark" + std::to_string(i)),
                                            Picture("boxlight" + std::to_string(i))};
    return faces;
  }();
  square(n).picture = kFaces[static_cast<std::size_t>(n)][lit ? 1 : 0];
}

void FeatureBoard::cash_ladder_dark() {
  for (int n = 1; n <= 10; ++n) light_cash(n, false);
  losegamble.visible = false;
}

void FeatureBoard::cash_ladder_lit() {
  for (int n = 1; n <= 10; ++n) light_cash(n, true);
}

// Fills the ladder from the bottom: level 3 lights rungs 1 to 3. Higher rungs are left as they
// are, so press_exchange darkens the ladder first.
void FeatureBoard::light_cash_ladder() {
  if (cash_level < 1 || cash_level > 10) return;
  for (int n = 1; n <= cash_level; ++n) light_cash(n, true);
}

// Finds the rung whose value equals the win and lights that one lamp. The comparison is exact, so
// the win must be one of the table's own values: 3.00 gives rung 4, while 2.40 or 15.00 matches
// none and leaves level and lamps unchanged.
void FeatureBoard::set_cash_level() {
  for (int n = 1; n <= 9; ++n) {
    if (m_.win == kCashRungs[n - 1].value) {
      cash_level = static_cast<std::int16_t>(n);
      light_cash(n, true);
      return;
    }
  }
}

void FeatureBoard::feature_ladder_dark() {
  for (int n = 1; n <= 10; ++n) light_feature(n, false);
}

void FeatureBoard::light_feature_rung() {
  if (feature_level >= 1 && feature_level <= 9) light_feature(feature_level, true);
}

void FeatureBoard::all_ladders_lit() {
  for (int n = 1; n <= 10; ++n) {
    light_cash(n, true);
    light_feature(n, true);
  }
}

void FeatureBoard::squares_lit() {
  for (int n = 1; n <= 24; ++n) light_square(n, true);
}

void FeatureBoard::squares_dark() {
  for (int n = 1; n <= 24; ++n) light_square(n, false);
}

void FeatureBoard::outcome_labels_normal() {
  for (Control* c : outcome_labels) c->forecolor = kOutcomeNormal;
}

void FeatureBoard::outcome_labels_red() {
  for (Control* c : outcome_labels) c->forecolor = kOutcomeRed;
}

void FeatureBoard::play_gameover_sound() {
  static const Effect kSounds[5] = {"gameover.wav", "gameover1.wav", "gameover2.wav",
                                    "gameover3.wav", "gameover4.wav"};
  m_.play_sound(kSounds[m_.random.draw(5) - 1]);
}

// Pauses the scheduler until the next full wall-clock second. With an origin of 500 and now at
// 1200, the wall time is 1700, the next second 2000, and the pause ends at 1500 on the scheduler's
// clock. On an exact second it lasts a whole one, since 1 is added regardless.
void FeatureBoard::wait_second() {
  const Millis wall = m_.clock_origin_ms + m_.scheduler.now();
  m_.scheduler.pause_until((wall / 1000 + 1) * 1000 - m_.clock_origin_ms);
}

// Darkens at once rather than leave the lamp lit until the next dark phase of butflash_tick.
void FeatureBoard::disable_dark(Control& button, const char* pair) {
  button.enabled = false;
  button.dark(pair);
}

void FeatureBoard::play_buttons_on() {
  for (Control* b : {&startbutton, &featurebutton, &cashbutton, &shotbutton}) b->enabled = true;
}

void FeatureBoard::play_buttons_off() {
  disable_dark(startbutton, "fstartpic");
  disable_dark(featurebutton, "featurepic");
  disable_dark(cashbutton, "cashpic");
  disable_dark(shotbutton, "shotspic");
}

bool FeatureBoard::prize_under_way() const {
  // A closed window counts as busy, so a late tick does not hand out buttons on it.
  if (!window.loaded) return true;
  for (const Timer* t :
       {&exit.exittimer, &exit.bonus_win, &exit.flashing_lights, &exit.start_sevenspinner,
        &exit.start_reelskill, &exit.start_pickawin, &exit.start_winspins, &exit.start_winstreak,
        &exit.start_letsspin, &features.start_fastcash, &features.fastcash,
        &features.moneybelttimer, &features.start_shots, &features.shots_timer})
    if (t->enabled()) return true;
  return false;
}

void FeatureBoard::expose(NameTable& n) {
  window.expose(n);
  n.add("feature.background", &background);
  n.add("cash_level", &cash_level);
  n.add("feature_level", &feature_level);
  n.add("shot_count", &shot_count);
  n.add("board_pos", &board_pos);
  n.add("move_pos", &move_pos);
  n.add("dice", &dice);
  n.add("last_dice", &last_dice);
  n.add("hilo_call", &hilo_call);
  n.add("throw_count", &throw_count);
  n.add("spin_tick", &spin_tick);
  n.add("cashwin_step", &cashwin_step);
  n.add("hilo_flash_phase", &hilo_flash_phase);
  n.add("cashadd_pos", &cashadd_pos);
  n.add("cashadd_steps", &cashadd_steps);
  n.add("featureadd_pos", &featureadd_pos);
  n.add("featureadd_steps", &featureadd_steps);
  n.add("shotadd_steps", &shotadd_steps);
  n.add("exchange_flash", &exchange_flash);
  n.add("exchange_square", &exchange_square);
  n.add("butflash_phase", &butflash_phase);
  n.add("exit_tick", &exit_tick);
  n.add("lights_phase", &lights_phase);
  n.add("lights_blink", &lights_blink);
  n.add("lights_count", &lights_count);
  n.add("sequence_tick", &sequence_tick);
  n.add("pick_index", &pick_index);
  n.add("last_shock", &last_shock);
  n.add("delay_count", &delay_count);
  n.add("randomstop_delay", &randomstop_delay);
  n.add("skillstop_delay", &skillstop_delay);
  n.add("skillstop_step", &skillstop_step);
  n.add("belt_phase", &belt_phase);
  n.add("belt_tick", &belt_tick);
  n.add("belt_text", &belt_text);
  n.add("belt_shown", &belt_shown);
  for (int i = 1; i <= 3; ++i) n.add(NameTable::indexed("belt_amount", i), &belt_amount[i - 1]);
  n.add("yesno_phase", &yesno_phase);
  n.add("yesno_answer", &yesno_answer);
  n.add("shots_flash_phase", &shots_flash_phase);
  n.add("shots_at_start", &shots_at_start);
  n.add("shot_state", &shot_state);
  n.add("ladder_pick_phase", &ladder_pick_phase);
  // The counters the parts share are members of the board and are named above, so prizes and ring
  // add nothing here.
  dice_game.expose(n);
  prizes.expose(n);
  ring.expose(n);
  features.expose(n);
  exit.expose(n);
}

}  // namespace vx
