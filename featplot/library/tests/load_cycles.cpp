// A host that loads and unloads libfeatplot.so again and again, and tells what the process
// holds before and after: open descriptors, memory mappings, threads and resident size.
//
//   featplot_load_cycles LIBRARY WARMUP CYCLES [database]
//
// It links nothing of featplot, so the host layer comes and goes with the library. With
// "database", each cycle also leaves work open at the unload: it brings the CAD side up
// (feature and shot cursors, on the connect string that another process stored in the shared
// mailbox), reads a feature (its shot cursor left open), queues a feature and starts handing
// the queue out (queue cursor open, progress window up). Output, once the cycles are done:
//   before fds=N maps=N file_maps=N threads=N rss_kb=N
//   after fds=N maps=N file_maps=N threads=N rss_kb=N
// (file_maps: the mappings of files, those of the libraries among them).
// A failed step is said on standard error and ends the program with status 1.
#include <dirent.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

long entries(const char* folder) {
    DIR* dir = opendir(folder);
    if (dir == nullptr) return -1;
    long n = 0;
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
    }
    closedir(dir);
    return n;
}

// The process's memory mappings, all of them or only those of files.
long mappings(bool filesOnly) {
    FILE* f = std::fopen("/proc/self/maps", "r");
    if (f == nullptr) return -1;
    long n = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        n += !filesOnly || std::strchr(line, '/') != nullptr;
    }
    std::fclose(f);
    return n;
}

long resident_kb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
    return kb;
}

std::string held() {
    // The descriptor that reads the folder is counted too, the same each time.
    return "fds=" + std::to_string(entries("/proc/self/fd")) +
           " maps=" + std::to_string(mappings(false)) +
           " file_maps=" + std::to_string(mappings(true)) +
           " threads=" + std::to_string(entries("/proc/self/task")) +
           " rss_kb=" + std::to_string(resident_kb());
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "load_cycles: %s\n", what.c_str());
    std::exit(1);
}

template <class F>
F sym(void* lib, const char* name) {
    void* p = dlsym(lib, name);
    if (p == nullptr) fail(std::string("missing export ") + name);
    return reinterpret_cast<F>(p);
}

void database_work(void* lib) {
    sym<void (*)()>(lib, "MicroStationUp")();
    int32_t code = 0, shots = 0;
    char annotation[256] = {};
    if (sym<int32_t (*)(int32_t, int32_t*, int32_t*, char*)>(lib, "GetFeatureData")(
            1001, &code, &shots, annotation) != 1) {
        fail("GetFeatureData(1001) found no feature");
    }
    // A pending request (or the hand-out an earlier cycle left) makes the redraw queue a row.
    sym<int32_t (*)(int32_t)>(lib, "PlotFeature")(1);
    sym<void (*)(int32_t)>(lib, "RedrawEditedFeature")(1001);
    if (sym<int32_t (*)()>(lib, "CheckQueueTable")() != 1) fail("CheckQueueTable found no row");
    int32_t tag = 0;
    if (sym<int32_t (*)(int32_t*)>(lib, "GetQueueFeature")(&tag) != 1 || tag != 1001) {
        fail("GetQueueFeature did not hand out 1001");
    }
}

void cycles(const char* library, long count, bool database) {
    for (long i = 0; i < count; ++i) {
        void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) fail(dlerror());
        if (database) database_work(lib);
        if (dlclose(lib) != 0) fail(dlerror());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: featplot_load_cycles LIBRARY WARMUP CYCLES [database]\n");
        return 2;
    }
    const bool database = argc > 4 && std::strcmp(argv[4], "database") == 0;
    cycles(argv[1], std::atol(argv[2]), database);
    const std::string before = held();
    cycles(argv[1], std::atol(argv[3]), database);
    const std::string after = held();
    std::printf("before %s\nafter %s\n", before.c_str(), after.c_str());
    return 0;
}
