/*
 * Drives the desktop's windows with synthetic Qt events and compares them with the state of the
 * machine behind them. Each test gets a fresh machine, with a driver and a desktop built over it.
 * Input goes to the machine directly, through the driver or through a view; desktop_->sync() then
 * brings the widgets in line, so a test syncs before it looks at the screen. Commands that pass
 * through the driver are also written to recording_, which two tests read back.
 */
#include "desktop/screen_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <sstream>

#include "desktop/desktop.h"
#include "desktop/led_display.h"
#include "desktop/main_board_window.h"
#include "desktop/picture_store.h"
#include "desktop/qt_driver.h"
#include "machine/core/machine.h"
#include "qt_test_environment.h"
#include "tools/script/script_runner.h"

namespace vxd {
namespace {

class ScreenWindowsTest : public ::testing::Test {
 protected:
  // The store is made once and shared by the tests of the suite. It is built here and not as a
  // static object, so that the QApplication of the test environment already exists.
  static void SetUpTestSuite() {
    if (!store_) store_ = new PictureStore(1.0);
  }
  void SetUp() override {
    driver_ = std::make_unique<QtDriver>(machine, &recording_);
    desktop_ = std::make_unique<Desktop>(machine, *driver_, *store_);
    driver_->start(5);
    machine.scheduler.advance(400);
    desktop_->sync();
  }
  // The desktop was built on the driver, so it goes first.
  void TearDown() override {
    desktop_.reset();
    driver_.reset();
  }
  // The window must have a view: the pointer is not checked.
  WindowView& view(const vx::Window& w) { return *desktop_->view_of(w); }
  bool on_screen(const vx::Window& w) { return view(w).window()->isVisible(); }
  // Presses the left button at the middle of the control's rectangle, in the view's own
  // coordinates. No release is sent, so whatever a test expects of a click has to happen on the
  // press. sendEvent returns after the view has handled it, and the sync then shows the result.
  void click(const vx::Window& w, const std::string& control) {
    WindowView& v = view(w);
    const QPoint at = v.rect_of(control).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), v.mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &press);
    desktop_->sync();
  }
  // The event goes straight to the view, so the window needs no keyboard focus.
  void key(const vx::Window& w, int qt_key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&view(w), &press);
    desktop_->sync();
  }
  // Sends the bare close event instead of calling close(), which would hide an accepting window by
  // itself. The window therefore disappears only if the handler and the sync make it so, and the
  // result tells whether it did.
  bool close_box(const vx::Window& w) {
    QCloseEvent close;
    QCoreApplication::sendEvent(view(w).window(), &close);
    desktop_->sync();
    return !on_screen(w);
  }
  // The main board is left out, since it is on screen from the start while these begin hidden.
  std::vector<const vx::Window*> side_windows() const {
    return {&machine.statistics.window, &machine.highscore.window, &machine.entername.window,
            &machine.reelguide.window,  &machine.wintable.window,  &machine.about.window};
  }

  vx::Machine machine;
  std::ostringstream recording_;
  std::unique_ptr<QtDriver> driver_;
  std::unique_ptr<Desktop> desktop_;
  static PictureStore* store_;
};
PictureStore* ScreenWindowsTest::store_ = nullptr;

TEST_F(ScreenWindowsTest, EveryControlHasAPlaceAndEveryPictureIsInTheStore) {
  for (const vx::Window* w : side_windows()) {
    EXPECT_TRUE(view(*w).unplaced_controls().empty()) << w->name;
    EXPECT_FALSE(on_screen(*w)) << w->name;
  }
  // Open each as the player does and check what it shows.
  machine.bank = 3;
  for (const char* item : {"gstat", "hscoretable", "rguidemenu", "rwinmenu", "helpabout"})
    machine.menu(item);
  machine.scheduler.advance(500);
  machine.menu("exitgame");
  machine.scheduler.advance(500);
  // Only the machine's controls and the store are read here, so no sync is needed after the menu
  // calls. A control with an empty picture name has nothing to look up.
  for (const vx::Window* w : side_windows()) {
    for (const vx::Control* c : w->controls) {
      const std::string picture = c->picture;
      if (!picture.empty()) {
        EXPECT_TRUE(store_->has(picture)) << w->name << "." << c->name;
      }
    }
  }
  // These names are checked one by one because the loop above sees only what the controls of the
  // side windows hold at that moment.
  for (const std::string back : {"statsback", "hscoreback", "back", "wins", "wins_us", "reelstrip",
                                 "reelstrip1", "appicon", "statsicon"})
    EXPECT_TRUE(store_->has(back)) << back;
}

