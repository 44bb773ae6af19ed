#include "machine/core/startup.h"

#include "machine/core/machine.h"
#include "machine/core/saved_items.h"
#include "machine/engine/storage.h"

namespace vx {

Startup::Startup(Machine& m)
    : timer1(m.scheduler.add("splash.Timer1", 10, [this] { splash_tick(); })),
      m_(m),
      saved_game_(std::make_unique<GameFile>()) {}

Startup::~Startup() = default;

void Startup::splash_load() {
  m_.splash.loaded = true;
  m_.splash.caption = "Pixelmoor";
  Storage* storage = m_.services.storage;
  GameFile game = storage ? storage->load_game() : GameFile{};
  ScoreFile scores = storage ? storage->load_scores() : ScoreFile{};
  for_each_saved_item(
      m_, game, scores,
      [](const std::string&, auto& in_machine, const auto& in_file) { in_machine = in_file; });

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

void Startup::save_game() {
  Storage* storage = m_.services.storage;
  if (!storage) return;
  storage->save_game(game_state());
}

void Startup::save_files() {
  save_game();
  save_scores();
}

void Startup::save_scores() {
  if (!m_.services.storage) return;
  m_.services.storage->save_scores(score_state());
}

const GameFile& Startup::game_state() {
  // Filled in place: every item is written at every save, so nothing of an
  // earlier save survives into the file.
  GameFile& game = *saved_game_;
  for_each_game_item(m_, game, [](const std::string&, const auto& in_machine, auto& in_file) {
    copy_to_file(in_machine, in_file);
  });
  return game;
}

ScoreFile Startup::score_state() {
  ScoreFile scores;
  for_each_score_item(m_, scores, [](const std::string&, const auto& in_machine, auto& in_file) {
    copy_to_file(in_machine, in_file);
  });
  return scores;
}

// Steps 1 to 3 of the shutdown. A paid play whose reels are still turning
// has its stake in the hopper and the banks already; it is counted here, or
// the meters would hold a stake that no play accounts for.
void Startup::begin_shutdown() {
  if (m_.sound_setting == "on") m_.tune_close();
  m_.exiting = 1;
  if (m_.main.play.count_pending) {
    m_.main.meters.count_play();
    m_.main.play.count_pending = false;
  }
  save_files();
}

bool Startup::bank_qualifies() const { return m_.bank >= 1.0f && m_.bank > m_.high_score[9]; }

void Startup::hand_over_bank() {
  MainBoard& b = m_.main;
  m_.final_score = m_.bank;
  b.credits = 0;
  m_.bank = 0;
  b.bank.show_bank_credits();
  for (Control* c : {&b.start, &b.cancelbutton, &b.hold1, &b.hold2, &b.hold3}) c->enabled = false;
  b.start.dark("startpic");
  b.cancelbutton.dark("cancelpic");
  for (int n = 1; n <= 3; ++n) b.hold(n).dark("holdpic");
}

void Startup::exit_game() {
  if (m_.ended()) return;
  // Asking twice would end the game with the score still waiting for its name.
  if (m_.entername.window.loaded) {
    m_.activate(m_.entername.window);
    return;
  }
  begin_shutdown();
  if (bank_qualifies()) {
    hand_over_bank();
    // The main board stays open behind the name entry; the table that
    // follows it saves the scores and ends the game.
    m_.entername.open();
    return;
  }
  m_.end_application();
}

void Startup::end_session() {
  if (m_.ended()) return;
  // A shutdown already under way (waiting in the name entry) has saved the
  // meters and handed the bank over; only its score is left to enter.
  if (m_.exiting != 1) {
    begin_shutdown();
    if (bank_qualifies()) hand_over_bank();
  }
  // What the player had typed into the name entry so far is the name.
  record_score(m_.entername.window.loaded ? m_.entername.text1.text : std::string(kEmptyHighName));
  m_.end_application();
}

void Startup::record_score(const std::string& name) {
  if (m_.final_score <= 0.0f) return;
  enter_high_score(m_, m_.final_score, name);
  m_.final_score = 0.0f;
  save_scores();
}

}  // namespace vx
