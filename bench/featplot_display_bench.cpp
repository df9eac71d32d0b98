// Display benchmark (offscreen): what a person at the screen costs the library. Not a test:
// scripts/bench queue builds and runs it after the queue benchmark.
//
//  - A modal dialog appears within 150 ms of its export's call, the first QApplication start
//    included: the time from the call of ShotDataEditor in a fresh process to the first paint
//    of its window, then again with the application running.
//  - Queue hand-out with the progress window on the screen costs at most 1.2 times the
//    headless cost per feature: CheckQueueTable and GetQueueFeature until it answers 0 over a
//    queue of 1,000 features, the median of several passes, headless (FEATPLOT_DISPLAY=none)
//    and with the display (FEATPLOT_DISPLAY=qt), each in a process of its own.
//
// libfeatplot.so is loaded as a CAD-side client loads it, on a scratch project database (the
// schema and the fixture) on the SQLite ODBC driver, in the folder given as the last argument,
// or $FEATPLOT_BENCH_DIR, or the working directory.
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "featplot.h"
#include "platform/cstring.h"
#include "platform/featplot_host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQueueFeatures = 1000;
constexpr int kQueuePasses = 7;
constexpr double kModalLimitMs = 150.0;
constexpr double kQueueLimitRatio = 1.2;

std::string g_folder = ".";
std::string g_self;

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch project database with the fixture, of this process.
std::string create_database() {
    const std::string path =
        g_folder + "/featplot-display-bench." + std::to_string(getpid()) + ".db";
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        throw std::runtime_error("cannot create " + path);
    }
    exec(db, read_file(FEATPLOT_SCHEMA_DIR "/project.sql"));
    exec(db, read_file(FEATPLOT_SCHEMA_DIR "/project_fixture.sql"));
    exec(db, "PRAGMA journal_mode=WAL");  // as the queue benchmark: no sync per deleted row
    sqlite3_close(db);
    return path;
}

void fill_queue(const std::string& path, int count) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    exec(db, "BEGIN");
    exec(db, "DELETE FROM [MSQueue]");
    for (int tag = 1; tag <= count; ++tag) {
        exec(db,
             "INSERT INTO [MSQueue] ([Feature Tag Number]) VALUES (" + std::to_string(tag) + ")");
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

struct Library {
    void* handle = nullptr;
    decltype(&CheckQueueTable) check = nullptr;
    decltype(&GetQueueFeature) next = nullptr;
    decltype(&ShotDataEditor) editor = nullptr;
    decltype(&featplot_host_modal_dialog) modal = nullptr;
    decltype(&featplot_host_end_dialog) end = nullptr;

    explicit Library(const std::string& database) {
        setenv("FEATPLOT_MAILBOX", ("/featplot-display-bench." + std::to_string(getpid())).c_str(),
               1);
        handle = dlopen(FEATPLOT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(dlerror());
        check = reinterpret_cast<decltype(check)>(dlsym(handle, "CheckQueueTable"));
        next = reinterpret_cast<decltype(next)>(dlsym(handle, "GetQueueFeature"));
        editor = reinterpret_cast<decltype(editor)>(dlsym(handle, "ShotDataEditor"));
        modal = reinterpret_cast<decltype(modal)>(dlsym(handle, "featplot_host_modal_dialog"));
        end = reinterpret_cast<decltype(end)>(dlsym(handle, "featplot_host_end_dialog"));
        auto source =
            reinterpret_cast<decltype(&SetTamselDataSource)>(dlsym(handle, "SetTamselDataSource"));
        if (!check || !next || !editor || !modal || !end || !source) {
            throw std::runtime_error("an export is missing");
        }
        source(CString("ODBC;DRIVER=" FEATPLOT_BENCH_ODBC_DRIVER ";Database=" + database +
                       ";NoCreat=1;Timeout=2000"));
    }
    ~Library() { dlclose(handle); }
};

// ---- the modal dialog --------------------------------------------------------------------------

Library* g_library = nullptr;
Clock::time_point g_called;
double g_shownMs = -1;

// Installed on the application as soon as it exists (the display makes it inside the export's
// call): the first paint of the dialog's window is when it appears; it then ends as a person's
// Escape would.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && g_shownMs < 0) {
            auto* widget = qobject_cast<QWidget*>(object);
            const FeatplotWindow dialog = g_library->modal();
            if (widget != nullptr && dialog != 0) {
                g_shownMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - g_called).count();
                g_library->end(dialog, FEATPLOT_IDCANCEL);
            }
        }
        return false;
    }
};

void watch_paints() {
    static FirstPaint* filter = new FirstPaint;
    QCoreApplication::instance()->installEventFilter(filter);
}

