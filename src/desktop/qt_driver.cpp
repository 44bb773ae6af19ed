#include "desktop/qt_driver.h"

#include <QTime>
#include <algorithm>

namespace vxd {

QtDriver::QtDriver(vx::Machine& machine, std::ostream* record, QObject* parent)
    : QObject(parent),
      session_(
          machine, [this] { return clock_.isValid() ? clock_.elapsed() : 0; }, record) {
  tick_.setSingleShot(true);
  tick_.setTimerType(Qt::PreciseTimer);
  connect(&tick_, &QTimer::timeout, this, &QtDriver::on_tick);
  // About one screen refresh: many machine ticks between two frames paint once.
  frame_.setSingleShot(true);
  frame_.setInterval(15);
  connect(&frame_, &QTimer::timeout, this, &QtDriver::changed);
}

void QtDriver::start(std::uint32_t seed) {
  session_.start(seed);
  emit changed();
}

void QtDriver::run_clock() {
  if (clock_.isValid()) return;
  session_.set_clock_origin(QTime::currentTime().msecsSinceStartOfDay());
  clock_.start();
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
    tick_.stop();
    emit changed();
    emit ended();
    return;
  }
  if (!frame_.isActive()) frame_.start();
}

void QtDriver::schedule() {
  vx::Machine& m = session_.machine();
  if (m.ended() || !clock_.isValid()) return;
  const auto due = m.scheduler.next_due();
  if (!due) {
    tick_.stop();
    return;
  }
  // After a blocking pause the machine's clock runs ahead of real time;
  // nothing ticks until real time has caught up, while the windows paint on.
  const vx::Millis at = std::max(*due, m.scheduler.now());
  const qint64 wait = std::max<qint64>(0, at - clock_.elapsed());
  tick_.start(static_cast<int>(std::min<qint64>(wait, 60000)));
}

}  // namespace vxd
