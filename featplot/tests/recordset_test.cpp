// The record sets on the fixture databases, through unixODBC and the SQLite driver: their
// statements and bindings, the column kinds, cursor moves, and the keyed writes of dynasets
// (checked with the sqlite3 program, outside ODBC).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "recordsets/record_sets.h"
#include "recordsets/statements.h"
#include "testing/odbc_sandbox.h"

using featplot_testing::OdbcSandbox;

namespace {

// Builds the text by joining part to itself times times; a times of zero gives the empty string.
// The text cases below use it to make runs of multi-byte characters whose byte length is easy to
// count.
std::string repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// Each test gets its own OdbcSandbox, so the project and reference databases start from their
// seeded rows in every test. Changes made through project() or through the sets do not carry over
// into the next test.
class RecordSetTest : public ::testing::Test {
protected:
    // Points any set at the sandbox's project database by its connect string, so the set opens a
    // connection of its own. Sets that are given a CDatabase instead, as further down, share the
    // caller's connection.
    template <typename Set>
    void connect(Set& set) {
        set.m_strConnect = box.project_connect().c_str();
    }
    // Runs SQL through the sandbox's project_query, outside ODBC, and returns its rows as text:
    // one line per row, values joined by '|', each line ending in '\n'. The expected strings below
    // rely on that shape, for example "255|200\n".
    std::string project(const std::string& sql) { return box.project_query(sql); }

    OdbcSandbox box;
};

}  // namespace

// Checks the bound members of a feature row, then the columns after them, which can only be
// reached by position or by name through GetFieldValue.
TEST_F(RecordSetTest, FeatureRowReadsItsBoundColumnsBeforeTheTrailingOnes) {
    CFeatureSet set;
    connect(set);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1001)));
    EXPECT_EQ(set.GetSQL(), "SELECT * FROM [Feature Data] WHERE [Feature Tag Number] = 1001");
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_lFeatureTag, 1001);
    EXPECT_EQ(set.m_lSetupTag, 12);
    EXPECT_EQ(set.m_nFeatureCode, 101);
    EXPECT_EQ(set.m_nShotCount, 4);
    EXPECT_EQ(set.m_strAnnotation, "EP LT SR 31");
    EXPECT_EQ(set.m_tTime, CTime(2024, 5, 14, 8, 12, 40));
    EXPECT_EQ(set.m_bGoodFeature, TRUE);
    EXPECT_EQ(set.m_byDTMChain, 2);
    // The project's own columns after the bound ones are there by position only.
    EXPECT_EQ(set.GetODBCFieldCount(), 10);
    CString surveyor;
    set.GetFieldValue(short(8), surveyor);
    EXPECT_EQ(surveyor, "JMK");
    // A lookup by bracketed name also reaches a bound column, and it returns the value as text
    // ("101"), not as the member's int.
    set.GetFieldValue("[Feature Code]", surveyor);
    EXPECT_EQ(surveyor, "101");
    // A lookup by tag matches a single row here, so one MoveNext goes past the end.
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());

    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1006)));
    EXPECT_EQ(set.m_bGoodFeature, FALSE);
    // No feature has tag -5, so the result is empty and the set is at both BOF and EOF at once.
    // Reopening the same object after two earlier opens works without calling Close first.
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(-5)));
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
}

// The three columns set to NULL must read as zero in their numeric members. Text that is NULL or
// empty reads as "", and a missing or unreadable time reads as a null CTime, so callers never see
// stale values from the previous row.
TEST_F(RecordSetTest, NullAndEmptyValuesReadAsEmptyAndZero) {
    project(
        "UPDATE [Feature Data] SET [Setup Tag Number] = NULL, [Shot Count] = NULL, "
        "[DTM Chain] = NULL WHERE [Feature Tag Number] = 1004");
    CFeatureSet set;
    connect(set);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1004)));
    EXPECT_EQ(set.m_strAnnotation, "");  // NULL
    EXPECT_EQ(set.m_lSetupTag, 0);
    EXPECT_EQ(set.m_nShotCount, 0);
    EXPECT_EQ(set.m_byDTMChain, 0);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1002)));
    EXPECT_EQ(set.m_strAnnotation, "");  // empty text
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1007)));
    EXPECT_TRUE(set.m_tTime.IsNull());
    // Text that cannot be parsed as a date is treated the same as NULL, and the other members of
    // that row are still read normally.
    project("UPDATE [Feature Data] SET [Time] = 'not a date' WHERE [Feature Tag Number] = 1007");
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1007)));
    EXPECT_TRUE(set.m_tTime.IsNull());
    EXPECT_EQ(set.m_strAnnotation, "FENCE N SIDE");
}

TEST_F(RecordSetTest, GoodShotsComeInShotOrderWhateverTheColumnOrder) {
    CDataSet set;
    connect(set);
    // GoodShotsSql names its columns in a fixed order that differs from the table's, and it
    // filters on [Good Point]. Shot 3 is left out, so three shots are expected, not four.
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::GoodShotsSql(1001)));
    EXPECT_EQ(set.GetSQL(),
              "SELECT [Shot Number], [Point Type], [DTM Code], [X Coordinate], [Y Coordinate], "
              "[Z Coordinate (elevation)], [Reflector Height], [Plot Elevation], [Good Point] "
              "FROM [Survey data shots] WHERE [Feature Tag Number] = 1001 AND [Good Point] = TRUE "
              "ORDER BY [Shot Number] ASC");
    struct Shot {
        int number, type, dtm;
        double x, y, z;
        float rh;
        BOOL plot;
    };
    const Shot expected[] = {{1, 1, 3, 612345.678, 2104567.891, 845.32, 5.0f, TRUE},
                             {2, 1, 3, 612395.112, 2104571.407, 845.915, 5.0f, TRUE},
                             {4, 2, 3, 612494.205, 2104578.663, 847.061, 5.0f, TRUE}};
    EXPECT_FALSE(set.IsBOF());
    for (const Shot& e : expected) {
        ASSERT_FALSE(set.IsEOF());
        EXPECT_EQ(set.m_nShotNumber, e.number);
        EXPECT_EQ(set.m_byPointType, e.type);
        EXPECT_EQ(set.m_byDTMCode, e.dtm);
        // The doubles are compared exactly, so the values must survive the read with no rounding
        // or text round trip.
        EXPECT_EQ(set.m_dX, e.x);
        EXPECT_EQ(set.m_dY, e.y);
        EXPECT_EQ(set.m_dZ, e.z);
        EXPECT_EQ(set.m_fReflectorHeight, e.rh);
        EXPECT_EQ(set.m_bPlotElevation, e.plot);
        EXPECT_EQ(set.m_bGoodPoint, TRUE);
        set.MoveNext();
    }
    EXPECT_TRUE(set.IsEOF());
    EXPECT_FALSE(set.IsBOF());
    // Once the set is past the end, the members are cleared to zero; they do not keep the last
    // shot's values.
    EXPECT_EQ(set.m_nShotNumber, 0);  // past the end the members carry no shot
    set.MoveNext();                   // a move past the end stays there
    EXPECT_TRUE(set.IsEOF());

    // Every shot, good or not, and the moves a dialog makes.
    ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::AllShotsSql(1001)));
    // On a dynaset over all shots, MoveLast reaches shot 4. After that, GetRecordCount reports all
    // 4 rows because every row has been seen.
    set.MoveLast();
    EXPECT_EQ(set.m_nShotNumber, 4);
    EXPECT_EQ(set.GetRecordCount(), 4);
    set.MovePrev();
    EXPECT_EQ(set.m_nShotNumber, 3);
    EXPECT_EQ(set.m_bGoodPoint, FALSE);
    EXPECT_EQ(set.m_bPlotElevation, FALSE);
    set.MoveFirst();
    // MovePrev from the first row puts the set at BOF, not EOF. A MoveNext from BOF then lands on
    // the first row again, the way a dialog's back and forward buttons use it.
    set.MovePrev();
    EXPECT_TRUE(set.IsBOF());
    EXPECT_FALSE(set.IsEOF());
    set.MoveNext();
    EXPECT_EQ(set.m_nShotNumber, 1);

    // A feature without good shots gives an empty result.
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::GoodShotsSql(1007)));
    EXPECT_TRUE(set.IsBOF() && set.IsEOF());
}

