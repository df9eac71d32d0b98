// W2: section properties of a steel beam or plate girder in the negative moment
// region, with the two layers of longitudinal slab bars, its stresses and the
// spacing of the shear connectors.
//
// The dialogue and the formulas are written once; each unit build supplies its
// texts, print formats and unit factors in a `Build` (units_english.cpp,
// units_metric.cpp).
#pragma once

#include <cstddef>

#include "frame.h"

namespace negprops {

// Formats of one group of summary lines: the bar layers and the plates.
struct SummaryTexts {
    const char* structure_line;
    const char* top_bars_heading;
    const char* bottom_bars_heading;
    const char* bar_area;             // A_t, then A_b
    const char* bar_distance;         // d_t, then d_b
    const char* const* member_lines;  // rolled beam: b1 t1 b2 t2 D A0 I0; girder: b1 t1 b2 t2 tw D
    std::size_t member_line_count;
};

// Everything in which the two unit builds differ.
struct Build {
    console::FrameStyle frame;
    const char* const* beam_prompts;    // 11: At dt Ab db b1 t1 b2 t2 D A0 I0
    const char* const* girder_prompts;  // 10: At dt Ab db b1 t1 b2 t2 tw D
    const char* const* load_prompts;    // 5: Zr Mnc Mc Mll V
    const char* const* banner;
    std::size_t banner_count;
    const char* input_heading;
    SummaryTexts beam;
    SummaryTexts girder;
    const char* const* load_lines;  // 5
    const char* output_heading;
    const char* const* composite_lines;  // 5: e_c I_c S_ct S_cb S_cr
    const char* const* steel_lines;      // 4: e_s I_s S_st S_sb
    const char* const* stress_lines;     // 4: f_t f_b f_r p
    double spacing_factor;               // connector capacity to the unit of the shear range
    double moment_factor;                // moment unit to force times length of the section
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the whole program: dialogue, report, exit status.
int run(const Build& build);

// The computed section, stresses and spacing.
struct Inputs {
    int structure_type;  // 1 rolled beam, 0 plate girder
    double top_bar_area, top_bar_distance, bottom_bar_area, bottom_bar_distance;
    double top_plate_width, top_plate_thickness, bottom_plate_width, bottom_plate_thickness;
    double section_depth, section_area, section_inertia, web_thickness;
    double connector_capacity, moment_noncomposite, moment_composite, moment_live, shear_range;
};

struct Results {
    double e_c, I_c, S_ct, S_cb, S_cr;
    double e_s, I_s, S_st, S_sb;
    double Q, spacing;
    double f_t, f_b, f_r;
};

// Section properties of the steel with the bars and of the steel alone. The
// area and inertia in `in` are those of the rolled beam, or of the web for a
// plate girder.
Results compute(const Inputs& in, const Build& units);

}  // namespace negprops
