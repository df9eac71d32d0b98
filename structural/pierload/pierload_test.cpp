// Drives pierload and pierload-m through a pipe, as a user at the console
// would, and checks the console dialogue and "result.out". The expected
// reactions were worked out by hand from the one-lane reactions and the lever
// rule (W is the load of one wheel line):
//   HS20 pier, both spans 100 ft, c = 1 ft: truck 66.694, lane 90, so W = 45;
//   HS20 pier, both spans 30 ft, c = 0: truck 53.333 > lane 45.2, W = 26.667;
//   HS20 abutment, L = 110 ft, b = 1 ft: toe truck 65.891 > toe lane 61.2,
//     heel truck 34.255 < heel lane 35.04;
//   MS18 pier, both spans 30000 mm, c = 500 mm: truck 301.41, lane 394, W = 197;
//   MS18 abutment, L = 20000 mm, b = 400 mm: toe truck 278.775 > 208,
//     heel truck 137.375 > 92.07.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::count_of;
using suite_test::find_line;
using suite_test::join_crlf;
using suite_test::make_scratch_folder;
using suite_test::read_file;
using suite_test::run_program;
using suite_test::RunResult;
using suite_test::write_file;

const std::string kExitPause = "\n\n\n\n\nPress 'Enter' key to exit the program... ";

// The line of reactions under the label line that starts with `first_label`,
// counted from the `nth` such label line (0 the first).
std::string values_under(const RunResult& r, const std::string& first_label, int nth = 0) {
    const std::vector<std::string> lines = r.report_lines();
    int seen = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind(first_label, 0) == 0 && seen++ == nth) {
            return lines[i + 1];
        }
    }
    return "(no label line " + first_label + ")";
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// ---- English build: complete runs ------------------------------------------

TEST(PierloadEnglish, PierWhereTheLaneGovernsWritesTheWholeReport) {
    // Four beams 8 ft apart at 24, 16, 8 and 0 ft; the load at 12 ft puts its
    // wheel lines at 15 and 9 ft, each W = 45 shared half and half between R2
    // and R3: 45 each, times 1.3.
    const RunResult r =
        run_program(PROGRAM_pierload,
                    "Bridge 7 over Mill Run\n0\n4\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n"
                    "1\n1\n12\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " *******************************************************",
        " *                                                     *",
        " *     LIVE LOAD REACTIONS ON PIER OR ABUTMENT(G62)    *",
        " *                                                     *",
        "  *                                                     *",
        " *******************************************************",
        "",
        "",
        "",
        "PROJECT DESCRIPTION: Bridge 7 over Mill Run",
        "",
        "",
        "INPUT SUMMARY:",
        "",
        "",
        "Simple beam with HS20 loading: Live load reactions on pier",
        "",
        "Span length(longer)                   =100.00 ft.",
        "Sapn length(shorter)                  =100.00 ft.",
        "Dist. from Center of pier to bearing c=  1.00 ft.",
        "Substructure impact factor(1+Imp.)    = 1.300 ",
        "Total number of beams                 =     4   ",
        "Beam spacing                          = 8.000 ft.",
        "",
        "---- Load combination no.  1(totally  1 load(s)) ---- ",
        "Distance from right beam to load  1 is 12.000 (ft.)",
        "",
        "PIER analysis output-- lane load governs",
        "",
        "Live load reactions from  4 beams",
        "      R1      R2      R3      R4",
        "    0.00   58.50   58.50    0.00",
        "------------- end of load combination  1 -----------",
        "",
    };
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_EQ(r.console,
              "\n Live Load Reactions on Pier and Abutment\n\n"
              " Description:   Simple = 0, Continuous = 1 ?   Number of Beams ?  "
              " Beam Spacing (ft) = ?   Is data correct? y/n ?  "
              " Pier=0, Abutment=1 ?   Dist. Cl Pier to Bearing (ft) ?  "
              " Span Length of Long Span (ft) ?   Span Length of Short Span (ft) ?  "
              " Impact Factor for Substructure (1+Imp) ?  "
              " Live Load Type: 0=HS20, 1=HS15, 2=HS25 ?   Is data correct? y/n ?  "
              "  Pier Loading  \n"
              " Number of Loading Combination ?  "
              " Number of Truck or Lane load for Combination 1 ?  "
              "  Distance (ft) from right suport to Load 1 ?   Is data correct? y/n ?  ");
}

