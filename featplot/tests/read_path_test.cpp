// The record sets' two ways of reading a result, held against each other on values chosen to
// be hard to read: a result whose values fit the bound buffers is fetched in blocks, any other
// one is run again and read value by value. Each row read alone (in a block) must give exactly
// what the same row gives in a result that is read value by value, in every member and every
// column, and the connection's one statement must serve the next open after any failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/recordset.h"
#include "testing/odbc_sandbox.h"

using featplot_testing::OdbcSandbox;

namespace {

// One member of every kind, bound in this order; the result's further columns are trailing.
class KindsSet : public CRecordset {
public:
    using CRecordset::CRecordset;
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[l]", l);
        RFX_Int(pFX, "[i]", i);
        RFX_Byte(pFX, "[b]", b);
        RFX_Bool(pFX, "[bo]", bo);
        RFX_Single(pFX, "[f]", f);
        RFX_Double(pFX, "[d]", d);
        RFX_Text(pFX, "[t]", t);
        RFX_Date(pFX, "[dt]", dt);
    }
    int32_t l = 0;
    int i = 0;
    BYTE b = 0;
    BOOL bo = FALSE;
    float f = 0;
    double d = 0;
    CString t;
    CTime dt;
};

constexpr int kTrailing = 4;  // x1 (text), x2 (integer), x3 (real), id
const char* const kSelect = "SELECT l, i, b, bo, f, d, t, dt, x1, x2, x3, id FROM kinds";

// Everything a user can see of the current row.
struct Seen {
    int32_t l;
    int i;
    int b;
    BOOL bo;
    uint32_t f_bits;
    uint64_t d_bits;
    std::string t;
    std::string dt;
    std::vector<std::string> fields;

