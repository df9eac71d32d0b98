// Runs a console program of the suite the way a user would, with its standard
// input fed from a script, in a scratch folder of its own, and collects what it
// printed, the exit status and the report it left behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace suite_test {

struct RunResult {
    std::string program;             // the program's path
    std::string console;             // everything written to standard output
    int status = -1;                 // exit status, or -1 when the program did not exit normally
    bool timed_out = false;          // killed after the time limit (the run also fails the test)
    int signal = 0;                  // the signal that ended the program, if one did
    long max_rss_kb = 0;             // the program's largest resident size
    std::string folder;              // the folder the program ran in
    bool report_present = false;     // "result.out" existed when the program ended
    std::string report_bytes;        // its content then (a plain file's only)
    std::vector<std::string> files;  // the names in the folder when the program ended, sorted
    bool cue_reached = false;        // the cue of RunOptions came and was acted on

    bool has_report() const;
    std::string report() const;                      // "result.out" as bytes
    std::vector<std::string> report_lines() const;   // split at CR LF; a stray LF stays in a line
    std::vector<std::string> console_lines() const;  // split at LF
    // How the run ended, in words: "exit status 2", "killed by signal 13
    // (Broken pipe)", "killed after 20 s, still running".
    std::string ended_how() const;
};

// How a program is run beyond its input.
struct RunOptions {
    std::string folder;  // where it runs; empty: a fresh scratch folder, removed afterwards
    int seconds = 20;    // time limit, after which it is killed
    // Descriptors among 0, 1 and 2 that the program finds closed when it starts.
    std::vector<int> closed_descriptors;
    // The console is read up to this many bytes, then its pipe is closed, as
    // `| head -c N` does.
    std::size_t console_limit = static_cast<std::size_t>(-1);
    // This many copies of `filler` are fed at byte `filler_at` of the input (a
    // long line, without keeping it in memory).
    std::size_t filler_bytes = 0;
    char filler = 'x';
    std::size_t filler_at = 0;
    // Address-space limit of the program in bytes; 0 for none. AddressSanitizer
    // needs a huge address space, so the limit is left out in such a build (the
    // resident size, max_rss_kb, still shows what the program used).
    std::size_t memory_limit = 0;
    // File-size limit of the program in bytes (as `ulimit -f`, which counts
    // KiB); 0 for none.
    std::size_t file_size_limit = 0;
    // When the test runs as root, the program runs as the unprivileged user
    // and group kUnprivilegedId, so that folder permissions hold for it. It is
    // started from a copy reached through a descriptor, so neither the build
    // tree nor the folder it runs in need be reachable by that user.
    bool unprivileged = false;
    // The folder is removed once the program has entered it, before the
    // program starts: it runs in a working folder that was deleted. The
    // folder must be empty.
    bool remove_folder_at_start = false;
    // Something done when the program has printed `cue.prompt` for the
    // `cue.occurrence`-th time and waits for its answer. While a cue is set,
    // standard input stays open after `input` until the cue: `cue.action`
    // runs, `cue.signal` is sent to the program, and `cue.input` is fed, after
    // which standard input is closed (only once the program has ended when a
    // signal was sent).
    struct Cue {
        std::string prompt;
        int occurrence = 1;
        std::function<void()> action;
        int signal = 0;
        std::string input;
    } cue;
};

// The user and group id of RunOptions::unprivileged.
constexpr unsigned kUnprivilegedId = 65534;

// True when the tests run as root, so that folder permissions do not hold for
// a program run as the same user.
bool running_as_root();

// A fresh scratch folder under the build tree's temporary area.
std::string make_scratch_folder();

// Runs `program` in `folder` with `input` on its standard input; the program is
// killed after `seconds`. When no folder is given, the program runs in a fresh
// scratch folder that is removed again once its report has been read. A program
// that had to be killed for time fails the running test with a message that
// says so (and shows the end of its console).
RunResult run_program(const std::string& program, const std::string& input,
                      const std::string& folder = "", int seconds = 20);
RunResult run_program(const std::string& program, const std::string& input,
                      const RunOptions& options);

// Writes a file (for example an earlier "result.out") into a folder.
void write_file(const std::string& path, const std::string& content);
std::string read_file(const std::string& path);

// The lines joined with CR LF after each, as a report holds them.
std::string join_crlf(const std::vector<std::string>& lines);

// How often `part` stands in `text`, counting occurrences that do not overlap.
int count_of(const std::string& text, const std::string& part);

// Index of the first line equal to `line` at or after `from`, or -1.
int find_line(const std::vector<std::string>& lines, const std::string& line, int from = 0);

}  // namespace suite_test
