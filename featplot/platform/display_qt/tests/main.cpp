// The Qt display's tests run on Qt's offscreen platform with the display asked for, whatever
// the environment they start in (a developer's DISPLAY, a CI machine with none). Message boxes
// also go to a log of the test's own, which the layer reads when it loads, and a sanitizer
// build's leak check leaves out the leaks of Qt's libraries named in qt_leaks.supp, which it
// reads when the process starts: so the process starts again once with both set. The mailboxes
// of the tests are kept in the run's folder too.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "testing/scratch_folder.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("FEATPLOT_DISPLAY", "qt", 1);
    if (getenv("FEATPLOT_DISPLAY_TEST_FOLDER") == nullptr) {
        // The folder of the whole run (the program started again below included): its
        // mailboxes and its message-box log; one that a killed run leaves is removed by the
        // next test process that makes a scratch folder.
        const std::string folder = featplot_test::make_process_scratch_folder("display-test");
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
    featplot_test::remove_scratch_folder(getenv("FEATPLOT_DISPLAY_TEST_FOLDER"));
    return result;
}
