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
using suite_test::join_crlf;
using suite_test::run_program;
using suite_test::RunResult;

// Span answers in prompt order: begin station, end station, then the first and second skew in
// degrees.
struct Span {
    double begin, end, skew_1, skew_2;
};

// The answers of one pass through both groups.
struct Job {
    std::string description = "Test bridge";
    // 1 and 1 mean a curve to the right with elevations; tests set 0 for the other cases.
    int curve_direction = 1;
    int elevations_wanted = 1;
    double slope_left = -0.02, slope_right = -0.03;
    // CG1, EQ1 back/ahead, EQ2 back/ahead, CG2, L, EQ3, EQ4, CG3 in prompt order.
    std::vector<double> profile = {1000, 100, 0, 0, 0, 0, 1500, 110, 200, 0, 0, 0, 0, 2000, 105};
    double radius = 1000;
    // 980 and 1025 lie inside and outside R 1000, and 1000 is the centerline itself.
    std::vector<double> arcs = {980, 1000, 1025};
    // Span 2 has a skew of exactly 0 at its begin and 0.0003 at its end. The span list prints
    // 0.0003, while the angle table shows it as 0.000.
    std::vector<Span> spans = {{1200, 1300, 30, -15}, {1400, 1540, 0, 0.0003}};
};

std::string num(double v) {
    // std::to_string prints six decimals, for example -0.02 as -0.020000 and 1000 as 1000.000000.
    // These parse back to the same values.
    std::string s = std::to_string(v);
    return s;
}

// Group A in prompt order: direction, elevation flag, both cross slopes, then the 15 profile
// values.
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
    // Counts come from the vector sizes, so each count always matches the entries that follow it.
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
    // Each group is followed by y, so both are confirmed at their first pass. The description is
    // answered once, before group A.
    return j.description + "\n" + group_a(j) + "y\n" + group_b(j) + "y\n";
}

// Lines of `lines` from the first one equal to `first`, `count` of them.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& first,
                                 std::size_t count, int from = 0) {
    // Example: section(lines, heading, 3) gives the heading and the two lines after it. If the
    // heading is missing or too few lines follow, a one-line marker naming the heading comes back.
    // EXPECT_EQ then fails with a readable message rather than reading past the end.
    const int at = find_line(lines, first, from);
    if (at < 0 || at + count > lines.size()) {
        return {"<no section from: " + first + ">"};
    }
    return std::vector<std::string>(lines.begin() + at, lines.begin() + at + count);
}

// The English profile table for Job{}'s profile. PVC 1400 and PVT 1600 match 1500 minus and plus
// half the curve length of 200.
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

// The report of Job{} in the English build.
// Curve to the right, elevations wanted: R 1000, arcs inside (980), on (1000)
// and outside (1025) the centerline; span 1 with skews 30 and -15, span 2 with
// a skew of exactly 0 and a tiny one. Profile: g1 0.02, g2 -0.01, PVC 1400,
// PVT 1600, EPVC 108; elevations 104 at 1200, 106 at 1300, 108 at 1400 and
// 108 + 0.02 x - 0.000075 x^2 = 109.33 at 1540 (x = 140). Inner arcs take the
// right cross slope (-0.03 x 20), outer ones the left (-0.02 x 25).
// Arc 2 is the centerline and is crossed at the span stations; it takes the
// inner-arc formula like any arc within R, whose offset for the 15 degree skew
// is a rounding residue of -2.1e-13 rad (python3, the same formula), so its
// second length prints as -0.000.
std::vector<std::string> english_report_of_default_job() {
    // Banner, description and input summary. The cross-slope and profile lines are present because
    // Job{} wants elevations.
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
    // The profile table sits between the arc list and the span list, as write_summary orders them.
    expected.insert(expected.end(), kEnglishProfileTable.begin(), kEnglishProfileTable.end());
    // Span 1, arc 1: 100 + 0.02 x 211.82 = 104.24 at the crossing, plus a rise of -0.6, gives
    // 103.64. Arc 3: 100 + 0.02 x 185.97 - 0.5 = 103.22. Span 2 has zero skews, so every crossing
    // sits on the span stations. Each arc length then scales with its radius, for example 140 x
    // 980 / 1000 = 137.20.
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
        "   2       5.730    30.000   -15.000      122.865      \t   0.000       -0.000",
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
    // The finished list is everything from the banner to the angle row of arc 3 in span 2, with
    // nothing after it.
    expected.insert(expected.end(), rest.begin(), rest.end());
    return expected;
}

