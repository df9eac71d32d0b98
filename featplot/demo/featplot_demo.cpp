// featplot-demo: a CAD host for a person to try the featplot dialogs.
//
// It does what a CAD host does: it makes a sample project (sample_project.h), creates its main
// window in the host layer, registers a CAD handler that prints every item the library hands
// to the CAD side, loads libfeatplot.so with dlopen and stores the project's connect string.
// Then a numbered menu on the console opens each dialog:
//
//   1  the shot data editor on feature 1001 with view buttons (ViewAtPoint items)
//   2  the annotation picker
//   3  the plus-feature selector
//   4  the drawing queue of features 1001, 1002 and 1005 with its progress window
//   5  the property lines of feature 1003 and the house points of feature 1004
//   0  quit
//
// Choices are read one a line from standard input. When input ends before Quit, the demo
// stops with the console programs' short message and status 1; Quit ends it with status 0.
// Either way the scratch folder goes, as it does on SIGINT, SIGTERM and SIGHUP (while a dialog
// waits for its person, once it is closed; a second signal ends the demo at once).
//
// The dialogs open on the screen when the host layer shows windows (FEATPLOT_DISPLAY, by
// default on when DISPLAY or WAYLAND_DISPLAY is set). Without a display, or when the display
// cannot start, the demo says so and runs headless: each modal dialog is cancelled at once,
// and what reaches the CAD side is printed all the same. While it waits for a choice, the
// host layer watches standard input and keeps the windows live meanwhile: they repaint, and a
// window the library destroyed leaves the screen. Qt's runtime folder, when XDG_RUNTIME_DIR
// does not name one, is a folder of the scratch folder's, so it goes with it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "featplot.h"
#include "input.h"
#include "platform/featplot_host.h"
#include "sample_project.h"

