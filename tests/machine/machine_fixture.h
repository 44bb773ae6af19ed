#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/core/machine.h"
#include "tools/script/recording_sound.h"

namespace vx::testing {

// A machine brought up as the program brings it up, past the splash, with
// every sound recorded and no files read or written.
struct MachineFixture : ::testing::Test {
  RecordingSound sound;
  Machine m{[this] {
    MachineServices s;
    s.sound = &sound;
    return s;
  }()};
  MainBoard& b = m.main;

  void SetUp() override {
    m.start();
    m.scheduler.advance(400);
    sound.take();
  }
  void draws(std::vector<int> v) { m.random.queue(std::move(v)); }
  void advance(Millis ms) { m.scheduler.advance(ms); }
  // Runs the clock until nothing but the idle cycles are left to run.
  void settle(Millis limit = 20000) {
    for (Millis t = 0; t < limit && b.play_running(); t += 10) advance(10);
  }
  void hold(int n) { b.holds.reel_held[n - 1] = "yes"; }
  void show(int n, int position) { b.reels.show_position(n, position); }
  std::vector<std::string> sounds() { return sound.take(); }
};

}  // namespace vx::testing
