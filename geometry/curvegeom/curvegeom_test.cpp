// Drives curvegeom and curvegeom-m through a pipe in scratch folders and checks
// the console and "result.out" line by line. The expected figures are worked
// out by hand from the triangle and curve formulas (3-4-5, right and isosceles
// triangles, the 500 m centerline with radii 520 and 480).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curvegeom.h"
#include "run_program.h"

namespace {

using suite_test::count_of;
using suite_test::RunResult;

// One build under test: a label for traces, the executable to run, and whether the expected texts
// are those of the English build.
struct BuildUnderTest {
    const char* name;
    const char* exe;
    bool english;
};

// PROGRAM_curvegeom and PROGRAM_curvegeom_m are macros naming the two executables. Every test
// below picks its expected wording through the english flag of these two.
const BuildUnderTest kEnglishBuild = {"english", PROGRAM_curvegeom, true};
const BuildUnderTest kMetricBuild = {"metric", PROGRAM_curvegeom_m, false};

// The closing prompt that follows a message on the error exit, five line ends first. The two
// builds differ only in the blank before the dots, so the tail comparisons must take the text of
// the build they run.
const char* exit_text(const BuildUnderTest& b) {
    return b.english ? "\n\n\n\n\nPress 'Enter' key to exit the program ... "
                     : "\n\n\n\n\nPress 'Enter' key to exit the program... ";
}

// The last n characters of s, or all of s when it is shorter. The guard keeps substr from getting
// a start past the end when the console output is short.
std::string ending(const std::string& s, std::size_t n) {
    return s.size() < n ? s : s.substr(s.size() - n);
}

// Runs a build in a scratch folder that already holds an earlier report, so
// that a run which must leave the report empty shows it.
RunResult run_over_old_report(const BuildUnderTest& b, const std::string& input) {
    // A fresh folder per run, so reports of different runs never mix.
    const std::string folder = suite_test::make_scratch_folder();
    // The old report ends in CRLF like a real one. A run that keeps this text untouched has never
    // opened the report, and a run that empties it has opened and truncated it.
    suite_test::write_file(folder + "/result.out", "an earlier report\r\n");
    return suite_test::run_program(b.exe, input, folder);
}

// Looks for each expected line in order, each search starting after the line matched before. For
// expected {x, y}, y is only found below x. A missing line fails the test but leaves the start
// where it was, so the lines after it are still looked for.
void expect_lines(const RunResult& r, const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = r.report_lines();
    int from = 0;
    for (const std::string& line : expected) {
        const int at = suite_test::find_line(lines, line, from);
        EXPECT_GE(at, 0) << "missing (in order): [" << line << "]\nreport:\n" << r.report();
        if (at >= 0) {
            from = at + 1;
        }
    }
}

// ---------------------------------------------------------------- triangles

// The figure lines that carry numbers, in the words of each build.
struct Words {
    const char* side;
    const char* angle;
    const char* degree;
    const char* area;
};
// The words the two builds use in the numbered figure lines: lower case with the spelling "dgree"
// in the English build, capitalised with "degree" in the metric one.
Words words(const BuildUnderTest& b) {
    return b.english ? Words{"side", "angle", "dgree", "triangle"}
                     : Words{"Side", "Angle", "degree", "Triangle"};
}

// The seven figure lines that carry numbers, built from texts already padded as printed, e.g. "
// 3.000" for a side. The angle text ends just before the unit, and the line adds the unit and the
// closing bracket. The figure lines without numbers are left out, so expect_lines checks only
// these, in order.
std::vector<std::string> figure(const BuildUnderTest& b, const char* a, const char* sb,
                                const char* sc, const char* angle_a, const char* angle_b,
                                const char* angle_c, const char* area) {
    const Words w = words(b);
    const std::string side(w.side);
    const std::string angle(w.angle);
    const std::string deg(w.degree);
    return {
        "\t\t /    \\            " + side + " a =" + a,
        "\t\t/      \\           " + side + " b =" + sb,
        "\t       /        \\          " + side + " c =" + sc,
        " \t    /              \\       " + angle + " A =" + angle_a + " " + deg + ")",
        "\t   /                \\      " + angle + " B =" + angle_b + " " + deg + ")",
        "\t  /                  \\     " + angle + " C =" + angle_c + " " + deg + ")",
        " \t------------------------   " + std::string(w.area) + " area=" + area,
    };
}

// Task 0, type 1, sides 3, 4, 5 and "y". The whole metric report is compared: CRLF line ends, the
// metric banner, and A = 36.8699 degrees shown as 36-52-12, with C = 90 exactly. Running over an
// old report also proves that the report is rewritten, not added to.
TEST(CurvegeomTriangle, ThreeFourFiveMetricReportByteForByte) {
    const RunResult r = run_over_old_report(kMetricBuild, "Bridge 7\n0\n1\n3\n4\n5\ny\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        "\r\n"
        " *******************************************************\r\n"
        " *                                                     *\r\n"
        " *    TRIANGULAR AND CONCENTRIC CURVE GEOMETRYS(T6)    *\r\n"
        " *                   (Metric Version)                  *\r\n"
        "  *                                                     *\r\n"
        " *******************************************************\r\n"
        "\r\n"
        "Project Description:  Bridge 7\r\n"
        "\r\n"
        "\r\n"
        "Triangular geometry\r\n"
        "\r\n"
        "\t  Input data are three sides.\r\n"
        " \r\n"
        "\r\n"
        "\t \t   /\\                           \r\n"
        "\t\t  /C \\                          \r\n"
        "\t\t /    \\            Side a =   3.000\r\n"
        "\t\t/      \\           Side b =   4.000\r\n"
        "\t       /        \\          Side c =   5.000\r\n"
        "\t      /       Side a   \r\n"
        "\t  Side b          \\   \r\n"
        " \t    /              \\       Angle A = 36-52-12(or  36.8699 degree)\r\n"
        "\t   /                \\      Angle B = 53- 7-48(or  53.1301 degree)\r\n"
        "\t  /                  \\     Angle C = 90- 0- 0(or  90.0000 degree)\r\n"
        " \t / A                B \\  \r\n"
        " \t------------------------   Triangle area=      6.0000\r\n"
        "\t\tSide c \r\n"
        "\r\n";
    // A whole-string comparison, so a changed blank or line end anywhere in the report fails.
    EXPECT_EQ(r.report(), expected);
}

// The same input in the English build. Its banner has no version line, the heading reads
// "DESCRIPTION:", and "TRIANGULAR GEOMETRY" has no blank line under it. The figure uses the
// English words.
TEST(CurvegeomTriangle, ThreeFourFiveEnglishReportByteForByte) {
    const RunResult r = run_over_old_report(kEnglishBuild, "Bridge 7\n0\n1\n3\n4\n5\ny\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        "\r\n"
        " ******************************************************\r\n"
        " *                                                    *\r\n"
        " *    TRIANGULAR AND CONCENTRIC CURVE GEOMETRYS(T6)   *\r\n"
        " *                                                    *\r\n"
        "  *                                                    *\r\n"
        " ******************************************************\r\n"
        "\r\n"
        "DESCRIPTION:  Bridge 7\r\n"
        "\r\n"
        "\r\n"
        "TRIANGULAR GEOMETRY\r\n"
        "\t  Input data are three sides.\r\n"
        " \r\n"
        "\r\n"
        "\t \t   /\\                           \r\n"
        "\t\t  /C \\                          \r\n"
        "\t\t /    \\            side a =   3.000\r\n"
        "\t\t/      \\           side b =   4.000\r\n"
        "\t       /        \\          side c =   5.000\r\n"
        "\t      /       side a   \r\n"
        "\t  side b          \\   \r\n"
        " \t    /              \\       angle A = 36-52-12(or  36.8699 dgree)\r\n"
        "\t   /                \\      angle B = 53- 7-48(or  53.1301 dgree)\r\n"
        "\t  /                  \\     angle C = 90- 0- 0(or  90.0000 dgree)\r\n"
        " \t / A                B \\  \r\n"
        " \t------------------------   triangle area=      6.0000\r\n"
        "\t\tside c \r\n"
        "\r\n";
    EXPECT_EQ(r.report(), expected);
}

// The typed answers are not in the captured console, so the prompts follow one another with no
// line breaks. The whole metric dialogue up to the confirmation is compared.
TEST(CurvegeomTriangle, ConsoleDialogueOfTheThreeSides) {
    const RunResult r = suite_test::run_program(kMetricBuild.exe, "Bridge 7\n0\n1\n3\n4\n5\ny\n");
    EXPECT_EQ(r.console,
              "\n Triangular and Concetric Curve Geometrys\n\n"
              " Project Description:  "
              " Triangular Geometry = 0, Concentric Curve = 1 ?  "
              "\n                          Triangular Geometry\n"
              " Type (1 = sss, 2 = sas, 3 = saa, 4 = ssa) =?  "
              " Side a = ?   Side b = ?   Side c = ?  "
              " Is data correct? (y or n)?  ");
    // For the English build only the opening is checked: rfind with start 0 answers 0 exactly when
    // the console begins with that text.
    const RunResult e = suite_test::run_program(kEnglishBuild.exe, "B\n0\n1\n3\n4\n5\ny\n");
    EXPECT_EQ(e.console.rfind("\n Triangular and Concetric Curve Geometrys\n\n Description:  "
                              " Triangular Geometry = 0, Concentric Curve = 1 ?  ",
                              0),
              0u);
}

// One triangle input with the texts its figure must show, each as printed: sides with three
// decimals, angles as degrees-minutes-seconds with the decimal degrees, area with four decimals.
struct TriangleCase {
    const char* label;
    const char* input;  // after the description and the task
    const char* title;
    const char* a;
    const char* b;
    const char* c;
    const char* angle_a;
    const char* angle_b;
    const char* angle_c;
    const char* area;
};

// b = 4, c = 3 around a right angle A: the 3-4-5 triangle again.
// b = c = 10 with A typed as 30 degrees 75 minutes (31.25 degrees): isosceles,
//   B = C = 74.375 = 74-22-30, a = 20 sin(15.625) = 5.387, area 50 sin(31.25).
// a = 10 with B = C = 60: equilateral, area 25 sqrt(3) = 43.3013.
// b = 8, c = 6, B = 40: one solution only (b is not shorter than c).
// b = 5, c = 3 and a right angle B: C = asin(0.6), a = 4.
// b = 5, c = 3 and a straight angle B: a given angle of 180 degrees is taken
//   as typed, not refused: C = asin(3 sin B / 5) is a hair above 0, A the same
//   hair below 0, a = 5 sin A / sin B = -3, area from -3, 5, 3 = sqrt(17.1875).
const TriangleCase kTriangleCases[] = {
    {"sas_right", "2\n4\n90,0,0\n3\n", "Input data are side b and c, angle A.", "   5.000",
     "   4.000", "   3.000", " 90- 0- 0(or  90.0000", " 53- 7-48(or  53.1301",
     " 36-52-12(or  36.8699", "      6.0000"},
    {"sas_minutes_past_sixty", "2\n10\n30,75,0\n10\n", "Input data are side b and c, angle A.",
     "   5.387", "  10.000", "  10.000", " 31-15- 0(or  31.2500", " 74-22-30(or  74.3750",
     " 74-22-30(or  74.3750", "     25.9387"},
    {"saa_equilateral", "3\n60,0,0\n10\n60,0,0\n", "Input data are side a and angle B, C.",
     "  10.000", "  10.000", "  10.000", " 60- 0- 0(or  60.0000", " 60- 0- 0(or  60.0000",
     " 60- 0- 0(or  60.0000", "     43.3013"},
    {"ssa_single", "4\n8\n6\n40,0,0\n", "Input data are side b and c, angle B.", "  11.605",
     "   8.000", "   6.000", "111-10-41(or 111.1780", " 40- 0- 0(or  40.0000",
     " 28-49-19(or  28.8220", "     22.3791"},
    {"ssa_right_angle", "4\n5\n3\n90,0,0\n", "Input data are side b and c, angle B.", "   4.000",
     "   5.000", "   3.000", " 53- 7-48(or  53.1301", " 90- 0- 0(or  90.0000",
     " 36-52-12(or  36.8699", "      6.0000"},
    {"ssa_straight_angle", "4\n5\n3\n180,0,0\n", "Input data are side b and c, angle B.",
     "  -3.000", "   5.000", "   3.000", "  0- 0- 0(or  -0.0000", "180- 0- 0(or 180.0000",
     "  0- 0- 0(or   0.0000", "      4.1458"},
};

// Every case in both builds. The input is the description "D", task 0, the case and "y". The title
// line must come first, then the seven figure lines in order. Exactly one "area=" shows that no
// second solution was printed.
TEST(CurvegeomTriangle, EachCaseInBothBuilds) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        for (const TriangleCase& c : kTriangleCases) {
            SCOPED_TRACE(std::string(b.name) + " " + c.label);
            const RunResult r =
                suite_test::run_program(b.exe, std::string("D\n0\n") + c.input + "y\n");
            EXPECT_EQ(r.status, 0);
            std::vector<std::string> want = {std::string("\t  ") + c.title};
            for (const std::string& line :
                 figure(b, c.a, c.b, c.c, c.angle_a, c.angle_b, c.angle_c, c.area)) {
                want.push_back(line);
            }
            expect_lines(r, want);
            EXPECT_EQ(count_of(r.report(), "area="), 1);
        }
    }
}

// b = 6, c = 8, B = 40: sin C = 8 sin 40 / 6 = 0.857, so C is 58.987 or its supplement 121.013. A
// is then 81.013 or 18.987, and a = 6 sin A / sin 40 gives 9.220 or 3.037. Both figures must
// appear, in that order, with the notice between them.
TEST(CurvegeomTriangle, AmbiguousCaseReportsBothSolutions) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        SCOPED_TRACE(b.name);
        const RunResult r = suite_test::run_program(b.exe, "D\n0\n4\n6\n8\n40,0,0\ny\n");
        std::vector<std::string> want = {"\t  Input data are side b and c, angle B."};
        for (const std::string& line :
             figure(b, "   9.220", "   6.000", "   8.000", " 81- 0-47(or  81.0130",
                    " 40- 0- 0(or  40.0000", " 58-59-13(or  58.9870", "     23.7054")) {
            want.push_back(line);
        }
        want.push_back("\t There is another solution to this problem.");
        for (const std::string& line :
             figure(b, "   3.037", "   6.000", "   8.000", " 18-59-13(or  18.9870",
                    " 40- 0- 0(or  40.0000", "121- 0-47(or 121.0130", "      7.8085")) {
            want.push_back(line);
        }
        expect_lines(r, want);
        EXPECT_EQ(count_of(r.report(), "area="), 2);
    }
}

