#pragma once
#include <cstdint>
#include <string>

#include "machine/presentation/controls.h"

namespace vx {

class Machine;
class NameTable;
class Timer;

// Asks for the player's name when the bank left at shutdown beats the
// tenth high score, then hands over to the table, which ends the game.
class NameEntry : public WindowInput {
 public:
  explicit NameEntry(Machine& m);
  NameEntry(const NameEntry&) = delete;
  NameEntry& operator=(const NameEntry&) = delete;

  // Loads the window unless it is open already, then shows it.
  void open();
  // The Enter key or the score button: the name goes into the table and
  // the table opens with only its exit button.
  void accept();

  bool press(Control& control) override;
  void key_down(int code) override;
  void activated() override;
  // The close box enters the name as it stands: the score is never lost by
  // closing the window, and the way out stays the table's exit button.
  bool close_box() override;
  void expose(NameTable& names);

  Window window{"Entername"};
  std::string background;
  Control label1{ControlKind::Label, "Label1"};
  Control label3{ControlKind::Label, "Label3"};
  Control text2{ControlKind::TextBox, "Text2"};
  Control text1{ControlKind::TextBox, "Text1"};
  Control image1{ControlKind::LampButton, "image1"};
  std::int16_t button_phase = 0;
  Timer& timer1;

 private:
  void load();
  void flash_button();
  Machine& m_;
};

}  // namespace vx
