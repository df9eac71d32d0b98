#include "skewlines.h"

#include <cmath>

namespace skewlines {
namespace {

// Bounds of the tables: lines besides the centerline, spans, middle points.
constexpr int kMaxLines = 20;
constexpr int kMaxSpans = 20;
constexpr int kMaxMiddlePoints = 1000;
constexpr int kMaxPoints = kMaxMiddlePoints + 2;

// Print slots of the span's stations (0 to 12 hold the profile table).
constexpr std::size_t kSlotSpanBegin = 13;
constexpr std::size_t kSlotSpanEnd = 14;
constexpr std::size_t kSlotPoint = 15;

// Degrees to radians with pi to ten decimals, as the program has always used.
constexpr double kPi = 3.1415926535;

// Chord constant of the maximum distance between elevation points: eight times
// the largest allowed middle ordinate of 0.0005.
constexpr double kChordConstant = 0.004;

// The inputs, as the dialogue leaves them.
double g_left_slope = 0.0;
double g_right_slope = 0.0;
profile::VerticalProfile g_profile{};
int g_line_count = 0;
double g_offsets[kMaxLines + 1];
int g_middle_points = 0;
int g_span_count = 0;
double g_span_begin[kMaxSpans];
double g_skew_begin[kMaxSpans];
double g_span_end[kMaxSpans];
double g_skew_end[kMaxSpans];

// The points of the line being reported.
double g_point_station[kMaxPoints];
double g_point_elevation[kMaxPoints];

// Prompts for a real and reads it ("%lf"); a failed conversion leaves the
// value as it was.
void ask_double(const char* prompt, double& value) {
    console::print_text(prompt);
    console::scan_double(value);
}

void ask_int(const char* prompt, int& value) {
    console::print_text(prompt);
    console::scan_int(value);
}

// Cross slopes and the vertical profile.
void read_roadway(const Build& build) {
    do {
        ask_double("Cross slope -- left centerline = ", g_left_slope);
        ask_double("Cross slope -- right centerline = ", g_right_slope);
        for (std::size_t i = 0; i < build.note_count; ++i) {
            console::print_text(build.notes[i]);
        }
        ask_double("1st grade control point station =  ", g_profile.S1);
        ask_double("1st grade control point elevation =  ", g_profile.E1);
        ask_double("2nd grade control point station = ", g_profile.S2);
        ask_double("2nd grade control point elevation = ", g_profile.E2);
        ask_double("Vertical curve length = ", g_profile.L);
        ask_double("3rd grade control point station = ", g_profile.S3);
        ask_double("3rd grade control point elevation = ", g_profile.E3);
    } while (!console::ask_data_correct());
}

const char* const kSpanCountMessage = "Number of span is out of range: 1-20 ";
const char* const kLineCountMessage = "Number of line is out of range: 0-20 ";

// Ends the run through the count's check, as the check after the dialogue
// would: an empty report and the count's message.
[[noreturn]] void refuse_count(const char* message) {
    console::report::open();
    console::error_exit(message);
}

// Lines, points and spans. As many offsets and spans are asked as the counts
// say; those beyond the tables are read and dropped, and the count check
// after the dialogue ends the run. An entry beyond the table that converts
// nothing would leave the same text for every later one, so a count in the
// billions would prompt for ever: the run ends there with the count's message.
void read_lines_and_spans(const Build& build) {
    do {
        ask_int("Number of lines in addition to centerline = ", g_line_count);
        g_offsets[0] = 0.0;
        for (long long k = 1; k <= g_line_count; ++k) {
            double dropped = 0.0;
            const bool kept = k <= kMaxLines;
            console::print(build.offset_prompt, static_cast<int>(k));
            if (!console::scan_double(kept ? g_offsets[k] : dropped) && !kept) {
                refuse_count(kLineCountMessage);
            }
        }
        ask_int("Number of middle points in addition to both ends = ", g_middle_points);
        ask_int("Number of spans = ", g_span_count);
        for (long long j = 1; j <= g_span_count; ++j) {
            double dropped[4] = {0.0, 0.0, 0.0, 0.0};
            const bool kept = j <= kMaxSpans;
            const int n = static_cast<int>(j);
            bool converted = true;
            console::print("Station beginning of span %d = ", n);
            converted = console::scan_double(kept ? g_span_begin[j - 1] : dropped[0]) && converted;
            console::print("Skew angle at beginning of span %d = ", n);
            converted = console::scan_double(kept ? g_skew_begin[j - 1] : dropped[1]) && converted;
            console::print("Station end of span %d = ", n);
            converted = console::scan_double(kept ? g_span_end[j - 1] : dropped[2]) && converted;
            console::print("Skew angle at end of span %d = ", n);
            converted = console::scan_double(kept ? g_skew_end[j - 1] : dropped[3]) && converted;
            if (!converted && !kept) {
                refuse_count(kSpanCountMessage);
            }
        }
    } while (!console::ask_data_correct());
}

void read_input(const Build& build) {
    console::discard_pending();
    console::read_description_line();
    read_roadway(build);
    read_lines_and_spans(build);
}

void validate_input() {
    if (g_span_count < 1 || g_span_count > kMaxSpans) {
        console::error_exit(kSpanCountMessage);
    }
    if (g_line_count < 0 || g_line_count > kMaxLines) {
        console::error_exit(kLineCountMessage);
    }
    if (g_middle_points < 0 || g_middle_points > kMaxMiddlePoints) {
        console::error_exit("Number of point in a line is out of range: 0-1000 ");
    }
}

void write_header(const Build& build) {
    console::report::lines(build.banner, build.banner_count);
    console::report::print("Descriptions: %s\n\n", console::project_description());
    console::report::text(build.summary_heading);
    console::report::print("\nCROSS SLOPE:  left=%f;   rigth=%f\n\n", g_left_slope, g_right_slope);
}

// Writes every line of span j (0-based) with its points.
void write_span(const Build& build, int j) {
    using console::station_hundreds;
    using console::station_remainder;
    using console::report::print;

    console::split_station(kSlotSpanBegin, g_span_begin[j]);
    console::split_station(kSlotSpanEnd, g_span_end[j]);
    print("                              SPAN %d INPUT\n\n", j + 1);
    print(build.span_begin, station_hundreds[kSlotSpanBegin], station_remainder[kSlotSpanBegin]);
    print(build.skew_begin, g_skew_begin[j]);
    print(build.span_end, station_hundreds[kSlotSpanEnd], station_remainder[kSlotSpanEnd]);
    print(build.skew_end, g_skew_end[j]);
    print("                              SPAN %d OUTPUT\n\n", j + 1);
    console::report::text(build.output_heading);

    const int last = g_middle_points + 2;
    for (int k = 0; k <= g_line_count; ++k) {
        const double offset = g_offsets[k];
        const LineGeometry line =
            line_geometry(g_span_begin[j], g_skew_begin[j], g_span_end[j], g_skew_end[j], offset,
                          g_left_slope, g_right_slope, g_middle_points);
        double increment = line.increment;
        for (int p = 1; p <= last; ++p) {
            double& station = g_point_station[p - 1];
            if (p == 1) {
                station = line.begin;
            } else if (p < last) {
                station = g_point_station[p - 2] + increment;
            } else {
                station = line.end;
                increment = 0.0;
            }
            g_point_elevation[p - 1] = profile::profile_elevation(g_profile, station).elevation +
                                       std::fabs(offset) * line.cross_slope;
            if (station <= line.end) {
                console::split_station(kSlotPoint, station);
                print(build.point_row, k, offset, line.length, p, station_hundreds[kSlotPoint],
                      station_remainder[kSlotPoint], g_point_elevation[p - 1], increment);
            }
        }
        print("\n");
    }
}

// The two heading lines of the profile table.
void print_profile_header(const Build& build) {
    profile::write_profile_table_header(profile::Stream::Report, build.table);
}

void compute_and_report(const Build& build) {
    validate_input();
    // The equalities stay at zero: this program has none.
    profile::setup_vertical_profile(g_profile, profile::ProfileForm::Full);
    const double max_distance = profile::max_elevation_point_distance(g_profile, kChordConstant);
    write_header(build);
    profile::write_max_distance_lines(profile::Stream::Report, build.distance, max_distance);
    print_profile_header(build);
    profile::write_profile_rows(profile::Stream::Report, g_profile, build.table);
    profile::write_profile_notes(profile::Stream::Report, build.table);
    for (int j = 0; j < g_span_count; ++j) {
        write_span(build, j);
    }
}

}  // namespace

LineGeometry line_geometry(double span_begin, double skew_begin, double span_end, double skew_end,
                           double offset, double left_slope, double right_slope,
                           int middle_points) {
    LineGeometry line;
    line.begin = span_begin - std::tan(skew_begin * kPi / 180.0) * offset;
    line.end = span_end - std::tan(skew_end * kPi / 180.0) * offset;
    line.length = line.end - line.begin;
    line.cross_slope = offset > 0.0 ? left_slope : right_slope;
    line.increment = line.length / (middle_points + 1);
    return line;
}

int run(const Build& build) {
    console::use_style(build.frame);
    read_input(build);
    console::report::open();
    compute_and_report(build);
    console::report::close();
    return 0;
}

}  // namespace skewlines
