// Metric texts and constants of N92: mm, kN, MPa.
#include "webstiff.h"

namespace webstiff {
namespace {

// This banner has the same seven-line layout as the English one. Its fourth framed line names the
// metric version instead of being blank, and its count is again taken with sizeof where the build
// is filled.
const char* const kBanner[] = {
    " *******************************************************\n",
    " *                                                     *\n",
    " *  TRANSVERSE WEB STIFFENER DESIGN AND ANALYSIS(N92)  *\n",
    " *                  (Metric Version)                   *\n",
    " ",
    " *                                                     *\n",
    " *******************************************************\n\n",
};

}  // namespace

// Stresses stay in MPa as typed, and forces typed in kN are scaled by 1000 to N. The web shear
// stress then comes out in N/mm², which is MPa, for example 450 kN on a 1200 by 12 mm web gives
// 450000/14400 = 31.25 MPa. Under the StandardPlates rule a designed plate is width/16 mm thick,
// but at least 10 mm, rounded up to the next thickness in the plate table. A 300 mm width needs
// 18.75 mm and gets 20 mm, and widths past about 1120 mm find no plate, so the design ends with a
// warning.
const Build kMetric = {
    {" Project Description:  ", 80, console::ConfirmStyle::YesOrNo, console::ErrorExit::Warning},

    " Web depth (mm)?  ",
    " Web thickness (mm) =?  ",
    " Flange width (mm)?  ",
    " Fy of girder or beam (MPa)?  ",
    " Fy of stiffener (MPa)?  ",
    " Shear Force (kN)?  ",
    " Actual stiffeners spacing (mm)?  ",
    " Stiffener width (mm)?  ",
    " Stiffener thickness (mm)?  ",

    1.0,
    1000.0,

    50.0,

    25.0,
    10.0,
    25.0,
    "Warning!!\n  Even 25mm end stiff. spa. is NG. try another section",

    498.2,
    622.8,
    310000.0,
    505000.0,

    10.0,
    true,
    ThicknessRule::StandardPlates,

    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "Project Description: %s\n\n",
    {"End stiffener", "Intermediate stiffener"},
    "****** INPUT SUMMARY ******\n\n",
    {
        "Web depth                 =%6.0f mm\n",
        "Web thickness             =%6.0f mm\n",
        "Flange width              =%6.0f mm\n",
        "Shear force               =%6.1f kN\n",
        "Actual stiffener spacing  =%6.0f mm\n",
        "Web yield stress fy       =%6.1f MPa\n",
        "Stiffener yield stress fy =%6.1f MPa\n",
    },
    "Number of stiffeners      = %s \n",
    {
        "Stiffener width           =%6.0f mm\n",
        "Stiffener thickness       =%6.0f mm\n\n",
    },
    "\n\n\n****** RESULTS ******\n\n",
    {
        "Stiffener width          =%10.0f mm\n",
        "Stiffener thickness      =%10.0f mm\n\n",
    },
    {
        "Actual stiffener spacing =%10.0f mm\n",
        "Maximum stiffener spacing=%10.0f mm\n\n",
        "Actual moment of inertia =%10.4e mm^4\n",
        "Minimum moment of inertia=%10.4e mm^4\n\n",
        "Actual stiffener area    =%10.0f mm^2\n",
        "Minimum stiffener area   =%10.0f mm^2\n\n",
        "Web shear stress         =%10.1f MPa\n",
    },
};

}  // namespace webstiff
