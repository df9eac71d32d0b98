// Runs a console program of the suite the way a user would, with its standard
// input fed from a script, in a scratch folder of its own, and collects what it
// printed, the exit status and the report it left behind.
#pragma once

#include <string>
#include <vector>

namespace suite_test {

struct RunResult {
    std::string console;          // everything written to standard output
    int status = -1;              // exit status, or -1 when the program did not exit normally
    bool timed_out = false;       // killed after the time limit
    std::string folder;           // the folder the program ran in
    bool report_present = false;  // "result.out" existed when the program ended
    std::string report_bytes;     // its content then

    bool has_report() const;
    std::string report() const;                      // "result.out" as bytes
    std::vector<std::string> report_lines() const;   // split at CR LF; a stray LF stays in a line
    std::vector<std::string> console_lines() const;  // split at LF
};

// A fresh scratch folder under the build tree's temporary area.
std::string make_scratch_folder();

// Runs `program` in `folder` with `input` on its standard input; the program is
// killed after `seconds`. When no folder is given, the program runs in a fresh
// scratch folder that is removed again once its report has been read.
RunResult run_program(const std::string& program, const std::string& input,
                      const std::string& folder = "", int seconds = 20);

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
