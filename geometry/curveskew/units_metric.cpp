// Metric texts and formats of the concentric-curve skewed bridge program: metres.
#include "curveskew.h"

namespace curveskew {
namespace {

// This box is two columns wider than the English one and has an extra line marking the metric
// build. As in the English file, the fifth entry is only a two-space indent with no newline, and
// the unnamed namespace keeps the array private to this file.
const char* const kBanner[7] = {
    "  **************************************************\n",
    "  *                                                *\n",
    "  *   CONCENTRIC CURVE SKEW BRIDGE GEOMETRY(J74)   *\n",
    "  *                (Metric Version)                *\n",
    "  ",
    "  *                                                *\n",
    "  **************************************************\n\n",
};

}  // namespace

// The members must come in the same order as in kEnglish, since both initialise Build by position.
// A line that differs only in wording or precision keeps its slot. Radii and lengths print with
// three decimals here, where the English build uses four or two. The two curve-direction lines
// read as convex and concave geometry instead of right and left. The boolean member is true here
// and false in the English build. Span stations use %2d+%6.3f, so each takes an int for the
// hundreds and a double for the remainder; a hundreds value wider than two digits widens the
// field.
const Build kMetric = {
    " Project Description:  ",
    " Enter 1 if elevation wanted; 0 if not ? ",
    " Vertical curve length(m) ?  ",
    " Bridge center line radius (m) ?  ",
    "  Radius (m) for concentric arc No. %d ?  ",

    kBanner,
    "Project Description: %s\n\n",
    "\n****** INPUT SUMMARY ******\n\n",
    "Convex curve geometry \n",
    "Concave curve geometry \n",
    "Elevations will be calculated.\n",
    "Elevations won't be calculated.\n",
    {
        "Cross slope---left of center line  =%8.5f\n",
        "Cross slope---right of center line =%8.5f\n",
        "1st grade control station          =%10.4f \n",
        "1st grade control point elevation  =%10.4f \n",
        "Equality #1 back station           =%10.4f \n",
        "Equality #1 ahead station          =%10.4f \n",
        "Equality #2 back station           =%10.4f \n",
        "Equality #2 ahead station          =%10.4f \n",
        "2nd grade control station          =%10.4f \n",
        "2nd grade control point elevation  =%10.4f \n",
        "Vertical curve length              =%7.3f  (m) \n",
        "Equality #3 back station           =%10.4f \n",
        "Equality #3 ahead station          =%10.4f \n",
        "Equality #4 back station           =%10.4f \n",
        "Equality #4 ahead station          =%10.4f \n",
        "3rd grade control point station    =%10.4f \n",
        "3rd grade control point elevation  =%10.4f \n",
    },
    "Bridge center line radius          =%10.3f (m)\n",
    "Number of concentric arc           =%4d \n",
    "Number of spans                    =%4d \n\n",
    "    Arc        Radius(m)\n"
    "----------------------------\n",
    "Centerline    %9.3f\n",
    "    %2d        %9.3f\n",
    true,
    "  Span      Beginning     End        Beginning            End \n"
    " number      station     station     skew angle        skew angle\n"
    "                                      (degree)          (degree) \n",
    "   %2d       %2d+%6.3f   %2d+%6.3f     %8.4f          %8.4f\n\n",
    "****** RESULTS ******\n\n",
    "-------------- Span number%3d ---------------\n",
    " Curve   Radius  Pt. on 1st  Skew line  Pt. on 2nd  Skew line   Arc    Chord \n"
    " number   (m)     station    elevation   station    elevation  length  length\n\n",
    "   0   %8.3f   %8.3f    %7.3f   %8.3f     %7.3f   %7.3f   %7.3f\n",
    " %3d   %8.3f   %8.3f    %7.3f   %8.3f     %7.3f   %7.3f   %7.3f\n",
    "\n Curve   Central  1st skew  2nd skew  Angle between    1st skew      2nd skew\n"
    " number   angle     angle     angle   1st skew line   line length   line length\n"
    "          (deg)     (deg)     (deg)   & chord (deg)  to centerline to centerline\n\n",
    "   0    %7.3f   %7.3f   %7.3f     %8.3f\n",
    " %3d    %7.3f   %7.3f   %7.3f     %8.3f      %8.3f       %8.3f\n",
};

}  // namespace curveskew
