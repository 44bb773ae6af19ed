#pragma once
// One line of sixteen-segment LED characters in fixed cells, the message
// line of the boards and the rows of the high-score table.

#include <QColor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

namespace vxd {

class LedDisplay : public QWidget {
  Q_OBJECT

 public:
  explicit LedDisplay(QWidget* parent = nullptr);

  // The text shown, left-aligned from the first cell with leading spaces
  // kept; characters past the last cell are not shown but are read back.
  // Lower case shows as upper case; the pound sign has its own character.
  void setCaption(const QString& text);
  void setCaption(const std::string& utf8);
  void setCaption(const char* utf8);
  QString caption() const { return caption_; }
  std::string captionUtf8() const { return caption_utf8_; }

  // Lit colour as a Windows colour value 0x00BBGGRR.
  void setActiveColor(std::uint32_t colorref);
  std::uint32_t activeColor() const { return colorref_; }
  QColor activeQColor() const { return colour_; }

  // Pixels between neighbouring character cells.
  void setCharSpace(int pixels);
  int charSpace() const { return char_space_; }

  // Blinks the lit segments at 2 Hz while on; off is the steady state.
  void setBlink(bool on);
  bool blink() const { return blink_; }

  // Number of character cells across the width (27 unless set).
  void setCells(int count);
  int cells() const { return cells_; }

  // Where character index sits in widget coordinates.
  QRectF cellRect(int index) const;

  // The segments of one character: bits 0..15 are the sixteen bars
  // (a1 a2 b c d2 d1 e f g1 g2 h i j k l m), 16 the point, 17 and 18 the
  // two dots of a colon. Zero for a character the display cannot show.
  static std::uint32_t segmentsFor(char32_t ch);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // layout: the unlit face changes too (size, colour, cells, spacing).
  void changed(bool layout);
  void paint_cache(const QSize& size, qreal dpr);

  QString caption_;
  std::string caption_utf8_;
  std::u32string glyphs_;
  std::uint32_t colorref_ = 0x0000FF;
  QColor colour_{255, 0, 0};
  int char_space_ = 2;
  int cells_ = 27;
  bool blink_ = false;
  bool blink_lit_ = true;
  QTimer blink_timer_;
  std::unique_ptr<QImage> base_;
  QImage cache_;
  bool dirty_ = true;
};

}  // namespace vxd
