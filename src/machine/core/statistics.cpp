/*
 * Shows the machine's money meters and payout percentage in locked text fields, flashes two
 * buttons, and resets the meters on request. Opening loads the window and enables two timers: one
 * copies the machine's figures into the fields as text, the other swaps the button pictures. The
 * figures live in the machine, so a reset writes only there and the fields follow at the next
 * refresh. The back button, the close box and a deactivation all end in unload, which stops both
 * timers.
 */
#include "machine/core/statistics.h"

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr std::uint32_t kFieldBack = 0x000000, kFieldText = 0x00FF00;

constexpr const char* kLabelCaptions[10] = {
    "Money In ",   "Money Out ", "Streak Bank ", "Hopper ",   "Cash Box ",
    "Percentage ", "Target ",    "Difference ",  "Last Win ", "Win Bank "};

// The screen shows at most five characters of a percentage.
std::string first_five(const std::string& s) { return s.substr(0, 5); }

}  // namespace

Statistics::Statistics(Machine& m)
    : labels{Control{ControlKind::Label, "Label1"}, Control{ControlKind::Label, "Label2"},
             Control{ControlKind::Label, "Label3"}, Control{ControlKind::Label, "Label4"},
             Control{ControlKind::Label, "Label5"}, Control{ControlKind::Label, "Label6"},
             Control{ControlKind::Label, "Label7"}, Control{ControlKind::Label, "Label8"},
             Control{ControlKind::Label, "Label9"}, Control{ControlKind::Label, "Label10"}},
      timer2(m.scheduler.add("statistics.Timer2", 100, [this] { refresh(); })),
      timer1(m.scheduler.add("statistics.Timer1", 200, [this] { flash_buttons(); })),
      m_(m) {
  window.input = this;
  for (Control& l : labels) window.controls.push_back(&l);
  // Same order as kLabelCaptions, so each field pairs with its label: text5 is the streak bank,
  // text2 the hopper, text3 the cash box, text1 the last win and text6 the win bank.
  for (Control* f :
       {&moneyin, &moneyout, &text5, &text2, &text3, &pcent, &hgh, &difference, &text1, &text6})
    window.controls.push_back(f);
  window.controls.push_back(&picture2);
  window.controls.push_back(&picture1);
}

void Statistics::open() {
  if (!window.loaded) load();
  m_.show(window);
}

void Statistics::load() {
  window.loaded = true;
  window.caption = "Statistics Screen";
  background = "statsback";
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i].caption = kLabelCaptions[i];
    labels[i].forecolor = 0x000000;
  }
  // The fields are the operator's read-outs: every one is rewritten ten
  // times a second, so typing into them would only be lost.
  for (Control* f :
       {&moneyin, &moneyout, &text5, &text2, &text3, &pcent, &hgh, &difference, &text1, &text6}) {
    f->text.clear();
    f->backcolor = kFieldBack;
    f->forecolor = kFieldText;
    f->locked = true;
  }
  // Set once, because refresh leaves this field alone. difference_text subtracts the same 80, so
  // the two must change together.
  hgh.text = "80%";
  // Not dark at first, so the first flash darkens both.
  picture2.picture = "resetlight";
  picture1.picture = "backlight";
  timer2.enable();
  timer1.enable();
}

void Statistics::unload() {
  // Lets a deactivation that follows a finished close do nothing.
  if (!window.loaded) return;
  timer2.disable();
  timer1.disable();
  m_.unload(window);
}

void Statistics::deactivated() { unload(); }

bool Statistics::close_box() {
  unload();
  return true;
}

bool Statistics::press(Control& control) {
  if (&control == &picture1) {
    unload();
  } else if (&control == &picture2) {
    ask_reset();
  } else {
    return false;
  }
  return true;
}

std::string Statistics::percentage_text(float payout_pct) {
  return " " + first_five(single_text(payout_pct)) + "%";
}

// The five characters are cut, not rounded, and include a minus sign: 83.33334 gives " +3.333",
// while 76.5 gives " -3.5".
std::string Statistics::difference_text(float payout_pct) {
  const float d = static_cast<float>(static_cast<double>(payout_pct) - 80.0);
  if (d == 0.0f) return " 0";
  if (d > 0.0f) return " +" + first_five(single_text(d));
  return " " + first_five(single_text(d));
}

void Statistics::refresh() {
  // Must come first, as the two percentage texts below read payout_pct.
  m_.main.meters.update_payout_pct();
  const auto money = [this](float amount) { return " " + m_.services.currency(amount); };
  moneyin.text = money(m_.money_in);
  moneyout.text = money(m_.money_out);
  text1.text = money(m_.last_win);
  text2.text = money(m_.hopper);
  text3.text = money(m_.cash_box);
  text6.text = money(m_.win_bank);
  text5.text = money(m_.streak_bank);
  pcent.text = percentage_text(m_.payout_pct);
  difference.text = difference_text(m_.payout_pct);
}

void Statistics::flash_buttons() {
  if (picture2.picture == "resetdark")
    picture2.picture = "resetlight";
  else
    picture2.picture = "resetdark";
  if (picture1.picture == "backdark")
    picture1.picture = "backlight";
  else
    picture1.picture = "backdark";
}

// Runs only on a Yes. Starting from 80 out of 100 in puts the payout exactly on target and keeps
// the divisor above zero; last_win is left as it was.
void Statistics::ask_reset() {
  m_.dialogs.ask("Reset Machine Statistics", "Are you sure?", [this] {
    m_.money_in = 100.0f;
    m_.money_out = 80.0f;
    m_.cash_box = 0.0f;
    m_.hopper = 125.0f;
    m_.win_bank = 0.0f;
    m_.streak_bank = 0.0f;
  });
}

void Statistics::expose(NameTable& names) {
  window.expose(names);
  names.add("statistics.background", &background);
}

}  // namespace vx
