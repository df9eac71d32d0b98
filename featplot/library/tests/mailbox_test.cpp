// The mailbox, the state exports and the per-process helpers, run in the test's own
// process on a mailbox of its own.
#include "mailbox.h"
#include "client.h"
#include "featplot.h"
#include "message_box.h"
#include "power.h"
#include "process_state.h"
#include "segment_view.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using namespace featplot;
using featplot_test::SegmentView;

namespace {

class Mailbox : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = featplot_test::fresh_mailbox_name();
        ASSERT_TRUE(attach_mailbox(mailbox_settings_for_name(name_)));
    }
    void TearDown() override {
        detach_mailbox();
        unlink(featplot_test::lock_path(name_).c_str());
    }
    void cad_side_up() { mailbox::set_mdl_up(1); }
    std::string name_;
};

bool all_zero_after_text(const char* field, std::size_t size) {
    for (std::size_t i = strnlen(field, size); i < size; ++i) {
        if (field[i] != 0) return false;
    }
    return true;
}

TEST_F(Mailbox, FreshRecordHoldsTheInitialValuesWithZeroFill) {
    SegmentView view(name_);
    ASSERT_TRUE(view.ok());
    const SharedState s = view.read();
    EXPECT_EQ(s.hostUp, 0);
    EXPECT_EQ(s.mdlUp, 0);
    EXPECT_EQ(s.plotPending, 0);
    EXPECT_EQ(s.units, 1);
    EXPECT_EQ(s.oldFeatureTable, 0);
    EXPECT_EQ(s.scaleIndex, 1);
    EXPECT_EQ(s.plotFeatureTag, 0);
    EXPECT_STREQ(s.connectString, "ODBC;");
    EXPECT_STREQ(s.scaleTable, "[25 Scale]");
    EXPECT_STREQ(s.featureTable, "[Feature English]");
    EXPECT_EQ(s.exportedTag, -1);
    EXPECT_TRUE(all_zero_after_text(s.connectString, sizeof s.connectString));
    EXPECT_TRUE(all_zero_after_text(s.scaleTable, sizeof s.scaleTable));
    EXPECT_TRUE(all_zero_after_text(s.featureTable, sizeof s.featureTable));

    EXPECT_EQ(IsTamselAppUp(), 0);
    EXPECT_EQ(IsMicroStationMDLup(), 0);
    EXPECT_EQ(vbIsMicroStationMDLup(), 0);
    EXPECT_EQ(GetPlotFeature(), 0);
    EXPECT_EQ(GetFeatTagNbr(), -1);
}

TEST_F(Mailbox, SegmentAndLockFileAreOwnerOnly) {
    EXPECT_EQ(featplot_test::file_mode(featplot_test::segment_path(name_)), 0600u);
    EXPECT_EQ(featplot_test::file_mode(featplot_test::lock_path(name_)), 0600u);
}

