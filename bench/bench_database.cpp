// Builds the benchmark's project database: 10,000 features of 100 good shots each.
// The shots of a feature are stored out of shot-number order, so the readers'
// ordering is exercised. The file is built once and reused while its version stays.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench_support.h"

namespace featplot_bench {
namespace {

// Written into the file's user_version only after a build commits; prepare_database rebuilds
// whenever the stored value differs, so raising this number forces every existing file to be
// rebuilt.
constexpr int kDatabaseVersion = 1;

// The project schema the library's tests use.
std::string project_schema_sql() {
    std::ifstream in(FEATPLOT_SCHEMA_DIR "/project.sql");
    std::stringstream text;
    text << in.rdbuf();
    // A missing file fails the stream and an empty one gives no text; both throw, so build never
    // runs without the schema's tables.
    if (!in || text.str().empty()) {
        throw std::runtime_error("cannot read " FEATPLOT_SCHEMA_DIR "/project.sql");
    }
    return text.str();
}

// The SQLite ODBC driver named by its file, so no data source needs setting up.
std::string odbc_connect_for(const std::string& path) {
    // libraryConnect prefixes this same string with "ODBC;", so the library and the plain ODBC
    // reader reach the file through one driver.
    return "DRIVER=" FEATPLOT_BENCH_ODBC_DRIVER ";Database=" + path + ";NoCreat=1;Timeout=2000";
}

// sqlite3_exec runs every statement of a semicolon-separated text; the first failure frees
// SQLite's message and rethrows it, which stops build.
void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

int user_version(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        version = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return version;
}

void build(const BenchDatabase& bench) {
    // Any older file is removed first so the schema is applied to an empty database; a missing
    // file makes the removal fail harmlessly.
    std::remove(bench.path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(bench.path.c_str(), &db) != SQLITE_OK) {
        throw std::runtime_error("cannot create " + bench.path);
    }
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    exec(db, project_schema_sql().c_str());
    // One transaction around all features and shots, so the million inserts are committed once.
    exec(db, "BEGIN");
    sqlite3_stmt* feature = nullptr;
    sqlite3_stmt* shot = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO [Feature Data] ([Feature Tag Number], [Setup Tag Number], "
                       "[Feature Code], [Shot Count], [Annotation], [Time], [Good Feature], "
                       "[DTM Chain]) VALUES (?, ?, ?, ?, ?, '2024-05-01 08:30:00', 1, ?)",
                       -1, &feature, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO [Survey data shots] ([Feature Tag Number], [Shot Number], "
                       "[Point Type], [DTM Code], [X Coordinate], [Y Coordinate], "
                       "[Z Coordinate (elevation)], [Reflector Height], [Plot Elevation], "
                       "[Good Point]) VALUES (?, ?, ?, ?, ?, ?, ?, 1.5, ?, 1)",
                       -1, &shot, nullptr);
    const int n = bench.shotsPerFeature;
    for (int tag = 1; tag <= bench.features; ++tag) {
        sqlite3_bind_int(feature, 1, tag);
        // Setup tag is 1 + tag / 50 and feature code 100 + tag % 400, so tag 120 gives setup 3 and
        // code 220; codes stay within 100..499.
        sqlite3_bind_int(feature, 2, 1 + tag / 50);
        sqlite3_bind_int(feature, 3, 100 + tag % 400);
        sqlite3_bind_int(feature, 4, n);
        const std::string annotation = "Feature " + std::to_string(tag);
        // SQLITE_TRANSIENT makes SQLite copy the text, since annotation is destroyed at the end of
        // this iteration.
        sqlite3_bind_text(feature, 5, annotation.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(feature, 6, tag % 7);
        sqlite3_step(feature);
        // Reset leaves the bindings in place; every column is bound again for the next feature
        // anyway.
        sqlite3_reset(feature);
        // For tag 1 and n = 100 the shots are stored as numbers 2, 39, 76, 13, and so on, each
        // number once.
        for (int i = 0; i < n; ++i) {
            // A permutation of 1..n (37 is prime to 100): stored out of order.
            const int number = 1 + (i * 37 + tag) % n;
            // Three decimals, exactly as a text round trip gives them back.
            const double x = 500000.0 + tag * 10 + number * 0.125;
            // Tag 1, number 2 gives x 500010.25, y 4000005.75 and z 100.5; the steps 0.125, 0.375
            // and 0.25 are exact in binary.
            const double y = 4000000.0 + tag * 5 + number * 0.375;
            const double z = 100.0 + (number % 13) * 0.25;
            sqlite3_bind_int(shot, 1, tag);
            sqlite3_bind_int(shot, 2, number);
            // Point type runs 0..4, DTM code 0..2 and plot elevation 0..1, so the flag sums vary
            // from row to row.
            sqlite3_bind_int(shot, 3, number % 5);
            sqlite3_bind_int(shot, 4, number % 3);
            sqlite3_bind_double(shot, 5, x);
            sqlite3_bind_double(shot, 6, y);
            sqlite3_bind_double(shot, 7, z);
            sqlite3_bind_int(shot, 8, number % 2);
            sqlite3_step(shot);
            sqlite3_reset(shot);
        }
    }
    sqlite3_finalize(feature);
    sqlite3_finalize(shot);
    exec(db, "COMMIT");
    // Written after COMMIT, so a build cut short leaves a version that fails the check and the
    // next run builds again.
    exec(db, ("PRAGMA user_version=" + std::to_string(kDatabaseVersion)).c_str());
    sqlite3_close(db);
}

}  // namespace

BenchDatabase prepare_database(const std::string& dir) {
    std::string folder = dir;
    if (folder.empty()) {
        const char* env = std::getenv("FEATPLOT_BENCH_DIR");
        // An empty FEATPLOT_BENCH_DIR counts as unset, falling back to the working directory.
        folder = env && *env ? env : ".";
    }
    BenchDatabase bench;
    bench.path = folder + "/featplot-bench.db";
    bench.odbcConnect = odbc_connect_for(bench.path);
    bench.libraryConnect = "ODBC;" + bench.odbcConnect;

    sqlite3* db = nullptr;
    bool current = false;
    // Opened read-only so a missing file is not created; it then fails the open and current stays
    // false.
    if (sqlite3_open_v2(bench.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        current = user_version(db) == kDatabaseVersion;
    }
    // Closed in either case, since a failed open can still hand back a handle.
    sqlite3_close(db);
    if (!current) {
        std::fprintf(stderr, "building %s (%d features, %d shots each)...\n", bench.path.c_str(),
                     bench.features, bench.shotsPerFeature);
        build(bench);
    }
    return bench;
}

}  // namespace featplot_bench
