// Drawing-queue benchmark: the time per handed-out feature when the CAD side drains a queue
// of 1,000, 10,000 and 100,000 features (CheckQueueTable, then GetQueueFeature until it
// answers 0), through libfeatplot.so loaded as a CAD-side client loads it, side by side with
// a plain ODBC loop that does the same work. A step reads the first remaining row, deletes it
// and moves on, so the time per feature should not grow with the queue. Not a test:
// scripts/bench queue builds and runs it.
//
// The plain loop runs on its own connection, with the same connect string (driver, database
// file, journal mode), and does what a hand-out does with the fewest calls: it reads the
// queue's keys once, then for each row runs the three statements of a hand-out step, prepared
// once with the row key bound: read the row, delete it, read the next row.
//
// Each iteration fills [MSQueue] anew and checkpoints the log (outside the timing), drains it
// through the library, fills it again and drains it with the plain loop. The counters:
// per_feature (the library, its opening and counting pass included), plain_per_feature and
// ratio (library over plain loop, over all iterations). The scratch project database is on
// the SQLite ODBC driver, in the folder given as the last argument, or $FEATPLOT_BENCH_DIR,
// or the working directory.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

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

// After the library's headers: the driver manager's headers define BOOL as a macro.
#include <sql.h>
#include <sqlext.h>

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
    // Both readers start from the same file: the rows in the database, the log empty.
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

std::string connect_string(const std::string& database) {
    return "DRIVER=" FEATPLOT_BENCH_ODBC_DRIVER ";Database=" + database + ";NoCreat=1;Timeout=2000";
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
        source(CString("ODBC;" + connect_string(database)));
    }
    ~Library() { dlclose(handle); }
};

void odbc_check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
    SQLCHAR state[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    throw std::runtime_error(std::string(what) + ": " + reinterpret_cast<char*>(state) + " " +
                             reinterpret_cast<char*>(message));
}

// The plain ODBC loop: the statements prepared once on a connection of its own.
class PlainLoop {
public:
    explicit PlainLoop(const std::string& connect) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        std::string text = connect;
        SQLCHAR out[1024];
        SQLSMALLINT out_length = 0;
        check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out,
                               sizeof out, &out_length, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc_, "SQLDriverConnect");
        keys_ = prepare("SELECT rowid FROM [MSQueue]");
        check(SQLBindCol(keys_, 1, SQL_C_SBIGINT, key_block_, 0, key_indicators_), keys_, "bind");
        check(SQLSetStmtAttr(keys_, SQL_ATTR_ROW_ARRAY_SIZE,
                             reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(kBlock)), 0),
              keys_, "block");
        check(SQLSetStmtAttr(keys_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0), keys_, "block");
        read_ = prepare("SELECT [Counter], [Feature Tag Number] FROM [MSQueue] WHERE rowid = ?");
        bind_key(read_);
        check(SQLBindCol(read_, 1, SQL_C_SBIGINT, &counter_, 0, &counter_indicator_), read_,
              "bind");
        check(SQLBindCol(read_, 2, SQL_C_SBIGINT, &tag_, 0, &tag_indicator_), read_, "bind");
        remove_ = prepare("DELETE FROM [MSQueue] WHERE rowid = ?");
        bind_key(remove_);
    }
    ~PlainLoop() {
        for (SQLHSTMT stmt : {keys_, read_, remove_}) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    PlainLoop(const PlainLoop&) = delete;
    PlainLoop& operator=(const PlainLoop&) = delete;

    // Drains the queue; answers how many tags came in the table's order (1, 2, ...).
    int64_t run() {
        keys_read_.clear();
        check(SQLExecute(keys_), keys_, "SQLExecute keys");
        for (;;) {
            fetched_ = 0;
            const SQLRETURN rc = SQLFetch(keys_);
            if (rc == SQL_NO_DATA) break;
            check(rc, keys_, "SQLFetch keys");
            keys_read_.insert(keys_read_.end(), key_block_, key_block_ + fetched_);
        }
        SQLFreeStmt(keys_, SQL_CLOSE);
        int64_t in_order = 0;
        for (size_t i = 0; i < keys_read_.size(); ++i) {
            key_ = keys_read_[i];
            if (!read_row()) continue;  // gone meanwhile
            if (tag_ == in_order + 1) ++in_order;
            check(SQLExecute(remove_), remove_, "SQLExecute delete");
            if (i + 1 < keys_read_.size()) {
                key_ = keys_read_[i + 1];
                read_row();
            }
        }
        return in_order;
    }

private:
    static constexpr int kBlock = 64;

    void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
        odbc_check(rc, type, handle, what);
    }
    void check(SQLRETURN rc, SQLHSTMT stmt, const char* what) {
        odbc_check(rc, SQL_HANDLE_STMT, stmt, what);
    }
    SQLHSTMT prepare(std::string sql) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), SQL_HANDLE_DBC, dbc_, "statement");
        check(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), stmt,
              "SQLPrepare");
        return stmt;
    }
    void bind_key(SQLHSTMT stmt) {
        check(SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &key_, 0,
                               &key_indicator_),
              stmt, "SQLBindParameter");
    }
    bool read_row() {
        check(SQLExecute(read_), read_, "SQLExecute read");
        const SQLRETURN rc = SQLFetch(read_);
        check(rc, read_, "SQLFetch read");
        SQLFreeStmt(read_, SQL_CLOSE);
        return rc != SQL_NO_DATA;
    }

    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    SQLHSTMT keys_ = SQL_NULL_HSTMT, read_ = SQL_NULL_HSTMT, remove_ = SQL_NULL_HSTMT;
    SQLBIGINT key_block_[kBlock] = {};
    SQLLEN key_indicators_[kBlock] = {};
    SQLULEN fetched_ = 0;
    std::vector<SQLBIGINT> keys_read_;
    SQLBIGINT key_ = 0, counter_ = 0, tag_ = 0;
    SQLLEN key_indicator_ = 0, counter_indicator_ = 0, tag_indicator_ = 0;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_QueueHandOut(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string database = create_database();
    Library library(database);
    PlainLoop plain(connect_string(database));
    int64_t handed = 0, plain_handed = 0;
    double library_seconds = 0, plain_seconds = 0;
    for (auto _ : state) {
        fill_queue(database, count);
        auto start = std::chrono::steady_clock::now();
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
        const double library_pass = seconds_since(start);
        handed += expected - 1;
        library_seconds += library_pass;
        state.SetIterationTime(library_pass);

        fill_queue(database, count);
        start = std::chrono::steady_clock::now();
        const int64_t plain_pass = plain.run();
        plain_seconds += seconds_since(start);
        if (plain_pass != count) {
            state.SkipWithError("the plain loop did not hand out the queue in order");
            break;
        }
        plain_handed += plain_pass;
    }
    if (handed > 0 && plain_handed > 0) {
        // Seconds per handed-out feature, wall clock (the opening and counting included).
        const double library_per = library_seconds / static_cast<double>(handed);
        const double plain_per = plain_seconds / static_cast<double>(plain_handed);
        state.counters["per_feature"] = library_per;
        state.counters["plain_per_feature"] = plain_per;
        state.counters["ratio"] = library_per / plain_per;
    }
    std::remove(database.c_str());
}
BENCHMARK(BM_QueueHandOut)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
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
