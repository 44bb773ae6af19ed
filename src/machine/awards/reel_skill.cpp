#include "machine/awards/reel_skill.h"

#include "machine/core/machine.h"

namespace vx {
namespace {
constexpr const char* kReelSkill = "      * REEL SKILL *";
constexpr const char* kNudgeReel2 = "    * NUDGE REEL 2 *";
}  // namespace

int previous_stop(int v) { return v > 1 && v <= 16 ? v - 1 : 16; }

ReelSkill::ReelSkill(Machine& m)
    : start_reelskill(m.scheduler.add(
          "start_reelskill", 200, [this] { lead_in_tick(); }, TimerRole::Sequence)),
      reelskill(m.scheduler.add(
          "reelskill", 25, [this] { stage1_tick(); }, TimerRole::Sequence)),
      reelskill2(m.scheduler.add(
          "reelskill2", 200, [this] { stage2_tick(); }, TimerRole::Sequence)),
      reelskill3(m.scheduler.add(
          "reelskill3", 200, [this] { stage3_tick(); }, TimerRole::Sequence)),
      m_(m) {}

void ReelSkill::lead_in_tick() {
  MainBoard& b = m_.main;
  std::int16_t& step = b.entry.start_step;
  b.start.enabled = false;
  if (step == 1) b.displayline.caption = kReelSkill;
  if (step == 8) {
    m_.play_sound("fastcash.wav");
    step = 1;
    start_reelskill.disable();
    reelskill.enable();
    b.stopper_button.enabled = false;
    // The hold buttons are the stop buttons now. A bad hold made in the play
    // before the board would still stand until the next paid start and take
    // every press as another bad hold, so the reels could never be stopped.
    b.holds.bad_hold = "false";
    b.holds.no_hold_mode = "false";
    return;
  }
  step = static_cast<std::int16_t>(step + 1);
}

// Reel 1 runs down the strip at 40 stops a second behind a blur, and the
// title flashes with it; the player may wait as long as they like.
void ReelSkill::stage1_tick() {
  MainBoard& b = m_.main;
  b.start.enabled = false;
  b.stopper_button.enabled = false;
  std::int16_t& step = b.play.spin_step;
  static const char* const kBlur[] = {"", "effect1", "effect2", "effect3", "effect4"};
  if (step >= 1 && step <= 4) {
    b.displayline.caption = step % 2 == 1 ? "" : kReelSkill;
    b.reel1.picture = kBlur[step];
  }
  m_.reel_pos[0] = static_cast<std::int16_t>(previous_stop(m_.reel_pos[0]));
  step = static_cast<std::int16_t>(step >= 4 ? 1 : step + 1);
}

// Reel 3 steps down one stop five times a second until hold 3 stops it.
void ReelSkill::stage2_tick() {
  MainBoard& b = m_.main;
  m_.play_sound("dong.wav");
  const int k = m_.reel_pos[2];
  const int v = previous_stop(k);
  b.reels.show_window(3, v);
  b.displayline.caption = k % 2 == 1 ? kReelSkill : "";
  m_.reel_pos[2] = static_cast<std::int16_t>(v);
}

// Every symbol is on the strip, so reel 2 finds the matching one within
// sixteen steps and the line is a three of a kind.
void ReelSkill::stage3_tick() {
  MainBoard& b = m_.main;
  const int k = m_.reel_pos[1];
  const int v = previous_stop(k);
  b.reels.show_window(2, v);
  if (kStrip[static_cast<std::size_t>(v)].number > 0)
    b.reel_number[1] = kStrip[static_cast<std::size_t>(v)].number;
  m_.play_sound("dong.wav");
  b.displayline.caption = k % 2 == 1 ? kNudgeReel2 : "";
  m_.reel_pos[1] = static_cast<std::int16_t>(v);
  if (m_.line_symbol[1] == m_.line_symbol[2]) {
    b.play.check_win();
    reelskill3.disable();
  }
}

}  // namespace vx
