#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "desktop/session_driver.h"

namespace vxd {

// Steps the machine with real time: one precise single-shot timer aimed at
// the next due machine timer, so a 10 ms sequence ticks on time without the
// host counting ticks of its own. Repaints are coalesced to the screen's
// refresh through `changed`.
class QtDriver : public QObject {
  Q_OBJECT
 public:
  QtDriver(vx::Machine& machine, std::ostream* record, QObject* parent = nullptr);
  SessionDriver& session() { return session_; }
  // Starts the machine at virtual time 0; its clock stands still until
  // run_clock(), so the first window can be on screen before time moves.
  void start(std::uint32_t seed);
  void run_clock();
  // Call after every input the windows forwarded.
  void after_input();

 signals:
  void changed();
  void ended();

 private:
  void on_tick();
  void schedule();
  void notify();
  QElapsedTimer clock_;
  SessionDriver session_;
  QTimer tick_;
  QTimer frame_;
};

}  // namespace vxd
