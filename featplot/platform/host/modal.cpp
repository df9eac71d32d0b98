// Modal runs of dialogs on the caller's thread, the scripts that drive them, and what happens
// when a window procedure throws.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/host/registry.h"

using featplot_host::guarded;
using featplot_host::Registry;
using featplot_host::registry;
using featplot_host::Window;

namespace {

// The modal runs of this thread, the innermost last.
std::vector<FeatplotWindow>& modal_runs() {
    thread_local std::vector<FeatplotWindow> runs;
    return runs;
}

// Whether the dialog's run is over: ended, or gone.
bool run_over(FeatplotWindow dialog) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    const Window* d = r.find(dialog);
    return d == nullptr || d->ended;
}

// Takes the messages of the thread's queue, offering each to the innermost modal dialog
// first, until the queue is empty or that dialog's run is over (ended or destroyed): what
// comes after the message that ended it waits for the loop below, as the platform's modal
// loop leaves it. Answers how many were taken.
int32_t pump() {
    int32_t handled = 0;
    FeatplotMessage msg;
    for (;;) {
        const FeatplotWindow dialog = featplot_host::innermost_modal();
        if (dialog != 0 && run_over(dialog)) break;
        if (!featplot_host_peek_message(&msg, 1)) break;
        ++handled;
        if (dialog == 0 || !featplot_host_is_dialog_message(dialog, &msg)) {
            featplot_host_dispatch_message(&msg);
        }
    }
    return handled;
}

void count_script_error(int32_t templateId, const char* what) {
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        ++r.scriptErrors;
    }
    std::fprintf(stderr, "featplot host: modal dialog %d %s; ended with Cancel\n",
                 static_cast<int>(templateId), what);
}

// A person at the screen is the user of the run: the thread's messages and the display's
// events are taken in turn until the run is over. A display that goes away meanwhile ends the
// run as cancelled, with no exchange.
void wait_for_person(FeatplotWindow dialog, int32_t templateId, const FeatplotDisplay& display) {
    for (;;) {
        pump();
        if (run_over(dialog)) return;
        // What the pump ran may have ended the display.
        if (featplot_host::display(false) == nullptr || !display.wait()) {
            std::fprintf(stderr,
                         "featplot host: the display went away while modal dialog %d was up; "
                         "it ends as cancelled\n",
                         static_cast<int>(templateId));
            featplot_host_end_dialog(dialog, FEATPLOT_IDCANCEL);
            return;
        }
    }
}

// The user of the run: its script, then the messages it left; a run still open is ended.
// Without a script, a person at the display is the user when the display shows the dialog.
void drive(FeatplotWindow dialog, int32_t templateId, const Registry::Script& script) {
    if (script.run == nullptr) {
        const FeatplotDisplay* display = featplot_host::display(false);
        if (display != nullptr && display->shows(dialog)) {
            wait_for_person(dialog, templateId, *display);
            return;
        }
    }
    pump();
    if (run_over(dialog)) return;
    bool threw = false;
    if (script.run != nullptr) {
        try {
            script.run(dialog, script.context);
        } catch (...) {
            threw = true;
        }
        pump();
    }
    if (run_over(dialog)) return;
    count_script_error(templateId, script.run == nullptr ? "had no script"
                                   : threw               ? "had a script that threw"
                                                         : "was left open by its script");
    featplot_host_end_dialog(dialog, FEATPLOT_IDCANCEL);
}

}  // namespace

namespace featplot_host {

void enable_disabled_owner(FeatplotWindow dialog) {
    FeatplotWindow owner = 0;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        if (Window* d = r.find(dialog)) owner = std::exchange(d->disabledOwner, 0);
    }
    if (owner != 0) featplot_host_enable_window(owner, 1);
}

FeatplotWindow innermost_modal() {
    const std::vector<FeatplotWindow>& runs = modal_runs();
    return runs.empty() ? 0 : runs.back();
}

