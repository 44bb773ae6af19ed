#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "desktop/session_driver.h"
#include "desktop/window_view.h"

namespace vxd {

// Steps the machine with real time: one precise single-shot timer aimed at
// the next due machine timer, so a 10 ms sequence ticks on time without the
// host counting ticks of its own. Repaints are coalesced to the screen's
// refresh through `changed`. Every input the windows forward comes through
// here, so it is recorded and followed by a repaint.
class QtDriver : public QObject, public InputSink {
  Q_OBJECT
 public:
  QtDriver(vx::Machine& machine, std::ostream* record, QObject* parent = nullptr);
  SessionDriver& session() { return session_; }
  // Starts the machine at virtual time 0; its clock stands still until
  // run_clock(), so the first window can be on screen before time moves.
  void start(std::uint32_t seed);
  // Virtual time 0 is now: the wall clock's time of day becomes the
  // machine's clock origin, so its whole-second pauses end on the wall
  // clock's seconds.
  void run_clock();

  void press(const std::string& control) override;
  void click(const std::string& window) override;
  void key(int code, bool auto_repeat) override;
  void type(const std::string& utf8) override;
  void close_box(const std::string& window) override;
  void menu(const std::string& item);
  void answer(vx::Answer a);
  void close();

 signals:
  void changed();
  void ended();

 private:
  void on_tick();
  void after_input();
  void schedule();
  void notify();
  QElapsedTimer clock_;
  SessionDriver session_;
  QTimer tick_;
  QTimer frame_;
};

}  // namespace vxd
