// Drives both builds of the straight-roadway skewed bridge program through a
// pipe, one answer a line, and checks whole lines of the console and of
// "result.out".
//
// The expected figures were worked out by hand from the formulas (profile with
// CG1 1000/100, CG2 1500/110, L 200, CG3 2000/105: g1 = 0.02, g2 = -0.01,
// A = -0.00015, PVC 1400 / 108, PVT 1600 / 109, maximum distance
// sqrt(0.004 / 0.00015) = 5.164; metric CG1 300/50, CG2 450/53, L 120,
// CG3 600/51.5: g1 = 0.02, g2 = -0.01, A = -0.00025, PVC 390 / 51.8,
// PVT 510 / 52.4, maximum distance 4.000) and cross-checked with an
// independent calculation. A line at offset o begins at B - tan(skew) o and
// ends at E - tan(skew) o; its points add |o| times the cross slope of its
// side (left for o > 0, right otherwise).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::count_of;
using suite_test::run_program;
using suite_test::RunResult;

// The English build, handed to run_program. The count-check suite also compares a program against
// this string to choose the unit "ft" or "m" for the offset prompt.
const std::string kEnglish = PROGRAM_skewlines;
// The metric build. It takes answers in the same order, but its notes, title box and number
// formats differ, as the expected reports show.
const std::string kMetric = PROGRAM_skewlines_m;

// Group A of the worked example: cross slopes, then CG1, CG2, L, CG3.
const std::string kRoadway =
    "-0.02\n-0.03\n"
    "1000\n100\n1500\n110\n200\n2000\n105\n";

// Printed between the right cross slope prompt and the first grade prompt, so a repeated first
// group repeats these notes too. The console is compared byte for byte, so the text must match the
// program exactly.
const std::string kEnglishNotes =
    "\nNote: 1)Stations must be entered as numericals by droping plus (+) sign.\n"
    "        example: Sta. 51+28.50 may be typed as 5128.50.\n"
    "      2)No equilities are allowed in this program.\n\n";

// The English notes plus a third note on units. These too are compared byte for byte against the
// metric console.
const std::string kMetricNotes =
    "\nNote: 1)Stations must be entered as numericals by droping plus (+) sign.\n"
    "        example: Sta. 51+28.50 may be typed as 5128.50.\n"
    "      2)No equilities are allowed in this program.\n"
    "      3)Use meters for elevations and vertical vurve length.\n\n";

// The seven profile prompts, in the order kRoadway answers them. Prompts end without a newline and
// piped answers are not echoed, so on the console they follow one another directly, with the
// program's own spacing.
const std::string kGroupAPrompts =
    "1st grade control point station =  "
    "1st grade control point elevation =  "
    "2nd grade control point station = "
    "2nd grade control point elevation = "
    "Vertical curve length = "
    "3rd grade control point station = "
    "3rd grade control point elevation = ";

// Asked after the profile group and again after the lines-and-spans group. A run accepted on the
// first try therefore shows it twice.
const std::string kQuestion = "Is data correct?(y/n) ";

// Both cross slope prompts back to back. The repeat test needs this pair again after a "no"
// answer.
std::string slopes_prompts() {
    return "Cross slope -- left centerline = Cross slope -- right centerline = ";
}

// The four prompts of span j in entry order: begin station, begin skew, end station, end skew. For
// example, j = 2 gives "Station beginning of span 2 = ...". The metric test joins span_prompts(1)
// and span_prompts(2) for its two spans.
std::string span_prompts(int j) {
    const std::string n = std::to_string(j);
    return "Station beginning of span " + n + " = Skew angle at beginning of span " + n +
           " = Station end of span " + n + " = Skew angle at end of span " + n + " = ";
}

std::string offset_prompt(const char* unit, int k) {
    return std::string("Offset(") + unit + ") from C.L.(plus for left, minus for right) for line " +
           std::to_string(k) + " = ";
}

// The lines of the report from the heading line `first` on.
std::vector<std::string> from_line(const std::vector<std::string>& lines,
                                   const std::string& first) {
    // The index of the first line equal to first, negative when no line matches.
    const int at = suite_test::find_line(lines, first);
    // A missing heading yields an empty vector. The comparison against an expected block then
    // fails with a readable difference instead of building an iterator from a negative index.
    if (at < 0) {
        return {};
    }
    // Keeps the heading itself and everything after it, down to the trailing empty line that each
    // expected block ends with.
    return std::vector<std::string>(lines.begin() + at, lines.end());
}

