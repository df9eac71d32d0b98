#include "input.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "format.h"

namespace console {
namespace {

// The line being read, line end included once one was seen, and the read
// position in it. `have_line` is false before the first line and after the
// current one was read to its end.
struct LineBuffer {
    std::string line;
    std::size_t pos = 0;
    bool ended = false;  // standard input has no more characters
};

LineBuffer& buffer() {
    static LineBuffer b;
    return b;
}

// Loads the next line when the current one is used up. Answers false at the
// end of input.
bool fill() {
    LineBuffer& b = buffer();
    if (b.pos < b.line.size()) {
        return true;
    }
    if (b.ended) {
        return false;
    }
    std::fflush(stdout);
    b.line.clear();
    b.pos = 0;
    for (;;) {
        const int c = std::getchar();
        if (c == EOF) {
            b.ended = true;
            break;
        }
        b.line.push_back(static_cast<char>(c));
        if (c == '\n') {
            break;
        }
    }
    // A carriage return that ends a line belongs to a CR LF line end.
    const std::size_t n = b.line.size();
    if (n >= 2 && b.line[n - 1] == '\n' && b.line[n - 2] == '\r') {
        b.line.erase(n - 2, 1);
    }
    return !b.line.empty();
}

int peek() {
    if (!fill()) {
        return EOF;
    }
    const LineBuffer& b = buffer();
    return static_cast<unsigned char>(b.line[b.pos]);
}

void advance(std::size_t n = 1) {
    buffer().pos += n;
}

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips white space before a conversion; ends the program when input ends
// first.
void skip_space() {
    for (;;) {
        const int c = peek();
        if (c == EOF) {
            end_of_input();
        }
        if (!is_space(c)) {
            return;
        }
        advance();
    }
}

// Length of the decimal number (sign, digits, point, exponent) that starts at
// `start` in `s`, or 0 when there is none.
std::size_t number_length(const std::string& s, std::size_t start, bool allow_fraction) {
    std::size_t i = start;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        ++i;
        ++digits;
    }
    if (allow_fraction && i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < s.size() && is_digit(s[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (allow_fraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        if (j < s.size() && is_digit(s[j])) {
            while (j < s.size() && is_digit(s[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i - start;
}

}  // namespace

void print(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string s = vformat(fmt, args);
    va_end(args);
    print_text(s);
}

void print_text(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

bool try_read_char(char& c) {
    const int next = peek();
    if (next == EOF) {
        return false;
    }
    advance();
    c = static_cast<char>(next);
    return true;
}

char read_char() {
    char c = 0;
    if (!try_read_char(c)) {
        end_of_input();
    }
    return c;
}

bool scan_double(double& value) {
    skip_space();
    const LineBuffer& b = buffer();
    const std::size_t n = number_length(b.line, b.pos, true);
    if (n == 0) {
        return false;
    }
    const std::string text = b.line.substr(b.pos, n);
    value = std::strtod(text.c_str(), nullptr);
    advance(n);
    return true;
}

bool scan_int(int& value) {
    skip_space();
    const LineBuffer& b = buffer();
    const std::size_t n = number_length(b.line, b.pos, false);
    if (n == 0) {
        return false;
    }
    const std::string text = b.line.substr(b.pos, n);
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX) {
        value = INT_MAX;
    } else if (v < INT_MIN) {
        value = INT_MIN;
    } else {
        value = static_cast<int>(v);
    }
    advance(n);
    return true;
}

bool leading_double(const std::string& text, double& value) {
    std::size_t start = 0;
    while (start < text.size() && is_space(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    const std::size_t n = number_length(text, start, true);
    if (n == 0) {
        return false;
    }
    value = std::strtod(text.substr(start, n).c_str(), nullptr);
    return true;
}

bool scan_literal(char c) {
    const int next = peek();
    if (next == EOF) {
        end_of_input();
    }
    if (next != static_cast<unsigned char>(c)) {
        return false;
    }
    advance();
    return true;
}

std::string read_line() {
    std::string line;
    for (;;) {
        const char c = read_char();
        if (c == '\n') {
            return line;
        }
        line.push_back(c);
    }
}

void read_line_into(char* field, std::size_t size) {
    std::size_t stored = 0;
    for (;;) {
        const char c = read_char();
        if (c == '\n') {
            break;
        }
        // Room is kept for the line end and the terminator.
        if (stored + 2 < size) {
            field[stored++] = c;
        }
    }
    if (size >= 2) {
        field[stored++] = '\n';
    }
    if (size >= 1) {
        field[stored] = '\0';
    }
}

std::string read_word() {
    skip_space();
    std::string word;
    for (;;) {
        const int c = peek();
        if (c == EOF || is_space(c)) {
            return word;
        }
        word.push_back(static_cast<char>(c));
        advance();
    }
}

void discard_pending() {
    LineBuffer& b = buffer();
    b.pos = b.line.size();
}

void end_of_input() {
    std::fputs("\n\nEnd of input: the program stops.\n", stdout);
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace console
