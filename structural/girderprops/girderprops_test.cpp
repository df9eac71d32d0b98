// Drives both builds of X4 through a pipe and checks the console and
// "result.out" line by line. The expected figures were worked out separately
// from the section, stress and weld formulas (not taken from the program).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::run_program;
using suite_test::RunResult;
using Lines = std::vector<std::string>;

// Each run_program call below starts this program and feeds it the script on its standard input.
// The English tests use it directly, and the parameterized suites pair it with kMetric case by
// case, so a message or format the two builds share is checked in both.
const char* const kEnglish = PROGRAM_girderprops;
// The metric program asks its questions in the same order as the English one. That is why
// kRolledBeamScript and the depth-count script can be handed to either build unchanged; only
// prompts, units, constants and report formats differ.
const char* const kMetric = PROGRAM_girderprops_m;

// One answer a line.
std::string script(const Lines& answers) {
    // Each answer becomes one input line ending in '\n', so {"a", "", "b"} gives "a\n\nb\n". An
    // empty answer is an empty line, which is how the metric modular ratio takes its default. An
    // answer the program reads only partly ("yes", "12abc") still fills exactly one line of the
    // stream.
    std::string s;
    for (const std::string& a : answers) {
        s += a;
        s += '\n';
    }
    return s;
}

// Counts matches that do not overlap: each search resumes at the end of the previous match, so
// count_of("aaaa", "aa") is 2, not 3. The prompt counts below rely on this, e.g. five whole "Is
// data correct?(y/n) " prompts in one console.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos;
         pos = text.find(part, pos + part.size())) {
        ++n;
    }
    return n;
}

void expect_lines(const Lines& actual, std::size_t from, const Lines& expected) {
    // gtest's ASSERT returns from this helper alone, before any index could run past the end of
    // actual; the calling test goes on with its other checks.
    ASSERT_LE(from + expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[from + i], expected[i]) << "report line " << from + i + 1;
    }
}

// Checks a whole report in order: status first, then the report's existence, then the line count
// and every line.
void expect_report(const RunResult& r, const Lines& expected) {
    // A non-zero status stops here and prints the console, which holds the dialogue that led to
    // the failure.
    ASSERT_EQ(r.status, 0) << r.console;
    ASSERT_TRUE(r.has_report());
    const Lines lines = r.report_lines();
    // An EXPECT, so a length mismatch still lets the line comparison show where the two reports
    // part. expect_lines refuses an expected list longer than the report, so indexing stays in
    // range.
    EXPECT_EQ(lines.size(), expected.size());
    expect_lines(lines, 0, expected);
    // Every line ends with CR LF, the last one included.
    const std::string raw = r.report();
    // report_lines() has already split off the line ends, so they are checked on the raw text. The
    // last two bytes must be CR LF, which rules out a final line without its line end.
    EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
    // Each "\r\n" holds exactly one "\n", so equal counts mean no bare LF anywhere. One LF-only
    // line would make the first count larger by one.
    EXPECT_EQ(count_of(raw, "\n"), count_of(raw, "\r\n"));
}

// The start of every block of section properties.
std::vector<std::size_t> block_starts(const Lines& lines) {
    // One entry per computed depth: a rolled beam or constant web yields one start, and a tapered
    // web of 50 depths yields 50.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The row must match whole. The banner rows begin with a blank and are narrower, so they
        // are never taken for the start of a block.
        if (lines[i] == "**********************************************************************") {
            // i - 1 is the blank line printed before the stars. Every offset the tests use counts
            // from it: +4 is the beam depth line, +23 the English total-stress row, +25 the metric
            // one.
            starts.push_back(i - 1);  // the empty line before the stars
        }
    }
    return starts;
}

// ---------------------------------------------------------------------------
// English build

const Lines kRolledBeamScript = {"Test bridge", "8",  "96",   "8",     "2",    "y",    "10",
                                 "0.5",         "12", "0.75", "0.615", "24.1", "24.7", "2370",
                                 "y",           "y",  "200",  "50",    "300",  "y",    "30",
                                 "8",           "40", "3",    "y"};

// Thickest plate 0.75 in, exactly the limit: the 1/4 in minimum governs.
const Lines kRolledBeamReport = {
    " *************************************************************",
    " *                                                           *",
    " * STEEL BEAM AND GIRDER PROPERTIES, STRESS, WELD DESIGN(X4) *",
    " *                                                           *",
    "  *                                                           *",
    " *************************************************************",
    "",
    "Project Descriptions: Test bridge",
    "",
    "",
    "INPUT DATA summary:",
    "",
    "rolled beam",
    "-----------",
    "",
    "modular ratio(n=Es/Ec)      =  8.00  ",
    "slab effective width        = 96.00  in",
    "slab thickness              = 8.000  in(Incl. 1/2\" wearing surface)",
    "thickness of bolster        = 2.000  in",
    "top cover plate width       = 10.00  in.",
    "top cover plate thickness   =0.5000  in",
    "bottom cover plate width    = 12.00  in",
    "beam flange thickness       =  0.61  in",
    "bottom cover plate thickness=0.7500  in",
    "beam depth                  = 24.10  in",
    "beam_area                   = 24.70  in^2",
    "beam moment of inertia I    =  2370  in^4",
    "",
    "Non-composite DL moment=  200.00 kip-ft",
    "Composite DL moment    =   50.00 kip-ft",
    "Live load moment       =  300.00 kip-ft",
    "",
    "Non-composite DL shear =   30.00 kips",
    "Composite DL shear     =    8.00 kips",
    "Live shear             =   40.00 kips",
    "Fatigue design choice:  3",
    "   or fatigue design for Redundant load with load cycle 2000,000(Category F)",
    "",
    "RESULTS OUTPUT:",
    "",
    "**********************************************************************",
    "                    SECTION PROPERTIES",
    "                    ------------------",
    "                   beam depth =  24.10 (in.)",
    "",
    "                      e*        I       modulus    modulus      modulus",
    "                             non_comp  steel-top  steel-bot  concrete-top",
    "                     (In.)    (In.^4)   (In.^3)    (In.^3)      (In.^3)",
    "non-composite       -1.300      4451      321.4      387.1",
    "composite(n= 8.0)   12.406     15270    106170.5      605.8      1583.4",
    "composite(n=24.0)    7.259     11084     2094.8      552.6       749.4",
    "",
    "* N.A. of section is measured from the center of web plate.",
    "",
    "stress analysis",
    "------ --------",
    "                   moment     fc_top       fs_top      fs_bot",
    "                   (k-ft)      (ksi)        (ksi)       (ksi)",
    "non-comp   d.L.    200.00                   7.468      -6.201",
    "composite  d.L.     50.00      0.047        0.286      -1.086 ",
    "composite  l.L.    300.00      0.284        0.034      -5.943",
    "-------------------------------------------------------------",
    "total stress                   0.332        7.789     -13.229\t ",
    "",
    "weld design",
    "---- ------",
    "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress",
    "   (kips)           (kips)       (kips)       (in)             (ksi) ",
    "    30.00            8.00         40.00       0.17             9.0",
    "",
    "*the calculated minimum fillet weld size is 0.17247 (in.)",
    "min. weld size from 10.23.2.2 AASHTO interim 1991 is 0.2500 (in.)",
    "Use weld size 0.25000 (in.)",
};

// The full rolled-beam dialogue in order: description, n, slab width and thickness, bolster, y for
// a beam, then b_t, t_t, b_b, t_b, t_f, depth, area and inertia. Then y to confirm, y for stresses
// with three moments, y for the weld with three shears, chart case 3 and a closing y. Case 3 puts
// the 9.0 ksi allowable in the weld row.
TEST(GirderpropsEnglish, RolledBeamWithCoverPlates) {
    const RunResult r = run_program(kEnglish, script(kRolledBeamScript));
    // Worked stresses from the expected figures. 200 kip-ft is 2400 kip-in: 2400 / 321.4 = 7.468
    // ksi at the steel top, and -2400 / 387.1 is about -6.20 at the bottom. The 300 kip-ft live
    // load (3600 kip-in) over the n-section's steel-top modulus 106170.5 gives 0.034 ksi. 3600 /
    // 1583.4 / 8 gives the 0.284 ksi concrete stress.
    expect_report(r, kRolledBeamReport);
    // A rolled beam never reaches the web question: after the beam's own area and inertia the
    // program goes straight to the confirmation, as the next check shows.
    EXPECT_EQ(r.console.find("Is web constant?"), std::string::npos);
    EXPECT_NE(r.console.find("Moment of inertia of the beam(in^4) : Is data correct?(y/n) "),
              std::string::npos);
    // The three shear prompts share one console line, and the chart is drawn right after them,
    // before its question. The chart question runs straight into the confirmation, so one "Is data
    // correct?" covers the moments, the shears and the chart case together.
    EXPECT_NE(r.console.find("Input shear at support for folllowing stage\n"
                             " Enter shear VDLS(non-comp)(k) ? "
                             " Enter shear VDLC(composite)(k) ? "
                             " Enter shear VLL(live)(k) ? \n"
                             "+---------------------------------------------------------+\n"
                             "|    Load     |   Redundant Load    | Non-redundant Load  |\n"
                             "|    Cycle    |   Path Structure    |   Path Structure    |\n"
                             "|---------------------------------------------------------|\n"
                             "|   100,000   |          1          |          5          |\n"
                             "|   500,000   |          2          |          6          |\n"
                             "|  2,000,000  |          3          |          7          |\n"
                             "| >2,000,000  |          4          |          8          |\n"
                             "+---------------------------------------------------------+\n"
                             "Input a numerical value in the chart ? Is data correct?(y/n) "),
              std::string::npos);
}

