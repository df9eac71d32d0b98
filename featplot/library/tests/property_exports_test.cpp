// SendPropertyDataToMDL and SendHousePointsToMDL in the test's own process, on the fixture
// databases through the real driver manager; every figure is read from the CAD handler
// registered with the host layer. Expected figures are worked out by hand, with python3
// where the digits are many.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "client.h"
#include "comma_locale.h"
#include "featplot.h"
#include "mailbox.h"
#include "platform/cstring.h"
#include "platform/featplot_host.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

using namespace featplot;
using featplot_testing::OdbcSandbox;

namespace {

// One item as the CAD side received it.
struct Item {
    std::string kind;
    std::vector<double> values;
    std::optional<std::string> text;
};

void record_item(const FeatplotCadItem* item, void* context) {
    Item copy;
    copy.kind = item->kind;
    copy.values.assign(item->values, item->values + item->value_count);
    if (item->text) copy.text = item->text;
    static_cast<std::vector<Item>*>(context)->push_back(copy);
}

const double kR = std::sqrt(0.5);  // cos 45 deg = sin 45 deg

class PropertyExports : public ::testing::Test {
protected:
    static void SetUpTestSuite() { box_ = new OdbcSandbox; }
    static void TearDownTestSuite() {
        delete box_;
        box_ = nullptr;
    }
    void SetUp() override {
        mailbox_ = featplot_test::fresh_mailbox_name();
        ASSERT_TRUE(attach_mailbox(mailbox_settings_for_name(mailbox_)));
        SetTamselDataSource(CString(box_->project_connect()));
        featplot_host_set_cad_handler(record_item, &items_);
    }
    void TearDown() override {
        featplot_host_set_cad_handler(nullptr, nullptr);
        project(
            "DELETE FROM [Feature Data] WHERE [Feature Tag Number] >= 3000;"
            "DELETE FROM [Survey data shots] WHERE [Feature Tag Number] >= 3000;"
            "DELETE FROM [Property Line Data] WHERE [Feature Tag Number] >= 3000;"
            "DELETE FROM [TC House Data] WHERE [Feature Tag Number] >= 3000;");
        detach_mailbox();
        unlink(featplot_test::lock_path(mailbox_).c_str());
    }

    static std::string project(const std::string& sql) { return box_->project_query(sql); }

    // A feature `tag` with good shots at the given points, shot numbers 1, 2, ...
    static void add_shots(int32_t tag, const std::vector<std::pair<double, double>>& points) {
        std::string sql = "INSERT INTO [Feature Data] VALUES (" + std::to_string(tag) +
                          ", 30, 310, " + std::to_string(points.size()) +
                          ", 'LOT', NULL, 1, 0, NULL, NULL);";
        int number = 1;
        for (const auto& [x, y] : points) {
            char row[256];
            std::snprintf(row, sizeof row,
                          "INSERT INTO [Survey data shots] ([Feature Tag Number], [Shot Number],"
                          " [X Coordinate], [Y Coordinate], [Good Point]) VALUES (%d, %d, %.17g,"
                          " %.17g, 1);",
                          tag, number++, x, y);
            sql += row;
        }
        project(sql);
    }
    // A row of [Property Line Data]; bearing is SQL (a quoted text or NULL).
    static void add_line(int32_t tag, int number, int type, const std::string& length,
                         const std::string& bearing, const std::string& radius) {
        project("INSERT INTO [Property Line Data] VALUES (" + std::to_string(tag) + ", " +
                std::to_string(number) + ", " + std::to_string(type) + ", " + length + ", " +
                bearing + ", " + radius + ");");
    }

    std::vector<Item> property(int32_t tag) {
        items_.clear();
        SendPropertyDataToMDL(11, 22, 33, tag);
        return items_;
    }
    std::vector<Item> house(int32_t tag) {
        items_.clear();
        SendHousePointsToMDL(11, 22, tag);
        return items_;
    }

    static OdbcSandbox* box_;
    std::string mailbox_;
    std::vector<Item> items_;
};

OdbcSandbox* PropertyExports::box_ = nullptr;

void expect_item(const Item& item, const std::string& kind, const std::vector<double>& values,
                 const std::string& text) {
    EXPECT_EQ(item.kind, kind);
    ASSERT_EQ(item.values.size(), values.size()) << kind;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_NEAR(item.values[i], values[i], 1e-9) << kind << " value " << i;
    }
    ASSERT_TRUE(item.text.has_value()) << kind;
    EXPECT_EQ(*item.text, text);
}

