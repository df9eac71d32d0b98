// A client process for the featplot tests: loads libfeatplot.so with dlopen (path in
// argv[1]) and runs one command per line of standard input, answering each with one
// line on standard output. It plays a host or a CAD side as the test asks. Once the
// library is loaded it says "loaded".
//
// Commands:
//   params U O S     SetTamselDrawParameters            -> ok
//   hostup           IsTamselAppUp                      -> value
//   mdlup / vbmdlup  IsMicroStationMDLup / vb...        -> value
//   post T / vbpost T  PlotFeature / vbPlotFeature      -> 1 or 0
//   plot             GetPlotFeature                     -> tag
//   complete         PlotFeatureComplete                -> ok
//   export T         ExportTagNbr                       -> ok
//   take             GetFeatTagNbr                      -> tag
//   battery          IsBatteryOK                        -> value
//   arm FIFO         opens FIFO for reading, not waiting -> armed
//   fire CMD...      waits until FIFO holds data, then runs CMD
//   hammer N BASE    posts BASE+1 .. BASE+N, each retried until accepted -> refusals
//   serve N          serves N posts (GetPlotFeature until nonzero, then complete)
//                    -> the tags served, in order, separated by spaces
//   source TEXT      SetTamselDataSource with the rest of the line  -> ok
//   getparams        GetTamselDrawParameters            -> units old scale
//   msup             MicroStationUp                     -> ok
//   vantrel          VantrelUp                          -> ok
//   close            CloseDataTables                    -> ok
//   errorfile        GetErrorFileName                   -> the name
//   feature, dtmfeature, shot, dtmshot, codetbl: see probe_features.cpp
//   cad, property, house: see probe_geometry.cpp
//   mainwin, redraw, checkq, nextq, ...: the drawing queue, see probe_queue.cpp
//   unload           unloads the library, staying up    -> the queue's view (probe_queue.cpp)
//   quit             unloads the library and exits 0
//   exit / return    ends the process with status 0 without unloading the library: through
//                    exit(), or by returning from main. The last thing it does (after the
//                    library's unload at exit) is to write "ended: " and the queue's view.
//   script, cadexit, editor, exitmidqueue, ...: exit() from inside the library's work, see
//                    probe_end.cpp; they end with "ended: " and the view the same way
#include "featplot.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace featplot_probe {
// The commands of the feature, shot and code-table exports (probe_features.cpp).
std::optional<std::string> run_feature_command(void* lib, std::istringstream& in,
                                               const std::string& cmd);
// The commands of the property-line and house-point exports (probe_geometry.cpp).
std::optional<std::string> run_geometry_command(void* lib, std::istringstream& in,
                                                const std::string& cmd);
// The commands of the drawing queue (probe_queue.cpp), and what the user sees of it.
std::optional<std::string> run_queue_command(void* lib, std::istringstream& in,
                                             const std::string& cmd);
std::string queue_view();
// Makes the process write "ended: " and the view at its end.
void view_at_exit();
// The commands that end the process from inside the library's work (probe_end.cpp).
std::optional<std::string> run_end_command(void* lib, std::istringstream& in,
                                           const std::string& cmd);
}  // namespace featplot_probe