TEST_F(RecordSetTest, RecordCountGrowsWithTheRowsSeen) {
    CDataSet set;
    connect(set);
    // The count covers only the rows visited so far: 1 just after the open, 4 once the loop has
    // walked to EOF. Moving back with MoveFirst does not lower it.
    ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::AllShotsSql(1004)));
    EXPECT_EQ(set.GetRecordCount(), 1);
    while (!set.IsEOF()) set.MoveNext();
    EXPECT_EQ(set.GetRecordCount(), 4);
    set.MoveFirst();
    EXPECT_EQ(set.GetRecordCount(), 4);
}

// The byte members read 130 and 200 as unsigned values, and the int members hold the full signed
// 16-bit range from -32768 to 32767.
TEST_F(RecordSetTest, BytesAreUnsignedAndIntsSixteenBits) {
    project(
        "UPDATE [Survey data shots] SET [Point Type] = 130, [DTM Code] = 200 "
        "WHERE [Feature Tag Number] = 1005");
    project(
        "UPDATE [Feature Data] SET [Feature Code] = -32768, [Shot Count] = 32767 "
        "WHERE [Feature Tag Number] = 1005");
    CDataSet shots;
    connect(shots);
    ASSERT_TRUE(shots.Open(CRecordset::dynaset, featplot::AllShotsSql(1005)));
    EXPECT_EQ(shots.m_byPointType, 130);
    EXPECT_EQ(shots.m_byDTMCode, 200);
    shots.Edit();
    shots.m_byPointType = 255;
    // Only the point type was changed, so the DTM code stays at 200 in the stored row.
    ASSERT_TRUE(shots.Update());
    EXPECT_EQ(project("SELECT [Point Type], [DTM Code] FROM [Survey data shots] "
                      "WHERE [Feature Tag Number] = 1005"),
              "255|200\n");

    CFeatureSet feature;
    connect(feature);
    ASSERT_TRUE(feature.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1005)));
    EXPECT_EQ(feature.m_nFeatureCode, -32768);
    EXPECT_EQ(feature.m_nShotCount, 32767);
    feature.Edit();
    feature.m_nFeatureCode = -12345;
    // 40000 does not fit in 16 bits. It wraps to 40000 - 65536 = -25536, which is the value the
    // sqlite3 program reads back.
    feature.m_nShotCount = 40000;  // beyond 16 bits: stored as the 16-bit column keeps it
    ASSERT_TRUE(feature.Update());
    EXPECT_EQ(project("SELECT [Feature Code], [Shot Count] FROM [Feature Data] "
                      "WHERE [Feature Tag Number] = 1005"),
              "-12345|-25536\n");
}

// Text members exchange at most 255 characters in both directions. Stored text that is longer is
// cut on read, and a longer value is cut before it is written.
TEST_F(RecordSetTest, TextIsExchangedUpTo255Characters) {
    const std::string exact(255, 'A');
    const std::string long_text = std::string(255, 'B') + std::string(45, 'C');
    project("UPDATE [Feature Data] SET [Annotation] = '" + exact +
            "' WHERE [Feature Tag Number] = 1001");
    project("UPDATE [Feature Data] SET [Annotation] = '" + long_text +
            "' WHERE [Feature Tag Number] = 1003");
    CFeatureSet set;
    connect(set);
    ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1001)));
    EXPECT_EQ(set.m_strAnnotation, exact.c_str());
    ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1003)));
    // The stored annotation is 300 characters long (255 'B' and 45 'C'), but the member holds only
    // the first 255, all of them 'B'.
    EXPECT_EQ(set.m_strAnnotation.GetLength(), 255);
    EXPECT_EQ(set.m_strAnnotation, long_text.substr(0, 255).c_str());

    // Written, a longer text is cut the same way.
    set.Edit();
    set.m_strAnnotation = (std::string(300, 'D')).c_str();
    // The 300 'D' written through the member arrive as 255 characters, checked with SQLite's
    // length().
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(project("SELECT length([Annotation]) FROM [Feature Data] "
                      "WHERE [Feature Tag Number] = 1003"),
              "255\n");

    // A text of UTF-8 is read and written up to 255 bytes of whole characters; a text of an
    // 8-bit set (Latin-1) up to 255 bytes.
    struct Case {
        const char* name;
        std::string text;
        std::string exchanged;
    };
    // Each expected value is the longest run of whole characters that fits in 255 bytes. For 2
    // bytes, 127×2 = 254 and 128 would need 256. For 3 bytes, 1 + 84×3 = 253 and 85 would need
    // 256. For 4 bytes, 63×4 = 252. Latin-1 uses one byte per character, so 255 of them fit.
    const Case cases[] = {
        {"2-byte", repeat("\xC3\xBC", 200), repeat("\xC3\xBC", 127)},                     // "ü"
        {"3-byte", "a" + repeat("\xE2\x82\xAC", 100), "a" + repeat("\xE2\x82\xAC", 84)},  // "€"
        {"4-byte", repeat("\xF0\x9D\x84\x9E", 100), repeat("\xF0\x9D\x84\x9E", 63)},      // "𝄞"
        {"Latin-1", repeat("\xFC", 300), repeat("\xFC", 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // text_value turns the bytes into an SQL literal, so a value that is not valid UTF-8, such
        // as the Latin-1 case, is stored exactly as given.
        project("UPDATE [Feature Data] SET [Annotation] = " + OdbcSandbox::text_value(c.text) +
                " WHERE [Feature Tag Number] = 1003");
        ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1003)));
        EXPECT_EQ(set.m_strAnnotation.str(), c.exchanged);

        ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1001)));
        set.Edit();
        set.m_strAnnotation = CString(c.text);
        ASSERT_TRUE(set.Update());
        // The written row is compared as hex with the expected cut text, so a stray byte or a
        // character split at the limit would show up. The same cut applies to writes as to reads.
        EXPECT_EQ(project("SELECT hex([Annotation]) FROM [Feature Data] "
                          "WHERE [Feature Tag Number] = 1001"),
                  project("SELECT hex(" + OdbcSandbox::text_value(c.exchanged) + ")"));
    }
}