TEST(CurveskewEnglish, CurveToTheRightWithElevationsWholeReport) {
    // Job{} confirms both groups at once, so this run sees the default answers only.
    const RunResult r = run_program(PROGRAM_curveskew, input(Job{}));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> expected = english_report_of_default_job();
    EXPECT_EQ(r.report_lines(), expected);
    EXPECT_EQ(r.report(), join_crlf(expected));  // CR LF everywhere, nothing after the last line
}

// One arc and one span keep the dialogue short.
TEST(CurveskewEnglish, ConsoleDialogueInOrder) {
    Job j;
    j.arcs = {990};
    j.spans = {{1200, 1300, 10, 10}};
    const RunResult r = run_program(PROGRAM_curveskew, input(j));
    EXPECT_EQ(r.status, 0);
    // The answers come through the pipe and do not appear in the captured console, so the prompts
    // run together with nothing between them.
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
    // The whole console must match, which pins both the wording and the order of every prompt.
    EXPECT_EQ(r.console, expected);
}

// Curve to the left in the English build, without elevations: the crossings
// of the inner arc lie behind the begin station and ahead of the end station
// (1188.18 and 1305.47), lengths and skew angles stay as on a curve to the
// right, and the chord angles take the minus forms.
TEST(CurveskewEnglish, CurveToTheLeftWithoutElevations) {
    Job j;
    j.curve_direction = 0;
    j.elevations_wanted = 0;
    j.arcs = {980};
    j.spans = {{1200, 1300, 30, -15}};
    const RunResult r = run_program(PROGRAM_curveskew, input(j));
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = r.report_lines();
    // In the summary, the curve line and the elevation line are followed straight by the radius
    // line, with no cross slopes or profile values between them.
    EXPECT_EQ(section(lines, "curve to the left ", 3),
              (std::vector<std::string>{"curve to the left ", " elevations won't be calculated.",
                                        "bridge center line radius          = 1000.0000 (ft.)"}));
    EXPECT_GE(
        find_line(
            lines,
            "   1      980.00    1188.18      0.00     1305.47       0.00    114.95   114.88"),
        0);
    // Same span as in the whole report. The centerline chord angle is 62.865 here, against 122.865
    // on a curve to the right.
    EXPECT_GE(find_line(lines, "   0       5.730    30.000   -15.000       62.865"), 0);
    // The last report line is the angle row of the last arc in the last span.
    EXPECT_EQ(lines.back(),
              "   1       6.721    30.677   -15.314       62.683      \t  23.173       20.721");
}

