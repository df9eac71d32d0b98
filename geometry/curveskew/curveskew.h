// The concentric-curve skewed bridge program (J74): its dialogue, the geometry
// of every span against every concentric arc, and the report "result.out".
// The logic is written once; the English and the metric build differ only in
// the texts and print formats of a `Build` (units_english.cpp, units_metric.cpp).
#pragma once

#include <cstddef>

namespace curveskew {

// Room in the tables: arcs in slots 1..20, spans in slots 0..20.
constexpr int kMaxArcs = 20;
constexpr int kMaxSpans = 21;

// Texts and formats of one unit build.
struct Build {
    // Console dialogue.
    const char* description_prompt;
    const char* elevation_prompt;
    const char* curve_length_prompt;
    const char* radius_prompt;
    const char* arc_radius_prompt;  // "%d": the arc number

    // Report.
    const char* const* banner;     // seven lines, written unchanged
    const char* description_line;  // "%s"
    const char* summary_heading;
    const char* curve_right;
    const char* curve_left;
    const char* elevations_yes;
    const char* elevations_no;
    const char* profile_summary[17];  // cross slopes and profile inputs, one "%f" each
    const char* radius_line;
    const char* arc_count_line;
    const char* span_count_line;
    const char* arc_list_heading;
    const char* arc_list_centerline;
    const char* arc_list_row;
    bool metric_profile_table;
    const char* span_list_heading;  // one or more lines
    const char* span_list_row;
    const char* results_heading;
    const char* span_heading;
    const char* coordinate_heading;
    const char* coordinate_centerline_row;
    const char* coordinate_row;
    const char* angle_heading;
    const char* angle_centerline_row;
    const char* angle_row;
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the program from its title to the closing of the report; answers the
// exit status, which is the result of closing the report.
int run(const Build& build);

}  // namespace curveskew
