#include "desktop/session_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "machine/core/machine.h"
#include "machine/engine/storage.h"

namespace vxd {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may do almost nothing safely: it hands the signal's
// number to the event loop through a pipe, and the loop does the rest.
int g_pipe[2] = {-1, -1};
struct sigaction g_before[3];
SessionGuard* g_guard = nullptr;
bool g_at_exit_registered = false;

void on_signal_raw(int signo) {
  const int saved = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

QString signal_name(int signo) {
  switch (signo) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return QString("signal %1").arg(signo);
  }
}

void report_unsaved(const vx::FileStorage& storage) {
  for (const std::string& file : storage.unsaved())
    std::cerr << "vaultrex: could not save " << file << "\n";
}

}  // namespace

SessionGuard::SessionGuard(vx::Machine& machine, vx::FileStorage& storage, QObject* parent)
    : QObject(parent), m_(machine), storage_(storage), thread_(std::this_thread::get_id()) {
  g_guard = this;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionGuard::on_signal);
    struct sigaction action {};
    action.sa_handler = on_signal_raw;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &g_before[i]);
  }
  // The session manager asks before the session ends; nothing may wait for
  // the player then, so the machine ends there and then.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
      manager.setRestartHint(QSessionManager::RestartNever);
      end("the session manager");
    });
  }
  // Whatever else ends the event loop first.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
    if (!m_.ended()) end("the application's quit");
  });
  // A lost display ends the program with exit() from inside the event loop;
  // the machine is still whole then, as main() has not returned.
  if (!g_at_exit_registered) {
    std::atexit(&SessionGuard::at_exit);
    g_at_exit_registered = true;
  }
}

SessionGuard::~SessionGuard() {
  if (notifier_) {
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &g_before[i], nullptr);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
  }
  g_guard = nullptr;
}

void SessionGuard::on_signal() {
  char bytes[16];
  const ssize_t n = ::read(g_pipe[0], bytes, sizeof bytes);
  if (n <= 0) return;
  end(signal_name(bytes[0]));
}

void SessionGuard::end(const QString& why) {
  if (!m_.ended()) {
    ended_by_ = why;
    m_.startup.end_session();
  }
  // Every event loop, a message box's included, so the program ends now.
  QCoreApplication::exit(0);
}

void SessionGuard::at_exit() {
  SessionGuard* guard = g_guard;
  if (!guard || guard->m_.ended() || std::this_thread::get_id() != guard->thread_) return;
  // The sound backend may already be going down with the program.
  guard->m_.services.sound = nullptr;
  guard->ended_by_ = "a lost display";
  guard->m_.startup.end_session();
  if (guard->storage_.unsaved().empty())
    std::cerr << "vaultrex: the display went away; the session is saved in "
              << guard->storage_.dir().string() << "\n";
  report_unsaved(guard->storage_);
}

}  // namespace vxd
