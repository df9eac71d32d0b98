// The library's end in a client process, whichever way the process goes: it unloads the
// library (dlclose), returns from main or calls exit() with the library still loaded, with
// and without the progress window up. And a host that loads and unloads the library again and
// again, with work left open at each unload, keeps what it holds flat.
#include "client.h"
#include "segment_view.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/odbc_sandbox.h"

using featplot_test::Client;
using featplot_test::exists;
using featplot_test::read_text;
using featplot_testing::OdbcSandbox;

namespace {

class LibraryEnd : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/featplot-end-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string dir_;
};

enum class Ending {
    kUnload,
    kReturn,
    kExit
};

// Ends the probe's process the given way and checks what its user sees once it is gone: the
// library's windows gone and the owner enabled again (`view`), exit status 0.
void end_process(Client& probe, Ending ending, const std::string& view) {
    switch (ending) {
    case Ending::kUnload:
        EXPECT_EQ(probe.ask("unload"), view);
        break;
    case Ending::kReturn:
    case Ending::kExit:
        probe.send(ending == Ending::kExit ? "exit" : "return");
        EXPECT_EQ(probe.read_answer(), "ended: " + view);
        break;
    }
    EXPECT_EQ(probe.quit(), 0);
}

// A host and a CAD side, the CAD side with the progress window up or not, end one after the
// other in each way. Nothing is said on standard error (a sanitizer's report would be), the
// first to go leaves the mailbox to the other, and the last one removes it.
TEST_F(LibraryEnd, EveryWayOfEndingLeavesAWholeProcessAndTheLastOneRemovesTheMailbox) {
    OdbcSandbox sandbox;
    const struct {
        const char* what;
        Ending ending;
    } endings[] = {{"dlclose", Ending::kUnload},
                   {"return from main", Ending::kReturn},
                   {"exit()", Ending::kExit}};
    int n = 0;
    for (const bool windowUp : {false, true}) {
        for (const auto& e : endings) {
            SCOPED_TRACE(std::string(e.what) + (windowUp ? ", progress window up" : ""));
            const std::string mailbox = featplot_test::fresh_mailbox_name();
            const std::string hostErr = dir_ + "/host" + std::to_string(n);
            const std::string cadErr = dir_ + "/cad" + std::to_string(n);
            ++n;
            Client host(mailbox, {}, {hostErr});
            Client cad(mailbox, {}, {cadErr});
            ASSERT_EQ(host.ask("source " + sandbox.project_connect()), "ok");
            ASSERT_EQ(cad.ask("mainwin"), "ok");
            if (windowUp) {
                ASSERT_EQ(host.ask("redraw 501"), "ok");  // the CAD side is down: queued
                ASSERT_EQ(cad.ask("msup"), "ok");
                ASSERT_EQ(cad.ask("checkq").substr(0, 13), "1 | dialog=1 ");
                ASSERT_EQ(cad.ask("feature 1001").substr(0, 2), "1 ");  // shot cursor open
            }
            end_process(cad, e.ending, "dialog=0 main=enabled windows=1");
            EXPECT_TRUE(featplot_test::segment_exists(mailbox));
            EXPECT_EQ(host.ask("hostup"), "1");  // the record lives on with the host
            end_process(host, e.ending, "dialog=0 windows=0");
            EXPECT_FALSE(featplot_test::segment_exists(mailbox));
            EXPECT_FALSE(exists(featplot_test::segment_path(mailbox) + "#lock"));
            EXPECT_EQ(read_text(cadErr), "");
            EXPECT_EQ(read_text(hostErr), "");
        }
    }
}

// The sanitizer's settings of the test, with the leak check at exit turned off (for a process
// whose memory the checker cannot tell apart from leaks).
std::string without_leak_check() {
    const char* settings = std::getenv("ASAN_OPTIONS");
    return (settings != nullptr && *settings != '\0' ? std::string(settings) + ":" : "") +
           "detect_leaks=0";
}

