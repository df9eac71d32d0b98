#include "property_geometry.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <string>

#include "mailbox.h"

namespace featplot {

const double kPi = 4.0 * std::atan(1.0);

namespace {

// Whole part of a value, toward zero, as an int; a value beyond the range of int is
// taken at the nearest end of it and a not-a-number as 0, so that no figure that a
// database can hold makes the conversion undefined.
int truncate_to_int(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool is_blank(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

// Reads one decimal whole number at text[at]: blanks, an optional sign, digits. Answers
// false (at unchanged) when no digit follows.
bool read_decimal(const std::string& text, std::size_t& at, int& value) {
    std::size_t i = at;
    while (i < text.size() && is_blank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        return false;
    }
    long long magnitude = 0;
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (magnitude < kLimit) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    if (magnitude > kLimit) {
        magnitude = kLimit;
    }
    const long long signed_value = negative ? -magnitude : magnitude;
    value = signed_value > INT_MAX ? INT_MAX : static_cast<int>(signed_value);
    at = i;
    return true;
}

}  // namespace

double DirectionAngle(double dx, double dy) {
    if (dx == 0.0) {
        return dy < 0.0 ? 3.0 * kPi / 2.0 : kPi / 2.0;
    }
    if (dx > 0.0) {
        const double angle = std::atan(dy / dx);
        return dy < 0.0 ? angle + 2.0 * kPi : angle;
    }
    return std::atan(dy / dx) + kPi;
}

DegreesMinutesSeconds SplitQuadrantAngle(double degrees) {
    // The parts are counted in long long while they round and carry, so that a part
    // already taken at INT_MAX cannot overflow; each is taken back into int at the end.
    long long d = truncate_to_int(degrees);
    const double minutes = (degrees - static_cast<double>(d)) * 60.0;
    long long m = truncate_to_int(minutes);
    const double seconds = (minutes - static_cast<double>(m)) * 60.0;
    long long s = truncate_to_int(seconds);
    // Half a second exactly stays down; only a larger fraction rounds up.
    if (seconds - static_cast<double>(s) > 0.5) {
        ++s;
    }
    if (s == 60) {
        s = 0;
        ++m;
    }
    if (m == 60) {
        m = 0;
        ++d;
    }
    if (d > 360) {
        d -= 360;
    }
    const auto to_int = [](long long part) {
        return part > INT_MAX ? INT_MAX : static_cast<int>(part);
    };
    return {to_int(d), to_int(m), to_int(s)};
}

CString AngleToBearing(double angle) {
    const char north_south = (0.0 <= angle && angle <= kPi) ? 'N' : 'S';
    const char east_west = (angle <= kPi / 2.0 || angle >= 3.0 * kPi / 2.0) ? 'E' : 'W';
    // The quadrant angle: measured from north or south toward east or west.
    double quadrant;
    if (north_south == 'N' && east_west == 'E') {
        quadrant = kPi / 2.0 - angle;
    } else if (north_south == 'N') {
        quadrant = angle - kPi / 2.0;
    } else if (east_west == 'W') {
        quadrant = 3.0 * kPi / 2.0 - angle;
    } else {
        quadrant = angle - 3.0 * kPi / 2.0;
    }
    const DegreesMinutesSeconds dms = SplitQuadrantAngle(quadrant * 180.0 / kPi);
    // "%.2d": at least two digits, as "%0.2d" shows them (the zero flag gives way to the
    // precision).
    CString text;
    text.Format("%c %d^ %.2d' %.2d\" %c", north_south, dms.degrees, dms.minutes, dms.seconds,
                east_west);
    return text;
}

DegreesMinutesSeconds ReadBearingNumbers(const CString& text) {
    DegreesMinutesSeconds dms{0, 0, 0};
    const std::string& s = text.str();
    std::size_t at = 0;
    if (read_decimal(s, at, dms.degrees) && read_decimal(s, at, dms.minutes)) {
        read_decimal(s, at, dms.seconds);
    }
    return dms;
}

void BearingToAngle(const CString& bearing, double* angle) {
    const bool north = bearing.Find('N') >= 0;
    const bool east = bearing.Find('E') >= 0;
    // The numbers follow the first "N " (or "S "); with neither they are read from the
    // second character on.
    int letter = bearing.Find("N ");
    if (letter < 0) {
        letter = bearing.Find("S ");
    }
    const DegreesMinutesSeconds dms = ReadBearingNumbers(bearing.Mid(letter + 2));
    const double theta = dms.degrees + dms.minutes / 60.0 + dms.seconds / 3600.0;
    double degrees;
    if (north && east) {
        degrees = 90.0 - theta;
    } else if (north) {
        degrees = 90.0 + theta;
    } else if (east) {
        degrees = 270.0 + theta;
    } else {
        degrees = 270.0 - theta;
    }
    *angle = degrees * kPi / 180.0;
}

CString FormatBearingText(const CString& bearing) {
    CString trimmed = bearing;
    trimmed.Trim();
    const CString first = trimmed.Left(1);
    const CString last = trimmed.Right(1);
    // Between the first letter and its blank, and the last blank and letter.
    const DegreesMinutesSeconds dms = ReadBearingNumbers(trimmed.Mid(2, trimmed.GetLength() - 4));
    CString text;
    text.Format("%s %d^ %.2d' %.2d\" %s", first.GetString(), dms.degrees, dms.minutes, dms.seconds,
                last.GetString());
    return text;
}

double LabelOffset(double angle, int side, int32_t units, int32_t scaleIndex) {
    // The bounds lie just inside pi/2 and 3 pi/2, so that a line due north or due south
    // is not westward.
    const bool westward = kPi / 1.999999999 < angle && angle < kPi * 1.499999999;
    double offset;
    if (side == 0) {
        offset = westward ? 0.18 : 0.06;
    } else {
        offset = westward ? -0.06 : -0.18;
    }
    // Drawing units per unit of label offset at each drawing scale.
    static const double kMetric[4] = {3.125, 6.25, 12.5, 25.0};
    static const double kEnglish[4] = {10.0, 25.0, 50.0, 100.0};
    if (scaleIndex >= 0 && scaleIndex <= 3) {
        offset *= units == 0 ? kMetric[scaleIndex] : kEnglish[scaleIndex];
    }
    return offset;
}

void OffsetLabelPosition(double* x, double* y, double angle, int side) {
    const DrawParameters params = mailbox::draw_parameters();
    const double offset = LabelOffset(angle, side, params.units, params.scaleIndex);
    // Perpendicular to the line, to its left: a positive offset moves left of the
    // direction of travel, a negative one right.
    const double perpendicular = angle + kPi / 2.0;
    *y = *y + std::sin(perpendicular) * offset;
    *x = *x + std::cos(perpendicular) * offset;
}

}  // namespace featplot
