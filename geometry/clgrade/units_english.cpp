// English-unit texts and formats of R8: stations, offsets and elevations in feet.
#include "clgrade.h"

namespace clgrade {
namespace {

// Lines of the English report banner. The third entry is only two blanks, with no line end, unlike
// the others. kEnglish takes its count from sizeof, so an added or removed entry needs no other
// change.
const char* const kBanner[] = {
    "  ****************************************************\n",
    "  *                                                  *\n",
    "  ",
    "  *                                                  *\n",
    "  ****************************************************\n\n",
};

}  // namespace

// Filled by position, so the order must follow the members of Build. Against kMetric it has 96
// where metric has 80, true where metric has false, a null offset format, two false flags, and row
// formats that print the station remainder with two decimals instead of three.
const Build kEnglish = {
    {"Project Descriptions: ", 96, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},
    "Note: (1)  Station must be entered as numericals by droping plus (+) sign.\n"
    "           example: Sta. 51+28.50 may be typed as 5128.50.\n"
    "      (2)  If there is no equality station, input zero.\n\n",
    true,
    nullptr,
    " Left cross slope = %f; Right cross slope = %f\n",
    profile::TableVariant::R8EnglishConsole,
    profile::TableVariant::R8EnglishReport,
    profile::DistanceVariant::R8English,
    "Output station =(enter 0 if no more elevations needed)",
    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "INPUT SUMMARY:\n\n",
    false,
    false,
    "PROGRAM RESULTS:\n\n",
    "                                    Elevation \n",
    "Pt %3d     %2d+%5.2f  This station doesn't exist!\n",
    "Pt %3d   %4d+%5.2f     %7.2f    %8.2f\n",
    "Pt %3d   %4d+%5.2f     %7.2f    %8.3f\n",
    "Pt %3dAhead                        %8.3f\n",
};

}  // namespace clgrade
