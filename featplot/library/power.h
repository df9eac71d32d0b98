// The machine's power status, read from the Linux power-supply class, and the rule
// that tells whether the battery still allows work.
#pragma once

#include <cstdint>
#include <string>

namespace featplot {

struct PowerStatus {
    bool readable = false;             // false: the status could not be read at all
    uint8_t acLineStatus = 255;        // 0 offline, 1 online, 255 not reported
    uint8_t batteryLifePercent = 255;  // 0 to 100, 255 not reported
};

// Reads the supplies under `dir` (normally /sys/class/power_supply): mains and USB
// supplies give the line status, system batteries (not the batteries of devices such
// as a mouse) the charge. With no line supply, a discharging battery means offline.
// Each file is read only as far as its first line within 64 bytes; a file without a line
// in that reach, or a number that is not a plain count below 2^63, counts as not there.
// A capacity above 100 counts as 100.
PowerStatus read_power_status(const std::string& dir);

// 0 only when offline with a reported charge under 12 percent; otherwise 1.
int32_t battery_ok(const PowerStatus& status);

// FEATPLOT_POWER_SUPPLY_DIR, read once at load, lets tests stand in a folder of
// their own for /sys/class/power_supply.
std::string power_supply_dir_from_environment();

}  // namespace featplot
