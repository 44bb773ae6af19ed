#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machine/core/awaited_timers.h"
#include "machine/core/main_board.h"
#include "machine/core/startup.h"
#include "machine/core/statistics.h"
#include "machine/engine/dialogs.h"
#include "machine/engine/flag.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"
#include "machine/engine/random.h"
#include "machine/engine/scheduler.h"
#include "machine/engine/sound.h"
#include "machine/engine/token.h"
#include "machine/featureboard/feature_board.h"
#include "machine/presentation/menus.h"
#include "machine/screens/about_box.h"
#include "machine/screens/high_scores.h"
#include "machine/screens/name_entry.h"
#include "machine/screens/reel_guide.h"

namespace vx {

class Storage;

// Opens a web address in the user's browser; results are never used.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void open_url(const std::string& url) = 0;
  // Starts the desktop's system information program; false when there is
  // none or it would not start.
  virtual bool start_system_info() { return false; }
};

struct MachineServices {
  SoundBackend* sound = nullptr;
  Shell* shell = nullptr;
  Storage* storage = nullptr;  // null: nothing is read or written
  std::string sounds_dir = "sounds";
  // Where the Help menu sends the player; settings of the build.
  std::string help_url = "https://vaultrex.example/help";
  std::string website_url = "https://vaultrex.example/";
  // The player's regional currency format, for the statistics and the
  // high-score table.
  std::function<std::string(float)> currency = uk_currency;
};

// The whole cabinet: the machine-wide variables, the services it calls, and
// its windows. Nothing here knows about a toolkit; a front end or a script
// drives it through the input methods and the virtual clock.
class Machine {
 public:
  using Services = MachineServices;
  Machine() : Machine(Services{}) {}
  explicit Machine(Services services);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  // Program start: the splash window loads and the clock starts at 0.
  void start();

  // Input, as the player gives it. Each returns false when it reached nothing
  // (a disabled control, an unknown item, no open box). A control is named as
  // scripts name it: bare on the main board, "feature.hibutton" elsewhere; a
  // press on a window that is not the active one activates it first, as a
  // click does. A key goes to the active window.
  bool press(const std::string& control);
  // The same press on a control already found by its name, for a caller
  // that presses the same few controls millions of times (the simulator).
  bool press(Window& w, Control& c);
  bool key(int code);
  bool menu(const std::string& item);
  bool answer(Answer a);
  void close_main();
  // Text typed at the keyboard into the active window's focused text box;
  // false when no text box there takes it.
  bool type(const std::string& utf8);
  // A window's close box ("main" is close_main); false when it has none.
  bool close_window(const std::string& name);
  // A mouse-down on a window's own face, where no control is: the window
  // becomes the active one, as a click anywhere on it does.
  bool click(const std::string& window);

  // The sound primitives every sequence uses.
  void play_sound(Effect effect);
  void tune_open();
  void tune_play();
  void tune_stop();
  void tune_close();
  void open_url(const std::string& url);

  // The application has ended (every window closed).
  bool ended() const { return ended_; }
  void end_application();

  // The window that takes the keys now; the desktop brings it to the front.
  Window* active_window() const { return active_; }
  // The window and control a script or the front end names; null when none.
  Window* window(std::string_view name) const;
  Control* find_control(const std::string& name) const;
  const std::vector<Window*>& windows() const { return windows_; }

  // Window life. Activating runs the window's own activation steps; showing
  // makes it visible and active; unloading hands the activation back to the
  // main board when it is on screen.
  void activate(Window& w);
  void show(Window& w);
  void unload(Window& w);
  // Puts the window's keyboard focus on a text box; a box that takes the
  // focus from elsewhere has its whole text selected.
  void focus(Window& w, Control& box);

  // Machine-wide variables.
  float win = 0, bank = 0;
  float money_in = 0, money_out = 0, payout_pct = 0, hopper = 0, cash_box = 0;
  float win_bank = 0, streak_bank = 0, reserve_bank = 0, last_win = 0;
  std::int16_t reel_pos[3] = {0, 0, 0};
  Symbol line_symbol[3];
  std::int16_t reel_speed = 1;
  OnOff sound_setting = "on";
  YesNo logo_flash = "yes";
  std::int16_t led_colour = 1;
  Currency currency = "gbp";
  float high_score[10] = {};
  std::string high_name[10];
  std::string version_text;
  std::int16_t exiting = 0;
  float final_score = 0;
  std::string award;
  std::string board_mode;
  // Shared by the feature board and the features it hands to the main board.
  YesNo lucky_board;
  std::string fastcash_direction;
  float bonus_total = 0, bonus_pence = 0;
  std::string pickawin_collect;
  std::int16_t pickawin_spins = 0, winspins_left = 0;
  // The wall clock's milliseconds since midnight when the virtual clock was
  // 0; the one-second waits line up with its whole seconds.
  Millis clock_origin_ms = 0;
  // The picture store shows dollars in place of pounds (swapped at main-board load).
  bool dollar_pictures = false;

  Services services;
  NameTable names;
  Scheduler scheduler{&names};
  AwaitedTimers awaited{scheduler};
  Random random;
  Dialogs dialogs;
  Window splash{"splash"};
  Window pictures{"pictures"};
  MainBoard main;
  FeatureBoard feature;
  Startup startup;
  Menus menus;
  Statistics statistics;
  HighScores highscore;
  NameEntry entername;
  ReelGuide reelguide;
  WinGuide wintable;
  AboutBox about;

 private:
  void expose();
  bool input_allowed() const;
  std::pair<Window*, std::string_view> split_control(std::string_view name) const;
  std::vector<Window*> windows_;
  Window* active_ = nullptr;
  bool ended_ = false;
};

}  // namespace vx
