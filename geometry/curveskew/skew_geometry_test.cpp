// Expected figures come from the plane geometry of the crossing (a line
// through the centerline point meeting a circle about the common centre),
// worked independently of the triangle formulas of the program.
#include "skew_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using curveskew::cross_arc;
using curveskew::kDegree;

struct CrossingCase {
    const char* name;
    double station, skew, working, R, r;
    double crossing_station, skew_length, skew_angle_degrees;
};

void PrintTo(const CrossingCase& k, std::ostream* os) {
    *os << k.name;
}

class CurveskewCrossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CurveskewCrossing, MeetsTheArcWhereTheGeometrySays) {
    const CrossingCase& k = GetParam();
    const curveskew::SkewCrossing c = cross_arc(k.station, k.skew, k.working, k.R, k.r);
    EXPECT_NEAR(c.station, k.crossing_station, 2e-6);
    EXPECT_NEAR(c.skew_length, k.skew_length, 2e-6);
    EXPECT_NEAR(c.skew_angle / kDegree, k.skew_angle_degrees, 2e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, CurveskewCrossing,
    ::testing::Values(
        // Inner arc, R 1000, r 980, skew 30: sin A = 0.5 * 1000 / 980, A = 30.677424 deg,
        // central angle 0.677424 deg = 11.823288 along the centerline.
        CrossingCase{"inner_right", 1200, 30, 30, 1000, 980, 1211.823288, 23.173104, 30.677424},
        // The same on a curve to the left: the crossing lies behind the station.
        CrossingCase{"inner_left", 1200, 30, -30, 1000, 980, 1188.176712, 23.173104, 30.677424},
        // Outer arc, r 1025: the angle at the centerline point is 150 deg.
        CrossingCase{"outer_right", 1200, 30, 30, 1000, 1025, 1185.974611, 28.751105, 29.196404},
        CrossingCase{"outer_negative", 1300, -15, -15, 1000, 1025, 1306.529681, 25.859282,
                     14.625877},
        CrossingCase{"inner_negative", 1300, -15, -15, 1000, 980, 1294.527610, 20.720715,
                     15.313545},
        // Skew exactly zero: along the radial.
        CrossingCase{"zero_inner", 1400, 0, 0, 1000, 980, 1400, 20, 0},
        CrossingCase{"zero_outer", 1400, 0, -0.0, 1000, 1025, 1400, 25, 0},
        // A tiny skew on an outer arc still gives the radial distance 18.5.
        CrossingCase{"tiny_outer", 1000, 0.0003, 0.0003, 1000, 1018.5, 999.999905, 18.500000,
                     0.000295},
        // One degree: the supplement through the rounded degree factor gave 18.5078.
        CrossingCase{"one_degree_outer", 1000, 1, 1, 1000, 1018.5, 999.682948, 18.502767, 0.981834},
        CrossingCase{"one_degree_outer_negative", 1000, -1, -1, 1000, 1018.5, 1000.317052,
                     18.502767, 0.981834},
        CrossingCase{"sixty_outer", 1000, 60, 60, 1000, 1018.5, 969.347897, 36.043144, 58.243764}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

TEST(CurveskewCrossing, AnArcOnTheCenterlineTakesTheInnerArcFormula) {
    // On the centerline the crossing is the centerline point itself, up to the
    // rounding of the inverse sine.
    for (double skew : {30.0, -15.0, 0.0003, -0.0003, 45.0}) {
        const curveskew::SkewCrossing c = cross_arc(1300, skew, skew, 1000, 1000);
        EXPECT_NEAR(c.station, 1300, 1e-9) << skew;
        EXPECT_NEAR(c.skew_length, 0.0, 1e-9) << skew;
        EXPECT_NEAR(c.skew_angle / kDegree, std::fabs(skew), 1e-9) << skew;
    }
    // 90 x 0.017453293 exceeds a right angle by e = 4.3e-8 rad, so the inverse
    // sine gives pi/2 - e and the offset is about -2e: the crossing moves about
    // 2e x 1000 = 8.6e-5 ahead and the length is as much below zero.
    const curveskew::SkewCrossing c = cross_arc(1300, 90, 90, 1000, 1000);
    EXPECT_GT(c.station - 1300, 8.0e-5);
    EXPECT_LT(c.station - 1300, 9.0e-5);
    EXPECT_LT(c.skew_length, -8.0e-5);
    EXPECT_GT(c.skew_length, -9.0e-5);
}

TEST(CurveskewCrossing, ASkewLineThatMissesAnInnerArcGivesNotANumber) {
    // R sin 45 deg = 707 > 500: the line passes outside the arc.
    const curveskew::SkewCrossing c = cross_arc(1000, 45, 45, 1000, 500);
    EXPECT_TRUE(std::isnan(c.station));
    EXPECT_TRUE(std::isnan(c.skew_length));
    EXPECT_TRUE(std::isnan(c.skew_angle));
}

TEST(CurveskewArcPiece, LengthChordAndAngleBetweenTheCrossings) {
    // Inner arc 980 of the span 1200..1300, skews 30 and -15, curve to the right:
    // crossings 1211.823288 and 1294.527610; the chord is the distance between
    // the two crossing points in the plane.
    const double skew_1 = 30.677424 * kDegree;
    const curveskew::ArcPiece p =
        curveskew::arc_piece(1211.823288, 1294.527610, 1000, 980, skew_1, true);
    EXPECT_NEAR(p.arc_length, 81.050235, 1e-6);
    EXPECT_NEAR(p.arc_angle / kDegree, 4.738608, 1e-5);
    EXPECT_NEAR(p.chord, 81.027138, 1e-6);
    // half the arc angle + 90 deg + skew angle 1
    EXPECT_NEAR(p.chord_angle / kDegree, 2.369304 + 90 + 30.677424, 1e-5);
    const curveskew::ArcPiece left =
        curveskew::arc_piece(1211.823288, 1294.527610, 1000, 980, skew_1, false);
    EXPECT_NEAR(left.chord_angle / kDegree, 2.369304 + 90 - 30.677424, 1e-5);
}

TEST(CurveskewSignedSkewAngle, ZeroOrNegativeTypedSkewTurnsTheAngleNegative) {
    EXPECT_EQ(curveskew::signed_skew_angle(0.5, 10), 0.5);
    EXPECT_EQ(curveskew::signed_skew_angle(0.5, -10), -0.5);
    EXPECT_EQ(curveskew::signed_skew_angle(0.5, 0), -0.5);
}

TEST(CurveskewChordAngle, HalfTheSpanAnglePlusARightAnglePlusOrMinusTheSkew) {
    const double theta = 100.0 / 1000.0;  // 5.729578 deg
    EXPECT_NEAR(curveskew::centerline_chord_angle(theta, 30, true), 122.864789, 1e-5);
    EXPECT_NEAR(curveskew::centerline_chord_angle(theta, 30, false), 62.864789, 1e-5);
}

TEST(CurveskewPrintedAngle, BelowTheThresholdPrintsAsAnUnsignedZero) {
    EXPECT_EQ(curveskew::printed_angle_degrees(0.0004999), 0.0);
    const double z = curveskew::printed_angle_degrees(-0.0003);
    EXPECT_EQ(z, 0.0);
    EXPECT_FALSE(std::signbit(z));
    EXPECT_FALSE(std::signbit(curveskew::printed_angle_degrees(-0.0)));
    EXPECT_EQ(curveskew::printed_angle_degrees(0.0005), 0.0005);
    EXPECT_EQ(curveskew::printed_angle_degrees(-30.0), -30.0);
    EXPECT_TRUE(std::isnan(curveskew::printed_angle_degrees(std::nan(""))));
}

}  // namespace
