// What every console program must survive, tried through the real executables
// of all ten programs in both builds: descriptors closed at start; a link, a
// pipe or a folder where the report goes; a file-size limit; a folder that
// takes no new files; a report that cannot replace the earlier one; a run
// killed or hung up in its dialogue or at an error exit's wait; a console
// reader that goes away; lines of 300 MB; counts in the billions; and
// curvegeom's angle at the top of the range of int. Each program runs a short
// script that completes its dialogue; its report from an ordinary run is the
// yardstick.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using suite_test::count_of;
using suite_test::read_file;
using suite_test::run_program;
using suite_test::RunOptions;
using suite_test::RunResult;
using suite_test::write_file;

// A question of the dialogue, reached by the input before it.
struct Question {
    std::string input;   // the answers before the question
    std::string prompt;  // text of its prompt
};

struct Program {
    const char* name;
    const char* path;
    std::string script;               // a whole dialogue that ends in a report
    bool opens_report_first = false;  // the report is opened before the dialogue
    Question later_question = {};     // one after the first, where the report is already open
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
    {"curvegeom", PROGRAM_curvegeom, kTriangle, true, {"D\n0\n1\n3\n4\n5\n", "Is data correct"}},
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

const std::string kEarlier = "an earlier report\r\n";
const std::vector<std::string> kOnlyTheReport = {"result.out"};

// A scratch folder for one run, removed (made writable first) at the end.
class ScratchFolder {
public:
    ScratchFolder() : path_(suite_test::make_scratch_folder()) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string report() const { return path_ + "/result.out"; }
    void hold_earlier_report() const { write_file(report(), kEarlier); }

private:
    std::string path_;
};

RunOptions in_folder(const ScratchFolder& folder) {
    RunOptions options;
    options.folder = folder.path();
    return options;
}

// The temporary file a run writes its report to: "result.out.tmp-" and six
// letters or digits.
bool is_temporary_name(const std::string& name) {
    const std::string prefix = "result.out.tmp-";
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The names a run left beside "result.out".
std::vector<std::string> leftovers(const RunResult& r) {
    std::vector<std::string> names;
    for (const std::string& name : r.files) {
        if (name != "result.out") {
            names.push_back(name);
        }
    }
    return names;
}

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

class EveryProgram : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        const RunResult& r = ordinary_run(GetParam());
        ASSERT_EQ(r.status, 0) << r.ended_how() << "\n" << r.console;
        ASSERT_GT(r.report_lines().size(), 20u);
    }
};