// Every units/old/scale combination, with scale indexes out of range on both sides.
TEST_F(Mailbox, DrawParametersStoreValuesAndTableNames) {
    struct Case {
        int32_t units, old, scale;
        const char* feature;
        const char* scaleTable;
    };
    const Case cases[] = {
        {1, 0, 0, "[Feature English]", "[10 Scale]"},
        {1, 0, 1, "[Feature English]", "[25 Scale]"},
        {1, 0, 2, "[Feature English]", "[50 Scale]"},
        {1, 0, 3, "[Feature English]", "[100 Scale]"},
        {1, 0, 4, "[Feature English]", "[50 Scale]"},
        {1, 0, -1, "[Feature English]", "[50 Scale]"},
        {1, 1, 0, "[Old Feature English]", "[10 Scale]"},
        {1, 7, 3, "[Old Feature English]", "[100 Scale]"},
        {1, 1, -1, "[Old Feature English]", "[50 Scale]"},
        {2, 0, 0, "[Feature English]", "[10 Scale]"},
        {-1, 1, 4, "[Old Feature English]", "[50 Scale]"},
        {0, 0, 0, "[Feature Metric]", "[100 Metric Scale]"},
        {0, 0, 1, "[Feature Metric]", "[250 Metric Scale]"},
        {0, 0, 2, "[Feature Metric]", "[500 Metric Scale]"},
        {0, 0, 3, "[Feature Metric]", "[1000 Metric Scale]"},
        {0, 0, 4, "[Feature Metric]", "[500 Metric Scale]"},
        {0, 0, -1, "[Feature Metric]", "[500 Metric Scale]"},
        {0, 0, 7, "[Feature Metric]", "[500 Metric Scale]"},
        {0, 1, 3, "[Old Feature Metric]", "[1000 Metric Scale]"},
        {0, 1, -1, "[Old Feature Metric]", "[500 Metric Scale]"},
        {0, -3, 4, "[Old Feature Metric]", "[500 Metric Scale]"},
    };
    SegmentView view(name_);
    ASSERT_TRUE(view.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << "," << c.old << "," << c.scale);
        // Start from long names so that the zero fill after the new ones shows.
        SetTamselDrawParameters(0, 1, 3);
        SetTamselDrawParameters(c.units, c.old, c.scale);
        const SharedState s = view.read();
        EXPECT_EQ(s.units, c.units);
        EXPECT_EQ(s.oldFeatureTable, c.old);
        EXPECT_EQ(s.scaleIndex, c.scale);  // kept unchanged, out of range or not
        EXPECT_STREQ(s.featureTable, c.feature);
        EXPECT_STREQ(s.scaleTable, c.scaleTable);
        EXPECT_TRUE(all_zero_after_text(s.featureTable, sizeof s.featureTable));
        EXPECT_TRUE(all_zero_after_text(s.scaleTable, sizeof s.scaleTable));
        EXPECT_EQ(mailbox::feature_table(), std::string(c.feature));
        EXPECT_EQ(mailbox::scale_table(), std::string(c.scaleTable));
    }
}

TEST_F(Mailbox, TableNamesOutsideTheFixedListsAreNotHandedOut) {
    SegmentView view(name_);
    ASSERT_TRUE(view.ok());
    view.write([](SharedState& s) {
        std::strcpy(s.featureTable, "[Feature Data]; DROP TABLE x");
        std::strcpy(s.scaleTable, "[25 Scale] ");
    });
    EXPECT_EQ(mailbox::feature_table(), std::nullopt);
    EXPECT_EQ(mailbox::scale_table(), std::nullopt);
    // An unterminated field is not read past its end either.
    view.write([](SharedState& s) { std::memset(s.featureTable, 'x', sizeof s.featureTable); });
    EXPECT_EQ(mailbox::feature_table(), std::nullopt);
}

TEST_F(Mailbox, ConnectStringIsStoredWholeOrRefused) {
    SegmentView view(name_);
    ASSERT_TRUE(view.ok());
    const std::string longest(kMaxConnectString, 'a');
    EXPECT_TRUE(mailbox::store_connect_string(longest, true));
    EXPECT_EQ(mailbox::connect_string(), longest);
    EXPECT_EQ(IsTamselAppUp(), 1);

    EXPECT_TRUE(mailbox::store_connect_string("ODBC;DSN=x", false));
    // One character too many would be cut to another text: it is refused, and the
    // stored string and hostUp stay as they were.
    view.write([](SharedState& s) { s.hostUp = 0; });
    EXPECT_FALSE(mailbox::store_connect_string(std::string(kMaxConnectString + 1, 'b'), true));
    EXPECT_FALSE(mailbox::store_connect_string(std::string("ODBC;\0DSN=y", 11), true));
    EXPECT_EQ(mailbox::connect_string(), "ODBC;DSN=x");
    EXPECT_EQ(IsTamselAppUp(), 0);
    const SharedState s = view.read();
    EXPECT_TRUE(all_zero_after_text(s.connectString, sizeof s.connectString));
}

TEST_F(Mailbox, PostsAreAcceptedOnlyWhenTheCadSideIsUpAndIdle) {
    EXPECT_EQ(PlotFeature(12), 0);  // CAD side down
    EXPECT_EQ(GetPlotFeature(), 0);
    cad_side_up();
    EXPECT_EQ(PlotFeature(0), 0);  // 0 would be a request nobody serves
    EXPECT_EQ(mailbox::plot_pending(), 0);
    EXPECT_EQ(PlotFeature(12), 1);
    EXPECT_EQ(PlotFeature(13), 0);
    EXPECT_EQ(vbPlotFeature(14), 0);
    EXPECT_EQ(GetPlotFeature(), 12);
    EXPECT_EQ(mailbox::plot_pending(), 1);
    PlotFeatureComplete();
    EXPECT_EQ(GetPlotFeature(), 0);
    EXPECT_EQ(mailbox::plot_pending(), 0);
    EXPECT_EQ(vbPlotFeature(-5), 1);  // negative tags are tags like any other
    EXPECT_EQ(GetPlotFeature(), -5);
    // A request still pending when the CAD side goes down stays pending.
    mailbox::set_mdl_up(0);
    cad_side_up();
    EXPECT_EQ(PlotFeature(15), 0);
    PlotFeatureComplete();
    EXPECT_EQ(PlotFeature(15), 1);
}

