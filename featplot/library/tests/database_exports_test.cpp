// The state exports that reach the project database, run in the test's process on a
// mailbox of its own and on the SQLite sandbox (data sources featplot_project, tamsel).
#include "client.h"
#include "comma_locale.h"
#include "featplot.h"
#include "mailbox.h"
#include "process_state.h"
#include "prompt.h"
#include "segment_view.h"

#include "platform/database.h"
#include "recordsets/record_sets.h"
#include "testing/odbc_sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace featplot;
using featplot_testing::OdbcSandbox;

namespace {

// One sandbox for all of these tests, set up once; each test starts from the fixture's
// [Project Parameters].
class DatabaseExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() { box_ = new OdbcSandbox; }
    static void TearDownTestSuite() {
        delete box_;
        box_ = nullptr;
    }
    void SetUp() override {
        box_->project_query(
            "DELETE FROM [Project Parameters]; INSERT INTO [Project Parameters] "
            "VALUES (1, 0, 1, 'topo.dgn', 1);");
        name_ = featplot_test::fresh_mailbox_name();
        ASSERT_TRUE(attach_mailbox(mailbox_settings_for_name(name_)));
        answer(std::nullopt);
    }
    void TearDown() override {
        SetDataSourcePrompt(nullptr);
        release_cursors();
        detach_mailbox();
        unlink(featplot_test::lock_path(name_).c_str());
    }
    // The user's answer to the data-source question; nothing cancels it.
    void answer(std::optional<std::string> pick) {
        asked_ = 0;
        offered_.clear();
        SetDataSourcePrompt([this, pick](const std::vector<std::string>& sources) {
            ++asked_;
            offered_ = sources;
            return pick;
        });
    }
    SharedState record() {
        featplot_test::SegmentView view(name_);
        EXPECT_TRUE(view.ok());
        return view.read();
    }
    static OdbcSandbox* box_;
    OdbcSandbox& sandbox_ = *box_;
    std::string name_;
    int asked_ = 0;
    std::vector<std::string> offered_;
};

OdbcSandbox* DatabaseExports::box_ = nullptr;

// Connect strings of 5, 6 and 7 characters, the question answered or cancelled.
TEST_F(DatabaseExports, MicroStationUpAsksOnlyForShortConnectStrings) {
    struct Case {
        const char* stored;
        std::optional<std::string> pick;
        int asked;
        bool up;
    };
    const Case cases[] = {
        {"ODBC;", std::string("featplot_project"), 1, true},
        {"ODBC;", std::nullopt, 1, false},
        {"ODBC;;", std::string("featplot_project"), 1, true},
        {"ODBC;;", std::nullopt, 1, false},
        {"ODBC;;", std::string("no_such_source"), 1, false},
        {"ODBC;;;", std::string("featplot_project"), 0, false},  // names no source
        {"ODBC;DSN=featplot_project", std::string("tamsel"), 0, true},
        {"ODBC;DSN=no_such_source", std::string("featplot_project"), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " / " << c.pick.value_or("cancel"));
        CloseDataTables();
        ASSERT_TRUE(mailbox::store_connect_string(c.stored, false));
        answer(c.pick);
        MicroStationUp();
        EXPECT_EQ(asked_, c.asked);
        EXPECT_EQ(IsMicroStationMDLup(), c.up ? 1 : 0);
        ASSERT_NE(g_pShotSet, nullptr);
        ASSERT_NE(g_pFeatureSet, nullptr);
        const std::string stored = mailbox::connect_string();
        if (c.asked && c.up) {
            // The completed string of the driver manager replaces the short one.
            EXPECT_EQ(stored.rfind("ODBC;", 0), 0u) << stored;
            EXPECT_NE(stored.find("DSN=featplot_project"), std::string::npos) << stored;
        } else {
            EXPECT_EQ(stored, c.stored);
        }
        EXPECT_EQ(g_pShotSet->m_strConnect.str(), stored);
        EXPECT_EQ(g_pFeatureSet->m_strConnect.str(), stored);
        EXPECT_EQ(IsTamselAppUp(), 0);
    }
    // The question offers the data sources the driver manager knows.
    answer(std::nullopt);
    ASSERT_TRUE(mailbox::store_connect_string("ODBC;", false));
    MicroStationUp();
    EXPECT_NE(std::find(offered_.begin(), offered_.end(), "featplot_project"), offered_.end());
    EXPECT_NE(std::find(offered_.begin(), offered_.end(), "tamsel"), offered_.end());
}

