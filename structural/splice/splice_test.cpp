// Drives splice and splice-m through a pipe, as a user at the console would,
// and checks the console dialogue and "result.out". The expected figures were
// worked out from the section, stress and splice formulas independently of the
// program; the comments give the figures a reader can check by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "run_program.h"
#include "splice_calc.h"

namespace {

using suite_test::count_of;
using suite_test::find_line;
using suite_test::join_crlf;
using suite_test::run_program;
using suite_test::RunResult;

// The answers, one a line.
std::string answers(std::initializer_list<const char*> items) {
    // Each answer is followed by a newline so the program reads it as one line of input; an empty
    // item still yields an empty line, and an empty list yields an empty script.
    std::string s;
    for (const char* item : items) {
        s += item;
        s += '\n';
    }
    return s;
}

// The lines of `lines` from the first one equal to `first`, `count` of them
// (fewer when the report ends before).
std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& first,
                               std::size_t count) {
    // A negative index from find_line is taken to mean the line is absent. Otherwise the index is
    // used as an offset from the first report line.
    const int start = find_line(lines, first);
    if (start < 0) {
        // Instead of an empty vector, a single placeholder naming the absent line is returned. The
        // EXPECT_EQ that compares it with the expected block then fails with a message showing
        // which first line was not found.
        return {"(no line \"" + first + "\")"};
    }
    // The end is clamped to the report size. With 12 lines, a start of 10 and a count of 5 give
    // end 12 and a two-line block, which then fails the comparison on length instead of reading
    // past the vector.
    const std::size_t end = std::min(lines.size(), static_cast<std::size_t>(start) + count);
    return std::vector<std::string>(lines.begin() + start, lines.begin() + end);
}

// Replaces the first `from` in `s`, which must hold it.
void replace_once(std::string& s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    // ASSERT_NE in a void helper records the failure and returns from replace_once only. The
    // calling test keeps running with its script unchanged, so its later expectations fail as
    // well.
    ASSERT_NE(at, std::string::npos) << from;
    // Only the first occurrence is replaced. Callers pass several answers joined by newlines so
    // the substring matches just the group they mean to change.
    s.replace(at, from.size(), to);
}

bool has_line(const RunResult& r, const std::string& line) {
    // The match is on a whole report line, so the expected text must carry the line's leading and
    // trailing spaces and any tab exactly as the program writes them.
    return find_line(r.report_lines(), line) >= 0;
}

// English composite plate girder, 16 x 1 top and 18 x 1.5 bottom flange on a
// 60 x 0.5 web, two stress passes (M4 = -2000 k-in).
//   steel alone: A = 16 + 27 + 30 = 73 in^2, ybar = (16 x 30.5 - 27 x 30.75) / 73
//   = -4.688 in, so y = 30 + 1 + 4.688 = 35.688 in;
//   slab: t_e = 8.5 - 0.5 = 8, b_e = min(96, 96, 300) = 96, f'c 4000 gives n = 8;
//   composite n: A_s = 96 / 8 x 8 = 96, d_slab = 4 + 1 + 1 + 30 + 4.688 = 40.688,
//   c = 40.688 x 96 / 169 = 23.113, y = 35.688 - 23.113 = 12.575,
//   I = 47816 + 512 + 40.688 x 23.113 x 73 = 116979;
//   stresses: f1t = 6000 / 1339.8 = 4.48; the second pass has M2 + M4 < 0, so its live
//   load acts on the steel section: -2000 / 1339.8 = -1.49;
//   web (D = 60 > 48, so the eccentric moment applies): V_w = 12 x 30 = 360,
//   V_d = max(270, 255) = 270, M_e = (1 x 3 + 4) x 270 = 1890,
//   I_p = 2 x 15 x 224 x 9 / 12 + 15 x 2 x 3 x 9 / 12 = 5107.5, R_y = 9 + 1890 x 1.5 /
//   5107.5 = 9.555, R_x = 1890 x 21 / 5107.5 = 7.771, R_max = 12.316;
//   R_w = 6.283185307 x 0.875^2 / 4 x 13.5 = 16.236;
//   top flange: f_max = 5.428 gives F_d = max(16.214, 20.25) = 20.25, P = 20.25 x 16 =
//   324, 324 / 16.236 = 19.96, so 20 bolts at 16.200;
//   bottom flange: f_min = -6.192 gives P = -20.25 x 27 = -546.75, 546.75 / 16.236 =
//   33.67, so 34 bolts at 16.081; holes 4 x 1 - 4 x 9 / 12 = 3 in on 18 in (ratio
//   0.167 >= 0.15): net width 18 - 0.0167 x 18 = 17.7, flange stress -6.192 x 18 / 17.7.
const std::string kGirderEnglish = answers({"Girder splice G1",
                                            "8",
                                            "4000",
                                            "27",
                                            "12",
                                            "1",
                                            "100",
                                            "8.5",
                                            "1",
                                            "y",  //
                                            "0",
                                            "16",
                                            "1",
                                            "18",
                                            "1.5",
                                            "0.5",
                                            "60",
                                            "y",  //
                                            "6000",
                                            "1500",
                                            "5000",
                                            "-2000",
                                            "y",  //
                                            "0.875",
                                            "2",
                                            "3",
                                            "4",
                                            "15",
                                            "3",
                                            "150",
                                            "0.4375",
                                            "y",  //
                                            "0.875",
                                            "16",
                                            "0.5",
                                            "7",
                                            "0.5",
                                            "y",
                                            "4",
                                            "0",
                                            "y",  //
                                            "0.875",
                                            "18",
                                            "0.625",
                                            "8",
                                            "0.625",
                                            "y",
                                            "4",
                                            "1",
                                            "3",
                                            "3",
                                            "y"});

// Runs the English build on the full girder dialogue and compares both the whole report and the
// whole console transcript, so any change in wording, spacing or the order of prompts shows here.
TEST(SpliceEnglish, CompositeGirderWithTwoPassesAndTheEccentricMoment) {
    const RunResult r = run_program(PROGRAM_splice, kGirderEnglish);
    // A non-zero exit status stops the test with the console attached, before the long comparisons
    // would print a diff of a report that was never finished.
    ASSERT_EQ(r.status, 0) << r.console;
    // Every character here is the program's output as it stands, including the extra leading space
    // on one banner line, the tab after the modular ratio and the spellings; editing any of them
    // makes the comparison fail. The totals check by hand at the top fibre: 4.48 + 0.41 + 0.54 =
    // 5.43 for the positive pass and 4.48 + 0.41 - 1.49 = 3.40 for the negative one.
    const std::vector<std::string> expected = {
        " ******************************************************",
        " *                                                    *",
        " * Bolted Beam/Girder Splice Design and Analysis(H58) *",
        "  *                                                    *",
        " ******************************************************",
        "Program is concurrent with 1991 AASHTO specs. And KESH mods.",
        "Analysis is for ASTM A-325 H. S. Bolts. (See Sect. 10.18.1)",
        "Project Descriptions: Girder splice G1",
        "",
        "************************* INPUT SUMMARY ***************************",
        "",
        "Structure type:    Composite",
        "Beam section type: Girder",
        "Beam/girder space =  8.0000 (ft)",
        "Span length       =  100.00 (ft)",
        "",
        "CONCRETE SLAB DIMENSIONS:",
        "  Slab thickness    =  8.50 (in.)",
        "  Bolster           =  1.00 (in.)",
        "",
        "ALLOWABLE STRESSES:",
        "  Steel maximum long. bending stress=   27.0 (ksi)",
        "  Allowable shear stress            =  12.00 (ksi)",
        "  Compressive strength of concrete  =4000.00 (psi)",
        "",
        "PLATE GIRDER SECTION DEIMENSIONS:",
        "  Top flange width       =   16.00 (in)",
        "  Top flange thickness   =  1.0000 (in)",
        "  Bottom flange width    =   18.00 (in)",
        "  Bottom flange thickness=  1.5000 (in)",
        "  Web thickness          =  0.5000 (in)",
        "  Web depth              =  60.000 (in)",
        "",
        "MOMENTS AND SHEAR:",
        "  Non-composite DL moment  =   6000.00 (kip-in)",
        "  Composite DL moment      =   1500.00 (kip-in)",
        "  Composite LL pos. moment =   5000.00 (kip-in)",
        "  Composite LL neg. moment =  -2000.00 (kip-in)",
        "  Total shear at web splice=    150.00 (kips)",
        "",
        "WEB SPLICE DETAILS:",
        "  web splice    vertical row    horizontal row  spacing two    web bolt",
        " thickness(in)  no.  Spa.(in)   no.   Sps.(in)  inner rows(in)  diameter(in)",
        "----------------------------------------------------------------------------",
        "   0.438         2    3.000     15     3.000        4.000          0.875 ",
        "",
        "TOP FLANGE AND SPLICE DETAILS:",
        "       bolt     diameter      number of",
        "      pattern  of bolts(in)     L-rows ",
        "      ---------------------------------",
        "      uniform    0.875             4      ",
        "",
        "                  == splice plates ==",
        "              outside              inside",
        "      width(in)  thick(in)  width(in)  thick(in)",
        "      ------------------------------------------",
        "        16.00      0.500       7.00      0.500",
        "",
        "BOTTOM FLANGE AND SPLICE DETAILS:",
        "       bolt    diameter   number of    pitch    gage",
        "      pattern  of bolts     L-rows                  ",
        "                  (in)                 (in)     (in)",
        "     -----------------------------------------------",
        "     staggered   0.875        4        3.00     3.00   ",
        "",
        "                  == splice plates ==",
        "              outside              inside",
        "      width(in)  thick(in)  width(in)  thick(in)",
        "      ------------------------------------------",
        "        18.00      0.625       8.00      0.625",
        "",
        "***************************** RESULTS ******************************",
        "",
        "CONCRETE SLAB:",
        "  Effective slab thickness    =  8.00 (in.)",
        "  Effective slab width        = 96.00 (in.)",
        "  Modular ratio               =     8\t",
        "",
        "SECTION PROPERTIES:",
        "                   y(in)    I(in^4)    st(in^3)   sb(in^3)   sc(in^3)",
        "Non-composite\t    35.688    47816.0     1339.8     1783.4   ",
        "Composite(n= n)   12.575   116979.1     9302.2     2343.1     5421.9",
        "Composite(n= 3n)  23.288    84818.5     3642.1     2163.1     2626.9",
        "",
        "====stress analysis(comp. +; Ten. -)=======",
        "                    moment          fst             fsb",
        "                    (k-in)         (ksi)           (ksi)",
        "Non-comp  D.L.     6000.00          4.48           -3.36",
        "Composite  D.L.    1500.00          0.41           -0.69",
        "LL+I  pos(+)       5000.00          0.54           -2.13",
        "LL+I  neg(-)      -2000.00         -1.49            1.12",
        "------------------------------------------------------------------",
        "Total stress (DL+pos. LL)           5.43           -6.19",
        "Total stress (DL+neg. LL)           3.40           -2.94",
        "",
        "======= web splice analysis =======",
        "",
        "    allowable shear(kips)    maximum shear(kips)",
        "          per bolt               per bolt",
        "------------------------------------------------",
        "           16.236                 12.316",
        "",
        "======= top flange splice analysis =======",
        "",
        " Maximum stress in flange=  5.428 (ksi)",
        " Minimum stress in flange=  3.397 (ksi)",
        "",
        "                no. of bolts          shear per bolt",
        "                 in splice        allow(kip)     max(kip)",
        "                     20             16.236        16.200",
        "",
        " Note to designer : \"The number of bolts in splice\" shown above",
        "                is for one side of splice only",
        "",
        "                        max stress     min stress   fatigue range",
        "                           (ksi)          (ksi)         (ksi)",
        "Flange plate               6.031           3.775          2.256",
        "Outside splice plate       6.433           4.026          2.406",
        "Inside splice plate        6.698           4.193          2.506",
        "",
        "======= bottom flange splice analysis =======",
        "",
        " Maximum stress in flange= -2.936 (ksi)",
        " Minimum stress in flange= -6.192 (ksi)",
        "",
        "                no. of bolts          shear per bolt",
        "                 in splice        allow(kip)     max(kip)",
        "                     34             16.236        16.081",
        "",
        " Note to designer : \"The number of bolts in splice\" shown above",
        "                is for one side of splice only",
        "",
        "                        max stress     min stress   fatigue range",
        "                           (ksi)          (ksi)         (ksi)",
        "Flange plate              -2.936          -6.192          3.255",
        "Outside splice plate      -3.731          -7.867          4.136",
        "Inside splice plate       -3.754          -7.917          4.162",
        "",
        "Note: designer must check the following:",
        "",
        " 1) Is fatigue range within allowable limit? (AASHTO 10.3.1, Table 10.3.1A)",
        " 2) Is spacing of fasteners within allowable limit?(AASHTO 10.24.5)",
        " 3) Is edge distance maintained? (AASHTO 10.24.7)",
    };
    // The whole file is compared, so the top flange rows can be checked from the script's figures.
    // Four 1-in holes on 16 in give ratio 0.25 and net 16 - 0.10 x 16 = 14.4, so 5.428 x 16 / 14.4
    // = 6.031. The force 5.428 x 16 = 86.85 splits 8 : 7 by gross plate area, giving 86.85 x 8 /
    // 15 / (14.4 x 0.5) = 6.433 on the outside plate.
    EXPECT_EQ(r.report(), join_crlf(expected));
    // No typed answer appears in the expected console text, only prompts. The string therefore
    // fixes each prompt's wording, its trailing spaces, the newlines that open the web and flange
    // groups, and the doubled space before the bolt-line question that follows a plate
    // confirmation.
    EXPECT_EQ(r.console,
              "Project Descriptions: Beam or girder spacing(ft) ? Concrete strength F'c(psi) ? "
              "Allowable steel stress Fs(ksi) ? Allowable Fv(ksi) ? "
              "1 for composite;    0 for non-composite ? Span length(ft) ? "
              "Thickness of slab(W. S. incl)(in) ? Thickness of bolster(in) ? "
              "Is data correct?(y/n) "
              "0 for girder, 1 for beam without cov. pl., 2 for beam with cov. pl. ? "
              "***GIRDER DETAILS***\n  Top flange width(in) ?  Top flange thickness(in) ?  "
              "Bottom flange width(in) ?  Bottom flange thickness(in) ?  Web thickness(in) ?  "
              "Web depth(in) ? Is data correct?(y/n) "
              "Moment(DL, non-composite)(k-in) ? Moment(DL, composite)(k-in) ? "
              "Moment(LL, positive, incl. impact)(k-in) ? "
              "Moment(LL, negative, incl. impact)(k-in) ? Is data correct?(y/n) "
              "\n*** INPUT DATA FOR WEB SPLICE DETAILS ***\n Diameter of bolts(in) ?  "
              "Number of V-row in one side of web splice plate ?  "
              "Spacing between V-rows in web splice plate(in) ?  "
              "Spacing between two inner rows(in) ?  Number of H-row in web splice plate ?  "
              "Space between H-rows in web splice plate(in) ?  Shear at splice(kips) ?  "
              "Web splice plate thickness(in) ? Is data correct?(y/n) "
              "\n*** INPUT DATA FOR TOP FLANGE SPLICE DETAILS ***\n Diameter of bolts(in) ?  "
              "Outside splice plate width(in) ?  Outside splice plate thickness(in) ?  "
              "Inside splice plate width(in) (one side only) ?  "
              "Inside splice plate thickness(in) ? Is data correct?(y/n)  "
              "Number of L-row of bolts ?  Pattern of bolts: 0=uniform; 1=staggered ? "
              "Is data correct?(y/n) "
              "\n*** INPUT DATA FOR BOTTOM FLANGE SPLICE DETAILS ***\n Diameter of bolts(in) ?  "
              "Outside splice plate width(in) ?  Outside splice plate thickness(in) ?  "
              "Inside splice plate width(in) ?  Inside splice plate thickness(in) ? "
              "Is data correct?(y/n)  Number of L-row of bolts ?  "
              "Pattern of bolts: 0=uniform; 1=staggered ?  Gage between L-rows of bolts(in) ?  "
              "Pitch between bolts in L-direction(in) ? Is data correct?(y/n) ");
}

