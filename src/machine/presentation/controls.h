#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/engine/token.h"

namespace vx {

class NameTable;

// What a control is decides which of its properties a script and the front
// end see; the machine keeps every face as plain data.
enum class ControlKind { LampButton, PictureBox, Label, DisplayLine };

struct Control {
  Control(ControlKind k, std::string n) : kind(k), name(std::move(n)) {}

  ControlKind kind;
  std::string name;
  Picture picture;  // the store picture shown, by name
  std::string caption;
  bool enabled = true;
  bool visible = true;
  std::uint32_t backcolor = 0;  // 0x00BBGGRR
  std::uint32_t forecolor = 0;
  std::uint32_t activecolor = 0x0000FF;
  std::int16_t charspace = 0;
  bool blink = false;

  // Lamp faces come in pairs named "<pair>light" and "<pair>dark".
  void light(const char* pair);
  void dark(const char* pair);
  void light(const std::string& pair) { light(pair.c_str()); }
  void dark(const std::string& pair) { dark(pair.c_str()); }
  bool shows(const Picture& store_picture) const { return picture == store_picture; }
  // Takes the mouse only when enabled and visible, like a real picture box.
  bool accepts_press() const { return enabled && visible; }

  // Registers the control's properties as "<prefix><name>.<property>".
  void expose(NameTable& names, const std::string& prefix = {}) const;
};

// What a window does with the player's input. Each board and side screen
// takes its own presses and keys; the machine routes them to it.
class WindowInput {
 public:
  virtual ~WindowInput() = default;
  // A mouse-down on an enabled, visible control of the window; false when
  // the control does nothing with it.
  virtual bool press(Control& control) = 0;
  // A key, seen by the window before any of its controls.
  virtual void key_down(int code) = 0;
  // The window has become the active one.
  virtual void activated() {}
};

// A machine window: its flags and the controls the front end draws.
struct Window {
  explicit Window(std::string n) : name(std::move(n)) {}
  std::string name;
  std::string caption;
  bool loaded = false;
  bool visible = false;
  bool active = false;
  std::vector<Control*> controls;
  WindowInput* input = nullptr;

  // The main board's names are bare; every other window's carry its name.
  std::string prefix() const { return name == "main" ? std::string() : name + "."; }
  Control* control(const std::string& control_name) const;
  // The window's flags and every control's properties.
  void expose(NameTable& names);
};

}  // namespace vx
