// CTime: a calendar date and time of day as the databases store it. Unlike a count of
// seconds it holds any date (no range of years is refused) and it can be null, which is
// what a NULL or unreadable date column reads as.
#pragma once

#include "platform/cstring.h"

class CTime {
public:
    CTime() = default;  // null
    CTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The current local time.
    static CTime GetCurrentTime();

    // Reads "YYYY-MM-DD", optionally followed by " HH:MM[:SS[.fraction]]" (or a 'T' in place
    // of the space). Anything else gives a null time; it never fails.
    static CTime FromText(const char* text);

    bool IsNull() const { return null_; }
    int GetYear() const { return year_; }
    int GetMonth() const { return month_; }
    int GetDay() const { return day_; }
    int GetHour() const { return hour_; }
    int GetMinute() const { return minute_; }
    int GetSecond() const { return second_; }

    // "YYYY-MM-DD HH:MM:SS", the text written to a date column; empty for a null time.
    CString ToText() const;

    bool operator==(const CTime& other) const;
    bool operator!=(const CTime& other) const { return !(*this == other); }

private:
    bool null_ = true;
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};