const std::vector<std::string> kWorkedExampleReport = {
    "  ************************************************",
    "  *                                              *",
    "  *   STRAIGHT ROADWAY SKEWED BRIDGE GEOMETRY    *",
    "  *       AND ELEVATIONS ALONG LINES(Q20)        *",
    "    *                                              *",
    "  ************************************************",
    "",
    "Descriptions: Worked example",
    "",
    "",
    "INPUT SUMMARY:",
    "",
    "",
    "CROSS SLOPE:  left=-0.020000;   rigth=-0.030000",
    "",
    "Maximum distance between Elevation Points=   5.164 ft.(Calculated)",
    "(Chord length when max. offset is 0.0005')",
    "",
    "Point       Station                   Tan.    Vertical Curve",
    "                                   Elevation      length",
    "CG1        10+ 0.00                 100.000 ",
    "EQ1B        0+ 0.00 ",
    "EQ1A        0+ 0.00 ",
    "",
    "PVC        14+ 0.00(Calculated) ",
    "",
    "EQ2B        0+ 0.00 ",
    "EQ2A        0+ 0.00 ",
    "CG2        15+ 0.00                 110.000       200.000",
    "EQ3B        0+ 0.00 ",
    "EQ3A        0+ 0.00 ",
    "",
    "PVT        16+ 0.00(Calculated) ",
    "",
    "EQ4B        0+ 0.00 ",
    "EQ4A        0+ 0.00 ",
    "CG3        20+ 0.00                 105.000 ",
    "",
    "NOTE: Please check:",
    " 1) 1st Equality must be located between CG1 and PVC.",
    " 2) 2nd Equality must be located between PVC and CG2.",
    " 3) 3rd Equality must be located between CG2 and PVT.",
    " 4) 4th Equality must be located between PVT and CG3.",
    "",
    "                              SPAN 1 INPUT",
    "",
    "Beginning station of span          =   10+ 0.00",
    "Skew angle at the beginning station=      30.00 degree",
    "End station of span                =   11+ 0.00",
    "Skew angle at the end station      =      30.00 degree",
    "",
    "                              SPAN 1 OUTPUT",
    "",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment",
    "     0      0.00    100.00      1      10+ 0.00       100.000       25.00",
    "     0      0.00    100.00      2      10+25.00       100.500       25.00",
    "     0      0.00    100.00      3      10+50.00       101.000       25.00",
    "     0      0.00    100.00      4      10+75.00       101.500       25.00",
    "     0      0.00    100.00      5      11+ 0.00       102.000        0.00",
    "",
    "     1     10.00    100.00      1       9+94.23        99.685       25.00",
    "     1     10.00    100.00      2      10+19.23       100.185       25.00",
    "     1     10.00    100.00      3      10+44.23       100.685       25.00",
    "     1     10.00    100.00      4      10+69.23       101.185       25.00",
    "     1     10.00    100.00      5      10+94.23       101.685        0.00",
    "",
};
const std::vector<std::string> kMetricSpansReport = {
    "  ************************************************",
    "  *                                              *",
    "  *   STRAIGHT ROADWAY SKEWED BRIDGE GEOMETRY    *",
    "  *       AND ELEVATIONS ALONG LINES(Q20)        *",
    "  *             (metric version)                 *",
    "    *                                              *",
    "  ************************************************",
    "",
    "Descriptions: Metric spans",
    "",
    "",
    "****** INPUT SUMMARY ******",
    "",
    "",
    "CROSS SLOPE:  left=0.025000;   rigth=-0.020000",
    "",
    "Maximum distance between Elevation Points=   4.000 meters (Calculated)",
    "(Chord length when max. offset is 0.0005 meters )",
    "",
    "Point       Station                   Tan.    Vertical Curve",
    "                                   Elevation      length",
    "CG1        3+ 0.000                  50.000 ",
    "EQ1B       0+ 0.000 ",
    "EQ1A       0+ 0.000 ",
    "",
    "PVC        3+90.000(Calculated) ",
    "",
    "EQ2B       0+ 0.000 ",
    "EQ2A       0+ 0.000 ",
    "CG2        4+50.000                  53.000       120.000",
    "EQ3B       0+ 0.000 ",
    "EQ3A       0+ 0.000 ",
    "",
    "PVT        5+10.000(Calculated) ",
    "",
    "EQ4B       0+ 0.000 ",
    "EQ4A       0+ 0.000 ",
    "CG3        6+ 0.000                  51.500 ",
    "",
    "NOTE: Please check:",
    " 1) 1st Equality must be located between CG1 and PVC.",
    " 2) 2nd Equality must be located between PVC and CG2.",
    " 3) 3rd Equality must be located between CG2 and PVT.",
    " 4) 4th Equality must be located between PVT and CG3.",
    "",
    "                              SPAN 1 INPUT",
    "",
    "Beginning station of span          =   3+81.700",
    "Skew angle at the beginning station=     20.000 degree",
    "End station of span                =   4+33.300",
    "Skew angle at the end station      =    -15.000 degree",
    "",
    "                              SPAN 1 OUTPUT",
    "",
    " Line no.  Offset    Length   Pt. No.   Station       Elevation   Increment",
    "     0     0.000     51.60      1      3+81.700        51.634      10.320",
    "     0     0.000     51.60      2      3+92.020        51.840      10.320",
    "     0     0.000     51.60      3      4+ 2.340        52.028      10.320",
    "     0     0.000     51.60      4      4+12.660        52.189      10.320",
    "     0     0.000     51.60      5      4+22.980        52.324      10.320",
    "     0     0.000     51.60      6      4+33.300        52.432       0.000",
    "",
    "     1     7.500     56.34      1      3+78.970        51.767      11.268",
    "     1     7.500     56.34      2      3+90.238        51.992      11.268",
    "     1     7.500     56.34      3      4+ 1.506        52.201      11.268",
    "     1     7.500     56.34      4      4+12.774        52.378      11.268",
    "     1     7.500     56.34      5      4+24.042        52.523      11.268",
    "     1     7.500     56.34      6      4+35.310        52.637       0.000",
    "",
    "     2   -12.400     43.76      1      3+86.213        51.476       8.753",
    "     2   -12.400     43.76      2      3+94.966        51.648       8.753",
    "     2   -12.400     43.76      3      4+ 3.719        51.803       8.753",
    "     2   -12.400     43.76      4      4+12.472        51.938       8.753",
    "     2   -12.400     43.76      5      4+21.225        52.055       8.753",
    "     2   -12.400     43.76      6      4+29.977        52.152       0.000",
    "",
    "     3     0.000     51.60      1      3+81.700        51.634      10.320",
    "     3     0.000     51.60      2      3+92.020        51.840      10.320",
    "     3     0.000     51.60      3      4+ 2.340        52.028      10.320",
    "     3     0.000     51.60      4      4+12.660        52.189      10.320",
    "     3     0.000     51.60      5      4+22.980        52.324      10.320",
    "     3     0.000     51.60      6      4+33.300        52.432       0.000",
    "",
    "                              SPAN 2 INPUT",
    "",
    "Beginning station of span          =   4+33.300",
    "Skew angle at the beginning station=    -15.000 degree",
    "End station of span                =   5+21.900",
    "Skew angle at the end station      =     45.000 degree",
    "",
    "                              SPAN 2 OUTPUT",
    "",
    " Line no.  Offset    Length   Pt. No.   Station       Elevation   Increment",
    "     0     0.000     88.60      1      4+33.300        52.432      17.720",
    "     0     0.000     88.60      2      4+51.020        52.555      17.720",
    "     0     0.000     88.60      3      4+68.740        52.600      17.720",
    "     0     0.000     88.60      4      4+86.460        52.566      17.720",
    "     0     0.000     88.60      5      5+ 4.180        52.454      17.720",
    "     0     0.000     88.60      6      5+21.900        52.281       0.000",
    "",
    "     1     7.500     79.09      1      4+35.310        52.637      15.818",
    "     1     7.500     79.09      2      4+51.128        52.743      15.818",
    "     1     7.500     79.09      3      4+66.946        52.786      15.818",
    "     1     7.500     79.09      4      4+82.764        52.767      15.818",
    "     1     7.500     79.09      5      4+98.582        52.685      15.818",
    "     1     7.500     79.09      6      5+14.400        52.543       0.000",
    "",
    "     2   -12.400    104.32      1      4+29.977        52.152      20.865",
    "     2   -12.400    104.32      2      4+50.842        52.306      20.865",
    "     2   -12.400    104.32      3      4+71.706        52.352      20.865",
    "     2   -12.400    104.32      4      4+92.571        52.288      20.865",
    "     2   -12.400    104.32      5      5+13.435        52.118      20.865",
    "     2   -12.400    104.32      6      5+34.300        51.909       0.000",
    "",
    "     3     0.000     88.60      1      4+33.300        52.432      17.720",
    "     3     0.000     88.60      2      4+51.020        52.555      17.720",
    "     3     0.000     88.60      3      4+68.740        52.600      17.720",
    "     3     0.000     88.60      4      4+86.460        52.566      17.720",
    "     3     0.000     88.60      5      5+ 4.180        52.454      17.720",
    "     3     0.000     88.60      6      5+21.900        52.281       0.000",
    "",
};
const std::vector<std::string> kEnglishSpansReport = {
    "  ************************************************",
    "  *                                              *",
    "  *   STRAIGHT ROADWAY SKEWED BRIDGE GEOMETRY    *",
    "  *       AND ELEVATIONS ALONG LINES(Q20)        *",
    "    *                                              *",
    "  ************************************************",
    "",
    "Descriptions: English spans",
    "",
    "",
    "INPUT SUMMARY:",
    "",
    "",
    "CROSS SLOPE:  left=0.025000;   rigth=-0.020000",
    "",
    "Maximum distance between Elevation Points=   5.164 ft.(Calculated)",
    "(Chord length when max. offset is 0.0005')",
    "",
    "Point       Station                   Tan.    Vertical Curve",
    "                                   Elevation      length",
    "CG1        10+ 0.00                 100.000 ",
    "EQ1B        0+ 0.00 ",
    "EQ1A        0+ 0.00 ",
    "",
    "PVC        14+ 0.00(Calculated) ",
    "",
    "EQ2B        0+ 0.00 ",
    "EQ2A        0+ 0.00 ",
    "CG2        15+ 0.00                 110.000       200.000",
    "EQ3B        0+ 0.00 ",
    "EQ3A        0+ 0.00 ",
    "",
    "PVT        16+ 0.00(Calculated) ",
    "",
    "EQ4B        0+ 0.00 ",
    "EQ4A        0+ 0.00 ",
    "CG3        20+ 0.00                 105.000 ",
    "",
    "NOTE: Please check:",
    " 1) 1st Equality must be located between CG1 and PVC.",
    " 2) 2nd Equality must be located between PVC and CG2.",
    " 3) 3rd Equality must be located between CG2 and PVT.",
    " 4) 4th Equality must be located between PVT and CG3.",
    "",
    "                              SPAN 1 INPUT",
    "",
    "Beginning station of span          =   13+81.70",
    "Skew angle at the beginning station=      20.00 degree",
    "End station of span                =   14+53.30",
    "Skew angle at the end station      =     -15.00 degree",
    "",
    "                              SPAN 1 OUTPUT",
    "",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment",
    "     0      0.00     71.60      1      13+81.70       107.634       14.32",
    "     0      0.00     71.60      2      13+96.02       107.920       14.32",
    "     0      0.00     71.60      3      14+10.34       108.199       14.32",
    "     0      0.00     71.60      4      14+24.66       108.448       14.32",
    "     0      0.00     71.60      5      14+38.98       108.666       14.32",
    "     0      0.00     71.60      6      14+53.30       108.853        0.00",
    "",
    "     1      7.50     76.34      1      13+78.97       107.767       15.27",
    "     1      7.50     76.34      2      13+94.24       108.072       15.27",
    "     1      7.50     76.34      3      14+ 9.51       108.371       15.27",
    "     1      7.50     76.34      4      14+24.77       108.637       15.27",
    "     1      7.50     76.34      5      14+40.04       108.868       15.27",
    "     1      7.50     76.34      6      14+55.31       109.064        0.00",
    "",
    "     2    -12.40     63.76      1      13+86.21       107.476       12.75",
    "     2    -12.40     63.76      2      13+98.97       107.731       12.75",
    "     2    -12.40     63.76      3      14+11.72       107.976       12.75",
    "     2    -12.40     63.76      4      14+24.47       108.197       12.75",
    "     2    -12.40     63.76      5      14+37.22       108.393       12.75",
    "     2    -12.40     63.76      6      14+49.98       108.564        0.00",
    "",
    "     3      0.00     71.60      1      13+81.70       107.634       14.32",
    "     3      0.00     71.60      2      13+96.02       107.920       14.32",
    "     3      0.00     71.60      3      14+10.34       108.199       14.32",
    "     3      0.00     71.60      4      14+24.66       108.448       14.32",
    "     3      0.00     71.60      5      14+38.98       108.666       14.32",
    "     3      0.00     71.60      6      14+53.30       108.853        0.00",
    "",
    "                              SPAN 2 INPUT",
    "",
    "Beginning station of span          =   14+53.30",
    "Skew angle at the beginning station=     -15.00 degree",
    "End station of span                =   16+21.90",
    "Skew angle at the end station      =      45.00 degree",
    "",
    "                              SPAN 2 OUTPUT",
    "",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment",
    "     0      0.00    168.60      1      14+53.30       108.853       33.72",
    "     0      0.00    168.60      2      14+87.02       109.172       33.72",
    "     0      0.00    168.60      3      15+20.74       109.321       33.72",
    "     0      0.00    168.60      4      15+54.46       109.300       33.72",
    "     0      0.00    168.60      5      15+88.18       109.108       33.72",
    "     0      0.00    168.60      6      16+21.90       108.781        0.00",
    "",
    "     1      7.50    159.09      1      14+55.31       109.064       31.82",
    "     1      7.50    159.09      2      14+87.13       109.361       31.82",
    "     1      7.50    159.09      3      15+18.95       109.505       31.82",
    "     1      7.50    159.09      4      15+50.76       109.498       31.82",
    "     1      7.50    159.09      5      15+82.58       109.339       31.82",
    "     1      7.50    159.09      6      16+14.40       109.043        0.00",
    "",
    "     2    -12.40    184.32      1      14+49.98       108.564       36.86",
    "     2    -12.40    184.32      2      14+86.84       108.923       36.86",
    "     2    -12.40    184.32      3      15+23.71       109.078       36.86",
    "     2    -12.40    184.32      4      15+60.57       109.030       36.86",
    "     2    -12.40    184.32      5      15+97.44       108.777       36.86",
    "     2    -12.40    184.32      6      16+34.30       108.409        0.00",
    "",
    "     3      0.00    168.60      1      14+53.30       108.853       33.72",
    "     3      0.00    168.60      2      14+87.02       109.172       33.72",
    "     3      0.00    168.60      3      15+20.74       109.321       33.72",
    "     3      0.00    168.60      4      15+54.46       109.300       33.72",
    "     3      0.00    168.60      5      15+88.18       109.108       33.72",
    "     3      0.00    168.60      6      16+21.90       108.781        0.00",
    "",
};
const std::vector<std::string> kEndBeforeBeginSpan = {
    "                              SPAN 1 OUTPUT",
    "",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment",
    "     0      0.00     10.00      1      10+ 0.00       100.000        2.50",
    "     0      0.00     10.00      2      10+ 2.50       100.050        2.50",
    "     0      0.00     10.00      3      10+ 5.00       100.100        2.50",
    "     0      0.00     10.00      4      10+ 7.50       100.150        2.50",
    "     0      0.00     10.00      5      10+10.00       100.200        0.00",
    "",
    "     1     10.00     -7.32      5       9+92.68        99.654        0.00",
    "",
};
// With no middle points each line has two points, and the first point's increment is the whole
// length of 100.
const std::vector<std::string> kSecondTrySpan = {
    "                              SPAN 1 OUTPUT",
    "",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment",
    "     0      0.00    100.00      1      10+ 0.00       100.000      100.00",
    "     0      0.00    100.00      2      11+ 0.00       102.000        0.00",
    "",
    "     1     10.00    100.00      1       9+94.23        99.685      100.00",
    "     1     10.00    100.00      2      10+94.23       101.685        0.00",
    "",
};
const std::vector<std::string> kSkew90Span = {
    "                              SPAN 1 OUTPUT",
    "",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment",
    "     0      0.00    100.00      1      10+ 0.00       100.000      100.00",
    "     0      0.00    100.00      2      11+ 0.00       102.000        0.00",
    "",
    "     1      1.00    -22273405333.95      2    -222734043+-33.95       -445468006.699        "
    "0.00",
    "",
    "     2    -10.00    222734054439.54      1      10+ 0.00        99.700     222734054439.54",
    "     2    -10.00    222734054439.54      2    2147483647+ 0.00       -2227340429.695        "
    "0.00",
    "",
};

