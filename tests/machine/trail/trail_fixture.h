#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "machine/machine_fixture.h"

namespace vx::testing {

// A running main board with helpers that read and set the trail lamps.
struct TrailFixture : MachineFixture {
  Trail& t = b.trail;

  // The nine lamps bottom first, '#' lit and '.' unlit, read from the faces
  // the player sees: both colours must agree for a lamp to count either way.
  std::string lamps() const {
    std::string s;
    for (const Control& l : t.lamps) {
      if (l.backcolor == 255 && l.forecolor == 65535)
        s += '#';
      else if (l.backcolor == 192 && l.forecolor == 0)
        s += '.';
      else
        s += '?';
    }
    return s;
  }
  // Lamps 1..n lit and the rest out, with the trail standing at n.
  void trail_at(int n) {
    t.trail_lamps_off();
    t.light_lamps(n);
    t.trail_pos = static_cast<std::int16_t>(n);
    t.trail_target = static_cast<std::int16_t>(n);
  }
  bool played(const std::vector<std::string>& heard, const std::string& wav) const {
    return std::find(heard.begin(), heard.end(), "sound " + wav) != heard.end();
  }
  int count(const std::vector<std::string>& heard, const std::string& wav) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), "sound " + wav));
  }
  // The trail stopped on BONUS and the selection is under way (an ordinary
  // bonus, whose introduction has run to its end).
  void selecting() {
    trail_at(4);
    draws({1});
    t.bonus.award_trail_bonus();
    t.bonus.bonus_intro_step = 1;
    advance(900);
    ASSERT_TRUE(b.stopper.bonus_timer.enabled());
    sounds();
  }
  // One selection tick showing `kind`, then the stopper takes it; `then`
  // are the draws the kind itself takes.
  void take(int kind, std::vector<int> then = {}) {
    b.stopper.last_bonus_kind = 0;
    then.insert(then.begin(), kind);
    draws(then);
    advance(b.stopper.bonus_timer.interval());
    ASSERT_EQ(b.stopper.bonus_kind, kind);
    ASSERT_TRUE(m.press("stopper"));
  }
};

}  // namespace vx::testing