// Update writes only the members changed since Edit. The other program's changes to shot count,
// good flag and time survive the write, and the member keeps the new text afterwards.
TEST_F(RecordSetTest, EditWritesOnlyTheChangedMember) {
    CFeatureSet set;
    connect(set);
    ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1001)));
    set.Edit();
    set.m_strAnnotation = "EP LT SR 31 (REVISED)";
    // Meanwhile another program changes other columns of the row.
    project(
        "UPDATE [Feature Data] SET [Shot Count] = 9, [Good Feature] = 0, "
        "[Time] = '2025-01-01 00:00:00' WHERE [Feature Tag Number] = 1001");
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(project("SELECT [Annotation], [Shot Count], [Good Feature], [Time] "
                      "FROM [Feature Data] WHERE [Feature Tag Number] = 1001"),
              "EP LT SR 31 (REVISED)|9|0|2025-01-01 00:00:00\n");
    EXPECT_EQ(set.m_strAnnotation, "EP LT SR 31 (REVISED)");

    // No change, no write.
    set.Edit();
    // An Edit with no member changed has nothing to write, and Update returns false.
    EXPECT_FALSE(set.Update());

    // A bit written as false.
    ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1005)));
    set.Edit();
    set.m_bGoodFeature = FALSE;
    ASSERT_TRUE(set.Update());
    // Writing FALSE to a bit stores 0 and leaves the annotation, which contains a double quote,
    // untouched.
    EXPECT_EQ(project("SELECT [Good Feature], [Annotation] FROM [Feature Data] "
                      "WHERE [Feature Tag Number] = 1005"),
              "0|24\" OAK\n");
}

// The dynaset's writes are keyed to one row. Shot number 2 in other features must keep its
// reflector height and good flag.
TEST_F(RecordSetTest, ShotEditTouchesOnlyItsOwnRow) {
    // Shot number 2 exists in five features; only the one of 1001 is to change.
    CDataSet set;
    connect(set);
    ASSERT_TRUE(set.Open(CRecordset::dynaset, featplot::AllShotsSql(1001)));
    set.MoveNext();
    ASSERT_EQ(set.m_nShotNumber, 2);
    set.Edit();
    set.m_fReflectorHeight = 1.8f;
    set.m_dZ = set.m_dZ - 0.3;
    set.m_bGoodPoint = FALSE;
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(project("SELECT [Feature Tag Number], [Reflector Height], [Good Point] "
                      "FROM [Survey data shots] WHERE [Shot Number] = 2 "
                      "ORDER BY [Feature Tag Number]"),
              "1001|1.8|0\n1002|5.0|1\n1003|6.5|1\n1004|5.25|1\n1006|5.0|1\n1007|5.0|0\n");
    // 845.915 - 0.3 = 845.615. Rounding to 6 places hides the last-bit error of the double
    // subtraction.
    EXPECT_EQ(project("SELECT round([Z Coordinate (elevation)], 6) FROM [Survey data shots] "
                      "WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 2"),
              "845.615\n");
    // The cursor shows what it wrote after moving away and back.
    set.MoveNext();
    set.MovePrev();
    EXPECT_EQ(set.m_fReflectorHeight, 1.8f);
    EXPECT_EQ(set.m_bGoodPoint, FALSE);
}

// The dynaset reads each row again as it moves to it, while the snapshot keeps the rows as they
// were when it opened.
TEST_F(RecordSetTest, DynasetShowsRowsAsTheyNowStandAndSnapshotAsTheyWere) {
    CDataSet dynaset, snapshot;
    connect(dynaset);
    connect(snapshot);
    ASSERT_TRUE(dynaset.Open(CRecordset::dynaset, featplot::AllShotsSql(1001)));
    ASSERT_TRUE(snapshot.Open(CRecordset::snapshot, featplot::AllShotsSql(1001)));
    // Another program deletes shot 2, corrects shot 3 and adds shot 5.
    project(
        "DELETE FROM [Survey data shots] WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 2");
    project(
        "UPDATE [Survey data shots] SET [Good Point] = 1, [Reflector Height] = 4.5 "
        "WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 3");
    project(
        "INSERT INTO [Survey data shots] ([Feature Tag Number], [Shot Number]) VALUES (1001, 5)");

    // Shot 2 was deleted, so the dynaset skips from shot 1 to shot 3 and shows shot 3's new flag
    // and height. Shot 5 was added after the open and is not in the dynaset's keys, so MoveLast
    // stops at shot 4.
    dynaset.MoveNext();
    EXPECT_EQ(dynaset.m_nShotNumber, 3);
    EXPECT_EQ(dynaset.m_bGoodPoint, TRUE);
    EXPECT_EQ(dynaset.m_fReflectorHeight, 4.5f);
    dynaset.MovePrev();
    EXPECT_EQ(dynaset.m_nShotNumber, 1);
    dynaset.MoveLast();
    EXPECT_EQ(dynaset.m_nShotNumber, 4);

    // The snapshot still shows the deleted shot 2, then shot 3's original good flag of FALSE.
    snapshot.MoveNext();
    EXPECT_EQ(snapshot.m_nShotNumber, 2);
    snapshot.MoveNext();
    EXPECT_EQ(snapshot.m_bGoodPoint, FALSE);
    snapshot.MoveLast();
    EXPECT_EQ(snapshot.m_nShotNumber, 4);
}

