// Test side of featplot_probe: a client process that has libfeatplot.so loaded and
// answers commands, one line each.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

#include "testing/scratch_folder.h"

namespace featplot_test {

// A mailbox name of its own for each test, so that runs never share one.
std::string fresh_mailbox_name();

// The whole content of a file; empty when it cannot be read.
std::string read_text(const std::string& path);
// Whether anything (a link too, even a dangling one) stands at the path.
bool exists(const std::string& path);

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