// n at group A, any other answer at group B: each group is asked again from
// its first prompt, the description is not, and the report holds the values of
// the last pass.
TEST(CurveskewEnglish, EachGroupIsAskedAgainUntilAnsweredYes) {
    // Every value of the wrong job differs from Job{}. A report equal to that of Job{} therefore
    // shows that nothing from the first passes survives.
    Job wrong;
    wrong.curve_direction = 0;
    wrong.elevations_wanted = 0;
    wrong.slope_left = 0.05;
    wrong.profile = {900, 90, 0, 0, 0, 0, 1400, 100, 100, 0, 0, 0, 0, 1900, 95};
    wrong.radius = 500;
    wrong.arcs = {400, 600, 700, 800};
    wrong.spans = {{100, 200, 5, 5}};
    const Job right;
    // n rejects group A and Y accepts it; x rejects group B and yes accepts it.
    const std::string in = right.description + "\n" + group_a(wrong) + "n\n" + group_a(right) +
                           "Y\n" + group_b(wrong) + "x\n" + group_b(right) + "yes\n";
    const RunResult r = run_program(PROGRAM_curveskew, in);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.report_lines(), english_report_of_default_job());

    auto count = [&](const std::string& text) {
        int n = 0;
        // Each search starts one character after the previous hit, so every occurrence in the
        // console is counted.
        for (std::size_t at = r.console.find(text); at != std::string::npos;
             at = r.console.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(" Description:  "), 1);
    EXPECT_EQ(count(" Enter 1 for curve to the right; 0 for curve to the left ?  "), 2);
    EXPECT_EQ(count(" Bridge center line radius (ft.) ?  "), 2);
    // Only the wrong pass has a fourth arc, so its prompt shows once.
    EXPECT_EQ(count("  Radius (ft.) for concentric arc No. 4 ?  "), 1);
    // Two confirmations per group: one rejected, one accepted.
    EXPECT_EQ(count(" Is data correct? (y or n)?  "), 4);
}

