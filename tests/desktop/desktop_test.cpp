#include "desktop/desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTime>

#include "desktop/alarm.h"
#include "desktop/main_board_window.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "desktop/window_view.h"
#include "machine/core/machine.h"
#include "qt_test_environment.h"

namespace vxd {
namespace {

// The program's windows around a machine whose clock the test moves by
// hand: the driver is there for the input, its own clock never runs.
class DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!store_) store_ = new PictureStore(1.0);
  }
  void SetUp() override {
    driver_ = std::make_unique<QtDriver>(machine, nullptr);
    desktop_ = std::make_unique<Desktop>(machine, *driver_, *store_);
    driver_->start(99);
    machine.scheduler.advance(400);  // the main board is up
    desktop_->sync();
  }
  void TearDown() override {
    desktop_.reset();
    driver_.reset();
  }

  WindowView& view(const vx::Window& w) { return *desktop_->view_of(w); }
  bool on_screen(const vx::Window& w) { return view(w).window()->isVisible(); }
  // A mouse-down where the window shows only its own face.
  void click_background(const vx::Window& w) {
    WindowView& v = view(w);
    QPoint at;
    for (int y = 0; y < v.height() && at.isNull(); y += 4)
      for (int x = 0; x < v.width() && at.isNull(); x += 4)
        if (!v.control_at({x, y})) at = {x, y};
    ASSERT_FALSE(at.isNull()) << "no bare spot on " << w.name;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), v.mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &press);
    desktop_->sync();
  }

  vx::Machine machine;
  std::unique_ptr<QtDriver> driver_;
  std::unique_ptr<Desktop> desktop_;

 private:
  static PictureStore* store_;
};
PictureStore* DesktopTest::store_ = nullptr;

TEST_F(DesktopTest, TheFeatureBoardIsOnScreenExactlyWhileItsWindowIsVisible) {
  ASSERT_TRUE(on_screen(machine.main.window));
  EXPECT_FALSE(on_screen(machine.feature.window));

  machine.feature.open();
  desktop_->sync();
  EXPECT_TRUE(on_screen(machine.feature.window));
  EXPECT_TRUE(on_screen(machine.main.window)) << "the main board stays behind it";
  EXPECT_EQ(view(machine.feature.window).window()->windowTitle().toStdString(),
            machine.feature.window.caption);
  EXPECT_FALSE(view(machine.feature.window).window()->isModal());

  machine.feature.unload();
  desktop_->sync();
  EXPECT_FALSE(on_screen(machine.feature.window));
  EXPECT_TRUE(on_screen(machine.main.window));
}

TEST_F(DesktopTest, AClickOnEitherWindowMakesItTheActiveOne) {
  machine.feature.open();
  desktop_->sync();
  ASSERT_EQ(machine.active_window(), &machine.feature.window);

  click_background(machine.main.window);
  EXPECT_EQ(machine.active_window(), &machine.main.window);
  click_background(machine.feature.window);
  EXPECT_EQ(machine.active_window(), &machine.feature.window);

  // A click on one of its controls activates it too, whatever the control does.
  WindowView& board = view(machine.main.window);
  const QPoint logo = board.rect_of("toplogo").center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(logo), board.mapToGlobal(QPointF(logo)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&board, &press);
  EXPECT_EQ(machine.active_window(), &machine.main.window);

  // So does a click on the main board's menu bar, before its menu opens.
  click_background(machine.feature.window);
  ASSERT_EQ(machine.active_window(), &machine.feature.window);
  QMenuBar* bar = desktop_->main_board().menuBar();
  QMouseEvent on_bar(QEvent::MouseButtonPress, QPointF(2, 2), bar->mapToGlobal(QPointF(2, 2)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &on_bar);
  EXPECT_EQ(machine.active_window(), &machine.main.window);
}

// The presenter knows a box by the machine's identity for it: a box answered
// and another opened between two syncs replaces the first on screen, even
// where the new box's storage is the old one's.
TEST_F(DesktopTest, AMessageBoxReplacedBetweenTwoSyncsIsShownAnew) {
  DialogPresenter& presenter = desktop_->dialogs();
  machine.dialogs.warn("Vaultrex", "first box");
  desktop_->sync();
  ASSERT_NE(presenter.shown(), nullptr);
  EXPECT_EQ(presenter.shown()->text().toStdString(), "first box");
  const auto first = presenter.shown_id();

  ASSERT_TRUE(machine.answer(vx::Answer::Ok));
  machine.dialogs.ask("Vaultrex", "second box", [] {});
  desktop_->sync();
  ASSERT_NE(presenter.shown(), nullptr);
  EXPECT_EQ(presenter.shown()->text().toStdString(), "second box");
  EXPECT_NE(presenter.shown_id(), first);

  ASSERT_TRUE(machine.answer(vx::Answer::No));
  desktop_->sync();
  EXPECT_EQ(presenter.shown(), nullptr);
}

}  // namespace
// At the program's start only the splash is made: the other windows, and
// the pictures they wait for, come once its banner is on screen, and the
// machine's clock starts then.
TEST(DesktopStart, OnlyTheSplashIsMadeUntilItsBannerIsOnScreen) {
  vx::Machine machine;
  PictureStore pictures(1.0, PictureStore::Painting::splash_first);
  QtDriver driver(machine, nullptr);
  Desktop desktop(machine, driver, pictures);
  bool banner_seen = false;
  QObject::connect(&desktop, &Desktop::splash_on_screen, [&] { banner_seen = true; });
  driver.start(99);
  desktop.sync();
  EXPECT_EQ(desktop.main_board_if_made(), nullptr);
  EXPECT_FALSE(driver.clock_running());

  QElapsedTimer waited;
  waited.start();
  while (!(banner_seen && driver.clock_running()) && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(banner_seen) << "the splash was never painted";
  EXPECT_TRUE(driver.clock_running());
  ASSERT_NE(desktop.main_board_if_made(), nullptr);
  EXPECT_FALSE(desktop.main_board().isVisible()) << "the board waits for the splash's ticks";
  EXPECT_TRUE(pictures.complete());
}

// The clock counts from the moment it is told, the program's start, but
// never from further back than its limit before it runs.
TEST(DesktopStart, TheClockCountsFromTheStartItIsGiven) {
  struct Case {
    std::int64_t ago_ns, least_ns, most_ns;
  };
  const Case cases[] = {
      {0, 0, 50'000'000},
      {60'000'000, 60'000'000, 110'000'000},
      {5'000'000'000, QtDriver::kMaxClockStartAgo, QtDriver::kMaxClockStartAgo + 50'000'000},
  };
  for (const Case& c : cases) {
    vx::Machine machine;
    QtDriver driver(machine, nullptr);
    driver.set_clock_start(monotonic_ns() - c.ago_ns);
    driver.start(99);
    driver.run_clock();
    const std::int64_t elapsed = driver.elapsed_ns();
    EXPECT_GE(elapsed, c.least_ns) << c.ago_ns;
    EXPECT_LT(elapsed, c.most_ns) << c.ago_ns;
    // The wall clock's seconds line up with the machine's from the same moment.
    const vx::Millis wall_now = QTime::currentTime().msecsSinceStartOfDay();
    const vx::Millis origin = machine.clock_origin_ms;
    EXPECT_NEAR(static_cast<double>((origin + elapsed / 1'000'000) % 86'400'000),
                static_cast<double>(wall_now), 60.0)
        << c.ago_ns;
  }
}

}  // namespace vxd