// First group answered n (the description is asked again and a shorter one
// replaces it), then x (the question alone again), then y; the second group
// answered n once with other moments. All three moments end up negative, so
// every stress uses the non-composite section and the concrete carries none.
TEST(GirderpropsEnglish, ConstantWebGirderAfterRepeatedGroups) {
    // One group of twelve property answers: n = 10, slab 84 by 8.5, bolster 1.5, n for a plate
    // girder, the four flange sizes, web 0.5, y for a constant web and its depth 48. The group is
    // typed twice because the first confirmation is answered n.
    const Lines group1 = {"10",    "84", "8.5",  "1.5", "n", "14",
                          "0.875", "16", "1.25", "0.5", "y", "48"};
    // The first description is longer than the second. Since the report shows only "Short", an n
    // at the confirmation replaces the description rather than keeping the first.
    Lines answers = {"A first and much longer project description"};
    answers.insert(answers.end(), group1.begin(), group1.end());
    // n at the first confirmation sends the dialogue back to the description prompt. That is why
    // "Project Descriptions: " appears twice on the console.
    answers.push_back("n");
    answers.push_back("Short");
    // Second pass through the same twelve answers. The figures match the first pass, so only the
    // description line tells which pass reached the report.
    answers.insert(answers.end(), group1.begin(), group1.end());
    // x then y confirm the properties. Then y asks for stresses, with 100, 100, 100 as moments
    // later discarded, and n declines the weld. n at the confirmation asks the stress question
    // again: y, -150, -40, -220, y for the weld, shears 25, 10, 35, chart case 8 and y.
    const Lines rest = {"x",    "y",   "y",    "100", "100", "100", "n",  "n", "y",
                        "-150", "-40", "-220", "y",   "25",  "10",  "35", "8", "y"};
    answers.insert(answers.end(), rest.begin(), rest.end());

    const RunResult r = run_program(kEnglish, script(answers));
    // Negative moments take the non-composite moduli throughout. -40 kip-ft is -480 kip-in: -480 /
    // 826.3 = -0.581 ksi at the steel top and 480 / 1072.2 = 0.448 at the bottom, where the 3n
    // row's 2238.9 would have given -0.214. The 1.25 in bottom flange is thicker than the rolled
    // beam's 0.75 in, and the minimum weld rises to 0.3125 in.
    expect_report(
        r,
        {
            " *************************************************************",
            " *                                                           *",
            " * STEEL BEAM AND GIRDER PROPERTIES, STRESS, WELD DESIGN(X4) *",
            " *                                                           *",
            "  *                                                           *",
            " *************************************************************",
            "",
            "Project Descriptions: Short",
            "",
            "",
            "INPUT DATA summary:",
            "",
            "plate girder(with constant web depth)",
            "-------------------------------------",
            "",
            "modular ratio n(Es/Ec) = 10.00  ",
            "slab effective width   = 84.00  in",
            "slab thickness         = 8.500  in(Incl. 1/2\" wearing surface)",
            "thickness of bolster   = 1.500  in.",
            "top flange width       = 14.00  in",
            "top flange thickness   =0.8750  in",
            "bottom flange width    = 16.00  in",
            "bottom flange thickness=1.2500  in",
            "web thickness          =0.5000  in",
            "web depth              = 48.00  in",
            "",
            "Non-composite DL moment= -150.00 kip-ft",
            "Composite DL moment    =  -40.00 kip-ft",
            "Live load moment       = -220.00 kip-ft",
            "",
            "Non-composite DL shear =   25.00 kips",
            "Composite DL shear     =   10.00 kips",
            "Live shear             =   35.00 kips",
            "Fatigue design choice:  8",
            "   or fatigue design for Nonredundant load with load cycle over 2000,000(Category F)",
            "",
            "RESULTS OUTPUT:",
            "",
            "**********************************************************************",
            "                    SECTION PROPERTIES",
            "                    ------------------",
            "                   beam depth =  48.00 (in.)",
            "",
            "                      e*        I       modulus    modulus      modulus",
            "                             non_comp  steel-top  steel-bot  concrete-top",
            "                     (In.)    (In.^4)   (In.^3)    (In.^3)      (In.^3)",
            "non-composite       -3.434     23392      826.3     1072.2",
            "composite(n=10.0)   14.970     58749     5931.3     1460.7      3027.5",
            "composite(n=30.0)    6.195     41823     2238.9     1330.0      1484.1",
            "",
            "* N.A. of section is measured from the center of web plate.",
            "",
            "stress analysis",
            "------ --------",
            "                   moment     fc_top       fs_top      fs_bot",
            "                   (k-ft)      (ksi)        (ksi)       (ksi)",
            "non-comp   d.L.   -150.00                  -2.178       1.679",
            "composite  d.L.    -40.00      0.000       -0.581       0.448 ",
            "composite  l.L.   -220.00      0.000       -3.195       2.462",
            "-------------------------------------------------------------",
            "total stress                   0.000       -5.954       4.589\t ",
            "",
            "weld design",
            "---- ------",
            "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress",
            "   (kips)           (kips)       (kips)       (in)             (ksi) ",
            "    25.00           10.00         35.00       0.15             6.0",
            "",
            "*the calculated minimum fillet weld size is 0.14846 (in.)",
            "min. weld size from 10.23.2.2 AASHTO interim 1991 is 0.3125 (in.)",
            "Use weld size 0.31250 (in.)",
        });
    // The description prompt appears once at the start and once after the restart caused by the
    // first n.
    EXPECT_EQ(count_of(r.console, "Project Descriptions: "), 2u);
    // Five confirmations: n, x and y for the properties, then n and y for the load group.
    EXPECT_EQ(count_of(r.console, "Is data correct?(y/n) "), 5u);
    // The stress question is asked once per pass through the load group. The n at the load
    // confirmation repeats that group only, not the properties before it.
    EXPECT_EQ(count_of(r.console, "Do you want to do stress analysis(y/n) ? "), 2u);
    // The web question, its answer check and the constant-depth prompt print as one console run,
    // once per pass through the properties.
    EXPECT_EQ(
        count_of(r.console, "Is web constant? (y/n) ? Entry must be made What is web depth(in) ? "),
        2u);
}

