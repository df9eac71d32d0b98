// featplot-demo driven from its console without a display (FEATPLOT_DISPLAY=none): every
// menu choice, what reaches the CAD side (checked against values worked out by hand from the
// fixture), the end of input, and that no scratch folder is left behind. Then with a display on
// Qt's offscreen platform, and with one that cannot start; and under a locale whose decimal
// separator is a comma.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "comma_locale.h"
#include "run_program.h"

namespace {

using suite_test::find_line;
using suite_test::RunResult;

// The lines every run starts with, after the folder line.
const char* const kNoDisplay =
    "No display: the dialogs run headless (each modal dialog is cancelled at once).";
const char* const kEndOfInput = "End of input: the program stops.";
const char* const kBadChoice = "Choose a number from the menu, 0 to 5.";

// What the CAD handler prints, from the fixture (English units, scale index 0: label offsets
// are 10 times the base offsets 0.06 and 0.18).
//
// Feature 1001's first shot by number is (612345.678, 2104567.891); the editor shows it at
// start, so with view buttons it hands over one ViewAtPoint with code 0 (shown).
const char* const kView = "  CAD: ViewAtPoint 612345.678 2104567.891 0";
// Feature 1003: good shots (612300, 2104650) and (612400, 2104750), so the measured line runs
// at 45 degrees (N 45 00 00 E) for s = 100 * sqrt(2) = 141.421. Its midpoint seen from the
// first shot is (50, 50); the measured label moves 0.6 to the left of the line (by 0.6 * cos
// and sin of 135 degrees: -0.424, +0.424), the record label 1.8 to the right (+1.273, -1.273).
// The first record bearing is also N 45 00 00 E, so the record bearings are not turned.
// Line 2 is a curve on N 90 00 00 E (due east), chord 100, radius -350: its end is (100, 0),
// its middle ordinate 350 - sqrt(350^2 - 50^2) = 3.590, to the right (R <= 0) of the chord
// midpoint (50, 0): (50, -3.590); its label is the chord midpoint moved 1.8 to the right:
// (50, -1.8). Line 3 is straight, S 12 30 45 E = 282.5125 degrees, length 75.5: its end is
// 75.5 * (cos, sin) = (16.357, -73.707); its label is the half of that, (8.179, -37.853),
// moved 1.8 to the right (by 1.8 * (-cos, -sin) of 12.5125 degrees): (6.421, -37.243).
const std::vector<std::string> kProperty = {
    "  CAD: PropertyMeasuredLabel 49.576 50.424 | N 45^ 00' 00\" E  141.42'",
    "  CAD: PropertyRecordLabel 51.273 48.727 | (N 45^ 00' 00\" E  141.42')",
    "  CAD: PropertyCurve 100 0 50 -3.59 50 -1.8 | (N 90^ 00' 00\" E  Ch.=100.00' R=-350.00')",
    "  CAD: PropertyLine 16.357 -73.707 6.421 -37.243 | (S 12^ 30' 45\" E   75.50')",
};
// Feature 1004's house points in point order: direction, length.
const std::vector<std::string> kHouse = {
    "  CAD: HousePoint 0 40",
    "  CAD: HousePoint 1 30",
    "  CAD: HousePoint 2 40",
    "  CAD: HousePoint 3 30",
};

// The menu's prompt has no line end: a choice's first line follows it on the same line.
std::vector<std::string> lines_of(const RunResult& run) {
    std::vector<std::string> lines;
    for (std::string line : run.console_lines()) {
        const std::string prompt = "Choice: ";
        while (line.compare(0, prompt.size(), prompt) == 0) line.erase(0, prompt.size());
        lines.push_back(line);
    }
    return lines;
}

// The lines appear in this order (others may come between them); the first missing one
// is named.
void expect_in_order(const std::vector<std::string>& lines,
                     const std::vector<std::string>& wanted) {
    int at = 0;
    for (const std::string& line : wanted) {
        const int found = find_line(lines, line, at);
        ASSERT_GE(found, 0) << "missing after line " << at << ": " << line;
        at = found + 1;
    }
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Runs the demo headless with TMPDIR pointing at a folder of the test's own, so that what
// it leaves behind can be seen.
class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        tmp_ = suite_test::make_scratch_folder();
        setenv("TMPDIR", tmp_.c_str(), 1);
        setenv("FEATPLOT_DISPLAY", "none", 1);
        unsetenv("FEATPLOT_MAILBOX");  // the demo then uses a mailbox of its own
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(tmp_, ignored);
    }
    RunResult run(const std::string& input) {
        RunResult result = suite_test::run_program(PROGRAM_featplot_demo, input, "", 60);
        EXPECT_FALSE(result.timed_out) << result.console;
        return result;
    }
    // The scratch folder the run named, which must be gone, as must anything else in TMPDIR.
    void expect_nothing_left(const RunResult& result) {
        const std::string head = "Sample project in " + tmp_ + "/featplot-demo-";
        bool named = false;
        for (const std::string& line : result.console_lines()) {
            if (line.compare(0, head.size(), head) != 0) continue;
            named = true;
            const std::string folder = line.substr(18, line.find(' ', 18) - 18);
            EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
        }
        EXPECT_TRUE(named) << result.console;
        EXPECT_TRUE(std::filesystem::is_empty(tmp_)) << "left in " << tmp_;
    }

