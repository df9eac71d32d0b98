// Straight-roadway skewed bridge geometry and elevations along lines (Q20).
//
// For every span of a bridge on a straight roadway, whose two ends are skewed,
// the program gives the stations and finished elevations of evenly spaced
// points along the centerline and along lines parallel to it. The grade comes
// from the vertical profile (without station equalities); each line adds the
// cross slope of its side.
//
// The logic is written once; the English-unit build (skewlines) and the metric
// build (skewlines-m) differ only in the texts and formats of a `Build`
// (units_english.cpp, units_metric.cpp).
#pragma once

#include <cstddef>

#include "frame.h"
#include "profile.h"

namespace skewlines {

// Everything in which the two unit builds differ.
struct Build {
    console::FrameStyle frame;
    // Group A's notes after the cross slopes.
    const char* const* notes;
    std::size_t note_count;
    // "Offset(..) from C.L.(plus for left, minus for right) for line %d = "
    const char* offset_prompt;
    // The banner box, written unchanged.
    const char* const* banner;
    std::size_t banner_count;
    const char* summary_heading;
    profile::DistanceVariant distance;
    profile::TableVariant table;
    // Span input: begin station, begin skew, end station, end skew.
    const char* span_begin;
    const char* skew_begin;
    const char* span_end;
    const char* skew_end;
    const char* output_heading;
    // One point: line, offset, length, point number, station, elevation, increment.
    const char* point_row;
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the whole program in the given build and answers its exit status.
int run(const Build& build);

// Where one line of a span begins and ends: the begin and end stations of the
// span moved along the road by the skew of each end at the line's offset.
struct LineGeometry {
    double begin;
    double end;
    double length;
    double increment;    // between neighbouring points
    double cross_slope;  // of the line's side
};

LineGeometry line_geometry(double span_begin, double skew_begin, double span_end, double skew_end,
                           double offset, double left_slope, double right_slope, int middle_points);

}  // namespace skewlines
