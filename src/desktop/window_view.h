#pragma once
// WindowView draws one machine window and hands the player's mouse and keys
// back to the machine. It decides nothing: everything it paints is a face of
// a vx::Control, and every click becomes a press the machine judges.
//
// Adding a window
// ---------------
// 1. Write the window's placement table (see main_board_layout.h and
//    feature_layout.h): one row per control of the machine's vx::Window, in
//    paint order, bottom first, with its place and size in twips as the
//    window was laid out. A label row names a Look (font, face, lit colour);
//    an LED display row names a Look with its number of cells. The Layout
//    holds the table, the client size in twips and where the window opens.
// 2. Only when the table cannot say it, derive from WindowView and override
//    paint_background (artwork under the controls), paint_over (artwork above
//    them) or paint_control (a control with a face of its own). Decorations
//    must not stand for machine state: state lives in the machine's controls.
// 3. Register the view with the Desktop (desktop.h). From then on it is shown
//    while the machine window is visible, hidden when it is not, brought to
//    the front when the machine makes it the active window, and repainted
//    where the machine changed a face.
//
// A click on a control becomes a press of "<prefix><control>" (bare on the
// main board), a click where no control is becomes a click on the window;
// both make it the active window in the machine. Keys go to the machine,
// which gives them to its active window; what a key types goes on to the
// window's focused text box, when it has one that takes typing.

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "machine/presentation/controls.h"

namespace vxd {

class LedDisplay;
class PictureStore;

// 15 twips to a logical pixel, as at 96 dpi; Qt scales logical pixels by the
// screen's device pixel ratio, and the picture store paints at that ratio.
inline constexpr int kTwipsPerPixel = 15;

// A rectangle in twips as the window's logical pixels. Edges are rounded, so
// controls laid edge to edge in twips stay edge to edge on screen.
QRect to_pixels(int left, int top, int width, int height);

// How a label or an LED display is drawn.
struct Look {
  enum class Face {
    Lamp,   // a glazed lamp lens in the back colour, lettered in the fore colour
    Flat,   // the back colour filled flat, lettered in the fore colour
    Clear,  // no back: the caption stands on whatever is beneath
    Led,    // an LED display line
  };
  Face face = Face::Flat;
  const char* family = "Arial";
  double points = 8.25;
  bool bold = false;
  bool italic = false;
  int align = 0x0084;  // Qt::AlignCenter; Qt::AlignLeft | Qt::AlignVCenter is 0x0081
  // A lamp glows while its back colour is this one.
  bool glows = false;
  std::uint32_t lit_back = 0;
  int cells = 27;  // LED displays only
  // An LED display whose caption can run past its cells (a long name on a
  // score row) narrows its cells for that caption, so the end still shows.
  bool fit_caption = false;
};

struct Placement {
  const char* control;           // the control's own name in its window
  int left, top, width, height;  // twips
  const Look* look = nullptr;    // labels and displays; null: the default
};

struct Layout {
  enum class Opens { CentredOnScreen, CentredOnOwner };
  int width, height;  // client area, twips
  std::span<const Placement> placements;
  Opens opens = Opens::CentredOnOwner;
  // A window whose life the machine alone decides shows no close box.
  bool close_box = true;
};

// Where the player's input goes: the desktop driver in the program, a
// recorder in tests. Names are the machine's own ("feature.hibutton").
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void press(const std::string& control) = 0;
  virtual void click(const std::string& window) = 0;
  // auto_repeat: the key is held down and the keyboard repeats it.
  virtual void key(int code, bool auto_repeat) = 0;
  // Characters typed into the window's focused text box.
  virtual void type(const std::string& utf8) = 0;
  // The window's close box; the machine decides whether the window goes.
  virtual void close_box(const std::string& window) { static_cast<void>(window); }
};

