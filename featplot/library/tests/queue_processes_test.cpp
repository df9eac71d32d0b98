// The drawing queue between real processes on the SQLite sandbox: a host process queues edited
// features, a CAD-side process (a probe with a main window of its own) drains the queue behind
// the progress window. What the CAD side's user sees answers as a view (probe_queue.cpp):
// "dialog=1 text=[33%] bar=1/0..3 main=disabled windows=4", where the four windows are the
// main window, the progress window and its two controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

using featplot_test::Client;
using featplot_testing::OdbcSandbox;

namespace {

const std::string kNoWindow = "dialog=0 main=enabled windows=1";

std::string up(const std::string& text, int position, int count) {
    return "dialog=1 text=[" + text + "] bar=" + std::to_string(position) + "/0.." +
           std::to_string(count) + " main=disabled windows=4";
}

class QueueProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(host_.ask("source " + sandbox_.project_connect()), "ok");
        ASSERT_EQ(cad_.ask("mainwin"), "ok");
    }
    void TearDown() override { unlink(featplot_test::lock_path(mailbox_).c_str()); }

    // The queued tags in the table's order, one a line.
    std::string queued() const {
        return sandbox_.project_query("SELECT [Feature Tag Number] FROM [MSQueue] ORDER BY rowid");
    }
    void queue_tags(const std::vector<int>& tags) {
        for (int tag : tags) ASSERT_EQ(host_.ask("redraw " + std::to_string(tag)), "ok");
    }

    std::string mailbox_ = featplot_test::fresh_mailbox_name();
    OdbcSandbox sandbox_;
    Client host_{mailbox_};
    Client cad_{mailbox_};
};

TEST_F(QueueProcesses, RedrawPostsWhenTheCadSideIsIdleAndQueuesOtherwise) {
    EXPECT_EQ(host_.ask("redraw 1001"), "ok");  // CAD side down: queued
    EXPECT_EQ(host_.ask("redraw 0"), "ok");     // no feature: neither posted nor queued
    EXPECT_EQ(host_.ask("plot"), "0");
    EXPECT_EQ(queued(), "1001\n");

    EXPECT_EQ(cad_.ask("msup"), "ok");
    EXPECT_EQ(host_.ask("redraw 1002"), "ok");  // up and idle: posted, no row
    EXPECT_EQ(host_.ask("plot"), "1002");
    EXPECT_EQ(host_.ask("redraw 1003"), "ok");  // pending: queued, the request untouched
    EXPECT_EQ(host_.ask("redraw 0"), "ok");
    EXPECT_EQ(host_.ask("plot"), "1002");
    EXPECT_EQ(host_.ask("redraw -5"), "ok");
    // The counter is numbered by the database.
    EXPECT_EQ(sandbox_.project_query("SELECT [Counter], [Feature Tag Number] FROM [MSQueue]"
                                     " ORDER BY [Counter]"),
              "1|1001\n2|1003\n3|-5\n");
}

TEST_F(QueueProcesses, AQueueOfThreeIsHandedOutBehindTheProgressWindow) {
    queue_tags({501, 502, 503});
    EXPECT_EQ(cad_.ask("msup"), "ok");
    EXPECT_EQ(cad_.ask("nextq"), "0 - | " + kNoWindow);  // before any CheckQueueTable

    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 3));
    EXPECT_EQ(host_.ask("post 9"), "0");  // the hand-out holds the mailbox
    EXPECT_EQ(cad_.ask("nextq"), "1 501 | " + up("33%", 1, 3));
    EXPECT_EQ(queued(), "502\n503\n");
    EXPECT_EQ(cad_.ask("nextq"), "1 502 | " + up("66%", 2, 3));
    EXPECT_EQ(queued(), "503\n");
    EXPECT_EQ(host_.ask("post 9"), "0");
    EXPECT_EQ(cad_.ask("nextq"), "1 503 | " + up("100%", 3, 3));
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(cad_.ask("nextq"), "0 - | " + kNoWindow);
    EXPECT_EQ(cad_.ask("nextq"), "0 - | " + kNoWindow);

    EXPECT_EQ(host_.ask("post 9"), "1");  // free again
    EXPECT_EQ(cad_.ask("plot"), "9");
}

