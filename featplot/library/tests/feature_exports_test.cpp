// The feature, shot and code-table exports on the fixture databases, through the real
// driver manager and SQLite ODBC driver, in the test's own process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client.h"
#include "exports_feature.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/cstring.h"
#include "process_state.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

using namespace featplot;
using featplot_testing::OdbcSandbox;
using featplot_testing::Refusal;
using featplot_testing::RefusedWrites;

namespace {

// A caller's buffer with guard bytes on both sides, to see that nothing is written
// outside it.
class GuardedBuffer {
public:
    static constexpr std::size_t kGuard = 16;
    static constexpr char kFill = '\x5A';
    explicit GuardedBuffer(std::size_t size) : size_(size), bytes_(size + 2 * kGuard, kFill) {}
    char* data() { return bytes_.data() + kGuard; }
    std::size_t size() const { return size_; }
    std::string text() const { return std::string(bytes_.data() + kGuard); }
    bool guards_intact() const {
        for (std::size_t i = 0; i < kGuard; ++i) {
            if (bytes_[i] != kFill || bytes_[kGuard + size_ + i] != kFill) return false;
        }
        return true;
    }

private:
    std::size_t size_;
    std::vector<char> bytes_;
};

std::string repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// "ü" in UTF-8, and in Latin-1.
const std::string kU = "\xC3\xBC";
const std::string kLatin1U = "\xFC";

// One shot as the CAD side receives it.
struct Shot {
    int32_t number;
    int16_t pointType;
    int16_t third;  // plot-elevation flag or DTM code
    double x, y, z;
};

class FeatureExports : public ::testing::Test {
protected:
    void SetUp() override {
        mailbox_ = featplot_test::fresh_mailbox_name();
        ASSERT_TRUE(attach_mailbox(mailbox_settings_for_name(mailbox_)));
        sandbox_ = std::make_unique<OdbcSandbox>();
        SetTamselDataSource(CString(sandbox_->project_connect()));
        message_boxes::start_recording();
    }
    void TearDown() override {
        CloseDataTables();
        message_boxes::stop_recording();
        sandbox_.reset();
        detach_mailbox();
        unlink(featplot_test::lock_path(mailbox_).c_str());
    }

    // GetFeatureData with sentinels in the outputs.
    int32_t feature(int32_t tag) {
        code_ = -7;
        count_ = -7;
        std::memset(annotation_, '#', sizeof annotation_);
        annotation_[sizeof annotation_ - 1] = '\0';
        return GetFeatureData(tag, &code_, &count_, annotation_);
    }
    bool shot(Shot& s) {
        return GetShotData(&s.number, &s.pointType, &s.third, &s.x, &s.y, &s.z) == 1;
    }
    bool dtm_shot(Shot& s) {
        return GetDTM_ShotData(&s.number, &s.pointType, &s.third, &s.x, &s.y, &s.z) == 1;
    }
    std::vector<int32_t> remaining_shot_numbers() {
        std::vector<int32_t> numbers;
        Shot s{};
        while (shot(s)) numbers.push_back(s.number);
        return numbers;
    }
    std::string project(const std::string& sql) { return sandbox_->project_query(sql); }
    std::string reference(const std::string& sql) { return sandbox_->reference_query(sql); }

    std::string mailbox_;
    std::unique_ptr<OdbcSandbox> sandbox_;
    int32_t code_ = 0;
    int32_t count_ = 0;
    char annotation_[256];
};

// ---- feature and shot cursors ------------------------------------------------------

TEST_F(FeatureExports, GoodShotsOnlyInShotNumberOrderThenTheEndTwice) {
    MicroStationUp();
    // Feature 1001: shots 1, 2 and 4 good, shot 3 not.
    ASSERT_EQ(feature(1001), 1);
    EXPECT_EQ(code_, 101);
    EXPECT_EQ(count_, 4);
    EXPECT_STREQ(annotation_, "EP LT SR 31");
    Shot s{};
    ASSERT_TRUE(shot(s));
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.pointType, 1);
    EXPECT_EQ(s.third, 1);
    EXPECT_DOUBLE_EQ(s.x, 612345.678);
    EXPECT_DOUBLE_EQ(s.y, 2104567.891);
    EXPECT_DOUBLE_EQ(s.z, 845.32);
    ASSERT_TRUE(shot(s));
    EXPECT_EQ(s.number, 2);
    ASSERT_TRUE(shot(s));
    EXPECT_EQ(s.number, 4);
    EXPECT_EQ(s.pointType, 2);
    EXPECT_DOUBLE_EQ(s.z, 847.061);
    EXPECT_FALSE(shot(s));
    EXPECT_FALSE(shot(s));
    EXPECT_FALSE(dtm_shot(s));
}

