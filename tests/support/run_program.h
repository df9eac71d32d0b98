// Runs a console program of the suite the way a user would, with its standard
// input fed from a script, in a scratch folder of its own, and collects what it
// printed, the exit status and the report it left behind.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace suite_test {

struct RunResult {
    std::string program;          // the program's path
    std::string console;          // everything written to standard output
    int status = -1;              // exit status, or -1 when the program did not exit normally
    bool timed_out = false;       // killed after the time limit (the run also fails the test)
    int signal = 0;               // the signal that ended the program, if one did
    long max_rss_kb = 0;          // the program's largest resident size
    std::string folder;           // the folder the program ran in
    bool report_present = false;  // "result.out" existed when the program ended
    std::string report_bytes;     // its content then (a plain file's only)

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
};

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
