#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/featureboard/board_dice.h"
#include "machine/featureboard/board_exit.h"
#include "machine/featureboard/board_features.h"
#include "machine/featureboard/board_prizes.h"
#include "machine/featureboard/board_squares.h"
#include "machine/presentation/controls.h"

namespace vx {

class Machine;
class NameTable;
class Timer;

// The second window: the hi/lo gamble up the cash ladder and the dice game
// round the ring of 24 squares. The object lives for the whole run, so the
// board's variables keep their values from one visit to the next; load() and
// unload() bracket each visit. Its sequences live in the components below,
// which share the board's controls and variables through it.
class FeatureBoard : public WindowInput {
 public:
  explicit FeatureBoard(Machine& m);
  FeatureBoard(const FeatureBoard&) = delete;
  FeatureBoard& operator=(const FeatureBoard&) = delete;

  // Loads and shows the window without making it modal.
  void open();
  // Ends the visit: the unload steps, then the window goes and the main
  // board is active again.
  void unload();

  bool press(Control& control) override;
  void key_down(int code) override;
  void activated() override;
  void expose(NameTable& names);

  // Rungs and squares by number: cash and features 1..10 bottom first,
  // squares 1..24 clockwise from the bottom right corner.
  Control& cash_rung(int n) { return cash_rungs[static_cast<std::size_t>(n - 1)]; }
  Control& feature_rung(int n) { return feature_rungs[static_cast<std::size_t>(n - 1)]; }
  Control& square(int n) { return squares[static_cast<std::size_t>(n - 1)]; }
  // The amount a cash level pays; rung 4 pays 3.00 whatever its caption.
  static float cash_value(int level);

  // The lighting procedures every sequence of the board uses.
  void light_cash(int n, bool lit);
  void light_feature(int n, bool lit);
  bool cash_lit(int n) const;
  void light_square(int n, bool lit);
  void cash_ladder_dark();
  void cash_ladder_lit();
  void light_cash_ladder();
  void set_cash_level();
  void feature_ladder_dark();
  void light_feature_rung();
  void all_ladders_lit();
  void squares_lit();
  void squares_dark();
  void outcome_labels_normal();
  void outcome_labels_red();
  void play_gameover_sound();
  // Blocks until the clock's whole-second count has moved on by one; no
  // timer fires meanwhile.
  void wait_second();
  // Disables a lamp button and darkens its face at once.
  static void disable_dark(Control& button, const char* pair);
  // The dice game's four buttons: start and the three take buttons, offered
  // again after a throw, an add or a feature; and taken away, dark.
  void play_buttons_on();
  void play_buttons_off();
  // True once the visit is ending or a prize the player took is being
  // played out (the exit and its bonus, the jackpot, a feature's intro, a
  // board feature): a sequence that ends then must not offer the four
  // buttons again.
  bool prize_under_way() const;

  Window window{"feature"};
  std::string background;
  Control displayline{ControlKind::DisplayLine, "displayline"};
  Control shotbox{ControlKind::DisplayLine, "shotbox"};
  Control dicepic{ControlKind::PictureBox, "dicepic"};
  Control hibutton{ControlKind::LampButton, "hibutton"};
  Control lobutton{ControlKind::LampButton, "lobutton"};
  Control bomb1{ControlKind::PictureBox, "bomb1"};
  Control bomb2{ControlKind::PictureBox, "bomb2"};
  Control bomb3{ControlKind::PictureBox, "bomb3"};
  Control el{ControlKind::PictureBox, "el"};
  Control losegamble{ControlKind::PictureBox, "losegamble"};
  Control collect{ControlKind::LampButton, "collect"};
  Control featurebutton{ControlKind::LampButton, "featurebutton"};
  Control cashbutton{ControlKind::LampButton, "cashbutton"};
  Control shotbutton{ControlKind::LampButton, "shotbutton"};
  Control stopfeature{ControlKind::LampButton, "stopfeature"};
  Control exchangebutton{ControlKind::LampButton, "exchangebutton"};
  Control startbutton{ControlKind::LampButton, "startbutton"};
  Control buttonbar{ControlKind::PictureBox, "buttonbar"};
  Control toplogo{ControlKind::PictureBox, "toplogo"};
  Control trt{ControlKind::PictureBox, "trt"};
  Control image1{ControlKind::PictureBox, "Image1"};
  Control shape1{ControlKind::Label, "Shape1"};
  Control gameoverlabel{ControlKind::Label, "gameoverlabel"};
  Control loselabel{ControlKind::Label, "loselabel"};
  Control continuelabel{ControlKind::Label, "continuelabel"};
  Control skilldecidelabel{ControlKind::Label, "skilldecidelabel"};
  Control bankruptlabel{ControlKind::Label, "bankruptlabel"};
  Control xtralifelabel{ControlKind::Label, "xtralifelabel"};
  Control takeprizelabel{ControlKind::Label, "takeprizelabel"};
  Control boostlabel{ControlKind::Label, "boostlabel"};
  std::array<Control*, 8> outcome_labels;  // by outcome number 1..8, at [n - 1]
  std::array<Control, 10> cash_rungs;
  std::array<Control, 10> feature_rungs;
  std::array<Control, 24> squares;

  // The board's variables (kept between visits unless the load sets them).
  std::int16_t cash_level = 0, feature_level = 0, shot_count = 0;
  std::int16_t board_pos = 0, move_pos = 0, dice = 0, last_dice = 0;
  std::string hilo_call;
  std::int16_t throw_count = 0, spin_tick = 0, cashwin_step = 0, hilo_flash_phase = 0;
  std::int16_t cashadd_pos = 0, cashadd_steps = 0, featureadd_pos = 0, featureadd_steps = 0;
  std::int16_t shotadd_steps = 0, exchange_flash = 0, exchange_square = 0, butflash_phase = 0;
  std::int16_t exit_tick = 0, lights_phase = 0, lights_blink = 0, lights_count = 0;
  std::int16_t sequence_tick = 0, pick_index = 0, last_shock = 0;
  std::int16_t delay_count = 0, randomstop_delay = 0, skillstop_delay = 0, skillstop_step = 0;
  std::int16_t belt_phase = 0, belt_tick = 0;
  std::string belt_text, belt_shown;
  float belt_amount[3] = {0, 0, 0};
  std::int16_t yesno_phase = 0;
  std::string yesno_answer;
  std::int16_t shots_flash_phase = 0, shots_at_start = 0;
  std::string shot_state;
  std::int16_t ladder_pick_phase = 0;

  Timer& butflash;
  Timer& invincibletimer;

  BoardDice dice_game;
  BoardPrizes prizes;
  BoardSquares ring;
  BoardFeatures features;
  BoardExit exit;

 private:
  void load();
  // Every visit opens with the window's controls and timers as the window
  // was drawn; only the board's variables carry over.
  void restore_design_state();
  void butflash_tick();
  void invincible_tick();
  Machine& m_;
  std::vector<Control> design_faces_;  // by position in window.controls
  std::vector<std::pair<Timer*, int>> design_intervals_;
};

}  // namespace vx