TEST_F(FeatureExports, ShotsStoredOutOfOrderComeInShotNumberOrder) {
    project(
        "INSERT INTO [Feature Data] VALUES (2001, 20, 101, 9, 'SCRAMBLED', NULL, 1, 1, NULL, NULL);"
        "INSERT INTO [Survey data shots] ([Feature Tag Number], [Shot Number], [Point Type],"
        " [DTM Code], [X Coordinate], [Y Coordinate], [Z Coordinate (elevation)],"
        " [Reflector Height], [Plot Elevation], [Good Point]) VALUES"
        " (2001, 7, 1, 0, 7.5, 70.5, 700.5, 5, 0, 1),"
        " (2001, 2, 1, 0, 2.5, 20.5, 200.5, 5, 1, 1),"
        " (2001, 9, 1, 0, 9.5, 90.5, 900.5, 5, 0, 0),"
        " (2001, 5, 1, 0, 5.5, 50.5, 500.5, 5, 0, 1),"
        " (2001, 1, 1, 0, 1.5, 10.5, 100.5, 5, 0, 1);");
    MicroStationUp();
    ASSERT_EQ(feature(2001), 1);
    // The stored count is handed out as it is, not counted.
    EXPECT_EQ(count_, 9);
    Shot s{};
    ASSERT_TRUE(shot(s));
    EXPECT_EQ(s.number, 1);
    EXPECT_DOUBLE_EQ(s.x, 1.5);
    ASSERT_TRUE(shot(s));
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.third, 1);
    EXPECT_DOUBLE_EQ(s.y, 20.5);
    EXPECT_EQ(remaining_shot_numbers(), (std::vector<int32_t>{5, 7}));
}

TEST_F(FeatureExports, ShotAndDtmShotCallsAlternateOnOneCursor) {
    MicroStationUp();
    ASSERT_EQ(feature(1001), 1);
    Shot s{};
    ASSERT_TRUE(shot(s));
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.third, 1);  // plot elevation
    ASSERT_TRUE(dtm_shot(s));
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.third, 3);  // DTM code
    EXPECT_DOUBLE_EQ(s.x, 612395.112);
    ASSERT_TRUE(shot(s));
    EXPECT_EQ(s.number, 4);
    EXPECT_FALSE(dtm_shot(s));
    EXPECT_FALSE(shot(s));
}