// Edit, Update and Delete on a snapshot change nothing. The stored good flag stays 1.
TEST_F(RecordSetTest, SnapshotsAreReadOnly) {
    CFeatureSet set;
    connect(set);
    ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1001)));
    EXPECT_FALSE(set.CanUpdate());
    set.Edit();
    set.m_bGoodFeature = FALSE;
    EXPECT_FALSE(set.Update());
    set.Delete();
    EXPECT_EQ(
        project("SELECT [Good Feature] FROM [Feature Data] WHERE [Feature Tag Number] = 1001"),
        "1\n");
}

TEST_F(RecordSetTest, AddNewLeavesTheCounterToTheDatabase) {
    CMSQueSet queue;
    connect(queue);
    // Open with no arguments uses the set's default statement, which is checked next. The queue
    // starts empty.
    ASSERT_TRUE(queue.Open());
    EXPECT_EQ(queue.GetSQL(), "SELECT [Counter], [Feature Tag Number] FROM [MSQueue]");
    EXPECT_TRUE(queue.IsBOF() && queue.IsEOF());
    queue.AddNew();
    queue.m_lFeatureTag = 1003;
    ASSERT_TRUE(queue.Update());
    queue.AddNew();
    queue.m_lFeatureTag = 1001;
    ASSERT_TRUE(queue.Update());
    // A zero tag is written only when marked.
    queue.AddNew();
    EXPECT_FALSE(queue.Update());
    queue.AddNew();
    queue.SetFieldDirty(&queue.m_lFeatureTag);
    ASSERT_TRUE(queue.Update());
    EXPECT_EQ(project("SELECT [Counter], [Feature Tag Number] FROM [MSQueue] ORDER BY [Counter]"),
              "1|1003\n2|1001\n3|0\n");
    // Rows appended are seen at the next open, in the table's order.
    EXPECT_TRUE(queue.IsEOF());
    ASSERT_TRUE(queue.Open());
    EXPECT_EQ(queue.m_lCounter, 1);
    EXPECT_EQ(queue.m_lFeatureTag, 1003);
    // After an append the members show the current row again.
    queue.AddNew();
    EXPECT_EQ(queue.m_lFeatureTag, 0);
    queue.m_lFeatureTag = 1005;
    ASSERT_TRUE(queue.Update());
    EXPECT_EQ(queue.m_lCounter, 1);
    EXPECT_EQ(queue.m_lFeatureTag, 1003);
    EXPECT_EQ(project("SELECT [Counter] FROM [MSQueue] WHERE [Feature Tag Number] = 1005"), "4\n");
}

TEST_F(RecordSetTest, OpenFailsSoftlyOnAMissingTableOrTooFewColumns) {
    project("DROP TABLE [Curb and Gutter Data]");
    CCurbGutterSet curb;
    connect(curb);
    // A missing table makes Open return false with the set left closed. The same happens with the
    // explicit dynaset statement.
    EXPECT_FALSE(curb.Open());
    EXPECT_FALSE(curb.IsOpen());
    EXPECT_FALSE(curb.Open(CRecordset::dynaset, featplot::CurbGutterByTagSql(1002)));

    CFeatureSet feature;
    connect(feature);
    // A statement giving fewer columns than the set binds is refused. The set's connection still
    // serves the next open with the full statement.
    EXPECT_FALSE(
        feature.Open(CRecordset::snapshot,
                     "SELECT [Feature Tag Number], [Setup Tag Number] FROM [Feature Data]"));
    // The connection made stays usable for the next open.
    EXPECT_TRUE(feature.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1001)));
    EXPECT_EQ(feature.m_nFeatureCode, 101);
}

// Why a write or an open failed is the driver's reason, kept until the set's next open or
// write; a write with nothing to write is no failure.
TEST_F(RecordSetTest, AFailedWriteOrOpenSaysWhyAndLeavesTheRowAsStored) {
    // Queues one row so that the queue dynaset has a current row to try to delete.
    project("INSERT INTO [MSQueue] ([Feature Tag Number]) VALUES (1001)");
    const std::string busy = "[SQLite]database is locked (5)";
    CFeatureSet feature;
    CMSQueSet queue;
    // A short busy timeout: a locked database refuses at once.
    feature.m_strConnect = box.project_connect(300).c_str();
    queue.m_strConnect = box.project_connect(300).c_str();
    ASSERT_TRUE(feature.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1001)));
    ASSERT_TRUE(queue.Open(CRecordset::dynaset));
    {
        // WriteLock holds a write lock on the project database file until the end of this block.
        // held() confirms that the lock was taken before the writes are tried.
        featplot_testing::WriteLock lock(box.project_path());
        ASSERT_TRUE(lock.held());
        feature.Edit();
        feature.m_strAnnotation = "REVISED";
        EXPECT_FALSE(feature.Update());
        EXPECT_EQ(feature.GetErrorText(), busy);
        // A failed Update puts the member back to the stored value, so the set does not show text
        // that was never written.
        EXPECT_EQ(feature.m_strAnnotation, "EP LT SR 31");  // the row as stored
        queue.Delete();
        // A failed Delete leaves the row in place and IsDeleted false. The failed AddNew adds no
        // row either, as the query after the block shows.
        EXPECT_FALSE(queue.IsDeleted());
        EXPECT_EQ(queue.GetErrorText(), busy);
        queue.AddNew();
        queue.m_lFeatureTag = 1002;
        EXPECT_FALSE(queue.Update());
        EXPECT_EQ(queue.GetErrorText(), busy);
    }
    EXPECT_EQ(project("SELECT [Annotation] FROM [Feature Data] WHERE [Feature Tag Number] = 1001"
                      " UNION ALL SELECT [Feature Tag Number] FROM [MSQueue]"),
              "EP LT SR 31\n1001\n");

    // Nothing to write: no failure, and the earlier reason is gone.
    feature.Edit();
    EXPECT_FALSE(feature.Update());
    EXPECT_EQ(feature.GetErrorText(), "");
    // Once the lock is gone the same write goes through.
    feature.Edit();
    feature.m_strAnnotation = "REVISED";
    EXPECT_TRUE(feature.Update());
    EXPECT_EQ(feature.GetErrorText(), "");

    // A row another program deleted meanwhile.
    project("DELETE FROM [Feature Data] WHERE [Feature Tag Number] = 1001");
    feature.Edit();
    feature.m_strAnnotation = "LOST";
    EXPECT_FALSE(feature.Update());
    EXPECT_EQ(feature.GetErrorText(), "The row is no longer in the table.");
    // A snapshot changes no row.
    ASSERT_TRUE(feature.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1002)));
    EXPECT_EQ(feature.GetErrorText(), "");
    feature.Edit();
    feature.m_bGoodFeature = FALSE;
    EXPECT_FALSE(feature.Update());
    EXPECT_EQ(feature.GetErrorText(), "The set cannot change its rows.");
    feature.Delete();
    EXPECT_EQ(feature.GetErrorText(), "The set cannot change its rows.");

    // An open that fails says why, a missing table as a data source that cannot be reached.
    project("DROP TABLE [Curb and Gutter Data]");
    CCurbGutterSet curb;
    connect(curb);
    EXPECT_FALSE(curb.Open());
    EXPECT_EQ(curb.GetErrorText(), "[SQLite]no such table: Curb and Gutter Data (1)");
    CFeatureSet elsewhere;
    elsewhere.m_strConnect = "ODBC;DSN=no_such_source";
    EXPECT_FALSE(elsewhere.Open());
    EXPECT_NE(elsewhere.GetErrorText(), "");
}