TEST(PierloadEnglish, PierWhereTheTruckGovernsAndAnEmptyCombinationGoesToTheLane) {
    // W = 26.667; the load at 8 ft (on R3) puts wheel lines at 11 and 5 ft:
    // R2 = 3W/8, R3 = 10W/8, R4 = 3W/8, times 1.25: 12.50, 41.67, 12.50.
    // The second combination has no load: equal totals, so the lane governs.
    const RunResult r = run_program(PROGRAM_pierload,
                                    "short spans\n0\n4\n8\ny\n0\n0\n30\n30\n1.25\n0\ny\n"
                                    "2\n1\n8\n0\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = r.report_lines();
    const int first = find_line(lines, "---- Load combination no.  1(totally  1 load(s)) ---- ");
    ASSERT_GE(first, 0) << r.report();
    const std::vector<std::string> expected = {
        "---- Load combination no.  1(totally  1 load(s)) ---- ",
        "Distance from right beam to load  1 is  8.000 (ft.)",
        "",
        "PIER analysis output-- truck load governs",
        "",
        "Live load reactions from  4 beams",
        "      R1      R2      R3      R4",
        "    0.00   12.50   41.67   12.50",
        "------------- end of load combination  1 -----------",
        "",
        "---- Load combination no.  2(totally  0 load(s)) ---- ",
        "",
        "PIER analysis output-- lane load governs",
        "",
        "Live load reactions from  4 beams",
        "      R1      R2      R3      R4",
        "    0.00    0.00    0.00    0.00",
        "------------- end of load combination  2 -----------",
        "",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + first, lines.end()), expected);
}

TEST(PierloadEnglish, AbutmentReportsToeAndHeelWithoutTheImpactFactor) {
    // Section 2 is first answered as a pier with I_sub = 1.3 and refused, so the
    // abutment's summary shows I_sub as held; its reactions never take it.
    // Three beams 6 ft apart, the load on R2: R1, R2, R3 get W/2, W, W/2.
    // Toe (truck): W = 32.945; heel (lane): W = 17.52.
    const RunResult r = run_program(PROGRAM_pierload,
                                    "Abutment A\n0\n3\n6\ny\n"
                                    "0\n1\n100\n100\n1.3\n0\nno\n"
                                    "1\n1\n110\n0\ny\n"
                                    "1\n1\n6\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " *******************************************************",
        " *                                                     *",
        " *     LIVE LOAD REACTIONS ON PIER OR ABUTMENT(G62)    *",
        " *                                                     *",
        "  *                                                     *",
        " *******************************************************",
        "",
        "",
        "",
        "PROJECT DESCRIPTION: Abutment A",
        "",
        "",
        "INPUT SUMMARY:",
        "",
        "",
        "Simple beam with HS20 loading: Live load reactions on abutment",
        "",
        "Dist. from Center of pier to bearing c    =  0.00 ft.",
        "Substructure impact factor(1+Imp.)        = 1.300 ",
        "Dist. from Center of backwall to bearing b=  1.00 ft.",
        "Span length                               =110.00 ft.",
        "Total number of beams                     =     3   ",
        "Beam spacing                              = 6.000 ft.",
        "",
        "---- Load combination no.  1(totally  1 load(s)) ---- ",
        "Distance from right beam to load  1 is  6.000 (ft.)",
        "",
        "ABUTMENT-toe analysis output-- truck load governs",
        "",
        "Live load reactions from  3 beams",
        "      R1      R2      R3",
        "   16.47   32.95   16.47",
        "",
        "ABUTMENT-heel analysis output-- lane load governs",
        "",
        "Live load reactions from  3 beams",
        "      R1      R2      R3",
        "    8.76   17.52    8.76",
        "------------- end of load combination  1 -----------",
        "",
    };
    EXPECT_EQ(r.report(), join_crlf(expected));
}

TEST(PierloadEnglish, ContinuousSpanUsesTheWholeReactionTimesTheImpactFactor) {
    // W = R_c / (DF x I_sup) = 60 / (1.5 x 1.25) = 32, not halved. Five beams
    // 2.5 ft apart; the load at 5 ft puts wheel lines at 8 and 2 ft: R1 0.2W,
    // R2 0.8W, R4 0.8W, R5 0.2W, times 1.1: 7.04, 28.16, 0, 28.16, 7.04.
    const RunResult r = run_program(PROGRAM_pierload,
                                    "Continuous unit\n1\n5\n2.5\ny\n1.1\n1.25\n60\n1.5\ny\n"
                                    "1\n1\n5\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " *******************************************************",
        " *                                                     *",
        " *     LIVE LOAD REACTIONS ON PIER OR ABUTMENT(G62)    *",
        " *                                                     *",
        "  *                                                     *",
        " *******************************************************",
        "",
        "",
        "",
        "PROJECT DESCRIPTION: Continuous unit",
        "",
        "",
        "Continuous beam:",
        "",
        "Total number of beams                =     5 ",
        "Beam spacing                         =  2.50 ft.",
        "Superstructure impact factor(1+Imp)  = 1.250 ",
        "Substructure impact factor(1+Imp.)   = 1.100 ",
        "Reaction from Continuous Beam Program= 60.00 kips",
        "Distribuation factor                 = 1.500 ",
        "",
        "---- Load combination no.  1(totally  1 load(s)) ---- ",
        "Distance from right beam to load  1 is  5.000 (ft.)",
        "",
        "Live load reactions from  5 beams",
        "      R1      R2      R3      R4      R5",
        "    7.04   28.16    0.00   28.16    7.04",
        "------------- end of load combination  1 -----------",
        "",
    };
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_NE(r.console.find("  Continuous Beam Loading\n"), std::string::npos);
}

