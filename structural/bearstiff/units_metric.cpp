// Metric texts, formats and constants of K86: mm, kN, MPa.
#include "bearstiff.h"

namespace bearstiff {
namespace {

// Banner for the metric report. It matches the English banner except that its fourth line names
// the metric version. The lone-space fifth entry likewise leaves the next output on the same line.
const char* const kBanner[] = {
    " *****************************************************\n",
    " *                                                   *\n",
    " *     BEARING STIFFENER DESIGN AND ANALSYS(K86)     *\n",
    " *                 (metric version)                  *\n",
    " ",
    " *                                                   *\n",
    " *****************************************************\n\n",
};

// Plate thicknesses the design chooses from, mm.
const double kPlateThicknesses[] = {10, 16, 20, 25, 30, 35,  40,  45,  50,
                                    55, 60, 70, 80, 90, 100, 110, 120, 130};

}  // namespace

// The members are set in the same positional order as the English build, so the two lists must
// stay aligned entry for entry. Loads are typed in kN and multiplied by 1000 to give N. With mm as
// the length unit, N/mm² is already MPa, so stresses need no further factor. The Euler constants
// use E = 200,000 MPa, for example pi^2 x 200000 x 2 = 3947841.76. The design picks thicknesses
// from kPlateThicknesses, whose count comes from sizeof. Several texts hard-code numbers that must
// be updated together with their sources. The failure message names 130 mm, the last table entry.
// The width messages name 190 and 165 mm, matching the 190.0 and 165.0 constants. The
// bearing-width message names the 51 used as its constant.
const Build kMetric = {
    {"Project Descriptions: ", 64, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},

    {"Web thickness(mm) : ", "Web depth(mm) : ", "Flange width(mm) : ", "Yield stress Fy(MPa) : ",
     "Bearing load(kN) : "},
    {"Stiffener thickness(mm) : ", "Stiffener width(mm) : "},
    "Allowable shear stress for beam Fv(MPa) : ",
    true,

    25.0,    // c, mm
    227.54,  // MPa
    165.0,
    140.0,
    190.0,
    165.0,
    0.0,
    51.0,
    // 2 pi^2 E, pi^2 E / 2.12 and 4 pi^2 E with E = 200,000 MPa.
    3947841.7576967943,
    931094.7541737722,
    7895683.515393589,
    1000.0,  // kN to N
    true,

    ThicknessSteps::PlateTable,
    0.0,
    kPlateThicknesses,
    sizeof kPlateThicknesses / sizeof kPlateThicknesses[0],
    0.01,

    "Bearing width (bf - tw - 51)/2 = %.1f mm must be greater than zero.",
    "No plate in the thickness table (up to 130 mm) is thick enough.",

    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    {"                    Rolled Beam Design\n", "                    Plate Girder Design\n",
     "                    Rolled Beam Analysis\n", "                    Plate Girder Analysis\n"},
    {"                    ------------------\n", "                    -------------------\n",
     "                    --------------------\n", "                    ---------------------\n"},
    "\n****** INPUT SUMMARY ******\n\n",
    {" Web thickness           =%10.1f mm\n", " Web depth               =%10.1f mm\n",
     " Flange width            =%8.0f   mm\n", " Minimum yield stress    =%8.0f   MPa\n",
     " Bearing load            =%10.1f kN\n"},
    " Allowable shear stress =%8.0f   MPa\n",
    {" Stiffener thickness     =%8.0f   mm\n", " Stiffener width         =%8.0f   mm\n\n"},
    "\n\n****** RESULTS ******\n\n",
    {"Stiff. Thick.%5.0f mm is less than min. Req'd by AASHTO.\n",
     "Please increase to %8.1f mm or more.\n"},
    "Rolled beam stiffener width(%4.0f mm) is less\n"
    "  than min. allowed(190 mm).\n"
    "Please increase stiffener width.\n",
    "Girder stiffener width(%4.0f mm) is less\n"
    "  than min. allowed(165 mm).\n"
    "Please increase stiffener width.\n",
    "Unit shear in the web is %6.1f(MPa), which doesn't "
    "exceed 75 percent of \n",
    "the allowable shear of the beam, %5.1f(MPa), "
    "so bearing stiffeners are \nnot required (see AASHTO "
    "Specifications, 1992, Article 10.33.2).\n\n"
    "It is recommanded to use 190mm X 12mm plate. \n",
    {" Stiffener thickness     =%12.0f mm\n", " Stiffener width         =%12.0f mm\n"},
    {" Moment of inertia I     =%12.0f mm^4\n", " Radius of gyration      =%12.0f mm\n\n",
     " Actual bearing stress        =%6.1f MPa\n", " Allowable bearing stress     =%6.1f MPa\n\n",
     " Actual compression stress    =%6.1f MPa\n", " Allowable compression stress =%6.1f MPa\n"},
};

}  // namespace bearstiff