// Delete removes only the current row, by its key. When tag 1001 is queued twice, the first delete
// leaves the other 1001 row (counter 3) in place.
TEST_F(RecordSetTest, DeleteRemovesOneRowWhenATagIsQueuedTwice) {
    project("INSERT INTO [MSQueue] ([Feature Tag Number]) VALUES (1001), (1002), (1001)");
    CMSQueSet queue;
    connect(queue);
    ASSERT_TRUE(queue.Open(CRecordset::dynaset));
    std::vector<int32_t> handed_out;
    for (;;) {
        // MoveFirst after each Delete skips the deleted row and lands on the first one still
        // there, which hands out the queue in counter order until it is empty.
        queue.MoveFirst();  // the first row that remains
        if (queue.IsEOF()) break;
        handed_out.push_back(queue.m_lFeatureTag);
        queue.Delete();
        EXPECT_TRUE(queue.IsDeleted());
        if (handed_out.size() == 1) {
            EXPECT_EQ(
                project("SELECT [Counter], [Feature Tag Number] FROM [MSQueue] ORDER BY [Counter]"),
                "2|1002\n3|1001\n");
        }
        queue.MoveNext();
    }
    EXPECT_EQ(handed_out, (std::vector<int32_t>{1001, 1002, 1001}));
    EXPECT_EQ(project("SELECT count(*) FROM [MSQueue]"), "0\n");
}

// A dynaset handed out row by row (MoveFirst, Delete, MoveNext) over 1,000 rows, some deleted
// by another connection meanwhile: after the first, each MoveFirst looks only at the row it
// lands on, never again at a row deleted before, so the 300th row costs what the first
// did. The moves backward still find every row that remains.
TEST_F(RecordSetTest, MoveFirstLooksAtNoRowDeletedBefore) {
    // Fills the queue with tags 1 to 1000 by a recursive CTE, so tag n has counter n.
    project(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
        " INSERT INTO [MSQueue] ([Feature Tag Number]) SELECT i FROM n");
    CMSQueSet queue;
    connect(queue);
    ASSERT_TRUE(queue.Open(CRecordset::dynaset));
    // Gone before the first move: the first ten rows, and two in the middle of the queue.
    project(
        "DELETE FROM [MSQueue] WHERE [Feature Tag Number] <= 10"
        " OR [Feature Tag Number] IN (200, 201)");
    std::vector<int32_t> handed_out;
    long most_examined = 0;
    for (int step = 0; step < 300; ++step) {
        // rows_examined_by_moves is a running count of rows looked at by moves. The difference
        // around one MoveFirst gives that move's cost.
        const long before = featplot_platform::rows_examined_by_moves();
        queue.MoveFirst();
        const long examined = featplot_platform::rows_examined_by_moves() - before;
        if (step == 0) {
            // The first MoveFirst looks at the ten deleted rows and then tag 11, which makes 11.
            // Each later one looks only at the row it lands on.
            EXPECT_EQ(examined, 11);  // the ten gone, then tag 11
        } else {
            most_examined = std::max(most_examined, examined);
        }
        ASSERT_FALSE(queue.IsEOF());
        handed_out.push_back(queue.m_lFeatureTag);
        queue.Delete();
        queue.MoveNext();
    }
    EXPECT_EQ(most_examined, 1);
    ASSERT_EQ(handed_out.size(), 300u);
    EXPECT_EQ(handed_out[0], 11);
    // Index i holds tag 11 + i up to index 188 (tag 199). Tags 200 and 201 are gone, so index 189
    // holds 202 and index 299 holds 312. That leaves 1000 - 12 - 300 = 688 rows, starting at 313.
    EXPECT_EQ(handed_out[188], 199);
    EXPECT_EQ(handed_out[189], 202);
    EXPECT_EQ(handed_out.back(), 312);
    EXPECT_EQ(project("SELECT min([Feature Tag Number]), count(*) FROM [MSQueue]"), "313|688\n");

    // Backward from the last row to before the first: the 688 rows that remain.
    queue.MoveLast();
    EXPECT_EQ(queue.m_lFeatureTag, 1000);
    int remaining = 0;
    const long before = featplot_platform::rows_examined_by_moves();
    for (; !queue.IsBOF(); queue.MovePrev()) ++remaining;
    EXPECT_EQ(remaining, 688);
    EXPECT_LE(featplot_platform::rows_examined_by_moves() - before, 689);
    queue.MoveFirst();
    EXPECT_EQ(queue.m_lFeatureTag, 313);
}

