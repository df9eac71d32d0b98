// Drives negprops and negprops-m through a pipe, as a user at the console
// would, and checks the console dialogue and "result.out". The expected
// figures were worked out from the section formulas independently of the
// program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "run_program.h"

namespace {

using suite_test::count_of;
using suite_test::join_crlf;
using suite_test::run_program;
using suite_test::RunResult;

// Rolled beam with cover plates and both bar layers; negative moments.
const char* const kBeamSection = "1\n6\n4\n4\n2\n10\n0.5\n12\n1\n30\n20\n3000\n";
const char* const kBeamLoads = "15000\n-500\n-100\n-800\n40\n";

TEST(NegpropsEnglish, RolledBeamWithCoverPlatesWritesTheWholeReport) {
    // The script answers the description, the section group, its confirmation, the loads and their
    // confirmation. If any answer were missing, input would end early and the program would exit
    // with status 1 and no report, as the ended-input test shows.
    const RunResult r =
        run_program(PROGRAM_negprops, std::string("Bridge 12 over Elm Creek\n") + kBeamSection +
                                          "y\n" + kBeamLoads + "y\n");
    // This stops the test on a failed run and prints the console, because there would be no report
    // to compare.
    ASSERT_EQ(r.status, 0) << r.console;
    // The fifth banner line has four leading spaces because the build's banner holds a bare
    // two-space entry without a line end. The stresses follow from the moduli with moments times
    // 12: top (-500 x 12) / 363.98 + (-900 x 12) / 734.66 = -16.48 - 14.70 = -31.19 ksi, and at
    // the bars -10800 / 587.41 = -18.39 ksi.
    const std::vector<std::string> expected = {
        "  *******************************************",
        "  *                                         *",
        "  *   STEEL BEAM AND GIRDER PROPERTIES      *",
        "  *   IN THE NEGATIVE MOMENT REGION(W2)     *",
        "    *                                         *",
        "  *******************************************",
        "",
        "Project Descriptions: Bridge 12 over Elm Creek",
        "",
        "",
        "   **********  INPUT SUMMARY  **********",
        "",
        "Structure type :    Rolled Beam",
        "",
        "top L-bars:",
        " area                              =  6.000 in^2",
        " dist. to the top of top flange    =  4.000 in",
        "",
        "bottom L-bars:",
        " area                              =  4.000 in^2",
        " dist. to the top of top flange    =  2.000 in",
        "",
        "width of top cover plate           =  10.00 in",
        "thickness of top cover plate       = 0.5000 in",
        "width of bottom cover plate        =  12.00 in",
        "thickness of bottom cover plate    = 1.0000 in",
        "depth of beam                      =  30.00 in",
        "area of beam                       =  20.00 in^2",
        "moment of inertia of beam          =   3000 in^4",
        "",
        "shear cap. of one connector row(Zr)  =    15000 lbs",
        "moment(non-composite DL)             =  -500.00 k-ft",
        "moment(composite DL)                 =  -100.00 k-ft",
        "moment(LL+I)                         =  -800.00 k-ft",
        "(LL+I) shear force range             =    40.00 kips",
        "",
        "   **********  OUTPUT SUMMARY  **********",
        "",
        "Composite section(bars included):",
        " dist. from web centriod to NA   =     1.54   in",
        " moment of inertia               =    10258   in^4",
        " modulus at the top of top fl.   =   734.66   in^3",
        " modulus at the bot of bot fl.   =   584.92   in^3",
        " modulus at L-bars               =   587.41   in^3",
        "",
        "Non-composite section(bars excluded):",
        " dist. from web centriod to NA   =    -2.97   in",
        " moment of inertia               =     6721   in^4",
        " modulus at the top of top fl.   =   363.98   in^3",
        " modulus at the bot of bot fl.   =   515.69   in^3",
        "",
        "Stresses and shear connenctor spacing:",
        " stress at the top of fl.        =   -31.19   ksi",
        " stress at the bottom of fl.     =   -30.10   ksi",
        " stress at top L-bars            =   -18.39   ksi",
        " shear connector spacing         =    23.09   in",
    };
    // join_crlf builds the expected text with CR LF line ends, which are the ends the report is
    // written with; the Plate Girder search further down looks for "\r\n".
    EXPECT_EQ(r.report(), join_crlf(expected));
    // The console shows only the prompts, run together. The answers come from a pipe and are not
    // echoed, and no prompt ends its own line.
    EXPECT_EQ(r.console,
              "Project Descriptions: Is this a beam(1=yes; 0=no) ? "
              "Area of top L-bars(in^2) : "
              "dist. from top-flange of beam to top L-bars(in) : "
              "Area of bottom L-bars(in^2) : "
              "dist. from top-flange of beam to bottom L-bars(in) : "
              "Top cover plate width(in) : Top cover plate thickness(in) : "
              "Bottom cover plate width(in) : Bottom cover plate thickness(in) : "
              "Beam depth(in) : Beam area(in^2) : Moment of inertia of beam(in^4) : "
              "Is data correct?(y/n) "
              "What is Zr(lbs) ? What is the DL non-composite moment(k-ft) ? "
              "What is the DL composite moment(k-ft) ? What is the LL+I moment(k-ft) ? "
              "What is the shear(kip) ? Is data correct?(y/n) ");
}

TEST(NegpropsEnglish, BareBeamWithoutBarsHasAnInfiniteSpacing) {
    // No plates and no bars: every fibre lies at D/2 = 12 in, S = 1500 / 12 = 125,
    // f = (100 / 125 + 250 / 125) x 12 = 33.6 ksi, Q = 0.
    const RunResult r = run_program(
        PROGRAM_negprops,
        "bare\n1\n0\n0\n0\n0\n0\n0\n0\n0\n24\n15\n1500\ny\n10000\n100\n50\n200\n20\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = r.report_lines();
    // The stress at the bars uses only the composite moments: (50 + 200) x 12 / 125 = 24 ksi. With
    // the spacing infinite, %6.2f prints it as inf.
    const std::vector<std::string> expected = {
        "Composite section(bars included):",
        " dist. from web centriod to NA   =     0.00   in",
        " moment of inertia               =     1500   in^4",
        " modulus at the top of top fl.   =   125.00   in^3",
        " modulus at the bot of bot fl.   =   125.00   in^3",
        " modulus at L-bars               =   125.00   in^3",
        "",
        "Non-composite section(bars excluded):",
        " dist. from web centriod to NA   =     0.00   in",
        " moment of inertia               =     1500   in^4",
        " modulus at the top of top fl.   =   125.00   in^3",
        " modulus at the bot of bot fl.   =   125.00   in^3",
        "",
        "Stresses and shear connenctor spacing:",
        " stress at the top of fl.        =    33.60   ksi",
        " stress at the bottom of fl.     =    33.60   ksi",
        " stress at top L-bars            =    24.00   ksi",
        " shear connector spacing         =      inf   in",
    };
    // This is checked first so that the slice below cannot start before lines.begin().
    ASSERT_GE(lines.size(), expected.size());
    // Only the last 18 lines, the output summary, are compared; the banner and the input summary
    // are left to the other tests.
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()),
        expected);
}

