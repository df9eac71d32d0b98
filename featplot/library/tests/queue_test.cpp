// The progress window in the test's own process: its percent text, and a window with no owner.
#include <gtest/gtest.h>

#include "dialog_templates.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"
#include "queue.h"

using featplot::CQueueProgressDlg;

namespace {

TEST(QueueProgress, PercentTextIsTheTruncatedPercentWithAHundredKept) {
    struct Case {
        int position, lower, upper;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 3, "0%"},           {1, 0, 3, "33%"},    {2, 0, 3, "66%"},  {3, 0, 3, "100%"},
        {1, 0, 7, "14%"},          {6, 0, 7, "85%"},    {1, 0, 1, "100%"}, {100, 0, 100, "100%"},
        {150, 0, 100, "50%"},      {200, 0, 100, "0%"}, {7, 5, 9, "50%"},  {1, 0, 70000, "0%"},
        {70000, 0, 70000, "100%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CQueueProgressDlg::PercentText(c.position, c.lower, c.upper).str(), c.text)
            << c.position << " of " << c.lower << ".." << c.upper;
    }
}

// With no main window the progress window has no owner, and nothing is disabled or enabled.
TEST(QueueProgress, AWindowWithNoOwnerComesAndGoes) {
    static const int kModule = 0;
    featplot::g_hInstance = &kModule;
    featplot::register_dialog_templates(featplot::g_hInstance);
    featplot_host_set_main_window(0);
    {
        CQueueProgressDlg dlg;
        {
            featplot::ResourceScope scope;
            ASSERT_TRUE(dlg.Create(nullptr));
        }
        FeatplotWindowState state{};
        ASSERT_TRUE(featplot_host_test_window_state(dlg.GetSafeHwnd(), &state));
        EXPECT_EQ(state.owner, 0u);
        EXPECT_EQ(state.template_id, 102);
        EXPECT_TRUE(state.visible);
        dlg.SetRange(0, 4);
        EXPECT_EQ(dlg.StepIt(), 0);
        EXPECT_EQ(dlg.StepIt(), 1);
        char text[16] = {};
        featplot_host_window_text(featplot_host_dialog_item(dlg.GetSafeHwnd(), 1004), text,
                                  sizeof text);
        EXPECT_STREQ(text, "50%");
    }  // the destructor destroys the window
    EXPECT_EQ(featplot_host_test_window_count(), 0);
    featplot_host_release_module(featplot::g_hInstance);
    featplot::g_hInstance = nullptr;
}

}  // namespace