    bool operator==(const Seen& o) const {
        return l == o.l && i == o.i && b == o.b && bo == o.bo && f_bits == o.f_bits &&
               d_bits == o.d_bits && t == o.t && dt == o.dt && fields == o.fields;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "l=" << s.l << " i=" << s.i << " b=" << s.b << " bo=" << s.bo << " f=" << std::hex
        << s.f_bits << " d=" << s.d_bits << std::dec << " t=[" << s.t << "] dt=[" << s.dt
        << "] fields:";
    for (const std::string& f : s.fields) out << " [" << f << "]";
    return out;
}

Seen seen(const KindsSet& set) {
    Seen s{set.l, set.i, set.b, set.bo, 0, 0, set.t.str(), set.dt.ToText().str(), {}};
    std::memcpy(&s.f_bits, &set.f, sizeof s.f_bits);
    std::memcpy(&s.d_bits, &set.d, sizeof s.d_bits);
    for (short c = 0; c < set.GetODBCFieldCount(); ++c) {
        CString value;
        set.GetFieldValue(c, value);
        s.fields.push_back(value.str());
    }
    return s;
}

// Values of each column, as SQL; row k takes value k modulo the list's length of each.
const std::vector<std::string> kIntegers = {"NULL",
                                            "0",
                                            "-1",
                                            "255",
                                            "256",
                                            "32767",
                                            "32768",
                                            "-32769",
                                            "2147483647",
                                            "2147483648",
                                            "-2147483649",
                                            "4294967296",
                                            "9223372036854775807",
                                            "-9223372036854775808",
                                            "1e20",
                                            "3.7",
                                            "-3.7",
                                            "'12abc'",
                                            "'abc'",
                                            "''",
                                            "' 42'",
                                            "x'3132'",
                                            "1e300",
                                            "'0x10'"};
const std::vector<std::string> kReals = {"NULL",
                                         "0.0",
                                         "-0.0",
                                         "0.1",
                                         "1e308",
                                         "-1e308",
                                         "4.9e-324",
                                         "1.5e-310",
                                         "3.4028234663852886e38",
                                         "1e39",
                                         "123456789012345678",
                                         "'abc'",
                                         "''",
                                         "'1.5'",
                                         "9223372036854775807",
                                         "x'00'",
                                         "1.0000000000000002",
                                         "-7"};
const std::vector<std::string> kTexts = {"NULL",
                                         "''",
                                         "' '",
                                         "'abc'",
                                         "'" + std::string(255, 'p') + "'",
                                         "'" + std::string(256, 'q') + "'",
                                         "'" + std::string(511, 'r') + "'",
                                         "'a' || char(0) || 'b'",
                                         "char(0)",
                                         "'\xC3\xBC\xC3\xAF'",
                                         "12",
                                         "1.5",
                                         "x'414243'",
                                         "x'41004243'",
                                         "char(10) || char(9)",
                                         "'it''s'"};
const std::vector<std::string> kDates = {"NULL",
                                         "''",
                                         "'2024-05-14 08:12:40'",
                                         "'2024-05-14'",
                                         "'2024-02-30 00:00:00'",
                                         "'not a date'",
                                         "20240514",
                                         "1.5",
                                         "'2024-05-14T08:12:40.123'",
                                         "'1899-12-30 00:00:00'"};

class ReadPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.OpenEx(box.project_connect().c_str()));
        ASSERT_TRUE(db.ExecuteSQL(
            "CREATE TABLE kinds (id INTEGER PRIMARY KEY, l INTEGER, i SMALLINT, b TINYINT, "
            "bo BIT, f REAL, d DOUBLE, t VARCHAR(255), dt TIMESTAMP, x1 TEXT, x2 INTEGER, "
            "x3 REAL)"));
    }
    const std::string& pick(const std::vector<std::string>& values, int k, int step) {
        return values[static_cast<size_t>(k * step) % values.size()];
    }
    // Rows 1..count, each column walking its list at its own pace.
    void fill(int count) {
        for (int k = 1; k <= count; ++k) {
            const std::string sql =
                "INSERT INTO kinds VALUES (" + std::to_string(k) + ", " + pick(kIntegers, k, 1) +
                ", " + pick(kIntegers, k, 5) + ", " + pick(kIntegers, k, 7) + ", " +
                pick(kIntegers, k, 11) + ", " + pick(kReals, k, 1) + ", " + pick(kReals, k, 5) +
                ", " + pick(kTexts, k, 1) + ", " + pick(kDates, k, 1) + ", " + pick(kTexts, k, 3) +
                ", " + pick(kIntegers, k, 13) + ", " + pick(kReals, k, 7) + ")";
            ASSERT_TRUE(db.ExecuteSQL(sql.c_str())) << sql;
        }
    }
    OdbcSandbox box;
    CDatabase db;
};

}  // namespace

// Each row alone against the same row in a result that must be read value by value (the last
// row holds a text longer than a block's cell); rows read in blocks of a larger result too.
TEST_F(ReadPathTest, BlockReadsGiveWhatTheValueByValueReadGives) {
    const int kRows = 2 * 24 * 18;  // every pairing of integer and real values, several blocks
    fill(kRows);
    ASSERT_TRUE(db.ExecuteSQL(
        ("INSERT INTO kinds (id, x1) VALUES (100000, '" + std::string(512, 'z') + "')").c_str()));

    KindsSet whole(&db);
    ASSERT_TRUE(whole.Open(CRecordset::snapshot, (std::string(kSelect) + " ORDER BY id").c_str()));
    std::vector<Seen> by_value;
    for (; !whole.IsEOF(); whole.MoveNext()) by_value.push_back(seen(whole));
    ASSERT_EQ(by_value.size(), static_cast<size_t>(kRows + 1));
    EXPECT_EQ(by_value.back().fields[8], std::string(512, 'z'));  // read whole
    ASSERT_EQ(by_value.front().fields.size(), static_cast<size_t>(8 + kTrailing));

    // The same rows without the long one: blocks of 64.
    KindsSet blocks(&db);
    ASSERT_TRUE(blocks.Open(CRecordset::snapshot,
                            (std::string(kSelect) + " WHERE id < 100000 ORDER BY id").c_str()));
    KindsSet alone(&db);
    for (int k = 1; k <= kRows; ++k, blocks.MoveNext()) {
        ASSERT_FALSE(blocks.IsEOF());
        const Seen& expected = by_value[static_cast<size_t>(k - 1)];
        EXPECT_EQ(seen(blocks), expected) << "row " << k << " of the block read";
        if (k <= 24 * 18 / 2) {  // each pairing of values once alone
            ASSERT_TRUE(
                alone.Open(CRecordset::snapshot,
                           (std::string(kSelect) + " WHERE id = " + std::to_string(k)).c_str()));
            ASSERT_FALSE(alone.IsEOF());
            EXPECT_EQ(seen(alone), expected) << "row " << k << " alone";
        }
    }
    EXPECT_TRUE(blocks.IsEOF());
}