    std::string tmp_;
};

TEST_F(Demo, EveryChoiceRunsHeadlessAndHandsTheCadSideItsItems) {
    const RunResult result = run("1\n2\n3\n4\n5\n0\n");
    EXPECT_EQ(result.status, 0) << result.console;
    const std::vector<std::string> lines = lines_of(result);
    expect_in_order(
        lines,
        joined(
            {{kNoDisplay, "Shot data editor on feature 1001 (code 101), with view buttons.", kView,
              // Showing the first shot puts its reflector height (5.0) into the field,
              // which counts as a change, even though the run is cancelled.
              "The editor answered 1: a field changed while it showed the shots.",
              "Annotation picker on the English annotation table.",
              "The annotation picker was cancelled.",
              "Plus-feature selector on the English feature table, starting from 101 and "
              "205.",
              "The selector was cancelled: the list stays 101 and 205.",
              "Features 1001, 1002 and 1005 were edited while the CAD side was busy: they "
              "wait in the drawing queue.",
              "The progress window is up; the queue hands out:", "  drawing feature 1001",
              "  drawing feature 1002", "  drawing feature 1005",
              "The queue is drained and the progress window is gone.",
              "Property lines of feature 1003 (offsets from each line's start point):"},
             kProperty,
             {"House points of feature 1004 (direction, length):"},
             kHouse}));
    // Each item once, and nothing else reached the CAD side.
    int cad = 0;
    for (const std::string& line : lines) cad += line.compare(0, 7, "  CAD: ") == 0 ? 1 : 0;
    EXPECT_EQ(cad, 1 + 4 + 4);
    EXPECT_EQ(find_line(lines, kEndOfInput), -1);
    expect_nothing_left(result);
}

TEST_F(Demo, ChoicesRepeatAndOtherLinesAskAgain) {
    // Around the choices: blanks, a carriage return; refused: two digits, a letter, an empty
    // line, a number beyond the menu.
    const RunResult result = run(" 5 \n12\nx\n\n6\n4\r\n5\n0\n");
    EXPECT_EQ(result.status, 0) << result.console;
    const std::vector<std::string> lines = lines_of(result);
    expect_in_order(
        lines, joined({kProperty,
                       kHouse,
                       {kBadChoice, kBadChoice, kBadChoice, kBadChoice, "  drawing feature 1001",
                        "  drawing feature 1002", "  drawing feature 1005"},
                       kProperty,
                       kHouse}));
    EXPECT_EQ(find_line(lines, kBadChoice, find_line(lines, "  drawing feature 1005")), -1);
    expect_nothing_left(result);
}