// The call that finds the cursor past its last shot hands out what the cursor holds
// there, which is no shot (zeros), and closes it; a call on the closed cursor writes
// nothing at all.
TEST_F(FeatureExports, TheEndOfTheCursorWritesNoShotAndAClosedCursorNothing) {
    MicroStationUp();
    struct Case {
        const char* what;
        int32_t tag;
        int32_t expected;  // what GetFeatureData answers
        int goodShots;
        bool dtm;  // read with GetDTM_ShotData
    };
    const Case cases[] = {
        {"read to the end", 1001, 1, 3, false},
        {"read to the end, DTM", 1001, 1, 3, true},
        {"good feature without good shots", 1007, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(feature(c.tag), c.expected);
        Shot s{};
        for (int i = 0; i < c.goodShots; ++i) ASSERT_TRUE(c.dtm ? dtm_shot(s) : shot(s));
        const Shot sentinel{-5, -5, -5, -5.5, -5.5, -5.5};
        s = sentinel;
        EXPECT_FALSE(c.dtm ? dtm_shot(s) : shot(s));
        EXPECT_EQ(s.number, 0);
        EXPECT_EQ(s.pointType, 0);
        EXPECT_EQ(s.third, 0);
        EXPECT_EQ(s.x, 0.0);
        EXPECT_EQ(s.y, 0.0);
        EXPECT_EQ(s.z, 0.0);
        s = sentinel;
        EXPECT_FALSE(shot(s));
        EXPECT_FALSE(dtm_shot(s));
        EXPECT_EQ(s.number, -5);
        EXPECT_EQ(s.third, -5);
        EXPECT_EQ(s.z, -5.5);
    }
}

TEST_F(FeatureExports, RefusedFeaturesWriteNothingAndCloseThePreviousCursor) {
    MicroStationUp();
    struct Case {
        int32_t tag;
        const char* what;
    };
    for (const Case& c : {Case{1006, "marked not to plot"}, Case{9999, "no such tag"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(feature(1001), 1);
        Shot s{};
        ASSERT_TRUE(shot(s));
        EXPECT_EQ(feature(c.tag), 0);
        EXPECT_EQ(code_, -7);
        EXPECT_EQ(count_, -7);
        EXPECT_EQ(annotation_[0], '#');
        EXPECT_FALSE(shot(s));  // the cursor of 1001 was abandoned
    }
}

TEST_F(FeatureExports, FeatureWithoutGoodShotsWritesItsDataThenAnswersNoShot) {
    MicroStationUp();
    EXPECT_EQ(feature(1007), 0);
    EXPECT_EQ(code_, 520);
    EXPECT_EQ(count_, 2);
    EXPECT_STREQ(annotation_, "FENCE N SIDE");
    Shot s{};
    EXPECT_FALSE(shot(s));
    EXPECT_FALSE(shot(s));
}

TEST_F(FeatureExports, EmptyAndNullAnnotationsAreEmptyStrings) {
    MicroStationUp();
    ASSERT_EQ(feature(1002), 1);
    EXPECT_STREQ(annotation_, "");
    ASSERT_EQ(feature(1004), 1);
    EXPECT_STREQ(annotation_, "");
}

TEST_F(FeatureExports, CursorsNeedMicroStationUpExceptTheDtmRead) {
    EXPECT_EQ(feature(1001), 0);
    EXPECT_EQ(code_, -7);
    int32_t code = 0, count = 0;
    unsigned char chain = 99;
    ASSERT_EQ(GetDTM_FeatureData(1001, &code, &count, &chain), 1);
    EXPECT_EQ(code, 101);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(chain, 2);
    Shot s{};
    ASSERT_TRUE(dtm_shot(s));
    EXPECT_EQ(s.third, 3);
    // GetDTM_FeatureData created the cursors, so GetFeatureData now works too.
    ASSERT_EQ(feature(1005), 1);
    EXPECT_STREQ(annotation_, "24\" OAK");
    CloseDataTables();
    EXPECT_EQ(feature(1001), 0);
    EXPECT_FALSE(shot(s));
}

TEST_F(FeatureExports, SameTagInTwoProjectDatabasesAfterTheConnectStringChanges) {
    const std::string second = sandbox_->add_project_source("featplot_second", true);
    OdbcSandbox::query(second,
                       "UPDATE [Feature Data] SET [Feature Code] = 205, [Annotation] = 'SECOND',"
                       " [DTM Chain] = 9 WHERE [Feature Tag Number] = 1001;"
                       "UPDATE [Survey data shots] SET [Good Point] = 0"
                       " WHERE [Feature Tag Number] = 1001 AND [Shot Number] <> 3;"
                       "UPDATE [Survey data shots] SET [Good Point] = 1"
                       " WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 3;");
    MicroStationUp();
    ASSERT_EQ(feature(1001), 1);
    EXPECT_STREQ(annotation_, "EP LT SR 31");

    SetTamselDataSource(CString("ODBC;DSN=featplot_second"));
    // The cursors keep the database they were created on ...
    ASSERT_EQ(feature(1001), 1);
    EXPECT_STREQ(annotation_, "EP LT SR 31");
    EXPECT_EQ(remaining_shot_numbers(), (std::vector<int32_t>{1, 2, 4}));
    // ... the DTM read takes the stored connect string at each call ...
    int32_t code = 0, count = 0;
    unsigned char chain = 0;
    ASSERT_EQ(GetDTM_FeatureData(1001, &code, &count, &chain), 1);
    EXPECT_EQ(code, 205);
    EXPECT_EQ(chain, 9);
    EXPECT_EQ(remaining_shot_numbers(), (std::vector<int32_t>{3}));
    // ... and the cursors it made stay on the second database.
    ASSERT_EQ(feature(1001), 1);
    EXPECT_STREQ(annotation_, "SECOND");

    // The edits connect anew on every call: they reach the second database.
    SetTamselDataSource(CString(sandbox_->project_connect()));
    MicroStationUp();
    ASSERT_EQ(feature(1001), 1);
    EXPECT_STREQ(annotation_, "EP LT SR 31");
    SetTamselDataSource(CString("ODBC;DSN=featplot_second"));
    EXPECT_EQ(MarkTopoFeatureNoPlot(1001, 205), 1);
    EXPECT_EQ(OdbcSandbox::query(second,
                                 "SELECT [Good Feature] FROM [Feature Data]"
                                 " WHERE [Feature Tag Number] = 1001"),
              "0\n");
    EXPECT_EQ(
        project("SELECT [Good Feature] FROM [Feature Data] WHERE [Feature Tag Number] = 1001"),
        "1\n");
}

// ---- code tables -------------------------------------------------------------------

TEST_F(FeatureExports, CodeTableRecordOfTheCurrentTables) {
    struct Case {
        int32_t units, oldTable, scaleIndex;
        int32_t code;
        const char *name, *routine, *cell, *lineCode;
        int32_t level, weight, style, color, textLevel;
        double scale;
    };
    const Case cases[] = {
        {1, 0, 1, 101, "EDGE OF PAVEMENT", "DrawLine", "", "EP", 10, 2, 0, 1, 60, 1.0},
        {1, 0, 3, 402, "DECIDUOUS TREE", "DrawCell", "TREED", "", 40, 0, 0, 3, 63, 5.0},
        {1, 0, 0, 520, "FENCE", "DrawLine", "", "FN", 22, 1, 2, 6, 61, 0.4},  // NULL cell
        {0, 1, 2, 101, "EDGE OF PVMT (OLD M)", "OldLine", "", "EPOM", 1, 1, 0, 1, 50, 0.5},
        {0, 0, 7, 402, "DECIDUOUS TREE (M)", "DrawCell", "TREEM", "", 40, 0, 0, 3, 63, 0.625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTamselDrawParameters(c.units, c.oldTable, c.scaleIndex);
        FeatureDrawInfo info;
        std::memset(&info, 0x5A, sizeof info);
        char routine[256];
        std::memset(routine, '#', sizeof routine);
        ASSERT_EQ(GetCodeTBLdata(c.code, routine, &info), 1);
        EXPECT_STREQ(info.featureName, c.name);
        EXPECT_STREQ(routine, c.routine);
        EXPECT_STREQ(info.cellName, c.cell);
        EXPECT_STREQ(info.lineCodeName, c.lineCode);
        EXPECT_EQ(info.level, c.level);
        EXPECT_EQ(info.lineWeight, c.weight);
        EXPECT_EQ(info.lineStyle, c.style);
        EXPECT_EQ(info.lineColor, c.color);
        EXPECT_EQ(info.textLevel, c.textLevel);
        EXPECT_DOUBLE_EQ(info.scale, c.scale);
    }
}

TEST_F(FeatureExports, CodeMissingFromTheCurrentFeatureTableWritesNothing) {
    struct Case {
        int32_t units, oldTable, code;
    };
    // 150 is in [Feature English] only, 402 not in the old tables, 999 nowhere.
    for (const Case& c : {Case{0, 0, 150}, Case{0, 1, 402}, Case{1, 1, 402}, Case{1, 0, 999}}) {
        SCOPED_TRACE(c.code);
        SetTamselDrawParameters(c.units, c.oldTable, 1);
        FeatureDrawInfo info;
        std::memset(&info, 0x5A, sizeof info);
        char routine[256];
        std::memset(routine, '#', sizeof routine);
        char name[80];
        std::memset(name, '#', sizeof name);
        EXPECT_EQ(GetCodeTBLdata(c.code, routine, &info), 0);
        EXPECT_EQ(IdentifyFeature(c.code, name), 0);
        const std::vector<unsigned char> untouched(sizeof info, 0x5A);
        EXPECT_EQ(std::memcmp(&info, untouched.data(), sizeof info), 0);
        EXPECT_EQ(routine[0], '#');
        EXPECT_EQ(name[0], '#');
    }
    SetTamselDrawParameters(1, 0, 1);
    char name[80];
    ASSERT_EQ(IdentifyFeature(150, name), 1);
    EXPECT_STREQ(name, "BUILDING");
}

TEST_F(FeatureExports, CodeWithoutScaleRowGetsScaleZero) {
    // 610 is in [Feature English] but in no scale table.
    FeatureDrawInfo info;
    info.scale = 99.0;
    char routine[256];
    EXPECT_EQ(GetCodeTBLdata(610, routine, &info), 1);
    EXPECT_STREQ(info.featureName, "SURVEYOR'S MONUMENT");
    EXPECT_STREQ(info.lineCodeName, "");  // NULL column
    EXPECT_EQ(info.scale, 0.0);
    // A scale table that cannot be read: the answer is 0 with the record written.
    reference("DROP TABLE [25 Scale]");
    info.scale = 99.0;
    info.level = -1;
    EXPECT_EQ(GetCodeTBLdata(101, routine, &info), 0);
    EXPECT_EQ(info.level, 10);
    EXPECT_EQ(info.scale, 0.0);
}

// The bounded copy that every text output goes through: cut to the destination, always
// terminated inside it, a null text taken as empty. A text of UTF-8 is cut between two
// characters, any other by bytes; a text that was cut leaves zeros to the destination's end.
TEST(CopyText, CutsTerminatesAndTakesNullAsEmpty) {
    struct Case {
        const char* text;
        std::size_t size;
        const char* expected;
    };
    const Case cases[] = {
        {"ABC", 4, "ABC"},
        {"ABCD", 4, "ABC"},
        {"", 4, ""},
        {nullptr, 4, ""},
        {"ABC", 1, ""},
        // "aüb": the cut after 2 bytes falls inside the "ü".
        {"a\xC3\xBC"
         "b",
         3, "a"},
        {"a\xC3\xBC"
         "b",
         4, "a\xC3\xBC"},
        {"\xC3\xBC", 2, ""},
        // Latin-1 "GRÜN" (not UTF-8): by bytes.
        {"GR\xDCN", 4, "GR\xDC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GuardedBuffer buffer(c.size);
        copy_text(buffer.data(), buffer.size(), c.text);
        EXPECT_EQ(buffer.text(), c.expected);
        if (c.text != nullptr && std::strlen(c.text) >= c.size) {
            EXPECT_EQ(std::string(buffer.data(), c.size),
                      c.expected + std::string(c.size - std::strlen(c.expected), '\0'));
        }
        EXPECT_TRUE(buffer.guards_intact());
    }
}

TEST_F(FeatureExports, TextsAtAndOverTheirLimitsStayInsideTheirFields) {
    // Lengths at each field's limit, one over it, and far over it.
    struct Case {
        int32_t code;
        std::size_t name, cell, lineCode, routine;
    };
    const Case cases[] = {
        {700, 22, 11, 12, 59},
        {701, 23, 12, 13, 60},
        {702, 25, 14, 15, 255},
        {703, 200, 100, 100, 300},
    };
    for (const Case& c : cases) {
        reference("INSERT INTO [Feature English] VALUES (" + std::to_string(c.code) + ", '" +
                  std::string(c.name, 'N') + "', '" + std::string(c.routine, 'R') +
                  "', 1, 2, 3, 4, " + std::to_string(c.code - 630) + ", '" +
                  std::string(c.cell, 'C') + "', '" + std::string(c.lineCode, 'L') + "', 'TEST')");
    }
    auto cut = [](std::size_t length, std::size_t limit, char ch) {
        return std::string(std::min(length, limit), ch);
    };
    // A whole field: the text cut to size - 1 characters, zeros up to the field's end.
    auto field = [&](std::size_t length, std::size_t size, char ch) {
        std::string f = cut(length, size - 1, ch);
        return f.append(size - f.size(), '\0');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GuardedBuffer record(sizeof(FeatureDrawInfo));
        GuardedBuffer routine(256);
        auto* info = reinterpret_cast<FeatureDrawInfo*>(record.data());
        ASSERT_EQ(GetCodeTBLdata(c.code, routine.data(), info), 1);
        EXPECT_EQ(std::string(info->featureName, 23), field(c.name, 23, 'N'));
        EXPECT_EQ(std::string(info->cellName, 12), field(c.cell, 12, 'C'));
        EXPECT_EQ(std::string(info->lineCodeName, 13), field(c.lineCode, 13, 'L'));
        EXPECT_EQ(info->level, 1);
        EXPECT_EQ(info->lineWeight, 2);
        EXPECT_EQ(info->lineStyle, 3);
        EXPECT_EQ(info->lineColor, 4);
        EXPECT_EQ(info->textLevel, c.code - 630);
        EXPECT_EQ(routine.text(), cut(c.routine, 255, 'R'));
        EXPECT_TRUE(record.guards_intact());
        EXPECT_TRUE(routine.guards_intact());

        // The annotation edit's own 60-byte draw-routine buffer.
        GuardedBuffer small(kDrawRoutineBufferSize);
        FeatureDrawInfo own{};
        ASSERT_EQ(code_table_data(c.code, small.data(), small.size(), &own), 1);
        EXPECT_EQ(small.text(), cut(c.routine, 59, 'R'));
        EXPECT_TRUE(small.guards_intact());

        // IdentifyFeature writes into the shot data editor's 80-byte buffer.
        GuardedBuffer name(kFeatureNameBufferSize);
        ASSERT_EQ(IdentifyFeature(c.code, name.data()), 1);
        EXPECT_EQ(name.text(), cut(c.name, 79, 'N'));
        EXPECT_TRUE(name.guards_intact());
    }
    reference("INSERT INTO [Feature English] VALUES (704, '" + std::string(80, 'N') +
              "', 'R', 1, 1, 1, 1, 74, '', '', 'TEST')");
    GuardedBuffer name(kFeatureNameBufferSize);
    ASSERT_EQ(IdentifyFeature(704, name.data()), 1);
    EXPECT_EQ(name.text(), std::string(79, 'N'));
    EXPECT_TRUE(name.guards_intact());

    // The annotation edit on a code with a 300-character draw routine.
    int32_t textLevel = 0;
    project("UPDATE [Feature Data] SET [Feature Code] = 703 WHERE [Feature Tag Number] = 1001");
    ASSERT_EQ(AddAnnotationToFeature(1001, 703, "y", &textLevel), 1);
    EXPECT_EQ(textLevel, 73);
}

// Texts of UTF-8 cut to a field or a caller's buffer keep whole characters: the feature name
// whose 22nd byte is the first of "Ü", a cell name cut inside "Ü", a line code name inside
// "—", a draw routine of 200 "ü" (exchanged as 127 of them) cut inside one in the annotation
// edit's 60-byte buffer, and a name of 80 bytes whose 79th is the first of "ü" for the editor's
// buffer. Texts of an older 8-bit set (Latin-1) are cut by bytes, also where a byte at the cut
// looks like the first of a UTF-8 character.
TEST_F(FeatureExports, TextsCutToTheirFieldsKeepWholeCharacters) {
    struct Case {
        int32_t code;
        std::string name, routine, cell, lineCode;
        // What the caller gets: the three fields of the record (text, then zeros), the draw
        // routine in GetCodeTBLdata's buffer and in the annotation edit's, the name through
        // IdentifyFeature.
        std::string featureName, cellName, lineCodeName, routine256, routine60, identified;
    };
    const Case cases[] = {
        {705,
         "FAHRBAHNRAND GR\xC3\x9CNSTR\xC3\x9C"
         "CK",
         repeat(kU, 200),
         "GEH\xC3\x96LZ-GR\xC3\x9C"
         "N",
         "STRICHLINIE\xE2\x80\x94"
         "2",
         "FAHRBAHNRAND GR\xC3\x9CNSTR", "GEH\xC3\x96LZ-GR", "STRICHLINIE", repeat(kU, 127),
         repeat(kU, 29),
         "FAHRBAHNRAND GR\xC3\x9CNSTR\xC3\x9C"
         "CK"},
        {706,
         "FAHRBAHNRAND GR\xDCNSTR\xDC"
         "CK",
         repeat(kLatin1U, 300), "GEH\xD6LZ-GR\xDCNE", "GR\xDCNE LINIE\xC3X",
         "FAHRBAHNRAND GR\xDCNSTR\xDC"
         "C",
         "GEH\xD6LZ-GR\xDCN", "GR\xDCNE LINIE\xC3", repeat(kLatin1U, 255), repeat(kLatin1U, 59),
         "FAHRBAHNRAND GR\xDCNSTR\xDC"
         "CK"},
        {707, "ab" + repeat(kU, 39), "R", "", "", "ab" + repeat(kU, 10), "", "", "R", "R",
         "ab" + repeat(kU, 38)},
    };
    auto field = [](const std::string& text, std::size_t size) {
        return text + std::string(size - text.size(), '\0');
    };
    for (const Case& c : cases) {
        reference("INSERT INTO [Feature English] VALUES (" + std::to_string(c.code) + ", " +
                  OdbcSandbox::text_value(c.name) + ", " + OdbcSandbox::text_value(c.routine) +
                  ", 1, 2, 3, 4, 5, " + OdbcSandbox::text_value(c.cell) + ", " +
                  OdbcSandbox::text_value(c.lineCode) + ", 'TEST')");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GuardedBuffer record(sizeof(FeatureDrawInfo));
        GuardedBuffer routine(256);
        auto* info = reinterpret_cast<FeatureDrawInfo*>(record.data());
        ASSERT_EQ(GetCodeTBLdata(c.code, routine.data(), info), 1);
        EXPECT_EQ(std::string(info->featureName, 23), field(c.featureName, 23));
        EXPECT_EQ(std::string(info->cellName, 12), field(c.cellName, 12));
        EXPECT_EQ(std::string(info->lineCodeName, 13), field(c.lineCodeName, 13));
        EXPECT_EQ(routine.text(), c.routine256);
        EXPECT_TRUE(record.guards_intact());
        EXPECT_TRUE(routine.guards_intact());

        GuardedBuffer small(kDrawRoutineBufferSize);
        FeatureDrawInfo own{};
        ASSERT_EQ(code_table_data(c.code, small.data(), small.size(), &own), 1);
        EXPECT_EQ(small.text(), c.routine60);
        EXPECT_TRUE(small.guards_intact());

        GuardedBuffer name(kFeatureNameBufferSize);
        ASSERT_EQ(IdentifyFeature(c.code, name.data()), 1);
        EXPECT_EQ(name.text(), c.identified);
        EXPECT_TRUE(name.guards_intact());
    }
}

// An annotation is exchanged up to 255 bytes: one of UTF-8 only as far as its characters are
// whole, one of an 8-bit set (Latin-1) by bytes.
TEST_F(FeatureExports, AnnotationsAtAndOverTheExchangeWidth) {
    struct Case {
        const char* name;
        std::string stored;
        std::string handedOut;
    };
    const Case cases[] = {
        {"255 ASCII", std::string(255, 'A'), std::string(255, 'A')},
        {"300 ASCII", std::string(300, 'A'), std::string(255, 'A')},
        {"127 u-umlaut and a letter", repeat(kU, 127) + "a", repeat(kU, 127) + "a"},
        {"128 u-umlaut", repeat(kU, 128), repeat(kU, 127)},
        {"200 u-umlaut", repeat(kU, 200), repeat(kU, 127)},
        {"300 Latin-1 u-umlaut", repeat(kLatin1U, 300), repeat(kLatin1U, 255)},
    };
    MicroStationUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project("UPDATE [Feature Data] SET [Annotation] = " + OdbcSandbox::text_value(c.stored) +
                " WHERE [Feature Tag Number] = 1003");
        GuardedBuffer annotation(256);
        int32_t code = 0, count = 0;
        ASSERT_EQ(GetFeatureData(1003, &code, &count, annotation.data()), 1);
        EXPECT_EQ(annotation.text(), c.handedOut);
        EXPECT_TRUE(annotation.guards_intact());
    }
}

TEST_F(FeatureExports, CurbGutterData) {
    int32_t type = 0, direction = 7;
    double width = 0;
    GetCurbGutterType(1002, &type, &direction, &width);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(width, 2.5);
    // No row for the tag: no curb data.
    GetCurbGutterType(1001, &type, &direction, &width);
    EXPECT_EQ(type, -1);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(width, 0.0);
    // No table at all.
    project("DROP TABLE [Curb and Gutter Data]");
    type = 5, direction = 5, width = 5;
    GetCurbGutterType(1002, &type, &direction, &width);
    EXPECT_EQ(type, -1);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(width, 0.0);
}

// ---- edits -------------------------------------------------------------------------

const char kAllFeatures[] = "SELECT * FROM [Feature Data] ORDER BY [Feature Tag Number]";

TEST_F(FeatureExports, MarkNoPlotWritesOnlyGoodFeature) {
    const std::string before = project(kAllFeatures);
    ASSERT_EQ(MarkTopoFeatureNoPlot(1003, 310), 1);
    std::string expected = before;
    const std::string row = "1003|13|310|3|R/W LINE|2024-05-14 09:02:17|";
    const std::size_t at = expected.find(row + "1|");
    ASSERT_NE(at, std::string::npos);
    expected[at + row.size()] = '0';
    EXPECT_EQ(project(kAllFeatures), expected);
    EXPECT_TRUE(message_boxes::recorded().empty());
    // Marked again: nothing to write, which is no failure.
    EXPECT_EQ(MarkTopoFeatureNoPlot(1003, 310), 1);
    EXPECT_EQ(project(kAllFeatures), expected);
    EXPECT_TRUE(message_boxes::recorded().empty());
    MicroStationUp();
    EXPECT_EQ(feature(1003), 0);
}

TEST_F(FeatureExports, AnnotationWritesOnlyAnnotationAndReportsTheTextLevel) {
    const std::string before = project(kAllFeatures);
    int32_t textLevel = -1;
    ASSERT_EQ(AddAnnotationToFeature(1005, 402, "SPECIMEN OAK, KEEP", &textLevel), 1);
    EXPECT_EQ(textLevel, 63);
    std::string expected = before;
    const std::size_t at = expected.find("24\" OAK");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 7, "SPECIMEN OAK, KEEP");
    EXPECT_EQ(project(kAllFeatures), expected);
    MicroStationUp();
    ASSERT_EQ(feature(1005), 1);
    EXPECT_STREQ(annotation_, "SPECIMEN OAK, KEEP");

    // A text over the exchange width is stored cut to it: one of UTF-8 between two characters
    // (200 "ü" as 127 of them, 254 bytes), one of an 8-bit set (Latin-1) by bytes. GetFeatureData
    // hands back what was stored.
    struct Cut {
        const char* name;
        std::string text;
        std::string stored;
    };
    const Cut cuts[] = {
        {"300 ASCII", std::string(300, 'T'), std::string(255, 'T')},
        {"200 u-umlaut", repeat(kU, 200), repeat(kU, 127)},
        {"300 Latin-1 u-umlaut", repeat(kLatin1U, 300), repeat(kLatin1U, 255)},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(AddAnnotationToFeature(1005, 402, c.text.c_str(), &textLevel), 1);
        EXPECT_EQ(project("SELECT hex([Annotation]), length(CAST([Annotation] AS BLOB))"
                          " FROM [Feature Data] WHERE [Feature Tag Number] = 1005"),
                  project("SELECT hex(" + OdbcSandbox::text_value(c.stored) + "), " +
                          std::to_string(c.stored.size())));
        ASSERT_EQ(feature(1005), 1);
        EXPECT_EQ(std::string(annotation_), c.stored);
    }
    // A code without a row in the feature-code table reports text level 0.
    project("UPDATE [Feature Data] SET [Feature Code] = 999 WHERE [Feature Tag Number] = 1005");
    textLevel = -1;
    ASSERT_EQ(AddAnnotationToFeature(1005, 999, "NO CODE ROW", &textLevel), 1);
    EXPECT_EQ(textLevel, 0);
    EXPECT_TRUE(message_boxes::recorded().empty());
}

TEST_F(FeatureExports, EditsRefuseAWrongCodeWithTheirBoxAndAMissingTagSilently) {
    const std::string before = project(kAllFeatures);
    int32_t textLevel = -1;
    EXPECT_EQ(MarkTopoFeatureNoPlot(1003, 311), 0);
    EXPECT_EQ(AddAnnotationToFeature(1003, 101, "WRONG", &textLevel), 0);
    EXPECT_EQ(textLevel, -1);
    EXPECT_EQ(MarkTopoFeatureNoPlot(4242, 310), 0);
    EXPECT_EQ(AddAnnotationToFeature(4242, 310, "NONE", &textLevel), 0);
    EXPECT_EQ(project(kAllFeatures), before);

    const std::vector<MessageBoxRecord> boxes = message_boxes::recorded();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "ERROR, Feature Tag and Code Do Not Match.\n"
              "You may be connected to the wrong Data Source.\n"
              "Feature NOT Deleted.");
    EXPECT_EQ(boxes[1].text,
              "ERROR, Feature Tag and Code Do Not Match.\n"
              "You may be connected to the wrong Data Source.\n"
              "Feature NOT Annotated.");
    for (const MessageBoxRecord& box : boxes) {
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style, MB_OK);
    }
}

// A database that refuses writes (another program holds its lock, or its file is read-only)
// still answers reads, so each edit finds its row and then cannot store it: the edit answers
// 0 and says so with the driver's reason, the redraw says it was not queued, and nothing is
// written. Once writes are taken again, the same calls do their work.
class RefusedEdits : public FeatureExports, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedEdits, AreAnsweredNotDoneWithTheDriversReasonAndWriteNothing) {
    // A short busy timeout: a locked database refuses at once rather than after the source's.
    SetTamselDataSource(CString(sandbox_->project_connect(300)));
    const char kQueue[] = "SELECT * FROM [MSQueue]";
    const std::string features = project(kAllFeatures);
    const std::string queue = project(kQueue);
    RefusedWrites refused(*sandbox_, GetParam());
    if (!refused.why_not().empty()) GTEST_SKIP() << refused.why_not();