// Feature 1003 of the fixture: shots 1 and 2 go 100 east and 100 north (45 deg, 141.42),
// then a curve of chord 100 due east with radius -350 and a straight line S 12 30 45 E of
// 75.50. English units at scale index 1: offsets of 0.06 * 25 = 1.5 (left) and
// -0.18 * 25 = -4.5 (right).
void expect_fixture_feature_labels(const std::vector<Item>& items) {
    ASSERT_EQ(items.size(), 4u);
    // Midpoint (50, 50) moved 1.5 toward 135 deg.
    expect_item(items[0], "PropertyMeasuredLabel", {50 - 1.5 * kR, 50 + 1.5 * kR},
                "N 45^ 00' 00\" E  141.42'");
    // Midpoint moved 4.5 toward -45 deg.
    expect_item(items[1], "PropertyRecordLabel", {50 + 4.5 * kR, 50 - 4.5 * kR},
                "(N 45^ 00' 00\" E  141.42')");
    // The record bearing N 45 E is the measured one: no rotation. The curve runs due east:
    // middle ordinate 350 - sqrt(350^2 - 50^2) = 3.5898384862245507, to the right (R < 0).
    expect_item(items[2], "PropertyCurve", {100, 0, 50, -3.5898384862245507, 50, -4.5},
                "(N 90^ 00' 00\" E  Ch.=100.00' R=-350.00')");
    // S 12 30 45 E: 282.5125 deg; its length is the single 75.5 (python3).
    expect_item(items[3], "PropertyLine",
                {16.35727156674233, -73.70678168860611, 3.785516344977423, -37.82832756020161},
                "(S 12^ 30' 45\" E   75.50')");
}

TEST_F(PropertyExports, FixtureFeatureLabelsEveryLineInOrder) {
    expect_fixture_feature_labels(property(1003));
}

TEST_F(PropertyExports, MeasuredBearingBothWaysWithItsSixPlaceDistance) {
    add_shots(3001, {{0, 0}, {3, 4}});
    add_shots(3002, {{3, 4}, {0, 0}});
    std::vector<Item> items = property(3001);
    ASSERT_EQ(items.size(), 1u);  // no property lines: the measured label alone
    // alpha = atan(4/3); midpoint (1.5, 2) moved 1.5 to the left: (-0.8, 0.6) * 1.5.
    expect_item(items[0], "PropertyMeasuredLabel", {1.5 - 1.2, 2 + 0.9},
                "N 36^ 52' 12\" E    5.00'");
    items = property(3002);
    ASSERT_EQ(items.size(), 1u);
    // Westward (233.13 deg): 0.18 * 25 = 4.5 to the left, toward (0.8, -0.6); the midpoint
    // seen from P1 = (3, 4) is (-1.5, -2).
    expect_item(items[0], "PropertyMeasuredLabel", {-1.5 + 3.6, -2 - 2.7},
                "S 36^ 52' 12\" W    5.00'");
}

// Shots due north make the first record bearing N 0 00 00 E the measured direction, so the
// curve's chord bearing N 90 00 00 E runs due east.
TEST_F(PropertyExports, CurvesBulgeLeftForAPositiveRadiusAndRightForANegativeOne) {
    add_shots(3003, {{0, 0}, {0, 10}});
    add_line(3003, 1, 0, "10", "'N 0 00 00 E'", "0");
    add_line(3003, 2, 1, "60", "'N 90 00 00 E'", "100");
    add_line(3003, 3, 2, "60", "'N 90 00 00 E'", "-100");
    // Chord longer than the diameter: no middle ordinate.
    add_line(3003, 4, 1, "60", "'N 90 00 00 E'", "10");
    const std::vector<Item> items = property(3003);
    ASSERT_EQ(items.size(), 5u);
    // Due north is not westward: 1.5 to the west, 4.5 to the east.
    expect_item(items[0], "PropertyMeasuredLabel", {-1.5, 5}, "N 0^ 00' 00\" E   10.00'");
    expect_item(items[1], "PropertyRecordLabel", {4.5, 5}, "(N 0^ 00' 00\" E   10.00')");
    // Middle ordinate 100 - sqrt(9100) = 4.606079858305435.
    expect_item(items[2], "PropertyCurve", {60, 0, 30, 4.606079858305435, 30, -4.5},
                "(N 90^ 00' 00\" E  Ch.= 60.00' R=100.00')");
    expect_item(items[3], "PropertyCurve", {60, 0, 30, -4.606079858305435, 30, -4.5},
                "(N 90^ 00' 00\" E  Ch.= 60.00' R=-100.00')");
    // The arc midpoint is not a number; the rest is formed as usual.
    const Item& impossible = items[4];
    EXPECT_EQ(impossible.kind, "PropertyCurve");
    ASSERT_EQ(impossible.values.size(), 6u);
    EXPECT_NEAR(impossible.values[0], 60, 1e-9);
    EXPECT_NEAR(impossible.values[1], 0, 1e-9);
    EXPECT_TRUE(std::isnan(impossible.values[2]));
    EXPECT_TRUE(std::isnan(impossible.values[3]));
    EXPECT_NEAR(impossible.values[4], 30, 1e-9);
    EXPECT_NEAR(impossible.values[5], -4.5, 1e-9);
    EXPECT_EQ(impossible.text, "(N 90^ 00' 00\" E  Ch.= 60.00' R= 10.00')");
}

