// Drives bearstiff and bearstiff-m through a pipe, as a user at the console
// would, and checks the console dialogue and "result.out". The figures were
// worked out from the stiffener formulas independently of the program (by hand
// and with a few lines of python3): the column area A = 2 b_n t + 18 t_w^2, its
// inertia I = 2 (t b_n^3/12 + t b_n (b_n/2 + c + t_w/2)^2) + 18 t_w^4/12, the
// AASHTO column formula with 2.12, f_b = P/(2 w t) with the bearing width
// w = min((b_f - t_w - d)/2, b_n).
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::find_line;
using suite_test::join_crlf;
using suite_test::run_program;
using suite_test::RunResult;

// The answers, one a line.
std::string script(std::initializer_list<const char*> answers) {
    std::string s;
    for (const char* a : answers) {
        s += a;
        s += '\n';
    }
    return s;
}

// The report lines after the results heading and its empty line.
std::vector<std::string> results(const RunResult& r) {
    const std::vector<std::string> lines = r.report_lines();
    int at = find_line(lines, "******* RESULTS *******");
    if (at < 0) {
        at = find_line(lines, "****** RESULTS ******");
    }
    if (at < 0 || static_cast<std::size_t>(at) + 2 > lines.size()) {
        return {};
    }
    return std::vector<std::string>(lines.begin() + at + 2, lines.end());
}

std::string first_result(const RunResult& r) {
    const std::vector<std::string> lines = results(r);
    return lines.empty() ? std::string("(no results)") : lines.front();
}

// Runs a program in a folder that already holds an earlier report.
const char kEarlierReport[] = "an earlier report\r\nsecond line\r\n";

RunResult run_over_earlier_report(const char* program, const std::string& input) {
    const std::string folder = suite_test::make_scratch_folder();
    suite_test::write_file(folder + "/result.out", kEarlierReport);
    return run_program(program, input, folder);
}