TEST_F(ScreenWindowsTest, EachWindowIsOnScreenWhileItsMachineWindowIsVisible) {
  const struct {
    const char* item;
    const vx::Window* window;
    QSize size;
  } cases[] = {
      {"gstat", &machine.statistics.window, {369, 285}},
      {"hscoretable", &machine.highscore.window, {455, 442}},
      {"rguidemenu", &machine.reelguide.window, {304, 559}},
      {"rwinmenu", &machine.wintable.window, {308, 406}},
      {"helpabout", &machine.about.window, {382, 248}},
  };
  // No window is closed between the cases, so the board has to stay visible behind a growing
  // number of them.
  for (const auto& c : cases) {
    machine.menu(c.item);
    desktop_->sync();
    EXPECT_TRUE(on_screen(*c.window)) << c.item;
    EXPECT_EQ(view(*c.window).size(), c.size) << c.item;
    EXPECT_EQ(view(*c.window).window()->windowTitle().toStdString(), c.window->caption);
    EXPECT_TRUE(on_screen(machine.main.window)) << "play goes on behind " << c.item;
  }
}

TEST_F(ScreenWindowsTest, TheCloseBoxAsksTheMachine) {
  machine.menu("rguidemenu");
  desktop_->sync();
  EXPECT_TRUE(close_box(machine.reelguide.window));
  EXPECT_FALSE(machine.reelguide.window.loaded);
  machine.menu("hscoretable");
  desktop_->sync();
  // The line breaks on both sides make this match a whole recorded line, which shows that the
  // close box went through the driver and will be replayed.
  EXPECT_NE(recording_.str().find("\nclose reelguide\n"), std::string::npos);
  // A refused close leaves the window both visible and loaded; the click on Picture2 below is what
  // takes it away.
  EXPECT_FALSE(close_box(machine.highscore.window)) << "the table leaves by its buttons";
  EXPECT_TRUE(machine.highscore.window.loaded);
  EXPECT_FALSE(view(machine.highscore.window).window()->windowFlags() & Qt::WindowCloseButtonHint);
  click(machine.highscore.window, "Picture2");
  EXPECT_FALSE(on_screen(machine.highscore.window));
}

TEST_F(ScreenWindowsTest, TheBoardTakingTheFocusClosesTheStatistics) {
  machine.menu("gstat");
  desktop_->sync();
  ASSERT_TRUE(on_screen(machine.statistics.window));
  // The window system activates the board (its title bar or its menu bar).
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&desktop_->main_board(), &activate);
  desktop_->sync();
  EXPECT_FALSE(machine.statistics.window.loaded);
  EXPECT_FALSE(on_screen(machine.statistics.window));
  EXPECT_TRUE(machine.main.window.active);

  // A message box of the screen's own keeps it open.
  machine.menu("gstat");
  desktop_->sync();
  click(machine.statistics.window, "Picture2");
  ASSERT_TRUE(machine.dialogs.is_open());
  // The same activation that unloaded the statistics above must now change nothing, because a
  // dialog is open.
  QCoreApplication::sendEvent(&desktop_->main_board(), &activate);
  EXPECT_TRUE(machine.statistics.window.loaded);
  machine.answer(vx::Answer::No);
  click(machine.statistics.window, "Picture1");
  EXPECT_FALSE(on_screen(machine.statistics.window));
}

