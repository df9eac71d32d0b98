// Drives clgrade and clgrade-m through a pipe and checks the console and
// "result.out" line by line. Expected figures are worked out by hand from the
// profile formulas; the comments give the working.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::find_line;
using suite_test::join_crlf;
using suite_test::run_program;
using suite_test::RunResult;

// The 15 profile answers in prompt order: S1 E1 B1 A1 B2 A2 S2 E2 L B3 A3 B4 A4 S3 E3.
// CG1 1000 / 100, CG2 1500 / 110, L 200, CG3 2000 / 105: g1 = 0.02, g2 = -0.01,
// A = -0.00015, PVC 1400 (108), PVT 1600 (109).
const char* const kBase = "1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\n";
// The same with CG3 at 100: g2 = -0.02, A = -0.0002.
const char* const kSteeper = "1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n100\n";
// EQ1 a gap 1100 -> 1120, EQ4 an overlap 1720 -> 1700:
// g1 = 10 / 480, g2 = -5 / 520, EPVT = 105 + 420 * 5 / 520 = 109.0384615.
const char* const kEqualities =
    "1000\n100\n1100\n1120\n0\n0\n1500\n110\n200\n0\n0\n1720\n1700\n2000\n105\n";

// The first group: description, offset answer, slopes ("" when no offset),
// profile, the maximum offset option ("" for the metric build), confirmation.
std::string first_group(const std::string& description, const std::string& slopes,
                        const std::string& profile, const std::string& option,
                        const std::string& confirm = "y") {
    // The description takes a line of its own, so whatever comes next is read as the answer to the
    // offset question. An empty slopes argument is how callers ask for a run without an offset.
    std::string s = description + "\n";
    // With no slopes the offset question is answered no. No slope prompts follow, so the profile
    // answers come straight after.
    if (slopes.empty()) {
        s += "n\n";
    } else {
        // A yes must be followed by the left and then the right cross slope. Callers pass both
        // already newline-terminated, for example "-0.02\n-0.03\n", so nothing is added between
        // them.
        s += "y\n" + slopes;
    }
    // The profile string already carries all 15 answers in prompt order, each ending in a newline.
    s += profile;
    // The metric dialogue never asks the maximum offset question, so metric callers pass "" and no
    // line is written. An extra line here would shift every later answer by one prompt.
    if (!option.empty()) {
        s += option + "\n";
    }
    // The confirmation closes the group. "y" goes on to the output requests. "n" makes the program
    // ask for a new description, which is why repeated-pass cases concatenate two groups.
    return s + confirm + "\n";
}

// Builds a yes to the incremental question, then the start, end and increment stations. The offset
// line is appended only when given, because the offset prompt appears only after a yes to the
// offset question. For example, ("1100", "1130", "10", "-10") gives "y\n1100\n1130\n10\n-10\n".
std::string incremental(const std::string& start, const std::string& end, const std::string& step,
                        const std::string& offset = "") {
    return "y\n" + start + "\n" + end + "\n" + step + "\n" + (offset.empty() ? "" : offset + "\n");
}

// Builds a no to the incremental question and one station, with an optional offset on the same
// terms as in incremental. Callers end every run with a station of 0, which closes the output
// requests.
std::string single(const std::string& station, const std::string& offset = "") {
    return "n\n" + station + "\n" + (offset.empty() ? "" : offset + "\n");
}

// The English report opens with these lines and a blank one, and they are compared verbatim. The
// metric whole-report case spells out its own banner because it carries title lines this vector
// lacks.
const std::vector<std::string> kEnglishBanner = {
    "  ****************************************************",
    "  *                                                  *",
    "    *                                                  *",
    "  ****************************************************",
    "",
};

// These are the equality checks the report prints after the input table. Both builds print the
// same block, so the English and metric whole-report cases both splice in this vector.
const std::vector<std::string> kReportNotes = {
    "NOTE: Please check:",
    " 1) 1st Equality must be located between CG1 and PVC.",
    " 2) 2nd Equality must be located between PVC and CG2.",
    " 3) 3rd Equality must be located between CG2 and PVT.",
    " 4) 4th Equality must be located between PVT and CG3.",
    " 5) If no equality exists, equality station is zero.",
    "",
};

// Takes the left vector by value, appends b to that copy and returns it. This lets an expected
// report be built as banner + table + notes + results without touching the named constants.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lines of the report that start with "Pt".
std::vector<std::string> point_rows(const RunResult& r) {
    std::vector<std::string> rows;
    for (const auto& l : r.report_lines()) {
        // rfind with position 0 tests only whether the line begins with "Pt". Header lines such as
        // "Point  Station" start with "Po" and are skipped, while "Pt   5Ahead" rows are kept.
        if (l.rfind("Pt", 0) == 0) {
            rows.push_back(l);
        }
    }
    return rows;
}

