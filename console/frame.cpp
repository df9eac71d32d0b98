#include "frame.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace console {
namespace {

FrameStyle g_style = {"Project Descriptions: ", 80, ConfirmStyle::YesNo, ErrorExit::Standard};

// Large enough for every program's field; the style's size limits what is kept.
constexpr std::size_t kDescriptionCapacity = 128;
char g_description[kDescriptionCapacity] = "";

std::FILE* g_report = nullptr;

void write_converted(const std::string& text) {
    if (!g_report) {
        return;
    }
    for (char c : text) {
        if (c == '\n') {
            std::fputc('\r', g_report);
        }
        std::fputc(c, g_report);
    }
}

bool is_yes(char c) {
    return c == 'y' || c == 'Y';
}

}  // namespace

void use_style(const FrameStyle& style) {
    g_style = style;
    if (g_style.description_size > kDescriptionCapacity) {
        g_style.description_size = kDescriptionCapacity;
    }
}

const FrameStyle& style() {
    return g_style;
}

const char* project_description() {
    return g_description;
}

void read_description_line() {
    print_text(g_style.description_prompt);
    read_line_into(g_description, g_style.description_size);
    discard_pending();
}

char read_answer(const char* prompt) {
    print_text(prompt);
    discard_pending();
    const char c = read_char();
    discard_pending();
    return c;
}

bool ask_data_correct() {
    return ask_data_correct(g_style.confirm);
}

bool ask_data_correct(ConfirmStyle style) {
    switch (style) {
    case ConfirmStyle::YesNo:
        for (;;) {
            const char c = read_answer("Is data correct?(y/n) ");
            if (is_yes(c)) {
                return true;
            }
            if (c == 'n' || c == 'N') {
                return false;
            }
        }
    case ConfirmStyle::YesOrNo:
        return is_yes(read_answer(" Is data correct? (y or n)?  "));
    case ConfirmStyle::Word: {
        print_text(" Is data correct? y/n ?  ");
        const std::string word = read_word();
        return !word.empty() && is_yes(word[0]);
    }
    }
    return false;
}

void fail(const std::string& message) {
    fail(g_style.error_exit, message);
}

void fail(ErrorExit exit, const std::string& message) {
    const char* text = "ERROR: %s\n\n\n\n\nPress Enter key to exit ... ";
    switch (exit) {
    case ErrorExit::None:
    case ErrorExit::Standard:
        break;
    case ErrorExit::Flush:
        text = "ERROR: %s\n\n\n\n\nPress 'Enter' key to exit the program... ";
        break;
    case ErrorExit::PlainEnglish:
        text = "%s\n\n\n\n\nPress 'Enter' key to exit the program ... ";
        break;
    case ErrorExit::PlainMetric:
        text = "%s\n\n\n\n\nPress 'Enter' key to exit the program... ";
        break;
    case ErrorExit::Warning:
        report::print("\n\n%s\n\n ", message.c_str());
        text = "%s\n\n\n\n\nPress 'Enter' key to exit the program... ";
        break;
    }
    print(text, message.c_str());
    discard_pending();
    char enter = 0;
    (void)try_read_char(enter);  // the end of input counts as the Enter key
    std::fflush(stdout);
    std::exit(0);
}

void error_exit(const std::string& message) {
    fail(ErrorExit::Standard, message);
}

void error_exit_flush(const std::string& message) {
    fail(ErrorExit::Flush, message);
}

void warning_exit(const std::string& message) {
    fail(ErrorExit::Warning, message);
}

namespace report {

void open() {
    if (g_report) {
        return;
    }
    g_report = std::fopen("result.out", "wb");
    if (!g_report) {
        std::fflush(stdout);
        std::fputs("\nERROR: \"result.out\" cannot be opened for writing.\n", stdout);
        std::fflush(stdout);
        std::exit(2);
    }
}

bool is_open() {
    return g_report != nullptr;
}

void print(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string s = vformat(fmt, args);
    va_end(args);
    write_converted(s);
}

void text(const std::string& t) {
    write_converted(t);
}

void lines(const char* const* items, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        write_converted(items[i]);
    }
}

int close() {
    if (!g_report) {
        return 0;
    }
    const int rc = std::fclose(g_report);
    g_report = nullptr;
    return rc;
}

}  // namespace report

int truncate_to_int(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT_MAX;
    }
    if (value <= -2147483648.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

StationParts station_split(double station) {
    StationParts parts;
    parts.hundreds = truncate_to_int(station / 100.0);
    parts.remainder = station - parts.hundreds * 100.0;
    if (parts.remainder > 99.995) {
        if (parts.hundreds < INT_MAX) {
            parts.hundreds = parts.hundreds + 1;
        }
        parts.remainder = 0.0;
    }
    return parts;
}

int station_hundreds[kStationSlots];
double station_remainder[kStationSlots];

void split_station(std::size_t slot, double station) {
    if (slot >= kStationSlots) {
        return;
    }
    const StationParts parts = station_split(station);
    station_hundreds[slot] = parts.hundreds;
    station_remainder[slot] = parts.remainder;
}

double station_part(double station, int which) {
    const StationParts parts = station_split(station);
    if (which == 1) {
        return parts.hundreds;
    }
    return parts.remainder;
}

double max_double(double a, double b) {
    return a > b ? a : b;
}

double min_double(double a, double b) {
    return a < b ? a : b;
}

double min3_double(double a, double b, double c) {
    return min_double(min_double(a, b), c);
}

double max3_double(double a, double b, double c) {
    return max_double(max_double(a, b), c);
}

}  // namespace console
