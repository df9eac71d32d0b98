// Metric texts and factors of W2: mm, mm^2, mm^4, kN, m-kN, MPa.
#include "negprops.h"

namespace negprops {
namespace {

// Same order and count as the English beam prompts, in millimetres and square millimetres.
const char* const kBeamPrompts[] = {
    "Area of top L-bars(mm^2) : ",
    "Distance from top-flange of beam to top L-bars(mm) : ",
    "Area of bottom L-bars(mm^2) : ",
    "Distance from top-flange of beam to bottom L-bars(mm) : ",
    "Top cover plate width(mm) : ",
    "Top cover plate thickness(mm) : ",
    "Bottom cover plate width(mm) : ",
    "Bottom cover plate thickness(mm) : ",
    "Beam depth(mm) : ",
    "Beam area(mm^2) : ",
    "Moment of inertia of beam(mm^4) : ",
};

const char* const kGirderPrompts[] = {
    "Area of top L-bars(mm^2) : ",
    "Distance from the top of web of girder to top L-bars(mm) : ",
    "Area of bottom L-bars(mm^2) : ",
    "Distance from the top of web of girder to bottom L-bars(mm) : ",
    "Top flange width(mm) : ",
    "Top flange thickness(mm) : ",
    "Bottom flange width(mm) : ",
    "Bottom flange thickness(mm) : ",
    "Web thickness(mm) : ",
    "Web depth(mm) : ",
};

// Zr and the shear are in kN; the three moments are in m-kN.
const char* const kLoadPrompts[] = {
    "What is Zr(kN) ? ",
    "What is the DL non-composite moment(m-kN) ? ",
    "What is the DL composite moment(m-kN) ? ",
    "What is the LL+I moment(m-kN) ? ",
    "What is the shear(kN) ? ",
};

// Eight entries, one more than the English banner for the (Metric Version) line, which puts the
// description at index 8 of the report. The bare "  " again indents the next border line.
const char* const kBanner[] = {
    "  ***************************************************\n",
    "  *                                                 *\n",
    "  *     STEEL BEAM AND GIRDER PROPERTIES IN THE     *\n",
    "  *            NEGATIVE MOMENT REGION(W2)           *\n",
    "  *                 (Metric Version)                *\n",
    "  ",
    "  *                                                 *\n",
    "  ***************************************************\n\n",
};

// Lengths and areas print as whole millimetres. The inertia uses %6.3e, so the test's 2500000000
// prints as 2.500e+009.
const char* const kBeamLines[] = {
    "Width of top cover plate           = %6.0f mm\n",
    "Thickness of top cover plate       = %6.0f mm\n",
    "Width of bottom cover plate        = %6.0f mm\n",
    "Thickness of bottom cover plate    = %6.0f mm\n",
    "Depth of beam                      = %6.0f mm\n",
    "Area of beam                       = %6.0f mm^2\n",
    "Moment of inertia of beam          = %6.3e mm^4\n\n",
};

const char* const kGirderLines[] = {
    "Width of top flange            = %6.0f mm\n", "Thickness of top flange        = %6.0f mm\n",
    "Width of bottom flange         = %6.0f mm\n", "Thickness of bottom flange     = %6.0f mm\n",
    "Thickness of web               = %6.0f mm\n", "Depth of web                   = %6.0f mm\n\n",
};

const char* const kLoadLines[] = {
    "Shear capacity of one connector row(Zr) = %8.1f kN\n",
    "Moment(non-composite DL)                = %8.1f m-kN\n",
    "Moment(composite DL)                    = %8.1f m-kN\n",
    "Moment(LL+I)                            = %8.1f m-kN\n",
    "(LL+I) shear force range                = %8.1f kN\n\n",
};

// Section properties reach about 1e10 mm^4, so they use exponent form with four decimals, while
// the neutral axis distance stays a whole number.
const char* const kCompositeLines[] = {
    " Distance from web centriod to NA = %10.0f mm\n",
    " Moment of inertia                = %10.4e mm^4\n",
    " Modulus at the top of top fl.    = %10.4e mm^3\n",
    " Modulus at the bot of bot fl.    = %10.4e mm^3\n",
    " Modulus at L-bars                = %10.4e mm^3\n\n",
};

const char* const kSteelLines[] = {
    " Distance from web centriod to NA = %10.0f mm\n",
    " Moment of inertia                = %10.4e mm^4\n",
    " Modulus at the top of top flange = %10.4e mm^3\n",
    " Modulus at the bot of bot flange = %10.4e mm^3\n\n",
};

// Stresses print to one decimal in MPa and the spacing in whole millimetres.
const char* const kStressLines[] = {
    " Stress at the top of flange    = %6.1f MPa\n",
    " Stress at the bottom of flange = %6.1f MPa\n",
    " Stress at top L-bars           = %6.1f MPa\n",
    " Shear connector spacing        = %6.0f mm\n",
};

}  // namespace

const Build kMetric = {
    {"Project Descriptions: ", 64, console::ConfirmStyle::YesNo, console::ErrorExit::None},
    kBeamPrompts,
    kGirderPrompts,
    kLoadPrompts,
    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    "****** INPUT SUMMARY ******\n\n",
    {"Structure type :    Rolled Beam\n\n", "Top L-bars:\n", "Bottom L-bars:\n",
     " Area                              = %6.0f mm^2\n",
     " Distance to the top of top flange = %6.0f mm\n\n", kBeamLines, 7},
    {"Structure type :    Plate Girder\n\n", "Top L-bars:\n", "Bottom L-bars:\n",
     " Area                          = %6.0f mm^2\n",
     " Distance to the top of web    = %6.0f mm\n\n", kGirderLines, 6},
    kLoadLines,
    "****** RESULTS ******\n\n",
    kCompositeLines,
    kSteelLines,
    kStressLines,
    1.0,
    1000000.0,
};

}  // namespace negprops
