#include "desktop/alarm.h"

#include <QSocketNotifier>
#include <algorithm>
#include <ctime>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace vxd {

std::int64_t monotonic_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

Alarm::Alarm(QObject* parent) : QObject(parent) {
#ifdef __linux__
  fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
#endif
  if (fd_ >= 0) {
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Alarm::on_ready);
  } else {
    fallback_.setSingleShot(true);
    fallback_.setTimerType(Qt::PreciseTimer);
    connect(&fallback_, &QTimer::timeout, this, &Alarm::on_ready);
  }
}

Alarm::~Alarm() {
#ifdef __linux__
  if (fd_ >= 0) {
    delete notifier_;
    ::close(fd_);
  }
#endif
}

void Alarm::ring_at(std::int64_t monotonic) {
  if (armed_ && moment_ == monotonic) return;
  armed_ = true;
  moment_ = monotonic;
#ifdef __linux__
  if (fd_ >= 0) {
    // A moment of zero would disarm the timer: the past rings at once anyway.
    const std::int64_t at = std::max<std::int64_t>(monotonic, 1);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr);
    return;
  }
#endif
  const std::int64_t wait = std::max<std::int64_t>(0, monotonic - monotonic_ns());
  fallback_.start(static_cast<int>(std::min<std::int64_t>((wait + 999'999) / 1'000'000, 600'000)));
}

void Alarm::cancel() {
  if (!armed_) return;
  armed_ = false;
#ifdef __linux__
  if (fd_ >= 0) {
    // Setting the timer also clears an expiry not yet read.
    const itimerspec off{};
    timerfd_settime(fd_, 0, &off, nullptr);
    return;
  }
#endif
  fallback_.stop();
}

void Alarm::on_ready() {
#ifdef __linux__
  if (fd_ >= 0) {
    std::uint64_t expirations = 0;
    // Nothing to read: the alarm was set again or cancelled after it rang.
    if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations) return;
  }
#endif
  if (!armed_) return;
  // The fallback timer counts whole milliseconds and may land early.
  if (fd_ < 0 && monotonic_ns() < moment_) {
    ring_at(moment_);
    return;
  }
  armed_ = false;
  emit rang();
}

}  // namespace vxd