class WindowView : public QWidget {
  Q_OBJECT
 public:
  WindowView(const vx::Window& window, const Layout& layout, PictureStore& pictures,
             InputSink& input, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~WindowView() override;

  const vx::Window& machine_window() const { return window_; }
  const Layout& layout() const { return layout_; }
  // The window's background picture by name, asked at every sync; without
  // one the back is black.
  void set_background(std::function<std::string()> picture_name) {
    background_ = std::move(picture_name);
  }

  // Brings the view in line with the machine: repaints the controls whose
  // face changed since the last sync, and only those.
  void sync();
  // Off, every label is lettered afresh at every paint, as for comparing
  // the kept faces with fresh ones; on unless set.
  void set_keeps_label_faces(bool keep) { keeps_label_faces_ = keep; }

  // Where a control stands, in pixels; an empty rectangle for one without a
  // placement.
  QRect rect_of(const std::string& control) const;
  // The topmost visible control under a point, or null where only the
  // window's own face is (LED displays take no presses).
  const vx::Control* control_at(const QPoint& pos) const;
  // The machine's controls that have no row in the table.
  std::vector<std::string> unplaced_controls() const;

  QSize sizeHint() const override;

 protected:
  // The window's back: its background picture, or black. Painted once into
  // a backdrop that every repaint copies from, and again only when the
  // background picture changes.
  virtual void paint_background(QPainter& p);
  // Artwork drawn over every control.
  virtual void paint_over(QPainter& p);
  // Draws a visible control with a face of its own; false leaves it to the
  // view's own drawing.
  virtual bool paint_control(QPainter& p, const vx::Control& control, const QRect& where);
  // Pixels round a control that its face may paint (a lamp's glow).
  static constexpr int kMargin = 3;

  // The view's own drawing of each kind of control, for overrides that
  // add to it.
  void paint_picture(QPainter& p, const vx::Control& control, const QRect& where) const;
  void paint_label(QPainter& p, const vx::Control& control, const QRect& where,
                   const Look& look) const;
  // A text box: its back and text in their colours in a sunken frame, the
  // selection or the caret shown while it has the focus.
  void paint_text_box(QPainter& p, const vx::Control& control, const QRect& where,
                      const Look& look) const;
  // A push button lettered with its caption, & marking its access key.
  void paint_button(QPainter& p, const vx::Control& control, const QRect& where,
                    const Look& look) const;
  // A frame: a border of the fore colour drawn inside its rectangle.
  void paint_shape(QPainter& p, const vx::Control& control, const QRect& where) const;
  PictureStore& pictures() const { return pictures_; }

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The close box asks the machine, which unloads the window or keeps it.
  void closeEvent(QCloseEvent* event) override;

 private:
  // What a control looked like when last painted.
  struct Face {
    decltype(vx::Control::picture) picture;
    decltype(vx::Control::caption) caption;
    bool visible = false;
    bool enabled = false;
    std::uint32_t backcolor = 0, forecolor = 0;
    std::string text;  // a text box's
    bool text_selected = false;
    bool focused = false;  // the active window's focused text box
    std::int32_t top = 0;  // a shape's
    bool operator==(const Face&) const = default;
  };
  // A label's last few faces as lettered on a clear ground, a kMargin wider
  // all round than its rectangle.
  struct Painted {
    Face face;
    QImage pixels;
  };
  struct Item {
    const vx::Control* control;
    const Placement* placement;
    QRect rect;
    LedDisplay* led = nullptr;
    Face painted = {};
    std::vector<Painted> faces = {};
  };
  Face face_of(const vx::Control& c) const;
  bool shows(const Face& face, const vx::Control& c) const;
  // Where an item stands now: a shape moves with its top.
  QRect rect_for(const Item& item) const;
  void sync_led(Item& item);
  // Paints a label from its kept faces: a lamp that flashes, or fills and
  // empties in a show, is lettered once per face rather than at every
  // frame. Index is the item's own.
  void paint_kept_label(QPainter& p, std::size_t index, const Look& look, qreal dpr);

  const vx::Window& window_;
  Layout layout_;
  PictureStore& pictures_;
  InputSink& input_;
  std::function<std::string()> background_;
  std::string painted_background_;
  QPixmap backdrop_;
  bool keeps_label_faces_ = true;
  // The pixel size each caption was fitted to its box at, by look and box.
  struct FittedKey {
    const Look* look;
    qreal width, height;
    std::string caption;
    auto operator<=>(const FittedKey&) const = default;
  };
  mutable std::map<FittedKey, int> fitted_;
  std::vector<Item> items_;  // paint order
};

}  // namespace vxd