// Without an offset the English report prints "OFFSET=0" and no cross-slope line, and every offset
// column reads 0.00. Equalities answered 0 still get EQ rows showing 0+ 0.00.
TEST(ClgradeEnglish, WholeReportWithoutEqualitiesOrOffset) {
    // Points 1200 to 1800 by 100 take in the PVC, CG2 and the PVT:
    // 1200: 100 + 0.02 * 200 = 104; 1300: 106; 1400 (PVC): 108;
    // 1500 (CG2): 108 + 0.02 * 100 - 0.5 * 0.00015 * 100^2 = 109.25;
    // 1600 (PVT): 109; 1700: 109 - 0.01 * 100 = 108; 1800: 107.
    // Maximum distance sqrt(0.004 / 0.00015) = 5.164.
    const RunResult r =
        run_program(PROGRAM_clgrade, first_group("Grade test", "", kBase, "1") +
                                         incremental("1200", "1800", "100") + single("0"));
    // The console is streamed on failure, so a dialogue that stopped early shows the prompt at
    // which the input ran out.
    ASSERT_EQ(r.status, 0) << r.console;
    // The whole result.out is compared after join_crlf, so any change in spacing, blank lines or
    // line ends of the report fails here.
    const std::vector<std::string> expected =
        kEnglishBanner +
        std::vector<std::string>{
            "PROJECT DESCRIPTION: Grade test",
            "",
            "",
            "INPUT SUMMARY:",
            "",
            "OFFSET=0",
            "",
            "",
            "Point       Station                   Tan.    Vertical Curve",
            "                                   Elevation      length",
            "CG1        10+ 0.00                 100.000 ",
            "EQ1B        0+ 0.00 ",
            "EQ1A        0+ 0.00 ",
            "",
            "PVC        14+ 0.00(calculated) ",
            "",
            "EQ2B        0+ 0.00 ",
            "EQ2A        0+ 0.00 ",
            "CG2        15+ 0.00                 110.000       200.000",
            "EQ3B        0+ 0.00 ",
            "EQ3A        0+ 0.00 ",
            "",
            "PVT        16+ 0.00(calculated) ",
            "",
            "EQ4B        0+ 0.00 ",
            "EQ4A        0+ 0.00 ",
            "CG3        20+ 0.00                 105.000 ",
            "",
        } +
        kReportNotes +
        std::vector<std::string>{
            "PROGRAM RESULTS:",
            "",
            "Maximum distance between Elevation Points=   5.164 ft.",
            "(Chord length when max. offset is 0.0005')",
            "",
            "Point       Station      Offset       Grade   ",
            "                                    Elevation ",
            "Pt   1     12+ 0.00        0.00     104.000",
            "Pt   2     13+ 0.00        0.00     106.000",
            "Pt   3     14+ 0.00        0.00     108.000",
            "Pt   4     15+ 0.00        0.00     109.250",
            "Pt   5     16+ 0.00        0.00     109.000",
            "Pt   6     17+ 0.00        0.00     108.000",
            "Pt   7     18+ 0.00        0.00     107.000",
            "",
        };
    EXPECT_EQ(r.report(), join_crlf(expected));
}

// The prompts print no newline and the piped answers are not echoed, so each prompt runs straight
// into the next output. The echo can therefore be matched as one contiguous block.
TEST(ClgradeEnglish, ConsoleEchoesTheTableBeforeTheConfirmation) {
    const RunResult r =
        run_program(PROGRAM_clgrade,
                    first_group("Echo", "-0.02\n-0.03\n", kEqualities, "1") + single("0", "0"));
    ASSERT_EQ(r.status, 0) << r.console;
    // In the English echo no offset line appears between the maximum offset prompt and the slope
    // echo. The metric echo checked in WholeReportWithOffset does print one. The EQ1 gap shows as
    // 11+ 0.00 then 11+20.00, and the EQ4 overlap as 17+20.00 then 17+ 0.00.
    const std::string echo =
        "Max offset (0 for 0.005', 1 for 0.0005') = "
        " Left cross slope = -0.020000; Right cross slope = -0.030000\n"
        "Point       Station                   Tan.    Vertical Curve\n"
        "                                   Elevation      length\n"
        "CG1        10+ 0.00                 100.000 \n"
        "EQ1B       11+ 0.00 \n"
        "EQ1A       11+20.00 \n"
        "PVC        14+ 0.00(calculated) \n"
        "EQ2B        0+ 0.00 \n"
        "EQ2A        0+ 0.00 \n"
        "CG2        15+ 0.00                 110.000       200.000\n"
        "EQ3B        0+ 0.00 \n"
        "EQ3A        0+ 0.00 \n"
        "PVT        16+ 0.00(calculated) \n"
        "EQ4B       17+20.00 \n"
        "EQ4A       17+ 0.00 \n"
        "CG3        20+ 0.00                 105.000 \n"
        "Please check: 1) 1st Equality must be located between CG1 and PVC.\n"
        "              2) 2nd Equality must be located between PVC and CG2.\n"
        "              3) 3rd Equality must be located between CG2 and PVT.\n"
        "              4) 4th Equality must be located between PVT and CG3.\n"
        "              5) If no equality exists, equality station is zero.\n"
        "Is data correct?(y/n) Is station output incremental? (y/n) "
        "Output station =(enter 0 if no more elevations needed)"
        "Offset = (plus(+) if right, minus(-) if left of centerline) ";
    EXPECT_NE(r.console.find(echo), std::string::npos) << r.console;
    // rfind with position 0 returns 0 only when the console begins with this text. That pins the
    // description, offset and two slope prompts, then the notes and a blank line, with two spaces
    // after the first station prompt's "=".
    EXPECT_EQ(r.console.rfind("Project Descriptions: Is the offset used? (y/n) "
                              "Cross slope -- left centerline = "
                              "Cross slope -- right centerline = "
                              "Note: (1)  Station must be entered as numericals by droping plus "
                              "(+) sign.\n"
                              "           example: Sta. 51+28.50 may be typed as 5128.50.\n"
                              "      (2)  If there is no equality station, input zero.\n\n"
                              "1st grade control point station =  ",
                              0),
              0u)
        << r.console;
}