// This is the metric build with a plate girder: 0 to the beam question, ten section prompts, then
// loads in kN and m-kN.
TEST(NegpropsMetric, PlateGirderWritesTheWholeReport) {
    const RunResult r = run_program(PROGRAM_negprops_m,
                                    "Metric girder\n0\n1500\n100\n1000\n50\n400\n20\n450\n25\n12\n"
                                    "1500\ny\n120\n-1500\n-300\n-1200\n250\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    // The exponents print with three digits, as the expected text fixes. The stresses use moments
    // in N-mm (m-kN x 1e6). Top: -1500e6 / 1.7167e7 - 1500e6 / 2.0825e7 = -87.4 - 72.0 = -159.4
    // MPa. Bottom: -73.9 - 70.5 = -144.4 MPa. Bars: -1500e6 / 1.8889e7 = -79.4 MPa.
    const std::vector<std::string> expected = {
        "  ***************************************************",
        "  *                                                 *",
        "  *     STEEL BEAM AND GIRDER PROPERTIES IN THE     *",
        "  *            NEGATIVE MOMENT REGION(W2)           *",
        "  *                 (Metric Version)                *",
        "    *                                                 *",
        "  ***************************************************",
        "",
        "Project Descriptions: Metric girder",
        "",
        "",
        "****** INPUT SUMMARY ******",
        "",
        "Structure type :    Plate Girder",
        "",
        "Top L-bars:",
        " Area                          =   1500 mm^2",
        " Distance to the top of web    =    100 mm",
        "",
        "Bottom L-bars:",
        " Area                          =   1000 mm^2",
        " Distance to the top of web    =     50 mm",
        "",
        "Width of top flange            =    400 mm",
        "Thickness of top flange        =     20 mm",
        "Width of bottom flange         =    450 mm",
        "Thickness of bottom flange     =     25 mm",
        "Thickness of web               =     12 mm",
        "Depth of web                   =   1500 mm",
        "",
        "Shear capacity of one connector row(Zr) =    120.0 kN",
        "Moment(non-composite DL)                =  -1500.0 m-kN",
        "Moment(composite DL)                    =   -300.0 m-kN",
        "Moment(LL+I)                            =  -1200.0 m-kN",
        "(LL+I) shear force range                =    250.0 kN",
        "",
        "****** RESULTS ******",
        "",
        "Composite section(bars included):",
        " Distance from web centriod to NA =        -11 mm",
        " Moment of inertia                = 1.6257e+010 mm^4",
        " Modulus at the top of top fl.    = 2.0825e+007 mm^3",
        " Modulus at the bot of bot fl.    = 2.1269e+007 mm^3",
        " Modulus at L-bars                = 1.8889e+007 mm^3",
        "",
        "Non-composite section(bars excluded):",
        " Distance from web centriod to NA =        -67 mm",
        " Moment of inertia                = 1.4370e+010 mm^4",
        " Modulus at the top of top flange = 1.7167e+007 mm^3",
        " Modulus at the bot of bot flange = 2.0298e+007 mm^3",
        "",
        "Stresses and shear connenctor spacing:",
        " Stress at the top of flange    = -159.4 MPa",
        " Stress at the bottom of flange = -144.4 MPa",
        " Stress at top L-bars           =  -79.4 MPa",
        " Shear connector spacing        =   3713 mm",
    };
    // The whole report must match byte for byte, including the banner, the unit texts and the CR
    // LF ends.
    EXPECT_EQ(r.report(), join_crlf(expected));
}

TEST(NegpropsMetric, RolledBeamSummaryPrintsTheInertiaWithAnExponent) {
    // This is a rolled beam in the metric build. The inertia line uses %6.3e, so 2500000000 mm^4
    // prints as 2.500e+009.
    const RunResult r =
        run_program(PROGRAM_negprops_m,
                    "beam\n1\n2000\n80\n1200\n40\n300\n16\n300\n16\n900\n25000\n2500000000\ny\n"
                    "100\n-800\n-200\n-600\n300\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = r.report_lines();
    const std::vector<std::string> expected = {
        "Structure type :    Rolled Beam",
        "",
        "Top L-bars:",
        " Area                              =   2000 mm^2",
        " Distance to the top of top flange =     80 mm",
        "",
        "Bottom L-bars:",
        " Area                              =   1200 mm^2",
        " Distance to the top of top flange =     40 mm",
        "",
        "Width of top cover plate           =    300 mm",
        "Thickness of top cover plate       =     16 mm",
        "Width of bottom cover plate        =    300 mm",
        "Thickness of bottom cover plate    =     16 mm",
        "Depth of beam                      =    900 mm",
        "Area of beam                       =  25000 mm^2",
        "Moment of inertia of beam          = 2.500e+009 mm^4",
        "",
    };
    // find_line gives the index of a line equal to the text, or -1 when there is none.
    const int start = suite_test::find_line(lines, "Structure type :    Rolled Beam");
    // A negative start would make the slice below invalid, so the test stops here.
    ASSERT_GE(start, 0);
    // This compares the input summary from the structure type down to the blank line after the
    // inertia; lengths and areas show as whole millimetres.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + start,
                                       lines.begin() + start + static_cast<int>(expected.size())),
              expected);
}