TEST_F(Mailbox, ExportedTagIsHandedBackOnce) {
    EXPECT_EQ(GetFeatTagNbr(), -1);
    ExportTagNbr(57);
    ExportTagNbr(58);  // overwrites
    EXPECT_EQ(GetFeatTagNbr(), 58);
    EXPECT_EQ(GetFeatTagNbr(), -1);
}

// A process that dies holding the lock does not block the others.
TEST_F(Mailbox, LockHeldByADeadProcessIsTakenOver) {
    SegmentView view(name_);
    ASSERT_TRUE(view.ok());
    const pid_t child = fork();
    if (child == 0) {
        pthread_mutex_lock(&view.layout()->lock);
        std::memset(view.layout()->state.connectString, 'z', 512);  // stopped mid-copy
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    cad_side_up();
    EXPECT_EQ(PlotFeature(3), 1);
    EXPECT_EQ(mailbox::connect_string(), std::string(511, 'z'));
}

// A writer that dies in the middle of a step: the next taker finds the record as the
// step found it, never a cut text or drawing parameters that do not go together.
namespace dying_writer {

const std::string kFirst = "ODBC;DSN=first;DATABASE=/projects/" + std::string(300, 'a') + ".db";
const std::string kSecond = "ODBC;DSN=second;DATABASE=/p/" + std::string(420, 'b') + ".db";
const SharedState* g_record = nullptr;

bool whole_text(const char* field) {
    for (const std::string* t : {&kFirst, &kSecond}) {
        if (std::memcmp(field, t->c_str(), t->size() + 1) == 0) return true;
    }
    return false;
}

bool parameters_go_together(const SharedState& s) {
    return (s.units == 1 && s.oldFeatureTable == 0 && s.scaleIndex == 1 &&
            std::strcmp(s.featureTable, "[Feature English]") == 0 &&
            std::strcmp(s.scaleTable, "[25 Scale]") == 0) ||
           (s.units == 0 && s.oldFeatureTable == 1 && s.scaleIndex == 3 &&
            std::strcmp(s.featureTable, "[Old Feature Metric]") == 0 &&
            std::strcmp(s.scaleTable, "[1000 Metric Scale]") == 0);
}

// Runs on a timer in the writer: the record is only ever half written by the writer
// itself, inside a step, so that is the moment to die.
void die_inside_a_step(int) {
    if (!whole_text(g_record->connectString) || !parameters_go_together(*g_record)) {
        _exit(42);
    }
}

}  // namespace dying_writer

TEST_F(Mailbox, WriterKilledInsideAStepLeavesTheRecordAsBefore) {
    using namespace dying_writer;
    SegmentView view(name_);
    ASSERT_TRUE(view.ok());
    ASSERT_TRUE(mailbox::store_connect_string(kFirst, false));
    const pid_t child = fork();
    if (child == 0) {
        g_record = &view.layout()->state;
        signal(SIGALRM, die_inside_a_step);
        timer_t timer;
        sigevent ev{};
        ev.sigev_notify = SIGEV_SIGNAL;
        ev.sigev_signo = SIGALRM;
        itimerspec every{{0, 20000}, {0, 20000}};
        if (timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0 ||
            timer_settime(timer, 0, &every, nullptr) != 0) {
            _exit(1);
        }
        alarm(0);
        for (;;) {
            mailbox::store_connect_string(kSecond, true);
            SetTamselDrawParameters(0, 1, 3);
            mailbox::store_connect_string(kFirst, true);
            SetTamselDrawParameters(1, 0, 1);
        }
    }
    int status = 0;
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 1000) {  // 10 seconds
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "the writer was never caught inside a step";
        }
        usleep(10000);
    }
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);
    const std::string text = mailbox::connect_string();
    EXPECT_TRUE(text == kFirst || text == kSecond) << text;
    const SharedState s = mailbox::snapshot();
    EXPECT_TRUE(parameters_go_together(s))
        << s.units << " " << s.oldFeatureTable << " " << s.scaleIndex << " " << s.featureTable
        << " " << s.scaleTable;
    EXPECT_TRUE(all_zero_after_text(s.connectString, sizeof s.connectString));
    // The lock is free again.
    cad_side_up();
    EXPECT_EQ(PlotFeature(3), 1);
}

