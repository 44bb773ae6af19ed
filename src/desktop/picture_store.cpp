#include "desktop/picture_store.h"

#include <utility>

#include "desktop/picture_paint.h"

namespace vxd {

PictureStore::PictureStore(qreal device_pixel_ratio)
    : dpr_(device_pixel_ratio > 0 ? device_pixel_ratio : 1.0) {
  const paint::Sink sink = [this](const std::string& name, QImage image) {
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(dpr_);
    if (pictures_.find(name) == pictures_.end()) order_.push_back(name);
    pictures_[name] = std::move(pixmap);
  };
  paint::paint_reel_pictures(sink, dpr_);
  paint::paint_lamp_pictures(sink, dpr_);
  paint::paint_board_pictures(sink, dpr_);
  paint::paint_feature_pictures(sink, dpr_);
}

const QPixmap& PictureStore::picture(const std::string& name) const {
  const auto it = pictures_.find(name);
  return it == pictures_.end() ? null_ : it->second;
}

bool PictureStore::has(const std::string& name) const {
  return pictures_.find(name) != pictures_.end();
}

std::vector<std::string> PictureStore::names() const { return order_; }

const std::vector<std::string>& PictureStore::pound_windows() {
  static const std::vector<std::string> kNames = {"bps", "cbp", "cmp", "cpb", "mps", "msp",
                                                  "pbs", "pcb", "psb", "psc", "scp", "spc"};
  return kNames;
}

void PictureStore::swap_to_dollars() {
  for (const std::string& name : pound_windows()) {
    const auto twin = pictures_.find(name + "1");
    if (twin != pictures_.end()) pictures_[name] = twin->second;
  }
}

}  // namespace vxd
