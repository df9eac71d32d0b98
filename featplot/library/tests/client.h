// Test side of featplot_probe: a client process that has libfeatplot.so loaded and
// answers commands, one line each.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace featplot_test {

// A mailbox name of its own for each test, so that runs never share one.
std::string fresh_mailbox_name();

// The whole content of a file; empty when it cannot be read.
std::string read_text(const std::string& path);
// Whether anything (a link too, even a dangling one) stands at the path.
bool exists(const std::string& path);

// A scratch folder of the test process's own, "featplot-KIND-XXXXXX" under TMPDIR (or /tmp),
// for files and mailboxes: removed with everything in it when the object goes (in the process
// that made it, not in a forked child). The process holds a lock on a file in it for as long as
// it lives, so that a folder left by a test process that was killed is removed by the next one
// that makes a scratch folder: killed tests leave no mailboxes behind.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& kind, unsigned mode = 0700);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int ownerFd_ = -1;
    pid_t owner_ = 0;
};

class Client {
public:
    // How a probe is started beyond its mailbox.
    struct Options {
        std::string stderrPath;  // its standard error goes to this file (default: the test's)
        // Run as this user and group (needs root); 0: as the test. Such a probe runs from copies
        // of the probe and the libraries in a folder every user can read.
        uid_t uid = 0;
        gid_t gid = 0;
    };

    // Starts a probe on the mailbox `mailbox` (empty: FEATPLOT_MAILBOX is not set) and
    // waits until it has the library loaded; `env` adds further settings.
    explicit Client(const std::string& mailbox, const std::map<std::string, std::string>& env = {});
    Client(const std::string& mailbox, const std::map<std::string, std::string>& env,
           const Options& options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    std::string ask(const std::string& command);  // send, then read the answer
    void send(const std::string& command);
    std::string read_answer(int seconds = 30);
    int quit();        // unloads the library; returns the exit status
    void kill_hard();  // SIGKILL, no unload

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

}  // namespace featplot_test
