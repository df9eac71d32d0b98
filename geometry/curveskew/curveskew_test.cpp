// Drives curveskew and curveskew-m through a pipe, one answer a line, and checks
// the console and "result.out" line by line. The figures were worked out from
// the plane geometry of each crossing (a line through the centerline point
// meeting a circle about the common centre) and from the profile by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::find_line;
using suite_test::run_program;
using suite_test::RunResult;

struct Span {
    double begin, end, skew_1, skew_2;
};

// The answers of one pass through both groups.
struct Job {
    std::string description = "Test bridge";
    int curve_direction = 1;
    int elevations_wanted = 1;
    double slope_left = -0.02, slope_right = -0.03;
    // CG1, EQ1 back/ahead, EQ2 back/ahead, CG2, L, EQ3, EQ4, CG3 in prompt order.
    std::vector<double> profile = {1000, 100, 0, 0, 0, 0, 1500, 110, 200, 0, 0, 0, 0, 2000, 105};
    double radius = 1000;
    std::vector<double> arcs = {980, 1000, 1025};
    std::vector<Span> spans = {{1200, 1300, 30, -15}, {1400, 1540, 0, 0.0003}};
};

std::string num(double v) {
    std::string s = std::to_string(v);
    return s;
}

std::string group_a(const Job& j) {
    std::string in = std::to_string(j.curve_direction) + "\n" +
                     std::to_string(j.elevations_wanted) + "\n" + num(j.slope_left) + "\n" +
                     num(j.slope_right) + "\n";
    for (double v : j.profile) {
        in += num(v) + "\n";
    }
    return in;
}

std::string group_b(const Job& j) {
    std::string in = num(j.radius) + "\n" + std::to_string(j.arcs.size()) + "\n";
    for (double r : j.arcs) {
        in += num(r) + "\n";
    }
    in += std::to_string(j.spans.size()) + "\n";
    for (const Span& s : j.spans) {
        in += num(s.begin) + "\n" + num(s.end) + "\n" + num(s.skew_1) + "\n" + num(s.skew_2) + "\n";
    }
    return in;
}

std::string input(const Job& j) {
    return j.description + "\n" + group_a(j) + "y\n" + group_b(j) + "y\n";
}

std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) {
        s += l + "\r\n";
    }
    return s;
}

// Lines of `lines` from the first one equal to `first`, `count` of them.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& first,
                                 std::size_t count, int from = 0) {
    const int at = find_line(lines, first, from);
    if (at < 0 || at + count > lines.size()) {
        return {"<no section from: " + first + ">"};
    }
    return std::vector<std::string>(lines.begin() + at, lines.begin() + at + count);
}

const std::vector<std::string> kEnglishProfileTable = {
    "",
    "Point        Station                   Tan.    Vertical Curve",
    "                                    Elevation      length",
    "CG1        10+ 0.000                 100.000 ",
    "EQ1B        0+ 0.000 ",
    "EQ1A        0+ 0.000 ",
    "",
    "PVC        14+ 0.000(calculated) ",
    "",
    "EQ2B        0+ 0.000 ",
    "EQ2A        0+ 0.000 ",
    "CG2        15+ 0.000                 110.000       200.000",
    "EQ3B        0+ 0.000 ",
    "EQ3A        0+ 0.000 ",
    "",
    "PVT        16+ 0.000(calculated) ",
    "",
    "EQ4B        0+ 0.000 ",
    "EQ4A        0+ 0.000 ",
    "CG3        20+ 0.000                 105.000 ",
    "",
};