// The type line is "1 9 9" and the side a line "  3 4 5", worded as in the comment below.
TEST(CurvegeomTriangle, SideAIsReadAsAWholeLineAndAnglesTakeBlanksAfterTheCommas) {
    // The rest of the type line is dropped; side a takes its line alone, so
    // "3 4 5" is side a = 3 and sides b and c come from the next lines.
    const RunResult r =
        suite_test::run_program(kMetricBuild.exe, "D\n0\n1 9 9\n  3 4 5\n4\n5\ny\n");
    expect_lines(r,
                 figure(kMetricBuild, "   3.000", "   4.000", "   5.000", " 36-52-12(or  36.8699",
                        " 53- 7-48(or  53.1301", " 90- 0- 0(or  90.0000", "      6.0000"));
    // A side a line without a number is 0: no triangle.
    const RunResult zero = suite_test::run_program(kMetricBuild.exe, "D\n0\n1\nabc\n4\n5\ny\n");
    // "abc" has no leading number, so side a is 0, and 0 + 4 <= 5 trips the side sum check.
    EXPECT_NE(zero.console.find("ERROR:  side 1 + side 2 <= side 3 "), std::string::npos);

    // Blanks after the commas still read as 40 degrees, 0 minutes, 0 seconds, so this is the
    // ambiguous b = 6, c = 8 case again, with its two areas.
    const RunResult spaced =
        suite_test::run_program(kEnglishBuild.exe, "D\n0\n4\n6\n8\n40, 0, 0\ny\n");
    EXPECT_EQ(count_of(spaced.report(), "area="), 2);
}