// The default statements of the project tables list their columns, and the sets read each kind of
// member from the seeded rows.
TEST_F(RecordSetTest, ProjectTablesReadWithTheirStatements) {
    CProjectPramSet params;
    connect(params);
    ASSERT_TRUE(params.Open());
    EXPECT_EQ(params.GetSQL(),
              "SELECT [Project Units], [Drawing Table], [Scale], [Drawing File Spec], "
              "[Been Initialized] FROM [Project Parameters]");
    EXPECT_EQ(params.m_nProjectUnits, 1);
    EXPECT_EQ(params.m_nDrawingTable, 0);
    EXPECT_EQ(params.m_nScale, 1);
    EXPECT_EQ(params.m_strDrawingFileSpec, "C:\\Projects\\SR-31\\topo.dgn");
    EXPECT_EQ(params.m_bBeenInitialized, TRUE);

    CCurbGutterSet curb;
    connect(curb);
    ASSERT_TRUE(curb.Open(CRecordset::dynaset, featplot::CurbGutterByTagSql(1002)));
    EXPECT_EQ(curb.m_lFeatureTag, 1002);
    EXPECT_EQ(curb.m_nCurbType, 2);
    EXPECT_EQ(curb.m_nDirection, 0);
    // The width is compared exactly as a double, and the curb direction reads 0, not NULL.
    EXPECT_EQ(curb.m_dCurbWidth, 2.5);

    CEccentricSet offset;
    connect(offset);
    ASSERT_TRUE(offset.Open(CRecordset::dynaset, featplot::EccentricSql(1001, 2)));
    EXPECT_EQ(offset.m_lFeatureTag, 1001);
    EXPECT_EQ(offset.m_nShotNumber, 2);
    EXPECT_EQ(offset.m_nDirection, 1);
    EXPECT_EQ(offset.m_fDistance, 1.25f);
    offset.Edit();
    offset.m_nDirection = 3;
    offset.m_fDistance = 2.1f;
    // The edit writes direction 3 and distance 2.1 to the row for feature 1001, shot 2, and leaves
    // the row for feature 1005 unchanged.
    ASSERT_TRUE(offset.Update());
    EXPECT_EQ(project("SELECT * FROM [Eccentric Data] ORDER BY [Feature Tag Number]"),
              "1001|2|3|2.1\n1005|1|2|3.5\n");
    // Feature 1001 has no offset for shot 1, so the result is empty.
    ASSERT_TRUE(offset.Open(CRecordset::dynaset, featplot::EccentricSql(1001, 1)));
    EXPECT_TRUE(offset.IsEOF());

    CPropertySet lines;
    connect(lines);
    ASSERT_TRUE(lines.Open(CRecordset::snapshot, featplot::PropertyLinesSql(1003)));
    EXPECT_EQ(lines.m_nLineNumber, 1);
    EXPECT_EQ(lines.m_byDataType, 0);
    EXPECT_EQ(lines.m_fLineLength, 141.42f);
    // The bearing is read as the stored text, not as a number or angle.
    EXPECT_EQ(lines.m_strBearing, "N 45 00 00 E");  // the stored form the line labels read
    lines.MoveNext();
    EXPECT_EQ(lines.m_nLineNumber, 2);
    EXPECT_EQ(lines.m_byDataType, 1);
    // The radius is negative here and is read with its sign.
    EXPECT_EQ(lines.m_fRadius, -350.0f);
    lines.MoveNext();
    EXPECT_EQ(lines.m_strBearing, "S 12 30 45 E");
    lines.MoveNext();
    EXPECT_TRUE(lines.IsEOF());

    CTCHouseSet house;
    connect(house);
    ASSERT_TRUE(house.Open(CRecordset::snapshot, featplot::HousePointsSql(1004)));
    std::vector<std::pair<int, int>> points;
    for (; !house.IsEOF(); house.MoveNext())
        points.emplace_back(house.m_nPointNumber, house.m_byDirection);
    EXPECT_EQ(points, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));
}

