// vaultrex: the desktop fruit machine.
//   vaultrex [--data-dir DIR] [--record FILE] [--seed N] [--scale FACTOR] [--paths]
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "desktop/alarm.h"
#include "desktop/desktop.h"
#include "desktop/main_board_window.h"
#include "desktop/notices.h"
#include "desktop/paths.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "desktop/regional.h"
#include "desktop/session_guard.h"
#include "desktop/system_info.h"
#include "machine/core/machine.h"
#include "machine/engine/storage.h"
#ifdef VAULTREX_HAVE_AUDIO
#include "desktop/audio/sdl_sound.h"
#endif

namespace {

class DesktopShell final : public vx::Shell {
 public:
  void open_url(const std::string& url) override {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
  }
  bool start_system_info() override { return vxd::start_system_info(); }
};

class SilentSound final : public vx::SoundBackend {
 public:
  void play(vx::Effect) override {}
  void tune(vx::TuneCommand) override {}
};

struct Options {
  std::optional<std::string> data_dir;
  std::string record;
  std::optional<std::uint32_t> seed;
  std::optional<double> scale;
  bool paths = false;
};

// A seed is a whole number the generator takes as it is: 0 to 2^32 - 1.
std::optional<std::uint32_t> parse_seed(const std::string& text) {
  std::uint32_t seed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--data-dir" && value(v)) {
      o.data_dir = v;
    } else if (arg.rfind("--data-dir=", 0) == 0) {
      o.data_dir = arg.substr(11);
    } else if (arg == "--record" && value(v)) {
      o.record = v;
    } else if (arg == "--seed" && value(v)) {
      o.seed = parse_seed(v);
      if (!o.seed) {
        std::cerr << "vaultrex: --seed takes a whole number from 0 to 4294967295, not '" << v
                  << "'\n";
        return false;
      }
    } else if (arg == "--scale" && value(v)) {
      char* end = nullptr;
      const double f = std::strtod(v.c_str(), &end);
      if (v.empty() || *end || !(f >= 0.5 && f <= 4.0)) {
        std::cerr << "vaultrex: --scale takes a factor from 0.5 to 4, not '" << v << "'\n";
        return false;
      }
      o.scale = f;
    } else if (arg == "--paths") {
      o.paths = true;
    } else if (arg == "-h" || arg == "--help") {
      std::cout << "usage: vaultrex [--data-dir DIR] [--record FILE] [--seed N] [--scale FACTOR] "
                   "[--paths]\n";
      std::exit(0);
    } else if (arg.rfind("-", 0) == 0 && arg.rfind("-platform", 0) != 0) {
      std::cerr << "vaultrex: unknown option '" << arg << "'\n";
      return false;
    }
  }
  return true;
}

