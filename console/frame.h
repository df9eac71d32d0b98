// The frame every console program runs in: the project description line, the
// confirmation question that closes each input group, the error exits, the
// report file "result.out", the station notation and the small numeric helpers.
//
// A program states once, in a `FrameStyle`, which description prompt and field
// size, which confirmation style and which error exit it uses, and hands it to
// `use_style` before its dialogue starts: first thing in `run`, before anything
// is printed. Its first call also makes the process safe to run, for every
// program alike:
//   - descriptors 0, 1 and 2 that are closed are opened on /dev/null, so the
//     report can never take the console's place;
//   - SIGPIPE is ignored: a console reader that goes away does not stop the
//     run before the report is written;
//   - SIGXFSZ is ignored: a file-size limit makes a report write fail, which
//     is reported like any other;
//   - the report's place is checked, without opening, creating or truncating
//     anything (see `report` below): a report that could not be put in place
//     at the end (a folder named "result.out", a "result.out" the user may not
//     write, one that is immutable or append-only, another user's in a sticky
//     folder, a folder that takes no new files, is append-only or was deleted)
//     is told with the reason, and the run ends with status 2 before the first
//     question.
// Every write into the report and its close are checked: a report that cannot
// be written (a full disk, a file-size limit) or put in place is reported with
// the reason and ends the run with status 2; an earlier "result.out" then
// stays as it was.
#pragma once

#include <cstddef>
#include <string>

#include "format.h"
#include "input.h"

namespace console {

enum class ConfirmStyle {
    YesNo,    // "Is data correct?(y/n) ": n repeats the group, other answers the question
    YesOrNo,  // " Is data correct? (y or n)?  ": anything but y repeats the group
    Word,     // " Is data correct? y/n ?  ": one word, its first character decides
};

enum class ErrorExit {
    None,          // the program has no check that can fail
    Standard,      // "ERROR: %s\n\n\n\n\nPress Enter key to exit ... "
    Flush,         // "ERROR: %s\n\n\n\n\nPress 'Enter' key to exit the program... "
    PlainEnglish,  // "%s\n\n\n\n\nPress 'Enter' key to exit the program ... "
    PlainMetric,   // "%s\n\n\n\n\nPress 'Enter' key to exit the program... "
    Warning,       // as PlainMetric, and the message is written into the report first
};

struct FrameStyle {
    const char* description_prompt;
    std::size_t description_size;  // line, line end and terminator
    ConfirmStyle confirm;
    ErrorExit error_exit;
};

// Chooses the program's description prompt and field, confirmation style and
// error exit, and on its first call prepares the process (above). Call before
// the dialogue.
void use_style(const FrameStyle& style);
const FrameStyle& style();

// The project description as typed last, line end included.
const char* project_description();

// Prints the description prompt, reads the line into the description field
// and discards pending input. A line longer than the field keeps what fits
// with its line end, only whole characters of a line of UTF-8 (utf8_cut.h).
void read_description_line();

// A one-character answer: prints the prompt, discards pending input, reads one
// character and discards the rest of its line.
char read_answer(const char* prompt);

// Asks the confirmation question in the program's style. True when the group
// is accepted (y or Y); false when it is to be asked again from its first
// prompt.
bool ask_data_correct();
bool ask_data_correct(ConfirmStyle style);

// Ends the program through the program's error exit: the report, when it is
// open, closed and put in place as far as written (before the wait, so a
// console that goes away there loses nothing), the exit text with the message
// on the console, pending input discarded, a wait for Enter (the end of input
// counts as Enter), exit status 0. A report that cannot be put in place is
// told before the exit text, and the status is then 2.
[[noreturn]] void fail(const std::string& message);
[[noreturn]] void fail(ErrorExit exit, const std::string& message);

// The named routines, for programs that call them directly.
[[noreturn]] void error_exit(const std::string& message);
[[noreturn]] void error_exit_flush(const std::string& message);
[[noreturn]] void warning_exit(const std::string& message);

// The report "result.out" in the working directory, written with CR LF line
// ends. It is opened once, and it appears whole at the close; until then an
// earlier "result.out" stays as it was. Normally `open` creates a new
// temporary file beside it, "result.out.tmp-" and six random letters or
// digits, exclusively (never through a link), as any new file is made there
// (the umask or the folder's default ACL applies); over an earlier regular
// "result.out" it takes that file's mode bits, group (where the user may set
// it), access ACL, extended attributes of the user namespace and, when root
// replaces another user's report, owner. `close` makes it durable and renames
// it over "result.out", replacing whatever stands there (a file, a link, a
// pipe) without writing through it. Where "result.out" is a regular file the
// user may write and no rename can work (a file bind-mounted there, another
// user's file in a sticky folder, a folder that takes no new files) or a new
// file could not carry its owner (another user's file), its group (one the
// user is not in) or one of its user attributes, as the start finds out, the
// report is kept in memory and `close` writes it into that file: truncated,
// written, made durable; the file keeps its inode and all that is set on it.
// A run that ends otherwise (input that ends, a failure, a hang-up, Ctrl-C, a
// signal from kill, a timer or a CPU limit) removes the temporary file and
// leaves the earlier report; a temporary file that cannot be removed (its
// folder made read-only meanwhile) is named on the console. Only a kill that
// cannot be caught (SIGKILL, a power cut) can leave one behind, which nothing
// reads and which may be deleted. A file that cannot be created, a write that
// fails and a report that cannot be closed, renamed or written in place are
// reported on the console with the reason ("cannot be opened for writing",
// "cannot be written", "cannot be replaced", "cannot be created" where nothing
// stood at the name; an append-only folder is named as the cause) and end the
// program with status 2.
namespace report {
void open();
bool is_open();
void print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void text(const std::string& text);                       // unchanged, line ends as CR LF
void lines(const char* const* lines, std::size_t count);  // banner lines, unchanged
// Closes the report and puts it in place; answers 0, as fclose does on
// success (a failure ends the program with status 2).
int close();
}  // namespace report

// Station notation: hundreds and remainder of a station typed with its plus
// sign dropped (5128.50 is 51+28.50).
struct StationParts {
    int hundreds;
    double remainder;
};
StationParts station_split(double station);

// The program's slot tables filled by split_station.
constexpr std::size_t kStationSlots = 16;
extern int station_hundreds[kStationSlots];
extern double station_remainder[kStationSlots];
void split_station(std::size_t slot, double station);

// T6's form of the split: the hundreds (as a double) when which is 1, else the
// remainder.
double station_part(double station, int which);

// Converts a real to an int by truncation toward zero. Values beyond the range
// of int are held at the nearest end of the range and not-a-number gives 0, so
// the conversion is always defined.
int truncate_to_int(double value);

double max_double(double a, double b);
double min_double(double a, double b);
double min3_double(double a, double b, double c);
double max3_double(double a, double b, double c);

}  // namespace console
