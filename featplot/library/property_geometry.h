// Bearings and label placement for property lines.
//
// Angles are in radians, counterclockwise from the +X (east) axis; pi is 4 * atan(1)
// throughout, so that every angle here agrees to the last bit with every other.
//
// Two bearing forms meet here:
//   - the stored form of the [Bearing] column of [Property Line Data]: a quadrant letter
//     N or S, degrees, minutes and seconds as whole numbers, a quadrant letter E or W,
//     one space apart ("N 45 30 15 E"), blanks allowed around the whole;
//   - the display form of the labels, "^" standing for the degree sign:
//     "N 45^ 30' 15\" E" (minutes and seconds with at least two digits).
//
//   double a = DirectionAngle(3.0, 4.0);          // 0.927... (53.13 degrees)
//   CString shown = AngleToBearing(a);            // "N 36^ 52' 12\" E"
//   double b;
//   BearingToAngle("N 45 30 00 E", &b);           // b = 44.5 degrees in radians
//   FormatBearingText("  N 45 30 5 E ");          // "N 45^ 30' 05\" E"
//   double x = 0, y = 0;
//   OffsetLabelPosition(&x, &y, a, 0);            // moved to the left of the line
//
// A stored bearing is read with bounds: a text too short for its letters or numbers (an
// empty one included) reads the missing letters as nothing and the missing numbers as 0,
// and the numbers are decimal ("08" is eight). A number beyond the range of int is taken
// at the nearest end of that range.
//
// OffsetLabelPosition reads units and scaleIndex of the mailbox at each call, so a label
// placed after another process changed them uses the new values.
#pragma once

#include <cstdint>

#include "platform/cstring.h"

namespace featplot {

// 4 * atan(1).
extern const double kPi;

// Direction of the vector (dx, dy) in [0, 2 pi). The zero vector points north (pi / 2).
double DirectionAngle(double dx, double dy);

// The display bearing of a direction angle: the quadrant letters, and the quadrant angle
// in degrees, minutes and seconds, the seconds rounded up only when their fraction is
// above one half.
CString AngleToBearing(double angle);

// The direction angle of a stored bearing, written through angle. The quadrant is N when
// the text holds an 'N' anywhere (else S) and E when it holds an 'E' anywhere (else W);
// the three numbers are read after the first "N " (else after the first "S ", else from
// the second character on).
void BearingToAngle(const CString& bearing, double* angle);

// The display form of a stored bearing: its first and last characters (after trimming
// blanks at both ends) as the quadrant letters, the numbers between them as stored.
CString FormatBearingText(const CString& bearing);

// Moves the point (x, y) sideways from a line of direction angle: side 0 to the left of
// the direction of travel, any other side to the right, by a base offset (greater for
// the label above a westward line) times the multiplier of the drawing scale.
void OffsetLabelPosition(double* x, double* y, double angle, int side);

// ---- the steps of the above, for tests and for the label exports --------------------

// A quadrant angle in whole degrees, minutes and seconds.
struct DegreesMinutesSeconds {
    int degrees;
    int minutes;
    int seconds;
};

// Splits a quadrant angle given in degrees, each part truncated toward zero; the seconds
// grow by one only when their fraction is strictly above 0.5, and a carry runs on into
// the minutes and degrees (degrees above 360 lose 360).
DegreesMinutesSeconds SplitQuadrantAngle(double degrees);

// The three whole numbers of a stored bearing read from text: optional blanks, an
// optional sign and decimal digits each; reading stops at the first number that is not
// there, and it and the ones after it count as 0.
DegreesMinutesSeconds ReadBearingNumbers(const CString& text);

// The signed distance by which OffsetLabelPosition moves a label off a line of direction
// angle with the given side, for the drawing parameters units and scaleIndex.
double LabelOffset(double angle, int side, int32_t units, int32_t scaleIndex);

}  // namespace featplot