// The worked example: one line 10 ft left, three middle points, one span from
// 10+00 to 11+00 skewed 30 degrees at both ends. Line 1 begins 5.77 before
// the span (tan 30 x 10) and lies 10 x 0.02 = 0.2 below the grade.
TEST(SkewlinesEnglish, WorkedExampleOneSpan) {
    // After the description and kRoadway come: y, 1 line at offset 10, 3 middle points, 1 span
    // from 1000 skew 30 to 1100 skew 30, then y.
    const std::string input =
        "Worked example\n" + kRoadway + "y\n" + "1\n10\n3\n1\n1000\n30\n1100\n30\ny\n";
    // The result carries what the tests read: timed_out, status, the console text and the report
    // accessors.
    const RunResult r = run_program(kEnglish, input);
    // Stops here if the run did not finish, so no output of an unfinished run is compared.
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    // The whole console is compared. One offset prompt appears because one line was typed, and one
    // set of span prompts for one span.
    EXPECT_EQ(r.console,
              "Project Descriptions : " + slopes_prompts() + kEnglishNotes + kGroupAPrompts +
                  kQuestion +
                  "Number of lines in addition to centerline = " + offset_prompt("ft", 1) +
                  "Number of middle points in addition to both ends = "
                  "Number of spans = " +
                  span_prompts(1) + kQuestion);
    EXPECT_EQ(r.report_lines(), kWorkedExampleReport);
    // Every line end of the report is CR LF.
    const std::string report = r.report();
    // Each "\r\n" holds one "\n", so the two counts are equal only if no newline in the report
    // lacks a carriage return before it.
    EXPECT_EQ(count_of(report, "\n"), count_of(report, "\r\n"));
}

