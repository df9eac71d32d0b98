// N92: transverse stiffeners of a steel plate girder web, by the service-load
// rules of AASHTO (equations 10-30 and 10-31a).
//
// For one web panel the program finds the largest stiffener spacing the web
// shear allows, the minimum width, moment of inertia and area of the
// stiffener, and then designs the smallest plate that meets them (mode 1) or
// checks a given plate (mode 2). Every refusal and engineering warning ends the
// run through the frame's `warning_exit`, which writes the message into
// "result.out" as well; a complete run ends with the result of closing the
// report.
//
// The logic is written once; each unit build is a `Build` of texts, formats,
// constants and the one difference of behaviour (how the design picks a plate
// thickness). A build runs with `run(kEnglish)` or `run(kMetric)`.
#pragma once

#include <cstddef>

#include "frame.h"

namespace webstiff {

// How the design search picks the plate thickness for a trial width.
enum class ThicknessRule {
    Eighths,         // (width/2 truncated) eighths of an inch plus one eighth, at least 0.375
    StandardPlates,  // width/16, at least 10, raised to the next plate of the standard table
};

// Everything that differs between the English and the metric build.
struct Build {
    console::FrameStyle frame;

    // Dialogue prompts that carry units.
    const char* web_depth_prompt;
    const char* web_thickness_prompt;
    const char* flange_width_prompt;
    const char* web_yield_prompt;
    const char* stiffener_yield_prompt;
    const char* shear_prompt;
    const char* actual_spacing_prompt;
    const char* stiffener_width_prompt;
    const char* stiffener_thickness_prompt;

    // Typed units to the units the computation keeps.
    double stress_factor;  // typed yield stress to kept stress (ksi to psi: 1000; MPa: 1)
    double force_factor;   // typed shear to kept force (kips to lb, kN to N: 1000)

    // Minimum stiffener width D/30 + this.
    double minimum_width_addend;

    // Spacing searches: the steps of the two searches and the smallest end
    // stiffener spacing tried.
    double intermediate_step;
    double end_step;
    double end_limit;
    const char* end_limit_warning;

    // Shear buckling ratio C and the unstiffened web, in the stress unit kept.
    double buckling_inelastic;    // 6000 / 498.2
    double buckling_elastic;      // 7500 / 622.8
    double buckling_constant;     // 4.5e7 / 310000
    double unstiffened_constant;  // 7.33e7 / 505000

    // Design search: the width step, how the start is judged to lie on a step
    // (false: the minimum width exceeds the start by less than the tolerance;
    // true: the fraction of a step does), and the thickness rule.
    double width_step;
    bool start_tolerance_in_steps;
    ThicknessRule thickness_rule;

    // Report.
    const char* const* banner;
    std::size_t banner_count;
    const char* description_line;  // "%s"
    const char* type_names[2];     // end, intermediate
    const char* input_heading;
    const char* summary_lines[7];   // D, tw, bf, V, do, Fy, Fys
    const char* count_line;         // "%s": single or pair
    const char* analysis_lines[2];  // given width and thickness (mode 2)
    const char* results_heading;
    const char* design_lines[2];   // designed width and thickness (mode 1)
    const char* results_lines[7];  // do, max spacing, I, I req, A, A req, fv
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the program from its title line to the closing of the report; answers
// the result of closing it (0 when the close succeeds).
int run(const Build& build);

}  // namespace webstiff