// Metric composite plate girder, 400 x 25 top and 450 x 40 bottom flange on a
// 1500 x 12 web, two passes (M4 = -700 kN-m), Fvb = 150 MPa.
//   slab: t_e = 215 - 15 = 200, b_e = min(2400, 2400, 7500) = 2400, f'c 28 gives n = 8;
//   web: D = 1500 > 1200, eccentric moment; R_w = 6.283185307 x 22^2 / 4 x 150 / 1000 =
//   114.0 kN; t_p = 10 mm, at the limit, writes no thickness lines;
//   top flange: holes 4 x 26 = 104 on 400 (ratio 0.26): net 400 - 0.11 x 400 = 356, so
//   116.9 MPa becomes 116.9 x 400 / 356 = 131.4; F_design = (116.9 + 165) / 2 = 141.0.
const std::string kGirderMetric = answers({"Metric girder M1",
                                           "2400",
                                           "28",
                                           "165",
                                           "83",
                                           "150",
                                           "1",
                                           "30000",
                                           "215",
                                           "25",
                                           "y",  //
                                           "0",
                                           "400",
                                           "25",
                                           "450",
                                           "40",
                                           "12",
                                           "1500",
                                           "y",  //
                                           "2000",
                                           "500",
                                           "1800",
                                           "-700",
                                           "y",  //
                                           "22",
                                           "2",
                                           "75",
                                           "100",
                                           "18",
                                           "75",
                                           "600",
                                           "10",
                                           "y",  //
                                           "22",
                                           "400",
                                           "12",
                                           "180",
                                           "12",
                                           "y",
                                           "4",
                                           "0",
                                           "y",  //
                                           "22",
                                           "450",
                                           "16",
                                           "200",
                                           "16",
                                           "y",
                                           "4",
                                           "1",
                                           "75",
                                           "75",
                                           "y"});