// Two spans through the vertical curve, lines to the left (left slope), to the
// right (right slope) and on the centerline (right slope, times zero).
TEST(SkewlinesEnglish, SeveralSpansAndOffsetsOnBothSides) {
    // Left slope +0.025 and right slope -0.02. Three lines at 7.5, -12.4 and 0, then 4 middle
    // points. Span 1 runs from 1381.7 skew 20 to 1453.3 skew -15, and span 2 from 1453.3 skew -15
    // to 1621.9 skew 45.
    const std::string input =
        "English spans\n0.025\n-0.02\n1000\n100\n1500\n110\n200\n2000\n105\ny\n"
        "3\n7.5\n-12.4\n0\n4\n2\n"
        "1381.7\n20\n1453.3\n-15\n1453.3\n-15\n1621.9\n45\ny\n";
    const RunResult r = run_program(kEnglish, input);
    EXPECT_EQ(r.status, 0);
    // Only the report is compared here; the console for the same answers is checked in the metric
    // twin.
    EXPECT_EQ(r.report_lines(), kEnglishSpansReport);
}

TEST(SkewlinesMetric, SeveralSpansAndOffsetsOnBothSides) {
    // The English answers with the profile and stations scaled down to the metric roadway of the
    // header. Span 1 runs from 381.7 to 433.3 and span 2 from 433.3 to 521.9.
    const std::string input =
        "Metric spans\n0.025\n-0.02\n300\n50\n450\n53\n120\n600\n51.5\ny\n"
        "3\n7.5\n-12.4\n0\n4\n2\n"
        "381.7\n20\n433.3\n-15\n433.3\n-15\n521.9\n45\ny\n";
    const RunResult r = run_program(kMetric, input);
    EXPECT_EQ(r.status, 0);
    // Three offset prompts for three lines and two sets of span prompts for two spans, followed by
    // a single question.
    EXPECT_EQ(r.console, "Project Descriptions : " + slopes_prompts() + kMetricNotes +
                             kGroupAPrompts + kQuestion +
                             "Number of lines in addition to centerline = " +
                             offset_prompt("m", 1) + offset_prompt("m", 2) + offset_prompt("m", 3) +
                             "Number of middle points in addition to both ends = "
                             "Number of spans = " +
                             span_prompts(1) + span_prompts(2) + kQuestion);
    EXPECT_EQ(r.report_lines(), kMetricSpansReport);
}