// A forked child has the library loaded as much as its parent: after the parent
// unloads, a process that loads shares the child's record instead of starting afresh,
// and the record goes only when the last of them unloads.
TEST_F(Mailbox, ForkedChildKeepsTheRecordAfterItsParentUnloads) {
    ExportTagNbr(77);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(go[1]);
        char c;
        (void)!read(go[0], &c, 1);  // until the newcomer has handed a tag over
        const int32_t tag = GetFeatTagNbr();
        detach_mailbox();
        _exit(tag == 78 ? 0 : 1);
    }
    close(go[0]);
    detach_mailbox();
    EXPECT_TRUE(featplot_test::segment_exists(name_));
    featplot_test::Client newcomer(name_);
    EXPECT_EQ(newcomer.ask("take"), "77");
    EXPECT_EQ(newcomer.ask("export 78"), "ok");
    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(featplot_test::segment_exists(name_));
    EXPECT_EQ(newcomer.quit(), 0);
    EXPECT_FALSE(featplot_test::segment_exists(name_));
}

// Settings are read from the environment; each case sets exactly the variables it names.
// The mailbox's place chosen among a runtime directory, a /run/user folder and a home folder,
// all made in a scratch folder of the test.
class MailboxFolder : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<featplot_test::ScratchFolder>("places", 0755);
        dir_ = scratch_->path();
        places_ = {dir_ + "/runtime", dir_ + "/run-user", dir_ + "/home"};
        for (const std::string& d : {places_.runtimeDir, places_.runUserDir, places_.homeDir}) {
            ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
        }
    }
    void TearDown() override { scratch_.reset(); }
    std::string folder_of(const char* setting = nullptr) {
        const MailboxSettings s = mailbox_settings(setting, places_);
        EXPECT_EQ(s.notice, "");
        if (!s.problem.empty()) return "problem: " + s.problem;
        EXPECT_EQ(s.lockPath, s.segmentPath + "#lock");
        return s.segmentPath.substr(0, s.segmentPath.rfind('/'));
    }
    std::unique_ptr<featplot_test::ScratchFolder> scratch_;
    std::string dir_;
    MailboxPlaces places_;
};

// The first safe place is taken: the runtime directory, else /run/user/<uid>, else .featplot in
// the home folder. A place that is a link, not a directory, not absolute, or writable by others
// is passed over.
TEST_F(MailboxFolder, TheFirstSafePlaceHoldsTheMailbox) {
    const std::string homeFolder = places_.homeDir + "/.featplot";
    EXPECT_EQ(folder_of(), places_.runtimeDir);
    const MailboxSettings s = mailbox_settings(nullptr, places_);
    EXPECT_EQ(s.segmentPath, places_.runtimeDir + "/featplot-mailbox");
    EXPECT_EQ(s.lockPath, places_.runtimeDir + "/featplot-mailbox#lock");
    EXPECT_EQ(featplot_test::file_mode(homeFolder), 0xFFFFu);  // not made without need

    const struct {
        const char* what;
        void (*spoil)(const std::string& dir);
    } unsafe[] = {
        {"writable by all", [](const std::string& d) { chmod(d.c_str(), 0777); }},
        {"writable by its group", [](const std::string& d) { chmod(d.c_str(), 0770); }},
        {"a link to a safe folder",
         [](const std::string& d) {
             rename(d.c_str(), (d + "-real").c_str());
             symlink((d + "-real").c_str(), d.c_str());
         }},
        {"missing", [](const std::string& d) { rmdir(d.c_str()); }},
        {"a file",
         [](const std::string& d) {
             rmdir(d.c_str());
             std::ofstream(d) << "";
         }},
    };
    for (const auto& u : unsafe) {
        SCOPED_TRACE(u.what);
        MailboxFolder::TearDown();
        MailboxFolder::SetUp();
        u.spoil(places_.runtimeDir);
        EXPECT_EQ(folder_of(), places_.runUserDir);
        u.spoil(places_.runUserDir);
        EXPECT_EQ(folder_of(), places_.homeDir + "/.featplot");
        EXPECT_EQ(featplot_test::file_mode(places_.homeDir + "/.featplot"), 0700u);
    }
    places_.runtimeDir = "relative/runtime";
    EXPECT_EQ(folder_of(), places_.homeDir + "/.featplot");
    places_.runtimeDir = "";
    EXPECT_EQ(folder_of(), places_.homeDir + "/.featplot");
}

