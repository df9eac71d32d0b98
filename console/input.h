// Console input and output of the console programs.
//
// Input is taken a line at a time from standard input, the way a console
// delivers what the user typed; the rest of the line last read from is the
// "pending" input. A carriage return before a line end is dropped, so a
// script saved with CR LF line ends reads like one typed at the console.
//
// The readers follow scanf's rules for "%lf", "%d", "%c" and literal
// characters: white space (line ends included) is skipped before a number,
// a failed conversion leaves the variable as it was and the text pending.
// When input ends while the program waits for a line, an answer or a number,
// the program stops at once with a short message and exit status 1.
//
// A line of any length is read with bounded memory (it is held a piece at a
// time): what a reader keeps is limited by its field, and the rest of the line
// is read and dropped as it comes. A number of any length converts as its
// whole text would.
#pragma once

#include <cstddef>
#include <string>

namespace console {

// Writes formatted text to the console (the suite's number rules apply).
void print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes text to the console unchanged.
void print_text(const std::string& text);

// The next character of input, a line end as '\n'. Ends the program when input
// has ended.
char read_char();

// Like read_char, but answers false at the end of input instead of ending the
// program.
bool try_read_char(char& c);

// "%lf": skips white space, then converts a decimal number. Answers whether a
// number was converted; when not, `value` is unchanged and the text stays
// pending.
bool scan_double(double& value);

// "%d": as scan_double, for an int (a value beyond the range of int is held
// at the nearest end of the range).
bool scan_int(int& value);

// The number at the start of a text (after white space), read as scan_double
// reads one. Answers false, leaving `value` unchanged, when there is none.
bool leading_double(const std::string& text, double& value);

// A literal character in a scanf format: consumed when it is the next
// character of input, otherwise left pending. White space is not skipped.
bool scan_literal(char c);

// A whole line without its line end (the line end is consumed). At most
// `max_length` bytes are kept, only whole characters of a line of UTF-8
// (utf8_cut.h); the rest of the line is read and dropped.
constexpr std::size_t kLineLimit = 4096;
std::string read_line(std::size_t max_length = kLineLimit);

// The characters of a line up to and including its line end, stored in a
// field of `size` bytes and terminated. A line longer than the field keeps
// what fits with its line end, only whole characters of a line of UTF-8
// (utf8_cut.h); the rest of the line is read and dropped.
void read_line_into(char* field, std::size_t size);

// One word: white space and line ends are skipped, the word ends before the
// next blank or line end, which stays pending. At most `max_length` characters
// of it are kept; the rest of the word is read and dropped.
constexpr std::size_t kWordLimit = 256;
std::string read_word(std::size_t max_length = kWordLimit);

// Drops the rest of the current input line when the last read stopped inside
// a line; drops nothing when it stopped at a line end.
void discard_pending();

// Ends the program because input has ended: a short message and status 1.
[[noreturn]] void end_of_input();

}  // namespace console
