/*
 * Runs one program in a child process, with its stdin fed from a pipe and its stdout and stderr
 * merged into a second pipe. The child runs in a given folder or in a fresh scratch folder, under
 * optional resource limits, and as the unprivileged user when the test runs as root. A feeder
 * thread writes the input, with optional filler, while the parent collects console output up to a
 * size limit and a deadline. A cue can fire when a prompt has appeared enough times: it runs an
 * action, sends a signal and writes more input. After the child ends or is killed, its status,
 * peak memory, the folder's result.out and its file list go into RunResult. The rest are small
 * file and text helpers.
 */
#include "run_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace suite_test {

namespace {

// Leaves no empty piece after a final separator: "a\r\nb\r\n" gives {"a", "b"}, while "a\r\n\r\nb"
// gives {"a", "", "b"}, and empty text gives {}.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(sep, start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + sep.size();
    }
    return lines;
}

// The names come back sorted, so comparisons do not depend on directory order; a folder that
// cannot be opened gives an empty list.
std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Copies of the programs that the unprivileged user may run, one per program,
// each kept open for the rest of the test and removed at its end.
class UnprivilegedCopies {
public:
    ~UnprivilegedCopies() {
        for (const auto& copy : copies_) {
            close(copy.second.fd);
            std::filesystem::remove_all(copy.second.folder);
        }
    }

    // A descriptor of a copy of `program` that every user may execute.
    int descriptor(const std::string& program) {
        // Copies are kept by the program's path string, so each program is copied once per test
        // process.
        auto it = copies_.find(program);
        if (it != copies_.end()) {
            return it->second.fd;
        }
        Copy copy;
        copy.folder = make_scratch_folder();
        const std::string path =
            copy.folder + "/" + std::filesystem::path(program).filename().string();
        std::filesystem::copy_file(program, path);
        if (chmod(path.c_str(), 0755) != 0) {
            throw std::runtime_error("chmod failed on " + path);
        }
        // The copy is later started through this descriptor with fexecve, not by its path.
        copy.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (copy.fd < 0) {
            throw std::runtime_error("cannot open " + path);
        }
        return copies_.emplace(program, copy).first->second.fd;
    }

private:
    struct Copy {
        std::string folder;
        int fd = -1;
    };
    std::map<std::string, Copy> copies_;
};

// Created on first use and destroyed at process exit, which closes and removes every copy.
UnprivilegedCopies& unprivileged_copies() {
    static UnprivilegedCopies copies;
    return copies;
}

}  // namespace

bool running_as_root() {
    return geteuid() == 0;
}

bool RunResult::has_report() const {
    return report_present;
}

std::string RunResult::report() const {
    return report_bytes;
}

std::vector<std::string> RunResult::report_lines() const {
    return split(report(), "\r\n");
}

std::vector<std::string> RunResult::console_lines() const {
    return split(console, "\n");
}

std::string make_scratch_folder() {
    const char* base = std::getenv("SUITE_TEST_TMP");
    // Uses SUITE_TEST_TMP when it is set and non-empty, and /tmp otherwise.
    std::string root = base && *base ? base : "/tmp";
    std::string pattern = root + "/suite-run-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    }
    return buf.data();
}

