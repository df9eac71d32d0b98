// The progress window in the test's own process: its percent text, and a window with no owner.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dialogs/dialog_templates.h"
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

// The bar takes its ends as 16-bit values, so a queue of 65,536 rows gives it the range 0..0
// and one of 70,000 the range 0..4464; the percent text still counts the steps against the
// whole queue. Each text is written once, when it changes: "0%" to "100%", 101 writes.
TEST(QueueProgress, BeyondTheBarsRangeThePercentTextCountsTheWholeQueue) {
    static const int kModule = 0;
    featplot::g_hInstance = &kModule;
    featplot::register_dialog_templates(featplot::g_hInstance);
    featplot_host_set_main_window(0);
    struct Case {
        int count;
        std::vector<std::pair<int, const char*>> texts;  // after so many steps
    };
    const Case cases[] = {
        {65536,
         {{1, "0%"}, {655, "0%"}, {656, "1%"}, {32768, "50%"}, {65535, "99%"}, {65536, "100%"}}},
        {70000, {{700, "1%"}, {35000, "50%"}, {69999, "99%"}, {70000, "100%"}}},
    };
    for (const Case& c : cases) {
        CQueueProgressDlg dlg;
        {
            featplot::ResourceScope scope;
            ASSERT_TRUE(dlg.Create(nullptr));
        }
        dlg.SetRange(0, c.count);
        const FeatplotWindow percent = featplot_host_dialog_item(dlg.GetSafeHwnd(), 1004);
        std::size_t next = 0;
        for (int step = 1; step <= c.count; ++step) {
            dlg.StepIt();
            if (next < c.texts.size() && c.texts[next].first == step) {
                char text[16] = {};
                featplot_host_window_text(percent, text, sizeof text);
                EXPECT_STREQ(text, c.texts[next].second) << step << " of " << c.count;
                ++next;
            }
        }
        FeatplotControlState state{};
        featplot_host_test_control_state(percent, &state);
        EXPECT_EQ(state.text_writes, 101) << c.count;
    }
    featplot_host_release_module(featplot::g_hInstance);
    featplot::g_hInstance = nullptr;
}

}  // namespace