// Output stations in the gap of EQ1 and the overlap of EQ4, left and right of
// the centerline (left slope -0.02, right -0.03).
//   1100, offset -10: 100 + 100 / 48 - 0.2 = 101.8833
//   1110: in the gap, missing
//   1120: 100 + (120 - 20) / 48 - 0.2 = 101.8833
//   1130: 100 + 110 / 48 - 0.2 = 102.0917
//   1710, offset +10: back 109.0384615 - 110 * 5 / 520 - 0.3 = 107.6808,
//                     ahead 109.0384615 - 130 * 5 / 520 - 0.3 = 107.4885
TEST(ClgradeEnglish, GapAndOverlapWithOffsetsBothSides) {
    // Offset -10 lies left of the centerline and takes the left slope, 10 * -0.02 = -0.2. Offset
    // +10 takes the right slope, 10 * -0.03 = -0.3.
    const RunResult r =
        run_program(PROGRAM_clgrade, first_group("Equalities", "-0.02\n-0.03\n", kEqualities, "1") +
                                         incremental("1100", "1130", "10", "-10") +
                                         single("1710", "10") + single("0", "0"));
    ASSERT_EQ(r.status, 0) << r.console;
    const auto lines = r.report_lines();
    // With an offset the English report prints this cross-slope line and no "OFFSET=0" line, which
    // the next check confirms.
    EXPECT_GE(find_line(lines,
                        "CROSS SLOPE(\"-\" if downward from centerline): "
                        "left=-0.020000; right=-0.030000"),
              0);
    EXPECT_EQ(find_line(lines, "OFFSET=0"), -1);
    // g1 = 10 / 480, g2 = -5 / 520, A = (g2 - g1) / 200: sqrt(0.004 / |A|) = 5.126
    EXPECT_GE(find_line(lines, "Maximum distance between Elevation Points=   5.126 ft."), 0);
    // The gap station 1110 keeps its point number, but its row prints the missing-station text
    // instead of offset and elevation. The overlap station 1710 lies on both sides of EQ4, so it
    // gets a second "Ahead" row under the same number, 5. The closing single 0 adds no row.
    EXPECT_EQ(point_rows(r), (std::vector<std::string>{
                                 "Pt   1     11+ 0.00      -10.00     101.883",
                                 "Pt   2     11+10.00  This station doesn't exist!",
                                 "Pt   3     11+20.00      -10.00     101.883",
                                 "Pt   4     11+30.00      -10.00     102.092",
                                 "Pt   5     17+10.00       10.00     107.681",
                                 "Pt   5Ahead                         107.488",
                             }));
}

// The metric rows carry the same figures as the English ones. Stations and offsets print with
// three decimals, and the station field starts one column earlier. The range stops at 1120, so the
// overlap station becomes point 4 and its ahead row repeats that number.
TEST(ClgradeMetric, GapAndOverlapRows) {
    const RunResult r = run_program(
        PROGRAM_clgrade_m, first_group("Equalities", "-0.02\n-0.03\n", kEqualities, "") +
                               incremental("1100", "1120", "10", "-10") + single("1710", "10") +
                               single("0", "0"));
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(point_rows(r), (std::vector<std::string>{
                                 "Pt   1    11+ 0.000     -10.000     101.883",
                                 "Pt   2    11+10.000  This station doesn't exist!",
                                 "Pt   3    11+20.000     -10.000     101.883",
                                 "Pt   4    17+10.000      10.000     107.681",
                                 "Pt   4Ahead                         107.488",
                             }));
}

