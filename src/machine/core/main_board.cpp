#include "machine/core/main_board.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {

MainBoard::MainBoard(Machine& m)
    : meters(m),
      reels(m),
      holds(m),
      bank(m),
      play(m),
      flash(m),
      nudges(m),
      spin_in(m),
      animations(m),
      attract(m),
      trail(m),
      stopper(m),
      entry(m),
      results(m),
      spins(m),
      repeat(m),
      reel_skill(m),
      roll_em(m),
      m_(m) {
  // The window's own caption until the load puts the version in its place.
  window.caption = "Vaultrex Main Board";
  displayline.caption = "  ";
  displayline.charspace = 2;
  stopper_button.enabled = false;
  trailheld.visible = false;
  transfer.picture = "transferpic";
  trailheld.picture = "trailheldpic";
  picture9.picture = "sidepic1";
  picture10.picture = "sidepic2";
  picture11.picture = "sidepic3";
  window.controls = {&displayline,    &toplogo,      &reel1,    &reel2,     &reel3,
                     &picture1,       &nudgenow,     &picture9, &picture10, &picture11,
                     &trailheld,      &cancelbutton, &hold1,    &hold2,     &hold3,
                     &stopper_button, &start,        &transfer};
  for (Control& lamp : trail.lamps) window.controls.push_back(&lamp);
  window.input = this;
}

// The feature board plays the last play's win or full trail: the next play
// waits for it to close.
bool MainBoard::play_running() const {
  return m_.feature.window.loaded || m_.scheduler.sequence_running();
}

bool MainBoard::offer_start(bool wanted) {
  if (!wanted || play_running()) return false;
  start.enabled = true;
  return true;
}

void MainBoard::set_first_steps() {
  attract.scroll_step = 1;
  nudges.addnudge_step = 1;
  trail.games.climb_step = 1;
  repeat.yes_no_phase = 1;
  repeat.delay_secs = 1;
}

void MainBoard::activated() {
  entry.start_step = 0;
  entry.feature_flash_phase = 0;
  toplogo.picture = "title";
  bank.show_bank_credits();
}

bool MainBoard::press(Control& control) {
  Control* c = &control;
  if (c == &start) {
    play.press_start();
  } else if (c == &hold1 || c == &hold2 || c == &hold3) {
    holds.press_hold(c == &hold1 ? 1 : c == &hold2 ? 2 : 3);
  } else if (c == &cancelbutton) {
    holds.cancel_holds();
  } else if (c == &transfer) {
    bank.request_transfer();
  } else if (c == &stopper_button) {
    stopper.stopper_pressed();
  } else if (c == &reel1 || c == &reel2 || c == &reel3) {
    m_.reelguide.open();
  } else {
    return false;
  }
  return true;
}

void MainBoard::key_down(int code) {
  using namespace keys;
  switch (code) {
    case kF1:
      m_.menus.choose("helpcontents");
      break;
    case k1:
    case kPad1:
      if (hold1.enabled) holds.press_hold(1);
      break;
    case k2:
    case kPad2:
      if (hold2.enabled) holds.press_hold(2);
      break;
    case k3:
    case kPad3:
      if (hold3.enabled) holds.press_hold(3);
      break;
    case kC:
    case kOem3:
    case kOem8:
      if (cancelbutton.enabled) holds.cancel_holds();
      break;
    case k0:
    case kPad0:
      if (transfer.enabled) bank.request_transfer();
      break;
    case kSpace:
      if (start.enabled) play.press_start();
      if (stopper_button.enabled) stopper.stopper_pressed();
      break;
    default:
      break;
  }
}

void MainBoard::new_game() {
  m_.bank = 0;
  // The win of a board visit still open is the board's own stake: its
  // ladders and calls go on from it, and a win cleared under them climbed
  // to the jackpot rung without the jackpot and left the adds running for
  // ever. The visit plays out and pays into the new game's bank.
  if (!m_.feature.window.loaded) m_.win = 0;
  credits = 20;
  // A transfer still under way would go on paying credits out of the bank
  // just emptied: four more on top of the twenty, and a bank of -1.00.
  if (bank.banktocredits.enabled()) {
    bank.banktocredits.disable();
    bank.transfer_step = 0;
    transfer.enabled = true;
  }
  attract.scrolltimer.disable();
  attract.flashtimer.disable();
  bank.show_bank_credits();
  holds.spin_in_armed = "false";
  holds.dim_hold_lamps();
  trail.trail_lamps_off();
  nudges.nudge_lamps_off();
  flash.butflash.enable();
  nudges.nudges = 0;
  attract.attracthold.disable();
  toplogo.picture = "title";
  trailheld.visible = false;
  for (auto& h : holds.reel_held) h = "no";
  holds.offer_holds();
  start.enabled = true;
}

void MainBoard::expose(NameTable& names) {
  window.expose(names);
  nudges.expose(names);
  spin_in.expose(names);
  animations.expose(names);
  attract.expose(names);
  trail.expose(names);
  stopper.expose(names);
  entry.expose(names);
  results.expose(names);
  repeat.expose(names);
  roll_em.expose(names);
  names.add("credits", &credits);
  for (int n = 1; n <= 3; ++n) {
    names.add(NameTable::indexed("reel_number", n), &reel_number[n - 1]);
    names.add(NameTable::indexed("reel_held", n), &holds.reel_held[n - 1]);
  }
  names.add("trail_busy", &trail_busy);
  names.add("winstreak_total", &winstreak_total);
  names.add("background", &background);
  names.add("spin_step", &play.spin_step);
  names.add("hold_offer", &holds.hold_offer);
  names.add("pair_holds", &holds.pair_holds);
  names.add("spin_in_armed", &holds.spin_in_armed);
  names.add("no_hold_mode", &holds.no_hold_mode);
  names.add("bad_hold", &holds.bad_hold);
  names.add("hold_sequence", &holds.hold_sequence);
  names.add("count_step", &bank.count_step);
  names.add("close_step", &bank.close_step);
  names.add("transfer_step", &bank.transfer_step);
  names.add("flash_phase", &flash.flash_phase);
}

}  // namespace vx
