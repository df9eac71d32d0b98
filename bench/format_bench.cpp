// Speed of the suite's formatter against the C library's snprintf, and of a
// full-limit skewlines report against the same report written with fprintf.
//
//   Format/<fmt>      a million report-sized values in one report format,
//                     formatted by console::vformat_to (as the report writer
//                     calls it) and by snprintf; counters: ns per value of
//                     each and their ratio (the formatter must stay within 1.5).
//   SkewlinesReport   the point rows of skewlines at its limits (20 spans,
//                     21 lines, 1002 points: 421,260 rows) with the program's
//                     own geometry, written through console::report and
//                     through fprintf; counters: seconds of each, ratio.
//   SkewlinesProgram  the skewlines executable run at its limits, against the
//                     fprintf report above; counters: seconds, ratio.
//
// Build and run: cmake --build build-bench --target format_bench &&
// build-bench/bin/format_bench (a Release build tree gives the figures that count).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "format.h"
#include "frame.h"
#include "profile.h"
#include "skewlines.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The report writer's way of formatting: appended to a buffer kept between calls.
void append(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& out, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    console::vformat_to(out, fmt, args);
    va_end(args);
}

const std::vector<double>& report_values() {
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> exponent(-3, 6);
        std::vector<double> v(1000000);
        for (double& x : v) {
            x = mantissa(rng) * std::pow(10.0, exponent(rng));
        }
        return v;
    }();
    return values;
}

void Format(benchmark::State& state, const char* fmt) {
    const std::vector<double>& values = report_values();
    std::string out;
    char buf[128];
    double ours = 0.0;
    double c_library = 0.0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (double v : values) {
            out.clear();
            append(out, fmt, v);
            bytes += out.size();
        }
        ours += seconds_since(start);
        start = Clock::now();
        for (double v : values) {
            bytes += static_cast<std::size_t>(std::snprintf(buf, sizeof buf, fmt, v));
        }
        c_library += seconds_since(start);
    }
    benchmark::DoNotOptimize(bytes);
    const double per = 1e9 / (static_cast<double>(state.iterations()) * values.size());
    state.counters["ours_ns"] = ours * per;
    state.counters["snprintf_ns"] = c_library * per;
    state.counters["ratio"] = ours / c_library;
}

BENCHMARK_CAPTURE(Format, f8_3, "%8.3f")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, e10_4, "%10.4e")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, f6_0, "%6.0f")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, E, "%E")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, f12_4, "%12.4f")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, f7_2, "%7.2f")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, E9_3, "%9.3E")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Format, f, "%f")->Iterations(3)->Unit(benchmark::kMillisecond);

// The skewlines data at its limits, as in the program's own test of the largest
// counts: 20 lines at offsets 0.5 ... 10, 1000 middle points, 20 spans.
struct Limits {
    profile::VerticalProfile profile;
    double offsets[21];
    double left = -0.02, right = -0.03;
    int middle_points = 1000;
};

Limits limits() {
    Limits l;
    l.profile.S1 = 1000;
    l.profile.E1 = 100;
    l.profile.S2 = 1500;
    l.profile.E2 = 110;
    l.profile.L = 200;
    l.profile.S3 = 2000;
    l.profile.E3 = 105;
    profile::setup_vertical_profile(l.profile, profile::ProfileForm::Full);
    l.offsets[0] = 0.0;
    for (int k = 1; k <= 20; ++k) {
        l.offsets[k] = k * 0.5;
    }
    return l;
}

std::string limits_script() {
    std::string s = "Limits\n-0.02\n-0.03\n1000\n100\n1500\n110\n200\n2000\n105\ny\n20\n";
    for (int k = 1; k <= 20; ++k) {
        s += console::format("%g\n", k * 0.5);
    }
    s += "1000\n20\n";
    for (int j = 0; j < 20; ++j) {
        s += "1000\n10\n2002\n-10\n";
    }
    return s + "y\n";
}

