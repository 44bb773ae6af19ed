#include "desktop/qt_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <algorithm>

namespace vxd {

namespace {

constexpr std::int64_t kMs = 1'000'000;

std::int64_t refresh_period_ns() {
  qreal hz = 60.0;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (const QScreen* s = QGuiApplication::primaryScreen()) hz = s->refreshRate();
  if (!(hz >= 24.0 && hz <= 500.0)) hz = 60.0;
  return static_cast<std::int64_t>(1e9 / hz);
}

}  // namespace

QtDriver::QtDriver(vx::Machine& machine, std::ostream* record, QObject* parent)
    : QObject(parent),
      frame_ns_(refresh_period_ns()),
      session_(
          machine, [this] { return virtual_now(); }, record) {
  session_.hold_unseen_frames(true);
  connect(&tick_, &Alarm::rang, this, [this] {
    emit ticked(tick_.moment() - start_ns_, elapsed_ns());
    on_tick();
  });
  connect(&frame_, &Alarm::rang, this, &QtDriver::show_frame);
}

std::int64_t QtDriver::elapsed_ns() const {
  return start_ns_ == 0 ? 0 : monotonic_ns() - start_ns_;
}

vx::Millis QtDriver::virtual_now() const {
  if (start_ns_ == 0) return 0;
  return std::max<std::int64_t>(0, elapsed_ns() - lag_ns_) / kMs;
}

void QtDriver::start(std::uint32_t seed) {
  session_.start(seed);
  emit changed();
}

void QtDriver::run_clock() {
  if (clock_running()) return;
  const std::int64_t now = monotonic_ns();
  start_ns_ =
      clock_start_ns_ == 0 ? now : std::clamp(clock_start_ns_, now - kMaxClockStartAgo, now);
  constexpr vx::Millis kDay = 24 * 60 * 60 * 1000;
  const vx::Millis ago = (now - start_ns_) / kMs;
  session_.set_clock_origin((QTime::currentTime().msecsSinceStartOfDay() - ago + kDay) % kDay);
  schedule();
}

void QtDriver::on_tick() {
  session_.catch_up();
  notify();
  schedule();
}

void QtDriver::press(const std::string& control) {
  session_.press(control);
  after_input();
}

void QtDriver::click(const std::string& window) {
  session_.click(window);
  after_input();
}

void QtDriver::key(int code, bool auto_repeat) {
  session_.key(code, auto_repeat);
  after_input();
}

void QtDriver::type(const std::string& utf8) {
  session_.type(utf8);
  after_input();
}

void QtDriver::close_box(const std::string& window) {
  session_.close_window(window);
  after_input();
}

void QtDriver::menu(const std::string& item) {
  session_.menu(item);
  after_input();
}

void QtDriver::answer(vx::Answer a) {
  session_.answer(a);
  after_input();
}

void QtDriver::close() {
  session_.close();
  after_input();
}

void QtDriver::after_input() {
  notify();
  schedule();
}

void QtDriver::notify() {
  if (session_.machine().ended()) {
    tick_.cancel();
    frame_.cancel();
    emit changed();
    emit ended();
    return;
  }
  if (frame_.armed()) return;
  const std::int64_t now = monotonic_ns();
  const std::int64_t next = last_frame_ns_ + frame_ns_;
  if (last_frame_ns_ == 0 || now >= next)
    show_frame();
  else
    frame_.ring_at(next);
}

void QtDriver::show_frame() {
  frame_.cancel();
  last_frame_ns_ = monotonic_ns();
  emit changed();
  // The windows paint now what the frame changed, rather than on the event
  // loop's next round, so the frame is on screen before the clock moves on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  session_.frame_shown();
  if (!session_.held() || session_.machine().ended()) return;
  // The clock stood still at the frame just shown; the next tick, already
  // due by real time, runs now and the clock goes on from it.
  if (const auto due = session_.machine().scheduler.next_due())
    lag_ns_ = std::max(lag_ns_, elapsed_ns() - *due * kMs);
  on_tick();
}

void QtDriver::schedule() {
  vx::Machine& m = session_.machine();
  if (m.ended() || !clock_running() || session_.held()) {
    tick_.cancel();
    return;
  }
  const auto due = m.scheduler.next_due();
  if (!due) {
    tick_.cancel();
    return;
  }
  // After a blocking pause the machine's clock runs ahead of real time;
  // nothing ticks until real time has caught up, while the windows paint on.
  const vx::Millis at = std::max(*due, m.scheduler.now());
  tick_.ring_at(start_ns_ + lag_ns_ + at * kMs);
}

}  // namespace vxd
