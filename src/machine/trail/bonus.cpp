#include "machine/trail/bonus.h"

#include <algorithm>

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {
constexpr const char* kBonusText = "     *  B O N U S  *";
constexpr const char* kSuperBonusText = "  *  TRUE SKILL BONUS  *";
}  // namespace

BonusLadder::BonusLadder(Machine& m)
    : start_bonus(m.scheduler.add(
          "start_bonus", 100, [this] { intro_tick(false); }, TimerRole::Sequence)),
      start_superbonus(m.scheduler.add(
          "start_superbonus", 100, [this] { intro_tick(true); }, TimerRole::Sequence)),
      bonusnumbers(m.scheduler.add(
          "bonusnumbers", 200, [this] { boost_tick(); }, TimerRole::Sequence)),
      m_(m) {}

// One BONUS in ten is the super bonus, whose slow selection lets the player
// pick the kind wanted. The bonus pays nothing itself: the kind is the award.
void BonusLadder::award_trail_bonus() {
  MainBoard& b = m_.main;
  const int r = m_.random.draw(10);
  b.nudges.nudges = 0;
  // The number runner only counts a full trail; a pending win goes first.
  if (b.trail.games.numberrun.enabled() || m_.win != 0.0f) return;
  b.start.enabled = false;
  if (r <= 9) {
    m_.play_sound("bonus.wav");
    b.trailheld.visible = false;
    start_bonus.enable();
    b.trail.games.trailskill.set_interval(40);
    b.stopper.bonus_timer.set_interval(150);
  } else {
    b.stopper_button.enabled = false;
    m_.play_sound("okeydoke.wav");
    b.trailheld.visible = false;
    start_superbonus.enable();
    b.trail.games.trailskill.set_interval(40);
  }
}

// Blank and text alternate on steps 1..8; step 9 starts the selection. A step
// outside 1..9 (the 0 after load) only advances, so the first introduction of
// a run is one tick longer.
void BonusLadder::intro_tick(bool super) {
  MainBoard& b = m_.main;
  b.stopper.bonus_kind = 1;
  switch (bonus_intro_step) {
    case 1:
    case 3:
    case 5:
    case 7:
      b.displayline.caption = "";
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      b.displayline.caption = super ? kSuperBonusText : kBonusText;
      break;
    case 9:
      if (super)
        b.stopper.bonus_timer.set_interval(500);
      else
        b.holds.clear_holds();
      b.stopper_button.enabled = true;
      b.stopper.bonus_timer.enable();
      (super ? start_superbonus : start_bonus).disable();
      bonus_intro_step = 1;
      return;
    default:
      break;
  }
  bonus_intro_step = static_cast<std::int16_t>(bonus_intro_step + 1);
}

// Lamps 1..4 are lit already; one lamp above BONUS lights a tick. A boost of
// five goes on to FEATURE START.
void BonusLadder::boost_tick() {
  MainBoard& b = m_.main;
  Trail& t = b.trail;
  const int boost = b.stopper.boost_amount;
  if (!t.lit(9)) m_.play_sound("addtrail.wav");
  const int top = std::min(4 + boost, 8);
  bool lit_one = false;
  for (int n = 5; n <= top && !lit_one; ++n) {
    if (!t.lit(n)) {
      t.light_lamp(n);
      lit_one = true;
    }
  }
  if (boost < 5) {
    // The tick that lights the boosted lamp ends the run (as does finding it
    // lit already, so a run can never stall).
    if (4 + boost < 5 || t.lit(4 + boost)) {
      bonusnumbers.disable();
      b.offer_start();
      b.bank.show_bank_credits();
    }
  } else if (!lit_one) {
    t.light_lamp(9);
    t.full_trail();
    bonusnumbers.disable();
  }
}

void BonusLadder::expose(NameTable& names) { names.add("bonus_intro_step", &bonus_intro_step); }

}  // namespace vx