// The end skew of 60 degrees brings line 1's end (1010 - 17.32 = 992.68)
// before its begin (1000): only its last point is written, with the negative
// length and the increment 0.
TEST(SkewlinesEnglish, LineEndingBeforeItsBeginWritesOnlyItsLastPoint) {
    const std::string input =
        "End before begin\n" + kRoadway + "y\n" + "1\n10\n3\n1\n1000\n0\n1010\n60\ny\n";
    const RunResult r = run_program(kEnglish, input);
    EXPECT_EQ(r.status, 0);
    // Compared from the output heading on, since the input summary is the one the worked example
    // already checks.
    EXPECT_EQ(from_line(r.report_lines(), "                              SPAN 1 OUTPUT"),
              kEndBeforeBeginSpan);
}

// 20 lines and 1000 middle points: 1002 points on each of the 21 lines, all
// written; line 20 keeps the offset typed for it (10.00). The centerline's
// increment is 1002 / 1001; point 501 lies at 1500.4995 on the curve after
// CG2 (108 + 0.02 x - 0.000075 x^2 with x = 100.4995 gives 109.252).
TEST(SkewlinesEnglish, LargestPointAndLineCounts) {
    // Twenty lines, the most the count check accepts.
    std::string input = "Largest\n" + kRoadway + "y\n20\n";
    for (int k = 1; k <= 20; ++k) {
        input += std::to_string(k * 0.5) + "\n";
    }
    // 1000 middle points, the most accepted, then one span from 1000 skew 10 to 2002 skew -10,
    // then y.
    input += "1000\n1\n1000\n10\n2002\n-10\ny\n";
    const RunResult r = run_program(kEnglish, input);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> rows =
        from_line(r.report_lines(),
                  " line no.  Offset    Length   pt. No.   Station       Elevation   Increment");
    ASSERT_EQ(rows.size(), 1u + 21u * 1003u);
    // The increment 1002 / 1001 = 1.000999 prints as 1.00. Point 1 sits at 10+00 with the CG1
    // elevation.
    EXPECT_EQ(rows[1],
              "     0      0.00    1002.00      1      10+ 0.00       100.000        1.00");
    EXPECT_EQ(rows[501],
              "     0      0.00    1002.00    501      15+ 0.50       109.252        1.00");
    // Point 1001 lies at 1000 + 1000 x 1.000999 = 2000.999, past PVT 1600 on the -0.01 grade: 109
    // - 0.01 x 400.999 = 104.990.
    EXPECT_EQ(rows[1001],
              "     0      0.00    1002.00    1001      20+ 1.00       104.990        1.00");
    // The end at 2002 has elevation 109 - 4.02 = 104.980 and increment 0.
    EXPECT_EQ(rows[1002],
              "     0      0.00    1002.00    1002      20+ 2.00       104.980        0.00");
    // A blank row separates one line's rows from the next line's.
    EXPECT_EQ(rows[1003], "");
    // Line 20 begins tan 10 x 10 = 1.76 before 10+00 and ends as far after 20+02.
    EXPECT_EQ(rows[20 * 1003 + 1],
              "    20     10.00    1005.53      1       9+98.24        99.765        1.00");
    EXPECT_EQ(rows[21 * 1003 - 1],
              "    20     10.00    1005.53    1002      20+ 3.76       104.762        0.00");
    EXPECT_EQ(rows.back(), "");
    // Rows are counted by their line-number prefix: five spaces before one digit, four before two,
    // then a space. For example, k = 7 gives "     7 " and k = 10 gives "    10 ". Heading and
    // blank rows never match.
    for (int k = 0; k <= 20; ++k) {
        const std::string label = (k < 10 ? "     " : "    ") + std::to_string(k) + " ";
        int written = 0;
        for (const std::string& row : rows) {
            written += row.compare(0, label.size(), label) == 0 ? 1 : 0;
        }
        // Puts the line number into the failure message.
        EXPECT_EQ(written, 1002) << "line " << k;
    }
}

