#pragma once
// The hidden store of every picture the boards show. Windows copy pictures
// out of it by name; nothing is ever loaded from a file at run time.

#include <QPixmap>
#include <QtGlobal>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vxd {

enum class ReelSymbol { cherry, melon, bell, rseven, bseven, bar, pound };

class PictureStore {
 public:
  // How the store paints: every picture before the constructor returns, or
  // the splash banner alone and the rest on worker threads from
  // paint_the_rest(), so that the banner can be on screen while the others
  // are painted. Either way a picture asked for is there: a question that
  // needs one not painted yet waits for it (and starts the painting).
  enum class Painting { at_once, splash_first };

  // Paints at device_pixel_ratio times each picture's logical size, so that
  // the boards are sharp on a HiDPI screen.
  explicit PictureStore(qreal device_pixel_ratio = 1.0, Painting painting = Painting::at_once);
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // A null pixmap for a name the store does not hold. The reference stays
  // valid for the life of the store; a copy keeps the picture's cacheKey(),
  // which is how a lamp tells which store picture it shows.
  const QPixmap& picture(const std::string& name) const;
  bool has(const std::string& name) const;
  // Every name, grouped by family in the order they were painted.
  std::vector<std::string> names() const;

  // Overwrites the twelve reel windows that show a pound sign by their
  // dollar twins ("bps" by "bps1", ...). There is no way back: a change of
  // currency takes effect at the next start.
  void swap_to_dollars();

  qreal device_pixel_ratio() const { return dpr_; }
  // Starts painting every picture but the banner, once; painted splash
  // first, the banner's window is best on screen before, as the painters
  // would compete with it for the machine.
  void paint_the_rest();
  // Whether every picture is painted and in the store, without waiting.
  bool complete() const;

  // The reel windows with a pound sign, the ones that have a dollar twin.
  static const std::vector<std::string>& pound_windows();

 private:
  struct Workers;
  void add(const std::string& name, QImage image) const;
  // Waits for the workers and takes their pictures in.
  void finish() const;

  qreal dpr_;
  // Asked from const questions: taking the workers' pictures in changes
  // what the store holds, not what it answers.
  mutable std::unique_ptr<Workers> workers_;
  mutable std::vector<std::string> order_;
  mutable std::unordered_map<std::string, QPixmap> pictures_;
  QPixmap null_;
};

// Faces of side windows that are design-time pictures rather than store
// pictures, painted with the same artwork.
// The prize table, 308 x 406 logical pixels (the store's wins_us is the
// dollar one).
QPixmap paint_win_guide(bool dollars, qreal device_pixel_ratio = 1.0);
// The 16-stop strip top to bottom, 50 x 541 logical pixels, stop n centred
// at y = 29.5 + 32.3 * (n - 1).
QPixmap paint_reel_guide_strip(bool dollars, qreal device_pixel_ratio = 1.0);

}  // namespace vxd