double time_modal_dialog() {
    g_shownMs = -1;
    g_called = Clock::now();
    g_library->editor(1001, 101, 1);
    return g_shownMs;
}

// The same call headless, in a fresh process: what the call costs without a display (its run
// is cancelled at once, having no script).
int run_headless_modal(const std::string& database) {
    setenv("FEATPLOT_DISPLAY", "none", 1);
    Library library(database);
    const Clock::time_point start = Clock::now();
    library.editor(1001, 101, 1);
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return 0;
}

int run_modal(const std::string& database) {
    setenv("FEATPLOT_DISPLAY", "qt", 1);
    qAddPreRoutine(watch_paints);
    Library library(database);
    g_library = &library;
    const double first = time_modal_dialog();
    const double again = time_modal_dialog();
    std::printf("%.1f %.1f\n", first, again);
    return first >= 0 && again >= 0 ? 0 : 1;
}

// ---- the queue ---------------------------------------------------------------------------------

int run_queue(const std::string& database, const std::string& display) {
    setenv("FEATPLOT_DISPLAY", display.c_str(), 1);
    Library library(database);
    std::vector<double> perFeature;
    for (int pass = 0; pass < kQueuePasses; ++pass) {
        fill_queue(database, kQueueFeatures);
        const Clock::time_point start = Clock::now();
        if (library.check() != 1) return 1;
        int32_t tag = 0;
        int handed = 0;
        while (library.next(&tag)) ++handed;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (handed != kQueueFeatures) return 1;
        perFeature.push_back(seconds / handed);
    }
    std::sort(perFeature.begin(), perFeature.end());
    std::printf("%.9f\n", perFeature[perFeature.size() / 2]);
    return 0;
}

// Runs this program in a process of its own for one measurement; answers its output line.
std::string measure(const std::string& what) {
    const std::string command = "'" + g_self + "' --measure " + what + " '" + g_folder + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    char line[256] = {};
    const bool read = fgets(line, sizeof line, pipe) != nullptr;
    const int status = pclose(pipe);
    return read && status == 0 ? line : "";
}

}  // namespace

int main(int argc, char** argv) {
    g_self = "/proc/" + std::to_string(getpid()) + "/exe";
    if (argc > 1 && std::string(argv[argc - 1]).rfind("--", 0) != 0) {
        g_folder = argv[argc - 1];
    } else if (const char* dir = std::getenv("FEATPLOT_BENCH_DIR")) {
        g_folder = dir;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The editor asks the reference database for the feature's name; boxes it may show are
    // answered, so that no one needs to click them.
    setenv("FEATPLOT_MESSAGE_BOX_ANSWERS", "1,1,1,1,1,1,1,1", 1);
    if (argc > 2 && std::string(argv[1]) == "--measure") {
        const std::string what = argv[2];
        const std::string database = create_database();
        int status = 1;
        try {
            status = what == "modal"            ? run_modal(database)
                     : what == "modal-headless" ? run_headless_modal(database)
                                                : run_queue(database, what);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "featplot_display_bench: %s\n", e.what());
        }
        std::remove(database.c_str());
        std::remove((database + "-wal").c_str());
        std::remove((database + "-shm").c_str());
        return status;
    }

    std::printf("Display benchmark (Qt offscreen platform)\n");
    double first = -1, again = -1;
    if (std::sscanf(measure("modal").c_str(), "%lf %lf", &first, &again) == 2) {
        const double headless = std::atof(measure("modal-headless").c_str());
        std::printf(
            "  modal dialog (ShotDataEditor) appears after the export's call:\n"
            "    first QApplication start included  %8.1f ms  (limit %.0f ms: %s)\n"
            "    application running                %8.1f ms\n"
            "    (the first call headless, database reads and a cancelled run: %.1f ms)\n",
            first, kModalLimitMs, first <= kModalLimitMs ? "met" : "NOT MET", again, headless);
    } else {
        std::printf("  modal dialog: the measurement failed\n");
    }
    const double headless = std::atof(measure("none").c_str());
    const double shown = std::atof(measure("qt").c_str());
    if (headless > 0 && shown > 0) {
        const double ratio = shown / headless;
        std::printf(
            "  queue hand-out per feature, %d features (median of %d passes):\n"
            "    headless                           %8.1f us\n"
            "    progress window on the screen      %8.1f us  (%.2fx; limit %.1fx: %s)\n",
            kQueueFeatures, kQueuePasses, headless * 1e6, shown * 1e6, ratio, kQueueLimitRatio,
            ratio <= kQueueLimitRatio ? "met" : "NOT MET");
    } else {
        std::printf("  queue hand-out: the measurement failed\n");
    }
    return 0;
}