// 50 depths from 36 in to 72 in: every depth gets its own block with its own
// stresses and weld. The composite dead load is positive, dead plus live load
// is not: the 3n section carries the dead load, the steel alone the live load.
TEST(GirderpropsEnglish, TaperedWebWithFiftyDepths) {
    // Answers: n = 8, slab 90 by 8, bolster 2, n for a girder, flanges 16 by 1 and 18 by 1.5, web
    // 0.5, and n for a tapered web from 36 to 72 in 50 depths. Then y, y, moments 400, 100, -300,
    // y for the weld, shears 60, 15, 70, chart case 1 (15.0 ksi in the weld row) and y.
    const RunResult r = run_program(kEnglish, script({"Tapered girder",
                                                      "8",
                                                      "90",
                                                      "8",
                                                      "2",
                                                      "n",
                                                      "16",
                                                      "1",
                                                      "18",
                                                      "1.5",
                                                      "0.5",
                                                      "n",
                                                      "36",
                                                      "72",
                                                      "50",
                                                      "y",
                                                      "y",
                                                      "400",
                                                      "100",
                                                      "-300",
                                                      "y",
                                                      "60",
                                                      "15",
                                                      "70",
                                                      "1",
                                                      "y"}));
    // The report is compared in parts, since 50 blocks of 34 lines each are checked by their
    // depth, total stress and weld title, with the first and last block in full.
    ASSERT_EQ(r.status, 0) << r.console;
    const Lines lines = r.report_lines();
    // The summary shows the beginning depth as typed, not the depth the loop
    // has reached.
    expect_lines(lines, 10,
                 {
                     "INPUT DATA summary:",
                     "",
                     "plate girder(with tapered web depth)",
                     "------------------------------------",
                     "modular ratio n(Es/Ec)     =  8.00 ",
                     "slab effective width       = 90.00  in",
                     "slab thickness             = 8.000  in(Incl. 1/2\" wearing surface)",
                     "thickness of bolster       = 2.000  in",
                     "top flange width           = 16.00  in",
                     "top flange thickness       =1.0000  in",
                     "bottom flange width        = 18.00  in",
                     "bottom flange thickness    =1.5000  in",
                     "web thickness              =0.5000  in",
                     "beginning web depth        = 36.00  in",
                     "end web depth              = 72.00  in",
                     "number of varying web depth=    50",
                     "",
                     "Non-composite DL moment=  400.00 kip-ft",
                     "Composite DL moment    =  100.00 kip-ft",
                     "Live load moment       = -300.00 kip-ft",
                     "",
                     "Non-composite DL shear =   60.00 kips",
                     "Composite DL shear     =   15.00 kips",
                     "Live shear             =   70.00 kips",
                     "Fatigue design choice:  1",
                     "   or fatigue design for Redundant load with load cycle 100,000(Category F)",
                     "",
                     "RESULTS OUTPUT:",
                 });
    const std::vector<std::size_t> starts = block_starts(lines);
    // The 50 depths are spread evenly with both ends included. The step is (72 - 36) / 49 = 0.7347
    // in, so block two shows 36.73, block three 37.47, and the fiftieth lands on 72.00.
    ASSERT_EQ(starts.size(), 50u);
    // Each depth with its own total stresses.
    const std::vector<std::pair<std::string, std::string>> blocks = {
        {"                   beam depth =  36.00 (in.)",
         "total stress                   0.052        2.177      -2.136\t "},
        {"                   beam depth =  36.73 (in.)",
         "total stress                   0.051        2.132      -2.092\t "},
        {"                   beam depth =  37.47 (in.)",
         "total stress                   0.050        2.088      -2.049\t "},
        {"                   beam depth =  38.20 (in.)",
         "total stress                   0.049        2.045      -2.007\t "},
        {"                   beam depth =  38.94 (in.)",
         "total stress                   0.048        2.005      -1.967\t "},
        {"                   beam depth =  39.67 (in.)",
         "total stress                   0.047        1.965      -1.929\t "},
        {"                   beam depth =  40.41 (in.)",
         "total stress                   0.046        1.927      -1.892\t "},
        {"                   beam depth =  41.14 (in.)",
         "total stress                   0.045        1.890      -1.856\t "},
        {"                   beam depth =  41.88 (in.)",
         "total stress                   0.044        1.855      -1.821\t "},
        {"                   beam depth =  42.61 (in.)",
         "total stress                   0.043        1.820      -1.788\t "},
        {"                   beam depth =  43.35 (in.)",
         "total stress                   0.043        1.787      -1.755\t "},
        {"                   beam depth =  44.08 (in.)",
         "total stress                   0.042        1.755      -1.724\t "},
        {"                   beam depth =  44.82 (in.)",
         "total stress                   0.041        1.724      -1.694\t "},
        {"                   beam depth =  45.55 (in.)",
         "total stress                   0.040        1.693      -1.664\t "},
        {"                   beam depth =  46.29 (in.)",
         "total stress                   0.040        1.664      -1.636\t "},
        {"                   beam depth =  47.02 (in.)",
         "total stress                   0.039        1.636      -1.608\t "},
        {"                   beam depth =  47.76 (in.)",
         "total stress                   0.038        1.608      -1.581\t "},
        {"                   beam depth =  48.49 (in.)",
         "total stress                   0.038        1.581      -1.555\t "},
        {"                   beam depth =  49.22 (in.)",
         "total stress                   0.037        1.555      -1.530\t "},
        {"                   beam depth =  49.96 (in.)",
         "total stress                   0.037        1.530      -1.505\t "},
        {"                   beam depth =  50.69 (in.)",
         "total stress                   0.036        1.506      -1.481\t "},
        {"                   beam depth =  51.43 (in.)",
         "total stress                   0.035        1.482      -1.458\t "},
        {"                   beam depth =  52.16 (in.)",
         "total stress                   0.035        1.459      -1.436\t "},
        {"                   beam depth =  52.90 (in.)",
         "total stress                   0.034        1.436      -1.414\t "},
        {"                   beam depth =  53.63 (in.)",
         "total stress                   0.034        1.414      -1.392\t "},
        {"                   beam depth =  54.37 (in.)",
         "total stress                   0.033        1.393      -1.371\t "},
        {"                   beam depth =  55.10 (in.)",
         "total stress                   0.033        1.372      -1.351\t "},
        {"                   beam depth =  55.84 (in.)",
         "total stress                   0.032        1.352      -1.331\t "},
        {"                   beam depth =  56.57 (in.)",
         "total stress                   0.032        1.332      -1.312\t "},
        {"                   beam depth =  57.31 (in.)",
         "total stress                   0.031        1.313      -1.293\t "},
        {"                   beam depth =  58.04 (in.)",
         "total stress                   0.031        1.294      -1.275\t "},
        {"                   beam depth =  58.78 (in.)",
         "total stress                   0.031        1.275      -1.257\t "},
        {"                   beam depth =  59.51 (in.)",
         "total stress                   0.030        1.257      -1.240\t "},
        {"                   beam depth =  60.24 (in.)",
         "total stress                   0.030        1.240      -1.223\t "},
        {"                   beam depth =  60.98 (in.)",
         "total stress                   0.029        1.223      -1.206\t "},
        {"                   beam depth =  61.71 (in.)",
         "total stress                   0.029        1.206      -1.190\t "},
        {"                   beam depth =  62.45 (in.)",
         "total stress                   0.029        1.190      -1.174\t "},
        {"                   beam depth =  63.18 (in.)",
         "total stress                   0.028        1.174      -1.159\t "},
        {"                   beam depth =  63.92 (in.)",
         "total stress                   0.028        1.159      -1.144\t "},
        {"                   beam depth =  64.65 (in.)",
         "total stress                   0.027        1.143      -1.129\t "},
        {"                   beam depth =  65.39 (in.)",
         "total stress                   0.027        1.129      -1.114\t "},
        {"                   beam depth =  66.12 (in.)",
         "total stress                   0.027        1.114      -1.100\t "},
        {"                   beam depth =  66.86 (in.)",
         "total stress                   0.027        1.100      -1.086\t "},
        {"                   beam depth =  67.59 (in.)",
         "total stress                   0.026        1.086      -1.073\t "},
        {"                   beam depth =  68.33 (in.)",
         "total stress                   0.026        1.073      -1.060\t "},
        {"                   beam depth =  69.06 (in.)",
         "total stress                   0.026        1.059      -1.047\t "},
        {"                   beam depth =  69.80 (in.)",
         "total stress                   0.025        1.046      -1.034\t "},
        {"                   beam depth =  70.53 (in.)",
         "total stress                   0.025        1.033      -1.022\t "},
        {"                   beam depth =  71.27 (in.)",
         "total stress                   0.025        1.021      -1.010\t "},
        {"                   beam depth =  72.00 (in.)",
         "total stress                   0.024        1.009      -0.998\t "},
    };
    // Pairs the k-th block with the k-th expected depth, so the depths must appear in increasing
    // order. Offset 25 holding "weld design" in every block shows that each depth repeats its own
    // weld part, not only the last one.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(lines[starts[i] + 4], blocks[i].first) << "block " << i + 1;
        EXPECT_EQ(lines[starts[i] + 23], blocks[i].second) << "block " << i + 1;
        EXPECT_EQ(lines[starts[i] + 25], "weld design") << "block " << i + 1;
    }
    // Composite dead load of 100 kip-ft (1200 kip-in) is positive and takes the 3n section: 1200 /
    // 2334.6 = 0.514 ksi at the steel top. Live load of -300 kip-ft (-3600 kip-in) takes the steel
    // alone: -3600 / 721.4 = -4.990 and 3600 / 1008.8 = 3.569, with no concrete stress.
    expect_lines(lines, starts.front(),
                 {
                     "",
                     "**********************************************************************",
                     "                    SECTION PROPERTIES",
                     "                    ------------------",
                     "                   beam depth =  36.00 (in.)",
                     "",
                     "                      e*        I       modulus    modulus      modulus",
                     "                             non_comp  steel-top  steel-bot  concrete-top",
                     "                     (In.)    (In.^4)   (In.^3)    (In.^3)      (In.^3)",
                     "non-composite       -3.447     16194      721.4     1008.8",
                     "composite(n= 8.0)   12.919     44738     7356.4     1380.0      2871.2",
                     "composite(n=24.0)    5.451     31630     2334.6     1267.7      1372.3",
                     "",
                     "* N.A. of section is measured from the center of web plate.",
                     "",
                     "stress analysis",
                     "------ --------",
                     "                   moment     fc_top       fs_top      fs_bot",
                     "                   (k-ft)      (ksi)        (ksi)       (ksi)",
                     "non-comp   d.L.    400.00                   6.653      -4.758",
                     "composite  d.L.    100.00      0.052        0.514      -0.947 ",
                     "composite  l.L.   -300.00      0.000       -4.990       3.569",
                     "-------------------------------------------------------------",
                     "total stress                   0.052        2.177      -2.136\t ",
                     "",
                     "weld design",
                     "---- ------",
                     "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress",
                     "   (kips)           (kips)       (kips)       (in)             (ksi) ",
                     "    60.00           15.00         70.00       0.16             15.0",
                     "",
                     "*the calculated minimum fillet weld size is 0.16065 (in.)",
                     "min. weld size from 10.23.2.2 AASHTO interim 1991 is 0.3125 (in.)",
                     "Use weld size 0.31250 (in.)",
                 });
    // At 72 in the larger moduli bring the stresses down, e.g. 4800 / 1689.2 = 2.842 ksi for the
    // non-composite dead load. The calculated weld falls to 0.08095 in and is still replaced by
    // the 0.3125 in minimum, since the plates have not changed.
    expect_lines(lines, starts.back(),
                 {
                     "",
                     "**********************************************************************",
                     "                    SECTION PROPERTIES",
                     "                    ------------------",
                     "                   beam depth =  72.00 (in.)",
                     "",
                     "                      e*        I       modulus    modulus      modulus",
                     "                             non_comp  steel-top  steel-bot  concrete-top",
                     "                     (In.)    (In.^4)   (In.^3)    (In.^3)      (In.^3)",
                     "non-composite       -5.168     71230     1689.2     2203.1",
                     "composite(n= 8.0)   19.579    165306     9489.1     2896.1      6140.5",
                     "composite(n=24.0)    7.413    118985     4021.5     2649.2      3044.1",
                     "",
                     "* N.A. of section is measured from the center of web plate.",
                     "",
                     "stress analysis",
                     "------ --------",
                     "                   moment     fc_top       fs_top      fs_bot",
                     "                   (k-ft)      (ksi)        (ksi)       (ksi)",
                     "non-comp   d.L.    400.00                   2.842      -2.179",
                     "composite  d.L.    100.00      0.024        0.298      -0.453 ",
                     "composite  l.L.   -300.00      0.000       -2.131       1.634",
                     "-------------------------------------------------------------",
                     "total stress                   0.024        1.009      -0.998\t ",
                     "",
                     "weld design",
                     "---- ------",
                     "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress",
                     "   (kips)           (kips)       (kips)       (in)             (ksi) ",
                     "    60.00           15.00         70.00       0.08             15.0",
                     "",
                     "*the calculated minimum fillet weld size is 0.08095 (in.)",
                     "min. weld size from 10.23.2.2 AASHTO interim 1991 is 0.3125 (in.)",
                     "Use weld size 0.31250 (in.)",
                 });
    // 34 lines from the last start: the blank and stars through the three weld lines. Nothing
    // follows the final depth's "Use weld size" line.
    EXPECT_EQ(lines.size(), starts.back() + 34);
}