TEST_F(Demo, InputThatEndsBeforeQuitStopsWithStatusOne) {
    struct Case {
        const char* input;
        int cadLines;  // what was handed over before the input ended
    };
    const Case cases[] = {
        {"", 0},
        {"5\n", 8},
        {"5", 8},  // a last line without its line end still counts
        {"1\n7\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("input \"") + c.input + "\"");
        const RunResult result = run(c.input);
        EXPECT_EQ(result.status, 1) << result.console;
        const std::vector<std::string> lines = lines_of(result);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), kEndOfInput);
        int cad = 0;
        for (const std::string& line : lines) cad += line.compare(0, 7, "  CAD: ") == 0 ? 1 : 0;
        EXPECT_EQ(cad, c.cadLines);
        expect_nothing_left(result);
    }
}

// A signal while the demo waits at its menu: one it catches ends it as the signal would, and
// leaves nothing, neither its folder nor its mailbox; SIGKILL leaves its scratch folder, with
// the mailbox in it, and nothing among the user's own folders (the runtime directory).
TEST_F(Demo, ASignalWhileItWaitsEndsItAsTheSignalWouldWithoutLeavingItsFolder) {
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        // Beside TMPDIR, whose content is looked at on its own.
        const std::string runtime = tmp_ + "-run";
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        int input[2], output[2];
        ASSERT_EQ(pipe(input), 0);
        ASSERT_EQ(pipe(output), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            close(input[1]);
            close(output[0]);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            execl(PROGRAM_featplot_demo, PROGRAM_featplot_demo, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        // Waits for the first prompt; the input stays open, so the demo waits for a choice.
        std::string console;
        char buffer[4096];
        while (console.find("Choice: ") == std::string::npos) {
            const ssize_t n = read(output[0], buffer, sizeof buffer);
            if (n <= 0) break;
            console.append(buffer, static_cast<size_t>(n));
        }
        ASSERT_NE(console.find("Choice: "), std::string::npos) << console;
        kill(pid, signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(input[1]);
        close(output[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(std::filesystem::is_empty(runtime)) << "left in " << runtime;
        if (signal == SIGTERM) {
            EXPECT_TRUE(std::filesystem::is_empty(tmp_)) << "left in " << tmp_;
        }
        std::error_code ignored;
        std::filesystem::remove_all(runtime, ignored);
        for (const auto& left : std::filesystem::directory_iterator(tmp_)) {
            std::filesystem::remove_all(left.path(), ignored);
        }
    }
}

// The demo with a display asked for: Qt's offscreen platform (no screen needed), or one that
// cannot start. The settings that choose a display are the test's own and are put back after.
class DemoWithADisplay : public Demo {
protected:
    void SetUp() override {
        Demo::SetUp();
        for (const char* name : {"FEATPLOT_DISPLAY", "QT_QPA_PLATFORM", "DISPLAY",
                                 "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "LSAN_OPTIONS"}) {
            const char* value = std::getenv(name);
            saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        setenv("FEATPLOT_DISPLAY", "qt", 1);
        // A sanitizer build's leak check leaves out the leaks of Qt's own libraries.
        const std::optional<std::string>& leaks = saved_["LSAN_OPTIONS"];
        setenv("LSAN_OPTIONS",
               ((leaks && !leaks->empty() ? *leaks + ":" : std::string()) +
                "suppressions=" FEATPLOT_QT_LEAKS ":print_suppressions=0")
                   .c_str(),
               1);
    }
    void TearDown() override {
        for (const auto& entry : saved_) {
            if (entry.second) {
                setenv(entry.first.c_str(), entry.second->c_str(), 1);
            } else {
                unsetenv(entry.first.c_str());
            }
        }
        Demo::TearDown();
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

bool has_line_containing(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Without XDG_RUNTIME_DIR, Qt would make a runtime folder of its own in the temporary folder,
// left behind, and say so on the console: the demo gives it one in its scratch folder.
TEST_F(DemoWithADisplay, OnAScreenItSaysSoAndLeavesNoRuntimeFolderOrWarningBehind) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const RunResult result = run("4\n5\n0\n");
    EXPECT_EQ(result.status, 0) << result.console;
    const std::vector<std::string> lines = lines_of(result);
    expect_in_order(
        lines, joined({{"The dialogs open on the display.",
                        "The progress window is up; the queue hands out:", "  drawing feature 1001",
                        "  drawing feature 1002", "  drawing feature 1005",
                        "The queue is drained and the progress window is gone."},
                       kProperty,
                       kHouse}));
    EXPECT_EQ(find_line(lines, kNoDisplay), -1);
    EXPECT_FALSE(has_line_containing(lines, "XDG_RUNTIME_DIR")) << result.console;
    EXPECT_FALSE(has_line_containing(lines, "featplot: no display")) << result.console;
    expect_nothing_left(result);
}

// The CAD side reads its figures with a point. On a German desktop (LC_ALL=de_DE.UTF-8, which
// a display's QApplication takes into the process's locale when it starts) the demo hands over
// the same items as under C: the view item of the editor's first shot, the property lines and
// the house points. With the display on, the editor waits for a person once its view item is
// out: the demo is ended there.
TEST_F(DemoWithADisplay, TheCadItemsKeepTheirPointUnderACommaLocale) {
    std::string why;
    const std::string german = suite_test::comma_locale("de_DE.UTF-8", &why);
    if (german.empty()) GTEST_SKIP() << why;
    const auto cad_lines = [](const RunResult& result) {
        std::vector<std::string> cad;
        for (const std::string& line : lines_of(result)) {
            if (line.compare(0, 7, "  CAD: ") == 0) cad.push_back(line);
        }
        return cad;
    };
    const std::vector<std::string> wanted = joined({kProperty, kHouse, {kView}});
    // Put back after the test with the display's settings.
    const char* locale_before = std::getenv("LC_ALL");
    saved_["LC_ALL"] =
        locale_before != nullptr ? std::optional<std::string>(locale_before) : std::nullopt;
    for (const bool display : {false, true}) {
        SCOPED_TRACE(display ? "the display on Qt's offscreen platform" : "headless");
        if (display) {
            setenv("FEATPLOT_DISPLAY", "qt", 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        } else {
            setenv("FEATPLOT_DISPLAY", "none", 1);
        }
        for (const std::string& locale : {std::string("C"), german}) {
            SCOPED_TRACE("LC_ALL=" + locale);
            setenv("LC_ALL", locale.c_str(), 1);
            suite_test::RunOptions options;
            options.seconds = 120;
            if (display) {
                options.cue.prompt = "  CAD: ViewAtPoint ";
                options.cue.signal = SIGKILL;
            }
            const RunResult result =
                suite_test::run_program(PROGRAM_featplot_demo, "5\n1\n0\n", options);
            EXPECT_FALSE(result.timed_out) << result.console;
            if (display) {
                EXPECT_TRUE(result.cue_reached) << result.console;
                EXPECT_NE(find_line(lines_of(result), "The dialogs open on the display."), -1)
                    << result.console;
            } else {
                EXPECT_EQ(result.status, 0) << result.console;
            }
            EXPECT_EQ(cad_lines(result), wanted) << result.console;
        }
    }
}

// A display that cannot start (an X display no server answers on) is said by the host layer,
// and the demo runs headless, saying so, not that the dialogs open on the display.
TEST_F(DemoWithADisplay, ADisplayThatCannotStartIsSaidAndTheDemoRunsHeadless) {
    setenv("DISPLAY", ":987", 1);
    const RunResult result = run("1\n0\n");
    EXPECT_EQ(result.status, 0) << result.console;
    const std::vector<std::string> lines = lines_of(result);
    EXPECT_TRUE(has_line_containing(lines, "featplot: no display, windows stay headless: "))
        << result.console;
    EXPECT_EQ(find_line(lines, "The dialogs open on the display."), -1) << result.console;
    expect_in_order(lines, {kNoDisplay, kView,
                            "The editor answered 1: a field changed while it showed the shots."});
    expect_nothing_left(result);
}

}  // namespace