TEST(PierloadEnglish, LeverRuleAtAndBeyondTheExteriorBeams) {
    // Pier with W = 45 (lane) and I_sub = 1, three beams 8 ft apart at 16, 8, 0.
    struct Case {
        const char* distance;
        const char* values;
    };
    const Case cases[] = {
        // 18 beyond R1: R1 1.25W, R2 -0.25W; 12: half and half.
        {"15", "   78.75   11.25    0.00"},
        // 2: R2 0.25W, R3 0.75W; -4 beyond R3: R3 1.5W, R2 -0.5W.
        {"-1", "    0.00  -11.25  101.25"},
        // 8 exactly on R2 gives it W; 2 as above.
        {"5", "    0.00   56.25   33.75"},
        // 16 exactly on R1 gives it W and R2 nothing; 10: R1 0.25W, R2 0.75W.
        {"13", "   56.25   33.75    0.00"},
        // 6: R2 0.75W, R3 0.25W; 0 exactly on the right beam gives R3 W.
        {"3", "    0.00   33.75   56.25"},
    };
    for (const Case& c : cases) {
        const RunResult r =
            run_program(PROGRAM_pierload, std::string("lever\n0\n3\n8\ny\n0\n1\n100\n100\n1\n0\ny\n"
                                                      "1\n1\n") +
                                              c.distance + "\ny\n");
        ASSERT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(values_under(r, "      R1"), c.values) << "load at " << c.distance;
    }
}

TEST(PierloadEnglish, NineBeamsFitOneLineAndTenStartASecond) {
    // A continuous structure with W = 10 and no impact (all factors 1): the
    // load at 4 ft with 2 ft spacing puts its wheel lines on beams at 7 and 1.
    const auto run_with = [](int beams) {
        return run_program(PROGRAM_pierload, "rows\n1\n" + std::to_string(beams) +
                                                 "\n2\ny\n1\n1\n10\n1\ny\n1\n1\n4\ny\n");
    };
    const RunResult nine = run_with(9);
    ASSERT_EQ(nine.status, 0) << nine.console;
    const std::vector<std::string> nine_lines = nine.report_lines();
    const int at = find_line(nine_lines, "Live load reactions from  9 beams");
    ASSERT_GE(at, 0) << nine.report();
    EXPECT_EQ(nine_lines[at + 1],
              "      R1      R2      R3      R4      R5      R6      R7      R8      R9");
    // Beams at 16, 14, ..., 0: 7 lies halfway between R5 (8) and R6 (6), 1
    // halfway between R8 (2) and R9 (0).
    EXPECT_EQ(nine_lines[at + 2],
              "    0.00    0.00    0.00    0.00    5.00    5.00    0.00    5.00    5.00");
    EXPECT_EQ(nine_lines[at + 3], "------------- end of load combination  1 -----------");

    const RunResult ten = run_with(10);
    ASSERT_EQ(ten.status, 0) << ten.console;
    const std::vector<std::string> ten_lines = ten.report_lines();
    const int t = find_line(ten_lines, "Live load reactions from 10 beams");
    ASSERT_GE(t, 0) << ten.report();
    EXPECT_EQ(ten_lines[t + 3], "     R10");
    EXPECT_EQ(ten_lines[t + 4], "    5.00");
}

// ---- Metric build: complete runs -------------------------------------------

TEST(PierloadMetric, EighteenBeamsOnAPierWriteTwoRowsOfReactions) {
    // W = 197, I_sub = 1.2, beams 1.2 m apart from 20.4 m (R1) to 0 (R18).
    // The load at 3.0 m: wheel lines 3.9 (R14 0.25W, R15 0.75W) and 2.1 (R16
    // 0.75W, R17 0.25W). The load at 19.0 m: wheel lines 19.9 (R1 7/12 W, R2
    // 5/12 W) and 18.1 (R2 1/12 W, R3 11/12 W). Times 1.2.
    const RunResult r = run_program(PROGRAM_pierload_m,
                                    "Metric pier\n0\n18\n1200\ny\n0\n500\n30000\n30000\n1.2\n0\ny\n"
                                    "1\n2\n3000\n19000\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " ******************************************************",
        " *                                                    *",
        " *    LIVE LOAD REACTIONS ON PIER OR ABUTMENT(G62)    *",
        " *                  (Metric Version)                  *",
        "  *                                                    *",
        " ******************************************************",
        "",
        "Project Description:  Metric pier",
        "",
        "",
        "",
        "Simple beam with MS18 loading: live load reactions on pier",
        "",
        "Span length(longer)                       = 30000 mm",
        "Sapn length(shorter)                      = 30000 mm",
        "Distance from center of pier to bearing c =   500 mm",
        "Substructure impact factor(1+Imp.)        = 1.200 ",
        "Total number of beams                     =    18   ",
        "Beam spacing                              =  1200 mm",
        "",
        "---- Load combination no.  1 (totally  2 load(s)) ---- ",
        "Distance from right beam to load  1 is   3000 (mm)",
        "Distance from right beam to load  2 is  19000 (mm)",
        "",
        "Pier analysis output-- lane load governs",
        "",
        "Live load reactions(kN):",
        "      R1      R2      R3      R4      R5      R6      R7      R8      R9",
        "   137.9   118.2   216.7     0.0     0.0     0.0     0.0     0.0     0.0",
        "     R10     R11     R12     R13     R14     R15     R16     R17     R18",
        "     0.0     0.0     0.0     0.0    59.1   177.3   177.3    59.1     0.0",
        "------------- End of load combination  1 -----------",
        "",
    };
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_EQ(r.console,
              "\n Live Load Reactions on Pier and Abutment\n\n"
              " Project Description:   Simple = 0, Continuous = 1 ?   Number of Beams ?  "
              " Beam Spacing (mm) = ?   Is data correct? y/n ?  "
              " Pier=0, Abutment=1 ?   Distance from Center of Pier to Bearing (mm) ?  "
              " Span Length of Long Span (mm) ?   Span Length of Short Span (mm) ?  "
              " Impact Factor for Substructure (1+Imp) ?  "
              " Live Load Type: 0=MS18, 1=MS13.5, 2=MS22.5 ?   Is data correct? y/n ?  "
              "  Pier Loading  \n"
              " Number of Loading Combination ?  "
              " Number of Truck or Lane Load for Combination 1 ?  "
              "  Distance (mm) from Right Suport to Load 1 ?  "
              "  Distance (mm) from Right Suport to Load 2 ?   Is data correct? y/n ?  ");
}

