#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "machine/machine_fixture.h"

namespace vx::testing {

// The feature board open in the dice game, the opening run over, the player
// on square 1 with start and the three prize buttons on, and nothing lucky.
struct DiceGameFixture : MachineFixture {
  FeatureBoard& f = m.feature;
  BoardSquares& ring = f.ring;
  BoardFeatures& features = f.features;

  void SetUp() override {
    MachineFixture::SetUp();
    m.board_mode = "feature";
    m.win = 1.0f;
    m.payout_pct = 50.0f;
    draws({3, 1});  // the load's dice and its lucky-board draw
    f.open();
    advance(1000);  // the opening run, where there is one
    m.random.queue({});
    f.board_pos = 1;
    for (Control* b : four()) b->enabled = true;
    f.stopfeature.enabled = false;
    m.award = "";
    sounds();
  }

  std::vector<Control*> four() {
    return {&f.startbutton, &f.featurebutton, &f.cashbutton, &f.shotbutton};
  }
  // Each of the four buttons: '1' enabled, '0' disabled.
  std::string four_enabled() {
    std::string s;
    for (Control* b : four()) s += b->enabled ? '1' : '0';
    return s;
  }
  void land(int square) {
    f.board_pos = static_cast<std::int16_t>(square);
    ring.land_on_square();
  }
  void hold_extra_life() { f.el.visible = true; }
  // The cash rungs bottom first, '#' lit and '.' unlit; 'x' marks a rung
  // knocked out of the shots game (disabled).
  std::string cash_rungs() {
    std::string s;
    for (int n = 1; n <= 10; ++n) s += !f.cash_rung(n).enabled ? 'x' : f.cash_lit(n) ? '#' : '.';
    return s;
  }
  std::string feature_rungs() {
    std::string s;
    for (int n = 1; n <= 10; ++n) s += f.feature_rung(n).backcolor == 0xFF8080 ? '#' : '.';
    return s;
  }
  // The outcome labels 1..8, 'R' in red and '-' normal.
  std::string labels() {
    std::string s;
    for (Control* c : f.outcome_labels)
      s += c->forecolor == 0x0000FF ? 'R' : c->forecolor == 0xFFFFC0 ? '-' : '?';
    return s;
  }
  static bool played(const std::vector<std::string>& heard, const std::string& wav) {
    return std::find(heard.begin(), heard.end(), "sound " + wav) != heard.end();
  }
  static int count(const std::vector<std::string>& heard, const std::string& wav) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), "sound " + wav));
  }
  const std::string& line() const { return f.displayline.caption; }
};

}  // namespace vx::testing
