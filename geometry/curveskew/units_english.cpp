// English-unit texts and formats of the concentric-curve skewed bridge program: feet.
#include "curveskew.h"

namespace curveskew {
namespace {

// Seven banner lines, kept in an unnamed namespace so the array is private to this file and the
// metric file can reuse the name. Every entry except the fifth ends in its own newline. The fifth
// holds only a two-space indent and no newline. The last line adds an empty line below the box.
const char* const kBanner[7] = {
    "  ************************************************\n",
    "  *                                              *\n",
    "  * CONCENTRIC CURVE SKEW BRIDGE GEOMETRY(J74)   *\n",
    "  *                                              *\n",
    "  ",
    "  *                                              *\n",
    "  ************************************************\n\n",
};

}  // namespace

// Every entry binds to the Build member in the same position, because the object is
// aggregate-initialised. Reordering, adding or dropping one entry shifts every later entry into
// the wrong member. Each %d or %f conversion must match the number and type of arguments its
// caller passes. Adjacent literals with no comma between them join into one multi-line heading.
// The braced group of 17 lines is the input summary in a fixed order, from the two cross slopes to
// the third grade control point. The vertical curve length there prints with two decimals, where
// the metric build uses three.
const Build kEnglish = {
    " Description:  ",
    " Enter 1 if elevation wanted; 0 if not ?  ",
    " Vertical curve length(ft) ?  ",
    " Bridge center line radius (ft.) ?  ",
    "  Radius (ft.) for concentric arc No. %d ?  ",

    kBanner,
    "PROJECT DESCRIPTION: %s\n\n",
    "\nINPUT SUMMARY:\n\n",
    "curve to the right \n",
    "curve to the left \n",
    " elevations will be calculated.\n",
    " elevations won't be calculated.\n",
    {
        "cross slope---left of center line  =%8.5f\n",
        "cross slope---right of center line =%8.5f\n",
        "1st grade control station          =%10.4f \n",
        "1st grade control point elevation  =%10.4f \n",
        "equality #1 back station           =%10.4f \n",
        "equality #1 ahead station          =%10.4f \n",
        "equality #2 back station           =%10.4f \n",
        "equality #2 ahead station          =%10.4f \n",
        "2nd grade control station          =%10.4f \n",
        "2nd grade control point elevation  =%10.4f \n",
        "vertical curve length(ft.)         =%7.2f  (ft.) \n",
        "equality #3 back station           =%10.4f \n",
        "equality #3 ahead station          =%10.4f \n",
        "equality #4 back station           =%10.4f \n",
        "equality #4 ahead station          =%10.4f \n",
        "3rd grade control point station    =%10.4f \n",
        "3rd grade control point elevation  =%10.4f \n",
    },
    "bridge center line radius          =%10.4f (ft.)\n",
    "number of concentric arc           =%4d \n",
    "number of spans                    =%4d \n\n",
    "    arc         radius(ft.)\n"
    "----------------------------\n",
    "centerline      %9.4f\n",
    "    %2d          %9.4f\n",
    false,
    "  span        beginning        end       beg. skew angle    end skew angle\n"
    " number         station        station       (degree)           (degree) \n",
    "   %2d         %2d+%6.3f      %2d+%6.3f \t    %8.4f       %8.4f\n\n",
    "PROGRAM RESULTS:\n\n",
    "-------------- span number %3d ---------------\n",
    " curve   radius   pt. on 1st skew line   pt. on 2nd skew line   arc     chord\n"
    " number   (ft)        sta.      Elev.      Sta.        Elev.   Length   length\n\n",
    "   0    %8.2f   %8.2f   %7.2f    %8.2f    %7.2f   %7.2f  %7.2f\n",
    " %3d    %8.2f   %8.2f   %7.2f    %8.2f    %7.2f   %7.2f  %7.2f\n",
    "\n curve   central  1st skew  2nd skew   angle between   1st skew      2nd skew\n"
    " number   angle     angle     angle    1st skew line    line length   line length\n"
    "          (deg)     (deg)     (deg)    & chord (deg)   to centerline to centerline\n\n",
    "   0     %7.3f   %7.3f   %7.3f     %8.3f\n",
    " %3d     %7.3f   %7.3f   %7.3f     %8.3f      \t%8.3f     %8.3f\n",
};

}  // namespace curveskew
