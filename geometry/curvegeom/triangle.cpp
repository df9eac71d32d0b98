// The triangle task: solves a plane triangle from three sides, two sides and
// the included angle, one side and two angles, or two sides and an opposite
// angle (with the second solution of the ambiguous case), and reports it.
#include <cmath>

#include "program.h"

namespace curvegeom {
namespace {

// One solved triangle. Angles are in decimal degrees, A opposite side a.
struct Solution {
    double side_a;
    double angle[3];  // A, B, C
    Dms dms[3];
    double area;
};

double typed_angle(const State& state, int index) {
    return state.angle_degrees[index] + state.angle_minutes[index] / 60.0 +
           state.angle_seconds[index] / 3600.0;
}

void write_triangle_figure(const Build& build, const char* title, const Solution& s,
                           const State& state) {
    namespace report = console::report;
    const char* const* f = build.figure;
    report::print(f[0], title);
    report::text(f[1]);
    report::text(f[2]);
    report::print(f[3], s.side_a);
    report::print(f[4], state.side_b);
    report::print(f[5], state.side_c);
    report::text(f[6]);
    report::text(f[7]);
    for (int i = 0; i < 3; ++i) {
        report::print(f[8 + i], s.dms[i].degrees, s.dms[i].minutes, s.dms[i].seconds, s.angle[i]);
    }
    report::text(f[11]);
    report::print(f[12], s.area);
    report::text(f[13]);
}

void write_triangle_report(const Build& build, const State& state, const Solution& first,
                           const Solution* second) {
    namespace report = console::report;
    static const char* const kTitles[] = {
        " Input data are three sides.\n",
        " Input data are side b and c, angle A.\n",
        " Input data are side a and angle B, C.\n",
        " Input data are side b and c, angle B.\n",
    };
    report::text("\n");
    report::lines(build.triangle_banner, build.triangle_banner_lines);
    report::print(build.triangle_description, console::project_description());
    report::text(build.triangle_heading);
    write_triangle_figure(build, kTitles[state.triangle_type - 1], first, state);
    if (second) {
        write_triangle_figure(build, "There is another solution to this problem.\n", *second,
                              state);
    }
    report::close();
}

void finish(Solution& s, double b, double c) {
    for (int i = 0; i < 3; ++i) {
        s.dms[i] = degrees_to_dms(s.angle[i]);
    }
    s.area = triangle_area(s.side_a, b, c);
}

}  // namespace

Dms degrees_to_dms(double x) {
    Dms r;
    r.degrees = console::truncate_to_int(x);
    const double fraction = x - r.degrees;
    r.minutes = console::truncate_to_int(fraction * 60);
    r.seconds = console::truncate_to_int((fraction - r.minutes / 60.0) * 3600 + 0.5);
    if (r.seconds == 60) {
        r.minutes = r.minutes + 1;
        r.seconds = 0;
    }
    if (r.minutes == 60) {
        // The carry goes through the guarded conversion: at the top of the
        // range of int the degrees stay at its largest value.
        r.degrees = console::truncate_to_int(static_cast<double>(r.degrees) + 1.0);
        r.minutes = 0;
    }
    return r;
}

double triangle_area(double a, double b, double c) {
    const double s = (a + b + c) / 2;
    return std::sqrt((s - a) * s * (s - b) * (s - c));
}

void solve_triangle(const Build& build, State& state) {
    if (state.triangle_type < 1 || state.triangle_type > 4) {
        console::fail("INPUT ERROR:  invalid triangular data input.");
    }
    const double b = state.side_b;
    const double c = state.side_c;
    Solution first = {};
    double& A = first.angle[0];
    double& B = first.angle[1];
    double& C = first.angle[2];

    switch (state.triangle_type) {
    case 1: {
        const double a = state.side_a;
        // Each side must be shorter than the sum of the other two; a side that
        // is not a number fails as well.
        if (!(a + b > c) || !(b + c > a) || !(a + c > b)) {
            console::fail("ERROR:  side 1 + side 2 <= side 3 ");
        }
        A = std::acos((c * c + b * b - a * a) / (2 * b * c)) * 180 / kPi;
        B = std::acos((c * c + a * a - b * b) / (2 * a * c)) * 180 / kPi;
        C = std::acos((a * a + b * b - c * c) / (2 * a * b)) * 180 / kPi;
        first.side_a = a;
        break;
    }
    case 2: {
        A = typed_angle(state, 0) * kPi / 180;
        B = std::atan(b * std::sin(A) / (c - b * std::cos(A)));
        if (B < 0) {
            B = B + kPi;
        }
        C = kPi - A - B;
        first.side_a = b * std::sin(A) / std::sin(B);
        break;
    }
    case 3: {
        B = typed_angle(state, 1) * kPi / 180;
        C = typed_angle(state, 2) * kPi / 180;
        A = kPi - B - C;
        // Side b is computed first, and side c from it.
        state.side_b = state.side_a * std::sin(B) / std::sin(A);
        state.side_c = state.side_b * std::sin(C) / std::sin(B);
        first.side_a = state.side_a;
        break;
    }
    case 4: {
        B = typed_angle(state, 1) / kDegreesPerRadian;
        const double ratio = c * std::sin(B) / b;
        if (ratio > 1) {
            console::fail("INPUT ERROR:  incorrect data input --- no solution ----");
        }
        C = std::asin(ratio);
        A = kPi - B - C;
        // A right or obtuse angle B opposite a side b no longer than side c
        // passes the ratio test but leaves no room for angle A: no triangle.
        // A straight (or larger) angle B is taken as typed, like any given
        // angle, and goes through.
        if (A <= 0 && B < kPi) {
            console::fail("INPUT ERROR:  incorrect data input --- no solution ----");
        }
        first.side_a = b * std::sin(A) / std::sin(B);
        break;
    }
    }
    if (state.triangle_type != 1) {
        for (double& angle : first.angle) {
            angle = angle * 180 / kPi;
        }
    }
    finish(first, state.side_b, state.side_c);
    for (int i = 0; i < 3; ++i) {
        state.angle_degrees[i] = first.dms[i].degrees;
        state.angle_minutes[i] = first.dms[i].minutes;
        state.angle_seconds[i] = first.dms[i].seconds;
    }

    // Two sides and an acute opposite angle B with b shorter than c: the
    // triangle with the supplement of C fits as well.
    Solution second = {};
    const bool has_second = state.triangle_type == 4 && b < c && first.angle[1] < 90;
    if (has_second) {
        second.angle[1] = first.angle[1];
        second.angle[2] = 180 - first.angle[2];
        second.angle[0] = 180 - second.angle[2] - second.angle[1];
        second.side_a =
            b * std::sin(second.angle[0] * kPi / 180) / std::sin(second.angle[1] * kPi / 180);
        finish(second, b, c);
    }
    write_triangle_report(build, state, first, has_second ? &second : nullptr);
}

}  // namespace curvegeom
