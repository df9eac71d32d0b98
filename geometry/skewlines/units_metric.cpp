// Metric texts and formats of Q20: stations, offsets and elevations in metres.
#include "skewlines.h"

namespace skewlines {
namespace {

// Four entries, one more than the English notes. The third one ends with a single newline, and the
// blank line after the notes moves to the added fourth entry.
const char* const kMetricNotes[] = {
    "\nNote: 1)Stations must be entered as numericals by droping plus (+) sign.\n",
    "        example: Sta. 51+28.50 may be typed as 5128.50.\n",
    "      2)No equilities are allowed in this program.\n",
    "      3)Use meters for elevations and vertical vurve length.\n\n",
};

// The fifth line of the box starts with two blanks of its own.
const char* const kMetricBanner[] = {
    "  ************************************************\n",
    "  *                                              *\n",
    "  *   STRAIGHT ROADWAY SKEWED BRIDGE GEOMETRY    *\n",
    "  *       AND ELEVATIONS ALONG LINES(Q20)        *\n",
    "  *             (metric version)                 *\n",
    "  ",
    "  *                                              *\n",
    "  ************************************************\n\n",
};

}  // namespace

// The counts come from sizeof; this banner has eight lines, one more than the English one, for the
// "(metric version)" line. Stations and angles print three decimals, so 51 and 28.5 show as "
// 51+28.500". In the row format the station field is one character wider (%6.3f), and the blanks
// before it are one fewer than in the English row. That keeps the total width of the row
// unchanged.
const Build kMetric = {
    {"Project Descriptions : ", 96, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},
    kMetricNotes,
    sizeof kMetricNotes / sizeof kMetricNotes[0],
    "Offset(m) from C.L.(plus for left, minus for right) for line %d = ",
    kMetricBanner,
    sizeof kMetricBanner / sizeof kMetricBanner[0],
    "****** INPUT SUMMARY ******\n\n",
    profile::DistanceVariant::Q20Metric,
    profile::TableVariant::Q20Metric,
    "Beginning station of span          =%4d+%6.3f\n",
    "Skew angle at the beginning station=%11.3f degree\n",
    "End station of span                =%4d+%6.3f\n",
    "Skew angle at the end station      =%11.3f degree\n\n",
    " Line no.  Offset    Length   Pt. No.   Station       Elevation   Increment\n",
    "   %3d   %7.3f    %6.2f    %3d   %4d+%6.3f       %7.3f     %7.3f\n",
};

}  // namespace skewlines
