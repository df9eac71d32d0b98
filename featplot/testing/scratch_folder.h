// Scratch folders of a test process, "featplot-KIND-XXXXXX" under TMPDIR (or /tmp), for files
// and mailboxes. The process holds a lock on a file in each for as long as it lives, so that a
// folder left by a test process that was killed is removed by the next one that makes a scratch
// folder: killed tests leave no mailboxes behind.
#pragma once

#include <sys/types.h>

#include <string>

namespace featplot_test {

// A scratch folder removed with everything in it when the object goes (in the process that made
// it, not in a forked child). Its lock is not inherited by the programs the tests start.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& kind, unsigned mode = 0700);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int ownerFd_ = -1;
    pid_t owner_ = 0;
};

// A scratch folder (mode 0700) that belongs to the process as a whole: its lock is kept across
// an exec, for a test that starts itself again with settings of its own, and the program that
// runs last removes it with remove_scratch_folder. Throws when it cannot be made.
std::string make_process_scratch_folder(const std::string& kind);
void remove_scratch_folder(const std::string& path);

}  // namespace featplot_test
