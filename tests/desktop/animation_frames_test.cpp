// The typed animations step every 10 ms, faster than a screen refreshes:
// through the desktop driver, on its own real clock, every caption they
// show must still reach the message line's paint, once and in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/led_display.h"
#include "desktop/main_board_window.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "desktop/session_driver.h"
#include "machine/core/machine.h"
#include "qt_test_environment.h"

namespace vxd {
namespace {

using TimerOf = std::function<vx::Timer&(vx::Machine&)>;

struct Animation {
  const char* name;
  TimerOf timer;
};
void PrintTo(const Animation& a, std::ostream* os) { *os << a.name; }

const Animation kAnimations[] = {
    {"LET 'EM SPIN", [](vx::Machine& m) -> vx::Timer& { return m.main.animations.letemspin; }},
    {"DONT HOLD ANY", [](vx::Machine& m) -> vx::Timer& { return m.main.animations.dontholdany; }},
};

// Starts the animation as the rules do, on a board that has come up.
void start_animation(vx::Machine& m, const TimerOf& timer) {
  m.main.animations.anim_step = 1;
  timer(m).enable();
}

// Every caption the machine itself shows, on its virtual clock: the
// animation's frames, its flashes and the money line it ends on.
std::vector<std::string> captions_in_virtual_time(const TimerOf& timer) {
  vx::Machine m;
  m.random.seed(5);
  m.start();
  m.scheduler.advance(400);
  start_animation(m, timer);
  std::vector<std::string> shown;
  while (timer(m).enabled()) {
    m.scheduler.step();
    const std::string& now = m.main.displayline.caption;
    if (shown.empty() || shown.back() != now) shown.push_back(now);
  }
  return shown;
}

// Remembers the caption the message line had each time it painted.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(LedDisplay& led) : led_(led) { led.installEventFilter(this); }
  std::vector<std::string> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &led_ && event->type() == QEvent::Paint) {
      const std::string now = led_.captionUtf8();
      if (painted.empty() || painted.back() != now) painted.push_back(now);
    }
    return false;
  }

 private:
  LedDisplay& led_;
};

bool run_until(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > timeout_ms) return false;
    QEventLoop loop;
    QTimer::singleShot(2, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

class AnimationFrames : public ::testing::TestWithParam<Animation> {
 protected:
  static void SetUpTestSuite() {
    if (!store_) store_ = new PictureStore(1.0);
  }
  static PictureStore* store_;
};
PictureStore* AnimationFrames::store_ = nullptr;

TEST_P(AnimationFrames, EveryCaptionIsPaintedOnceInOrder) {
  const std::vector<std::string> expected = captions_in_virtual_time(GetParam().timer);
  ASSERT_GT(expected.size(), 50u);

  vx::Machine machine;
  QtDriver driver(machine, nullptr);
  Desktop desktop(machine, driver, *store_);
  QObject::connect(&driver, &QtDriver::changed, &desktop, [&desktop] { desktop.sync(); });
  driver.start(5);
  driver.run_clock();
  // The deadlines are for a busy machine: the sanitizers, a parallel build.
  ASSERT_TRUE(run_until([&] { return desktop.main_board().isVisible(); }, 30000));

  LedDisplay* led = desktop.main_board().view().findChild<LedDisplay*>();
  ASSERT_NE(led, nullptr);
  PaintWatch watch(*led);
  const std::string before = machine.main.displayline.caption;
  start_animation(machine, GetParam().timer);
  ASSERT_TRUE(run_until([&] { return !GetParam().timer(machine).enabled(); }, 60000))
      << "the animation never ended";
  // The last frame's paint.
  run_until(
      [&] {
        return !watch.painted.empty() && watch.painted.back() == machine.main.displayline.caption;
      },
      30000);

  std::vector<std::string> painted = watch.painted;
  // The line may be repainted with what it showed before the first frame.
  while (!painted.empty() && painted.front() == before) painted.erase(painted.begin());
  EXPECT_EQ(painted, expected);
  EXPECT_GT(driver.held_back_ns(), 0) << "frames 10 ms apart never waited for a paint";
}

std::string dump(vx::Machine& m) {
  std::string text;
  for (const auto& [name, ref] : m.names.all()) text += name + "=" + *m.names.get(name) + "\n";
  return text;
}

// Holding the clock for unseen frames changes when the machine runs, never
// what it does: a clock that jumps far past the animation stops at each new
// frame until it is shown, and ends where a machine run straight through
// ends, with the same captions on the way.
TEST_P(AnimationFrames, HeldFramesLeaveTheMachineExact) {
  vx::Machine straight;
  straight.random.seed(9);
  straight.start();
  straight.scheduler.advance(400);
  start_animation(straight, GetParam().timer);
  straight.scheduler.advance(5000);

  vx::Machine held;
  vx::Millis clock = 400;
  SessionDriver driver(held, [&clock] { return clock; });
  driver.hold_unseen_frames(true);
  driver.start(9);
  driver.catch_up();
  start_animation(held, GetParam().timer);
  clock = 5400;
  std::vector<std::string> shown;
  for (driver.catch_up(); driver.held(); driver.catch_up()) {
    shown.push_back(held.main.displayline.caption);
    driver.frame_shown();
  }
  EXPECT_EQ(held.scheduler.now(), 5400);
  EXPECT_EQ(dump(held), dump(straight));
  // Each stop showed the next caption, down to the money line it ends on.
  EXPECT_EQ(shown, captions_in_virtual_time(GetParam().timer));
}

INSTANTIATE_TEST_SUITE_P(Typed, AnimationFrames, ::testing::ValuesIn(kAnimations),
                         [](const auto& info) {
                           return std::string(info.param.name[0] == 'L' ? "LetEmSpin"
                                                                        : "DontHoldAny");
                         });

}  // namespace
}  // namespace vxd
