#pragma once
#include <QObject>
#include <cstdint>

#include "desktop/alarm.h"
#include "desktop/session_driver.h"
#include "desktop/window_view.h"

namespace vxd {

// Steps the machine with real time: one alarm aimed at the next due machine
// timer, to the microsecond, so a 10 ms sequence ticks on time without the
// host counting ticks of its own. After a change the windows follow the
// machine through `changed`: at once when no frame was shown in the last
// frame's time, else at the next frame, so many machine ticks between two
// frames paint once. A frame of a typed animation is never overwritten
// before it was shown: the machine's clock waits for it. Every input the
// windows forward comes through here, so it is recorded and followed by a
// repaint.
class QtDriver : public QObject, public InputSink {
  Q_OBJECT
 public:
  QtDriver(vx::Machine& machine, std::ostream* record, QObject* parent = nullptr);
  SessionDriver& session() { return session_; }
  // Starts the machine at virtual time 0; its clock stands still until
  // run_clock(), so the first window can be on screen before time moves.
  void start(std::uint32_t seed);
  // Virtual time 0 is now, or the moment set_clock_start() gave: the wall
  // clock's time of day then becomes the machine's clock origin, so its
  // whole-second pauses end on the wall clock's seconds.
  void run_clock();
  // The monotonic moment (monotonic_ns()) the clock is to count from when it
  // runs, such as the program's start, so that the splash's ticks count from
  // there rather than from when its banner was painted. At most
  // kMaxClockStartAgo before run_clock(): a start slow to show its banner
  // still shows it for most of its time.
  void set_clock_start(std::int64_t monotonic_ns) { clock_start_ns_ = monotonic_ns; }
  static constexpr std::int64_t kMaxClockStartAgo = 100'000'000;
  bool clock_running() const { return start_ns_ != 0; }
  // Real nanoseconds since run_clock(); 0 before it.
  std::int64_t elapsed_ns() const;
  // How far the machine's clock was held back behind real time so that
  // every frame of an animation was shown.
  std::int64_t held_back_ns() const { return lag_ns_; }
  // The shortest time between two frames; the screen's refresh period
  // unless set.
  void set_frame_interval_ns(std::int64_t ns) { frame_ns_ = ns; }

  void press(const std::string& control) override;
  void click(const std::string& window) override;
  void key(int code, bool auto_repeat) override;
  void type(const std::string& utf8) override;
  void close_box(const std::string& window) override;
  void menu(const std::string& item);
  void answer(vx::Answer a);
  void close();

 signals:
  // A frame: the windows follow the machine now.
  void changed();
  void ended();
  // For measurements: a tick aimed at due_ns ran at ran_ns (both as
  // elapsed_ns()).
  void ticked(std::int64_t due_ns, std::int64_t ran_ns);

 private:
  void on_tick();
  void after_input();
  void schedule();
  void notify();
  void show_frame();
  // The machine's virtual milliseconds that real time has reached.
  vx::Millis virtual_now() const;
  std::int64_t start_ns_ = 0;
  std::int64_t clock_start_ns_ = 0;
  // Real time the machine's clock was held back, so virtual = real - lag.
  std::int64_t lag_ns_ = 0;
  std::int64_t frame_ns_;
  std::int64_t last_frame_ns_ = 0;
  SessionDriver session_;
  Alarm tick_;
  Alarm frame_;
};

}  // namespace vxd
