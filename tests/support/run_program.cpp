#include "run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace suite_test {

namespace {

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

}  // namespace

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
    std::string root = base && *base ? base : "/tmp";
    std::string pattern = root + "/suite-run-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    }
    return buf.data();
}

std::string RunResult::ended_how() const {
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
        dup2(out_pipe[1], STDERR_FILENO);
        close(in_pipe[0]);
        close(in_pipe[1]);
        close(out_pipe[0]);
        close(out_pipe[1]);
        if (chdir(result.folder.c_str()) != 0) {
            _exit(126);
        }
#if !defined(__SANITIZE_ADDRESS__)
        if (options.memory_limit > 0) {
            const rlimit limit{options.memory_limit, options.memory_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
#endif
        // The program starts as a shell would leave it: SIGPIPE at its default.
        signal(SIGPIPE, SIG_DFL);
        for (int fd : options.closed_descriptors) {
            close(fd);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);

    // Feed the script from a thread so a program that stops reading early
    // cannot block the collection of its output.
    std::thread feeder([fd = in_pipe[1], &input, &options]() {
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
        close(fd);
    });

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
        if (ready <= 0) {
            continue;
        }
        std::size_t want = sizeof buf;
        if (options.console_limit - result.console.size() < want) {
            want = options.console_limit - result.console.size();
        }
        const ssize_t n = read(out_pipe[0], buf, want);
        if (n <= 0) {
            break;
        }
        result.console.append(buf, static_cast<std::size_t>(n));
        reading = result.console.size() < options.console_limit;
    }
    close(out_pipe[0]);

    // The console is closed (or the program closed it): wait for the end,
    // within the same time limit.
    int wstatus = 0;
    rusage usage{};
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
    feeder.join();
    result.max_rss_kb = usage.ru_maxrss;
    if (!result.timed_out && WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    }
    if (!result.timed_out && WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    if (result.timed_out) {
        const std::size_t tail = result.console.size() < 400 ? result.console.size() : 400;
        ADD_FAILURE() << program << " did not end within " << options.seconds
                      << " s and was killed (no exit status). The end of its console:\n"
                      << result.console.substr(result.console.size() - tail);
    }
    const std::string report_path = result.folder + "/result.out";
    struct stat report_stat;
    result.report_present = stat(report_path.c_str(), &report_stat) == 0;
    // Only a plain file is read back (a link to /dev/full would never end).
    if (result.report_present && S_ISREG(report_stat.st_mode)) {
        result.report_bytes = read_file(report_path);
    }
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
    for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < lines.size(); ++i) {
        if (lines[i] == line) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace suite_test