std::string error_tail(const std::string& message) {
    return "ERROR: " + message + "\n\n\n\n\nPress Enter key to exit ... ";
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const std::vector<std::string> kEnglishBanner = {
    " *****************************************************",
    " *                                                   *",
    " *     BEARING STIFFENER DESIGN AND ANALSYS(K86)     *",
    " *                                                   *",
    "  *                                                   *",
    " *****************************************************",
    "",
};

const std::vector<std::string> kMetricBanner = {
    " *****************************************************",
    " *                                                   *",
    " *     BEARING STIFFENER DESIGN AND ANALSYS(K86)     *",
    " *                 (metric version)                  *",
    "  *                                                   *",
    " *****************************************************",
    "",
};

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ------------------------------------------------------------- whole reports

// A plate girder whose first thickness fails the column check and the next
// one passes. b_n = trunc(16 - 0.5) x 0.5 - 1 = 6.5 in.,
// t_min = 7.5/12 x sqrt(36000/33000) = 0.6528, so t starts at 6/8 = 0.75 in.
// At 0.75: A = 14.25, f_a = 17543.9 > F_a = 16863.0. At 0.875: A = 15.875,
// I = 2 (0.875 x 274.625/12 + 5.6875 x 4.5^2) + 0.09375 = 270.487 in^4,
// r = 4.1278, KL/r = 14.536, F_a = 36000/2.12 x (1 - 14.536^2 x 36000/4 pi^2 E)
// = 16868.3, f_a = 15748.0; w = min(6.75, 6.5) = 6.5, f_b = 250000/11.375.
TEST(BearstiffEnglish, PlateGirderDesignTakesOneThicknessStep) {
    const RunResult r = run_program(
        PROGRAM_bearstiff,
        script({"Elm Creek girder G2", "1", "2", "0.5", "60", "16", "36000", "250000", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected =
        concat(kEnglishBanner, {
                                   "PROJECT DESCRIPTION: Elm Creek girder G2",
                                   "",
                                   "                    plate girder design",
                                   "                    -------------------",
                                   "",
                                   "******* INPUT SUMMARY *******",
                                   "",
                                   " web thickness        =    0.5000 in.",
                                   " web depth            =     60.00 in.",
                                   " flange width         =     16.00 in.",
                                   " minimum yield stress =     36000 psi",
                                   " bearing load         =  250000.0 lbs",
                                   "",
                                   "",
                                   "******* RESULTS *******",
                                   "",
                                   " stiffener thickness     =      0.875 in.",
                                   " stiffener width         =      7.500 in.",
                                   " moment of inertia I     =    270.487 in^4",
                                   " radius of gyration      =     4.1278 in.",
                                   "",
                                   " actual bearing stress     =  21978.0 psi",
                                   " allowable bearing stress  =  28800.0 psi",
                                   "",
                                   " actual compression stress     =  15748.0 psi",
                                   " allowable compression stress  =  16868.3 psi",
                               });
    EXPECT_EQ(r.report(), join_crlf(expected));
    // A plate girder is not asked for the allowable shear in this build.
    EXPECT_EQ(r.console,
              "Project Descriptions: Enter 1 for design, 2 for analysis : "
              "Enter 1 for rolled-beam, 2 for plate girder : Web thickness(in.) : "
              "Web depth(in.) : Flange width(in) : Yield stress Fy(psi) : Bearing load(lbs) : "
              "Is data correct?(y/n) ");
}

// v = 170000/(30 x 0.5) = 11333 > 0.75 x 12000, so the stiffener is checked:
// t_req = 7.5/12 x sqrt(36/33) = 0.653 <= 0.75. b_n = 6.5, A = 14.25,
// I = 2 (0.75 x 274.625/12 + 4.875 x 20.25) + 0.09375 = 231.859, r = 4.0337;
// w = (10 - 0.5 - 2)/2 = 3.75, f_b = 170000/5.625 = 30222.2 >= 28800.
TEST(BearstiffEnglish, RolledBeamAnalysisWarnsOfTheBearingStress) {
    const RunResult r =
        run_program(PROGRAM_bearstiff, script({"W30 over Route 9", "2", "1", "0.5", "30", "10",
                                               "36000", "170000", "0.75", "7.5", "12000", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = concat(
        kEnglishBanner, {
                            "PROJECT DESCRIPTION: W30 over Route 9",
                            "",
                            "                    rolled beam analysis",
                            "                    --------------------",
                            "",
                            "******* INPUT SUMMARY *******",
                            "",
                            " web thickness        =    0.5000 in.",
                            " web depth            =     30.00 in.",
                            " flange width         =     10.00 in.",
                            " minimum yield stress =     36000 psi",
                            " bearing load         =  170000.0 lbs",
                            " stiffener thickness  =     0.750 in.",
                            " stiffener width      =     7.500 in.",
                            "",
                            "",
                            "",
                            "******* RESULTS *******",
                            "",
                            " moment of inertia I     =    231.859 in^4",
                            " radius of gyration      =     4.0337 in.",
                            "",
                            " actual bearing stress     =  30222.2 psi",
                            " allowable bearing stress  =  28800.0 psi",
                            "",
                            " actual compression stress     =  11929.8 psi",
                            " allowable compression stress  =  16951.6 psi",
                            "",
                            "Warning: Stiffener bearing stress is larger than the allowable.",
                        });
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_EQ(r.console,
              "Project Descriptions: Enter 1 for design, 2 for analysis : "
              "Enter 1 for rolled-beam, 2 for plate girder : Web thickness(in.) : "
              "Web depth(in.) : Flange width(in) : Yield stress Fy(psi) : Bearing load(lbs) : "
              "Stiffener thickness(in) : Stiffener width(in) : "
              "Allowable shear stress for beam Fv(psi) : Is data correct?(y/n) ");
}

// b_n = trunc(trunc(300 - 10) x 0.5) - 25 = 120, raised to 140 mm;
// t_min = 165/12 x sqrt(308.293/227.54) = 16.00500, which the table lookup
// (first plate above t_min - 0.01) answers with the 16 mm plate.
// A = 2 x 140 x 16 + 1800 = 6280 mm^2, f_a = 500000/6280 = 79.6 MPa;
// w = (300 - 10 - 51)/2 = 119.5, f_b = 500000/(2 x 119.5 x 16) = 130.8 MPa.
TEST(BearstiffMetric, PlateGirderDesignTakesThePlateWithinTheAllowance) {
    const RunResult r = run_program(
        PROGRAM_bearstiff_m,
        script({"Girder G7", "1", "2", "10", "1200", "300", "308.293", "500", "100", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected =
        concat(kMetricBanner, {
                                  "PROJECT DESCRIPTION: Girder G7",
                                  "",
                                  "                    Plate Girder Design",
                                  "                    -------------------",
                                  "",
                                  "****** INPUT SUMMARY ******",
                                  "",
                                  " Web thickness           =      10.0 mm",
                                  " Web depth               =    1200.0 mm",
                                  " Flange width            =     300   mm",
                                  " Minimum yield stress    =     308   MPa",
                                  " Bearing load            =     500.0 kN",
                                  " Allowable shear stress =     100   MPa",
                                  "",
                                  "",
                                  "****** RESULTS ******",
                                  "",
                                  " Stiffener thickness     =          16 mm",
                                  " Stiffener width         =         165 mm",
                                  " Moment of inertia I     =    52132333 mm^4",
                                  " Radius of gyration      =          91 mm",
                                  "",
                                  " Actual bearing stress        = 130.8 MPa",
                                  " Allowable bearing stress     = 246.6 MPa",
                                  "",
                                  " Actual compression stress    =  79.6 MPa",
                                  " Allowable compression stress = 144.4 MPa",
                              });
    EXPECT_EQ(r.report(), join_crlf(expected));
    // This build asks a plate girder for the allowable shear as well.
    EXPECT_EQ(r.console,
              "Project Descriptions: Enter 1 for design, 2 for analysis : "
              "Enter 1 for rolled-beam, 2 for plate girder : Web thickness(mm) : "
              "Web depth(mm) : Flange width(mm) : Yield stress Fy(MPa) : Bearing load(kN) : "
              "Allowable shear stress for beam Fv(MPa) : Is data correct?(y/n) ");
}

// v = 900/(800 x 10) x 1000 = 112.5 MPa > 75, t_req = 190/12 x sqrt(345/227.54)
// = 19.50 <= 20. b_n = 165, I = 2 (20 x 165^3/12 + 3300 x 112.5^2) + 15000
// = 98520000 mm^4; w = 119.5, f_b = 900000/4780 = 188.3 MPa.
TEST(BearstiffMetric, RolledBeamAnalysisWritesTheWholeReport) {
    const RunResult r = run_program(
        PROGRAM_bearstiff_m,
        script({"Beam B3", "2", "1", "10", "800", "300", "345", "900", "20", "190", "100", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected =
        concat(kMetricBanner, {
                                  "PROJECT DESCRIPTION: Beam B3",
                                  "",
                                  "                    Rolled Beam Analysis",
                                  "                    --------------------",
                                  "",
                                  "****** INPUT SUMMARY ******",
                                  "",
                                  " Web thickness           =      10.0 mm",
                                  " Web depth               =     800.0 mm",
                                  " Flange width            =     300   mm",
                                  " Minimum yield stress    =     345   MPa",
                                  " Bearing load            =     900.0 kN",
                                  " Allowable shear stress =     100   MPa",
                                  " Stiffener thickness     =      20   mm",
                                  " Stiffener width         =     190   mm",
                                  "",
                                  "",
                                  "",
                                  "****** RESULTS ******",
                                  "",
                                  " Moment of inertia I     =    98520000 mm^4",
                                  " Radius of gyration      =         108 mm",
                                  "",
                                  " Actual bearing stress        = 188.3 MPa",
                                  " Allowable bearing stress     = 276.0 MPa",
                                  "",
                                  " Actual compression stress    = 107.1 MPa",
                                  " Allowable compression stress = 162.3 MPa",
                              });
    EXPECT_EQ(r.report(), join_crlf(expected));
}

// A metric girder whose first plate fails the bearing check, so the design
// moves on to the next plate of the table. b_n = 145 - 25 = 120, raised to
// 140 mm; t_min = 165/12 x sqrt(345/227.54) = 16.93, so the 20 mm plate first.
// w = (300 - 10 - 51)/2 = 119.5, F_b = 276.0. At 20 mm f_b = 1400000/4780 =
// 292.9 fails. At 25 mm: A = 7000 + 1800 = 8800, f_b = 1400000/5975 = 234.3,
// I = 2 (25 x 140^3/12 + 3500 x 100^2) + 15000 = 81448333, r = 96.205,
// KL/r = 12.473 < Cc = 106.97, F_a = 345/2.12 x (1 - 12.473^2 x 345/7895683.5)
// = 161.6, f_a = 1400000/8800 = 159.1: both pass.
TEST(BearstiffMetric, PlateGirderDesignMovesToTheNextPlate) {
    const RunResult r = run_program(
        PROGRAM_bearstiff_m,
        script({"Girder G8", "1", "2", "10", "1200", "300", "345", "1400", "100", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " Stiffener thickness     =          25 mm",
        " Stiffener width         =         165 mm",
        " Moment of inertia I     =    81448333 mm^4",
        " Radius of gyration      =          96 mm",
        "",
        " Actual bearing stress        = 234.3 MPa",
        " Allowable bearing stress     = 276.0 MPa",
        "",
        " Actual compression stress    = 159.1 MPa",
        " Allowable compression stress = 161.6 MPa",
    };
    EXPECT_EQ(results(r), expected);
}

// The English design takes at most 1000 steps of 1/8 in. above its first
// thickness. A girder with F_y = 1 psi and a 0.25 in. bearing width
// ((3 - 0.5 - 2)/2; b_n = trunc(2.5) x 0.5 - 1 = 0, raised to 5.5) starts at
// 1/8 in. (t_min = 6.5/12 x sqrt(1/33000) = 0.003) and passes the bearing check
// f_b = P/(2 x 0.25 t) < 0.8 only for t > 2.5 P. P = 50.02 needs t > 125.05:
// 125.125 in. is step 1000 and is taken (f_a = 50.02/1380.875 is far below
// F_a = 0.47). P = 50.07 needs t > 125.175, step 1001: the design gives up.
TEST(BearstiffEnglish, DesignTakesAtMostAThousandSteps) {
    const RunResult last = run_program(
        PROGRAM_bearstiff, script({"s", "1", "2", "0.5", "60", "3", "1", "50.02", "y"}));
    ASSERT_EQ(last.status, 0) << last.console;
    const std::vector<std::string> lines = results(last);
    ASSERT_GE(lines.size(), 2u) << last.report();
    EXPECT_EQ(lines[0], " stiffener thickness     =    125.125 in.");
    EXPECT_EQ(lines[1], " stiffener width         =      6.500 in.");

    const RunResult beyond = run_over_earlier_report(
        PROGRAM_bearstiff, script({"s", "1", "2", "0.5", "60", "3", "1", "50.07", "y", ""}));
    EXPECT_EQ(beyond.status, 0);
    EXPECT_TRUE(ends_with(beyond.console,
                          error_tail("No stiffener thickness satisfies the column and bearing "
                                     "checks.")))
        << beyond.console;
    EXPECT_EQ(beyond.report(), kEarlierReport);
}

// The girder above over a 40 in. web, with the load chosen so that at 0.875 in.
// P/A equals F_a exactly in double arithmetic (F_a = 16931.0 at KL/r = 9.690,
// A = 15.875): the design accepts f_a = F_a and the report warns of it.
TEST(BearstiffEnglish, DesignAcceptsCompressionEqualToTheAllowable) {
    const RunResult r = run_program(
        PROGRAM_bearstiff,
        script({"eq", "1", "2", "0.5", "40", "16", "36000", "268779.47275114286", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " stiffener thickness     =      0.875 in.",
        " stiffener width         =      7.500 in.",
        " moment of inertia I     =    270.487 in^4",
        " radius of gyration      =     4.1278 in.",
        "",
        " actual bearing stress     =  23629.0 psi",
        " allowable bearing stress  =  28800.0 psi",
        "",
        " actual compression stress     =  16931.0 psi",
        " allowable compression stress  =  16931.0 psi",
        "",
        "Warning: Column compression stress is larger than the allowable.",
    };
    EXPECT_EQ(results(r), expected);
}

// ----------------------------------------------------- stiffener not required

// v = 90000/(20 x 0.5) = 9000 psi, exactly 0.75 x 12000: not required.
const std::vector<std::string> kEnglishNotRequired = {
    "Unit shear in the web is  9000.00(psi), which dosen't exceed 75 percent of ",
    "the allowable shear for the beam,   9000(psi), so bearing stiffeners are not ",
    "required (see AASHTO Specifications, 1992, Article 10.33.2).",
    "",
    "Use 7 1/2\" X 1/2\" plate according to the Office practice Vol. K-6-04-38.1.",
};

// v = 750/(1000 x 10) x 1000 = 75 MPa, exactly 0.75 x 100.
const std::vector<std::string> kMetricNotRequired = {
    "Unit shear in the web is   75.0(MPa), which doesn't exceed 75 percent of ",
    "the allowable shear of the beam,  75.0(MPa), so bearing stiffeners are ",
    "not required (see AASHTO Specifications, 1992, Article 10.33.2).",
    "",
    "It is recommanded to use 190mm X 12mm plate. ",
};

struct NotRequiredCase {
    const char* name;
    const char* program;
    std::string input;
    const std::vector<std::string>* expected;
};

void PrintTo(const NotRequiredCase& c, std::ostream* os) {
    *os << c.name;
}

class NotRequired : public ::testing::TestWithParam<NotRequiredCase> {};

TEST_P(NotRequired, EndsTheReportWithTheNotRequiredText) {
    const NotRequiredCase& c = GetParam();
    const RunResult r = run_program(c.program, c.input);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(results(r), *c.expected) << r.report();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotRequired,
    ::testing::Values(
        NotRequiredCase{"EnglishDesignAtExactly75Percent", PROGRAM_bearstiff,
                        script({"d", "1", "1", "0.5", "20", "10", "36000", "90000", "12000", "y"}),
                        &kEnglishNotRequired},
        // Too thin (t_req = 0.653) and too narrow: the shear test wins.
        NotRequiredCase{
            "EnglishAnalysisOfATooThinNarrowStiffener", PROGRAM_bearstiff,
            script({"a", "2", "1", "0.5", "20", "10", "36000", "90000", "0.25", "5", "12000", "y"}),
            &kEnglishNotRequired},
        // The design needs no yield stress when no stiffener is needed.
        NotRequiredCase{"EnglishDesignWithZeroYieldStress", PROGRAM_bearstiff,
                        script({"d", "1", "1", "0.5", "20", "10", "0", "90000", "12000", "y"}),
                        &kEnglishNotRequired},
        NotRequiredCase{"EnglishDesignWithNegativeYieldStress", PROGRAM_bearstiff,
                        script({"d", "1", "1", "0.5", "20", "10", "-36000", "90000", "12000", "y"}),
                        &kEnglishNotRequired},
        NotRequiredCase{"MetricDesignAtExactly75Percent", PROGRAM_bearstiff_m,
                        script({"d", "1", "1", "10", "1000", "300", "345", "750", "100", "y"}),
                        &kMetricNotRequired},
        NotRequiredCase{
            "MetricAnalysisOfATooThinStiffener", PROGRAM_bearstiff_m,
            script({"a", "2", "1", "10", "1000", "300", "345", "750", "10", "190", "100", "y"}),
            &kMetricNotRequired},
        NotRequiredCase{"MetricDesignWithZeroYieldStress", PROGRAM_bearstiff_m,
                        script({"d", "1", "1", "10", "1000", "300", "0", "750", "100", "y"}),
                        &kMetricNotRequired}),
    [](const ::testing::TestParamInfo<NotRequiredCase>& info) { return info.param.name; });

// Just above 75 percent the beam needs stiffeners and the design sizes them:
// t_min = 0.653, so 0.75 in.
TEST(BearstiffEnglish, ShearJustAbove75PercentNeedsStiffeners) {
    const RunResult r =
        run_program(PROGRAM_bearstiff,
                    script({"d", "1", "1", "0.5", "20", "10", "36000", "90000.01", "12000", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(first_result(r), " stiffener thickness     =      0.750 in.");
}

// ------------------------------------------------------------ design widths

struct WidthCase {
    const char* name;
    const char* program;
    std::string input;
    const char* thickness_line;
    const char* width_line;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

class DesignWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(DesignWidth, CountsTheWidthFromFlangeAndWeb) {
    const WidthCase& c = GetParam();
    const RunResult r = run_program(c.program, c.input);
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = results(r);
    ASSERT_GE(lines.size(), 2u) << r.report();
    EXPECT_EQ(lines[0], c.thickness_line);
    EXPECT_EQ(lines[1], c.width_line);
}

// English: b_n = trunc(b_f - t_w) x 0.5 - 1, at least 6.5 (rolled beam) and
// 5.5 in.; the width shown is b_n + 1. t_min = (b_n + 1)/12 x sqrt(36/33).
// Metric: b_n = trunc(trunc(b_f - t_w) x 0.5) - 25, at least 165 and 140 mm.
// F_v = 0 makes every rolled beam need stiffeners.
std::string english_girder(const char* b_f) {
    return script({"w", "1", "2", "0.5", "40", b_f, "36000", "50000", "y"});
}
std::string english_beam(const char* b_f) {
    return script({"w", "1", "1", "0.5", "40", b_f, "36000", "50000", "0", "y"});
}
std::string metric_design(const char* structure, const char* t_w, const char* b_f) {
    return script({"w", "1", structure, t_w, "1000", b_f, "345", "100", "0", "y"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignWidth,
    ::testing::Values(
        // 11.5 -> 11 -> 4.5, raised to 5.5; t_min = 0.554 -> 0.625.
        WidthCase{"EnglishGirderRaisedToTheMinimum", PROGRAM_bearstiff, english_girder("12"),
                  " stiffener thickness     =      0.625 in.",
                  " stiffener width         =      6.500 in."},
        // 13 -> 5.5 exactly.
        WidthCase{"EnglishGirderExactlyAtTheMinimum", PROGRAM_bearstiff, english_girder("13.5"),
                  " stiffener thickness     =      0.625 in.",
                  " stiffener width         =      6.500 in."},
        // 14.9 truncated to 14 -> 6.0 (not 6.45); t_min = 0.598.
        WidthCase{"EnglishGirderClearWidthTruncated", PROGRAM_bearstiff, english_girder("15.4"),
                  " stiffener thickness     =      0.625 in.",
                  " stiffener width         =      7.000 in."},
        // 14 -> 6.0, raised to 6.5; t_min = 0.653 -> 0.75.
        WidthCase{"EnglishBeamRaisedToTheMinimum", PROGRAM_bearstiff, english_beam("14.5"),
                  " stiffener thickness     =      0.750 in.",
                  " stiffener width         =      7.500 in."},
        WidthCase{"EnglishBeamExactlyAtTheMinimum", PROGRAM_bearstiff, english_beam("15.5"),
                  " stiffener thickness     =      0.750 in.",
                  " stiffener width         =      7.500 in."},
        // 17.4 -> 17 -> 7.5; t_min = 8.5/12 x 1.0445 = 0.740 -> 0.75.
        WidthCase{"EnglishBeamAboveTheMinimum", PROGRAM_bearstiff, english_beam("17.9"),
                  " stiffener thickness     =      0.750 in.",
                  " stiffener width         =      8.500 in."},
        // 290 -> 145 -> 120, raised to 140; t_min = 16.93 -> 20 mm.
        WidthCase{"MetricGirderRaisedToTheMinimum", PROGRAM_bearstiff_m,
                  metric_design("2", "10", "300"), " Stiffener thickness     =          20 mm",
                  " Stiffener width         =         165 mm"},
        // 331 -> 165.5 -> 165 -> 140 exactly (without the second truncation 166).
        WidthCase{"MetricGirderHalfTruncatedToTheMinimum", PROGRAM_bearstiff_m,
                  metric_design("2", "10", "341"), " Stiffener thickness     =          20 mm",
                  " Stiffener width         =         165 mm"},
        // 350.9 -> 350 -> 175 -> 150; t_min = 175/12 x 1.2314 = 17.96 -> 20.
        WidthCase{"MetricGirderAboveTheMinimum", PROGRAM_bearstiff_m,
                  metric_design("2", "12", "362.9"), " Stiffener thickness     =          20 mm",
                  " Stiffener width         =         175 mm"},
        // 350 -> 175 -> 150, raised to 165.
        WidthCase{"MetricBeamRaisedToTheMinimum", PROGRAM_bearstiff_m,
                  metric_design("1", "10", "360"), " Stiffener thickness     =          20 mm",
                  " Stiffener width         =         190 mm"},
        WidthCase{"MetricBeamExactlyAtTheMinimum", PROGRAM_bearstiff_m,
                  metric_design("1", "10", "390"), " Stiffener thickness     =          20 mm",
                  " Stiffener width         =         190 mm"},
        // 391 -> 195.5 -> 195 -> 170 (without the second truncation 196).
        WidthCase{"MetricBeamHalfTruncated", PROGRAM_bearstiff_m, metric_design("1", "10", "401"),
                  " Stiffener thickness     =          20 mm",
                  " Stiffener width         =         195 mm"}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

// --------------------------------------------------------- first thickness

class FirstThickness : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FirstThickness, StartsAtTheRightThickness) {
    const WidthCase& c = GetParam();
    const RunResult r = run_program(c.program, c.input);
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = results(r);
    ASSERT_GE(lines.size(), 2u) << r.report();
    EXPECT_EQ(lines[0], c.thickness_line);
    EXPECT_EQ(lines[1], c.width_line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstThickness,
    ::testing::Values(
        // b_n = trunc(24) x 0.5 - 1 = 11, t_min = 12/12 x sqrt(33000/33000) = 1
        // exactly, a multiple of 1/8: the design starts one step above.
        WidthCase{"EnglishExactMultipleStartsOneStepAbove", PROGRAM_bearstiff,
                  script({"m", "1", "2", "0.5", "40", "24.5", "33000", "100000", "y"}),
                  " stiffener thickness     =      1.125 in.",
                  " stiffener width         =     12.000 in."},
        // t_min = 165/12 x sqrt(308.8712/227.54) = 16.02: more than 0.01 above 16.
        WidthCase{"MetricMinimumJustAbovePlateTakesTheNext", PROGRAM_bearstiff_m,
                  script({"m", "1", "2", "10", "1200", "300", "308.8712", "500", "0", "y"}),
                  " Stiffener thickness     =          20 mm",
                  " Stiffener width         =         165 mm"},
        // t_min = 130.005: the last plate is still within the allowance.
        WidthCase{"MetricMinimumWithinAllowanceOfTheLastPlate", PROGRAM_bearstiff_m,
                  script({"m", "1", "2", "10", "1200", "300", "20341.0079", "500", "0", "y"}),
                  " Stiffener thickness     =         130 mm",
                  " Stiffener width         =         165 mm"}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

// ------------------------------------------------------------ analysis codes

struct AnalysisCase {
    const char* name;
    const char* program;
    std::string input;
    std::vector<std::string> expected;  // the first results lines
};

void PrintTo(const AnalysisCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalysisCheck : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisCheck, ReportsTheFindingThatStandsLast) {
    const AnalysisCase& c = GetParam();
    const RunResult r = run_program(c.program, c.input);
    ASSERT_EQ(r.status, 0) << r.console;
    std::vector<std::string> lines = results(r);
    if (lines.size() > c.expected.size()) {
        lines.resize(c.expected.size());
    }
    EXPECT_EQ(lines, c.expected) << r.report();
}

// English: t_w = 0.5, D = 30, b_f = 10, P = 50000. Rolled beams get F_v = 0
// (v = 3333 psi needs stiffeners) unless the case says otherwise.
std::string english_analysis(const char* structure, const char* F_y, const char* t, const char* b,
                             const char* F_v = "0") {
    if (std::string(structure) == "2") {
        return script({"a", "2", "2", "0.5", "30", "10", F_y, "50000", t, b, "y"});
    }
    return script({"a", "2", "1", "0.5", "30", "10", F_y, "50000", t, b, F_v, "y"});
}

// Metric: t_w = 10, D = 800, b_f = 300, P = 500 (v = 62.5 MPa).
std::string metric_analysis(const char* structure, const char* F_y, const char* t, const char* b,
                            const char* F_v = "0") {
    return script({"a", "2", structure, "10", "800", "300", F_y, "500", t, b, F_v, "y"});
}

// Column results of the passing cases: I for b_n = 5.5, 6.5 and 11 in.
// (t = 0.75, 0.75, 0.5): 2 (0.75 x 166.375/12 + 4.125 x 4^2) + 0.09375 = 152.891;
// 231.859 as above; 2 (0.5 x 1331/12 + 5.5 x 6.75^2) + 0.09375 = 612.198.
const char kI55[] = " moment of inertia I     =    152.891 in^4";
const char kI65[] = " moment of inertia I     =    231.859 in^4";
const char kI11[] = " moment of inertia I     =    612.198 in^4";
// Metric: b_n = 165, 140 and 215 mm at t = 20: 98520000 as above;
// 2 (20 x 140^3/12 + 2800 x 100^2) + 15000 = 65161667;
// 2 (20 x 215^3/12 + 4300 x 137.5^2) + 15000 = 195736667.
const char kI190[] = " Moment of inertia I     =    98520000 mm^4";
const char kI165[] = " Moment of inertia I     =    65161667 mm^4";
const char kI240[] = " Moment of inertia I     =   195736667 mm^4";

INSTANTIATE_TEST_SUITE_P(
    English, AnalysisCheck,
    ::testing::Values(
        AnalysisCase{"GirderAtTheMinimumWidth",
                     PROGRAM_bearstiff,
                     english_analysis("2", "36000", "0.75", "6.5"),
                     {kI55}},
        AnalysisCase{"GirderWithinTheToleranceOfTheWidth",
                     PROGRAM_bearstiff,
                     english_analysis("2", "36000", "0.75", "6.4999995"),
                     {kI55}},
        AnalysisCase{"GirderTooNarrow",
                     PROGRAM_bearstiff,
                     english_analysis("2", "36000", "0.75", "6.49"),
                     {"Girder stiffener width(6.490 in.) is less",
                      "  than min. allowed by Vol. K-6-04.38-3(6.5 In.).",
                      "please increase stiffener width."}},
        AnalysisCase{"BeamAtTheMinimumWidth",
                     PROGRAM_bearstiff,
                     english_analysis("1", "36000", "0.75", "7.5"),
                     {kI65}},
        AnalysisCase{"BeamWithinTheToleranceOfTheWidth",
                     PROGRAM_bearstiff,
                     english_analysis("1", "36000", "0.75", "7.4999995"),
                     {kI65}},
        AnalysisCase{"BeamTooNarrow",
                     PROGRAM_bearstiff,
                     english_analysis("1", "36000", "0.75", "7.49"),
                     {"Rolled beam stiffener width(7.490 in.) is less",
                      "  than min. allowed by Vol. K-6-04.38-1(7.5 In.).",
                      "please increase stiffener width."}},
        // t_req = 12/12 x sqrt(8250/33000) = 0.5 exactly.
        AnalysisCase{"ThicknessEqualToTheMinimum",
                     PROGRAM_bearstiff,
                     english_analysis("2", "8250", "0.5", "12"),
                     {kI11}},
        AnalysisCase{"ThicknessWithinTheTolerance",
                     PROGRAM_bearstiff,
                     english_analysis("2", "8250", "0.4999995", "12"),
                     {" moment of inertia I     =    612.197 in^4"}},
        AnalysisCase{"TooThin",
                     PROGRAM_bearstiff,
                     english_analysis("2", "8250", "0.49", "12"),
                     {"Stiff. Thick. 0.490 is less than min. Req'd by AASHTO.",
                      "please increase to 0.500 in. or more. "}},
        // Thin and narrow: the width message (code 2 or 3) replaces the thickness.
        AnalysisCase{"GirderTooThinAndTooNarrow",
                     PROGRAM_bearstiff,
                     english_analysis("2", "36000", "0.25", "6"),
                     {"Girder stiffener width(6.000 in.) is less"}},
        AnalysisCase{"BeamTooThinAndTooNarrow",
                     PROGRAM_bearstiff,
                     english_analysis("1", "36000", "0.25", "6"),
                     {"Rolled beam stiffener width(6.000 in.) is less"}},
        // v = 3333 <= 0.75 x 12000: no stiffener needed, whatever its size.
        AnalysisCase{"BeamTooThinAndNarrowButNotRequired",
                     PROGRAM_bearstiff,
                     english_analysis("1", "36000", "0.25", "6", "12000"),
                     {"Unit shear in the web is  3333.33(psi), which dosen't exceed 75 percent "
                      "of ",
                      "the allowable shear for the beam,   9000(psi), so bearing stiffeners are "
                      "not "}}),
    [](const ::testing::TestParamInfo<AnalysisCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Metric, AnalysisCheck,
    ::testing::Values(
        AnalysisCase{"BeamAtTheMinimumWidth",
                     PROGRAM_bearstiff_m,
                     metric_analysis("1", "345", "20", "190"),
                     {kI190}},
        AnalysisCase{"BeamTooNarrow",
                     PROGRAM_bearstiff_m,
                     metric_analysis("1", "345", "20", "189.9"),
                     {"Rolled beam stiffener width( 190 mm) is less",
                      "  than min. allowed(190 mm).", "Please increase stiffener width."}},
        AnalysisCase{"GirderAtTheMinimumWidth",
                     PROGRAM_bearstiff_m,
                     metric_analysis("2", "345", "20", "165"),
                     {kI165}},
        AnalysisCase{"GirderTooNarrow",
                     PROGRAM_bearstiff_m,
                     metric_analysis("2", "345", "20", "164.9"),
                     {"Girder stiffener width( 165 mm) is less", "  than min. allowed(165 mm).",
                      "Please increase stiffener width."}},
        // t_req = 240/12 x sqrt(227.54/227.54) = 20 exactly.
        AnalysisCase{"ThicknessEqualToTheMinimum",
                     PROGRAM_bearstiff_m,
                     metric_analysis("2", "227.54", "20", "240"),
                     {kI240}},
        // No tolerance in this build.
        AnalysisCase{"ThicknessJustBelowTheMinimum",
                     PROGRAM_bearstiff_m,
                     metric_analysis("2", "227.54", "19.9999995", "240"),
                     {"Stiff. Thick.   20 mm is less than min. Req'd by AASHTO.",
                      "Please increase to     20.0 mm or more."}},
        AnalysisCase{"GirderTooThinAndTooNarrow",
                     PROGRAM_bearstiff_m,
                     metric_analysis("2", "345", "10", "150"),
                     {"Girder stiffener width( 150 mm) is less"}},
        AnalysisCase{"BeamTooThinAndTooNarrow",
                     PROGRAM_bearstiff_m,
                     metric_analysis("1", "345", "10", "150"),
                     {"Rolled beam stiffener width( 150 mm) is less"}},
        // v = 62.5 <= 0.75 x 100.
        AnalysisCase{
            "BeamTooThinAndNarrowButNotRequired",
            PROGRAM_bearstiff_m,
            metric_analysis("1", "345", "10", "150", "100"),
            {"Unit shear in the web is   62.5(MPa), which doesn't exceed 75 percent of "}}),
    [](const ::testing::TestParamInfo<AnalysisCase>& info) { return info.param.name; });

// Analysis refuses nothing: a negative yield stress still gives a report.
// F_b = 0.8 x -36000; Cc = sqrt(2 pi^2 E / Fy) is not a number, so the second
// column formula applies: F_a = 135008739.4/(30/3.4629)^2 = 1798829.7.
TEST(BearstiffEnglish, AnalysisWithNegativeYieldStressStillReports) {
    const RunResult r =
        run_program(PROGRAM_bearstiff, english_analysis("2", "-36000", "0.75", "6.5"));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " moment of inertia I     =    152.891 in^4",
        " radius of gyration      =     3.4629 in.",
        "",
        " actual bearing stress     =   8888.9 psi",
        " allowable bearing stress  = -28800.0 psi",
        "",
        " actual compression stress     =   3921.6 psi",
        " allowable compression stress  =1798829.7 psi",
        "",
        "Warning: Stiffener bearing stress is larger than the allowable.",
    };
    EXPECT_EQ(results(r), expected);
}

// --------------------------------------------------------------- dialogue

// "n" asks the whole group again, description included; each answer takes
// its own line (the rest of the line is dropped), and an answer that is not a
// number keeps the value typed before.
TEST(BearstiffEnglish, NoRepeatsTheWholeDialogue) {
    const RunResult r = run_program(PROGRAM_bearstiff, script({"A much longer first description",
                                                               "2 1",
                                                               "1",
                                                               "0.5",
                                                               "60",
                                                               "16",
                                                               "36000",
                                                               "250000",
                                                               "0.75",
                                                               "7.5",
                                                               "12000",
                                                               "n",
                                                               "Second",
                                                               "1",
                                                               "2",
                                                               "x",
                                                               "60",
                                                               "16",
                                                               "36000",
                                                               "250000",
                                                               "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string pass1 =
        "Project Descriptions: Enter 1 for design, 2 for analysis : "
        "Enter 1 for rolled-beam, 2 for plate girder : Web thickness(in.) : "
        "Web depth(in.) : Flange width(in) : Yield stress Fy(psi) : Bearing load(lbs) : "
        "Stiffener thickness(in) : Stiffener width(in) : "
        "Allowable shear stress for beam Fv(psi) : Is data correct?(y/n) ";
    const std::string pass2 =
        "Project Descriptions: Enter 1 for design, 2 for analysis : "
        "Enter 1 for rolled-beam, 2 for plate girder : Web thickness(in.) : "
        "Web depth(in.) : Flange width(in) : Yield stress Fy(psi) : Bearing load(lbs) : "
        "Is data correct?(y/n) ";
    EXPECT_EQ(r.console, pass1 + pass2);
    const std::vector<std::string> lines = r.report_lines();
    ASSERT_GT(lines.size(), 16u);
    EXPECT_EQ(lines[7], "PROJECT DESCRIPTION: Second");
    EXPECT_EQ(lines[9], "                    plate girder design");
    EXPECT_EQ(lines[14], " web thickness        =    0.5000 in.");
    // The same girder as the design with one thickness step.
    EXPECT_EQ(first_result(r), " stiffener thickness     =      0.875 in.");
}

// ------------------------------------------------------------ error exits

struct ErrorCase {
    const char* name;
    const char* program;
    std::string input;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorExit : public ::testing::TestWithParam<ErrorCase> {};

// Every check comes before the report is opened: an earlier "result.out"
// stays as it was.
TEST_P(ErrorExit, StopsWithTheMessageAndLeavesTheEarlierReport) {
    const ErrorCase& c = GetParam();
    const RunResult r = run_over_earlier_report(c.program, c.input);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_TRUE(ends_with(r.console, error_tail(c.message))) << r.console;
    EXPECT_EQ(r.report(), kEarlierReport);
}

const char kMode[] = "Design or analysis choice is not valid(1 or 2 only).";
const char kStructure[] = "Structure type choice is not valid(1 or 2 only).";
const char kYield[] = "Yield stress Fy must be greater than zero.";
const char kNoThickness[] = "No stiffener thickness satisfies the column and bearing checks.";
const char kTableEnd[] = "No plate in the thickness table (up to 130 mm) is thick enough.";

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorExit,
    ::testing::Values(
        ErrorCase{"EnglishModeThree", PROGRAM_bearstiff, script({"e", "3", "1", "0.5", ""}), kMode},
        ErrorCase{"MetricStructureZero", PROGRAM_bearstiff_m, script({"e", "1", "0", "10", ""}),
                  kStructure},
        ErrorCase{"EnglishGirderYieldStressZero", PROGRAM_bearstiff,
                  script({"e", "1", "2", "0.5", "60", "16", "0", "250000", "y", ""}), kYield},
        ErrorCase{"EnglishBeamYieldStressNegativeNeedingStiffeners", PROGRAM_bearstiff,
                  script({"e", "1", "1", "0.5", "60", "16", "-1", "250000", "0", "y", ""}), kYield},
        ErrorCase{"MetricGirderYieldStressZero", PROGRAM_bearstiff_m,
                  script({"e", "1", "2", "10", "1200", "300", "0", "500", "0", "y", ""}), kYield},
        // (0.4 - 0.5 - 2)/2 = -1.05.
        ErrorCase{"EnglishFlangeNarrowerThanTheWeb", PROGRAM_bearstiff,
                  script({"e", "1", "2", "0.5", "60", "0.4", "36000", "250000", "y", ""}),
                  "Bearing width (bf - tw - 2)/2 = -1.050 in. must be greater than zero."},
        // (2.5 - 0.5 - 2)/2 = 0.
        ErrorCase{"EnglishBearingWidthZero", PROGRAM_bearstiff,
                  script({"e", "1", "1", "0.5", "60", "2.5", "36000", "250000", "0", "y", ""}),
                  "Bearing width (bf - tw - 2)/2 = 0.000 in. must be greater than zero."},
        // (8 - 10 - 51)/2 = -26.5.
        ErrorCase{"MetricFlangeNarrowerThanTheWeb", PROGRAM_bearstiff_m,
                  script({"e", "1", "2", "10", "1200", "8", "345", "500", "0", "y", ""}),
                  "Bearing width (bf - tw - 51)/2 = -26.5 mm must be greater than zero."},
        // f_a = 10^12/A stays far above F_a for 1000 steps of 1/8 in.
        ErrorCase{"EnglishNoThicknessPasses", PROGRAM_bearstiff,
                  script({"e", "1", "2", "0.5", "60", "16", "36000", "1e12", "y", ""}),
                  kNoThickness},
        // An infinite load never passes either.
        ErrorCase{"EnglishInfiniteLoad", PROGRAM_bearstiff,
                  script({"e", "1", "2", "0.5", "60", "16", "36000", "1e999", "y", ""}),
                  kNoThickness},
        // t_min = 165/12 x sqrt(30000/227.54) = 157.9 mm: beyond the last plate.
        ErrorCase{"MetricMinimumBeyondTheTable", PROGRAM_bearstiff_m,
                  script({"e", "1", "2", "10", "1200", "300", "30000", "500", "0", "y", ""}),
                  kTableEnd},
        // An infinite clear width gives an infinite minimum thickness.
        ErrorCase{"MetricInfiniteFlange", PROGRAM_bearstiff_m,
                  script({"e", "1", "2", "10", "1200", "1e999", "345", "500", "0", "y", ""}),
                  kTableEnd},
        // 10^7 kN: even the 130 mm plate fails (f_a = 10^10/38200 N/mm^2).
        ErrorCase{"MetricSteppingPastTheLastPlate", PROGRAM_bearstiff_m,
                  script({"e", "1", "2", "10", "1200", "300", "345", "1e7", "0", "y", ""}),
                  kTableEnd}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// The choices are checked right after the second one: nothing more is asked.
TEST(BearstiffEnglish, InvalidModeStopsBeforeTheDimensions) {
    const RunResult r = run_program(PROGRAM_bearstiff, script({"e", "3", "1", "0.5", ""}));
    EXPECT_EQ(r.console,
              "Project Descriptions: Enter 1 for design, 2 for analysis : "
              "Enter 1 for rolled-beam, 2 for plate girder : " +
                  error_tail(kMode));
    EXPECT_FALSE(r.has_report());
}

// A huge clear width is truncated without a conversion to int (which could not
// hold it; the sanitizer build stops on such a conversion): b_n is about
// 5e299, the first thickness about 4e298 in., which neither passes nor can be
// raised by a step of 1/8 in., so the design ends with its message at once.
TEST(BearstiffEnglish, HugeFlangeEndsWithTheMessage) {
    const RunResult r = run_over_earlier_report(
        PROGRAM_bearstiff,
        script({"e", "1", "2", "0.5", "60", "1e300", "36000", "1e308", "y", ""}));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.console, error_tail(kNoThickness))) << r.console;
    EXPECT_EQ(r.report(), kEarlierReport);
}

}  // namespace
