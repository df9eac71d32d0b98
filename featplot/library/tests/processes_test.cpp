// The mailbox between real processes: each Client is a process that has
// libfeatplot.so loaded with dlopen.
#include "client.h"
#include "featplot.h"
#include "segment_view.h"

#include "testing/odbc_sandbox.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using featplot_test::Client;
using featplot_test::SegmentView;
using featplot_testing::OdbcSandbox;

namespace {

// The 35 exports. `built` marks those that exist so far: a name is exported only
// once it works, so the list changes as the exports arrive.
struct ExportName {
    // Symbol looked up with dlsym in the loaded library and compared against the dynamic symbol
    // table.
    const char* name;
    // When false, the test expects dlsym to find nothing under this name and leaves it out of the
    // expected set.
    bool built;
};
const ExportName kExports[] = {
    {"GetFeatTagNbr", true},
    {"vbIsMicroStationMDLup", true},
    {"vbPlotFeature", true},
    {"AddAnnotationToFeature", true},
    {"CheckQueueTable", true},
    {"CloseDataTables", true},
    {"VantrelUp", true},
    {"ExportTagNbr", true},
    {"GetAnnotationFromDB", true},
    {"GetCodeTBLdata", true},
    {"GetCurbGutterType", true},
    {"GetDTM_FeatureData", true},
    {"GetDTM_ShotData", true},
    {"GetErrorFileName", true},
    {"GetFeatureData", true},
    {"GetPlotFeature", true},
    {"GetQueueFeature", true},
    {"GetShotData", true},
    {"GetTamselDrawParameters", true},
    {"IdentifyFeature", true},
    {"IsBatteryOK", true},
    {"IsMicroStationMDLup", true},
    {"IsTamselAppUp", true},
    {"MarkTopoFeatureNoPlot", true},
    {"MicroStationUp", true},
    {"PlotFeature", true},
    {"PlotFeatureComplete", true},
    {"RedrawEditedFeature", true},
    {"SelectPlusFeatures", true},
    {"SendHousePointsToMDL", true},
    {"SendPropertyDataToMDL", true},
    {"SetAnnotation", true},
    {"SetTamselDataSource", true},
    {"SetTamselDrawParameters", true},
    {"ShotDataEditor", true},
};
// Catches a name added to or dropped from the table without the count being updated.
static_assert(sizeof kExports / sizeof kExports[0] == 35, "the export table has 35 names");

// Runs a shell command and returns all of its standard output; if popen fails, it returns an empty
// string, which makes the symbol comparison below fail rather than crash.
std::string run_command(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(Library, ExportsItsNamesAndNothingElse) {
    // A fresh mailbox name keeps this load from sharing state with any other test or process.
    const std::string mailbox = featplot_test::fresh_mailbox_name();
    // The variable only needs to be set while dlopen runs; it is unset straight after so later
    // loads in this process do not inherit it.
    setenv("FEATPLOT_MAILBOX", mailbox.c_str(), 1);
    void* lib = dlopen(FEATPLOT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    unsetenv("FEATPLOT_MAILBOX");
    ASSERT_NE(lib, nullptr) << dlerror();
    std::set<std::string> expected;
    for (const ExportName& e : kExports) {
        // Checks both directions: a built name must resolve, and an unbuilt one must not.
        EXPECT_EQ(dlsym(lib, e.name) != nullptr, e.built) << e.name;
        if (e.built) expected.insert(e.name);
    }
    dlclose(lib);
    // With this process as the only one that loaded the library, unloading it must remove the
    // shared segment; the lock file stays, so it is unlinked by hand.
    EXPECT_FALSE(featplot_test::segment_exists(mailbox));
    unlink(featplot_test::lock_path(mailbox).c_str());

    // The dynamic symbol table defines the exports and nothing of the library's own.
    std::istringstream table(
        run_command("nm -D --defined-only '" FEATPLOT_LIBRARY "' 2>/dev/null"));
    std::set<std::string> defined;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name) {
            // Each nm line is "address kind name"; the part from '@' on is a version suffix and is
            // cut, and a name without '@' is kept whole because find returns npos.
            defined.insert(name.substr(0, name.find('@')));
        }
    }
    // These two are defined in every shared object, so they are removed before the comparison.
    for (const char* harmless : {"_init", "_fini"}) defined.erase(harmless);
    EXPECT_EQ(defined, expected);
}

// A program for the data-source question: answers `pick`, or cancels when it is empty;
// each time it is asked it appends a line to `asked`.
std::string prompt_program(const std::string& folder, const std::string& pick) {
    // One script per answer, named after it, so the picking and cancelling programs can exist side
    // by side.
    const std::string path = folder + "/prompt-" + (pick.empty() ? "cancel" : pick);
    // The ofstream is a temporary, so the file is written and closed at the end of this statement,
    // before chmod and before any client runs it.
    std::ofstream(path) << "#!/bin/sh\n"
                        << "echo \"$*\" >> '" << folder << "/asked'\n"
                        << (pick.empty() ? "exit 1\n" : "echo " + pick + "\n");
    // Owner-only execute permission is enough, since the clients run as the same user.
    chmod(path.c_str(), 0700);
    return path;
}

// Client processes on the SQLite sandbox (data sources featplot_project and tamsel),
// whose settings they inherit from the test.
class Processes : public ::testing::Test {
protected:
    // One sandbox serves the whole suite; each test stays apart through its own mailbox name.
    static void SetUpTestSuite() { box_ = new OdbcSandbox; }
    static void TearDownTestSuite() {
        delete box_;
        box_ = nullptr;
    }
    void SetUp() override {
        mailbox_ = featplot_test::fresh_mailbox_name();
        // Removing the record of questions lets asked() report only the prompts run during this
        // test.
        unlink((box_->folder() + "/asked").c_str());
    }
    void TearDown() override {
        // The clients are destroyed before the mailbox files are unlinked.
        clients_.clear();
        unlink(featplot_test::segment_path(mailbox_).c_str());
        unlink(featplot_test::lock_path(mailbox_).c_str());
    }
    Client& start(const std::map<std::string, std::string>& env = {}) {
        // Clients are held by unique_ptr, so the returned reference stays valid when the vector
        // grows.
        clients_.push_back(std::make_unique<Client>(mailbox_, env));
        return *clients_.back();
    }
    // A host stores the project's connect string and the CAD side starts on it.
    void cad_side_up(Client& host, Client& cad) {
        // An ASSERT here ends only this helper, not the calling test.
        ASSERT_EQ(host.ask("source " + box_->project_connect()), "ok");
        ASSERT_EQ(cad.ask("msup"), "ok");
        ASSERT_EQ(cad.ask("mdlup"), "1");
    }
    std::string asked() {
        // When no prompt has run, the file is absent and this returns an empty string.
        std::ifstream in(box_->folder() + "/asked");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static OdbcSandbox* box_;
    SharedState record() {
        SegmentView view(mailbox_);
        EXPECT_TRUE(view.ok());
        // When the segment cannot be read, the expectation above fails and a value-initialised
        // record is returned so the caller's checks still run.
        return view.ok() ? view.read() : SharedState{};
    }
    std::string mailbox_;
    std::vector<std::unique_ptr<Client>> clients_;
};

OdbcSandbox* Processes::box_ = nullptr;

TEST_F(Processes, ConnectStringAndDrawParametersStoredByOneAreSeenByAnother) {
    Client& host = start();
    Client& cad =
        start({{"FEATPLOT_DATA_SOURCE_PROMPT", prompt_program(box_->folder(), "tamsel")}});
    // Until a host has stored a connect string, the host is not seen as up.
    EXPECT_EQ(cad.ask("hostup"), "0");
    EXPECT_EQ(host.ask("source " + box_->project_connect()), "ok");
    EXPECT_EQ(host.ask("params 0 1 2"), "ok");
    EXPECT_EQ(cad.ask("hostup"), "1");
    EXPECT_EQ(cad.ask("msup"), "ok");  // a complete string: no question
    EXPECT_EQ(asked(), "");
    EXPECT_EQ(host.ask("mdlup"), "1");
    EXPECT_EQ(cad.ask("getparams"), "0 1 2");
    EXPECT_EQ(cad.ask("errorfile"), box_->project_path());
    const SharedState s = record();
    EXPECT_EQ(s.units, 0);
    EXPECT_EQ(s.oldFeatureTable, 1);
    EXPECT_EQ(s.scaleIndex, 2);
    EXPECT_STREQ(s.featureTable, "[Old Feature Metric]");
    EXPECT_STREQ(s.scaleTable, "[500 Metric Scale]");
    EXPECT_EQ(s.connectString, box_->project_connect());
    // Both the segment and its lock file must be readable and writable by the owner alone.
    EXPECT_EQ(featplot_test::file_mode(featplot_test::segment_path(mailbox_)), 0600u);
    EXPECT_EQ(featplot_test::file_mode(featplot_test::lock_path(mailbox_)), 0600u);
}

// The CAD side's question for a data source, answered or cancelled, decides for every
// process whether posts are taken.
TEST_F(Processes, CadSideCompletesTheConnectStringForEveryone) {
    const std::string picks = prompt_program(box_->folder(), "featplot_project");
    const std::string cancels = prompt_program(box_->folder(), "");
    Client& host = start();
    {
        // Scoped so that this cancelling client is destroyed before the second CAD client starts.
        Client cad(mailbox_, {{"FEATPLOT_DATA_SOURCE_PROMPT", cancels}});
        EXPECT_EQ(cad.ask("msup"), "ok");
        EXPECT_EQ(cad.ask("mdlup"), "0");
        EXPECT_EQ(host.ask("post 7"), "0");
        EXPECT_EQ(cad.ask("close"), "ok");
    }
    // After the cancelled question the stored string is left as the bare prefix.
    EXPECT_EQ(std::string(record().connectString), "ODBC;");
    Client& cad = start({{"FEATPLOT_DATA_SOURCE_PROMPT", picks}});
    EXPECT_EQ(cad.ask("msup"), "ok");
    EXPECT_EQ(cad.ask("mdlup"), "1");
    // Both questions offered the data sources by name, never a connect string.
    std::istringstream lines(asked());
    int questions = 0;
    for (std::string line; std::getline(lines, line); ++questions) {
        EXPECT_NE(line.find("featplot_project"), std::string::npos) << line;
        EXPECT_EQ(line.find("ODBC"), std::string::npos) << line;
    }
    // One question for each CAD client's "msup": the cancelled one and the answered one.
    EXPECT_EQ(questions, 2);
    // The completed string is in the mailbox: the host reaches the same project.
    EXPECT_EQ(host.ask("errorfile"), box_->project_path());
    EXPECT_EQ(host.ask("getparams"), "1 0 1");  // no host up: from [Project Parameters]
    EXPECT_EQ(host.ask("post 7"), "1");
    EXPECT_EQ(cad.ask("plot"), "7");
}

TEST_F(Processes, PostRefusalWhilePendingAndCompletion) {
    Client& host = start();
    Client& cad = start();
    EXPECT_EQ(host.ask("post 101"), "0");  // CAD side not up
    EXPECT_EQ(cad.ask("mdlup"), "0");
    cad_side_up(host, cad);
    EXPECT_EQ(host.ask("mdlup"), "1");
    EXPECT_EQ(host.ask("vbmdlup"), "1");
    // Tag 0 is refused even with the CAD side up.
    EXPECT_EQ(host.ask("post 0"), "0");
    EXPECT_EQ(host.ask("post 101"), "1");
    // While 101 is still pending, every later post is refused, from the host or from the CAD side
    // itself.
    EXPECT_EQ(host.ask("vbpost 102"), "0");
    EXPECT_EQ(cad.ask("post 103"), "0");
    EXPECT_EQ(cad.ask("plot"), "101");
    EXPECT_EQ(cad.ask("complete"), "ok");
    // After "complete" nothing is pending, so a further "plot" answers 0 and the next post is
    // taken.
    EXPECT_EQ(host.ask("plot"), "0");
    EXPECT_EQ(host.ask("vbpost 102"), "1");
    EXPECT_EQ(cad.ask("plot"), "102");
}

TEST_F(Processes, ExportedTagIsHandedBackToTheHost) {
    Client& host = start();
    Client& cad = start();
    EXPECT_EQ(host.ask("take"), "-1");
    EXPECT_EQ(cad.ask("export 57"), "ok");
    EXPECT_EQ(host.ask("take"), "57");
    // A take consumes the handed-back tag: the second take and any other process's take get -1.
    EXPECT_EQ(host.ask("take"), "-1");
    EXPECT_EQ(cad.ask("take"), "-1");
}

// Several processes waiting on one signal, then all acting at once.
class Starter {
public:
    Starter() {
        char pattern[] = "/tmp/featplot-start-XXXXXX";
        // mkdtemp fills in the pattern in place and returns it, so the buffer must be writable.
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/go";
        mkfifo(path_.c_str(), 0600);
    }
    ~Starter() {
        if (fd_ >= 0) close(fd_);
        unlink(path_.c_str());
        rmdir(dir_.c_str());
    }
    const std::string& path() const { return path_; }
    void go() {
        // A nonblocking write-only open of a FIFO fails unless some process already has it open
        // for reading, so go() must come after every client has answered "armed".
        fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(fd_, 0);
        ASSERT_EQ(write(fd_, "g", 1), 1);
    }

private:
    std::string dir_, path_;
    int fd_ = -1;
};

TEST_F(Processes, RacingPostersGetExactlyOneAcceptedPerRound) {
    constexpr int kPosters = 6;
    constexpr int kRounds = 15;
    Client& cad = start();
    std::vector<Client*> posters;
    for (int i = 0; i < kPosters; ++i) posters.push_back(&start());
    cad_side_up(*posters[0], cad);
    for (int round = 1; round <= kRounds; ++round) {
        Starter starter;
        for (Client* p : posters) p->send("arm " + starter.path());
        for (Client* p : posters) ASSERT_EQ(p->read_answer(), "armed");
        for (int i = 0; i < kPosters; ++i) {
            // Tags are round * 100 + poster + 1, unique per poster and round; for round 3, poster
            // index 2 posts 303, so the winner's tag names the poster.
            posters[i]->send("fire post " + std::to_string(round * 100 + i + 1));
        }
        starter.go();
        int accepted = 0;
        int winner = 0;
        for (int i = 0; i < kPosters; ++i) {
            const std::string answer = posters[i]->read_answer();
            ASSERT_TRUE(answer == "0" || answer == "1") << answer;
            if (answer == "1") {
                ++accepted;
                winner = round * 100 + i + 1;
            }
        }
        // Exactly one of the simultaneous posts may be accepted; the others must see it pending.
        ASSERT_EQ(accepted, 1) << "round " << round;
        EXPECT_EQ(cad.ask("plot"), std::to_string(winner));
        // Completing clears the pending tag so the next round starts with nothing posted.
        EXPECT_EQ(cad.ask("complete"), "ok");
    }
}

TEST_F(Processes, HammeringPostersLoseAndDoubleNothing) {
    constexpr int kPosters = 4;
    constexpr int kEach = 150;
    Client& cad = start();
    std::vector<Client*> posters;
    for (int i = 0; i < kPosters; ++i) posters.push_back(&start());
    cad_side_up(*posters[0], cad);
    cad.send("serve " + std::to_string(kPosters * kEach));
    for (int i = 0; i < kPosters; ++i) {
        // Poster i posts i * 10000 + 1 up to i * 10000 + kEach; poster 2 covers 20001 to 20150, so
        // the ranges never overlap.
        posters[i]->send("hammer " + std::to_string(kEach) + " " + std::to_string(i * 10000));
    }
    for (Client* p : posters) {
        const std::string refusals = p->read_answer();
        ASSERT_FALSE(refusals.empty());
        // Each poster answers only with a count of refused attempts, which must be a plain number.
        ASSERT_EQ(refusals.find_first_not_of("0123456789"), std::string::npos) << refusals;
    }
    std::istringstream served(cad.read_answer(20));
    std::vector<int> tags;
    for (int tag; served >> tag;) tags.push_back(tag);
    // Sorting and comparing to every expected tag shows that no accepted post was lost or served
    // twice.
    ASSERT_EQ(tags.size(), static_cast<std::size_t>(kPosters * kEach));
    std::sort(tags.begin(), tags.end());
    std::vector<int> expected;
    for (int i = 0; i < kPosters; ++i) {
        for (int k = 1; k <= kEach; ++k) expected.push_back(i * 10000 + k);
    }
    EXPECT_EQ(tags, expected);
    // Once all 600 tags have been served, nothing is left pending.
    EXPECT_EQ(cad.ask("plot"), "0");
}

TEST_F(Processes, RacingHostsConsumeTheHandedBackTagOnce) {
    constexpr int kHosts = 5;
    Client& cad = start();
    std::vector<Client*> hosts;
    for (int i = 0; i < kHosts; ++i) hosts.push_back(&start());
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(cad.ask("export " + std::to_string(700 + round)), "ok");
        Starter starter;
        for (Client* h : hosts) h->send("arm " + starter.path());
        for (Client* h : hosts) ASSERT_EQ(h->read_answer(), "armed");
        for (Client* h : hosts) h->send("fire take");
        starter.go();
        std::multiset<std::string> answers;
        for (Client* h : hosts) answers.insert(h->read_answer());
        // Of the five simultaneous takes, one gets the tag and the other four get -1.
        EXPECT_EQ(answers.count(std::to_string(700 + round)), 1u);
        EXPECT_EQ(answers.count("-1"), static_cast<std::size_t>(kHosts - 1));
    }
}

TEST_F(Processes, StateIsGoneAfterTheLastProcessUnloads) {
    Client& first = start();
    Client& second = start();
    ASSERT_EQ(first.ask("params 0 0 3"), "ok");
    ASSERT_EQ(first.ask("export 9"), "ok");
    EXPECT_EQ(first.quit(), 0);
    // The segment outlives the first process because the second one still has it loaded.
    EXPECT_TRUE(featplot_test::segment_exists(mailbox_));  // the second still has it
    EXPECT_EQ(record().units, 0);
    EXPECT_EQ(second.quit(), 0);
    // Once the last process has unloaded, the segment file is gone.
    EXPECT_FALSE(featplot_test::segment_exists(mailbox_));

    Client& third = start();
    EXPECT_EQ(third.ask("take"), "-1");
    const SharedState s = record();
    // The third process starts from the initial record: units 1 and "[25 Scale]", not the values
    // stored before.
    EXPECT_EQ(s.units, 1);
    EXPECT_STREQ(s.scaleTable, "[25 Scale]");
}

TEST_F(Processes, KilledProcessLeavesNoStaleState) {
    Client& survivor = start();
    Client& victim = start();
    ASSERT_EQ(victim.ask("export 31"), "ok");
    victim.kill_hard();
    // The others keep the record.
    EXPECT_EQ(survivor.ask("take"), "31");
    ASSERT_EQ(survivor.ask("export 32"), "ok");
    ASSERT_EQ(survivor.ask("params 0 1 0"), "ok");
    survivor.kill_hard();  // the last one dies without unloading
    // The next process to load is the first again and starts from the initial record.
    Client& next = start();
    EXPECT_EQ(next.ask("take"), "-1");
    EXPECT_EQ(record().units, 1);
    EXPECT_EQ(next.quit(), 0);
    EXPECT_FALSE(featplot_test::segment_exists(mailbox_));
}

TEST_F(Processes, BatteryStatusThroughTheExport) {
    char pattern[] = "/tmp/featplot-power-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    mkdir((dir + "/AC").c_str(), 0755);
    mkdir((dir + "/BAT0").c_str(), 0755);
    // A fake power-supply tree read by the library: mains offline and the battery at 7 percent.
    std::ofstream(dir + "/AC/type") << "Mains\n";
    std::ofstream(dir + "/AC/online") << "0\n";
    std::ofstream(dir + "/BAT0/type") << "Battery\n";
    std::ofstream(dir + "/BAT0/capacity") << "7\n";
    Client& low = start({{"FEATPLOT_POWER_SUPPLY_DIR", dir}});
    EXPECT_EQ(low.ask("battery"), "0");
    // ofstream truncates by default, so the file now holds only "1", meaning mains online, which
    // turns the answer to 1 whatever the battery level.
    std::ofstream(dir + "/AC/online") << "1\n";
    EXPECT_EQ(low.ask("battery"), "1");
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
