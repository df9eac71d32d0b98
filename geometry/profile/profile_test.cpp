/*
 * Uses gtest to check the vertical profile module: its derived values, its elevations in both
 * forms, the handling of equality gaps and overlaps, and the exact text of every table and
 * maximum-distance variant. Most tests start from base_profile and pass it through full, which
 * runs setup_vertical_profile in the full form on a copy. The table tests compare whole strings,
 * so any change of spacing, precision or wording in profile.cpp fails them. The slot test reads
 * console::station_hundreds and station_remainder directly, which relies on setup having filled
 * slots 0 to 12 in row order.
 */
#include "profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame.h"

namespace {

using profile::ProfileElevation;
using profile::ProfileForm;
using profile::TableVariant;
using profile::VerticalProfile;

// CG1 1000 / 100, CG2 1500 / 110, L = 200, CG3 2000 / 105: grades +2 % and -1 %.
VerticalProfile base_profile() {
    // Every equality stays at 0 and 0, so D1 to D4 come out zero.
    VerticalProfile p;
    p.S1 = 1000.0;
    p.E1 = 100.0;
    p.S2 = 1500.0;
    p.E2 = 110.0;
    p.L = 200.0;
    p.S3 = 2000.0;
    p.E3 = 105.0;
    return p;
}

// Takes the profile by value and returns the copy with its derived fields set.
VerticalProfile full(VerticalProfile p) {
    profile::setup_vertical_profile(p, ProfileForm::Full);
    return p;
}

TEST(FullForm, DerivedValuesWithoutEqualities) {
    const VerticalProfile p = full(base_profile());
    // g1 = (110 - 100) / 500 and g2 = (105 - 110) / 500. A = (-0.01 - 0.02) / 200. PVC = 1500 -
    // 100, EPVC = 100 + 0.02 * 400, and EPVT = 105 + 0.01 * 400.
    EXPECT_DOUBLE_EQ(p.g1, 0.02);
    EXPECT_DOUBLE_EQ(p.g2, -0.01);
    EXPECT_DOUBLE_EQ(p.A, -0.00015);
    EXPECT_DOUBLE_EQ(p.PVC, 1400.0);
    EXPECT_DOUBLE_EQ(p.EPVC, 108.0);
    EXPECT_DOUBLE_EQ(p.PVT, 1600.0);
    EXPECT_DOUBLE_EQ(p.EPVT, 109.0);
    // sqrt(0.004 / 0.00015) = sqrt(26.67) and sqrt(0.04 / 0.00015) = sqrt(266.7). Compared through
    // formatting to avoid exact floating equality.
    EXPECT_EQ(console::format("%8.3f", profile::max_elevation_point_distance(p, 0.004)),
              "   5.164");
    EXPECT_EQ(console::format("%8.3f", profile::max_elevation_point_distance(p, 0.04)), "  16.330");
}

// A station and the elevation expected for it.
struct ElevationCase {
    double station;
    double elevation;
};

// 1450 takes 108 + 0.02 * 50 - 0.000075 * 2500. Station 0 extends the first tangent back past CG1
// to 100 - 0.02 * 1000. Station 2500 extends the second past CG3 to 109 - 0.01 * 900.
TEST(FullForm, ElevationsOnTangentsAndCurveWithoutEqualities) {
    const VerticalProfile p = full(base_profile());
    // 1400 is the PVC (region 2), 1500 CG2 (region 3), 1600 the PVT (region 4).
    const ElevationCase cases[] = {{1200, 104.0},  {1400, 108.0},    {1450, 108.8125},
                                   {1500, 109.25}, {1550, 109.3125}, {1600, 109.0},
                                   {1800, 107.0},  {0, 80.0},        {2500, 100.0}};
    // With no equality, no station can be missing or doubled.
    for (const auto& c : cases) {
        const ProfileElevation e = profile::profile_elevation(p, c.station);
        EXPECT_NEAR(e.elevation, c.elevation, 1e-9) << c.station;
        EXPECT_FALSE(e.missing) << c.station;
        EXPECT_FALSE(e.ahead) << c.station;
    }
}

// D1 = 1100 - 1120, and g1 spreads the rise of 10 over 500 - 20. The PVC does not move, because D2
// is zero. EPVC = 100 + g1 (400 - 20).
TEST(FullForm, GapInTheFirstTangent) {
    VerticalProfile p = base_profile();
    p.B1 = 1100.0;
    p.A1 = 1120.0;  // 20 stations that do not exist
    p = full(p);
    EXPECT_DOUBLE_EQ(p.D1, -20.0);
    EXPECT_DOUBLE_EQ(p.g1, 10.0 / 480.0);
    EXPECT_DOUBLE_EQ(p.PVC, 1400.0);
    EXPECT_NEAR(p.EPVC, 100.0 + 380.0 / 48.0, 1e-9);

    const ProfileElevation in_gap = profile::profile_elevation(p, 1110.0);
    EXPECT_TRUE(in_gap.missing);
    EXPECT_FALSE(in_gap.ahead);
    // Both gap ends lie 100 of true distance from CG1, so both give 100 + 100 * 10 / 480.
    for (double s : {1100.0, 1120.0}) {
        const ProfileElevation e = profile::profile_elevation(p, s);
        EXPECT_FALSE(e.missing) << s;
        EXPECT_EQ(console::format("%.4f", e.elevation), "102.0833") << s;
    }
    // 1130 is 110 of true distance from CG1: 100 + 1100 / 480.
    EXPECT_EQ(console::format("%.4f", profile::profile_elevation(p, 1130.0).elevation), "102.2917");
    // Just inside either end of the gap.
    EXPECT_TRUE(profile::profile_elevation(p, 1100.001).missing);
    EXPECT_TRUE(profile::profile_elevation(p, 1119.999).missing);
}

// D1 = +20, so g1 spreads the rise of 10 over 520.
TEST(FullForm, OverlapInTheFirstTangent) {
    VerticalProfile p = base_profile();
    p.B1 = 1120.0;
    p.A1 = 1100.0;  // stations 1100 to 1120 exist twice
    p = full(p);
    EXPECT_DOUBLE_EQ(p.g1, 10.0 / 520.0);

    // Before the overlap only one point exists: 100 + 90 / 52.
    const ProfileElevation before = profile::profile_elevation(p, 1090.0);
    EXPECT_EQ(console::format("%.4f", before.elevation), "101.7308");
    EXPECT_FALSE(before.ahead);

    // A station inside the overlap, with its expected back and ahead elevations printed to four
    // decimals.
    struct Twice {
        double station;
        const char* back;
        const char* ahead;
    };
    // back: 100 + (s - 1000) / 52; ahead: 100 + (s - 1000 + 20) / 52.
    const Twice twice[] = {{1110.0, "102.1154", "102.5000"},
                           {1100.0, "101.9231", "102.3077"},
                           {1120.0, "102.3077", "102.6923"}};
    for (const auto& t : twice) {
        const ProfileElevation e = profile::profile_elevation(p, t.station);
        EXPECT_TRUE(e.ahead) << t.station;
        EXPECT_FALSE(e.missing) << t.station;
        EXPECT_EQ(console::format("%.4f", e.elevation), t.back) << t.station;
        EXPECT_EQ(console::format("%.4f", e.ahead_elevation), t.ahead) << t.station;
    }
    // After the overlap, the true distance is 130 + 20, giving 100 + 150 / 52.
    const ProfileElevation after = profile::profile_elevation(p, 1130.0);
    EXPECT_EQ(console::format("%.4f", after.elevation), "102.8846");
    EXPECT_FALSE(after.ahead);
}

// Equalities on the curve and on the second tangent move the PVC and PVT
// stations and every elevation after them.
TEST(FullForm, EqualitiesOnTheCurveAndSecondTangent) {
    // D2 is -10, D3 is +10 and D4 is -5, so g1 spreads 10 over 490 and g2 spreads -5 over 500 + 10
    // - 5.
    VerticalProfile p = base_profile();
    p.B2 = 1450.0;
    p.A2 = 1460.0;  // gap of 10 between the PVC and CG2
    p.B3 = 1560.0;
    p.A3 = 1550.0;  // overlap of 10 between CG2 and the PVT
    p.B4 = 1700.0;
    p.A4 = 1705.0;  // gap of 5 between the PVT and CG3
    p = full(p);
    // g1 = 10 / 490, g2 = -5 / 505, A = (g2 - g1) / 200.
    EXPECT_DOUBLE_EQ(p.g1, 10.0 / 490.0);
    EXPECT_DOUBLE_EQ(p.g2, -5.0 / 505.0);
    EXPECT_DOUBLE_EQ(p.PVC, 1390.0);
    EXPECT_DOUBLE_EQ(p.PVT, 1590.0);
    EXPECT_EQ(console::format("%.5f", p.EPVC), "107.95918");  // 100 + 390 g1
    EXPECT_EQ(console::format("%.5f", p.EPVT), "109.00990");  // 105 + 5 (410 - 5) / 505

    struct Case {
        double station;
        bool missing;
        bool ahead;
        const char* elevation;
        const char* ahead_elevation;
    };
    // Curve x is s - 1390 minus 10 once past EQ2's gap, plus 10 more on the ahead side of EQ3's
    // overlap. For example, 1470 gives 70 and 1570 gives 180. On the second tangent, 1710 lies 115
    // of true distance past the PVT.
    const Case cases[] = {
        {1390.0, false, false, "107.95918", ""},          // the PVC
        {1420.0, false, false, "108.50323", ""},          // x = 30
        {1455.0, true, false, "", ""},                    // in EQ2's gap
        {1470.0, false, false, "109.01647", ""},          // x = 70
        {1500.0, false, false, "109.24227", ""},          // CG2, x = 100
        {1555.0, false, true, "109.30201", "109.26361"},  // x = 155, ahead x = 165
        {1570.0, false, false, "109.17761", ""},          // x = 180
        {1590.0, false, false, "109.00990", ""},          // the PVT
        {1650.0, false, false, "108.41584", ""},
        {1702.0, true, false, "", ""},  // in EQ4's gap
        {1710.0, false, false, "107.87129", ""},
    };
    // The elevation is compared only when the station exists, since a missing station leaves it at
    // 0. The ahead elevation is compared only for overlap stations.
    for (const auto& c : cases) {
        const ProfileElevation e = profile::profile_elevation(p, c.station);
        EXPECT_EQ(e.missing, c.missing) << c.station;
        EXPECT_EQ(e.ahead, c.ahead) << c.station;
        if (!c.missing) {
            EXPECT_EQ(console::format("%.5f", e.elevation), c.elevation) << c.station;
        }
        if (c.ahead) {
            EXPECT_EQ(console::format("%.5f", e.ahead_elevation), c.ahead_elevation) << c.station;
        }
    }
}

// E3 120 makes g2 = 10 / 500, the same as g1, so A is zero and the distance infinite. The report
// text still fills the %8.3f field with inf. With no curvature, 1450 lies on the straight grade:
// 108 + 0.02 * 50.
TEST(FullForm, EqualGradesGiveAnInfiniteDistance) {
    VerticalProfile p = base_profile();
    p.E3 = 120.0;  // +2 % on both sides
    p = full(p);
    EXPECT_EQ(p.A, 0.0);
    EXPECT_TRUE(std::isinf(profile::max_elevation_point_distance(p, 0.004)));
    EXPECT_EQ(profile::max_distance_text(profile::DistanceVariant::R8Metric,
                                         profile::max_elevation_point_distance(p, 0.004)),
              "Maximum distance between Elevation Points=     inf meters \n"
              "(Chord length when max. offset is 0.0005 meters)\n\n");
    EXPECT_NEAR(profile::profile_elevation(p, 1450.0).elevation, 109.0, 1e-9);
}

// The gap still enters g1, but the PVC stays at S2 - L/2. EPVC is measured back from CG2: 110 -
// 100 g1.
TEST(J74Form, EqualitiesEnterTheGradesOnly) {
    VerticalProfile p = base_profile();
    p.B1 = 1100.0;
    p.A1 = 1120.0;
    profile::setup_vertical_profile(p, ProfileForm::J74);
    EXPECT_DOUBLE_EQ(p.g1, 10.0 / 480.0);
    EXPECT_DOUBLE_EQ(p.g2, -0.01);
    EXPECT_DOUBLE_EQ(p.PVC, 1400.0);
    EXPECT_DOUBLE_EQ(p.PVT, 1600.0);
    EXPECT_NEAR(p.EPVC, 110.0 - 100.0 / 48.0, 1e-9);
    // Tangents through CG2; no station is missing, even inside the gap.
    const ElevationCase cases[] = {{1200.0, 103.75},
                                   {1110.0, 110.0 - 390.0 / 48.0},
                                   {1400.0, 110.0 - 100.0 / 48.0},
                                   {1450.0, 108.765625},  // EPVC + 50 g1 + a 2500
                                   {1600.0, 109.0},
                                   {1800.0, 107.0}};
    for (const auto& c : cases) {
        const ProfileElevation e = profile::profile_elevation(p, c.station);
        EXPECT_NEAR(e.elevation, c.elevation, 1e-9) << c.station;
        EXPECT_FALSE(e.missing);
        EXPECT_FALSE(e.ahead);
    }
    // The table rows show S2 -/+ L/2 whatever EQ2 and EQ3 say.
    p.B2 = 1450.0;
    p.A2 = 1460.0;
    p.B3 = 1560.0;
    p.A3 = 1550.0;
    profile::setup_vertical_profile(p, ProfileForm::J74);
    const std::string rows = profile::profile_table_rows_text(p, TableVariant::J74English);
    // J74English pairs %2d+%6.3f with the spaced layout, so these rows carry empty lines on both
    // sides.
    EXPECT_NE(rows.find("\nPVC        14+ 0.000(calculated) \n\n"), std::string::npos);
    EXPECT_NE(rows.find("\nPVT        16+ 0.000(calculated) \n\n"), std::string::npos);
}

// A profile whose table shows a gap, decimals and rounding of the stations.
VerticalProfile table_profile() {
    VerticalProfile p = base_profile();
    p.B1 = 1100.0;
    p.A1 = 1120.0;
    p.S3 = 2034.567;
    p.E3 = 105.25;
    return full(p);
}

// %5.2f rounds 34.567 to 34.57. Zero equalities still print as 0+ 0.00 rows. The CG2 row ends with
// L.
TEST(ProfileTable, R8EnglishReport) {
    const VerticalProfile p = table_profile();
    EXPECT_EQ(profile::profile_table_header_text(TableVariant::R8EnglishReport) +
                  profile::profile_table_rows_text(p, TableVariant::R8EnglishReport) +
                  profile::profile_table_notes_text(TableVariant::R8EnglishReport),
              "Point       Station                   Tan.    Vertical Curve\n"
              "                                   Elevation      length\n"
              "CG1        10+ 0.00                 100.000 \n"
              "EQ1B       11+ 0.00 \n"
              "EQ1A       11+20.00 \n"
              "\nPVC        14+ 0.00(calculated) \n\n"
              "EQ2B        0+ 0.00 \n"
              "EQ2A        0+ 0.00 \n"
              "CG2        15+ 0.00                 110.000       200.000\n"
              "EQ3B        0+ 0.00 \n"
              "EQ3A        0+ 0.00 \n"
              "\nPVT        16+ 0.00(calculated) \n\n"
              "EQ4B        0+ 0.00 \n"
              "EQ4A        0+ 0.00 \n"
              "CG3        20+34.57                 105.250 \n\n"
              "NOTE: Please check:\n"
              " 1) 1st Equality must be located between CG1 and PVC.\n"
              " 2) 2nd Equality must be located between PVC and CG2.\n"
              " 3) 3rd Equality must be located between CG2 and PVT.\n"
              " 4) 4th Equality must be located between PVT and CG3.\n"
              " 5) If no equality exists, equality station is zero.\n\n");
}

// The metric labels are three columns narrower and the station field three wider, so elevations
// line up with the English rows.
TEST(ProfileTable, R8MetricReport) {
    const VerticalProfile p = table_profile();
    EXPECT_EQ(profile::profile_table_header_text(TableVariant::R8MetricReport) +
                  profile::profile_table_rows_text(p, TableVariant::R8MetricReport),
              "Point       Station                   Tan.    Vertical curve\n"
              "                                   elevation      length\n"
              "CG1       10+ 0.000                 100.000 \n"
              "EQ1B      11+ 0.000 \n"
              "EQ1A      11+20.000 \n"
              "\nPVC       14+ 0.000(calculated) \n\n"
              "EQ2B       0+ 0.000 \n"
              "EQ2A       0+ 0.000 \n"
              "CG2       15+ 0.000                 110.000       200.000\n"
              "EQ3B       0+ 0.000 \n"
              "EQ3A       0+ 0.000 \n"
              "\nPVT       16+ 0.000(calculated) \n\n"
              "EQ4B       0+ 0.000 \n"
              "EQ4A       0+ 0.000 \n"
              "CG3       20+34.567                 105.250 \n\n");
    // Both report variants share one set of five notes.
    EXPECT_EQ(profile::profile_table_notes_text(TableVariant::R8MetricReport),
              profile::profile_table_notes_text(TableVariant::R8EnglishReport));
}

// Console variants drop the empty lines around the PVC, the PVT and after CG3, but keep the report
// header.
TEST(ProfileTable, R8ConsoleVariantsHaveNoEmptyLines) {
    const VerticalProfile p = table_profile();
    EXPECT_EQ(profile::profile_table_rows_text(p, TableVariant::R8EnglishConsole),
              "CG1        10+ 0.00                 100.000 \n"
              "EQ1B       11+ 0.00 \n"
              "EQ1A       11+20.00 \n"
              "PVC        14+ 0.00(calculated) \n"
              "EQ2B        0+ 0.00 \n"
              "EQ2A        0+ 0.00 \n"
              "CG2        15+ 0.00                 110.000       200.000\n"
              "EQ3B        0+ 0.00 \n"
              "EQ3A        0+ 0.00 \n"
              "PVT        16+ 0.00(calculated) \n"
              "EQ4B        0+ 0.00 \n"
              "EQ4A        0+ 0.00 \n"
              "CG3        20+34.57                 105.250 \n");
    // Only the head and tail are compared; the middle follows the same pattern.
    const std::string metric = profile::profile_table_rows_text(p, TableVariant::R8MetricConsole);
    EXPECT_EQ(metric.substr(0, metric.find("EQ2B")),
              "CG1       10+ 0.000                 100.000 \n"
              "EQ1B      11+ 0.000 \n"
              "EQ1A      11+20.000 \n"
              "PVC       14+ 0.000(calculated) \n");
    EXPECT_EQ(metric.substr(metric.find("CG3")), "CG3       20+34.567                 105.250 \n");
    for (TableVariant v : {TableVariant::R8EnglishConsole, TableVariant::R8MetricConsole}) {
        EXPECT_EQ(profile::profile_table_header_text(v),
                  "Point       Station                   Tan.    Vertical Curve\n"
                  "                                   Elevation      length\n");
        EXPECT_EQ(profile::profile_table_notes_text(v),
                  "Please check: 1) 1st Equality must be located between CG1 and PVC.\n"
                  "              2) 2nd Equality must be located between PVC and CG2.\n"
                  "              3) 3rd Equality must be located between CG2 and PVT.\n"
                  "              4) 4th Equality must be located between PVT and CG3.\n"
                  "              5) If no equality exists, equality station is zero.\n");
    }
}

// Q20 differs from R8 only in the capitalised (Calculated) and in having four notes.
TEST(ProfileTable, Q20Variants) {
    VerticalProfile p = base_profile();  // equalities stay zero
    p = full(p);
    const std::string english = profile::profile_table_rows_text(p, TableVariant::Q20English);
    EXPECT_EQ(english,
              "CG1        10+ 0.00                 100.000 \n"
              "EQ1B        0+ 0.00 \n"
              "EQ1A        0+ 0.00 \n"
              "\nPVC        14+ 0.00(Calculated) \n\n"
              "EQ2B        0+ 0.00 \n"
              "EQ2A        0+ 0.00 \n"
              "CG2        15+ 0.00                 110.000       200.000\n"
              "EQ3B        0+ 0.00 \n"
              "EQ3A        0+ 0.00 \n"
              "\nPVT        16+ 0.00(Calculated) \n\n"
              "EQ4B        0+ 0.00 \n"
              "EQ4A        0+ 0.00 \n"
              "CG3        20+ 0.00                 105.000 \n\n");
    const std::string metric = profile::profile_table_rows_text(p, TableVariant::Q20Metric);
    EXPECT_EQ(metric.substr(0, metric.find("EQ2B")),
              "CG1       10+ 0.000                 100.000 \n"
              "EQ1B       0+ 0.000 \n"
              "EQ1A       0+ 0.000 \n"
              "\nPVC       14+ 0.000(Calculated) \n\n");
    for (TableVariant v : {TableVariant::Q20English, TableVariant::Q20Metric}) {
        EXPECT_EQ(profile::profile_table_header_text(v),
                  "Point       Station                   Tan.    Vertical Curve\n"
                  "                                   Elevation      length\n");
        EXPECT_EQ(profile::profile_table_notes_text(v),
                  "NOTE: Please check:\n"
                  " 1) 1st Equality must be located between CG1 and PVC.\n"
                  " 2) 2nd Equality must be located between PVC and CG2.\n"
                  " 3) 3rd Equality must be located between CG2 and PVT.\n"
                  " 4) 4th Equality must be located between PVT and CG3.\n\n");
    }
}

// J74English and J74Metric share one row layout, so their rows are identical. Only their headers
// differ, and neither has notes.
TEST(ProfileTable, J74Variants) {
    VerticalProfile p = base_profile();
    p.S3 = 2034.567;
    profile::setup_vertical_profile(p, ProfileForm::J74);
    const std::string rows = profile::profile_table_rows_text(p, TableVariant::J74English);
    EXPECT_EQ(rows, profile::profile_table_rows_text(p, TableVariant::J74Metric));
    EXPECT_EQ(rows.substr(0, rows.find("EQ1A")),
              "CG1        10+ 0.000                 100.000 \n"
              "EQ1B        0+ 0.000 \n");
    EXPECT_EQ(rows.substr(rows.find("CG2")),
              "CG2        15+ 0.000                 110.000       200.000\n"
              "EQ3B        0+ 0.000 \n"
              "EQ3A        0+ 0.000 \n"
              "\nPVT        16+ 0.000(calculated) \n\n"
              "EQ4B        0+ 0.000 \n"
              "EQ4A        0+ 0.000 \n"
              "CG3        20+34.567                 105.000 \n\n");
    EXPECT_EQ(profile::profile_table_header_text(TableVariant::J74English),
              "\nPoint        Station                   Tan.    Vertical Curve\n"
              "                                    Elevation      length\n");
    EXPECT_EQ(profile::profile_table_header_text(TableVariant::J74Metric),
              "\nPoint       Station             Grade control   Vertical curve\n"
              "                             point elevation      length\n");
    EXPECT_EQ(profile::profile_table_notes_text(TableVariant::J74English), "");
    EXPECT_EQ(profile::profile_table_notes_text(TableVariant::J74Metric), "");
}

// PVC = 1500 - 100 + (1450 - 1451) = 1399, and PVT = 1500 + 100 - (1560 - 1561) = 1601. Each slot
// must rebuild its station as hundreds * 100 + remainder.
TEST(ProfileTable, SetUpFillsTheThirteenSlotsInRowOrder) {
    VerticalProfile p = base_profile();
    p.B1 = 1101;
    p.A1 = 1102;
    p.B2 = 1450;
    p.A2 = 1451;
    p.B3 = 1560;
    p.A3 = 1561;
    p.B4 = 1700;
    p.A4 = 1703;
    p = full(p);  // PVC 1399, PVT 1601
    const double expected[13] = {1000, 1101, 1102, 1399, 1450, 1451, 1500,
                                 1560, 1561, 1601, 1700, 1703, 2000};
    for (int slot = 0; slot < 13; ++slot) {
        EXPECT_EQ(console::station_hundreds[slot] * 100.0 + console::station_remainder[slot],
                  expected[slot])
            << slot;
    }
}

// Any nonzero offset_option selects the 0.0005' line in the R8 English text, as 7 shows. The other
// variants use the default argument and ignore it.
TEST(MaxDistance, ReportLinesOfEachProgram) {
    using profile::DistanceVariant;
    using profile::max_distance_text;
    EXPECT_EQ(max_distance_text(DistanceVariant::R8English, 16.32993, 0),
              "Maximum distance between Elevation Points=  16.330 ft.\n"
              "(Chord length when max. offset is 0.005')\n\n");
    EXPECT_EQ(max_distance_text(DistanceVariant::R8English, 5.16398, 1),
              "Maximum distance between Elevation Points=   5.164 ft.\n"
              "(Chord length when max. offset is 0.0005')\n\n");
    EXPECT_EQ(max_distance_text(DistanceVariant::R8English, 0.0, 7),
              "Maximum distance between Elevation Points=   0.000 ft.\n"
              "(Chord length when max. offset is 0.0005')\n\n");
    EXPECT_EQ(max_distance_text(DistanceVariant::R8Metric, 5.16398),
              "Maximum distance between Elevation Points=   5.164 meters \n"
              "(Chord length when max. offset is 0.0005 meters)\n\n");
    EXPECT_EQ(max_distance_text(DistanceVariant::Q20English, 5.16398),
              "Maximum distance between Elevation Points=   5.164 ft.(Calculated)\n"
              "(Chord length when max. offset is 0.0005')\n\n");
    EXPECT_EQ(max_distance_text(DistanceVariant::Q20Metric, 5.16398),
              "Maximum distance between Elevation Points=   5.164 meters (Calculated)\n"
              "(Chord length when max. offset is 0.0005 meters )\n\n");
}

}  // namespace
