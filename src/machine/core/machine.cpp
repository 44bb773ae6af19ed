/*
 * Holds the cabinet together: it builds the windows, publishes the variables by name, and routes
 * input and sound. An input is refused once the application has ended or while a dialog is open;
 * otherwise it is resolved to a window, which is made active where the input calls for it, and
 * passed to that window's input handler. activate, show and unload share active_, which is null
 * when no window takes the keys. Sounds pass through the player's sound setting before they reach
 * the backend.
 */
#include "machine/core/machine.h"

#include <charconv>

#include "machine/core/saved_items.h"
#include "machine/engine/name_table.h"

namespace vx {

// Members are built in the order the header declares them, not in the order of this list. Parts
// such as FeatureResults add their timers to the scheduler while being constructed, so the
// scheduler has to stay declared above the boards.
Machine::Machine(Services s)
    : services(std::move(s)),
      main(*this),
      feature(*this),
      startup(*this),
      menus(*this),
      statistics(*this),
      highscore(*this),
      entername(*this),
      reelguide(*this),
      wintable(*this),
      about(*this) {
  // A caller may pass an empty function, and calling one would throw.
  if (!services.currency) services.currency = uk_currency;
  // Lookup by name and the shutdown both walk this list, so a window left out could not be found
  // or closed by them.
  windows_ = {
      &splash,           &pictures,         &main.window,      &feature.window,  &statistics.window,
      &highscore.window, &entername.window, &reelguide.window, &wintable.window, &about.window};
  expose();
}

Machine::~Machine() = default;

void Machine::start() { startup.splash_load(); }

void Machine::expose() {
  NameTable& n = names;
  GameFile game;
  ScoreFile scores;
  // The two file structs are there only to satisfy the visitor, and their half of each pair is
  // ignored. The table receives addresses of this object's own members, which is one reason a
  // Machine must not be copied.
  for_each_saved_item(*this, game, scores, [&n](const std::string& name, auto& in_machine, auto&) {
    n.add(name, &in_machine);
  });
  n.add("win", &win);
  n.add("bank", &bank);
  n.add("payout_pct", &payout_pct);
  for (int i = 0; i < 3; ++i) n.add(NameTable::indexed("line_symbol", i + 1), &line_symbol[i]);
  n.add("version_text", &version_text);
  n.add("exiting", &exiting);
  n.add("final_score", &final_score);
  n.add("award", &award);
  n.add("board_mode", &board_mode);
  n.add("lucky_board", &lucky_board);
  n.add("fastcash_direction", &fastcash_direction);
  n.add("bonus_total", &bonus_total);
  n.add("bonus_pence", &bonus_pence);
  n.add("pickawin_collect", &pickawin_collect);
  n.add("pickawin_spins", &pickawin_spins);
  n.add("winspins_left", &winspins_left);
  n.add("clock_origin_ms",
        NameTable::Custom{[this] { return std::to_string(clock_origin_ms); },
                          [this](std::string_view v) {
                            Millis ms = 0;
                            auto r = std::from_chars(v.data(), v.data() + v.size(), ms);
                            // The whole text must be a number from 0 to 86399999, the last
                            // millisecond of a day. "3600000" sets one o'clock, while "12x" is
                            // refused because parsing stops before the end. The old origin
                            // survives a refusal, as the value is stored only after the test.
                            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || ms < 0 ||
                                ms >= 86400000)
                              return false;
                            clock_origin_ms = ms;
                            return true;
                          }});
  n.add("splash_ticks", &startup.splash_ticks);
  n.add("msgbox.title",
        NameTable::Custom{[this] { return NameTable::quote(dialogs.title()); }, {}});
  n.add("msgbox.text", NameTable::Custom{[this] { return NameTable::quote(dialogs.text()); }, {}});
  n.add("time", NameTable::Custom{[this] { return std::to_string(scheduler.now()); }, {}});
  splash.expose(n);
  pictures.expose(n);
  main.expose(n);
  feature.expose(n);
  menus.expose(n);
  statistics.expose(n);
  highscore.expose(n);
  entername.expose(n);
  reelguide.expose(n);
  wintable.expose(n);
  about.expose(n);
}

Window* Machine::window(std::string_view name) const {
  for (Window* w : windows_)
    if (w->name == name) return w;
  return nullptr;
}

// "feature.hibutton" gives the feature window and "hibutton". An unknown prefix, or that of the
// main board, falls back to the main board with the name uncut, dot included. The returned view
// points into the caller's text and must not outlive it.
std::pair<Window*, std::string_view> Machine::split_control(std::string_view name) const {
  const auto dot = name.find('.');
  if (dot != std::string::npos) {
    Window* w = window(name.substr(0, dot));
    if (w && w != &main.window) return {w, name.substr(dot + 1)};
  }
  return {const_cast<Window*>(&main.window), name};
}

Control* Machine::find_control(const std::string& name) const {
  auto [w, control] = split_control(name);
  return w->control(control);
}