// Runs the same flow in mm, MPa and kN. At the top, the design stress is (116.9 + 165) / 2 =
// 140.95 MPa on 400 x 25 = 10000 mm^2, so P = 1409.5 kN; 1409.5 / 114.0 = 12.4 gives 14 bolts at
// 100.7 kN. At the bottom, (-130.4 - 165) / 2 = -147.7 on 18000 mm^2 gives P = -2658.6; 23.3 rises
// to 24 bolts at 110.8.
TEST(SpliceMetric, CompositeGirderWithTwoPassesAndTheEccentricMoment) {
    const RunResult r = run_program(PROGRAM_splice_m, kGirderMetric);
    ASSERT_EQ(r.status, 0) << r.console;
    // Each warning block follows the plate row it belongs to, so the inside plate row comes after
    // the outside plate's warnings. The bottom flange plates exceed both the 165.0 allowable and
    // the 147.7 design stress, so each plate gets two warnings.
    const std::vector<std::string> expected = {
        " ********************************************************",
        " *                                                      *",
        " *  Bolted Beam/Girder Splice Design and Analysis(H58)  *",
        " *                   (Metric Version)                   *",
        "  *                                                      *",
        " ********************************************************",
        "",
        "Project Descriptions: Metric girder M1",
        "",
        "",
        " ****** INPUT SUMMARY ******",
        "",
        "Structure type:    Composite",
        "Beam section type: Girder",
        "Beam/Girder space =    2400 (mm)",
        "Span length       =   30000 (mm)",
        "",
        "Concerte slab dimensions:",
        "  Slab thickness    =   215 (mm)",
        "  Bolster           =    25 (mm)",
        "",
        "Allowable stresses:",
        "  Steel max. long. bending stress  =  165.0 (MPa)",
        "  Allowable shear stress           =   83.0 (MPa)",
        "  Bolt allowable shear stress      =  150.0 (MPa)",
        "  Compressive strength of concrete =   28.0 (MPa)",
        "",
        "Plate girder section deimensions:",
        "  Top flange width        =     400 (mm)",
        "  Top flange thickness    =      25 (mm)",
        "  Bottom flange width     =     450 (mm)",
        "  Bottom flange thickness =      40 (mm)",
        "  Web thickness           =      12 (mm)",
        "  Web depth               =    1500 (mm)",
        "",
        "Moments and shears:",
        "  Non-composite DL moment   =    2000.0 (m-kN)",
        "  Composite DL moment       =     500.0 (m-kN)",
        "  Composite LL pos. moment  =    1800.0 (m-kN)",
        "  Composite LL neg. moment  =    -700.0 (m-kN)",
        "  Total shear at web splice =     600.0 (kN)",
        "",
        "Web splice details:",
        "  Web splice     Vertical row    Horizontal row   Spacing two      Web bolt",
        " thickness(mm)  No  Spacing(mm)  No  Spacing(mm)  inner rows(mm)  diameter(mm)",
        "----------------------------------------------------------------------------",
        "      10        2       75      18       75          100             22 ",
        "",
        "Top flabfe and splice details:",
        "       Bolt     Diameter      Number of",
        "      pattern  of bolts(mm)     L-rows ",
        "      ---------------------------------",
        "      Uniform       22             4      ",
        "",
        "                  == Splice plates ==",
        "              Outside              Inside",
        "      Width(mm)  Thick(mm)  Width(mm)  Thick(mm)",
        "      ------------------------------------------",
        "          400         12        180         12",
        "",
        "Bottom flabge and splice details:",
        "       Bolt    Diameter   Number of    Pitch    Gage",
        "      pattern  of bolts     L-rows                  ",
        "                 (mm)                  (mm)     (mm)",
        "     -----------------------------------------------",
        "     Staggered     22        4         75       75   ",
        "",
        "                  == Splice plates ==",
        "              Outside              Inside",
        "      Width(mm)  Thick(mm)  Width(mm)  Thick(mm)",
        "      ------------------------------------------",
        "         450         16        200         16",
        "",
        " ****** RESULTS ******",
        "",
        "Concrete slab:",
        "  Effective slab thickness =   200 (mm)",
        "  Effective slab width     =  2400 (mm)",
        "  Modular ratio            =     8\t",
        "",
        "Section properties:",
        "                   y(mm)    I(mm^4)    St(mm^3)   Sb(mm^3)   Sc(mm^3)",
        "Non-composite\t    911  1.9019e+010  2.0888e+007  2.9061e+007   ",
        "Composite(n= n)     324  4.7141e+010  1.4532e+008  3.7998e+007  8.5806e+007",
        "Composite(n= 3n)    597  3.4034e+010  5.7032e+007  3.5149e+007  4.1416e+007",
        "",
        "====Stress analysis(comp. +; Ten. -)=======",
        "                    Moment          fst             fsb",
        "                    (m-kN)         (MPa)           (MPa)",
        "Non-comp  D.L.      2000.0          95.8           -68.8",
        "Composite  D.L.      500.0           8.8           -14.2",
        "LL+I  pos(+)        1800.0          12.4           -47.4",
        "LL+I  neg(-)        -700.0         -33.5            24.1",
        "------------------------------------------------------------------",
        "Total stress (+)                   116.9          -130.4",
        "Total stress (-)                    71.0           -59.0",
        "",
        "======= Web splice analysis =======",
        "",
        "    Allowable shear(kN)      Maximum shear(kN)",
        "         per bolt                per bolt",
        "------------------------------------------------",
        "          114.0                  39.6",
        "",
        "======= Top flange splice analysis =======",
        "",
        " Maximum stress in flange=  116.9 (MPa)",
        " Minimum stress in flange=   71.0 (MPa)",
        "",
        "                No. of bolts          Shear per bolt",
        "                 in splice        Allow(kN)     Max(kN)",
        "                     14            114.0        100.7",
        "",
        " Note to designer : The number of bolts in splice shown above",
        "                is for one side of splice only.",
        "",
        "                        Max stress     Min stress   Fatigue range",
        "                           (MPa)          (MPa)         (MPa)",
        "Flange plate              131.4           79.8          51.6",
        "Outside splice plate      144.0           87.5          56.5",
        "",
        "*** The stress in splice plate exceeds the allowable design stress. ***",
        "         Allowable design stress is  141.0 MPa",
        "Inside splice plate       148.9           90.4          58.4",
        "",
        "*** The stress in splice plate exceeds the allowable design stress. ***",
        "          Allowable design stress is  141.0 MPa",
        "",
        "======= Bottom flange splice analysis =======",
        "",
        " Maximum stress in flange=  -59.0 (MPa)",
        " Minimum stress in flange= -130.4 (MPa)",
        "",
        "                No. of bolts          Shear per bolt",
        "                 in splice        Allow(kN)     Max(kN)",
        "                     24            114.0        110.8",
        "",
        " Note to designer : The number of bolts in splice shown above",
        "                is for one side of splice only.",
        "",
        "                        Max stress     Min stress   Fatigue range",
        "                           (MPa)          (MPa)         (MPa)",
        "Flange plate              -59.0         -130.4          71.5",
        "Outside splice plate      -78.0         -172.6          94.6",
        "",
        "*** Stress in splice plate exceeds the allowable. ***",
        "            The allowable stress is  165.0 MPa",
        "",
        "*** The stress in splice plate exceeds the allowable design stress. ***",
        "         Allowable design stress is  147.7 MPa",
        "Inside splice plate       -79.3         -175.5          96.1",
        "",
        "*** Stress in splice plate exceeds the allowable. ***",
        "           The allowable stress is  165.0 MPa",
        "",
        "*** The stress in splice plate exceeds the allowable design stress. ***",
        "          Allowable design stress is  147.7 MPa",
        "",
        "Note: Designer must check the following:",
        "",
        " 1) Is fatigue range within allowable limit? (AASHTO 10.3.1, Table 10.3.1A)",
        " 2) Is spacing of fasteners within allowable limit?(AASHTO 10.24.5)",
        " 3) Is edge distance maintained? (AASHTO 10.24.7)",
    };
    // As with the English girder, the whole report is compared, so the exponent form printed for
    // the metric section properties is part of the expected text.
    EXPECT_EQ(r.report(), join_crlf(expected));
    // The metric girder heading has no blank after its line end, and Fvb is
    // asked right after Fv.
    EXPECT_EQ(r.console,
              "Project Descriptions: Beam or girder spacing(mm) ? Concrete strength F'c(MPa) ? "
              "Allowable steel stress Fs(MPa) ? Allowable Fv(MPa) ? "
              "Bolt allowable shear stress Fvb(MPa) ? "
              "1 for composite;    0 for non-composite ? Span length(mm) ? "
              "Thickness of slab(W. S. incl)(mm) ? Thickness of bolster(mm) ? "
              "Is data correct?(y/n) "
              "0 for girder, 1 for beam without cov. pl., 2 for beam with cov. pl. ? "
              "***GIRDER DETAILS***\n Top flange width(mm) ?  Top flange thickness(mm) ?  "
              "Bottom flange width(mm) ?  Bottom flange thickness(mm) ?  Web thickness(mm) ?  "
              "Web depth(mm) ? Is data correct?(y/n) "
              "Moment(DL, non-composite)(m-kN) ? Moment(DL, composite)(m-kN) ? "
              "Moment(LL, positive, incl. impact)(m-kN) ? "
              "Moment(LL, negative, incl. impact)(m-kN) ? Is data correct?(y/n) "
              "\n*** INPUT DATA FOR WEB SPLICE DETAILS ***\n Diameter of bolts(mm) ?  "
              "Number of V-row in one side of web splice plate ?  "
              "Spacing between V-rows in web splice plate(mm) ?  "
              "Spacing between two inner rows(mm) ?  Number of H-row in web splice plate ?  "
              "Space between H-rows in web splice plate(mm) ?  Shear at splice(kN) ?  "
              "Web splice plate thickness(mm) ? Is data correct?(y/n) "
              "\n*** INPUT DATA FOR TOP FLANGE SPLICE DETAILS ***\n Diameter of bolts(mm) ?  "
              "Outside splice plate width(mm) ?  Outside splice plate thickness(mm) ?  "
              "Inside splice plate width(mm) (one side only) ?  "
              "Inside splice plate thickness(mm) ? Is data correct?(y/n)  "
              "Number of L-row of bolts ?  Pattern of bolts: 0=uniform; 1=staggered ? "
              "Is data correct?(y/n) "
              "\n*** INPUT DATA FOR BOTTOM FLANGE SPLICE DETAILS ***\n Diameter of bolts(mm) ?  "
              "Outside splice plate width(mm) ?  Outside splice plate thickness(mm) ?  "
              "Inside splice plate width(mm) ?  Inside splice plate thickness(mm) ? "
              "Is data correct?(y/n)  Number of L-row of bolts ?  "
              "Pattern of bolts: 0=uniform; 1=staggered ?  Gage between L-rows of bolts(mm) ?  "
              "Pitch between bolts in L-direction(mm) ? Is data correct?(y/n) ");
}

// English composite rolled beam with cover plates (10 x 0.75 top, 12 x 1
// bottom) on a beam of d = 24.1, A = 22.4, I = 2370; one pass (M4 = 0).
//   steel alone: A = 7.5 + 12 + 22.4 = 41.9, ybar = (7.5 x 12.425 - 12 x 12.55) / 41.9
//   = -1.370, so y = 12.05 + 0.75 + 1.370 = 14.170;
//   after the row the cover plates are the flanges and D = d = 24.1;
//   web: a rolled beam never takes the eccentric moment: V_w = 12 x 0.415 x 24.1 =
//   120.018, V_d = max(90.01, 100.01) = 100.01, R_max = 100.01 / 12 = 8.334;
//   top flange, no inside plates: R_v = 11.928 / 2 = 5.964 (single shear),
//   A_fl = 7.5 + 6.8 = 14.3, P = 15 x 14.3 = 214.5, 214.5 / 5.964 = 35.97: 36 bolts,
//   no inside row; the outside plate carries the whole force on its net width
//   10 - (1.75 / 10 - 0.15) x 10 = 9.75: 7.127 x 14.3 / (9.75 x 0.5) = 20.906;
//   bottom flange, 7 staggered lines: allowance 5 x 16 / 8 = 10, capped at 4 in.
const std::string kCoveredBeamEnglish = answers({"Cover plated W24",
                                                 "7",
                                                 "3000",
                                                 "20",
                                                 "12",
                                                 "1",
                                                 "60",
                                                 "8",
                                                 "0.5",
                                                 "y",  //
                                                 "2",
                                                 "10",
                                                 "0.75",
                                                 "12",
                                                 "1",
                                                 "10",
                                                 "0.68",
                                                 "0.415",
                                                 "24.1",
                                                 "22.4",
                                                 "2370",
                                                 "y",  //
                                                 "2400",
                                                 "600",
                                                 "1800",
                                                 "0",
                                                 "y",  //
                                                 "0.75",
                                                 "2",
                                                 "3",
                                                 "4",
                                                 "6",
                                                 "3",
                                                 "80",
                                                 "0.375",
                                                 "y",  //
                                                 "0.75",
                                                 "10",
                                                 "0.5",
                                                 "0",
                                                 "0",
                                                 "y",
                                                 "2",
                                                 "0",
                                                 "y",  //
                                                 "0.75",
                                                 "12",
                                                 "0.5",
                                                 "5",
                                                 "0.5",
                                                 "y",
                                                 "7",
                                                 "1",
                                                 "2",
                                                 "4",
                                                 "y"});

