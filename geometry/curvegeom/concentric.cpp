// The concentric-curve task: a centerline arc of radius R between P1 and P2,
// two skewed end lines through P1 and P2, and for every concentric radius the
// points Q1 and Q2 where the end lines cut that curve.
#include <cmath>

#include "program.h"

namespace curvegeom {
namespace {

// The results of one concentric radius; angles in radians.
struct RadiusResult {
    double station_q1;
    double station_q2;
    double arc;
    double chord;
    double central_angle;
    double skew_q1;
    double skew_q2;
    double length_p1_q1;
    double length_p2_q2;
};

// Which pair of values fixed the centerline arc: 1 P1 and P2, 2 P1 and the
// chord, 3 P2 and the chord.
int g_input_case = 0;
RadiusResult g_results[kMaxRadii];

double leg_length(double x, double y) {
    return std::sqrt(std::fabs(x * x - y * y));
}

double hypotenuse(double x, double y) {
    return std::sqrt(x * x + y * y);
}

void validate_concentric_input(const State& state) {
    if (state.curve_choice != 0 && state.curve_choice != 1) {
        console::fail("INPUT ERROR:  invlaid concentric curve choice.");
    }
    if (!(state.centerline_radius > 0)) {
        console::fail("INPUT ERROR:  radius is less than or equal to zero.");
    }
    for (double skew : {state.skew_angle_1, state.skew_angle_2}) {
        if (!(skew < 90 && skew > -90)) {
            console::fail("INPUT ERROR:  skew angles should be within (-90,90) range.");
        }
    }
}

// Angle at the centre between the radial lines through a point P on the
// centerline and the point Q on the curve of radius r, where the end line
// runs the length d from P to Q (half-angle formula of the triangle with sides
// |d|, R and r).
double centre_angle(double d, double R, double r) {
    const double m = (std::fabs(d) + R + r) / 2;
    return 2 * std::atan(std::sqrt(std::fabs((m - R) * (m - r) / ((m - std::fabs(d)) * m))));
}

void print_station(const char* format, double station) {
    console::report::print(format, console::station_part(station, 1),
                           console::station_part(station, 2));
}

void write_concentric_report(const Build& build, const State& state, double L, double delta) {
    namespace report = console::report;
    report::text("\n");
    report::lines(build.concentric_banner, build.concentric_banner_lines);
    report::print(build.concentric_description, console::project_description());
    report::text(build.input_summary);
    report::text(state.curve_choice == 1 ? build.concave_heading : build.convex_heading);
    switch (g_input_case) {
    case 1:
        print_station(build.case1_p1, state.station_p1);
        print_station(build.case1_p2, state.station_p2);
        report::print("Centerline radiu=%8.3f \n", state.centerline_radius);
        break;
    case 2:
        print_station(build.case2_p1, state.station_p1);
        report::print("Chord length     =%8.3f \n", state.chord_length);
        report::print("Centerline radius=%8.3f \n", state.centerline_radius);
        break;
    case 3:
        print_station(build.case3_p2, state.station_p2);
        report::print("Chord length     =%8.3f \n", state.chord_length);
        report::print("Centerline radius=%8.3f \n", state.centerline_radius);
        break;
    }
    report::print(build.skew_p1, state.skew_angle_1 * 180 / kPi);
    report::print(build.skew_p2, state.skew_angle_2 * 180 / kPi);
    report::print(build.radius_count, state.radius_count);
    for (int n = 1; n <= state.radius_count; ++n) {
        report::print(build.radius_line, n, state.radii[n - 1]);
    }
    report::text(build.results);

    report::lines(build.lengths_header, 3);
    report::print(build.lengths_centerline, state.centerline_radius, state.station_p1,
                  state.station_p2, L, state.chord_length);
    for (int i = 0; i < state.radius_count; ++i) {
        const RadiusResult& q = g_results[i];
        report::print(build.lengths_row, i + 1, state.radii[i], q.station_q1, q.station_q2, q.arc,
                      q.chord);
    }

    report::lines(build.angles_header, 3);
    report::print(build.angles_centerline, delta * kDegreesPerRadian,
                  state.skew_angle_1 * kDegreesPerRadian, state.skew_angle_2 * kDegreesPerRadian);
    for (int i = 0; i < state.radius_count; ++i) {
        RadiusResult& q = g_results[i];
        if (state.curve_choice == 1) {
            q.skew_q1 = -q.skew_q1;
            q.skew_q2 = -q.skew_q2;
        }
        report::print(build.angles_row, i + 1, q.central_angle * kDegreesPerRadian,
                      q.skew_q1 * kDegreesPerRadian, q.skew_q2 * kDegreesPerRadian, q.length_p1_q1,
                      q.length_p2_q2);
    }
    report::close();
}

}  // namespace

void solve_concentric_curves(const Build& build, State& state) {
    validate_concentric_input(state);

    const double R = state.centerline_radius;
    state.skew_angle_1 = state.skew_angle_1 / kDegreesPerRadian;
    state.skew_angle_2 = state.skew_angle_2 / kDegreesPerRadian;
    if (state.curve_choice == 1) {
        state.skew_angle_1 = -state.skew_angle_1;
        state.skew_angle_2 = -state.skew_angle_2;
    }
    const double s1 = state.skew_angle_1;
    const double s2 = state.skew_angle_2;

    // The centerline arc: length L and central angle delta.
    double L = 0.0;
    double delta = 0.0;
    double& C = state.chord_length;
    if (state.station_p1 > 0.001) {
        if (state.station_p2 > 0.001) {
            g_input_case = 1;
            L = state.station_p2 - state.station_p1;
            delta = L / R;
            if (delta > kPi) {
                console::fail(" ERROR: Central angle is larger than 180\260.");
            }
            C = 2 * R * std::sin(delta / 2);
        } else {
            g_input_case = 2;
            if (C <= 0.001) {
                console::fail("INPUT ERROR: station p2 and chord length are both unknown.");
            }
            if (0.5 * C > R) {
                console::fail(" Input ERROR: Check chord length and radius.");
            }
            delta = 2 * std::atan(C / (2 * std::sqrt(R * R - (C / 2) * (C / 2))));
            L = delta * R;
            state.station_p2 = state.station_p1 + L;
        }
    } else {
        if (state.station_p2 < 0.001) {
            console::fail("INPUT ERROR: station p1 and p2 are both unknown.");
        }
        if (C < 0.001) {
            console::fail("INPUT ERROR: station p1 and chord length are both unknown.");
        }
        if (0.5 * C > R) {
            console::fail(" Input ERROR: Check chord length and radius.");
        }
        g_input_case = 3;
        delta = 2 * std::atan(C / (2 * std::sqrt(R * R - (C / 2) * (C / 2))));
        L = delta * R;
        state.station_p1 = state.station_p2 - L;
    }

    // In a frame whose first axis runs along the end line at P1 and whose
    // second axis is perpendicular to it through the centre, P1 is (k1, h1)
    // and P2 is (k2, h1 + t); h2 is the signed distance of the end line at P2
    // from the centre and skew_between the angle between the end lines.
    const double h1 = R * std::sin(s1 - delta / 2);
    const double t = C * std::cos(s1);
    const double h2 = R * std::sin(delta / 2 + s2);
    const double k1 = leg_length(R, h1);
    const double k2 = leg_length(R, h1 + t);
    const double skew_between = s1 - s2;

    // Every radius is computed before the report is begun, so that a radius
    // refused here leaves the report empty.
    for (int i = 0; i < state.radius_count; ++i) {
        const double r = state.radii[i];
        if (h1 > r || h2 > r) {
            console::fail("Input radius is too small. Please adjust your data.");
        }
        const double u1 = leg_length(r, h1);
        const double d1 = leg_length(r, h1) - leg_length(R, h1);
        const double d2 = leg_length(r, h2) - leg_length(R, h2);
        const double x2 = std::cos(skew_between) * d2 + k2;
        const double y2 = std::sin(skew_between) * d2 + (h1 + t);

        RadiusResult& q = g_results[i];
        q.chord = hypotenuse(x2 - u1, y2 - h1);
        q.central_angle = 2 * std::asin(q.chord / (2 * r));
        q.arc = r * q.central_angle;

        const double e1 = hypotenuse(x2 - k1, y2 - h1);
        const double e2 = hypotenuse(u1 - k2, h1 - (h1 + t));
        const double c1 = (d1 * d1 + q.chord * q.chord - e1 * e1) / (2 * d1 * q.chord);
        const double c2 = (d2 * d2 + q.chord * q.chord - e2 * e2) / (2 * d2 * q.chord);
        q.skew_q1 = kHalfPi - std::acos(c1);
        q.skew_q2 = std::acos(c2) - kHalfPi;

        double a1 = centre_angle(d1, R, r) * R;
        double a2 = centre_angle(d2, R, r) * R;
        const bool p1_side = delta / 2 < s1;
        const bool p2_side = -delta / 2 < s2;
        if ((p1_side && r > R) || (!p1_side && r <= R)) {
            a1 = -a1;
        }
        if ((p2_side && r > R) || (!p2_side && r <= R)) {
            a2 = -a2;
        }
        q.station_q1 = state.station_p1 + a1;
        q.station_q2 = state.station_p2 + a2;
        q.length_p1_q1 = std::fabs(d1);
        q.length_p2_q2 = std::fabs(d2);
    }

    if (state.curve_choice == 1) {
        state.skew_angle_1 = -state.skew_angle_1;
        state.skew_angle_2 = -state.skew_angle_2;
    }
    write_concentric_report(build, state, L, delta);
}

}  // namespace curvegeom
