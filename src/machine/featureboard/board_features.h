#pragma once
#include <cstdint>
#include <string>

namespace vx {

class Machine;
class Timer;
class NameTable;
class FeatureBoard;

// The stop button's board features: Fast Cash, the money belts, the shots game, skill stop, random
// stop, pick a ladder and skill decide.
class BoardFeatures {
 public:
  explicit BoardFeatures(Machine& m);
  void expose(NameTable& names);

  // The stop button and the space bar while it is enabled: acts on the board
  // feature that `award` names.
  void board_stop();

  // The shots game's draw of a rung and the knock-out of a declined one.
  void take_shot();
  void knock_out_rung();

  // One of the ten money belts: kind "moneybelt" (Creepy Cash) or any other
  // (Super Creepy), number 1..5. Each is nine spaces and 27 amounts five
  // spaces apart, 247 characters.
  static std::string belt(bool creepy, int number);

  Timer& start_fastcash;
  Timer& fastcash;
  Timer& moneybelttimer;
  Timer& start_skillstop;
  Timer& skillstoptimer;
  Timer& start_randomstop;
  Timer& randomstop;
  Timer& pickaladder;
  Timer& start_shots;
  Timer& shots_timer;
  Timer& start_thin_ice;
  Timer& yesorno;

 private:
  void stop_fastcash();
  void stop_belt();
  void stop_shots();
  void stop_skillstop();
  void stop_randomstop();
  void stop_pickaladder();
  void stop_yesorno();

  void fastcash_intro_tick();
  void fastcash_tick();
  void belt_tick();
  void belt_scroll();
  void belt_line_up();
  void belt_result();
  void shots_intro_tick();
  void shots_flash_tick();
  void skillstop_intro_tick();
  void skillstop_tick();
  void randomstop_intro_tick();
  void randomstop_tick();
  void pickaladder_tick();
  void thin_ice_tick();
  void yesorno_tick();

  // The four buttons the player moves on with, held off while a feature's
  // intro runs; back after a landing unless something else still runs.
  void hold_four_off();
  void enable_after_landing();
  void set_blink(bool on);
  std::string shots_line() const;

  FeatureBoard& board() const;
  Machine& m_;
};

}  // namespace vx
