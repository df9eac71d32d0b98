/*
 * Runs the concentric-curve skewed bridge program for one Build. It reads a description and two
 * input groups, each repeated until confirmed. It then builds the vertical profile from the typed
 * values, opens the report, writes the input summary and computes and writes each span in order.
 * Typed values live in the file-level g_in and g_profile, and per-arc results of the current span
 * in g_arc. compute_span overwrites g_arc and write_span reads it straight after, so each span
 * must be written before the next is computed. A count over its table ends the run while reading,
 * before the report is opened.
 */
#include "curveskew.h"

#include <cmath>
#include <cstdlib>

#include "frame.h"
#include "profile.h"
#include "skew_geometry.h"

namespace curveskew {
namespace {

// Station slots of the span list, after the 13 rows of the profile table.
constexpr std::size_t kBeginSlot = 13;
// split_station writes into console::station_hundreds and station_remainder at a given slot. Two
// separate slots let a span's begin and end both be split before one print reads them.
constexpr std::size_t kEndSlot = 14;

// What the user typed, kept from the last pass through each group.
struct Inputs {
    int curve_direction = 0;    // 1 = curve to the right, anything else to the left
    int elevations_wanted = 0;  // 1 = elevations are computed and printed
    double cross_slope_left = 0.0;
    double cross_slope_right = 0.0;
    double bridge_radius = 0.0;
    int arc_count = 0;
    double arc_radius[kMaxArcs + 1] = {};  // slot 0 unused
    int span_count = 0;
    // Spans are stored from slot 0 (span j at j-1), while arcs start at slot 1.
    // refuse_count_beyond keeps both counts within these sizes before any entry is stored.
    double span_begin[kMaxSpans] = {};
    double span_end[kMaxSpans] = {};
    double first_skew[kMaxSpans] = {};
    double second_skew[kMaxSpans] = {};
};

// Results of one arc for the span being worked on.
struct ArcCrossing {
    // line[0] is the crossing on the skew line through the span's begin station; line[1] is the
    // one through its end station.
    SkewCrossing line[2];
    // These are only written when elevations are wanted; otherwise they keep their zero start and
    // print as zero.
    double elevation[2] = {0.0, 0.0};
    ArcPiece piece;
};

// Results of the span being worked on.
struct SpanResult {
    double length = 0.0;
    double angle = 0.0;  // central angle of the span
    double chord = 0.0;
    double begin_elevation = 0.0;
    // Like begin_elevation, this stays zero when elevations are not wanted.
    double end_elevation = 0.0;
    double chord_angle_degrees = 0.0;
};

Inputs g_in;
profile::VerticalProfile g_profile;
ArcCrossing g_arc[kMaxArcs + 1];  // slot 0 unused

bool curve_to_right() {
    return g_in.curve_direction == 1;
}

bool elevations_wanted() {
    return g_in.elevations_wanted == 1;
}

// The scan's status is dropped, so a bad answer is not asked again here. The only way to redo
// answers is the group's data-correct question.
void read_int(int& value) {
    (void)console::scan_int(value);
}

void read_double(double& value) {
    (void)console::scan_double(value);
}

void ask_double(const char* prompt, double& value) {
    console::print_text(prompt);
    read_double(value);
}

// A count beyond its table is refused at once: no entry of it is asked for or
// stored, and the run ends through the error exit before the report is opened.
void refuse_count_beyond(int count, int limit, const char* message) {
    // Only counts above the limit fail. Zero or a negative count passes and makes the following
    // entry loop ask nothing.
    if (count > limit) {
        console::fail(message);
    }
}

void read_group_a(const Build& b) {
    profile::VerticalProfile& p = g_profile;
    // Any answer the confirmation rejects repeats every prompt of this group from the first.
    // Profile values go straight into g_profile, and each pass overwrites the one before.
    do {
        console::print_text(" Enter 1 for curve to the right; 0 for curve to the left ?  ");
        read_int(g_in.curve_direction);
        console::print_text(b.elevation_prompt);
        read_int(g_in.elevations_wanted);
        ask_double(" Cross slope --- left of center line ?  ", g_in.cross_slope_left);
        ask_double(" Cross slope --- right of center line ?  ", g_in.cross_slope_right);
        console::print_text("   *** Station entered must be in numerical order *** \n");
        ask_double(" First grade control station ?  ", p.S1);
        ask_double(" First grade control point elevation ?  ", p.E1);
        ask_double(" Equality #1 back station ?  ", p.B1);
        ask_double(" Equality #1 ahead station ?  ", p.A1);
        ask_double(" Equality #2 back station ?  ", p.B2);
        ask_double(" Equality #2 ahead station ?  ", p.A2);
        ask_double(" Second grade control station ?  ", p.S2);
        ask_double(" Second grade control point elevation ?  ", p.E2);
        ask_double(b.curve_length_prompt, p.L);
        ask_double(" Equality #3 back station ?  ", p.B3);
        ask_double(" Equality #3 ahead station ?  ", p.A3);
        ask_double(" Equality #4 back station ?  ", p.B4);
        ask_double(" Equality #4 ahead station ?  ", p.A4);
        ask_double(" Third grade control station ?  ", p.S3);
        ask_double(" Third grade control point elevation ?  ", p.E3);
    } while (!console::ask_data_correct());
}

void read_group_b(const Build& b) {
    do {
        ask_double(b.radius_prompt, g_in.bridge_radius);
        console::print_text(" Number of concentric arc ?  ");
        read_int(g_in.arc_count);
        // The count is checked right after it is typed and before any radius is asked, so the loop
        // below never writes past arc_radius[kMaxArcs].
        refuse_count_beyond(g_in.arc_count, kMaxArcs,
                            "Number of concentric arc is larger than the allowed(20)!");
        // Radii go to slots 1..arc_count, matching the arc numbers in the prompts and the report.
        for (int k = 1; k <= g_in.arc_count; ++k) {
            console::print(b.arc_radius_prompt, k);
            read_double(g_in.arc_radius[k]);
        }
        console::print_text(" Number of spans ?  ");
        read_int(g_in.span_count);
        refuse_count_beyond(g_in.span_count, kMaxSpans,
                            "Number of spans is larger than the allowed(21)!");
        for (int j = 1; j <= g_in.span_count; ++j) {
            console::print(" Span number %d \n", j);
            console::print("  Station beginning of span %d ?  ", j);
            read_double(g_in.span_begin[j - 1]);
            console::print("  Station ending of span %d ?  ", j);
            read_double(g_in.span_end[j - 1]);
            console::print("  First skew angle (degrees) of span %d ?  ", j);
            read_double(g_in.first_skew[j - 1]);
            console::print("  Second skew angle (degrees) of span %d ?  ", j);
            read_double(g_in.second_skew[j - 1]);
        }
    } while (!console::ask_data_correct());
}

void read_input(const Build& b) {
    console::print_text("\n Conventric Curve Skew Bridge Geometry\n\n");
    // The description is read once, outside the group loops, so a rejected group does not ask for
    // it again.
    console::read_description_line();
    read_group_a(b);
    read_group_b(b);
}

double elevation_at(double station) {
    // Valid only after setup_vertical_profile has run on g_profile, which run does before any span
    // is computed.
    return profile::profile_elevation(g_profile, station).elevation;
}

// The cross slope on the side of the centerline where the arc lies.
double cross_slope_of_arc(double arc_radius) {
    // Example with R 1000: on a curve to the right, arc 980 is inner and takes the right slope,
    // while arc 1025 takes the left. To the left the sides swap. An arc equal to R counts as
    // outer, but its rise |r - R| x slope is zero either way.
    const bool inner = arc_radius < g_in.bridge_radius;
    const bool right_side = curve_to_right() ? inner : !inner;
    return right_side ? g_in.cross_slope_right : g_in.cross_slope_left;
}

SpanResult compute_span(int j) {
    const double R = g_in.bridge_radius;
    const double begin = g_in.span_begin[j];
    const double end = g_in.span_end[j];
    const double skew_1 = g_in.first_skew[j];
    const double skew_2 = g_in.second_skew[j];
    const bool right = curve_to_right();
    // On a curve to the left, cross_arc gets the negated skew as its working skew. The typed value
    // still goes to signed_skew_angle below.
    const double working_1 = right ? skew_1 : -skew_1;
    const double working_2 = right ? skew_2 : -skew_2;

    SpanResult s;
    s.length = end - begin;
    // Central angle in radians, then the chord 2R sin(angle/2). Length 100 on R 1000 gives 0.1 rad
    // (5.730 deg) and a chord of 99.958.
    s.angle = s.length / R;
    s.chord = std::sin(s.angle / 2.0) * 2.0 * R;

    for (int k = 1; k <= g_in.arc_count; ++k) {
        const double r = g_in.arc_radius[k];
        ArcCrossing& arc = g_arc[k];
        arc.line[0] = cross_arc(begin, skew_1, working_1, R, r);
        arc.line[1] = cross_arc(end, skew_2, working_2, R, r);
        arc.line[0].skew_angle = signed_skew_angle(arc.line[0].skew_angle, skew_1);
        arc.line[1].skew_angle = signed_skew_angle(arc.line[1].skew_angle, skew_2);
        // The arc piece is measured between the two crossing stations, after the first skew angle
        // has been given its sign.
        arc.piece = arc_piece(arc.line[0].station, arc.line[1].station, R, r,
                              arc.line[0].skew_angle, right);
    }
    s.chord_angle_degrees = centerline_chord_angle(s.angle, skew_1, right);

    if (elevations_wanted()) {
        s.begin_elevation = elevation_at(begin);
        s.end_elevation = elevation_at(end);
        for (int k = 1; k <= g_in.arc_count; ++k) {
            const double r = g_in.arc_radius[k];
            // Example: r 980, R 1000, curve to the right gives a rise of 20 x -0.03 = -0.6. The
            // rise is added to the profile elevation at the crossing station, not at the span
            // station.
            const double rise = std::fabs(r - R) * cross_slope_of_arc(r);
            ArcCrossing& arc = g_arc[k];
            arc.elevation[0] = elevation_at(arc.line[0].station) + rise;
            arc.elevation[1] = elevation_at(arc.line[1].station) + rise;
        }
    }
    return s;
}

void write_summary(const Build& b) {
    console::report::lines(b.banner, 7);
    console::report::print(b.description_line, console::project_description());
    console::report::text(b.summary_heading);
    console::report::text(curve_to_right() ? b.curve_right : b.curve_left);
    console::report::text(elevations_wanted() ? b.elevations_yes : b.elevations_no);
    if (elevations_wanted()) {
        const profile::VerticalProfile& p = g_profile;
        // This order must match b.profile_summary, one format per value: the two cross slopes,
        // then the profile inputs in prompt order.
        const double values[17] = {g_in.cross_slope_left,
                                   g_in.cross_slope_right,
                                   p.S1,
                                   p.E1,
                                   p.B1,
                                   p.A1,
                                   p.B2,
                                   p.A2,
                                   p.S2,
                                   p.E2,
                                   p.L,
                                   p.B3,
                                   p.A3,
                                   p.B4,
                                   p.A4,
                                   p.S3,
                                   p.E3};
        for (int i = 0; i < 17; ++i) {
            console::report::print(b.profile_summary[i], values[i]);
        }
    }
    console::report::print(b.radius_line, g_in.bridge_radius);
    console::report::print(b.arc_count_line, g_in.arc_count);
    console::report::print(b.span_count_line, g_in.span_count);

    console::report::text(b.arc_list_heading);
    console::report::print(b.arc_list_centerline, g_in.bridge_radius);
    for (int k = 1; k <= g_in.arc_count; ++k) {
        console::report::print(b.arc_list_row, k, g_in.arc_radius[k]);
    }

    // The profile table is written whether or not elevations are wanted; only its form differs
    // between builds.
    profile::write_profile_table(profile::Stream::Report, g_profile,
                                 b.metric_profile_table ? profile::TableVariant::J74Metric
                                                        : profile::TableVariant::J74English);

    console::report::text(b.span_list_heading);
    for (int j = 0; j < g_in.span_count; ++j) {
        // Example: 1540 splits into 15 and 40.000 and prints as 15+40.000.
        console::split_station(kBeginSlot, g_in.span_begin[j]);
        console::split_station(kEndSlot, g_in.span_end[j]);
        console::report::print(
            b.span_list_row, j + 1, console::station_hundreds[kBeginSlot],
            console::station_remainder[kBeginSlot], console::station_hundreds[kEndSlot],
            console::station_remainder[kEndSlot], g_in.first_skew[j], g_in.second_skew[j]);
    }
}

void write_span(const Build& b, int j, const SpanResult& s) {
    const double R = g_in.bridge_radius;
    console::report::print(b.span_heading, j + 1);
    console::report::text(b.coordinate_heading);
    console::report::print(b.coordinate_centerline_row, R, g_in.span_begin[j], s.begin_elevation,
                           g_in.span_end[j], s.end_elevation, s.length, s.chord);
    for (int k = 1; k <= g_in.arc_count; ++k) {
        const ArcCrossing& arc = g_arc[k];
        console::report::print(b.coordinate_row, k, g_in.arc_radius[k], arc.line[0].station,
                               arc.elevation[0], arc.line[1].station, arc.elevation[1],
                               arc.piece.arc_length, arc.piece.chord);
    }

    // Skews and angles too small to show print as zero, without a sign.
    const double skew_1 = printed_angle_degrees(g_in.first_skew[j]);
    const double skew_2 = printed_angle_degrees(g_in.second_skew[j]);
    console::report::text(b.angle_heading);
    // s.angle is in radians and is divided by kDegree. The typed skews and s.chord_angle_degrees
    // are already in degrees.
    console::report::print(b.angle_centerline_row, s.angle / kDegree, skew_1, skew_2,
                           s.chord_angle_degrees);
    for (int k = 1; k <= g_in.arc_count; ++k) {
        const ArcCrossing& arc = g_arc[k];
        // The arc chord angle is converted to degrees but, unlike the other three angles, is not
        // passed through printed_angle_degrees.
        console::report::print(b.angle_row, k, printed_angle_degrees(arc.piece.arc_angle / kDegree),
                               printed_angle_degrees(arc.line[0].skew_angle / kDegree),
                               printed_angle_degrees(arc.line[1].skew_angle / kDegree),
                               arc.piece.chord_angle / kDegree, arc.line[0].skew_length,
                               arc.line[1].skew_length);
    }
}

}  // namespace

int run(const Build& build) {
    console::use_style({build.description_prompt, 96, console::ConfirmStyle::YesOrNo,
                        console::ErrorExit::Standard});
    read_input(build);
    // The profile is built from the confirmed group A values, after all input and before any
    // elevation is asked for.
    profile::setup_vertical_profile(g_profile, profile::ProfileForm::J74);

    // The report opens only after input is complete, so a refused count ends the run without
    // touching an existing report file.
    console::report::open();
    write_summary(build);
    console::report::text(build.results_heading);
    for (int j = 0; j < g_in.span_count; ++j) {
        const SpanResult s = compute_span(j);
        write_span(build, j, s);
    }
    return console::report::close();
}

}  // namespace curveskew
