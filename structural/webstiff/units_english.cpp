// English texts and constants of N92: in., kips, ksi (stresses kept in psi).
#include "webstiff.h"

namespace webstiff {
namespace {

// Banner lines printed at the head of the report. Their count is taken with sizeof where the build
// is filled, so adding or removing a line here needs no other change.
const char* const kBanner[] = {
    " ******************************************************\n",
    " *                                                    *\n",
    " *  TRANSVERSE WEB STIFFENER DESIGN AND ANALYSIS(N92) *\n",
    " *                                                    *\n",
    " ",
    " *                                                    *\n",
    " ******************************************************\n\n",
};

}  // namespace

const Build kEnglish = {
    {" Description:  ", 80, console::ConfirmStyle::YesOrNo, console::ErrorExit::Warning},

    " Web depth (in.)?  ",
    " Web thickness (in.) =?  ",
    " Flange width (in.)?  ",
    " Fy of girder or beam (ksi)?  ",
    " Fy of stiffener (ksi)?  ",
    " Shear Force (kip)?  ",
    " Actual stiffeners spacing (in.)?  ",
    " Stiffener width (in.)?  ",
    " Stiffener thickness (in.)?  ",

    1000.0,
    1000.0,

    2.0,

    1.0,
    0.5,
    1.0,
    "Warning!!\n  Even 1\" end stiff. spa. is NG. try another section",

    6000.0,
    7500.0,
    4.5e7,
    7.33e7,

    0.5,
    false,
    ThicknessRule::Eighths,

    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "DESCRIPTION: %s\n\n",
    {"end stiffener", "intermediate stiffener"},
    "INPUT SUMMARY:\n\n",
    {
        "web depth                 =%6.1f in.\n",
        "web thickness             =%6.4f in.\n",
        "flange width              =%6.2f in.\n",
        "shear force               =%6.2f kips\n",
        "actual stiffener spacing  =%6.1f in.\n",
        "web yield stress fy       =%6.2f ksi\n",
        "stiffener yield stress fy =%6.2f ksi\n",
    },
    "number of stiffeners      =%s \n",
    {
        "stiffener width           =%6.3f in.\n",
        "stiffener thickness       =%6.3f in.\n\n",
    },
    "\n\n\nRESULTS:\n\n",
    {
        "stiffener width          =%6.3f in.\n",
        "stiffener thickness      =%6.3f in.\n\n",
    },
    {
        "actual stiffener spacing =%6.1f in.\n",
        "maximum stiffener spacing=%6.1f in.\n\n",
        "actual moment of inertia =%6.2f in^4\n",
        "minimum moment of inertia=%6.2f in^4\n\n",
        "actual stiffener area    =%6.2f in^2\n",
        "minimum stiffener area   =%6.2f in^2\n\n",
        "web shear stress         =%6.3f ksi\n",
    },
};

}  // namespace webstiff