// A first record bearing of N 45 E (45 deg) against a measured direction of 46 deg turns
// every later record bearing by 1 deg: N 0 00 00 E (90 deg) is taken at 91 deg.
TEST_F(PropertyExports, LaterRecordBearingsTurnByTheFirstLinesRotation) {
    // (100 cos 46 deg, 100 sin 46 deg), python3.
    add_shots(3004, {{0, 0}, {69.46583704589972, 71.93398003386511}});
    add_line(3004, 1, 0, "100", "'N 45 00 00 E'", "0");
    add_line(3004, 2, 0, "50", "'N 0 00 00 E'", "0");
    const std::vector<Item> items = property(3004);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "N 44^ 00' 00\" E  100.00'");
    // End (50 cos 91, 50 sin 91). 91 deg is westward: the label stands 0.06 * 25 = 1.5 to
    // the right of the midpoint (toward 1 deg).
    const double c = std::cos(91 * M_PI / 180), s = std::sin(91 * M_PI / 180);
    const double c1 = std::cos(1 * M_PI / 180), s1 = std::sin(1 * M_PI / 180);
    expect_item(items[2], "PropertyLine", {50 * c, 50 * s, 25 * c + 1.5 * c1, 25 * s + 1.5 * s1},
                "(N 0^ 00' 00\" E   50.00')");
}

// The record bearings are read with bounds and in base 10; NULL reads as empty.
TEST_F(PropertyExports, ShortEmptyAndNullBearingsStillGiveLabels) {
    add_shots(3005, {{0, 0}, {0, 10}});
    add_line(3005, 1, 0, "10", "'N 0 00 00 E'", "0");
    add_line(3005, 2, 0, "10", "''", "0");
    add_line(3005, 3, 0, "10", "NULL", "0");
    add_line(3005, 4, 0, "10", "'N 45'", "0");
    add_line(3005, 5, 0, "10", "'S 08 09 00 E'", "0");
    const std::vector<Item> items = property(3005);
    ASSERT_EQ(items.size(), 6u);
    struct Case {
        double direction;  // degrees: no rotation, as the first line is N 0 00 00 E
        const char* text;
    };
    const Case cases[] = {
        {270, "( 0^ 00' 00\"    10.00')"},  // south-west at 0: due south
        {270, "( 0^ 00' 00\"    10.00')"},
        {135, "(N 0^ 00' 00\" 5   10.00')"},     // north-west 45; the last character is "5"
        {278.15, "(S 8^ 09' 00\" E   10.00')"},  // 8 deg 9 min, not octal
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].text);
        const double t = cases[i].direction * M_PI / 180;
        const Item& item = items[static_cast<std::size_t>(i) + 2];
        ASSERT_EQ(item.values.size(), 4u);
        EXPECT_NEAR(item.values[0], 10 * std::cos(t), 1e-9);
        EXPECT_NEAR(item.values[1], 10 * std::sin(t), 1e-9);
        EXPECT_EQ(item.text, cases[i].text);
    }
}

TEST_F(PropertyExports, AHugeLengthIsLabelledAtItsFullLength) {
    add_shots(3006, {{0, 0}, {0, 10}});
    add_line(3006, 1, 0, "3e38", "'N 0 00 00 E'", "0");
    const std::vector<Item> items = property(3006);
    ASSERT_EQ(items.size(), 2u);
    // The single nearest to 3e38, printed in full (python3: '%.2f').
    EXPECT_EQ(items[1].text, "(N 0^ 00' 00\" E  300000000549775575777803994281145270272.00')");
}

// With one good shot the line ends where it starts: length 0, pointing north. Nothing is
// read past the shots.
TEST_F(PropertyExports, OneGoodShotMeasuresALineOfLengthZero) {
    add_shots(3007, {{5, 7}});
    add_line(3007, 1, 0, "12.5", "'N 10 00 00 W'", "0");
    add_line(3007, 2, 0, "20", "'N 10 00 00 W'", "0");
    const std::vector<Item> items = property(3007);
    ASSERT_EQ(items.size(), 3u);
    expect_item(items[0], "PropertyMeasuredLabel", {-1.5, 0}, "N 0^ 00' 00\" E    0.00'");
    expect_item(items[1], "PropertyRecordLabel", {4.5, 0}, "(N 10^ 00' 00\" W   12.50')");
    // Rotation 90 - 100 = -10 deg: N 10 W is taken at 90 deg, due north.
    expect_item(items[2], "PropertyLine", {0, 20, 4.5, 10}, "(N 10^ 00' 00\" W   20.00')");
    // The tree of the fixture: one good shot and no property lines.
    const std::vector<Item> tree = property(1005);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].text, "N 0^ 00' 00\" E    0.00'");
}

