// The display on a real X server, where the window system does what Qt's offscreen platform
// cannot: it destroys a window from outside, and it tells whether a window is on the screen.
// Each test starts an Xvfb of its own (on a display number the server picks) and a host process
// (featplot_display_host) with the Qt display on it, and watches through a connection of its
// own. Without Xvfb, or when the server or the host's display does not start, the test is
// skipped, saying why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Generous, for a loaded machine; nothing waits this long when all goes well.
constexpr std::chrono::seconds kDeadline{60};
constexpr std::chrono::milliseconds kPoll{10};
constexpr const char* kDialog = "Host Dialog";  // the host's dialog caption

int ms_left(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads from fd into out until done(out), the end of the input or the deadline; answers done.
bool read_until(int fd, std::string* out, const std::function<bool(const std::string&)>& done,
                Clock::time_point end) {
    while (!done(*out)) {
        pollfd in{fd, POLLIN, 0};
        if (poll(&in, 1, ms_left(end)) <= 0) return false;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return done(*out);
        out->append(buffer, static_cast<size_t>(n));
    }
    return true;
}

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    folders += ":/usr/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t colon = folders.find(':', start);
        const std::string folder =
            folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return "";
}

// A process of the test's with its standard input, and its output and error as one stream.
struct Child {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
    std::string said;
};

Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& settings) {
    Child child;
    int in[2], out[2];
    if (pipe(in) != 0) return child;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return child;
    }
    child.pid = fork();
    if (child.pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        for (const std::string& s : settings) putenv(strdup(s.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(strdup(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    child.in = in[1];
    child.out = out[0];
    return child;
}

// Waits for the child to end (killed at the deadline); answers its wait status, -1 when killed.
int finish(Child& child, Clock::time_point end) {
    if (child.in >= 0) close(child.in);
    child.in = -1;
    int status = -1;
    if (child.pid > 0) {
        read_until(
            child.out, &child.said, [](const std::string&) { return false; }, end);
        while (waitpid(child.pid, &status, WNOHANG) == 0) {
            if (Clock::now() >= end) {
                kill(child.pid, SIGKILL);
                waitpid(child.pid, nullptr, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(kPoll);
        }
        child.pid = -1;
    }
    if (child.out >= 0) close(child.out);
    child.out = -1;
    return status;
}

class XServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = find_program("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "no Xvfb on this machine";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        server_ = fork();
        if (server_ == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp",
                  "-screen", "0", "800x600x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        const bool started = read_until(
            ready[0], &number,
            [](const std::string& s) { return s.find('\n') != std::string::npos; },
            Clock::now() + kDeadline);
        close(ready[0]);
        if (!started) GTEST_SKIP() << "Xvfb did not start";
        display_ = ":" + number.substr(0, number.find('\n'));
        connection_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            GTEST_SKIP() << "no connection to Xvfb on " << display_;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }

    void TearDown() override {
        if (host_.pid > 0) {
            kill(host_.pid, SIGKILL);
            finish(host_, Clock::now() + kDeadline);
        }
        if (connection_ != nullptr) xcb_disconnect(connection_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    // The host on this server with the Qt display, as a person's session would start it. In a
    // sanitizer build, strndup is not checked as a whole string there: the X keyboard library
    // that Qt's X11 platform loads hands it a buffer with a length and no terminator.
    void start_host(const std::vector<std::string>& args) {
        std::vector<std::string> all{FEATPLOT_DISPLAY_HOST};
        all.insert(all.end(), args.begin(), args.end());
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string checks =
            (asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : std::string()) +
            "strict_string_checks=0";
        host_ = spawn(all, {"DISPLAY=" + display_, "FEATPLOT_DISPLAY=qt", "QT_QPA_PLATFORM=xcb",
                            "ASAN_OPTIONS=" + checks});
        ASSERT_GT(host_.pid, 0);
    }

    // The host's dialog once it is on the screen; skips when the host has no display.
    void wait_for_dialog(xcb_window_t* dialog) {
        *dialog = 0;
        const Clock::time_point end = Clock::now() + kDeadline;
        while (Clock::now() < end) {
            *dialog = shown_window(kDialog);
            if (*dialog != 0) return;
            pollfd out{host_.out, POLLIN, 0};
            bool ended = false;
            if (poll(&out, 1, 0) > 0) {
                char buffer[512];
                const ssize_t n = read(host_.out, buffer, sizeof buffer);
                if (n > 0) host_.said.append(buffer, static_cast<size_t>(n));
                ended = n <= 0;
            }
            const std::string::size_type none = host_.said.find("featplot: no display");
            if (none != std::string::npos) {
                GTEST_SKIP() << host_.said.substr(none, host_.said.find('\n', none) - none);
            }
            if (ended) break;
            std::this_thread::sleep_for(kPoll);
        }
        ADD_FAILURE() << "the dialog never showed; the host said: " << host_.said;
    }

    // The top-level window with the name that is viewable; 0 when there is none.
    xcb_window_t shown_window(const std::string& name) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (tree == nullptr) return 0;
        xcb_window_t found = 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && found == 0; ++i) {
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, children[i], XCB_ATOM_WM_NAME,
                                 XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                nullptr);
            if (property != nullptr) {
                const std::string text(
                    static_cast<const char*>(xcb_get_property_value(property)),
                    static_cast<size_t>(xcb_get_property_value_length(property)));
                if (text == name && map_state(children[i]) == XCB_MAP_STATE_VIEWABLE) {
                    found = children[i];
                }
                free(property);
            }
        }
        free(tree);
        return found;
    }

    // The window's map state; -1 when it is no window any more.
    int map_state(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        if (attributes == nullptr) return -1;
        const int state = attributes->map_state;
        free(attributes);
        return state;
    }

    std::string display_;
    pid_t server_ = -1;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    Child host_;
};

// A tool of the person's destroys the modal dialog's window: the run ends as cancelled, and
// the host goes on (here it ends, with the run's result).
TEST_F(XServer, AModalDialogsWindowDestroyedFromOutsideEndsItsRun) {
    start_host({});
    xcb_window_t dialog = 0;
    wait_for_dialog(&dialog);
    if (IsSkipped() || dialog == 0) return;
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_destroy_window_checked(connection_, dialog));
    EXPECT_EQ(error, nullptr);
    free(error);
    const int status = finish(host_, Clock::now() + kDeadline);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << host_.said;
    EXPECT_NE(host_.said.find("featplot display: the window system destroyed the window of modal "
                              "dialog 950; it ends as cancelled\n"),
              std::string::npos)
        << host_.said;
    EXPECT_NE(host_.said.find("result 2\n"), std::string::npos) << host_.said;
    // Nothing else about the window that went: no error of the X connection.
    EXPECT_EQ(host_.said.find("XCB error"), std::string::npos) << host_.said;
}

// The layer destroys a modeless window, and the host then takes no event for a while: the
// window has left the screen all the same.
TEST_F(XServer, AWindowTheLayerDestroysLeavesTheScreenWithoutTheHostsEvents) {
    start_host({"modeless"});
    xcb_window_t dialog = 0;
    wait_for_dialog(&dialog);
    if (IsSkipped() || dialog == 0) return;
    ASSERT_EQ(write(host_.in, "destroy\n", 8), 8);
    ASSERT_TRUE(read_until(
        host_.out, &host_.said,
        [](const std::string& s) { return s.find("destroyed\n") != std::string::npos; },
        Clock::now() + kDeadline))
        << host_.said;
    EXPECT_NE(map_state(dialog), XCB_MAP_STATE_VIEWABLE);
    const int status = finish(host_, Clock::now() + kDeadline);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << host_.said;
}

}  // namespace
