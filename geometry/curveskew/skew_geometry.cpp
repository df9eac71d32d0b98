#include "skew_geometry.h"

#include <cmath>

namespace curveskew {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The inverse sine as the program has always taken it, with no guard: beyond
// 1 the root is of a negative number and the angle is not-a-number; at 1 the
// quotient is infinite and the angle a right angle.
double arc_sine(double x) {
    return std::atan(x / std::sqrt(1.0 - x * x));
}

}  // namespace

SkewCrossing cross_arc(double station, double skew_degrees, double working_skew_degrees,
                       double centerline_radius, double arc_radius) {
    const double R = centerline_radius;
    const double r = arc_radius;
    SkewCrossing c;
    if (skew_degrees == 0.0) {
        // On the radial itself.
        c.station = station;
        c.skew_length = r <= R ? R - r : r - R;
        c.skew_angle = 0.0;
        return c;
    }
    const double a = std::fabs(skew_degrees) * kDegree;
    if (r <= R) {
        // Inner arc, or the centerline itself: the triangle centre, centerline
        // point, crossing has the angle a at the centerline point. On the
        // centerline (r = R) the offset is zero but for rounding, so the
        // length may come out as a tiny negative and prints as -0.000.
        const double x = std::sin(a) * R / r;
        const double A = arc_sine(x);
        c.offset = A - a;
        c.skew_length = std::sin(c.offset) * r / std::sin(a);
        c.skew_angle = a + c.offset;
        const double move = std::fabs(c.offset * R);
        c.station = working_skew_degrees >= 0.0 ? station + move : station - move;
    } else {
        // Outer arc: the angle at the centerline point is the supplement of a.
        // It is taken exactly: the supplement through the rounded degree factor
        // is off by 8e-8 radians, which spoils the lengths of small skews.
        const double supplement = kPi - a;
        const double x = std::sin(supplement) * R / r;
        const double A = arc_sine(x);
        c.offset = a - A;
        c.skew_length = std::sin(c.offset) * r / std::sin(supplement);
        c.skew_angle = A;
        const double move = std::fabs(c.offset * R);
        c.station = working_skew_degrees >= 0.0 ? station - move : station + move;
    }
    return c;
}

ArcPiece arc_piece(double station_1, double station_2, double centerline_radius, double arc_radius,
                   double signed_skew_angle_1, bool curve_to_right) {
    ArcPiece p;
    p.arc_length = (station_2 - station_1) * (arc_radius / centerline_radius);
    p.arc_angle = p.arc_length / arc_radius;
    p.chord = std::sin(p.arc_angle / 2.0) * 2.0 * arc_radius;
    p.chord_angle = curve_to_right ? p.arc_angle / 2.0 + kRightAngle + signed_skew_angle_1
                                   : p.arc_angle / 2.0 + kRightAngle - signed_skew_angle_1;
    return p;
}

double signed_skew_angle(double skew_angle, double typed_skew_degrees) {
    return typed_skew_degrees <= 0.0 ? -skew_angle : skew_angle;
}

double centerline_chord_angle(double span_angle, double first_skew_degrees, bool curve_to_right) {
    const double half = span_angle / 2.0 / kDegree;
    return curve_to_right ? half + 90.0 + first_skew_degrees : half + 90.0 - first_skew_degrees;
}

double printed_angle_degrees(double degrees) {
    return std::fabs(degrees) < kSmallAngleDegrees ? 0.0 : degrees;
}

}  // namespace curveskew
