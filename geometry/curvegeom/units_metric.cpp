// Metric texts and formats of the triangle and concentric-curve program: lengths in metres.
#include "curvegeom.h"

namespace curvegeom {
namespace {

// The single metric banner, used for both the triangle and the concentric report. Like the English
// ones, its fifth entry is a lone space without a newline.
const char* const kMetricBanner[] = {
    " *******************************************************\n",
    " *                                                     *\n",
    " *    TRIANGULAR AND CONCENTRIC CURVE GEOMETRYS(T6)    *\n",
    " *                   (Metric Version)                  *\n",
    " ",
    " *                                                     *\n",
    " *******************************************************\n\n",
};

// Seven, the number of entries in kMetricBanner. It is given for both banner slots below.
constexpr std::size_t kBannerLines = sizeof(kMetricBanner) / sizeof(kMetricBanner[0]);

}  // namespace

// The metric Build, filled positionally in Build's member order like the English one. Its first
// flag and error-exit variant differ from the English build. Station remainders print with three
// decimals ("%5.3f") instead of two, and result stations take a wider "%9.3f" field. Cross-check a
// new member against both files so the two builds stay aligned.
const Build kMetric = {
    false,
    " Project Description:  ",
    console::ErrorExit::PlainMetric,
    " Wrong Task Number!",

    " Station P1 (Enter 0 If Unknown)?  ",
    " Station P2 (Enter 0 If Unknown)?  ",
    " Chord Length (m) (Enter 0 If Unknown)?  ",
    " Radius of Curvature (m)?  ",
    " First Skew Angle (degree)?  ",
    " Second Skew Angle (degree)?  ",
    " Number of Radii =?  ",
    " Radius in m =?  ",

    kMetricBanner,
    kBannerLines,
    "Project Description:  %s\n\n",
    "Triangular geometry\n\n",
    {
        "\t %s \n\n",
        "\t \t   /\\                           \n",
        "\t\t  /C \\                          \n",
        "\t\t /    \\            Side a =%8.3f\n",
        "\t\t/      \\           Side b =%8.3f\n",
        "\t       /        \\          Side c =%8.3f\n",
        "\t      /       Side a   \n",
        "\t  Side b          \\   \n ",
        "\t    /              \\       Angle A =%3d-%2d-%2d(or %8.4f degree)\n",
        "\t   /                \\      Angle B =%3d-%2d-%2d(or %8.4f degree)\n",
        "\t  /                  \\     Angle C =%3d-%2d-%2d(or %8.4f degree)\n ",
        "\t / A                B \\  \n ",
        "\t------------------------   Triangle area=%12.4f\n",
        "\t\tSide c \n\n",
    },

    kMetricBanner,
    kBannerLines,
    "Project Description: %s\n\n",
    "****** INPUT SUMMARY ******\n\n",
    "Concentric curve geometry (concave)\n\n",
    "Concentric curve geometry (convex)\n\n",
    "P1 station      =%6.0f+%5.3f \n",
    "P2 sattion      =%6.0f+%5.3f\n",
    "P1 station       =%6.0f+%5.3f\n",
    "P2 station       =%6.0f+%5.3f\n",
    "Skew angle at P1=%8.3f degree \n",
    "Skew angle at P2=%8.3f degree \n \n",
    "Total number of radii=%2d\n",
    "Radius %d = %8.3f \n",
    "\n\n****** RESULTS ******\n\n",
    {
        "   N    Radius      Station P1     Station P2       Arc       Chord\n",
        "                        or             or          length     length\n",
        "                    station Q1     station Q2                          \n",
    },
    "  Cl  %8.3f      %9.3f      %9.3f      %7.3f     %7.3f\n",
    "  %2d  %8.3f      %9.3f      %9.3f      %7.3f     %7.3f\n",
    {
        "\n   N    Central      1st skew       2nd skew       Linear     Linear\n",
        "         angle         angle          angle         P1-Q1      P2-Q2\n",
        "         (deg)         (deg)          (deg)        length     length           \n",
    },
    "  Cl  %9.3f      %8.3f      %8.3f \n",
    "  %2d  %9.3f      %8.3f      %8.3f      %8.3f   %8.3f\n",
};

}  // namespace curvegeom