// The English weld column shows the calculated size itself, sign included:
// shears typed as -0 give a shear flow and a weld of negative zero, printed
// "-0.00" like the shears beside it.
TEST(GirderpropsEnglish, WeldColumnShowsTheCalculatedSizeAsIs) {
    // The rolled beam of the first test with the stress question answered n and the weld y, so the
    // report has no stress table. Each shear is typed "-0", and chart case 3 still gives 9.0.
    const RunResult r = run_program(
        kEnglish,
        script({"Zero shears", "8",    "96",   "8", "2", "y", "10", "0.5", "12", "0.75", "0.615",
                "24.1",        "24.7", "2370", "y", "n", "y", "-0", "-0",  "-0", "3",    "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const Lines lines = r.report_lines();
    // Guards the subtraction below, so lines.size() - 6 cannot wrap below zero on a short report.
    ASSERT_GE(lines.size(), 6u);
    // The last six report lines: the units row, the weld row, the blank and the three weld
    // sentences. The 1/4 in minimum governs as in the first test, because the plates are the same.
    expect_lines(lines, lines.size() - 6,
                 {
                     "   (kips)           (kips)       (kips)       (in)             (ksi) ",
                     "    -0.00           -0.00         -0.00      -0.00             9.0",
                     "",
                     "*the calculated minimum fillet weld size is -0.00000 (in.)",
                     "min. weld size from 10.23.2.2 AASHTO interim 1991 is 0.2500 (in.)",
                     "Use weld size 0.25000 (in.)",
                 });
}

// ---------------------------------------------------------------------------
// Metric build

// The modular ratio left empty takes its default of 9. The thickest plate is
// 19 mm, exactly the limit, so the minimum weld is 6 mm; the calculated
// 4.31 mm shows as 5 in the weld column and 6 mm is used.
TEST(GirderpropsMetric, RolledBeamWithDefaultModularRatio) {
    // Answers: "" for the default ratio, slab 2400 by 215, bolster 50, y for a beam, and plates
    // 250 by 12 and 300 by 19. Then flange 19, depth 612, area 15900 and inertia 985e6 in exponent
    // form, then y, y, moments 300, 80, 450, y, shears 180, 48, 240, chart case 2 and y.
    const RunResult r = run_program(
        kMetric, script({"Metric beam", "",   "2400", "215",   "50",    "y", "250", "12",  "300",
                         "19",          "19", "612",  "15900", "985e6", "y", "y",   "300", "80",
                         "450",         "y",  "180",  "48",    "240",   "2", "y"}));
    // The moment factor takes kN-m to N-mm: 300 kN-m is 3.0E+8 N-mm, and 3.0E+8 / 5.139E+6 = 58.38
    // MPa at the steel top. The metric report adds two blank lines before "Stress analysis" and
    // before "Weld design". It puts the minimum into a sentence ending "6 mm," followed by "use
    // weld size".
    expect_report(
        r, {
               " *************************************************************",
               " *                                                           *",
               " * STEEL BEAM AND GIRDER PROPERTIES, STRESS, WELD DESIGN(X4) *",
               " *                     (Metric Version)                      *",
               "  *                                                           *",
               " *************************************************************",
               "",
               "Project Descriptions: Metric beam",
               "",
               "",
               "INPUT DATA summary:",
               "",
               "Rolled beam",
               "-----------",
               "",
               "Modular ratio(n=Es/Ec)       =    9.00  ",
               "Slab effective width         =    2400  mm",
               "Slab thickness               =     215  mm(Incl. 15 mm wearing surface)",
               "Thickness of bolster         =      50  mm",
               "Top cover plate width        =     250  mm",
               "Top cover plate thickness    =      12  mm",
               "Bottom cover plate width     =     300  mm",
               "Bottom cover plate thickness =      19  mm",
               "Beam flange thickness        =      19  mm",
               "Beam depth                   =     612  mm",
               "Beam_area                    =1.5900E+004  mm^2",
               "Beam moment of inertia I     =9.8500E+008  mm^4",
               "",
               "Non-composite DL moment =  300.00 kN-m",
               "Composite DL moment     =   80.00 kN-m",
               "Live load moment        =  450.00 kN-m",
               "",
               "Non-composite DL shear  =  180.00 kN",
               "Composite DL shear      =   48.00 kN",
               "Live shear              =  240.00 kN",
               "Fatigue design choice:  2",
               " Or fatigue desgin for Redundant load with load cycle 500,000(Category F)",
               "",
               "RESULTS OUTPUT:",
               "",
               "**********************************************************************",
               "                        SECTION PROPERTIES",
               "                        ------------------",
               "                       Beam depth =      612 (mm)",
               "",
               "                      e*         I        modulus     modulus      modulus",
               "                              non_comp   steel-top   steel-bot  concrete-top",
               "                     (mm)      (mm^4)     (mm^3)      (mm^3)       (mm^3)",
               "non-composite         -35   1.8144E+009    5.139E+006   6.258E+006",
               "composite(n= 9.0)     309   6.2525E+009    7.112E+008   9.859E+006    2.416E+007",
               "composite(n=27.0)     176   4.4852E+009    3.158E+007   8.953E+006    1.144E+007",
               "",
               "* N.A. of section is measured from the center of web plate.",
               "",
               "",
               "",
               "Stress analysis",
               "------ --------",
               "                   moment       fc_top       fs_top      fs_bot",
               "                   (kN-m)        (MPa)        (MPa)       (MPa)",
               "non-comp   d.L.     300.00                   58.376     -47.941",
               "composite  d.L.      80.00       0.368        2.533      -8.936 ",
               "composite  L.L.     450.00       2.070        0.633     -45.645",
               "-----------------------------------------------------------------",
               "total stress                     2.437       61.542    -102.521\t ",
               "",
               "",
               "",
               "Weld design",
               "---- ------",
               "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress",
               "    (kN)             (kN)         (kN)        (mm)            (MPa) ",
               "   180.00           48.00         240.00         5            84.0",
               "",
               "*The calculated minimum fillet weld size is   4.31 mm",
               "Since min. weld size from 10.23.2.2 AASHTO interim 1991 is    6 mm,",
               "use weld size    6 mm",
           });
    // The prompts from the description through the first plate width run together on one console
    // line. The default of 9 is named inside the ratio prompt itself.
    EXPECT_NE(r.console.find("Project Descriptions: Modular ratio n(default=9) ?  "
                             "Effective flange width(mm) : "
                             "Thickness of slab(incl. 15 mm of wearing surface)(mm) : "
                             "Thickness of bolster(mm) : "
                             "Is this a beam(y/n) ? entry must be made : "
                             "Top cover plate width(mm) : "),
              std::string::npos);
    // The area and inertia prompts lead straight into the confirmation, as in the English rolled
    // beam.
    EXPECT_NE(r.console.find("Beam area(mm^2) : Moment of inertia of the beam(mm^4): "
                             "Is data correct?(y/n) "),
              std::string::npos);
}

// A 40 mm flange (above the 19 mm limit) asks for an 8 mm minimum weld, but
// the calculated 12.05 mm governs and is reported rounded up to 13. The
// composite dead load is positive while dead plus live load is not.
TEST(GirderpropsMetric, ConstantWebGirder) {
    // " 10", with a leading blank, is read as 10. Then slab 2700 by 225, bolster 75, n for a
    // girder, flanges 400 by 25 and 450 by 40, web 12, y for a constant web and depth 1500. Then
    // y, y, moments 1200, 300, -900, y, shears 600, 150, 700, chart case 7 (48.0 MPa) and y.
    const RunResult r = run_program(
        kMetric, script({"Metric girder", " 10",  "2700", "225", "75",   "n",   "400", "25",
                         "450",           "40",   "12",   "y",   "1500", "y",   "y",   "1200",
                         "300",           "-900", "y",    "600", "150",  "700", "7",   "y"}));
    // The -900 kN-m live load takes the steel alone: -9.0E+8 / 2.089E+7 = -43.08 MPa at the top
    // and 9.0E+8 / 2.906E+7 = 30.97 at the bottom. The 300 kN-m composite dead load takes the 3n
    // section: 3.0E+8 / 5.906E+7 = 5.080 MPa.
    expect_report(
        r, {
               " *************************************************************",
               " *                                                           *",
               " * STEEL BEAM AND GIRDER PROPERTIES, STRESS, WELD DESIGN(X4) *",
               " *                     (Metric Version)                      *",
               "  *                                                           *",
               " *************************************************************",
               "",
               "Project Descriptions: Metric girder",
               "",
               "",
               "INPUT DATA summary:",
               "",
               "Plate girder(with constant web depth)",
               "-------------------------------------",
               "",
               "Modular ratio n(Es/Ec)  =   10.00  ",
               "Slab effective width    =    2700  mm",
               "Slab thickness          =     225  mm(Incl. 15 mm wearing surface)",
               "Thickness of bolster    =      75  mm",
               "Top flange width        =     400  mm",
               "Top flange thickness    =      25  mm",
               "Bottom flange width     =     450  mm",
               "Bottom flange thickness =      40  mm",
               "Web thickness           =      12  mm",
               "Web depth               =    1500  mm",
               "",
               "Non-composite DL moment = 1200.00 kN-m",
               "Composite DL moment     =  300.00 kN-m",
               "Live load moment        = -900.00 kN-m",
               "",
               "Non-composite DL shear  =  600.00 kN",
               "Composite DL shear      =  150.00 kN",
               "Live shear              =  700.00 kN",
               "Fatigue design choice:  7",
               " Or fatigue desgin for Nonredundant load with load cycle 2000,000(Category F)",
               "",
               "RESULTS OUTPUT:",
               "",
               "**********************************************************************",
               "                        SECTION PROPERTIES",
               "                        ------------------",
               "                       Beam depth =     1500 (mm)",
               "",
               "                      e*         I        modulus     modulus      modulus",
               "                              non_comp   steel-top   steel-bot  concrete-top",
               "                     (mm)      (mm^4)     (mm^3)      (mm^3)       (mm^3)",
               "non-composite        -136   1.9019E+010    2.089E+007   2.906E+007",
               "composite(n=10.0)     467   4.9431E+010    1.602E+008   3.934E+007    8.329E+007",
               "composite(n=30.0)     182   3.5020E+010    5.906E+007   3.603E+007    3.989E+007",
               "",
               "* N.A. of section is measured from the center of web plate.",
               "",
               "",
               "",
               "Stress analysis",
               "------ --------",
               "                   moment       fc_top       fs_top      fs_bot",
               "                   (kN-m)        (MPa)        (MPa)       (MPa)",
               "non-comp   d.L.    1200.00                   57.450     -41.293",
               "composite  d.L.     300.00       0.360        5.080      -8.327 ",
               "composite  L.L.    -900.00       0.000      -43.088      30.969",
               "-----------------------------------------------------------------",
               "total stress                     0.360       19.442     -18.650\t ",
               "",
               "",
               "",
               "Weld design",
               "---- ------",
               "shear(non-comp)  shear(comp)  shear(live)  weld size*  all. fatigue stress",
               "    (kN)             (kN)         (kN)        (mm)            (MPa) ",
               "   600.00          150.00         700.00        13            48.0",
               "",
               "*The calculated minimum fillet weld size is  12.05 mm",
               "Since min. weld size from 10.23.2.2 AASHTO interim 1991 is    8 mm,",
               "use weld size   13 mm",
           });
    // The metric girder prints its web question and the single depth prompt as one run, and the
    // confirmation follows right after the depth.
    EXPECT_NE(r.console.find("Web thickness(mm) : Is web constant? (y/n) ? Entry must be made "
                             "What is web depth(mm) ? Is data correct?(y/n) "),
              std::string::npos);
}

// 50 depths decreasing from 1500 mm to 900 mm, all moments negative, no weld.
TEST(GirderpropsMetric, TaperedWebWithFiftyDepths) {
    // Depths fall from 1500 to 900: the step is (900 - 1500) / 49 = -12.245 mm, so block two shows
    // 1488 (1487.76) and block three 1476 (1475.51). After the three moments, n declines the weld
    // and y confirms.
    const RunResult r = run_program(kMetric, script({"Metric tapered",
                                                     "8",
                                                     "2700",
                                                     "225",
                                                     "75",
                                                     "n",
                                                     "400",
                                                     "25",
                                                     "450",
                                                     "40",
                                                     "12",
                                                     "n",
                                                     "1500",
                                                     "900",
                                                     "50",
                                                     "y",
                                                     "y",
                                                     "-500",
                                                     "-200",
                                                     "-800",
                                                     "n",
                                                     "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    // A tapered web asks three questions after the web question: beginning depth, end depth and
    // count, then the confirmation.
    EXPECT_NE(r.console.find("Web thickness(mm) : Is web constant? (y/n) ? Entry must be made "
                             "Beginning web depth(mm) ? End web depth(mm) ? "
                             "Number of web depth ? Is data correct?(y/n) "),
              std::string::npos);
    const Lines lines = r.report_lines();
    // With the weld declined the summary has no shear or fatigue lines, and a blank line leads
    // from the moments to RESULTS OUTPUT. As in the English tapered summary, the values follow the
    // dashes with no blank line between.
    expect_lines(lines, 10,
                 {
                     "INPUT DATA summary:",
                     "",
                     "Plate girder(with tapered web depth)",
                     "------------------------------------",
                     "Modular ratio n(Es/Ec)      =    8.00 ",
                     "Slab effective width        =    2700  mm",
                     "Slab thickness              =     225  mm(Incl. 15 mm wearing surface)",
                     "Thickness of bolster        =      75  mm",
                     "Top flange width            =     400  mm",
                     "Top flange thickness        =      25  mm",
                     "Bottom flange width         =     450  mm",
                     "Bottom flange thickness     =      40  mm",
                     "Web thickness               =      12  mm",
                     "Weginning web depth         =    1500  mm",
                     "End web depth               =     900  mm",
                     "Number of varying web depth =    50",
                     "",
                     "Non-composite DL moment = -500.00 kN-m",
                     "Composite DL moment     = -200.00 kN-m",
                     "Live load moment        = -800.00 kN-m",
                     "",
                     "RESULTS OUTPUT:",
                 });
    const std::vector<std::size_t> starts = block_starts(lines);
    ASSERT_EQ(starts.size(), 50u);
    const std::vector<std::pair<std::string, std::string>> blocks = {
        {"                       Beam depth =     1500 (mm)",
         "total stress                     0.000      -71.813      51.616\t "},
        {"                       Beam depth =     1488 (mm)",
         "total stress                     0.000      -72.552      52.096\t "},
        {"                       Beam depth =     1476 (mm)",
         "total stress                     0.000      -73.304      52.585\t "},
        {"                       Beam depth =     1463 (mm)",
         "total stress                     0.000      -74.070      53.082\t "},
        {"                       Beam depth =     1451 (mm)",
         "total stress                     0.000      -74.849      53.587\t "},
        {"                       Beam depth =     1439 (mm)",
         "total stress                     0.000      -75.642      54.101\t "},
        {"                       Beam depth =     1427 (mm)",
         "total stress                     0.000      -76.449      54.624\t "},
        {"                       Beam depth =     1414 (mm)",
         "total stress                     0.000      -77.271      55.156\t "},
        {"                       Beam depth =     1402 (mm)",
         "total stress                     0.000      -78.108      55.697\t "},
        {"                       Beam depth =     1390 (mm)",
         "total stress                     0.000      -78.961      56.248\t "},
        {"                       Beam depth =     1378 (mm)",
         "total stress                     0.000      -79.829      56.809\t "},
        {"                       Beam depth =     1365 (mm)",
         "total stress                     0.000      -80.714      57.380\t "},
        {"                       Beam depth =     1353 (mm)",
         "total stress                     0.000      -81.616      57.961\t "},
        {"                       Beam depth =     1341 (mm)",
         "total stress                     0.000      -82.534      58.554\t "},
        {"                       Beam depth =     1329 (mm)",
         "total stress                     0.000      -83.471      59.157\t "},
        {"                       Beam depth =     1316 (mm)",
         "total stress                     0.000      -84.426      59.771\t "},
        {"                       Beam depth =     1304 (mm)",
         "total stress                     0.000      -85.400      60.397\t "},
        {"                       Beam depth =     1292 (mm)",
         "total stress                     0.000      -86.393      61.035\t "},
        {"                       Beam depth =     1280 (mm)",
         "total stress                     0.000      -87.405      61.686\t "},
        {"                       Beam depth =     1267 (mm)",
         "total stress                     0.000      -88.438      62.349\t "},
        {"                       Beam depth =     1255 (mm)",
         "total stress                     0.000      -89.493      63.025\t "},
        {"                       Beam depth =     1243 (mm)",
         "total stress                     0.000      -90.569      63.714\t "},
        {"                       Beam depth =     1231 (mm)",
         "total stress                     0.000      -91.667      64.418\t "},
        {"                       Beam depth =     1218 (mm)",
         "total stress                     0.000      -92.788      65.135\t "},
        {"                       Beam depth =     1206 (mm)",
         "total stress                     0.000      -93.933      65.868\t "},
        {"                       Beam depth =     1194 (mm)",
         "total stress                     0.000      -95.102      66.615\t "},
        {"                       Beam depth =     1182 (mm)",
         "total stress                     0.000      -96.296      67.378\t "},
        {"                       Beam depth =     1169 (mm)",
         "total stress                     0.000      -97.517      68.157\t "},
        {"                       Beam depth =     1157 (mm)",
         "total stress                     0.000      -98.764      68.953\t "},
        {"                       Beam depth =     1145 (mm)",
         "total stress                     0.000     -100.039      69.766\t "},
        {"                       Beam depth =     1133 (mm)",
         "total stress                     0.000     -101.342      70.597\t "},
        {"                       Beam depth =     1120 (mm)",
         "total stress                     0.000     -102.675      71.445\t "},
        {"                       Beam depth =     1108 (mm)",
         "total stress                     0.000     -104.038      72.313\t "},
        {"                       Beam depth =     1096 (mm)",
         "total stress                     0.000     -105.433      73.201\t "},
        {"                       Beam depth =     1084 (mm)",
         "total stress                     0.000     -106.860      74.108\t "},
        {"                       Beam depth =     1071 (mm)",
         "total stress                     0.000     -108.321      75.037\t "},
        {"                       Beam depth =     1059 (mm)",
         "total stress                     0.000     -109.817      75.987\t "},
        {"                       Beam depth =     1047 (mm)",
         "total stress                     0.000     -111.349      76.959\t "},
        {"                       Beam depth =     1035 (mm)",
         "total stress                     0.000     -112.918      77.955\t "},
        {"                       Beam depth =     1022 (mm)",
         "total stress                     0.000     -114.526      78.975\t "},
        {"                       Beam depth =     1010 (mm)",
         "total stress                     0.000     -116.174      80.020\t "},
        {"                       Beam depth =      998 (mm)",
         "total stress                     0.000     -117.864      81.090\t "},
        {"                       Beam depth =      986 (mm)",
         "total stress                     0.000     -119.596      82.188\t "},
        {"                       Beam depth =      973 (mm)",
         "total stress                     0.000     -121.373      83.313\t "},
        {"                       Beam depth =      961 (mm)",
         "total stress                     0.000     -123.197      84.467\t "},
        {"                       Beam depth =      949 (mm)",
         "total stress                     0.000     -125.069      85.651\t "},
        {"                       Beam depth =      937 (mm)",
         "total stress                     0.000     -126.991      86.866\t "},
        {"                       Beam depth =      924 (mm)",
         "total stress                     0.000     -128.965      88.114\t "},
        {"                       Beam depth =      912 (mm)",
         "total stress                     0.000     -130.993      89.396\t "},
        {"                       Beam depth =      900 (mm)",
         "total stress                     0.000     -133.077      90.712\t "},
    };
    // Same offsets as the English blocks except the total-stress row, at +25 here because of the
    // two extra blank lines before "Stress analysis".
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(lines[starts[i] + 4], blocks[i].first) << "block " << i + 1;
        EXPECT_EQ(lines[starts[i] + 25], blocks[i].second) << "block " << i + 1;
    }
    // All moments are negative, so every row takes the 1500 mm depth's non-composite moduli.
    // -5.0E+8 / 2.089E+7 = -23.94 MPa and -2.0E+8 / 2.089E+7 = -9.57, with zero concrete stress
    // even in the composite rows.
    expect_lines(
        lines, starts.front(),
        {
            "",
            "**********************************************************************",
            "                        SECTION PROPERTIES",
            "                        ------------------",
            "                       Beam depth =     1500 (mm)",
            "",
            "                      e*         I        modulus     modulus      modulus",
            "                              non_comp   steel-top   steel-bot  concrete-top",
            "                     (mm)      (mm^4)     (mm^3)      (mm^3)       (mm^3)",
            "non-composite        -136   1.9019E+010    2.089E+007   2.906E+007",
            "composite(n= 8.0)     526   5.2455E+010    2.105E+008   3.987E+007    9.819E+007",
            "composite(n=24.0)     234   3.7669E+010    6.969E+007   3.677E+007    4.563E+007",
            "",
            "* N.A. of section is measured from the center of web plate.",
            "",
            "",
            "",
            "Stress analysis",
            "------ --------",
            "                   moment       fc_top       fs_top      fs_bot",
            "                   (kN-m)        (MPa)        (MPa)       (MPa)",
            "non-comp   d.L.    -500.00                  -23.938      17.205",
            "composite  d.L.    -200.00       0.000       -9.575       6.882 ",
            "composite  L.L.    -800.00       0.000      -38.300      27.528",
            "-----------------------------------------------------------------",
            "total stress                     0.000      -71.813      51.616\t ",
            "",
        });
    // At 900 mm the steel-top modulus is 1.127E+7, so -8.0E+8 / 1.127E+7 = -70.98 MPa for the live
    // load. The block ends with a blank line after the total and has no weld part.
    expect_lines(
        lines, starts.back(),
        {
            "",
            "**********************************************************************",
            "                        SECTION PROPERTIES",
            "                        ------------------",
            "                       Beam depth =      900 (mm)",
            "",
            "                      e*         I        modulus     modulus      modulus",
            "                              non_comp   steel-top   steel-bot  concrete-top",
            "                     (mm)      (mm^4)     (mm^3)      (mm^3)       (mm^3)",
            "non-composite         -99   6.4681E+009    1.127E+007   1.654E+007",
            "composite(n= 8.0)     388   2.0977E+010    2.420E+008   2.388E+007    5.644E+007",
            "composite(n=24.0)     186   1.4900E+010    5.164E+007   2.203E+007    2.598E+007",
            "",
            "* N.A. of section is measured from the center of web plate.",
            "",
            "",
            "",
            "Stress analysis",
            "------ --------",
            "                   moment       fc_top       fs_top      fs_bot",
            "                   (kN-m)        (MPa)        (MPa)       (MPa)",
            "non-comp   d.L.    -500.00                  -44.359      30.237",
            "composite  d.L.    -200.00       0.000      -17.744      12.095 ",
            "composite  L.L.    -800.00       0.000      -70.974      48.380",
            "-----------------------------------------------------------------",
            "total stress                     0.000     -133.077      90.712\t ",
            "",
        });
    // 27 lines per block without a weld: blank, stars, title, rule, depth, blank, three headings,
    // three rows, blank, note, three blanks, title, rule, two headings, three stress rows, rule,
    // total and a final blank.
    EXPECT_EQ(lines.size(), starts.back() + 27);
    // Checks the whole raw report, so no block of the fifty has a weld part.
    EXPECT_EQ(r.report().find("Weld design"), std::string::npos);
}

// One way of typing the modular ratio. typed is the whole input line, summary the expected summary
// line, and composite_n the first 17 characters of the n-row, which show the ratio the section was
// computed with.
struct RatioCase {
    const char* name;
    const char* typed;
    const char* summary;
    const char* composite_n;  // start of the first composite row
};

// gtest finds PrintTo by argument-dependent lookup and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << c.name;
}

class MetricModularRatio : public ::testing::TestWithParam<RatioCase> {};

// The modular ratio is the number at the start of its line; stress and weld
// answered n leave the report at the section properties.
TEST_P(MetricModularRatio, IsReadFromTheStartOfTheLine) {
    const RatioCase& c = GetParam();
    // Only the ratio line varies; the rest is the metric rolled beam. y confirms the properties, n
    // and n skip stresses and weld, and the last y confirms a load group holding no loads.
    const RunResult r =
        run_program(kMetric, script({"Ratio", c.typed, "2400", "215", "50", "y", "250", "12", "300",
                                     "19", "19", "612", "15900", "985e6", "y", "n", "n", "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    const Lines lines = r.report_lines();
    // The report indexes follow from its layout: banner and description up to 9, the summary from
    // 10 with the ratio at 15, and RESULTS OUTPUT at 28 because no moment or shear lines are
    // printed. The single properties block puts its n-row at 39.
    ASSERT_GE(lines.size(), 40u);
    EXPECT_EQ(lines[15], c.summary);
    EXPECT_EQ(lines[28], "RESULTS OUTPUT:");
    // The n-row shows the ratio actually used for the section, not just the one echoed in the
    // summary: "12abc" must give "composite(n=12.0)".
    EXPECT_EQ(lines[39].substr(0, 17), c.composite_n);
    EXPECT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[lines.size() - 2],
              "* N.A. of section is measured from the center of web plate.");
}

// Empty takes the default 9. "12abc" keeps 12 and drops the letters, and "  7.5" skips the leading
// blanks. "abc" yields 0, and the run still ends with status 0 and a full properties block for n =
// 0.
INSTANTIATE_TEST_SUITE_P(
    Typed, MetricModularRatio,
    ::testing::Values(RatioCase{"Empty", "", "Modular ratio(n=Es/Ec)       =    9.00  ",
                                "composite(n= 9.0)"},
                      RatioCase{"NumberThenLetters", "12abc",
                                "Modular ratio(n=Es/Ec)       =   12.00  ", "composite(n=12.0)"},
                      RatioCase{"LeadingBlanks", "  7.5",
                                "Modular ratio(n=Es/Ec)       =    7.50  ", "composite(n= 7.5)"},
                      RatioCase{"NoNumber", "abc", "Modular ratio(n=Es/Ec)       =    0.00  ",
                                "composite(n= 0.0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Both builds

struct CountCase {
    // One refused depth count: program picks the build, count is the typed number of depths, and
    // message is the text expected after "ERROR: ".
    const char* name;
    const char* program;
    const char* count;
    const char* message;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class DepthCountCheck : public ::testing::TestWithParam<CountCase> {};

// The check comes before the report is opened: an earlier "result.out" stays
// exactly as it was.
TEST_P(DepthCountCheck, StopsBeforeTheReport) {
    // Each case types a count outside the range that the 50-depth tapered tests fall within.
    const CountCase& c = GetParam();
    // A fresh folder per case is handed to run_program as the folder the program runs in, so the
    // planted result.out belongs to this run alone.
    const std::string folder = suite_test::make_scratch_folder();
    // Text with CR LF lines like a real report. It only has to come back byte for byte.
    const std::string earlier = "an earlier report\r\nsecond line\r\n";
    suite_test::write_file(folder + "/result.out", earlier);
    // The English tapered dialogue with the count replaced. The trailing empty answer presses
    // Enter at the exit prompt that follows the error.
    const RunResult r =
        run_program(c.program, script({"Count", "8",   "90", "8",  "2",  "n",     "16", "1", "18",
                                       "1.5",   "0.5", "n",  "36", "72", c.count, "y",  "y", "400",
                                       "100",   "300", "y",  "60", "15", "70",    "1",  "y", ""}),
                    folder);
    // A refused count still ends with status 0 within the time limit, so the error shows only on
    // the console.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.timed_out);
    // The error follows the data confirmation directly, then five line ends (its own and four
    // blank lines) and the exit prompt. The console must end exactly so, which shows nothing was
    // asked or computed after the check.
    const std::string tail = std::string("Is data correct?(y/n) ERROR: ") + c.message +
                             "\n\n\n\n\nPress Enter key to exit ... ";
    ASSERT_GE(r.console.size(), tail.size());
    EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail);
    // The earlier report is neither truncated nor rewritten by the refused run.
    EXPECT_EQ(r.report(), earlier);
}

// Message for a count above 50, the largest count the tapered tests use.
const char kTooMany[] = "Nunber of web depth is larger than its maximum.";
// Message for counts below 2: one depth, zero and a negative count all get it.
const char kTooFew[] = "Number of web depth for varying web girder must be larger than one.";

// 51 and 1 are checked in both builds, 0 only in the English and -3 only in the metric one.
INSTANTIATE_TEST_SUITE_P(Counts, DepthCountCheck,
                         ::testing::Values(CountCase{"English51", kEnglish, "51", kTooMany},
                                           CountCase{"Metric51", kMetric, "51", kTooMany},
                                           CountCase{"English1", kEnglish, "1", kTooFew},
                                           CountCase{"Metric1", kMetric, "1", kTooFew},
                                           CountCase{"English0", kEnglish, "0", kTooFew},
                                           CountCase{"MetricNegative", kMetric, "-3", kTooFew}),
                         [](const auto& info) { return std::string(info.param.name); });

// One build's view of chart case 4: the summary's choice line, the text line under it, and the
// last four characters of the weld row, where the allowable stress ends.
struct ChoiceCase {
    const char* name;
    const char* program;
    const char* choice_line;
    const char* text_line;
    const char* allowable;  // end of the weld row
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class FatigueChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Only the eight cases of the chart have an allowable stress range: any other
// answer, a number or not, asks the chart question again until one of them is
// given.
TEST_P(FatigueChoice, OutsideTheChartIsAskedAgain) {
    const ChoiceCase& c = GetParam();
    // Rolled beam with the stress question answered n and the weld y. The chart question then
    // receives 0, 9, x and -1 before 4 is accepted.
    const RunResult r = run_program(
        c.program, script({"Choice", "8",     "96",   "8",    "2",    "y",  "10", "0.5", "12",
                           "0.75",   "0.615", "24.1", "24.7", "2370", "y",  "n",  "y",   "30",
                           "8",      "40",    "0",    "9",    "x",    "-1", "4",  "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    // One question per answer: four refused answers and the accepted 4.
    EXPECT_EQ(count_of(r.console, "Input a numerical value in the chart ? "), 5u);
    // The chart itself is drawn once; the repeated asks print the question alone.
    EXPECT_EQ(count_of(r.console, "| >2,000,000  |"), 1u);
    const Lines lines = r.report_lines();
    // The ASSERT stops the test unless the choice line is found at index 0 or later, so the index
    // plus one used next stays meaningful.
    ASSERT_GE(suite_test::find_line(lines, c.choice_line), 0);
    EXPECT_EQ(lines[suite_test::find_line(lines, c.choice_line) + 1], c.text_line);
    bool found = false;
    for (const std::string& line : lines) {
        // The weld row starts with the non-composite shear right-aligned as "    30.00", while the
        // summary prints that shear after a label. Lines shorter than 9 characters are skipped
        // before the prefix is taken.
        if (line.size() > 8 && line.substr(0, 9) == "    30.00") {
            found = true;
            // Case 4 gives 8.0 ksi in English and 55.0 MPa in metric. The field is right-aligned,
            // so the English value keeps a leading blank in its last four characters.
            EXPECT_EQ(line.substr(line.size() - 4), c.allowable);
        }
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, FatigueChoice,
    ::testing::Values(
        ChoiceCase{
            "English", kEnglish, "Fatigue design choice:  4",
            "   or fatigue design for Redundant load with load cycle over 2000,000(Category F)",
            " 8.0"},
        ChoiceCase{
            "Metric", kMetric, "Fatigue design choice:  4",
            " Or fatigue desgin for Redundant load with load cycle over 2000,000(Category F)",
            "55.0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Joins part times times: repeat("ab", 3) is "ababab", and times = 0 gives an empty string.
std::string repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

const std::string kUmlaut = "\xC3\xBC";    // "ü" in UTF-8
const std::string kEuro = "\xE2\x82\xAC";  // "€" in UTF-8
const std::string kLatin1Umlaut = "\xFC";  // "ü" in Latin-1

// typed is the whole first answer; kept is what the report line must show after "Project
// Descriptions: ".
struct DescriptionCase {
    const char* name;
    const char* program;
    std::string typed;
    std::string kept;  // what the report's description line shows of it
};

void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class LongDescription : public ::testing::TestWithParam<DescriptionCase> {};

// A description longer than its field of 80 bytes (78 of the line, its line end and the
// terminator) keeps what fits: a line of UTF-8 up to its last whole character, any other line
// (Latin-1) its first 78 bytes, as a line of ASCII. The report is that of the same data under a
// short description but for the description line.
TEST_P(LongDescription, KeepsWholeCharactersOfAUtf8Line) {
    const DescriptionCase& c = GetParam();
    // Starts from the rolled-beam answers and swaps only the description, so any other difference
    // in the report is a failure.
    Lines answers = kRolledBeamScript;
    answers[0] = c.typed;
    const RunResult r = run_program(c.program, script(answers));
    // The expected report comes from a second run of the same build with "Test bridge". The
    // figures are compared program against program; this test checks only that a long description
    // changes nothing but its own line.
    Lines expected = run_program(c.program, script(kRolledBeamScript)).report_lines();
    ASSERT_GT(expected.size(), 7u);
    // Confirms the description sits at index 7 before that line is replaced; otherwise a changed
    // layout would compare against the wrong line.
    ASSERT_EQ(expected[7], "Project Descriptions: Test bridge");
    expected[7] = "Project Descriptions: " + c.kept;
    ASSERT_EQ(r.status, 0) << r.console;
    // Whole-report equality, line count included.
    EXPECT_EQ(r.report_lines(), expected);
}

// "a" plus 38 two-byte characters is 77 bytes, one short of 78, because byte 78 would start a
// character it cannot finish. "a" plus 25 three-byte characters is 76 bytes. The Latin-1 and ASCII
// lines keep exactly 78 bytes, "a" plus 77 bytes in the Latin-1 case.
INSTANTIATE_TEST_SUITE_P(
    Typed, LongDescription,
    ::testing::Values(
        // "a" and 60 "ü": the 78th byte is the first of the 39th "ü".
        DescriptionCase{"EnglishUmlaut", kEnglish, "a" + repeat(kUmlaut, 60),
                        "a" + repeat(kUmlaut, 38)},
        DescriptionCase{"MetricUmlaut", kMetric, "a" + repeat(kUmlaut, 60),
                        "a" + repeat(kUmlaut, 38)},
        // "a" and 60 "€": the 77th and 78th bytes are the first two of the 26th "€".
        DescriptionCase{"EnglishEuro", kEnglish, "a" + repeat(kEuro, 60), "a" + repeat(kEuro, 25)},
        DescriptionCase{"MetricEuro", kMetric, "a" + repeat(kEuro, 60), "a" + repeat(kEuro, 25)},
        DescriptionCase{"EnglishLatin1", kEnglish, "a" + repeat(kLatin1Umlaut, 100),
                        "a" + repeat(kLatin1Umlaut, 77)},
        DescriptionCase{"MetricLatin1", kMetric, "a" + repeat(kLatin1Umlaut, 100),
                        "a" + repeat(kLatin1Umlaut, 77)},
        DescriptionCase{"EnglishAscii", kEnglish, std::string(100, 'a'), std::string(78, 'a')}),
    [](const auto& info) { return std::string(info.param.name); });

// "yes" at a yes/no question: the y answers it and the rest of the line, "es",
// stays pending for the next prompt. That prompt does not convert it and keeps
// its earlier value (zero here); the unconvertible text is dropped with it, so
// every later prompt reads its own answer.
TEST(GirderpropsEnglish, YesTypedAtAYesNoQuestion) {
    // "yes" at the beam question leaves no answer for the top plate width, so the 0.5 that follows
    // goes to the top plate thickness. Likewise "yes" at the stress question takes the MDLS answer
    // and "yes" at the weld question the VDLS answer. That is why 50, 300 and 8, 40 come next with
    // no value typed for MDLS or VDLS.
    const RunResult r = run_program(
        kEnglish,
        script({"Yes typed", "8",    "96", "8",   "2",  "yes", "0.5", "12", "0.75", "0.615", "24.1",
                "24.7",      "2370", "y",  "yes", "50", "300", "yes", "8",  "40",   "3",     "y"}));
    ASSERT_EQ(r.status, 0) << r.console;
    // The width prompt runs straight into the thickness prompt with nothing typed between: the
    // pending "es" answered the width.
    EXPECT_NE(r.console.find("Is this a beam(y/n) ? entry must be made : "
                             "Top cover plate width(in) : Top cover plate thickness(in) : "),
              std::string::npos);
    // The same at the stress question: the MDLS prompt takes "es" and the MDLC prompt comes next.
    EXPECT_NE(r.console.find("Do you want to do stress analysis(y/n) ? "
                             " Enter MDLS(non-composite)(k-ft) ? "
                             " Enter MDLC(composite)(k-ft) ? "),
              std::string::npos);
    // Two confirmations only, one for the properties and one for the loads. No answer landed on
    // the wrong question, so each y met its own confirmation.
    EXPECT_EQ(count_of(r.console, "Is data correct?(y/n) "), 2u);
    const Lines lines = r.report_lines();
    // Top plate width, MDLS and VDLS print 0.00, the three prompts that met "es"; every other
    // value is as typed, from the 0.5 thickness to the 40 kip live shear.
    expect_lines(lines, 10,
                 {
                     "INPUT DATA summary:",
                     "",
                     "rolled beam",
                     "-----------",
                     "",
                     "modular ratio(n=Es/Ec)      =  8.00  ",
                     "slab effective width        = 96.00  in",
                     "slab thickness              = 8.000  in(Incl. 1/2\" wearing surface)",
                     "thickness of bolster        = 2.000  in",
                     "top cover plate width       =  0.00  in.",
                     "top cover plate thickness   =0.5000  in",
                     "bottom cover plate width    = 12.00  in",
                     "beam flange thickness       =  0.61  in",
                     "bottom cover plate thickness=0.7500  in",
                     "beam depth                  = 24.10  in",
                     "beam_area                   = 24.70  in^2",
                     "beam moment of inertia I    =  2370  in^4",
                     "",
                     "Non-composite DL moment=    0.00 kip-ft",
                     "Composite DL moment    =   50.00 kip-ft",
                     "Live load moment       =  300.00 kip-ft",
                     "",
                     "Non-composite DL shear =    0.00 kips",
                     "Composite DL shear     =    8.00 kips",
                     "Live shear             =   40.00 kips",
                     "Fatigue design choice:  3",
                     "   or fatigue design for Redundant load with load cycle 2000,000(Category F)",
                     "",
                     "RESULTS OUTPUT:",
                 });
}

}  // namespace
