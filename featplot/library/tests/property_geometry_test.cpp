// Bearings and label placement of the property-line labels. Expected figures are worked
// out by hand (angles in degrees, converted here) or, where floating point decides, with a
// few lines of python3 on the same formulas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <string>

#include "client.h"
#include "featplot.h"
#include "mailbox.h"
#include "platform/cstring.h"
#include "property_geometry.h"
#include "segment_view.h"

using namespace featplot;

namespace {

double degrees(double radians) {
    return radians * 180.0 / kPi;
}

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

std::string bearing_angle_text(double angle) {
    return AngleToBearing(angle).str();
}

TEST(DirectionAngle, QuadrantsAxesAndTheZeroVector) {
    struct Case {
        double dx, dy;
        double expected;  // degrees
    };
    const Case cases[] = {
        {3, 4, 53.13010235415598},  // atan(4/3)
        {-3, -4, 233.13010235415598},
        {-3, 4, 126.86989764584402},
        {3, -4, 306.86989764584402},  // atan(-4/3) + 360
        {1, 0, 0},
        {0, 1, 90},
        {-1, 0, 180},
        {0, -1, 270},
        {0, 0, 90},  // the zero vector points north
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(degrees(DirectionAngle(c.dx, c.dy)), c.expected, 1e-12) << c.dx << ", " << c.dy;
    }
    // Every direction lies in [0, 2 pi): just below east is close to 2 pi, not negative.
    const double below_east = DirectionAngle(1.0, -1e-12);
    EXPECT_GT(below_east, 0.0);
    EXPECT_LT(below_east, 2.0 * kPi);
}

TEST(AngleToBearing, MeasuredLinesAndTheFourAxes) {
    // (0,0) to (3,4): quadrant angle 90 - 53.1301... = 36.8698976 degrees
    // = 36 deg 52 min 11.63 s, rounded up to 12 s since .63 > .5.
    EXPECT_EQ(bearing_angle_text(DirectionAngle(3, 4)), "N 36^ 52' 12\" E");
    EXPECT_EQ(bearing_angle_text(DirectionAngle(-3, -4)), "S 36^ 52' 12\" W");
    EXPECT_EQ(bearing_angle_text(DirectionAngle(0, 1)), "N 0^ 00' 00\" E");
    EXPECT_EQ(bearing_angle_text(DirectionAngle(1, 0)), "N 90^ 00' 00\" E");
    EXPECT_EQ(bearing_angle_text(DirectionAngle(0, -1)), "S 0^ 00' 00\" E");
    EXPECT_EQ(bearing_angle_text(DirectionAngle(-1, 0)), "N 90^ 00' 00\" W");
    // The other two quadrants: 100 degrees is 10 west of north, 300 is 30 east of south,
    // 200 is 70 west of south.
    EXPECT_EQ(bearing_angle_text(radians(100)), "N 10^ 00' 00\" W");
    EXPECT_EQ(bearing_angle_text(radians(300)), "S 30^ 00' 00\" E");
    EXPECT_EQ(bearing_angle_text(radians(200)), "S 70^ 00' 00\" W");
    // 12 deg 3 min 4 s east of north: one-digit minutes and seconds show two digits.
    EXPECT_EQ(bearing_angle_text(radians(90 - (12 + 3 / 60.0 + 4 / 3600.0))), "N 12^ 03' 04\" E");
}

TEST(AngleToBearing, SecondsRoundOnlyAboveOneHalfAndCarry) {
    // 44.9999999 degrees: 44 deg 59 min 59.9996 s; the seconds round to 60, which carries
    // into the minutes, which carry into the degrees.
    EXPECT_EQ(bearing_angle_text(radians(90 - 44.9999999)), "N 45^ 00' 00\" E");
    // This angle gives a quadrant angle of exactly 36 deg 1 min 52.5 s in the computation
    // (found with python3 on the same steps): half a second stays down.
    EXPECT_EQ(bearing_angle_text(0x1.e244f6042d4a8p-1), "N 36^ 01' 52\" E");

    struct Case {
        double degrees;
        int d, m, s;
    };
    const Case cases[] = {
        {10.03125, 10, 1, 52},           // 10 deg 1.875 min: 52.5 s exactly, not rounded
        {10.03125 + 1e-9, 10, 1, 53},    // a hair above the half rounds up
        {44.9999999, 45, 0, 0},          // seconds and minutes carry
        {12.5 - 0.1 / 3600, 12, 30, 0},  // 12 deg 29 min 59.9 s: 60 s, carried
        {359.9999999, 360, 0, 0},        // carried to 360: not above 360, kept
        {0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DegreesMinutesSeconds dms = SplitQuadrantAngle(c.degrees);
        EXPECT_EQ(dms.degrees, c.d) << c.degrees;
        EXPECT_EQ(dms.minutes, c.m) << c.degrees;
        EXPECT_EQ(dms.seconds, c.s) << c.degrees;
    }
}

TEST(AngleToBearing, PartsBeyondTheRangeOfIntNeitherWrapNorOverflow) {
    // A part beyond the range of int is taken at INT_MAX; the rounding and its carries
    // work on from there without stepping past it (the sanitizer build stops on such an
    // overflow), and degrees above 360 lose 360 as always: INT_MAX - 360 = 2147483287.
    struct Case {
        double degrees;
        int d, m, s;
    };
    const Case cases[] = {
        {1e12, 2147483287, INT_MAX, INT_MAX},
        {1e300, 2147483287, INT_MAX, INT_MAX},
        {HUGE_VAL, 2147483287, INT_MAX, INT_MAX},
        // INT_MAX degrees, 59 min 59.9 s: the seconds round to 60 and carry through the
        // minutes into the degrees, INT_MAX + 1 - 360.
        {2147483647.0 + (59.0 + 59.9 / 60) / 60, 2147483288, 0, 0},
    };
    for (const Case& c : cases) {
        const DegreesMinutesSeconds dms = SplitQuadrantAngle(c.degrees);
        EXPECT_EQ(dms.degrees, c.d) << c.degrees;
        EXPECT_EQ(dms.minutes, c.m) << c.degrees;
        EXPECT_EQ(dms.seconds, c.s) << c.degrees;
    }
    // Through AngleToBearing: a direction far outside [0, 2 pi) gives a text, not a fault.
    EXPECT_EQ(bearing_angle_text(1e300), "S 2147483287^ 2147483647' 2147483647\" E");
}

TEST(BearingToAngle, QuadrantsAndShortOrOddTexts) {
    struct Case {
        const char* bearing;
        double expected;  // degrees
    };
    const Case cases[] = {
        {"N 45 30 00 E", 44.5},   // 90 - 45.5
        {"N 10 00 00 W", 100.0},  // 90 + 10
        {"S 10 00 00 W", 260.0},  // 270 - 10
        {"S 45 30 00 E", 315.5},  // 270 + 45.5
        {"  N 45 30 00 E  ", 44.5},
        {"S 08 09 00 E", 278.15},  // decimal: 8 deg 9 min, 270 + 8.15
        {"N 0 00 00 E", 90.0},
        // Short texts: missing numbers count as 0, and no read runs past the text.
        {"", 270.0},            // neither N nor E: south-west, 0
        {"N 45", 135.0},        // no E: north-west, 90 + 45
        {"N 45 30 E", 44.5},    // seconds missing
        {"N", 90.0},            // no "N ": numbers from the second character on
        {"S 1", 269.0},         // no N, no E: south-west, 270 - 1
        {"N 45 30 00", 135.5},  // no E: north-west, 90 + 45.5
        {"E", 270.0},           // only an E: south-east, 270 + 0
        {"N x 5 5 E", 90.0},    // not a number: it and the rest count 0
    };
    for (const Case& c : cases) {
        double angle = -1.0;
        BearingToAngle(c.bearing, &angle);
        EXPECT_NEAR(degrees(angle), c.expected, 1e-9) << '"' << c.bearing << '"';
    }
}

TEST(BearingToAngle, NumbersAreReadInBaseTenWithBounds) {
    struct Case {
        const char* text;
        int d, m, s;
    };
    const Case cases[] = {
        {"45 30 15", 45, 30, 15},
        {"08 09 07", 8, 9, 7},
        {"  1   2 3 E", 1, 2, 3},
        {"", 0, 0, 0},
        {"7", 7, 0, 0},
        {"7 x 9", 7, 0, 0},
        {"-5 +6 7", -5, 6, 7},
        {"99999999999 1 2", 2147483647, 1, 2},
        {"-99999999999", -2147483647 - 1, 0, 0},
    };
    for (const Case& c : cases) {
        const DegreesMinutesSeconds dms = ReadBearingNumbers(c.text);
        EXPECT_EQ(dms.degrees, c.d) << c.text;
        EXPECT_EQ(dms.minutes, c.m) << c.text;
        EXPECT_EQ(dms.seconds, c.s) << c.text;
    }
}

TEST(FormatBearingText, LettersFromTheEndsNumbersAsStored) {
    struct Case {
        const char* bearing;
        const char* expected;
    };
    const Case cases[] = {
        {" N 45 30 5 E ", "N 45^ 30' 05\" E"},
        {"\tS 12 30 45 W\n", "S 12^ 30' 45\" W"},
        {"N 08 09 07 W", "N 8^ 09' 07\" W"},   // decimal, not octal
        {"N 45 75 99 E", "N 45^ 75' 99\" E"},  // shown as stored, no carry
        {"N 45 30 E", "N 45^ 30' 00\" E"},     // seconds missing
        {"", " 0^ 00' 00\" "},                 // nothing to read: no letters, zeros
        {"   ", " 0^ 00' 00\" "},
        {"N", "N 0^ 00' 00\" N"},  // one character is both ends
        {"N E", "N 0^ 00' 00\" E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatBearingText(c.bearing).str(), c.expected) << '"' << c.bearing << '"';
    }
}

TEST(LabelOffset, BaseOffsetsByDirectionAndSide) {
    // scaleIndex 7: the base offset alone.
    const double just_west_of_north = std::nextafter(kPi / 1.999999999, 10.0);
    const double just_west_of_south = std::nextafter(kPi * 1.499999999, 0.0);
    struct Case {
        double angle;
        int side;
        double expected;
    };
    const Case cases[] = {
        {0.0, 0, 0.06},
        {0.0, 1, -0.18},
        {0.0, -3, -0.18},  // any side but 0 is the right
        {kPi, 0, 0.18},
        {kPi, 1, -0.06},
        {kPi / 2, 0, 0.06},            // due north is not westward
        {kPi / 1.999999999, 0, 0.06},  // the bound itself is not westward
        {just_west_of_north, 0, 0.18},
        {3 * kPi / 2, 0, 0.06},  // due south is not westward
        {kPi * 1.499999999, 0, 0.06},
        {just_west_of_south, 0, 0.18},
        {radians(300), 1, -0.18},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LabelOffset(c.angle, c.side, 1, 7), c.expected)
            << c.angle << " side " << c.side;
    }
}

TEST(LabelOffset, ScaleMultipliersByUnitsAndScaleIndex) {
    struct Case {
        int32_t units;
        int32_t scaleIndex;
        double multiplier;
    };
    const Case cases[] = {
        {0, 0, 3.125}, {0, 1, 6.25}, {0, 2, 12.5}, {0, 3, 25},
        {1, 0, 10},    {1, 1, 25},   {1, 2, 50},   {1, 3, 100},
        {2, 3, 100},  // any nonzero units: English
        {1, 4, 1},     {1, -1, 1},   {0, 7, 1},    {0, -2147483647 - 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LabelOffset(0.0, 0, c.units, c.scaleIndex), 0.06 * c.multiplier)
            << c.units << " " << c.scaleIndex;
    }
}

// OffsetLabelPosition reads units and scaleIndex of the mailbox.
class OffsetLabelPositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        mailbox_ = featplot_test::fresh_mailbox_name();
        ASSERT_TRUE(attach_mailbox(mailbox_settings_for_name(mailbox_)));
    }
    void TearDown() override {
        detach_mailbox();
        unlink(featplot_test::lock_path(mailbox_).c_str());
    }
    std::string mailbox_;
};

