/*
 * Holds the menu bar as one list of items and carries out the item chosen by name. Items with a
 * group number act as radio buttons: choose stores the setting in the machine and the group's mark
 * moves to the chosen item. show_settings goes the other way, from the machine's settings to the
 * marks, so the values written in choose must match those it tests. No item starts out marked.
 */
#include "machine/presentation/menus.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

enum Group { kNone = 0, kSpeed, kCurrency, kSound, kLed, kLogo };

}  // namespace

std::uint32_t led_activecolor(int led_colour) {
  return led_colour >= 1 && led_colour <= 6 ? kLedColours[led_colour - 1].colour : 0;
}

const char* led_menu_item(int led_colour) {
  return led_colour >= 1 && led_colour <= 6 ? kLedColours[led_colour - 1].item : nullptr;
}

Menus::Menus(Machine& m) : m_(m) {
  // Fields run name, caption, menu, group, checked, separator: the true that ends some rows asks
  // for a separator above the item, not for a check mark.
  items_ = {
      {"newgame", "New", "gamemenu"},
      {"gstat", "Refill Key", "gamemenu", kNone, false, true},
      {"hscoretable", "View Highscores", "gamemenu"},
      {"insertcoinmenu", "Insert Coin", "gamemenu"},
      {"exitgame", "Exit", "gamemenu", kNone, false, true},
      {"freelspin", "Fast Reelspin", "optmenu", kSpeed},
      {"sreelspin", "Slow Reelspin", "optmenu", kSpeed},
      {"rreelspin", "Random Reelspin", "optmenu", kSpeed},
      {"ds", "Dollars", "optmenu", kCurrency, false, true},
      {"ps", "Pounds", "optmenu", kCurrency},
      {"soundon", "Sound On", "optmenu", kSound, false, true},
      {"soundoff", "Sound Off", "optmenu", kSound},
  };
  // Goes by reference so that the address test picks out the first colour, the only one with a
  // separator.
  for (const LedColour& led : kLedColours)
    items_.push_back({led.item, led.caption, "optmenu", kLed, false, &led == kLedColours});
  items_.insert(items_.end(), {
                                  {"flon", "Flashing Logo On", "optmenu", kLogo, false, true},
                                  {"floff", "Flashing Logo Off", "optmenu", kLogo},
                                  {"helpcontents", "Online Help", "helpmenu"},
                                  {"rguidemenu", "Reel Guide", "helpmenu", kNone, false, true},
                                  {"rwinmenu", "Wins", "helpmenu"},
                                  {"visitweb", "Visit Website", "helpmenu", kNone, false, true},
                                  {"helpabout", "About", "helpmenu", kNone, false, true},
                              });
}

MenuItem* Menus::item(const std::string& name) {
  for (auto& i : items_)
    if (i.name == name) return &i;
  return nullptr;
}

void Menus::uncheck_group(int group) {
  for (auto& i : items_)
    if (i.group == group) i.checked = false;
}

void Menus::check(const std::string& name) {
  MenuItem* it = item(name);
  // Plain commands share group 0, so without this test checking one of them would mark it.
  if (!it || it->group == kNone) return;
  uncheck_group(it->group);
  it->checked = true;
}

void Menus::apply_led_colour() {
  // A null name means a setting outside 1 to 6; mark and display colour then stay as they are.
  // Setting 4 marks bluedisp and gives 0xFFFF00.
  if (const char* name = led_menu_item(m_.led_colour)) {
    check(name);
    m_.main.displayline.activecolor = led_activecolor(m_.led_colour);
  }
}

void Menus::show_settings() {
  check(m_.sound_setting == "on" ? "soundon" : "soundoff");
  check(m_.logo_flash == "yes" ? "flon" : "floff");
  // Sound and logo fall back to off for any other value, whereas an unknown currency or speed
  // leaves its group's marks untouched.
  if (m_.currency == "usd") check("ds");
  if (m_.currency == "gbp") check("ps");
  if (m_.reel_speed == 1) check("freelspin");
  if (m_.reel_speed == 2) check("sreelspin");
  if (m_.reel_speed == 3) check("rreelspin");
  apply_led_colour();
}

bool Menus::choose(const std::string& name) {
  MenuItem* it = item(name);
  if (!it) return false;
  MainBoard& b = m_.main;
  if (name == "newgame") {
    // With credits or bank above zero the new game starts only through the callback given to the
    // question.
    if (b.credits > 0.0f || m_.bank > 0.0f)
      m_.dialogs.ask("Begin New Game", "Are you sure?", [this] { m_.main.new_game(); });
    else
      b.new_game();
  } else if (name == "insertcoinmenu") {
    b.bank.request_transfer();
  } else if (name == "exitgame") {
    m_.startup.exit_game();
  } else if (name == "helpcontents") {
    m_.open_url(m_.services.help_url);
  } else if (name == "visitweb") {
    m_.open_url(m_.services.website_url);
  } else if (name == "gstat") {
    m_.statistics.open();
  } else if (name == "hscoretable") {
    m_.highscore.open();
  } else if (name == "rguidemenu") {
    m_.reelguide.open();
  } else if (name == "rwinmenu") {
    m_.wintable.open();
  } else if (name == "helpabout") {
    m_.about.open();
  } else if (it->group == kSpeed) {
    m_.reel_speed = name == "freelspin" ? 1 : name == "sreelspin" ? 2 : 3;
    check(name);
  } else if (it->group == kCurrency) {
    m_.currency = name == "ds" ? "usd" : "gbp";
    check(name);
    m_.dialogs.inform("Vaultrex", "Please restart the game to activate your option.");
  } else if (it->group == kSound) {
    m_.sound_setting = name == "soundon" ? "on" : "off";
    check(name);
  } else if (it->group == kLed) {
    // The setting is the item's place in the table counted from 1, so yellowdisp at index 4 stores
    // 5. apply_led_colour then moves the mark as well.
    for (int c = 1; c <= 6; ++c)
      if (name == kLedColours[c - 1].item) m_.led_colour = static_cast<std::int16_t>(c);
    apply_led_colour();
  } else if (it->group == kLogo) {
    m_.logo_flash = name == "flon" ? "yes" : "no";
    check(name);
  }
  return true;
}

void Menus::expose(NameTable& names) {
  // The addresses registered lie inside items_, so the list must not grow or be reordered
  // afterwards.
  for (auto& i : items_) names.add(i.name + ".checked", &i.checked);
}

}  // namespace vx
