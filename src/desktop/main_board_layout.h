/*
 * Fixes the board's geometry at compile time: a table of named controls, two shared looks, and the
 * layout record that joins the table to the client size. MainBoardView passes that record to
 * WindowView and later asks for reels by their names in the table.
 */
#pragma once
// Where the main board's controls stand, in twips, in paint order.

#include "desktop/window_view.h"
#include "machine/trail/trail.h"

namespace vxd {

// The trail lamps: Arial 18 point bold italic on a lamp that glows when lit.
inline constexpr Look kTrailLamp{Look::Face::Lamp,   "Arial", 18, true, true, 0x0084, true,
                                 vx::Trail::kLitBack};
// The table stores the addresses of both looks, so they must be declared before it and have static
// storage.
inline constexpr Look kMainDisplay{Look::Face::Led};

// Neighbouring trail lamps overlap by 15 twips: numbernine ends at 870 + 1065 = 1935 and
// numbereight starts at 1920.
inline constexpr Placement kMainPlacements[] = {
    {"toplogo", 1920, 90, 6720, 1020},
    {"displayline", 1800, 1260, 6975, 495, &kMainDisplay},
    {"reel1", 1920, 1920, 2160, 4680},
    {"reel2", 4200, 1920, 2160, 4680},
    {"reel3", 6480, 1920, 2160, 4680},
    {"picture1", 360, 1920, 1320, 3600},
    {"nudgenow", 360, 5640, 1320, 720},
    {"Picture9", 8880, 2040, 1080, 855},
    {"Picture10", 8880, 3240, 1080, 855},
    {"Picture11", 8880, 4440, 1080, 855},
    {"trailheld", 8880, 5520, 1080, 840},
    {"cancelbutton", 960, 7080, 1235, 1055},
    {"hold1", 2382, 7080, 1235, 1055},
    {"hold2", 4662, 7080, 1235, 1055},
    {"hold3", 6942, 7080, 1235, 1055},
    {"stopper", 9000, 7080, 1235, 1055},
    {"start", 10320, 6960, 1400, 1200},
    {"transfer", 11505, 120, 285, 600},
    {"numberone", 10080, 6240, 1815, 615, &kTrailLamp},
    {"numbertwo", 10080, 5640, 1815, 615, &kTrailLamp},
    {"numberthree", 10080, 5040, 1815, 615, &kTrailLamp},
    {"numberfour", 10080, 4320, 1815, 735, &kTrailLamp},
    {"numberfive", 10080, 3720, 1815, 615, &kTrailLamp},
    {"numbersix", 10080, 3120, 1815, 615, &kTrailLamp},
    {"numberseven", 10080, 2520, 1815, 615, &kTrailLamp},
    {"numbereight", 10080, 1920, 1815, 615, &kTrailLamp},
    {"numbernine", 10080, 870, 1815, 1065, &kTrailLamp},
};

// The table must fit this size: the lamps reach 10080 + 1815 = 11895 across, the start button 6960
// + 1200 = 8160 down.
inline constexpr Layout kMainLayout{11910, 8220, kMainPlacements, Layout::Opens::CentredOnScreen};

}  // namespace vxd
