#include "machine/awards/nudges.h"

#include <string>

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {
constexpr const char* kRandomNudges = "      RANDOM NUDGES";
constexpr const char* kSkillNudges = "       SKILL NUDGES";
constexpr const char* kAddingNudges = "   ** ADDING NUDGES **";
constexpr const char* kNudgeNow = "       * NUDGE NOW *";
constexpr const char* kOneNudge = "     YOU HAVE 1 NUDGE";

bool between(float pct, float low, float high) { return pct >= low && pct <= high; }

// The nudge window for n nudges in hand: "nudge0" for none up to "nudge12345".
const char* nudges_in_hand_picture(int n) {
  static const char* const kInHand[] = {"nudge0",   "nudge1",    "nudge12",
                                        "nudge123", "nudge1234", "nudge12345"};
  return kInHand[n < 0 ? 0 : n > 5 ? 5 : n];
}

// The single number shown while random or skill nudges run.
Picture single_nudge_picture(int n) {
  static const Picture kSingle[] = {"nudge0", "nudge1", "nudge2", "nudge3", "nudge4", "nudge5"};
  if (n >= 0 && n <= 5) return kSingle[n];
  return Picture("nudge" + std::to_string(n));
}
}  // namespace

Nudges::Nudges(Machine& m)
    : addnudges(m.scheduler.add(
          "addnudges", 350, [this] { addnudges_tick(); }, TimerRole::Sequence)),
      nudgetimer(m.scheduler.add(
          "nudgetimer", 120, [this] { nudgetimer_tick(); }, TimerRole::Sequence)),
      pseudo_nudges(m.scheduler.add(
          "pseudo_nudges", 80, [this] { pseudo_nudges_tick(); }, TimerRole::Sequence)),
      skill_nudges(m.scheduler.add(
          "skill_nudges", 120, [this] { skill_nudges_tick(); }, TimerRole::Sequence)),
      m_(m) {}

void Nudges::check_trail_busy() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  // The trail sequences that own the lamps and the display while they run; the
  // nudge sequences keep their pictures still until they are done.
  const Timer* const trail_sequences[] = {
      &t.games.trailclimb, &t.games.selector,     &t.games.trailskill, &b.stopper.bonus_timer,
      &t.trail_flash,      &t.bonus.bonusnumbers, &t.numbers2,         &b.entry.feature_start};
  b.trail_busy = "no";
  for (const Timer* sequence : trail_sequences)
    if (sequence->enabled()) b.trail_busy = "yes";
}

void Nudges::show_hold_buttons(const char* picture) {
  for (int n = 1; n <= 3; ++n) m_.main.hold(n).picture = picture;
}

void Nudges::offer_nudges() {
  MainBoard& b = m_.main;
  const int r = m_.random.draw(6);
  nudge_roll = static_cast<std::int16_t>(r);
  const std::int16_t trail_pos = b.trail.trail_pos;
  if (!(m_.win == 0.0f && r == 3 && trail_pos != 4 && trail_pos <= 8 && b.credits > 0.25f &&
        b.holds.hold_offer == "no")) {
    nudges = 0;
    return;
  }
  b.holds.clear_holds();
  b.trailheld.visible = false;
  b.start.enabled = false;

  // Bands are closed at both ends and tried in order, so 75 is skill and 85
  // is a draw; a percentage between 85 and 86 keeps the last kind.
  const float pct = m_.payout_pct;
  if (between(pct, 0.0f, 75.0f))
    nudge_kind = 3;
  else if (between(pct, 75.0f, 85.0f))
    nudge_kind = static_cast<std::int16_t>(m_.random.draw(3));
  else if (between(pct, 86.0f, 100000000.0f))
    nudge_kind = 1;

  switch (nudge_kind) {
    case 1:
      // A percentage in a gap between two bands gives no number at all.
      if (between(pct, 0.0f, 80.0f))
        nudges = static_cast<std::int16_t>(m_.random.draw(5));
      else if (between(pct, 81.0f, 85.0f))
        nudges = static_cast<std::int16_t>(m_.random.draw(4));
      else if (between(pct, 86.0f, 90.0f))
        nudges = static_cast<std::int16_t>(m_.random.draw(3));
      else if (between(pct, 91.0f, 95.0f))
        nudges = static_cast<std::int16_t>(m_.random.draw(2));
      else if (pct > 95.0f)
        nudges = 1;
      show_hold_buttons("nudgepiclight");
      b.start.enabled = false;
      if (nudges > 0) addnudges.enable();
      break;
    case 2:
      b.displayline.caption = kRandomNudges;
      b.stopper_button.enabled = true;
      for (int n = 1; n <= 3; ++n) b.hold(n).enabled = false;
      pseudo_nudges.enable();
      break;
    case 3:
      b.displayline.caption = kSkillNudges;
      b.stopper_button.enabled = true;
      for (int n = 1; n <= 3; ++n) b.hold(n).enabled = false;
      skill_nudges.enable();
      break;
    default:
      break;
  }
}

void Nudges::pseudo_nudges_tick() {
  MainBoard& b = m_.main;
  check_trail_busy();
  b.start.enabled = false;
  if (b.trail_busy == "no") {
    b.picture1.picture = "nudge0";
    nudge_kind = nudges;
  }
  // The flicker never shows the same number on two ticks running.
  int n = m_.random.draw(5);
  while (n == nudge_kind) n = m_.random.draw(5);
  nudges = static_cast<std::int16_t>(n);
  b.picture1.picture = single_nudge_picture(n);
  m_.play_sound("ping.wav");
}

