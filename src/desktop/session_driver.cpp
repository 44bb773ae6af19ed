#include "desktop/session_driver.h"

#include "machine/engine/name_table.h"

namespace vxd {

SessionDriver::SessionDriver(vx::Machine& machine, Clock clock, std::ostream* record)
    : m_(machine), clock_(std::move(clock)), record_(record) {}

void SessionDriver::start(std::uint32_t seed) {
  m_.random.seed(seed);
  m_.start();
  if (!record_) return;
  *record_ << "# Vaultrex session: replay with vaultrex-script FILE\n";
  *record_ << "seed " << seed << "\n";
  write_loaded_state();
  record_->flush();
}

// A replay starts from a machine without files, so the values this machine
// read from game.dat and hscore.dat come first; they are set before the main
// board loads, as the splash window set them.
void SessionDriver::write_loaded_state() {
  static const char* const kFileItems[] = {
      "money_in",      "money_out",    "last_win",    "hopper",      "cash_box",    "streak_bank",
      "win_bank",      "reserve_bank", "reel_pos[1]", "reel_pos[2]", "reel_pos[3]", "reel_speed",
      "sound_setting", "logo_flash",   "led_colour",  "currency"};
  for (const char* name : kFileItems)
    *record_ << "set " << name << " " << *m_.names.get(name) << "\n";
  for (int i = 1; i <= 10; ++i) {
    const std::string idx = "[" + std::to_string(i) + "]";
    *record_ << "set high_score" << idx << " " << *m_.names.get("high_score" + idx) << "\n";
    *record_ << "set high_name" << idx << " " << *m_.names.get("high_name" + idx) << "\n";
  }
}

void SessionDriver::catch_up() {
  if (!m_.ended()) m_.scheduler.advance_to(clock_());
}

void SessionDriver::record_elapsed() {
  const vx::Millis now = m_.scheduler.now();
  if (now > recorded_to_) *record_ << "advance " << (now - recorded_to_) << "\n";
  recorded_to_ = now;
}

void SessionDriver::record(const std::string& line) {
  if (!record_) return;
  record_elapsed();
  *record_ << line << "\n";
  record_->flush();
}

void SessionDriver::finish() {
  catch_up();
  if (!record_) return;
  record_elapsed();
  record_->flush();
}

void SessionDriver::press(const std::string& control) {
  catch_up();
  record("press " + control);
  m_.press(control);
}

void SessionDriver::key(int code) {
  catch_up();
  record("key " + std::to_string(code));
  m_.key(code);
}

void SessionDriver::menu(const std::string& item) {
  catch_up();
  record("menu " + item);
  m_.menu(item);
}

void SessionDriver::answer(vx::Answer a) {
  catch_up();
  record(std::string("answer ") + (a == vx::Answer::Yes  ? "yes"
                                   : a == vx::Answer::No ? "no"
                                                         : "ok"));
  m_.answer(a);
}

void SessionDriver::close() {
  catch_up();
  record("close");
  m_.close_main();
}

}  // namespace vxd
