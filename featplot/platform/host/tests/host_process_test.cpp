// A host process: it links the host layer, loads libraries that put windows up, and unloads
// them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace {

class HostProcess : public ::testing::Test {
protected:
    void SetUp() override {
        FeatplotWindowSpec spec{"Tamsel", "Survey", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
        main_ = featplot_host_create_window(&spec);
        featplot_host_set_main_window(main_);
    }
    void TearDown() override {
        featplot_host_destroy_window(main_);
        featplot_host_set_resource_handle(nullptr);
        EXPECT_EQ(featplot_host_test_window_count(), 0);
    }
    FeatplotWindow main_ = 0;
};

// libfeatplot registers its templates in this process's layer under its own handle when it
// loads, and they are gone when it unloads.
TEST_F(HostProcess, LibfeatplotTemplatesLiveFromItsLoadToItsUnload) {
    void* library = dlopen(FEATPLOT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const FeatplotInstance instance = featplot_host_module_of(dlsym(library, "PlotFeature"));
    ASSERT_NE(instance, nullptr);

    // Not through the host's own handle ...
    EXPECT_EQ(featplot_host_create_dialog(102, 0, nullptr, nullptr), 0u);
    // ... but through the library's.
    featplot_host_set_resource_handle(instance);
    const FeatplotWindow progress = featplot_host_create_dialog(102, main_, nullptr, nullptr);
    featplot_host_set_resource_handle(nullptr);
    ASSERT_NE(progress, 0u);
    EXPECT_EQ(featplot_host_test_find_window("#32770", "Processing Drawing Queue", main_),
              progress);
    FeatplotWindowState state{};
    featplot_host_test_window_state(progress, &state);
    EXPECT_TRUE(state.visible);
    char text[16];
    featplot_host_window_text(featplot_host_dialog_item(progress, 1004), text, sizeof text);
    EXPECT_STREQ(text, " 0 %");
    FeatplotControlState bar{};
    ASSERT_TRUE(featplot_host_test_control_state(featplot_host_dialog_item(progress, 1003), &bar));
    EXPECT_EQ(bar.kind, FEATPLOT_CONTROL_PROGRESS);
    featplot_host_destroy_window(progress);

    ASSERT_EQ(dlclose(library), 0);
    featplot_host_set_resource_handle(instance);
    EXPECT_EQ(featplot_host_create_dialog(102, 0, nullptr, nullptr), 0u);
}

// A library unloaded while its window is up: the window is destroyed while its code is
// still there (its procedure sees WM_DESTROY and enables the owner), its posted messages
// are dropped, and nothing calls into the unloaded code afterwards.
TEST_F(HostProcess, UnloadingALibraryDestroysItsWindow) {
    void* plugin = dlopen(FEATPLOT_UNLOAD_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    using Open = FeatplotWindow (*)(int*);
    auto open = reinterpret_cast<Open>(dlsym(plugin, "plugin_open_window"));
    ASSERT_NE(open, nullptr);
    int destroyed = 0;
    const FeatplotWindow window = open(&destroyed);
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(featplot_host_is_window_enabled(main_));
    EXPECT_EQ(featplot_host_owner(window), main_);
    featplot_host_post_message(window, FEATPLOT_WM_USER, 0, 0);
    featplot_host_post_message(window, FEATPLOT_WM_KEYDOWN, FEATPLOT_VK_RETURN, 0);

    ASSERT_EQ(dlclose(plugin), 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(featplot_host_is_window(window));
    EXPECT_TRUE(featplot_host_is_window_enabled(main_));
    EXPECT_EQ(featplot_host_test_queue_length(), 0);
    EXPECT_EQ(featplot_host_send_message(window, FEATPLOT_WM_USER, 0, 0), 0);
    EXPECT_EQ(featplot_host_test_find_window("#32770", "Plugin Window", FEATPLOT_ANY_WINDOW), 0u);
}

}  // namespace