TEST_F(DatabaseExports, NoPostIsAcceptedForACadSideThatCouldNotConnect) {
    MicroStationUp();  // "ODBC;" and the question cancelled
    EXPECT_EQ(IsMicroStationMDLup(), 0);
    EXPECT_EQ(PlotFeature(5), 0);
    answer(std::string("featplot_project"));
    MicroStationUp();  // asked again, and answered
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(PlotFeature(5), 1);
}

// A CAD side that starts again without CloseDataTables, on a connect string it cannot
// use, has lost its cursors on the project: it is down, and posts are refused.
TEST_F(DatabaseExports, RestartThatCannotConnectTakesTheCadSideDown) {
    for (const char* next : {"ODBC;DSN=no_such_source", "ODBC;"}) {
        SCOPED_TRACE(next);
        SetTamselDataSource(CString(sandbox_.project_connect()));
        MicroStationUp();
        ASSERT_EQ(IsMicroStationMDLup(), 1);
        SetTamselDataSource(CString(next));
        MicroStationUp();  // the question, if asked, is cancelled
        EXPECT_EQ(IsMicroStationMDLup(), 0);
        EXPECT_EQ(PlotFeature(5), 0);
    }
}

TEST_F(DatabaseExports, CloseDataTablesKeepsTheRequestState) {
    SetTamselDataSource(CString(sandbox_.project_connect()));
    MicroStationUp();
    ASSERT_EQ(IsMicroStationMDLup(), 1);
    ASSERT_EQ(PlotFeature(8), 1);
    ExportTagNbr(44);
    ASSERT_TRUE(g_pFeatureSet->Open(CRecordset::snapshot, nullptr));
    CloseDataTables();
    EXPECT_EQ(g_pShotSet, nullptr);
    EXPECT_EQ(g_pFeatureSet, nullptr);
    EXPECT_EQ(IsMicroStationMDLup(), 0);
    EXPECT_EQ(record().plotPending, 1);
    EXPECT_EQ(GetPlotFeature(), 8);
    CloseDataTables();  // again: only mdlUp, which is 0 already
    EXPECT_EQ(IsMicroStationMDLup(), 0);
    MicroStationUp();
    EXPECT_EQ(IsMicroStationMDLup(), 1);
    EXPECT_EQ(PlotFeature(9), 0);  // still pending from before
    PlotFeatureComplete();
    EXPECT_EQ(PlotFeature(9), 1);
    EXPECT_EQ(GetFeatTagNbr(), 44);
    EXPECT_EQ(asked_, 0);
}

TEST_F(DatabaseExports, VantrelUpCompletesAShortStringAndSetsNoFlag) {
    answer(std::nullopt);
    VantrelUp();
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(mailbox::connect_string(), "ODBC;");

    answer(std::string("featplot_project"));
    VantrelUp();
    EXPECT_EQ(asked_, 1);
    const std::string completed = mailbox::connect_string();
    EXPECT_NE(completed.find("DSN=featplot_project"), std::string::npos) << completed;
    EXPECT_EQ(IsMicroStationMDLup(), 0);
    EXPECT_EQ(IsTamselAppUp(), 0);

    answer(std::string("tamsel"));
    VantrelUp();  // the stored string is complete now
    EXPECT_EQ(asked_, 0);
    EXPECT_EQ(mailbox::connect_string(), completed);
}

TEST_F(DatabaseExports, DrawParametersOfTheHostOrOfTheProject) {
    int32_t u = -9, o = -9, s = -9;
    // No host: the project's [Project Parameters], stored with their table names.
    sandbox_.project_query(
        "UPDATE [Project Parameters] SET [Project Units]=0, "
        "[Drawing Table]=1, [Scale]=2;");
    ASSERT_TRUE(mailbox::store_connect_string(sandbox_.project_connect(), false));
    GetTamselDrawParameters(&u, &o, &s);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(o, 1);
    EXPECT_EQ(s, 2);
    SharedState r = record();
    EXPECT_EQ(r.units, 0);
    EXPECT_STREQ(r.featureTable, "[Old Feature Metric]");
    EXPECT_STREQ(r.scaleTable, "[500 Metric Scale]");

    // A host is up: its values, without the database (which cannot be reached now).
    SetTamselDataSource(CString("ODBC;DSN=no_such_source"));
    SetTamselDrawParameters(1, 0, 3);
    u = o = s = -9;
    GetTamselDrawParameters(&u, &o, &s);
    EXPECT_EQ(u, 1);
    EXPECT_EQ(o, 0);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(asked_, 0);
}

