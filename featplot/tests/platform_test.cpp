// Text, time and list values of the platform layer.
#include <gtest/gtest.h>

#include "platform/cstring.h"
#include "platform/cstringlist.h"
#include "platform/ctime.h"

// Each call works on a copy or asks past the end: Left(99) answers the whole text, Mid(10) answers
// "", and none of them fails.
TEST(CStringTest, CutsAndSearchesWithinBounds) {
    CString s("  N 45-30-15 E \t\r\n");
    // Trim drops spaces, tabs, CR and LF from both ends, and leaves the inner spaces alone.
    EXPECT_EQ(CString(s).Trim(), "N 45-30-15 E");
    EXPECT_EQ(CString(s).TrimLeft(), "N 45-30-15 E \t\r\n");
    EXPECT_EQ(CString(s).TrimRight(), "  N 45-30-15 E");

    CString t("ABCDEF");
    EXPECT_EQ(t.Left(2), "AB");
    EXPECT_EQ(t.Left(99), "ABCDEF");
    EXPECT_EQ(t.Right(3), "DEF");
    EXPECT_EQ(t.Mid(4), "EF");
    EXPECT_EQ(t.Mid(2, 2), "CD");
    // The count is cut to what is left: from index 5 of "ABCDEF" only "F" remains.
    EXPECT_EQ(t.Mid(5, 10), "F");
    EXPECT_EQ(t.Mid(10), "");
    EXPECT_EQ(t.Find('D'), 3);
    EXPECT_EQ(t.Find("CD"), 2);
    EXPECT_EQ(t.Find('A', 1), -1);
    // Index 6 equals the length, so GetAt answers the terminating zero byte.
    EXPECT_EQ(t.GetAt(6), '\0');
}

TEST(CStringTest, FormatFollowsTheSuiteNumberRules) {
    CString s;
    s.Format("%0.4lf", 845.02);
    EXPECT_EQ(s, "845.0200");
    // The width of 6 pads "0.13" with two spaces, after the two spaces in the format.
    s.Format("%s  %6.2lf'", "N 45-00-00 E", 0.125);  // an exact half rounds away from zero
    EXPECT_EQ(s, "N 45-00-00 E    0.13'");
    // The '%' comes in as a %c argument and is copied as it is.
    s.Format("%d%c", 37, '%');
    EXPECT_EQ(s, "37%");
}

TEST(CStringTest, BuffersEndAtTheFirstZeroByte) {
    CString s;
    char* buffer = s.GetBuffer(10);
    std::snprintf(buffer, 10, "%s", "tamsel");
    // ReleaseBuffer sets the length at the first zero byte: "tamsel" gives 6 of the 10 bytes.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s, "tamsel");
    // Five bytes with a zero at index 2 keep only "ab".
    EXPECT_EQ(CString(std::string("ab\0cd", 5)).GetLength(), 2);
}

TEST(CTimeTest, ReadsStoredDatesAndNeverFails) {
    struct Case {
        const char* text;
        bool null;
        int year, month, day, hour, minute, second;
    };
    // Seconds with a fraction lose the fraction, and a missing time or missing seconds read as
    // zero. Month 13, hour 25 and a bare number give a null time, not an error.
    const Case cases[] = {
        {"2024-05-14 08:12:40", false, 2024, 5, 14, 8, 12, 40},
        {"2024-05-14T08:12:40.250", false, 2024, 5, 14, 8, 12, 40},
        {"2024-05-14", false, 2024, 5, 14, 0, 0, 0},
        {"1850-01-01 00:00:00", false, 1850, 1, 1, 0, 0, 0},  // before any epoch
        {"9999-12-31 23:59", false, 9999, 12, 31, 23, 59, 0},
        {"", true, 0, 0, 0, 0, 0, 0},
        {"yesterday", true, 0, 0, 0, 0, 0, 0},
        {"2024-13-01", true, 0, 0, 0, 0, 0, 0},
        {"2024-05-14 25:00:00", true, 0, 0, 0, 0, 0, 0},
        {"2460445.5", true, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTime t = CTime::FromText(c.text);
        EXPECT_EQ(t.IsNull(), c.null);
        if (c.null) continue;
        EXPECT_EQ(t.GetYear(), c.year);
        EXPECT_EQ(t.GetMonth(), c.month);
        EXPECT_EQ(t.GetDay(), c.day);
        EXPECT_EQ(t.GetHour(), c.hour);
        EXPECT_EQ(t.GetMinute(), c.minute);
        EXPECT_EQ(t.GetSecond(), c.second);
    }
    EXPECT_TRUE(CTime::FromText(nullptr).IsNull());
    EXPECT_EQ(CTime(1850, 1, 2, 3, 4, 5).ToText(), "1850-01-02 03:04:05");
    EXPECT_EQ(CTime().ToText(), "");
}

TEST(CStringListTest, KeepsOrderAndWalksByPosition) {
    CStringList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddTail("ROADWAY");
    list.AddTail("STRUCTURES");
    list.AddHead("PROPERTY");
    list.AddTail("VEGETATION");
    ASSERT_EQ(list.GetCount(), 4);

    std::vector<std::string> seen;
    // GetNext answers the element at pos and moves pos on; pos is null after the last one.
    for (POSITION pos = list.GetHeadPosition(); pos;) seen.push_back(list.GetNext(pos).str());
    EXPECT_EQ(seen, (std::vector<std::string>{"PROPERTY", "ROADWAY", "STRUCTURES", "VEGETATION"}));

    // After STRUCTURES and then the head PROPERTY go, ROADWAY and VEGETATION remain.
    list.RemoveAt(list.Find("STRUCTURES"));
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead(), "ROADWAY");
    EXPECT_EQ(list.GetTail(), "VEGETATION");
    EXPECT_EQ(list.Find("PROPERTY"), nullptr);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}
