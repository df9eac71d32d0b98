// Drives webstiff and webstiff-m through a pipe, as a user at the console
// would, and checks the console dialogue, "result.out" and the exit status.
//
// The expected figures were worked out by hand from the stiffener formulas
// (with a few lines of python for the searches), not taken from the program.
// The English girder of most cases: D = 58 in., tw = 0.4375 in. (D/tw =
// 132.57), bf = 16 in., Fy = Fys = 50 ksi; the minimum width is bf/4 = 4.0 in.
// The metric girder: D = 1500 mm, bf = 400 mm, Fy = 345 MPa; the minimum
// width is D/30 + 50 = 100 mm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::join_crlf;
using suite_test::run_program;
using suite_test::RunResult;

const char* const kEnglishTitle =
    "\n Transverse Web Stiffener Design and Analysis Program(N92)\n\n";
const char* const kPressEnter = "\n\n\n\n\nPress 'Enter' key to exit the program... ";

// One run's typed answers: the first group (mode D tw bf Fy Fys V type) after
// the description, the second (do count) and, in analysis, the third (bs ts),
// each confirmed with y.
std::string dialogue(const std::string& first, const std::string& second,
                     const std::string& third = "") {
    std::string s = "Test\n" + first + "\ny\n" + second + "\ny\n";
    if (!third.empty()) {
        s += third + "\ny\n";
    }
    return s;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// What the warning exit leaves in "result.out" after whatever was written.
std::string warning_block(const std::string& message) {
    return crlf("\n\n" + message + "\n\n ");
}

std::vector<std::string> english_head(const std::string& kind) {
    return {
        "",
        " ******************************************************",
        " *                                                    *",
        " *  TRANSVERSE WEB STIFFENER DESIGN AND ANALYSIS(N92) *",
        " *                                                    *",
        "  *                                                    *",
        " ******************************************************",
        "",
        "DESCRIPTION: Test",
        "",
        "",
        "",
        "-----------" + kind + "-----------",
        "",
        "INPUT SUMMARY:",
        "",
    };
}

std::vector<std::string> metric_head(const std::string& kind) {
    return {
        "",
        " *******************************************************",
        " *                                                     *",
        " *  TRANSVERSE WEB STIFFENER DESIGN AND ANALYSIS(N92)  *",
        " *                  (Metric Version)                   *",
        "  *                                                     *",
        " *******************************************************",
        "",
        "Project Description: Test",
        "",
        "",
        "",
        "-----------" + kind + "-----------",
        "",
        "****** INPUT SUMMARY ******",
        "",
    };
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lines of the report from `first` on, as many as `expected` holds.
std::vector<std::string> lines_from(const RunResult& r, const std::string& first,
                                    std::size_t count) {
    const std::vector<std::string> lines = r.report_lines();
    const int at = suite_test::find_line(lines, first);
    if (at < 0 || lines.size() < static_cast<std::size_t>(at) + count) {
        return lines;
    }
    return std::vector<std::string>(lines.begin() + at, lines.begin() + at + count);
}

// ------------------------------------------------------------ whole reports

TEST(WebstiffEnglish, IntermediateSinglePlateDesign) {
    // Spacing search from min(3D, D(260/132.57)^2 = 223.1) = 174 down in 1 in.
    // steps; at 147 the buckling ratio is elastic, C = 4.5e7 k / ((D/tw)^2 Fy)
    // with k = 5 + 5/(147/58)^2 = 5.778, C = 0.2959, Fv = 8686 > fv = 8670 psi.
    // At do = 140: J = 2.5 (58/140)^2 - 2 < 0.5, so I = 0.4375^3 x 0.5 x 140 =
    // 5.86; C = 0.3000, Fv = 8884.7, A = (0.15 x 2.4 x 58 x 0.4375 x 0.7 x
    // 8670/8884.7 - 18 x 0.4375^2) = 2.79. Widths from 4.0 on: 6.0 x 0.5 is
    // the first with A = 3.00 >= 2.79 (5.5 x 0.375 gives 2.06).
    const RunResult r =
        run_program(PROGRAM_webstiff, dialogue("1\n58\n0.4375\n16\n50\n50\n220\n2", "140\n1"));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected =
        english_head("intermediate stiffener design") +
        std::vector<std::string>{
            "web depth                 =  58.0 in.",
            "web thickness             =0.4375 in.",
            "flange width              = 16.00 in.",
            "shear force               =220.00 kips",
            "actual stiffener spacing  = 140.0 in.",
            "web yield stress fy       = 50.00 ksi",
            "stiffener yield stress fy = 50.00 ksi",
            "number of stiffeners      =single ",
            "",
            "The stiffener spacing you provided is 4.76% less than that required(OK).",
            "",
            "",
            "",
            "RESULTS:",
            "",
            "stiffener width          = 6.000 in.",
            "stiffener thickness      = 0.500 in.",
            "",
            "actual stiffener spacing = 140.0 in.",
            "maximum stiffener spacing= 147.0 in.",
            "",
            "actual moment of inertia = 36.00 in^4",
            "minimum moment of inertia=  5.86 in^4",
            "",
            "actual stiffener area    =  3.00 in^2",
            "minimum stiffener area   =  2.79 in^2",
            "",
            "web shear stress         = 8.670 ksi",
        };
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_EQ(r.console, std::string(kEnglishTitle) +
                             " Description:   Enter 1 for Design, 2 for Analysis:  "
                             " Web depth (in.)?   Web thickness (in.) =?   Flange width (in.)?  "
                             " Fy of girder or beam (ksi)?   Fy of stiffener (ksi)?  "
                             " Shear Force (kip)?  "
                             " Stiffener type (end stiffener = 1, intermidiate stiffener = 2)?  "
                             " Is data correct? (y or n)?  "
                             " Actual stiffeners spacing (in.)?  "
                             " Stiffeners in pair or single (2=pair, 1=single)?  "
                             " Is data correct? (y or n)?  ");
}

TEST(WebstiffEnglish, EndPairAnalysis) {
    // End search from 1.5D = 87 down in 0.5 in. steps: fv = 300/(58 x 0.4375)
    // = 11.823 ksi; at 43.5 k = 13.889, C = 0.7113 (elastic), Fv = 11.85 ksi.
    // At do = 40: J = 2.5 (1.45)^2 - 2 = 3.256, I = 0.08374 x 3.256 x 40 =
    // 10.91; the area formula is negative, so 0. Pair of 8 x 0.625: A = 10.00,
    // I = 2 (8^3 x 0.625/12 + 0.625 x 8 x 4.21875^2) = 231.31.
    const RunResult r = run_program(
        PROGRAM_webstiff, dialogue("2\n58\n0.4375\n16\n50\n50\n300\n1", "40\n2", "8\n0.625"));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected =
        english_head("end stiffener analysis") +
        std::vector<std::string>{
            "web depth                 =  58.0 in.",
            "web thickness             =0.4375 in.",
            "flange width              = 16.00 in.",
            "shear force               =300.00 kips",
            "actual stiffener spacing  =  40.0 in.",
            "web yield stress fy       = 50.00 ksi",
            "stiffener yield stress fy = 50.00 ksi",
            "number of stiffeners      = pair  ",
            "stiffener width           = 8.000 in.",
            "stiffener thickness       = 0.625 in.",
            "",
            "",
            "The stiffener spacing you provided is 8.05% less than that required(OK).",
            "",
            "",
            "",
            "RESULTS:",
            "",
            "actual stiffener spacing =  40.0 in.",
            "maximum stiffener spacing=  43.5 in.",
            "",
            "actual moment of inertia =231.31 in^4",
            "minimum moment of inertia= 10.91 in^4",
            "",
            "actual stiffener area    = 10.00 in^2",
            "minimum stiffener area   =  0.00 in^2",
            "",
            "web shear stress         =11.823 ksi",
        };
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_NE(r.console.find(" Stiffener width (in.)?   Stiffener thickness (in.)?  "
                             " Is data correct? (y or n)?  "),
              std::string::npos);
}

TEST(WebstiffMetric, IntermediateSinglePlateDesignRaisedToAStandardPlate) {
    // tw = 9 mm (D/tw = 166.7), Fys = 250 MPa, V = 1200 kN, fv = 88.89 MPa.
    // Search from min(4500, 1500 (260/166.7)^2 = 3650.4) down in 25 mm steps;
    // it stops at 1350.4 (k = 11.17, C = 0.4476, Fv = 89.3 MPa). At do = 1200:
    // J = 1.906, I = 729 x 1.906 x 1200 = 1.6676e6; C = 0.4145, Fv = 93.41,
    // A = (0.15 x 2.4 x 1500 x 9 x 0.5855 x 88.89/93.41 - 1458) x 345/250 =
    // 1725. Widths from 100 mm: 170 is the first with enough area, 170/16 =
    // 10.6 raised to the 16 mm plate: A = 2720, I = 16 x 170^3/3 = 2.6203e7.
    const RunResult r =
        run_program(PROGRAM_webstiff_m, dialogue("1\n1500\n9\n400\n345\n250\n1200\n2", "1200\n1"));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected =
        metric_head("Intermediate stiffener design") +
        std::vector<std::string>{
            "Web depth                 =  1500 mm",
            "Web thickness             =     9 mm",
            "Flange width              =   400 mm",
            "Shear force               =1200.0 kN",
            "Actual stiffener spacing  =  1200 mm",
            "Web yield stress fy       = 345.0 MPa",
            "Stiffener yield stress fy = 250.0 MPa",
            "Number of stiffeners      = single ",
            "",
            "The stiffener spacing you provided is 11.14% less than that required(OK).",
            "",
            "",
            "",
            "****** RESULTS ******",
            "",
            "Stiffener width          =       170 mm",
            "Stiffener thickness      =        16 mm",
            "",
            "Actual stiffener spacing =      1200 mm",
            "Maximum stiffener spacing=      1350 mm",
            "",
            "Actual moment of inertia =2.6203e+007 mm^4",
            "Minimum moment of inertia=1.6676e+006 mm^4",
            "",
            "Actual stiffener area    =      2720 mm^2",
            "Minimum stiffener area   =      1725 mm^2",
            "",
            "Web shear stress         =      88.9 MPa",
        };
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_EQ(r.console, std::string(kEnglishTitle) +
                             " Project Description:   Enter 1 for Design, 2 for Analysis:  "
                             " Web depth (mm)?   Web thickness (mm) =?   Flange width (mm)?  "
                             " Fy of girder or beam (MPa)?   Fy of stiffener (MPa)?  "
                             " Shear Force (kN)?  "
                             " Stiffener type (end stiffener = 1, intermidiate stiffener = 2)?  "
                             " Is data correct? (y or n)?  "
                             " Actual stiffeners spacing (mm)?  "
                             " Stiffeners in pair or single (2=pair, 1=single)?  "
                             " Is data correct? (y or n)?  ");
}

TEST(WebstiffMetric, EndPairAnalysis) {
    // tw = 11 mm (D/tw = 136.4), V = 1500 kN, fv = 90.91 MPa. End search from
    // 2250 down in 10 mm steps stops at 990 (k = 16.48, 622.8 r = 136.1 just
    // below D/tw: elastic, C = 0.7963, Fv = 91.6 MPa). At do = 900 the ratio
    // is inelastic: C = 498.2 r / (D/tw) = 0.8549; J = 2.5 (1500/900)^2 - 2 =
    // 4.944, I = 1331 x 4.944 x 900 = 5.9230e6; the area formula is negative.
    // Pair of 200 x 14: A = 5600, I = 2 (200^3 x 14/12 + 14 x 200 x 105.5^2)
    // = 8.0996e7.
    const RunResult r = run_program(
        PROGRAM_webstiff_m, dialogue("2\n1500\n11\n400\n345\n345\n1500\n1", "900\n2", "200\n14"));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected =
        metric_head("End stiffener analysis") +
        std::vector<std::string>{
            "Web depth                 =  1500 mm",
            "Web thickness             =    11 mm",
            "Flange width              =   400 mm",
            "Shear force               =1500.0 kN",
            "Actual stiffener spacing  =   900 mm",
            "Web yield stress fy       = 345.0 MPa",
            "Stiffener yield stress fy = 345.0 MPa",
            "Number of stiffeners      =  pair  ",
            "Stiffener width           =   200 mm",
            "Stiffener thickness       =    14 mm",
            "",
            "",
            "The stiffener spacing you provided is 9.09% less than that required(OK).",
            "",
            "",
            "",
            "****** RESULTS ******",
            "",
            "Actual stiffener spacing =       900 mm",
            "Maximum stiffener spacing=       990 mm",
            "",
            "Actual moment of inertia =8.0996e+007 mm^4",
            "Minimum moment of inertia=5.9230e+006 mm^4",
            "",
            "Actual stiffener area    =      5600 mm^2",
            "Minimum stiffener area   =         0 mm^2",
            "",
            "Web shear stress         =      90.9 MPa",
        };
    EXPECT_EQ(r.report(), join_crlf(expected));
}

// --------------------------------------------------- searches and designs

struct ResultsCase {
    const char* name;
    bool metric;
    const char* first;
    const char* second;
    const char* third;
    std::vector<std::string> results;  // from the width line (design) or the spacing line
};

TEST(WebstiffResults, SearchesBucklingRangesAndDesignWidths) {
    const ResultsCase cases[] = {
        // The worked end design: stops at 43.5 (elastic); 4.0 x 0.375 gives
        // I = 0.375 x 64/3 = 8.00 < 10.91, 4.5 x 0.375 gives 11.39.
        {"end single design, elastic stop",
         false,
         "1\n58\n0.4375\n16\n50\n50\n300\n1",
         "40\n1",
         "",
         {"stiffener width          = 4.500 in.", "stiffener thickness      = 0.375 in.", "",
          "actual stiffener spacing =  40.0 in.", "maximum stiffener spacing=  43.5 in.", "",
          "actual moment of inertia = 11.39 in^4", "minimum moment of inertia= 10.91 in^4", "",
          "actual stiffener area    =  1.69 in^2", "minimum stiffener area   =  0.00 in^2"}},
        // V = 360: fv = 14.187 ksi. At 36.5 k = 17.63, 6000 r = 112.6, C =
        // 0.8497, Fv = 14.16 (not enough); at 36.0 k = 17.98, C = 0.8582
        // (inelastic), Fv = 14.30. At do = 30, J = 7.344, I = 18.45; 5.0 x
        // 0.375 gives 15.63, 5.5 x 0.375 gives 20.80.
        {"end single design, inelastic stop",
         false,
         "1\n58\n0.4375\n16\n50\n50\n360\n1",
         "30\n1",
         "",
         {"stiffener width          = 5.500 in.", "stiffener thickness      = 0.375 in.", "",
          "actual stiffener spacing =  30.0 in.", "maximum stiffener spacing=  36.0 in.", "",
          "actual moment of inertia = 20.80 in^4", "minimum moment of inertia= 18.45 in^4", "",
          "actual stiffener area    =  2.06 in^2", "minimum stiffener area   =  0.00 in^2"}},
        // At do = 20, k = 5 + 5/(20/58)^2 = 47.05 and 6000 r = 184 > D/tw:
        // C = 1, no area is required. J = 19.025, I = 31.86; 6.0 x 0.5 gives
        // 36.00 (5.5 x 0.375 gives 20.80). The search stops at 51.
        {"intermediate design, C = 1 at the actual spacing",
         false,
         "1\n58\n0.4375\n16\n50\n50\n360\n2",
         "20\n1",
         "",
         {"stiffener width          = 6.000 in.", "stiffener thickness      = 0.500 in.", "",
          "actual stiffener spacing =  20.0 in.", "maximum stiffener spacing=  51.0 in.", "",
          "actual moment of inertia = 36.00 in^4", "minimum moment of inertia= 31.86 in^4", "",
          "actual stiffener area    =  3.00 in^2", "minimum stiffener area   =  0.00 in^2"}},
        // The worked analysis: a single 8 x 0.625 plate passes every check.
        {"intermediate single analysis",
         false,
         "2\n58\n0.4375\n16\n50\n50\n220\n2",
         "140\n1",
         "8\n0.625",
         {"actual stiffener spacing = 140.0 in.", "maximum stiffener spacing= 147.0 in.", "",
          "actual moment of inertia =106.67 in^4", "minimum moment of inertia=  5.86 in^4", "",
          "actual stiffener area    =  5.00 in^2", "minimum stiffener area   =  2.79 in^2"}},
        // A minimum width of exactly bf/4 = 250 mm is the first width tried;
        // 250/16 = 15.6 is raised to the 16 mm plate.
        {"metric minimum width on the grid",
         true,
         "1\n1500\n9\n1000\n345\n250\n1200\n2",
         "1200\n1",
         "",
         {"Stiffener width          =       250 mm", "Stiffener thickness      =        16 mm", "",
          "Actual stiffener spacing =      1200 mm", "Maximum stiffener spacing=      1350 mm", "",
          "Actual moment of inertia =8.3333e+007 mm^4",
          "Minimum moment of inertia=1.6676e+006 mm^4", "",
          "Actual stiffener area    =      4000 mm^2",
          "Minimum stiffener area   =      1725 mm^2"}},
        // A pair needs no area (B = 1.0): the first width, 100 x 10, has I =
        // 2 (100^3 x 10/12 + 10 x 100 x 54.5^2) = 7.6072e6 >= 1.6676e6.
        {"metric intermediate pair design",
         true,
         "1\n1500\n9\n400\n345\n250\n1200\n2",
         "1200\n2",
         "",
         {"Stiffener width          =       100 mm", "Stiffener thickness      =        10 mm", "",
          "Actual stiffener spacing =      1200 mm", "Maximum stiffener spacing=      1350 mm", "",
          "Actual moment of inertia =7.6072e+006 mm^4",
          "Minimum moment of inertia=1.6676e+006 mm^4", "",
          "Actual stiffener area    =      2000 mm^2",
          "Minimum stiffener area   =         0 mm^2"}},
    };
    for (const ResultsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run_program(c.metric ? PROGRAM_webstiff_m : PROGRAM_webstiff,
                                        dialogue(c.first, c.second, c.third));
        ASSERT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(lines_from(r, c.results.front(), c.results.size()), c.results);
    }
}

TEST(WebstiffResults, EveryCountOtherThanOneIsNamedAndComputedAsAPair) {
    const RunResult pair = run_program(
        PROGRAM_webstiff, dialogue("2\n58\n0.4375\n16\n50\n50\n300\n1", "40\n2", "8\n0.625"));
    ASSERT_EQ(pair.status, 0) << pair.console;
    ASSERT_EQ(suite_test::find_line(pair.report_lines(), "number of stiffeners      = pair  "), 23);
    for (const char* count : {"0", "25", "-3"}) {
        SCOPED_TRACE(count);
        const RunResult r = run_program(
            PROGRAM_webstiff,
            dialogue("2\n58\n0.4375\n16\n50\n50\n300\n1", std::string("40\n") + count, "8\n0.625"));
        ASSERT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(r.report(), pair.report());
    }
}

// ------------------------------------------------------------------ warnings

struct WarningCase {
    const char* name;
    bool metric;
    std::string input;
    std::string message;
};

TEST(WebstiffWarnings, EachWarningEndsTheRunWithItsBlockAlone) {
    const std::string girder = "58\n0.4375\n16\n50\n50\n";
    const WarningCase cases[] = {
        {"mode 3", false, dialogue("3\n" + girder + "220\n2", "140\n1"),
         "Warning!!\n Design or analysis choice is not valid(1 or 2 only)."},
        {"stiffener type 3", false, dialogue("1\n" + girder + "220\n3", "140\n1"),
         "Warning!!\n Stiffener type choice is not valid(1 or 2 only)."},
        // fv = 420/25.375 = 16.55 ksi above 0.33 x 50 = 16 ksi.
        {"underdesigned", false, dialogue("1\n" + girder + "420\n2", "140\n1"),
         "Warning!!\n The girder is underdesigned, try another section"},
        // 0.33 x 36 = 11.88 is truncated to 11 ksi; fv = 290/25.375 = 11.43.
        {"allowable shear truncated to whole ksi", false,
         dialogue("1\n58\n0.4375\n16\n36\n36\n290\n2", "100\n1"),
         "Warning!!\n The girder is underdesigned, try another section"},
        // A web depth of 0 makes fv infinite.
        {"zero depth", false, dialogue("1\n0\n0.4375\n16\n50\n50\n220\n2", "140\n1"),
         "Warning!!\n The girder is underdesigned, try another section"},
        // tw = 0.3: fv = 270/17.4 = 15.52 ksi; even at 29.x (k about 25,
        // elastic C = 0.60) Fv = 15.2 ksi stays below, so the search passes D/2.
        {"intermediate spacing below D/2", false,
         dialogue("1\n58\n0.3\n16\n50\n50\n270\n2", "20\n1"),
         "Warning!!\n  Intermediate stiff. spa. is less than D_web/2. Try another section"},
        // D = 0.5: the first end trial, 0.75 in., is already below 1 in.
        {"end spacing below 1 in.", false, dialogue("1\n0.5\n0.4375\n16\n50\n50\n0.1\n1", "1\n1"),
         "Warning!!\n  Even 1\" end stiff. spa. is NG. try another section"},
        {"end spacing below 25 mm", true, dialogue("1\n16\n11\n400\n345\n345\n1\n1", "20\n1"),
         "Warning!!\n  Even 25mm end stiff. spa. is NG. try another section"},
        // fv = 1.97 ksi below min(7.33e7/132.57^2 = 4.17, 16.67) ksi.
        {"no stiffener needed", false, dialogue("1\n" + girder + "50\n2", "140\n1"),
         "Warning!!\nNo transverse stiffener is needed. Web strength is adequate."},
        {"width below the minimum", false, dialogue("2\n" + girder + "220\n2", "140\n1", "3.5\n1"),
         "Warning!!!\n  Stiffener width is less than minimum\n\n"},
        {"thickness below width/16", false, dialogue("2\n" + girder + "220\n2", "140\n1", "8\n0.4"),
         "Warning!!!\n  Stiffener thickness is less than minimum\n\n"},
        // 4.5 x 0.3 = 1.35 in^2 against 2.79.
        {"area", false, dialogue("2\n" + girder + "220\n2", "140\n1", "4.5\n0.3"),
         "Warning!!!\n  Area of stiffener less than req'd by AASHTO eq. (10-31a)\n\n"},
        // 4 x 0.25: width and thickness exactly at their minimums pass; area
        // 1.00 > 0, I = 0.25 x 64/3 = 5.33 against 10.91.
        {"inertia", false, dialogue("2\n" + girder + "300\n1", "40\n1", "4\n0.25"),
         "Warning!!!\n  Moment inertia of stiffener less than req'd by AASHTO eq. (10-30)\n\n"},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run_program(c.metric ? PROGRAM_webstiff_m : PROGRAM_webstiff, c.input);
        EXPECT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(r.report(), warning_block(c.message));
        const std::string tail = c.message + kPressEnter;
        ASSERT_GE(r.console.size(), tail.size()) << r.console;
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail);
    }
}

TEST(WebstiffWarnings, ModeThreeIsRefusedAfterTheFirstTwoGroups) {
    const RunResult r =
        run_program(PROGRAM_webstiff, dialogue("3\n58\n0.4375\n16\n50\n50\n220\n2", "140\n1"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, std::string(kEnglishTitle) +
                             " Description:   Enter 1 for Design, 2 for Analysis:  "
                             " Web depth (in.)?   Web thickness (in.) =?   Flange width (in.)?  "
                             " Fy of girder or beam (ksi)?   Fy of stiffener (ksi)?  "
                             " Shear Force (kip)?  "
                             " Stiffener type (end stiffener = 1, intermidiate stiffener = 2)?  "
                             " Is data correct? (y or n)?  "
                             " Actual stiffeners spacing (in.)?  "
                             " Stiffeners in pair or single (2=pair, 1=single)?  "
                             " Is data correct? (y or n)?  "
                             "Warning!!\n Design or analysis choice is not valid(1 or 2 only)." +
                             kPressEnter);
}

TEST(WebstiffWarnings, SpacingWarningFollowsTheInputSummary) {
    // An actual spacing of 147 equals the maximum spacing.
    const RunResult english = run_program(
        PROGRAM_webstiff, dialogue("2\n58\n0.4375\n16\n50\n50\n220\n2", "147\n1", "8\n0.625"));
    EXPECT_EQ(english.status, 0);
    const std::string message =
        "Warning!!\n The stiffener spacing you provided is larger than the required.";
    const std::vector<std::string> english_summary =
        english_head("intermediate stiffener analysis") +
        std::vector<std::string>{
            "web depth                 =  58.0 in.", "web thickness             =0.4375 in.",
            "flange width              = 16.00 in.", "shear force               =220.00 kips",
            "actual stiffener spacing  = 147.0 in.", "web yield stress fy       = 50.00 ksi",
            "stiffener yield stress fy = 50.00 ksi", "number of stiffeners      =single ",
            "stiffener width           = 8.000 in.", "stiffener thickness       = 0.625 in.",
        };
    // The summary's last line ends in a blank line of its own ("\n\n").
    EXPECT_EQ(english.report(), join_crlf(english_summary) + "\r\n" + warning_block(message));
    EXPECT_NE(english.console.find(message + kPressEnter), std::string::npos);

    // Metric design: a spacing of 1400 mm is above the maximum of 1350.4.
    const RunResult metric =
        run_program(PROGRAM_webstiff_m, dialogue("1\n1500\n9\n400\n345\n250\n1200\n2", "1400\n1"));
    EXPECT_EQ(metric.status, 0);
    const std::vector<std::string> metric_summary =
        metric_head("Intermediate stiffener design") +
        std::vector<std::string>{
            "Web depth                 =  1500 mm",  "Web thickness             =     9 mm",
            "Flange width              =   400 mm",  "Shear force               =1200.0 kN",
            "Actual stiffener spacing  =  1400 mm",  "Web yield stress fy       = 345.0 MPa",
            "Stiffener yield stress fy = 250.0 MPa", "Number of stiffeners      = single ",
        };
    EXPECT_EQ(metric.report(), join_crlf(metric_summary) + warning_block(message));
}

// A warning leaves only its block, also when an earlier report was longer.
TEST(WebstiffWarnings, EarlierReportIsReplaced) {
    const std::string folder = suite_test::make_scratch_folder();
    suite_test::write_file(folder + "/result.out", "an earlier report\r\n");
    const RunResult r = run_program(
        PROGRAM_webstiff, dialogue("1\n58\n0.4375\n16\n50\n50\n420\n2", "140\n1"), folder);
    EXPECT_EQ(r.report(),
              warning_block("Warning!!\n The girder is underdesigned, try another section"));
}

// ------------------------------------------------------- unbounded searches

TEST(WebstiffUnbounded, SearchesThatCannotEndStopWithAWarning) {
    const std::string no_end =
        "Warning!!\n  Stiffener spacing search does not end. Try another section";
    const std::string no_plate =
        "Warning!!\n  No stiffener plate meets the requirements. Try another section";
    const WarningCase cases[] = {
        // 1.5 x 1e12 in. stepped down by 0.5 in.: the 100,001st trial stops.
        {"end search on a depth of 1e12", false,
         dialogue("1\n1e12\n0.4375\n16\n50\n50\n220\n1", "140\n1"), no_end},
        // An infinite depth gives an infinite or not-a-number first trial.
        {"end search on an infinite depth", false,
         dialogue("1\n1e999\n0.4375\n16\n50\n50\n220\n1", "140\n1"), no_end},
        {"intermediate search on an infinite depth", false,
         dialogue("1\n1e999\n0.4375\n16\n50\n50\n220\n2", "140\n1"), no_end},
        {"metric search on an infinite depth", true,
         dialogue("1\n1e999\n11\n400\n345\n345\n1500\n2", "900\n1"), no_end},
        // do = 0: J is infinite and I = tw^3 x J x 0 is not a number.
        {"actual spacing 0 in design", false, dialogue("1\n58\n0.4375\n16\n50\n50\n220\n2", "0\n1"),
         no_plate},
        {"metric actual spacing 0 in design", true,
         dialogue("1\n1500\n9\n400\n345\n250\n1200\n2", "0\n1"), no_plate},
        // Fys = 1 MPa: A = 1725 x 250 = 431,000 mm^2; at 1120 mm the 70 mm
        // plate gives 78,400, and 1130/16 = 70.6 has no plate.
        {"metric width needing a plate over 70 mm", true,
         dialogue("1\n1500\n9\n400\n345\n1\n1200\n2", "1200\n1"), no_plate},
        // Fys = 1e-7 ksi: A = 2.79 x 5e8 = 1.4e9 in^2 needs a width of about
        // 150,000 in., beyond 100,000 steps of 0.5 in.
        {"English design beyond 100,000 widths", false,
         dialogue("1\n58\n0.4375\n16\n50\n0.0000001\n220\n2", "140\n1"), no_plate},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r =
            run_program(c.metric ? PROGRAM_webstiff_m : PROGRAM_webstiff, c.input, "", 60);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(r.report(), warning_block(c.message));
        const std::string tail = c.message + kPressEnter;
        ASSERT_GE(r.console.size(), tail.size()) << r.console;
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail);
    }
}

// Truncations of huge typed or computed values stay defined (the sanitizer
// build traps a real converted to an int it cannot hold).
TEST(WebstiffUnbounded, HugeValuesAreTruncatedInDouble) {
    // Fy = Fys = 1e30 ksi: the allowable shear truncates 3.3e29 ksi; C at the
    // first trial is about 1e-29, Fv about 0.87/sqrt(1 + 9) Fy/3, so the search
    // stops at 174; the area requirement is negative, and 4.0 x 0.375 has
    // I = 8.00 >= 5.86.
    const RunResult yield =
        run_program(PROGRAM_webstiff, dialogue("1\n58\n0.4375\n16\n1e30\n1e30\n220\n2", "140\n1"));
    ASSERT_EQ(yield.status, 0) << yield.console;
    const std::vector<std::string> yield_results = {
        "stiffener width          = 4.000 in.",  "stiffener thickness      = 0.375 in.",  "",
        "actual stiffener spacing = 140.0 in.",  "maximum stiffener spacing= 174.0 in.",  "",
        "actual moment of inertia =  8.00 in^4", "minimum moment of inertia=  5.86 in^4", "",
        "actual stiffener area    =  1.50 in^2", "minimum stiffener area   =  0.00 in^2"};
    EXPECT_EQ(lines_from(yield, yield_results.front(), yield_results.size()), yield_results);

    // bf = 1e30 in.: the minimum width bf/4 = 2.5e29 is the design start and
    // the first width (a 0.5 in. step is lost at that size); the thickness is
    // 2.5e29/2 eighths = 1.5625e28 in.
    const RunResult flange =
        run_program(PROGRAM_webstiff, dialogue("1\n58\n0.4375\n1e30\n50\n50\n220\n2", "140\n1"));
    ASSERT_EQ(flange.status, 0) << flange.console;
    const std::vector<std::string> flange_results = {
        "stiffener width          =250000000000000004971156209664.000 in.",
        "stiffener thickness      =15625000000000000310697263104.000 in."};
    EXPECT_EQ(lines_from(flange, flange_results.front(), flange_results.size()), flange_results);
}

// -------------------------------------------------------------- dialogue

TEST(WebstiffDialogue, RepeatedGroupsKeepTheLastAnswers) {
    // No at the first group asks the description again; no at the second
    // asks its two values alone; x at the third asks it again.
    const std::string input =
        "A first and longer description\n2\n40\n0.5\n10\n36\n36\n100\n1\nn\n"
        "Test\n2\n58\n0.4375\n16\n50\n50\n220\n2\ny\n"
        "100\n2\nn\n140\n1\ny\n"
        "5\n0.5\nx\n8\n0.625\nyes\n";
    const RunResult r = run_program(PROGRAM_webstiff, input);
    ASSERT_EQ(r.status, 0) << r.console;
    const RunResult direct = run_program(
        PROGRAM_webstiff, dialogue("2\n58\n0.4375\n16\n50\n50\n220\n2", "140\n1", "8\n0.625"));
    EXPECT_EQ(r.report(), direct.report());
    const std::string group1 =
        " Enter 1 for Design, 2 for Analysis:  "
        " Web depth (in.)?   Web thickness (in.) =?   Flange width (in.)?  "
        " Fy of girder or beam (ksi)?   Fy of stiffener (ksi)?   Shear Force (kip)?  "
        " Stiffener type (end stiffener = 1, intermidiate stiffener = 2)?  "
        " Is data correct? (y or n)?  ";
    const std::string group2 =
        " Actual stiffeners spacing (in.)?  "
        " Stiffeners in pair or single (2=pair, 1=single)?   Is data correct? (y or n)?  ";
    const std::string group3 =
        " Stiffener width (in.)?   Stiffener thickness (in.)?   Is data correct? (y or n)?  ";
    EXPECT_EQ(r.console, std::string(kEnglishTitle) + " Description:  " + group1 +
                             " Description:  " + group1 + group2 + group2 + group3 + group3);
}

TEST(WebstiffDialogue, NonNumberOnARepeatedGroupKeepsTheScaledValues) {
    // The second asking stops converting at "x": the yields, the shear and
    // the type keep the values of the first asking, already kept in psi and
    // lb (N), and are not scaled again.
    const RunResult english = run_program(PROGRAM_webstiff,
                                          "First\n1\n58\n0.4375\n16\n50\n50\n220\n2\nn\n"
                                          "Test\n1\n58\n0.4375\n16\nx\ny\n140\n1\ny\n");
    ASSERT_EQ(english.status, 0) << english.console;
    const RunResult english_direct =
        run_program(PROGRAM_webstiff, dialogue("1\n58\n0.4375\n16\n50\n50\n220\n2", "140\n1"));
    EXPECT_EQ(english.report(), english_direct.report());
    EXPECT_NE(
        suite_test::find_line(english.report_lines(), "web yield stress fy       = 50.00 ksi"), -1);

    const RunResult metric = run_program(PROGRAM_webstiff_m,
                                         "First\n1\n1500\n9\n400\n345\n250\n1200\n2\nn\n"
                                         "Test\n1\n1500\n9\n400\n345\n250\nx\ny\n1200\n1\ny\n");
    ASSERT_EQ(metric.status, 0) << metric.console;
    EXPECT_NE(suite_test::find_line(metric.report_lines(), "Shear force               =1200.0 kN"),
              -1);
    EXPECT_NE(
        suite_test::find_line(metric.report_lines(), "Stiffener width          =       170 mm"),
        -1);
}

}  // namespace
