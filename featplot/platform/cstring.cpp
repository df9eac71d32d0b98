/*
 * Implements CString over one std::string and keeps one rule through every constructor, assignment
 * and append: the text never holds a zero byte, so c_str() and GetLength() agree. Null C pointers
 * read as empty text, zero characters are dropped, and std::string inputs are cut at their first
 * zero byte by until_zero. Indexes and counts from callers are clamped or refused, never thrown
 * on, and case changes and case-free comparison use the ASCII helpers, so results do not vary with
 * the locale.
 */
#include "platform/cstring.h"

#include <algorithm>
#include <cstring>

#include "format.h"
#include "platform/ascii_case.h"

namespace {

// The same six bytes isspace accepts in the "C" locale, tested directly so trimming does not
// change with the host's locale.
bool is_space(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}

// Cuts a text at its first zero byte.
std::string until_zero(std::string text) {
    auto zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

}  // namespace

CString::CString(const char* text) : text_(text ? text : "") {}

// Reads length bytes, so text must have that many readable; a zero inside them ends the text
// there, so ("ab\0cd", 5) gives "ab".
CString::CString(const char* text, int length) {
    if (text && length > 0) text_ = until_zero(std::string(text, static_cast<size_t>(length)));
}

CString::CString(const std::string& text) : text_(until_zero(text)) {}

CString::CString(char ch, int repeat) {
    if (ch != '\0' && repeat > 0) text_.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) return '\0';
    return text_[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    if (index < 0 || index >= GetLength()) return;
    // A zero byte cuts the text at index instead of being stored, as the C string would end there:
    // SetAt(2, '\0') on "abcd" leaves "ab".
    if (ch == '\0') {
        text_.resize(static_cast<size_t>(index));
    } else {
        text_[static_cast<size_t>(index)] = ch;
    }
}

CString& CString::operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
}

CString& CString::operator=(const std::string& text) {
    text_ = until_zero(text);
    return *this;
}

CString& CString::operator=(char ch) {
    text_.clear();
    if (ch != '\0') text_.push_back(ch);
    return *this;
}

CString& CString::operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
}

CString& CString::operator+=(const char* text) {
    if (text) text_ += text;
    return *this;
}

CString& CString::operator+=(char ch) {
    if (ch != '\0') text_.push_back(ch);
    return *this;
}

int CString::Compare(const char* other) const {
    int c = std::strcmp(text_.c_str(), other ? other : "");
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
    return featplot_platform::compare_without_case(text_, other ? other : "");
}

CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(text_.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    // Once clamped, count is at most the size, so the subtraction cannot wrap: Right(2) on "abcde"
    // starts at 3 and gives "de".
    return CString(text_.substr(text_.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // first is clamped to 0..length and count to the bytes left after it, so Mid(3, 10) on "abcde"
    // gives "de" and Mid(7, 1) gives empty.
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(text_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int CString::Find(char ch, int start) const {
    // A start at or past the end gives -1 at once, while the substring Find below accepts start
    // equal to the length, where an empty sub still matches.
    if (start < 0 || start >= GetLength()) return -1;
    auto at = text_.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
    if (!sub || start < 0 || start > GetLength()) return -1;
    auto at = text_.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    auto at = text_.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper() {
    for (char& ch : text_) ch = featplot_platform::ascii_upper(ch);
    return *this;
}

CString& CString::MakeLower() {
    for (char& ch : text_) ch = featplot_platform::ascii_lower(ch);
    return *this;
}

CString& CString::TrimLeft() {
    size_t first = 0;
    while (first < text_.size() && is_space(text_[first])) ++first;
    text_.erase(0, first);
    return *this;
}

CString& CString::TrimRight() {
    size_t end = text_.size();
    while (end > 0 && is_space(text_[end - 1])) --end;
    text_.resize(end);
    return *this;
}

CString& CString::Trim() {
    TrimRight();
    return TrimLeft();
}

int CString::Replace(const char* old_text, const char* new_text) {
    // An empty old text would match at every position without advancing, so it replaces nothing.
    if (!old_text || !*old_text) return 0;
    std::string with = new_text ? new_text : "";
    size_t old_length = std::strlen(old_text);
    int count = 0;
    size_t at = 0;
    while ((at = text_.find(old_text, at)) != std::string::npos) {
        text_.replace(at, old_length, with);
        // The search resumes after the inserted text, so it is never scanned again: "a" replaced
        // by "aa" in "aa" gives "aaaa" and returns 2.
        at += with.size();
        ++count;
    }
    return count;
}

void CString::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::FormatV(const char* fmt, va_list args) {
    text_ = until_zero(console::vformat(fmt ? fmt : "", args));
}

char* CString::GetBuffer(int min_length) {
    if (min_length > GetLength()) text_.resize(static_cast<size_t>(min_length), '\0');
    return text_.data();
}

void CString::ReleaseBuffer(int new_length) {
    // A new_length outside 0..length is ignored; either way the text then ends at its first zero
    // byte, so after GetBuffer(10) and writing "abc\0", ReleaseBuffer() leaves "abc".
    if (new_length >= 0 && new_length <= GetLength()) {
        text_.resize(static_cast<size_t>(new_length));
    }
    text_ = until_zero(text_);
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

bool operator==(const CString& a, const CString& b) {
    return a.str() == b.str();
}
bool operator==(const CString& a, const char* b) {
    return a.Compare(b) == 0;
}
bool operator==(const char* a, const CString& b) {
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, const char* b) {
    return !(a == b);
}
bool operator!=(const char* a, const CString& b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return a.str() < b.str();
}