// A skew of 90 degrees (with pi to ten decimals, tan is about 2.2e10) moves
// a line's end by some 2e10 to 2e11 ft: the run stays defined and the
// hundreds of a station beyond the range of int print as its largest value.
TEST(SkewlinesEnglish, SkewOfNinetyDegreesStaysDefined) {
    // Two lines at offsets 1 and -10, no middle points, and one span from 1000 skew 0 to 1100 skew
    // 90.
    const std::string input =
        "Skew 90\n" + kRoadway + "y\n" + "2\n1\n-10\n0\n1\n1000\n0\n1100\n90\ny\n";
    const RunResult r = run_program(kEnglish, input);
    // The run ends with status 0 even though the values are enormous.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(from_line(r.report_lines(), "                              SPAN 1 OUTPUT"),
              kSkew90Span);
}

// Answers at the two confirmations: "x" asks the question alone again, an
// answer line beginning with n repeats its group (the rest of that line is
// dropped), the description is asked once, and the values typed last count.
TEST(SkewlinesEnglish, NoAtEachGroupAsksThatGroupAgain) {
    // The first profile group uses throwaway values, then "x" (neither y nor n), then "no thanks",
    // which starts with n. Next comes kRoadway, accepted with "Y" in upper case. The second group
    // (2 lines, 2 middle points) is refused with "n", and the worked-example group with 0 middle
    // points is accepted with "yes".
    const std::string input = std::string("First try\n") + "0.5\n0.5\n1\n2\n3\n4\n5\n6\n7\n" +
                              "x\n" + "no thanks\n" + kRoadway + "Y\n" +
                              "2\n5\n-5\n2\n1\n1000\n0\n1100\n0\n" + "n\n" +
                              "1\n10\n0\n1\n1000\n30\n1100\n30\n" + "yes\n";
    const RunResult r = run_program(kEnglish, input);
    EXPECT_EQ(r.status, 0);
    // The description is asked once, even though the first group is asked twice.
    EXPECT_EQ(count_of(r.console, "Project Descriptions : "), 1);
    // The question appears twice in a row after "x". Then come the profile group again with its
    // notes, the question, a second group with two offset prompts, the question, the second group
    // again with one offset prompt, and the last question.
    EXPECT_EQ(r.console,
              "Project Descriptions : " + slopes_prompts() + kEnglishNotes + kGroupAPrompts +
                  kQuestion + kQuestion + slopes_prompts() + kEnglishNotes + kGroupAPrompts +
                  kQuestion + "Number of lines in addition to centerline = " +
                  offset_prompt("ft", 1) + offset_prompt("ft", 2) +
                  "Number of middle points in addition to both ends = Number of spans = " +
                  span_prompts(1) + kQuestion +
                  "Number of lines in addition to centerline = " + offset_prompt("ft", 1) +
                  "Number of middle points in addition to both ends = Number of spans = " +
                  span_prompts(1) + kQuestion);

    const std::vector<std::string> lines = r.report_lines();
    // Guards the row indexing below.
    ASSERT_GT(lines.size(), 45u);
    // Rows 0 to 6 of the English report hold the title box and a blank, so the description is row
    // 7.
    EXPECT_EQ(lines[7], "Descriptions: First try");
    // From the input summary to the profile notes, as in the worked example.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 44),
              std::vector<std::string>(kWorkedExampleReport.begin() + 8,
                                       kWorkedExampleReport.begin() + 44));
    // No middle points: point 1 carries the whole length as its increment.
    EXPECT_EQ(from_line(lines, "                              SPAN 1 OUTPUT"), kSecondTrySpan);
}

