// How quickly the desktop program comes up and how little it costs while it
// waits, measured on a real X server (bench/desktop_bench.sh runs it under
// Xvfb):
//   vaultrex_desktop_bench VAULTREX [RUNS]
//
// The program itself is started RUNS times with SDL's dummy audio device and
// RUNS times with none, and watched from outside through the X server:
//   splash_ms         exec to the splash's picture on screen (median, with a
//                     sound device; splash_silent_ms without one)
//   board_ms          exec to the main board's picture on screen (median;
//                     board_silent_ms without a sound device)
//   idle_cpu_pct      CPU of all its threads, as % of one core, over 10 s of
//                     waiting for start, from 3 s after the board appears
//   peak_rss_mb       its peak resident memory by then (VmHWM)
// Then the same windows, driver and sound run inside this process, where the
// driver's ticks and the paints can be seen (RUNS 0 measures only these):
//   idle_cpu_in_process_pct  as idle_cpu_pct, for comparison
//   attract_cpu_pct   CPU over 15 s of the attract show
//   tick_late_p99_ms  how late the machine's ticks ran, 99th percentile
//                     (tick_late_median_ms the median), over 10 s of waiting
//                     for start and 10 s of the show
//   paint_lag_ms      from a tick that changed the main board to the first
//                     paint of the board after it (median; paint_lag_p99_ms)
// The timing is taken apart from the CPU figures: watching costs CPU too.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/main_board_window.h"
#include "desktop/paths.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "machine/core/machine.h"
#include "machine/engine/storage.h"
#ifdef VAULTREX_HAVE_AUDIO
#include "desktop/audio/sdl_sound.h"
#endif

// Last: Xlib's macros (Bool, Status, None) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

double now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Nanoseconds on a CPU of every thread of a process so far.
double cpu_ns(pid_t pid) {
  double total = 0;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : fs::directory_iterator(dir)) {
    std::ifstream in(task.path() / "schedstat");
    double ns = 0;
    if (in >> ns) total += ns;
  }
  return total;
}

double peak_rss_mb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

// A window counts as on screen once its pixels show a picture: many colours
// across a row through its middle, where a window not yet painted shows one
// or two.
bool shows_picture(Display* d, Window w, int width, int height) {
  XImage* img = XGetImage(d, w, 0, height / 2, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
  if (!img) return false;
  std::set<unsigned long> colours;
  for (int x = 0; x < width; ++x) colours.insert(XGetPixel(img, x, 0));
  XDestroyImage(img);
  return colours.size() > 12;
}

struct Seen {
  std::optional<double> splash, board;
};

// Looks for the program's top-level windows: the borderless splash by its
// size, the board by its title.
void look(Display* d, double t0, Seen& seen) {
  Window root_return = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root_return, &parent, &children, &n)) return;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    const bool splash = a.width == 466 && a.height == 58;
    char* name = nullptr;
    bool board = false;
    if (!splash && XFetchName(d, children[i], &name) && name) {
      board = std::strncmp(name, "Vaultrex v", 10) == 0;
      XFree(name);
    }
    if (splash && !seen.splash && shows_picture(d, children[i], a.width, a.height))
      seen.splash = now_ms() - t0;
    if (board && !seen.board && shows_picture(d, children[i], a.width, a.height))
      seen.board = now_ms() - t0;
  }
  if (children) XFree(children);
}

struct Run {
  double splash = -1, board = -1, idle_cpu = -1, rss = -1;
};

