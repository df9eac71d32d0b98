// CString: the library's text value. A byte string with value semantics; it may not hold a
// zero byte (like the C strings it is exchanged with, it ends at the first one).
#pragma once

#include <cstdarg>
#include <string>

#include "platform/types.h"

class CString {
public:
    CString() = default;
    CString(const char* text);  // NOLINT: implicit, as text literals are passed everywhere
    CString(const char* text, int length);
    CString(const std::string& text);  // NOLINT
    CString(char ch, int repeat = 1);

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }

    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    operator LPCTSTR() const { return text_.c_str(); }  // NOLINT
    const char* GetString() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    CString& operator=(const char* text);
    CString& operator=(const std::string& text);
    CString& operator=(char ch);
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    int Compare(const char* other) const;
    // -1, 0 or 1; letters compared without case by the rules of ASCII, the same in every
    // locale (platform/ascii_case.h), as MakeUpper and MakeLower change only A to Z and a to z.
    int CompareNoCase(const char* other) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Index of the first occurrence at or after start, -1 when there is none.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;

    CString& MakeUpper();
    CString& MakeLower();
    // White space (space, tab, line ends, form feed, vertical tab) removed at one or both ends.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    int Replace(const char* old_text, const char* new_text);

    // printf-style formatting with the suite's number rules (console::format).
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);

    // Writable buffer of at least min_length characters; ReleaseBuffer ends the text at its
    // first zero byte (or at new_length when that is not negative).
    char* GetBuffer(int min_length);
    void ReleaseBuffer(int new_length = -1);

private:
    std::string text_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