TEST_F(OffsetLabelPositionTest, MovesLeftOrRightOfTheLineByTheScaledOffset) {
    struct Case {
        int32_t units, scaleIndex;
        double angle;
        int side;
        double x, y;  // where (10, 20) moves to
    };
    const Case cases[] = {
        {1, 1, 0.0, 0, 10, 21.5},   // 0.06 * 25 toward +Y
        {1, 1, kPi, 0, 10, 15.5},   // westward: 0.18 * 25 toward -Y
        {1, 7, 0.0, 0, 10, 20.06},  // base offset alone
        {1, 7, kPi, 0, 10, 19.82},
        {0, 1, 0.0, 0, 10, 20.375},   // metric: 0.06 * 6.25
        {0, 1, 0.0, 1, 10, 18.875},   // right side: -0.18 * 6.25
        {1, 1, kPi / 2, 0, 8.5, 20},  // due north: 1.5 to the west
        {1, 3, kPi / 2, 1, 28, 20},   // right of north: 18 to the east
        {1, 1, kPi / 4, 0, 10 - 1.5 * std::sqrt(0.5), 20 + 1.5 * std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        SetTamselDrawParameters(c.units, 0, c.scaleIndex);
        double x = 10.0, y = 20.0;
        OffsetLabelPosition(&x, &y, c.angle, c.side);
        EXPECT_NEAR(x, c.x, 1e-12) << c.units << " " << c.scaleIndex << " " << c.angle;
        EXPECT_NEAR(y, c.y, 1e-12) << c.units << " " << c.scaleIndex << " " << c.angle;
    }
    EXPECT_EQ(mailbox::draw_parameters().units, 1);  // read, never written
}

}  // namespace