TEST(NegpropsDialogue, BeamQuestionIsAskedAgainUntilTheAnswerIsOneOrZero) {
    // A letter first (no earlier value to fall back on), then 2, then a letter
    // again, then 0.
    const RunResult r = run_program(PROGRAM_negprops,
                                    "d\nabc\n2\nx\n0\n0\n0\n0\n0\n1\n1\n1\n1\n0.5\n20\n"
                                    "y\n1\n1\n1\n1\n1\ny\n");
    ASSERT_EQ(r.status, 0) << r.console;
    // There is one prompt for each of "abc", "2", "x" and "0". Each rejected line is consumed
    // before the question is asked again, or "0" would not be read as the fourth answer.
    EXPECT_EQ(count_of(r.console, "Is this a beam(1=yes; 0=no) ? "), 4);
    // The last answer, 0, selects the plate girder.
    EXPECT_NE(r.report().find("Structure type :    Plate Girder\r\n"), std::string::npos);
}

// On a repeated first group the structure type keeps its earlier value, so
// an answer that is not a number ends the question at once and is not
// dropped: like any failed conversion it stays pending, every section prompt
// of the group fails on it in turn and keeps the value of the first pass, and
// the confirmation question discards it before reading its answer.
TEST(NegpropsDialogue, UnconvertibleBeamAnswerOnARepeatedGroupStaysPending) {
    const RunResult r =
        run_program(PROGRAM_negprops, std::string("First\n") + kBeamSection + "n\nSecond\nabc\n" +
                                          "y\n" + kBeamLoads + "y\n");
    ASSERT_EQ(r.status, 0) << r.console;
    // The beam question is asked once per pass: the pending "abc" does not make it repeat.
    EXPECT_EQ(count_of(r.console, "Is this a beam(1=yes; 0=no) ? "), 2);
    // In the second pass every section prompt and the confirmation print back to back with no
    // answer consumed, and the confirmation's y leads straight to the Zr prompt.
    const std::string second_pass =
        "Project Descriptions: Is this a beam(1=yes; 0=no) ? "
        "Area of top L-bars(in^2) : dist. from top-flange of beam to top L-bars(in) : "
        "Area of bottom L-bars(in^2) : dist. from top-flange of beam to bottom L-bars(in) : "
        "Top cover plate width(in) : Top cover plate thickness(in) : "
        "Bottom cover plate width(in) : Bottom cover plate thickness(in) : "
        "Beam depth(in) : Beam area(in^2) : Moment of inertia of beam(in^4) : "
        "Is data correct?(y/n) What is Zr(lbs) ? ";
    EXPECT_NE(r.console.find(second_pass), std::string::npos) << r.console;
    // The three confirmations are: no at the first group, yes at the second, yes at the loads.
    EXPECT_EQ(count_of(r.console, "Is data correct?(y/n) "), 3);
    const std::vector<std::string> lines = r.report_lines();
    ASSERT_GT(lines.size(), 30u);
    // Index 7 follows the seven banner lines. The description is the second pass's, while the
    // section values below are the first pass's.
    EXPECT_EQ(lines[7], "Project Descriptions: Second");
    EXPECT_GE(suite_test::find_line(lines, "Structure type :    Rolled Beam"), 0);
    // These figures survive from the first pass because every section read of the second pass
    // failed.
    EXPECT_GE(suite_test::find_line(lines, "depth of beam                      =  30.00 in"), 0);
    EXPECT_GE(suite_test::find_line(lines, "moment of inertia of beam          =   3000 in^4"), 0);
    EXPECT_GE(suite_test::find_line(lines, "shear cap. of one connector row(Zr)  =    15000 lbs"),
              0);
}