TEST(PierloadMetric, AbutmentWithTwoBeamsAndALoadBeyondTheRightBeam) {
    // Beams at 3.0 and 0 m; the load at 0.5 m puts wheel lines at 1.4 (R1
    // 1.4/3 W, R2 1.6/3 W) and -0.4 (R2 3.4/3 W, R1 -0.4/3 W): R1 W/3, R2 5W/3.
    // Toe W = 139.3875, heel W = 68.6875, no impact factor.
    const RunResult r = run_program(PROGRAM_pierload_m,
                                    "Metric abutment\n0\n2\n3000\ny\n1\n400\n20000\n0\ny\n"
                                    "1\n1\n500\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> expected = {
        " ******************************************************",
        " *                                                    *",
        " *    LIVE LOAD REACTIONS ON PIER OR ABUTMENT(G62)    *",
        " *                  (Metric Version)                  *",
        "  *                                                    *",
        " ******************************************************",
        "",
        "Project Description:  Metric abutment",
        "",
        "",
        "",
        "Simple beam with MS18 loading: Live load reactions on abutment",
        "",
        "Distance from center of pier to bearing c     =     0 mm",
        "Substructure impact factor(1+Imp.)            = 0.000 ",
        "Distance from center of backwall to bearing b =   400 mm",
        "Span length                                   =20000.00 mm",
        "Total number of beams                         =     2   ",
        "Beam spacing                                  =3000.000 mm",
        "",
        "---- Load combination no.  1 (totally  1 load(s)) ---- ",
        "Distance from right beam to load  1 is    500 (mm)",
        "",
        "Abutment-toe analysis output-- truck load governs",
        "",
        "Live load reactions(kN):",
        "      R1      R2",
        "    46.5   232.3",
        "",
        "Abutmrnt-heel analysis output-- truck load governs",
        "",
        "Live load reactions(kN):",
        "      R1      R2",
        "    22.9   114.5",
        "------------- End of load combination  1 -----------",
        "",
    };
    EXPECT_EQ(r.report(), join_crlf(expected));
    EXPECT_NE(r.console.find(" Distance from Face of Backwall to Bearing (mm) ?  "
                             " Length of Span (mm) ?  "
                             " Live Load Type: 0=MS18, 1=MS13.5, 2=MS22.5 ?  "),
              std::string::npos)
        << r.console;
    EXPECT_NE(r.console.find("  Abutment Loading\n"), std::string::npos);
}

TEST(PierloadMetric, ContinuousSummary) {
    // W = 200 / (2 x 1) = 100 with I_sub 1; two beams 2 m apart, the load at
    // 1 m: wheel lines 1.9 and 0.1, each shared by R1 and R2 in proportion.
    const RunResult r =
        run_program(PROGRAM_pierload_m, "MC\n1\n2\n2000\ny\n1\n1\n200\n2\ny\n1\n1\n1000\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = r.report_lines();
    const int at = find_line(lines, "Continuous beam:");
    ASSERT_GE(at, 0) << r.report();
    const std::vector<std::string> expected = {
        "Continuous beam:",
        "",
        "Total number of beams                 =     2 ",
        "Beam spacing                          =  2000 mm",
        "Superstructure impact factor(1+Imp)   = 1.000 ",
        "Substructure impact factor(1+Imp.)    = 1.000 ",
        "Reaction from Continuous Beam Program = 200.0 kN",
        "Distribuation factor                  = 2.000 ",
        "",
        "---- Load combination no.  1 (totally  1 load(s)) ---- ",
        "Distance from right beam to load  1 is   1000 (mm)",
        "",
        "Live load reactions(kN):",
        "      R1      R2",
        "   100.0   100.0",
        "------------- End of load combination  1 -----------",
        "",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + at, lines.end()), expected);
    EXPECT_NE(r.console.find(" Reaction from Continuous Beam Program (kN) = ?  "),
              std::string::npos);
}

