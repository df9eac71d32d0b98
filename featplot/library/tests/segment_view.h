// A test's own view of a mailbox segment: maps the record of a named mailbox the way a loaded
// library does, so that a test can read the record bytes another process wrote.
#pragma once

#include "featplot.h"
#include "mailbox.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace featplot_test {

struct SegmentLayout {
    SharedState state;
    pthread_mutex_t lock;
    SharedState before;
    int32_t writing;
};

// Where the mailbox named "/name" keeps its record and its lock file, for this process's
// settings (the test process's own runtime directory, see client.cpp).
inline std::string segment_path(const std::string& mailbox) {
    return featplot::mailbox_settings_for_name(mailbox).segmentPath;
}

inline std::string lock_path(const std::string& mailbox) {
    return featplot::mailbox_settings_for_name(mailbox).lockPath;
}

inline bool segment_exists(const std::string& mailbox) {
    struct stat st {};
    return stat(segment_path(mailbox).c_str(), &st) == 0;
}

inline unsigned file_mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}

class SegmentView {
public:
    explicit SegmentView(const std::string& mailbox) {
        const int fd = open(segment_path(mailbox).c_str(), O_RDWR);
        if (fd >= 0) {
            void* p =
                mmap(nullptr, sizeof(SegmentLayout), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            close(fd);
            if (p != MAP_FAILED) {
                seg_ = static_cast<SegmentLayout*>(p);
            }
        }
    }
    ~SegmentView() {
        if (seg_) munmap(seg_, sizeof(SegmentLayout));
    }
    SegmentView(const SegmentView&) = delete;
    SegmentView& operator=(const SegmentView&) = delete;

    bool ok() const { return seg_ != nullptr; }
    SegmentLayout* layout() { return seg_; }

    // A copy of the record, taken under the segment's lock.
    SharedState read() {
        pthread_mutex_lock(&seg_->lock);
        SharedState copy = seg_->state;
        pthread_mutex_unlock(&seg_->lock);
        return copy;
    }

    template <class F>
    void write(F change) {
        pthread_mutex_lock(&seg_->lock);
        change(seg_->state);
        pthread_mutex_unlock(&seg_->lock);
    }

private:
    SegmentLayout* seg_ = nullptr;
};

}  // namespace featplot_test