namespace {

void* g_lib = nullptr;

// Set by "exit" and "return": the view is written once everything else has ended.
bool g_viewAtExit = false;

void write_view_at_exit() {
    if (!g_viewAtExit) return;
    const std::string line = "ended: " + featplot_probe::queue_view() + "\n";
    // Not through std::cout, whose own end may come first.
    if (write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
}

template <class F>
F sym(const char* name) {
    void* p = dlsym(g_lib, name);
    if (!p) {
        std::cerr << "probe: missing export " << name << "\n";
        std::exit(3);
    }
    return reinterpret_cast<F>(p);
}

using IntFn = int32_t (*)();
using PostFn = int32_t (*)(int32_t);
using VoidFn = void (*)();
using TagFn = void (*)(int32_t);

int g_fifo = -1;

std::string run(const std::string& line);

std::string run(std::istringstream& in, const std::string& cmd) {
    if (cmd == "params") {
        int32_t u = 0, o = 0, s = 0;
        in >> u >> o >> s;
        sym<void (*)(int32_t, int32_t, int32_t)>("SetTamselDrawParameters")(u, o, s);
        return "ok";
    }
    if (cmd == "source") {
        std::string text;
        std::getline(in, text);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        sym<decltype(&SetTamselDataSource)>("SetTamselDataSource")(CString(text));
        return "ok";
    }
    if (cmd == "getparams") {
        int32_t u = -9, o = -9, s = -9;
        sym<decltype(&GetTamselDrawParameters)>("GetTamselDrawParameters")(&u, &o, &s);
        return std::to_string(u) + " " + std::to_string(o) + " " + std::to_string(s);
    }
    if (cmd == "msup") {
        sym<VoidFn>("MicroStationUp")();
        return "ok";
    }
    if (cmd == "vantrel") {
        sym<VoidFn>("VantrelUp")();
        return "ok";
    }
    if (cmd == "close") {
        sym<VoidFn>("CloseDataTables")();
        return "ok";
    }
    if (cmd == "errorfile") {
        char name[256 + 1] = {};
        sym<decltype(&GetErrorFileName)>("GetErrorFileName")(name);
        return name;
    }
    if (cmd == "hostup") return std::to_string(sym<IntFn>("IsTamselAppUp")());
    if (cmd == "mdlup") return std::to_string(sym<IntFn>("IsMicroStationMDLup")());
    if (cmd == "vbmdlup") return std::to_string(sym<IntFn>("vbIsMicroStationMDLup")());
    if (cmd == "post" || cmd == "vbpost") {
        int32_t tag = 0;
        in >> tag;
        return std::to_string(sym<PostFn>(cmd == "post" ? "PlotFeature" : "vbPlotFeature")(tag));
    }
    if (cmd == "plot") return std::to_string(sym<IntFn>("GetPlotFeature")());
    if (cmd == "complete") {
        sym<VoidFn>("PlotFeatureComplete")();
        return "ok";
    }
    if (cmd == "export") {
        int32_t tag = 0;
        in >> tag;
        sym<TagFn>("ExportTagNbr")(tag);
        return "ok";
    }
    if (cmd == "take") return std::to_string(sym<IntFn>("GetFeatTagNbr")());
    if (cmd == "battery") return std::to_string(sym<IntFn>("IsBatteryOK")());
    if (cmd == "arm") {
        std::string path;
        in >> path;
        if (g_fifo >= 0) close(g_fifo);
        g_fifo = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        return g_fifo >= 0 ? "armed" : "error";
    }
    if (cmd == "fire") {
        pollfd p{g_fifo, POLLIN, 0};
        while (poll(&p, 1, -1) < 0 || !(p.revents & POLLIN)) {
        }
        std::string rest;
        std::getline(in, rest);
        return run(rest);
    }
    if (cmd == "hammer") {
        int32_t n = 0, base = 0;
        in >> n >> base;
        const auto post = sym<PostFn>("PlotFeature");
        long refusals = 0;
        for (int32_t i = 1; i <= n; ++i) {
            while (post(base + i) == 0) {
                ++refusals;
                sched_yield();
            }
        }
        return std::to_string(refusals);
    }
    if (cmd == "serve") {
        int32_t n = 0;
        in >> n;
        const auto plot = sym<IntFn>("GetPlotFeature");
        const auto complete = sym<VoidFn>("PlotFeatureComplete");
        std::string served;
        for (int32_t i = 0; i < n; ++i) {
            int32_t tag;
            while ((tag = plot()) == 0) {
                sched_yield();
            }
            complete();
            served += (i ? " " : "") + std::to_string(tag);
        }
        return served;
    }
    if (auto answer = featplot_probe::run_feature_command(g_lib, in, cmd)) return *answer;
    if (auto answer = featplot_probe::run_geometry_command(g_lib, in, cmd)) return *answer;
    if (auto answer = featplot_probe::run_queue_command(g_lib, in, cmd)) return *answer;
    if (auto answer = featplot_probe::run_end_command(g_lib, in, cmd)) return *answer;
    if (cmd == "unload") {
        if (g_lib) dlclose(g_lib);
        g_lib = nullptr;
        return featplot_probe::queue_view();
    }
    return "unknown command " + cmd;
}

std::string run(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    return run(in, cmd);
}

}  // namespace

void featplot_probe::view_at_exit() {
    std::cout.flush();
    g_viewAtExit = true;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: featplot_probe LIBRARY\n";
        return 2;
    }
    alarm(60);  // never outlive a broken test
    // Registered before the library is loaded, so that it runs after the library's unload.
    std::atexit(write_view_at_exit);
    g_lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!g_lib) {
        std::cerr << "probe: " << dlerror() << "\n";
        return 2;
    }
    std::cout << "loaded" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") {
            if (g_lib) dlclose(g_lib);
            return 0;
        }
        if (line == "exit" || line == "return") {
            featplot_probe::view_at_exit();
            if (line == "exit") std::exit(0);
            return 0;
        }
        std::cout << run(line) << std::endl;
    }
    if (g_lib) dlclose(g_lib);
    return 0;
}