// These sets are given no connect string by the test, yet each one opens its reference table. All
// four code tables return code 101 with their own names, routines, levels and line codes.
TEST_F(RecordSetTest, ReferenceSetsReachTamselWhateverTheProjectConnectString) {
    struct Case {
        const char* table;
        const char* name;
        const char* routine;
        int level;
        const char* line_code;
    };
    const Case cases[] = {{"[Feature English]", "EDGE OF PAVEMENT", "DrawLine", 10, "EP"},
                          {"[Feature Metric]", "EDGE OF PAVEMENT (M)", "DrawLine", 10, "EP"},
                          {"[Old Feature English]", "EDGE OF PVMT (OLD)", "OldLine", 1, "EPO"},
                          {"[Old Feature Metric]", "EDGE OF PVMT (OLD M)", "OldLine", 1, "EPOM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        CFtblSet codes;
        // FeatureCodeSql returns an empty result for a table not on its list. Checking it here
        // stops the loop before a bad dereference.
        auto sql = featplot::FeatureCodeSql(c.table, 101);
        ASSERT_TRUE(sql);
        ASSERT_TRUE(codes.Open(CRecordset::snapshot, *sql));
        ASSERT_FALSE(codes.IsEOF());
        EXPECT_EQ(codes.m_nCodeNumber, 101);
        EXPECT_EQ(codes.m_strFeatureName, c.name);
        EXPECT_EQ(codes.m_strDrawRoutine, c.routine);
        EXPECT_EQ(codes.m_nLevel, c.level);
        EXPECT_EQ(codes.m_strCell, "");
        EXPECT_EQ(codes.m_strLineCodeName, c.line_code);
    }
    // Code 520 gives line style values and a NULL cell that reads as "". Code 999 is not in the
    // table and gives an empty result.
    CFtblSet codes;
    ASSERT_TRUE(
        codes.Open(CRecordset::snapshot, *featplot::FeatureCodeSql("[Feature English]", 520)));
    EXPECT_EQ(codes.m_nLineWeight, 1);
    EXPECT_EQ(codes.m_nLineStyle, 2);
    EXPECT_EQ(codes.m_nLineColor, 6);
    EXPECT_EQ(codes.m_nTextLevel, 61);
    EXPECT_EQ(codes.m_strCell, "");  // NULL
    ASSERT_TRUE(
        codes.Open(CRecordset::snapshot, *featplot::FeatureCodeSql("[Feature English]", 999)));
    EXPECT_TRUE(codes.IsEOF());

    CScaleSet scale;
    // Code 402 has a scale of 0.625 in the metric table, and the value is compared exactly.
    ASSERT_TRUE(scale.Open(CRecordset::snapshot, *featplot::ScaleSql("[500 Metric Scale]", 402)));
    EXPECT_EQ(scale.m_nCodeNumber, 402);
    EXPECT_EQ(scale.m_dScale, 0.625);
    // Open with no statement falls back to the default table [25 Scale], whose first row has a
    // scale of 1.0.
    ASSERT_TRUE(scale.Open());  // its default statement
    EXPECT_EQ(scale.GetSQL(), "SELECT [Code Number], [Scale] FROM [25 Scale]");
    EXPECT_EQ(scale.m_dScale, 1.0);
}

TEST_F(RecordSetTest, TableNamesComeOnlyFromTheFixedLists) {
    // Only the exact names on the fixed lists are accepted. A data table, a name with more SQL
    // after it, the same name in lower case, the empty string and a null pointer all give no
    // statement.
    EXPECT_FALSE(featplot::FeatureCodeSql("[Feature Data]", 101));
    EXPECT_FALSE(featplot::FeatureCodeSql("[Feature English] WHERE 1=1; DROP TABLE [10 Scale]", 1));
    EXPECT_FALSE(featplot::FeatureCodeSql("[feature english]", 101));
    EXPECT_FALSE(featplot::ScaleSql("[Feature English]", 101));
    EXPECT_FALSE(featplot::ScaleSql("", 101));
    EXPECT_FALSE(featplot::AnnotationMessagesSql("[Annotation French]"));
    EXPECT_FALSE(featplot::CodeCategoriesSql(nullptr));
    // A name on the list builds the statement with the number written in as is, including a
    // negative one.
    EXPECT_EQ(*featplot::ScaleSql("[1000 Metric Scale]", -7),
              "SELECT * FROM [1000 Metric Scale] WHERE [Code Number] = -7");

    CAnnoSet anno;
    // A table name that is not on the list makes Open fail before anything runs. The reference
    // table still has its 6 rows afterwards.
    anno.m_strTable = "[Annotation English]; DELETE FROM [Annotation English]";
    EXPECT_FALSE(anno.Open());
    EXPECT_EQ(box.reference_query("SELECT count(*) FROM [Annotation English]"), "6\n");
}

TEST_F(RecordSetTest, AnnotationSetBindsOneColumnByMode) {
    CAnnoSet anno;
    anno.m_nMode = 2;
    // The default statement selects the distinct categories, so m_nMode is set back to 1 whatever
    // it was before. The four categories come back in any order and are sorted before the
    // comparison.
    ASSERT_TRUE(anno.Open());  // the default statement binds [Category] whatever the mode was
    EXPECT_EQ(anno.m_nMode, 1);
    EXPECT_EQ(anno.GetSQL(), "Select Distinct Category from [Annotation English]");
    std::vector<std::string> categories;
    for (; !anno.IsEOF(); anno.MoveNext()) categories.push_back(anno.m_strCategory.str());
    std::sort(categories.begin(), categories.end());
    EXPECT_EQ(categories,
              (std::vector<std::string>{"OWNER'S NOTES", "OWNERS NOTES", "PAVEMENT", "TREES"}));
    anno.Close();

    // A category with an apostrophe selects its own messages, handed over as a value.
    anno.m_nMode = 2;
    // The category is passed as a parameter value, so its apostrophe needs no quoting. Only that
    // category's single message is returned.
    anno.m_strParams = {"OWNER'S NOTES"};
    ASSERT_TRUE(
        anno.Open(CRecordset::snapshot, *featplot::AnnotationMessagesSql("[Annotation English]")));
    ASSERT_FALSE(anno.IsEOF());
    EXPECT_EQ(anno.m_strMessage, "SEE DEED BOOK 112 PAGE 40");
    anno.MoveNext();
    EXPECT_TRUE(anno.IsEOF());

    // Setting m_strTable points the default statement at another table on the list.
    anno.m_strTable = "[Annotation Metric]";
    anno.m_strParams.clear();
    ASSERT_TRUE(anno.Open());
    EXPECT_EQ(anno.GetSQL(), "Select Distinct Category from [Annotation Metric]");
}

TEST_F(RecordSetTest, PlainSetsReadColumnsByPosition) {
    CDatabase db;
    // A CDatabase opened directly on the tamsel DSN. A plain CRecordset on it binds no members and
    // reads every column by position.
    ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, "ODBC;DSN=tamsel", FALSE));
    CRecordset categories(&db);
    ASSERT_TRUE(
        categories.Open(CRecordset::snapshot, *featplot::CodeCategoriesSql("[Feature English]")));
    std::vector<std::string> seen;
    for (; !categories.IsEOF(); categories.MoveNext()) {
        CString value;
        categories.GetFieldValue(short(0), value);
        seen.push_back(value.str());
    }
    EXPECT_EQ(seen.size(), 5u);

    CRecordset features(&db);
    // FeaturesInCategorySql has a marker for the category, and the value with an apostrophe is
    // passed in m_strParams.
    features.m_strParams = {"OWNER'S PROPERTY"};
    ASSERT_TRUE(
        features.Open(CRecordset::snapshot, *featplot::FeaturesInCategorySql("[Feature English]")));
    ASSERT_FALSE(features.IsEOF());
    CString name, code;
    features.GetFieldValue(short(0), name);
    features.GetFieldValue(short(1), code);
    EXPECT_EQ(name, "SURVEYOR'S MONUMENT");
    EXPECT_EQ(code, "610");
    features.MoveNext();
    EXPECT_TRUE(features.IsEOF());

    CRecordset lookup(&db);
    ASSERT_TRUE(
        lookup.Open(CRecordset::snapshot, *featplot::FeatureNameSql("[Feature English]", 205)));
    lookup.GetFieldValue(short(0), name);
    EXPECT_EQ(name, "CURB AND GUTTER");
    // Asking for a position past the last column gives "" and does not throw.
    lookup.GetFieldValue(short(1), name);  // no such column
    EXPECT_EQ(name, "");

    // A set on a closed database of the caller's does not open one of its own.
    db.Close();
    CRecordset closed(&db);
    EXPECT_FALSE(closed.Open(CRecordset::snapshot, "SELECT 1"));
}

TEST_F(RecordSetTest, RuntimeClassNamesTheSet) {
    CFeatureSet feature;
    CMSQueSet queue;
    // GetRuntimeClass gives each set's own class name. IsKindOf is true for its base CRecordset
    // and false for a sibling set class.
    EXPECT_STREQ(feature.GetRuntimeClass()->m_lpszClassName, "CFeatureSet");
    EXPECT_STREQ(queue.GetRuntimeClass()->m_lpszClassName, "CMSQueSet");
    EXPECT_TRUE(queue.IsKindOf(&CRecordset::classCRecordset));
    EXPECT_FALSE(queue.IsKindOf(&CFeatureSet::classCFeatureSet));
}

