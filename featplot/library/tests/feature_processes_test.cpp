// A host process and a CAD-side process together, each with libfeatplot.so loaded: the
// host stores the project and posts a feature, the CAD side reads the feature, its shots
// and the drawing attributes of its code, and completes the request.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "client.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

using featplot_test::Client;
using featplot_testing::OdbcSandbox;

namespace {

class FeatureProcesses : public ::testing::Test {
protected:
    void TearDown() override { unlink(featplot_test::lock_path(mailbox_).c_str()); }
    std::string mailbox_ = featplot_test::fresh_mailbox_name();
};

TEST_F(FeatureProcesses, HostPostsAndTheCadSideDrawsTheFeature) {
    OdbcSandbox sandbox;
    Client host(mailbox_);
    Client cad(mailbox_);
    EXPECT_EQ(host.ask("source " + sandbox.project_connect()), "ok");
    EXPECT_EQ(host.ask("params 1 0 3"), "ok");
    EXPECT_EQ(cad.ask("msup"), "ok");
    EXPECT_EQ(host.ask("post 1001"), "1");

    EXPECT_EQ(cad.ask("plot"), "1001");
    EXPECT_EQ(cad.ask("feature 1001"), "1 101 4 EP LT SR 31");
    EXPECT_EQ(cad.ask("codetbl 101"), "1 EDGE OF PAVEMENT|DrawLine||EP|10|2|0|1|4|60");
    EXPECT_EQ(cad.ask("shot"), "1 1 1 1 612345.678 2104567.891 845.32");
    EXPECT_EQ(cad.ask("shot"), "1 2 1 1 612395.112 2104571.407 845.915");
    EXPECT_EQ(cad.ask("dtmshot"), "1 4 2 3 612494.205 2104578.663 847.061");
    EXPECT_EQ(cad.ask("shot"), "0");
    EXPECT_EQ(host.ask("post 1005"), "0");  // still pending
    EXPECT_EQ(cad.ask("complete"), "ok");

    EXPECT_EQ(host.ask("post 1005"), "1");
    EXPECT_EQ(cad.ask("plot"), "1005");
    EXPECT_EQ(cad.ask("feature 1005"), "1 402 1 24\" OAK");
    EXPECT_EQ(cad.ask("codetbl 402"), "1 DECIDUOUS TREE|DrawCell|TREED||40|0|0|3|5|63");
    EXPECT_EQ(cad.ask("shot"), "1 1 9 1 612380.44 2104620.08 848.77");
    EXPECT_EQ(cad.ask("shot"), "0");
    EXPECT_EQ(cad.ask("complete"), "ok");
    EXPECT_EQ(host.ask("plot"), "0");

    // The host moves to another project: the DTM read reaches it at once.
    const std::string second = sandbox.add_project_source("featplot_second", true);
    OdbcSandbox::query(second,
                       "UPDATE [Feature Data] SET [Feature Code] = 205, [DTM Chain] = 7"
                       " WHERE [Feature Tag Number] = 1001");
    EXPECT_EQ(host.ask("source ODBC;DSN=featplot_second"), "ok");
    EXPECT_EQ(cad.ask("feature 1001"), "1 101 4 EP LT SR 31");
    EXPECT_EQ(cad.ask("dtmfeature 1001"), "1 205 4 7");
    EXPECT_EQ(cad.ask("dtmshot"), "1 1 1 3 612345.678 2104567.891 845.32");

    EXPECT_EQ(cad.quit(), 0);
    EXPECT_EQ(host.quit(), 0);
}

}  // namespace
