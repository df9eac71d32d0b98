#include "frame.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// The report is written to a temporary file in the working folder and renamed
// over "result.out" when it is closed, so that an earlier report stays whole
// until the new one is complete, and whatever stands at the name "result.out"
// (a link, a pipe) is replaced, never written through.
std::FILE* g_report = nullptr;
constexpr const char* kReportName = "result.out";
constexpr char kTemporaryPrefix[] = "result.out.tmp-";
constexpr std::size_t kTemporaryRandom = 6;

// The temporary file's name, kept where a signal handler can reach it, and
// whether the file exists under that name.
char g_temporary_name[sizeof kTemporaryPrefix + kTemporaryRandom];
volatile std::sig_atomic_t g_temporary_exists = 0;

// The signals that end the run from outside (the console closed, Ctrl-C,
// Ctrl-\, kill): the temporary file is removed before the run ends on them.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// Holds the ending signals back while the temporary file is made, renamed or
// removed, so that the file and the record of it always agree.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : kEndingSignals) {
            sigaddset(&set, sig);
        }
        sigprocmask(SIG_BLOCK, &set, &saved_);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t saved_;
};

extern "C" void remove_temporary_and_end(int sig) {
    if (g_temporary_exists) {
        unlink(g_temporary_name);
        g_temporary_exists = 0;
    }
    // Ends the run the way the signal would have, once the handler returns.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    raise(sig);
}

// An ending signal that the run was started to ignore stays ignored.
void remove_temporary_on_ending_signals() {
    for (int sig : kEndingSignals) {
        struct sigaction old_action;
        if (sigaction(sig, nullptr, &old_action) != 0 || old_action.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = remove_temporary_and_end;
        sigfillset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
}

void remove_temporary() {
    EndingSignalsHeld held;
    if (g_temporary_exists) {
        unlink(g_temporary_name);
        g_temporary_exists = 0;
    }
}

// A report that is not closed normally (input ended, a failure) is dropped:
// the earlier "result.out" stays, and no temporary file is left behind.
void discard_report() {
    if (g_report) {
        std::FILE* f = g_report;
        g_report = nullptr;
        (void)std::fclose(f);
    }
    remove_temporary();
}

extern "C" void discard_report_at_exit() {
    discard_report();
}

// Makes the temporary file: a new name in the working folder, created only if
// nothing stands there (never through a link), with the mode a new report
// always had (read-write as the umask allows, where mkostemp gives the owner
// alone). Answers its descriptor, or -1 with errno set.
int create_temporary() {
    std::memcpy(g_temporary_name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1);
    std::memset(g_temporary_name + sizeof kTemporaryPrefix - 1, 'X', kTemporaryRandom);
    g_temporary_name[sizeof g_temporary_name - 1] = '\0';
    const int fd = mkostemp(g_temporary_name, O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) {
        const int error = errno;
        ::close(fd);
        unlink(g_temporary_name);
        errno = error;
        return -1;
    }
    return fd;
}

void print_report_failure(const char* what, int error) {
    std::fflush(stdout);
    std::fprintf(stdout, "\nERROR: \"%s\" cannot be %s: %s\n", kReportName, what,
                 std::strerror(error));
    std::fflush(stdout);
}

[[noreturn]] void report_failure(const char* what, int error) {
    discard_report();
    print_report_failure(what, error);
    std::exit(2);
}

// A report write that fails (a full disk) ends the run at once: the report is
// the product, and a run that could not write it must not look like a success.
[[noreturn]] void report_write_failed(int error) {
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

// How closing the report went: what failed and why, or nothing.
struct ReportEnd {
    const char* failed = nullptr;  // "written" or "replaced"
    int error = 0;
};

// Finishes the report: writes out what is buffered, makes it durable, and
// renames it over "result.out". On a failure the temporary file is removed
// and an earlier "result.out" stays as it was.
ReportEnd put_report_in_place() {
    ReportEnd end;
    if (!g_report) {
        return end;
    }
    std::FILE* f = g_report;
    g_report = nullptr;
    errno = 0;
    const bool failed_before = std::ferror(f) != 0;
    // Written out and on disk before the rename, so that a power cut right
    // after it cannot leave an empty "result.out" (a file system that cannot
    // sync is no failure).
    if (std::fflush(f) != 0 || failed_before) {
        end = {"written", errno != 0 ? errno : EIO};
    } else if (fsync(fileno(f)) != 0 && errno != EINVAL && errno != ENOTSUP) {
        end = {"written", errno};
    }
    errno = 0;
    if (std::fclose(f) != 0 && !end.failed) {
        end = {"written", errno != 0 ? errno : EIO};
    }
    if (end.failed) {
        remove_temporary();
        return end;
    }
    EndingSignalsHeld held;
    if (std::rename(g_temporary_name, kReportName) != 0) {
        end = {"replaced", errno};
        unlink(g_temporary_name);
    }
    g_temporary_exists = 0;
    return end;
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

// Finds out at start, before the first question, whether the report can be put
// in place, so that nothing typed is lost to a report that cannot be written.
// Nothing is opened, created or truncated: the report is renamed into the
// working folder at the end, so the folder must take new files, and a folder
// named "result.out" cannot be replaced.
void check_report_replaceable() {
    struct stat st;
    if (lstat(kReportName, &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            report_failure("opened for writing", EISDIR);
        }
    } else if (errno != ENOENT) {
        report_failure("opened for writing", errno);
    }
    if (faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        report_failure("opened for writing", errno);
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
    check_report_replaceable();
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
    const ReportEnd end = put_report_in_place();
    if (end.failed) {
        print_report_failure(end.failed, end.error);
    }
    print(text, message.c_str());
    discard_pending();
    char enter = 0;
    (void)try_read_char(enter);  // the end of input counts as the Enter key
    std::fflush(stdout);
    std::exit(end.failed ? 2 : 0);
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
    static bool cleanup_registered = false;
    if (!cleanup_registered) {
        cleanup_registered = true;
        remove_temporary_on_ending_signals();
        std::atexit(discard_report_at_exit);
    }
    int fd = -1;
    int error = 0;
    {
        EndingSignalsHeld held;
        fd = create_temporary();
        error = errno;
        if (fd >= 0) {
            g_temporary_exists = 1;
        }
    }
    if (fd < 0) {
        report_failure("opened for writing", error);
    }
    g_report = fdopen(fd, "wb");
    if (!g_report) {
        error = errno;
        ::close(fd);
        report_failure("opened for writing", error);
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
    const ReportEnd end = put_report_in_place();
    if (end.failed) {
        print_report_failure(end.failed, end.error);
        std::exit(2);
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
