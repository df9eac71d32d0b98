#include "power.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace featplot {

namespace {

// The most read of a supply's file. Its values are a word or a number of a few characters;
// a file whose first line does not end within this many bytes (an endless device, a file
// that is not a value) counts as unreadable.
constexpr size_t kMaxValueBytes = 64;

// The first line of the file, without its line end and trailing blanks.
bool read_word(const std::string& path, std::string& out) {
    // Not blocking: a FIFO put in place of a value answers at once instead of waiting for a
    // writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    char buffer[kMaxValueBytes + 1];
    size_t length = 0;
    while (length < sizeof buffer) {
        const ssize_t n = read(fd, buffer + length, sizeof buffer - length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        length += static_cast<size_t>(n);
    }
    close(fd);
    size_t end = 0;
    while (end < length && buffer[end] != '\n') {
        ++end;
    }
    if (end > kMaxValueBytes) {
        return false;  // no line end within the bound
    }
    out.assign(buffer, end);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\r')) {
        out.pop_back();
    }
    return true;
}

// A count: decimal digits only, at most the largest signed 64-bit value. A sign, other
// characters or a larger value make it unreadable.
bool read_count(const std::string& path, uint64_t& out) {
    std::string word;
    if (!read_word(path, word) || word.empty() || word.size() > 19) {
        return false;
    }
    uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');  // 19 digits fit in 64 bits
    }
    if (value > static_cast<uint64_t>(INT64_MAX)) {
        return false;
    }
    out = value;
    return true;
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
    // Each capacity is at most 100 once read, and each energy or charge below 2^63: the sums
    // of any number of supplies a folder can list stay far inside 128 bits.
    uint64_t capacitySum = 0, capacityCount = 0;
    unsigned __int128 nowSum = 0, fullSum = 0;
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
            uint64_t online = 0;
            if (read_count(base + "online", online)) {
                anyLine = true;
                lineOnline = lineOnline || online != 0;
            }
        } else if (type == "Battery") {
            std::string scope, present, state;
            if (read_word(base + "scope", scope) && scope == "Device") {
                continue;  // the battery of a mouse or headset, not of the machine
            }
            uint64_t isPresent = 1;
            if (read_count(base + "present", isPresent) && isPresent == 0) {
                continue;
            }
            if (read_word(base + "status", state) && state == "Discharging") {
                discharging = true;
            }
            uint64_t capacity = 0;
            if (read_count(base + "capacity", capacity)) {
                capacitySum += capacity > 100 ? 100 : capacity;  // more than full is full
                ++capacityCount;
            }
            uint64_t now = 0, full = 0;
            if ((read_count(base + "energy_now", now) && read_count(base + "energy_full", full)) ||
                (read_count(base + "charge_now", now) && read_count(base + "charge_full", full))) {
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
    if (capacityCount > 1 && allHaveEnergy && fullSum > 0) {
        // Several batteries: their combined charge.
        const unsigned __int128 percent = nowSum * 100 / fullSum;
        status.batteryLifePercent = static_cast<uint8_t>(percent > 100 ? 100 : percent);
    } else if (capacityCount > 0) {
        status.batteryLifePercent = static_cast<uint8_t>(capacitySum / capacityCount);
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