// Equal grades (0.02 on both sides of CG2) make the rate of grade change zero:
// the maximum distance is infinite and the curve is the straight grade, so
// 15+50 lies at 100 + 0.02 x 550 = 111.000.
TEST(SkewlinesEnglish, EqualGradesGiveAnInfiniteMaximumDistance) {
    // Slopes 0 and 0. Both grades are (110 - 100) / 500 = (120 - 110) / 500 = 0.02. No lines, 1
    // middle point, and one span from 1450 to 1650 without skew.
    const std::string input =
        "Equal grades\n0\n0\n1000\n100\n1500\n110\n200\n2000\n120\ny\n"
        "0\n1\n1\n1450\n0\n1650\n0\ny\n";
    const RunResult r = run_program(kEnglish, input);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = r.report_lines();
    // Only the presence of this line is checked.
    EXPECT_GE(suite_test::find_line(
                  lines, "Maximum distance between Elevation Points=     inf ft.(Calculated)"),
              0);
    // Centerline only: three points over 200 with increment 100. With zero cross slopes each
    // elevation is the grade alone, so 14+50 gives 100 + 0.02 x 450 = 109.000.
    EXPECT_EQ(
        from_line(lines,
                  " line no.  Offset    Length   pt. No.   Station       Elevation   Increment"),
        (std::vector<std::string>{
            " line no.  Offset    Length   pt. No.   Station       Elevation   Increment",
            "     0      0.00    200.00      1      14+50.00       109.000      100.00",
            "     0      0.00    200.00      2      15+50.00       111.000      100.00",
            "     0      0.00    200.00      3      16+50.00       113.000        0.00", ""}));
}