// Writes every point row of the 20 spans through `row`, with the program's
// geometry and station split.
template <typename Row>
void write_rows(const Limits& l, Row row) {
    const char* const fmt = skewlines::kEnglish.point_row;
    for (int j = 0; j < 20; ++j) {
        for (int k = 0; k <= 20; ++k) {
            const double offset = l.offsets[k];
            const skewlines::LineGeometry line = skewlines::line_geometry(
                1000, 10, 2002, -10, offset, l.left, l.right, l.middle_points);
            double station = line.begin;
            double increment = line.increment;
            const int last = l.middle_points + 2;
            for (int p = 1; p <= last; ++p) {
                if (p > 1 && p < last) {
                    station = station + increment;
                } else if (p == last) {
                    station = line.end;
                    increment = 0.0;
                }
                const double z = profile::profile_elevation(l.profile, station).elevation +
                                 std::fabs(offset) * line.cross_slope;
                const console::StationParts s = console::station_split(station);
                row(fmt, k, offset, line.length, p, s.hundreds, s.remainder, z, increment);
            }
            row("\n", 0, 0.0, 0.0, 0, 0, 0.0, 0.0, 0.0);
        }
    }
}

struct ScratchFolder {
    std::filesystem::path path;
    std::filesystem::path previous = std::filesystem::current_path();
    ScratchFolder() {
        char name[] = "/tmp/format-bench-XXXXXX";
        path = mkdtemp(name);
        std::filesystem::current_path(path);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
};

// The same rows through fprintf into a plain file, line ends as CR LF as the
// report has them.
double printf_report_seconds(const Limits& l) {
    const auto start = Clock::now();
    std::FILE* f = std::fopen("printf.out", "wb");
    write_rows(l, [f](const char* fmt, int k, double o, double len, int p, int h, double r,
                      double z, double inc) {
        if (fmt[0] == '\n') {
            std::fputs("\r\n", f);
            return;
        }
        std::fprintf(f, fmt, k, o, len, p, h, r, z, inc);
    });
    std::fclose(f);
    return seconds_since(start);
}

void SkewlinesReport(benchmark::State& state) {
    const Limits l = limits();
    ScratchFolder folder;
    double ours = 0.0;
    double c_library = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        console::report::open();
        write_rows(l, [](const char* fmt, int k, double o, double len, int p, int h, double r,
                         double z, double inc) {
            if (fmt[0] == '\n') {
                console::report::text("\n");
                return;
            }
            console::report::print(fmt, k, o, len, p, h, r, z, inc);
        });
        console::report::close();
        ours += seconds_since(start);
        c_library += printf_report_seconds(l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_s"] = ours / n;
    state.counters["fprintf_s"] = c_library / n;
    state.counters["ratio"] = ours / c_library;
}

BENCHMARK(SkewlinesReport)->Iterations(3)->Unit(benchmark::kMillisecond);

// The program itself, from its first prompt to its closed report; a negative
// time when it did not end with status 0.
double program_seconds(const std::string& script) {
    {
        std::ofstream in("script.txt", std::ios::binary);
        in << script;
    }
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("script.txt", "rb", stdin) || !std::freopen("/dev/null", "wb", stdout)) {
            _exit(127);
        }
        execl(SKEWLINES_PROGRAM, SKEWLINES_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = seconds_since(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void SkewlinesProgram(benchmark::State& state) {
    const Limits l = limits();
    const std::string script = limits_script();
    ScratchFolder folder;
    double program = 0.0;
    double c_library = 0.0;
    for (auto _ : state) {
        const double seconds = program_seconds(script);
        if (seconds < 0.0) {
            state.SkipWithError("skewlines did not end with status 0");
            return;
        }
        program += seconds;
        c_library += printf_report_seconds(l);
    }
    const auto rows =
        std::count(std::istreambuf_iterator<char>(std::ifstream("result.out").rdbuf()),
                   std::istreambuf_iterator<char>(), '\n');
    state.counters["report_lines"] = static_cast<double>(rows);
    const double n = static_cast<double>(state.iterations());
    state.counters["program_s"] = program / n;
    state.counters["fprintf_s"] = c_library / n;
    state.counters["ratio"] = program / c_library;
}

BENCHMARK(SkewlinesProgram)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
