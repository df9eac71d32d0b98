#include "frame.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "report_place.h"

namespace console {
namespace {

FrameStyle g_style = {"Project Descriptions: ", 80, ConfirmStyle::YesNo, ErrorExit::Standard};

// Large enough for every program's field; the style's size limits what is kept.
constexpr std::size_t kDescriptionCapacity = 128;
char g_description[kDescriptionCapacity] = "";

// Descriptors 0, 1 and 2 that are closed at start are opened on /dev/null, so
// that the report, opened later, can never take the place of the console.
void open_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        const int null_fd = open("/dev/null", O_RDWR);
        if (null_fd >= 0 && null_fd != fd) {
            dup2(null_fd, fd);
            close(null_fd);
        }
    }
}

// What every program needs before it asks anything, done once, on the first
// call of use_style.
void prepare_process() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    open_standard_descriptors();
    // A console reader that goes away must not kill the program before its
    // report is written: console writes then fail quietly.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit makes a report write fail, which is reported, instead
    // of ending the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    check_report_place();
}

bool is_yes(char c) {
    return c == 'y' || c == 'Y';
}

}  // namespace

void use_style(const FrameStyle& style) {
    prepare_process();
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
    // The report, as far as written, is in place before the wait, so a console
    // that goes away there loses nothing. One that cannot be put in place is
    // told before the exit text and ends the run with status 2 after the wait.
    const bool placed = close_report_and_tell();
    print(text, message.c_str());
    discard_pending();
    char enter = 0;
    (void)try_read_char(enter);  // the end of input counts as the Enter key
    std::fflush(stdout);
    std::exit(placed ? 0 : 2);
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
