/*
 * Reads a vertical profile and optional cross slopes from the console, computes grade elevations
 * at requested stations, and writes them to a report. run builds one Session that points at the
 * Build's text and format strings, and every later step reads or fills it. The first input group
 * repeats until the user confirms it, because store_point relies on the profile and cross slopes
 * it sets up. Output requests are then collected into a points array numbered from 1. Only after
 * all input is read is the report opened, filled with its sections and closed.
 */
#include "clgrade.h"

#include <cmath>
#include <vector>

namespace clgrade {
namespace {

// Constants of the maximum distance between elevation points, C = 8 e.
constexpr double kChordCoarse = 0.04;  // e = 0.005 ft
constexpr double kChordFine = 0.004;   // e = 0.0005 ft or 0.0005 m
// An output request reaches its end station when it passes it by no more than this.
constexpr double kStationTolerance = 0.0001;
// Slot of the output point being printed; 0 to 12 hold the profile table.
constexpr std::size_t kPointSlot = 13;

// One computed station. When missing is set the elevation fields stay zero, and ahead_elevation is
// set only when profile_elevation reports an ahead value.
struct OutputPoint {
    double station = 0.0;
    double offset = 0.0;
    double elevation = 0.0;
    bool missing = false;
    bool ahead = false;
    double ahead_elevation = 0.0;
};

// Carries every answer and result from the input steps to the report; units borrows the Build
// passed to run.
struct Session {
    const Build* units = nullptr;
    char offset_answer = 'n';
    double left_slope = 0.0;
    double right_slope = 0.0;
    profile::VerticalProfile profile;
    int max_offset_option = 0;
    double max_distance = 0.0;
    char incremental_answer = 'n';
    double start = 0.0;
    double end = 0.0;
    double increment = 0.0;
    double offset = 0.0;
    int point_count = 0;
    // Numbered from 1; slot 0 is not used. One more than the limit is never
    // stored: the limit check ends the run first.
    std::vector<OutputPoint> points;

