// Read throughput of the CAD side's feature and shot cursors.
//
// A project database of 10,000 features with 100 good shots each (one million shots)
// on SQLite, read three ways, each pass over every feature in tag order:
//   library:  GetFeatureData, then GetShotData until it answers 0 (what the CAD side does);
//   odbc:     the same two statements on the same ODBC driver, a plain bound fetch loop;
//   sqlite:   the same two statements through the SQLite C API directly, reading every
//             column the two ODBC readers read (8 of the feature row, 9 of each shot).
// The odbc loop is the floor for this stack: the ratio library/odbc says what the
// library's own layer costs on top of the driver.
//
// Every pass sums what it read; the three sums must agree, or the run fails.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using featplot_bench::BenchDatabase;
using featplot_bench::ReadTotals;

BenchDatabase* g_db = nullptr;

// The statements, written as the library writes them.
std::string feature_sql(int32_t tag) {
    return featplot_bench::feature_statement(tag);
}
std::string shot_sql(int32_t tag) {
    return featplot_bench::shot_statement(tag);
}

// ---- plain ODBC -------------------------------------------------------------------

void odbc_check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) {
        return;
    }
    SQLCHAR state[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    throw std::runtime_error(std::string(what) + ": " + reinterpret_cast<char*>(state) + " " +
                             reinterpret_cast<char*>(message));
}

class OdbcConnection {
public:
    explicit OdbcConnection(const std::string& connect) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        SQLCHAR out[1024];
        SQLSMALLINT outLength = 0;
        odbc_check(SQLDriverConnect(dbc_, nullptr,
                                    reinterpret_cast<SQLCHAR*>(const_cast<char*>(connect.c_str())),
                                    SQL_NTS, out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT),
                   SQL_HANDLE_DBC, dbc_, "SQLDriverConnect");
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_);
    }
    ~OdbcConnection() {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;
    SQLHSTMT stmt() const { return stmt_; }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

void odbc_exec(SQLHSTMT stmt, const std::string& sql) {
    odbc_check(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                             static_cast<SQLINTEGER>(sql.size())),
               SQL_HANDLE_STMT, stmt, "SQLExecDirect");
}

// One pass: the feature row, then its good shots, bound into typed members as the
// record sets bind them.
ReadTotals read_pass_odbc(OdbcConnection& connection) {
    ReadTotals totals;
    const SQLHSTMT stmt = connection.stmt();
    for (int32_t tag = 1; tag <= g_db->features; ++tag) {
        // Feature row: the eight bound columns of [Feature Data].
        SQLINTEGER featureTag = 0, setupTag = 0;
        SQLSMALLINT featureCode = 0, shotCount = 0;
        char annotation[256];
        SQL_TIMESTAMP_STRUCT time{};
        unsigned char goodFeature = 0, dtmChain = 0;
        SQLLEN ind[8];
        odbc_exec(stmt, feature_sql(tag));
        SQLBindCol(stmt, 1, SQL_C_SLONG, &featureTag, 0, &ind[0]);
        SQLBindCol(stmt, 2, SQL_C_SLONG, &setupTag, 0, &ind[1]);
        SQLBindCol(stmt, 3, SQL_C_SSHORT, &featureCode, 0, &ind[2]);
        SQLBindCol(stmt, 4, SQL_C_SSHORT, &shotCount, 0, &ind[3]);
        SQLBindCol(stmt, 5, SQL_C_CHAR, annotation, sizeof annotation, &ind[4]);
        SQLBindCol(stmt, 6, SQL_C_TYPE_TIMESTAMP, &time, sizeof time, &ind[5]);
        SQLBindCol(stmt, 7, SQL_C_BIT, &goodFeature, 0, &ind[6]);
        SQLBindCol(stmt, 8, SQL_C_UTINYINT, &dtmChain, 0, &ind[7]);
        const SQLRETURN frc = SQLFetch(stmt);
        odbc_check(frc, SQL_HANDLE_STMT, stmt, "SQLFetch feature");
        SQLCloseCursor(stmt);
        SQLFreeStmt(stmt, SQL_UNBIND);
        if (frc == SQL_NO_DATA || !goodFeature) {
            continue;
        }
        totals.add_feature(featureCode, shotCount);

        // Good shots, nine columns.
        SQLSMALLINT shotNumber = 0;
        unsigned char pointType = 0, dtmCode = 0, plotElevation = 0, goodPoint = 0;
        double x = 0, y = 0, z = 0;
        float reflector = 0;
        SQLLEN sind[9];
        odbc_exec(stmt, shot_sql(tag));
        SQLBindCol(stmt, 1, SQL_C_SSHORT, &shotNumber, 0, &sind[0]);
        SQLBindCol(stmt, 2, SQL_C_UTINYINT, &pointType, 0, &sind[1]);
        SQLBindCol(stmt, 3, SQL_C_UTINYINT, &dtmCode, 0, &sind[2]);
        SQLBindCol(stmt, 4, SQL_C_DOUBLE, &x, 0, &sind[3]);
        SQLBindCol(stmt, 5, SQL_C_DOUBLE, &y, 0, &sind[4]);
        SQLBindCol(stmt, 6, SQL_C_DOUBLE, &z, 0, &sind[5]);
        SQLBindCol(stmt, 7, SQL_C_FLOAT, &reflector, 0, &sind[6]);
        SQLBindCol(stmt, 8, SQL_C_BIT, &plotElevation, 0, &sind[7]);
        SQLBindCol(stmt, 9, SQL_C_BIT, &goodPoint, 0, &sind[8]);
        for (;;) {
            const SQLRETURN rc = SQLFetch(stmt);
            if (rc == SQL_NO_DATA) {
                break;
            }
            odbc_check(rc, SQL_HANDLE_STMT, stmt, "SQLFetch shot");
            totals.add_shot(shotNumber, pointType, plotElevation, x, y, z);
        }
        SQLCloseCursor(stmt);
        SQLFreeStmt(stmt, SQL_UNBIND);
    }
    return totals;
}