TEST_F(QueueProcesses, AQueueOfOneShowsAHundredPercentAndADisabledOwnerStaysDisabled) {
    Client cad(mailbox_);
    ASSERT_EQ(cad.ask("mainwin disabled"), "ok");
    queue_tags({77});
    EXPECT_EQ(cad.ask("checkq"), "1 | " + up(" 0 %", 0, 1));
    EXPECT_EQ(cad.ask("nextq"), "1 77 | " + up("100%", 1, 1));
    EXPECT_EQ(cad.ask("nextq"), "0 - | dialog=0 main=disabled windows=1");
    EXPECT_EQ(cad.quit(), 0);
}

TEST_F(QueueProcesses, ATagQueuedTwiceIsHandedOutTwiceOneRowAtATime) {
    queue_tags({7, 7, 8});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 3));
    EXPECT_EQ(cad_.ask("nextq"), "1 7 | " + up("33%", 1, 3));
    EXPECT_EQ(queued(), "7\n8\n");
    EXPECT_EQ(cad_.ask("drainq"), "7 8");
    EXPECT_EQ(queued(), "");
}

TEST_F(QueueProcesses, ATagQueuedDuringTheHandOutIsHandedOutExactlyOnce) {
    queue_tags({1, 2, 3});
    EXPECT_EQ(cad_.ask("msup"), "ok");
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 3));
    EXPECT_EQ(cad_.ask("nextq"), "1 1 | " + up("33%", 1, 3));
    EXPECT_EQ(host_.ask("redraw 99"), "ok");  // the mailbox is held: queued
    EXPECT_EQ(host_.ask("plot"), "0");
    EXPECT_EQ(queued(), "2\n3\n99\n");

    std::string handed = "1 " + cad_.ask("drainq");
    EXPECT_EQ(cad_.ask("view"), kNoWindow);
    if (cad_.ask("checkq").substr(0, 1) == "1") handed += " " + cad_.ask("drainq");
    // The open cursor does not see the row appended after it opened: the next hand-out has it.
    EXPECT_EQ(handed, "1 2 3 99");
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(cad_.ask("checkq"), "0 | " + kNoWindow);
}

TEST_F(QueueProcesses, EnterAndEscapeLeaveTheWindowUp) {
    queue_tags({1, 2, 3});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 3));
    EXPECT_EQ(cad_.ask("key enter"), "0");  // FEATPLOT_USER_DONE
    EXPECT_EQ(cad_.ask("key escape"), "0");
    // The step offers both keys to the window first; it stays up and visible.
    EXPECT_EQ(cad_.ask("nextq"), "1 1 | " + up("33%", 1, 3));
    EXPECT_EQ(cad_.ask("key escape"), "0");
    EXPECT_EQ(cad_.ask("nextq"), "1 2 | " + up("66%", 2, 3));
}

TEST_F(QueueProcesses, AWindowThatCannotBeCreatedLeavesTheQueueToBeHandedOutWithoutIt) {
    queue_tags({4, 5});
    EXPECT_EQ(cad_.ask("msup"), "ok");
    EXPECT_EQ(cad_.ask("boxes on"), "ok");
    EXPECT_EQ(cad_.ask("failcreate 1"), "ok");
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + kNoWindow);
    EXPECT_EQ(cad_.ask("boxes"), "0|0|FAIL|CDialog::Create Failed");  // owned by no window
    EXPECT_EQ(host_.ask("post 9"), "0");
    EXPECT_EQ(cad_.ask("nextq"), "1 4 | " + kNoWindow);
    EXPECT_EQ(cad_.ask("nextq"), "1 5 | " + kNoWindow);
    EXPECT_EQ(cad_.ask("nextq"), "0 - | " + kNoWindow);
    EXPECT_EQ(host_.ask("post 9"), "1");
    EXPECT_EQ(queued(), "");
}

