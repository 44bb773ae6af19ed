#include "machine/screens/reel_guide.h"

#include "machine/core/machine.h"
#include "machine/engine/name_table.h"

namespace vx {
namespace {

// Where each stop's symbol sits on the drawn strip, frame tops in twips.
constexpr int kFrameTops[16] = {260,  750,  1240, 1720, 2220, 2730, 3200, 3680,
                                4140, 4650, 5160, 5640, 6070, 6540, 7000, 7535};

}  // namespace

int ReelGuide::frame_top(int stop) { return stop >= 1 && stop <= 16 ? kFrameTops[stop - 1] : 0; }

ReelGuide::ReelGuide(Machine& m) : m_(m) {
  window.input = this;
  window.controls = {&image1, &image2, &image3, &shape1, &shape2, &shape3};
  for (Control* frame : {&shape1, &shape2, &shape3}) frame->forecolor = 0x0000FF;
}

void ReelGuide::open() {
  if (!window.loaded) load();
  m_.show(window);
}

void ReelGuide::load() {
  window.loaded = true;
  window.caption = "Vaultrex Reel Guide";
  // Design-time faces: the strip in the middle column only, the frames at
  // the first stop.
  image1.picture = "";
  // The strip shows what the reels show: dollars once the swap was made.
  if (m_.dollar_pictures)
    image2.picture = "reelstrip1";
  else
    image2.picture = "reelstrip";
  image3.picture = "";
  Control* frames[3] = {&shape1, &shape2, &shape3};
  for (int n = 1; n <= 3; ++n) {
    Control& frame = *frames[n - 1];
    frame.top = kFrameTops[0];
    if (const int top = frame_top(m_.reel_pos[n - 1])) frame.top = top;
  }
  image1.picture = image2.picture;
  image3.picture = image2.picture;
}

void ReelGuide::unload() {
  if (window.loaded) m_.unload(window);
}

bool ReelGuide::close_box() {
  unload();
  return true;
}

void ReelGuide::expose(NameTable& names) {
  window.expose(names);
  names.add("reelguide.backcolor", &backcolor);
}

WinGuide::WinGuide(Machine& m) : m_(m) { window.input = this; }

void WinGuide::open() {
  if (!window.loaded) {
    window.loaded = true;
    window.caption = "Win Guide";
    background = "wins";
    if (m_.currency == "usd") background = "wins_us";
  }
  m_.show(window);
}

void WinGuide::unload() {
  if (window.loaded) m_.unload(window);
}

bool WinGuide::close_box() {
  unload();
  return true;
}

void WinGuide::expose(NameTable& names) {
  window.expose(names);
  names.add("wintable.background", &background);
}

}  // namespace vx
