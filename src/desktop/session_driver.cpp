#include "desktop/session_driver.h"

#include <algorithm>

#include "machine/core/keys.h"
#include "machine/core/saved_items.h"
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
  vx::GameFile game;
  vx::ScoreFile scores;
  vx::for_each_saved_item(m_, game, scores, [this](const std::string& name, auto&, auto&) {
    *record_ << "set " << name << " " << *m_.names.get(name) << "\n";
  });
}

void SessionDriver::set_clock_origin(vx::Millis ms_since_midnight) {
  m_.clock_origin_ms = ms_since_midnight;
  record("set clock_origin_ms " + std::to_string(ms_since_midnight));
}

void SessionDriver::catch_up() {
  held_ = false;
  if (m_.ended()) return;
  vx::Scheduler& s = m_.scheduler;
  const vx::Millis target = std::max(clock_(), s.now());
  if (hold_frames_) {
    const vx::Animations& a = m_.main.animations;
    const std::string& line = m_.main.displayline.caption;
    for (auto due = s.next_due(); due && *due <= target; due = s.next_due()) {
      // Timers due at the same instant run together: only a later one waits.
      if (unseen_ && *due > s.now()) {
        held_ = true;
        return;
      }
      if (!a.letemspin.enabled() && !a.dontholdany.enabled()) {
        s.step();
        continue;
      }
      const std::string before = line;
      s.step();
      if (line != before) unseen_ = true;
    }
  }
  s.advance_to(target);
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

void SessionDriver::click(const std::string& window) {
  catch_up();
  record("click " + window);
  m_.click(window);
}

void SessionDriver::key(int code, bool auto_repeat) {
  if (auto_repeat) return;
  catch_up();
  // A one-digit code would read back as that digit's key: backspace goes
  // by its name, any other code below 10 with a leading zero.
  record("key " + (code == vx::keys::kBackspace ? std::string("backspace")
                   : code >= 0 && code < 10     ? "0" + std::to_string(code)
                                                : std::to_string(code)));
  m_.key(code);
}

void SessionDriver::type(const std::string& utf8) {
  catch_up();
  record("type " + vx::NameTable::quote(utf8));
  m_.type(utf8);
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

void SessionDriver::close_window(const std::string& window) {
  catch_up();
  record("close " + window);
  m_.close_window(window);
}

}  // namespace vxd
