#include "machine/trail/feature_entry.h"

#include "machine/core/machine.h"
#include "machine/engine/money.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

constexpr const char* kFullTrail = "      * FULL TRAIL *";
constexpr const char* kJackpot = "      J A C K P O T";
constexpr const char* kStarting = "   STARTING VAULTREX";
constexpr const char* kRepeater = "     R E P E A T E R";

// The light chasing across the button bar: which lamps each step puts out and
// which it lights. Steps 1 to 28 run in fours; step 20 leaves hold2 lit.
enum Lamp : unsigned {
  kStart = 1,
  kCancel = 2,
  kHold1 = 4,
  kHold2 = 8,
  kHold3 = 16,
  kStopper = 32
};
struct Chase {
  unsigned dark, lit;
};
constexpr Chase kChase[4] = {{kHold1 | kStopper, kStart | kCancel},
                             {kStart | kCancel, kHold1 | kStopper},
                             {kHold1 | kStopper, kHold2 | kHold3},
                             {kHold2 | kHold3, kHold1 | kStopper}};

}  // namespace

FeatureEntry::FeatureEntry(Machine& m)
    : feature_start(m.scheduler.add(
          "feature_start", 65, [this] { tick(); }, TimerRole::Sequence)),
      m_(m) {}

void FeatureEntry::tick() {
  MainBoard& b = m_.main;
  b.start.enabled = false;
  b.start.dark("startpic");
  b.nudges.nudges = 0;
  b.nudges.nudge_lamps_off();
  b.holds.dim_hold_lamps();
  b.holds.pair_holds = 0;
  b.holds.spin_in_armed = "false";
  b.holds.clear_holds();

  const int trail_pos = b.trail.trail_pos;
  // The counter is shared with the main board's feature lead-ins; one that
  // runs beside the hand-over can step it past 29, and the hand-over still
  // ends there rather than run on for ever.
  if (start_step >= 29) {
    feature_start.disable();
    start_step = 0;
    feature_flash_phase = 0;
    m_.board_mode = m_.win == 1.0f && trail_pos >= 9 ? "feature" : "hilo";
    m_.feature.open();
    return;
  }
  switch (start_step) {
    case 2:
      m_.play_sound("back.wav");
      if (trail_pos < 9) b.displayline.caption = "     YOU HAVE WON " + fixed(m_.win);
      // A full trail can overshoot FEATURE START (7 and a 3 make 10); it is
      // still a full trail and is announced as one.
      if (m_.win == 1.0f && trail_pos >= 9) b.displayline.caption = kFullTrail;
      if (m_.win == 15.0f) b.displayline.caption = kJackpot;
      break;
    case 15:
      b.displayline.caption = m_.win == 15.0f ? kRepeater : kStarting;
      break;
    default:
      break;
  }

  if (feature_flash_phase == 1) {
    b.trail.trail_lamps_on();
    b.trailheld.visible = false;
    b.toplogo.picture = "title2";
    b.picture1.picture = "nudge12345";
    b.nudgenow.light("nudgenowpic");
  } else if (feature_flash_phase == 3) {
    b.trail.trail_lamps_off();
    b.trailheld.visible = true;
    b.toplogo.picture = "title";
    b.picture1.picture = "nudge0";
    b.nudgenow.dark("nudgenowpic");
  }

  if (start_step >= 1 && start_step <= 28) {
    Chase c = kChase[(start_step - 1) % 4];
    if (start_step == 20) c.dark = kHold3;
    // Found once: the chase changes lamps on every tick of the hand-over.
    static const LampPair kStartPair("startpic");
    static const LampPair kCancelPair("cancelpic");
    static const LampPair kHoldPair("holdpic");
    static const LampPair kStopPair("stoppic");
    const auto lamps = [&](unsigned set, bool lit) {
      const auto face = [lit](Control& lamp, const LampPair& pair) {
        lit ? pair.light(lamp) : pair.darken(lamp);
      };
      if (set & kStart) face(b.start, kStartPair);
      if (set & kCancel) face(b.cancelbutton, kCancelPair);
      if (set & kHold1) face(b.hold1, kHoldPair);
      if (set & kHold2) face(b.hold2, kHoldPair);
      if (set & kHold3) face(b.hold3, kHoldPair);
      if (set & kStopper) face(b.stopper_button, kStopPair);
    };
    lamps(c.dark, false);
    lamps(c.lit, true);
  }

  start_step = static_cast<std::int16_t>(start_step + 1);
  feature_flash_phase =
      static_cast<std::int16_t>(feature_flash_phase >= 4 ? 1 : feature_flash_phase + 1);
}

void FeatureEntry::expose(NameTable& names) {
  names.add("start_step", &start_step);
  names.add("feature_flash_phase", &feature_flash_phase);
}

}  // namespace vx
