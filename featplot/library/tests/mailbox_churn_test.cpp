// Many processes loading and unloading at once: first loaders, last leavers and newcomers
// that arrive while the last one leaves, also when any of them is killed at any step. No two
// processes that are attached at the same time may work on different records, and nothing is
// left behind once the last one is gone.
#include "client.h"
#include "mailbox.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace featplot;
using featplot_test::exists;
using featplot_test::read_text;

namespace {

// The inode of the record this process has mapped, from its memory map; 0 when none.
unsigned long mapped_record(const std::string& path) {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    char line[4096];
    unsigned long inode = 0;
    while (std::fgets(line, sizeof line, maps)) {
        char file[4096] = {};
        unsigned long ino = 0;
        if (std::sscanf(line, "%*s %*s %*s %*s %lu %4095[^\n]", &ino, file) == 2 &&
            std::strncmp(file, path.c_str(), path.size()) == 0 &&
            (file[path.size()] == '\0' || file[path.size()] == ' ')) {
            inode = ino;
        }
    }
    std::fclose(maps);
    return inode;
}

// What the churning processes tell each other, in memory they all share.
struct Tally {
    pthread_mutex_t lock;
    int attached;           // processes counted as attached now
    unsigned long record;   // the record those share
    int separated;          // an attached process found a record other than its peers'
    int private_mailboxes;  // an attach that fell back to a record of the process's own
    int firsts;             // attaches that found nobody counted
    long attaches;          // attaches of every process (atomic)
    int stop;               // set by the test: the processes end
};

// The test counts to its targets and stops the processes then, however slow the machine; only
// a process that hangs would let this much time pass.
constexpr auto kDeadline = std::chrono::minutes(3);

// Loads and unloads until the test says stop. With `tally_records` it checks against the tally
// that every process counted as attached at the same moment has the same record mapped (not
// while processes are killed: a killed one would stay counted).
[[noreturn]] void churn(Tally* tally, bool tally_records, const MailboxSettings& settings,
                        unsigned seed) {
    std::mt19937 random(seed);
    while (__atomic_load_n(&tally->stop, __ATOMIC_SEQ_CST) == 0) {
        if (!attach_mailbox(settings)) {
            __atomic_add_fetch(&tally->private_mailboxes, 1, __ATOMIC_SEQ_CST);
            detach_mailbox();
            continue;
        }
        if (tally_records) {
            const unsigned long mine = mapped_record(settings.segmentPath);
            pthread_mutex_lock(&tally->lock);
            if (tally->attached == 0) {
                tally->record = mine;
                ++tally->firsts;
            } else if (tally->record != mine || mine == 0) {
                ++tally->separated;
            }
            ++tally->attached;
            pthread_mutex_unlock(&tally->lock);
        }
        __atomic_add_fetch(&tally->attaches, 1, __ATOMIC_SEQ_CST);
        mailbox::export_tag(static_cast<int32_t>(seed));
        if (random() % 4 == 0) usleep(random() % 300);
        if (tally_records) {
            pthread_mutex_lock(&tally->lock);
            --tally->attached;
            pthread_mutex_unlock(&tally->lock);
        }
        detach_mailbox();
        if (random() % 4 == 0) usleep(random() % 300);
    }
    _exit(0);
}

class MailboxChurn : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = featplot_test::fresh_mailbox_name();
        settings_ = mailbox_settings_for_name(name_);
        void* shared =
            mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        tally_ = static_cast<Tally*>(shared);
        std::memset(tally_, 0, sizeof *tally_);
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
        pthread_mutex_init(&tally_->lock, &attr);
        pthread_mutexattr_destroy(&attr);
    }
    void TearDown() override {
        munmap(tally_, sizeof(Tally));
        unlink(settings_.segmentPath.c_str());
        unlink(settings_.lockPath.c_str());
    }
    pid_t start_churning(unsigned seed, bool tally_records) {
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(std::chrono::duration_cast<std::chrono::seconds>(kDeadline).count() + 60);
            churn(tally_, tally_records, settings_, seed);
        }
        return pid;
    }
    long attaches() const { return __atomic_load_n(&tally_->attaches, __ATOMIC_SEQ_CST); }
    int firsts() {
        pthread_mutex_lock(&tally_->lock);
        const int n = tally_->firsts;
        pthread_mutex_unlock(&tally_->lock);
        return n;
    }
    void stop() { __atomic_store_n(&tally_->stop, 1, __ATOMIC_SEQ_CST); }
    std::string name_;
    MailboxSettings settings_;
    Tally* tally_ = nullptr;
};

}  // namespace