void Nudges::skill_nudges_tick() {
  MainBoard& b = m_.main;
  check_trail_busy();
  b.start.enabled = false;
  nudges = static_cast<std::int16_t>(nudges >= 5 ? 1 : nudges + 1);
  if (b.trail_busy == "no" && nudges >= 1) b.picture1.picture = single_nudge_picture(nudges);
  m_.play_sound("ping.wav");
}

void Nudges::addnudges_tick() {
  MainBoard& b = m_.main;
  b.start.enabled = false;
  b.displayline.caption = kAddingNudges;
  if (addnudge_step >= 1 && addnudge_step <= 5) {
    b.picture1.picture = nudges_in_hand_picture(addnudge_step);
    m_.play_sound("addnudge.wav");
    addnudge_step = static_cast<std::int16_t>(addnudge_step == nudges ? 6 : addnudge_step + 1);
  } else if (addnudge_step == 6) {
    show_hold_buttons("nudgepiclight");
    for (int n = 1; n <= 3; ++n) b.hold(n).enabled = true;
    // A bad hold (or DONT HOLD ANY) left standing would turn every nudge press
    // into another bad hold, and the nudges in hand could never be spent.
    b.holds.bad_hold = "false";
    b.holds.no_hold_mode = "false";
    addnudge_step = 1;
    addnudges.disable();
    nudgetimer.enable();
    m_.play_sound("nudgenow.wav");
  }
}

void Nudges::nudgetimer_tick() {
  MainBoard& b = m_.main;
  if (b.trail_busy != "no") {
    show_hold_buttons("nudgepicdark");
  } else {
    b.picture1.picture = b.picture1.shows("nudge0") ? nudges_in_hand_picture(nudges) : "nudge0";

    // The nudge buttons and NUDGE NOW flash together.
    if (b.hold1.shows("holdpicdark")) {
      show_hold_buttons("nudgepiclight");
    } else if (b.hold1.shows("nudgepicdark")) {
      show_hold_buttons("nudgepiclight");
      b.nudgenow.light("nudgenowpic");
    } else if (b.hold1.shows("nudgepiclight")) {
      show_hold_buttons("nudgepicdark");
      b.nudgenow.dark("nudgenowpic");
    }

    // Each message stands for four ticks.
    if (nudge_msg_step == 1)
      b.displayline.caption =
          nudges < 2 ? kOneNudge : "     YOU HAVE " + std::to_string(nudges) + " NUDGES";
    else if (nudge_msg_step == 5)
      b.displayline.caption = kNudgeNow;
    nudge_msg_step = static_cast<std::int16_t>(nudge_msg_step >= 8 ? 1 : nudge_msg_step + 1);
  }
  if (nudges != 0) return;
  end_nudging();
}

void Nudges::end_nudging() {
  MainBoard& b = m_.main;
  nudgetimer.disable();
  // A nudge that won has begun the hand-over; its count opens start.
  b.offer_start();
  b.bank.show_bank_credits();
  b.picture1.picture = "nudge0";
  b.nudgenow.dark("nudgenowpic");
  // The buttons stay enabled: they are hold buttons again.
  show_hold_buttons("holdpicdark");
  b.holds.hold_offer = "no";
  m_.play_sound("none.wav");
  if (m_.win == 0.0f && b.trail.trail_pos != 4) offer_holds_after_nudges();
}

void Nudges::offer_holds_after_nudges() {
  MainBoard& b = m_.main;
  Holds& h = b.holds;
  const int r = m_.random.draw(6);
  const float pct = m_.payout_pct;
  const bool trail_on_bonus = b.trail.trail_pos == 4;
  if (between(pct, 0.0f, 85.0f)) {
    if (!(r == 1 || (r == 2 && !trail_on_bonus))) {
      h.hold_offer = "no";
      return;
    }
    h.hold_offer = "yes";
  } else if (between(pct, 85.1f, 9999.0f)) {
    if (!(r == 1 && !trail_on_bonus)) {
      h.hold_offer = "no";
      return;
    }
    h.hold_offer = "yes";
  }
  // Outside both bands the offer stays withdrawn, but a pair still makes the gift.
  const Symbol* s = m_.line_symbol;
  if (symbols_agree(s[0], s[1]) || symbols_agree(s[0], s[2]) || symbols_agree(s[1], s[2])) {
    h.no_hold_mode = "true";
    nudges = 0;
    h.hold_offer = "yes";
    b.animations.dontholdany.enable();
    m_.play_sound("okeydoke.wav");
    h.spin_in_armed = "true";
  }
}

void Nudges::nudge_lamps_off() {
  m_.main.nudgenow.picture = "nudgenowpicdark";
  m_.main.picture1.picture = "nudge0";
}

void Nudges::expose(NameTable& names) {
  names.add("nudges", &nudges);
  names.add("nudge_kind", &nudge_kind);
  names.add("addnudge_step", &addnudge_step);
  names.add("nudge_msg_step", &nudge_msg_step);
  names.add("nudge_roll", &nudge_roll);
}

}  // namespace vx
