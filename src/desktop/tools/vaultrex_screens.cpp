// Opens each side window over a machine with sample meters and scores and
// writes what it shows, one picture a window, for looking at them:
//
//   vaultrex_screens OUTDIR
//
// Runs on the offscreen platform unless another one is chosen. With
//
//   vaultrex_screens --play BANK
//
// it runs the game in real windows instead, with BANK in the bank once the
// main board is up and a table of sample scores, so the way out through the
// name entry can be tried by hand (no files are read or written).

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "desktop/desktop.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "desktop/window_view.h"
#include "machine/core/machine.h"

namespace {

void save(vxd::Desktop& desktop, const vx::Window& window, const std::filesystem::path& file) {
  desktop.sync();
  QApplication::processEvents();
  vxd::WindowView* view = desktop.view_of(window);
  if (!view || !view->grab().save(QString::fromStdString(file.string())))
    std::fprintf(stderr, "vaultrex_screens: cannot write %s\n", file.c_str());
  else
    std::printf("%s\n", file.c_str());
}

void sample_scores(vx::Machine& m) {
  const char* names[] = {"ANN", "O'NEIL \"BIG O\"", "Zo\xC3\xAB", "TWENTY CHARACTERS OK", "BOB"};
  for (int i = 0; i < 5; ++i) {
    m.high_score[i] = 25.0f - 4.6f * static_cast<float>(i);
    m.high_name[i] = vx::table_name(names[i]);
  }
}

int play(int argc, char** argv, float bank) {
  QApplication app(argc, argv);
  vx::Machine m;
  vxd::PictureStore pictures(1.0);
  vxd::QtDriver driver(m, nullptr);
  vxd::Desktop desktop(m, driver, pictures);
  QObject::connect(&driver, &vxd::QtDriver::changed, &desktop, [&] { desktop.sync(); });
  QObject::connect(&driver, &vxd::QtDriver::ended, &app, &QApplication::quit, Qt::QueuedConnection);
  QTimer::singleShot(1000, &driver, &vxd::QtDriver::run_clock);
  driver.start(1);
  sample_scores(m);
  // Once the main board is up, the bank of a good session.
  QTimer bank_in;
  QObject::connect(&bank_in, &QTimer::timeout, &app, [&] {
    if (!m.main.window.visible) return;
    bank_in.stop();
    m.bank = bank;
    m.main.bank.show_bank_credits();
    desktop.sync();
  });
  bank_in.start(50);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--play") return play(argc, argv, std::stof(argv[2]));
  if (argc != 2) {
    std::fprintf(stderr, "usage: vaultrex_screens OUTDIR | --play BANK\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  vx::Machine m;
  vxd::PictureStore pictures(1.0);
  vxd::QtDriver driver(m, nullptr);
  vxd::Desktop desktop(m, driver, pictures);
  driver.start(7);
  m.scheduler.advance(400);

  m.money_in = 1240.25f;
  m.money_out = 1003.4f;
  m.last_win = 15;
  m.hopper = 118.6f;
  m.cash_box = 236.75f;
  m.win_bank = 41.2f;
  m.streak_bank = 9.84f;
  m.menu("gstat");
  m.scheduler.advance(250);
  save(desktop, m.statistics.window, out / "statistics.png");
  m.statistics.unload();

  sample_scores(m);
  m.menu("hscoretable");
  m.scheduler.advance(250);
  save(desktop, m.highscore.window, out / "highscore_menu.png");
  m.highscore.unload();

  m.reel_pos[0] = 1;
  m.reel_pos[1] = 8;
  m.reel_pos[2] = 16;
  m.menu("rguidemenu");
  save(desktop, m.reelguide.window, out / "reelguide.png");
  m.reelguide.unload();

  m.menu("rwinmenu");
  save(desktop, m.wintable.window, out / "wintable.png");
  m.wintable.unload();

  m.menu("helpabout");
  save(desktop, m.about.window, out / "about.png");
  m.about.unload();

  m.bank = 18.4f;
  m.menu("exitgame");
  m.scheduler.advance(450);
  save(desktop, m.entername.window, out / "entername.png");
  m.type("Zo\xC3\xAB Q");
  save(desktop, m.entername.window, out / "entername_typed.png");
  m.key(13);
  m.scheduler.advance(250);
  save(desktop, m.highscore.window, out / "highscore_exit.png");
  return 0;
}