// The connection's one statement after every way an open can end: a statement the driver
// refuses, one that fails in its third block, a marker without a value, a
// result read value by value, a dynaset on a view (no row ids). After each, the next open on
// the same connection reads what it should, and another connection can write at once (the
// sqlite3 program waits for no lock).
TEST_F(ReadPathTest, TheStatementServesTheNextOpenAfterEveryFailureAndHoldsNoLock) {
    fill(200);
    ASSERT_TRUE(db.ExecuteSQL("CREATE VIEW kinds_view AS SELECT * FROM kinds"));
    KindsSet set(&db);
    int writes = 0;
    auto check_next_open_and_write = [&](const std::string& after) {
        SCOPED_TRACE(after);
        box.project_query("INSERT INTO kinds (id, l) VALUES (" + std::to_string(1000 + writes++) +
                          ", 5)");
        ASSERT_TRUE(
            set.Open(CRecordset::snapshot,
                     (std::string(kSelect) + " WHERE id = 3 OR id = 200 ORDER BY id").c_str()));
        EXPECT_EQ(set.l, 255);
        set.MoveNext();
        CString id;
        set.GetFieldValue(short(11), id);
        EXPECT_EQ(id, "200");
        box.project_query("INSERT INTO kinds (id, l) VALUES (" + std::to_string(1000 + writes++) +
                          ", 5)");
    };
    check_next_open_and_write("first");

    EXPECT_FALSE(set.Open(CRecordset::snapshot, "SELECT l, FROM kinds"));
    check_next_open_and_write("a statement the driver refuses");

    // abs() of the smallest integer is an error at row 150, after two whole blocks.
    EXPECT_FALSE(set.Open(
        CRecordset::snapshot,
        "SELECT CASE WHEN id = 150 THEN abs(-9223372036854775807 - 1) ELSE l END, i, b, bo, f, "
        "d, t, dt FROM kinds WHERE id <= 200 ORDER BY id"));
    check_next_open_and_write("a statement that fails in its third block");

    set.m_strParams = {"3"};
    EXPECT_FALSE(
        set.Open(CRecordset::snapshot, (std::string(kSelect) + " WHERE id = ? OR id = ?").c_str()))
        << "a marker without a value";
    set.m_strParams.clear();
    check_next_open_and_write("a marker without a value");

    ASSERT_TRUE(db.ExecuteSQL(
        ("UPDATE kinds SET x1 = '" + std::string(700, 'w') + "' WHERE id = 199").c_str()));
    ASSERT_TRUE(
        set.Open(CRecordset::snapshot, (std::string(kSelect) + " WHERE id < 1000").c_str()));
    check_next_open_and_write("a result read value by value");

    ASSERT_TRUE(set.Open(CRecordset::dynaset, "SELECT * FROM kinds_view WHERE id = 7"));
    EXPECT_FALSE(set.CanUpdate());
    check_next_open_and_write("a dynaset on a view");
}

// Reading a result takes time in proportion to its rows: eight times the rows take about
// eight times as long (a row store that grew by one block at a time made it sixty-four).
// The time is the reading thread's own processor time, so that other work on a loaded
// machine does not count towards either read.
TEST_F(ReadPathTest, ReadingTakesTimeInProportionToTheRows) {
    auto thread_seconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    auto fastest_read = [&](int rows) {
        box.project_query(
            "DROP TABLE IF EXISTS counted; CREATE TABLE counted (n INTEGER, m INTEGER); "
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
            std::to_string(rows) + ") INSERT INTO counted SELECT x, x FROM c");
        double fastest = 1e9;
        for (int run = 0; run < 3; ++run) {
            CRecordset set(&db);
            const double start = thread_seconds();
            EXPECT_TRUE(set.Open(CRecordset::snapshot, "SELECT n, m FROM counted"));
            fastest = std::min(fastest, thread_seconds() - start);
            set.MoveLast();
            EXPECT_EQ(set.GetRecordCount(), rows);
        }
        return fastest;
    };
    const double few = fastest_read(40000);
    const double many = fastest_read(320000);
    EXPECT_LT(many, 20 * few) << few << " s for 40000 rows, " << many << " s for 320000";
}