// Six processes load and unload as fast as they can, so the mailbox is created, shared, left
// and removed again and again with newcomers arriving at every step, until there were 1000
// attaches and the mailbox was left empty and started afresh at least ten times.
TEST_F(MailboxChurn, ProcessesAttachedTogetherAlwaysShareOneRecord) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    std::vector<pid_t> children;
    for (unsigned i = 0; i < 6; ++i) children.push_back(start_churning(1000 + i, true));
    while ((attaches() < 1000 || firsts() < 10) && std::chrono::steady_clock::now() < deadline) {
        usleep(10000);
    }
    stop();
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(tally_->separated, 0) << "of " << tally_->attaches << " attaches";
    EXPECT_EQ(tally_->private_mailboxes, 0);
    EXPECT_GE(tally_->attaches, 1000) << "the processes stopped attaching";
    EXPECT_GE(tally_->firsts, 10) << "the mailbox was never left empty";
    EXPECT_FALSE(exists(settings_.segmentPath));
    EXPECT_FALSE(exists(settings_.lockPath));
}

// The same while processes are killed at random moments (a hundred of them) and others take
// their place. Once they are all gone, the next processes start from the initial record, share
// it, and leave nothing behind.
TEST_F(MailboxChurn, KillsAtAnyStepLeaveNoStaleState) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    std::mt19937 random(7);
    std::vector<pid_t> children;
    unsigned seed = 2000;
    for (int i = 0; i < 5; ++i) children.push_back(start_churning(seed++, false));
    int killed = 0;
    while ((killed < 100 || attaches() < 500) && std::chrono::steady_clock::now() < deadline) {
        usleep(1000 + random() % 5000);
        const size_t victim = random() % children.size();
        kill(children[victim], SIGKILL);
        waitpid(children[victim], nullptr, 0);
        ++killed;
        children[victim] = start_churning(seed++, false);
    }
    stop();
    for (pid_t child : children) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    EXPECT_GE(killed, 100);
    EXPECT_GE(attaches(), 500) << "the processes stopped attaching";
    EXPECT_EQ(tally_->private_mailboxes, 0);

    featplot_test::Client one(name_);
    featplot_test::Client two(name_);
    EXPECT_EQ(one.ask("take"), "-1");  // the initial record, not one a killed process wrote
    EXPECT_EQ(one.ask("hostup"), "0");
    ASSERT_EQ(two.ask("export 808"), "ok");
    EXPECT_EQ(one.ask("take"), "808");
    EXPECT_EQ(one.quit(), 0);
    EXPECT_EQ(two.quit(), 0);
    EXPECT_FALSE(exists(settings_.segmentPath));
    EXPECT_FALSE(exists(settings_.lockPath));
}

// A first loader has just made the lock file and is held back before it takes the gate (a
// preloaded shim holds back its first lock of a gate by three seconds). A second process that
// comes meanwhile, loads and is killed must leave nothing that locks the first and every later
// first loader out of the shared mailbox: the lock file appears with its creator holding the
// gate already, so the second process waits for the first, and the first and a third share
// the mailbox quietly.
TEST_F(MailboxChurn, AProcessKilledWhileTheLockFilesCreatorWaitsLocksNobodyOut) {
    featplot_test::ScratchFolder scratch("gate");
    const std::string err = scratch.path() + "/first-err";
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::map<std::string, std::string> heldBack = {
        {"LD_PRELOAD", FEATPLOT_GATE_DELAY},
        {"FEATPLOT_TEST_GATE_DELAY_MS", "3000"},
        // The shim is preloaded before a sanitizer build's runtime.
        {"ASAN_OPTIONS",
         std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0"}};
    bool secondLoaded = false;
    std::thread second([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!exists(settings_.lockPath) && std::chrono::steady_clock::now() < deadline) {
            usleep(1000);
        }
        featplot_test::Client killed(name_);
        secondLoaded = killed.ask("export 5") == "ok";
        killed.kill_hard();
    });
    featplot_test::Client first(name_, heldBack, {err});
    second.join();
    EXPECT_TRUE(secondLoaded);
    featplot_test::Client third(name_);
    ASSERT_EQ(first.ask("export 21"), "ok");
    EXPECT_EQ(third.ask("take"), "21");
    EXPECT_EQ(first.quit(), 0);
    EXPECT_EQ(third.quit(), 0);
    EXPECT_EQ(read_text(err), "");
    EXPECT_FALSE(exists(settings_.segmentPath));
    EXPECT_FALSE(exists(settings_.lockPath));
}