// When this process began, as monotonic_ns(): the kernel's start time of
// the process (in clock ticks since boot) set against the boot clock, so
// that loading the libraries counts too. Now when that cannot be read.
std::int64_t process_start_ns() {
  const std::int64_t now = vxd::monotonic_ns();
  std::ifstream stat("/proc/self/stat");
  std::string text;
  std::getline(stat, text);
  // The command name in parentheses may hold spaces; the fields after it
  // do not. The start time is the 22nd field, the 20th after the name
  // (the name is the 2nd).
  const auto name_end = text.rfind(')');
  if (name_end == std::string::npos) return now;
  std::istringstream fields(text.substr(name_end + 1));
  std::string field;
  for (int i = 0; i < 19 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  timespec boot{};
  const long hz = ::sysconf(_SC_CLK_TCK);
  if (!(fields >> ticks) || hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
  const std::int64_t boot_ns =
      static_cast<std::int64_t>(boot.tv_sec) * 1'000'000'000 + boot.tv_nsec;
  const std::int64_t age =
      boot_ns - static_cast<std::int64_t>(ticks) * (1'000'000'000 / static_cast<std::int64_t>(hz));
  return age >= 0 ? now - age : now;
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t started_ns = process_start_ns();
  Options options;
  if (!parse(argc, argv, options)) return 2;
  // A desktop that gives no scale of its own (or the wrong one) is told ours;
  // every picture is then painted at the screen's resulting pixel ratio.
  if (options.scale) qputenv("QT_SCALE_FACTOR", QByteArray::number(*options.scale));
  QApplication app(argc, argv);
  QApplication::setApplicationName("vaultrex");

  std::error_code dir_error;
  const auto data_dir =
      vx::choose_data_dir(options.data_dir, vx::DataDirEnvironment::from_process(), &dir_error);
  vx::FileStorage storage(data_dir);
  const auto sounds_dir =
      vxd::find_sounds_dir(QCoreApplication::applicationDirPath().toStdString());

#ifdef VAULTREX_HAVE_AUDIO
  // SDL, the mixer and the soundfont are opened once the splash is on
  // screen; what the machine asks of the sound meanwhile waits for them.
  auto sdl_sound = std::make_unique<vx::SdlSound>(sounds_dir, vx::SdlSound::kIdleClose, false);
  const auto open_sound = [backend = sdl_sound.get()] { backend->open(); };
  std::unique_ptr<vx::SoundBackend> sound = std::move(sdl_sound);
#else
  const auto open_sound = [] {};
  std::unique_ptr<vx::SoundBackend> sound = std::make_unique<SilentSound>();
#endif
  DesktopShell shell;
  vx::MachineServices services;
  services.sound = sound.get();
  services.shell = &shell;
  services.storage = &storage;
  services.sounds_dir = sounds_dir.string();
  services.currency = vxd::regional_currency();
  // The help page is installed beside the sounds; without it the address
  // of the build stands.
  if (const auto help = sounds_dir.parent_path() / "help" / "index.html";
      std::filesystem::exists(help))
    services.help_url =
        QUrl::fromLocalFile(QString::fromStdString(help.string())).toString().toStdString();
  if (options.paths) {
    // Where this copy keeps and finds its files, for an installer's check and bug reports.
    std::cout << "data_dir=" << data_dir.string() << "\nsounds_dir=" << sounds_dir.string()
              << "\nhelp_url=" << services.help_url << "\n";
    return 0;
  }
  // Two copies on one folder would each save over the other's meters.
  const vx::DataDirLock lock(data_dir);
  if (lock.state() == vx::DataDirLock::State::in_use) {
    std::cerr << "vaultrex: the data folder " << data_dir.string()
              << " is in use by another Vaultrex; close that one first, or choose another folder"
                 " with --data-dir\n";
    return 1;
  }
  vx::Machine machine(services);

  std::ofstream record;
  if (!options.record.empty()) {
    record.open(options.record, std::ios::out | std::ios::trunc);
    if (!record) {
      std::cerr << "vaultrex: cannot write " << options.record << "\n";
      return 2;
    }
  }
  const qreal dpr = app.primaryScreen() ? app.primaryScreen()->devicePixelRatio() : 1.0;
  // The banner is painted now and the other pictures while it shows.
  vxd::PictureStore pictures(dpr, vxd::PictureStore::Painting::splash_first);
  vxd::QtDriver driver(machine, record.is_open() ? &record : nullptr);
  // The splash's ticks count from the program's start: the board comes at
  // their end however long the banner took to show.
  driver.set_clock_start(started_ns);
  vxd::Desktop desktop(machine, driver, pictures);
  QObject::connect(&desktop, &vxd::Desktop::splash_on_screen, &desktop, open_sound);
  vxd::Notices notices(storage, [&desktop]() -> QWidget* { return desktop.main_board_if_made(); });
  if (dir_error)
    notices.add("The data folder " + data_dir.string() + " cannot be created (" +
                dir_error.message() + "): nothing of this session will be saved.");
  else if (const std::error_code unwritable = storage.check_writable())
    notices.add("The data folder " + data_dir.string() + " cannot be written (" +
                unwritable.message() + "): nothing of this session will be saved.");

  QObject::connect(&driver, &vxd::QtDriver::changed, &desktop, [&] {
    desktop.sync();
    notices.poll();
  });
  QObject::connect(&driver, &vxd::QtDriver::ended, &app, &QApplication::quit, Qt::QueuedConnection);

  // A window system that never paints the splash still gets a running machine.
  QTimer::singleShot(1000, &driver, [&driver, open_sound] {
    driver.run_clock();
    open_sound();
  });
  const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  const vxd::SessionGuard guard(machine, storage);
  driver.start(seed);
  // A signal taken while the start-up was still dispatching events has ended
  // the session already, and the exit it asked for had no loop to leave yet.
  const int rc = guard.ended_by().isEmpty() ? QApplication::exec() : 0;
  driver.session().finish();
  record.close();
  return notices.finish(rc, guard.ended_by());
}
