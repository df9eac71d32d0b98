// The Qt display's tests run on Qt's offscreen platform with the display asked for, whatever
// the environment they start in (a developer's DISPLAY, a CI machine with none). Message boxes
// also go to a log of the test's own, which the layer reads when it loads, and a sanitizer
// build's leak check leaves out the leaks of Qt's libraries named in qt_leaks.supp, which it
// reads when the process starts: so the process starts again once with both set.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("FEATPLOT_DISPLAY", "qt", 1);
    if (getenv("FEATPLOT_DISPLAY_TEST_FOLDER") == nullptr) {
        std::string folder = std::string(getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp") +
                             "/featplot-display-test.XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) return 2;
        setenv("FEATPLOT_DISPLAY_TEST_FOLDER", folder.c_str(), 1);
        setenv("FEATPLOT_MESSAGE_BOX_LOG", (folder + "/boxes.log").c_str(), 1);
        const char* leaks = getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS",
               ((leaks != nullptr && *leaks != '\0' ? std::string(leaks) + ":" : std::string()) +
                "suppressions=" FEATPLOT_QT_LEAKS ":print_suppressions=0")
                   .c_str(),
               1);
        execv("/proc/self/exe", argv);
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const std::string folder = getenv("FEATPLOT_DISPLAY_TEST_FOLDER");
    unlink((folder + "/boxes.log").c_str());
    rmdir(folder.c_str());
    return result;
}
