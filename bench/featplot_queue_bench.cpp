// Drawing-queue benchmark: the time per handed-out feature when the CAD side drains a queue
// of 1,000 and of 10,000 features (CheckQueueTable, then GetQueueFeature until it answers
// 0), through libfeatplot.so loaded as a CAD-side client loads it. A step reads the first
// remaining row, deletes it and moves on, so the time per feature should not grow with the
// queue. Not a test: scripts/bench queue builds and runs it.
//
// Each pass fills [MSQueue] anew (outside the timing) in a scratch project database on the
// SQLite ODBC driver, in the folder given as the last argument, or $FEATPLOT_BENCH_DIR, or the
// working directory.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "featplot.h"
#include "platform/cstring.h"

namespace {

std::string g_folder = ".";

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// A scratch project database, schema only.
std::string create_database() {
    const std::string path = g_folder + "/featplot-queue-bench.db";
    std::remove(path.c_str());
    std::ifstream in(FEATPLOT_SCHEMA_DIR "/project.sql");
    std::stringstream schema;
    schema << in.rdbuf();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        throw std::runtime_error("cannot create " + path);
    }
    exec(db, schema.str().c_str());
    // Each deleted row is a transaction of its own: a write-ahead log keeps that from being
    // a full journal write and sync per feature, as a project database on a server would.
    exec(db, "PRAGMA journal_mode=WAL");
    sqlite3_close(db);
    return path;
}

// Queues the tags 1..count.
void fill_queue(const std::string& path, int count) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    exec(db, "BEGIN");
    exec(db, "DELETE FROM [MSQueue]");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO [MSQueue] ([Feature Tag Number]) VALUES (?)", -1, &insert,
                       nullptr);
    for (int tag = 1; tag <= count; ++tag) {
        sqlite3_bind_int(insert, 1, tag);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

struct Library {
    void* handle = nullptr;
    decltype(&CheckQueueTable) check = nullptr;
    decltype(&GetQueueFeature) next = nullptr;

    explicit Library(const std::string& database) {
        setenv("FEATPLOT_MAILBOX", ("/featplot-queue-bench." + std::to_string(getpid())).c_str(),
               1);
        handle = dlopen(FEATPLOT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(dlerror());
        check = reinterpret_cast<decltype(check)>(dlsym(handle, "CheckQueueTable"));
        next = reinterpret_cast<decltype(next)>(dlsym(handle, "GetQueueFeature"));
        auto source =
            reinterpret_cast<decltype(&SetTamselDataSource)>(dlsym(handle, "SetTamselDataSource"));
        if (!check || !next || !source) throw std::runtime_error("an export is missing");
        source(CString("ODBC;DRIVER=" FEATPLOT_BENCH_ODBC_DRIVER ";Database=" + database +
                       ";NoCreat=1;Timeout=2000"));
    }
    ~Library() { dlclose(handle); }
};

void BM_QueueHandOut(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string database = create_database();
    Library library(database);
    int64_t handed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_queue(database, count);
        state.ResumeTiming();
        if (library.check() != 1) {
            state.SkipWithError("CheckQueueTable found no queue");
            break;
        }
        int32_t tag = 0;
        int32_t expected = 1;
        while (library.next(&tag)) {
            if (tag != expected++) {
                state.SkipWithError("a tag out of the table's order");
                break;
            }
        }
        handed += expected - 1;
    }
    // Seconds per handed-out feature, wall clock (the queue's opening and counting included).
    state.counters["per_feature"] = benchmark::Counter(
        static_cast<double>(handed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::remove(database.c_str());
}
BENCHMARK(BM_QueueHandOut)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) {
        g_folder = argv[argc - 1];
    } else if (const char* dir = std::getenv("FEATPLOT_BENCH_DIR")) {
        g_folder = dir;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