// exit() called inside a dialog's modal run, from its script or from a CAD handler that the
// dialog calls, with dialogs nested and with the progress window up as well: once the
// process is gone, every owner the runs disabled is enabled again and the library's windows
// are gone; nothing is said on standard error and the status is 0. Headless, and with the
// display on Qt's offscreen platform.
TEST_F(LibraryEnd, ExitInsideADialogsRunLeavesEveryOwnerEnabled) {
    OdbcSandbox sandbox;
    const struct {
        const char* what;
        std::vector<std::string> commands;  // the last one ends the process
        int dialogs;                        // the library's dialogs up at the end
    } cases[] = {
        {"the shot editor's script", {"script 130 exit", "editor 1001 101 0"}, 1},
        {"a CAD handler the shot editor calls", {"cadexit", "editor 1001 101 1"}, 1},
        {"the key pad's script, over the offset dialog over the shot editor",
         {"script 130 spin 1005 1 click 1112", "script 132 click 1112", "script 133 exit",
          "editor 1001 101 0"},
         3},
        {"the annotation picker's script", {"script 134 exit", "annotation"}, 1},
        {"the plus-feature selector's script", {"script 131 exit", "plus"}, 1},
        // The progress window goes first, by the queue's own end.
        {"a CAD handler the shot editor calls, with the progress window up",
         {"redraw 501", "checkq", "cadexit", "editor 1001 101 1"},
         1},
    };
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
    } displays[] = {
        {"headless", {{"FEATPLOT_DISPLAY", "none"}}},
        // Qt, which the layer loads with dlopen, keeps threads of its own with thread-local
        // storage of a library loaded that way, which the leak checker of a sanitizer build
        // cannot always read at exit (it then fails now and then); the headless rows keep it.
        {"with the display",
         {{"FEATPLOT_DISPLAY", "qt"},
          {"QT_QPA_PLATFORM", "offscreen"},
          {"ASAN_OPTIONS", without_leak_check()}}},
    };
    int n = 0;
    for (const auto& display : displays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + display.what);
            const std::string err = dir_ + "/err" + std::to_string(n++);
            Client probe(featplot_test::fresh_mailbox_name(), display.env, {err});
            ASSERT_EQ(probe.ask("source " + sandbox.project_connect()), "ok");
            ASSERT_EQ(probe.ask("mainwin"), "ok");
            for (std::size_t i = 0; i + 1 < c.commands.size(); ++i) {
                ASSERT_NE(probe.ask(c.commands[i]).rfind("unknown", 0), 0u) << c.commands[i];
            }
            probe.send(c.commands.back());
            EXPECT_EQ(probe.read_answer(), "ended: dialog=0 main=enabled windows=1");
            EXPECT_EQ(probe.quit(), 0);
            // The display says that the library went with its dialogs up, and nothing more.
            EXPECT_EQ(read_text(err), display.env.at("FEATPLOT_DISPLAY") == "none"
                                          ? ""
                                          : "featplot display: a library was unloaded with " +
                                                std::to_string(c.dialogs) +
                                                " of its windows up; they close\n");
        }
    }
}

// A host that calls exit() on one thread while another is inside GetQueueFeature: exits until
// 200 of them came mid-queue (rows were left; one that came after the queue ran out does not
// count). None crashes or says anything, and each ends with status 0, with the owner of the
// progress window enabled and the mailbox removed.
TEST_F(LibraryEnd, ExitWhileAnotherThreadHandsTheQueueOutNeverCrashes) {
    OdbcSandbox sandbox;
    constexpr int kTarget = 200;
    constexpr int kRows = 400;
    const std::string fill =
        "INSERT INTO [MSQueue] ([Feature Tag Number]) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kRows) + ") SELECT i FROM n";
    const auto rows = [&] {
        return std::stoi(sandbox.project_query("SELECT COUNT(*) FROM [MSQueue]"));
    };
    int midQueue = 0, wrong = 0, attempts = 0;
    while (midQueue < kTarget && attempts < 2 * kTarget) {
        ++attempts;
        if (rows() < kRows / 2) sandbox.project_query(fill);
        const std::string err = dir_ + "/err" + std::to_string(attempts);
        const std::string mailbox = featplot_test::fresh_mailbox_name();
        int status = -1;
        std::string ended;
        {
            Client cad(mailbox, {}, {err});
            ASSERT_EQ(cad.ask("source " + sandbox.project_connect()), "ok");
            ASSERT_EQ(cad.ask("mainwin"), "ok");
            ASSERT_EQ(cad.ask("checkq").substr(0, 13), "1 | dialog=1 ");
            cad.send("exitmidqueue");
            ended = cad.read_answer();
            status = cad.quit();
        }
        const std::string said = read_text(err);
        if (status != 0 || ended != "ended: dialog=0 main=enabled windows=1" || !said.empty() ||
            featplot_test::segment_exists(mailbox)) {
            ++wrong;
            ADD_FAILURE() << "exit " << attempts << ": status " << status << ", " << ended
                          << ", said: " << said;
        }
        if (rows() > 0) ++midQueue;
    }
    EXPECT_EQ(midQueue, kTarget) << attempts << " exits";
    EXPECT_EQ(wrong, 0) << attempts << " exits";
}