    // Any answer other than y or Y counts as no, though the reading loops accept only y, Y, n or
    // N.
    bool offset_used() const { return offset_answer == 'y' || offset_answer == 'Y'; }
    bool incremental() const { return incremental_answer == 'y' || incremental_answer == 'Y'; }
};

bool is_yes_or_no(char c) {
    return c == 'y' || c == 'Y' || c == 'n' || c == 'N';
}

void ask_double(const char* prompt, double& value) {
    console::print_text(prompt);
    console::scan_double(value);
}

void read_profile(profile::VerticalProfile& p) {
    ask_double("1st grade control point station =  ", p.S1);
    ask_double("1st grade control point elevation =  ", p.E1);
    ask_double("Equality #1 back station(This station must be before P.V.C.) = ", p.B1);
    ask_double("Equality #1 ahead station(This station must be before P.V.C.) = ", p.A1);
    ask_double("Equality #2 back station(This station must be between P.V.C. and CG2) = ", p.B2);
    ask_double("Equality #2 ahead station(This station must be between P.V.C. and CG2) = ", p.A2);
    ask_double("2nd grade control point station = ", p.S2);
    ask_double("2nd grade control point elevation = ", p.E2);
    ask_double("Vertical curve length = ", p.L);
    ask_double("Equality #3 back station(This station must be between CG2 and P.V.T.) = ", p.B3);
    ask_double("Equality #3 ahead station(This station must be between CG2 and P.V.T.) = ", p.A3);
    ask_double("Equality #4 back station(This station must be between P.V.T and CG3) = ", p.B4);
    ask_double("Equality #4 ahead station(This station must be between P.V.T and CG3) = ", p.A4);
    ask_double("3rd grade control point station = ", p.S3);
    ask_double("3rd grade control point elevation = ", p.E3);
}

// The first input group, from the description to its confirmation.
void read_first_group(Session& s) {
    const Build& u = *s.units;
    // Each pass rereads the whole group, so a rejected confirmation starts again from the
    // description line.
    for (;;) {
        console::read_description_line();
        s.offset_answer = console::read_answer("Is the offset used? (y/n) ");
        // An answer other than y or n restarts the pass from the description line.
        if (!is_yes_or_no(s.offset_answer)) {
            continue;
        }
        // Clearing these keeps slopes from an earlier pass from surviving when the offset is now
        // declined. The offset itself is typed only with the output requests.
        s.offset = 0.0;
        s.left_slope = 0.0;
        s.right_slope = 0.0;
        if (s.offset_used()) {
            ask_double("Cross slope -- left centerline = ", s.left_slope);
            ask_double("Cross slope -- right centerline = ", s.right_slope);
        }
        console::print_text(u.notes);
        read_profile(s.profile);

        // The option is read here, but the distance is computed from the
        // profile set up below, so that it belongs to the values just typed.
        bool option_valid = true;
        double chord = kChordFine;
        if (u.asks_max_offset) {
            console::print_text("Max offset (0 for 0.005', 1 for 0.0005') = ");
            console::scan_int(s.max_offset_option);
            // Option 0 picks the 0.04 chord and option 1 keeps 0.004. Any other value prints an
            // error and leaves max_distance as it was, which is 0 on the first pass. When the
            // build does not ask, the option stays 0 and the fine chord is used.
            if (s.max_offset_option == 0) {
                chord = kChordCoarse;
            } else if (s.max_offset_option != 1) {
                console::print_text("Error!, Invalid value for max offset!\n");
                option_valid = false;
            }
        }
        profile::setup_vertical_profile(s.profile, profile::ProfileForm::Full);
        if (option_valid) {
            s.max_distance = profile::max_elevation_point_distance(s.profile, chord);
        }

        if (s.offset_used()) {
            if (u.offset_echo) {
                // s.offset is always 0.0 here, because it was reset above.
                console::print(u.offset_echo, s.offset);
            }
            console::print(u.slope_echo, s.left_slope, s.right_slope);
        }
        profile::write_profile_table(profile::Stream::Console, s.profile, u.console_table);

        if (console::ask_data_correct()) {
            return;
        }
    }
}

// The count rises before the check, so the 2001st stored station ends the run through error_exit.
// The closing request's station counts too.
void store_point(Session& s, double station) {
    s.point_count = s.point_count + 1;
    if (s.point_count > kMaxOutputPoints) {
        console::error_exit(
            "Error:  Total number of station output is larger than the allowed(2000)!");
    }
    OutputPoint& pt = s.points[static_cast<std::size_t>(s.point_count)];
    pt = OutputPoint();
    pt.station = station;
    pt.offset = s.offset;
    // A positive offset uses the right slope; zero or negative uses the left. For example, an
    // offset of -12 with a left slope of -0.02 adds 12 * -0.02 = -0.24 to the profile elevation.
    const double slope = s.offset > 0.0 ? s.right_slope : s.left_slope;
    const double cross = std::fabs(s.offset) * slope;
    const profile::ProfileElevation e = profile::profile_elevation(s.profile, station);
    if (e.missing) {
        pt.missing = true;
        return;
    }
    pt.elevation = e.elevation + cross;
    if (e.ahead) {
        pt.ahead = true;
        pt.ahead_elevation = e.ahead_elevation + cross;
    }
}

// Output requests until one starts at station 0.
void read_output_stations(Session& s) {
    const Build& u = *s.units;
    s.point_count = 0;
    // Limit plus one slots, so indexes 1 to kMaxOutputPoints are valid while slot 0 stays unused.
    s.points.assign(static_cast<std::size_t>(kMaxOutputPoints) + 1, OutputPoint());
    for (;;) {
        // Reset so that the start of the previous request cannot carry over as this one's start.
        s.start = 0.0;
        do {
            s.incremental_answer = console::read_answer("Is station output incremental? (y/n) ");
        } while (!is_yes_or_no(s.incremental_answer));
        if (s.incremental()) {
            ask_double("Beginning output station = ", s.start);
            ask_double("Ending output station = ", s.end);
            ask_double("Output station increment = ", s.increment);
        } else {
            // For a single station, end equals start, and the loop below stores exactly one point
            // because the request is not incremental.
            ask_double(u.single_station_prompt, s.start);
            s.end = s.start;
        }
        if (s.offset_used()) {
            ask_double("Offset = (plus(+) if right, minus(-) if left of centerline) ", s.offset);
        }
        double station = s.start;
        // With start 100, end 200 and increment 50, this stores 100, 150 and 200. The next
        // station, 250, exceeds 200.0001 and stops the loop. The tolerance still admits an end
        // that accumulated rounding pushes slightly past.
        for (;;) {
            store_point(s, station);
            station = station + s.increment;
            if (!(s.incremental() && station <= s.end + kStationTolerance)) {
                break;
            }
        }
        // A start within 0.0001 of zero marks the closing request, which ends input only after its
        // point has been stored.
        if (!(std::fabs(s.start) > kStationTolerance)) {
            break;
        }
    }
    // The last point stored is the closing station, which is not reported.
    s.point_count = s.point_count - 1;
}

void write_control_point_header(const Session& s) {
    profile::write_profile_table_header(profile::Stream::Report, s.units->report_table);
}

void write_point_header(const Session& s) {
    console::report::text("Point       Station      Offset       Grade   \n");
    console::report::text(s.units->point_header_second);
}

void write_points(const Session& s) {
    const Build& u = *s.units;
    // The coarse row format is chosen only when the build asks for the option and option 0 was
    // entered.
    const char* row =
        s.max_offset_option == 0 && u.asks_max_offset ? u.point_row_coarse : u.point_row;
    // At least one row is printed. If only the closing request was entered, the count is 0 and
    // slot 1, the closing station, is printed.
    const int last = s.point_count > 1 ? s.point_count : 1;
    for (int i = 1; i <= last; ++i) {
        const OutputPoint& pt = s.points[static_cast<std::size_t>(i)];
        // split_station writes its result into the shared console arrays at kPointSlot, which are
        // read back on the next two lines.
        console::split_station(kPointSlot, pt.station);
        const int hundreds = console::station_hundreds[kPointSlot];
        const double remainder = console::station_remainder[kPointSlot];
        if (pt.missing) {
            console::report::print(u.missing_row, i, hundreds, remainder);
            continue;
        }
        console::report::print(row, i, hundreds, remainder, pt.offset, pt.elevation);
        if (pt.ahead) {
            console::report::print(u.ahead_row, i, pt.ahead_elevation);
        }
    }
}

// Writes the banner, the inputs, the control point table with its notes, the maximum distance
// lines and the point rows, in that order.
void write_report(const Session& s) {
    const Build& u = *s.units;
    console::report::lines(u.banner, u.banner_count);
    console::report::print("PROJECT DESCRIPTION: %s\n\n", console::project_description());
    console::report::text(u.input_heading);
    if (u.reports_output_option) {
        if (s.incremental()) {
            console::report::print("OUTPUT OPTION: incremental output(increment=%8.2f)\n",
                                   s.increment);
        } else {
            console::report::text("OUTPUT OPTION: single station output\n");
        }
    }
    if (s.offset_used()) {
        if (u.reports_offset_side) {
            console::report::print("OFFSET=%7.2f(on the %s side of centerline)\n", s.offset,
                                   s.offset > 0.0 ? "right" : "left");
        }
        console::report::print(
            "CROSS SLOPE(\"-\" if downward from centerline): left=%f; right=%f\n", s.left_slope,
            s.right_slope);
    } else {
        console::report::text("OFFSET=0\n");
    }
    console::report::text("\n\n");
    write_control_point_header(s);
    profile::write_profile_rows(profile::Stream::Report, s.profile, u.report_table);
    profile::write_profile_notes(profile::Stream::Report, u.report_table);
    console::report::text(u.results_heading);
    // The option goes along with the distance; when it was invalid, the distance is the value kept
    // from before.
    profile::write_max_distance_lines(profile::Stream::Report, u.distance_lines, s.max_distance,
                                      s.max_offset_option);
    write_point_header(s);
    write_points(s);
    console::report::text("\n");
}

}  // namespace

// Always returns 0 when it gets here. Input must finish before the report is opened, so a run
// ended inside store_point writes no report from this function.
int run(const Build& units) {
    console::use_style(units.frame);
    Session s;
    s.units = &units;
    read_first_group(s);
    read_output_stations(s);
    console::report::open();
    write_report(s);
    console::report::close();
    return 0;
}

}  // namespace clgrade