TEST_F(DatabaseExports, HostWithoutDrawParametersHandsOutTheInitialOnes) {
    sandbox_.project_query(
        "UPDATE [Project Parameters] SET [Project Units]=0, "
        "[Drawing Table]=1, [Scale]=2;");
    SetTamselDataSource(CString(sandbox_.project_connect()));
    int32_t u = -9, o = -9, s = -9;
    GetTamselDrawParameters(&u, &o, &s);
    EXPECT_EQ(u, 1);
    EXPECT_EQ(o, 0);
    EXPECT_EQ(s, 1);
}

TEST_F(DatabaseExports, UnreadableProjectParametersStoreNothing) {
    SetTamselDrawParameters(0, 0, 3);
    ASSERT_TRUE(mailbox::store_connect_string("ODBC;DSN=no_such_source", false));
    int32_t u = -9, o = -9, s = -9;
    GetTamselDrawParameters(&u, &o, &s);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(o, 0);
    EXPECT_EQ(s, 3);
    sandbox_.project_query("DELETE FROM [Project Parameters];");
    ASSERT_TRUE(mailbox::store_connect_string(sandbox_.project_connect(), false));
    u = o = s = -9;
    GetTamselDrawParameters(&u, &o, &s);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(s, 3);
    EXPECT_STREQ(record().scaleTable, "[1000 Metric Scale]");
}

TEST_F(DatabaseExports, SetTamselDataSourceRefusesWhatItCannotHoldWhole) {
    const std::string longest = "ODBC;DSN=featplot_project;" + std::string(511 - 26, 'x');
    ASSERT_EQ(longest.size(), 511u);
    SetTamselDataSource(CString(std::string(512, 'y')));
    EXPECT_EQ(IsTamselAppUp(), 0);
    EXPECT_EQ(mailbox::connect_string(), "ODBC;");
    SetTamselDataSource(CString(longest));
    EXPECT_EQ(IsTamselAppUp(), 1);
    EXPECT_EQ(mailbox::connect_string(), longest);
    SetTamselDataSource(CString(std::string(600, 'z')));
    EXPECT_EQ(mailbox::connect_string(), longest);
}

TEST_F(DatabaseExports, ErrorFileNameIsTheTrimmedDatabaseName) {
    SetTamselDataSource(CString(sandbox_.project_connect()));
    char name[300];
    std::memset(name, 0x7F, sizeof name);
    GetErrorFileName(name);
    EXPECT_EQ(std::string(name), sandbox_.project_path());

    // No database: an empty name.
    SetTamselDataSource(CString("ODBC;DSN=no_such_source"));
    std::memset(name, 0x7F, sizeof name);
    GetErrorFileName(name);
    EXPECT_EQ(name[0], '\0');
    EXPECT_EQ(name[1], 0x7F);
}

// A project file whose path is longer than the caller's buffer: a path of plain letters is cut
// at 255 bytes; a path of UTF-8 whose 255th byte is the first of a "\xC3\xBC" ("ü") is cut
// before that character, and the byte it leaves is a zero too.
TEST_F(DatabaseExports, ErrorFileNameWritesAtMost255CharactersAndTheTerminator) {
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "ASCII");
        std::string dir = sandbox_.folder() + "/long";
        std::system(("rm -rf '" + dir + "'").c_str());
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
        std::vector<std::string> folders;
        if (!utf8) {
            for (int i = 0; i < 3; ++i)
                folders.push_back(std::string(90, static_cast<char>('a' + i)));
        } else {
            for (char letter = 'a'; dir.size() + 41 * folders.size() < 150; ++letter) {
                folders.push_back(std::string(40, letter));
            }
            // The first "ü" starts an even number of bytes before byte 254 (counting from 0).
            const std::size_t start = dir.size() + 41 * folders.size() + 1;
            std::string last((254 - start) % 2, 'x');
            for (int i = 0; i < 60; ++i) last += "\xC3\xBC";
            folders.push_back(last);
        }
        for (const std::string& folder : folders) {
            dir += "/" + folder;
            ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
        }
        const std::string path = dir + "/project.db";
        ASSERT_GT(path.size(), 255u);
        const std::size_t kept = utf8 ? 254 : 255;
        if (utf8) {
            ASSERT_EQ(path.substr(254, 2), "\xC3\xBC");
        }
        ASSERT_EQ(std::system(("cp '" + sandbox_.project_path() + "' '" + path + "'").c_str()), 0);
        SetTamselDataSource(CString("ODBC;DRIVER=SQLite3;Database=" + path + ";NoCreat=1"));
        char name[300];
        std::memset(name, 0x7F, sizeof name);
        GetErrorFileName(name);
        EXPECT_EQ(std::string(name), path.substr(0, kept));
        EXPECT_EQ(std::string(name + kept, 256 - kept), std::string(256 - kept, '\0'));
        EXPECT_EQ(name[256], 0x7F);
    }
}

