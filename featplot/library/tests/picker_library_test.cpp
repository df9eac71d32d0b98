// The two pickers in libfeatplot.so itself, loaded as a client loads it: the library finds its
// own templates 131 and 134 through the resource handle it sets around each run, and puts the
// caller's handle back.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "client.h"
#include "featplot.h"
#include "platform/featplot_host_test.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

namespace {

// Matches the host's script callback shape; context must point at a std::function that still
// exists when the dialog runs.
void run_steps(FeatplotWindow dialog, void* context) {
    (*static_cast<std::function<void(FeatplotWindow)>*>(context))(dialog);
}

TEST(PickerLibrary, BothDialogsRunFromTheLoadedLibrary) {
    featplot_testing::OdbcSandbox sandbox;
    const std::string mailbox = featplot_test::fresh_mailbox_name();
    // The variable is present only while dlopen runs, so only the library's load sees this fresh
    // mailbox.
    setenv("FEATPLOT_MAILBOX", mailbox.c_str(), 1);
    void* lib = dlopen(FEATPLOT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    unsetenv("FEATPLOT_MAILBOX");
    ASSERT_NE(lib, nullptr) << dlerror();
    auto annotation =
        reinterpret_cast<decltype(&GetAnnotationFromDB)>(dlsym(lib, "GetAnnotationFromDB"));
    auto select_plus =
        reinterpret_cast<decltype(&SelectPlusFeatures)>(dlsym(lib, "SelectPlusFeatures"));
    ASSERT_NE(annotation, nullptr);
    ASSERT_NE(select_plus, nullptr);
    // Its address is just a distinct marker; after each picker the handle must equal it again,
    // showing the library put the caller's handle back.
    const char callerModule = 0;
    featplot_host_set_resource_handle(&callerModule);

    // A fresh mailbox holds units 1: the English messages.
    std::function<void(FeatplotWindow)> pick_message = [](FeatplotWindow dlg) {
        const FeatplotWindow categories = featplot_host_dialog_item(dlg, 1019);
        const FeatplotWindow messages = featplot_host_dialog_item(dlg, 1020);
        featplot_host_test_select(categories, featplot_host_test_find_item(categories, "TREES"));
        featplot_host_test_double_click(messages, 1);
    };
    // Only the address of pick_message is queued, so the lambda must stay alive until the
    // annotation call runs.
    featplot_host_test_queue_script(134, run_steps, &pick_message);
    char message[256] = "";
    // A return of 1 comes with the chosen message written into the 256-byte buffer.
    EXPECT_EQ(annotation(message), 1);
    EXPECT_STREQ(message, "24\" OAK");
    EXPECT_EQ(featplot_host_resource_handle(), &callerModule);

    std::function<void(FeatplotWindow)> pick_feature = [](FeatplotWindow dlg) {
        const FeatplotWindow tree = featplot_host_dialog_item(dlg, 1290);
        featplot_host_test_select(tree, featplot_host_test_find_item(tree, "FENCE"));
        featplot_host_test_click(featplot_host_dialog_item(dlg, 1));
    };
    featplot_host_test_queue_script(131, run_steps, &pick_feature);
    // The call starts from one code, 402, whose name fills the first 80-byte slot; picking FENCE
    // appends 520 and raises count to 2.
    int32_t codes[kMaxPlusFeatures] = {402};
    int32_t count = 1;
    char names[kMaxPlusFeatures * 80] = {};
    select_plus(codes, &count, 1, names);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codes[0], 402);
    EXPECT_EQ(codes[1], 520);
    EXPECT_STREQ(names, "DECIDUOUS TREE");
    EXPECT_STREQ(names + 80, "FENCE");
    EXPECT_EQ(featplot_host_resource_handle(), &callerModule);
    // Taking the errors also empties them, so a zero here covers both scripts.
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);

    // The handle is cleared before dlclose, and the mailbox's lock file is removed afterwards.
    featplot_host_set_resource_handle(nullptr);
    dlclose(lib);
    unlink(featplot_test::lock_path(mailbox).c_str());
}

}  // namespace