// The folder under the home folder is made 0700 whatever the umask, given its owner's
// permissions back when a umask took them away, and passed over when it is a link or writable
// by others; with no place at all the mailbox is the process's own, and the reason says where
// it looked.
TEST_F(MailboxFolder, TheHomeFolderIsMadeOwnerOnlyAndUsedOnlyWhenSafe) {
    places_.runtimeDir = "";
    places_.runUserDir = dir_ + "/no-such-run-user";
    const std::string homeFolder = places_.homeDir + "/.featplot";

    const mode_t saved = umask(0277);
    EXPECT_EQ(folder_of(), homeFolder);
    umask(saved);
    EXPECT_EQ(featplot_test::file_mode(homeFolder), 0700u);
    ASSERT_EQ(chmod(homeFolder.c_str(), 0500), 0);  // left so by a process under that umask
    EXPECT_EQ(folder_of("/named"), homeFolder);
    EXPECT_EQ(featplot_test::file_mode(homeFolder), 0700u);
    ASSERT_EQ(chmod(homeFolder.c_str(), 0755), 0);  // readable by others: still safe
    EXPECT_EQ(folder_of(), homeFolder);

    // Each place passed over is named with its reason.
    ASSERT_EQ(chmod(homeFolder.c_str(), 0777), 0);
    EXPECT_EQ(folder_of(),
              "problem: no folder of this user's own can hold the mailbox: no runtime directory "
              "is set; " +
                  places_.runUserDir + " does not exist; " + homeFolder +
                  " can be written by others than its owner (mode 0777)");
    ASSERT_EQ(rmdir(homeFolder.c_str()), 0);
    ASSERT_EQ(mkdir((dir_ + "/elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(symlink((dir_ + "/elsewhere").c_str(), homeFolder.c_str()), 0);
    EXPECT_EQ(folder_of().rfind("problem: no folder of this user's own", 0), 0u);
    EXPECT_NE(folder_of().find(homeFolder + " is a link"), std::string::npos);
    places_.homeDir = "";
    EXPECT_EQ(folder_of(),
              "problem: no folder of this user's own can hold the mailbox: no runtime directory "
              "is set; " +
                  places_.runUserDir + " does not exist; no home folder is known");
}

// "/name" is a mailbox of its own in the same folder as the default one; a full path puts the
// record at that path, and a folder that others can write to is then said; anything else names
// its problem.
TEST_F(MailboxFolder, AnExplicitSettingNamesAMailboxOrItsProblem) {
    const std::string folder = places_.runtimeDir;
    const std::string open = dir_ + "/open";  // like /tmp
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 01777), 0);
    const struct {
        std::string value;
        std::string path;     // the record, when usable
        const char* problem;  // else
    } cases[] = {
        {"/featplot-test.1", folder + "/featplot-mailbox.featplot-test.1", nullptr},
        {"/" + std::string(199, 'a'), folder + "/featplot-mailbox." + std::string(199, 'a'),
         nullptr},
        {"/..x", folder + "/featplot-mailbox...x", nullptr},
        {dir_ + "/team", dir_ + "/team", nullptr},
        {open + "/team", open + "/team", nullptr},
        {"", "", "it is empty"},
        {"featplot", "", "it does not start with '/'"},
        {"/", "", "it names no mailbox after the '/'"},
        {dir_ + "/", "", "it names no mailbox after the last '/'"},
        {"/" + std::string(200, 'a'), "", "it is longer than 200 characters"},
        {"/..", "", "it names a folder"},
        {"/.", "", "it names a folder"},
        {dir_ + "/..", "", "it names a folder"},
        {"/x y", "", "it holds a character other than letters, digits, '.', '_' and '-'"},
        {"/x\ty", "", "it holds a character other than letters, digits, '.', '_' and '-'"},
        {"/x#lock", "", "it holds a character other than letters, digits, '.', '_' and '-'"},
        {dir_ + "/x#lock", "", "it holds a character other than letters, digits"},
    };
    for (const auto& c : cases) {
        const MailboxSettings s = mailbox_settings(c.value.c_str(), places_);
        if (c.problem) {
            EXPECT_NE(s.problem.find(c.problem), std::string::npos) << c.value << ": " << s.problem;
            EXPECT_EQ(s.problem.rfind("FEATPLOT_MAILBOX=\"", 0), 0u) << s.problem;
            EXPECT_EQ(s.segmentPath, "") << c.value;
        } else {
            EXPECT_EQ(s.problem, "") << c.value;
            EXPECT_EQ(s.segmentPath, c.path);
            EXPECT_EQ(s.lockPath, c.path + "#lock");
            if (c.path.rfind(open, 0) == 0) {
                EXPECT_EQ(s.notice, "FEATPLOT_MAILBOX puts the mailbox in " + open +
                                        ", a folder that other users can write to: they can "
                                        "keep this user's processes from sharing it");
            } else {
                EXPECT_EQ(s.notice, "") << c.value;
            }
        }
    }
    // A control character is shown escaped, never written out raw.
    EXPECT_NE(mailbox_settings("/a\x1b[2Jb", places_).problem.find("/a\\x1B[2Jb"),
              std::string::npos);
}

// The library's own settings: FEATPLOT_MAILBOX, XDG_RUNTIME_DIR and HOME.
class MailboxSettingsFromEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_RUNTIME_DIR", "HOME", "FEATPLOT_MAILBOX"}) {
            if (const char* value = getenv(name)) saved_[name] = value;
            unsetenv(name);
        }
        scratch_ = std::make_unique<featplot_test::ScratchFolder>("runtime");
        dir_ = scratch_->path();
    }
    void TearDown() override {
        scratch_.reset();
        for (const char* name : {"XDG_RUNTIME_DIR", "HOME", "FEATPLOT_MAILBOX"}) {
            unsetenv(name);
        }
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    std::unique_ptr<featplot_test::ScratchFolder> scratch_;
    std::string dir_;
    std::map<std::string, std::string> saved_;
};