// A process forked while another of its threads is inside an export (a dialog up): in the
// child only the forking thread lives on, and the child's exit does not wait for the other's
// call, which never returns there. (In the child, what the other thread held is reachable from
// nothing, its stack being gone: the leak checker of a sanitizer build is off.)
TEST_F(LibraryEnd, AChildForkedWhileAnotherThreadIsInsideAnExportEndsAtItsExit) {
    OdbcSandbox sandbox;
    const std::string err = dir_ + "/err";
    Client probe(featplot_test::fresh_mailbox_name(), {{"ASAN_OPTIONS", without_leak_check()}},
                 {err});
    ASSERT_EQ(probe.ask("source " + sandbox.project_connect()), "ok");
    ASSERT_EQ(probe.ask("mainwin"), "ok");
    EXPECT_EQ(probe.ask("forkexit"), "child 0");
    EXPECT_EQ(probe.ask("view"), "dialog=0 main=enabled windows=1");
    EXPECT_EQ(probe.quit(), 0);
    EXPECT_EQ(read_text(err), "");
}

struct Held {
    long fds = -1;
    long maps = -1;
    long fileMaps = -1;
    long threads = -1;
    long rssKb = -1;
};

Held parse_held(const std::string& line) {
    Held h;
    std::sscanf(line.c_str(), "%*s fds=%ld maps=%ld file_maps=%ld threads=%ld rss_kb=%ld", &h.fds,
                &h.maps, &h.fileMaps, &h.threads, &h.rssKb);
    return h;
}

// Runs the load-cycles host on the mailbox; answers its output, or fails the test.
std::string run_cycles(const std::string& mailbox, bool database, int warmup, int cycles) {
    const std::string command =
        "FEATPLOT_MAILBOX='" + mailbox + "' '" FEATPLOT_LOAD_CYCLES "' '" FEATPLOT_LIBRARY "' " +
        std::to_string(warmup) + " " + std::to_string(cycles) + (database ? " database" : "");
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return "";
    }
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    const int status = pclose(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << ": " << status;
    return text;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator maps memory of its own as it goes and keeps freed memory aside for
// a while: the resident size and the anonymous mappings say nothing of the library's there. The
// mappings of files (the libraries among them) still tell, and a block the library does not
// free is the leak checker's to report when the host ends (its status is then not 0). Fewer
// cycles, since each costs many times more.
constexpr bool kSanitized = true;
constexpr int kWarmup = 10;
constexpr int kCycles = 100;
#else
constexpr bool kSanitized = false;
constexpr int kWarmup = 20;
constexpr int kCycles = 500;
#endif

// 500 loads and unloads after 20 to warm up, idle or with work left open at each unload (the
// CAD side's cursors, a queue hand-out with its window up): descriptors, mappings and threads
// stay as they were, and the resident size grows by at most 200 kB.
TEST(LoadCycles, FiveHundredLoadsAndUnloadsLeaveNothingBehind) {
    OdbcSandbox sandbox;
    for (const bool database : {false, true}) {
        SCOPED_TRACE(database ? "with database work" : "idle");
        const std::string mailbox = featplot_test::fresh_mailbox_name();
        Client host(mailbox);  // keeps the mailbox with the project's connect string
        ASSERT_EQ(host.ask("source " + sandbox.project_connect()), "ok");
        const std::string out = run_cycles(mailbox, database, kWarmup, kCycles);
        std::istringstream lines(out);
        std::string beforeLine, afterLine;
        std::getline(lines, beforeLine);
        std::getline(lines, afterLine);
        ASSERT_EQ(beforeLine.rfind("before ", 0), 0u) << out;
        ASSERT_EQ(afterLine.rfind("after ", 0), 0u) << out;
        const Held before = parse_held(beforeLine);
        const Held after = parse_held(afterLine);
        ASSERT_GT(before.fds, 0) << out;
        EXPECT_EQ(after.fds, before.fds) << out;
        EXPECT_EQ(after.fileMaps, before.fileMaps) << out;
        EXPECT_EQ(after.threads, before.threads) << out;
        if (!kSanitized) {
            EXPECT_EQ(after.maps, before.maps) << out;
            EXPECT_LE(after.rssKb - before.rssKb, 200) << out;
        }
        if (database) {
            // Every cycle handed its row out: the queue does not grow.
            EXPECT_EQ(sandbox.project_query("SELECT COUNT(*) FROM [MSQueue]"), "0\n");
        }
        EXPECT_EQ(host.quit(), 0);
    }
}

}  // namespace
