#include "machine/engine/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {
namespace {

struct Log {
  std::vector<std::string> fired;
  Scheduler s;
  Timer& add(const std::string& name, int ms) {
    return s.add(name, ms, [this, name] { fired.push_back(name + "@" + std::to_string(s.now())); });
  }
};

TEST(Scheduler, EnablingAnEnabledTimerKeepsItsPhase) {
  Log log;
  Timer& t = log.add("t", 40);
  t.enable();
  log.s.advance(30);
  t.enable();  // must not restart the interval
  log.s.advance(10);
  EXPECT_EQ(log.fired, (std::vector<std::string>{"t@40"}));
}

TEST(Scheduler, ReenablingADisabledTimerStartsAFullInterval) {
  Log log;
  Timer& t = log.add("t", 40);
  t.enable();
  log.s.advance(30);
  t.disable();
  t.enable();
  log.s.advance(39);
  EXPECT_TRUE(log.fired.empty());
  log.s.advance(1);
  EXPECT_EQ(log.fired, (std::vector<std::string>{"t@70"}));
}

TEST(Scheduler, NewIntervalAppliesFromTheNextTick) {
  Scheduler s;
  std::vector<Millis> at;
  Timer* self = nullptr;
  Timer& t = s.add("t", 10, [&] {
    at.push_back(s.now());
    self->set_interval(100);
  });
  self = &t;
  t.enable();
  s.advance(300);
  EXPECT_EQ(at, (std::vector<Millis>{10, 110, 210}));
}

TEST(Scheduler, TiesFireInRegistrationOrderAndCatchUpInTimeOrder) {
  Log log;
  Timer& b = log.add("b", 30);
  Timer& a = log.add("a", 20);
  a.enable();
  b.enable();
  log.s.advance(60);
  EXPECT_EQ(log.fired, (std::vector<std::string>{"a@20", "b@30", "a@40", "b@60", "a@60"}));
}

TEST(Scheduler, TimerEnabledByATickStartsFromThatTick) {
  Scheduler s;
  std::vector<std::string> fired;
  Timer* second = nullptr;
  Timer& first = s.add("first", 40, [&] {
    fired.push_back("first@" + std::to_string(s.now()));
    s.find("first")->disable();
    second->enable();
  });
  second = &s.add("second", 40, [&] { fired.push_back("second@" + std::to_string(s.now())); });
  first.enable();
  s.advance(100);
  EXPECT_EQ(fired, (std::vector<std::string>{"first@40", "second@80"}));
}

TEST(Scheduler, ZeroIntervalNeverFiresAndPauseFiresNothing) {
  Log log;
  Timer& z = log.add("z", 0);
  Timer& p = log.add("p", 50);
  z.enable();
  p.enable();
  log.s.pause_until(200);
  EXPECT_TRUE(log.fired.empty());
  EXPECT_EQ(log.s.now(), 200);
  log.s.advance(0);
  // The overdue tick fires once, not as a backlog.
  EXPECT_EQ(log.fired, (std::vector<std::string>{"p@200"}));
  log.s.advance(50);
  EXPECT_EQ(log.fired.back(), "p@250");
}

// The queue keeps only the timers that will fire, and keeps them its own
// way; at every step the timer that fires must be the one a search of every
// timer finds: the earliest due of those enabled with an interval, ties to
// the first added. Ticks start, stop and retime others at random, so that
// the queue grows past a block, shrinks, and moves its entries about.
TEST(Scheduler, EveryStepFiresTheEarliestOfAllRunningTimers) {
  Scheduler s;
  std::vector<Timer*> timers;
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  Timer* fired = nullptr;
  for (int i = 0; i < 24; ++i) {
    const int interval = static_cast<int>(next(4) == 0 ? 0 : 1 + next(90));
    timers.push_back(&s.add("t" + std::to_string(i), interval, [&, i] {
      fired = timers[static_cast<std::size_t>(i)];
      for (int k = 0; k < 3; ++k) {
        Timer& other = *timers[next(24)];
        switch (next(4)) {
          case 0:
            other.enable();
            break;
          case 1:
            other.disable();
            break;
          case 2:
            other.set_interval(static_cast<int>(next(3) == 0 ? 0 : 1 + next(90)));
            break;
          default:
            break;
        }
      }
    }));
  }
  for (int i = 0; i < 24; i += 2) timers[static_cast<std::size_t>(i)]->enable();
  std::size_t most_running = 0;
  for (int step = 0; step < 20000; ++step) {
    Timer* expected = nullptr;
    std::size_t running = 0;
    for (Timer* t : timers) {
      if (!t->enabled() || t->interval() <= 0) continue;
      ++running;
      if (!expected || t->due() < expected->due()) expected = t;
    }
    most_running = std::max(most_running, running);
    if (!expected) {
      EXPECT_FALSE(s.next_due().has_value());
      timers[next(24)]->set_interval(1 + static_cast<int>(next(50)));
      timers[next(24)]->enable();
      continue;
    }
    ASSERT_EQ(s.next_due(), expected->due()) << "step " << step;
    fired = nullptr;
    ASSERT_TRUE(s.step());
    ASSERT_EQ(fired, expected) << "step " << step << ": " << fired->name() << " for "
                               << expected->name();
  }
  EXPECT_GT(most_running, 12u) << "the run never filled more than a few blocks";
}

// A rule may hold a timer that its room adds later; until then the timer
// counts as stopped and starting it does nothing, and afterwards the link is
// the timer itself.
TEST(TimerLink, WaitsForItsTimerAndThenIsIt) {
  Log log;
  Timer& before = log.add("before", 10);
  TimerLink early(log.s, "before");
  TimerLink waiting(log.s, "later");
  EXPECT_EQ(early.get(), &before);
  EXPECT_FALSE(waiting.found());
  waiting.enable();  // nothing to start yet
  EXPECT_FALSE(waiting.running());
  log.s.advance(50);
  EXPECT_TRUE(log.fired.empty());

  Timer& later = log.add("later", 20);
  EXPECT_EQ(waiting.get(), &later);
  EXPECT_FALSE(waiting.running()) << "found, not started";
  waiting.enable();
  EXPECT_TRUE(later.enabled());
  EXPECT_TRUE(waiting.running());
  log.s.advance(20);
  EXPECT_EQ(log.fired, (std::vector<std::string>{"later@70"}));
  waiting.disable();
  EXPECT_FALSE(later.enabled());

  std::vector<std::string> held;
  for (const TimerLink* link : log.s.links()) held.push_back(link->name());
  EXPECT_EQ(held, (std::vector<std::string>{"before", "later"}));
  {
    TimerLink gone(log.s, "before");
    EXPECT_EQ(log.s.links().size(), 3u);
  }
  EXPECT_EQ(log.s.links().size(), 2u) << "a link leaves the list when it goes";
}

}  // namespace
}  // namespace vx
