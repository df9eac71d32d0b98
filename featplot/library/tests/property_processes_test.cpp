// The property-line and house-point exports between real processes: a host stores the
// project and the drawing parameters, and CAD-side processes that load libfeatplot.so with
// dlopen read every figure through the CAD handler they registered with the host layer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "client.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

using featplot_test::Client;
using featplot_testing::OdbcSandbox;

namespace {

struct Item {
    std::string kind;
    std::vector<double> values;
    std::string text;  // "-" for none
};

// Splits the probe's answer: items separated by tabs, each kind|figures|text.
std::vector<Item> parse_items(const std::string& answer) {
    std::vector<Item> items;
    std::istringstream lines(answer);
    std::string field;
    while (std::getline(lines, field, '\t')) {
        Item item;
        const std::size_t bar1 = field.find('|');
        const std::size_t bar2 = field.find('|', bar1 + 1);
        item.kind = field.substr(0, bar1);
        std::istringstream figures(field.substr(bar1 + 1, bar2 - bar1 - 1));
        std::string figure;
        while (figures >> figure) item.values.push_back(std::strtod(figure.c_str(), nullptr));
        item.text = field.substr(bar2 + 1);
        items.push_back(item);
    }
    return items;
}

void expect_item(const Item& item, const std::string& kind, const std::vector<double>& values,
                 const std::string& text) {
    EXPECT_EQ(item.kind, kind);
    ASSERT_EQ(item.values.size(), values.size()) << kind;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_NEAR(item.values[i], values[i], 1e-9) << kind << " value " << i;
    }
    EXPECT_EQ(item.text, text);
}

class PropertyProcesses : public ::testing::Test {
protected:
    void TearDown() override { unlink(featplot_test::lock_path(mailbox_).c_str()); }
    std::string mailbox_ = featplot_test::fresh_mailbox_name();
};

TEST_F(PropertyProcesses, TheCadSideReadsEveryFigureThroughItsHandler) {
    OdbcSandbox sandbox;
    Client host(mailbox_);
    Client cad(mailbox_);
    Client silent(mailbox_);  // registers no handler
    EXPECT_EQ(host.ask("source " + sandbox.project_connect()), "ok");
    // English at scale index 3: offsets 0.06 * 100 = 6 to the left, -0.18 * 100 = -18.
    EXPECT_EQ(host.ask("params 1 0 3"), "ok");
    EXPECT_EQ(cad.ask("cad on"), "ok");

    // Feature 1003: 45 deg from (612300, 2104650), 141.42; a curve of chord 100 due east,
    // radius -350; S 12 30 45 E, 75.50.
    const double r = std::sqrt(0.5);
    const std::vector<Item> items = parse_items(cad.ask("property 1003"));
    ASSERT_EQ(items.size(), 4u);
    expect_item(items[0], "PropertyMeasuredLabel", {50 - 6 * r, 50 + 6 * r},
                "N 45^ 00' 00\" E  141.42'");
    expect_item(items[1], "PropertyRecordLabel", {50 + 18 * r, 50 - 18 * r},
                "(N 45^ 00' 00\" E  141.42')");
    // Middle ordinate 350 - sqrt(350^2 - 50^2), to the right of the chord.
    expect_item(items[2], "PropertyCurve", {100, 0, 50, -3.5898384862245507, 50, -18},
                "(N 90^ 00' 00\" E  Ch.=100.00' R=-350.00')");
    // 282.5125 deg, length the single 75.5; label 18 to the right (python3).
    expect_item(items[3], "PropertyLine",
                {16.35727156674233, -73.70678168860611, -9.393841970203804, -40.75313770789725},
                "(S 12^ 30' 45\" E   75.50')");

    // Feature 1004's house points, in point order: direction and length.
    const std::vector<Item> points = parse_items(cad.ask("house 1004"));
    ASSERT_EQ(points.size(), 4u);
    const double expected[4][2] = {{0, 40}, {1, 30}, {2, 40}, {3, 30}};
    for (std::size_t i = 0; i < 4; ++i) {
        expect_item(points[i], "HousePoint", {expected[i][0], expected[i][1]}, "-");
    }

    // A process without a handler gets nothing; the host's units are left as they were.
    EXPECT_EQ(silent.ask("property 1003"), "");
    EXPECT_EQ(silent.ask("house 1004"), "");
    EXPECT_EQ(cad.ask("cad off"), "ok");
    EXPECT_EQ(cad.ask("house 1004"), "");
    EXPECT_EQ(host.ask("getparams"), "1 0 3");

    EXPECT_EQ(silent.quit(), 0);
    EXPECT_EQ(cad.quit(), 0);
    EXPECT_EQ(host.quit(), 0);
}

}  // namespace