// Rows are read in blocks; a result with a value longer than a block's text cell is read
// again row by row, so every value arrives whole: across block ends, with long texts in
// bound and trailing columns, and with NULLs between them.
TEST_F(RecordSetTest, LongResultsAndLongTextsArriveWhole) {
    // A 3000-character trailing column and a 600-character bound column both hold more than a
    // block's text cell, so these rows are read again value by value.
    const std::string long_surveyor(3000, 'S');
    project("UPDATE [Feature Data] SET [Surveyor] = '" + long_surveyor +
            "' WHERE [Feature Tag Number] = 1001");
    project("UPDATE [Feature Data] SET [Annotation] = '" + std::string(600, 'A') +
            "' WHERE [Feature Tag Number] = 1002");
    CFeatureSet set;
    connect(set);
    // The second pass opens the same set again, so it runs on the buffers left by the first pass
    // and must still give the whole values.
    for (int pass = 0; pass < 2; ++pass) {  // the second open reuses the first one's buffers
        ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1001)));
        CString surveyor;
        set.GetFieldValue(short(8), surveyor);
        EXPECT_EQ(surveyor.str(), long_surveyor);
        EXPECT_EQ(set.m_strAnnotation, "EP LT SR 31");
        ASSERT_TRUE(set.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1002)));
        // The bound member is cut to 255 characters, while a lookup of the same column by name
        // returns all 600.
        EXPECT_EQ(set.m_strAnnotation.str(), std::string(255, 'A'));
        CString annotation;
        set.GetFieldValue("[Annotation]", annotation);
        EXPECT_EQ(annotation.str(), std::string(600, 'A'));
    }

    // 300 rows: several blocks, the last one partly filled, NULLs every seventh row.
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(box.project_connect().c_str()));
    std::string values;
    // Row i holds NULL when i is a multiple of 7, which makes 42 NULLs among 300 rows, spread
    // across several blocks and into the partly filled last one.
    for (int i = 1; i <= 300; ++i) {
        values += (i > 1 ? "," : "") + std::string("(") + std::to_string(i) + ", " +
                  (i % 7 == 0 ? "NULL" : "'row " + std::to_string(i) + "'") + ")";
    }
    ASSERT_TRUE(db.ExecuteSQL("CREATE TABLE [Block Test] (n INTEGER, t TEXT)"));
    ASSERT_TRUE(db.ExecuteSQL(("INSERT INTO [Block Test] VALUES " + values).c_str()));
    CRecordset rows(&db);
    ASSERT_TRUE(rows.Open(CRecordset::snapshot, "SELECT n, t FROM [Block Test] ORDER BY n"));
    int seen = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        ++seen;
        CString n, t;
        rows.GetFieldValue(short(0), n);
        rows.GetFieldValue(short(1), t);
        EXPECT_EQ(n.str(), std::to_string(seen));
        // A NULL reads as "", so the expected text for every seventh row is empty.
        EXPECT_EQ(t.str(), seen % 7 == 0 ? "" : "row " + std::to_string(seen));
    }
    EXPECT_EQ(seen, 300);
}

// Column names are asked of the driver only when a column is looked up by name: on a
// dynaset (whose statement carries the row id), on a statement with parameters, and not
// at all once the set is closed.
TEST_F(RecordSetTest, ColumnsLookedUpByNameOnEveryKindOfOpen) {
    CFeatureSet feature;
    connect(feature);
    // On a dynaset the statement also carries the row id, yet the field count is still 10. A
    // lookup of "rowid" finds no column and gives "".
    ASSERT_TRUE(feature.Open(CRecordset::dynaset, featplot::FeatureByTagSql(1001)));
    EXPECT_EQ(feature.GetODBCFieldCount(), 10);
    CString value;
    feature.GetFieldValue("[Surveyor]", value);
    EXPECT_EQ(value, "JMK");
    feature.GetFieldValue("rowid", value);  // the set's own key is no column of the result
    EXPECT_EQ(value, "");
    ASSERT_TRUE(feature.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1002)));
    // A name can be given without brackets and still finds the column.
    feature.GetFieldValue("Feature Tag Number", value);
    EXPECT_EQ(value, "1002");
    // After Close, a lookup by name gives "" and the field count drops to 0.
    feature.Close();
    feature.GetFieldValue("Feature Tag Number", value);
    EXPECT_EQ(value, "");
    EXPECT_EQ(feature.GetODBCFieldCount(), 0);

    CDatabase db;
    ASSERT_TRUE(db.Open(nullptr, FALSE, FALSE, "ODBC;DSN=tamsel", FALSE));
    CRecordset features(&db);
    features.m_strParams = {"OWNER'S PROPERTY"};
    ASSERT_TRUE(
        features.Open(CRecordset::snapshot, *featplot::FeaturesInCategorySql("[Feature English]")));
    CString name, code;
    features.GetFieldValue("[Feature Name]", name);
    // The lookup ignores case and brackets: "code number" finds the column read as 610.
    features.GetFieldValue("code number", code);
    EXPECT_EQ(name, "SURVEYOR'S MONUMENT");
    EXPECT_EQ(code, "610");
}

// ---- on a Turkish desktop ----------------------------------------------------------------------

// A host on a Turkish desktop, for the whole process or for the calling thread alone, where
// 'i' and 'I' are no case pair of the C library: keywords and column names still match in any
// case, as in the "C" locale.
namespace {
// Parameterized over suite_test::kTurkishHosts, so each test runs once for each way of setting the
// Turkish locale.
class RecordSetOnATurkishDesktop : public RecordSetTest,
                                   public ::testing::WithParamInterface<suite_test::TurkishHost> {};
}  // namespace

TEST_P(RecordSetOnATurkishDesktop, KeywordsAndColumnNamesMatchInAnyCase) {
    // Puts the host into the Turkish locale, for the whole process or only this thread depending
    // on the parameter, and skips the test with the reason when that locale cannot be set.
    suite_test::TurkishLocale host(GetParam().locale, GetParam().reach);
    if (!host.ready()) GTEST_SKIP() << host.why();

    // "distinct" written in lower case is DISTINCT: a dynaset of it is no keyed select, which
    // would give one row per shot.
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(box.project_connect().c_str()));
    CRecordset tags(&db);
    // With "distinct" in lower case, the dynaset must still see a DISTINCT select. Otherwise it
    // would key one row per shot and repeat each tag, and the text would no longer match the
    // sqlite3 program's DISTINCT result.
    ASSERT_TRUE(
        tags.Open(CRecordset::dynaset,
                  "select distinct [Feature Tag Number] from [Survey data shots] order by 1"));
    std::string read;
    for (; !tags.IsEOF(); tags.MoveNext()) {
        CString tag;
        tags.GetFieldValue(short(0), tag);
        read += tag.str() + "\n";
    }
    EXPECT_EQ(read, project("SELECT DISTINCT [Feature Tag Number] FROM [Survey data shots] "
                            "ORDER BY 1"));

    CFeatureSet feature;
    connect(feature);
    ASSERT_TRUE(feature.Open(CRecordset::snapshot, featplot::FeatureByTagSql(1006)));
    CString value;
    // The mixed- and upper-case names contain 'i' or 'I', so they only match if name comparison
    // ignores case the way the "C" locale does.
    feature.GetFieldValue("[ANNOTATION]", value);
    EXPECT_EQ(value, "DUPLICATE EP");
    feature.GetFieldValue("[dtm CHAIN]", value);
    EXPECT_EQ(value, "2");
    feature.GetFieldValue("[TIME]", value);
    // Only the date part, the first 10 characters, is compared, whatever form the time of day
    // takes.
    EXPECT_EQ(value.Left(10), "2024-05-15");
}

// Each locale setup becomes a separately named test instance, and test_name turns the parameter
// into the name.
INSTANTIATE_TEST_SUITE_P(Hosts, RecordSetOnATurkishDesktop,
                         ::testing::ValuesIn(suite_test::kTurkishHosts),
                         [](const auto& info) { return suite_test::test_name(info.param); });
