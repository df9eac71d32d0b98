// Connections through unixODBC: data-source names, completed connect strings, the
// data-source prompt and soft failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/database.h"
#include "recordsets/record_sets.h"
#include "testing/odbc_sandbox.h"

using featplot_testing::OdbcSandbox;

namespace {

// Restores the default (cancelling) prompt when a test ends.
struct PromptScope {
    std::vector<std::vector<std::string>> offered;
    explicit PromptScope(std::optional<std::string> answer) {
        SetDataSourcePrompt([this, answer](const std::vector<std::string>& sources) {
            offered.push_back(sources);
            return answer;
        });
    }
    ~PromptScope() { SetDataSourcePrompt(nullptr); }
};

// Connections this process has open on a database file: its open descriptors of the file.
int connections_to(const std::string& path) {
    int count = 0;
    std::error_code ignored;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
        std::error_code error;
        if (std::filesystem::read_symlink(fd.path(), error) == path && !error) ++count;
    }
    return count;
}

}  // namespace

TEST(DatabaseTest, OpensNamedSourceAndReportsTheCompletedString) {
    OdbcSandbox box;
    CDatabase db;
    ASSERT_TRUE(db.OpenEx("ODBC;DSN=Tamsel"));  // data-source names match in any case
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetConnect().Left(15), "ODBC;DSN=Tamsel");
    EXPECT_NE(db.GetConnect().Find(("Database=" + box.reference_path()).c_str()), -1);
    EXPECT_EQ(db.GetDatabaseName(), box.reference_path().c_str());
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.GetDatabaseName(), "");

    CDatabase by_name;
    ASSERT_TRUE(by_name.Open(nullptr, FALSE, FALSE, "ODBC;DSN=tamsel", FALSE));
    CDatabase by_dsn_argument;
    ASSERT_TRUE(by_dsn_argument.Open(OdbcSandbox::kProjectDsn));
    EXPECT_EQ(by_dsn_argument.GetDatabaseName(), box.project_path().c_str());
}

TEST(DatabaseTest, UnknownSourceOrMissingFileFailsSoftly) {
    OdbcSandbox box;
    SetDataSourcePrompt(nullptr);
    CDatabase db;
    EXPECT_FALSE(db.OpenEx("ODBC;DSN=no_such_source"));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.GetConnect(), "ODBC;DSN=no_such_source");

    // A data source whose file is gone is not created anew.
    std::string path = box.add_project_source("moved_project", false);
    std::remove(path.c_str());
    EXPECT_FALSE(db.OpenEx("ODBC;DSN=moved_project"));

    CFeatureSet set;
    set.m_strConnect = "ODBC;DSN=no_such_source";
    EXPECT_FALSE(set.Open());
    EXPECT_FALSE(set.IsOpen());
    EXPECT_TRUE(set.IsEOF());
}

TEST(DatabaseTest, ConnectStringWithoutSourceAsksForOne) {
    OdbcSandbox box;
    {
        PromptScope prompt(std::string(OdbcSandbox::kProjectDsn));
        CDatabase db;
        ASSERT_TRUE(db.OpenEx("ODBC;"));
        ASSERT_EQ(prompt.offered.size(), 1u);
        const auto& offered = prompt.offered[0];
        EXPECT_NE(std::find(offered.begin(), offered.end(), "tamsel"), offered.end());
        EXPECT_NE(std::find(offered.begin(), offered.end(), OdbcSandbox::kProjectDsn),
                  offered.end());
        EXPECT_EQ(db.GetConnect().Left(26), "ODBC;DSN=featplot_project;");
        EXPECT_EQ(db.GetDatabaseName(), box.project_path().c_str());

        // A connect string that names a source is not asked about.
        CDatabase named;
        ASSERT_TRUE(named.OpenEx("ODBC;DSN=tamsel"));
        EXPECT_EQ(prompt.offered.size(), 1u);
    }
    {
        PromptScope prompt(std::nullopt);  // the user cancels
        CDatabase db;
        EXPECT_FALSE(db.OpenEx("ODBC;"));
        EXPECT_EQ(prompt.offered.size(), 1u);
        EXPECT_EQ(db.GetConnect(), "ODBC;");
        EXPECT_FALSE(db.OpenEx("ODBC;DSN=;", CDatabase::noOdbcDialog));
        EXPECT_EQ(prompt.offered.size(), 1u);
    }
    CDatabase unprompted;  // no prompt at all: as cancelled
    EXPECT_FALSE(unprompted.OpenEx(""));
}

TEST(DatabaseTest, SetPromptsThroughItsOwnConnectionAndKeepsIt) {
    OdbcSandbox box;
    PromptScope prompt(std::string(OdbcSandbox::kProjectDsn));
    CMSQueSet set;
    set.m_strConnect = "ODBC;";
    ASSERT_TRUE(set.Open(CRecordset::dynaset));
    set.Close();
    ASSERT_NE(set.m_pDatabase, nullptr);
    EXPECT_TRUE(set.m_pDatabase->IsOpen());
    EXPECT_EQ(set.m_pDatabase->GetConnect().Left(26), "ODBC;DSN=featplot_project;");

    // Reopened, the set stays on its first connection whatever its connect string says now.
    set.m_strConnect = "ODBC;DSN=no_such_source";
    EXPECT_TRUE(set.Open());
    EXPECT_EQ(prompt.offered.size(), 1u);
}

TEST(DatabaseTest, ExecutesStatementsWithoutRows) {
    OdbcSandbox box;
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(box.project_connect().c_str()));
    EXPECT_TRUE(db.ExecuteSQL("DELETE FROM [MSQueue]"));
    EXPECT_FALSE(db.ExecuteSQL("DELETE FROM [No Such Table]"));
}

TEST(DatabaseTest, SetsConnectOnTheirOwnAndReleaseTheConnectionWhenDestroyed) {
    OdbcSandbox box;
    const std::string file = box.project_path();
    ASSERT_EQ(connections_to(file), 0);
    {
        CFeatureSet feature;
        feature.m_strConnect = box.project_connect().c_str();
        EXPECT_EQ(connections_to(file), 0);  // constructed on no connection
        ASSERT_TRUE(feature.Open());
        EXPECT_EQ(connections_to(file), 1);
        feature.Close();
        EXPECT_EQ(connections_to(file), 1);  // kept while closed
        ASSERT_TRUE(feature.Open());
        EXPECT_EQ(connections_to(file), 1);  // and used again

        CDataSet shots;  // a second set shares nothing with the first
        shots.m_strConnect = box.project_connect().c_str();
        ASSERT_TRUE(shots.Open());
        EXPECT_EQ(connections_to(file), 2);
    }  // both destroyed while open
    EXPECT_EQ(connections_to(file), 0);

    auto* queue = new CMSQueSet;
    queue->m_strConnect = box.project_connect().c_str();
    ASSERT_TRUE(queue->Open());
    delete queue;
    EXPECT_EQ(connections_to(file), 0);
}
