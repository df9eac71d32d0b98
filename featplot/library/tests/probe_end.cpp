// The probe's commands that end the process from inside the library's work:
//   script T ACTIONS...  queues a script for the next modal run of template T; it runs its
//                        actions in turn: "click ID", "spin ID STEPS", "exit" (exit(0) there
//                        and then, inside the run)                          -> ok
//   cadexit              a CAD handler that calls exit(0) at the first item it gets  -> ok
//   editor T C V         ShotDataEditor (tag, code, view buttons)          -> result
//   annotation           GetAnnotationFromDB                               -> result
//   plus                 SelectPlusFeatures (English, no codes)            -> ok
//   exitmidqueue         a second thread calls GetQueueFeature until it answers 0; once it has
//                        handed out a tag, this thread calls exit(0) while that thread goes on
//   forkexit             a second thread runs GetAnnotationFromDB, whose script waits; meanwhile
//                        this thread forks, and the child calls exit(0). Once the child is gone
//                        (or 20 seconds have passed) the script cancels  -> child STATUS, or
//                        child hung
// What the process's user sees once it is gone is written by "exit"'s handler ("ended: ").
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "featplot.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace featplot_probe {

// Set before the library's unload runs at exit: "ended: " is then written (probe.cpp).
void view_at_exit();

namespace {

template <class F>
F end_sym(void* lib, const char* name) {
    void* p = dlsym(lib, name);
    if (!p) {
        std::cerr << "probe: missing export " << name << "\n";
        std::exit(3);
    }
    return reinterpret_cast<F>(p);
}

struct Action {
    std::string what;
    int32_t id = 0;
    int32_t steps = 0;
};

// The scripts queued, kept for the process's life (a run takes its context later).
std::list<std::vector<Action>>& scripts() {
    static std::list<std::vector<Action>> held;
    return held;
}

void end_here() {
    view_at_exit();
    std::exit(0);
}

void run_actions(FeatplotWindow dialog, void* context) {
    for (const Action& a : *static_cast<const std::vector<Action>*>(context)) {
        if (a.what == "exit") end_here();
        const FeatplotWindow control = featplot_host_dialog_item(dialog, a.id);
        if (a.what == "click") featplot_host_test_click(control);
        if (a.what == "spin") featplot_host_test_spin(control, a.steps);
    }
}

void exit_at_item(const FeatplotCadItem*, void*) {
    end_here();
}

}  // namespace

std::optional<std::string> run_end_command(void* lib, std::istringstream& in,
                                           const std::string& cmd) {
    if (cmd == "script") {
        int32_t templateId = 0;
        in >> templateId;
        std::vector<Action> actions;
        std::string what;
        while (in >> what) {
            Action a{what};
            if (what == "click" || what == "spin") in >> a.id;
            if (what == "spin") in >> a.steps;
            actions.push_back(a);
        }
        scripts().push_back(actions);
        featplot_host_test_queue_script(templateId, run_actions, &scripts().back());
        return std::string("ok");
    }
    if (cmd == "cadexit") {
        featplot_host_set_cad_handler(exit_at_item, nullptr);
        return std::string("ok");
    }
    if (cmd == "editor") {
        int32_t tag = 0, code = 0, view = 0;
        in >> tag >> code >> view;
        return std::to_string(
            end_sym<decltype(&ShotDataEditor)>(lib, "ShotDataEditor")(tag, code, view));
    }
    if (cmd == "annotation") {
        char message[256] = {};
        return std::to_string(
            end_sym<decltype(&GetAnnotationFromDB)>(lib, "GetAnnotationFromDB")(message));
    }
    if (cmd == "plus") {
        int32_t codes[1] = {};
        int32_t count = 0;
        end_sym<decltype(&SelectPlusFeatures)>(lib, "SelectPlusFeatures")(codes, &count, 1,
                                                                          nullptr);
        return std::string("ok");
    }
    if (cmd == "forkexit") {
        const auto pick = end_sym<decltype(&GetAnnotationFromDB)>(lib, "GetAnnotationFromDB");
        static std::atomic<int> stage{0};  // 1: the script waits; 2: it may go on
        stage = 0;
        static const std::vector<Action> cancel{{"click", 2, 0}};
        featplot_host_test_queue_script(
            134,
            [](FeatplotWindow dialog, void*) {
                stage = 1;
                while (stage.load() != 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                run_actions(dialog, const_cast<std::vector<Action>*>(&cancel));
            },
            nullptr);
        std::thread picker([pick] {
            char message[256] = {};
            pick(message);
        });
        while (stage.load() != 1) std::this_thread::yield();
        const pid_t child = fork();
        if (child == 0) std::exit(0);
        int status = 0;
        bool gone = false;
        for (int i = 0; i < 20000 && !gone; ++i) {
            gone = waitpid(child, &status, WNOHANG) == child;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!gone) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        stage = 2;
        picker.join();
        if (!gone) return std::string("child hung");
        return "child " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    if (cmd == "exitmidqueue") {
        const auto next = end_sym<decltype(&GetQueueFeature)>(lib, "GetQueueFeature");
        static std::atomic<int> handedOut{0};
        std::thread drainer([next] {
            int32_t tag = 0;
            while (next(&tag) != 0) handedOut.fetch_add(1);
            // Ended by the library's unload, or the queue ran out: the process ends meanwhile.
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        });
        drainer.detach();
        while (handedOut.load() == 0) std::this_thread::yield();
        end_here();
    }
    return std::nullopt;
}

}  // namespace featplot_probe
