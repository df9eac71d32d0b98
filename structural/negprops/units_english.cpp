// English-unit texts and factors of W2: in, in^2, in^4, lbs, kip, k-ft, ksi.
#include "negprops.h"

namespace negprops {
namespace {

// Eleven beam prompts in reading order. The first four answer the two bar groups and the last
// seven fill the kBeamLines rows, in the same order.
const char* const kBeamPrompts[] = {
    "Area of top L-bars(in^2) : ",
    "dist. from top-flange of beam to top L-bars(in) : ",
    "Area of bottom L-bars(in^2) : ",
    "dist. from top-flange of beam to bottom L-bars(in) : ",
    "Top cover plate width(in) : ",
    "Top cover plate thickness(in) : ",
    "Bottom cover plate width(in) : ",
    "Bottom cover plate thickness(in) : ",
    "Beam depth(in) : ",
    "Beam area(in^2) : ",
    "Moment of inertia of beam(in^4) : ",
};

// Ten girder prompts: four for the bars and six matching the kGirderLines rows.
const char* const kGirderPrompts[] = {
    "Area of top L-bars(in^2) : ",    "dist. from the top of web of girder to top L-bars(in) : ",
    "Area of bottom L-bars(in^2) : ", "dist. from the top of web of girder to bottom L-bars(in) : ",
    "Top flange width(in) : ",        "Top flange thickness(in) : ",
    "Bottom flange width(in) : ",     "Bottom flange thickness(in) : ",
    "Web thickness(in) : ",           "Web depth(in) : ",
};

const char* const kLoadPrompts[] = {
    "What is Zr(lbs) ? ",
    "What is the DL non-composite moment(k-ft) ? ",
    "What is the DL composite moment(k-ft) ? ",
    "What is the LL+I moment(k-ft) ? ",
    "What is the shear(kip) ? ",
};

// Seven entries, each printed as it stands. The bare "  " has no line end, so it indents the next
// border line to four spaces in the report.
const char* const kBanner[] = {
    "  *******************************************\n",
    "  *                                         *\n",
    "  *   STEEL BEAM AND GIRDER PROPERTIES      *\n",
    "  *   IN THE NEGATIVE MOMENT REGION(W2)     *\n",
    "  ",
    "  *                                         *\n",
    "  *******************************************\n\n",
};

// The field widths set the report columns: widths and depth to two decimals, thicknesses to four,
// inertia with none.
const char* const kBeamLines[] = {
    "width of top cover plate           = %6.2f in\n",
    "thickness of top cover plate       = %6.4f in\n",
    "width of bottom cover plate        = %6.2f in\n",
    "thickness of bottom cover plate    = %6.4f in\n",
    "depth of beam                      = %6.2f in\n",
    "area of beam                       = %6.2f in^2\n",
    "moment of inertia of beam          = %6.0f in^4\n\n",
};

const char* const kGirderLines[] = {
    "width of top flange            = %6.2f in\n", "thickness of top flange        = %6.4f in\n",
    "width of bottom flange         = %6.2f in\n", "thickness of bottom flange     = %6.4f in\n",
    "thickness of web               = %6.4f in\n", "depth of web                   = %6.2f in\n\n",
};

// Zr prints with no decimals and the rest to two, as the report's 15000 and -500.00 show.
const char* const kLoadLines[] = {
    "shear cap. of one connector row(Zr)  = %8.0f lbs\n",
    "moment(non-composite DL)             = %8.2f k-ft\n",
    "moment(composite DL)                 = %8.2f k-ft\n",
    "moment(LL+I)                         = %8.2f k-ft\n",
    "(LL+I) shear force range             = %8.2f kips\n\n",
};

const char* const kCompositeLines[] = {
    " dist. from web centriod to NA   =   %6.2f   in\n",
    " moment of inertia               =   %6.0f   in^4\n",
    " modulus at the top of top fl.   =   %6.2f   in^3\n",
    " modulus at the bot of bot fl.   =   %6.2f   in^3\n",
    " modulus at L-bars               =   %6.2f   in^3\n\n",
};

const char* const kSteelLines[] = {
    " dist. from web centriod to NA   =   %6.2f   in\n",
    " moment of inertia               =   %6.0f   in^4\n",
    " modulus at the top of top fl.   =   %6.2f   in^3\n",
    " modulus at the bot of bot fl.   =   %6.2f   in^3\n\n",
};

// The spacing row also carries an infinite spacing, printed as inf within the same %6.2f field.
const char* const kStressLines[] = {
    " stress at the top of fl.        =   %6.2f   ksi\n",
    " stress at the bottom of fl.     =   %6.2f   ksi\n",
    " stress at top L-bars            =   %6.2f   ksi\n",
    " shear connector spacing         =   %6.2f   in\n",
};

}  // namespace

// This holds all the English texts and factors. The frame holds the description prompt and its
// 64-byte field (62 typed characters kept) and the y/n confirmation. The two summary groups pass
// their line tables with counts that must match the arrays: 7 and 6. The last two figures are unit
// factors: the test's English stresses come out with moments in k-ft times 12, e.g. -500 x 12 /
// 363.98 = -16.48 ksi.
const Build kEnglish = {
    {"Project Descriptions: ", 64, console::ConfirmStyle::YesNo, console::ErrorExit::None},
    kBeamPrompts,
    kGirderPrompts,
    kLoadPrompts,
    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "   **********  INPUT SUMMARY  **********\n\n",
    {"Structure type :    Rolled Beam\n\n", "top L-bars:\n", "bottom L-bars:\n",
     " area                              = %6.3f in^2\n",
     " dist. to the top of top flange    = %6.3f in\n\n", kBeamLines, 7},
    {"Structure type :    Plate Girder\n\n", "top L-bars:\n", "bottom L-bars:\n",
     " area                          = %6.3f in^2\n",
     " dist. to the top of web       = %6.3f in\n\n", kGirderLines, 6},
    kLoadLines,
    "   **********  OUTPUT SUMMARY  **********\n\n",
    kCompositeLines,
    kSteelLines,
    kStressLines,
    1000.0,
    12.0,
};

}  // namespace negprops