// The cover plates are the plates that the section properties and flange splices act on. The
// summary prints the rolled beam's own flange, web and properties, then the four cover plate
// lines.
TEST(SpliceEnglish, CompositeRolledBeamWithCoverPlates) {
    const RunResult r = run_program(PROGRAM_splice, kCoveredBeamEnglish);
    ASSERT_EQ(r.status, 0) << r.console;
    // The bottom flange rows check by hand. Seven 0.875-in holes less the 4-in cap leave W_d =
    // 2.125 on 12 in, ratio 0.177, net 12 - 0.027 x 12 = 11.675, and -9.157 x 12 / 11.675 =
    // -9.412. The bolts use the 0.75 x 20 = 15 design stress, which beats (9.157 + 20) / 2 =
    // 14.58, on 12 + 6.8 = 18.8 in^2: P = 282, 282 / 11.928 = 23.6, so 24 bolts at 11.750.
    const std::vector<std::string> expected = {
        " ******************************************************",
        " *                                                    *",
        " * Bolted Beam/Girder Splice Design and Analysis(H58) *",
        "  *                                                    *",
        " ******************************************************",
        "Program is concurrent with 1991 AASHTO specs. And KESH mods.",
        "Analysis is for ASTM A-325 H. S. Bolts. (See Sect. 10.18.1)",
        "Project Descriptions: Cover plated W24",
        "",
        "************************* INPUT SUMMARY ***************************",
        "",
        "Structure type:    Composite",
        "Beam section type: Rolled beam with cover plates",
        "Beam/girder space =  7.0000 (ft)",
        "Span length       =   60.00 (ft)",
        "",
        "CONCRETE SLAB DIMENSIONS:",
        "  Slab thickness    =  8.00 (in.)",
        "  Bolster           =  0.50 (in.)",
        "",
        "ALLOWABLE STRESSES:",
        "  Steel maximum long. bending stress=   20.0 (ksi)",
        "  Allowable shear stress            =  12.00 (ksi)",
        "  Compressive strength of concrete  =3000.00 (psi)",
        "",
        "ROLLED BEAM SECTION IDIMENSIONS:",
        "  Flange width             =   10.00 (in)",
        "  Flange thickness         =  0.6800 (in)",
        "  Web thickness            =  0.4150 (in)",
        "  Beam depth               =  24.100 (in)",
        "  Beam area                =  22.400 (in^2)",
        "  Moment of inertia of beam=  2370.0 (in^4)",
        "",
        "   Top cover plate width       = 10.00(in)",
        "   Top cover plate thickness   =  0.75(in)",
        "   Bottom cover plate width    = 12.00(in)",
        "   Bottom cover plate thickness=  1.00(in)",
        "",
        "MOMENTS AND SHEAR:",
        "  Non-composite DL moment  =   2400.00 (kip-in)",
        "  Composite DL moment      =    600.00 (kip-in)",
        "  Composite LL pos. moment =   1800.00 (kip-in)",
        "  Composite LL neg. moment =      0.00 (kip-in)",
        "  Total shear at web splice=     80.00 (kips)",
        "",
        "WEB SPLICE DETAILS:",
        "  web splice    vertical row    horizontal row  spacing two    web bolt",
        " thickness(in)  no.  Spa.(in)   no.   Sps.(in)  inner rows(in)  diameter(in)",
        "----------------------------------------------------------------------------",
        "   0.375         2    3.000      6     3.000        4.000          0.750 ",
        "",
        "TOP FLANGE AND SPLICE DETAILS:",
        "       bolt     diameter      number of",
        "      pattern  of bolts(in)     L-rows ",
        "      ---------------------------------",
        "      uniform    0.750             2      ",
        "",
        "                  == splice plates ==",
        "              outside              inside",
        "      width(in)  thick(in)  width(in)  thick(in)",
        "      ------------------------------------------",
        "        10.00      0.500       0.00      0.000",
        "",
        "BOTTOM FLANGE AND SPLICE DETAILS:",
        "       bolt    diameter   number of    pitch    gage",
        "      pattern  of bolts     L-rows                  ",
        "                  (in)                 (in)     (in)",
        "     -----------------------------------------------",
        "     staggered   0.750        7        4.00     2.00   ",
        "",
        "                  == splice plates ==",
        "              outside              inside",
        "      width(in)  thick(in)  width(in)  thick(in)",
        "      ------------------------------------------",
        "        12.00      0.500       5.00      0.500",
        "",
        "***************************** RESULTS ******************************",
        "",
        "CONCRETE SLAB:",
        "  Effective slab thickness    =  7.50 (in.)",
        "  Effective slab width        = 84.00 (in.)",
        "  Modular ratio               =     9\t",
        "",
        "SECTION PROPERTIES:",
        "                   y(in)    I(in^4)    st(in^3)   sb(in^3)   sc(in^3)",
        "Non-composite\t    14.170     5340.6      376.9      457.2   ",
        "Composite(n= n)    2.647    14562.2     5500.8      627.6     1367.7",
        "Composite(n= 3n)   7.581    10535.2     1389.6      576.7      676.1",
        "",
        "====stress analysis(comp. +; Ten. -)=======",
        "                    moment          fst             fsb",
        "                    (k-in)         (ksi)           (ksi)",
        "Non-comp  D.L.     2400.00          6.37           -5.25",
        "Composite  D.L.     600.00          0.43           -1.04",
        "LL+I  pos(+)       1800.00          0.33           -2.87",
        "----------------------------------------------------------------",
        "Total stress (DL+pos. LL)           7.13           -9.16",
        "",
        "======= web splice analysis =======",
        "",
        "    allowable shear(kips)    maximum shear(kips)",
        "          per bolt               per bolt",
        "------------------------------------------------",
        "           11.928                 8.334",
        "",
        "======= top flange splice analysis =======",
        "",
        " Maximum stress in flange=  7.127 (ksi)",
        " Minimum stress in flange=  6.800 (ksi)",
        "",
        "                no. of bolts          shear per bolt",
        "                 in splice        allow(kip)     max(kip)",
        "                     36              5.964         5.958",
        "",
        " Note to designer : \"The number of bolts in splice\" shown above",
        "                is for one side of splice only",
        "",
        "                        max stress     min stress   fatigue range",
        "                           (ksi)          (ksi)         (ksi)",
        "Flange plate               7.310           6.974          0.336",
        "Outside splice plate      20.906          19.946          0.960",
        "",
        "*** stress in splice plate exceeds the allowable ***",
        "            The allowable stress is 20.000 ksi.",
        "",
        "*** the stress in splice plate exceeds the allowable design stress ***",
        "         Allowable design stress is 15.000 ksi.",
        "",
        "======= bottom flange splice analysis =======",
        "",
        " Maximum stress in flange= -6.289 (ksi)",
        " Minimum stress in flange= -9.157 (ksi)",
        "",
        "                no. of bolts          shear per bolt",
        "                 in splice        allow(kip)     max(kip)",
        "                     24             11.928        11.750",
        "",
        " Note to designer : \"The number of bolts in splice\" shown above",
        "                is for one side of splice only",
        "",
        "                        max stress     min stress   fatigue range",
        "                           (ksi)          (ksi)         (ksi)",
        "Flange plate              -6.464          -9.412          2.948",
        "Outside splice plate     -11.048         -16.086          5.038",
        "",
        "*** the stress in splice plate exceeds the allowable design stress ***",
        "         Allowable design stress is 15.000 ksi.",
        "Inside splice plate      -11.465         -16.694          5.229",
        "",
        "*** the stress in splice plate exceeds the allowable design stress ***",
        "          Allowable design stress is 15.000 ksi.",
        "",
        "Note: designer must check the following:",
        "",
        " 1) Is fatigue range within allowable limit? (AASHTO 10.3.1, Table 10.3.1A)",
        " 2) Is spacing of fasteners within allowable limit?(AASHTO 10.24.5)",
        " 3) Is edge distance maintained? (AASHTO 10.24.7)",
    };
    // Only one stress pass appears because M4 is 0. The table then has a single total row, 6.37 +
    // 0.43 + 0.33 = 7.13 at the top, under a shorter dashed rule.
    EXPECT_EQ(r.report(), join_crlf(expected));
    // The cover plated section has its own heading and starts with the top cover plate. That is
    // why the section answers give the four cover plate values before the beam's flange, web,
    // depth, area and inertia.
    EXPECT_NE(r.console.find("***BEAM DETAILS w/ cover plates***\n Top cover plate width(in) ? "),
              std::string::npos);
}

// The answers of the eight groups, each group confirmed with y.
struct Answers {
    // This is the first group, in the order it is asked. The English build has no Fvb, so indices
    // differ between builds: general[4] is the composite flag in English and Fvb in metric.
    std::vector<std::string> general;  // S f'c Fs Fv [Fvb] composite L t_slab t_bol
    // Type 0 takes flange widths and thicknesses, then web thickness and depth. Type 1 takes
    // flange width and thickness, web thickness, depth, area and inertia. Type 2 puts the four
    // cover plate answers before the type 1 answers.
    std::vector<std::string> section;  // type, then its plates
    // M2 is asked only for a composite structure, so a non-composite run gives three moments.
    std::vector<std::string> moments;  // M1 [M2] M3 M4
    std::vector<std::string> web;      // d_w n_v s_v s_i n_h s_h V t_p
    // The plates are d_f, W_o, t_o, W_i and t_i, confirmed before the bolts. The bolt group is n_L
    // and pattern, followed by gage and pitch only when the pattern is staggered.
    std::vector<std::string> top_plates, top_bolts;
    std::vector<std::string> bottom_plates, bottom_bolts;

    // The script opens with the project description, then writes each group followed by a y
    // confirmation, eight in all, in dialogue order. No empty line is added at the end, so tests
    // whose run stops at the exit prompt append one.
    std::string script() const {
        std::string s = "job\n";
        for (const auto* group : {&general, &section, &moments, &web, &top_plates, &top_bolts,
                                  &bottom_plates, &bottom_bolts}) {
            for (const std::string& item : *group) s += item + "\n";
            s += "y\n";
        }
        return s;
    }
};

// A non-composite rolled beam, d = 24, I = 2000 (St = Sb = 2000 / 12), with
// zero moments; a web of 22.5 (24 - 2 x 0.75).
Answers english_beam() {
    // A plain rolled beam whose stresses are all zero. Other tests change one answer of it at a
    // time; its web plate of 0.375 sits exactly at the English minimum, so no thickness warning
    // appears.
    Answers a;
    a.general = {"8", "4000", "27", "12", "0", "80", "8", "1"};
    a.section = {"1", "10", "0.75", "0.5", "24", "20", "2000"};
    a.moments = {"0", "0", "0"};
    // With V = 50, the web bolts carry V_d = max(0.75 x 135, (50 + 135) / 2) = 101.25 over 2 x 6 =
    // 12 bolts, 8.438 each. That is the web row the thickness test looks for.
    a.web = {"0.875", "2", "3", "3", "6", "3", "50", "0.375"};
    a.top_plates = {"0.875", "10", "0.5", "4", "0.5"};
    a.top_bolts = {"2", "0"};
    // The bottom flange gets its own copies of the top's plate and bolt vectors, so a later change
    // to top_plates leaves the bottom as it was.
    a.bottom_plates = a.top_plates;
    a.bottom_bolts = a.top_bolts;
    return a;
}

// The same in mm: d = 600, I = 9.0e8 (St = Sb = 3.0e6), a web of 560.
Answers metric_beam() {
    // The metric general group carries Fvb = 150 at index 4. For 22 mm bolts this gives
    // 6.283185307 x 22^2 / 4 x 150 / 1000 = 114.0 kN per bolt.
    Answers a;
    a.general = {"2400", "30", "165", "83", "150", "0", "24000", "200", "25"};
    // Flange 250 x 20, web 12, d = 600, A = 15000 and I = 9.0e8. The web between the flanges is
    // 600 - 2 x 20 = 560, so V_w = 83 x 12 x 560 / 1000 = 557.76 kN.
    a.section = {"1", "250", "20", "12", "600", "15000", "9.0e8"};
    a.moments = {"0", "0", "0"};
    // With V = 100 kN and 12 bolts, V_d = max(0.75 x 557.76, (100 + 557.76) / 2) = 418.32, or 34.9
    // per bolt. The 10 mm plate sits at the metric minimum.
    a.web = {"22", "2", "75", "75", "6", "75", "100", "10"};
    a.top_plates = {"22", "250", "12", "100", "12"};
    a.top_bolts = {"2", "0"};
    a.bottom_plates = a.top_plates;
    a.bottom_bolts = a.top_bolts;
    return a;
}