TEST_F(ScreenWindowsTest, TheNameIsTypedAtTheKeyboardAndEnterTakesIt) {
  machine.bank = 7;
  // Goes through the driver, unlike the menu calls of the other tests, so that the recording holds
  // the line the replay is split at below.
  driver_->menu("exitgame");
  desktop_->sync();
  const vx::Window& entry = machine.entername.window;
  ASSERT_TRUE(on_screen(entry));
  // The text grows to "Alx", Backspace takes the x, and the space and the accented letter make "Al
  // \xC3\xA9": four characters in five bytes. The last letter comes with an unknown key code, so
  // it can only be taken from the event's text.
  key(entry, Qt::Key_A, "A");
  key(entry, Qt::Key_L, "l");
  key(entry, Qt::Key_X, "x");
  key(entry, Qt::Key_Backspace);
  key(entry, Qt::Key_Space, " ");
  key(entry, Qt::Key_unknown, "\xC3\xA9");
  EXPECT_EQ(machine.entername.text1.text, "Al \xC3\xA9");
  key(entry, Qt::Key_Return, "\r");
  EXPECT_FALSE(on_screen(entry));
  EXPECT_TRUE(on_screen(machine.highscore.window));
  EXPECT_FALSE(on_screen(machine.main.window)) << "the board is hidden on the way out";
  // The table keeps the name padded with spaces, so the comparison includes them.
  EXPECT_EQ(machine.high_name[0], "Al \xC3\xA9           ");
  click(machine.highscore.window, "Picture1");
  EXPECT_TRUE(machine.ended());

  // The recorded session replays to the same table, given the bank the
  // test put in by hand.
  driver_->session().finish();
  std::string replay = recording_.str();
  const auto exit_at = replay.find("\nmenu exitgame\n");
  ASSERT_NE(exit_at, std::string::npos) << replay;
  // Adding one skips the line break that was matched, so the bank is set on a line of its own just
  // before the exit command.
  replay.insert(exit_at + 1, "set bank 7\n");
  std::ostringstream out, err;
  vx::ScriptRunner runner(out, err, {});
  // Scripts count the table from one: high_name[1] here is the machine's high_name[0].
  std::istringstream script(replay + "expect high_name[1] \"Al \xC3\xA9           \"\n");
  EXPECT_EQ(runner.run(script), 0) << err.str() << recording_.str();
}

TEST_F(ScreenWindowsTest, AReelGuideFrameStandsWhereTheMachinePutIt) {
  for (const int stop : {1, 8, 16}) {
    machine.reel_pos[1] = static_cast<std::int16_t>(stop);
    machine.menu("rguidemenu");
    desktop_->sync();
    const QRect frame = view(machine.reelguide.window).rect_of("Shape2");
    EXPECT_EQ(frame, to_pixels(1800, vx::ReelGuide::frame_top(stop), 975, 615)) << stop;
    // Unloading makes the next menu call open the guide afresh with the new reel position.
    machine.reelguide.unload();
    desktop_->sync();
  }
}

// A name longer than the table pads it to would push the score past the
// row's last cell: that row narrows its cells and shows the whole line,
// while the rows of ordinary names keep the column they share.
TEST_F(ScreenWindowsTest, AScoreRowShowsTheScoreAfterALongName) {
  machine.high_score[0] = 1234.5f;
  machine.high_name[0] = vx::table_name("ABCDEFGHIJKLMNOPQRSTUVWXY");
  machine.high_score[1] = 20.0f;
  machine.high_name[1] = vx::table_name("ANN");
  machine.menu("hscoretable");
  desktop_->sync();
  WindowView& table = view(machine.highscore.window);
  // Finds the display of a row by its place, as the one whose geometry equals the rectangle of the
  // named control. It gives null if none matches, hence the assertion before the rows are used.
  const auto row = [&](const std::string& name) -> LedDisplay* {
    for (LedDisplay* led : table.findChildren<LedDisplay*>())
      if (led->geometry() == table.rect_of(name)) return led;
    return nullptr;
  };
  ASSERT_TRUE(row("one") && row("two"));
  const std::string first = machine.highscore.row(1).caption;
  ASSERT_EQ(first,
            "1.  ABCDEFGHIJKLMNOPQRSTUVWXY\xC2\xA3"
            "1,234.50");
  // Counted on the QString because the pound sign is two bytes in UTF-8 but one character here: 4
  // for "1.  ", 25 for the name and 9 for the amount make 38 cells. The last one, at index 37,
  // must still end within the widget, while the row of the short name keeps 30.
  const int characters = static_cast<int>(QString::fromStdString(first).size());
  EXPECT_EQ(row("one")->cells(), characters);
  EXPECT_LE(row("one")->cellRect(characters - 1).right(), row("one")->width());
  EXPECT_EQ(row("two")->cells(), 30);
}

TEST_F(ScreenWindowsTest, AboutClosesByEscape) {
  machine.menu("helpabout");
  desktop_->sync();
  // Escape carries no text, so the key code alone has to close the window.
  key(machine.about.window, Qt::Key_Escape);
  EXPECT_FALSE(on_screen(machine.about.window));
}

}  // namespace
}  // namespace vxd