// Curve to the left in the metric build, elevations wanted, with a gap of 20
// at equality 1 (back 1100, ahead 1120): g1 = 10 / 480, so the elevations are
// 110 - (1500 - s) / 48 up to the PVC (103.750 at 1200, 105.833 at 1300,
// 107.917 at 1400) and 109.322 at 1530 on the curve; the PVC and PVT stay at
// 1400 and 1600. Each crossing lies on the other side of its span station than
// on a curve to the right; inner arcs take the left cross slope. The second
// length on the centerline arc 2 prints as -0.000, as in the English report.
TEST(CurveskewMetric, CurveToTheLeftWithElevationsWholeReport) {
    // Default arcs 980, 1000 and 1025 on R 1000, on a curve to the left.
    Job j;
    j.description = "Metric bridge";
    j.curve_direction = 0;
    j.profile = {1000, 100, 1100, 1120, 0, 0, 1500, 110, 200, 0, 0, 0, 0, 2000, 105};
    j.spans = {{1200, 1300, 30, -15}, {1400, 1530, 0, 0.0003}};
    const RunResult r = run_program(PROGRAM_curveskew_m, input(j));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    // Arc 1 is inner and on a curve to the left takes the left slope: 110 - 311.823 / 48 - 0.4 =
    // 103.104. Arc 3 is outer and takes the right slope: 110 - 285.975 / 48 - 0.75 = 103.292. The
    // metric build's curve-left heading reads "Concave curve geometry".
    const std::vector<std::string> expected = {
        "  **************************************************",
        "  *                                                *",
        "  *   CONCENTRIC CURVE SKEW BRIDGE GEOMETRY(J74)   *",
        "  *                (Metric Version)                *",
        "    *                                                *",
        "  **************************************************",
        "",
        "Project Description: Metric bridge",
        "",
        "",
        "",
        "****** INPUT SUMMARY ******",
        "",
        "Concave curve geometry ",
        "Elevations will be calculated.",
        "Cross slope---left of center line  =-0.02000",
        "Cross slope---right of center line =-0.03000",
        "1st grade control station          = 1000.0000 ",
        "1st grade control point elevation  =  100.0000 ",
        "Equality #1 back station           = 1100.0000 ",
        "Equality #1 ahead station          = 1120.0000 ",
        "Equality #2 back station           =    0.0000 ",
        "Equality #2 ahead station          =    0.0000 ",
        "2nd grade control station          = 1500.0000 ",
        "2nd grade control point elevation  =  110.0000 ",
        "Vertical curve length              =200.000  (m) ",
        "Equality #3 back station           =    0.0000 ",
        "Equality #3 ahead station          =    0.0000 ",
        "Equality #4 back station           =    0.0000 ",
        "Equality #4 ahead station          =    0.0000 ",
        "3rd grade control point station    = 2000.0000 ",
        "3rd grade control point elevation  =  105.0000 ",
        "Bridge center line radius          =  1000.000 (m)",
        "Number of concentric arc           =   3 ",
        "Number of spans                    =   2 ",
        "",
        "    Arc        Radius(m)",
        "----------------------------",
        "Centerline     1000.000",
        "     1          980.000",
        "     2         1000.000",
        "     3         1025.000",
        "",
        "Point       Station             Grade control   Vertical curve",
        "                             point elevation      length",
        "CG1        10+ 0.000                 100.000 ",
        "EQ1B       11+ 0.000 ",
        "EQ1A       11+20.000 ",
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
        "  Span      Beginning     End        Beginning            End ",
        " number      station     station     skew angle        skew angle",
        "                                      (degree)          (degree) ",
        "    1       12+ 0.000   13+ 0.000      30.0000          -15.0000",
        "",
        "    2       14+ 0.000   15+30.000       0.0000            0.0003",
        "",
        "****** RESULTS ******",
        "",
        "-------------- Span number  1 ---------------",
        " Curve   Radius  Pt. on 1st  Skew line  Pt. on 2nd  Skew line   Arc    Chord ",
        " number   (m)     station    elevation   station    elevation  length  length",
        "",
        "   0   1000.000   1200.000    103.750   1300.000     105.833   100.000    99.958",
        "   1    980.000   1188.177    103.104   1305.472     105.547   114.950   114.884",
        "   2   1000.000   1200.000    103.750   1300.000     105.833   100.000    99.958",
        "   3   1025.000   1214.025    103.292   1293.470     104.947    81.431    81.410",
        "",
        " Curve   Central  1st skew  2nd skew  Angle between    1st skew      2nd skew",
        " number   angle     angle     angle   1st skew line   line length   line length",
        "          (deg)     (deg)     (deg)   & chord (deg)  to centerline to centerline",
        "",
        "   0      5.730    30.000   -15.000       62.865",
        "   1      6.721    30.677   -15.314       62.683        23.173         20.721",
        "   2      5.730    30.000   -15.000       62.865         0.000         -0.000",
        "   3      4.552    29.196   -14.626       63.080        28.751         25.859",
        "-------------- Span number  2 ---------------",
        " Curve   Radius  Pt. on 1st  Skew line  Pt. on 2nd  Skew line   Arc    Chord ",
        " number   (m)     station    elevation   station    elevation  length  length",
        "",
        "   0   1000.000   1400.000    107.917   1530.000     109.322   130.000   129.908",
        "   1    980.000   1400.000    107.517   1530.000     108.922   127.400   127.310",
        "   2   1000.000   1400.000    107.917   1530.000     109.322   130.000   129.908",
        "   3   1025.000   1400.000    107.167   1530.000     108.572   133.250   133.156",
        "",
        " Curve   Central  1st skew  2nd skew  Angle between    1st skew      2nd skew",
        " number   angle     angle     angle   1st skew line   line length   line length",
        "          (deg)     (deg)     (deg)   & chord (deg)  to centerline to centerline",
        "",
        "   0      7.448     0.000     0.000       93.724",
        "   1      7.448     0.000     0.000       93.724        20.000         20.000",
        "   2      7.448     0.000     0.000       93.724         0.000          0.000",
        "   3      7.448     0.000     0.000       93.724        25.000         25.000",
    };
    // The comparison covers every line, from the banner down to the angle row of arc 3 in span 2.
    EXPECT_EQ(r.report_lines(), expected);
    EXPECT_EQ(r.report(), join_crlf(expected));
}