// Four rounds: type 1 with 6, 8, 10 answered n; type 2 with b = 1, A = 90, c = 1 answered x; type
// 1 with 7, 7, 7 answered with an empty line; type 1 with 3, 4, 5 answered yes. That gives four
// type prompts and four confirmations, but one description prompt. Only the last round reaches the
// figure.
TEST(CurvegeomTriangle, GroupRepeatedUntilConfirmedWithTheValuesTypedLast) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        SCOPED_TRACE(b.name);
        // n, x and an empty line each repeat the whole group; "yes" accepts it.
        const RunResult r = suite_test::run_program(
            b.exe, "Desc\n0\n1\n6\n8\n10\nn\n2\n1\n90,0,0\n1\nx\n1\n7\n7\n7\n\n1\n3\n4\n5\nyes\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.console, " Type (1 = sss, 2 = sas, 3 = saa, 4 = ssa) =?  "), 4);
        EXPECT_EQ(count_of(r.console, " Is data correct? (y or n)?  "), 4);
        EXPECT_EQ(count_of(r.console, "Description:  "), 1);
        expect_lines(r, figure(b, "   3.000", "   4.000", "   5.000", " 36-52-12(or  36.8699",
                               " 53- 7-48(or  53.1301", " 90- 0- 0(or  90.0000", "      6.0000"));
        // The description typed at the start reaches the report under the heading of each build.
        EXPECT_NE(r.report().find(b.english ? "DESCRIPTION:  Desc\r\n" : "Description:  Desc\r\n"),
                  std::string::npos);
    }
}