void Machine::activate(Window& w) {
  // Activating the active window again must not repeat its activation steps.
  if (active_ == &w) return;
  Window* before = active_;
  if (before) before->active = false;
  active_ = &w;
  w.active = true;
  if (before && before->input) before->input->deactivated();
  // The outgoing window's handler may itself have activated another window; the test keeps this
  // one from running its steps after losing its place.
  if (active_ == &w && w.input) w.input->activated();
}

void Machine::focus(Window& w, Control& box) {
  // Focusing the same box again leaves its selection alone, so typing does not suddenly replace
  // the text.
  if (w.focus == &box) return;
  w.focus = &box;
  box.text_selected = true;
}

void Machine::show(Window& w) {
  w.visible = true;
  activate(w);
}

void Machine::unload(Window& w) {
  w.visible = false;
  w.loaded = false;
  if (active_ == &w) {
    w.active = false;
    // Cleared before the main board is activated, so activate finds no previous window and does
    // not call deactivated on the one just unloaded.
    active_ = nullptr;
    if (&w != &main.window && main.window.loaded && main.window.visible) activate(main.window);
  }
}

bool Machine::input_allowed() const { return !ended_ && !dialogs.is_open(); }

bool Machine::press(const std::string& control) {
  if (!input_allowed()) return false;
  auto [w, name] = split_control(control);
  Control* c = w->control(name);
  return c && press(*w, *c);
}

bool Machine::press(Window& w, Control& c) {
  // Tested here too, because callers holding a control enter directly without going through the
  // lookup by name.
  if (!input_allowed() || !w.loaded || !w.visible || !w.input) return false;
  // Comes before the control is asked, so a press on a disabled control still brings its window
  // forward although it returns false.
  activate(w);
  if (!c.accepts_press()) return false;
  return w.input->press(c);
}

bool Machine::key(int code) {
  if (!input_allowed() || !active_ || !active_->input) return false;
  Window* w = active_;
  w->input->key_down(code);
  // The window sees the key first; backspace then edits its text box.
  constexpr int kBackspace = 8;
  // key_down may have closed the window or activated another, so the edit goes ahead only if the
  // same window is still active and loaded.
  if (code == kBackspace && active_ == w && w->loaded && w->focus && w->focus->takes_typing())
    w->focus->erase_back();
  return true;
}

bool Machine::type(const std::string& utf8) {
  if (!input_allowed() || !active_ || !active_->loaded) return false;
  Control* box = active_->focus;
  if (!box || !box->takes_typing()) return false;
  box->type_text(utf8);
  return true;
}

bool Machine::close_window(const std::string& name) {
  // The main board goes to close_main, which makes its own checks and starts the exit sequence
  // instead of calling a close box.
  if (name == main.window.name) {
    close_main();
    return true;
  }
  Window* w = window(name);
  if (!w || !input_allowed() || !w->loaded || !w->visible || !w->input) return false;
  return w->input->close_box();
}

bool Machine::click(const std::string& window_name) {
  if (!input_allowed()) return false;
  Window* w = window(window_name);
  if (!w || !w->loaded || !w->visible || !w->input) return false;
  activate(*w);
  return true;
}

bool Machine::menu(const std::string& item) {
  // The menus are the main board's: out of reach while it is hidden.
  if (!input_allowed() || !main.window.loaded || !main.window.visible) return false;
  // A name entry under way is the shutdown half done: a new game or a
  // second exit from the menus would lose the score, so they wait for it.
  if (entername.window.loaded) {
    activate(entername.window);
    return false;
  }
  return menus.choose(item);
}

// Does not ask input_allowed, since that refuses everything while a dialog is open, which is just
// when an answer is due.
bool Machine::answer(Answer a) { return dialogs.answer(a); }

void Machine::close_main() {
  if (ended_ || !main.window.loaded || dialogs.is_open()) return;
  startup.exit_game();
}

void Machine::end_application() {
  // Set first, so that input is refused from here on. The windows are cleared directly and not
  // through unload, which would activate the main board again and run its handler in the middle of
  // the shutdown.
  ended_ = true;
  for (Window* w : windows_) {
    w->visible = false;
    w->active = false;
    w->loaded = false;
  }
  active_ = nullptr;
  // Stops the sequences still running, so that no tick acts on a closed cabinet.
  for (const auto& t : scheduler.timers()) t->disable();
}

void Machine::play_sound(Effect effect) {
  // Without a backend the machine plays on in silence, as a script or simulator may want.
  if (sound_setting == "on" && services.sound) services.sound->play(effect);
}

// The tune is opened whatever the sound setting, so turning sound on later
// finds it ready.
void Machine::tune_open() {
  if (services.sound) services.sound->tune(TuneCommand::Open);
}

void Machine::tune_play() {
  if (sound_setting == "on" && services.sound) services.sound->tune(TuneCommand::PlayFromStart);
}

void Machine::tune_stop() {
  if (sound_setting == "on" && services.sound) services.sound->tune(TuneCommand::Stop);
}

void Machine::tune_close() {
  if (sound_setting == "on" && services.sound) services.sound->tune(TuneCommand::Close);
}

void Machine::open_url(const std::string& url) {
  if (services.shell) services.shell->open_url(url);
}

}  // namespace vx
