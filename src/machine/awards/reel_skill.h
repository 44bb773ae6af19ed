#pragma once

namespace vx {

class Machine;
class Timer;

// Reel Skill: reel 1 runs through the strip until the player stops it with
// hold 1, reel 3 steps down until hold 3 stops it; when the two match, reel 2
// steps on by itself until it matches too and the line is paid as a play's
// win. The stops themselves are the hold buttons' (they ask which stage runs).
class ReelSkill {
 public:
  explicit ReelSkill(Machine& m);

  Timer& start_reelskill;
  Timer& reelskill;
  Timer& reelskill2;
  Timer& reelskill3;

 private:
  void lead_in_tick();
  void stage1_tick();
  void stage2_tick();
  void stage3_tick();
  Machine& m_;
};

// The stop before `v` on the strip, as a nudge moves: 1 goes to 16. A
// position off the strip steps onto it at 16.
int previous_stop(int v);

}  // namespace vx
