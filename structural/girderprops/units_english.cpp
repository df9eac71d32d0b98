// English-unit texts, formats and constants of X4: in, in^2, in^4, kip, k-ft, ksi.
#include "girderprops.h"

namespace girderprops {
namespace {

// Each entry pairs a printf format with the Field whose value it shows; Field::None marks heading
// lines that have no conversion, and the closing nullptr entry ends the table. The order does not
// follow the prompts: here the beam flange thickness line comes before the bottom cover plate
// thickness, while the metric table lists them the other way round. The %6.0f inertia line drops
// the decimals, so 1234.6 in^4 prints as 1235.
const SummaryLine kRolledSummary[] = {
    {"rolled beam\n", Field::None},
    {"-----------\n\n", Field::None},
    {"modular ratio(n=Es/Ec)      =%6.2f  \n", Field::ModularRatio},
    {"slab effective width        =%6.2f  in\n", Field::SlabWidth},
    {"slab thickness              =%6.3f  in(Incl. 1/2\" wearing surface)\n", Field::SlabThickness},
    {"thickness of bolster        =%6.3f  in\n", Field::Bolster},
    {"top cover plate width       =%6.2f  in.\n", Field::TopWidth},
    {"top cover plate thickness   =%6.4f  in\n", Field::TopThickness},
    {"bottom cover plate width    =%6.2f  in\n", Field::BottomWidth},
    {"beam flange thickness       =%6.2f  in\n", Field::FlangeThickness},
    {"bottom cover plate thickness=%6.4f  in\n", Field::BottomThickness},
    {"beam depth                  =%6.2f  in\n", Field::Depth},
    {"beam_area                   =%6.2f  in^2\n", Field::BeamArea},
    {"beam moment of inertia I    =%6.0f  in^4\n\n", Field::BeamInertia},
    {nullptr, Field::None},
};

// The constant-depth plate girder table has no area or inertia lines; Field::WebThickness replaces
// them, and Field::Depth is the web depth. Thicknesses use four decimals (%6.4f), so a 0.3125 in
// plate prints exactly, while widths and depths keep two.
const SummaryLine kConstantSummary[] = {
    {"plate girder(with constant web depth)\n", Field::None},
    {"-------------------------------------\n\n", Field::None},
    {"modular ratio n(Es/Ec) =%6.2f  \n", Field::ModularRatio},
    {"slab effective width   =%6.2f  in\n", Field::SlabWidth},
    {"slab thickness         =%6.3f  in(Incl. 1/2\" wearing surface)\n", Field::SlabThickness},
    {"thickness of bolster   =%6.3f  in.\n", Field::Bolster},
    {"top flange width       =%6.2f  in\n", Field::TopWidth},
    {"top flange thickness   =%6.4f  in\n", Field::TopThickness},
    {"bottom flange width    =%6.2f  in\n", Field::BottomWidth},
    {"bottom flange thickness=%6.4f  in\n", Field::BottomThickness},
    {"web thickness          =%6.4f  in\n", Field::WebThickness},
    {"web depth              =%6.2f  in\n\n", Field::Depth},
    {nullptr, Field::None},
};

// In the tapered girder table, Field::Depth carries the beginning web depth and Field::EndDepth
// the end depth. The count line uses %6d, so the value for Field::DepthCount has to be an int
// rather than a double like the others. The underline ends with a single newline, where the other
// two tables end theirs with two.
const SummaryLine kTaperedSummary[] = {
    {"plate girder(with tapered web depth)\n", Field::None},
    {"------------------------------------\n", Field::None},
    {"modular ratio n(Es/Ec)     =%6.2f \n", Field::ModularRatio},
    {"slab effective width       =%6.2f  in\n", Field::SlabWidth},
    {"slab thickness             =%6.3f  in(Incl. 1/2\" wearing surface)\n", Field::SlabThickness},
    {"thickness of bolster       =%6.3f  in\n", Field::Bolster},
    {"top flange width           =%6.2f  in\n", Field::TopWidth},
    {"top flange thickness       =%6.4f  in\n", Field::TopThickness},
    {"bottom flange width        =%6.2f  in\n", Field::BottomWidth},
    {"bottom flange thickness    =%6.4f  in\n", Field::BottomThickness},
    {"web thickness              =%6.4f  in\n", Field::WebThickness},
    {"beginning web depth        =%6.2f  in\n", Field::Depth},
    {"end web depth              =%6.2f  in\n", Field::EndDepth},
    {"number of varying web depth=%6d\n\n", Field::DepthCount},
    {nullptr, Field::None},
};

}  // namespace

// English constants, in Build's field order. The modular ratio has no default, where the metric
// build offers 9. The moment factor 12 takes k-ft to kip-in, so 100 k-ft is 1200 kip-in, and
// shears stay in kips with a factor of 1.0. A plate up to 0.75 in thick takes a minimum weld of
// 0.25 in, and a thicker one takes 0.3125 in. The output formats keep two or three decimals where
// the metric build prints whole millimetres or exponent notation.
const Build kEnglish = {
    false,
    "Modular ratio n : ",
    "NO DEFAULT",
    "Effective flange width(in) : ",
    "Thickness of slab(incl. 0.5 inch of wearing surface)(in) : ",
    "Thickness of bolster(in) : ",
    {"Top cover plate width(in) : ", "Top cover plate thickness(in) : ",
     "Bottom cover plate width(in) : ", "Bottom cover plate thickness(in) : ",
     "Beam flange thickness(in) : ", "Beam depth(in) : ", "Beam area(in^2) : ",
     "Moment of inertia of the beam(in^4) : "},
    {"Top flange width(in) : ", "Top flange thickness(in) : ", "Bottom flange width(in) : ",
     "Bottom flange thickness(in) : ", "Web thickness(in) : "},
    "What is web depth(in) ? ",
    "Beginning web depth(in) ? ",
    "End web depth(in) ? ",
    {" Enter MDLS(non-composite)(k-ft) ? ", " Enter MDLC(composite)(k-ft) ? ",
     " Enter MLL(live)(k-ft) ? "},
    {" Enter shear VDLS(non-comp)(k) ? ", " Enter shear VDLC(composite)(k) ? ",
     " Enter shear VLL(live)(k) ? "},

    0.5,     // wearing surface, in
    12.0,    // k-ft to kip-in
    1.0,     // shears in kips
    0.75,    // thickest-plate limit, in
    0.25,    // minimum weld up to the limit, in
    0.3125,  // minimum weld above it, in
    {15.0, 12.0, 9.0, 8.0, 12.0, 9.0, 7.0, 6.0},
    0.0,

    " *                                                           *\n",
    kRolledSummary,
    kConstantSummary,
    kTaperedSummary,
    {"Non-composite DL moment=%8.2f kip-ft\n", "Composite DL moment    =%8.2f kip-ft\n",
     "Live load moment       =%8.2f kip-ft\n\n"},
    {"Non-composite DL shear =%8.2f kips\n", "Composite DL shear     =%8.2f kips\n",
     "Live shear             =%8.2f kips\n"},
    "Fatigue design choice:  %1d\n   or fatigue design for %s(Category F)\n\n",
    {"                    SECTION PROPERTIES\n", "                    ------------------\n",
     "                   beam depth = %6.2f (in.)\n\n"},
    {"                      e*        I       modulus    modulus      modulus\n",
     "                             non_comp  steel-top  steel-bot  concrete-top\n",
     "                     (In.)    (In.^4)   (In.^3)    (In.^3)      (In.^3)\n"},
    "non-composite       %6.3f    %6.0f    %7.1f    %7.1f\n",
    "composite(n=%4.1f)   %6.3f    %6.0f    %7.1f    %7.1f     %7.1f\n",
    "composite(n=%4.1f)   %6.3f    %6.0f    %7.1f    %7.1f     %7.1f\n\n",
    {"stress analysis\n", "------ --------\n",
     "                   moment     fc_top       fs_top      fs_bot\n",
     "                   (k-ft)      (ksi)        (ksi)       (ksi)\n"},
    {"non-comp   d.L.  %8.2f                 %7.3f     %7.3f\n",
     "composite  d.L.  %8.2f    %7.3f      %7.3f     %7.3f \n",
     "composite  l.L.  %8.2f    %7.3f      %7.3f     %7.3f\n"},
    "-------------------------------------------------------------\n",
    "total stress                 %7.3f      %7.3f     %7.3f\t \n\n",
    {"weld design\n", "---- ------\n",
     "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress\n",
     "   (kips)           (kips)       (kips)       (in)             (ksi) \n"},
    " %8.2f         %7.2f       %7.2f      %5.2f             %3.1f\n\n",
    "*the calculated minimum fillet weld size is %7.5f (in.)\n",
    "min. weld size from 10.23.2.2 AASHTO interim 1991 is %6.4f (in.)\n",
    "Use weld size %7.5f (in.)\n",
};

}  // namespace girderprops
