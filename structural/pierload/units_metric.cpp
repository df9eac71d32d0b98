// Metric build of the live load reactions program: lengths typed and printed
// in mm and kept in m, forces in kN, lane loads in kN/m.
#include "pierload.h"

namespace pierload {
namespace {

// Metric banner, private to this file like the English one. It differs by the "(Metric Version)"
// line and a border one character narrower, and its fifth entry is likewise a lone space with no
// newline.
const char* const kBanner[] = {
    " ******************************************************\n",
    " *                                                    *\n",
    " *    LIVE LOAD REACTIONS ON PIER OR ABUTMENT(G62)    *\n",
    " *                  (Metric Version)                  *\n",
    " ",
    " *                                                    *\n",
    " ******************************************************\n\n",
};

}  // namespace

// Filled by position in Build's member order, like kEnglish, with the same counts of prompts,
// trucks, messages and formats. The two 1000.0 factors take lengths typed in mm to the m kept
// inside, so a 2500 mm beam spacing becomes 2.5 m, while the %6.0f formats print lengths as whole
// mm. MS13.5 and MS22.5 are MS18 times 0.75 and 1.25, rounded to one decimal: 35.0 gives 26.25 →
// 26.3 and 43.75 → 43.8, and 9.3 gives 6.975 → 7.0 and 11.625 → 11.6. Unlike the English table,
// the rear axle is not four times the front: 145.0 against 35.0.
const Build kMetric = {
    {" Project Description:  ", 80, console::ConfirmStyle::Word, console::ErrorExit::Flush},

    " Beam Spacing (mm) = ?  ",
    " Distance from Center of Pier to Bearing (mm) ?  ",
    " Span Length of Long Span (mm) ?  ",
    " Span Length of Short Span (mm) ?  ",
    " Live Load Type: 0=MS18, 1=MS13.5, 2=MS22.5 ?  ",
    " Distance from Face of Backwall to Bearing (mm) ?  ",
    " Length of Span (mm) ?  ",
    " Reaction from Continuous Beam Program (kN) = ?  ",
    " Number of Truck or Lane Load for Combination %d ?  ",
    "  Distance (mm) from Right Suport to Load %d ?  ",
    false,
    1000.0,
    1000.0,

    {{"MS18", 35.0, 145.0, 115.0, 9.3},
     {"MS13.5", 26.3, 108.8, 86.3, 7.0},
     {"MS22.5", 43.8, 181.3, 143.8, 11.6}},
    4.3,
    8.6,
    0.9,

    {"Max. number of beams exceeds upper limit(=18).", "Beam type is not valid.",
     "Incorrect substructure impact factor (I+1).", "Invalid substructure choice.",
     "Invalid MS loading(simple beam loading).",
     "Min. number of beams is less than lower limit(=2).",
     "Number of load combinations exceeds upper limit(=20).",
     "Number of loads in a combination exceeds upper limit(=20)."},

    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "Project Description:  %s\n\n",
    "",
    {"live load reactions on pier\n\n",
     {"Span length(longer)                       =%6.0f mm\n",
      "Sapn length(shorter)                      =%6.0f mm\n",
      "Distance from center of pier to bearing c =%6.0f mm\n",
      "Substructure impact factor(1+Imp.)        =%6.3f \n",
      "Total number of beams                     =%6d   \n",
      "Beam spacing                              =%6.0f mm\n\n"}},
    {"Live load reactions on abutment\n\n",
     {"Distance from center of pier to bearing c     =%6.0f mm\n",
      "Substructure impact factor(1+Imp.)            =%6.3f \n",
      "Distance from center of backwall to bearing b =%6.0f mm\n",
      "Span length                                   =%6.2f mm\n",
      "Total number of beams                         =%6d   \n",
      "Beam spacing                                  =%6.3f mm\n\n"}},
    {"Continuous beam:\n\n",
     {"Total number of beams                 =%6d \n",
      "Beam spacing                          =%6.0f mm\n",
      "Superstructure impact factor(1+Imp)   =%6.3f \n",
      "Substructure impact factor(1+Imp.)    =%6.3f \n",
      "Reaction from Continuous Beam Program =%6.1f kN\n",
      "Distribuation factor                  =%6.3f \n\n"}},
    "---- Load combination no. %2d (totally %2d load(s)) ---- \n",
    "Distance from right beam to load %2d is %6.0f (mm)\n",
    "------------- End of load combination %2d -----------\n\n",
    {"\nPier analysis output-- truck load governs\n",
     "\nPier analysis output-- lane load governs\n",
     "\nAbutment-toe analysis output-- truck load governs\n",
     "\nAbutment-toe analysis output-- lane load governs\n",
     "\nAbutmrnt-heel analysis output-- truck load governs\n",
     "\nAbutment-heel analysis output-- lane load governs\n"},
    "\nLive load reactions(kN):\n",
    "  %6.1f",
};

}  // namespace pierload
