// What every console program must survive, tried through the real executables
// of all ten programs in both builds: descriptors closed at start, a report on
// a full disk or one that cannot be opened at all, a console reader that goes
// away, lines of 300 MB, counts in the billions, and curvegeom's angle at the
// top of the range of int. Each program runs a short script that completes
// its dialogue; its report from an ordinary run is the yardstick.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::count_of;
using suite_test::run_program;
using suite_test::RunOptions;
using suite_test::RunResult;

struct Program {
    const char* name;
    const char* path;
    std::string script;               // a whole dialogue that ends in a report
    bool opens_report_first = false;  // the report is opened before the dialogue
};

std::ostream& operator<<(std::ostream& os, const Program& p) {
    return os << p.name;
}

const std::string kClgrade =
    "D\nn\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\n1\ny\n"
    "y\n1200\n1800\n100\nn\n0\n";
const std::string kClgradeMetric =
    "D\nn\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\ny\n"
    "y\n1200\n1800\n100\nn\n0\n";
const std::string kTriangle = "D\n0\n1\n3\n4\n5\ny\n";
const std::string kCurveskewGroupA =
    "D\n1\n1\n-0.02\n-0.03\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\ny\n";
const std::string kCurveskew = kCurveskewGroupA + "1000\n1\n980\n1\n1200\n1300\n30\n-15\ny\n";
const std::string kNegprops =
    "D\n1\n6\n4\n4\n2\n10\n0.5\n12\n1\n30\n20\n3000\ny\n15000\n-500\n-100\n-800\n40\ny\n";
const std::string kGirderprops =
    "D\n8\n96\n8\n2\ny\n10\n0.5\n12\n0.75\n0.615\n24.1\n24.7\n2370\ny\ny\n200\n50\n300\ny\n30\n8\n"
    "40\n3\ny\n";
const std::string kSkewlinesGroupA = "D\n-0.02\n-0.03\n1000\n100\n1500\n110\n200\n2000\n105\ny\n";
const std::string kSkewlines = kSkewlinesGroupA + "1\n10\n3\n1\n1000\n30\n1100\n30\ny\n";

const std::string kPierload = "Bridge 7\n0\n4\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n12\ny\n";
const std::string kPierloadMetric =
    "Bridge 7\n0\n4\n2400\ny\n0\n1\n30\n30\n1.3\n0\ny\n1\n1\n3600\ny\n";
const std::string kSplice =
    "Girder splice G1\n8\n4000\n27\n12\n1\n100\n8.5\n1\ny\n0\n16\n1\n18\n1.5\n0.5\n60\ny\n"
    "6000\n1500\n5000\n-2000\ny\n0.875\n2\n3\n4\n15\n3\n150\n0.4375\ny\n0.875\n16\n0.5\n7\n"
    "0.5\ny\n4\n0\ny\n0.875\n18\n0.625\n8\n0.625\ny\n4\n1\n3\n3\ny\n";
const std::string kSpliceMetric =
    "Metric girder M1\n2400\n28\n165\n83\n150\n1\n30000\n215\n25\ny\n0\n400\n25\n450\n40\n12\n"
    "1500\ny\n2000\n500\n1800\n-700\ny\n22\n2\n75\n100\n18\n75\n600\n10\ny\n22\n400\n12\n180\n"
    "12\ny\n4\n0\ny\n22\n450\n16\n200\n16\ny\n4\n1\n75\n75\ny\n";
const std::string kBearstiff =
    "W30 over Route 9\n2\n1\n0.5\n30\n10\n36000\n170000\n0.75\n7.5\n12000\ny\n";
const std::string kBearstiffMetric = "Girder G8\n1\n2\n10\n1200\n300\n345\n1400\n100\ny\n";
const std::string kWebstiff = "Test\n1\n58\n0.4375\n16\n50\n50\n220\n2\ny\n140\n1\ny\n";
const std::string kWebstiffMetric = "Test\n1\n1500\n9\n400\n345\n250\n1200\n2\ny\n1200\n1\ny\n";