namespace {

// The sample features of the fixture that the menu works on.
constexpr int32_t kEditedFeature = 1001;  // edge of pavement, code 101, four shots
constexpr int32_t kEditedCode = 101;
constexpr int32_t kQueuedFeatures[] = {1001, 1002, 1005};
constexpr int32_t kPropertyFeature = 1003;  // right-of-way line: a tangent, a curve, a tangent
constexpr int32_t kHouseFeature = 1004;     // a building with four house points
// Draw parameters: English units, the current feature tables, the first drawing scale.
constexpr int32_t kUnits = 1;
constexpr int32_t kOldTables = 0;
constexpr int32_t kScaleIndex = 0;
// How long each queued feature takes to "draw" while a person watches the progress window.
constexpr int kDrawMilliseconds = 400;

struct Exports {
    decltype(&SetTamselDataSource) setDataSource = nullptr;
    decltype(&SetTamselDrawParameters) setDrawParameters = nullptr;
    decltype(&CloseDataTables) closeDataTables = nullptr;
    decltype(&ShotDataEditor) shotDataEditor = nullptr;
    decltype(&GetAnnotationFromDB) getAnnotation = nullptr;
    decltype(&SelectPlusFeatures) selectPlusFeatures = nullptr;
    decltype(&RedrawEditedFeature) redrawEditedFeature = nullptr;
    decltype(&CheckQueueTable) checkQueueTable = nullptr;
    decltype(&GetQueueFeature) getQueueFeature = nullptr;
    decltype(&SendPropertyDataToMDL) sendPropertyData = nullptr;
    decltype(&SendHousePointsToMDL) sendHousePoints = nullptr;
};

// What the demo holds while it runs; shut_down() releases it once, at Quit or at exit.
struct Session {
    demo::SampleProject project;
    void* library = nullptr;
    Exports call;
    FeatplotWindow mainWindow = 0;
    bool display = false;
    // The plus-feature list the person builds, kept from one run of the selector to the next.
    std::vector<int32_t> plusCodes = {101, 205};
};

Session& session() {
    static Session* s = new Session;  // left to the end of the process: atexit uses it
    return *s;
}

void shut_down() {
    Session& s = session();
    if (s.library != nullptr) {
        s.call.closeDataTables();
        dlclose(s.library);
        s.library = nullptr;
    }
    if (s.mainWindow != 0) {
        featplot_host_destroy_window(s.mainWindow);
        s.mainWindow = 0;
    }
    s.project.remove();
}

// ---- a stop by signal ----------------------------------------------------------------------

volatile std::sig_atomic_t g_signal = 0;

// Notes the signal and puts an empty input in place of standard input, so that the wait for
// a choice ends now (the wait is not restarted) or, when the signal came before it or while a
// dialog was up, at once when it begins. A dialog on the screen waits for its person, so a
// second signal while the first is pending ends the demo at once, as without this handler.
extern "C" void note_signal(int number) {
    if (g_signal != 0) {
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    const int saved = errno;
    g_signal = number;
    const int empty = open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        dup2(empty, STDIN_FILENO);
        close(empty);
    }
    errno = saved;
}

// SIGINT, SIGTERM and SIGHUP end the wait for a choice, so that the demo can remove its
// scratch folder before it ends as the signal would have ended it.
void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

void stop_if_signalled() {
    const int number = g_signal;
    if (number == 0) return;
    shut_down();
    signal(number, SIG_DFL);
    raise(number);
}

// ---- what the CAD side gets ----------------------------------------------------------------

// A figure with at most three decimals, trailing zeros dropped ("612345.678", "40", "-1.8").
std::string figure(double value) {
    if (std::isnan(value)) return "nan";
    // With a point whatever locale the host has, as the CAD side reads it.
    char text[400];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    std::string shown(text, end.ptr);
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    if (shown == "-0") shown = "0";
    return shown;
}

// One line per item: "  CAD: KIND value ... | text".
void print_cad_item(const FeatplotCadItem* item, void*) {
    std::string line = std::string("  CAD: ") + (item->kind != nullptr ? item->kind : "");
    for (int32_t i = 0; i < item->value_count; ++i) line += " " + figure(item->values[i]);
    if (item->text != nullptr) line += std::string(" | ") + item->text;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// ---- loading the library -------------------------------------------------------------------

template <typename F>
bool find_export(void* library, const char* name, F* function) {
    *function = reinterpret_cast<F>(dlsym(library, name));
    if (*function == nullptr)
        std::fprintf(stderr, "featplot-demo: %s has no export %s\n", FEATPLOT_LIBRARY, name);
    return *function != nullptr;
}

bool load_library(Session& s) {
    s.library = dlopen(FEATPLOT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (s.library == nullptr) {
        std::fprintf(stderr, "featplot-demo: cannot load %s: %s\n", FEATPLOT_LIBRARY, dlerror());
        return false;
    }
    Exports& c = s.call;
    const bool found = find_export(s.library, "SetTamselDataSource", &c.setDataSource) &&
                       find_export(s.library, "SetTamselDrawParameters", &c.setDrawParameters) &&
                       find_export(s.library, "CloseDataTables", &c.closeDataTables) &&
                       find_export(s.library, "ShotDataEditor", &c.shotDataEditor) &&
                       find_export(s.library, "GetAnnotationFromDB", &c.getAnnotation) &&
                       find_export(s.library, "SelectPlusFeatures", &c.selectPlusFeatures) &&
                       find_export(s.library, "RedrawEditedFeature", &c.redrawEditedFeature) &&
                       find_export(s.library, "CheckQueueTable", &c.checkQueueTable) &&
                       find_export(s.library, "GetQueueFeature", &c.getQueueFeature) &&
                       find_export(s.library, "SendPropertyDataToMDL", &c.sendPropertyData) &&
                       find_export(s.library, "SendHousePointsToMDL", &c.sendHousePoints);
    if (!found) {
        dlclose(s.library);
        s.library = nullptr;
    }
    return found;
}

// A display's toolkit keeps a runtime folder of the user's; where XDG_RUNTIME_DIR names none,
// Qt makes one of its own in the temporary folder (and says so on the console), which would
// outlive the demo. The demo names one in its scratch folder, only its owner's, removed with
// it.
void give_runtime_folder(const Session& s) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') return;
    const std::string folder = s.project.folder() + "/runtime";
    if (mkdir(folder.c_str(), 0700) == 0) setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

// Handles the host layer's waiting messages for a while, as a host's loop does while it
// draws, so that a person sees each step of the progress window.
void draw_for_a_person(const Session& s) {
    if (!s.display) return;
    for (int waited = 0; waited < kDrawMilliseconds; waited += 20) {
        FeatplotMessage message;
        while (featplot_host_peek_message(&message, 1)) featplot_host_dispatch_message(&message);
        usleep(20 * 1000);
    }
}

// ---- the menu's actions ----------------------------------------------------------------------

void run_shot_editor(Session& s) {
    std::printf(
        "Shot data editor on feature %d (code %d), with view buttons.\n"
        "View commands reach the CAD side as ViewAtPoint x y code "
        "(0 shown, 1 centre, 2 zoom in, 3 zoom out).\n",
        kEditedFeature, kEditedCode);
    std::fflush(stdout);
    const int32_t changed = s.call.shotDataEditor(kEditedFeature, kEditedCode, 1);
    std::printf(changed ? "The editor answered 1: a field changed while it showed the shots.\n"
                        : "The editor answered 0: no field changed.\n");
}

void run_annotation_picker(Session& s) {
    std::printf("Annotation picker on the English annotation table.\n");
    std::fflush(stdout);
    char message[256] = {};
    if (s.call.getAnnotation(message) == 0) {
        std::printf("The annotation picker was cancelled.\n");
    } else if (message[0] == '\0') {
        std::printf("No annotation was picked.\n");
    } else {
        std::printf("Picked annotation: %s\n", message);
    }
}

std::string code_list(const std::vector<int32_t>& codes) {
    std::string text;
    for (size_t i = 0; i < codes.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == codes.size() ? " and " : ", ") + std::to_string(codes[i]);
    }
    return codes.empty() ? "an empty list" : text;
}

void run_plus_selector(Session& s) {
    std::printf("Plus-feature selector on the English feature table, starting from %s.\n",
                code_list(s.plusCodes).c_str());
    std::fflush(stdout);
    // Room for as many entries as the selector may hand back.
    std::vector<int32_t> codes(kMaxPlusFeatures, 0);
    std::vector<char> names(static_cast<size_t>(kMaxPlusFeatures) * 80, '\0');
    std::copy(s.plusCodes.begin(), s.plusCodes.end(), codes.begin());
    int32_t count = static_cast<int32_t>(s.plusCodes.size());
    s.call.selectPlusFeatures(codes.data(), &count, 1, names.data());
    // OK writes a name for every entry; after Escape the names stay empty.
    if (count > 0 && names[0] == '\0') {
        std::printf("The selector was cancelled: the list stays %s.\n",
                    code_list(s.plusCodes).c_str());
        return;
    }
    s.plusCodes.assign(codes.begin(), codes.begin() + count);
    std::printf("Features for plus calculations: %d\n", count);
    for (int32_t i = 0; i < count; ++i) {
        std::printf("  %d %s\n", codes[static_cast<size_t>(i)],
                    &names[static_cast<size_t>(i) * 80]);
    }
}

void run_drawing_queue(Session& s) {
    std::printf(
        "Features %s were edited while the CAD side was busy: they wait in the "
        "drawing queue.\n",
        code_list({std::begin(kQueuedFeatures), std::end(kQueuedFeatures)}).c_str());
    for (int32_t tag : kQueuedFeatures) s.call.redrawEditedFeature(tag);
    if (s.call.checkQueueTable() == 0) {
        std::printf("The drawing queue is empty.\n");
        return;
    }
    std::printf("The progress window is up; the queue hands out:\n");
    std::fflush(stdout);
    int32_t tag = 0;
    while (s.call.getQueueFeature(&tag) != 0) {
        std::printf("  drawing feature %d\n", tag);
        std::fflush(stdout);
        draw_for_a_person(s);
    }
    std::printf("The queue is drained and the progress window is gone.\n");
}

void run_geometry(Session& s) {
    std::printf("Property lines of feature %d (offsets from each line's start point):\n",
                kPropertyFeature);
    std::fflush(stdout);
    s.call.sendPropertyData(0, 0, 0, kPropertyFeature);
    std::printf("House points of feature %d (direction, length):\n", kHouseFeature);
    std::fflush(stdout);
    s.call.sendHousePoints(0, 0, kHouseFeature);
}

void print_menu() {
    std::printf(
        "\n"
        "  1  Shot data editor on feature %d, with view buttons\n"
        "  2  Annotation picker\n"
        "  3  Plus-feature selector\n"
        "  4  Drawing queue of features %s, with its progress window\n"
        "  5  Property lines of feature %d and house points of feature %d\n"
        "  0  Quit\n"
        "Choice: ",
        kEditedFeature, code_list({std::begin(kQueuedFeatures), std::end(kQueuedFeatures)}).c_str(),
        kPropertyFeature, kHouseFeature);
    std::fflush(stdout);
}

// Standard input, read by the demo itself (not through stdio's buffer), so that it knows
// whether a line is waiting.
struct StandardInput {
    char bytes[4096];
    size_t at = 0;
    size_t size = 0;
    bool ended = false;
};

StandardInput g_input;

// The next byte of standard input, or EOF at its end. While none is waiting, the host layer
// waits for one and keeps the windows live meanwhile (a signal's handler puts an empty input
// in place of standard input, which ends the wait).
int next_byte() {
    StandardInput& in = g_input;
    while (in.at == in.size && !in.ended) {
        if (featplot_host_wait_for_input(STDIN_FILENO) == 0) continue;  // interrupted
        const ssize_t n = read(STDIN_FILENO, in.bytes, sizeof in.bytes);
        if (n < 0 && errno == EINTR) continue;
        in.at = 0;
        in.size = n > 0 ? static_cast<size_t>(n) : 0;
        in.ended = n <= 0;
    }
    return in.at < in.size ? static_cast<unsigned char>(in.bytes[in.at++]) : EOF;
}

// The choice on the next line: 0 to 5, or -1 for a line that is none of them. When input
// ends, the demo stops as the console programs do (a signal ends it as the signal would).
int read_choice() {
    std::string line;
    int c = 0;
    while ((c = next_byte()) != EOF && c != '\n') {
        if (line.size() < 80) line += static_cast<char>(c);  // the rest of a long line is dropped
    }
    if (c == EOF) {
        stop_if_signalled();
        if (line.empty()) console::end_of_input();  // status 1; shut_down runs at exit
    }
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    if (first == std::string::npos || first != last) return -1;
    const char choice = line[first];
    return choice >= '0' && choice <= '5' ? choice - '0' : -1;
}

}  // namespace

int main() {
    Session& s = session();
    catch_stop_signals();
    std::printf("featplot-demo: a CAD host that opens the featplot dialogs.\n");

    std::string error;
    if (!s.project.create(&error)) {
        std::fprintf(stderr, "featplot-demo: %s\n", error.c_str());
        return 2;
    }
    std::printf("Sample project in %s (removed at exit).\n", s.project.folder().c_str());
    // A mailbox of the demo's own, unless the person names one: the demo stores a connect
    // string, which must not reach another featplot host of the same user. It is kept in the
    // scratch folder, so that a demo that is killed leaves no mailbox among the user's own.
    if (std::getenv("FEATPLOT_MAILBOX") == nullptr) {
        const std::string mailbox = s.project.folder()[0] == '/'
                                        ? s.project.folder() + "/mailbox"
                                        : "/featplot-demo." + std::to_string(getpid());
        setenv("FEATPLOT_MAILBOX", mailbox.c_str(), 1);
    }

    give_runtime_folder(s);
    FeatplotWindowSpec spec{"FeatplotDemo",      "featplot demo", 0,
                            FEATPLOT_WS_VISIBLE, nullptr,         nullptr};
    s.mainWindow = featplot_host_create_window(&spec);
    featplot_host_set_main_window(s.mainWindow);
    featplot_host_set_cad_handler(print_cad_item, nullptr);
    if (!load_library(s)) {
        shut_down();
        return 2;
    }
    // Registered after the library's load, so that at exit it runs before the library's own
    // static objects are destroyed: the library is unloaded while they still stand.
    std::atexit(shut_down);
    s.call.setDataSource(CString(demo::SampleProject::kConnect));
    s.call.setDrawParameters(kUnits, kOldTables, kScaleIndex);
    std::printf("Connect string stored: %s; English units, scale index %d.\n",
                demo::SampleProject::kConnect, kScaleIndex);

    // The display started with the main window, or said on standard error why it could not.
    s.display = featplot_host_window_on_display(s.mainWindow) != 0;
    std::printf(s.display ? "The dialogs open on the display.\n"
                          : "No display: the dialogs run headless (each modal dialog is "
                            "cancelled at once).\n");

    for (;;) {
        stop_if_signalled();  // a signal while a dialog was up
        print_menu();
        const int choice = read_choice();
        switch (choice) {
        case 0:
            shut_down();
            return 0;
        case 1:
            run_shot_editor(s);
            break;
        case 2:
            run_annotation_picker(s);
            break;
        case 3:
            run_plus_selector(s);
            break;
        case 4:
            run_drawing_queue(s);
            break;
        case 5:
            run_geometry(s);
            break;
        default:
            std::printf("Choose a number from the menu, 0 to 5.\n");
            break;
        }
        std::fflush(stdout);
    }
}
