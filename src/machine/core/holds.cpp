/*
 * Runs the holds around a play and the streak of held pairs that earns a spin-in. offer_holds
 * opens the offer, press_hold turns a press into a bad hold, a nudge, a reel-skill stop or a hold,
 * and check_hold_pairs arms the spin-in on the third matching pair. The streak outlives a single
 * play, because clear_holds resets the offer and the held reels but not pair_holds. spin_in_reel
 * then stops a reel and either starts the next or hands over to check_win.
 */
#include "machine/core/holds.h"

#include "machine/core/machine.h"

namespace vx {
namespace {
constexpr const char* kBadHold = "     *** BAD HOLD ***";

// The faces every play and every hand-over tick puts out, found once.
const LampPair& hold_lamp() {
  static const LampPair pair("holdpic");
  return pair;
}
const LampPair& cancel_lamp() {
  static const LampPair pair("cancelpic");
  return pair;
}
}  // namespace

bool symbols_agree(const std::string& a, const std::string& b) {
  // Names shorter than three letters are compared whole; without the size test the unsigned
  // subtraction would wrap and substr would throw.
  auto tail = [](std::string_view s) { return s.size() >= 3 ? s.substr(s.size() - 3) : s; };
  return tail(a) == tail(b);
}

int Holds::held_count() const {
  int count = 0;
  for (const auto& h : reel_held)
    if (h == "yes") ++count;
  return count;
}

void Holds::offer_holds() {
  MainBoard& b = m_.main;
  // Leaving here uses up no random draw and keeps hold_offer as it was, since this method only
  // ever sets it to "yes".
  if (b.trail.games.numberrun.enabled() || m_.win != 0.0f || b.trail.trail_pos == 4 ||
      b.credits <= 0.25f)
    return;
  const int r = m_.random.draw(6);
  const float pct = m_.payout_pct;
  // The fuller the payout, the rarer the offer: one draw in six above 90, three in six above 74,
  // four in six otherwise. Exactly 90 takes the middle band and exactly 74 the last.
  if (pct > 90.0f) {
    if (r == 1) hold_offer = "yes";
  } else if (pct > 74.0f) {
    if (r <= 3) hold_offer = "yes";
  } else if (r <= 4) {
    hold_offer = "yes";
  }
  auto count = [&](const char* symbol) {
    int c = 0;
    for (const auto& s : m_.line_symbol)
      if (s == symbol) ++c;
    return c;
  };
  // A running streak overrides the draw so that it can go on: two pounds force the offer at one or
  // two pairs, two cherries or two melons at one pair.
  if ((pair_holds == 1 || pair_holds == 2) && count("pound") >= 2) hold_offer = "yes";
  if (pair_holds == 1 && (count("cherry") >= 2 || count("melon") >= 2)) hold_offer = "yes";
}

void Holds::press_hold(int n) {
  MainBoard& b = m_.main;
  Control& lamp = b.hold(n);
  // Comes before nudges and skill stops. bad_hold stays "true" until a cancel, so further presses
  // land here as well.
  if (no_hold_mode == "true" || bad_hold == "true") {
    reel_held[n - 1] = "yes";
    lamp.light("holdpic");
    no_hold_mode = "false";
    bad_hold = "true";
    spin_in_armed = "false";
    b.displayline.caption = kBadHold;
    m_.play_sound("badhold.wav");
    return;
  }
  if (b.nudges.nudges >= 1) {
    b.reels.nudge_reel(n);
    return;
  }
  // The reel-skill stops and the normal hold are separate tests, each made
  // in turn: a stop does not rule out a hold of the same reel.
  ReelSkill& skill = b.reel_skill;
  if (n == 1 && skill.reelskill.enabled()) {
    lamp.dark("holdpic");
    b.reels.show_window(
        1, restored_row(m_.reel_pos[0] >= 1 && m_.reel_pos[0] <= 16 ? m_.reel_pos[0] : 16));
    skill.reelskill.disable();
    skill.reelskill2.enable();
  }
  if (n == 3 && skill.reelskill2.enabled()) {
    skill.reelskill2.disable();
    lamp.dark("holdpic");
    if (m_.line_symbol[0] != m_.line_symbol[2])
      b.offer_start();
    else
      skill.reelskill3.enable();
  }
  // A reel already held is skipped, so pressing it again cannot count the same pair twice.
  if (hold_offer == "yes" && reel_held[n - 1] != "yes") {
    static const Effect kHoldSounds[] = {"hold1.wav", "hold2.wav", "hold3.wav"};
    m_.play_sound(kHoldSounds[n - 1]);
    reel_held[n - 1] = "yes";
    lamp.light("holdpic");
    check_hold_pairs();
  }
  hidden_sequence(n);
}

// Follows the presses 3, 2, 1, 2, 3, 1 through the values 1 to 5; the last press starts a new
// game. The presses of reel 1 count only at zero credits and otherwise leave the value alone,
// while a wrong 2 resets it to 0 and a wrong 3 restarts it at 1.
void Holds::hidden_sequence(int n) {
  if (n == 3) {
    hold_sequence = hold_sequence == 4 ? 5 : 1;
  } else if (n == 2) {
    hold_sequence = hold_sequence == 1 ? 2 : hold_sequence == 3 ? 4 : 0;
  } else if (m_.main.credits == 0.0f) {
    if (hold_sequence == 2)
      hold_sequence = 3;
    else if (hold_sequence == 5)
      m_.main.new_game();
  }
}

void Holds::check_hold_pairs() {
  MainBoard& b = m_.main;
  if (no_hold_mode == "true" || pair_holds == 3) {
    b.displayline.caption = kBadHold;
    m_.play_sound("badhold.wav");
    spin_in_armed = "false";
    return;
  }
  // Counts on the second hold only; a third held reel adds no pair. With reels 1 and 3 held, first
  // is 1 and second is 3, 0 meaning not yet found.
  if (held_count() == 2) {
    int first = 0, second = 0;
    for (int i = 0; i < 3; ++i) {
      if (reel_held[i] != "yes") continue;
      (first == 0 ? first : second) = i + 1;
    }
    if (symbols_agree(m_.line_symbol[first - 1], m_.line_symbol[second - 1]))
      pair_holds = static_cast<std::int16_t>(pair_holds + 1);
  }
  if (pair_holds == 3) {
    spin_in_armed = "true";
    b.animations.letemspin.enable();
    hold_offer = "yes";
    m_.play_sound("okeydoke.wav");
    no_hold_mode = "false";
  }
}

void Holds::cancel_holds() {
  MainBoard& b = m_.main;
  if (Timer& skill = b.trail.games.trailskill; skill.enabled()) {
    // While the trail skill runs, the button only lengthens its interval by 30 and cancels
    // nothing.
    skill.set_interval(skill.interval() + 30);
    return;
  }
  if (held_count() == 0) return;
  // The reels already spin with these holds: a cancel now would arm DONT HOLD
  // ANY again under a play that has begun, and the play's end then waits for
  // a spin-in start that is never offered.
  PlayCycle& play = b.play;
  if (play.reelspin1.enabled() || play.reelspin2.enabled() || play.reelspin3.enabled()) return;
  b.cancelbutton.dark("cancelpic");
  m_.play_sound("cancel.wav");
  // A cancel costs one pair, so 3 drops to 2 and the spin-in is disarmed. This must precede the
  // bad-hold step, which arms it again.
  if (pair_holds > 0) {
    pair_holds = static_cast<std::int16_t>(pair_holds - 1);
    spin_in_armed = "false";
  }
  if (bad_hold == "true") {
    no_hold_mode = "true";
    spin_in_armed = "true";
    bad_hold = "false";
    b.animations.dontholdany.enable();
    m_.play_sound("okeydoke.wav");
  }
  for (auto& h : reel_held) h = "no";
}

void Holds::clear_holds() {
  hold_offer = "no";
  for (int n = 1; n <= 3; ++n) {
    reel_held[n - 1] = "no";
    hold_lamp().darken(m_.main.hold(n));
  }
}

// A held reel keeps its lamp lit, unlike in clear_holds.
void Holds::dim_hold_lamps() {
  MainBoard& b = m_.main;
  cancel_lamp().darken(b.cancelbutton);
  for (int n = 1; n <= 3; ++n)
    if (reel_held[n - 1] != "yes") hold_lamp().darken(b.hold(n));
}

void Holds::spin_in_reel(int n) {
  MainBoard& b = m_.main;
  if (const char* window = spin_in_window(n, m_.line_symbol[n - 1])) b.reel(n).picture = window;
  if (n == 3) {
    no_hold_mode = "false";
    b.play.spinning_in = false;
    b.play.check_win();
    return;
  }
  // Outside no-hold mode the spin-in ends with this reel; in that mode reels 1, 2 and 3 follow one
  // another and reel 3 clears the mode.
  if (no_hold_mode != "true") {
    b.play.spinning_in = false;
    b.play.check_win();
  } else {
    (n == 1 ? b.play.reelspin2 : b.play.reelspin3).enable();
  }
}

}  // namespace vx
