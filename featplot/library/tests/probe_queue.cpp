// The probe's commands for the drawing queue. The probe plays the CAD side with a main window
// of its own, which owns the progress window; what a user would see answers as a view:
//   "dialog=1 text=[33%] bar=1/0..3 main=disabled windows=4"
// (the progress window's percent text, the bar's position and range, the main window's
// enabled state, and how many windows the process has), or "dialog=0 main=... windows=N".
//
//   mainwin [disabled]  creates the main window (disabled when asked)        -> ok
//   redraw T            RedrawEditedFeature                                  -> ok
//   checkq              CheckQueueTable                                      -> result | view
//   nextq               GetQueueFeature (its tag, or "-" for none written)   -> result tag | view
//   drainq              GetQueueFeature until it answers 0                   -> the tags
//   view                                                                     -> view
//   destroyq            destroys the progress window from outside the library,
//                       as another part of the process could                 -> 1 | view
//   key enter|escape    presses the key at the progress window (posted)      -> the user result
//   reenter N           posts N messages to the main window; each, when dispatched, calls
//                       GetQueueFeature                                      -> ok
//   reentercheck        posts a message to the main window that, when dispatched, calls
//                       CheckQueueTable                                      -> ok
//   reentered           what those calls answered, "result:tag" each (CheckQueueTable's
//                       as "check:result")                                   -> the list
//   failcreate N        the next N dialog creations fail                     -> ok
//   boxes on            records message boxes from here on                   -> ok
//   boxes               the recorded boxes, "owner|style|caption|text" each  -> the list
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "featplot.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace featplot_probe {
namespace {

constexpr uint32_t kCallQueue = FEATPLOT_WM_USER + 1;
constexpr uint32_t kCallCheck = FEATPLOT_WM_USER + 2;

void* g_queueLib = nullptr;
FeatplotWindow g_main = 0;
std::string g_reentered;

template <class F>
F queue_sym(const char* name) {
    void* p = dlsym(g_queueLib, name);
    if (!p) {
        std::cerr << "probe: missing export " << name << "\n";
        std::exit(3);
    }
    return reinterpret_cast<F>(p);
}

intptr_t main_window_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                          intptr_t lparam, void*) {
    if (message == kCallQueue) {
        int32_t tag = -777;
        const int32_t result = queue_sym<decltype(&GetQueueFeature)>("GetQueueFeature")(&tag);
        if (!g_reentered.empty()) g_reentered += ' ';
        g_reentered += std::to_string(result) + ":" + (tag == -777 ? "-" : std::to_string(tag));
        return 0;
    }
    if (message == kCallCheck) {
        const int32_t result = queue_sym<decltype(&CheckQueueTable)>("CheckQueueTable")();
        if (!g_reentered.empty()) g_reentered += ' ';
        g_reentered += "check:" + std::to_string(result);
        return 0;
    }
    return featplot_host_default_window_proc(window, message, wparam, lparam);
}

FeatplotWindow progress_window() {
    return featplot_host_test_find_window("#32770", "Processing Drawing Queue",
                                          FEATPLOT_ANY_WINDOW);
}

std::string text_of(FeatplotWindow window) {
    char text[256] = {};
    featplot_host_window_text(window, text, sizeof text);
    return text;
}

}  // namespace

std::string queue_view() {
    std::string view;
    const FeatplotWindow dialog = progress_window();
    if (dialog != 0) {
        FeatplotControlState bar{};
        featplot_host_test_control_state(featplot_host_dialog_item(dialog, 1003), &bar);
        FeatplotWindowState state{};
        featplot_host_test_window_state(dialog, &state);
        view = "dialog=1 text=[" + text_of(featplot_host_dialog_item(dialog, 1004)) +
               "] bar=" + std::to_string(bar.position) + "/" + std::to_string(bar.range_lower) +
               ".." + std::to_string(bar.range_upper) + (state.visible ? "" : " hidden") +
               (state.owner == g_main ? "" : " other-owner");
    } else {
        view = "dialog=0";
    }
    if (g_main != 0) {
        view += featplot_host_is_window_enabled(g_main) ? " main=enabled" : " main=disabled";
    }
    view += " windows=" + std::to_string(featplot_host_test_window_count());
    return view;
}

std::optional<std::string> run_queue_command(void* lib, std::istringstream& in,
                                             const std::string& cmd) {
    g_queueLib = lib;
    if (cmd == "mainwin") {
        std::string how;
        in >> how;
        FeatplotWindowSpec spec{
            "MicroStation",
            "MicroStation",
            0,
            FEATPLOT_WS_VISIBLE | (how == "disabled" ? FEATPLOT_WS_DISABLED : 0u),
            main_window_proc,
            nullptr};
        g_main = featplot_host_create_window(&spec);
        featplot_host_set_main_window(g_main);
        return std::string(g_main != 0 ? "ok" : "error");
    }
    if (cmd == "redraw") {
        int32_t tag = 0;
        in >> tag;
        queue_sym<decltype(&RedrawEditedFeature)>("RedrawEditedFeature")(tag);
        return std::string("ok");
    }
    if (cmd == "checkq") {
        const int32_t result = queue_sym<decltype(&CheckQueueTable)>("CheckQueueTable")();
        return std::to_string(result) + " | " + queue_view();
    }
    if (cmd == "nextq") {
        int32_t tag = -777;
        const int32_t result = queue_sym<decltype(&GetQueueFeature)>("GetQueueFeature")(&tag);
        return std::to_string(result) + " " + (tag == -777 ? "-" : std::to_string(tag)) + " | " +
               queue_view();
    }
    if (cmd == "drainq") {
        const auto next = queue_sym<decltype(&GetQueueFeature)>("GetQueueFeature");
        std::string tags;
        int32_t tag = 0;
        while (next(&tag)) tags += (tags.empty() ? "" : " ") + std::to_string(tag);
        return tags;
    }
    if (cmd == "view") return queue_view();
    if (cmd == "destroyq") {
        const int destroyed = featplot_host_destroy_window(progress_window());
        return std::to_string(destroyed) + " | " + queue_view();
    }
    if (cmd == "key") {
        std::string key;
        in >> key;
        return std::to_string(featplot_host_test_press_key(
            progress_window(), key == "enter" ? FEATPLOT_VK_RETURN : FEATPLOT_VK_ESCAPE));
    }
    if (cmd == "reenter") {
        int n = 0;
        in >> n;
        g_reentered.clear();
        for (int i = 0; i < n; ++i) featplot_host_post_message(g_main, kCallQueue, 0, 0);
        return std::string("ok");
    }
    if (cmd == "reentercheck") {
        featplot_host_post_message(g_main, kCallCheck, 0, 0);
        return std::string("ok");
    }
    if (cmd == "reentered") return g_reentered;
    if (cmd == "failcreate") {
        int32_t n = 0;
        in >> n;
        featplot_host_test_fail_dialog_creations(n);
        return std::string("ok");
    }
    if (cmd == "boxes") {
        std::string state;
        in >> state;
        if (state == "on") {
            featplot_host_test_start_recording_boxes();
            return std::string("ok");
        }
        std::string list;
        for (int32_t i = 0; i < featplot_host_test_recorded_box_count(); ++i) {
            FeatplotBoxRecord record{};
            char text[256] = {}, caption[256] = {};
            featplot_host_test_recorded_box(i, &record, text, sizeof text, caption, sizeof caption);
            if (!list.empty()) list += '\t';
            list += std::to_string(record.owner) + "|" + std::to_string(record.style) + "|" +
                    caption + "|" + text;
        }
        return list;
    }
    return std::nullopt;
}

}  // namespace featplot_probe