// ---- SQLite C API -----------------------------------------------------------------

// The date and time of a "YYYY-MM-DD HH:MM:SS" text, in the parts an ODBC timestamp holds.
struct Timestamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

Timestamp parse_timestamp(const unsigned char* text) {
    Timestamp t;
    if (text) {
        std::sscanf(reinterpret_cast<const char*>(text), "%d-%d-%d %d:%d:%d", &t.year, &t.month,
                    &t.day, &t.hour, &t.minute, &t.second);
    }
    return t;
}

// One pass reading every column the two ODBC readers read, into the same kinds of members:
// all eight columns of the feature row (the annotation copied into its buffer, the time taken
// apart as the driver does for a timestamp) and all nine of each shot.
ReadTotals read_pass_sqlite(sqlite3* db) {
    ReadTotals totals;
    for (int32_t tag = 1; tag <= g_db->features; ++tag) {
        sqlite3_stmt* stmt = nullptr;
        const std::string fsql = feature_sql(tag);
        if (sqlite3_prepare_v2(db, fsql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
        int32_t featureTag = 0, setupTag = 0;
        int16_t featureCode = 0, shotCount = 0;
        char annotation[256] = {};
        Timestamp time;
        bool good = false;
        unsigned char dtmChain = 0;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            featureTag = sqlite3_column_int(stmt, 0);
            setupTag = sqlite3_column_int(stmt, 1);
            featureCode = static_cast<int16_t>(sqlite3_column_int(stmt, 2));
            shotCount = static_cast<int16_t>(sqlite3_column_int(stmt, 3));
            if (const unsigned char* text = sqlite3_column_text(stmt, 4)) {
                std::snprintf(annotation, sizeof annotation, "%s",
                              reinterpret_cast<const char*>(text));
            }
            time = parse_timestamp(sqlite3_column_text(stmt, 5));
            good = sqlite3_column_int(stmt, 6) != 0;
            dtmChain = static_cast<unsigned char>(sqlite3_column_int(stmt, 7));
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(featureTag);
        benchmark::DoNotOptimize(setupTag);
        benchmark::DoNotOptimize(annotation);
        benchmark::DoNotOptimize(time);
        benchmark::DoNotOptimize(dtmChain);
        if (!good) {
            continue;
        }
        totals.add_feature(featureCode, shotCount);

        const std::string ssql = shot_sql(tag);
        if (sqlite3_prepare_v2(db, ssql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int16_t shotNumber = static_cast<int16_t>(sqlite3_column_int(stmt, 0));
            const unsigned char pointType = static_cast<unsigned char>(sqlite3_column_int(stmt, 1));
            const unsigned char dtmCode = static_cast<unsigned char>(sqlite3_column_int(stmt, 2));
            const double x = sqlite3_column_double(stmt, 3);
            const double y = sqlite3_column_double(stmt, 4);
            const double z = sqlite3_column_double(stmt, 5);
            const float reflector = static_cast<float>(sqlite3_column_double(stmt, 6));
            const unsigned char plotElevation = sqlite3_column_int(stmt, 7) != 0;
            const unsigned char goodPoint = sqlite3_column_int(stmt, 8) != 0;
            benchmark::DoNotOptimize(dtmCode);
            benchmark::DoNotOptimize(reflector);
            benchmark::DoNotOptimize(goodPoint);
            totals.add_shot(shotNumber, pointType, plotElevation, x, y, z);
        }
        sqlite3_finalize(stmt);
    }
    return totals;
}

// ---- benchmarks -------------------------------------------------------------------

std::map<std::string, ReadTotals> g_totals;

void finish(benchmark::State& state, const char* name, const ReadTotals& totals) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * totals.shots);
    state.counters["shots"] = static_cast<double>(totals.shots);
    g_totals[name] = totals;
}

void BM_Library(benchmark::State& state) {
    ReadTotals totals;
    featplot_bench::library_start(*g_db);
    for (auto _ : state) {
        totals = featplot_bench::read_pass_library(*g_db);
    }
    featplot_bench::library_stop();
    finish(state, "library", totals);
}

void BM_Odbc(benchmark::State& state) {
    ReadTotals totals;
    OdbcConnection connection(g_db->odbcConnect);
    for (auto _ : state) {
        totals = read_pass_odbc(connection);
    }
    finish(state, "odbc", totals);
}

void BM_Sqlite(benchmark::State& state) {
    ReadTotals totals;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_db->path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (auto _ : state) {
        totals = read_pass_sqlite(db);
    }
    sqlite3_close(db);
    finish(state, "sqlite", totals);
}

// Keeps the time per shot of every pass of every benchmark for the summary at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end() && it->second.value > 0) {
                nanoseconds[run.run_name.function_name].push_back(1e9 / it->second.value);
            }
        }
    }
    std::map<std::string, std::vector<double>> nanoseconds;  // per shot, one per pass
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spread_of(std::vector<double> values) {
    Spread s;
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.min = values.front();
    s.max = values.back();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    // Five passes of each reader, interleaved at random so that all three see the same
    // machine; flags given on the command line come after these and win.
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions);
    args.push_back(interleave);
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    try {
        BenchDatabase db = featplot_bench::prepare_database(argc > 1 ? argv[1] : "");
        g_db = &db;

        benchmark::RegisterBenchmark("library_GetFeatureData_GetShotData", BM_Library)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark("odbc_fetch_loop", BM_Odbc)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark("sqlite_c_api", BM_Sqlite)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);

        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        bool ok = true;
        const ReadTotals* first = nullptr;
        for (const auto& [name, totals] : g_totals) {
            std::printf("%-8s shots %lld, features %lld, checksum %.6f\n", name.c_str(),
                        static_cast<long long>(totals.shots),
                        static_cast<long long>(totals.features), totals.checksum);
            if (first && !(totals == *first)) {
                ok = false;
            }
            first = &totals;
        }
        if (!ok) {
            std::printf("MISMATCH: the three readers did not read the same rows\n");
            return 1;
        }
        const struct {
            const char* label;
            const char* name;
        } readers[] = {{"(a) library", "library_GetFeatureData_GetShotData"},
                       {"(b) plain ODBC", "odbc_fetch_loop"},
                       {"(c) SQLite C API", "sqlite_c_api"}};
        Spread spreads[3];
        std::printf("time per shot over the passes (min / median / max, ns):\n");
        for (int i = 0; i < 3; ++i) {
            spreads[i] = spread_of(reporter.nanoseconds[readers[i].name]);
            std::printf("  %-17s %7.1f / %7.1f / %7.1f\n", readers[i].label, spreads[i].min,
                        spreads[i].median, spreads[i].max);
        }
        const Spread& a = spreads[0];
        const Spread& b = spreads[1];
        const Spread& c = spreads[2];
        if (a.min > 0 && b.min > 0 && c.min > 0) {
            // Time per shot of the library over that of the other reader: how much the
            // library costs on top of it (1.0 = nothing). Medians, and the best passes.
            std::printf("a/b = %.3f median, %.3f best  (library over plain ODBC)\n",
                        a.median / b.median, a.min / b.min);
            std::printf("a/c = %.3f median, %.3f best  (library over the SQLite C API)\n",
                        a.median / c.median, a.min / c.min);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "featplot_bench: %s\n", e.what());
        return 1;
    }
}