    int32_t textLevel = -1;
    EXPECT_EQ(MarkTopoFeatureNoPlot(1003, 310), 0);
    EXPECT_EQ(AddAnnotationToFeature(1005, 402, "SPECIMEN OAK, KEEP", &textLevel), 0);
    EXPECT_EQ(textLevel, -1);
    RedrawEditedFeature(1001);  // the CAD side is down: the tag goes to the queue
    EXPECT_EQ(project(kAllFeatures), features);
    EXPECT_EQ(project(kQueue), queue);

    const std::string head = "ERROR, The Database Did Not Take the Change.\n" + refused.reason();
    const std::vector<MessageBoxRecord> boxes = message_boxes::recorded();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, head + "\nFeature NOT Deleted.");
    EXPECT_EQ(boxes[1].text, head + "\nFeature NOT Annotated.");
    EXPECT_EQ(boxes[2].text, head + "\nFeature NOT Added to the Drawing Queue.");
    for (const MessageBoxRecord& box : boxes) {
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style, MB_OK);
    }

    refused.end();
    EXPECT_EQ(MarkTopoFeatureNoPlot(1003, 310), 1);
    EXPECT_EQ(AddAnnotationToFeature(1005, 402, "SPECIMEN OAK, KEEP", &textLevel), 1);
    EXPECT_EQ(textLevel, 63);
    RedrawEditedFeature(1001);
    EXPECT_EQ(project("SELECT [Good Feature] FROM [Feature Data] WHERE [Feature Tag Number] = 1003"
                      " UNION ALL SELECT [Annotation] FROM [Feature Data]"
                      " WHERE [Feature Tag Number] = 1005"
                      " UNION ALL SELECT [Feature Tag Number] FROM [MSQueue]"),
              "0\nSPECIMEN OAK, KEEP\n1001\n");
    EXPECT_EQ(message_boxes::recorded().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Database, RefusedEdits,
                         ::testing::Values(Refusal::locked, Refusal::read_only),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return info.param == Refusal::locked ? "Locked" : "ReadOnlyFile";
                         });

TEST_F(FeatureExports, SetAnnotationKeepsTheTextInTheProcess) {
    SetAnnotation(CString("SEE DEED BOOK 112 PAGE 40"));
    EXPECT_EQ(annotation_text(), "SEE DEED BOOK 112 PAGE 40");
    SetAnnotation(CString(""));
    EXPECT_TRUE(annotation_text().IsEmpty());
}

}  // namespace
