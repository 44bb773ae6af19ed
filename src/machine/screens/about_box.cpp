/*
 * Fills and runs the About window. open sets the captions only when the window is not loaded, then
 * shows it. OK, Enter, Esc and the close box all end in the same unload, which does nothing for a
 * window that is not loaded.
 */
#include "machine/screens/about_box.h"

#include <charconv>

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

#ifndef VAULTREX_VERSION
#define VAULTREX_VERSION "0.0.0"
#endif

namespace vx {
namespace {

constexpr const char* kTitle = "Vaultrex";

}  // namespace

std::string AboutBox::version_caption(const std::string& version) {
  // Major, minor and revision as numbers, so "2.02" reads 2, 2 and 0.
  int parts[3] = {0, 0, 0};
  const char* p = version.data();
  const char* end = version.data() + version.size();
  for (int& part : parts) {
    if (p >= end) break;
    // Without digits from_chars moves neither p nor the part, which stays 0: "2.x" reads 2, 0 and
    // 0.
    auto r = std::from_chars(p, end, part);
    p = r.ptr;
    if (p < end && *p == '.') ++p;
  }
  return "Version " + std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
         std::to_string(parts[2]);
}

AboutBox::AboutBox(Machine& m) : m_(m) {
  // The window keeps the addresses of this object and its members, so the object must stay in
  // place.
  window.input = this;
  window.controls = {&picicon,       &lbltitle, &lblversion, &lbldescription,
                     &lbldisclaimer, &cmdok,    &cmdsysinfo};
  picicon.picture = "appicon";
  // The literal is split after the pound sign because a hex escape takes in every hex digit that
  // follows and would swallow the 15.
  lbldescription.caption =
      "Vaultrex is a simulation of a UK \xC2\xA3"
      "15 Jackpot Fruit Machine.";
  lbldisclaimer.caption =
      "Vaultrex is a game of skill and chance played for fun: it takes no money and pays none, "
      "and its credits, bank and prizes have no value outside the game.";
  cmdok.caption = "OK";
  cmdsysinfo.caption = "&System Info...";
}

void AboutBox::open() {
  if (!window.loaded) load();
  m_.show(window);
}

void AboutBox::load() {
  window.loaded = true;
  window.caption = std::string("About ") + kTitle;
  lblversion.caption = version_caption(VAULTREX_VERSION);
  lbltitle.caption = kTitle;
}

void AboutBox::unload() {
  if (window.loaded) m_.unload(window);
}

bool AboutBox::press(Control& control) {
  if (&control == &cmdok) {
    unload();
  } else if (&control == &cmdsysinfo) {
    system_info();
  } else {
    return false;
  }
  return true;
}

void AboutBox::key_down(int code) {
  if (code == keys::kEnter || code == keys::kEscape) unload();
}

bool AboutBox::close_box() {
  unload();
  return true;
}

// The desktop's shell knows which program, if any, shows the system's
// information; nothing the player typed goes near it.
void AboutBox::system_info() {
  Shell* shell = m_.services.shell;
  // With no shell, or one that reports failure, the player gets the message below instead.
  if (shell && shell->start_system_info()) return;
  m_.dialogs.inform(kTitle, "System Information Is Unavailable At This Time");
}

void AboutBox::expose(NameTable& names) { window.expose(names); }

}  // namespace vx