TEST(NegpropsDialogue, NoAtTheFirstGroupAsksTheDescriptionAgain) {
    // The first pass is a rolled beam under a long description; the second, a
    // plate girder under a shorter one, replaces it entirely.
    const RunResult r = run_program(
        PROGRAM_negprops,
        std::string("A much longer first description of the job\n") + kBeamSection +
            "n\nShort one\n0\n0\n0\n0\n0\n10\n1\n10\n1\n0.5\n40\ny\n" + kBeamLoads + "y\n");
    ASSERT_EQ(r.status, 0) << r.console;
    // There is one description prompt for each pass of the first group.
    EXPECT_EQ(count_of(r.console, "Project Descriptions: "), 2);
    const std::vector<std::string> lines = r.report_lines();
    // An exact match at index 7 shows that the shorter description left no tail of the longer one.
    EXPECT_EQ(suite_test::find_line(lines, "Project Descriptions: Short one"), 7);
    EXPECT_EQ(lines[8], "");
    EXPECT_GE(suite_test::find_line(lines, "Structure type :    Plate Girder"), 0);
    EXPECT_GE(suite_test::find_line(lines, "thickness of web               = 0.5000 in"), 0);
    EXPECT_GE(suite_test::find_line(lines, "depth of web                   =  40.00 in"), 0);
    // -1 means no rolled-beam line survives from the first pass.
    EXPECT_EQ(suite_test::find_line(lines, "depth of beam                      =  30.00 in"), -1);
}