// Zero moments: -M1 / Sb is a negative zero. The English build prints it with
// its sign; the metric build writes f1b as 0 once |f1b| < 0.01, but not the
// live-load stress. Non-composite: M2 is not asked and prints 0, no composite
// rows or line, and the modular ratio is still written.
TEST(SpliceBothBuilds, NonCompositeRolledBeamWithZeroMoments) {
    const RunResult e = run_program(PROGRAM_splice, english_beam().script());
    ASSERT_EQ(e.status, 0) << e.console;
    // Counting the prompt in the console shows that the composite dead-load moment is not asked in
    // this non-composite run.
    EXPECT_EQ(count_of(e.console, "Moment(DL, composite)"), 0);
    // The bottom stresses read -0.00 because zero over a positive Sb, negated, is a negative zero.
    // The total row still prints 0.00.
    const std::vector<std::string> english = {
        "  Modular ratio               =     8\t",
        "",
        "SECTION PROPERTIES:",
        "                   y(in)    I(in^4)    st(in^3)   sb(in^3)   sc(in^3)",
        "Non-composite\t    12.000     2000.0      166.7      166.7   ",
        "",
        "====stress analysis(comp. +; Ten. -)=======",
        "                    moment          fst             fsb",
        "                    (k-in)         (ksi)           (ksi)",
        "Non-comp  D.L.        0.00          0.00           -0.00",
        "LL+I  pos(+)          0.00          0.00           -0.00",
        "----------------------------------------------------------------",
        "Total stress (DL+pos. LL)           0.00            0.00",
        "",
    };
    // The block starts at the modular ratio line. The comparison therefore also shows that no
    // composite rows stand between the non-composite row and the stress table.
    EXPECT_EQ(block(e.report_lines(), english[0], english.size()), english);
    EXPECT_TRUE(has_line(e, "Structure type:    Non-composite"));
    // M2 was never asked, yet the summary still prints its line, as 0.00.
    EXPECT_TRUE(has_line(e, "  Composite DL moment      =      0.00 (kip-in)"));

    const RunResult m = run_program(PROGRAM_splice_m, metric_beam().script());
    ASSERT_EQ(m.status, 0) << m.console;
    // In the metric row, y = 600 / 2 = 300 and St = Sb = 9.0e8 / 300 = 3.0e6.
    const std::vector<std::string> metric = {
        "Non-composite       300  9.0000e+008  3.0000e+006  3.0000e+006   ",
        "",
        "====Stress analysis(comp. +; Ten. -)=======",
        "                    Moment          fst             fsb",
        "                    (m-kN)         (MPa)           (MPa)",
        "Non-comp  D.L.         0.0           0.0             0.0",
        "LL+I  pos(+)           0.0           0.0            -0.0",
        "----------------------------------------------------------------",
        "Total stress (+)                     0.0             0.0",
        "",
    };
    EXPECT_EQ(block(m.report_lines(), metric[0], metric.size()), metric);
    // The metric modular ratio line has its own label spacing. f'c = 30 MPa falls in the band that
    // gives 8.
    EXPECT_TRUE(has_line(m, "  Modular ratio            =     8\t"));
}

// The metric beam with cover plates: its summary lines and the beam form of
// the non-composite row. 250 x 20 beam flanges, d = 600; cover plates 300 x 20
// top and bottom: A = 6000 + 6000 + 15000, ybar = 0, y = 300 + 20 = 320,
// I = 2 x 6000 x 400 / 12 + 2 x 6000 x 310^2 + 9.0e8 = 2.0536e+009.
TEST(SpliceMetric, RolledBeamWithCoverPlates) {
    Answers a = metric_beam();
    // The answers follow the cover plate order: type 2, top cover 300 x 20, bottom cover 300 x 20,
    // then the beam's flange width and thickness, web, depth, area and inertia.
    a.section = {"2", "300", "20", "300", "20", "250", "20", "12", "600", "15000", "9.0e8"};
    const RunResult r = run_program(PROGRAM_splice_m, a.script());
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> summary = {
        "Rolled beam section dimensions:",
        "  Flange width              =        250 (mm)",
        "  Flange thickness          =         20 (mm)",
        "  Web thickness             =         12 (mm)",
        "  Beam depth                =        600 (mm)",
        "  Beam area                 =      15000 (mm^2)",
        "  Moment of inertia of beam = 9.0000e+008 (mm^4)",
        "",
        "  Top cover plate width        =   300(mm)",
        "  Top cover plate thickness    =    20(mm)",
        "  Bottom cover plate width     =   300(mm)",
        "  Bottom cover plate thickness =    20(mm)",
        "",
    };
    // The block starts at the dimensions heading; the cover plate lines follow after one empty
    // line.
    EXPECT_EQ(block(r.report_lines(), summary[0], summary.size()), summary);
    // St = Sb = 2.0536e9 / 320.
    EXPECT_TRUE(has_line(r, "Non-composite       320  2.0536e+009  6.4175e+006  6.4175e+006   "));
}

// Where each check ends the run and what it leaves in "result.out".
TEST(SpliceChecks, SectionTypeEndsTheDialogueAndLeavesAnEarlierReport) {
    // Both builds run in a scratch folder seeded with an earlier result.out, to show that the run
    // ends before the report file is touched. They run again in a default folder to show that no
    // report is created.
    for (const char* program : {PROGRAM_splice, PROGRAM_splice_m}) {
        const std::string folder = suite_test::make_scratch_folder();
        suite_test::write_file(folder + "/result.out", "earlier report\r\n");
        // PROGRAM_splice is compared as text, not as a pointer, to pick the answers of the build
        // under test.
        Answers a = program == std::string(PROGRAM_splice) ? english_beam() : metric_beam();
        std::string script = "job\n";
        for (const std::string& item : a.general) script += item + "\n";
        // Section type 3 ends the run at once; the following empty line answers the exit prompt.
        script += "y\n3\n\n";
        const RunResult r = run_program(program, script, folder);
        EXPECT_EQ(r.status, 0);
        // Four empty lines follow the error message before the exit prompt, and the exit status is
        // still 0.
        const std::string tail =
            "2 for beam with cov. pl. ? "
            "ERROR: Beam type input invalid.\n\n\n\n\nPress Enter key to exit ... ";
        // The size check keeps substr from being given a start past the end when the console is
        // shorter than the tail.
        ASSERT_GE(r.console.size(), tail.size());
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail);
        EXPECT_EQ(r.report(), "earlier report\r\n");

        const RunResult fresh = run_program(program, script);
        EXPECT_EQ(fresh.status, 0);
        // Run without a prepared folder, a run that ends at the section type leaves no result.out
        // at all.
        EXPECT_FALSE(fresh.has_report());
    }
}

// These checks stop the run after result.out exists but before anything is written to it, so the
// report is present and empty. Each case changes one answer of the English beam.
TEST(SpliceChecks, PatternAndCompositeChecksLeaveAnEmptyReport) {
    struct Case {
        const char* name;
        void (*change)(Answers&);
        const char* message;
    };
    const Case cases[] = {
        {"top pattern 2",
         [](Answers& a) {
             // Pattern 2 is neither uniform nor staggered. The run ends after the top bolt group's
             // confirmation, before any gage prompt or bottom flange group.
             a.top_bolts = {"4", "2"};
         },
         "invalid top flange(splice) bolt arrangement"},
        {"bottom pattern -1",
         [](Answers& a) {
             // A pattern of -1 on the bottom flange is caught right after its confirmation, again
             // before a gage is asked.
             a.bottom_bolts = {"4", "-1"};
         },
         "invalid bottom flange(splice) bolt arrangement"},
        {"composite flag 2", [](Answers& a) { a.general[4] = "2"; },
         "invalid structure section type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answers a = english_beam();
        c.change(a);
        // The extra newline answers the exit prompt.
        const RunResult r = run_program(PROGRAM_splice, a.script() + "\n");
        EXPECT_EQ(r.status, 0);
        // ASSERT_TRUE stops the case before report() reads a file that is not there.
        ASSERT_TRUE(r.has_report());
        EXPECT_EQ(r.report(), "");
        EXPECT_EQ(count_of(r.console, "Gage between"), 0);
        // In every case M2 is not asked: the flag-2 run ends after the first group, and the other
        // two runs are non-composite.
        EXPECT_EQ(count_of(r.console, "Moment(DL, composite)"), 0);
        // The error message follows the last confirmation prompt directly, on the same console
        // line.
        const std::string tail = std::string("Is data correct?(y/n) ERROR: ") + c.message +
                                 "\n\n\n\n\nPress Enter key to exit ... ";
        ASSERT_GE(r.console.size(), tail.size());
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail);
    }
}

// f'c below the lowest band: the banner and the input summary stay, through
// the bottom flange plate row.
TEST(SpliceChecks, ConcreteStrengthBelowTheLowestBandLeavesBannerAndSummary) {
    // For f'c just below the lowest band, each build writes its banner and input summary, ending
    // with the bottom flange plate row and an empty line, and writes no results.
    struct Case {
        const char* program;
        Answers answers;
        const char* fc;
        const char* last_row;
        const char* message;
    };
    const Case cases[] = {
        {PROGRAM_splice, english_beam(), "1999.99",
         "        10.00      0.500       4.00      0.500",
         "Concrete strength (f'c) is less than 2000 psi\n"},
        {PROGRAM_splice_m, metric_beam(), "15.9", "         250         12        100         12",
         "Concrete strength (f'c) is less than 16 MPa \n"},
    };
    // Each Case is copied so that its answers can be changed without touching the const array.
    for (Case c : cases) {
        SCOPED_TRACE(c.program);
        // general[1] is f'c in both builds.
        c.answers.general[1] = c.fc;
        const RunResult r = run_program(c.program, c.answers.script() + "\n");
        EXPECT_EQ(r.status, 0);
        const std::vector<std::string> lines = r.report_lines();
        ASSERT_GE(lines.size(), 2u);
        // The second-to-last line is the bottom splice plate row of the summary: 10 x 0.5 and 4 x
        // 0.5 in English, 250 x 12 and 100 x 12 in metric.
        EXPECT_EQ(lines[lines.size() - 2], c.last_row);
        EXPECT_EQ(lines.back(), "");
        EXPECT_EQ(count_of(r.report(), "RESULTS"), 0);
        // EXPECT_GE is used because the banner text only needs to be present.
        EXPECT_GE(count_of(r.report(), "Bolted Beam/Girder Splice Design and Analysis(H58)"), 1);
        // The metric message carries a space before its newline, which the case table keeps.
        const std::string tail =
            std::string("ERROR: ") + c.message + "\n\n\n\n\nPress Enter key to exit ... ";
        ASSERT_GE(r.console.size(), tail.size());
        EXPECT_EQ(r.console.substr(r.console.size() - tail.size()), tail);
    }
}