TEST(PierloadBoth, GoverningLinesOfEachBuild) {
    struct Case {
        const char* program;
        const char* input;
        std::vector<std::string> governing;
    };
    const Case cases[] = {
        // MS18 pier, both spans 10 m, c = 0: truck 247.6 > lane 208.
        {PROGRAM_pierload_m,
         "g\n0\n2\n2000\ny\n0\n0\n10000\n10000\n1\n0\ny\n1\n1\n1000\ny\n",
         {"Pier analysis output-- truck load governs"}},
        // MS18 abutment, L = 40 m, b = 0: toe truck 301.89 > 301, heel truck
        // 156.89 < lane 186.
        {PROGRAM_pierload_m,
         "g\n0\n2\n2000\ny\n1\n0\n40000\n0\ny\n1\n1\n1000\ny\n",
         {"Abutment-toe analysis output-- truck load governs",
          "Abutment-heel analysis output-- lane load governs"}},
        // MS18 abutment, L = 100 m: toe truck 315.76 < lane 580, heel 170.76 < 465.
        {PROGRAM_pierload_m,
         "g\n0\n2\n2000\ny\n1\n0\n100000\n0\ny\n1\n1\n1000\ny\n",
         {"Abutment-toe analysis output-- lane load governs",
          "Abutment-heel analysis output-- lane load governs"}},
        // HS20 abutment, L = 60, b = 2: toe 60.8 > 45.2, heel 30.13 > 18.88.
        {PROGRAM_pierload,
         "g\n0\n2\n8\ny\n1\n2\n60\n0\ny\n1\n1\n4\ny\n",
         {"ABUTMENT-toe analysis output-- truck load governs",
          "ABUTMENT-heel analysis output-- truck load governs"}},
        // HS20 abutment, L = 200: toe 68.64 < 90, heel 36.64 < 64.
        {PROGRAM_pierload,
         "g\n0\n2\n8\ny\n1\n0\n200\n0\ny\n1\n1\n4\ny\n",
         {"ABUTMENT-toe analysis output-- lane load governs",
          "ABUTMENT-heel analysis output-- lane load governs"}},
    };
    for (const Case& c : cases) {
        const RunResult r = run_program(c.program, c.input);
        ASSERT_EQ(r.status, 0) << r.console;
        std::vector<std::string> found;
        for (const std::string& line : r.report_lines()) {
            if (line.find("analysis output--") != std::string::npos) {
                found.push_back(line);
            }
        }
        EXPECT_EQ(found, c.governing) << c.input;
    }
}

// ---- Dialogue ------------------------------------------------------------------

TEST(PierloadEnglish, SubstructureAnswerTwoAsksBothSetsAndTheLoadingTwice) {
    // The pier set without the load type, the abutment set with it, the pier
    // heading, and a second pass under the abutment heading; the check then
    // refuses the answer.
    const RunResult r = run_program(PROGRAM_pierload,
                                    "two\n0\n3\n8\ny\n2\n1\n100\n100\n1.3\n2\n60\n0\ny\n"
                                    "1\n1\n4\n1\n1\n6\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console,
              "\n Live Load Reactions on Pier and Abutment\n\n"
              " Description:   Simple = 0, Continuous = 1 ?   Number of Beams ?  "
              " Beam Spacing (ft) = ?   Is data correct? y/n ?  "
              " Pier=0, Abutment=1 ?   Dist. Cl Pier to Bearing (ft) ?  "
              " Span Length of Long Span (ft) ?   Span Length of Short Span (ft) ?  "
              " Impact Factor for Substructure (1+Imp) ?  "
              " Dist. from Face of Backwall to Bearing (ft) ?   Length of Span (ft) ?  "
              " Live Load Type: 0=HS20, 1=HS15, 2=HS25 ?   Is data correct? y/n ?  "
              "  Pier Loading  \n"
              " Number of Loading Combination ?  "
              " Number of Truck or Lane load for Combination 1 ?  "
              "  Distance (ft) from right suport to Load 1 ?  "
              "  Abutment Loading\n"
              " Number of Loading Combination ?  "
              " Number of Truck or Lane load for Combination 1 ?  "
              "  Distance (ft) from right suport to Load 1 ?   Is data correct? y/n ?  "
              "ERROR: Invalid substructure choice" +
                  kExitPause);
    EXPECT_FALSE(r.has_report());
}

TEST(PierloadEnglish, SubstructureAnswerThreeAsksBothSetsUnderTheAbutmentHeadingOnce) {
    const RunResult r = run_program(PROGRAM_pierload,
                                    "three\n0\n3\n8\ny\n3\n1\n100\n100\n1.3\n2\n60\n0\ny\n"
                                    "1\n1\n4\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(ends_with(r.console,
                          " Impact Factor for Substructure (1+Imp) ?  "
                          " Dist. from Face of Backwall to Bearing (ft) ?   Length of Span (ft) ?  "
                          " Live Load Type: 0=HS20, 1=HS15, 2=HS25 ?   Is data correct? y/n ?  "
                          "  Abutment Loading\n"
                          " Number of Loading Combination ?  "
                          " Number of Truck or Lane load for Combination 1 ?  "
                          "  Distance (ft) from right suport to Load 1 ?   Is data correct? y/n ?  "
                          "ERROR: Invalid substructure choice" +
                              kExitPause))
        << r.console;
    EXPECT_EQ(count_of(r.console, " Number of Loading Combination ?  "), 1);
}