// The program for the data-source question is run only by its full path: a name that
// is not one would run whatever the client's current folder holds under that name.
TEST_F(DatabaseExports, QuestionProgramIsRunOnlyByItsFullPath) {
    const std::string folder = sandbox_.folder() + "/current";
    mkdir(folder.c_str(), 0700);
    const std::string ran = folder + "/ran";
    std::ofstream(folder + "/pick") << "#!/bin/sh\ntouch '" << ran << "'\necho featplot_project\n";
    chmod((folder + "/pick").c_str(), 0700);
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    struct Case {
        std::string setting;
        bool runs;
    };
    for (const Case& c :
         {Case{"pick", false}, Case{"./pick", false}, Case{folder + "/pick", true}}) {
        SCOPED_TRACE(c.setting);
        unlink(ran.c_str());
        setenv("FEATPLOT_DATA_SOURCE_PROMPT", c.setting.c_str(), 1);
        install_data_source_prompt_from_environment();
        CDatabase database;
        EXPECT_EQ(database.OpenEx("ODBC;") != FALSE, c.runs);
        EXPECT_EQ(access(ran.c_str(), F_OK) == 0, c.runs);
    }
    unsetenv("FEATPLOT_DATA_SOURCE_PROMPT");
    ASSERT_EQ(chdir(saved), 0);
}

// ---- on a Turkish desktop ----------------------------------------------------------------------

// A host on a Turkish desktop, for the whole process or for the calling thread alone, where
// 'i' and 'I' are no case pair of the C library. A connect string that names the driver, the
// data source or a file data source, its keys in any case, still reaches the project without a
// question, as in the "C" locale, and is stored as the host wrote it.
class DatabaseExportsOnATurkishDesktop
    : public DatabaseExports,
      public ::testing::WithParamInterface<suite_test::TurkishHost> {};

TEST_P(DatabaseExportsOnATurkishDesktop, ConnectStringsWithKeysInAnyCaseReachTheProject) {
    suite_test::TurkishLocale host(GetParam().locale, GetParam().reach);
    if (!host.ready()) GTEST_SKIP() << host.why();
    const std::string project = sandbox_.project_path();
    // A file data source as the driver manager's tools write one, its driver key as "Driver".
    const std::string file = sandbox_.folder() + "/project.dsn";
    std::ofstream(file) << "[ODBC]\nDriver=SQLite3\nDatabase=" << project << "\nNoCreat=1\n";
    const std::string stored[] = {
        "ODBC;Driver=SQLite3;Database=" + project,
        "ODBC;DRIVER=SQLite3;Database=" + project + ";NoCreat=1",
        "ODBC;driver={SQLite3};database=" + project,
        "ODBC;Dsn=featplot_project",
        "odbc;dsn=featplot_project",
        "ODBC;FileDsn=" + file,
        "ODBC;FILEDSN=" + file,
        "ODBC;filedsn=" + file,
    };
    for (const std::string& connect : stored) {
        SCOPED_TRACE(connect);
        answer(std::nullopt);
        SetTamselDataSource(CString(connect));
        char name[300];
        std::memset(name, 0x7F, sizeof name);
        GetErrorFileName(name);
        EXPECT_EQ(std::string(name), project);
        EXPECT_EQ(asked_, 0);
        EXPECT_EQ(mailbox::connect_string(), connect);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, DatabaseExportsOnATurkishDesktop,
                         ::testing::ValuesIn(suite_test::kTurkishHosts),
                         [](const auto& info) { return suite_test::test_name(info.param); });

}  // namespace
