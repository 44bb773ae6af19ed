/*
 * Builds the six side windows and hands each to the desktop, which owns it from then on. Four
 * differ only in layout, icon and back picture, so one class serves them; the reel guide and the
 * about box paint their backs in code. The back's name or colour is read through a pointer or
 * reference into the machine, so the machine must outlive the views.
 */
#include "desktop/screen_windows.h"

#include <QIcon>
#include <QPainter>
#include <memory>

#include "desktop/desktop.h"
#include "desktop/picture_store.h"
#include "desktop/screens_layout.h"
#include "machine/core/machine.h"

namespace vxd {
namespace {

// Red is the lowest byte and blue the third, so 0x00FF8000 gives red 0, green 128, blue 255; the
// top byte is ignored.
QColor from_colorref(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

PictureBackView::PictureBackView(const vx::Window& window, const Layout& layout,
                                 PictureStore& pictures, InputSink& input, const std::string& icon)
    : WindowView(window, layout, pictures, input) {
  setWindowIcon(QIcon(pictures.picture(icon)));
}

ReelGuideView::ReelGuideView(vx::Machine& machine, PictureStore& pictures, InputSink& input)
    : WindowView(machine.reelguide.window, kReelGuideLayout, pictures, input), m_(machine) {
  setWindowIcon(QIcon(pictures.picture("appicon")));
}

void ReelGuideView::paint_background(QPainter& p) {
  p.fillRect(rect(), from_colorref(m_.reelguide.backcolor));
}

AboutView::AboutView(vx::Machine& machine, PictureStore& pictures, InputSink& input)
    : WindowView(machine.about.window, kAboutLayout, pictures, input) {
  setWindowIcon(QIcon(pictures.picture("appicon")));
}

void AboutView::paint_background(QPainter& p) {
  p.fillRect(rect(), palette().window());
  // Only this rectangle's left, right and top are used: a dark line with a light one a pixel below
  // makes the groove, so the height of 15 does not set its thickness.
  const QRect rule = to_pixels(240, kAboutRuleTop, 5280, 15);
  p.setPen(palette().dark().color());
  p.drawLine(rule.left(), rule.top(), rule.right(), rule.top());
  p.setPen(palette().light().color());
  p.drawLine(rule.left(), rule.top() + 1, rule.right(), rule.top() + 1);
}

void add_screen_views(Desktop& desktop, vx::Machine& machine, PictureStore& pictures,
                      InputSink& input) {
  // `back` is the address of the machine's string, not its text, so a name set later is found the
  // next time the background function runs. That function outlives this call, so it must capture
  // both pointers by value.
  auto picture_back = [&](const vx::Window& window, const Layout& layout, const std::string* back,
                          const char* fallback, const char* icon) {
    auto view = std::make_unique<PictureBackView>(window, layout, pictures, input, icon);
    // Before its first load a window shows its design-time back.
    view->set_background([back, fallback] {
      const std::string name = *back;
      return name.empty() ? std::string(fallback) : name;
    });
    desktop.add(std::move(view));
  };
  picture_back(machine.statistics.window, kStatisticsLayout, &machine.statistics.background,
               "statsback", "statsicon");
  picture_back(machine.highscore.window, kHighscoreLayout, &machine.highscore.background,
               "hscoreback", "appicon");
  picture_back(machine.entername.window, kEntryLayout, &machine.entername.background, "back",
               "appicon");
  picture_back(machine.wintable.window, kWinGuideLayout, &machine.wintable.background, "wins",
               "appicon");
  desktop.add(std::make_unique<ReelGuideView>(machine, pictures, input));
  desktop.add(std::make_unique<AboutView>(machine, pictures, input));
}

}  // namespace vxd
