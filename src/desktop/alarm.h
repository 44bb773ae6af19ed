#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>

class QSocketNotifier;

namespace vxd {

// Nanoseconds on the monotonic clock, the one every alarm is set by.
std::int64_t monotonic_ns();

// Rings once at a moment on the monotonic clock, to within the kernel's
// timer slack. A QTimer counts whole milliseconds from the moment it is
// started, so anything aimed through one lands up to a millisecond late;
// a Linux timerfd takes the moment itself. Where no timerfd can be made,
// a precise QTimer rounded up to the millisecond stands in.
class Alarm : public QObject {
  Q_OBJECT
 public:
  explicit Alarm(QObject* parent = nullptr);
  ~Alarm() override;
  Alarm(const Alarm&) = delete;
  Alarm& operator=(const Alarm&) = delete;

  // Replaces any moment set before; a moment already past rings at once.
  void ring_at(std::int64_t monotonic);
  void cancel();
  bool armed() const { return armed_; }
  std::int64_t moment() const { return moment_; }

 signals:
  void rang();

 private:
  void on_ready();
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QTimer fallback_;
  bool armed_ = false;
  std::int64_t moment_ = 0;
};

}  // namespace vxd