TEST(CurveskewMetric, ConsoleTextsOfTheMetricBuild) {
    // The metric prompts need no spans. A single arc brings out the arc-radius prompt exactly
    // once.
    Job j;
    j.arcs = {990};
    j.spans = {};
    const RunResult r = run_program(PROGRAM_curveskew_m, input(j));
    EXPECT_EQ(r.status, 0);
    // Adjacent prompts are searched as one string, which shows that nothing is printed between
    // them.
    for (const char* text :
         {"\n Conventric Curve Skew Bridge Geometry\n\n Project Description:  ",
          " Enter 1 if elevation wanted; 0 if not ?  Cross slope --- left of center line ?  ",
          " Vertical curve length(m) ?  ", " Bridge center line radius (m) ?  ",
          "  Radius (m) for concentric arc No. 1 ?  "}) {
        EXPECT_NE(r.console.find(text), std::string::npos) << text;
    }
}

// Elevations not wanted: no profile lines in the summary, the profile table all
// the same, and every elevation column zero. Curve to the right, so the
// crossings of span 1 lie where the English whole-report test has them.
TEST(CurveskewMetric, ElevationsNotWanted) {
    // Curve to the right without elevations, with the default arcs.
    Job j;
    j.elevations_wanted = 0;
    j.spans = {{1200, 1300, 30, -15}};
    const RunResult r = run_program(PROGRAM_curveskew_m, input(j));
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = r.report_lines();
    // The summary goes from the elevation line straight to the radius line, skipping the 17
    // cross-slope and profile values.
    EXPECT_EQ(section(lines, "Convex curve geometry ", 4),
              (std::vector<std::string>{"Convex curve geometry ", "Elevations won't be calculated.",
                                        "Bridge center line radius          =  1000.000 (m)",
                                        "Number of concentric arc           =   3 "}));
    // The profile table is still written, with the same CG2 row as in the runs with elevations.
    EXPECT_GE(find_line(lines, "CG2        15+ 0.000                 110.000       200.000"), 0);
    // The stations, arc lengths and chords match the English whole report to more decimals; only
    // the elevation columns differ, all zero.
    EXPECT_EQ(
        section(lines,
                " number   (m)     station    elevation   station    elevation  length  length", 6),
        (std::vector<std::string>{
            " number   (m)     station    elevation   station    elevation  length  length",
            "",
            "   0   1000.000   1200.000      0.000   1300.000       0.000   100.000    99.958",
            "   1    980.000   1211.823      0.000   1294.528       0.000    81.050    81.027",
            "   2   1000.000   1200.000      0.000   1300.000       0.000   100.000    99.958",
            "   3   1025.000   1185.975      0.000   1306.530       0.000   123.569   123.494",
        }));
}

// Skews of -0.0003 degrees: the centerline row and the arc rows print them as
// 0.000 without a sign. The outer arc 18.5 beyond the centerline is met 18.500
// along the skew line (the rounded supplement gave 35.590 here).
TEST(CurveskewMetric, TinySkewsPrintAsZeroAndKeepTheirLengths) {
    Job j;
    j.elevations_wanted = 0;
    j.arcs = {1018.5};
    // Both skews are -0.0003 degrees, on one arc 18.5 outside the centerline.
    j.spans = {{1000, 1100, -0.0003, -0.0003}};
    const RunResult r = run_program(PROGRAM_curveskew_m, input(j));
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = r.report_lines();
    // The span list prints each typed skew with four decimals and keeps its sign.
    EXPECT_GE(find_line(lines, "    1       10+ 0.000   11+ 0.000      -0.0003           -0.0003"),
              0);
    // With a near-zero skew, the crossings fall on the span stations. The arc length is 100 x
    // 1018.5 / 1000 = 101.850.
    EXPECT_GE(
        find_line(
            lines,
            "   1   1018.500   1000.000      0.000   1100.000       0.000   101.850   101.808"),
        0);
    EXPECT_GE(find_line(lines, "   0      5.730     0.000     0.000       92.864"), 0);
    // 18.500 is the radial distance 1018.5 - 1000 on both skew lines.
    EXPECT_GE(
        find_line(lines,
                  "   1      5.730     0.000     0.000       92.864        18.500         18.500"),
        0);
}

