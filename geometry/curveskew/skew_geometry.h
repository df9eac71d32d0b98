// Plane geometry of a skewed bridge on a horizontal circular curve: where a
// skew line through a centerline point crosses an arc concentric with the
// centerline, and what the crossing gives along the arc.
//
// Angles are in radians unless a name says degrees. The degree factor and the
// right angle are the program's own rounded constants; they are used as
// written, not computed from pi.
#pragma once

namespace curveskew {

constexpr double kDegree = 0.017453293;     // radians per degree
constexpr double kRightAngle = 1.57079637;  // radians
// An angle whose magnitude in degrees is below this prints as zero.
constexpr double kSmallAngleDegrees = 0.0005;

// The crossing of one skew line with one arc.
struct SkewCrossing {
    double station = 0.0;      // centerline station of the radial through the crossing
    double skew_length = 0.0;  // along the skew line, centerline to crossing
    double skew_angle = 0.0;   // between the skew line and the radial at the crossing, >= 0
    double offset = 0.0;       // central angle from the span station's radial to the crossing's
};

// Crossing of the skew line through the centerline point at `station`, with
// the skew `skew_degrees` as typed and the working skew (the typed skew for a
// curve to the right, its negative for a curve to the left), with the arc of
// radius `arc_radius` concentric with the centerline of radius
// `centerline_radius`. A skew line that misses an inner arc gives
// not-a-number values; nothing is checked.
SkewCrossing cross_arc(double station, double skew_degrees, double working_skew_degrees,
                       double centerline_radius, double arc_radius);

// What lies between the two crossings of one arc.
struct ArcPiece {
    double arc_length = 0.0;
    double arc_angle = 0.0;  // central angle of the piece
    double chord = 0.0;
    double chord_angle = 0.0;  // between the first skew line and the chord
};

// `signed_skew_angle_1` is skew angle 1 after the sign rule (negative when the
// typed first skew is zero or below).
ArcPiece arc_piece(double station_1, double station_2, double centerline_radius, double arc_radius,
                   double signed_skew_angle_1, bool curve_to_right);

// The skew angle with the sign of the typed skew: a typed skew of zero or
// below turns it negative.
double signed_skew_angle(double skew_angle, double typed_skew_degrees);

// Angle in degrees between the first skew line and the centerline chord of a
// span with central angle `span_angle`.
double centerline_chord_angle(double span_angle, double first_skew_degrees, bool curve_to_right);

// The value printed for an angle: zero when its magnitude in degrees is below
// the small-angle threshold, itself otherwise (not-a-number stays).
double printed_angle_degrees(double degrees);

}  // namespace curveskew
