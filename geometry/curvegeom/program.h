// The working state of one run, shared by the dialogue, the triangle task and
// the concentric-curve task.
#pragma once

#include "curvegeom.h"

namespace curvegeom {

constexpr int kMaxRadii = 20;

// The constants of the program's geometry: pi as the program takes it, and the
// degrees in one radian that follow from it.
constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.57079632675;
constexpr double kDegreesPerRadian = 57.29577951471995;

struct State {
    int task = 0;  // 0 triangle, 1 concentric curves

    // Triangle: type 1 sss, 2 sas (b, c, A), 3 saa (a, B, C), 4 ssa (b, c, B).
    int triangle_type = 0;
    double side_a = 0.0;
    double side_b = 0.0;
    double side_c = 0.0;
    // Degree, minute and second parts of angles A, B and C, as typed.
    int angle_degrees[3] = {0, 0, 0};
    int angle_minutes[3] = {0, 0, 0};
    int angle_seconds[3] = {0, 0, 0};

    // Concentric curves.
    int curve_choice = 0;  // 0 convex, 1 concave
    double station_p1 = 0.0;
    double station_p2 = 0.0;
    double chord_length = 0.0;
    double centerline_radius = 0.0;
    double skew_angle_1 = 0.0;
    double skew_angle_2 = 0.0;
    int radius_count = 0;
    double radii[kMaxRadii] = {};
};

// Solves the triangle of the state's type and writes its report.
void solve_triangle(const Build& build, State& state);

// Checks the concentric-curve data, computes every radius and writes the report.
void solve_concentric_curves(const Build& build, State& state);

}  // namespace curvegeom