TEST_F(MailboxSettingsFromEnvironment, ThePlacesComeFromTheRuntimeDirectoryTheUserAndHome) {
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    setenv("HOME", "/some/home", 1);
    MailboxPlaces p = mailbox_places_from_environment();
    EXPECT_EQ(p.runtimeDir, dir_);
    EXPECT_EQ(p.runUserDir, "/run/user/" + std::to_string(geteuid()));
    EXPECT_EQ(p.homeDir, "/some/home");
    EXPECT_EQ(mailbox_settings_from_environment().segmentPath, dir_ + "/featplot-mailbox");
    setenv("FEATPLOT_MAILBOX", "/featplot-test.2", 1);
    EXPECT_EQ(mailbox_settings_from_environment().segmentPath,
              dir_ + "/featplot-mailbox.featplot-test.2");

    // Without an absolute HOME, the user's own entry tells the home folder.
    setenv("HOME", "relative", 1);
    EXPECT_EQ(mailbox_places_from_environment().homeDir.rfind('/', 0), 0u);
    unsetenv("HOME");
    EXPECT_EQ(mailbox_places_from_environment().homeDir.rfind('/', 0), 0u);
}

TEST_F(MailboxSettingsFromEnvironment, RecordAndLockLiveInTheRuntimeDirectoryAndGoWithTheLast) {
    ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    const MailboxSettings s = mailbox_settings_from_environment();
    ASSERT_TRUE(attach_mailbox(s));
    ExportTagNbr(31);
    EXPECT_EQ(featplot_test::file_mode(s.segmentPath), 0600u);
    EXPECT_EQ(featplot_test::file_mode(s.lockPath), 0600u);
    EXPECT_EQ(GetFeatTagNbr(), 31);
    detach_mailbox();
    EXPECT_EQ(featplot_test::file_mode(s.segmentPath), 0xFFFFu);  // gone
    EXPECT_EQ(featplot_test::file_mode(s.lockPath), 0xFFFFu);
}

// Power supplies as the kernel lists them, one folder per supply.
class PowerSupplies : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/featplot-power-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    void supply(const std::string& name, const std::map<std::string, std::string>& files) {
        const std::string d = dir_ + "/" + name;
        mkdir(d.c_str(), 0755);
        for (const auto& [file, value] : files) {
            std::ofstream(d + "/" + file) << value << "\n";
        }
    }
    int32_t ok() { return battery_ok(read_power_status(dir_)); }
    std::string dir_;
};