// Another part of the CAD process destroys the progress window: the hand-out goes on without
// a bar, and its end still enables the owner that the window disabled.
TEST_F(QueueProcesses, AWindowDestroyedFromOutsideStillHasItsOwnerEnabledAtTheEnd) {
    queue_tags({1, 2});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 2));
    EXPECT_EQ(cad_.ask("destroyq"), "1 | dialog=0 main=disabled windows=1");
    EXPECT_EQ(cad_.ask("nextq"), "1 1 | dialog=0 main=disabled windows=1");
    EXPECT_EQ(cad_.ask("nextq"), "1 2 | dialog=0 main=disabled windows=1");
    EXPECT_EQ(cad_.ask("nextq"), "0 - | " + kNoWindow);
    // The next hand-out disables it again, and its end enables it.
    queue_tags({3});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 1));
    EXPECT_EQ(cad_.ask("drainq"), "3");
    EXPECT_EQ(cad_.ask("view"), kNoWindow);
}

TEST_F(QueueProcesses, AHandlerThatTakesTheNextFeatureDuringAStepIsServedInTurn) {
    queue_tags({1, 2, 3, 4});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 4));
    // A message waiting when the first step drains takes the second row itself.
    EXPECT_EQ(cad_.ask("reenter 1"), "ok");
    EXPECT_EQ(cad_.ask("nextq"), "1 1 | " + up("50%", 2, 4));
    EXPECT_EQ(cad_.ask("reentered"), "1:2");
    EXPECT_EQ(queued(), "3\n4\n");
    EXPECT_EQ(cad_.ask("nextq"), "1 3 | " + up("75%", 3, 4));
}

TEST_F(QueueProcesses, AHandlerThatEndsTheQueueDuringTheLastStepLeavesNothingBehind) {
    queue_tags({1, 2});
    EXPECT_EQ(cad_.ask("msup"), "ok");
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 2));
    EXPECT_EQ(cad_.ask("nextq"), "1 1 | " + up("50%", 1, 2));
    // The last row: the inner call finds the queue empty and ends it (window, cursor,
    // pending flag) while the outer step is still in progress.
    EXPECT_EQ(cad_.ask("reenter 2"), "ok");
    EXPECT_EQ(cad_.ask("nextq"), "1 2 | " + kNoWindow);
    EXPECT_EQ(cad_.ask("reentered"), "0:- 0:-");
    EXPECT_EQ(cad_.ask("nextq"), "0 - | " + kNoWindow);
    EXPECT_EQ(host_.ask("post 9"), "1");
    EXPECT_EQ(queued(), "");
}

// The handlers end the queue and start the next one while the outer step is still draining:
// the outer step leaves the new window as it was created.
TEST_F(QueueProcesses, AHandlerThatStartsTheNextQueueDuringTheLastStepGetsAFreshWindow) {
    queue_tags({1, 2});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 2));
    EXPECT_EQ(cad_.ask("nextq"), "1 1 | " + up("50%", 1, 2));
    queue_tags({5, 6, 7});  // appended: the open cursor does not see them
    EXPECT_EQ(cad_.ask("reenter 1"), "ok");
    EXPECT_EQ(cad_.ask("reentercheck"), "ok");
    EXPECT_EQ(cad_.ask("nextq"), "1 2 | " + up(" 0 %", 0, 3));
    EXPECT_EQ(cad_.ask("reentered"), "0:- check:1");
    EXPECT_EQ(cad_.ask("nextq"), "1 5 | " + up("33%", 1, 3));
}

