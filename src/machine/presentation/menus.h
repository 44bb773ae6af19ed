#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class Machine;
class NameTable;

// One item of the main board's menu bar. Items of a group share one check mark.
struct MenuItem {
  std::string name;
  std::string caption;
  std::string menu;  // "gamemenu", "optmenu", "helpmenu"
  int group = 0;     // 0: not a checkable item
  bool checked = false;
  bool separator_before = false;
};

// The Game, Options and Help menus and the settings they choose.
class Menus {
 public:
  explicit Menus(Machine& m);
  bool choose(const std::string& item);
  void check(const std::string& item);  // the mark on this item alone in its group
  void show_settings();                 // the check marks of the stored settings
  void apply_led_colour();
  MenuItem* item(const std::string& name);
  const std::vector<MenuItem>& items() const { return items_; }
  void expose(NameTable& names);

 private:
  void uncheck_group(int group);
  Machine& m_;
  std::vector<MenuItem> items_;
};

// The LED colours of the Options menu, `led_colour` 1..6 in order: the menu
// item, its caption and the display line's lit colour.
struct LedColour {
  const char* item;
  const char* caption;
  std::uint32_t colour;
};
inline constexpr LedColour kLedColours[6] = {
    {"reddisp", "Red LED", 0x0000FF},       {"purpledisp", "Purple LED", 0xFF80FF},
    {"pinkdisp", "Pink LED", 0x8080FF},     {"bluedisp", "Blue LED", 0xFFFF00},
    {"yellowdisp", "Yellow LED", 0x00FFFF}, {"greendisp", "Green LED", 0x80FF80}};

// The lit colour of a display line for an LED colour setting; 0 for a value
// outside the table, which leaves the display's own colour.
std::uint32_t led_activecolor(int led_colour);
const char* led_menu_item(int led_colour);

}  // namespace vx
