// An inode flag as chattr sets it (FS_IMMUTABLE_FL for +i, FS_APPEND_FL for +a) on a file or
// folder, for tests of what the suite does with a file that refuses writes; cleared again at
// the end of the scope, so that the scratch folder can be removed. Setting one needs
// CAP_LINUX_IMMUTABLE (root) and a file system that keeps such flags.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace suite_test {

class InodeFlag {
public:
    InodeFlag(std::string path, int flag) : path_(std::move(path)), flag_(flag) {}
    ~InodeFlag() { clear(); }
    InodeFlag(const InodeFlag&) = delete;
    InodeFlag& operator=(const InodeFlag&) = delete;

    // Answers 0, or why the flag cannot be set here (no CAP_LINUX_IMMUTABLE,
    // a file system without such flags).
    int set() {
        const int error = change(true);
        set_ = set_ || error == 0;
        return error;
    }
    void clear() {
        if (set_ && change(false) == 0) {
            set_ = false;
        }
    }
    std::string why_not(int error) const {
        return "chattr cannot set the " +
               std::string(flag_ == FS_APPEND_FL ? "append-only" : "immutable") +
               " flag here: " + std::strerror(error);
    }

private:
    int change(bool on) {
        const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        int flags = 0;
        int error = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            error = errno;
        } else {
            flags = on ? flags | flag_ : flags & ~flag_;
            error = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
        }
        close(fd);
        return error;
    }

    std::string path_;
    int flag_;
    bool set_ = false;
};

}  // namespace suite_test
