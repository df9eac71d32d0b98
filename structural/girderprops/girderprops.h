// X4: section properties, stresses and flange-to-web weld of a steel rolled
// beam or plate girder acting compositely with a concrete deck slab.
//
// The dialogue, the check, the computation and the report are written once
// (girderprops.cpp); the English and the metric build each hand `run` a
// `Build` descriptor with their prompts, constants and report formats
// (units_english.cpp, units_metric.cpp).
#pragma once

#include <cstddef>

namespace girderprops {

// The value a line of the input summary prints.
enum class Field {
    None,
    ModularRatio,     // n
    SlabWidth,        // b
    SlabThickness,    // t_s as typed
    Bolster,          // t_h
    TopWidth,         // b_t
    TopThickness,     // t_t
    BottomWidth,      // b_b
    BottomThickness,  // t_b
    FlangeThickness,  // t_f (rolled beam)
    Depth,            // beam depth, web depth or beginning web depth, as typed
    BeamArea,         // A_beam as typed
    BeamInertia,      // I_beam as typed
    WebThickness,     // t_w
    EndDepth,         // end web depth as typed
    DepthCount,       // number of web depths (an int)
};

struct SummaryLine {
    const char* format;  // nullptr ends a list
    Field field;
};

// Everything in which the two unit builds differ.
struct Build {
    // Dialogue.
    bool ratio_with_default;  // the modular ratio is read as a line with a default
    const char* ratio_prompt;
    const char* ratio_default;  // default text of that line ("NO DEFAULT" for none)
    const char* slab_width_prompt;
    const char* slab_thickness_prompt;
    const char* bolster_prompt;
    const char* rolled_prompts[8];  // b_t, t_t, b_b, t_b, t_f, D, A_beam, I_beam
    const char* girder_prompts[5];  // b_t, t_t, b_b, t_b, t_w
    const char* constant_depth_prompt;
    const char* begin_depth_prompt;
    const char* end_depth_prompt;
    const char* moment_prompts[3];  // MDLS, MDLC, MLL
    const char* shear_prompts[3];   // VDLS, VDLC, VLL

    // Constants.
    double wearing_surface;  // taken off the slab thickness for the structural slab
    double moment_factor;    // typed moment to stress units
    double shear_factor;     // typed shear to shear-flow units
    double plate_limit;      // thickest plate up to which the smaller minimum weld holds
    double min_weld_small;
    double min_weld_large;
    double fatigue_allowables[8];
    double weld_rounding;  // added to the calculated weld size where the report shows it (0: none)

    // Report.
    const char* banner_line4;
    const SummaryLine* rolled_summary;  // each list ends with a nullptr format
    const SummaryLine* constant_summary;
    const SummaryLine* tapered_summary;
    const char* moment_lines[3];
    const char* shear_lines[3];
    const char* choice_line;       // "%1d" choice and "%s" its text
    const char* depth_heading[3];  // title, rule, depth line
    const char* property_heading[3];
    const char* noncomposite_row;
    const char* composite_row;     // modular ratio n
    const char* composite_row_3n;  // modular ratio 3n, ends the table
    const char* stress_heading[4];
    const char* stress_rows[3];
    const char* stress_rule;
    const char* stress_total;
    const char* weld_heading[4];
    const char* weld_row;
    const char* weld_calculated;
    const char* weld_minimum;
    const char* weld_use;
};

extern const Build kEnglish;
extern const Build kMetric;

// The whole run: dialogue, check, computation for every depth, report.
// Answers the exit status.
int run(const Build& build);

}  // namespace girderprops
