// The property-line and house-point exports. Each opens its own cursors on the project
// database, closes them before it returns, and hands what it computes, item by item and
// in order, to the CAD handler that the process registered with the host layer (the
// item kinds and their figures are listed in featplot.h). Nothing is kept between calls.
#include <cmath>
#include <initializer_list>

#include "exports.h"
#include "featplot.h"
#include "mailbox.h"
#include "platform/featplot_host.h"
#include "property_geometry.h"
#include "recordsets/record_sets.h"
#include "recordsets/statements.h"

using namespace featplot;

namespace {

void deliver(const char* kind, std::initializer_list<double> values, const CString* text) {
    FeatplotCadItem item{};
    item.kind = kind;
    item.values = values.size() > 0 ? values.begin() : nullptr;
    item.value_count = static_cast<int32_t>(values.size());
    item.text = text ? text->GetString() : nullptr;
    featplot_host_deliver_to_cad(&item);
}

bool is_empty_result(const CRecordset& set) {
    return set.IsBOF() && set.IsEOF();
}

struct Point {
    double x;
    double y;
};

// The point at `distance` along direction `angle` from a line's start point.
Point along(double angle, double distance) {
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

// The label point of a line: its midpoint, moved off the line to the given side.
Point label_point(double angle, double length, int side) {
    Point p = along(angle, length / 2.0);
    OffsetLabelPosition(&p.x, &p.y, angle, side);
    return p;
}

// The first line of a feature as its first two good shots measure it.
struct MeasuredLine {
    double direction;  // radians
    double length;     // drawing units
};

// Reads the first two good shots of the feature. A feature with a single good shot has
// no second point to read: its line then ends where it starts (P2 = P1), a line of
// length 0 pointing north. Answers false when the shots cannot be read or there are none.
bool measure_first_line(int32_t tag, MeasuredLine& line) {
    CDataSet shots;
    shots.m_strConnect = CString(mailbox::connect_string());
    if (!shots.Open(CRecordset::snapshot, GoodShotsSql(tag))) {
        return false;
    }
    if (is_empty_result(shots)) {
        shots.Close();
        return false;
    }
    shots.MoveFirst();
    const Point first{shots.m_dX, shots.m_dY};
    Point second = first;
    shots.MoveNext();
    if (!shots.IsEOF()) {
        second = {shots.m_dX, shots.m_dY};
    }
    shots.Close();
    const double dx = second.x - first.x;
    const double dy = second.y - first.y;
    line.direction = DirectionAngle(dx, dy);
    line.length = std::sqrt(dx * dx + dy * dy);
    return true;
}

// A straight record line or a curve (after the first line), turned by `rotation`.
void deliver_record_line(const CPropertySet& row, double rotation) {
    double recordAngle = 0.0;
    BearingToAngle(row.m_strBearing, &recordAngle);
    const double theta = recordAngle + rotation;
    const double length = row.m_fLineLength;
    const CString bearing = FormatBearingText(row.m_strBearing);
    const Point end = along(theta, length);
    const Point label = label_point(theta, length, 1);
    CString text;
    if (row.m_byDataType == 0) {
        text.Format("(%s  %6.2lf')", bearing.GetString(), length);
        deliver("PropertyLine", {end.x, end.y, label.x, label.y}, &text);
        return;
    }
    // A curve: its length is the chord. The arc bulges from the chord midpoint by the
    // middle ordinate, to the left of the chord when the radius is positive, else to the
    // right. A chord longer than the diameter has no real middle ordinate (not a number).
    const double radius = row.m_fRadius;
    const double halfChord = length / 2.0;
    const double middleOrdinate =
        std::fabs(radius) - std::sqrt(radius * radius - halfChord * halfChord);
    const double bulgeDirection = radius > 0.0 ? theta + kPi / 2.0 : theta - kPi / 2.0;
    const Point chordMiddle = along(theta, halfChord);
    const Point bulge = along(bulgeDirection, middleOrdinate);
    const Point arcMiddle{chordMiddle.x + bulge.x, chordMiddle.y + bulge.y};
    text.Format("(%s  Ch.=%6.2lf' R=%6.2lf')", bearing.GetString(), length, radius);
    deliver("PropertyCurve", {end.x, end.y, arcMiddle.x, arcMiddle.y, label.x, label.y}, &text);
}

}  // namespace

// The three leading arguments are accepted and not read.
FEATPLOT_EXPORT void SendPropertyDataToMDL(int32_t, int32_t, int32_t, int32_t tag) {
    const ExportCall call;
    if (!call) return;
    MeasuredLine measured{};
    if (!measure_first_line(tag, measured)) {
        return;
    }
    const double alpha = measured.direction;
    const double s = measured.length;
    {
        CString text;
        text.Format("%s  %6.2lf'", AngleToBearing(alpha).GetString(), s);
        const Point label = label_point(alpha, s, 0);
        deliver("PropertyMeasuredLabel", {label.x, label.y}, &text);
    }

    CPropertySet lines;
    lines.m_strConnect = CString(mailbox::connect_string());
    if (!lines.Open(CRecordset::snapshot, PropertyLinesSql(tag))) {
        return;
    }
    if (is_empty_result(lines)) {
        lines.Close();
        return;
    }
    lines.MoveFirst();
    // The first record line is the line that the shots measured: its label stands on the
    // other side of that line, and its record bearing against the measured direction
    // gives the rotation of every later record bearing.
    {
        CString text;
        text.Format("(%s  %6.2lf')", FormatBearingText(lines.m_strBearing).GetString(),
                    static_cast<double>(lines.m_fLineLength));
        const Point label = label_point(alpha, s, 1);
        deliver("PropertyRecordLabel", {label.x, label.y}, &text);
    }
    double firstRecordAngle = 0.0;
    BearingToAngle(lines.m_strBearing, &firstRecordAngle);
    const double rotation = alpha - firstRecordAngle;

    for (lines.MoveNext(); !lines.IsEOF(); lines.MoveNext()) {
        deliver_record_line(lines, rotation);
    }
    lines.Close();
}

// The two leading arguments are accepted and not read.
FEATPLOT_EXPORT void SendHousePointsToMDL(int32_t, int32_t, int32_t tag) {
    const ExportCall call;
    if (!call) return;
    CTCHouseSet points;
    points.m_strConnect = CString(mailbox::connect_string());
    if (!points.Open(CRecordset::snapshot, HousePointsSql(tag))) {
        return;
    }
    if (is_empty_result(points)) {
        points.Close();
        return;
    }
    for (points.MoveFirst(); !points.IsEOF(); points.MoveNext()) {
        deliver(
            "HousePoint",
            {static_cast<double>(points.m_byDirection), static_cast<double>(points.m_fLineLength)},
            nullptr);
    }
    points.Close();
}
