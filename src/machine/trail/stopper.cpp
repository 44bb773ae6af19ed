#include "machine/trail/stopper.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

enum BonusKind {
  kTrailSkill = 1,
  kSelector,
  kTrailClimber,
  kRespin,
  kTrailBoost,
  kSuperBoost,
  kNudges,
  kAddAgain,
  kSpinAWin,
  kStopperGame,
  kNumberRunner,
};

constexpr const char* kBonusTexts[12] = {
    "",
    "     * TRAIL SKILL *",
    "       * SELECTOR *",
    "    * TRAIL CLIMBER *",
    "        * RESPIN *",
    "     * TRAIL BOOST *",
    "     * SUPER BOOST *",
    "        * NUDGES *",
    "      * ADD AGAIN *",
    "      * SPIN A WIN *",
    "       * STOPPER *",
    "    * NUMBER RUNNER *",
};

// Nudges given by the NUDGES kind: more while the machine is paying little.
// Outside every band none are given, though the count-up still runs.
int bonus_nudges(Machine& m) {
  const float pct = m.payout_pct;
  if (pct >= 0.0f && pct <= 70.0f) return 5;
  if (pct > 70.0f && pct <= 85.0f) return m.random.draw(5);
  if (pct > 85.0f && pct <= 99999.0f) return m.random.draw(3);
  return 0;
}

}  // namespace

const char* bonus_kind_text(int kind) { return kind >= 1 && kind <= 11 ? kBonusTexts[kind] : ""; }

Stopper::Stopper(Machine& m)
    : bonus_timer(m.scheduler.add(
          "bonus_timer", 200, [this] { selection_tick(); }, TimerRole::Sequence)),
      m_(m) {}

// A new kind every tick, never the same one twice running; no time limit.
void Stopper::selection_tick() {
  int k = m_.random.draw(11);
  while (k == last_bonus_kind) k = m_.random.draw(11);
  bonus_kind = static_cast<std::int16_t>(k);
  m_.play_sound("pick.wav");
  m_.main.displayline.caption = kBonusTexts[k];
  last_bonus_kind = bonus_kind;
}

void Stopper::stopper_pressed() {
  MainBoard& b = m_.main;
  bonus_timer.set_interval(150);
  if (bonus_timer.enabled()) {
    take_bonus();
    return;
  }
  if (b.repeat.yes_no.enabled()) {
    b.repeat.choose();
    return;
  }

  // In play at most one of these applies; each is tested in turn.
  Nudges& n = b.nudges;
  if (n.skill_nudges.enabled()) {
    m_.play_sound("yeah.wav");
    n.skill_nudges.disable();
    b.stopper_button.enabled = false;
    n.addnudges.enable();
  }
  if (n.pseudo_nudges.enabled()) {
    m_.play_sound("yeah.wav");
    b.stopper_button.enabled = false;
    n.pseudo_nudges.disable();
    n.addnudges.enable();
  }
  if (m_.award == "pickawin") b.spins.take_pick_a_win();
  if (b.roll_em.rollem.enabled()) b.roll_em.take();
  trail_game_press();
}

// The bonus selection is stopped on the kind on show. Start stays locked
// unless the kind hands the machine straight back; whatever follows unlocks
// it when it ends.
void Stopper::take_bonus() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  TrailGames& g = t.games;
  m_.play_sound("yeah.wav");
  bonus_timer.disable();
  b.stopper_button.enabled = false;
  b.stopper_button.dark("stoppic");
  const auto show = [&](int kind) { b.displayline.caption = kBonusTexts[kind]; };

  switch (bonus_kind) {
    case kTrailSkill:
      t.trail_pos = 0;
      show(kTrailSkill);
      t.trail_lamps_off();
      t.trail_flash.disable();
      t.numbers2.disable();
      g.trailskill.enable();
      b.stopper_button.enabled = true;
      break;
    case kSelector:
      t.trail_pos = 0;
      show(kSelector);
      t.trail_lamps_off();
      g.selector.enable();
      b.stopper_button.enabled = true;
      break;
    case kTrailClimber:
      t.trail_pos = 0;
      show(kTrailClimber);
      t.numbers2.disable();
      t.trail_flash.disable();
      t.trail_lamps_off();
      g.trailclimb.enable();
      b.stopper_button.enabled = true;
      break;
    case kRespin:
      // A free spin: nothing of the paid start is taken or reset, and its
      // numbers add to the trail as it stands at BONUS.
      show(kRespin);
      for (auto& number : b.reel_number) number = 0;
      b.play.start_reels();
      break;
    case kTrailBoost: {
      show(kTrailBoost);
      int boost = m_.random.draw(5);
      if (m_.payout_pct >= 1.0f && m_.payout_pct <= 75.0f) boost = 5;
      boost_amount = static_cast<std::int16_t>(boost);
      t.trail_pos = static_cast<std::int16_t>(t.trail_pos + boost_amount);
      t.bonus.bonusnumbers.enable();
      break;
    }
    case kSuperBoost:
      show(kSuperBoost);
      boost_amount = 5;
      t.trail_pos = 9;
      t.bonus.bonusnumbers.enable();
      break;
    case kNudges:
      b.nudges.nudges = 0;
      show(kNudges);
      b.nudges.nudges = static_cast<std::int16_t>(bonus_nudges(m_));
      b.nudges.addnudges.enable();
      break;
    case kAddAgain:
      // The money line replaces the kind's text at once.
      t.trail_pos = static_cast<std::int16_t>(t.trail_pos + b.reel_number[0] + b.reel_number[1] +
                                              b.reel_number[2]);
      b.play.check_trail_numbers();
      b.stopper_button.enabled = false;
      b.bank.show_bank_credits();
      b.offer_start();
      break;
    case kSpinAWin:
      // One Win Spin; the stopper stays out until the Win Spin has paid.
      b.nudges.nudges = 0;
      show(kSpinAWin);
      m_.winspins_left = 1;
      m_.award = "winspins";
      b.spins.start_winspins.enable();
      break;
    case kStopperGame:
      show(kStopperGame);
      g.trailstopper.enable();
      b.stopper_button.enabled = true;
      break;
    case kNumberRunner:
      b.nudges.nudges = 0;
      show(kNumberRunner);
      t.trail_flash.disable();
      t.numbers2.disable();
      g.numberrun.enable();
      break;
    default:
      break;
  }
}

// A press during one of the trail games: each running game is tested in turn.
void Stopper::trail_game_press() {
  TrailGames& g = m_.main.trail.games;
  if (g.selector.enabled()) g.selector_stop();
  if (g.trailstopper.enabled()) g.trail_stopper_stop();
  if (g.trailskill.enabled()) g.trail_skill_stop();
  if (g.trailclimb.enabled()) g.trail_climber_press();
}

void Stopper::expose(NameTable& names) {
  names.add("bonus_kind", &bonus_kind);
  names.add("last_bonus_kind", &last_bonus_kind);
  names.add("boost_amount", &boost_amount);
}

}  // namespace vx