Run start_program(const std::string& program, const char* audio_driver, bool measure_idle) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display: run under xvfb-run\n");
    std::exit(2);
  }
  const fs::path work = fs::temp_directory_path() / ("vaultrex-bench-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "data");
  fs::create_directories(work / "runtime");
  fs::permissions(work / "runtime", fs::perms::owner_all);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    if (kv.rfind("SDL_AUDIODRIVER=", 0) == 0 || kv.rfind("XDG_RUNTIME_DIR=", 0) == 0) continue;
    env_text.push_back(kv);
  }
  env_text.push_back(std::string("SDL_AUDIODRIVER=") + audio_driver);
  env_text.push_back("XDG_RUNTIME_DIR=" + (work / "runtime").string());
  std::vector<char*> env;
  for (std::string& kv : env_text) env.push_back(kv.data());
  env.push_back(nullptr);
  std::string data = (work / "data").string();
  std::string seed = "7";
  std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                             const_cast<char*>("--data-dir"),
                             data.data(),
                             const_cast<char*>("--seed"),
                             seed.data(),
                             nullptr};

  Run run;
  Seen seen;
  const double t0 = now_ms();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  while (!seen.board && now_ms() - t0 < 10000) {
    look(d, t0, seen);
    std::this_thread::sleep_for(200us);
  }
  run.splash = seen.splash.value_or(-1);
  run.board = seen.board.value_or(-1);
  if (measure_idle && seen.board) {
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + 3s);
    const double a = cpu_ns(pid), ta = now_ms();
    std::this_thread::sleep_for(10s);
    const double b = cpu_ns(pid), tb = now_ms();
    run.idle_cpu = (b - a) / 1e6 / (tb - ta) * 100.0;
    run.rss = peak_rss_mb(pid);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(d);
  fs::remove_all(work);
  return run;
}

double cpu_seconds_of_this_process() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto secs = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return secs(u.ru_utime) + secs(u.ru_stime);
}

void run_for(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool run_until(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > timeout_ms) return false;
    run_for(5);
  }
  return true;
}

// How the main board looks, control by control, as far as a paint shows it.
std::string faces(const vx::Machine& m) {
  std::string all;
  for (const vx::Control* c : m.main.window.controls) {
    all += std::string(c->picture);
    all += '|';
    all += c->caption;
    all += c->visible ? '1' : '0';
    all += std::to_string(c->backcolor) + '/' + std::to_string(c->forecolor) + ';';
  }
  return all;
}

// Times each change of the main board from the tick that made it to the
// first paint of the board after it.
class PaintLag : public QObject {
 public:
  PaintLag(vx::Machine& m, vxd::QtDriver& driver, QWidget& board)
      : m_(m), driver_(driver), board_(board) {
    connect(&driver, &vxd::QtDriver::ticked, this, [this](std::int64_t due, std::int64_t ran) {
      if (!measuring) return;
      late_ms.push_back(static_cast<double>(ran - due) / 1e6);
      // A tick that changed nothing yet leaves nothing waiting for a paint.
      if (!waiting_ || faces(m_) == before_) {
        before_ = faces(m_);
        tick_ns_ = ran;
        waiting_ = true;
      }
    });
    qApp->installEventFilter(this);
  }
  bool measuring = false;
  std::vector<double> late_ms, lag_ms;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !waiting_ || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != &board_) return false;
    if (faces(m_) == before_) return false;
    lag_ms.push_back(static_cast<double>(driver_.elapsed_ns() - tick_ns_) / 1e6);
    waiting_ = false;
    return false;
  }

 private:
  vx::Machine& m_;
  vxd::QtDriver& driver_;
  QWidget& board_;
  bool waiting_ = false;
  std::string before_;
  std::int64_t tick_ns_ = 0;
};

struct InProcess {
  double idle_cpu = -1, attract_cpu = -1;
  std::vector<double> late_ms, lag_ms;
};

