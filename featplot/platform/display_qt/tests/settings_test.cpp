// FEATPLOT_DISPLAY and a display that cannot start, in a host process of their own: one line on
// standard error says why, and the process stays headless (its modal run without a script is
// cancelled at once, as always).
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace {

struct HostRun {
    std::string output;  // standard output and error
    int status = -1;
};

HostRun run_host(const std::string& environment) {
    // The host's environment: the test's, less everything that chooses a display, plus the
    // case's settings.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u FEATPLOT_DISPLAY " + environment +
        " '" FEATPLOT_DISPLAY_HOST "' 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

// n times "ü" in UTF-8.
std::string umlauts(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "\xC3\xBC";
    return text;
}

// An X display number that no server answers on.
constexpr const char* kNoServer = ":987";

TEST(DisplaySettings, ADisplayThatCannotStartIsSaidOnceAndTheProcessStaysHeadless) {
    struct Case {
        const char* name;
        std::string environment;
        const char* said;  // the line on standard error; null: none about the display
    };
    const std::string long_name_said =
        "featplot: no display, windows stay headless: cannot connect to the X display \":" +
        umlauts(238) + "\n";
    const Case cases[] = {
        {"no X server", std::string("FEATPLOT_DISPLAY=qt DISPLAY=") + kNoServer,
         "featplot: no display, windows stay headless: cannot connect to the X display "
         "\":987\"\n"},
        {"the default with a DISPLAY that answers not", std::string("DISPLAY=") + kNoServer,
         "featplot: no display, windows stay headless: cannot connect to the X display "
         "\":987\"\n"},
        // The reason is cut to the 511 bytes the layer's buffer holds, between two characters:
        // the 239th "ü" of the name would end one byte past them.
        {"a display name of UTF-8 longer than the reason's room",
         std::string("FEATPLOT_DISPLAY=qt DISPLAY=':") + umlauts(300) + "'",
         long_name_said.c_str()},
        {"no screen at all", "FEATPLOT_DISPLAY=qt",
         "featplot: no display, windows stay headless: neither DISPLAY nor WAYLAND_DISPLAY is "
         "set\n"},
        {"a platform Qt does not have", "FEATPLOT_DISPLAY=qt QT_QPA_PLATFORM=nosuch",
         "featplot: no display, windows stay headless: the Qt platform plugin libqnosuch.so is "
         "not installed\n"},
        {"a setting that is no choice", "FEATPLOT_DISPLAY=maybe",
         "featplot: FEATPLOT_DISPLAY \"maybe\" is neither \"qt\" nor \"none\"; no display, "
         "windows stay headless\n"},
        {"none", std::string("FEATPLOT_DISPLAY=none DISPLAY=") + kNoServer, nullptr},
        {"nothing set", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = run_host(c.environment);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("result 2\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("featplot host: modal dialog 950 had no script; ended with "
                                  "Cancel\n"),
                  std::string::npos)
            << run.output;
        const size_t first = run.output.find("featplot: ");
        if (c.said == nullptr) {
            // Headless as ever: no word of a display, and Qt not even loaded (the layer and
            // the host link none of it).
            EXPECT_EQ(first, std::string::npos) << run.output;
            EXPECT_NE(run.output.find("qt not loaded\n"), std::string::npos) << run.output;
            continue;
        }
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("featplot: ", first + 1), std::string::npos) << run.output;
    }
}

}  // namespace
