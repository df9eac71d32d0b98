// English-unit build of the live load reactions program: ft, kip, kip/ft.
#include "pierload.h"

namespace pierload {
namespace {

// Border and title lines of the printed banner. It sits in an unnamed namespace, so the metric
// build can define its own kBanner without a link clash. The fifth entry is a lone space with no
// newline, so it leaves its line open for whatever text follows. The entry count is taken with
// sizeof where the table is used below, so lines can be added or dropped without editing a number.
const char* const kBanner[] = {
    " *******************************************************\n",
    " *                                                     *\n",
    " *     LIVE LOAD REACTIONS ON PIER OR ABUTMENT(G62)    *\n",
    " *                                                     *\n",
    " ",
    " *                                                     *\n",
    " *******************************************************\n\n",
};

}  // namespace

const Build kEnglish = {
    {" Description:  ", 84, console::ConfirmStyle::Word, console::ErrorExit::Flush},

    " Beam Spacing (ft) = ?  ",
    " Dist. Cl Pier to Bearing (ft) ?  ",
    " Span Length of Long Span (ft) ?  ",
    " Span Length of Short Span (ft) ?  ",
    " Live Load Type: 0=HS20, 1=HS15, 2=HS25 ?  ",
    " Dist. from Face of Backwall to Bearing (ft) ?  ",
    " Length of Span (ft) ?  ",
    " Reaction from Continuous Beam Program (kip) = ?  ",
    " Number of Truck or Lane load for Combination %d ?  ",
    "  Distance (ft) from right suport to Load %d ?  ",
    true,
    1.0,
    1.0,

    // The rear axle of an HS truck is four times its front axle.
    {{"HS20", 8.0, 4 * 8.0, 26.0, 0.64},
     {"HS15", 6.0, 4 * 6.0, 19.5, 0.48},
     {"HS25", 10.0, 4 * 10.0, 32.5, 0.8}},
    14.0,
    28.0,
    3.0,

    {"Max. number of beams exceeds upper limit(=18)", "Beam type is not valid",
     "Incorrect substructure impact factor (I+1)", "Invalid substructure choice",
     "Invalid HS loading(simple beam loading)", "Min. number of beams is less than lower limit(=2)",
     "Number of load combinations exceeds upper limit(=20)",
     "Number of loads in a combination exceeds upper limit(=20)"},

    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "\n\nPROJECT DESCRIPTION: %s\n\n",
    "INPUT SUMMARY:\n\n",
    {"Live load reactions on pier\n\n",
     {"Span length(longer)                   =%6.2f ft.\n",
      "Sapn length(shorter)                  =%6.2f ft.\n",
      "Dist. from Center of pier to bearing c=%6.2f ft.\n",
      "Substructure impact factor(1+Imp.)    =%6.3f \n",
      "Total number of beams                 =%6d   \n",
      "Beam spacing                          =%6.3f ft.\n\n"}},
    {"Live load reactions on abutment\n\n",
     {"Dist. from Center of pier to bearing c    =%6.2f ft.\n",
      "Substructure impact factor(1+Imp.)        =%6.3f \n",
      "Dist. from Center of backwall to bearing b=%6.2f ft.\n",
      "Span length                               =%6.2f ft.\n",
      "Total number of beams                     =%6d   \n",
      "Beam spacing                              =%6.3f ft.\n\n"}},
    {"Continuous beam:\n\n",
     {"Total number of beams                =%6d \n",
      "Beam spacing                         =%6.2f ft.\n",
      "Superstructure impact factor(1+Imp)  =%6.3f \n",
      "Substructure impact factor(1+Imp.)   =%6.3f \n",
      "Reaction from Continuous Beam Program=%6.2f kips\n",
      "Distribuation factor                 =%6.3f \n\n"}},
    "---- Load combination no. %2d(totally %2d load(s)) ---- \n",
    "Distance from right beam to load %2d is %6.3f (ft.)\n",
    "------------- end of load combination %2d -----------\n\n",
    {"\nPIER analysis output-- truck load governs\n",
     "\nPIER analysis output-- lane load governs\n",
     "\nABUTMENT-toe analysis output-- truck load governs\n",
     "\nABUTMENT-toe analysis output-- lane load governs\n",
     "\nABUTMENT-heel analysis output-- truck load governs\n",
     "\nABUTMENT-heel analysis output-- lane load governs\n"},
    "\nLive load reactions from %2d beams\n",
    "  %6.2f",
};

}  // namespace pierload