TEST(PierloadMetric, AnyOtherSubstructureAnswerIsAnAbutmentUnderThePierHeading) {
    // The abutment questions do not ask I_sub, so the impact factor check
    // (which spares only the answer 1) refuses the run first.
    const RunResult r =
        run_program(PROGRAM_pierload_m, "m2\n0\n3\n2000\ny\n2\n400\n20000\n0\ny\n1\n1\n4\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(ends_with(r.console,
                          " Pier=0, Abutment=1 ?  "
                          " Distance from Face of Backwall to Bearing (mm) ?  "
                          " Length of Span (mm) ?  "
                          " Live Load Type: 0=MS18, 1=MS13.5, 2=MS22.5 ?   Is data correct? y/n ?  "
                          "  Pier Loading  \n"
                          " Number of Loading Combination ?  "
                          " Number of Truck or Lane Load for Combination 1 ?  "
                          "  Distance (mm) from Right Suport to Load 1 ?   Is data correct? y/n ?  "
                          "ERROR: Incorrect substructure impact factor (I+1)." +
                              kExitPause))
        << r.console;
}

TEST(PierloadEnglish, OnlyAWordStartingWithYConfirmsASection) {
    // Section 1 answered "n", then "no", then "y": asked three times, the last
    // values kept. Section 2 answered "yes"; section 3 "ok", then "Y".
    const RunResult r = run_program(PROGRAM_pierload,
                                    "words\n0\n2\n5\nn\n0\n2\n6\nno\n0\n4\n8\ny\n"
                                    "0\n1\n100\n100\n1.3\n0\nyes\n"
                                    "1\n1\n0\nok\n1\n1\n12\nY\n");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(count_of(r.console, " Beam Spacing (ft) = ?  "), 3);
    EXPECT_EQ(count_of(r.console, " Pier=0, Abutment=1 ?  "), 1);
    EXPECT_EQ(count_of(r.console, "  Pier Loading  \n"), 2);
    EXPECT_EQ(values_under(r, "      R1"), "    0.00   58.50   58.50    0.00");
}

