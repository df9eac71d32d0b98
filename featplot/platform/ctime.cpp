/*
 * Builds CTime values from the clock and from text and writes them back as text; the default, null
 * value is what every failure of FromText gives. FromText walks one index through the text with
 * read_number and read_char, each refusing at the first unexpected byte. Field ranges are checked
 * but not the day against the month, so "2023-02-31" reads as a date, and a leading minus makes
 * the year negative.
 */
#include "platform/ctime.h"

#include <cctype>
#include <cstdio>
#include <ctime>

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
    : null_(false),
      year_(year),
      month_(month),
      day_(day),
      hour_(hour),
      minute_(minute),
      second_(second) {}

CTime CTime::GetCurrentTime() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime_r fills a tm the caller owns; tm_year counts from 1900 and tm_mon from 0, hence
    // the additions.
    localtime_r(&now, &parts);
    return CTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                 parts.tm_sec);
}

namespace {

// Reads exactly `digits` decimal digits at text[at], advancing at.
bool read_number(const char* text, int& at, int digits, int& value) {
    value = 0;
    for (int i = 0; i < digits; ++i) {
        // A zero byte is no digit, so reading stops at the end of the text instead of running past
        // it.
        char ch = text[at];
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        value = value * 10 + (ch - '0');
        ++at;
    }
    return true;
}

bool read_char(const char* text, int& at, char expected) {
    if (text[at] != expected) return false;
    ++at;
    return true;
}

}  // namespace

CTime CTime::FromText(const char* text) {
    if (!text) return CTime();
    int at = 0;
    while (text[at] == ' ') ++at;
    bool negative = text[at] == '-';
    if (negative) ++at;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!read_number(text, at, 4, year) || !read_char(text, at, '-') ||
        !read_number(text, at, 2, month) || !read_char(text, at, '-') ||
        !read_number(text, at, 2, day)) {
        return CTime();
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) return CTime();
    if (text[at] == ' ' || text[at] == 'T') {
        ++at;
        if (!read_number(text, at, 2, hour) || !read_char(text, at, ':') ||
            !read_number(text, at, 2, minute)) {
            return CTime();
        }
        if (text[at] == ':') {
            ++at;
            if (!read_number(text, at, 2, second)) return CTime();
            if (text[at] == '.') {
                ++at;
                while (std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
            }
        }
        // A second of 60 passes, for a leap second; any fraction after a dot was skipped and is
        // not kept.
        if (hour > 23 || minute > 59 || second > 60) return CTime();
    }
    while (text[at] == ' ') ++at;
    if (text[at] != '\0') return CTime();
    return CTime(negative ? -year : year, month, day, hour, minute, second);
}

CString CTime::ToText() const {
    if (null_) return CString();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year_, month_, day_,
                  hour_, minute_, second_);
    return CString(buffer);
}

bool CTime::operator==(const CTime& other) const {
    if (null_ || other.null_) return null_ == other.null_;
    return year_ == other.year_ && month_ == other.month_ && day_ == other.day_ &&
           hour_ == other.hour_ && minute_ == other.minute_ && second_ == other.second_;
}
