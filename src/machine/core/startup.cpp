#include "machine/core/startup.h"

#include <algorithm>

#include "machine/core/machine.h"
#include "machine/engine/storage.h"

namespace vx {

Startup::Startup(Machine& m)
    : timer1(m.scheduler.add("Timer1", 10, [this] { splash_tick(); })), m_(m) {}

void Startup::splash_load() {
  m_.splash.loaded = true;
  m_.splash.caption = "Pixelmoor";
  const GameFile game = m_.services.storage ? m_.services.storage->load_game() : GameFile{};
  m_.money_in = game.money_in;
  m_.money_out = game.money_out;
  m_.last_win = game.last_win;
  m_.hopper = game.hopper;
  m_.cash_box = game.cash_box;
  m_.streak_bank = game.streak_bank;
  m_.win_bank = game.win_bank;
  m_.reserve_bank = game.reserve_bank;
  m_.spare_item = game.line9;
  std::copy(std::begin(game.reel_pos), std::end(game.reel_pos), m_.reel_pos);
  m_.reel_speed = game.reel_speed;
  m_.sound_setting = game.sound_setting;
  m_.logo_flash = game.logo_flash;
  m_.led_colour = game.led_colour;
  m_.currency = game.currency;

  const ScoreFile scores = m_.services.storage ? m_.services.storage->load_scores() : ScoreFile{};
  std::copy(std::begin(scores.high_score), std::end(scores.high_score), m_.high_score);
  std::copy(std::begin(scores.high_name), std::end(scores.high_name), m_.high_name);

  m_.tune_open();
  m_.splash.visible = true;
  m_.activate(m_.splash);
  timer1.enable();
}

void Startup::splash_tick() {
  splash_ticks = static_cast<std::int16_t>(splash_ticks + 1);
  if (splash_ticks < 35) return;
  timer1.disable();
  m_.unload(m_.splash);
  startup_step();
}

void Startup::startup_step() {
  m_.version_text = "2.02";
  m_.pictures.loaded = true;
  main_load();
  m_.show(m_.main.window);
}

void Startup::main_load() {
  MainBoard& b = m_.main;
  b.window.loaded = true;
  b.toplogo.picture = "title";
  b.reel1.picture = "cbp";
  b.reel2.picture = "msp";
  b.reel3.picture = "bsm";
  b.picture1.picture = "nudge0";
  b.nudgenow.picture = "nudgenowpicdark";
  b.background = "back";
  b.cancelbutton.picture = "cancelpicdark";
  b.hold1.picture = "holdpicdark";
  b.hold2.picture = "holdpicdark";
  b.hold3.picture = "holdpicdark";
  b.stopper_button.picture = "stoppicdark";
  b.start.picture = "startpicdark";
  b.window.caption = "Vaultrex v" + m_.version_text;
  // The dollar swap happens in the picture store, so every copy out of it
  // shows dollars; the names the reels show do not change.
  m_.dollar_pictures = m_.currency == "usd";
  m_.menus.show_settings();
  b.meters.update_payout_pct();
  b.holds.no_hold_mode = "false";
  b.credits = 20;
  b.attract.scroll_step = 1;
  b.set_first_steps();
  for (auto& h : b.holds.reel_held) h = "no";
  b.reels.restore_reels();
  b.bank.show_bank_credits();
  b.attract.startattract.enable();
  b.flash.butflash.enable();
}

void Startup::save_files() {
  Storage* storage = m_.services.storage;
  if (!storage) return;
  GameFile game;
  game.money_in = m_.money_in;
  game.money_out = m_.money_out;
  game.last_win = m_.last_win;
  game.hopper = m_.hopper;
  game.cash_box = m_.cash_box;
  game.streak_bank = m_.streak_bank;
  game.win_bank = m_.win_bank;
  game.reserve_bank = m_.reserve_bank;
  std::copy(std::begin(m_.reel_pos), std::end(m_.reel_pos), game.reel_pos);
  game.reel_speed = m_.reel_speed;
  game.sound_setting = m_.sound_setting.text();
  game.logo_flash = m_.logo_flash.text();
  game.led_colour = m_.led_colour;
  game.currency = m_.currency.text();
  storage->save_game(game);
  save_scores();
}

void Startup::save_scores() {
  if (!m_.services.storage) return;
  ScoreFile scores;
  std::copy(std::begin(m_.high_score), std::end(m_.high_score), scores.high_score);
  std::copy(std::begin(m_.high_name), std::end(m_.high_name), scores.high_name);
  m_.services.storage->save_scores(scores);
}

void Startup::exit_game() {
  if (m_.ended()) return;
  // Asking twice would end the game with the score still waiting for its name.
  if (m_.entername.window.loaded) {
    m_.activate(m_.entername.window);
    return;
  }
  MainBoard& b = m_.main;
  if (m_.sound_setting == "on") m_.tune_close();
  m_.exiting = 1;
  save_files();
  if (m_.bank >= 1.0f && m_.bank > m_.high_score[9]) {
    m_.final_score = m_.bank;
    b.credits = 0;
    m_.bank = 0;
    b.bank.show_bank_credits();
    for (Control* c : {&b.start, &b.cancelbutton, &b.hold1, &b.hold2, &b.hold3}) c->enabled = false;
    b.start.dark("startpic");
    b.cancelbutton.dark("cancelpic");
    for (int n = 1; n <= 3; ++n) b.hold(n).dark("holdpic");
    // The main board stays open behind the name entry; the table that
    // follows it saves the scores and ends the game.
    m_.entername.open();
    return;
  }
  m_.end_application();
}

void Startup::record_score(const std::string& name) {
  if (m_.final_score <= 0.0f) return;
  enter_high_score(m_, m_.final_score, name);
  m_.final_score = 0.0f;
  save_scores();
}

}  // namespace vx
