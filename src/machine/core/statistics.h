#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "machine/presentation/controls.h"

namespace vx {

class Machine;
class NameTable;
class Timer;

// The operator's screen behind the Refill Key: the money meters and the
// payout percentage against its target, refreshed ten times a second, and
// the reset that refills the hopper. It keeps nothing of its own; every
// figure is a machine-wide meter.
class Statistics : public WindowInput {
 public:
  explicit Statistics(Machine& m);
  Statistics(const Statistics&) = delete;
  Statistics& operator=(const Statistics&) = delete;

  // Loads the window unless it is open already, then shows it; play on the
  // main board goes on.
  void open();
  void unload();

  bool press(Control& control) override;
  void key_down(int) override {}
  // Clicking any other window closes the screen: an operator's view is not
  // left open behind the game.
  void deactivated() override;
  bool close_box() override;
  void expose(NameTable& names);

  // The texts the fields show; also what the refresh writes.
  static std::string percentage_text(float payout_pct);
  static std::string difference_text(float payout_pct);

  Window window{"statistics"};
  std::string background;
  // The labels of the fields, left column then right column.
  std::array<Control, 10> labels;
  Control moneyin{ControlKind::TextBox, "moneyin"};
  Control moneyout{ControlKind::TextBox, "moneyout"};
  Control text5{ControlKind::TextBox, "text5"};
  Control text2{ControlKind::TextBox, "text2"};
  Control text3{ControlKind::TextBox, "text3"};
  Control pcent{ControlKind::TextBox, "pcent"};
  Control hgh{ControlKind::TextBox, "hgh"};
  Control difference{ControlKind::TextBox, "difference"};
  Control text1{ControlKind::TextBox, "text1"};
  Control text6{ControlKind::TextBox, "text6"};
  Control picture2{ControlKind::LampButton, "Picture2"};  // reset
  Control picture1{ControlKind::LampButton, "Picture1"};  // back

  Timer& timer2;  // refresh
  Timer& timer1;  // button flash

 private:
  void load();
  void refresh();
  void flash_buttons();
  void ask_reset();
  Machine& m_;
};

}  // namespace vx
