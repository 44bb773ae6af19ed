#include "machine/engine/scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "machine/engine/name_table.h"

namespace vx {

Timer::Timer(Scheduler& scheduler, std::string name, int interval_ms, std::function<void()> tick,
             int order, TimerRole role)
    : interval_(interval_ms),
      order_(order),
      role_(role),
      tick_(std::move(tick)),
      scheduler_(scheduler),
      name_(std::move(name)) {}

void Timer::enable() {
  if (enabled_) return;
  enabled_ = true;
  if (role_ == TimerRole::Sequence) ++scheduler_.sequences_enabled_;
  ++restarts_;
  set_due(scheduler_.now() + interval_);
  if (interval_ > 0) scheduler_.activate(*this);
  if (scheduler_.on_enable_) scheduler_.on_enable_(*this);
}

void Timer::set_due(Millis due) {
  due_ = due;
  key_ = due * kOrderSpan + order_;
  if (slot_ >= 0) {
    scheduler_.keys_[static_cast<std::size_t>(slot_)] = key_;
    scheduler_.earliest_known_ = false;
  }
}

void Timer::disable() {
  if (!enabled_) return;
  enabled_ = false;
  if (role_ == TimerRole::Sequence) --scheduler_.sequences_enabled_;
  scheduler_.deactivate(*this);
}

void Timer::set_interval(int ms) {
  if (ms == interval_) return;
  const bool was_firing = interval_ > 0;
  interval_ = ms;
  if (!enabled_) return;
  // A timer woken from interval 0 starts a full interval from now; a running
  // one keeps its pending tick and uses the new interval after it.
  if (!was_firing && ms > 0) {
    set_due(scheduler_.now() + ms);
    scheduler_.activate(*this);
  } else if (was_firing && ms <= 0) {
    scheduler_.deactivate(*this);
  }
}

Timer& Scheduler::add(std::string name, int interval_ms, std::function<void()> tick,
                      TimerRole role) {
  if (by_name_.count(name)) throw std::logic_error("timer added twice: " + name);
  if (timers_.size() >= static_cast<std::size_t>(Timer::kOrderSpan))
    throw std::logic_error("too many timers: " + name);
  timers_.push_back(std::make_unique<Timer>(*this, std::move(name), interval_ms, std::move(tick),
                                            static_cast<int>(timers_.size()), role));
  Timer& timer = *timers_.back();
  by_name_.emplace(timer.name(), &timer);
  if (names_) expose(timer);
  for (TimerLink* link : links_)
    if (!link->timer_ && link->name_ == timer.name()) link->timer_ = &timer;
  return timer;
}

TimerLink::TimerLink(Scheduler& scheduler, std::string name)
    : scheduler_(scheduler), name_(std::move(name)), timer_(scheduler.find(name_)) {
  scheduler_.links_.push_back(this);
}

TimerLink::~TimerLink() {
  auto& links = scheduler_.links_;
  links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

Timer* Scheduler::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

void Scheduler::expose(Timer& timer) {
  Timer* t = &timer;
  names_->add(t->name() + ".enabled",
              NameTable::Custom{[t] { return std::string(t->enabled() ? "true" : "false"); },
                                [t](std::string_view v) {
                                  if (v == "true")
                                    t->enable();
                                  else if (v == "false")
                                    t->disable();
                                  else
                                    return false;
                                  return true;
                                }});
  names_->add(t->name() + ".interval",
              NameTable::Custom{[t] { return std::to_string(t->interval()); },
                                [t](std::string_view v) {
                                  auto ms = NameTable::parse_int16(v);
                                  if (!ms || *ms < 0) return false;
                                  t->set_interval(*ms);
                                  return true;
                                }});
  // Read only: when the timer ticks next, for scripts and bug reports.
  names_->add(t->name() + ".due", NameTable::Custom{[t] {
                                                      return t->enabled() && t->interval() > 0
                                                                 ? std::to_string(t->due())
                                                                 : std::string();
                                                    },
                                                    {}});
}

void Scheduler::activate(Timer& timer) {
  earliest_known_ = false;
  if (timer.slot_ >= 0) {
    keys_[static_cast<std::size_t>(timer.slot_)] = timer.key_;
    return;
  }
  if (static_cast<std::size_t>(queued_) == keys_.size()) keys_.resize(keys_.size() + 4, kNoKey);
  timer.slot_ = queued_++;
  keys_[static_cast<std::size_t>(timer.slot_)] = timer.key_;
}

void Scheduler::deactivate(Timer& timer) {
  if (timer.slot_ < 0) return;
  earliest_known_ = false;
  // The last key fills the gap; the timer it belongs to is found by its order.
  const auto last = static_cast<std::size_t>(--queued_);
  const std::int64_t moved = keys_[last];
  keys_[static_cast<std::size_t>(timer.slot_)] = moved;
  timers_[static_cast<std::size_t>(moved & (Timer::kOrderSpan - 1))]->slot_ = timer.slot_;
  keys_[last] = kNoKey;
  timer.slot_ = -1;
}

void Scheduler::find_earliest() const {
  const std::int64_t* key = keys_.data();
  const auto lower = [](std::int64_t a, std::int64_t b) { return a < b ? a : b; };
  // Rarely more than six run at once: the first eight are taken in one go.
  std::int64_t a = lower(lower(key[0], key[1]), lower(key[2], key[3]));
  std::int64_t b = lower(lower(key[4], key[5]), lower(key[6], key[7]));
  if (queued_ > 8) {
    // Whole blocks of four up to the last queued key; the rest are all kNoKey.
    const std::int64_t* const end = key + ((queued_ + 3) & ~3);
    for (key += 8; key != end; key += 4) {
      a = lower(a, lower(key[0], key[1]));
      b = lower(b, lower(key[2], key[3]));
    }
  }
  earliest_key_ = lower(a, b);
  earliest_known_ = true;
}

void Scheduler::fire(Timer& timer) {
  // A pause inside an earlier handler may have carried the clock past this
  // due time; the clock never runs backwards.
  now_ = std::max(now_, timer.due_);
  const Millis fired_at = timer.due_;
  const std::uint64_t restarts = timer.restarts_;
  timer.tick_();
  // Restarted inside its own tick: the restart already set the next due time.
  if (timer.enabled_ && timer.restarts_ == restarts && timer.interval_ > 0) {
    Millis next = fired_at + timer.interval_;
    // A tick made late by a blocking pause leaves no backlog behind it.
    if (next <= now_) next = now_ + timer.interval_;
    timer.set_due(next);
  }
}

void Scheduler::advance_to(Millis t) {
  while (queued_ > 0 && (earliest_key() >> Timer::kOrderBits) <= t) fire(earliest_timer());
  now_ = std::max(now_, t);
}

void Scheduler::pause_until(Millis t) { now_ = std::max(now_, t); }

}  // namespace vx
