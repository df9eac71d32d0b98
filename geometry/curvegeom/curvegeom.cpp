#include "curvegeom.h"

#include <cstdlib>
#include <string>

#include "program.h"

namespace curvegeom {
namespace {

// An angle typed as degrees, minutes and seconds separated by commas. The
// reading stops at the first part that does not convert or at a missing comma;
// the parts not read keep their earlier values.
void read_angle(const char* prompt, State& state, int index) {
    console::print_text(prompt);
    if (!console::scan_int(state.angle_degrees[index]) || !console::scan_literal(',')) {
        return;
    }
    if (!console::scan_int(state.angle_minutes[index]) || !console::scan_literal(',')) {
        return;
    }
    (void)console::scan_int(state.angle_seconds[index]);
}

void read_side(const char* prompt, double& side) {
    console::print_text(prompt);
    (void)console::scan_double(side);
}

// A number typed as a whole line of its own: what is pending before and after
// the line is dropped.
double read_number_line() {
    console::discard_pending();
    const std::string line = console::read_line();
    console::discard_pending();
    return line_to_number(line.c_str());
}

void read_triangle_group(State& state) {
    do {
        console::print_text("\n                          Triangular Geometry\n");
        console::print_text(" Type (1 = sss, 2 = sas, 3 = saa, 4 = ssa) =?  ");
        console::discard_pending();
        (void)console::scan_int(state.triangle_type);
        switch (state.triangle_type) {
        case 1:
            console::print_text(" Side a = ?  ");
            state.side_a = read_number_line();
            read_side(" Side b = ?  ", state.side_b);
            read_side(" Side c = ?  ", state.side_c);
            break;
        case 2:
            read_side(" Side b = ?  ", state.side_b);
            read_angle(" Angle A (in deg, min, sec)= ?  ", state, 0);
            read_side(" Side c = ?  ", state.side_c);
            break;
        case 3:
            read_angle(" Angle B (in deg, min, sec)= ?  ", state, 1);
            read_side(" Side a = ?  ", state.side_a);
            read_angle(" Angle C (in deg, min, sec)= ?  ", state, 2);
            break;
        case 4:
            read_side(" Side b = ?  ", state.side_b);
            read_side(" Side c = ?  ", state.side_c);
            read_angle(" Angle B (in deg, min, sec)= ?  ", state, 1);
            break;
        default:
            break;  // no values are asked; the type is refused after the dialogue
        }
    } while (!console::ask_data_correct());
}

// Ends the run through the program's error exit. Every check of the program
// leaves an empty report, also one made while the dialogue is still running in
// the build that opens the report after it.
[[noreturn]] void refuse(const std::string& message) {
    console::report::open();
    console::fail(message);
}

void read_concentric_groups(const Build& build, State& state) {
    do {
        console::print_text(" Convex = 0, Concave = 1 ?  ");
        (void)console::scan_int(state.curve_choice);
        read_side(build.prompt_station_p1, state.station_p1);
        read_side(build.prompt_station_p2, state.station_p2);
        read_side(build.prompt_chord, state.chord_length);
        read_side(build.prompt_radius, state.centerline_radius);
        read_side(build.prompt_skew_1, state.skew_angle_1);
        read_side(build.prompt_skew_2, state.skew_angle_2);
    } while (!console::ask_data_correct());

    do {
        console::print_text(build.prompt_radius_count);
        (void)console::scan_int(state.radius_count);
        // The radii table has room for 20; a larger count is refused before
        // a single radius is read.
        if (state.radius_count > kMaxRadii) {
            refuse("INPUT ERROR:  number of radii is more than 20.");
        }
        for (int i = 0; i < state.radius_count; ++i) {
            read_side(build.prompt_radius_i, state.radii[i]);
        }
    } while (!console::ask_data_correct());
}

void read_input(const Build& build, State& state) {
    console::print_text("\n Triangular and Concetric Curve Geometrys\n\n");
    if (build.english) {
        console::discard_pending();
    }
    console::read_description_line();
    console::print_text(" Triangular Geometry = 0, Concentric Curve = 1 ?  ");
    (void)console::scan_int(state.task);
    if (state.task == 0) {
        read_triangle_group(state);
    } else if (state.task == 1) {
        read_concentric_groups(build, state);
    } else {
        console::print_text(build.wrong_task);
    }
}

}  // namespace

double line_to_number(const char* line) {
    double value = 0.0;
    console::leading_double(line, value);
    return value;
}

int run(const Build& build) {
    static State state;
    console::use_style(
        {build.description_prompt, 96, console::ConfirmStyle::YesOrNo, build.error_exit});
    if (build.english) {
        console::report::open();
    }
    read_input(build, state);
    if (!build.english) {
        console::report::open();
    }
    if (state.task == 0) {
        solve_triangle(build, state);
    } else if (state.task == 1) {
        solve_concentric_curves(build, state);
    } else {
        console::fail(" Invlid calculation choice!!");
    }
    return 0;
}

}  // namespace curvegeom
