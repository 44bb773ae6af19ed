#include "desktop/picture_store.h"

#include <QPainterPath>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <atomic>
#include <string_view>
#include <utility>

#include "desktop/picture_paint.h"
#include "machine/core/reels.h"

namespace vxd {

namespace {

using Painted = std::vector<std::pair<std::string, QImage>>;

// Loads the fonts once on this thread, so that the workers find them ready.
void warm_up_fonts() {
  QPainterPath warm_up;
  warm_up.addText(0, 0, paint::label_font(), QStringLiteral("A"));
  warm_up.addText(0, 0, paint::wide_font(), QStringLiteral("A"));
  warm_up.addText(0, 0, paint::script_font(), QStringLiteral("a"));
}

}  // namespace

// Runs every job and keeps their pictures in job order. The jobs go to Qt's
// global pool: besides using the other cores, a painter on a pool thread
// keeps the raster engine from splitting each large fill across that same
// pool, whose hand-overs cost more than the fills themselves. A few painters
// take the jobs in turn: each one more costs a copy of the fonts and a heap
// of its own, and four paint the whole store well within the splash's time.
struct PictureStore::Workers {
  static constexpr int kMaxPainters = 4;

  paint::Jobs jobs;
  std::vector<Painted> results;
  std::atomic<std::size_t> next{0};
  QSemaphore done;
  int painters = 0;
  bool started = false;
  bool waited = false;

  void run_one(std::size_t i) {
    const paint::Sink sink = [this, i](const std::string& name, QImage image) {
      results[i].emplace_back(name, std::move(image));
    };
    jobs[i](sink);
  }

  void paint_in_turn() {
    for (std::size_t i = next++; i < jobs.size(); i = next++) run_one(i);
  }

  void start() {
    if (started) return;
    started = true;
    results.resize(jobs.size());
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread()) || pool->maxThreadCount() < 1) {
      // Already on a pool thread: waiting here for the pool could starve it.
      paint_in_turn();
      return;
    }
    warm_up_fonts();
    painters = std::min(kMaxPainters, pool->maxThreadCount());
    for (int i = 0; i < painters; ++i) {
      pool->start([this] {
        paint_in_turn();
        done.release();
      });
    }
  }

  bool finished() { return waited || (started && done.available() == painters); }

  void wait() {
    if (waited) return;
    start();
    done.acquire(painters);
    waited = true;
  }
};

PictureStore::PictureStore(qreal device_pixel_ratio, Painting painting)
    : dpr_(device_pixel_ratio > 0 ? device_pixel_ratio : 1.0),
      workers_(std::make_unique<Workers>()) {
  const bool splash_first = painting == Painting::splash_first;
  // The banner goes first, painted here: the rest is painted while it shows.
  if (splash_first) add("splash", paint::splash_banner(dpr_));
  paint::Jobs& jobs = workers_->jobs;
  paint::add_reel_jobs(jobs, dpr_);
  paint::add_lamp_jobs(jobs, dpr_);
  paint::add_board_jobs(jobs, dpr_, !splash_first);
  paint::add_feature_jobs(jobs, dpr_);
  paint::add_screen_jobs(jobs, dpr_);
  if (!splash_first) finish();
}

PictureStore::~PictureStore() {
  // The workers write into the store's own lists.
  if (workers_ && workers_->started) workers_->wait();
}

void PictureStore::add(const std::string& name, QImage image) const {
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  pixmap.setDevicePixelRatio(dpr_);
  if (pictures_.find(name) == pictures_.end()) order_.push_back(name);
  pictures_[name] = std::move(pixmap);
}

void PictureStore::finish() const {
  if (!workers_) return;
  workers_->wait();
  // Pixmaps belong to the GUI thread: they are made here, after the workers.
  for (Painted& painted : workers_->results)
    for (auto& [name, image] : painted) add(name, std::move(image));
  workers_.reset();
#ifdef __GLIBC__
  // The painters' heaps still hold the scratch images of their painting.
  ::malloc_trim(0);
#endif
}

void PictureStore::paint_the_rest() {
  if (workers_) workers_->start();
}

bool PictureStore::complete() const { return !workers_ || workers_->finished(); }

const QPixmap& PictureStore::picture(const std::string& name) const {
  // The banner is there from the start; anything else may still be painted.
  if (workers_ && name != "splash") finish();
  const auto it = pictures_.find(name);
  return it == pictures_.end() ? null_ : it->second;
}

bool PictureStore::has(const std::string& name) const {
  finish();
  return pictures_.find(name) != pictures_.end();
}

std::vector<std::string> PictureStore::names() const {
  finish();
  return order_;
}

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
  finish();
  for (const std::string& name : pound_windows()) {
    const auto twin = pictures_.find(name + "1");
    if (twin != pictures_.end()) pictures_[name] = twin->second;
  }
}

}  // namespace vxd
