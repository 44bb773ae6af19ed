#pragma once
// Where the side windows' controls stand, in twips, in paint order. The reel
// guide's images and frames are where the rules place them; the others are
// laid out here round the window's size.

#include "desktop/window_view.h"

namespace vxd {

// --- The operator's screen, 5535 x 4275 ---------------------------------

inline constexpr Look kMeterLabel{Look::Face::Clear, "Arial", 9.75, true, false, 0x0082};
inline constexpr Look kMeterField{Look::Face::Flat, "Arial", 9.75};

// Two columns of five meters, a label and its field a row, 450 twips apart.
inline constexpr int kMeterTop = 660, kMeterPitch = 450, kMeterH = 330;
inline constexpr int kLeftLabel = 90, kLeftField = 1380, kRightLabel = 2790, kRightField = 4080;
inline constexpr int kLabelW = 1260, kFieldW = 1320;

inline constexpr int meter_row(int i) { return kMeterTop + i * kMeterPitch; }

inline constexpr Placement kStatisticsPlacements[] = {
    {"Label1", kLeftLabel, meter_row(0), kLabelW, kMeterH, &kMeterLabel},
    {"Label2", kLeftLabel, meter_row(1), kLabelW, kMeterH, &kMeterLabel},
    {"Label3", kLeftLabel, meter_row(2), kLabelW, kMeterH, &kMeterLabel},
    {"Label4", kLeftLabel, meter_row(3), kLabelW, kMeterH, &kMeterLabel},
    {"Label5", kLeftLabel, meter_row(4), kLabelW, kMeterH, &kMeterLabel},
    {"Label6", kRightLabel, meter_row(0), kLabelW, kMeterH, &kMeterLabel},
    {"Label7", kRightLabel, meter_row(1), kLabelW, kMeterH, &kMeterLabel},
    {"Label8", kRightLabel, meter_row(2), kLabelW, kMeterH, &kMeterLabel},
    {"Label9", kRightLabel, meter_row(3), kLabelW, kMeterH, &kMeterLabel},
    {"Label10", kRightLabel, meter_row(4), kLabelW, kMeterH, &kMeterLabel},
    {"moneyin", kLeftField, meter_row(0), kFieldW, kMeterH, &kMeterField},
    {"moneyout", kLeftField, meter_row(1), kFieldW, kMeterH, &kMeterField},
    {"text5", kLeftField, meter_row(2), kFieldW, kMeterH, &kMeterField},
    {"text2", kLeftField, meter_row(3), kFieldW, kMeterH, &kMeterField},
    {"text3", kLeftField, meter_row(4), kFieldW, kMeterH, &kMeterField},
    {"pcent", kRightField, meter_row(0), kFieldW, kMeterH, &kMeterField},
    {"hgh", kRightField, meter_row(1), kFieldW, kMeterH, &kMeterField},
    {"difference", kRightField, meter_row(2), kFieldW, kMeterH, &kMeterField},
    {"text1", kRightField, meter_row(3), kFieldW, kMeterH, &kMeterField},
    {"text6", kRightField, meter_row(4), kFieldW, kMeterH, &kMeterField},
    // The buttons in the recesses of the panel.
    {"Picture2", 825, 3375, 1230, 525},
    {"Picture1", 3450, 3375, 1230, 525},
};
inline constexpr Layout kStatisticsLayout{5535, 4275, kStatisticsPlacements};

// --- The high-score table, 6825 x 6630 ------------------------------------

inline constexpr Look kScoreRow{.face = Look::Face::Led, .cells = 30, .fit_caption = true};
inline constexpr int kRowLeft = 240, kRowTop = 990, kRowPitch = 480, kRowW = 6345, kRowH = 450;
inline constexpr int score_row(int i) { return kRowTop + i * kRowPitch; }

inline constexpr Placement kHighscorePlacements[] = {
    {"one", kRowLeft, score_row(0), kRowW, kRowH, &kScoreRow},
    {"two", kRowLeft, score_row(1), kRowW, kRowH, &kScoreRow},
    {"three", kRowLeft, score_row(2), kRowW, kRowH, &kScoreRow},
    {"four", kRowLeft, score_row(3), kRowW, kRowH, &kScoreRow},
    {"five", kRowLeft, score_row(4), kRowW, kRowH, &kScoreRow},
    {"six", kRowLeft, score_row(5), kRowW, kRowH, &kScoreRow},
    {"seven", kRowLeft, score_row(6), kRowW, kRowH, &kScoreRow},
    {"eight", kRowLeft, score_row(7), kRowW, kRowH, &kScoreRow},
    {"nine", kRowLeft, score_row(8), kRowW, kRowH, &kScoreRow},
    {"ten", kRowLeft, score_row(9), kRowW, kRowH, &kScoreRow},
    {"Picture2", 900, 5925, 1230, 525},   // return
    {"Picture3", 4695, 5925, 1230, 525},  // reset
    {"Picture1", 2797, 5925, 1230, 525},  // exit, on the way out only
};
// No control box: the buttons are the only ways out.
inline constexpr Layout kHighscoreLayout{6825, 6630, kHighscorePlacements,
                                         Layout::Opens::CentredOnOwner, false};

// --- The name entry, 4935 x 2880 ------------------------------------------

inline constexpr Look kEntryHeading{Look::Face::Clear, "Arial", 12, true};
inline constexpr Look kEntryScore{Look::Face::Clear, "Arial", 11.25, true};
inline constexpr Look kEntryField{Look::Face::Flat, "Arial", 9.75};

inline constexpr Placement kEntryPlacements[] = {
    {"Label1", 240, 180, 4455, 390, &kEntryHeading},
    {"Label3", 240, 630, 4455, 345, &kEntryScore},
    {"Text2", 480, 1200, 900, 375, &kEntryField},
    {"Text1", 1440, 1200, 3015, 375, &kEntryField},
    {"image1", 1852, 1950, 1230, 525},
};
inline constexpr Layout kEntryLayout{4935, 2880, kEntryPlacements};

// --- The reel guide, 4560 x 8385 ------------------------------------------

inline constexpr int kStripTop = 120, kStripW = 750, kStripH = 8115;
inline constexpr int kFrameW = 975, kFrameH = 615;

inline constexpr Placement kReelGuidePlacements[] = {
    {"Image1", 480, kStripTop, kStripW, kStripH},
    {"Image2", 1920, kStripTop, kStripW, kStripH},
    {"Image3", 3360, kStripTop, kStripW, kStripH},
    // A frame's top is the machine's: the row gives its place and size.
    {"Shape1", 360, 0, kFrameW, kFrameH},
    {"Shape2", 1800, 0, kFrameW, kFrameH},
    {"Shape3", 3240, 0, kFrameW, kFrameH},
};
inline constexpr Layout kReelGuideLayout{4560, 8385, kReelGuidePlacements};

// --- The win guide, 4620 x 6090: one picture, no controls -------------------

inline constexpr Layout kWinGuideLayout{4620, 6090, {}};

// --- About, 5730 x 3720 ---------------------------------------------------

inline constexpr Look kAboutTitle{Look::Face::Clear, "Arial", 14.25, true, false, 0x0081};
inline constexpr Look kAboutText{Look::Face::Clear, "Arial", 8.25, false, false, 0x0021};
inline constexpr Look kAboutButton{Look::Face::Flat, "Arial", 8.25};

inline constexpr Placement kAboutPlacements[] = {
    {"picIcon", 240, 240, 480, 480},
    {"lblTitle", 1050, 240, 4440, 480, &kAboutTitle},
    {"lblVersion", 1050, 780, 4440, 240, &kAboutText},
    {"lblDescription", 1050, 1110, 4440, 720, &kAboutText},
    {"lblDisclaimer", 240, 2100, 3840, 1380, &kAboutText},
    {"cmdOK", 4260, 2100, 1260, 375, &kAboutButton},
    {"cmdSysInfo", 4260, 2580, 1260, 375, &kAboutButton},
};
inline constexpr Layout kAboutLayout{5730, 3720, kAboutPlacements};
// The etched separator under the description.
inline constexpr int kAboutRuleTop = 1920;

}  // namespace vxd
