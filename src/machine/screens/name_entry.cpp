#include "machine/screens/name_entry.h"

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"
#include "machine/screens/high_scores.h"

namespace vx {

NameEntry::NameEntry(Machine& m)
    : timer1(m.scheduler.add("Entername.Timer1", 200, [this] { flash_button(); })), m_(m) {
  window.input = this;
  window.controls = {&label1, &label3, &text2, &text1, &image1};
  // Design-time colours: the lettering stands on the dark cabinet back, the
  // text boxes are the window system's white.
  label1.forecolor = 0x00FFFF;
  label3.forecolor = 0xFFFFFF;
  for (Control* box : {&text1, &text2}) {
    box->backcolor = 0xFFFFFF;
    box->forecolor = 0x000000;
  }
}

void NameEntry::open() {
  if (!window.loaded) load();
  m_.show(window);
}

void NameEntry::load() {
  window.loaded = true;
  window.caption = "Enter Your Name";
  label1.caption = "Please Enter Your Name";
  text2.text = "Name";
  text2.enabled = false;
  text1.text = " ";
  text1.text_selected = false;
  window.focus = nullptr;
  image1.picture = "scoredark";
  button_phase = 0;
  timer1.enable();
  m_.play_sound("clap.wav");
  background = "back";
  label3.caption = "You Won " + fixed(m_.final_score);
}

void NameEntry::activated() { m_.focus(window, text1); }

void NameEntry::flash_button() {
  if (button_phase == 1) image1.picture = "scoredark";
  if (button_phase == 2) image1.picture = "scorelight";
  button_phase = button_phase == 1 ? 2 : 1;
}

void NameEntry::accept() {
  if (!window.loaded) return;
  // The table's load slots the new tenth entry and flashes where it stops.
  m_.high_score[9] = m_.final_score;
  m_.high_name[9] = table_name(text1.text);
  m_.final_score = 0.0f;
  m_.main.start.enabled = false;
  // A table left open from the Game menu would skip its load, and with it
  // the exit-only buttons and the slotting; it starts afresh.
  m_.highscore.unload();
  m_.highscore.open();
  // Kept on disk at once: the table's exit button saves it again, but a
  // session that ends before that press keeps the name too.
  m_.startup.save_scores();
  timer1.disable();
  m_.unload(window);
}

bool NameEntry::press(Control& control) {
  if (&control != &image1) return false;
  accept();
  return true;
}

void NameEntry::key_down(int code) {
  if (code == keys::kEnter) accept();
}

bool NameEntry::close_box() {
  accept();
  return true;
}

void NameEntry::expose(NameTable& names) {
  window.expose(names);
  names.add("Entername.background", &background);
  names.add("Entername.button_phase", &button_phase);
}

}  // namespace vx