// One input that must be refused, with the exact message that ends the console text.
struct CheckCase {
    const char* label;
    const char* input;    // after the description line
    const char* message;  // the whole console text of the message
};

// Traces: 1 + 2 <= 3 fails on the first pair; for 3, 5, 2 only 3 + 2 <= 5 fails. For b = 3, c = 8,
// B = 40 the ratio 8 sin 40 / 3 = 1.71 exceeds 1. Type 5 asks no values, so "y" is read straight
// after the type.
const CheckCase kTriangleChecks[] = {
    {"sss_1_2_3", "0\n1\n1\n2\n3\ny\n", "ERROR:  side 1 + side 2 <= side 3 "},
    {"sss_last_pair", "0\n1\n3\n5\n2\ny\n", "ERROR:  side 1 + side 2 <= side 3 "},
    {"ssa_ratio_above_one", "0\n4\n3\n8\n40,0,0\ny\n",
     "INPUT ERROR:  incorrect data input --- no solution ----"},
    // The ratio test passes (8 sin 150 / 5 = 0.8), but B + C exceeds 180.
    {"ssa_obtuse_b_shorter", "0\n4\n5\n8\n150,0,0\ny\n",
     "INPUT ERROR:  incorrect data input --- no solution ----"},
    // A right angle B with b = c: ratio 1, C = 90, no room for A.
    {"ssa_right_b_equal", "0\n4\n5\n5\n90,0,0\ny\n",
     "INPUT ERROR:  incorrect data input --- no solution ----"},
    {"ssa_obtuse_b_equal", "0\n4\n5\n5\n150,0,0\ny\n",
     "INPUT ERROR:  incorrect data input --- no solution ----"},
    {"type_5", "0\n5\ny\n", "INPUT ERROR:  invalid triangular data input."},
};

// A refusal still ends with status 0. The console must end with two blanks, the message and the
// exit prompt of the build. The report must exist and be empty, so the earlier report was
// truncated, never written to.
void expect_refusal(const BuildUnderTest& b, const CheckCase& c) {
    SCOPED_TRACE(std::string(b.name) + " " + c.label);
    const RunResult r = run_over_old_report(b, std::string("D\n") + c.input);
    EXPECT_EQ(r.status, 0);
    const std::string tail = std::string(c.message) + exit_text(b);
    EXPECT_EQ(ending(r.console, tail.size() + 2), "  " + tail);
    EXPECT_TRUE(r.has_report());
    EXPECT_EQ(r.report(), "");
}

// Every triangle check in both builds, each through expect_refusal over an old report.
TEST(CurvegeomTriangle, ChecksEndTheRunWithTheirMessageAndAnEmptyReport) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        for (const CheckCase& c : kTriangleChecks) {
            expect_refusal(b, c);
        }
    }
}

// Type 5 takes the default branch of the group, so no side or angle prompt may reach the console.
TEST(CurvegeomTriangle, TypeFiveAsksNoValues) {
    const RunResult r = suite_test::run_program(kMetricBuild.exe, "D\n0\n5\ny\n");
    EXPECT_EQ(r.console.find("Side"), std::string::npos);
    EXPECT_EQ(r.console.find("Angle"), std::string::npos);
}

// Task 2 gets the dialogue's own text, then the run's refusal on the same line, then the exit
// prompt. The English text differs in case and has one blank less. Both builds leave an empty
// report.
TEST(CurvegeomProgram, WrongTaskShowsBothTextsOnOneLine) {
    const RunResult m = run_over_old_report(kMetricBuild, "D\n2\n");
    const std::string tail = std::string(
                                 " Concentric Curve = 1 ?   Wrong Task Number!"
                                 " Invlid calculation choice!!") +
                             exit_text(kMetricBuild);
    EXPECT_EQ(ending(m.console, tail.size()), tail);
    EXPECT_EQ(m.report(), "");
    const RunResult e = run_over_old_report(kEnglishBuild, "D\n2\n");
    EXPECT_NE(e.console.find(std::string(" Wrong task number! Invlid calculation choice!!") +
                             exit_text(kEnglishBuild)),
              std::string::npos);
    EXPECT_EQ(e.report(), "");
}

// The English build opens its report before the dialogue, the metric one after
// it; in both, input that ends in the middle of the dialogue leaves an earlier
// report as it was.
TEST(CurvegeomProgram, InputEndingInTheDialogueKeepsTheEarlierReport) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        const RunResult r = run_over_old_report(b, "D\n0\n1\n3\n");
        // Input running out in the dialogue ends the run with status 1. The earlier report must be
        // untouched, and no other file may appear in the folder.
        EXPECT_EQ(r.status, 1) << b.name;
        EXPECT_EQ(r.report(), "an earlier report\r\n") << b.name;
        EXPECT_EQ(r.files, std::vector<std::string>{"result.out"}) << b.name;
    }
}