const Program kPrograms[] = {
    {"clgrade", PROGRAM_clgrade, kClgrade},
    {"clgrade_m", PROGRAM_clgrade_m, kClgradeMetric},
    {"curvegeom", PROGRAM_curvegeom, kTriangle, true},
    {"curvegeom_m", PROGRAM_curvegeom_m, kTriangle},
    {"curveskew", PROGRAM_curveskew, kCurveskew},
    {"curveskew_m", PROGRAM_curveskew_m, kCurveskew},
    {"skewlines", PROGRAM_skewlines, kSkewlines},
    {"skewlines_m", PROGRAM_skewlines_m, kSkewlines},
    {"negprops", PROGRAM_negprops, kNegprops},
    {"negprops_m", PROGRAM_negprops_m, kNegprops},
    {"girderprops", PROGRAM_girderprops, kGirderprops},
    {"girderprops_m", PROGRAM_girderprops_m, kGirderprops},
    {"pierload", PROGRAM_pierload, kPierload},
    {"pierload_m", PROGRAM_pierload_m, kPierloadMetric},
    {"splice", PROGRAM_splice, kSplice},
    {"splice_m", PROGRAM_splice_m, kSpliceMetric},
    {"bearstiff", PROGRAM_bearstiff, kBearstiff},
    {"bearstiff_m", PROGRAM_bearstiff_m, kBearstiffMetric},
    {"webstiff", PROGRAM_webstiff, kWebstiff},
    {"webstiff_m", PROGRAM_webstiff_m, kWebstiffMetric},
};

// An ordinary run's result, once per program.
const RunResult& ordinary_run(const Program& p) {
    static std::map<std::string, RunResult> runs;
    auto it = runs.find(p.name);
    if (it == runs.end()) {
        it = runs.emplace(p.name, run_program(p.path, p.script)).first;
    }
    return it->second;
}

std::string ending(const std::string& s, std::size_t n) {
    return s.size() < n ? s : s.substr(s.size() - n);
}

class EveryProgram : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        const RunResult& r = ordinary_run(GetParam());
        ASSERT_EQ(r.status, 0) << r.ended_how() << "\n" << r.console;
        ASSERT_GT(r.report_lines().size(), 20u);
    }
};

// A report on a full disk: the reason on the console and status 2, not a
// silent success.
TEST_P(EveryProgram, ReportOnAFullDiskEndsWithTheReasonAndStatusTwo) {
    const Program& p = GetParam();
    const std::string folder = suite_test::make_scratch_folder();
    ASSERT_EQ(symlink("/dev/full", (folder + "/result.out").c_str()), 0);
    const RunResult r = run_program(p.path, p.script, folder);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    const std::string message =
        "\nERROR: \"result.out\" cannot be written: "
        "No space left on device\n";
    EXPECT_EQ(ending(r.console, message.size()), message);
}

// A report that cannot be opened is found out before the first question:
// nothing is printed but the reason, nothing typed is lost.
TEST_P(EveryProgram, ReportThatCannotBeOpenedIsToldBeforeTheFirstQuestion) {
    const Program& p = GetParam();
    struct Case {
        const char* what;
        const char* reason;
    };
    for (const Case& c : {Case{"a folder", "Is a directory"},
                          Case{"a link into a missing folder", "No such file or directory"}}) {
        const std::string folder = suite_test::make_scratch_folder();
        const std::string report = folder + "/result.out";
        if (std::string(c.what) == "a folder") {
            ASSERT_EQ(mkdir(report.c_str(), 0755), 0);
        } else {
            ASSERT_EQ(symlink((folder + "/missing/result.out").c_str(), report.c_str()), 0);
        }
        const RunResult r = run_program(p.path, p.script, folder);
        EXPECT_EQ(r.status, 2) << c.what << ": " << r.ended_how();
        EXPECT_EQ(r.console, std::string("\nERROR: \"result.out\" cannot be opened for writing: ") +
                                 c.reason + "\n")
            << c.what;
    }
}

// The check at start neither creates nor truncates "result.out": input that
// ends at once leaves an earlier report as it was, and makes none where there
// was none (except where the program opens its report before the dialogue).
TEST_P(EveryProgram, CheckAtStartNeitherCreatesNorTruncatesTheReport) {
    const Program& p = GetParam();
    const std::string earlier = "an earlier report\r\n";
    const std::string folder = suite_test::make_scratch_folder();
    suite_test::write_file(folder + "/result.out", earlier);
    const RunResult kept = run_program(p.path, "", folder);
    EXPECT_EQ(kept.status, 1) << kept.ended_how();
    EXPECT_EQ(kept.report(), p.opens_report_first ? "" : earlier);

    const RunResult none = run_program(p.path, "");
    EXPECT_EQ(none.status, 1) << none.ended_how();
    EXPECT_EQ(none.has_report(), p.opens_report_first);
}

