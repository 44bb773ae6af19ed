// Plays a scenario script and saves a picture of every window the machine
// then has on screen, as the program draws it:
//
//   vaultrex_windows SCRIPT OUT_DIR
//
// Writes OUT_DIR/<window>.png (main.png, feature.png, ...). Besides the
// runner's commands the script may say `open feature`, which opens the
// feature board as the main board's hand-over would. Run it on the
// offscreen platform, with QT_SCALE_FACTOR=2 to see a HiDPI screen.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/desktop.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "desktop/window_view.h"
#include "tools/script/script_runner.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: vaultrex_windows SCRIPT OUT_DIR\n");
    return 2;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::fprintf(stderr, "vaultrex_windows: cannot read %s\n", argv[1]);
    return 2;
  }
  std::ostringstream out;
  vx::ScriptRunner runner(out, std::cerr, {});
  vx::Machine& machine = runner.machine();
  std::string line;
  for (int line_no = 1; std::getline(script, line); ++line_no) {
    if (line == "open feature") {
      machine.feature.open();
      continue;
    }
    if (const int rc = runner.run_line(line, line_no); rc >= 0) return rc;
  }
  std::cout << out.str();

  const qreal dpr = app.primaryScreen() ? app.primaryScreen()->devicePixelRatio() : 1.0;
  vxd::PictureStore pictures(dpr);
  vxd::QtDriver driver(machine, nullptr);
  vxd::Desktop desktop(machine, driver, pictures);
  desktop.sync();
  QApplication::processEvents();
  const QDir dir(QString::fromLocal8Bit(argv[2]));
  for (const vx::Window* w : machine.windows()) {
    const vxd::WindowView* view = desktop.view_of(*w);
    if (!view || !w->visible) continue;
    const QString file = dir.filePath(QString::fromStdString(w->name) + ".png");
    if (!view->window()->grab().save(file)) {
      std::fprintf(stderr, "vaultrex_windows: cannot write %s\n", qPrintable(file));
      return 1;
    }
    std::printf("%s\n", qPrintable(file));
  }
  return 0;
}
