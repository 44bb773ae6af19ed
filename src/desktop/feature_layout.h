#pragma once
// Where the feature board's controls stand, in twips, in paint order: the
// button bar and the fixed artwork first, the ring, the labels inside it,
// the dice with its call buttons, both ladders, the prize boxes, the lamp
// buttons and the message line last.

#include "desktop/window_view.h"

namespace vxd {

// The features ladder: lit rungs in pale blue, unlit in blue.
inline constexpr Look kFeatureRung{
    Look::Face::Lamp, "Times New Roman", 12, true, true, 0x0084, true, 0xFF8080};
inline constexpr Look kFeatureTopRung{Look::Face::Lamp, "Arial Black", 15.75,   false, false,
                                      0x0084,           true,          0xFF8080};
// The cash ladder: lit rungs in red, unlit in dark red.
inline constexpr Look kCashRung{Look::Face::Lamp, "Arial Black", 12,      false, true,
                                0x0084,           true,          0x0000FF};
inline constexpr Look kCashTopRung{Look::Face::Lamp, "Arial Black", 15.75,   false, true,
                                   0x0084,           true,          0x0000FF};
// The outcomes of the electric shock, lettered straight on the board.
inline constexpr Look kOutcome{Look::Face::Clear, "Arial", 9.75, true, false, 0x0081};
inline constexpr Look kPanel{Look::Face::Flat};
inline constexpr Look kFeatureDisplay{Look::Face::Led};
inline constexpr Look kShotDisplay{.face = Look::Face::Led, .cells = 4};

// Lamp buttons stand on the button bar, a little lower than the main
// board's, so they are a little shorter to stay inside the window.
inline constexpr int kLampW = 1235, kLampH = 1005, kLampTop = 7500;
// Ladder rungs are 360 twips apart and overlap by one border; the top rung
// of each ladder is the tall jackpot rung.
inline constexpr int kRungH = 375, kTopRungH = 645;

inline constexpr Placement kFeaturePlacements[] = {
    {"buttonbar", 0, 7440, 12000, 1455},
    {"toplogo", 0, 0, 12000, 900},
    {"Shape1", 480, 960, 1815, 2430, &kPanel},
    {"trt", 5280, 2520, 1800, 2880},
    {"Image1", 9510, 960, 420, 3855},
    {"square[1]", 8520, 6480, 960, 890},
    {"square[2]", 7560, 6480, 960, 890},
    {"square[3]", 6600, 6480, 960, 890},
    {"square[4]", 5640, 6480, 960, 890},
    {"square[5]", 4680, 6480, 960, 890},
    {"square[6]", 3720, 6480, 960, 890},
    {"square[7]", 2760, 6480, 960, 890},
    {"square[8]", 2760, 5640, 960, 890},
    {"square[9]", 2760, 4800, 960, 890},
    {"square[10]", 2760, 3960, 960, 890},
    {"square[11]", 2760, 3120, 960, 890},
    {"square[12]", 2760, 2280, 960, 885},
    {"square[13]", 2760, 1440, 960, 890},
    {"square[14]", 3720, 1440, 960, 890},
    {"square[15]", 4680, 1440, 960, 890},
    {"square[16]", 5640, 1440, 960, 890},
    {"square[17]", 6600, 1440, 960, 890},
    {"square[18]", 7560, 1440, 960, 890},
    {"square[19]", 8520, 1440, 960, 890},
    {"square[20]", 8520, 2280, 960, 890},
    {"square[21]", 8520, 3120, 960, 890},
    {"square[22]", 8520, 3960, 960, 890},
    {"square[23]", 8520, 4800, 960, 890},
    {"square[24]", 8520, 5640, 960, 890},
    {"gameoverlabel", 3960, 3000, 1215, 255, &kOutcome},
    {"boostlabel", 3960, 3720, 1215, 255, &kOutcome},
    {"skilldecidelabel", 3960, 4440, 1215, 255, &kOutcome},
    {"bankruptlabel", 3960, 5160, 1215, 255, &kOutcome},
    {"continuelabel", 7200, 3000, 1290, 255, &kOutcome},
    {"loselabel", 7440, 3720, 1050, 255, &kOutcome},
    {"xtralifelabel", 7320, 4440, 1170, 255, &kOutcome},
    {"takeprizelabel", 7320, 5160, 1170, 255, &kOutcome},
    {"bomb1", 5085, 5580, 615, 735},
    {"bomb2", 5805, 5580, 615, 735},
    {"bomb3", 6525, 5580, 615, 735},
    {"dicepic", 660, 1080, 1455, 1455},
    {"hibutton", 600, 2610, 735, 735},
    {"lobutton", 1440, 2610, 735, 735},
    {"f10", 480, 3480, 1815, kTopRungH, &kFeatureTopRung},
    {"f9", 480, 4080, 1815, kRungH, &kFeatureRung},
    {"f8", 480, 4440, 1815, kRungH, &kFeatureRung},
    {"f7", 480, 4800, 1815, kRungH, &kFeatureRung},
    {"f6", 480, 5160, 1815, kRungH, &kFeatureRung},
    {"f5", 480, 5520, 1815, kRungH, &kFeatureRung},
    {"f4", 480, 5880, 1815, kRungH, &kFeatureRung},
    {"f3", 480, 6240, 1815, kRungH, &kFeatureRung},
    {"f2", 480, 6600, 1815, kRungH, &kFeatureRung},
    {"f1", 480, 6960, 1815, kRungH, &kFeatureRung},
    {"m10", 9960, 960, 1815, kTopRungH, &kCashTopRung},
    {"m8", 9960, 1560, 1815, kRungH, &kCashRung},
    {"m6", 9960, 1920, 1815, kRungH, &kCashRung},
    {"m5", 9960, 2280, 1815, kRungH, &kCashRung},
    {"m4", 9960, 2640, 1815, kRungH, &kCashRung},
    {"m360", 9960, 3000, 1815, kRungH, &kCashRung},
    {"m240", 9960, 3360, 1815, kRungH, &kCashRung},
    {"m2", 9960, 3720, 1815, kRungH, &kCashRung},
    {"m160", 9960, 4080, 1815, kRungH, &kCashRung},
    {"m1", 9960, 4440, 1815, kRungH, &kCashRung},
    {"shotbox", 10320, 5760, 1215, 465, &kShotDisplay},
    {"el", 9960, 6720, 1815, 495},
    {"losegamble", 9960, 6720, 1815, 495},
    {"collect", 480, kLampTop, kLampW, kLampH},
    {"featurebutton", 2400, kLampTop, kLampW, kLampH},
    {"cashbutton", 4320, kLampTop, kLampW, kLampH},
    {"shotbutton", 6240, kLampTop, kLampW, kLampH},
    {"exchangebutton", 8160, kLampTop, kLampW, kLampH},
    {"stopfeature", 8160, kLampTop, kLampW, kLampH},
    {"startbutton", 10320, kLampTop, kLampW, kLampH},
    {"displayline", 2760, 960, 6735, 420, &kFeatureDisplay},
};

inline constexpr Layout kFeatureLayout{11910, 8520, kFeaturePlacements,
                                       Layout::Opens::CentredOnOwner, false};

}  // namespace vxd
