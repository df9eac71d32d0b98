// A host process: it links the host layer, loads libraries that put windows up, and unloads
// them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "c_host.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace {

// The libfeatplot this process loads keeps its mailbox in a runtime directory of the test's
// own, which goes when the test ends, not in a folder of the user's. (The child below loads no
// library and ends without the exit handlers that would remove such a folder.)
const bool g_ownRuntimeDir = [] {
    if (std::getenv("FEATPLOT_HOST_TEST_CHILD") != nullptr) return false;
    // Under TMPDIR: scripts/test removes that folder when it ends, also after a killed test.
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/featplot-run-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return false;
    setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    static const pid_t owner = getpid();
    static const std::string folder = pattern;
    std::atexit([] {
        if (getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return true;
}();

// Started as the child of the message-box test below (FEATPLOT_HOST_TEST_CHILD set), the
// program shows three boxes and ends before any test runs; its exit status says whether the
// answers were those the settings chose.
const bool g_ranAsChild = [] {
    if (std::getenv("FEATPLOT_HOST_TEST_CHILD") == nullptr) return false;
    const bool answers =
        featplot_host_message_box(0, "first\nline", "FAIL", FEATPLOT_MB_OKCANCEL) ==
            FEATPLOT_IDCANCEL &&
        featplot_host_message_box(0, "back\\slash", "Q", FEATPLOT_MB_YESNO) == FEATPLOT_IDNO &&
        featplot_host_message_box(0, "no answer left", "Q", FEATPLOT_MB_YESNO) ==
            FEATPLOT_IDYES;  // the default button
    std::_Exit(answers ? 0 : 1);
}();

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

TEST(HostProcessInC, CreatesFindsAndClosesItsMainWindow) {
    EXPECT_EQ(c_host_round_trip(), 1);
}

TEST(HostProcessInC, RunsAModalDialogDrivenByAScriptInC) {
    EXPECT_EQ(c_host_modal_run(), 1);
    EXPECT_EQ(featplot_host_test_window_count(), 0);
}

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

// A library unloaded by a script while a modal dialog that its window owns is running: the
// dialog goes with its owner, the run answers -1 without counting a script error, and the
// main window that the library's window had disabled is enabled again.
const char kHostModuleMark = 0;

void unload_the_plugin(FeatplotWindow, void* context) {
    dlclose(context);
}

TEST_F(HostProcess, UnloadingALibraryWhileADialogItsWindowOwnsRunsEndsThatRun) {
    const FeatplotControlTemplate controls[] = {
        {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", FEATPLOT_WS_VISIBLE, {}},
    };
    const FeatplotDialogTemplate owned = {960, "Owned", 0, controls, 1, {}, nullptr, 0};
    featplot_host_register_templates(&kHostModuleMark, &owned, 1);
    void* plugin = dlopen(FEATPLOT_UNLOAD_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    using Open = FeatplotWindow (*)(int*);
    auto open = reinterpret_cast<Open>(dlsym(plugin, "plugin_open_window"));
    ASSERT_NE(open, nullptr);
    int destroyed = 0;
    const FeatplotWindow window = open(&destroyed);
    ASSERT_NE(window, 0u);
    featplot_host_test_take_script_errors();

    featplot_host_test_queue_script(960, unload_the_plugin, plugin);
    featplot_host_set_resource_handle(&kHostModuleMark);
    EXPECT_EQ(featplot_host_run_modal_dialog(960, window, nullptr, nullptr), -1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(featplot_host_is_window(window));
    EXPECT_EQ(featplot_host_modal_dialog(), 0u);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
    EXPECT_TRUE(featplot_host_is_window_enabled(main_));
    EXPECT_EQ(featplot_host_test_window_count(), 1);
    featplot_host_release_module(&kHostModuleMark);
}

// The settings are read when the layer loads, with the process: a log line a box, the
// answers in turn.
TEST(HostProcessBoxes, SettingsLogTheBoxesAndAnswerThem) {
    char folder[] = "/tmp/featplot_host_boxes.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string log = std::string(folder) + "/boxes.log";
    std::vector<std::string> env = {"FEATPLOT_HOST_TEST_CHILD=1", "FEATPLOT_MESSAGE_BOX_LOG=" + log,
                                    "FEATPLOT_MESSAGE_BOX_ANSWERS=2,7"};
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {&self[0], nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(g_ranAsChild);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(log);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(),
              "1\tFAIL\tfirst\\nline\n"
              "4\tQ\tback\\\\slash\n"
              "4\tQ\tno answer left\n");
    std::remove(log.c_str());
    rmdir(folder);
}

}  // namespace
