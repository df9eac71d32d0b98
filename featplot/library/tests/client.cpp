#include "client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace featplot_test {

namespace {

// Each test process keeps its mailboxes in a runtime directory of its own, which the probes
// it starts inherit and which goes when it ends, so that no test touches the user's own
// folders; a test that needs another place gives its probes their own settings.
struct OwnRuntimeDir {
    ScratchFolder folder{"run"};
    OwnRuntimeDir() { setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1); }
};
const OwnRuntimeDir g_ownRuntimeDir;

// The probe and the libraries it loads, copied into a folder that every user can enter and
// read, for probes that run as another user: the build may sit in a folder that only its owner
// can enter (a clone in a private folder). The copies find each other through
// LD_LIBRARY_PATH, which the loader searches before the build's own run path.
struct ReachableCopy {
    std::string folder;
    std::string probe;
    std::string library;
};

void copy_reachable(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(to, std::filesystem::perms(0755));
}

const ReachableCopy& reachable_copy() {
    static const ScratchFolder folder("probe", 0755);
    static const ReachableCopy copy = [] {
        ReachableCopy c;
        c.folder = folder.path();
        const std::filesystem::path library = FEATPLOT_LIBRARY;
        c.probe = c.folder + "/featplot_probe";
        c.library = c.folder + "/" + library.filename().string();
        copy_reachable(FEATPLOT_PROBE, c.probe);
        copy_reachable(library, c.library);
        copy_reachable(library.parent_path() / "libfeatplot_host.so",
                       c.folder + "/libfeatplot_host.so");
        return c;
    }();
    return copy;
}

}  // namespace

std::string fresh_mailbox_name() {
    static std::atomic<int> counter{0};
    return "/featplot-test." + std::to_string(getpid()) + "." + std::to_string(counter++) + "." +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

Client::Client(const std::string& mailbox, const std::map<std::string, std::string>& env)
    : Client(mailbox, env, Options{}) {}

Client::Client(const std::string& mailbox, const std::map<std::string, std::string>& env,
               const Options& options) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // The test's environment without its FEATPLOT_ settings; `env` and what follows from the
    // options replace a variable of the same name.
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const std::size_t eq = v.find('=');
        if (eq != std::string::npos && v.rfind("FEATPLOT_", 0) != 0) {
            variables[v.substr(0, eq)] = v.substr(eq + 1);
        }
    }
    if (!mailbox.empty()) {
        variables["FEATPLOT_MAILBOX"] = mailbox;
    }
    std::string probe = FEATPLOT_PROBE;
    std::string lib = FEATPLOT_LIBRARY;
    if (options.uid != 0) {
        const ReachableCopy& copy = reachable_copy();
        probe = copy.probe;
        lib = copy.library;
        variables["LD_LIBRARY_PATH"] = copy.folder;
    }
    for (const auto& [k, v] : env) {
        variables[k] = v;
    }
    std::vector<std::string> vars;
    for (const auto& [k, v] : variables) vars.push_back(k + "=" + v);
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
