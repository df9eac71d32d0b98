// The library's side of the benchmark: libfeatplot.so loaded as a CAD-side client loads
// it, on a mailbox of its own, reading every feature through GetFeatureData and
// GetShotData.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "featplot.h"
#include "platform/cstring.h"
#include "recordsets/statements.h"

namespace featplot_bench {
namespace {

// Shared by library_start, read_pass_library and library_stop; the entry points stay null until
// library_start has run.
void* g_library = nullptr;
std::string g_mailbox;
decltype(&GetFeatureData) g_getFeatureData = nullptr;
decltype(&GetShotData) g_getShotData = nullptr;
decltype(&CloseDataTables) g_closeDataTables = nullptr;

// Looks up an export and casts it to F; a missing export throws, so no null pointer is ever
// called.
template <typename F>
F symbol(const char* name) {
    void* p = dlsym(g_library, name);
    if (!p) {
        throw std::runtime_error(std::string("libfeatplot.so lacks ") + name);
    }
    return reinterpret_cast<F>(p);
}

}  // namespace

// Both use the library's own statement builders, so the odbc and sqlite readers run the same SQL
// text the library runs.
std::string feature_statement(int32_t tag) {
    return featplot::FeatureByTagSql(tag).str();
}
std::string shot_statement(int32_t tag) {
    return featplot::GoodShotsSql(tag).str();
}

void library_start(const BenchDatabase& db) {
    // The process id keeps concurrent runs on separate mailboxes; the variable is set before the
    // library is loaded or called.
    g_mailbox = "/featplot-bench." + std::to_string(getpid());
    setenv("FEATPLOT_MAILBOX", g_mailbox.c_str(), 1);
    g_library = dlopen(FEATPLOT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!g_library) {
        throw std::runtime_error(dlerror());
    }
    g_getFeatureData = symbol<decltype(&GetFeatureData)>("GetFeatureData");
    g_getShotData = symbol<decltype(&GetShotData)>("GetShotData");
    g_closeDataTables = symbol<decltype(&CloseDataTables)>("CloseDataTables");
    // The connect string is handed over before MicroStationUp is called.
    symbol<decltype(&SetTamselDataSource)>("SetTamselDataSource")(CString(db.libraryConnect));
    symbol<decltype(&MicroStationUp)>("MicroStationUp")();
}

void library_stop() {
    g_closeDataTables();
    dlclose(g_library);
    g_library = nullptr;  // the run's own mailbox and its lock file go with the last unload
}

ReadTotals read_pass_library(const BenchDatabase& db) {
    ReadTotals totals;
    char annotation[256];
    for (int32_t tag = 1; tag <= db.features; ++tag) {
        int32_t code = 0, count = 0;
        // A feature that does not answer 1 is skipped with no shots read; otherwise GetShotData
        // answers that feature's shots until it stops answering 1.
        if (g_getFeatureData(tag, &code, &count, annotation) != 1) {
            continue;
        }
        totals.add_feature(code, count);
        int32_t number = 0;
        int16_t pointType = 0, plotElevation = 0;
        double x = 0, y = 0, z = 0;
        while (g_getShotData(&number, &pointType, &plotElevation, &x, &y, &z) == 1) {
            totals.add_shot(number, static_cast<unsigned>(pointType),
                            static_cast<unsigned>(plotElevation), x, y, z);
        }
    }
    return totals;
}

}  // namespace featplot_bench
