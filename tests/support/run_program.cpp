#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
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

RunResult run_program(const std::string& program, const std::string& input,
                      const std::string& folder, int seconds) {
    RunResult result;
    result.folder = folder.empty() ? make_scratch_folder() : folder;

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
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);

    // Feed the script from a thread so a program that stops reading early
    // cannot block the collection of its output.
    std::thread feeder([fd = in_pipe[1], &input]() {
        signal(SIGPIPE, SIG_IGN);
        std::size_t done = 0;
        while (done < input.size()) {
            const ssize_t n = write(fd, input.data() + done, input.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buf[65536];
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        const int wait_ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
        pollfd pfd{out_pipe[0], POLLIN, 0};
        const int ready = poll(&pfd, 1, wait_ms);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t n = read(out_pipe[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        result.console.append(buf, static_cast<std::size_t>(n));
    }
    close(out_pipe[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    feeder.join();
    if (!result.timed_out && WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    }
    const std::string report_path = result.folder + "/result.out";
    result.report_present = access(report_path.c_str(), F_OK) == 0;
    if (result.report_present) {
        result.report_bytes = read_file(report_path);
    }
    if (folder.empty()) {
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