TEST_F(PowerSupplies, BatteryRule) {
    struct Case {
        const char* what;
        const char* acOnline;  // nullptr: no line supply listed
        const char* capacity;  // nullptr: no battery listed
        const char* status;
        int32_t expected;
    };
    const Case cases[] = {
        {"online, low charge", "1", "3", "Charging", 1},
        {"offline, 11 percent", "0", "11", "Discharging", 0},
        {"offline, 12 percent", "0", "12", "Discharging", 1},
        {"offline, no battery charge reported", "0", nullptr, nullptr, 1},
        {"no line supply, discharging at 5", nullptr, "5", "Discharging", 0},
        {"no line supply, full at 5 is not discharging", nullptr, "5", "Full", 1},
        {"nothing listed", nullptr, nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -rf '" + dir_ + "'/*").c_str());
        if (c.acOnline) supply("AC", {{"type", "Mains"}, {"online", c.acOnline}});
        if (c.capacity) {
            supply("BAT0", {{"type", "Battery"},
                            {"capacity", c.capacity},
                            {"status", c.status},
                            {"present", "1"}});
        }
        EXPECT_EQ(ok(), c.expected);
    }
}

TEST_F(PowerSupplies, UnreadableStatusCountsAsOk) {
    EXPECT_EQ(battery_ok(read_power_status(dir_ + "/missing")), 1);
}

TEST_F(PowerSupplies, DeviceBatteriesDoNotCountAndSeveralBatteriesCombine) {
    supply("AC", {{"type", "Mains"}, {"online", "0"}});
    supply(
        "hidpp_battery_0",
        {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "2"}, {"status", "Discharging"}});
    supply("BAT0", {{"type", "Battery"}, {"capacity", "50"}, {"status", "Discharging"}});
    EXPECT_EQ(ok(), 1);
    // Two batteries: 1000 of 10000 and 10000 of 50000 are 11000 of 60000, 18 percent
    // (the average of their 10 and 20 percent would be 15).
    std::system(("rm -rf '" + dir_ + "'/BAT0").c_str());
    supply("BAT0", {{"type", "Battery"},
                    {"capacity", "10"},
                    {"energy_now", "1000"},
                    {"energy_full", "10000"},
                    {"status", "Discharging"}});
    supply("BAT1", {{"type", "Battery"},
                    {"capacity", "20"},
                    {"energy_now", "10000"},
                    {"energy_full", "50000"},
                    {"status", "Discharging"}});
    EXPECT_EQ(read_power_status(dir_).batteryLifePercent, 18);  // 11000 of 60000
    EXPECT_EQ(ok(), 1);
    std::system(("rm -rf '" + dir_ + "'/BAT1").c_str());
    EXPECT_EQ(read_power_status(dir_).batteryLifePercent, 10);
    EXPECT_EQ(ok(), 0);
}

TEST(MessageBoxes, RecordedWithTheirAnswers) {
    message_boxes::start_recording();
    message_boxes::answer_next(IDCANCEL);
    EXPECT_EQ(message_box("first\nline", "FAIL", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(message_box("second", "ERROR", MB_OK), IDOK);  // default button
    EXPECT_EQ(message_box("third", "Q", MB_YESNO | MB_ICONQUESTION), IDYES);
    const auto boxes = message_boxes::recorded();
    message_boxes::stop_recording();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "first\nline");
    EXPECT_EQ(boxes[0].caption, "FAIL");
    EXPECT_EQ(boxes[0].style, MB_OKCANCEL);
    EXPECT_EQ(boxes[2].style, MB_YESNO | MB_ICONQUESTION);
}

TEST(ResourceHandle, SavedSetAndRestoredAroundADialog) {
    int library = 0, caller = 0;
    const InstanceHandle savedInstance = g_hInstance;
    g_hInstance = &library;
    module_state().resourceHandle = &caller;
    try {
        ResourceScope scope;
        EXPECT_EQ(module_state().resourceHandle, &library);
        {
            ResourceScope nested;  // a dialog opened from a dialog
            EXPECT_EQ(module_state().resourceHandle, &library);
        }
        EXPECT_EQ(module_state().resourceHandle, &library);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(module_state().resourceHandle, &caller);
    g_hInstance = savedInstance;
    module_state().resourceHandle = nullptr;
}

}  // namespace