TEST_F(PropertyExports, NothingWithoutGoodShotsOrHandler) {
    add_line(1007, 1, 0, "300", "'N 90 00 00 E'", "0");  // all shots of 1007 are bad
    EXPECT_TRUE(property(1007).empty());
    project("DELETE FROM [Property Line Data] WHERE [Feature Tag Number] = 1007");
    EXPECT_TRUE(property(9999).empty());
    EXPECT_TRUE(house(9999).empty());
    EXPECT_TRUE(house(1003).empty());  // a feature without house points
    // No handler: the calls compute and deliver nothing.
    featplot_host_set_cad_handler(nullptr, nullptr);
    items_.clear();
    SendPropertyDataToMDL(0, 0, 0, 1003);
    SendHousePointsToMDL(0, 0, 1004);
    EXPECT_TRUE(items_.empty());
}

TEST_F(PropertyExports, AProjectThatCannotBeOpenedGivesNothing) {
    SetTamselDataSource(CString("ODBC;DSN=featplot_nowhere"));
    EXPECT_TRUE(property(1003).empty());
    EXPECT_TRUE(house(1004).empty());
}

// units and scaleIndex are read at each placement: a handler that changes them after the
// first item moves every later label by the new multiplier.
TEST_F(PropertyExports, DrawParametersAreReadAtEachPlacementAndNeverWritten) {
    SetTamselDrawParameters(0, 0, 3);  // metric, scale index 3: 25
    struct Switch {
        std::vector<Item>* items;
    } sw{&items_};
    featplot_host_set_cad_handler(
        [](const FeatplotCadItem* item, void* context) {
            auto* s = static_cast<Switch*>(context);
            record_item(item, s->items);
            if (s->items->size() == 1) SetTamselDrawParameters(1, 0, 7);  // base offsets
        },
        &sw);
    const std::vector<Item> items = property(1003);
    ASSERT_EQ(items.size(), 4u);
    // First label: 0.06 * 25 = 1.5, as in the fixture test with English scale 1.
    EXPECT_NEAR(items[0].values[0], 50 - 1.5 * kR, 1e-9);
    // Then the base offset -0.18 alone.
    EXPECT_NEAR(items[1].values[0], 50 + 0.18 * kR, 1e-9);
    EXPECT_NEAR(items[1].values[1], 50 - 0.18 * kR, 1e-9);
    EXPECT_NEAR(items[2].values[5], -0.18, 1e-9);
    EXPECT_EQ(mailbox::draw_parameters().units, 1);
    EXPECT_EQ(mailbox::draw_parameters().scaleIndex, 7);
}

TEST_F(PropertyExports, HousePointsInPointOrder) {
    EXPECT_EQ(house(1004).size(), 4u);
    project(
        "INSERT INTO [TC House Data] VALUES (3008, 3, 255, 12.25), (3008, 1, 0, 40.5),"
        " (3008, 2, 7, 0);");
    const std::vector<Item> items = house(3008);
    ASSERT_EQ(items.size(), 3u);
    const std::vector<std::vector<double>> expected = {{0, 40.5}, {7, 0}, {255, 12.25}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].kind, "HousePoint");
        EXPECT_EQ(items[i].values, expected[i]);
        EXPECT_FALSE(items[i].text.has_value());
    }
    EXPECT_EQ(mailbox::draw_parameters().units, 1);
}

// A host on a German or French desktop gets the same figures and label texts: lengths and
// bearings are read from the database and written into the labels with a point.
class PropertyExportsOnACommaDesktop : public PropertyExports,
                                       public ::testing::WithParamInterface<suite_test::CommaHost> {
};

TEST_P(PropertyExportsOnACommaDesktop, LabelsAndHousePointsKeepAPoint) {
    suite_test::CommaLocale host(GetParam().locale, GetParam().reach);
    if (!host.ready()) GTEST_SKIP() << host.why();
    expect_fixture_feature_labels(property(1003));

    project("INSERT INTO [TC House Data] VALUES (3009, 1, 0, 40.5), (3009, 2, 255, 12.25);");
    const std::vector<Item> points = house(3009);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].values, (std::vector<double>{0, 40.5}));
    EXPECT_EQ(points[1].values, (std::vector<double>{255, 12.25}));
}

INSTANTIATE_TEST_SUITE_P(Hosts, PropertyExportsOnACommaDesktop,
                         ::testing::ValuesIn(suite_test::kCommaHosts),
                         [](const auto& info) { return suite_test::test_name(info.param); });

}  // namespace