TEST(CurvegeomProgram, DegreesMinutesSecondsCarry) {
    struct Case {
        double degrees;
        int d, m, s;
    };
    const Case cases[] = {
        {29.99999, 30, 0, 0},    {89.99999999, 90, 0, 0}, {36.86989764584402, 36, 52, 12},
        {31.25, 31, 15, 0},      {59.9916, 59, 59, 30},   {90.0000000026, 90, 0, 0},
        {121.01303, 121, 0, 47},
    };
    for (const Case& c : cases) {
        const curvegeom::Dms r = curvegeom::degrees_to_dms(c.degrees);
        EXPECT_EQ(r.degrees, c.d) << c.degrees;
        EXPECT_EQ(r.minutes, c.m) << c.degrees;
        EXPECT_EQ(r.seconds, c.s) << c.degrees;
    }
}

// Only a decimal prefix counts: "7e" stops before the e with no digits, "-3e2x" takes the exponent
// and gives -300, and "inf" and the empty line give 0.
TEST(CurvegeomProgram, NumberLineTakesTheLeadingNumber) {
    EXPECT_EQ(curvegeom::line_to_number("  12.5abc"), 12.5);
    EXPECT_EQ(curvegeom::line_to_number("abc"), 0.0);
    EXPECT_EQ(curvegeom::line_to_number("-3e2x"), -300.0);
    EXPECT_EQ(curvegeom::line_to_number("7e"), 7.0);
    EXPECT_EQ(curvegeom::line_to_number(".5"), 0.5);
    EXPECT_EQ(curvegeom::line_to_number("inf"), 0.0);
    EXPECT_EQ(curvegeom::line_to_number(""), 0.0);
}

// --------------------------------------------------------- concentric curves

// Convex, P1 = 1000, P2 = 1100, no chord, R = 500, then the skew angles and
// the radii group.
std::string curve_input(const char* choice_and_stations, const char* skews,
                        const char* radii = "2\n520\n480\n") {
    // The description "Br", task 1, then the curve choice, P1, P2 and chord, the radius 500, the
    // two skews and "y". Then the radii group, by default 2, 520 and 480, confirmed with "y".
    return std::string("Br\n1\n") + choice_and_stations + "500\n" + skews + "y\n" + radii + "y\n";
}

// Convex, P1 1000, P2 1100, skews 0 and radii 520 and 480. Stations print as hundreds and
// remainder, so 1000 is 10+0.000. Where the skew at Q1 is zero in theory the report shows -0.000,
// and the expected text keeps that sign as printed.
TEST(CurvegeomCurves, ConvexMetricReportByteForByte) {
    const RunResult r =
        run_over_old_report(kMetricBuild, curve_input("0\n1000\n1100\n0\n", "0\n0\n"));
    EXPECT_EQ(r.status, 0);
    // Delta = 100/500 rad = 11.459 deg, chord 1000 sin(0.1) = 99.833.
    const std::string expected =
        "\r\n"
        " *******************************************************\r\n"
        " *                                                     *\r\n"
        " *    TRIANGULAR AND CONCENTRIC CURVE GEOMETRYS(T6)    *\r\n"
        " *                   (Metric Version)                  *\r\n"
        "  *                                                     *\r\n"
        " *******************************************************\r\n"
        "\r\n"
        "Project Description: Br\r\n"
        "\r\n"
        "\r\n"
        "****** INPUT SUMMARY ******\r\n"
        "\r\n"
        "Concentric curve geometry (convex)\r\n"
        "\r\n"
        "P1 station      =    10+0.000 \r\n"
        "P2 sattion      =    11+0.000\r\n"
        "Centerline radiu= 500.000 \r\n"
        "Skew angle at P1=   0.000 degree \r\n"
        "Skew angle at P2=   0.000 degree \r\n"
        " \r\n"
        "Total number of radii= 2\r\n"
        "Radius 1 =  520.000 \r\n"
        "Radius 2 =  480.000 \r\n"
        "\r\n"
        "\r\n"
        "****** RESULTS ******\r\n"
        "\r\n"
        "   N    Radius      Station P1     Station P2       Arc       Chord\r\n"
        "                        or             or          length     length\r\n"
        "                    station Q1     station Q2                          \r\n"
        "  Cl   500.000       1000.000       1100.000      100.000      99.833\r\n"
        "   1   520.000       1001.929       1098.071       99.987      99.833\r\n"
        "   2   480.000        997.909       1102.091      100.014      99.833\r\n"
        "\r\n"
        "   N    Central      1st skew       2nd skew       Linear     Linear\r\n"
        "         angle         angle          angle         P1-Q1      P2-Q2\r\n"
        "         (deg)         (deg)          (deg)        length     length           \r\n"
        "  Cl     11.459         0.000         0.000 \r\n"
        "   1     11.017        -0.000         0.000        20.097     20.097\r\n"
        "   2     11.938        -0.000         0.000        20.105     20.105\r\n";
    // The whole metric curve report, compared byte for byte over the old report.
    EXPECT_EQ(r.report(), expected);
}