// The description field holds 80 characters in the English build and 96 in
// the metric one, line end and terminator included: a line of 90 characters
// keeps 78 of them in the English report and all of them in the metric one.
TEST(SkewlinesBothBuilds, DescriptionFieldSizes) {
    // 90 characters: longer than the English field holds and shorter than the metric one.
    const std::string description(90, 'd');
    // No lines, no middle points and one span, so only the description's length matters.
    const std::string input = description + "\n" + kRoadway + "y\n0\n0\n1\n1000\n0\n1100\n0\ny\n";
    const RunResult english = run_program(kEnglish, input);
    const RunResult metric = run_program(kMetric, input);
    ASSERT_GT(english.report_lines().size(), 7u);
    ASSERT_GT(metric.report_lines().size(), 7u);
    // 80 minus the line end and terminator leaves 78 characters.
    EXPECT_EQ(english.report_lines()[7], "Descriptions: " + description.substr(0, 78));
    // The metric title box has an extra "(metric version)" row, which moves the description down
    // to row 8.
    EXPECT_EQ(metric.report_lines()[8], "Descriptions: " + description);
}

// The three count checks, in their order, after the dialogue has asked for
// every offset and span the counts name: the message through the error exit,
// exit status 0, and an empty "result.out" in place of any earlier one.
struct CountCase {
    // Used as the test name suffix, so it holds only letters.
    const char* name;
    // The typed line count; the input gives line k the offset k, for k from 1 to this count.
    int lines;
    int middle_points;
    // Each span gets the same four answers, from 1000 skew 0 to 1100 skew 0.
    int spans;
    // The expected text after "ERROR: ", trailing space included.
    const char* message;
};

// A parameterized fixture with no state of its own; each case runs both builds.
class SkewlinesCountCheck : public ::testing::TestWithParam<CountCase> {};

TEST_P(SkewlinesCountCheck, EndsWithTheCountsMessageAndAnEmptyReport) {
    const CountCase& c = GetParam();
    for (const std::string& program : {kEnglish, kMetric}) {
        // After the roadway come the line count, one offset per line, the middle points, the span
        // count and four answers per span. A negative count makes the loops add nothing.
        std::string input = "Counts\n" + kRoadway + "y\n" + std::to_string(c.lines) + "\n";
        for (int k = 1; k <= c.lines; ++k) {
            input += std::to_string(k) + "\n";
        }
        input += std::to_string(c.middle_points) + "\n" + std::to_string(c.spans) + "\n";
        for (int j = 1; j <= c.spans; ++j) {
            input += "1000\n0\n1100\n0\n";
        }
        // "y" confirms the group, and the empty line answers the final "Press Enter key to exit"
        // prompt.
        input += "y\n\n";
        const std::string folder = suite_test::make_scratch_folder();
        // A stale result.out placed in a fresh folder shows that the run replaces it with an empty
        // file rather than leaving it as it was.
        suite_test::write_file(folder + "/result.out", "earlier report\r\n");
        const RunResult r = run_program(program, input, folder);
        ASSERT_FALSE(r.timed_out) << program;
        EXPECT_EQ(r.status, 0) << program;
        // The console must end with the question, the message, five newlines and the exit prompt,
        // with nothing after them.
        const std::string tail =
            kQuestion + "ERROR: " + c.message + "\n\n\n\n\nPress Enter key to exit ... ";
        // Checked first because, with a shorter console, the unsigned start position would wrap
        // and substr would throw std::out_of_range.
        ASSERT_GE(r.console.size(), tail.size()) << program;
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail) << program;
        // Every offset and every span was asked for before the check.
        const char* unit = program == kEnglish ? "ft" : "m";
        // The dialogue asks for as many offsets as the typed count, and none for a negative count.
        EXPECT_EQ(count_of(r.console, std::string("Offset(") + unit + ")"),
                  c.lines > 0 ? c.lines : 0)
            << program;
        EXPECT_EQ(count_of(r.console, "Station beginning of span "), c.spans > 0 ? c.spans : 0)
            << program;
        // The file exists after the run, and it is empty.
        EXPECT_TRUE(r.has_report()) << program;
        EXPECT_EQ(r.report(), "") << program;
    }
}

const char* const kSpanMessage = "Number of span is out of range: 1-20 ";
const char* const kLineMessage = "Number of line is out of range: 0-20 ";
const char* const kPointMessage = "Number of point in a line is out of range: 0-1000 ";

// One case just outside each end of each range, plus three cases with several bad counts. These
// show the order of the checks: spans, then lines, then points. The last argument builds each test
// name from the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkewlinesCountCheck,
    ::testing::Values(CountCase{"NoSpan", 1, 3, 0, kSpanMessage},
                      CountCase{"TwentyOneSpans", 1, 3, 21, kSpanMessage},
                      CountCase{"NegativeSpans", 1, 3, -2, kSpanMessage},
                      CountCase{"NegativeLines", -1, 3, 1, kLineMessage},
                      CountCase{"TwentyOneLines", 21, 3, 1, kLineMessage},
                      CountCase{"NegativePoints", 1, -1, 1, kPointMessage},
                      CountCase{"ThousandAndOnePoints", 1, 1001, 1, kPointMessage},
                      // The first failing check decides.
                      CountCase{"SpansBeforeLines", 25, 1001, 23, kSpanMessage},
                      CountCase{"LinesBeforePoints", 25, 1001, 20, kLineMessage},
                      CountCase{"PointsLast", 20, 1001, 20, kPointMessage}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