TEST(NegpropsDialogue, OtherAnswersAskTheQuestionAloneAndNoRepeatsTheLoads) {
    // "x" and an empty line ask the question alone; "yes" counts as y with the
    // rest of its line dropped; n at the loads asks the five loads again.
    const RunResult r =
        run_program(PROGRAM_negprops, std::string("job\n") + kBeamSection + "x\n\nyes please\n" +
                                          "1\n2\n3\n4\n5\nn\n" + kBeamLoads + "Y\n");
    ASSERT_EQ(r.status, 0) << r.console;
    // Three confirmations come at the section (x, empty, yes please), then n and Y at the loads; a
    // capital Y is accepted.
    EXPECT_EQ(count_of(r.console, "Is data correct?(y/n) "), 5);
    // Beam depth is asked once, so no confirmation answer sends the section group back.
    EXPECT_EQ(count_of(r.console, "Beam depth(in) : "), 1);
    EXPECT_EQ(count_of(r.console, "What is Zr(lbs) ? "), 2);
    // The three section confirmations follow each other with nothing asked between them.
    EXPECT_NE(r.console.find("Moment of inertia of beam(in^4) : Is data correct?(y/n) "
                             "Is data correct?(y/n) Is data correct?(y/n) What is Zr(lbs) ? "),
              std::string::npos);
    const std::vector<std::string> lines = r.report_lines();
    EXPECT_GE(suite_test::find_line(lines, "shear cap. of one connector row(Zr)  =    15000 lbs"),
              0);
    // The spacing is the same as in the full English test, which shows the second load answers
    // replaced the 1 to 5 of the first.
    EXPECT_GE(suite_test::find_line(lines, " shear connector spacing         =    23.09   in"), 0);
}