// The metric banner carries a title line and a version line that kEnglishBanner lacks. The
// headings use ****** markers, and the distance is given in meters.
TEST(ClgradeMetric, WholeReportWithOffset) {
    // Left slope -0.02: 1200 at -10 gives 104 - 0.2; 1300 106 - 0.2; 1400 108 - 0.2.
    // The closing request is incremental with offset 3, so the summary shows
    // that request's increment and offset.
    const RunResult r =
        run_program(PROGRAM_clgrade_m, first_group("Metric bridge", "-0.02\n-0.03\n", kBase, "") +
                                           incremental("1200", "1400", "100", "-10") +
                                           incremental("0", "0", "5", "3"));
    ASSERT_EQ(r.status, 0) << r.console;
    // The metric summary adds the output option line and the offset side. This report also keeps
    // "Vertical curve" and "elevation" in lower case, while the console table capitalises them.
    const std::vector<std::string> expected =
        std::vector<std::string>{
            "  ****************************************************",
            "  *                                                  *",
            "  *        BRIDGE CENTERLINE GRADE PROGRAM(R8)       *",
            "  *                 (metric version)                 *",
            "    *                                                  *",
            "  ****************************************************",
            "",
            "PROJECT DESCRIPTION: Metric bridge",
            "",
            "",
            "****** INPUT SUMMARY ******",
            "",
            "OUTPUT OPTION: incremental output(increment=    5.00)",
            "OFFSET=   3.00(on the right side of centerline)",
            "CROSS SLOPE(\"-\" if downward from centerline): left=-0.020000; right=-0.030000",
            "",
            "",
            "Point       Station                   Tan.    Vertical curve",
            "                                   elevation      length",
            "CG1       10+ 0.000                 100.000 ",
            "EQ1B       0+ 0.000 ",
            "EQ1A       0+ 0.000 ",
            "",
            "PVC       14+ 0.000(calculated) ",
            "",
            "EQ2B       0+ 0.000 ",
            "EQ2A       0+ 0.000 ",
            "CG2       15+ 0.000                 110.000       200.000",
            "EQ3B       0+ 0.000 ",
            "EQ3A       0+ 0.000 ",
            "",
            "PVT       16+ 0.000(calculated) ",
            "",
            "EQ4B       0+ 0.000 ",
            "EQ4A       0+ 0.000 ",
            "CG3       20+ 0.000                 105.000 ",
            "",
        } +
        kReportNotes +
        std::vector<std::string>{
            "****** PROGRAM RESULTS ******",
            "",
            "Maximum distance between Elevation Points=   5.164 meters ",
            "(Chord length when max. offset is 0.0005 meters)",
            "",
            "Point       Station      Offset       Grade   ",
            "                                    elevation ",
            "Pt   1    12+ 0.000     -10.000     103.800",
            "Pt   2    13+ 0.000     -10.000     105.800",
            "Pt   3    14+ 0.000     -10.000     107.800",
            "",
        };
    EXPECT_EQ(r.report(), join_crlf(expected));
    // The metric echo shows the offset (still 0) and the slopes, then the table
    // without the empty lines.
    EXPECT_NE(r.console.find("      (3)  Use meter for elevations and verticalcurve length.\n\n"
                             "1st grade control point station =  "),
              std::string::npos);
    // In the metric build the last profile prompt is followed by a space and a newline, then the
    // offset echo. Its slope echo has two spaces before "Right", which the English echo does not.
    EXPECT_NE(r.console.find("3rd grade control point elevation =  \nOffset = 0.000000 \n"
                             " Left cross slope = -0.020000;  Right cross slope = -0.030000\n"
                             "Point       Station                   Tan.    Vertical Curve\n"),
              std::string::npos)
        << r.console;
    // PVT followed directly by EQ4B shows that the console table drops the blank lines the report
    // keeps.
    EXPECT_NE(r.console.find("PVT       16+ 0.000(calculated) \nEQ4B"), std::string::npos);
    // The metric dialogue never prints the maximum offset prompt.
    EXPECT_EQ(r.console.find("Max offset"), std::string::npos);
}

// The metric single-station prompt has a space before the parenthesis that the English prompt
// lacks. The report states the single-station option and prints "OFFSET=0" when no offset was
// used.
TEST(ClgradeMetric, SingleStationOptionAndNoOffset) {
    const RunResult r = run_program(PROGRAM_clgrade_m,
                                    first_group("M", "", kBase, "") + single("1300") + single("0"));
    ASSERT_EQ(r.status, 0) << r.console;
    const auto lines = r.report_lines();
    const int heading = find_line(lines, "****** INPUT SUMMARY ******");
    ASSERT_GE(heading, 0);
    // heading + 2 skips the blank line after the summary heading. The option line comes first and
    // the offset line directly after it.
    EXPECT_EQ(lines[heading + 2], "OUTPUT OPTION: single station output");
    EXPECT_EQ(lines[heading + 3], "OFFSET=0");
    EXPECT_NE(r.console.find("Is station output incremental? (y/n) "
                             "Output station = (enter 0 if no more elevations needed)"),
              std::string::npos);
    // 1300 is on the first tangent: 100 + 0.02 * 300 = 106, printed with three decimals as every
    // metric elevation here is.
    EXPECT_EQ(point_rows(r),
              (std::vector<std::string>{"Pt   1    13+ 0.000       0.000     106.000"}));
}

