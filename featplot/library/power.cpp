#include "power.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace featplot {

namespace {

bool read_word(const std::string& path, std::string& out) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::getline(in, out);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ' || out.back() == '\r')) {
        out.pop_back();
    }
    return true;
}

bool read_number(const std::string& path, long long& out) {
    std::string word;
    if (!read_word(path, word) || word.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtoll(word.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

PowerStatus read_power_status(const std::string& dir) {
    PowerStatus status;
    DIR* d = opendir(dir.c_str());
    if (!d) {
        return status;
    }
    status.readable = true;

    bool anyLine = false, lineOnline = false, discharging = false;
    long long capacitySum = 0, capacityCount = 0;
    long long nowSum = 0, fullSum = 0;
    bool allHaveEnergy = true;

    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string base = dir + "/" + name + "/";
        std::string type;
        if (!read_word(base + "type", type)) {
            continue;
        }
        if (type == "Mains" || type == "USB") {
            long long online = 0;
            if (read_number(base + "online", online)) {
                anyLine = true;
                lineOnline = lineOnline || online != 0;
            }
        } else if (type == "Battery") {
            std::string scope, present, state;
            if (read_word(base + "scope", scope) && scope == "Device") {
                continue;  // the battery of a mouse or headset, not of the machine
            }
            long long isPresent = 1;
            if (read_number(base + "present", isPresent) && isPresent == 0) {
                continue;
            }
            if (read_word(base + "status", state) && state == "Discharging") {
                discharging = true;
            }
            long long capacity = 0;
            if (read_number(base + "capacity", capacity)) {
                capacitySum += capacity;
                ++capacityCount;
            }
            long long now = 0, full = 0;
            if ((read_number(base + "energy_now", now) &&
                 read_number(base + "energy_full", full)) ||
                (read_number(base + "charge_now", now) &&
                 read_number(base + "charge_full", full))) {
                nowSum += now;
                fullSum += full;
            } else {
                allHaveEnergy = false;
            }
        }
    }
    closedir(d);

    if (anyLine) {
        status.acLineStatus = lineOnline ? 1 : 0;
    } else if (discharging) {
        status.acLineStatus = 0;
    }
    long long percent = -1;
    if (capacityCount > 1 && allHaveEnergy && fullSum > 0) {
        percent = nowSum * 100 / fullSum;  // several batteries: their combined charge
    } else if (capacityCount > 0) {
        percent = capacitySum / capacityCount;
    }
    if (percent >= 0) {
        status.batteryLifePercent = static_cast<uint8_t>(percent > 100 ? 100 : percent);
    }
    return status;
}

int32_t battery_ok(const PowerStatus& status) {
    if (!status.readable) {
        return 1;
    }
    if (status.acLineStatus != 0) {
        return 1;  // online, or not reported
    }
    if (status.batteryLifePercent >= 12) {
        return 1;  // 255, not reported, counts as enough
    }
    return 0;
}

std::string power_supply_dir_from_environment() {
    const char* env = std::getenv("FEATPLOT_POWER_SUPPLY_DIR");
    return env && *env ? env : "/sys/class/power_supply";
}

}  // namespace featplot