// Every ordinary run leaves its report and nothing else, with the mode a new
// file gets (read-write as the umask allows).
TEST_P(EveryProgram, OrdinaryRunLeavesOnlyItsReport) {
    const Program& p = GetParam();
    EXPECT_EQ(ordinary_run(p).files, kOnlyTheReport);
    ScratchFolder folder;
    const RunResult r = run_program(p.path, p.script, in_folder(folder));
    struct stat st;
    ASSERT_EQ(lstat(folder.report().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~current_umask());
}

// Whatever stands at the name "result.out" is replaced by the report, never
// opened or written through: a link (the file behind it stays as it was), a
// link that points nowhere or to a full disk, a pipe without a reader (the run
// does not wait for one).
TEST_P(EveryProgram, WhatStandsAtTheReportsNameIsReplacedNotWrittenThrough) {
    const Program& p = GetParam();
    const RunResult& ordinary = ordinary_run(p);
    enum Kind {
        LinkToAFile,
        DanglingLink,
        LinkToAFullDisk,
        PipeWithoutAReader
    };
    for (const Kind kind : {LinkToAFile, DanglingLink, LinkToAFullDisk, PipeWithoutAReader}) {
        SCOPED_TRACE(kind);
        ScratchFolder folder;
        const std::string report = folder.report();
        switch (kind) {
        case LinkToAFile:
            write_file(folder.path() + "/other", kEarlier);
            ASSERT_EQ(symlink("other", report.c_str()), 0);
            break;
        case DanglingLink:
            ASSERT_EQ(symlink((folder.path() + "/missing/result.out").c_str(), report.c_str()), 0);
            break;
        case LinkToAFullDisk:
            ASSERT_EQ(symlink("/dev/full", report.c_str()), 0);
            break;
        case PipeWithoutAReader:
            ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
            break;
        }
        const RunResult r = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(r.status, 0) << r.ended_how();
        EXPECT_EQ(r.console, ordinary.console);
        struct stat st;
        ASSERT_EQ(lstat(report.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << std::oct << st.st_mode;
        EXPECT_EQ(r.report(), ordinary.report());
        if (kind == LinkToAFile) {
            EXPECT_EQ(read_file(folder.path() + "/other"), kEarlier);
            EXPECT_EQ(r.files, (std::vector<std::string>{"other", "result.out"}));
        } else {
            EXPECT_EQ(r.files, kOnlyTheReport);
        }
    }
}

// A file-size limit (ulimit -f 1) makes a report write fail: the reason on the
// console and status 2, not a silent end; the earlier report stays.
TEST_P(EveryProgram, FileSizeLimitIsAFailedWriteThatKeepsTheEarlierReport) {
    const Program& p = GetParam();
    const RunResult& ordinary = ordinary_run(p);
    RunOptions options;
    // 1 KiB as `ulimit -f 1` sets it, less where the report is shorter.
    options.file_size_limit = std::min<std::size_t>(1024, ordinary.report().size() / 2);
    ScratchFolder folder;
    folder.hold_earlier_report();
    options.folder = folder.path();
    const RunResult r = run_program(p.path, p.script, options);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    EXPECT_EQ(r.console,
              ordinary.console + "\nERROR: \"result.out\" cannot be written: File too large\n");
    EXPECT_EQ(r.report(), kEarlier);
    EXPECT_EQ(r.files, kOnlyTheReport);
}

// A report that could not be put in place is found out before the first
// question: nothing is printed but the reason, nothing typed is lost. A folder
// named "result.out" cannot be replaced; a folder that takes no new files
// (run as a user other than root, for whom permissions hold) keeps the
// earlier report.
TEST_P(EveryProgram, ReportThatCannotBePutInPlaceIsToldBeforeTheFirstQuestion) {
    const Program& p = GetParam();
    {
        ScratchFolder folder;
        ASSERT_EQ(mkdir(folder.report().c_str(), 0755), 0);
        const RunResult r = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(r.status, 2) << r.ended_how();
        EXPECT_EQ(r.console,
                  "\nERROR: \"result.out\" cannot be opened for writing: Is a directory\n");
        EXPECT_EQ(r.files, kOnlyTheReport);
    }
    {
        ScratchFolder folder;
        folder.hold_earlier_report();
        ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
        RunOptions options = in_folder(folder);
        options.unprivileged = true;
        const RunResult r = run_program(p.path, p.script, options);
        EXPECT_EQ(r.status, 2) << r.ended_how();
        EXPECT_EQ(r.console,
                  "\nERROR: \"result.out\" cannot be opened for writing: Permission denied\n");
        EXPECT_EQ(r.report(), kEarlier);
        EXPECT_EQ(r.files, kOnlyTheReport);
    }
}

// A report that cannot replace what stands at "result.out" when the run ends
// is reported with the reason and status 2; the temporary file is removed and
// the earlier "result.out" stays. Here a folder is put in its place while the
// first question waits.
TEST_P(EveryProgram, ReportThatCannotReplaceAFolderKeepsIt) {
    const Program& p = GetParam();
    ScratchFolder folder;
    folder.hold_earlier_report();
    const std::string report = folder.report();
    RunOptions options = in_folder(folder);
    options.cue.prompt = "Description";
    options.cue.action = [&report]() {
        ASSERT_EQ(unlink(report.c_str()), 0);
        ASSERT_EQ(mkdir(report.c_str(), 0755), 0);
        write_file(report + "/kept", kEarlier);
    };
    options.cue.input = p.script;
    const RunResult r = run_program(p.path, "", options);
    EXPECT_TRUE(r.cue_reached);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    EXPECT_EQ(r.console, ordinary_run(p).console +
                             "\nERROR: \"result.out\" cannot be replaced: Is a directory\n");
    EXPECT_EQ(r.files, kOnlyTheReport);
    EXPECT_EQ(read_file(report + "/kept"), kEarlier);
}

// An earlier report that the user may not replace: root's file in a shared
// sticky folder, the run made by another user. The rename is refused at the
// end; the reason, status 2, and root's report stays.
TEST_P(EveryProgram, ReportThatTheUserMayNotReplaceStays) {
    if (!suite_test::running_as_root()) {
        GTEST_SKIP() << "needs root to give the earlier report an owner other than the run's";
    }
    const Program& p = GetParam();
    ScratchFolder folder;
    folder.hold_earlier_report();
    ASSERT_EQ(chmod(folder.path().c_str(), 01777), 0);
    RunOptions options = in_folder(folder);
    options.unprivileged = true;
    const RunResult r = run_program(p.path, p.script, options);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    EXPECT_EQ(r.console,
              ordinary_run(p).console +
                  "\nERROR: \"result.out\" cannot be replaced: Operation not permitted\n");
    EXPECT_EQ(r.report(), kEarlier);
    EXPECT_EQ(r.files, kOnlyTheReport);
}

// A run that ends in its dialogue (input that ends, the console hung up,
// Ctrl-C, kill, kill -9) leaves the earlier report as it was and makes none
// where there was none. Only kill -9 can leave the temporary file of a report
// already open, recognisable by its name; a later run neither minds nor
// touches it.
TEST_P(EveryProgram, RunEndedInTheDialogueKeepsTheEarlierReport) {
    const Program& p = GetParam();
    std::vector<Question> questions = {{"", "Description"}};
    if (!p.later_question.prompt.empty()) {
        questions.push_back(p.later_question);
    }
    for (const Question& q : questions) {
        for (const int sig : {0, SIGHUP, SIGINT, SIGTERM, SIGKILL}) {
            SCOPED_TRACE(q.prompt + (sig ? std::string(" ") + strsignal(sig) : " input ends"));
            ScratchFolder folder;
            folder.hold_earlier_report();
            RunOptions options = in_folder(folder);
            if (sig != 0) {
                options.cue.prompt = q.prompt;
                options.cue.signal = sig;
            }
            const RunResult r = run_program(p.path, q.input, options);
            if (sig != 0) {
                EXPECT_TRUE(r.cue_reached);
                EXPECT_EQ(r.signal, sig) << r.ended_how();
            } else {
                EXPECT_EQ(r.status, 1) << r.ended_how();
            }
            EXPECT_EQ(r.report(), kEarlier);
            const std::vector<std::string> left = leftovers(r);
            if (sig == SIGKILL && p.opens_report_first) {
                ASSERT_EQ(left.size(), 1u);
                EXPECT_TRUE(is_temporary_name(left[0])) << left[0];
                const std::string leftover = read_file(folder.path() + "/" + left[0]);
                const RunResult next = run_program(p.path, p.script, in_folder(folder));
                EXPECT_EQ(next.status, 0) << next.ended_how();
                EXPECT_EQ(next.report(), ordinary_run(p).report());
                EXPECT_EQ(next.files, (std::vector<std::string>{"result.out", left[0]}));
                EXPECT_EQ(read_file(folder.path() + "/" + left[0]), leftover);
            } else {
                EXPECT_EQ(left, std::vector<std::string>{});
            }
        }
    }
    const RunResult none = run_program(p.path, "");
    EXPECT_EQ(none.status, 1) << none.ended_how();
    EXPECT_EQ(none.files, std::vector<std::string>{});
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
            EXPECT_FALSE(r.has_report()) << "closed " << closed;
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

// An error exit puts the report, as far as the program says it is left, in
// place before it waits for Enter: a console that is closed at the wait
// (SIGHUP) leaves the same "result.out" as pressing Enter there. Every kind of
// error exit of every program, over an earlier report.
enum class Leaves {
    EarlierReport,  // no new report
    Exactly,        // this report (an empty one, a warning block alone)
    EndingWith,     // the report as far as written, ending with this
};

struct ErrorExitCase {
    const char* name;
    const char* path;
    std::string script;  // the dialogue up to the error, whose exit then waits for Enter
    Leaves leaves;
    std::string report = "";
};

std::ostream& operator<<(std::ostream& os, const ErrorExitCase& c) {
    return os << c.name;
}

class ErrorExits : public ::testing::TestWithParam<ErrorExitCase> {};

TEST_P(ErrorExits, HangupAtTheWaitLeavesTheReportThatEnterWould) {
    const ErrorExitCase& c = GetParam();
    ScratchFolder entered_folder;
    entered_folder.hold_earlier_report();
    const RunResult entered = run_program(c.path, c.script, in_folder(entered_folder));
    ASSERT_EQ(entered.status, 0) << entered.ended_how() << "\n" << entered.console;
    EXPECT_EQ(entered.files, kOnlyTheReport);

    ScratchFolder folder;
    folder.hold_earlier_report();
    RunOptions options = in_folder(folder);
    options.cue.prompt = "key to exit";
    options.cue.signal = SIGHUP;
    const RunResult hung = run_program(c.path, c.script, options);
    EXPECT_TRUE(hung.cue_reached);
    EXPECT_EQ(hung.signal, SIGHUP) << hung.ended_how();
    EXPECT_EQ(hung.console, entered.console);
    EXPECT_EQ(hung.report(), entered.report());
    EXPECT_EQ(hung.files, kOnlyTheReport);
    switch (c.leaves) {
    case Leaves::EarlierReport:
        EXPECT_EQ(hung.report(), kEarlier);
        break;
    case Leaves::Exactly:
        EXPECT_TRUE(hung.has_report());
        EXPECT_EQ(hung.report(), c.report);
        break;
    case Leaves::EndingWith:
        EXPECT_GT(hung.report().size(), c.report.size() + 100);
        EXPECT_EQ(ending(hung.report(), c.report.size()), c.report);
        break;
    }
}

// A report that the error exit cannot write (a file-size limit below its
// size) is told before the exit text, which still waits for Enter; the run
// then ends with status 2 and the earlier report stays.
TEST_P(ErrorExits, ReportThatCannotBeWrittenIsToldBeforeTheWait) {
    const ErrorExitCase& c = GetParam();
    const RunResult entered = run_program(c.path, c.script);
    if (entered.report().empty()) {
        return;  // nothing to write
    }
    ScratchFolder folder;
    folder.hold_earlier_report();
    RunOptions options = in_folder(folder);
    options.file_size_limit = entered.report().size() - 1;
    const RunResult r = run_program(c.path, c.script, options);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    const std::string failure = "\nERROR: \"result.out\" cannot be written: File too large\n";
    const std::size_t at = r.console.find(failure);
    ASSERT_NE(at, std::string::npos) << r.console;
    EXPECT_EQ(r.console.substr(0, at) + r.console.substr(at + failure.size()), entered.console);
    EXPECT_EQ(ending(r.console, 20), ending(entered.console, 20));
    EXPECT_EQ(r.report(), kEarlier);
    EXPECT_EQ(r.files, kOnlyTheReport);
}

// The script with its answer on line `line` (counted from 0) replaced.
std::string with_answer(const std::string& script, int line, const std::string& answer) {
    std::size_t start = 0;
    for (int i = 0; i < line; ++i) {
        start = script.find('\n', start) + 1;
    }
    return script.substr(0, start) + answer + script.substr(script.find('\n', start));
}

const std::string kClgradeToTheLimit =
    "D\nn\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\n";
const std::string kGirderpropsDepths =
    "Count\n8\n90\n8\n2\nn\n16\n1\n18\n1.5\n0."
    "5\nn\n36\n72\n51\ny\ny\n400\n100\n300\ny\n60\n15\n70\n"
    "1\ny\n";
const std::string kModeWarning =
    "\r\n\r\nWarning!!\r\n Design or analysis choice is not valid(1 or 2 only).\r\n\r\n ";
const std::string kSpacingWarning =
    "\r\n\r\nWarning!!\r\n The stiffener spacing you provided is larger than the "
    "required.\r\n\r\n ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorExits,
    ::testing::Values(
        ErrorExitCase{"ClgradePointLimit", PROGRAM_clgrade,
                      kClgradeToTheLimit + "1\ny\ny\n1\n5000\n1\n", Leaves::EarlierReport},
        ErrorExitCase{"ClgradeMetricPointLimit", PROGRAM_clgrade_m,
                      kClgradeToTheLimit + "y\ny\n1\n5000\n1\n", Leaves::EarlierReport},
        ErrorExitCase{"CurvegeomTask", PROGRAM_curvegeom, "D\n2\n", Leaves::Exactly},
        ErrorExitCase{"CurvegeomTriangleType", PROGRAM_curvegeom, "D\n0\n5\ny\n", Leaves::Exactly},
        ErrorExitCase{"CurvegeomMetricTask", PROGRAM_curvegeom_m, "D\n2\n", Leaves::Exactly},
        ErrorExitCase{"CurvegeomMetricRadiiInTheDialogue", PROGRAM_curvegeom_m,
                      "D\n1\n0\n1000\n1100\n0\n500\n0\n0\ny\n21\n", Leaves::Exactly},
        ErrorExitCase{"CurveskewArcs", PROGRAM_curveskew, kCurveskewGroupA + "1000\n21\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"CurveskewMetricSpans", PROGRAM_curveskew_m,
                      kCurveskewGroupA + "1000\n1\n980\n22\n", Leaves::EarlierReport},
        ErrorExitCase{"SkewlinesSpans", PROGRAM_skewlines, kSkewlinesGroupA + "1\n10\n3\n0\ny\n",
                      Leaves::Exactly},
        ErrorExitCase{"SkewlinesMetricSpans", PROGRAM_skewlines_m,
                      kSkewlinesGroupA + "1\n10\n3\n0\ny\n", Leaves::Exactly},
        ErrorExitCase{"GirderpropsDepths", PROGRAM_girderprops, kGirderpropsDepths,
                      Leaves::EarlierReport},
        ErrorExitCase{"GirderpropsMetricDepths", PROGRAM_girderprops_m, kGirderpropsDepths,
                      Leaves::EarlierReport},
        ErrorExitCase{"PierloadOneBeam", PROGRAM_pierload,
                      "c\n0\n1\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n4\ny\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"PierloadMetricOneBeam", PROGRAM_pierload_m,
                      "c\n0\n1\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n4\ny\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"SpliceBeamTypeInTheDialogue", PROGRAM_splice,
                      "Girder splice G1\n8\n4000\n27\n12\n1\n100\n8.5\n1\ny\n3\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"SpliceBoltPattern", PROGRAM_splice, with_answer(kSplice, 39, "2"),
                      Leaves::Exactly},
        ErrorExitCase{"SpliceConcrete", PROGRAM_splice, with_answer(kSplice, 2, "1999.99"),
                      Leaves::EndingWith, "        18.00      0.625       8.00      0.625\r\n\r\n"},
        ErrorExitCase{"SpliceMetricBeamTypeInTheDialogue", PROGRAM_splice_m,
                      "Metric girder M1\n2400\n28\n165\n83\n150\n1\n30000\n215\n25\ny\n3\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"SpliceMetricSectionType", PROGRAM_splice_m,
                      with_answer(kSpliceMetric, 6, "2"), Leaves::Exactly},
        ErrorExitCase{"SpliceMetricConcrete", PROGRAM_splice_m,
                      with_answer(kSpliceMetric, 2, "15.9"), Leaves::EndingWith,
                      "         450         16        200         16\r\n\r\n"},
        ErrorExitCase{"BearstiffMode", PROGRAM_bearstiff, "e\n3\n1\n", Leaves::EarlierReport},
        ErrorExitCase{"BearstiffYieldStress", PROGRAM_bearstiff,
                      "e\n1\n2\n0.5\n60\n16\n0\n250000\ny\n", Leaves::EarlierReport},
        ErrorExitCase{"BearstiffMetricStructure", PROGRAM_bearstiff_m, "e\n1\n0\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"WebstiffMode", PROGRAM_webstiff,
                      "Test\n3\n58\n0.4375\n16\n50\n50\n220\n2\ny\n140\n1\ny\n", Leaves::Exactly,
                      kModeWarning},
        ErrorExitCase{"WebstiffSpacing", PROGRAM_webstiff,
                      "Test\n1\n58\n0.4375\n16\n50\n50\n220\n2\ny\n147\n1\ny\n", Leaves::EndingWith,
                      kSpacingWarning},
        ErrorExitCase{"WebstiffMetricMode", PROGRAM_webstiff_m,
                      "Test\n3\n1500\n9\n400\n345\n250\n1200\n2\ny\n1200\n1\ny\n", Leaves::Exactly,
                      kModeWarning},
        ErrorExitCase{"WebstiffMetricSpacing", PROGRAM_webstiff_m,
                      "Test\n1\n1500\n9\n400\n345\n250\n1200\n2\ny\n9000\n1\ny\n",
                      Leaves::EndingWith, kSpacingWarning}),
    [](const ::testing::TestParamInfo<ErrorExitCase>& info) {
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