// Each case sets only f'c on the plain beam and checks the printed ratio. The pairs bracket band
// edges: 2800.9 psi gives 10 and 2801 gives 9, while 19.99 MPa gives 10 and 20 gives 9.
TEST(SpliceChecks, ModularRatioBandEdges) {
    struct Case {
        bool metric;
        const char* fc;
        const char* ratio;
    };
    const Case cases[] = {
        {false, "2000", "11"}, {false, "2300", "11"},   {false, "2300.5", "11"},
        {false, "2301", "10"}, {false, "2800.9", "10"}, {false, "2801", " 9"},
        {false, "3501", " 8"}, {false, "4501", " 7"},   {false, "5900.5", " 7"},
        {false, "5901", " 6"}, {false, "12000", " 6"},  {true, "16", "10"},
        {true, "19.99", "10"}, {true, "20", " 9"},      {true, "25", " 8"},
        {true, "32", " 7"},    {true, "40.99", " 7"},   {true, "41", " 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fc);
        Answers a = c.metric ? metric_beam() : english_beam();
        a.general[1] = c.fc;
        const RunResult r = run_program(c.metric ? PROGRAM_splice_m : PROGRAM_splice, a.script());
        ASSERT_EQ(r.status, 0) << r.console;
        // The ratio is printed two characters wide, so single digits carry a leading space in the
        // case table. Each build also has its own label spacing before the value.
        const std::string line = std::string(c.metric ? "  Modular ratio            =    "
                                                      : "  Modular ratio               =    ") +
                                 c.ratio + "\t";
        EXPECT_TRUE(has_line(r, line));
    }
}

// The eccentric moment applies only to a plate girder deeper than 48 in
// (1200 mm). Two vertical rows at 3 (75), inner rows 3 (75) apart, four
// horizontal rows at 3 (75); t_w 0.5 in, Fv 12 ksi (10 mm, 100 MPa), V = 0.
//   D = 48: V_d = 0.75 x 12 x 24 = 216, 216 / 8 = 27.000;
//   D = 48.5: V_d = 218.25, M_e = 6 x 218.25 = 1309.5, I_p = 2 x 4 x 15 x 9 / 12 +
//   4 x 2 x 3 x 9 / 12 = 108, R_y = 27.281 + 1309.5 x 1.5 / 108 = 45.469,
//   R_x = 1309.5 x 4.5 / 108 = 54.563, R_max = 71.024;
//   rolled beam d = 60 (web 58): 0.75 x 12 x 29 / 8 = 32.625, no eccentric moment;
//   metric D = 1200: 0.75 x 1200 / 8 = 112.5; D = 1201: 293.1.
TEST(SpliceBothBuilds, EccentricMomentOnlyBeyondTheWebLimit) {
    // Each case swaps in a section and a four-row web with V = 0, so the web bolt force comes from
    // the web's own shear capacity: V_d = 0.75 x Fv x t_w x D over 2 x 4 = 8 bolts. The eccentric
    // moment is added only for the deeper girders.
    struct Case {
        bool metric;
        std::vector<std::string> section;
        const char* row;
    };
    const Case cases[] = {
        {false,
         {"0", "16", "1", "16", "1", "0.5", "48"},
         "           16.236                 27.000"},
        {false,
         {"0", "16", "1", "16", "1", "0.5", "48.5"},
         "           16.236                 71.024"},
        {false,
         {"1", "16", "1", "0.5", "60", "40", "20000"},
         "           16.236                 32.625"},
        {true,
         {"0", "400", "25", "400", "25", "10", "1200"},
         "          114.0                 112.5"},
        {true,
         {"0", "400", "25", "400", "25", "10", "1201"},
         "          114.0                 293.1"},
    };
    for (const Case& c : cases) {
        // The trace names the last section answer, the depth that separates the cases.
        SCOPED_TRACE(c.section.back());
        Answers a = c.metric ? metric_beam() : english_beam();
        // general[3] is Fv in both builds; 100 MPa and 12 ksi keep the shears easy to check by
        // hand.
        a.general[3] = c.metric ? "100" : "12";
        a.section = c.section;
        // With V = 0, (V + V_w) / 2 is half of V_w and so below 0.75 x V_w. The 0.75 term is
        // therefore the design shear in every case: for D = 48, (0 + 288) / 2 = 144 < 216.
        a.web = c.metric ? std::vector<std::string>{"22", "2", "75", "75", "4", "75", "0", "10"}
                         : std::vector<std::string>{"0.875", "2", "3", "3", "4", "3", "0", "0.5"};
        const RunResult r = run_program(c.metric ? PROGRAM_splice_m : PROGRAM_splice, a.script());
        ASSERT_EQ(r.status, 0) << r.console;
        EXPECT_TRUE(has_line(r, c.row)) << r.report();
    }
}

// A stress equal to its allowable, a plate exactly at the thickness limit and
// a bolt force equal to the bolt resistance write no warning; just past each
// limit the warnings appear.
//   Rolled beam d = 20, I = 1000: St = Sb = 100, so M1 = 2700 gives exactly 27 ksi
//   at the top and -27 at the bottom. Flanges 16 x 1; two lines of holes of 1 in
//   (ratio 2 / 16 below 0.15): no deduction. Outside plates 16 x 1 alone carry
//   27 x 16 / 16 = 27 ksi; F_design = max(27, 27, 20.25) = 27.
//   Web: no bolt diameter, no shear and Fv = 0: R_w = R_max = 0.
Answers exact_stresses(const char* Fs) {
    // Builds an English beam whose extreme fibres sit exactly at M1 / S = 2700 / 100 = 27 ksi. The
    // only change between the two following tests is Fs.
    Answers a = english_beam();
    a.general[2] = Fs;
    // Fv = 0, together with no web bolt diameter and no shear, makes both web figures 0.000 and
    // keeps web warnings out of the report.
    a.general[3] = "0";
    a.section = {"1", "16", "1", "0.5", "20", "30", "1000"};
    a.moments = {"2700", "0", "0"};
    a.web = {"0", "2", "3", "3", "6", "3", "0", "0.375"};
    // Outside plates of 16 x 1 with no inside plate carry the whole flange force on the same
    // width: 27 x 16 / 16 = 27 ksi.
    a.top_plates = {"0.875", "16", "1", "0", "0"};
    a.bottom_plates = a.top_plates;
    return a;
}

// At Fs = 27 the flange and plate stresses equal the allowable, and no report line starts with
// three asterisks.
TEST(SpliceEnglish, StressesAtTheAllowableWriteNoWarning) {
    const RunResult r = run_program(PROGRAM_splice, exact_stresses("27").script());
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(has_line(r, "           0.000                 0.000"));
    EXPECT_TRUE(has_line(r, "Flange plate              27.000          27.000          0.000"));
    // The -27 on the bottom flange is held to the same limit by magnitude, as the two flange
    // warnings at Fs = 26.99 show.
    EXPECT_TRUE(has_line(r, "Outside splice plate     -27.000         -27.000          0.000"));
    // Counting a CRLF followed by three asterisks finds warning lines only where they begin a
    // report line.
    EXPECT_EQ(count_of(r.report(), "\r\n*** "), 0) << r.report();
}

// Lowering Fs by 0.01 puts both the flange and the outside plate 0.01 over it. The plate's 27 also
// exceeds the 26.995 design stress, so it gets both warnings in turn.
TEST(SpliceEnglish, StressesPastTheAllowableWriteTheirWarnings) {
    // Fs = 26.99: F_design = (27 + 26.99) / 2 = 26.995.
    const RunResult r = run_program(PROGRAM_splice, exact_stresses("26.99").script());
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        "Flange plate              27.000          27.000          0.000",
        "*** stress in flange exceeds the allowable ***",
        "             The allowable stress is 26.990 ksi.",
        "Outside splice plate      27.000          27.000          0.000",
        "",
        "*** stress in splice plate exceeds the allowable ***",
        "            The allowable stress is 26.990 ksi.",
        "",
        "*** the stress in splice plate exceeds the allowable design stress ***",
        "         Allowable design stress is 26.995 ksi.",
        "",
        "======= bottom flange splice analysis =======",
    };
    // In the English report the flange warning follows its row directly, while each plate warning
    // is set off by empty lines.
    EXPECT_EQ(block(r.report_lines(), expected[0], expected.size()), expected);
    // Two flange warnings appear: the top flange at +27 and the bottom flange at -27.
    EXPECT_EQ(count_of(r.report(), "*** stress in flange exceeds the allowable ***"), 2);
}

