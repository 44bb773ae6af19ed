#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vx {

using Millis = std::int64_t;

class Scheduler;
class NameTable;
class TimerLink;

// Whether a timer runs part of a play's sequence: while any such timer runs,
// no new play may be offered.
enum class TimerRole { Plain, Sequence };

// A window timer on the virtual clock. Enabling an enabled timer changes
// nothing; enabling a disabled one starts a full interval from now. A new
// interval takes effect from the next tick, so a sequence can retime itself
// inside its own tick. An interval of 0 never fires, as a window timer does.
class Timer {
 public:
  Timer(Scheduler& scheduler, std::string name, int interval_ms, std::function<void()> tick,
        int order, TimerRole role);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  bool enabled() const { return enabled_; }
  int interval() const { return interval_; }
  Millis due() const { return due_; }
  TimerRole role() const { return role_; }

  void enable();
  void disable();
  void set_interval(int ms);

 private:
  friend class Scheduler;
  // Due time and registration order in one number, so that finding the next
  // timer to fire is one comparison a timer.
  // The due time is the key shifted down (by arithmetic shift, so a key of a
  // negative due time reads back as well).
  static constexpr int kOrderBits = 16;
  static constexpr std::int64_t kOrderSpan = std::int64_t{1} << kOrderBits;
  void set_due(Millis due);
  // What a step reads and writes comes first, in one cache line.
  Millis due_ = 0;
  std::int64_t key_ = 0;
  std::uint64_t restarts_ = 0;  // bumped by every enable from disabled
  int interval_;
  int order_;
  bool enabled_ = false;
  // Where the timer's key stands in the scheduler's queue, or -1 when it is
  // not there: it is there while enabled with an interval above 0.
  int slot_ = -1;
  TimerRole role_;
  std::function<void()> tick_;
  Scheduler& scheduler_;
  std::string name_;
};

// Owns every timer and the virtual millisecond clock. Due timers fire in
// due-time order; timers due at the same instant fire in registration order,
// never by address, so a replay is exact.
class Scheduler {
 public:
  // With a name table, every timer's `.enabled`, `.interval` and `.due` are
  // registered the moment it is added.
  explicit Scheduler(NameTable* names = nullptr) : names_(names), keys_(8, kNoKey) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // A second timer of the same name would hide the first from every script
  // and rule that looks it up, so that is refused with std::logic_error.
  Timer& add(std::string name, int interval_ms, std::function<void()> tick,
             TimerRole role = TimerRole::Plain);
  Timer* find(const std::string& name) const;
  // Every link a rule holds, found or still waiting for its timer.
  const std::vector<TimerLink*>& links() const { return links_; }
  // Any timer of a play's sequence enabled (an interval of 0 counts too: it
  // stands ready to run on).
  bool sequence_running() const { return sequences_enabled_ > 0; }
  // Told whenever a timer starts (enabled from disabled): lets a simulator
  // count which sequences a run reaches without the rules knowing about it.
  void on_enable(std::function<void(const Timer&)> observer) { on_enable_ = std::move(observer); }
  const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

  Millis now() const { return now_; }
  // The earliest due time of any enabled timer.
  std::optional<Millis> next_due() const {
    if (queued_ == 0) return std::nullopt;
    return earliest_key() >> Timer::kOrderBits;
  }
  // Fires every timer due at or before t, in order, then sets the clock to t.
  void advance_to(Millis t);
  void advance(Millis ms) { advance_to(now_ + ms); }
  // Fires the next due timer only, moving the clock to its due time.
  bool step() {
    if (queued_ == 0) return false;
    fire(earliest_timer());
    return true;
  }
  // A pause that blocks the window: time passes inside a handler, nothing fires.
  void pause_until(Millis t);

 private:
  friend class Timer;
  friend class TimerLink;
  void fire(Timer& timer);
  void activate(Timer& timer);
  void deactivate(Timer& timer);
  std::int64_t earliest_key() const {
    if (!earliest_known_) find_earliest();
    return earliest_key_;
  }
  Timer& earliest_timer() const {
    // The order part of the key is the timer's place in timers_.
    return *timers_[static_cast<std::size_t>(earliest_key() & (Timer::kOrderSpan - 1))];
  }
  void find_earliest() const;

  void expose(Timer& timer);

  NameTable* names_;
  std::function<void(const Timer&)> on_enable_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::unordered_map<std::string, Timer*> by_name_;
  // The keys of the timers that will fire, in no order, the unused end
  // filled with the largest key: the earliest is found by one pass of
  // comparisons with no branch to mispredict, which beats keeping them in
  // order when a step moves one timer among a handful. Eight at least, and
  // grown in blocks of four so that the pass always runs whole blocks.
  static constexpr std::int64_t kNoKey = INT64_MAX;
  std::vector<std::int64_t> keys_;
  int queued_ = 0;
  mutable std::int64_t earliest_key_ = kNoKey;
  mutable bool earliest_known_ = true;
  std::vector<TimerLink*> links_;  // enabled timers with a nonzero interval
  Millis now_ = 0;
  // Kept by enable and disable: asked before every play, it must not walk
  // every timer of every window.
  int sequences_enabled_ = 0;
};

// A rule's hold on a timer that another room adds, found by name once: at
// once when the timer exists, or the moment its room adds it. Until then it
// counts as not running, and enabling or disabling it does nothing.
class TimerLink {
 public:
  TimerLink(Scheduler& scheduler, std::string name);
  ~TimerLink();
  TimerLink(const TimerLink&) = delete;
  TimerLink& operator=(const TimerLink&) = delete;

  const std::string& name() const { return name_; }
  Timer* get() const { return timer_; }
  bool found() const { return timer_ != nullptr; }
  bool running() const { return timer_ != nullptr && timer_->enabled(); }
  void enable() const {
    if (timer_) timer_->enable();
  }
  void disable() const {
    if (timer_) timer_->disable();
  }

 private:
  friend class Scheduler;
  Scheduler& scheduler_;
  std::string name_;
  Timer* timer_ = nullptr;
};

}  // namespace vx