// The maximum distance belongs to the profile typed last; an invalid option
// keeps the distance from before (0 when there was none) and prints elevations
// with three decimals.
struct DistanceCase {
    // It becomes the instance suffix through the name generator and is all that PrintTo shows, so
    // each name must be a unique identifier made of letters, digits or underscores.
    const char* name;
    // One or two first groups. The test itself appends the 1500 request and the closing 0.
    std::string groups;
    // The padded figure and unit exactly as they follow the '=', for example "   5.164 ft.".
    const char* distance;
    // The note names 0.005' only when option 0 was accepted on the last pass. Every other case
    // here, including the invalid answers, names 0.0005'.
    const char* chord_note;
    // Option 0 prints the elevation with two decimals. Every other answer in these cases,
    // including 2 and 9, prints three.
    const char* row;  // station 1500
    // Set when the console must show the invalid-option message, and cleared when that message
    // must be absent.
    bool option_error;
};

// Without this overload gtest would print a failing parameter as raw bytes, since DistanceCase has
// no stream operator. It sits in the same namespace as the struct so argument-dependent lookup
// finds it.
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class ClgradeMaxOffset : public ::testing::TestWithParam<DistanceCase> {};

// Every figure is located from the "PROGRAM RESULTS:" heading: the distance two lines below it and
// the chord note three lines below.
TEST_P(ClgradeMaxOffset, DistanceNoteAndDecimals) {
    const DistanceCase& c = GetParam();
    // Only the 1500 request yields a row, so point_rows must return exactly the one row given in
    // the case.
    const RunResult r = run_program(PROGRAM_clgrade, c.groups + single("1500") + single("0"));
    ASSERT_EQ(r.status, 0) << r.console;
    const auto lines = r.report_lines();
    const int at = find_line(lines, "PROGRAM RESULTS:");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[at + 2],
              std::string("Maximum distance between Elevation Points=") + c.distance);
    EXPECT_EQ(lines[at + 3], c.chord_note);
    EXPECT_EQ(point_rows(r), std::vector<std::string>{c.row});
    // Comparing the found flag with option_error checks both ways: the message appears when it is
    // expected and is absent otherwise.
    EXPECT_EQ(r.console.find("Max offset (0 for 0.005', 1 for 0.0005') = "
                             "Error!, Invalid value for max offset!\n") != std::string::npos,
              c.option_error);
}