// Sets the web plate and both top splice plates to the minimum thickness and to just under it. The
// bottom plates keep 0.5 in or 12 mm, so only the web and the top flange can warn.
TEST(SpliceBothBuilds, PlateThicknessLimits) {
    struct Case {
        bool metric;
        const char* thickness;
        std::vector<std::string> web_warning;
        const char* outside_warning;
        const char* inside_warning;  // after an empty line
    };
    const Case cases[] = {
        {false, "0.375", {}, nullptr, nullptr},
        {false,
         "0.374",
         {"*** thickness of web splice plates inadequate ***",
          "     minimum thickness = 0.375 In.    "},
         "*** thickness of splice plate less than 0.375 In. ***",
         "*** thickness of splice plate less than 0.375 In. ***"},
        {true, "10", {}, nullptr, nullptr},
        {true,
         "9.9",
         {"*** Thickness of web splice plates inadequate. ***",
          "          Minimum thickness = 10mm.    "},
         "*** Thickness of splice plate less than 10mm. ***",
         "*** Thickness of splice plate less than 10mm. ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        Answers a = c.metric ? metric_beam() : english_beam();
        // web.back() is t_p; top_plates[2] and top_plates[4] are t_o and t_i.
        a.web.back() = c.thickness;
        a.top_plates[2] = c.thickness;
        a.top_plates[4] = c.thickness;
        const RunResult r = run_program(c.metric ? PROGRAM_splice_m : PROGRAM_splice, a.script());
        ASSERT_EQ(r.status, 0) << r.console;
        const std::vector<std::string> lines = r.report_lines();
        // The web result rows are those of the plain beams, 8.438 and 34.9; plate thickness does
        // not change them.
        const int web_row = find_line(lines, c.metric ? "          114.0                  34.9"
                                                      : "           16.236                 8.438");
        ASSERT_GE(web_row, 0) << r.report();
        // Only as many lines after the web row are taken as the case expects. An empty expectation
        // takes none, so the no-warning cases rely on the count at the end instead.
        std::vector<std::string> after_web(lines.begin() + web_row + 1,
                                           lines.begin() + web_row + 1 + c.web_warning.size());
        EXPECT_EQ(after_web, c.web_warning);
        if (c.outside_warning) {
            // With zero moments the top outside plate row is all zeros. The outside warning sits
            // one line below it and the inside warning four lines below.
            const int top = find_line(
                lines, c.metric
                           ? "Outside splice plate        0.0            0.0           0.0"
                           : "Outside splice plate       0.000           0.000          0.000");
            ASSERT_GE(top, 0) << r.report();
            EXPECT_EQ(lines[top + 1], c.outside_warning);
            EXPECT_EQ(lines[top + 3], "");
            EXPECT_EQ(lines[top + 4], c.inside_warning);
            // The outside and inside warnings share one text, so a count of two means the two top
            // plates alone warn.
            EXPECT_EQ(count_of(r.report(), c.outside_warning), 2);  // the top plates only
        } else {
            // "hickness of" matches both capitalisations, so it covers the web and plate warnings
            // of either build.
            EXPECT_EQ(count_of(r.report(), "hickness of"), 0);
        }
    }
}

// Web shear per bolt above the resistance of one bolt.
//   English: web 22.5 x 0.5, V_w = 135, V = 400: V_d = 267.5, 267.5 / 12 = 22.292 > 16.236;
//   metric: web 560 x 12, V_w = 83 x 6720 / 1000 = 557.76, V = 3000: V_d = 1778.88,
//   1778.88 / 12 = 148.2 > 114.0.
TEST(SpliceBothBuilds, WebShearExceeded) {
    // V is raised until the web bolt force passes the resistance. The design shear is then (V +
    // V_w) / 2, which is larger than 0.75 x V_w.
    Answers e = english_beam();
    e.web[6] = "400";
    const RunResult english = run_program(PROGRAM_splice, e.script());
    ASSERT_EQ(english.status, 0) << english.console;
    const std::vector<std::string> english_lines = {
        "           16.236                 22.292",
        "*** the web splice design is inadequate --- allowable shear exceeded ***",
        "",
        "",
        "======= top flange splice analysis =======",
    };
    // The warning follows the result row with no empty line before it, and two empty lines
    // separate it from the top flange heading.
    EXPECT_EQ(block(english.report_lines(), english_lines[0], 5), english_lines);

    Answers m = metric_beam();
    m.web[6] = "3000";
    const RunResult metric = run_program(PROGRAM_splice_m, m.script());
    ASSERT_EQ(metric.status, 0) << metric.console;
    const std::vector<std::string> metric_lines = {
        "          114.0                 148.2",
        "*** The web splice design is inadequate---allowable shear exceeded. ***",
        "",
        "",
        "======= Top flange splice analysis =======",
    };
    // The metric warning differs from the English one in wording and spacing, so each build is
    // checked against its own text.
    EXPECT_EQ(block(metric.report_lines(), metric_lines[0], 5), metric_lines);
}

// Counts far beyond what int arithmetic on them could hold, and bolt
// resistances that make the bolt count infinite, huge, negative or not a
// number: the run ends normally (and clean under the sanitizers).
TEST(SpliceEnglish, HugeCountsAndAZeroOrTinyBoltDiameter) {
    // A deep girder, so the polar moment and the eccentric moment are formed
    // with n_v held at INT_MIN and n_h = 50000; n_L held at INT_MIN on the
    // bottom flange. Zero moments: P = 20.25 x 16 = 324 on each flange.
    Answers a = english_beam();
    // A 60-in girder is deeper than 48 in, so the eccentric-moment path runs with the extreme
    // counts.
    a.section = {"0", "16", "1", "16", "1", "0.5", "60"};
    // -9999999999 does not fit in an int; the summary row shows n_v as -2147483648.
    a.web = {"0.875", "-9999999999", "3", "3", "50000", "3", "50", "0.375"};
    a.top_plates[0] = "0";          // R_v = 0: 324 / 0 is infinite
    a.bottom_plates[0] = "1e-100";  // R_v about 2e-199: 324 / R_v about 1.5e201
    a.bottom_bolts = {"-9999999999", "1", "3", "3"};
    const RunResult r = run_program(PROGRAM_splice, a.script());
    ASSERT_EQ(r.status, 0) << r.console;
    // The summary row prints the held n_v next to n_h = 50000; s_i reads 3.000 because
    // english_beam answers 3 for it.
    EXPECT_TRUE(has_line(
        r,
        "   0.375        -2147483648    3.000     50000     3.000        3.000          0.875 "));
    // V_d = 0.75 x 360 = 270 over 2147483648 x 50000 bolts, and the eccentric
    // part shrinks with the polar moment: 0.000 per bolt.
    EXPECT_TRUE(has_line(r, "           16.236                 0.000"));
    // The count is held at INT_MAX; 324 / 2147483647 per bolt.
    EXPECT_EQ(count_of(r.report(),
                       "\r\n                    2147483647              0.000         0.000\r\n"),
              2);
    // The bottom flange row shows the 1e-100 diameter rounded to 0.000 and n_L held at INT_MIN.
    EXPECT_TRUE(has_line(r, "     staggered   0.000       -2147483648        3.00     3.00   "));
}

TEST(SpliceBothBuilds, BoltCountFromANotANumberOrNegativeRatio) {
    // English, Fs = 0 and zero moments: P = 0 and R_v = 0, so |P| / R_v is not
    // a number: the count prints 0 and the shear per bolt 0 / 0.
    Answers e = english_beam();
    // general[2] is Fs. With Fs = 0 and zero stress, both the averaged and the 0.75 x Fs design
    // stresses are 0.
    e.general[2] = "0";
    e.top_plates[0] = "0";
    const RunResult english = run_program(PROGRAM_splice, e.script());
    ASSERT_EQ(english.status, 0) << english.console;
    // The English format prints the 0 / 0 shear per bolt as the text nan.
    EXPECT_TRUE(has_line(english, "                      0              0.000           nan"));
    // The bottom flange: 0 / 16.236 = 0 gives 2 bolts at 0.
    EXPECT_TRUE(has_line(english, "                      2             16.236         0.000"));

    // Metric, Fvb = -150 and zero moments: P = 123.75 x 5000 / 1000 = 618.75.
    // Top, no bolt diameter: R_v = -0, the ratio is minus infinity and the count
    // is held at INT_MIN. Bottom: R_v = -114.0, 618.75 / -114.0 = -5.43,
    // 2 x trunc(-2.71 + 1) = -2 bolts at |618.75 / -2| = 309.4.
    Answers m = metric_beam();
    // A negative Fvb makes every metric bolt resistance negative.
    m.general[4] = "-150";
    m.top_plates[0] = "0";
    // The flange area is 250 x 20 = 5000 mm^2. With zero stress, 0.75 x 165 = 123.75 beats the
    // average (0 + 165) / 2 = 82.5, which gives the 618.75 kN force.
    const RunResult metric = run_program(PROGRAM_splice_m, m.script());
    ASSERT_EQ(metric.status, 0) << metric.console;
    // This is the top flange row: the count held at INT_MIN, next to a resistance printed as -0.0.
    EXPECT_TRUE(has_line(metric, "                    -2147483648             -0.0          0.0"));
    EXPECT_TRUE(has_line(metric, "                     -2           -114.0        309.4"));
}

// n repeats a group from its first output (the description, a heading, the
// number of lines); other answers ask the question alone; the values typed
// last count.
TEST(SpliceDialogue, RepeatedGroupsAndOtherAnswers) {
    // The script is built by hand so that groups can be answered more than once; group() writes
    // the answers without a confirmation.
    const Answers a = english_beam();
    auto group = [](const std::vector<std::string>& items) {
        std::string s;
        for (const std::string& item : items) s += item + "\n";
        return s;
    };
    // The first n repeats the whole first group, description included, so "Second" replaces the
    // first description. The section is confirmed only on its third answer, after "x" and an empty
    // line, because the moment prompts follow the third confirmation prompt.
    std::string script = "A first and much longer description\n" + group(a.general) + "n\n" +
                         "Second\n" + group(a.general) + "y\n" + group(a.section) + "x\n\nyes\n" +
                         group(a.moments) + "y\n" + group(a.web) + "n\n";
    std::vector<std::string> web = a.web;
    // The web group is answered twice, the second time with V = 400, which the summary then shows.
    web[6] = "400";
    // The top bolts are first given as five staggered lines with gage 2 and pitch 3. The n then
    // repeats only the bolt group, which is answered as four uniform lines.
    script += group(web) + "y\n" + group(a.top_plates) + "y\n" + "5\n1\n2\n3\nn\n4\n0\ny\n" +
              group(a.bottom_plates) + "y\n" + group(a.bottom_bolts) + "y\n";
    const RunResult r = run_program(PROGRAM_splice, script);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(count_of(r.console, "Project Descriptions: "), 2);
    // 13 confirmations: two for the general group, three for the section, one for the moments, two
    // for the web, one for the top plates, two for the top bolts, and one each for the bottom
    // plates and bolts.
    EXPECT_EQ(count_of(r.console, "Is data correct?(y/n) "), 13);
    EXPECT_EQ(count_of(r.console, "*** INPUT DATA FOR WEB SPLICE DETAILS ***"), 2);
    EXPECT_EQ(count_of(r.console, "*** INPUT DATA FOR TOP FLANGE SPLICE DETAILS ***"), 1);
    // Three bolt groups are asked, two for the top flange and one for the bottom. Gage is asked
    // once because only the first top answer is staggered.
    EXPECT_EQ(count_of(r.console, " Number of L-row of bolts ? "), 3);
    EXPECT_EQ(count_of(r.console, " Gage between L-rows of bolts(in) ? "), 1);
    EXPECT_NE(r.console.find("Web depth(in) ? "), 0u);
    EXPECT_NE(r.console.find("Moment of inertia of beam(in^4) ? Is data correct?(y/n) "
                             "Is data correct?(y/n) Is data correct?(y/n) Moment(DL, "),
              std::string::npos);
    EXPECT_NE(r.console.find("Pitch between bolts in L-direction(in) ? Is data correct?(y/n)  "
                             "Number of L-row of bolts ? "),
              std::string::npos);
    const std::vector<std::string> lines = r.report_lines();
    // Five banner lines and two lines of program notes put the description at index 7, followed by
    // an empty line.
    EXPECT_EQ(find_line(lines, "Project Descriptions: Second"), 7);
    EXPECT_EQ(lines[8], "");
    EXPECT_TRUE(has_line(r, "  Total shear at web splice=    400.00 (kips)"));
    EXPECT_TRUE(has_line(r, "      uniform    0.875             4      "));
}

// Variants of the English girder: dead load on the composite section that is
// not positive is taken on the steel section; no outside plate on the top
// flange; no slab.
TEST(SpliceEnglish, CompositeGirderVariants) {
    std::string script = kGirderEnglish;
    // M2 = -500: f2t = -500 / 1339.8 = -0.37, f2b = 500 / 1783.4 = 0.28; M2 + M3 =
    // 4500 > 0, so the live load stays on the n section; M4 = 0: one pass.
    // Top flange without an outside plate: R_v = 16.236 / 2 = 8.118, P = 20.25 x 16
    // = 324, 324 / 8.118 = 39.91: 40 bolts at 8.100; the inside plates carry the
    // whole force on 2 x 0.5 x net(7, 2) = 2 x 0.5 x 6.05: 4.643 x 16 / 6.05 = 12.278.
    replace_once(script, "1500\n5000\n-2000\n", "-500\n5000\n0\n");
    // The substring starts with the top flange's diameter and its 16 x 0.5 outside plate. The web
    // group also starts with 0.875 but is followed by 2, so only the top plates match. A zero
    // width and thickness mean no outside plate.
    replace_once(script, "0.875\n16\n0.5\n7\n", "0.875\n0\n0\n7\n");
    const RunResult r = run_program(PROGRAM_splice, script);
    ASSERT_EQ(r.status, 0) << r.console;
    // Totals: 4.48 - 0.37 + 0.54 = 4.65 at the top (4.643 unrounded), and the flange row is 4.643
    // x 16 / 14.4, about 5.158.
    const std::vector<std::string> stresses = {
        "Non-comp  D.L.     6000.00          4.48           -3.36",
        "Composite  D.L.    -500.00         -0.37            0.28",
        "LL+I  pos(+)       5000.00          0.54           -2.13",
        "----------------------------------------------------------------",
        "Total stress (DL+pos. LL)           4.64           -5.22",
    };
    EXPECT_EQ(block(r.report_lines(), stresses[0], stresses.size()), stresses);
    const std::vector<std::string> top = {
        "                     40              8.118         8.100",
        "",
        " Note to designer : \"The number of bolts in splice\" shown above",
        "                is for one side of splice only",
        "",
        "                        max stress     min stress   fatigue range",
        "                           (ksi)          (ksi)         (ksi)",
        "Flange plate               5.158           4.561          0.597",
        "Inside splice plate       12.278          10.856          1.422",
        "",
        "======= bottom flange splice analysis =======",
    };
    // Without an outside plate there is no outside row, and the bolt count comes from the
    // single-shear resistance of 8.118.
    EXPECT_EQ(block(r.report_lines(), top[0], top.size()), top);

    // No slab: t_e = -0.5, b_e = 0, so the composite rows repeat the steel
    // section; sc = 47816 / (35.688 + 1 - 0.5) = 1321.3.
    std::string no_slab = kGirderEnglish;
    // The substring holds span, slab thickness and bolster, and appears once in the script; only
    // the slab thickness becomes 0.
    replace_once(no_slab, "100\n8.5\n1\n", "100\n0\n1\n");
    const RunResult s = run_program(PROGRAM_splice, no_slab);
    ASSERT_EQ(s.status, 0) << s.console;
    const std::vector<std::string> rows = {
        "Non-composite\t    35.688    47816.0     1339.8     1783.4   ",
        "Composite(n= n)   35.688    47816.0     1339.8     1783.4     1321.3",
        "Composite(n= 3n)  35.688    47816.0     1339.8     1783.4     1321.3",
    };
    EXPECT_EQ(block(s.report_lines(), rows[0], rows.size()), rows);
    // The effective width prints 0.00 while the effective thickness is -0.5.
    EXPECT_TRUE(has_line(s, "  Effective slab width        =  0.00 (in.)"));
}

// The bolt count is the smallest even number above |P| / R_v. Fs = 20 and a
// zero flange stress give F_d = 0.75 x 20 = 15, so P = 15 x 2 = 30 on A = 2.
TEST(SpliceFormulas, FlangeBoltCount) {
    // Each case calls design_flange_bolts directly on the English build with a flange area of 2.
    // The count is compared exactly, and the force and the magnitude of the shear per bolt to
    // double precision.
    struct Case {
        double Fs, f, R_v;
        int n;
        double P, v;  // |v| for a negative count
    };
    // INFINITY is the shear per bolt expected when the count comes out 0.
    const double inf = INFINITY;
    const Case cases[] = {
        {20, 0, 10, 4, 30, 7.5},                          // 30 / 10 = 3
        {20, 0, 7.5, 6, 30, 5},                           // 4
        {20, 0, 30 / 5.9, 6, 30, 5},                      // 5.9
        {0, 0, 10, 2, 0, 0},                              // 0
        {20, -30, 10, 6, -50, 50.0 / 6},                  // F = -20: F_a = -25 beats F_75 = -15; 5
        {20, 0, 0, INT_MAX, 30, 30.0 / INT_MAX},          // infinite ratio
        {20, 0, 1e-300, INT_MAX, 30, 30.0 / INT_MAX},     // beyond int
        {20, 0, -10, 0, 30, inf},                         // -3: 2 x trunc(-0.5) = 0
        {20, 0, -2, -12, 30, 2.5},                        // -15: 2 x trunc(-6.5) = -12
        {20, 0, -0.0, INT_MIN, 30, 30.0 / 2147483648.0},  // minus infinity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.R_v);
        const splice::FlangeBolts b =
            splice::design_flange_bolts(splice::kEnglish, c.Fs, c.f, 2, c.R_v);
        EXPECT_EQ(b.n, c.n);
        EXPECT_DOUBLE_EQ(b.P, c.P);
        // The magnitude is compared because a negative count gives a negative shear per bolt: 30 /
        // -12 = -2.5.
        EXPECT_DOUBLE_EQ(std::fabs(b.v), c.v);
    }
    // A zero force over a zero resistance is not a number: no bolts, and a
    // shear per bolt of 0 / 0.
    const splice::FlangeBolts nan = splice::design_flange_bolts(splice::kEnglish, 0, 0, 2, 0);
    // The 0 / 0 ratio gives a count of 0. A zero ratio over a positive resistance gives 2, as the
    // fourth case shows.
    EXPECT_EQ(nan.n, 0);
    EXPECT_TRUE(std::isnan(nan.v));
    // The metric force is in kN: 0.75 x 165 x 5000 / 1000 = 618.75.
    EXPECT_DOUBLE_EQ(splice::design_flange_bolts(splice::kMetric, 165, 0, 5000, 100).P, 618.75);
}

// Net sections of a 16-wide flange of 16 in^2 (stress 10) with an outside
// plate 16 x 0.5 and inside plates 7 x 0.5, bolts of 0.875 (holes of 1 in).
TEST(SpliceFormulas, NetSectionsWithTheStaggerAndHoleRules) {
    struct Case {
        const char* name;
        int n_L, pattern;
        double p, g;
        double flange;  // 10 x 16 / net(16, W_d)
    };
    const Case cases[] = {
        // W_d = 4: ratio 0.25, net 16 - 0.10 x 16 = 14.4.
        {"uniform 4", 4, 0, 4, 2, 10 * 16 / 14.4},
        // (6 - 2) x 16 / 8 = 8, capped at 2: W_d = 6 - 2 = 4.
        {"staggered 6", 6, 1, 4, 2, 10 * 16 / 14.4},
        // (7 - 2) x 16 / 8 = 10, capped at 4: W_d = 3, ratio 0.1875, net 15.4.
        {"staggered 7", 7, 1, 4, 2, 10 * 16 / 15.4},
        // (2 - 2) x ... = 0: W_d = 2, ratio 0.125, no deduction.
        {"staggered 2", 2, 1, 4, 2, 10},
        // A negative allowance stays: -16 / 8 = -2, W_d = 1 + 2 = 3.
        {"staggered 1", 1, 1, 4, 2, 10 * 16 / 15.4},
        // Uniform ignores the gage and pitch.
        {"uniform 2", 2, 0, 4, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splice::FlangeSplice s;
        s.d_f = 0.875;
        s.W_o = 16;
        s.t_o = 0.5;
        s.W_i = 7;
        s.t_i = 0.5;
        s.n_L = c.n_L;
        s.pattern = c.pattern;
        splice::NetStresses out;
        // The arguments are f = 10, W_fl = 16 and A_fl = 16, then pitch before gage. The staggered
        // allowance (n_L - 2) x p^2 / (4 x g) uses p = 4 and g = 2, which is 16 / 8 = 2 per line
        // past the second.
        splice::splice_net_stresses(splice::kEnglish, 10, 16, 16, s, c.p, c.g, out);
        // A tolerance of 1e-12 allows only rounding differences between the expected expression
        // and the program's result.
        EXPECT_NEAR(out.flange, c.flange, 1e-12);
    }

    // Plates share the force by gross area: 8 / (8 + 7) of 160 on the outside
    // plate, net(16, 4) = 14.4 wide; 7 / 15 on the inside plates, each with
    // half the holes: net(7, 2) = 7 - (2 / 7 - 0.15) x 7 = 6.05.
    splice::FlangeSplice s;
    s.d_f = 0.875;
    s.W_o = 16;
    s.t_o = 0.5;
    s.W_i = 7;
    s.t_i = 0.5;
    s.n_L = 4;
    splice::NetStresses both;
    // Zero pitch and gage with the default uniform pattern give four holes of 1 in on the 16-in
    // plate, so W_d = 4, as for the flange.
    splice::splice_net_stresses(splice::kEnglish, 10, 16, 16, s, 0, 0, both);
    EXPECT_NEAR(both.outside, 160.0 * 8 / 15 / (14.4 * 0.5), 1e-12);
    EXPECT_NEAR(both.inside, 160.0 * 7 / 15 / (2 * 6.05 * 0.5), 1e-12);

    // Without inside plates the outside plate takes it all; the inside stress
    // is not written.
    s.W_i = 0;
    s.t_i = 0;
    splice::NetStresses outside_only;
    // inside is preset to 99 so the test can see that it stays unwritten when W_i is 0.
    outside_only.inside = 99;
    splice::splice_net_stresses(splice::kEnglish, 10, 16, 16, s, 0, 0, outside_only);
    EXPECT_NEAR(outside_only.outside, 160.0 / (14.4 * 0.5), 1e-12);
    EXPECT_EQ(outside_only.inside, 99);

    // Metric holes are 4 mm over the bolt and the caps count holes: 22 mm bolts,
    // (6 - 2) x 100^2 / 200 = 200 capped at 2 x 26 = 52, W_d = 156 - 52 = 104 on
    // a 400 flange (ratio 0.26, net 356); seven lines: 250 capped at 104,
    // W_d = 182 - 104 = 78 (ratio 0.195, net 382).
    splice::FlangeSplice m;
    // m keeps zero plate widths, so only the flange stress is computed, on a 400-wide flange of
    // 10000 mm^2.
    m.d_f = 22;
    m.pattern = 1;
    m.n_L = 6;
    splice::NetStresses six;
    // Pitch 100 and gage 50 give 100^2 / 200 = 50 per line past the second, before the cap.
    splice::splice_net_stresses(splice::kMetric, 100, 400, 10000, m, 100, 50, six);
    EXPECT_NEAR(six.flange, 100.0 * 400 / 356, 1e-9);
    m.n_L = 7;
    splice::NetStresses seven;
    splice::splice_net_stresses(splice::kMetric, 100, 400, 10000, m, 100, 50, seven);
    EXPECT_NEAR(seven.flange, 100.0 * 400 / 382, 1e-9);
}

// A letter where a number is asked is not converted: it stays pending for the
// following prompts of the group, which keep their values, and the
// confirmation drops it and reads its answer from the next line, here the
// unread "0.375", which asks the question again. Input that ends inside the dialogue stops the program
// before the report is opened.
TEST(SpliceDialogue, UnconvertedAnswersAndEndOfInput) {
    Answers a = english_beam();
    // V is answered with letters. The console then shows two confirmation prompts in a row before
    // the top flange group, and the summary prints V as 0.
    a.web[6] = "abc";  // V and t_p keep 0
    const RunResult r = run_program(PROGRAM_splice, a.script());
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NE(r.console.find(
                  " Shear at splice(kips) ?  Web splice plate thickness(in) ? "
                  "Is data correct?(y/n) Is data correct?(y/n) \n*** INPUT DATA FOR TOP FLANGE"),
              std::string::npos);
    EXPECT_TRUE(has_line(r, "  Total shear at web splice=      0.00 (kips)"));

    // The metric dialogue is cut off after three answer lines. Input ending inside the dialogue
    // gives exit status 1 and no result.out.
    const RunResult ended = run_program(PROGRAM_splice_m, "job\n2400\n30\ny\n");
    EXPECT_EQ(ended.status, 1);
    EXPECT_FALSE(ended.has_report());
}

}  // namespace
