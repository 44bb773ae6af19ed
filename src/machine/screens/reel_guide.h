#pragma once
#include <array>
#include <string>

#include "machine/presentation/controls.h"

namespace vx {

class Machine;
class NameTable;

// The reel strip drawn three times, with a frame round the stop each reel
// stood on when the guide opened.
class ReelGuide : public WindowInput {
 public:
  explicit ReelGuide(Machine& m);
  ReelGuide(const ReelGuide&) = delete;
  ReelGuide& operator=(const ReelGuide&) = delete;

  void open();
  void unload();
  bool press(Control&) override { return false; }
  void key_down(int) override {}
  bool close_box() override;
  void expose(NameTable& names);

  // The frame's top in twips for a reel stop 1..16; 0 outside.
  static int frame_top(int stop);

  Window window{"reelguide"};
  std::uint32_t backcolor = 0xFFC0C0;
  Control image1{ControlKind::PictureBox, "Image1"};
  Control image2{ControlKind::PictureBox, "Image2"};
  Control image3{ControlKind::PictureBox, "Image3"};
  Control shape1{ControlKind::Shape, "Shape1"};
  Control shape2{ControlKind::Shape, "Shape2"};
  Control shape3{ControlKind::Shape, "Shape3"};

 private:
  void load();
  Machine& m_;
};

// The prize table as one picture, the dollar one when dollars are chosen.
class WinGuide : public WindowInput {
 public:
  explicit WinGuide(Machine& m);
  WinGuide(const WinGuide&) = delete;
  WinGuide& operator=(const WinGuide&) = delete;

  void open();
  void unload();
  bool press(Control&) override { return false; }
  void key_down(int) override {}
  bool close_box() override;
  void expose(NameTable& names);

  Window window{"wintable"};
  std::string background;

 private:
  Machine& m_;
};

}  // namespace vx