// Concave with skews 20 and 20 in the English build: stations print with two decimals, and the
// skews are printed as typed, 20 not -20. Q1 lands at 1009.23, while the convex parallel case
// below puts it at 995.115.
TEST(CurvegeomCurves, ConcaveEnglishReportByteForByte) {
    const RunResult r =
        run_over_old_report(kEnglishBuild, curve_input("1\n1000\n1100\n0\n", "20\n20\n"));
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        "\r\n"
        " ******************************************************\r\n"
        " *                                                    *\r\n"
        " *     TRIANGULAR AND CONCENTRIC CURVE GEOMETRYS      *\r\n"
        " *                                                    *\r\n"
        "  *                                                    *\r\n"
        " ******************************************************\r\n"
        "\r\n"
        "DESCRIPTION: Br\r\n"
        "\r\n"
        "\r\n"
        "INPUT SUMMARY:\r\n"
        "\r\n"
        "CONCENTRIC CURVE GEOMETRY\t( concave )\r\n"
        "\r\n"
        "P1 station      =    10+0.00 \r\n"
        "P2 sattion      =    11+0.00\r\n"
        "Centerline radiu= 500.000 \r\n"
        "skew angle at P1=  20.000 dgree \r\n"
        "skew angle at P2=  20.000 dgree \r\n"
        " \r\n"
        "total number of radii= 2\r\n"
        "radius 1 =  520.000 \r\n"
        "radius 2 =  480.000 \r\n"
        "\r\n"
        "\r\n"
        "RESULTS:\r\n"
        "\r\n"
        "   n      Radius         Sta.P1         Sta.P2          Arc        Chord\r\n"
        "                           or             or          Length       Length\r\n"
        "                         Sta.Q1         Sta.Q2                          \r\n"
        "  CL     500.000        1000.00        1100.00       100.000       99.833\r\n"
        "   1     520.000        1009.23        1104.89        99.485       99.333\r\n"
        "   2     480.000         989.91        1094.69       100.592      100.408\r\n"
        "\r\n"
        "   n      Central      1st.skew        2nd.Skew        Linear      Linear\r\n"
        "           Angle         Angle           Angle          P1-Q1       P2-Q2\r\n"
        "           (deg)         (deg)           (deg)         length      length           \r\n"
        "  CL      11.459         20.000         20.000 \r\n"
        "   1      10.962         19.191         19.191         22.103      20.611\r\n"
        "   2      12.007         20.882         20.882         22.310      20.665\r\n";
    EXPECT_EQ(r.report(), expected);
}

// One radius, 520. Both builds ask the same prompts in the same order, differing in capitals and
// in the unit (m against ft).
TEST(CurvegeomCurves, ConsoleDialogue) {
    const std::string input = curve_input("0\n1000\n1100\n0\n", "0\n0\n", "1\n520\n");
    const RunResult m = suite_test::run_program(kMetricBuild.exe, input);
    EXPECT_EQ(m.console,
              "\n Triangular and Concetric Curve Geometrys\n\n"
              " Project Description:  "
              " Triangular Geometry = 0, Concentric Curve = 1 ?  "
              " Convex = 0, Concave = 1 ?  "
              " Station P1 (Enter 0 If Unknown)?  "
              " Station P2 (Enter 0 If Unknown)?  "
              " Chord Length (m) (Enter 0 If Unknown)?  "
              " Radius of Curvature (m)?  "
              " First Skew Angle (degree)?  "
              " Second Skew Angle (degree)?  "
              " Is data correct? (y or n)?  "
              " Number of Radii =?  "
              " Radius in m =?  "
              " Is data correct? (y or n)?  ");
    // Same input to the English build; the description prompt there reads " Description:  ".
    const RunResult e = suite_test::run_program(kEnglishBuild.exe, input);
    EXPECT_EQ(e.console,
              "\n Triangular and Concetric Curve Geometrys\n\n"
              " Description:  "
              " Triangular Geometry = 0, Concentric Curve = 1 ?  "
              " Convex = 0, Concave = 1 ?  "
              " Station P1 (Enter 0 if unknown)?  "
              " Station P2 (Enter 0 if unknown)?  "
              " Chord length (ft) (Enter 0 if unknown)?  "
              " Radius of Curvature (ft)?  "
              " First skew angle (deg)?  "
              " Second skew angle (deg)?  "
              " Is data correct? (y or n)?  "
              " Number of radii =?  "
              " Radius in ft =?  "
              " Is data correct? (y or n)?  ");
}

// A metric curve input and report lines that must appear in this order.
struct CurveCase {
    const char* label;
    const char* stations;  // choice, P1, P2, chord
    const char* skews;
    std::vector<std::string> lines;  // metric report lines, in order
};

