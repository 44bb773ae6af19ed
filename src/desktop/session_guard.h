#pragma once
#include <QObject>
#include <QString>
#include <thread>

class QSocketNotifier;

namespace vx {
class FileStorage;
class Machine;
}  // namespace vx

namespace vxd {

// Keeps the session's meters however the session ends under the machine:
// SIGTERM, SIGINT or SIGHUP (a logout, a terminal closed, Ctrl-C), the
// session manager's quit, or a lost display. Each runs the shutdown's saving
// steps once, without a window, and ends the event loop; a signal during
// those steps changes nothing, as they finish first. One guard at a time.
class SessionGuard : public QObject {
  Q_OBJECT
 public:
  SessionGuard(vx::Machine& machine, vx::FileStorage& storage, QObject* parent = nullptr);
  ~SessionGuard() override;
  SessionGuard(const SessionGuard&) = delete;
  SessionGuard& operator=(const SessionGuard&) = delete;

  // What ended the session ("SIGTERM", "the session manager"); empty when
  // the player ended it, so a failure can still be shown to them.
  const QString& ended_by() const { return ended_by_; }

 private:
  void on_signal();
  void end(const QString& why);
  static void at_exit();

  vx::Machine& m_;
  vx::FileStorage& storage_;
  QSocketNotifier* notifier_ = nullptr;
  QString ended_by_;
  std::thread::id thread_;
};

}  // namespace vxd
