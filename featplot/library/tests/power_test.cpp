// The power-supply folder when its files are not what the kernel writes: endless or special
// files, and numbers beyond any range. Each is read boundedly, the rest of the folder still
// counts, and the battery rule gives its answer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "power.h"

using featplot::battery_ok;
using featplot::read_power_status;

namespace {

class PowerSupplyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/featplot-power-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    void clear() { std::system(("rm -rf '" + dir_ + "'/*").c_str()); }
    std::string supply(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string d = dir_ + "/" + name;
        mkdir(d.c_str(), 0755);
        for (const auto& [file, value] : files) std::ofstream(d + "/" + file) << value << "\n";
        return d;
    }
    // A line supply that is offline: the charge decides.
    void offline() { supply("AC", {{"type", "Mains"}, {"online", "0"}}); }
    void battery(const std::string& name, const std::string& capacity) {
        supply(name, {{"type", "Battery"}, {"capacity", capacity}, {"status", "Discharging"}});
    }
    int percent() { return read_power_status(dir_).batteryLifePercent; }  // 255: not reported
    int ok() { return battery_ok(read_power_status(dir_)); }
    std::string dir_;
};

// A file that never ends, a FIFO with no writer, a folder and an overlong line, each in
// place of a supply's type or of a battery's capacity. A type read that way names no supply,
// so the supply is left out; a capacity read that way is a charge not reported.
TEST_F(PowerSupplyFiles, EndlessAndSpecialFilesAreReadBoundedly) {
    enum Kind {
        EndlessDevice,
        Fifo,
        Folder,
        LongLine
    };
    auto place = [&](const std::string& path, Kind kind) {
        switch (kind) {
        case EndlessDevice:
            ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
            break;
        case Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
        case Folder:
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
            break;
        case LongLine:
            std::ofstream(path) << std::string(100000, '7') << "\n";
            break;
        }
    };
    for (Kind kind : {EndlessDevice, Fifo, Folder, LongLine}) {
        SCOPED_TRACE(kind);
        // The odd type beside a battery at 5 percent: the battery still counts.
        clear();
        offline();
        battery("BAT0", "5");
        place(supply("BAT1", {{"capacity", "90"}, {"status", "Discharging"}}) + "/type", kind);
        EXPECT_EQ(percent(), 5);
        EXPECT_EQ(ok(), 0);
        // The odd capacity on the only battery: no charge reported.
        clear();
        offline();
        place(supply("BAT0", {{"type", "Battery"}, {"status", "Discharging"}}) + "/capacity", kind);
        EXPECT_EQ(percent(), 255);
        EXPECT_EQ(ok(), 1);
    }
}

// Capacities are counts from 0: one above 100 counts as a full battery, whatever its size;
// a negative one, or one too large for a 64-bit count, is a charge not reported. Offline, the
// rule gives 0 only below 12 percent.
TEST_F(PowerSupplyFiles, CapacitiesBeyondAnyRange) {
    struct Case {
        std::vector<std::string> capacities;  // one battery each
        int percent;                          // 255: not reported
        int ok;
    };
    const Case cases[] = {
        {{"99999999999999999999"}, 255, 1},
        {{"9223372036854775808"}, 255, 1},  // 2^63
        {{"9223372036854775807"}, 100, 1},
        {{"2147483647"}, 100, 1},
        {{"4294967297"}, 100, 1},  // 2^32 + 1, 1 if cut to 32 bits
        {{"101"}, 100, 1},
        {{"-5"}, 255, 1},
        {{"-99999999999999999999"}, 255, 1},
        {{"+5"}, 255, 1},
        {{"99999999999999999999", "5"}, 5, 0},
        {{"-5", "8"}, 8, 0},
        {{"9223372036854775807", "9223372036854775807"}, 100, 1},
        {{"2147483647", "2147483647", "2147483647"}, 100, 1},
        {{"2147483647", "5"}, 52, 1},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& capacity : c.capacities) what += capacity + " ";
        SCOPED_TRACE(what);
        clear();
        offline();
        for (size_t i = 0; i < c.capacities.size(); ++i) {
            battery("BAT" + std::to_string(i), c.capacities[i]);
        }
        EXPECT_EQ(percent(), c.percent);
        EXPECT_EQ(ok(), c.ok);
    }
}

// Several batteries combine their energies; the largest counts sum and scale exactly, and a
// battery whose energy is no count leaves the batteries to their capacities.
TEST_F(PowerSupplyFiles, HugeEnergiesCombineExactly) {
    struct Case {
        const char* now0;
        const char* full0;
        const char* now1;
        const char* full1;
        int percent;
    };
    const Case cases[] = {
        // (2^63 - 1 + 0) * 100 / (2^63 - 1 + 2^63 - 1): half.
        {"9223372036854775807", "9223372036854775807", "0", "9223372036854775807", 50},
        // 1,000 short of full in 2^64 - 2: 99 percent, truncated.
        {"9223372036854775807", "9223372036854775807", "9223372036854774807", "9223372036854775807",
         99},
        // Not a count: the capacities 10 and 4 decide.
        {"99999999999999999999", "99999999999999999999", "1", "2", 7},
        {"-1", "10", "1", "2", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now0);
        clear();
        offline();
        supply("BAT0", {{"type", "Battery"},
                        {"capacity", "10"},
                        {"energy_now", c.now0},
                        {"energy_full", c.full0},
                        {"status", "Discharging"}});
        supply("BAT1", {{"type", "Battery"},
                        {"capacity", "4"},
                        {"energy_now", c.now1},
                        {"energy_full", c.full1},
                        {"status", "Discharging"}});
        EXPECT_EQ(percent(), c.percent);
        EXPECT_EQ(ok(), c.percent < 12 ? 0 : 1);
    }
}

}  // namespace