// Standard input, output or error closed when the program starts: they are
// opened on /dev/null, so the report stays the report. Without input the run
// ends as input that ended does.
TEST_P(EveryProgram, ClosedStandardDescriptorsLeaveTheReportAsItIs) {
    const Program& p = GetParam();
    const RunResult& ordinary = ordinary_run(p);
    struct Case {
        std::vector<int> closed;
        int status;
    };
    for (const Case& c :
         {Case{{1}, 0}, Case{{2}, 0}, Case{{1, 2}, 0}, Case{{0}, 1}, Case{{0, 1, 2}, 1}}) {
        RunOptions options;
        options.closed_descriptors = c.closed;
        const RunResult r = run_program(p.path, p.script, options);
        std::string closed;
        for (int fd : c.closed) {
            closed += std::to_string(fd) + " ";
        }
        EXPECT_EQ(r.status, c.status) << "closed " << closed << r.ended_how();
        if (c.status == 0) {
            EXPECT_EQ(r.report(), ordinary.report()) << "closed " << closed;
        } else {
            EXPECT_EQ(r.has_report(), p.opens_report_first) << "closed " << closed;
        }
        if (c.closed == std::vector<int>{2}) {
            EXPECT_EQ(r.console, ordinary.console);
        }
        if (c.closed == std::vector<int>{0}) {
            const std::string stop = "\n\nEnd of input: the program stops.\n";
            EXPECT_EQ(ending(r.console, stop.size()), stop);
        }
    }
}

// The console's reader goes away after 10 bytes (| head -c 10): the program
// goes on and writes its whole report.
TEST_P(EveryProgram, ConsoleReaderThatGoesAwayDoesNotStopTheReport) {
    const Program& p = GetParam();
    RunOptions options;
    options.console_limit = 10;
    const RunResult r = run_program(p.path, p.script, options);
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_EQ(r.console, ordinary_run(p).console.substr(0, 10));
    EXPECT_EQ(r.report(), ordinary_run(p).report());
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return std::string(info.param.name);
                         });

// Lines of 300 MB, read with bounded memory: the description keeps what its
// field takes, an answer its first character, a number converts whole.
struct LongLineCase {
    const char* name;
    std::string before;  // the script up to the long run of `filler`
    std::size_t bytes;   // its length
    char filler;
    std::string after;        // and after it
    std::string description;  // the description line the report shows
};

std::ostream& operator<<(std::ostream& os, const LongLineCase& c) {
    return os << c.name;
}

class LongLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLine, IsReadWithBoundedMemory) {
    const LongLineCase& c = GetParam();
    RunOptions options;
    options.filler_bytes = c.bytes;
    options.filler = c.filler;
    options.filler_at = c.before.size();
    options.memory_limit = 256u << 20;
    options.seconds = 60;
    const RunResult r = run_program(PROGRAM_skewlines, c.before + c.after, options);
    ASSERT_EQ(r.status, 0) << r.ended_how();
    EXPECT_LT(r.max_rss_kb, 150 * 1024);
    // The report is the ordinary one, but for the description line.
    std::vector<std::string> expected = run_program(PROGRAM_skewlines, kSkewlines).report_lines();
    ASSERT_GT(expected.size(), 8u);
    expected[7] = "Descriptions: " + c.description;
    EXPECT_EQ(r.report_lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongLine,
    ::testing::Values(
        // 78 characters and the line end fill the English field of 80.
        LongLineCase{"Description", "", 300u << 20, 'x', kSkewlines, std::string(78, 'x')},
        // "y" and 300 MB more: the answer is y, the rest of the line dropped.
        LongLineCase{"Answer", kSkewlinesGroupA + "1\n10\n3\n1\n1000\n30\n1100\n30\ny", 300u << 20,
                     'z', "\n", "D"},
        // 300 MB of zeros before the 1 of "Number of lines": one line.
        LongLineCase{"Number", kSkewlinesGroupA, 300u << 20, '0',
                     kSkewlines.substr(kSkewlinesGroupA.size()), "D"},
        // Lines are read 64 KiB at a time: after 65533 blanks the left cross
        // slope -2e-2 has its "e" last in the first piece, "-2" in the next.
        LongLineCase{"NumberAcrossPieces", "D\n", 65533, ' ', "-2e-2" + kSkewlines.substr(7), "D"}),
    [](const ::testing::TestParamInfo<LongLineCase>& info) {
        return std::string(info.param.name);
    });

// A count of 2147483647 with a non-number pending: every prompt for an entry
// beyond the table would convert nothing for ever. The run ends at once with
// the count's own message through the program's error exit.
struct CountCase {
    const char* name;
    const char* path;
    std::string input;
    std::string tail;    // the end of the console
    std::string prompt;  // the entry prompt
    int prompts;         // how often it was printed
    bool empty_report;   // the run leaves an empty report
};

std::ostream& operator<<(std::ostream& os, const CountCase& c) {
    return os << c.name;
}

class CountOfBillions : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountOfBillions, EndsWithTheCountsMessage) {
    const CountCase& c = GetParam();
    const RunResult r = run_program(c.path, c.input, "", 20);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_LT(r.console.size(), 20000u);
    EXPECT_EQ(ending(r.console, c.tail.size()), c.tail);
    EXPECT_EQ(count_of(r.console, c.prompt), c.prompts);
    EXPECT_EQ(r.has_report(), c.empty_report);
    EXPECT_EQ(r.report(), "");
}

