#include "testing/scratch_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace featplot_test {

namespace {

// The lock file of a scratch folder; it stands in the folder only while a process holds it.
constexpr const char* kScratchOwner = ".featplot-test-owner";

// The folder that scratch folders are made in.
std::string scratch_base() {
    const char* base = std::getenv("TMPDIR");
    return base != nullptr && base[0] == '/' ? base : "/tmp";
}

// Removes the scratch folders in `base` whose process is gone: folders of this user whose lock
// file nobody holds. A folder that is being made has no lock file yet and is passed over.
void remove_abandoned_scratch_folders(const std::string& base) {
    DIR* dir = opendir(base.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind("featplot-", 0) != 0) continue;
        const std::string folder = base + "/" + name;
        struct stat st {};
        if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
            continue;
        }
        const int fd = open((folder + "/" + kScratchOwner).c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) abandoned.push_back(folder);
        close(fd);
    }
    closedir(dir);
    for (const std::string& folder : abandoned) remove_scratch_folder(folder);
}

// Makes and locks a scratch folder; the descriptor of its lock goes to `lock`.
std::string make_locked(const std::string& kind, unsigned mode, int open_flags, int* lock) {
    const std::string base = scratch_base();
    remove_abandoned_scratch_folders(base);
    std::string path = base + "/featplot-" + kind + "-XXXXXX";
    if (mkdtemp(path.data()) == nullptr || chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot make a scratch folder " + path + ": " +
                                 std::strerror(errno));
    }
    // Locked before it takes its name, so that no other process ever finds it unlocked while
    // this one lives.
    const std::string taking = path + "/" + kScratchOwner + ".new";
    *lock = open(taking.c_str(), O_RDONLY | O_CREAT | O_EXCL | open_flags, 0600);
    if (*lock < 0 || flock(*lock, LOCK_EX) != 0 ||
        rename(taking.c_str(), (path + "/" + kScratchOwner).c_str()) != 0) {
        throw std::runtime_error("cannot lock the scratch folder " + path + ": " +
                                 std::strerror(errno));
    }
    return path;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& kind, unsigned mode) {
    path_ = make_locked(kind, mode, O_CLOEXEC, &ownerFd_);
    owner_ = getpid();
}

ScratchFolder::~ScratchFolder() {
    if (getpid() != owner_) return;  // a forked child leaves it to its parent
    close(ownerFd_);
    remove_scratch_folder(path_);
}

std::string make_process_scratch_folder(const std::string& kind) {
    int lock = -1;
    // The descriptor stays open, without close-on-exec, until the process ends.
    return make_locked(kind, 0700, 0, &lock);
}

void remove_scratch_folder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace featplot_test