// Parallel skews against concave: the same magnitudes, but Q1 moves from 995.115 to 1009.227, and
// the two linear lengths 20.611 and 22.103 change places. With opposite skews 20 and -20 both
// linear lengths are 20.611. The chord cases give P2 or P1 as the arc of the typed chord 99.833,
// which is a little shorter than the arc of 100. The Q stations therefore differ in the last digit
// from the first case.
TEST(CurvegeomCurves, SkewsAndInputCases) {
    const std::vector<CurveCase> cases = {
        {"parallel_skews",
         "0\n1000\n1100\n0\n",
         "20\n20\n",
         {"   1   520.000        995.115       1090.773       99.485      99.333",
          "   2   480.000       1005.306       1110.089      100.592     100.408",
          "   1     10.962        19.191        19.191        20.611     22.103",
          "   2     12.007        20.882        20.882        20.665     22.310"}},
        {"opposite_skews",
         "0\n1000\n1100\n0\n",
         "20\n-20\n",
         {"Skew angle at P2= -20.000 degree ",
          "   1   520.000        995.115       1104.885      114.161     113.932",
          "  Cl     11.459        20.000       -20.000 ",
          "   1     12.579        20.000       -20.000        20.611     20.611"}},
        {"concave",
         "1\n1000\n1100\n0\n",
         "20\n20\n",
         {"Concentric curve geometry (concave)", "Skew angle at P1=  20.000 degree ",
          "   1   520.000       1009.227       1104.885       99.485      99.333",
          "  Cl     11.459        20.000        20.000 ",
          "   1     10.962        19.191        19.191        22.103     20.611"}},
        // P1 and the chord: P2 = P1 + the arc of the chord.
        {"p1_and_chord",
         "0\n1000\n0\n99.833\n",
         "0\n0\n",
         {"P1 station       =    10+0.000", "Chord length     =  99.833 ",
          "Centerline radius= 500.000 ",
          "  Cl   500.000       1000.000       1100.000      100.000      99.833",
          "   1   520.000       1001.929       1098.070       99.987      99.833",
          "   2   480.000        997.909       1102.090      100.014      99.833"}},
        // P2 and the chord: P1 = P2 - the arc of the chord.
        {"p2_and_chord",
         "0\n0\n1100\n99.833\n",
         "0\n0\n",
         {"P2 station       =    11+0.000", "Chord length     =  99.833 ",
          "Centerline radius= 500.000 ",
          "  Cl   500.000       1000.000       1100.000      100.000      99.833",
          "   1   520.000       1001.930       1098.071       99.987      99.833",
          "   2   480.000        997.910       1102.091      100.014      99.833"}},
        // A chord typed with both stations is replaced by the arc's own.
        {"chord_ignored_with_both_stations",
         "0\n1000\n1100\n55\n",
         "0\n0\n",
         {"P1 station      =    10+0.000 ",
          "  Cl   500.000       1000.000       1100.000      100.000      99.833"}},
    };
    // All curve cases run in the metric build only; the English build is checked once, after the
    // loop.
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.label);
        const RunResult r =
            suite_test::run_program(kMetricBuild.exe, curve_input(c.stations, c.skews));
        EXPECT_EQ(r.status, 0);
        std::vector<std::string> want = c.lines;
        expect_lines(r, want);
    }
    // The English build computes the same way and prints stations with two
    // decimals.
    const RunResult e =
        suite_test::run_program(kEnglishBuild.exe, curve_input("0\n0\n1100\n99.833\n", "0\n0\n"));
    // The P2-and-chord case in English: the same figures, with the stations cut to two decimals.
    expect_lines(e, {"P2 station       =    11+0.00", "Chord length     =  99.833 ",
                     "  CL     500.000        1000.00        1100.00       100.000       99.833",
                     "   1     520.000        1001.93        1098.07        99.987       99.833"});
}

TEST(CurvegeomCurves, StationRemainderCarriesOnlyAbove99995) {
    // 1199.997 has the remainder 99.997: the hundreds grow to 12. 1199.995
    // keeps 11 and a remainder just below 99.995.
    struct Case {
        // A reference, so each case points to one of the two constant builds without copying it.
        const BuildUnderTest& b;
        const char* stations;
        const char* line;
    };
    // Each station is given once as P1 and once as P2, in both builds. The last pair gives both
    // stations, so the report uses the case-1 lines.
    const Case cases[] = {
        {kMetricBuild, "0\n1199.997\n0\n99.833\n", "P1 station       =    12+0.000"},
        {kEnglishBuild, "0\n1199.997\n0\n99.833\n", "P1 station       =    12+0.00"},
        {kMetricBuild, "0\n0\n1199.995\n99.833\n", "P2 station       =    11+99.995"},
        {kEnglishBuild, "0\n0\n1199.995\n99.833\n", "P2 station       =    11+99.99"},
        {kMetricBuild, "0\n1199.997\n1299.995\n0\n", "P1 station      =    12+0.000 "},
        {kEnglishBuild, "0\n1199.997\n1299.995\n0\n", "P2 sattion      =    12+99.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.b.name) + " " + c.line);
        const RunResult r = suite_test::run_program(c.b.exe, curve_input(c.stations, "0\n0\n"));
        expect_lines(r, {c.line});
    }
}

// Traces: P1 1000 and P2 3000 give L = 2000 and delta = 2000 / 500 = 4 radians, more than pi. A
// chord of 0.001 still counts as unknown, since only a chord above 0.001 is taken. 1001 / 2 =
// 500.5 exceeds R = 500. A skew of exactly 90 or -90 is refused, because the range is open.
const CheckCase kCurveChecks[] = {
    {"curve_choice", "1\n2\n1000\n1100\n0\n500\n0\n0\ny\n1\n520\ny\n",
     "INPUT ERROR:  invlaid concentric curve choice."},
    {"radius_zero", "1\n0\n1000\n1100\n0\n0\n0\n0\ny\n1\n520\ny\n",
     "INPUT ERROR:  radius is less than or equal to zero."},
    {"radius_negative", "1\n0\n1000\n1100\n0\n-5\n0\n0\ny\n1\n520\ny\n",
     "INPUT ERROR:  radius is less than or equal to zero."},
    {"first_skew_90", "1\n0\n1000\n1100\n0\n500\n90\n0\ny\n1\n520\ny\n",
     "INPUT ERROR:  skew angles should be within (-90,90) range."},
    {"second_skew_minus_90", "1\n0\n1000\n1100\n0\n500\n0\n-90\ny\n1\n520\ny\n",
     "INPUT ERROR:  skew angles should be within (-90,90) range."},
    {"central_angle", "1\n0\n1000\n3000\n0\n500\n0\n0\ny\n1\n520\ny\n",
     " ERROR: Central angle is larger than 180\260."},
    {"p2_and_chord_unknown", "1\n0\n1000\n0\n0.001\n500\n0\n0\ny\n1\n520\ny\n",
     "INPUT ERROR: station p2 and chord length are both unknown."},
    {"p1_and_p2_unknown", "1\n0\n0\n0\n100\n500\n0\n0\ny\n1\n520\ny\n",
     "INPUT ERROR: station p1 and p2 are both unknown."},
    {"p1_and_chord_unknown", "1\n0\n0\n1100\n0\n500\n0\n0\ny\n1\n520\ny\n",
     "INPUT ERROR: station p1 and chord length are both unknown."},
    {"chord_too_long_case_2", "1\n0\n1000\n0\n1001\n500\n0\n0\ny\n1\n520\ny\n",
     " Input ERROR: Check chord length and radius."},
    {"chord_too_long_case_3", "1\n0\n0\n1100\n1001\n500\n0\n0\ny\n1\n520\ny\n",
     " Input ERROR: Check chord length and radius."},
    // h2 = 500 sin(0.1) = 49.9 exceeds the radius 40 (the first radius passes).
    {"radius_too_small", "1\n0\n1000\n1100\n0\n500\n0\n0\ny\n2\n520\n40\ny\n",
     "Input radius is too small. Please adjust your data."},
    // More radii than the table holds.
    {"too_many_radii", "1\n0\n1000\n1100\n0\n500\n0\n0\ny\n21\n",
     "INPUT ERROR:  number of radii is more than 20."},
};

// Checks made during the dialogue (too many radii) open the report through refuse before failing.
// Checks made while solving come after the report is open. So both builds end with an empty report
// in every case.
TEST(CurvegeomCurves, ChecksEndTheRunWithTheirMessageAndAnEmptyReport) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        for (const CheckCase& c : kCurveChecks) {
            expect_refusal(b, c);
        }
    }
}