TEST_F(QueueProcesses, ASecondCheckQueueTableMidHandOutStartsAnewWithOneWindow) {
    queue_tags({1, 2, 3});
    EXPECT_EQ(cad_.ask("msup"), "ok");
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 3));
    EXPECT_EQ(cad_.ask("nextq"), "1 1 | " + up("33%", 1, 3));
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 2));
    EXPECT_EQ(cad_.ask("nextq"), "1 2 | " + up("50%", 1, 2));

    // Meanwhile another process empties the table: the earlier hand-out ends, its hold on the
    // mailbox with it.
    sandbox_.project_query("DELETE FROM [MSQueue]");
    EXPECT_EQ(host_.ask("post 9"), "0");
    EXPECT_EQ(cad_.ask("checkq"), "0 | " + kNoWindow);
    EXPECT_EQ(host_.ask("post 9"), "1");
    EXPECT_EQ(cad_.ask("nextq"), "0 - | " + kNoWindow);
}

// Another process is writing to the database while a step deletes its row: the tag is handed
// out, the refusal is said once with the driver's reason, the hand-out ends at the next call (in
// place of handing the same row out again, endlessly while the database refuses), and every row
// waits for the next CheckQueueTable.
TEST_F(QueueProcesses, ARowThatCannotBeDeletedEndsTheHandOutInPlaceOfRepeatingIt) {
    const std::string boxes = sandbox_.folder() + "/boxes.log";
    Client cad(mailbox_, {{"FEATPLOT_MESSAGE_BOX_LOG", boxes}});
    ASSERT_EQ(cad.ask("mainwin"), "ok");
    // A short busy timeout: the step is refused at once rather than after the source's.
    ASSERT_EQ(cad.ask("source " + sandbox_.project_connect(300)), "ok");
    queue_tags({1, 2, 3});
    EXPECT_EQ(cad.ask("msup"), "ok");
    EXPECT_EQ(cad.ask("checkq"), "1 | " + up(" 0 %", 0, 3));
    {
        featplot_testing::WriteLock lock(sandbox_.project_path());
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(cad.ask("nextq"), "1 1 | " + up("33%", 1, 3));
    }
    const std::string said =
        "0\tERROR\tERROR, The Database Did Not Take the Change.\\n"
        "[SQLite]database is locked (5)\\n"
        "Drawing Queue Stopped. Its Features Stay Queued.\n";
    EXPECT_EQ(featplot_test::read_text(boxes), said);
    EXPECT_EQ(cad.ask("nextq"), "0 - | " + kNoWindow);
    EXPECT_EQ(queued(), "1\n2\n3\n");
    EXPECT_EQ(host_.ask("post 9"), "1");
    EXPECT_EQ(cad.ask("complete"), "ok");
    EXPECT_EQ(cad.ask("checkq"), "1 | " + up(" 0 %", 0, 3));
    EXPECT_EQ(cad.ask("drainq"), "1 2 3");
    EXPECT_EQ(featplot_test::read_text(boxes), said);  // once, not once a feature
}

TEST_F(QueueProcesses, APendingRequestKeepsItsTagThroughTheHandOut) {
    EXPECT_EQ(cad_.ask("msup"), "ok");
    EXPECT_EQ(host_.ask("post 5"), "1");
    // An empty queue: nothing shown, the request as it was.
    EXPECT_EQ(cad_.ask("checkq"), "0 | " + kNoWindow);
    EXPECT_EQ(host_.ask("plot"), "5");
    EXPECT_EQ(host_.ask("post 6"), "0");

    queue_tags({7});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 1));
    EXPECT_EQ(cad_.ask("drainq"), "7");
    EXPECT_EQ(cad_.ask("plot"), "5");     // the tag stays readable
    EXPECT_EQ(host_.ask("post 6"), "1");  // the end of the queue cleared the flag
    EXPECT_EQ(cad_.ask("plot"), "6");
}

TEST_F(QueueProcesses, UnloadingTheLibraryWithTheWindowUpEnablesTheOwner) {
    queue_tags({1, 2});
    EXPECT_EQ(cad_.ask("checkq"), "1 | " + up(" 0 %", 0, 2));
    EXPECT_EQ(cad_.ask("unload"), kNoWindow);
    EXPECT_EQ(cad_.quit(), 0);
    EXPECT_EQ(queued(), "1\n2\n");
}