// R sin 45 deg = 707 exceeds the arc of 500: that skew line misses it, and the
// arc's figures print as not-a-number; the run goes on to the next arc.
TEST(CurveskewEnglish, ASkewLineThatMissesAnArcPrintsNan) {
    Job j;
    j.arcs = {500, 980};
    // Both skews are 45 degrees; arc 500 lies inside R 1000 and arc 980 just inside it.
    j.spans = {{1000, 1100, 45, 45}};
    const RunResult r = run_program(PROGRAM_curveskew, input(j));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = r.report_lines();
    // The miss stays within arc 1's rows. Arc 2 still gets all its figures, and the status stays
    // 0.
    EXPECT_EQ(
        section(lines,
                "   0     1000.00    1000.00    100.00     1100.00     102.00    100.00    99.96",
                3),
        (std::vector<std::string>{
            "   0     1000.00    1000.00    100.00     1100.00     102.00    100.00    99.96",
            "   1      500.00        nan       nan         nan        nan       nan      nan",
            "   2      980.00    1020.62     99.81     1120.62     101.81     98.00    97.96",
        }));
    EXPECT_EQ(section(lines, "   0       5.730    45.000    45.000      137.865", 3),
              (std::vector<std::string>{
                  "   0       5.730    45.000    45.000      137.865",
                  "   1         nan       nan       nan          nan      \t     nan          nan",
                  "   2       5.730    46.182    46.182      139.046      \t  28.579       28.579",
              }));
}

// Counts beyond the tables are refused as soon as they are typed: no entry of
// them is asked for, no report is written and an earlier one stays as it was.
TEST(CurveskewCounts, BeyondTheTablesTheRunEndsWithAMessage) {
    // Each case runs one build with a count one above its table.
    struct Case {
        const char* program;
        int arcs, spans;
        const char* message;
    };
    const Case cases[] = {
        {PROGRAM_curveskew, 21, 1, "Number of concentric arc is larger than the allowed(20)!"},
        {PROGRAM_curveskew_m, 21, 1, "Number of concentric arc is larger than the allowed(20)!"},
        {PROGRAM_curveskew, 1, 22, "Number of spans is larger than the allowed(21)!"},
        {PROGRAM_curveskew_m, 1, 22, "Number of spans is larger than the allowed(21)!"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder holding a known earlier report. An unchanged file shows
        // the report was never opened.
        const std::string folder = suite_test::make_scratch_folder();
        suite_test::write_file(folder + "/result.out", "earlier report\r\n");
        Job j;
        // After group A is confirmed, the answers are radius 1000 and the arc count. Only when the
        // arc count fits do one radius, 990, and the span count follow. Nothing past the refused
        // count is typed, and the final empty line answers the exit prompt.
        const std::string in =
            j.description + "\n" + group_a(j) + "y\n1000\n" + std::to_string(c.arcs) + "\n" +
            (c.arcs <= 20 ? "990\n" + std::to_string(c.spans) + "\n" : "") + "\n";
        const RunResult r = run_program(c.program, in, folder);
        // A refusal still ends with status 0.
        EXPECT_EQ(r.status, 0) << c.message;
        const std::string tail =
            std::string("ERROR: ") + c.message + "\n\n\n\n\nPress Enter key to exit ... ";
        ASSERT_GE(r.console.size(), tail.size());
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail);
        // The arc-radius prompt appears only when the arc count was accepted.
        EXPECT_EQ(r.console.find("for concentric arc No. 1 ?") != std::string::npos, c.arcs <= 20);
        // Whichever count is refused, no span entry is ever asked for.
        EXPECT_EQ(r.console.find(" Span number 1"), std::string::npos);
        EXPECT_EQ(r.report(), "earlier report\r\n");
    }
}