// A count of 25 is refused at once: no "Radius in" prompt appears, and the 25 radius lines typed
// after it are never read.
TEST(CurvegeomCurves, TooManyRadiiRefusedBeforeAnyRadiusIsRead) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        SCOPED_TRACE(b.name);
        std::string radii = "25\n";
        for (int i = 0; i < 25; ++i) {
            radii += "520\n";
        }
        const RunResult r =
            run_over_old_report(b, curve_input("0\n1000\n1100\n0\n", "0\n0\n", radii.c_str()));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console.find("Radius in"), std::string::npos);
        EXPECT_NE(r.console.find("INPUT ERROR:  number of radii is more than 20."),
                  std::string::npos);
        EXPECT_EQ(r.report(), "");
    }
    // Twenty radii fill the table exactly and are all reported.
    std::string radii = "20\n";
    for (int i = 0; i < 20; ++i) {
        radii += "520\n";
    }
    const RunResult full = suite_test::run_program(
        kMetricBuild.exe, curve_input("0\n1000\n1100\n0\n", "0\n0\n", radii.c_str()));
    expect_lines(full, {"Total number of radii=20", "Radius 20 =  520.000 ",
                        "  20   520.000       1001.929       1098.071       99.987      99.833",
                        "  20     11.017        -0.000         0.000        20.097     20.097"});
}

// First group: concave, P1 and P2 900, R 100, skews 5, answered x; it is asked again and confirmed
// with y. Radii group: 3 with 520, 480, 510, answered n, then 1 with 480, answered with a capital
// Y. Only the last values reach the report: one radius of 480 and no 520.
TEST(CurvegeomCurves, RadiiGroupRepeatedUntilConfirmed) {
    for (const BuildUnderTest& b : {kEnglishBuild, kMetricBuild}) {
        SCOPED_TRACE(b.name);
        // The first group answered x, the radii group answered n: each is
        // asked again from its first prompt and the last answers count.
        const RunResult r = suite_test::run_program(b.exe,
                                                    "Br\n1\n1\n900\n900\n0\n100\n5\n5\nx\n"
                                                    "0\n1000\n1100\n0\n500\n0\n0\ny\n"
                                                    "3\n520\n480\n510\nn\n1\n480\nY\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.console, " Convex = 0, Concave = 1 ?  "), 2);
        EXPECT_EQ(
            count_of(r.console, b.english ? " Number of radii =?  " : " Number of Radii =?  "), 2);
        EXPECT_EQ(count_of(r.console, "Description:  "), 1);
        const std::vector<std::string> lines = r.report_lines();
        EXPECT_GE(suite_test::find_line(
                      lines, b.english ? "total number of radii= 1" : "Total number of radii= 1"),
                  0);
        EXPECT_EQ(count_of(r.report(), "480.000"), 2);  // the radius line and its row
        EXPECT_EQ(count_of(r.report(), "520.000"), 0);
    }
}

// A count of -3 passes the check against 20. The reading loop and the rows loop run zero times, so
// the report shows the count as typed and ends with the centerline angle row.
TEST(CurvegeomCurves, NoRadiiGiveNoRows) {
    const RunResult r = suite_test::run_program(
        kMetricBuild.exe, curve_input("0\n1000\n1100\n0\n", "0\n0\n", "-3\n"));
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = r.report_lines();
    EXPECT_GE(suite_test::find_line(lines, "Total number of radii=-3"), 0);
    EXPECT_EQ(lines.back(), "  Cl     11.459         0.000         0.000 ");
}

}  // namespace

namespace {

// A carry into degrees at the top of the range of int stays defined: the
// degrees are held at the largest int, as the guarded conversion holds them.
TEST(CurvegeomProgram, DegreesCarryAtTheTopOfTheRangeOfInt) {
    // 2147483648.0 is one past the largest int: the degrees stay at 2147483647, with 0 minutes and
    // 0 seconds.
    const curvegeom::Dms exact = curvegeom::degrees_to_dms(2147483648.0);
    EXPECT_EQ(exact.degrees, 2147483647);
    EXPECT_EQ(exact.minutes, 0);
    EXPECT_EQ(exact.seconds, 0);
    // 2147483647 degrees, 59 minutes and 59.9999 seconds: both carries.
    const curvegeom::Dms almost = curvegeom::degrees_to_dms(2147483647.99999997);
    EXPECT_EQ(almost.degrees, 2147483647);
    EXPECT_EQ(almost.minutes, 0);
    EXPECT_EQ(almost.seconds, 0);
}

}  // namespace
