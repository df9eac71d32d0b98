// The benchmark's project database and the library's side of the benchmark.
#pragma once

#include <cstdint>
#include <string>

namespace featplot_bench {

struct BenchDatabase {
    std::string path;            // the SQLite file
    std::string odbcConnect;     // connect string for SQLDriverConnect
    std::string libraryConnect;  // the same, as the host hands it to the library ("ODBC;...")
    int32_t features = 10000;
    int32_t shotsPerFeature = 100;
};

// What one pass read, summed so that three readers can be compared row for row.
struct ReadTotals {
    int64_t features = 0;
    int64_t shots = 0;
    int64_t codeSum = 0;
    int64_t countSum = 0;
    int64_t shotNumberSum = 0;  // weighted by position, so order counts
    int64_t flagSum = 0;
    double checksum = 0;
    int64_t position = 0;

    void add_feature(int code, int count) {
        ++features;
        codeSum += code;
        countSum += count;
        position = 0;
    }
    void add_shot(int shotNumber, unsigned pointType, unsigned plotElevation, double x, double y,
                  double z) {
        ++shots;
        ++position;
        shotNumberSum += position * shotNumber;
        flagSum += pointType * 2 + plotElevation;
        checksum += x + y + z;
    }
    bool operator==(const ReadTotals& o) const {
        return features == o.features && shots == o.shots && codeSum == o.codeSum &&
               countSum == o.countSum && shotNumberSum == o.shotNumberSum && flagSum == o.flagSum &&
               checksum == o.checksum;
    }
};

// Opens (and on first use builds) the benchmark's database in dir, or in
// $FEATPLOT_BENCH_DIR, or in the working directory.
BenchDatabase prepare_database(const std::string& dir);

// The statements the library runs for a feature and for its good shots.
std::string feature_statement(int32_t tag);
std::string shot_statement(int32_t tag);

// The library: hand it the connect string and bring the CAD side up.
void library_start(const BenchDatabase& db);
void library_stop();
// One pass over every feature through GetFeatureData and GetShotData.
ReadTotals read_pass_library(const BenchDatabase& db);

}  // namespace featplot_bench