TEST(NegpropsDialogue, DescriptionLongerThanItsFieldKeepsWhatFits) {
    // The line has 100 characters, more than the 64-byte description field holds.
    const std::string long_line(100, 'W');
    const RunResult r =
        run_program(PROGRAM_negprops, long_line + "\n" + kBeamSection + "y\n" + kBeamLoads + "y\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = r.report_lines();
    // The 64-byte field keeps 62 characters, the line end and the terminator.
    EXPECT_EQ(lines[7], "Project Descriptions: " + std::string(62, 'W'));
    // The 38 characters beyond the field are not taken as answers: the next report line is blank
    // and the beam inertia below still reads 3000.
    EXPECT_EQ(lines[8], "");
    EXPECT_GE(suite_test::find_line(lines, "moment of inertia of beam          =   3000 in^4"), 0);
}

// These are the same answers as the metric girder test, each ended with CR LF.
TEST(NegpropsDialogue, ScriptWithCrLfLineEndsReadsAsTyped) {
    const RunResult r = run_program(
        PROGRAM_negprops_m,
        "Metric girder\r\n0\r\n1500\r\n100\r\n1000\r\n50\r\n400\r\n20\r\n450\r\n25\r\n12\r\n"
        "1500\r\ny\r\n120\r\n-1500\r\n-300\r\n-1200\r\n250\r\ny\r\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> lines = r.report_lines();
    // The description is at index 8 in the metric report, whose banner has one line more, and the
    // CR does not reach it.
    EXPECT_EQ(lines[8], "Project Descriptions: Metric girder");
    // The last line matches the LF run, so every number was read past its CR.
    EXPECT_EQ(lines.back(), " Shear connector spacing        =   3713 mm");
}

TEST(NegpropsDialogue, EndedInputStopsTheProgramWithoutAReport) {
    // Each script stops at a different point: before the description, before the beam question,
    // after an out-of-range beam answer, before the section confirmation, after a confirmation
    // answer that is neither y nor n, in the middle of the loads, and before the last
    // confirmation.
    const std::vector<std::string> scripts = {
        "",
        "only a description\n",
        "job\n3\n",
        std::string("job\n") + kBeamSection,
        std::string("job\n") + kBeamSection + "x\n",
        std::string("job\n") + kBeamSection + "y\n15000\n-500\n",
        std::string("job\n") + kBeamSection + "y\n" + kBeamLoads,
    };
    for (const std::string& script : scripts) {
        const RunResult r = run_program(PROGRAM_negprops, script, "", 10);
        // The program must end by itself instead of waiting for input that never comes.
        EXPECT_FALSE(r.timed_out) << script;
        // Each cut-off script must give status 1 and the End of input message, with no report file
        // written.
        EXPECT_EQ(r.status, 1) << script;
        EXPECT_FALSE(r.has_report()) << script;
        EXPECT_NE(r.console.find("End of input"), std::string::npos) << script;
    }
}

// A user whose desktop is set to German runs both builds: the console and the report are byte
// for byte those of the same run in the C locale, the figures typed with a point read as typed.
TEST(NegpropsLocale, AGermanDesktopChangesNoByteOfTheConsoleOrTheReport) {
    std::string why;
    // This gives the name of an installed locale that writes decimals with a comma, or an empty
    // string with the reason in why.
    const std::string german = suite_test::comma_locale("de_DE.UTF-8", &why);
    // The test is skipped rather than failed where no such locale is installed.
    if (german.empty()) GTEST_SKIP() << why;
    struct Run {
        const char* program;
        std::string input;
        const char* typed_line;  // a line of the report that shows a figure typed with a point
    };
    // There is one run per build. Each types a figure with a decimal point that must still read as
    // typed under the German locale.
    const Run runs[] = {
        {PROGRAM_negprops,
         std::string("Bridge 12 over Elm Creek\n") + kBeamSection + "y\n" + kBeamLoads + "y\n",
         "thickness of top cover plate       = 0.5000 in"},
        {PROGRAM_negprops_m,
         "Metric girder\n0\n1500\n100\n1000\n50\n400\n20\n450\n25\n12.5\n1500\ny\n120\n"
         "-1500\n-300\n-1200\n250\ny\n",
         // 12.5 mm, an exact half, shown without decimals
         "Thickness of web               =     13 mm"},
    };
    // Both variables are set so the program starts under the locale. They are then removed, even
    // if they were set before the test, so later runs start without them.
    auto run_in = [](const std::string& locale, const Run& run) {
        setenv("LC_ALL", locale.c_str(), 1);
        setenv("LANG", locale.c_str(), 1);
        const suite_test::RunResult r = run_program(run.program, run.input);
        unsetenv("LC_ALL");
        unsetenv("LANG");
        return r;
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.program);
        // The C locale run is the reference that each German run must match.
        const RunResult c = run_in("C", run);
        const RunResult de = run_in(german, run);
        ASSERT_EQ(c.status, 0) << c.console;
        ASSERT_EQ(de.status, 0) << de.console;
        EXPECT_EQ(de.console, c.console);
        EXPECT_EQ(de.report(), c.report());
        // The figure typed with a point must reach the report as the C locale reads it.
        EXPECT_GE(suite_test::find_line(de.report_lines(), run.typed_line), 0);
    }
}

}  // namespace
