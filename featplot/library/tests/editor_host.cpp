// A host process for the shot data editor: it links the host layer only, creates its main
// window, registers a CAD handler, loads libfeatplot.so with dlopen (path in argv[1]), stores
// the project connect string (argv[2]) and runs ShotDataEditor with a scripted user. It writes
// what it saw, one line each:
//   zero R                       ShotDataEditor(0, 101, 1)
//   owner-disabled D             whether the main window was disabled while the editor ran
//   shown NUMBER HEIGHT          the shot the editor shows after one step of the spin
//   elevation TEXT               the Elevation field after Update Shot
//   result R                     ShotDataEditor(1001, 101, 1)
//   view X Y CODE                each item the CAD handler received, in order
//   script-errors N, main-enabled E, windows N
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "featplot.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace {

FeatplotWindow g_main = 0;
std::vector<std::string> g_lines;

std::string text_of(FeatplotWindow window) {
    char text[128] = {};
    featplot_host_window_text(window, text, sizeof text);
    return text;
}

FeatplotWindow item(FeatplotWindow dialog, int id) {
    return featplot_host_dialog_item(dialog, id);
}

void on_cad(const FeatplotCadItem* cadItem, void*) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %.3f %.3f %.0f", cadItem->kind, cadItem->values[0],
                  cadItem->values[1], cadItem->values[2]);
    g_lines.push_back(line);
}

// The offset dialog: "Left", then OK.
void offset_script(FeatplotWindow dialog, void*) {
    featplot_host_test_click(item(dialog, 1146));
    featplot_host_test_click(item(dialog, FEATPLOT_IDOK));
}

// The editor: to shot 2, height 1.8, Update Shot, the offset, Center on Pnt, Quit.
void editor_script(FeatplotWindow dialog, void*) {
    g_lines.push_back("owner-disabled " +
                      std::to_string(featplot_host_is_window_enabled(g_main) ? 0 : 1));
    featplot_host_test_spin(item(dialog, 1005), 1);
    g_lines.push_back("shown " + text_of(item(dialog, 1010)) + " " + text_of(item(dialog, 1011)));
    featplot_host_test_type(item(dialog, 1011), "1.8");
    featplot_host_test_click(item(dialog, 1021));
    g_lines.push_back("elevation " + text_of(item(dialog, 1008)));
    featplot_host_test_queue_script(132, offset_script, nullptr);
    featplot_host_test_click(item(dialog, 1112));
    featplot_host_test_click(item(dialog, 1018));
    featplot_host_test_click(item(dialog, FEATPLOT_IDOK));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: featplot_editor_host LIBRARY CONNECT\n");
        return 2;
    }
    FeatplotWindowSpec spec{"Tamsel", "Survey", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
    g_main = featplot_host_create_window(&spec);
    featplot_host_set_main_window(g_main);
    featplot_host_set_cad_handler(on_cad, nullptr);
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    const auto setSource =
        reinterpret_cast<decltype(&SetTamselDataSource)>(dlsym(library, "SetTamselDataSource"));
    const auto editor =
        reinterpret_cast<decltype(&ShotDataEditor)>(dlsym(library, "ShotDataEditor"));
    if (setSource == nullptr || editor == nullptr) return 3;
    setSource(CString(argv[2]));

    g_lines.push_back("zero " + std::to_string(editor(0, 101, 1)));
    featplot_host_test_queue_script(130, editor_script, nullptr);
    const int32_t result = editor(1001, 101, 1);
    g_lines.push_back("result " + std::to_string(result));
    g_lines.push_back("script-errors " + std::to_string(featplot_host_test_take_script_errors()));
    g_lines.push_back("main-enabled " + std::to_string(featplot_host_is_window_enabled(g_main)));
    g_lines.push_back("windows " + std::to_string(featplot_host_test_window_count()));
    dlclose(library);
    featplot_host_destroy_window(g_main);
    for (const std::string& line : g_lines) std::printf("%s\n", line.c_str());
    return 0;
}