// The full tables: 20 arcs and 21 spans are taken and reported.
TEST(CurveskewCounts, TwentyArcsAndTwentyOneSpansFit) {
    Job j;
    j.elevations_wanted = 0;
    j.arcs.clear();
    // Arc radii run from 910 to 1100 in steps of 10, filling all 20 arc slots.
    for (int k = 1; k <= 20; ++k) {
        j.arcs.push_back(900 + 10 * k);  // 910 .. 1100
    }
    j.spans.clear();
    for (int s = 0; s < 21; ++s) {
        // Spans run from 1000-1100 to 3000-3100, each 100 long with zero skews, filling all 21
        // span slots.
        j.spans.push_back({1000.0 + 100 * s, 1100.0 + 100 * s, 0, 0});
    }
    const RunResult r = run_program(PROGRAM_curveskew, input(j));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = r.report_lines();
    EXPECT_GE(find_line(lines, "    20          1100.0000"), 0);
    EXPECT_GE(
        find_line(lines, "   21         30+ 0.000      31+ 0.000 \t      0.0000         0.0000"),
        0);
    // Later searches start at the last span's heading. Its angle rows look exactly like those of
    // every other span, so only this start ties them to span 21.
    const int last = find_line(lines, "-------------- span number  21 ---------------");
    ASSERT_GE(last, 0);
    // Skew 0: each crossing on the radial, 100 ft of centerline give 110 ft on arc 1100.
    EXPECT_GE(
        find_line(lines,
                  "  20     1100.00    3000.00      0.00     3100.00       0.00    110.00   109.95",
                  last),
        0);
    EXPECT_GE(
        find_line(lines,
                  "  20       5.730     0.000     0.000       92.865      \t 100.000      100.000",
                  last),
        0);
    // The final line is arc 20's angle row in span 21, so both tables were filled to their ends.
    EXPECT_EQ(lines.back(),
              "  20       5.730     0.000     0.000       92.865      \t 100.000      100.000");
}

// No arcs: the centerline rows alone. No spans: the report ends after the
// results heading.
TEST(CurveskewCounts, NoArcsAndNoSpans) {
    Job j;
    j.elevations_wanted = 0;
    // An empty arc list sends an arc count of 0.
    j.arcs.clear();
    j.spans = {{1200, 1300, 30, 30}};
    RunResult r = run_program(PROGRAM_curveskew, input(j));
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> lines = r.report_lines();
    // The arc list holds only the centerline row, followed by a blank line.
    EXPECT_EQ(
        section(lines, "    arc         radius(ft.)", 4),
        (std::vector<std::string>{"    arc         radius(ft.)", "----------------------------",
                                  "centerline      1000.0000", ""}));
    const int span = find_line(lines, "-------------- span number   1 ---------------");
    ASSERT_GE(span, 0);
    // From the span heading to the end of the report, only centerline rows appear.
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + span + 1, lines.end()),
        (std::vector<std::string>{
            " curve   radius   pt. on 1st skew line   pt. on 2nd skew line   arc     chord",
            " number   (ft)        sta.      Elev.      Sta.        Elev.   Length   length",
            "",
            "   0     1000.00    1200.00      0.00     1300.00       0.00    100.00    99.96",
            "",
            " curve   central  1st skew  2nd skew   angle between   1st skew      2nd skew",
            " number   angle     angle     angle    1st skew line    line length   line length",
            "          (deg)     (deg)     (deg)    & chord (deg)   to centerline to centerline",
            "",
            "   0       5.730    30.000    30.000      122.865",
        }));

    // The second run uses the metric build with a span count of 0, so nothing is written after the
    // results heading.
    j.spans.clear();
    r = run_program(PROGRAM_curveskew_m, input(j));
    EXPECT_EQ(r.status, 0);
    lines = r.report_lines();
    ASSERT_GE(lines.size(), 4u);
    // The report ends with the span list headings, the results heading and its blank line.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{
                  " number      station     station     skew angle        skew angle",
                  "                                      (degree)          (degree) ",
                  "****** RESULTS ******", ""}));
    // The summary still reports the span count as 0.
    EXPECT_GE(find_line(lines, "Number of spans                    =   0 "), 0);
}

}  // namespace
