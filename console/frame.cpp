#include "frame.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {
namespace {

FrameStyle g_style = {"Project Descriptions: ", 80, ConfirmStyle::YesNo, ErrorExit::Standard};

// Large enough for every program's field; the style's size limits what is kept.
constexpr std::size_t kDescriptionCapacity = 128;
char g_description[kDescriptionCapacity] = "";

std::FILE* g_report = nullptr;
constexpr const char* kReportName = "result.out";

[[noreturn]] void report_failure(const char* what, int error) {
    std::fflush(stdout);
    std::fprintf(stdout, "\nERROR: \"%s\" cannot be %s: %s\n", kReportName, what,
                 std::strerror(error));
    std::fflush(stdout);
    std::exit(2);
}

// A report write that fails (a full disk) ends the run at once: the report is
// the product, and a run that could not write it must not look like a success.
[[noreturn]] void report_write_failed(int error) {
    std::FILE* f = g_report;
    g_report = nullptr;
    (void)std::fclose(f);
    report_failure("written", error);
}

void write_report_bytes(const char* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    errno = 0;
    if (fwrite_unlocked(data, 1, size, g_report) != size || ferror_unlocked(g_report)) {
        report_write_failed(errno != 0 ? errno : EIO);
    }
}

// Writes text into the report with every line end as CR LF.
void write_converted(const char* text, std::size_t size) {
    if (!g_report) {
        return;
    }
    const char* p = text;
    const char* const end = text + size;
    while (p < end) {
        const char* line_end =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!line_end) {
            write_report_bytes(p, static_cast<std::size_t>(end - p));
            return;
        }
        write_report_bytes(p, static_cast<std::size_t>(line_end - p));
        write_report_bytes("\r\n", 2);
        p = line_end + 1;
    }
}

void write_converted(const std::string& text) {
    write_converted(text.data(), text.size());
}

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

// Finds out at start, before the first question, whether the report can be
// written, so that nothing typed is lost to a report that cannot be opened.
// The file is neither created nor truncated: an existing one is opened for
// writing and closed again, a missing one needs a folder that takes new files.
void check_report_writable() {
    const int fd = open(kReportName, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return;
    }
    int error = errno;
    if (error == ENXIO) {
        return;  // a pipe without a reader yet: the open at the end will wait for one
    }
    if (error == ENOENT) {
        // The file is made in the working folder or, for a link that points
        // nowhere yet, in the folder the link names.
        std::string folder = ".";
        char target[4096];
        const ssize_t n = readlink(kReportName, target, sizeof target - 1);
        if (n > 0) {
            const std::string link(target, static_cast<std::size_t>(n));
            const std::size_t slash = link.rfind('/');
            if (slash != std::string::npos) {
                folder = slash == 0 ? "/" : link.substr(0, slash);
            }
        }
        if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) {
            return;
        }
        error = errno;
    }
    report_failure("opened for writing", error);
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
    check_report_writable();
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
    print(text, message.c_str());
    discard_pending();
    char enter = 0;
    (void)try_read_char(enter);  // the end of input counts as the Enter key
    std::fflush(stdout);
    report::close();  // as far as written; a report that cannot be written ends with status 2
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
    g_report = std::fopen(kReportName, "wb");
    if (!g_report) {
        report_failure("opened for writing", errno);
    }
    static char buffer[64 * 1024];
    std::setvbuf(g_report, buffer, _IOFBF, sizeof buffer);
}

bool is_open() {
    return g_report != nullptr;
}

void print(const char* fmt, ...) {
    static std::string text;
    text.clear();
    va_list args;
    va_start(args, fmt);
    vformat_to(text, fmt, args);
    va_end(args);
    write_converted(text);
}

void text(const std::string& t) {
    write_converted(t);
}

void lines(const char* const* items, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        write_converted(items[i], std::strlen(items[i]));
    }
}

int close() {
    if (!g_report) {
        return 0;
    }
    std::FILE* f = g_report;
    g_report = nullptr;
    errno = 0;
    const bool failed_before = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || failed_before) {
        report_failure("written", errno != 0 ? errno : EIO);
    }
    return 0;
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
