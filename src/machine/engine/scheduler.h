#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

using Millis = std::int64_t;

class Scheduler;

// A window timer on the virtual clock. Enabling an enabled timer changes
// nothing; enabling a disabled one starts a full interval from now. A new
// interval takes effect from the next tick, so a sequence can retime itself
// inside its own tick. An interval of 0 never fires, as a window timer does.
class Timer {
 public:
  Timer(Scheduler& scheduler, std::string name, int interval_ms, std::function<void()> tick,
        int order);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  bool enabled() const { return enabled_; }
  int interval() const { return interval_; }
  Millis due() const { return due_; }

  void enable();
  void disable();
  void set_enabled(bool on) { on ? enable() : disable(); }
  void set_interval(int ms);

 private:
  friend class Scheduler;
  Scheduler& scheduler_;
  std::string name_;
  int interval_;
  std::function<void()> tick_;
  int order_;
  bool enabled_ = false;
  Millis due_ = 0;
  std::uint64_t restarts_ = 0;  // bumped by every enable from disabled
};

// Owns every timer and the virtual millisecond clock. Due timers fire in
// due-time order; timers due at the same instant fire in registration order,
// never by address, so a replay is exact.
class Scheduler {
 public:
  Timer& add(std::string name, int interval_ms, std::function<void()> tick);
  Timer* find(const std::string& name);
  const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

  Millis now() const { return now_; }
  // The earliest due time of any enabled timer.
  std::optional<Millis> next_due() const;
  // Fires every timer due at or before t, in order, then sets the clock to t.
  void advance_to(Millis t);
  void advance(Millis ms) { advance_to(now_ + ms); }
  // Fires the next due timer only, moving the clock to its due time.
  bool step();
  // A pause that blocks the window: time passes inside a handler, nothing fires.
  void pause_until(Millis t);

 private:
  friend class Timer;
  Timer* earliest() const;
  void fire(Timer& timer);
  void activate(Timer& timer);
  void deactivate(Timer& timer);

  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<Timer*> active_;  // enabled timers with a nonzero interval
  Millis now_ = 0;
};

}  // namespace vx
