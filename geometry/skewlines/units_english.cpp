// English-unit texts and formats of Q20: stations, offsets and elevations in feet.
#include "skewlines.h"

namespace skewlines {
namespace {

// The blank line that ends the notes is carried by the last entry ("\n\n"), so a note added at the
// end must take over that ending or the text after the notes runs on directly.
const char* const kEnglishNotes[] = {
    "\nNote: 1)Stations must be entered as numericals by droping plus (+) sign.\n",
    "        example: Sta. 51+28.50 may be typed as 5128.50.\n",
    "      2)No equilities are allowed in this program.\n\n",
};

// The fifth line of the box starts with two blanks of its own.
const char* const kEnglishBanner[] = {
    "  ************************************************\n",
    "  *                                              *\n",
    "  *   STRAIGHT ROADWAY SKEWED BRIDGE GEOMETRY    *\n",
    "  *       AND ELEVATIONS ALONG LINES(Q20)        *\n",
    "  ",
    "  *                                              *\n",
    "  ************************************************\n\n",
};

}  // namespace

// Both counts come from sizeof over the arrays, so adding or removing a note or banner line keeps
// them matched. Each station format takes an int and a double in that order, with two decimals: 51
// and 28.50 print as "  51+28.50", the typed 5128.50 of the notes.
const Build kEnglish = {
    {"Project Descriptions : ", 80, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},
    kEnglishNotes,
    sizeof kEnglishNotes / sizeof kEnglishNotes[0],
    "Offset(ft) from C.L.(plus for left, minus for right) for line %d = ",
    kEnglishBanner,
    sizeof kEnglishBanner / sizeof kEnglishBanner[0],
    "INPUT SUMMARY:\n\n",
    profile::DistanceVariant::Q20English,
    profile::TableVariant::Q20English,
    "Beginning station of span          = %4d+%5.2f\n",
    "Skew angle at the beginning station=%11.2f degree\n",
    "End station of span                = %4d+%5.2f\n",
    "Skew angle at the end station      =%11.2f degree\n\n",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment\n",
    "   %3d   %7.2f    %6.2f    %3d    %4d+%5.2f       %7.3f     %7.2f\n",
};

}  // namespace skewlines