// Curve to the right, elevations wanted: R 1000, arcs inside (980), on (1000)
// and outside (1025) the centerline; span 1 with skews 30 and -15, span 2 with
// a skew of exactly 0 and a tiny one. Profile: g1 0.02, g2 -0.01, PVC 1400,
// PVT 1600, EPVC 108; elevations 104 at 1200, 106 at 1300, 108 at 1400 and
// 108 + 0.02 x - 0.000075 x^2 = 109.33 at 1540 (x = 140). Inner arcs take the
// right cross slope (-0.03 x 20), outer ones the left (-0.02 x 25).
TEST(CurveskewEnglish, CurveToTheRightWithElevationsWholeReport) {
    const RunResult r = run_program(PROGRAM_curveskew, input(Job{}));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> expected = {
        "  ************************************************",
        "  *                                              *",
        "  * CONCENTRIC CURVE SKEW BRIDGE GEOMETRY(J74)   *",
        "  *                                              *",
        "    *                                              *",
        "  ************************************************",
        "",
        "PROJECT DESCRIPTION: Test bridge",
        "",
        "",
        "",
        "INPUT SUMMARY:",
        "",
        "curve to the right ",
        " elevations will be calculated.",
        "cross slope---left of center line  =-0.02000",
        "cross slope---right of center line =-0.03000",
        "1st grade control station          = 1000.0000 ",
        "1st grade control point elevation  =  100.0000 ",
        "equality #1 back station           =    0.0000 ",
        "equality #1 ahead station          =    0.0000 ",
        "equality #2 back station           =    0.0000 ",
        "equality #2 ahead station          =    0.0000 ",
        "2nd grade control station          = 1500.0000 ",
        "2nd grade control point elevation  =  110.0000 ",
        "vertical curve length(ft.)         = 200.00  (ft.) ",
        "equality #3 back station           =    0.0000 ",
        "equality #3 ahead station          =    0.0000 ",
        "equality #4 back station           =    0.0000 ",
        "equality #4 ahead station          =    0.0000 ",
        "3rd grade control point station    = 2000.0000 ",
        "3rd grade control point elevation  =  105.0000 ",
        "bridge center line radius          = 1000.0000 (ft.)",
        "number of concentric arc           =   3 ",
        "number of spans                    =   2 ",
        "",
        "    arc         radius(ft.)",
        "----------------------------",
        "centerline      1000.0000",
        "     1           980.0000",
        "     2          1000.0000",
        "     3          1025.0000",
    };
    expected.insert(expected.end(), kEnglishProfileTable.begin(), kEnglishProfileTable.end());
    const std::vector<std::string> rest = {
        "  span        beginning        end       beg. skew angle    end skew angle",
        " number         station        station       (degree)           (degree) ",
        "    1         12+ 0.000      13+ 0.000 \t     30.0000       -15.0000",
        "",
        "    2         14+ 0.000      15+40.000 \t      0.0000         0.0003",
        "",
        "PROGRAM RESULTS:",
        "",
        "-------------- span number   1 ---------------",
        " curve   radius   pt. on 1st skew line   pt. on 2nd skew line   arc     chord",
        " number   (ft)        sta.      Elev.      Sta.        Elev.   Length   length",
        "",
        "   0     1000.00    1200.00    104.00     1300.00     106.00    100.00    99.96",
        "   1      980.00    1211.82    103.64     1294.53     105.29     81.05    81.03",
        "   2     1000.00    1200.00    104.00     1300.00     106.00    100.00    99.96",
        "   3     1025.00    1185.97    103.22     1306.53     105.63    123.57   123.49",
        "",
        " curve   central  1st skew  2nd skew   angle between   1st skew      2nd skew",
        " number   angle     angle     angle    1st skew line    line length   line length",
        "          (deg)     (deg)     (deg)    & chord (deg)   to centerline to centerline",
        "",
        "   0       5.730    30.000   -15.000      122.865",
        "   1       4.739    30.677   -15.314      123.047      \t  23.173       20.721",
        "   2       5.730    30.000   -15.000      122.865      \t   0.000        0.000",
        "   3       6.907    29.196   -14.626      122.650      \t  28.751       25.859",
        "-------------- span number   2 ---------------",
        " curve   radius   pt. on 1st skew line   pt. on 2nd skew line   arc     chord",
        " number   (ft)        sta.      Elev.      Sta.        Elev.   Length   length",
        "",
        "   0     1000.00    1400.00    108.00     1540.00     109.33    140.00   139.89",
        "   1      980.00    1400.00    107.40     1540.00     108.73    137.20   137.09",
        "   2     1000.00    1400.00    108.00     1540.00     109.33    140.00   139.89",
        "   3     1025.00    1400.00    107.50     1540.00     108.83    143.50   143.38",
        "",
        " curve   central  1st skew  2nd skew   angle between   1st skew      2nd skew",
        " number   angle     angle     angle    1st skew line    line length   line length",
        "          (deg)     (deg)     (deg)    & chord (deg)   to centerline to centerline",
        "",
        "   0       8.021     0.000     0.000       94.011",
        "   1       8.021     0.000     0.000       94.011      \t  20.000       20.000",
        "   2       8.021     0.000     0.000       94.011      \t   0.000        0.000",
        "   3       8.021     0.000     0.000       94.011      \t  25.000       25.000",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(r.report_lines(), expected);
    EXPECT_EQ(r.report(), join(expected));  // CR LF everywhere, nothing after the last line
}

TEST(CurveskewEnglish, ConsoleDialogueInOrder) {
    Job j;
    j.arcs = {990};
    j.spans = {{1200, 1300, 10, 10}};
    const RunResult r = run_program(PROGRAM_curveskew, input(j));
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        "\n Conventric Curve Skew Bridge Geometry\n\n"
        " Description:  "
        " Enter 1 for curve to the right; 0 for curve to the left ?  "
        " Enter 1 if elevation wanted; 0 if not ?  "
        " Cross slope --- left of center line ?  "
        " Cross slope --- right of center line ?  "
        "   *** Station entered must be in numerical order *** \n"
        " First grade control station ?  "
        " First grade control point elevation ?  "
        " Equality #1 back station ?  "
        " Equality #1 ahead station ?  "
        " Equality #2 back station ?  "
        " Equality #2 ahead station ?  "
        " Second grade control station ?  "
        " Second grade control point elevation ?  "
        " Vertical curve length(ft) ?  "
        " Equality #3 back station ?  "
        " Equality #3 ahead station ?  "
        " Equality #4 back station ?  "
        " Equality #4 ahead station ?  "
        " Third grade control station ?  "
        " Third grade control point elevation ?  "
        " Is data correct? (y or n)?  "
        " Bridge center line radius (ft.) ?  "
        " Number of concentric arc ?  "
        "  Radius (ft.) for concentric arc No. 1 ?  "
        " Number of spans ?  "
        " Span number 1 \n"
        "  Station beginning of span 1 ?  "
        "  Station ending of span 1 ?  "
        "  First skew angle (degrees) of span 1 ?  "
        "  Second skew angle (degrees) of span 1 ?  "
        " Is data correct? (y or n)?  ";
    EXPECT_EQ(r.console, expected);
}

}  // namespace
