#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "machine/machine_fixture.h"

namespace vx::testing {

// The feature board opened as the hand-over opens it, in either mode, with
// the load's dice chosen and nothing lucky.
struct BoardFixture : MachineFixture {
  FeatureBoard& f = m.feature;

  // The gamble for `win` with the dice showing `dice`.
  void open_gamble(float win, int dice = 3) {
    m.win = win;
    m.board_mode = "hilo";
    m.payout_pct = 50.0f;
    draws({dice, 1});  // the load's dice and its lucky-board draw
    f.open();
    sounds();
  }
  // The dice game from a full trail, the opening run over: the player on
  // square 1 with start and the three prize buttons on.
  void open_dice_game() {
    m.win = 1.0f;
    m.board_mode = "feature";
    m.payout_pct = 50.0f;
    draws({3, 1});
    f.open();
    advance(24 * 30);
    sounds();
  }
  // How long the next spin of the dice lasts: thirteen ticks, and one more
  // for the first spin after start, which finds its counter at 0.
  Millis spin_ms() const { return 35 * (f.spin_tick == 0 ? 14 : 13); }
  // Makes a call; the throw that settles it is `dice`.
  void call(bool hi, int dice) {
    const Millis spin = spin_ms();
    draws({dice});
    ASSERT_TRUE(m.press(hi ? "feature.hibutton" : "feature.lobutton"));
    advance(spin);
  }
  // Throws the dice in the dice game; the light then starts to move.
  void throw_dice(std::vector<int> tries) {
    const Millis spin = spin_ms();
    draws(std::move(tries));
    ASSERT_TRUE(m.press("feature.startbutton"));
    advance(spin);
  }

  // The cash rungs bottom first, '#' lit and '.' unlit.
  std::string cash_rungs() const {
    std::string s;
    for (int n = 1; n <= 10; ++n) s += f.cash_lit(n) ? '#' : '.';
    return s;
  }
  std::string feature_rungs() {
    std::string s;
    for (int n = 1; n <= 10; ++n) s += f.feature_rung(n).backcolor == 0xFF8080 ? '#' : '.';
    return s;
  }
  // Squares 1..24, '#' lit and '.' dark.
  std::string squares() {
    std::string s;
    for (int n = 1; n <= 24; ++n)
      s += f.square(n).picture == "boxlight" + std::to_string(n) ? '#' : '.';
    return s;
  }
  // Start and the three take buttons, '1' enabled and '0' not.
  std::string play_buttons() const {
    std::string s;
    for (const Control* b : {&f.startbutton, &f.featurebutton, &f.cashbutton, &f.shotbutton})
      s += b->enabled ? '1' : '0';
    return s;
  }
  const std::string& line() const { return f.displayline.caption; }
  static int count(const std::vector<std::string>& heard, const std::string& wav) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), "sound " + wav));
  }
  // Runs the clock until the board has closed, at most `limit` ms.
  Millis run_until_closed(Millis limit = 20000) {
    Millis t = 0;
    for (; t < limit && f.window.loaded; t += 10) advance(10);
    return t;
  }
};

}  // namespace vx::testing
