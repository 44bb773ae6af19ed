/*
 * Holds control positions as constants and turns them into pixel rectangles. A caller finds a row
 * with placement(), checks it for null, and passes it to to_pixels().
 */
#pragma once
#include <QRect>
#include <string>

namespace vxd {

// Where the main board's controls stand, in twips (15 twips to a pixel at
// 96 dpi), and the board's client size.
struct Placement {
  const char* control;
  int left, top, width, height;
};

// In pixels the board is 11910 / 15 = 794 by 8220 / 15 = 548.
inline constexpr int kMainWidthTwips = 11910;
inline constexpr int kMainHeightTwips = 8220;
inline constexpr int kTwipsPerPixel = 15;

// Names must be unique, since the lookup stops at the first match.
inline constexpr Placement kMainPlacements[] = {
    {"toplogo", 1920, 90, 6720, 1020},       {"displayline", 1800, 1260, 6975, 495},
    {"reel1", 1920, 1920, 2160, 4680},       {"reel2", 4200, 1920, 2160, 4680},
    {"reel3", 6480, 1920, 2160, 4680},       {"picture1", 360, 1920, 1320, 3600},
    {"nudgenow", 360, 5640, 1320, 720},      {"Picture9", 8880, 2040, 1080, 855},
    {"Picture10", 8880, 3240, 1080, 855},    {"Picture11", 8880, 4440, 1080, 855},
    {"trailheld", 8880, 5520, 1080, 840},    {"cancelbutton", 960, 7080, 1235, 1055},
    {"hold1", 2382, 7080, 1235, 1055},       {"hold2", 4662, 7080, 1235, 1055},
    {"hold3", 6942, 7080, 1235, 1055},       {"stopper", 9000, 7080, 1235, 1055},
    {"start", 10320, 6960, 1400, 1200},      {"transfer", 11505, 120, 285, 600},
    {"numberone", 10080, 6240, 1815, 615},   {"numbertwo", 10080, 5640, 1815, 615},
    {"numberthree", 10080, 5040, 1815, 615}, {"numberfour", 10080, 4320, 1815, 735},
    {"numberfive", 10080, 3720, 1815, 615},  {"numbersix", 10080, 3120, 1815, 615},
    {"numberseven", 10080, 2520, 1815, 615}, {"numbereight", 10080, 1920, 1815, 615},
    {"numbernine", 10080, 870, 1815, 1065},
};

// Each value is cut to a whole pixel separately: hold1 has left 2382 / 15 = 158 and width 1235 /
// 15 = 82, so it ends at 240, though its twips sum gives 241.
inline QRect to_pixels(const Placement& p) {
  return QRect(p.left / kTwipsPerPixel, p.top / kTwipsPerPixel, p.width / kTwipsPerPixel,
               p.height / kTwipsPerPixel);
}

// The match is case-sensitive: "Picture9" is found, "picture9" gives null. The result points into
// the constant table, so it stays valid and is not to be freed.
inline const Placement* placement(const std::string& control) {
  for (const auto& p : kMainPlacements)
    if (control == p.control) return &p;
  return nullptr;
}

}  // namespace vxd
