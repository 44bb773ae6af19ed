#include "desktop/window_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/feature_layout.h"
#include "desktop/main_board_layout.h"
#include "desktop/picture_store.h"
#include "machine/core/machine.h"
#include "qt_test_environment.h"

namespace vxd {
namespace {

struct RecordingInput : InputSink {
  std::vector<std::string> presses, clicks;
  std::vector<int> keys;
  void press(const std::string& control) override { presses.push_back(control); }
  void click(const std::string& window) override { clicks.push_back(window); }
  void key(int code, bool) override { keys.push_back(code); }
  void type(const std::string&) override {}
};

// A view that remembers what it was asked to repaint.
class RecordingView : public WindowView {
 public:
  using WindowView::WindowView;
  QRegion painted;

 protected:
  void paintEvent(QPaintEvent* event) override {
    painted += event->region();
    WindowView::paintEvent(event);
  }
};

void click_at(QWidget& w, const QPoint& at) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w.mapToGlobal(QPointF(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &press);
}

struct WindowCase {
  const char* name;
  std::function<vx::Window&(vx::Machine&)> window;
  const Layout& layout;
};

const WindowCase kWindows[] = {
    {"main", [](vx::Machine& m) -> vx::Window& { return m.main.window; }, kMainLayout},
    {"feature", [](vx::Machine& m) -> vx::Window& { return m.feature.window; }, kFeatureLayout},
};

class ViewFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!store_) store_ = new PictureStore(1.0);
  }
  static PictureStore& store() { return *store_; }

  vx::Machine machine;
  RecordingInput input;

 private:
  static PictureStore* store_;
};
PictureStore* ViewFixture::store_ = nullptr;

class WindowViewTest : public ViewFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowViewTest, EveryControlOfTheWindowHasAPlaceInsideIt) {
  vx::Window& w = GetParam().window(machine);
  WindowView view(w, GetParam().layout, store(), input);
  EXPECT_EQ(view.unplaced_controls(), std::vector<std::string>{});
  for (const vx::Control* c : w.controls) {
    const QRect r = view.rect_of(c->name);
    EXPECT_FALSE(r.isEmpty()) << c->name;
    // The window may cut off a control that runs past its edge, as the
    // window system does, but every control shows its middle.
    EXPECT_TRUE(view.rect().contains(r.center())) << c->name;
  }
}

