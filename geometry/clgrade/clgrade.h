// R8: grade elevations along a bridge centerline, or along a line parallel to
// it at an offset, from a vertical profile with up to four station equalities.
//
// The dialogue, the output requests and the report are written once; each
// unit build supplies its texts and print formats in a `Build` (units_english.cpp,
// units_metric.cpp).
#pragma once

#include <cstddef>

#include "frame.h"
#include "profile.h"

namespace clgrade {

// Everything in which the two unit builds differ.
struct Build {
    console::FrameStyle frame;
    const char* notes;        // the note lines before the profile prompts
    bool asks_max_offset;     // English: the maximum offset option; metric: always 0.0005
    const char* offset_echo;  // printed before the slope echo, or null
    const char* slope_echo;   // left and right cross slope on the console
    profile::TableVariant console_table;
    profile::TableVariant report_table;
    profile::DistanceVariant distance_lines;
    const char* single_station_prompt;
    const char* const* banner;
    std::size_t banner_count;
    const char* input_heading;
    bool reports_output_option;  // "OUTPUT OPTION: ..." after the input heading
    bool reports_offset_side;    // "OFFSET=...(on the ... side of centerline)"
    const char* results_heading;
    const char* point_header_second;
    const char* missing_row;       // i, hundreds, remainder
    const char* point_row_coarse;  // i, hundreds, remainder, offset, elevation (option 0)
    const char* point_row;         // the same for every other option
    const char* ahead_row;         // i, ahead elevation
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the whole program: dialogue, output requests, report, exit status.
int run(const Build& build);

// The most output points one run can store, the closing station included.
constexpr int kMaxOutputPoints = 2000;

}  // namespace clgrade
