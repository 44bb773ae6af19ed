#include "desktop/picture_store.h"

#include <QPainterPath>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <string_view>
#include <utility>

#include "desktop/picture_paint.h"
#include "machine/core/reels.h"

namespace vxd {

namespace {

using Painted = std::vector<std::pair<std::string, QImage>>;

// Runs every job and returns their pictures in job order. The jobs go to
// Qt's global pool: besides using the other cores, a painter on a pool
// thread keeps the raster engine from splitting each large fill across
// that same pool, whose hand-overs cost more than the fills themselves.
std::vector<Painted> run(const paint::Jobs& jobs) {
  std::vector<Painted> results(jobs.size());
  auto run_one = [&](std::size_t i) {
    const paint::Sink sink = [&results, i](const std::string& name, QImage image) {
      results[i].emplace_back(name, std::move(image));
    };
    jobs[i](sink);
  };
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->contains(QThread::currentThread()) || pool->maxThreadCount() < 1) {
    // Already on a pool thread: waiting here for the pool could starve it.
    for (std::size_t i = 0; i < jobs.size(); ++i) run_one(i);
    return results;
  }
  // Load the fonts once here so that the workers find them ready.
  QPainterPath warm_up;
  warm_up.addText(0, 0, paint::label_font(), QStringLiteral("A"));
  warm_up.addText(0, 0, paint::wide_font(), QStringLiteral("A"));
  warm_up.addText(0, 0, paint::script_font(), QStringLiteral("a"));
  QSemaphore done;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    pool->start([&run_one, &done, i] {
      run_one(i);
      done.release();
    });
  }
  done.acquire(static_cast<int>(jobs.size()));
  return results;
}

}  // namespace

PictureStore::PictureStore(qreal device_pixel_ratio)
    : dpr_(device_pixel_ratio > 0 ? device_pixel_ratio : 1.0) {
  paint::Jobs jobs;
  paint::add_reel_jobs(jobs, dpr_);
  paint::add_lamp_jobs(jobs, dpr_);
  paint::add_board_jobs(jobs, dpr_);
  paint::add_feature_jobs(jobs, dpr_);
  paint::add_screen_jobs(jobs, dpr_);
  // Pixmaps belong to the GUI thread: they are made here, after the workers.
  for (Painted& painted : run(jobs)) {
    for (auto& [name, image] : painted) {
      QPixmap pixmap = QPixmap::fromImage(std::move(image));
      pixmap.setDevicePixelRatio(dpr_);
      if (pictures_.find(name) == pictures_.end()) order_.push_back(name);
      pictures_[name] = std::move(pixmap);
    }
  }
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
  // Read off the machine's strip: every window that shows a pound anywhere.
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (std::size_t v = 1; v < vx::kStrip.size(); ++v)
      if (std::string_view(vx::kStrip[v].picture).find('p') != std::string_view::npos)
        names.emplace_back(vx::kStrip[v].picture);
    std::sort(names.begin(), names.end());
    return names;
  }();
  return kNames;
}

void PictureStore::swap_to_dollars() {
  for (const std::string& name : pound_windows()) {
    const auto twin = pictures_.find(name + "1");
    if (twin != pictures_.end()) pictures_[name] = twin->second;
  }
}

}  // namespace vxd