// The program's own windows, driver and sound, wired as the program wires
// them, in this process: here the ticks and paints can be timed.
InProcess run_in_process(const std::string& program) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path work =
      fs::temp_directory_path() / ("vaultrex-bench-inproc-" + std::to_string(getpid()));
  fs::create_directories(work);
  int argc = 1;
  char name[] = "vaultrex";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  InProcess out;
  {
    vx::FileStorage storage(work);
    const fs::path sounds = vxd::find_sounds_dir(fs::path(program).parent_path());
    vx::MachineServices services;
#ifdef VAULTREX_HAVE_AUDIO
    vx::SdlSound sound(sounds);
    services.sound = &sound;
#endif
    services.storage = &storage;
    services.sounds_dir = sounds.string();
    vx::Machine machine(services);
    vxd::PictureStore pictures(1.0);
    vxd::QtDriver driver(machine, nullptr);
    vxd::Desktop desktop(machine, driver, pictures);
    QObject::connect(&driver, &vxd::QtDriver::changed, &desktop, [&desktop] { desktop.sync(); });
    PaintLag watch(machine, driver, desktop.main_board());
    driver.start(7);
    QTimer::singleShot(1000, &driver, &vxd::QtDriver::run_clock);
    if (!run_until([&] { return desktop.main_board().isVisible(); }, 10000)) {
      std::fprintf(stderr, "the main board never opened\n");
      std::exit(1);
    }
    run_for(2000);
    // Waiting for start, the start lamp flashing: first its cost, then its
    // timing (the watch has a cost of its own).
    const double i0 = cpu_seconds_of_this_process(), ti = now_ms();
    run_for(10000);
    out.idle_cpu = (cpu_seconds_of_this_process() - i0) * 1e3 / (now_ms() - ti) * 100.0;
    watch.measuring = true;
    run_for(10000);
    watch.measuring = false;
    // With no credit the attract show starts at the next ten-second look.
    machine.main.credits = 0;
    run_until([&] { return machine.main.attract.scrolltimer.enabled(); }, 12000);
    run_for(1000);
    const double c0 = cpu_seconds_of_this_process(), t0 = now_ms();
    run_for(15000);
    out.attract_cpu = (cpu_seconds_of_this_process() - c0) * 1e3 / (now_ms() - t0) * 100.0;
    watch.measuring = true;
    run_for(10000);
    out.late_ms = watch.late_ms;
    out.lag_ms = watch.lag_ms;
  }
  fs::remove_all(work);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vaultrex_desktop_bench VAULTREX [RUNS]\n");
    return 2;
  }
  const std::string program = fs::absolute(argv[1]).string();
  const int runs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 5;

  std::vector<double> splash, board, splash_silent, board_silent;
  Run idle;
  for (int i = 0; i < runs; ++i) {
    const Run sound = start_program(program, "dummy", i == 0);
    if (i == 0) idle = sound;
    splash.push_back(sound.splash);
    board.push_back(sound.board);
    const Run silent = start_program(program, "vaultrex-no-such-driver", false);
    splash_silent.push_back(silent.splash);
    board_silent.push_back(silent.board);
  }
  // RUNS 0 measures only inside this process.
  if (runs > 0) {
    std::printf("splash_ms=%.0f\n", median(splash));
    std::printf("splash_silent_ms=%.0f\n", median(splash_silent));
    std::printf("board_ms=%.0f\n", median(board));
    std::printf("board_silent_ms=%.0f\n", median(board_silent));
    std::printf("idle_cpu_pct=%.2f\n", idle.idle_cpu);
    std::printf("peak_rss_mb=%.1f\n", idle.rss);
    std::fflush(stdout);
  }

  const InProcess inside = run_in_process(program);
  std::printf("idle_cpu_in_process_pct=%.2f\n", inside.idle_cpu);
  std::printf("attract_cpu_pct=%.2f\n", inside.attract_cpu);
  std::printf("tick_late_median_ms=%.3f\n", median(inside.late_ms));
  std::printf("tick_late_p99_ms=%.3f\n", percentile(inside.late_ms, 0.99));
  std::printf("ticks=%zu\n", inside.late_ms.size());
  std::printf("paint_lag_ms=%.2f\n", median(inside.lag_ms));
  std::printf("paint_lag_p99_ms=%.2f\n", percentile(inside.lag_ms, 0.99));
  std::printf("paints=%zu\n", inside.lag_ms.size());
  return 0;
}
