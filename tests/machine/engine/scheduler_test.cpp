#include "machine/engine/scheduler.h"

#include <gtest/gtest.h>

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
