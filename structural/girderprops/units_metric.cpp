// Metric texts, formats and constants of X4: mm, mm^2, mm^4, kN, kN-m, MPa.
#include "girderprops.h"

namespace girderprops {
namespace {

// This is the metric rolled beam table, with the same Field keys as the English one, but here
// bottom cover plate thickness comes before beam flange thickness. Lengths print with %8.0f as
// whole millimetres, so 12.7 mm shows as 13. Area and inertia use %10.4E because their mm^2 and
// mm^4 values run to many digits: 1.2345e9 mm^4 prints as 1.2345E+09.
const SummaryLine kRolledSummary[] = {
    {"Rolled beam\n", Field::None},
    {"-----------\n\n", Field::None},
    {"Modular ratio(n=Es/Ec)       =%8.2f  \n", Field::ModularRatio},
    {"Slab effective width         =%8.0f  mm\n", Field::SlabWidth},
    {"Slab thickness               =%8.0f  mm(Incl. 15 mm wearing surface)\n",
     Field::SlabThickness},
    {"Thickness of bolster         =%8.0f  mm\n", Field::Bolster},
    {"Top cover plate width        =%8.0f  mm\n", Field::TopWidth},
    {"Top cover plate thickness    =%8.0f  mm\n", Field::TopThickness},
    {"Bottom cover plate width     =%8.0f  mm\n", Field::BottomWidth},
    {"Bottom cover plate thickness =%8.0f  mm\n", Field::BottomThickness},
    {"Beam flange thickness        =%8.0f  mm\n", Field::FlangeThickness},
    {"Beam depth                   =%8.0f  mm\n", Field::Depth},
    {"Beam_area                    =%10.4E  mm^2\n", Field::BeamArea},
    {"Beam moment of inertia I     =%10.4E  mm^4\n\n", Field::BeamInertia},
    {nullptr, Field::None},
};

// In the constant-depth plate girder table, Field::WebThickness takes the place of the rolled
// beam's flange, area and inertia lines, and Field::Depth is the web depth. Every dimension prints
// at %8.0f as a whole millimetre, so a 9.6 mm web shows as 10.
const SummaryLine kConstantSummary[] = {
    {"Plate girder(with constant web depth)\n", Field::None},
    {"-------------------------------------\n\n", Field::None},
    {"Modular ratio n(Es/Ec)  =%8.2f  \n", Field::ModularRatio},
    {"Slab effective width    =%8.0f  mm\n", Field::SlabWidth},
    {"Slab thickness          =%8.0f  mm(Incl. 15 mm wearing surface)\n", Field::SlabThickness},
    {"Thickness of bolster    =%8.0f  mm\n", Field::Bolster},
    {"Top flange width        =%8.0f  mm\n", Field::TopWidth},
    {"Top flange thickness    =%8.0f  mm\n", Field::TopThickness},
    {"Bottom flange width     =%8.0f  mm\n", Field::BottomWidth},
    {"Bottom flange thickness =%8.0f  mm\n", Field::BottomThickness},
    {"Web thickness           =%8.0f  mm\n", Field::WebThickness},
    {"Web depth               =%8.0f  mm\n\n", Field::Depth},
    {nullptr, Field::None},
};

// In the tapered girder table, Field::Depth holds the beginning web depth and Field::EndDepth the
// end depth. The count line uses %6d, so it needs an int for Field::DepthCount. As in the English
// tables, this underline ends with one newline, where the rolled and constant tables end theirs
// with two.
const SummaryLine kTaperedSummary[] = {
    {"Plate girder(with tapered web depth)\n", Field::None},
    {"------------------------------------\n", Field::None},
    {"Modular ratio n(Es/Ec)      =%8.2f \n", Field::ModularRatio},
    {"Slab effective width        =%8.0f  mm\n", Field::SlabWidth},
    {"Slab thickness              =%8.0f  mm(Incl. 15 mm wearing surface)\n", Field::SlabThickness},
    {"Thickness of bolster        =%8.0f  mm\n", Field::Bolster},
    {"Top flange width            =%8.0f  mm\n", Field::TopWidth},
    {"Top flange thickness        =%8.0f  mm\n", Field::TopThickness},
    {"Bottom flange width         =%8.0f  mm\n", Field::BottomWidth},
    {"Bottom flange thickness     =%8.0f  mm\n", Field::BottomThickness},
    {"Web thickness               =%8.0f  mm\n", Field::WebThickness},
    {"Weginning web depth         =%8.0f  mm\n", Field::Depth},
    {"End web depth               =%8.0f  mm\n", Field::EndDepth},
    {"Number of varying web depth =%6d\n\n", Field::DepthCount},
    {nullptr, Field::None},
};

}  // namespace

// Metric constants, in Build's field order. The modular ratio prompt offers 9, and "9" is the
// default text given beside it. The moment factor 1,000,000 takes kN-m to N-mm, so 250 kN-m is
// 2.5e8 N-mm, and shears in kN scale by 1000 to N. Plates up to 19 mm take a 6 mm minimum weld,
// and thicker plates take 8 mm. The weld table formats %5.0f and %4.0f print whole millimetres,
// while the calculated size line keeps two decimals at %6.2f.
const Build kMetric = {
    true,
    "Modular ratio n(default=9) ? ",
    "9",
    "Effective flange width(mm) : ",
    "Thickness of slab(incl. 15 mm of wearing surface)(mm) : ",
    "Thickness of bolster(mm) : ",
    {"Top cover plate width(mm) : ", "Top cover plate thickness(mm) : ",
     "Bottom cover plate width(mm) : ", "Bottom cover plate thickness(mm) : ",
     "Beam flange thickness(mm) : ", "Beam depth(mm) : ", "Beam area(mm^2) : ",
     "Moment of inertia of the beam(mm^4): "},
    {"Top flange width(mm) : ", "Top flange thickness(mm) : ", "Bottom flange width(mm) : ",
     "Bottom flange thickness(mm) : ", "Web thickness(mm) : "},
    "What is web depth(mm) ? ",
    "Beginning web depth(mm) ? ",
    "End web depth(mm) ? ",
    {" Enter MDLS(non-composite)(kN-m) ? ", " Enter MDLC(composite)(kN-m) ? ",
     " Enter MLL(live)(kN-m) ? "},
    {" Enter shear VDLS(non-comp)(kN) ? ", " Enter shear VDLC(composite)(kN) ? ",
     " Enter shear VLL(live)(kN) ? "},

    15.0,       // wearing surface, mm
    1000000.0,  // kN-m to N-mm
    1000.0,     // kN to N
    19.0,       // thickest-plate limit, mm
    6.0,        // minimum weld up to the limit, mm
    8.0,        // minimum weld above it, mm
    {103.0, 84.0, 62.0, 55.0, 84.0, 62.0, 48.0, 41.0},
    0.5,  // the report rounds the calculated weld up to a whole millimetre

    " *                     (Metric Version)                      *\n",
    kRolledSummary,
    kConstantSummary,
    kTaperedSummary,
    {"Non-composite DL moment =%8.2f kN-m\n", "Composite DL moment     =%8.2f kN-m\n",
     "Live load moment        =%8.2f kN-m\n\n"},
    {"Non-composite DL shear  =%8.2f kN\n", "Composite DL shear      =%8.2f kN\n",
     "Live shear              =%8.2f kN\n"},
    "Fatigue design choice:  %1d\n Or fatigue desgin for %s(Category F)\n\n",
    {"                        SECTION PROPERTIES\n", "                        ------------------\n",
     "                       Beam depth = %8.0f (mm)\n\n"},
    {"                      e*         I        modulus     modulus      modulus\n",
     "                              non_comp   steel-top   steel-bot  concrete-top\n",
     "                     (mm)      (mm^4)     (mm^3)      (mm^3)       (mm^3)\n"},
    "non-composite        %4.0f   %10.4E    %9.3E   %9.3E\n",
    "composite(n=%4.1f)    %4.0f   %10.4E    %9.3E   %9.3E    %9.3E\n",
    "composite(n=%4.1f)    %4.0f   %10.4E    %9.3E   %9.3E    %9.3E\n\n",
    {"\n\nStress analysis\n", "------ --------\n",
     "                   moment       fc_top       fs_top      fs_bot\n",
     "                   (kN-m)        (MPa)        (MPa)       (MPa)\n"},
    {"non-comp   d.L.   %8.2f                 %8.3f    %8.3f\n",
     "composite  d.L.   %8.2f    %8.3f     %8.3f    %8.3f \n",
     "composite  L.L.   %8.2f    %8.3f     %8.3f    %8.3f\n"},
    "-----------------------------------------------------------------\n",
    "total stress                  %8.3f     %8.3f    %8.3f\t \n\n",
    {"\n\nWeld design\n", "---- ------\n",
     "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress\n",
     "    (kN)             (kN)         (kN)        (mm)            (MPa) \n"},
    " %8.2f        %8.2f       %8.2f     %5.0f            %4.1f\n\n",
    "*The calculated minimum fillet weld size is %6.2f mm\n",
    "Since min. weld size from 10.23.2.2 AASHTO interim 1991 is %4.0f mm,\n",
    "use weld size %4.0f mm\n",
};

}  // namespace girderprops
