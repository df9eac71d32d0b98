// K86: design or analysis of the bearing stiffeners of a steel rolled beam or
// plate girder at a support, a pair of plates, one on each side of the web.
//
// The program asks for the description, the two choices (design or analysis,
// rolled beam or plate girder) and the section data in one group, then sizes
// or checks the stiffener and writes "result.out". For a rolled beam it first
// tests whether stiffeners are needed at all (unit shear in the web within 75
// percent of the allowable shear). The stiffener works as a column of the two
// plates and a strip of web 18 web thicknesses long, as long as the web is
// deep, and bears on the flange against 0.8 Fy.
//
// The dialogue, the sizing and the report are written once (bearstiff.cpp);
// each unit build hands `run` a `Build` with its texts, print formats and
// constants, and with the way its design steps the thickness:
//
//     int main() { return bearstiff::run(bearstiff::kEnglish); }
#pragma once

#include <cstddef>

#include "frame.h"

namespace bearstiff {

// How the design raises the stiffener thickness until both stresses pass.
enum class ThicknessSteps {
    Fixed,       // the next multiple of `thickness_step` above the minimum, then that step
    PlateTable,  // the first plate of `plate_thicknesses` that fits, then the next plate
};

struct Build {
    console::FrameStyle frame;

    // Dialogue.
    const char* dimension_prompts[5];  // t_w, D, b_f, F_y, P
    const char* stiffener_prompts[2];  // analysis: t, b
    const char* shear_prompt;          // F_v
    bool shear_asked_for_girders;      // F_v is asked for both structure types, not only beams

    // Constants.
    double inner_width;                // c: inner part of each plate not counted in the column
    double root_divisor;               // t >= (b/12) sqrt(Fy / divisor)
    double design_min_beam_width;      // smallest counted width of a rolled-beam stiffener
    double design_min_width;           // smallest counted width of any stiffener
    double analysis_min_beam_width;    // smallest typed width of a rolled-beam stiffener
    double analysis_min_girder_width;  // smallest typed width of a girder stiffener
    double analysis_tolerance;         // a value this far below its limit still passes
    double bearing_deduction;          // d in the bearing width (b_f - t_w - d)/2
    double two_pi2_E;                  // 2 pi^2 E
    double pi2_E_over_safety;          // pi^2 E / 2.12
    double four_pi2_E;                 // 4 pi^2 E
    double load_factor;                // load unit to force unit of the stresses
    bool truncate_half_width;          // the half of the whole clear width is truncated again

    // Design thickness.
    ThicknessSteps steps;
    double thickness_step;            // Fixed
    const double* plate_thicknesses;  // PlateTable, ascending
    std::size_t plate_count;
    double plate_allowance;  // a plate this much thinner than the minimum is still taken

    // Messages of the design's checks that differ by build (through the error exit).
    const char* bearing_width_message;  // "%f" format of the bearing width, when it is <= 0
    const char* no_thickness_message;   // the steps end without a thickness that passes

    // Report.
    const char* const* banner;  // 7 lines
    std::size_t banner_count;
    const char* titles[4];  // beam design, girder design, beam analysis, girder analysis
    const char* underlines[4];
    const char* input_heading;
    const char* summary_lines[5];      // t_w, D, b_f, F_y, P
    const char* shear_summary;         // F_v, or nullptr when the summary has no line for it
    const char* stiffener_summary[2];  // analysis: t, typed width
    const char* results_heading;
    const char* thin_lines[2];           // t, t_req
    const char* narrow_beam_format;      // typed width
    const char* narrow_girder_format;    // typed width
    const char* not_required_shear;      // v
    const char* not_required_allowable;  // 0.75 F_v, and the rest of the text
    const char* design_lines[2];         // t, width
    const char* column_lines[6];         // I, r, f_b, F_b, f_a, F_a
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the whole program: dialogue, sizing, report. Answers the exit status.
int run(const Build& build);

}  // namespace bearstiff