// The statements of a hand-out, observed in the driver manager's trace: the statement texts
// the driver is given to compile (prepared or run directly) and the statements it runs. For a
// queue of 3 and a queue of 300 alike, the texts are all given while the queue is opened and
// counted, and each step runs three statements from them and compiles none: a step costs the
// same whatever the queue's length.
TEST(QueueStatements, EachStepRunsTheSameStatementsWhateverTheQueueLength) {
    struct Counts {
        int texts = 0;  // statement texts given to the driver
        int runs = 0;   // statements run
    };
    struct HandOut {
        Counts opening;             // CheckQueueTable
        std::vector<Counts> steps;  // each GetQueueFeature that hands out a tag
    };
    std::vector<HandOut> handOuts;
    for (int count : {3, 300}) {
        OdbcSandbox sandbox;
        const std::string trace = sandbox.folder() + "/trace.log";
        std::ofstream(sandbox.folder() + "/sys/odbcinst.ini", std::ios::app)
            << "\n[ODBC]\nTrace=Yes\nTraceFile=" << trace << "\n";
        sandbox.project_query(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
            " WHERE i < " +
            std::to_string(count) +
            ") INSERT INTO [MSQueue] ([Feature Tag Number]) SELECT i FROM n");
        const std::string mailbox = featplot_test::fresh_mailbox_name();
        Client cad(mailbox);
        ASSERT_EQ(cad.ask("source " + sandbox.project_connect()), "ok");
        ASSERT_EQ(cad.ask("mainwin"), "ok");
        // A call is traced as a line naming its source file, then "Entry:" (and, for a text,
        // a line "SQL = [...]"), and later the same file again with "Exit:". The trace is read
        // on from where the last look ended, whole lines only.
        std::ifstream in;  // opened once the trace is there
        Counts total;
        bool call = false;
        auto counts = [&] {
            if (!in.is_open()) in.open(trace);
            if (!in.is_open()) return total;
            in.clear();
            std::string line;
            for (std::streampos at = in.tellg(); std::getline(in, line); at = in.tellg()) {
                if (in.eof()) {  // a line still being written: read it next time
                    in.clear();
                    in.seekg(at);
                    break;
                }
                if (call && line.find("Entry:") != std::string::npos) ++total.runs;
                call = line.find("[SQLExecute.c]") != std::string::npos ||
                       line.find("[SQLExecDirect.c]") != std::string::npos;
                total.texts += line.find("SQL = [") != std::string::npos;
            }
            return total;
        };
        auto since = [](const Counts& now, const Counts& before) {
            return Counts{now.texts - before.texts, now.runs - before.runs};
        };
        HandOut handOut;
        Counts before = counts();
        ASSERT_EQ(cad.ask("checkq").substr(0, 1), "1");
        Counts now = counts();
        handOut.opening = since(now, before);
        before = now;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(cad.ask("nextq").substr(0, 2), "1 ");
            now = counts();
            handOut.steps.push_back(since(now, before));
            before = now;
        }
        EXPECT_EQ(cad.ask("nextq").substr(0, 2), "0 ");
        EXPECT_EQ(cad.quit(), 0);
        unlink(featplot_test::lock_path(mailbox).c_str());
        handOuts.push_back(handOut);
    }
    // Opening: the rows read, then the statement that reads a row again given once and run
    // for each row as the counting pass moves over it.
    EXPECT_EQ(handOuts[0].opening.texts, handOuts[1].opening.texts);
    EXPECT_LE(handOuts[1].opening.texts, 3);
    EXPECT_GE(handOuts[1].opening.runs, 300);
    // Read the first row, delete it (its statement given at the first step), move to the next:
    // three statements a step, the last step finding no next row to read.
    for (const HandOut& h : handOuts) {
        SCOPED_TRACE(h.steps.size());
        for (std::size_t i = 0; i < h.steps.size(); ++i) {
            EXPECT_EQ(h.steps[i].texts, i == 0 ? 1 : 0) << "step " << i;
            EXPECT_EQ(h.steps[i].runs, i + 1 < h.steps.size() ? 3 : 2) << "step " << i;
        }
    }
}

}  // namespace