void handler_failed(FeatplotWindow window, const char* what) {
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        ++r.handlerFailures;
    }
    // The run whose dialog holds the window, else the innermost one.
    const std::vector<FeatplotWindow>& runs = modal_runs();
    FeatplotWindow dialog = 0;
    for (auto it = runs.rbegin(); it != runs.rend() && dialog == 0; ++it) {
        if (is_within(window, *it)) dialog = *it;
    }
    if (dialog == 0) dialog = innermost_modal();
    std::fprintf(stderr, "featplot host: the procedure of window %u threw (%s)%s\n",
                 static_cast<unsigned>(window), what != nullptr ? what : "",
                 dialog != 0 ? "; its modal dialog ends with -1" : "");
    if (dialog != 0) featplot_host_end_dialog(dialog, -1);
}

}  // namespace featplot_host

extern "C" {

intptr_t featplot_host_run_modal_dialog(int32_t template_id, FeatplotWindow owner,
                                        FeatplotWindowProc proc, void* context) {
    return guarded<intptr_t>(-1, [&]() -> intptr_t {
        Registry& r = registry();
        FeatplotWindow dialog = 0;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            dialog = featplot_host::new_dialog(r, template_id, owner, proc, context);
        }
        if (dialog == 0) return -1;
        featplot_host::display_created(dialog);
        // The run takes the first script queued for its template, also when it ends in its
        // initialisation.
        Registry::Script script;
        {
            std::lock_guard<std::mutex> guard(r.lock);
            auto queued = r.scripts.find(template_id);
            if (queued != r.scripts.end() && !queued->second.empty()) {
                script = queued->second.front();
                queued->second.pop_front();
            }
        }
        // The owner takes no input while the dialog runs; enabled again after it only when it
        // was enabled before. The dialog keeps it, so that it is enabled again also when the
        // dialog goes without its run ending.
        if (owner != 0 && featplot_host_is_window_enabled(owner)) {
            featplot_host_enable_window(owner, 0);
            std::lock_guard<std::mutex> guard(r.lock);
            if (Window* d = r.find(dialog)) d->disabledOwner = owner;
        }
        modal_runs().push_back(dialog);
        intptr_t result = -1;
        try {
            featplot_host::send(dialog, FEATPLOT_WM_INITDIALOG, 0, 0);
            {
                std::lock_guard<std::mutex> guard(r.lock);
                // A modal dialog is shown whatever its template's style, unless it ended in
                // its initialisation.
                if (Window* d = r.find(dialog)) d->visible = !d->ended;
            }
            featplot_host::display_changed(dialog);
            if (!run_over(dialog)) drive(dialog, template_id, script);
            {
                std::lock_guard<std::mutex> guard(r.lock);
                if (Window* d = r.find(dialog)) {
                    result = d->ended ? d->result : -1;
                    d->visible = false;
                }
            }
            featplot_host::display_changed(dialog);
        } catch (...) {
            result = -1;
        }
        auto& runs = modal_runs();
        runs.erase(std::find(runs.begin(), runs.end(), dialog));
        featplot_host::enable_disabled_owner(dialog);
        featplot_host_destroy_window(dialog);
        return result;
    });
}

FeatplotWindow featplot_host_modal_dialog(void) {
    return featplot_host::innermost_modal();
}

// ---- the test header ------------------------------------------------------------------------

void featplot_host_test_queue_script(int32_t template_id, FeatplotDialogScript script,
                                     void* context) {
    guarded(0, [&] {
        if (script == nullptr) return 0;
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        r.scripts[template_id].push_back({script, context});
        return 0;
    });
}

int32_t featplot_host_test_clear_scripts(void) {
    return guarded<int32_t>(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        int32_t count = 0;
        for (const auto& entry : r.scripts) count += static_cast<int32_t>(entry.second.size());
        r.scripts.clear();
        return count;
    });
}

int32_t featplot_host_test_take_script_errors(void) {
    return guarded<int32_t>(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        return std::exchange(r.scriptErrors, 0);
    });
}

int32_t featplot_host_test_take_handler_failures(void) {
    return guarded<int32_t>(0, [&] {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        return std::exchange(r.handlerFailures, 0);
    });
}

int32_t featplot_host_test_pump_messages(void) {
    return guarded<int32_t>(0, [&] { return pump(); });
}

}  // extern "C"
