// Measures what a frame of each board costs to paint, the whole window and
// one control's rectangle, as the view repaints after a change:
//
//   vaultrex_paint_bench [ROUNDS]
//
// Prints NAME=VALUE lines in microseconds per paint. Run it on the
// offscreen platform.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/feature_layout.h"
#include "desktop/feature_window.h"
#include "desktop/main_board_window.h"
#include "desktop/picture_store.h"
#include "machine/core/machine.h"

namespace {

// Drops every press, click, key and typed text, so nothing a view sends during the run changes the
// machine being measured.
struct NoInput : vxd::InputSink {
  void press(const std::string&) override {}
  void click(const std::string&) override {}
  void key(int, bool) override {}
  void type(const std::string&) override {}
};

// Paints the region over and over into one image, made before the clock starts so that its
// allocation is not counted. Nanoseconds become microseconds and then an average: 200 rounds in
// 50,000,000 ns give 250.0. rounds must be above zero.
double micros_per_paint(QWidget& view, const QRegion& region, int rounds) {
  QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < rounds; ++i) view.render(&target, QPoint(), region);
  return static_cast<double>(clock.nsecsElapsed()) / 1000.0 / rounds;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // atoi gives 0 for text that is not a number; 0 and negatives are lifted to 1, which keeps the
  // division by rounds valid.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  vx::Machine machine;
  machine.start();
  machine.scheduler.advance(400);
  machine.feature.open();
  vxd::PictureStore pictures(1.0);
  NoInput input;
  // Declared after the machine, the store and the input, so the views are destroyed before the
  // things they were handed.
  vxd::FeatureView feature(machine, pictures, input);
  vxd::MainBoardView board(machine, pictures, input);
  // Each control's rectangle is grown by 3 pixels a side, 40x20 to 46x26, so paint just outside it
  // is counted too.
  struct Case {
    const char* name;
    QWidget& view;
    QRegion region;
  } cases[] = {
      {"feature_whole_us", feature, QRegion(feature.rect())},
      {"feature_rung_us", feature, QRegion(feature.rect_of("m2").adjusted(-3, -3, 3, 3))},
      {"feature_square_us", feature, QRegion(feature.rect_of("square[5]").adjusted(-3, -3, 3, 3))},
      {"feature_lamp_us", feature, QRegion(feature.rect_of("collect").adjusted(-3, -3, 3, 3))},
      {"main_whole_us", board, QRegion(board.rect())},
      {"main_trail_lamp_us", board, QRegion(board.rect_of("numberfive").adjusted(-3, -3, 3, 3))},
      {"main_reel_us", board, QRegion(board.rect_of("reel2").adjusted(-3, -3, 3, 3))},
  };
  for (const Case& c : cases)
    std::printf("%s=%.1f\n", c.name, micros_per_paint(c.view, c.region, rounds));
  return 0;
}
