#include "input.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decimal.h"
#include "format.h"
#include "utf8_cut.h"

namespace console {
namespace {

// Input is held a piece of a line at a time: at most kPiece characters of the
// current line, so a line that never ends (standard input from /dev/zero)
// costs no more memory than a short one. Every reader consumes the piece
// through peek and advance; the next piece of the same line is read only when
// the readers have used this one up, and what a reader drops (the rest of a
// description, a discarded answer line) is read and dropped as it comes.
constexpr std::size_t kPiece = 64 * 1024;

// The longest look-ahead a reader needs: a sign, a point and a digit decide
// whether a number starts ("-.5"), and 'e', a sign and a digit whether an
// exponent follows ("1e-5").
constexpr std::size_t kLookAhead = 3;

struct LineBuffer {
    std::string piece;       // characters of the current line, from its start or a later point
    std::size_t pos = 0;     // read position in `piece`
    bool line_open = false;  // the line goes on beyond `piece` (no line end read yet)
    bool ended = false;      // standard input has no more characters
};

LineBuffer g_buffer;

LineBuffer& buffer() {
    return g_buffer;
}

// Appends up to `limit` characters of the current line to the piece, stopping
// after its line end. A carriage return right before a line end belongs to a
// CR LF line end and is dropped.
void read_more(LineBuffer& b, std::size_t limit) {
    const std::size_t start = b.piece.size();
    b.piece.resize(start + limit);
    char* const first = &b.piece[start];
    char* out = first;
    char* const last = first + limit;
    b.line_open = true;
    while (out < last) {
        int c = getc_unlocked(stdin);
        if (c == EOF) {
            b.ended = true;
            b.line_open = false;
            break;
        }
        if (c == '\r') {
            const int next = getc_unlocked(stdin);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                ungetc(next, stdin);
            }
        }
        *out++ = static_cast<char>(c);
        if (c == '\n') {
            b.line_open = false;
            break;
        }
    }
    b.piece.resize(start + static_cast<std::size_t>(out - first));
}

// Makes the character at the read position available, reading the next piece
// of the line or the next line when the current piece is used up. Answers
// false at the end of input.
bool fill() {
    LineBuffer& b = buffer();
    if (b.pos < b.piece.size()) {
        return true;
    }
    if (!b.line_open) {
        if (b.ended) {
            return false;
        }
        // A new line is awaited: whatever was prompted must be on the screen.
        std::fflush(stdout);
    }
    b.piece.clear();
    b.pos = 0;
    read_more(b, kPiece);
    return !b.piece.empty();
}

// The character `ahead` places after the read position, within the current
// line (at most kLookAhead - 1 ahead); EOF when the line or the input ends
// before it.
int peek_at(std::size_t ahead) {
    if (ahead >= kLookAhead || !fill()) {
        return EOF;
    }
    LineBuffer& b = buffer();
    if (b.pos + ahead >= b.piece.size() && b.line_open) {
        b.piece.erase(0, b.pos);
        b.pos = 0;
        read_more(b, kPiece);
    }
    if (b.pos + ahead >= b.piece.size()) {
        return EOF;
    }
    return static_cast<unsigned char>(b.piece[b.pos + ahead]);
}

int peek() {
    return peek_at(0);
}

void advance() {
    buffer().pos += 1;
}

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c) {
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

// Consumes the rest of the current line, its line end included, handing the
// characters before the line end to `keep` a run at a time. Ends the program
// when input ends first.
template <typename Keep>
void consume_line(Keep keep) {
    for (;;) {
        if (!fill()) {
            end_of_input();
        }
        LineBuffer& b = buffer();
        const char* const start = b.piece.data() + b.pos;
        const std::size_t available = b.piece.size() - b.pos;
        const char* const line_end = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t run = line_end ? static_cast<std::size_t>(line_end - start) : available;
        keep(start, run);
        b.pos += run + (line_end ? 1 : 0);
        if (line_end) {
            return;
        }
    }
}

// Characters of standard input, seen through peek_at and advance.
struct InputSource {
    int peek_at(std::size_t ahead) const {
        if (g_buffer.pos + ahead < g_buffer.piece.size()) {
            return static_cast<unsigned char>(g_buffer.piece[g_buffer.pos + ahead]);
        }
        return console::peek_at(ahead);
    }
    void advance() const { ++g_buffer.pos; }
};

// Characters of a text.
struct TextSource {
    const std::string& text;
    std::size_t pos;
    int peek_at(std::size_t ahead) const {
        return pos + ahead < text.size() ? static_cast<unsigned char>(text[pos + ahead]) : EOF;
    }
    void advance() { ++pos; }
};

// The decimal number (sign, digits, point, exponent) that starts at the
// source's position, consumed as it is read. Digits beyond the precision that
// can matter are counted, not kept, so a number of any length takes bounded
// memory and converts as the whole text would: `text` ends as a short
// equivalent "[-]DIGITSeEXP" for read_decimal or, without fraction, "[-]DIGITS".
// Answers false, consuming nothing, when no number starts there.
template <typename Source>
bool read_number(Source& src, bool allow_fraction, std::string& text) {
    // The point halfway between two doubles has fewer than 800 significant
    // digits (its exact expansion, subnormals included); with 800 kept and a
    // 1 standing for any nonzero digit dropped, the rounding is that of the
    // whole number.
    constexpr std::size_t kKeep = 800;
    constexpr long long kExponentLimit = 1000000000LL;

    std::size_t at = 0;
    const int first = src.peek_at(0);
    const bool has_sign = first == '+' || first == '-';
    if (has_sign) {
        ++at;
    }
    const int lead = src.peek_at(at);
    const bool starts =
        is_digit(lead) || (allow_fraction && lead == '.' && is_digit(src.peek_at(at + 1)));
    if (!starts) {
        return false;
    }
    text.clear();
    if (first == '-') {
        text.push_back('-');
    }
    if (has_sign) {
        src.advance();
    }
    const std::size_t digits_start = text.size();
    long long exponent = 0;  // of the last kept digit
    bool dropped_nonzero = false;
    bool any_digit = false;
    auto take_digit = [&](int c, bool fraction) {
        any_digit = true;
        const bool leading_zero = text.size() == digits_start && c == '0';
        if (leading_zero) {
            exponent -= fraction ? 1 : 0;
        } else if (text.size() - digits_start < kKeep) {
            text.push_back(static_cast<char>(c));
            exponent -= fraction ? 1 : 0;
        } else {
            dropped_nonzero = dropped_nonzero || c != '0';
            exponent += fraction ? 0 : 1;
        }
        if (exponent > kExponentLimit) exponent = kExponentLimit;
        if (exponent < -kExponentLimit) exponent = -kExponentLimit;
    };
    for (int c = src.peek_at(0); is_digit(c); c = src.peek_at(0)) {
        take_digit(c, false);
        src.advance();
    }
    if (allow_fraction && src.peek_at(0) == '.' && (any_digit || is_digit(src.peek_at(1)))) {
        src.advance();
        for (int c = src.peek_at(0); is_digit(c); c = src.peek_at(0)) {
            take_digit(c, true);
            src.advance();
        }
    }
    if (allow_fraction) {
        const int e = src.peek_at(0);
        const int after = src.peek_at(1);
        const bool signed_exponent = after == '+' || after == '-';
        if ((e == 'e' || e == 'E') &&
            (is_digit(after) || (signed_exponent && is_digit(src.peek_at(2))))) {
            src.advance();
            long long sign = 1;
            if (signed_exponent) {
                sign = after == '-' ? -1 : 1;
                src.advance();
            }
            long long typed = 0;
            for (int c = src.peek_at(0); is_digit(c); c = src.peek_at(0)) {
                if (typed < kExponentLimit) {
                    typed = typed * 10 + (c - '0');
                }
                src.advance();
            }
            exponent += sign * typed;
        }
        if (dropped_nonzero) {
            text.push_back('1');
            exponent -= 1;
        }
        if (text.size() == digits_start) {
            text.push_back('0');
        }
        text.push_back('e');
        text += std::to_string(exponent);
        return true;
    }
    if (text.size() == digits_start) {
        text.push_back('0');
    } else if (exponent > 0) {
        // More digits than kept: far beyond the range of any integer.
        text.append(20, '0');
    }
    return true;
}

double to_double(const std::string& text) {
    double value = 0;
    read_decimal(text, &value);
    return value;
}

int to_int(const std::string& text) {
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

// The console text being printed; kept between calls so that printing does
// not allocate.
std::string& console_text() {
    static std::string text;
    return text;
}

}  // namespace

void print(const char* fmt, ...) {
    std::string& text = console_text();
    text.clear();
    va_list args;
    va_start(args, fmt);
    vformat_to(text, fmt, args);
    va_end(args);
    print_text(text);
}

void print_text(const std::string& text) {
    // Console output that cannot be written (a reader gone away) is lost;
    // the report is the product and goes on.
    (void)std::fwrite(text.data(), 1, text.size(), stdout);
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
    InputSource src;
    std::string text;
    if (!read_number(src, true, text)) {
        return false;
    }
    value = to_double(text);
    return true;
}

bool scan_int(int& value) {
    skip_space();
    InputSource src;
    std::string text;
    if (!read_number(src, false, text)) {
        return false;
    }
    value = to_int(text);
    return true;
}

bool leading_double(const std::string& text, double& value) {
    std::size_t start = 0;
    while (start < text.size() && is_space(static_cast<unsigned char>(text[start]))) {
        ++start;
    }
    TextSource src{text, start};
    std::string number;
    if (!read_number(src, true, number)) {
        return false;
    }
    value = to_double(number);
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

std::string read_line(std::size_t max_length) {
    std::string line;
    Utf8Check whole_line;
    consume_line([&](const char* run, std::size_t n) {
        const std::size_t room = max_length - line.size();
        line.append(run, n < room ? n : room);
        whole_line.add(std::string_view(run, n));
    });
    // A line of UTF-8 cut to the limit keeps whole characters only.
    if (whole_line.valid()) {
        line.resize(utf8_whole_characters(line));
    }
    return line;
}

void read_line_into(char* field, std::size_t size) {
    // Room is kept for the line end and the terminator.
    const std::size_t capacity = size >= 2 ? size - 2 : 0;
    std::size_t stored = 0;
    Utf8Check whole_line;
    consume_line([&](const char* run, std::size_t n) {
        const std::size_t room = capacity - stored;
        const std::size_t taken = n < room ? n : room;
        std::memcpy(field + stored, run, taken);
        stored += taken;
        whole_line.add(std::string_view(run, n));
    });
    // A line of UTF-8 cut to the field keeps whole characters only; any other line is cut by
    // bytes.
    if (whole_line.valid()) {
        stored = utf8_whole_characters(std::string_view(field, stored));
    }
    if (size >= 2) {
        field[stored++] = '\n';
    }
    if (size >= 1) {
        field[stored] = '\0';
    }
}

std::string read_word(std::size_t max_length) {
    skip_space();
    std::string word;
    for (;;) {
        const int c = peek();
        if (c == EOF || is_space(c)) {
            return word;
        }
        if (word.size() < max_length) {
            word.push_back(static_cast<char>(c));
        }
        advance();
    }
}

void discard_pending() {
    LineBuffer& b = buffer();
    b.pos = b.piece.size();
    // The rest of a long line is read and dropped piece by piece.
    while (b.line_open) {
        b.piece.clear();
        b.pos = 0;
        read_more(b, kPiece);
        b.pos = b.piece.size();
    }
}

void end_of_input() {
    std::fputs("\n\nEnd of input: the program stops.\n", stdout);
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace console
