// English-unit texts and formats of the triangle and concentric-curve program: lengths in feet.
#include "curvegeom.h"

namespace curvegeom {
namespace {

// The triangle report's seven banner lines, written in order. The fifth entry is a lone space with
// no newline, so whatever is printed next continues on that same line.
const char* const kEnglishTriangleBanner[] = {
    " ******************************************************\n",
    " *                                                    *\n",
    " *    TRIANGULAR AND CONCENTRIC CURVE GEOMETRYS(T6)   *\n",
    " *                                                    *\n",
    " ",
    " *                                                    *\n",
    " ******************************************************\n\n",
};

// The English concentric-curve report shows the title without the designation.
const char* const kEnglishConcentricBanner[] = {
    " ******************************************************\n",
    " *                                                    *\n",
    " *     TRIANGULAR AND CONCENTRIC CURVE GEOMETRYS      *\n",
    " *                                                    *\n",
    " ",
    " *                                                    *\n",
    " ******************************************************\n\n",
};

// The count comes from the triangle banner alone. Both English banners have seven entries, so this
// one count serves for both.
constexpr std::size_t kBannerLines =
    sizeof(kEnglishTriangleBanner) / sizeof(kEnglishTriangleBanner[0]);

}  // namespace

// The English Build, filled in the declaration order of Build's members. Inserting or reordering a
// member in curvegeom.h shifts every text after it. Each station line takes two values, a whole
// part and the part printed after '+' with two decimals, in feet. Some triangle figure rows end in
// "\n ", so the next row starts with one extra space. Each angle row prints three integers joined
// by dashes, then a decimal-degree value. The results tables have a "CL" row with no counter and a
// row with a "%2d" number.
const Build kEnglish = {
    true,
    " Description:  ",
    console::ErrorExit::PlainEnglish,
    " Wrong task number!",

    " Station P1 (Enter 0 if unknown)?  ",
    " Station P2 (Enter 0 if unknown)?  ",
    " Chord length (ft) (Enter 0 if unknown)?  ",
    " Radius of Curvature (ft)?  ",
    " First skew angle (deg)?  ",
    " Second skew angle (deg)?  ",
    " Number of radii =?  ",
    " Radius in ft =?  ",

    kEnglishTriangleBanner,
    kBannerLines,
    "DESCRIPTION:  %s\n\n",
    "TRIANGULAR GEOMETRY\n",
    {
        "\t %s \n\n",
        "\t \t   /\\                           \n",
        "\t\t  /C \\                          \n",
        "\t\t /    \\            side a =%8.3f\n",
        "\t\t/      \\           side b =%8.3f\n",
        "\t       /        \\          side c =%8.3f\n",
        "\t      /       side a   \n",
        "\t  side b          \\   \n ",
        "\t    /              \\       angle A =%3d-%2d-%2d(or %8.4f dgree)\n",
        "\t   /                \\      angle B =%3d-%2d-%2d(or %8.4f dgree)\n",
        "\t  /                  \\     angle C =%3d-%2d-%2d(or %8.4f dgree)\n ",
        "\t / A                B \\  \n ",
        "\t------------------------   triangle area=%12.4f\n",
        "\t\tside c \n\n",
    },

    kEnglishConcentricBanner,
    kBannerLines,
    "DESCRIPTION: %s\n\n",
    "INPUT SUMMARY:\n\n",
    "CONCENTRIC CURVE GEOMETRY\t( concave )\n\n",
    "CONCENTRIC CURVE GEOMETRY ( convex )\n\n",
    "P1 station      =%6.0f+%4.2f \n",
    "P2 sattion      =%6.0f+%4.2f\n",
    "P1 station       =%6.0f+%4.2f\n",
    "P2 station       =%6.0f+%4.2f\n",
    "skew angle at P1=%8.3f dgree \n",
    "skew angle at P2=%8.3f dgree \n \n",
    "total number of radii=%2d\n",
    "radius %d = %8.3f \n",
    "\n\nRESULTS:\n\n",
    {
        "   n      Radius         Sta.P1         Sta.P2          Arc        Chord\n",
        "                           or             or          Length       Length\n",
        "                         Sta.Q1         Sta.Q2                          \n",
    },
    "  CL    %8.3f       %8.2f       %8.2f       %7.3f      %7.3f\n",
    "  %2d    %8.3f       %8.2f       %8.2f       %7.3f      %7.3f\n",
    {
        "\n   n      Central      1st.skew        2nd.Skew        Linear      Linear\n",
        "           Angle         Angle           Angle          P1-Q1       P2-Q2\n",
        "           (deg)         (deg)           (deg)         length      length           \n",
    },
    "  CL    %8.3f       %8.3f       %8.3f \n",
    "  %2d    %8.3f       %8.3f       %8.3f       %8.3f    %8.3f\n",
};

}  // namespace curvegeom
