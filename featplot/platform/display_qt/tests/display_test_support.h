// Test side of the Qt display: a person at the offscreen screen. The tests run the library's
// dialogs in their own process with the display on (QT_QPA_PLATFORM=offscreen,
// FEATPLOT_DISPLAY=qt, set by main before anything starts), and act on the real widgets with
// QTest while the layer's modal run waits for them.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/featplot_host.h"
#include "testing/odbc_sandbox.h"

namespace display_test {

// The widget of a window, or of a dialog's control (fails the test when there is none).
QWidget* widget(FeatplotWindow window);
QWidget* control_widget(FeatplotWindow dialog, int32_t id);
template <typename W>
W* control(FeatplotWindow dialog, int32_t id) {
    auto* w = qobject_cast<W*>(control_widget(dialog, id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

// Runs steps, as a person would act, once the innermost modal run is a dialog of the template
// and it shows on the screen; checked from a timer inside the run's wait for events. Steps that
// start a further modal run return when that run is over.
void when_shown(int32_t template_id, std::function<void(FeatplotWindow)> steps);

// A person's click on a button (a left click in its middle).
void click(FeatplotWindow dialog, int32_t id);

std::string text_of(FeatplotWindow window);

// Starts the display (it starts with the first window the layer makes).
void start_display();

// The library's dialogs in this process on fresh fixture databases, message boxes recorded,
// and the display started.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string sql(const std::string& statement) { return sandbox_->project_query(statement); }

    std::unique_ptr<featplot_testing::OdbcSandbox> sandbox_;

private:
    std::string mailbox_;
};

}  // namespace display_test