TEST(PierloadEnglish, WhatFollowsTheConfirmationWordFeedsTheNextPrompt) {
    // "y 0" at section 1 answers the substructure question; "y 1" at section 2
    // answers the number of combinations; the worked pier example follows.
    const RunResult r = run_program(PROGRAM_pierload,
                                    "pending\n0\n4\n8\ny 0\n1\n100\n100\n1.3\n0\ny 1\n1\n12\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(values_under(r, "      R1"), "    0.00   58.50   58.50    0.00");
    EXPECT_EQ(count_of(r.console, " Is data correct? y/n ?  "), 3);
}

TEST(PierloadMetric, WhatFollowsTheConfirmationWordFeedsTheNextPrompt) {
    // "y 12" closes section 2 and answers the number of combinations: twelve
    // combinations without loads follow, each reported with zero reactions.
    std::string input = "p\n0\n2\n2000\ny\n0\n500\n30000\n30000\n1.2\n0\ny 12\n";
    for (int i = 0; i < 12; ++i) {
        input += "0\n";
    }
    const RunResult r = run_program(PROGRAM_pierload_m, input + "y\n");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(count_of(r.console, " Number of Loading Combination ?  "), 1);
    EXPECT_EQ(count_of(r.console, " Number of Truck or Lane Load for Combination 12 ?  "), 1);
    EXPECT_EQ(count_of(r.report(), "Pier analysis output-- lane load governs\r\n"), 12);
    EXPECT_NE(
        find_line(r.report_lines(), "---- Load combination no. 12 (totally  0 load(s)) ---- "), -1)
        << r.report();
}

TEST(PierloadMetric, ASpacingKeptThroughAFailedConversionIsNotScaledAgain) {
    // Section 1 is answered 2400 mm and refused; asked again, the spacing "y"
    // does not convert and is then read as the confirmation. The kept 2.4 m
    // stays 2.4 m: printed as 2400 mm and used by the lever rule.
    const RunResult r = run_program(PROGRAM_pierload_m,
                                    "kept\n1\n3\n2400\nn\n1\n3\ny\n1\n1\n100\n1\ny\n"
                                    "1\n1\n2400\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(count_of(r.console, " Beam Spacing (mm) = ?  "), 2);
    EXPECT_NE(find_line(r.report_lines(), "Beam spacing                          =  2400 mm"), -1)
        << r.report();
    // W = 100: wheel lines at 3.3 and 1.5 m, beams at 4.8, 2.4, 0.
    // 3.3: R1 0.9/2.4 W = 37.5, R2 1.5/2.4 W = 62.5; 1.5: R2 62.5, R3 37.5.
    EXPECT_EQ(values_under(r, "      R1"), "    37.5   125.0    37.5");
}

// ---- Checks ------------------------------------------------------------------

struct CheckCase {
    const char* name;
    const char* input;
    const char* english;
    const char* metric;
};

// Sections typed the same way in both builds (lengths in ft or mm as typed).
const CheckCase kChecks[] = {
    {"nineteen beams", "c\n0\n19\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n4\ny\n",
     "Max. number of beams exceeds upper limit(=18)",
     "Max. number of beams exceeds upper limit(=18)."},
    // The continuous questions are asked for beam type 2, then it is refused.
    {"beam type two", "c\n2\n4\n8\ny\n1.3\n1.2\n50\n1\ny\n1\n1\n4\ny\n", "Beam type is not valid",
     "Beam type is not valid."},
    {"pier impact above 2", "c\n0\n4\n8\ny\n0\n1\n100\n100\n2.01\n0\ny\n1\n1\n4\ny\n",
     "Incorrect substructure impact factor (I+1)", "Incorrect substructure impact factor (I+1)."},
    {"continuous impact below 1", "c\n1\n4\n8\ny\n0.99\n1.2\n50\n1\ny\n1\n1\n4\ny\n",
     "Incorrect substructure impact factor (I+1)", "Incorrect substructure impact factor (I+1)."},
    {"live load type 3", "c\n0\n4\n8\ny\n0\n1\n100\n100\n1.3\n3\ny\n1\n1\n4\ny\n",
     "Invalid HS loading(simple beam loading)", "Invalid MS loading(simple beam loading)."},
    {"one beam", "c\n0\n1\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n4\ny\n",
     "Min. number of beams is less than lower limit(=2)",
     "Min. number of beams is less than lower limit(=2)."},
    // An earlier check keeps its message when there is also one beam.
    {"one beam and impact 3", "c\n0\n1\n8\ny\n0\n1\n100\n100\n3\n0\ny\n1\n1\n4\ny\n",
     "Incorrect substructure impact factor (I+1)", "Incorrect substructure impact factor (I+1)."},
};

TEST(PierloadBoth, EachCheckEndsTheRunAndLeavesAnEarlierReportAsItWas) {
    for (const CheckCase& c : kChecks) {
        for (const bool metric : {false, true}) {
            const std::string folder = make_scratch_folder();
            write_file(folder + "/result.out", "earlier report\r\n");
            const RunResult r =
                run_program(metric ? PROGRAM_pierload_m : PROGRAM_pierload, c.input, folder);
            EXPECT_EQ(r.status, 0) << c.name;
            const std::string message = metric ? c.metric : c.english;
            EXPECT_TRUE(ends_with(r.console, "ERROR: " + message + kExitPause))
                << c.name << (metric ? " (metric)" : "") << "\n"
                << r.console;
            EXPECT_EQ(read_file(folder + "/result.out"), "earlier report\r\n") << c.name;
        }
    }
}

TEST(PierloadBoth, LimitsOfTheImpactFactorAndAnAbutmentAreNotChecked) {
    // I_sub = 2.0 passes for a pier; an abutment is not checked for I_sub.
    const RunResult pier =
        run_program(PROGRAM_pierload, "l\n0\n4\n8\ny\n0\n1\n100\n100\n2.0\n0\ny\n1\n1\n12\ny\n");
    EXPECT_EQ(values_under(pier, "      R1"), "    0.00   90.00   90.00    0.00") << pier.console;
    const RunResult abutment =
        run_program(PROGRAM_pierload_m, "l\n0\n2\n3000\ny\n1\n400\n20000\n0\ny\n1\n1\n500\ny\n");
    EXPECT_EQ(values_under(abutment, "      R1"), "    46.5   232.3") << abutment.console;
}

TEST(PierloadEnglish, NoBeamsGiveBlocksWithoutBeams) {
    const RunResult r =
        run_program(PROGRAM_pierload, "none\n0\n0\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n12\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = r.report_lines();
    const int at = find_line(lines, "Live load reactions from  0 beams");
    ASSERT_GE(at, 0) << r.report();
    ASSERT_GE(lines.size(), static_cast<std::size_t>(at + 4));
    EXPECT_EQ(lines[at + 1], "");
    EXPECT_EQ(lines[at + 2], "");
    EXPECT_EQ(lines[at + 3], "------------- end of load combination  1 -----------");
}

// 21 combinations of one load each, or one combination of 21 loads.
std::string many_combinations(int count) {
    std::string s = std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i) {
        s += "1\n" + std::to_string(i) + "\n";
    }
    return s;
}

std::string many_loads(int count) {
    std::string s = "1\n" + std::to_string(count) + "\n";
    for (int j = 0; j < count; ++j) {
        s += std::to_string(j) + "\n";
    }
    return s;
}

TEST(PierloadBoth, TooManyCombinationsOrLoadsAreAskedThenRefused) {
    struct Case {
        std::string loading;
        const char* count_prompt;  // asked this often
        int count;
        const char* english;
        const char* metric;
    };
    const Case cases[] = {
        {many_combinations(21), "Combination 21 ?  ", 1,
         "Number of load combinations exceeds upper limit(=20)",
         "Number of load combinations exceeds upper limit(=20)."},
        {many_loads(21), "to Load 21 ?  ", 1,
         "Number of loads in a combination exceeds upper limit(=20)",
         "Number of loads in a combination exceeds upper limit(=20)."},
    };
    for (const Case& c : cases) {
        for (const bool metric : {false, true}) {
            const std::string folder = make_scratch_folder();
            write_file(folder + "/result.out", "earlier report\r\n");
            const std::string input =
                "many\n0\n4\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n" + c.loading + "y\n";
            const RunResult r =
                run_program(metric ? PROGRAM_pierload_m : PROGRAM_pierload, input, folder);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(count_of(r.console, c.count_prompt), c.count) << r.console;
            const std::string message = metric ? c.metric : c.english;
            EXPECT_TRUE(ends_with(
                r.console, std::string(" Is data correct? y/n ?  ERROR: ") + message + kExitPause))
                << r.console;
            EXPECT_EQ(read_file(folder + "/result.out"), "earlier report\r\n");
        }
    }
}

TEST(PierloadBoth, TheCountsOfTheLastAskingAreChecked) {
    // 21 combinations refused at the confirmation, then 1 accepted: the run goes
    // through (the worked pier example).
    const std::string input = "again\n0\n4\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n" +
                              many_combinations(21) + "n\n1\n1\n12\ny\n";
    const RunResult r = run_program(PROGRAM_pierload, input);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(values_under(r, "      R1"), "    0.00   58.50   58.50    0.00");
    EXPECT_EQ(count_of(r.report(), "---- Load combination no."), 1);
}

TEST(PierloadBoth, TextPendingBeyondATableIsAskedThroughAndTheWordDecides) {
    // Text where a number belongs converts nothing, so every prompt the counts
    // still promise is asked without reading; the confirmation then takes the
    // text as its word. Anything but y repeats the section; y ends the dialogue
    // and the checks run in their order.
    struct Case {
        const char* name;
        int beams;
        const char* loading;  // the first asking of the load combinations
        const char* last_prompt;
        const char* english;  // the message, or "" when the run goes on to the report
        const char* metric;
    };
    const Case cases[] = {
        {"21 combinations, word x", 4, "21 x\n", "Combination 21 ?  ", "", ""},
        {"21 combinations, word yes", 4, "21 yes\n", "Combination 21 ?  ",
         "Number of load combinations exceeds upper limit(=20)",
         "Number of load combinations exceeds upper limit(=20)."},
        {"21 loads, word yes", 4, "1 21 yes\n", "to Load 21 ?  ",
         "Number of loads in a combination exceeds upper limit(=20)",
         "Number of loads in a combination exceeds upper limit(=20)."},
        // Counts in the billions: beyond the table, prompts that could read nothing are
        // no longer printed; the word and the checks decide as before.
        {"two billion combinations, word x", 4, "2000000000 x\n", "Combination 21 ?  ", "", ""},
        {"two billion loads, word yes", 4, "1 2000000000 yes\n", "to Load 21 ?  ",
         "Number of loads in a combination exceeds upper limit(=20)",
         "Number of loads in a combination exceeds upper limit(=20)."},
        // The first failing check keeps its message.
        {"19 beams and 21 combinations", 19, "21 yes\n", "Combination 21 ?  ",
         "Max. number of beams exceeds upper limit(=18)",
         "Max. number of beams exceeds upper limit(=18)."},
    };
    for (const Case& c : cases) {
        for (const bool metric : {false, true}) {
            const std::string folder = make_scratch_folder();
            write_file(folder + "/result.out", "earlier report\r\n");
            // A pier (the worked example); after a repeated section one
            // combination of one load 12 ft or 12000 mm from the right beam.
            const std::string input = "pending\n0\n" + std::to_string(c.beams) +
                                      (metric ? "\n2400\ny\n0\n500\n30000\n30000\n1.3\n0\ny\n"
                                              : "\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n") +
                                      c.loading + (metric ? "1\n1\n2400\ny\n" : "1\n1\n12\ny\n");
            const RunResult r =
                run_program(metric ? PROGRAM_pierload_m : PROGRAM_pierload, input, folder);
            const std::string where = std::string(c.name) + (metric ? " (metric)" : "");
            EXPECT_EQ(r.status, 0) << where;
            EXPECT_EQ(count_of(r.console, c.last_prompt), 1) << where << "\n" << r.console;
            EXPECT_EQ(count_of(r.console, "Combination 22 ?  "), 0) << where;
            EXPECT_EQ(count_of(r.console, "to Load 22 ?  "), 0) << where;
            const std::string message = metric ? c.metric : c.english;
            if (message.empty()) {
                EXPECT_EQ(count_of(r.console, "  Pier Loading  \n"), 2) << where;
                EXPECT_EQ(values_under(r, "      R1"), metric ? "     0.0    96.0   320.1    96.0"
                                                              : "    0.00   58.50   58.50    0.00")
                    << where << "\n"
                    << r.report();
            } else {
                EXPECT_TRUE(ends_with(r.console, std::string(" Is data correct? y/n ?  ERROR: ") +
                                                     message + kExitPause))
                    << where << "\n"
                    << r.console;
                EXPECT_EQ(read_file(folder + "/result.out"), "earlier report\r\n") << where;
            }
        }
    }
}

}  // namespace
