// Triangle and concentric-curve program: one run either solves a plane
// triangle from three of its parts (task 0) or computes curves concentric to a
// centerline arc, cut by two skewed end lines (task 1), and writes the report
// "result.out".
//
// The logic is written once; the English-unit build (curvegeom) and the metric
// build (curvegeom-m) differ only in the texts, formats and the place where the
// report is opened, which each build hands over in a `Build` (units_english.cpp,
// units_metric.cpp).
#pragma once

#include <cstddef>

#include "frame.h"

namespace curvegeom {

// Every text and format in which the two builds differ.
struct Build {
    // The English build opens the report before the dialogue (and drops any
    // pending input after the title line); the metric build opens it right
    // after the dialogue.
    bool english;
    const char* description_prompt;
    console::ErrorExit error_exit;
    const char* wrong_task;  // printed by the dialogue for a task other than 0 or 1

    // Concentric-curve prompts.
    const char* prompt_station_p1;
    const char* prompt_station_p2;
    const char* prompt_chord;
    const char* prompt_radius;
    const char* prompt_skew_1;
    const char* prompt_skew_2;
    const char* prompt_radius_count;
    const char* prompt_radius_i;

    // Triangle report.
    const char* const* triangle_banner;
    std::size_t triangle_banner_lines;
    const char* triangle_description;  // with the description line
    const char* triangle_heading;
    const char* figure[14];  // the figure block, line by line

    // Concentric-curve report.
    const char* const* concentric_banner;
    std::size_t concentric_banner_lines;
    const char* concentric_description;
    const char* input_summary;
    const char* concave_heading;
    const char* convex_heading;
    const char* case1_p1;  // station lines take hundreds and remainder
    const char* case1_p2;
    const char* case2_p1;
    const char* case3_p2;
    const char* skew_p1;
    const char* skew_p2;
    const char* radius_count;
    const char* radius_line;
    const char* results;
    const char* lengths_header[3];
    const char* lengths_centerline;
    const char* lengths_row;
    const char* angles_header[3];
    const char* angles_centerline;
    const char* angles_row;
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the program once, from the title line to the closed report; answers
// the exit status.
int run(const Build& build);

// Whole degrees, minutes and seconds of an angle in decimal degrees, with the
// seconds rounded and carried into the minutes and the minutes into the degrees.
struct Dms {
    int degrees;
    int minutes;
    int seconds;
};
Dms degrees_to_dms(double degrees);

// Area of a triangle from its three sides (Heron's formula).
double triangle_area(double a, double b, double c);

// The decimal number at the start of a line (leading blanks skipped, the
// longest numeric prefix taken), 0 when there is none.
double line_to_number(const char* line);

}  // namespace curvegeom