// Each control alone on the window takes a click on its centre; a display
// line takes none, so the click is the window's.
TEST_P(WindowViewTest, AClickOnTheCentreOfEachControlReachesThatControl) {
  vx::Window& w = GetParam().window(machine);
  WindowView view(w, GetParam().layout, store(), input);
  for (vx::Control* c : w.controls) {
    for (vx::Control* other : w.controls) other->visible = other == c;
    input.presses.clear();
    input.clicks.clear();
    click_at(view, view.rect_of(c->name).center());
    if (c->kind == vx::ControlKind::DisplayLine) {
      EXPECT_EQ(input.presses, std::vector<std::string>{}) << c->name;
      EXPECT_EQ(input.clicks, std::vector<std::string>{w.name}) << c->name;
      continue;
    }
    ASSERT_EQ(input.presses.size(), 1u) << c->name;
    EXPECT_EQ(machine.find_control(input.presses[0]), c) << input.presses[0];
    EXPECT_EQ(input.clicks, std::vector<std::string>{}) << c->name;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowViewTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

using FeatureViewTest = ViewFixture;

// Controls that share a place: the one painted last takes the click while
// it is visible; a hidden control lets the click through to what is beneath
// it, here the button bar.
TEST_F(FeatureViewTest, TheTopmostVisibleControlTakesTheClick) {
  vx::FeatureBoard& b = machine.feature;
  WindowView view(b.window, kFeatureLayout, store(), input);
  struct Case {
    bool stop_visible, exchange_visible;
    const char* expected_press;
  } cases[] = {
      {true, true, "feature.stopfeature"},
      {false, true, "feature.exchangebutton"},
      {true, false, "feature.stopfeature"},
      {false, false, "feature.buttonbar"},
  };
  for (const Case& c : cases) {
    b.stopfeature.visible = c.stop_visible;
    b.exchangebutton.visible = c.exchange_visible;
    input.presses.clear();
    input.clicks.clear();
    click_at(view, view.rect_of("exchangebutton").center());
    EXPECT_EQ(input.presses, std::vector<std::string>{c.expected_press});
  }
}

// After the first paint, a sync repaints exactly the rectangle of each
// control whose face changed (with the few pixels its glow may reach), and
// nothing at all when nothing changed.
TEST_F(FeatureViewTest, AChangedFaceRepaintsOnlyItsRectangle) {
  vx::FeatureBoard& b = machine.feature;
  RecordingView view(b.window, kFeatureLayout, store(), input);
  view.show();
  for (int i = 0; i < 20 && view.painted.isEmpty(); ++i) QApplication::processEvents();
  ASSERT_FALSE(view.painted.isEmpty()) << "the view was never painted";

  struct Case {
    const char* control;
    std::function<void()> change;
  } cases[] = {
      {"square[5]", [&] { b.square(5).picture = "boxlight5"; }},
      {"f3", [&] { b.light_feature(3, true); }},
      {"m240", [&] { b.cash_rung(4).caption = "$2.40"; }},
      {"gameoverlabel", [&] { b.gameoverlabel.forecolor = 0x0000FF; }},
      {"bomb2", [&] { b.bomb2.visible = false; }},
      {"startbutton", [&] { b.startbutton.light("fstartpic"); }},
      {"m1", [&] { b.cash_rung(1).enabled = false; }},
  };
  for (const Case& c : cases) {
    view.sync();
    QApplication::processEvents();
    view.painted = QRegion();
    c.change();
    view.sync();
    for (int i = 0; i < 20 && view.painted.isEmpty(); ++i) QApplication::processEvents();
    const QRect r = view.rect_of(c.control);
    const QRect reach = r.adjusted(-3, -3, 3, 3);
    EXPECT_TRUE(view.painted.contains(r)) << c.control;
    EXPECT_EQ(view.painted.subtracted(QRegion(reach)), QRegion()) << c.control;
  }
  view.painted = QRegion();
  view.sync();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(view.painted, QRegion()) << "a sync with nothing changed repainted";
}

TEST_F(FeatureViewTest, KeysGoToTheMachineByTheirCodes) {
  WindowView view(machine.feature.window, kFeatureLayout, store(), input);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QKeyEvent keypad(QEvent::KeyPress, Qt::Key_1, Qt::KeypadModifier, QStringLiteral("1"));
  QKeyEvent other(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
  for (QKeyEvent* e : {&space, &keypad, &other}) QCoreApplication::sendEvent(&view, e);
  EXPECT_EQ(input.keys, (std::vector<int>{32, 97}));
}

// A label painted from the faces it keeps shows the very pixels it would
// show lettered afresh, whichever face comes back.
TEST_F(ViewFixture, AKeptLabelShowsTheSamePixelsAsOneLetteredAfresh) {
  machine.start();
  machine.scheduler.advance(400);
  WindowView kept(machine.main.window, kMainLayout, store(), input);
  WindowView fresh(machine.main.window, kMainLayout, store(), input);
  fresh.set_keeps_label_faces(false);
  vx::Control& lamp = *machine.main.window.control("numberone");
  const std::uint32_t dark_back = lamp.backcolor, dark_text = lamp.forecolor;
  const std::string one = lamp.caption;
  struct Face {
    std::uint32_t back, text;
    std::string caption;
  };
  const Face faces[] = {{dark_back, dark_text, one},
                        {0x0000FF, 0x00FFFF, one},
                        {dark_back, dark_text, one},
                        {0x0000FF, 0x00FFFF, "HELD"},
                        {0x0000FF, 0x00FFFF, one}};
  for (const Face& f : faces) {
    lamp.backcolor = f.back;
    lamp.forecolor = f.text;
    lamp.caption = f.caption;
    // Its neighbour lit while it is dark and dark while it is lit: one's
    // halo reaches over the other's edge.
    vx::Control& two = *machine.main.window.control("numbertwo");
    const bool lit = f.back != dark_back;
    two.backcolor = lit ? dark_back : 0x0000FF;
    two.forecolor = lit ? dark_text : 0x00FFFF;
    QImage a(kept.size(), QImage::Format_RGB32), b(fresh.size(), QImage::Format_RGB32);
    kept.sync();
    fresh.sync();
    kept.render(&a);
    fresh.render(&b);
    // Blended once into the kept face and once onto the window, a pixel
    // may round the other way: by one step of 255 at most.
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))});
      }
    EXPECT_LE(most, 1) << "back " << f.back << " caption " << f.caption;
  }
}

}  // namespace
}  // namespace vxd