std::string RunResult::ended_how() const {
    // This is checked first, because status and signal keep their defaults when the run timed out.
    if (timed_out) {
        return "killed after the time limit, still running";
    }
    if (signal != 0) {
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "exit status " + std::to_string(status);
}

RunResult run_program(const std::string& program, const std::string& input,
                      const std::string& folder, int seconds) {
    RunOptions options;
    options.folder = folder;
    options.seconds = seconds;
    return run_program(program, input, options);
}

RunResult run_program(const std::string& program, const std::string& input,
                      const RunOptions& options) {
    RunResult result;
    result.program = program;
    result.folder = options.folder.empty() ? make_scratch_folder() : options.folder;

    // Asking for an unprivileged run has effect only under root; otherwise the program runs as the
    // current user.
    const bool switch_user = options.unprivileged && running_as_root();
    // The copy is made before fork, so the child does no allocation or file copying that could
    // throw.
    const int copy_fd = switch_user ? unprivileged_copies().descriptor(program) : -1;

    int in_pipe[2];
    int out_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        dup2(in_pipe[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        // Both streams share one pipe, so the console holds them interleaved in the order they
        // were written.
        dup2(out_pipe[1], STDERR_FILENO);
        // The child's copy of the input pipe's write end must go; while any write end stays open,
        // the program never sees end of input.
        close(in_pipe[0]);
        close(in_pipe[1]);
        close(out_pipe[0]);
        close(out_pipe[1]);
        // Exit 126 marks a failure in setup before exec, and 127 a failed exec.
        if (chdir(result.folder.c_str()) != 0) {
            _exit(126);
        }
        // rmdir succeeds only on an empty folder; the program then runs in a working folder that
        // no longer exists.
        if (options.remove_folder_at_start && rmdir(result.folder.c_str()) != 0) {
            _exit(126);
        }
#if !defined(__SANITIZE_ADDRESS__)
        // Skipped under the address sanitizer, which maps far more address space than such a limit
        // would allow.
        if (options.memory_limit > 0) {
            const rlimit limit{options.memory_limit, options.memory_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
#endif
        if (options.file_size_limit > 0) {
            const rlimit limit{options.file_size_limit, options.file_size_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The program starts as a shell would leave it: SIGPIPE at its default.
        signal(SIGPIPE, SIG_DFL);
        // These are closed after the dup2 calls, so closing 1 or 2 here leaves the program without
        // that console stream.
        for (int fd : options.closed_descriptors) {
            close(fd);
        }
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (switch_user) {
            // The order matters: once setuid has dropped root, setgroups and setgid would fail.
            if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 ||
                setuid(kUnprivilegedId) != 0) {
                _exit(126);
            }
            fexecve(copy_fd, argv, environ);
            _exit(127);
        }
        execv(program.c_str(), argv);
        _exit(127);
    }
    close(in_pipe[0]);
    // The parent must drop its copy of the output pipe's write end, or reading would never reach
    // end of file.
    close(out_pipe[1]);

    // Feed the script from a thread so a program that stops reading early
    // cannot block the collection of its output.
    std::thread feeder([fd = in_pipe[1], &input, &options]() {
        // Signal dispositions are process-wide, so the test process now ignores SIGPIPE, and a
        // write to a program that has stopped reading fails with EPIPE instead.
        signal(SIGPIPE, SIG_IGN);
        auto write_all = [fd](const char* data, std::size_t size) {
            std::size_t done = 0;
            while (done < size) {
                const ssize_t n = write(fd, data + done, size - done);
                if (n <= 0) {
                    return false;
                }
                done += static_cast<std::size_t>(n);
            }
            return true;
        };
        // Filler goes at filler_at, clamped to the input's length. With input "ab\ncd\n",
        // filler_at 3 and filler_bytes 100000, the writes are "ab\n", 65536 and then 34464 filler
        // bytes, and then "cd\n".
        const std::size_t split =
            options.filler_at < input.size() ? options.filler_at : input.size();
        bool open = write_all(input.data(), split);
        const std::string chunk(65536, options.filler);
        for (std::size_t left = options.filler_bytes; open && left > 0;) {
            const std::size_t n = left < chunk.size() ? left : chunk.size();
            open = write_all(chunk.data(), n);
            left -= n;
        }
        if (open) {
            write_all(input.data() + split, input.size() - split);
        }
        // With a cue, the write end stays open for the cue's input.
        if (options.cue.prompt.empty()) {
            close(fd);
        }
    });
    int input_fd = options.cue.prompt.empty() ? -1 : in_pipe[1];
    bool cue_pending = !options.cue.prompt.empty();

    // One deadline covers both reading the console and waiting for the end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    char buf[65536];
    bool reading = true;
    while (reading) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            break;
        }
        const int wait_ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
        pollfd pfd{out_pipe[0], POLLIN, 0};
        const int ready = poll(&pfd, 1, wait_ms);
        // On a timeout or an interrupted poll, the loop goes back to recheck the deadline.
        if (ready <= 0) {
            continue;
        }
        std::size_t want = sizeof buf;
        // Caps each read so the console never grows past console_limit; a limit of 0 makes the
        // read return 0 and ends reading at once.
        if (options.console_limit - result.console.size() < want) {
            want = options.console_limit - result.console.size();
        }
        const ssize_t n = read(out_pipe[0], buf, want);
        if (n <= 0) {
            break;
        }
        result.console.append(buf, static_cast<std::size_t>(n));
        // Once the limit is hit, reading stops; when the read end is closed below, the program's
        // next write meets SIGPIPE at its default.
        reading = result.console.size() < options.console_limit;
        // The whole console is counted again after each read, so a prompt split across two reads
        // is still found.
        if (cue_pending && count_of(result.console, options.cue.prompt) >= options.cue.occurrence) {
            cue_pending = false;
            result.cue_reached = true;
            // The feeder is joined first, so the cue input follows all scripted input and nothing
            // writes to the pipe at the same time.
            feeder.join();
            if (options.cue.action) {
                options.cue.action();
            }
            if (options.cue.signal != 0) {
                kill(pid, options.cue.signal);
            }
            std::size_t done = 0;
            while (done < options.cue.input.size()) {
                const ssize_t w = write(input_fd, options.cue.input.data() + done,
                                        options.cue.input.size() - done);
                if (w <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(w);
            }
            // When a signal was sent, the input stays open until the program has ended.
            if (options.cue.signal == 0) {
                close(input_fd);
                input_fd = -1;
            }
        }
    }
    close(out_pipe[0]);

    // The console is closed (or the program closed it): wait for the end,
    // within the same time limit.
    int wstatus = 0;
    rusage usage{};
    // Polls every 5 ms until the shared deadline, then kills the child with SIGKILL and waits
    // without WNOHANG so no zombie is left.
    for (;;) {
        const pid_t done = wait4(pid, &wstatus, WNOHANG, &usage);
        if (done == pid) {
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            wait4(pid, &wstatus, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (feeder.joinable()) {
        // This join cannot hang on a dead child: with every read end of the input pipe closed, a
        // blocked write fails with EPIPE.
        feeder.join();
    }
    if (input_fd >= 0) {
        close(input_fd);
    }
    // On Linux, ru_maxrss is given in kilobytes.
    result.max_rss_kb = usage.ru_maxrss;
    if (!result.timed_out && WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    }
    if (!result.timed_out && WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    if (result.timed_out) {
        // Shows at most the last 400 bytes of the console.
        const std::size_t tail = result.console.size() < 400 ? result.console.size() : 400;
        ADD_FAILURE() << program << " did not end within " << options.seconds
                      << " s and was killed (no exit status). The end of its console:\n"
                      << result.console.substr(result.console.size() - tail);
    }
    const std::string report_path = result.folder + "/result.out";
    struct stat report_stat;
    // stat follows links, so the report counts as present when a link to any existing target is
    // there.
    result.report_present = stat(report_path.c_str(), &report_stat) == 0;
    // Only a plain file is read back (a link to /dev/full would never end).
    if (result.report_present && S_ISREG(report_stat.st_mode)) {
        result.report_bytes = read_file(report_path);
    }
    result.files = folder_names(result.folder);
    // Only a folder this call made itself is removed; a caller's folder is left with its files.
    if (options.folder.empty()) {
        std::filesystem::remove_all(result.folder);
    }
    return result;
}

void write_file(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string join_crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& line : lines) {
        s += line + "\r\n";
    }
    return s;
}

// Counts matches that do not overlap: "aa" occurs once in "aaa". An empty part gives 0 rather than
// looping forever.
int count_of(const std::string& text, const std::string& part) {
    if (part.empty()) {
        return 0;
    }
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++n;
    }
    return n;
}

int find_line(const std::vector<std::string>& lines, const std::string& line, int from) {
    // A negative start counts as 0; the answer is -1 when no line matches.
    for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < lines.size(); ++i) {
        if (lines[i] == line) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace suite_test
