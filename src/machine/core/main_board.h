#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "machine/awards/feature_spins.h"
#include "machine/awards/nudges.h"
#include "machine/awards/reel_skill.h"
#include "machine/awards/repeat_chance.h"
#include "machine/awards/rollem.h"
#include "machine/awards/spin_in.h"
#include "machine/core/bank.h"
#include "machine/core/feature_results.h"
#include "machine/core/holds.h"
#include "machine/core/keys.h"
#include "machine/core/meters.h"
#include "machine/core/play_cycle.h"
#include "machine/core/reels.h"
#include "machine/engine/flag.h"
#include "machine/presentation/animations.h"
#include "machine/presentation/attract.h"
#include "machine/presentation/controls.h"
#include "machine/presentation/lamp_flash.h"
#include "machine/trail/feature_entry.h"
#include "machine/trail/stopper.h"
#include "machine/trail/trail.h"

namespace vx {

class Machine;
class NameTable;

// The main board window: its controls, the variables it owns and the
// components that run its sequences. Components reach each other through it.
class MainBoard : public WindowInput {
 public:
  explicit MainBoard(Machine& m);
  MainBoard(const MainBoard&) = delete;
  MainBoard& operator=(const MainBoard&) = delete;

  Control& reel(int n) { return n == 1 ? reel1 : n == 2 ? reel2 : reel3; }
  Control& hold(int n) { return n == 1 ? hold1 : n == 2 ? hold2 : hold3; }

  bool press(Control& control) override;
  void key_down(int code) override;
  // Back from another window: the hand-over's counters restart and the
  // money line returns.
  void activated() override;
  void new_game();
  // The counters whose sequences begin at step 1 after the board loads.
  void set_first_steps();
  void expose(NameTable& names);

  // Whether anything of the last play still runs: a spin, a count, nudges, a
  // bonus, a trail game or a hand-over (every timer added as a sequence).
  bool play_running() const;
  // The one gate for a new play. A sequence that has ended asks for start
  // with its own rule (`wanted`); start is enabled only when that rule holds
  // and nothing of the play still runs, since some endings come while
  // another part of the same play (a count, a hand-over) is under way.
  // Returns whether start was enabled.
  bool offer_start(bool wanted = true);

  Window window{"main"};
  Control displayline{ControlKind::DisplayLine, "displayline"};
  Control start{ControlKind::LampButton, "start"};
  Control hold1{ControlKind::LampButton, "hold1"};
  Control hold2{ControlKind::LampButton, "hold2"};
  Control hold3{ControlKind::LampButton, "hold3"};
  Control cancelbutton{ControlKind::LampButton, "cancelbutton"};
  Control stopper_button{ControlKind::LampButton, "stopper"};
  Control transfer{ControlKind::LampButton, "transfer"};
  Control reel1{ControlKind::PictureBox, "reel1"};
  Control reel2{ControlKind::PictureBox, "reel2"};
  Control reel3{ControlKind::PictureBox, "reel3"};
  Control toplogo{ControlKind::PictureBox, "toplogo"};
  Control picture1{ControlKind::PictureBox, "picture1"};
  Control nudgenow{ControlKind::PictureBox, "nudgenow"};
  Control trailheld{ControlKind::PictureBox, "trailheld"};
  Control picture9{ControlKind::PictureBox, "Picture9"};
  Control picture10{ControlKind::PictureBox, "Picture10"};
  Control picture11{ControlKind::PictureBox, "Picture11"};

  float credits = 0;
  std::int16_t reel_number[3] = {0, 0, 0};
  YesNo trail_busy = "no";
  float winstreak_total = 0;
  std::string background;

  Meters meters;
  Reels reels;
  Holds holds;
  Bank bank;
  PlayCycle play;
  LampFlash flash;
  Nudges nudges;
  SpinIn spin_in;
  Animations animations;
  Attract attract;
  Trail trail;
  Stopper stopper;
  FeatureEntry entry;
  FeatureResults results;
  FeatureSpins spins;
  RepeatChance repeat;
  ReelSkill reel_skill;
  Rollem roll_em;

 private:
  Machine& m_;
};

}  // namespace vx