// Option 0 puts 0.04 under the root and option 1 puts 0.004, so on the same profile the distances
// differ by sqrt(10): 16.330 against 5.164. On the steeper profile option 0 gives sqrt(0.04 /
// 0.0002) = 14.142. An invalid first answer leaves 0.000 because no distance existed before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClgradeMaxOffset,
    ::testing::Values(
        // sqrt(0.04 / 0.00015) = 16.330; 1500 is 109.25
        DistanceCase{"OptionZero", first_group("D", "", kBase, "0"), "  16.330 ft.",
                     "(Chord length when max. offset is 0.005')",
                     "Pt   1     15+ 0.00        0.00      109.25", false},
        DistanceCase{"OptionOne", first_group("D", "", kBase, "1"), "   5.164 ft.",
                     "(Chord length when max. offset is 0.0005')",
                     "Pt   1     15+ 0.00        0.00     109.250", false},
        DistanceCase{"InvalidOptionFirstPass", first_group("D", "", kBase, "2"), "   0.000 ft.",
                     "(Chord length when max. offset is 0.0005')",
                     "Pt   1     15+ 0.00        0.00     109.250", true},
        // Second pass on the steeper profile: sqrt(0.004 / 0.0002) = 4.472, not
        // the 5.164 of the first pass. 1500: 108 + 2 - 0.5 * 0.0002 * 100^2 = 109.
        DistanceCase{"RepeatedPassUsesNewProfile",
                     first_group("D", "", kBase, "1", "n") + first_group("D", "", kSteeper, "1"),
                     "   4.472 ft.", "(Chord length when max. offset is 0.0005')",
                     "Pt   1     15+ 0.00        0.00     109.000", false},
        DistanceCase{"RepeatedPassOptionZero",
                     first_group("D", "", kBase, "1", "n") + first_group("D", "", kSteeper, "0"),
                     "  14.142 ft.", "(Chord length when max. offset is 0.005')",
                     "Pt   1     15+ 0.00        0.00      109.00", false},
        // An invalid option on the second pass keeps the first pass's 16.330.
        DistanceCase{"InvalidOptionKeepsEarlierDistance",
                     first_group("D", "", kBase, "0", "n") + first_group("D", "", kSteeper, "9"),
                     "  16.330 ft.", "(Chord length when max. offset is 0.0005')",
                     "Pt   1     15+ 0.00        0.00     109.000", true}),
    [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

// The end 199.99995 still lets 200 be stored, 0.00005 past it. Station 100 extends the first
// tangent backward past CG1: 100 + 0.02 * (100 - 1000) = 82.
TEST(ClgradeEnglish, OutputRequestsAndTheClosingStation) {
    // 100 to 200 by 50 includes its end; 300 to 250 stores its start only;
    // 0 to 500 by 100 closes the output: 0 to 400 are reported, 500 is not.
    // First tangent: 100 + 0.02 (s - 1000).
    const RunResult r = run_program(
        PROGRAM_clgrade, first_group("R", "", kBase, "1") + incremental("100", "199.99995", "50") +
                             incremental("300", "250", "10") + incremental("0", "500", "100"));
    ASSERT_EQ(r.status, 0) << r.console;
    // Point numbers run on across requests: 300 is point 4, and the closing request starting at 0
    // continues from point 5.
    EXPECT_EQ(point_rows(r), (std::vector<std::string>{
                                 "Pt   1      1+ 0.00        0.00      82.000",
                                 "Pt   2      1+50.00        0.00      83.000",
                                 "Pt   3      2+ 0.00        0.00      84.000",
                                 "Pt   4      3+ 0.00        0.00      86.000",
                                 "Pt   5      0+ 0.00        0.00      80.000",
                                 "Pt   6      1+ 0.00        0.00      82.000",
                                 "Pt   7      2+ 0.00        0.00      84.000",
                                 "Pt   8      3+ 0.00        0.00      86.000",
                                 "Pt   9      4+ 0.00        0.00      88.000",
                             }));
}

// A closing 0 given as the only request is still listed as point 1, at 100 + 0.02 * (0 - 1000) =
// 80.
TEST(ClgradeEnglish, FirstStationZeroStillListsPointOne) {
    const RunResult r =
        run_program(PROGRAM_clgrade, first_group("Z", "", kBase, "1") + single("0"));
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(point_rows(r),
              (std::vector<std::string>{"Pt   1      0+ 0.00        0.00      80.000"}));
}

TEST(ClgradeEnglish, StationBeyondTheRangeOfIntPrintsTheHeldHundreds) {
    // 1e12 / 100 does not fit an int: the hundreds are held at 2147483647, and
    // the remainder left over (1e12 - 214748364700) exceeds 99.995, so it
    // prints as 0 without a further carry. The elevation is 109 - 0.01 (1e12 - 1600).
    const RunResult r = run_program(
        PROGRAM_clgrade, first_group("Big", "", kBase, "1") + single("1e12") + single("0"));
    ASSERT_EQ(r.status, 0) << r.console;
    // Neither the held hundreds nor the ten-digit negative elevation is cut to the usual column
    // width. Each field widens and pushes the rest of the row right.
    EXPECT_EQ(
        point_rows(r),
        (std::vector<std::string>{"Pt   1   2147483647+ 0.00        0.00    -9999999875.000"}));
}

TEST(ClgradeLimit, TwoThousandStoredPointsAreAccepted) {
    // 1999 points from 1 to 1999 and the closing station make 2000 stored.
    // 1999 lies on the second tangent: 109 - 0.01 * 399 = 105.01.
    const RunResult r =
        run_program(PROGRAM_clgrade, first_group("Limit", "", kBase, "1") +
                                         incremental("1", "1999", "1") + single("0"));
    ASSERT_EQ(r.status, 0) << r.console;
    const auto rows = point_rows(r);
    // The closing 0 counts toward the 2000 stored points without a row of its own, so exactly 1999
    // rows remain.
    ASSERT_EQ(rows.size(), 1999u);
    // 1999 = 100 * 19 + 99, so it prints as 19+99.00. The four-digit point number fills the spaces
    // that pad "Pt   1".
    EXPECT_EQ(rows.back(), "Pt 1999     19+99.00        0.00     105.010");
}

// Each build runs in its own scratch folder that already holds a result.out. A request for 5000
// points must be refused before any report is written, leaving that file byte for byte as it was.
TEST(ClgradeLimit, PointTwoThousandAndOneEndsTheRunAndKeepsTheEarlierReport) {
    for (const char* program : {PROGRAM_clgrade, PROGRAM_clgrade_m}) {
        const std::string folder = suite_test::make_scratch_folder();
        suite_test::write_file(folder + "/result.out", "earlier report\r\n");
        const bool english = std::string(program) == PROGRAM_clgrade;
        const RunResult r = run_program(program,
                                        first_group("Limit", "", kBase, english ? "1" : "") +
                                            incremental("1", "5000", "1") + "\n",
                                        folder);
        // The refusal still exits with status 0, and timed_out catches a run that hangs instead.
        EXPECT_EQ(r.status, 0) << program;
        EXPECT_FALSE(r.timed_out);
        // The error follows the increment prompt directly, so the request is refused as soon as
        // its increment is read. Blank lines and the exit prompt close the console.
        const std::string tail =
            "Output station increment = ERROR: Error:  Total number of station output is larger "
            "than the allowed(2000)!\n\n\n\n\nPress Enter key to exit ... ";
        ASSERT_GE(r.console.size(), tail.size());
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail) << program;
        EXPECT_EQ(suite_test::read_file(folder + "/result.out"), "earlier report\r\n") << program;
    }
}

TEST(ClgradeEnglish, NoAtTheConfirmationAsksAgainWithAShorterDescription) {
    const RunResult r = run_program(
        PROGRAM_clgrade,
        first_group("A much longer first description", "-0.02\n-0.03\n", kBase, "1", "n") +
            first_group("Short", "", kBase, "1") + single("0"));
    ASSERT_EQ(r.status, 0) << r.console;
    const auto lines = r.report_lines();
    EXPECT_GE(find_line(lines, "PROJECT DESCRIPTION: Short"), 0);
    // The second pass answered no to the offset: the slopes are gone.
    EXPECT_GE(find_line(lines, "OFFSET=0"), 0);
    // After a no, the description prompt follows the confirmation prompt on the same console line.
    const std::string again = "Is data correct?(y/n) Project Descriptions: ";
    EXPECT_NE(r.console.find(again), std::string::npos);
}

