// Metric texts and formats of R8: stations, offsets and elevations in metres.
#include "clgrade.h"

namespace clgrade {
namespace {

// Seven banner lines, two of which name the program and the metric version. The count handed to
// kMetric comes from sizeof, so it follows any added line.
const char* const kBanner[] = {
    "  ****************************************************\n",
    "  *                                                  *\n",
    "  *        BRIDGE CENTERLINE GRADE PROGRAM(R8)       *\n",
    "  *                 (metric version)                 *\n",
    "  ",
    "  *                                                  *\n",
    "  ****************************************************\n\n",
};

}  // namespace

// Positional like kEnglish, in the same member order. The note adds a third rule on metres. It has
// an offset format where English has nullptr, two true flags where English has false, and row
// formats with three decimals for the station remainder and the offset.
const Build kMetric = {
    {"Project Descriptions: ", 80, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},
    "Note: (1)  Station must be entered as numericals by droping plus (+) sign.\n"
    "           example: Sta. 51+28.50 may be typed as 5128.50.\n"
    "      (2)  If there is no equality station, input zero.\n"
    "      (3)  Use meter for elevations and verticalcurve length.\n\n",
    false,
    " \nOffset = %f \n",
    " Left cross slope = %f;  Right cross slope = %f\n",
    profile::TableVariant::R8MetricConsole,
    profile::TableVariant::R8MetricReport,
    profile::DistanceVariant::R8Metric,
    "Output station = (enter 0 if no more elevations needed)",
    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "****** INPUT SUMMARY ******\n\n",
    true,
    true,
    "****** PROGRAM RESULTS ******\n\n",
    "                                    elevation \n",
    "Pt %3d  %4d+%6.3f  This station doesn't exist!\n",
    "Pt %3d  %4d+%6.3f     %7.3f    %8.3f\n",
    "Pt %3d  %4d+%6.3f     %7.3f    %8.3f\n",
    "Pt %3dAhead                        %8.3f\n",
};

}  // namespace clgrade