// Two sets on one connection of the caller's take turns with its statement: a dynaset reads
// each row again as it moves while a snapshot opens between its moves. While the caller has
// the connection closed the dynaset keeps what it read; once reopened (with a statement of
// its own again) it reads rows as they now stand.
TEST_F(ReadPathTest, SetsSharingAConnectionTakeTurnsAcrossItsCloseAndReopen) {
    fill(3);
    ASSERT_TRUE(db.ExecuteSQL("UPDATE kinds SET l = id * 10"));
    KindsSet dynaset(&db);
    KindsSet snapshot(&db);
    ASSERT_TRUE(dynaset.Open(CRecordset::dynaset, (std::string(kSelect) + " ORDER BY id").c_str()));
    ASSERT_TRUE(dynaset.CanUpdate());
    EXPECT_EQ(dynaset.l, 10);
    box.project_query("UPDATE kinds SET l = 21 WHERE id = 2");
    ASSERT_TRUE(
        snapshot.Open(CRecordset::snapshot, (std::string(kSelect) + " WHERE id = 3").c_str()));
    EXPECT_EQ(snapshot.l, 30);
    dynaset.MoveNext();
    EXPECT_EQ(dynaset.l, 21);

    db.Close();
    box.project_query("UPDATE kinds SET l = 31 WHERE id = 3");
    dynaset.MoveNext();
    EXPECT_EQ(dynaset.l, 30);  // as read at the open
    EXPECT_FALSE(snapshot.Open(CRecordset::snapshot, kSelect));

    ASSERT_TRUE(db.OpenEx(box.project_connect().c_str()));
    box.project_query("UPDATE kinds SET l = 11 WHERE id = 1");
    dynaset.MovePrev();
    dynaset.MovePrev();
    EXPECT_EQ(dynaset.l, 11);
    ASSERT_TRUE(
        snapshot.Open(CRecordset::snapshot, (std::string(kSelect) + " WHERE id = 3").c_str()));
    EXPECT_EQ(snapshot.l, 31);
    dynaset.Edit();
    dynaset.l = 12;
    EXPECT_TRUE(dynaset.Update());
    EXPECT_EQ(box.project_query("SELECT l FROM kinds WHERE id = 1"), "12\n");
}

// A dynaset whose result is read value by value (one text is longer than a block's cell) after
// a block read of part of it keeps one row id per row: each edit lands on the row it shows.
TEST_F(ReadPathTest, ADynasetReadValueByValueEditsTheRowsItShows) {
    fill(150);
    ASSERT_TRUE(db.ExecuteSQL("UPDATE kinds SET l = id"));
    ASSERT_TRUE(db.ExecuteSQL(
        ("UPDATE kinds SET x1 = '" + std::string(600, 'v') + "' WHERE id = 140").c_str()));
    KindsSet set(&db);
    ASSERT_TRUE(set.Open(CRecordset::dynaset, (std::string(kSelect) + " ORDER BY id").c_str()));
    ASSERT_TRUE(set.CanUpdate());
    for (int k = 1; k <= 150; ++k, set.MoveNext()) {
        ASSERT_FALSE(set.IsEOF());
        ASSERT_EQ(set.l, k);
        if (k % 50 == 0 || k == 140) {
            set.Edit();
            set.l = -k;
            ASSERT_TRUE(set.Update());
        }
    }
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(box.project_query("SELECT id FROM kinds WHERE l <> id"), "50\n100\n140\n150\n");
    EXPECT_EQ(box.project_query("SELECT count(*) FROM kinds WHERE l = -id"), "4\n");
}
