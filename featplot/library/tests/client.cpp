#include "client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace featplot_test {

std::string fresh_mailbox_name() {
    static std::atomic<int> counter{0};
    return "/featplot-test." + std::to_string(getpid()) + "." + std::to_string(counter++) + "." +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
}

Client::Client(const std::string& mailbox, const std::map<std::string, std::string>& env)
    : Client(mailbox, env, Options{}) {}

Client::Client(const std::string& mailbox, const std::map<std::string, std::string>& env,
               const Options& options) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("FEATPLOT_", 0) != 0) {
            vars.push_back(v);
        }
    }
    if (!mailbox.empty()) {
        vars.push_back("FEATPLOT_MAILBOX=" + mailbox);
    }
    for (const auto& [k, v] : env) {
        vars.push_back(k + "=" + v);
    }
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (!options.stderrPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, options.stderrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0666);
    }
    std::string probe = FEATPLOT_PROBE;
    std::string lib = FEATPLOT_LIBRARY;
    std::vector<std::string> args;
    if (options.uid != 0) {
        // setpriv changes user and group and then runs the probe.
        args = {"/usr/bin/setpriv", "--reuid=" + std::to_string(options.uid),
                "--regid=" + std::to_string(options.gid), "--clear-groups"};
    }
    args.push_back(probe);
    args.push_back(lib);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        throw std::runtime_error("posix_spawn failed");
    }
    in_ = in[1];
    out_ = out[0];
    const std::string hello = read_answer();
    if (hello != "loaded") {
        throw std::runtime_error("probe did not load the library: " + hello);
    }
}

Client::~Client() {
    if (pid_ > 0) {
        quit();
    }
}

void Client::send(const std::string& command) {
    const std::string line = command + "\n";
    if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        throw std::runtime_error("write to probe failed");
    }
}

std::string Client::read_answer(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return "<timeout>";
        }
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) {
            return "<closed>";
        }
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

std::string Client::ask(const std::string& command) {
    send(command);
    return read_answer();
}

int Client::quit() {
    if (pid_ <= 0) {
        return -1;
    }
    close(in_);  // end of input: the probe unloads the library and exits
    in_ = -1;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        usleep(1000);
    }
    close(out_);
    out_ = -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Client::kill_hard() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(in_);
    close(out_);
    in_ = out_ = -1;
    pid_ = -1;
}

}  // namespace featplot_test