const std::string kStandardExit = "\n\n\n\n\nPress Enter key to exit ... ";
const std::string kLines = "2147483647\nnot a number\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CountOfBillions,
    ::testing::Values(
        CountCase{"SkewlinesLines", PROGRAM_skewlines, kSkewlinesGroupA + kLines,
                  "ERROR: Number of line is out of range: 0-20 " + kStandardExit, "Offset(ft)", 21,
                  true},
        CountCase{"SkewlinesMetricLines", PROGRAM_skewlines_m, kSkewlinesGroupA + kLines,
                  "ERROR: Number of line is out of range: 0-20 " + kStandardExit, "Offset(m)", 21,
                  true},
        CountCase{"SkewlinesSpans", PROGRAM_skewlines, kSkewlinesGroupA + "0\n3\n" + kLines,
                  "ERROR: Number of span is out of range: 1-20 " + kStandardExit,
                  "Station beginning of span", 21, true},
        CountCase{"SkewlinesMetricSpans", PROGRAM_skewlines_m, kSkewlinesGroupA + "0\n3\n" + kLines,
                  "ERROR: Number of span is out of range: 1-20 " + kStandardExit,
                  "Skew angle at end of span", 21, true},
        CountCase{"CurveskewArcs", PROGRAM_curveskew, kCurveskewGroupA + "1000\n" + kLines,
                  "ERROR: Number of concentric arc is larger than the allowed(20)!" + kStandardExit,
                  "Radius", 0, false},
        CountCase{"CurveskewSpans", PROGRAM_curveskew_m, kCurveskewGroupA + "1000\n0\n" + kLines,
                  "ERROR: Number of spans is larger than the allowed(21)!" + kStandardExit,
                  "Station beginning of span", 0, false},
        CountCase{"CurvegeomRadii", PROGRAM_curvegeom_m,
                  "D\n1\n0\n1000\n1100\n0\n500\n0\n0\ny\n" + kLines,
                  "INPUT ERROR:  number of radii is more than 20."
                  "\n\n\n\n\nPress 'Enter' key to exit the program... ",
                  "Radius in m", 0, true}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// An angle at the top of the range of int: B typed as 2147483647-59-60 is
// 2147483648 degrees, whose minutes carry into degrees that int cannot hold.
// The degrees stay at the largest int, as the frame's guarded conversion
// holds them; A = 180 - B - C = -2147483468 degrees. Side b = a sin B / sin A
// is 10 (A and B differ by a whole number of half turns, within rounding), and
// side c = b sin C / sin B is 0.
TEST(CurvegeomAngle, CarryAtTheTopOfTheRangeOfIntStaysDefined) {
    const std::string input = "D\n0\n3\n2147483647,59,60\n10\n0,0,0\ny\n";
    struct Case {
        const char* path;
        std::vector<std::string> lines;
    };
    for (const Case& c :
         {Case{PROGRAM_curvegeom,
               {"\t\t/      \\           side b =  10.000",
                "\t       /        \\          side c =   0.000",
                " \t    /              \\       angle A =-2147483468- 0- 0(or -2147483468.0000 "
                "dgree)",
                "\t   /                \\      angle B =2147483647- 0- 0(or 2147483648.0000 dgree)",
                "\t  /                  \\     angle C =  0- 0- 0(or   0.0000 dgree)"}},
          Case{PROGRAM_curvegeom_m,
               {"\t\t/      \\           Side b =  10.000",
                "\t       /        \\          Side c =   0.000",
                " \t    /              \\       Angle A =-2147483468- 0- 0(or -2147483468.0000 "
                "degree)",
                "\t   /                \\      Angle B =2147483647- 0- 0(or 2147483648.0000 "
                "degree)",
                "\t  /                  \\     Angle C =  0- 0- 0(or   0.0000 degree)"}}}) {
        const RunResult r = run_program(c.path, input);
        EXPECT_EQ(r.status, 0) << c.path << ": " << r.ended_how();
        const std::vector<std::string> lines = r.report_lines();
        int from = 0;
        for (const std::string& line : c.lines) {
            const int at = suite_test::find_line(lines, line, from);
            EXPECT_GE(at, 0) << c.path << " misses [" << line << "] in\n" << r.report();
            from = at < 0 ? from : at + 1;
        }
    }
}

}  // namespace