TEST(ClgradeEnglish, InvalidOffsetAnswerGoesBackToTheDescription) {
    // "x" at the offset question; then an empty line; then "Second" and a yes.
    const RunResult r =
        run_program(PROGRAM_clgrade, "First\nx\nBlank\n\n" +
                                         first_group("Second", "-0.02\n-0.03\n", kBase, "1") +
                                         single("0", "0"));
    ASSERT_EQ(r.status, 0) << r.console;
    // An empty offset answer is rejected just as "x" is. Each one returns to the description
    // prompt, so three prompts appear before the slopes, and the third description, "Second", is
    // the one reported.
    EXPECT_EQ(r.console.rfind("Project Descriptions: Is the offset used? (y/n) "
                              "Project Descriptions: Is the offset used? (y/n) "
                              "Project Descriptions: Is the offset used? (y/n) Cross slope",
                              0),
              0u)
        << r.console;
    EXPECT_GE(find_line(r.report_lines(), "PROJECT DESCRIPTION: Second"), 0);
}

// The whole console of a run, prompt by prompt, in each build: an invalid
// offset answer, a pass with cross slopes (English: an invalid maximum offset
// option) that is answered "x" and then "N" at the confirmation, a pass without
// offset answered "y", an invalid incremental answer, an incremental and the
// closing single request. Capital answers count as yes and no.
TEST(ClgradeBothBuilds, WholeDialogueTranscript) {
    // No prompt ends in a newline and answers are not echoed. The expected console is therefore
    // these prompt texts concatenated, with a newline only where the program prints one.
    const std::string profile_prompts =
        "1st grade control point station =  "
        "1st grade control point elevation =  "
        "Equality #1 back station(This station must be before P.V.C.) = "
        "Equality #1 ahead station(This station must be before P.V.C.) = "
        "Equality #2 back station(This station must be between P.V.C. and CG2) = "
        "Equality #2 ahead station(This station must be between P.V.C. and CG2) = "
        "2nd grade control point station = "
        "2nd grade control point elevation = "
        "Vertical curve length = "
        "Equality #3 back station(This station must be between CG2 and P.V.T.) = "
        "Equality #3 ahead station(This station must be between CG2 and P.V.T.) = "
        "Equality #4 back station(This station must be between P.V.T and CG3) = "
        "Equality #4 ahead station(This station must be between P.V.T and CG3) = "
        "3rd grade control point station = "
        "3rd grade control point elevation = ";
    // The metric build prints these two notes plus a third. Both are followed by a blank line
    // before the first profile prompt.
    const std::string notes =
        "Note: (1)  Station must be entered as numericals by droping plus (+) sign.\n"
        "           example: Sta. 51+28.50 may be typed as 5128.50.\n"
        "      (2)  If there is no equality station, input zero.\n";
    const std::string checks =
        "Please check: 1) 1st Equality must be located between CG1 and PVC.\n"
        "              2) 2nd Equality must be located between PVC and CG2.\n"
        "              3) 3rd Equality must be located between CG2 and PVT.\n"
        "              4) 4th Equality must be located between PVT and CG3.\n"
        "              5) If no equality exists, equality station is zero.\n";
    // The console table drops the report's blank lines around PVC and PVT. Its header reads
    // "Vertical Curve" and "Elevation" in both builds.
    const std::string english_table =
        "Point       Station                   Tan.    Vertical Curve\n"
        "                                   Elevation      length\n"
        "CG1        10+ 0.00                 100.000 \n"
        "EQ1B        0+ 0.00 \n"
        "EQ1A        0+ 0.00 \n"
        "PVC        14+ 0.00(calculated) \n"
        "EQ2B        0+ 0.00 \n"
        "EQ2A        0+ 0.00 \n"
        "CG2        15+ 0.00                 110.000       200.000\n"
        "EQ3B        0+ 0.00 \n"
        "EQ3A        0+ 0.00 \n"
        "PVT        16+ 0.00(calculated) \n"
        "EQ4B        0+ 0.00 \n"
        "EQ4A        0+ 0.00 \n"
        "CG3        20+ 0.00                 105.000 \n";
    // Metric stations print with three decimals, and the point column is one space narrower than
    // the English one.
    const std::string metric_table =
        "Point       Station                   Tan.    Vertical Curve\n"
        "                                   Elevation      length\n"
        "CG1       10+ 0.000                 100.000 \n"
        "EQ1B       0+ 0.000 \n"
        "EQ1A       0+ 0.000 \n"
        "PVC       14+ 0.000(calculated) \n"
        "EQ2B       0+ 0.000 \n"
        "EQ2A       0+ 0.000 \n"
        "CG2       15+ 0.000                 110.000       200.000\n"
        "EQ3B       0+ 0.000 \n"
        "EQ3A       0+ 0.000 \n"
        "PVT       16+ 0.000(calculated) \n"
        "EQ4B       0+ 0.000 \n"
        "EQ4A       0+ 0.000 \n"
        "CG3       20+ 0.000                 105.000 \n";
    const std::string start = "Project Descriptions: Is the offset used? (y/n) ";
    const std::string slopes =
        "Cross slope -- left centerline = Cross slope -- right centerline = ";
    const std::string confirm = "Is data correct?(y/n) ";
    const std::string incremental_question = "Is station output incremental? (y/n) ";
    const std::string run_prompts =
        "Beginning output station = Ending output station = Output station increment = ";

    for (const bool english : {true, false}) {
        const std::string option = english ? "7\n" : "";
        // Trace: "q" is an invalid offset answer, so "Second" is the next description and "Y" says
        // yes. Then come the slopes, the profile and, in English, the invalid option 7. At the
        // confirmation "x" is rejected and "N" starts over with "Third", a no to the offset, the
        // profile and, in English, option 0. Then "y" confirms, "z" is rejected, and "Y" leads to
        // 100, 200, 50 before "N" and the closing 0.
        const std::string input = "First\nq\nSecond\nY\n-0.02\n-0.03\n" + std::string(kBase) +
                                  option + "x\nN\nThird\nN\n" + kBase + (english ? "0\n" : "") +
                                  "y\nz\nY\n100\n200\n50\nN\n0\n";
        // The start appears twice because "q" sent the dialogue back to the description before
        // "Second" was answered yes.
        std::string expected = start + start + slopes;
        if (english) {
            // The invalid option 7 prints its error and the dialogue carries on to the slope echo.
            // The confirmation appears twice, once for "x" and once for "N". On the second pass
            // option 0 is accepted and the no-offset pass prints no slope echo.
            expected +=
                notes + "\n" + profile_prompts +
                "Max offset (0 for 0.005', 1 for 0.0005') = "
                "Error!, Invalid value for max offset!\n"
                " Left cross slope = -0.020000; Right cross slope = -0.030000\n" +
                english_table + checks + confirm + confirm + start + notes + "\n" +
                profile_prompts + "Max offset (0 for 0.005', 1 for 0.0005') = " + english_table +
                checks + confirm + incremental_question + incremental_question + run_prompts +
                incremental_question + "Output station =(enter 0 if no more elevations needed)";
        } else {
            const std::string metric_notes =
                notes + "      (3)  Use meter for elevations and verticalcurve length.\n\n";
            // The metric offset and slope echo appears only on the first pass, the one answered
            // yes. After the no-offset pass the table follows the profile prompts directly.
            expected += metric_notes + profile_prompts +
                        " \nOffset = 0.000000 \n"
                        " Left cross slope = -0.020000;  Right cross slope = -0.030000\n" +
                        metric_table + checks + confirm + confirm + start + metric_notes +
                        profile_prompts + metric_table + checks + confirm + incremental_question +
                        incremental_question + run_prompts + incremental_question +
                        "Output station = (enter 0 if no more elevations needed)";
        }
        const RunResult r = run_program(english ? PROGRAM_clgrade : PROGRAM_clgrade_m, input);
        ASSERT_EQ(r.status, 0) << r.console;
        // The whole console is compared, so any prompt added, dropped or reworded in either build
        // fails here.
        EXPECT_EQ(r.console, expected) << (english ? "clgrade" : "clgrade-m");
        // The second pass had no offset: first tangent, offset 0.
        const std::vector<std::string> rows =
            english ? std::vector<std::string>{"Pt   1      1+ 0.00        0.00       82.00",
                                               "Pt   2      1+50.00        0.00       83.00",
                                               "Pt   3      2+ 0.00        0.00       84.00"}
                    : std::vector<std::string>{"Pt   1     1+ 0.000       0.000      82.000",
                                               "Pt   2     1+50.000       0.000      83.000",
                                               "Pt   3     2+ 0.000       0.000      84.000"};
        EXPECT_EQ(point_rows(r), rows);
        // The report takes the description of the confirmed pass, not either earlier one.
        EXPECT_GE(find_line(r.report_lines(), "PROJECT DESCRIPTION: Third"), 0);
    }
}

// "maybe" is neither yes nor no, so only the incremental question is repeated before the single
// request goes on. 1300 gives 100 + 0.02 * 300 = 106.
TEST(ClgradeEnglish, InvalidIncrementalAnswerAsksOnlyThatQuestionAgain) {
    const RunResult r = run_program(PROGRAM_clgrade, first_group("Q", "", kBase, "1") + "maybe\n" +
                                                         single("1300") + single("0"));
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NE(r.console.find("Is data correct?(y/n) Is station output incremental? (y/n) "
                             "Is station output incremental? (y/n) Output station =("),
              std::string::npos);
    EXPECT_EQ(point_rows(r),
              (std::vector<std::string>{"Pt   1     13+ 0.00        0.00     106.000"}));
}

}  // namespace
