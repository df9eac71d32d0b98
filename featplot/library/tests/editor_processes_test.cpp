// The shot data editor in a host process of its own that loads libfeatplot.so with dlopen
// and plays the user with the host layer's scripts (editor_host.cpp), on the fixture databases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "client.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

using featplot_testing::OdbcSandbox;

namespace {

std::string run_command(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << command;
    return out;
}

TEST(EditorProcess, AHostRunsTheEditorWithItsOffsetAndReceivesTheViewCalls) {
    OdbcSandbox sandbox;
    sandbox.project_query(
        "UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    const std::string mailbox = featplot_test::fresh_mailbox_name();
    const std::string out =
        run_command("FEATPLOT_MAILBOX='" + mailbox + "' '" + FEATPLOT_EDITOR_HOST +
                    "' '" FEATPLOT_LIBRARY "' '" + sandbox.project_connect() + "'");
    unlink(featplot_test::lock_path(mailbox).c_str());
    // Shot 1 (612345.678, 2104567.891) as the editor opens, before the script runs; shot 2
    // after the step; Center on Pnt.
    EXPECT_EQ(out,
              "zero 0\n"
              "ViewAtPoint 612345.678 2104567.891 0\n"
              "owner-disabled 1\n"
              "ViewAtPoint 612395.112 2104571.407 0\n"
              "shown 2 1.5\n"
              "elevation 845.6150\n"
              "ViewAtPoint 612395.112 2104571.407 1\n"
              "result 1\n"
              "script-errors 0\n"
              "main-enabled 1\n"
              "windows 1\n");
    // 845.915 + 1.5 - 1.8; the neighbour of the same number in feature 1006 untouched.
    EXPECT_EQ(sandbox.project_query(
                  "SELECT [Feature Tag Number], [Z Coordinate (elevation)], [Reflector Height] "
                  "FROM [Survey data shots] WHERE [Shot Number] = 2 ORDER BY 1"),
              "1001|845.615|1.8\n1002|846.7|5.0\n1003|852.33|6.5\n1004|852.0|5.25\n"
              "1006|845.9|5.0\n1007|856.0|5.0\n");
    EXPECT_EQ(sandbox.project_query("SELECT * FROM [Eccentric Data] ORDER BY 1, 2"),
              "1001|2|0|1.25\n1005|1|2|3.5\n");
}

}  // namespace
