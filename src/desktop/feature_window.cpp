#include "desktop/feature_window.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "desktop/feature_layout.h"
#include "desktop/picture_paint.h"
#include "desktop/picture_store.h"
#include "machine/core/machine.h"

namespace vxd {

FeatureView::FeatureView(vx::Machine& machine, PictureStore& pictures, InputSink& input)
    : WindowView(machine.feature.window, kFeatureLayout, pictures, input) {
  const vx::FeatureBoard& board = machine.feature;
  // Before its first load the window shows its design-time back.
  set_background([&board] {
    const std::string name = board.background;
    return name.empty() ? std::string("back") : name;
  });
  const QRect strip = to_pixels(2325, 3480, 420, 3855);
  feature_climb_ = QPixmap::fromImage(
      paint::climb_strip(QColor(0x10, 0x30, 0xff), QColor(0x90, 0xc0, 0xff), strip.width(),
                         strip.height(), pictures.device_pixel_ratio()));
  feature_climb_.setDevicePixelRatio(pictures.device_pixel_ratio());
}

void FeatureView::paint_background(QPainter& p) {
  WindowView::paint_background(p);
  // A chrome bezel round each LED box sets it into the cabinet.
  for (const char* name : {"displayline", "shotbox"}) {
    const QRectF r = QRectF(rect_of(name)).adjusted(-3.5, -3.5, 3.5, 3.5);
    QLinearGradient chrome(r.topLeft(), r.bottomLeft());
    chrome.setColorAt(0, QColor(0xf0, 0xf0, 0xf8));
    chrome.setColorAt(0.5, QColor(0x80, 0x80, 0x90));
    chrome.setColorAt(1, QColor(0xd8, 0xd8, 0xe0));
    p.setPen(QPen(QColor(0x10, 0x10, 0x18), 1));
    p.setBrush(chrome);
    p.drawRoundedRect(r, 4, 4);
  }
  p.drawPixmap(to_pixels(2325, 3480, 420, 3855).topLeft(), feature_climb_);
  // The shots box's name plate.
  const QRect shots = rect_of("shotbox");
  const QRectF plate(shots.left() - 8, shots.top() - 27, shots.width() + 16, 19);
  QPainterPath plate_path;
  plate_path.addRoundedRect(plate, 5, 5);
  QLinearGradient g(plate.topLeft(), plate.bottomLeft());
  g.setColorAt(0, QColor(0x3a, 0xd8, 0x4a));
  g.setColorAt(1, QColor(0x10, 0x70, 0x1c));
  p.fillPath(plate_path, g);
  p.strokePath(plate_path, QPen(QColor(0xff, 0xe0, 0x80), 1.2));
  const QPainterPath word = paint::fitted_text(QStringLiteral("SHOTS"), paint::wide_font(),
                                               plate.adjusted(10, 3, -10, -3));
  paint::draw_rimmed(p, word, QColor(0xff, 0xff, 0xff), QColor(0x08, 0x30, 0x08), 1.4,
                     QColor(0, 0, 0), 0.8);
}

void FeatureView::closeEvent(QCloseEvent* event) {
  // The board leaves only by its own ways out (collect, a lost call, game
  // over, a feature handed back); a window-manager close would strand the
  // visit with the main board waiting for it.
  event->ignore();
}

}  // namespace vxd
