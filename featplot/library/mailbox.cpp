#include "mailbox.h"

#include "recordsets/table_names.h"
#include "utf8_cut.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace featplot {

namespace {

// The segment: the record first, then the lock that guards it, then the record as it
// was before the step that is writing it (valid while `writing` is 1), so that a step
// cut short by the death of its process can be undone whole.
struct Segment {
    SharedState state;
    pthread_mutex_t lock;
    SharedState before;
    int32_t writing;
};

// Byte 0 of the lock file serialises attaching and detaching; byte 1 is held shared by
// every attached process, so an exclusive try on it succeeds only for a process alone.
constexpr off_t kGateByte = 0;
constexpr off_t kMemberByte = 1;

struct Attachment {
    Segment* segment = nullptr;
    bool shared = false;  // segment is the shared mapping, not a private record
    int folderFd = -1;    // the folder of record and lock, opened once (O_PATH)
    int lockFd = -1;
    pid_t pid = 0;        // the process whose membership lockFd holds
    dev_t recordDev = 0;  // the record mapped, so that only that one is ever removed
    ino_t recordIno = 0;
    char recordName[256] = {};  // the names of record and lock in the folder
    char lockName[256] = {};
};

// Plain data, so that it is set up before any code of the library runs and never
// torn down before the unload detaches.
Attachment g_attachment;

bool lock_byte(int fd, off_t byte, short type, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

// The text into a field of the record, zeros after it; a text longer than the field is cut
// between two characters where it is UTF-8 (utf8_cut.h).
void copy_text(char* field, std::size_t size, std::string_view text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), console::utf8_cut(text, size - 1));
}

void init_segment_lock(pthread_mutex_t* lock, bool processShared) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    if (processShared) {
        pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    }
    pthread_mutex_init(lock, &attr);
    pthread_mutexattr_destroy(&attr);
}

Segment* private_segment() {
    auto* seg = new Segment;
    seg->state = initial_shared_state();
    seg->before = seg->state;
    seg->writing = 0;
    init_segment_lock(&seg->lock, false);
    return seg;
}

// Holds the segment's lock for one step. A step that writes first keeps a copy of the
// record; if its process dies before the step ends, the next taker of the lock (who is
// told so by the robust mutex) puts that copy back, so that every step is done whole or
// not at all, also for the texts and the set of drawing parameters.
class Step {
public:
    Step() : seg_(g_attachment.segment ? g_attachment.segment : fallback()) {
        const int rc = pthread_mutex_lock(&seg_->lock);
        if (rc == EOWNERDEAD) {
            if (__atomic_load_n(&seg_->writing, __ATOMIC_SEQ_CST) != 0) {
                seg_->state = seg_->before;
                __atomic_store_n(&seg_->writing, 0, __ATOMIC_SEQ_CST);
            }
            SharedState& s = seg_->state;  // every text ends within its field
            s.connectString[sizeof s.connectString - 1] = '\0';
            s.scaleTable[sizeof s.scaleTable - 1] = '\0';
            s.featureTable[sizeof s.featureTable - 1] = '\0';
            pthread_mutex_consistent(&seg_->lock);
        }
    }
    ~Step() {
        if (changing_) {
            __atomic_thread_fence(__ATOMIC_SEQ_CST);  // the record is written before...
            __atomic_store_n(&seg_->writing, 0, __ATOMIC_SEQ_CST);  // ...the copy is dropped
            std::memset(&seg_->before, 0, sizeof seg_->before);     // no stale connect string
        }
        pthread_mutex_unlock(&seg_->lock);
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    const SharedState& state() const { return seg_->state; }
    // The record, to be written in this step.
    SharedState& change() {
        if (!changing_) {
            seg_->before = seg_->state;
            __atomic_thread_fence(__ATOMIC_SEQ_CST);  // the copy is whole before...
            __atomic_store_n(&seg_->writing, 1, __ATOMIC_SEQ_CST);
            __atomic_thread_fence(__ATOMIC_SEQ_CST);  // ...the record is touched
            changing_ = true;
        }
        return seg_->state;
    }

private:
    // Used only when an export runs before the library attached (never in a loaded
    // library, whose load attaches first).
    static Segment* fallback() {
        g_attachment.segment = private_segment();
        g_attachment.shared = false;
        return g_attachment.segment;
    }
    Segment* seg_;
    bool changing_ = false;
};

// Around every fork. The child has the segment mapped like its parent, but its copy of
// the lock file descriptor shares the parent's lock, so the child gets a membership of
// its own: the record then lasts while either of them has it, and the one that detaches
// last removes it. The membership is taken in the parent before the fork, on a
// descriptor that only the child keeps, so it holds from the moment the child exists.
// When it cannot be taken the child stays a guest on its parent's membership. Only
// calls that are safe around a fork.
int g_forkLockFd = -1;

void membership_before_fork() {
    Attachment& a = g_attachment;
    g_forkLockFd = -1;
    if (!a.segment || !a.shared || a.lockFd < 0 || a.pid != getpid()) {
        return;
    }
    const int fd = openat(a.folderFd, a.lockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat mine {
    }, attached{};
    if (fstat(fd, &mine) != 0 || fstat(a.lockFd, &attached) != 0 ||
        mine.st_dev != attached.st_dev || mine.st_ino != attached.st_ino ||
        !lock_byte(fd, kMemberByte, F_RDLCK, false)) {
        close(fd);
        return;
    }
    g_forkLockFd = fd;
}

void membership_in_parent() {
    if (g_forkLockFd >= 0) {
        close(g_forkLockFd);  // the child's copy keeps the lock
        g_forkLockFd = -1;
    }
}

void membership_in_child() {
    if (g_forkLockFd >= 0) {
        close(g_attachment.lockFd);  // the parent's lock stays: it holds its own descriptor
        g_attachment.lockFd = g_forkLockFd;
        g_attachment.pid = getpid();
        g_forkLockFd = -1;
    }
}

constexpr std::size_t kMaxNameLength = 200;
constexpr std::size_t kMaxFolderLength = 3000;
constexpr const char* kLockSuffix = "#lock";  // '#' cannot stand in a mailbox name
constexpr const char* kRecordName = "featplot-mailbox";
constexpr const char* kHomeFolderName = ".featplot";

// Why `name` (a file name, without a folder) cannot name a mailbox, or empty when it can: one
// word of letters, digits, '.', '_' and '-', so that it never reaches outside its folder.
std::string file_name_problem(const std::string& name, const char* after) {
    if (name.empty()) {
        return std::string("it names no mailbox after the ") + after;
    }
    if (name.size() + 1 > kMaxNameLength) {  // with its '/'
        return "it is longer than " + std::to_string(kMaxNameLength) + " characters";
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return "it holds a character other than letters, digits, '.', '_' and '-'";
        }
    }
    if (name == "." || name == "..") {
        return "it names a folder";
    }
    return "";
}

// A setting's value as it may be shown: control and non-ASCII bytes escaped, cut short, so
// that a line break in a value cannot make a line of its own on standard error.
std::string shown_value(const std::string& value, std::size_t limit = 64) {
    std::string out;
    for (std::size_t i = 0; i < value.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (value.size() > limit) {
        out += "...";
    }
    return out;
}

std::string shown_path(const std::string& path) {
    return shown_value(path, kMaxFolderLength + kMaxNameLength + 32);
}

std::string error_text(int error) {
    return std::strerror(error);
}

std::string mode_text(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string owner_text(uid_t owner) {
    return "uid " + std::to_string(owner) + ", not to this user (uid " + std::to_string(geteuid()) +
           ")";
}

// What stands at a name when it is not a plain file: "a link", "a folder", ...
std::string kind_text(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (!S_ISREG(st.st_mode)) return "not a plain file";
    return "a file";
}

// Why a folder, as fstat describes what was opened, cannot hold mailboxes ("" when it can): a
// directory and, with `ownOnly`, one of this user that nobody else may write to, so that no other
// user can create, replace or remove names in it.
std::string folder_problem(const struct stat& st, bool ownOnly) {
    if (S_ISLNK(st.st_mode)) return "is a link";
    if (!S_ISDIR(st.st_mode)) return "is not a folder";
    if (!ownOnly) return "";
    if (st.st_uid != geteuid()) return "belongs to " + owner_text(st.st_uid);
    if ((st.st_mode & 022) != 0) {
        return "can be written by others than its owner (mode " + mode_text(st.st_mode) + ")";
    }
    return "";
}

// Opens the folder at `path` once, never through a link in its last part, and checks what it
// opened (folder_problem). The descriptor only finds names in the folder: opening it takes no
// permission on the folder, and nothing is read through it. -1 when it cannot hold mailboxes,
// with the reason, which names the folder, in `problem`.
int open_folder(const std::string& path, bool ownOnly, std::string& problem) {
    if (path.empty() || path[0] != '/') {
        problem = shown_path(path) + " is not a full path";
        return -1;
    }
    if (path.size() > kMaxFolderLength) {
        problem = shown_value(path) + " is longer than " + std::to_string(kMaxFolderLength) +
                  " characters";
        return -1;
    }
    const int fd = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        problem =
            shown_path(path) + (errno == ENOENT ? std::string(" does not exist")
                                                : " cannot be opened (" + error_text(errno) + ")");
        return -1;
    }
    struct stat st {};
    const std::string why = fstat(fd, &st) != 0 ? "cannot be read (" + error_text(errno) + ")"
                                                : folder_problem(st, ownOnly);
    if (!why.empty()) {
        close(fd);
        problem = shown_path(path) + " " + why;
        return -1;
    }
    return fd;
}

// Changes the mode of what a descriptor that opens nothing (O_PATH) stands for, through the
// process's own view of its descriptors: the file itself, never a name that could have been
// swapped meanwhile.
bool change_mode(int pathFd, mode_t mode) {
    const std::string self = "/proc/self/fd/" + std::to_string(pathFd);
    return chmod(self.c_str(), mode) == 0;
}

// ".featplot" under the home folder, opened and checked as open_folder does: made 0700 when
// missing, and given its owner's permissions back when a umask took them away (made under umask
// 0477 it is 0300, which no process of the user could use). Only under a home folder of this
// user: root running with another user's HOME makes and uses nothing there, and a user whose
// home belongs to someone else keeps away from it.
int open_home_folder(const std::string& home, const std::string& folder, std::string& problem) {
    const int homeFd = open(home.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (homeFd < 0) {
        problem = "the home folder " + shown_path(home) +
                  (errno == ENOENT ? std::string(" does not exist")
                                   : " cannot be opened (" + error_text(errno) + ")");
        return -1;
    }
    struct stat st {};
    if (fstat(homeFd, &st) != 0 || st.st_uid != geteuid()) {
        problem = "the home folder " + shown_path(home) + " belongs to " + owner_text(st.st_uid);
        close(homeFd);
        return -1;
    }
    if (mkdirat(homeFd, kHomeFolderName, 0700) != 0 && errno != EEXIST) {
        problem = shown_path(folder) + " cannot be made (" + error_text(errno) + ")";
        close(homeFd);
        return -1;
    }
    const int fd = openat(homeFd, kHomeFolderName, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const int openError = errno;
    close(homeFd);
    if (fd < 0) {
        problem = shown_path(folder) + " cannot be opened (" + error_text(openError) + ")";
        return -1;
    }
    std::string why = fstat(fd, &st) != 0 ? "cannot be read (" + error_text(errno) + ")"
                                          : folder_problem(st, true);
    if (why.empty() && (st.st_mode & 0700) != 0700 &&
        !change_mode(fd, (st.st_mode & 07777) | 0700)) {
        why = "gives its owner no full access (mode " + mode_text(st.st_mode) +
              ") and cannot be given it (" + error_text(errno) + ")";
    }
    if (!why.empty()) {
        close(fd);
        problem = shown_path(folder) + " " + why;
        return -1;
    }
    return fd;
}

// The folder that holds this user's mailboxes, or why there is none: each place with its
// reason.
struct MailboxFolder {
    std::string path;
    std::string problem;
};

MailboxFolder mailbox_folder(const MailboxPlaces& places) {
    std::string reasons;
    const auto passed_over = [&reasons](const std::string& why) {
        reasons += (reasons.empty() ? "" : "; ") + why;
    };
    std::string why;
    for (const std::string* place : {&places.runtimeDir, &places.runUserDir}) {
        if (place->empty()) {
            if (place == &places.runtimeDir) passed_over("no runtime directory is set");
            continue;
        }
        const int fd = open_folder(*place, true, why);
        if (fd >= 0) {
            close(fd);
            return {*place, ""};
        }
        passed_over(why);
    }
    if (!places.homeDir.empty() && places.homeDir[0] == '/') {
        const std::string home = places.homeDir == "/" ? std::string() : places.homeDir;
        const std::string folder = home + "/" + kHomeFolderName;
        if (folder.size() > kMaxFolderLength) {
            passed_over(shown_value(folder) + " is longer than " +
                        std::to_string(kMaxFolderLength) + " characters");
        } else {
            const int fd = open_home_folder(places.homeDir, folder, why);
            if (fd >= 0) {
                close(fd);
                return {folder, ""};
            }
            passed_over(why);
        }
    } else {
        passed_over("no home folder is known");
    }
    return {"", "no folder of this user's own can hold the mailbox: " + reasons};
}

// A file at a name in the folder, opened for reading and writing only once a descriptor that
// opens nothing (O_PATH) has shown what it is: never through a link, and never a pipe or a
// device opened for a moment. `check` answers what is wrong with it ("" when nothing) from its
// fstat; `repair` may then change a descriptor-only handle's mode. -1 with what stands there in
// `what`, or with errno (ENOENT: nothing stands there).
template <class Check>
int open_checked(int dirFd, const char* name, Check check, bool repairMode, std::string& what,
                 struct stat& st) {
    const int pathFd = openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (pathFd < 0) {
        return -1;
    }
    if (fstat(pathFd, &st) != 0) {
        const int error = errno;
        close(pathFd);
        errno = error;
        return -1;
    }
    what = check(st);
    if (what.empty() && repairMode && (st.st_mode & 07777) != 0600) {
        change_mode(pathFd, 0600);  // when it cannot be changed, the open below says why
    }
    close(pathFd);
    if (!what.empty()) {
        return -1;
    }
    const int fd = openat(dirFd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        close(fd);  // replaced in between: taken as gone, so that the caller looks again
        errno = ENOENT;
        return -1;
    }
    st = opened;
    return fd;
}

// What a file at a lock file's name must be for this process to take it as one ("" when it
// is): a regular file of this user, owner-only and empty, as a process leaves it that created
// it (under a umask such as 0277 it may be left read-only, and is given owner read and write
// again).
std::string lock_file_problem(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return kind_text(st);
    if (st.st_uid != geteuid())
        return "a file of another user (uid " + std::to_string(st.st_uid) + ")";
    if ((st.st_mode & 077) != 0) return "a file with mode " + mode_text(st.st_mode);
    if (st.st_size != 0) return "a file of " + std::to_string(st.st_size) + " bytes";
    return "";
}

// What a file at a record's name must be for a first loader to replace it ("" when it is): a
// stale record of this user, as a process killed while it had the mailbox leaves it: a regular
// file of this user, owner-only, of the record's size (or empty: its creator was killed before
// it took the space), with the lock file beside it. Anything else is a stranger's file.
std::string stale_record_problem(const struct stat& st, bool lockBeside) {
    if (!S_ISREG(st.st_mode)) return kind_text(st);
    if (st.st_uid != geteuid())
        return "a file of another user (uid " + std::to_string(st.st_uid) + ")";
    if ((st.st_mode & 077) != 0) return "a file with mode " + mode_text(st.st_mode);
    if (st.st_size != 0 && st.st_size != static_cast<off_t>(sizeof(Segment))) {
        return "a file of " + std::to_string(st.st_size) + " bytes";
    }
    if (!lockBeside) return "a file with no lock file beside it";
    return "";
}

std::string left_alone(const std::string& shown, const std::string& what, const char* of) {
    return shown + " is " + what + ", not " + of + " of this user, and is left alone";
}

// A new lock file that appears at its name with this process already holding its gate: it is
// made without a name in the folder, locked, and then linked in. A lock file that another
// process could open and gate before its creator does would let that process be the first
// loader through a lock file it did not make; killed then, it would leave a record that the
// creator, which made the lock file, must take for a stranger's file, and every later first
// loader with it. -1 with errno EEXIST when the name is taken; -1 with another errno where the
// file system makes no unnamed files or they cannot be linked (no /proc and no right to link a
// descriptor): the caller then creates the file by its name.
int create_gated_lock_file(int dirFd, const char* name) {
    const int fd = openat(dirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    if (fchmod(fd, 0600) == 0 && lock_byte(fd, kGateByte, F_WRLCK, false) &&
        (linkat(AT_FDCWD, path, dirFd, name, AT_SYMLINK_FOLLOW) == 0 ||
         (errno != EEXIST && linkat(fd, "", dirFd, name, AT_EMPTY_PATH) == 0))) {
        return fd;
    }
    const int error = errno;
    close(fd);  // the file without a name goes with its descriptor
    errno = error;
    return -1;
}

// Opens the lock file in the folder, creating it when missing (`created`, with its gate then
// held already where the file system allows), or says why not.
int open_lock_file(int dirFd, const char* name, const std::string& shown, bool& created,
                   std::string& why) {
    // A last process leaving removes the lock file: one that is gone between two looks is
    // looked for again. Bounded, in case the name keeps changing.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = create_gated_lock_file(dirFd, name);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno != EEXIST) {
            fd = openat(dirFd, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        }
        if (fd >= 0) {
            created = true;
            if (fchmod(fd, 0600) != 0) {  // the umask's doing undone
                why = shown + " cannot be made owner-only (" + error_text(errno) + ")";
                unlinkat(dirFd, name, 0);
                close(fd);
                return -1;
            }
            return fd;
        }
        if (errno != EEXIST) {
            why = shown + " cannot be made (" + error_text(errno) + ")";
            return -1;
        }
        created = false;
        std::string what;
        struct stat st {};
        fd = open_checked(dirFd, name, lock_file_problem, true, what, st);
        if (fd >= 0) {
            if ((st.st_mode & 07777) != 0600 && fchmod(fd, 0600) != 0) {
                why = shown + " cannot be made owner-only (" + error_text(errno) + ")";
                close(fd);
                return -1;
            }
            return fd;
        }
        if (!what.empty()) {
            why = left_alone(shown, what, "a mailbox lock file");
            return -1;
        }
        if (errno != ENOENT) {
            why = shown + " cannot be opened (" + error_text(errno) + ")";
            return -1;
        }
    }
    why = shown + " keeps changing";
    return -1;
}

// True while `fd` is still the file at `name` in the folder: a last process to detach may have
// removed the lock file after this process opened it and before it got the gate.
bool still_at_name(int fd, int dirFd, const char* name) {
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Removes the name when it still stands for the file `st` describes.
void remove_if_same(int dirFd, const char* name, const struct stat& st) {
    struct stat named {};
    if (fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == st.st_dev &&
        named.st_ino == st.st_ino) {
        unlinkat(dirFd, name, 0);
    }
}

// The record file of a first loader, created anew: a stale record of this user is replaced,
// anything else at its name is left alone. Its space is taken before it is mapped: a write
// through the mapping to a page the file system cannot give ends the process with a bus error,
// and a full file system gives none. On failure nothing of it is left and `why` says why.
Segment* create_segment(int dirFd, const char* name, bool lockBeside, const std::string& shown,
                        std::string& why, struct stat& made) {
    struct stat st {};
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        const std::string what = stale_record_problem(st, lockBeside);
        if (!what.empty()) {
            why = left_alone(shown, what, "a mailbox record");
            return nullptr;
        }
        if (unlinkat(dirFd, name, 0) != 0 && errno != ENOENT) {
            why = shown + " cannot be replaced (" + error_text(errno) + ")";
            return nullptr;
        }
    } else if (errno != ENOENT) {
        why = shown + " cannot be read (" + error_text(errno) + ")";
        return nullptr;
    }
    const int fd = openat(dirFd, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = shown + " cannot be made (" + error_text(errno) + ")";
        return nullptr;
    }
    int error = fstat(fd, &made) != 0 || fchmod(fd, 0600) != 0 ? errno : 0;
    while (error == 0 && (error = posix_fallocate(fd, 0, sizeof(Segment))) == EINTR) {
    }
    void* map = MAP_FAILED;
    if (error == 0) {
        map = mmap(nullptr, sizeof(Segment), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        error = map == MAP_FAILED ? errno : 0;
    }
    if (error != 0) {
        remove_if_same(dirFd, name, made);
        close(fd);
        why = (error == ENOSPC || error == EDQUOT ? "no room for the shared mailbox " + shown
                                                  : shown + " cannot be made") +
              " (" + error_text(error) + ")";
        return nullptr;
    }
    close(fd);
    auto* seg = static_cast<Segment*>(map);
    seg->state = initial_shared_state();
    seg->before = seg->state;
    seg->writing = 0;
    init_segment_lock(&seg->lock, true);
    return seg;
}

// The record file of the processes already attached: used only when it is a regular file of
// this user, owner-only and of the record's size.
Segment* open_segment(int dirFd, const char* name, const std::string& shown, std::string& why,
                      struct stat& st) {
    std::string what;
    const int fd = open_checked(
        dirFd, name,
        [](const struct stat& s) {
            const std::string problem = stale_record_problem(s, true);
            return problem.empty() && s.st_size == 0 ? "an empty file" : problem;
        },
        false, what, st);
    if (fd < 0) {
        why = !what.empty() ? left_alone(shown, what, "a mailbox record")
                            : shown + " cannot be opened (" + error_text(errno) + ")";
        return nullptr;
    }
    void* map = mmap(nullptr, sizeof(Segment), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int error = errno;
    close(fd);
    if (map == MAP_FAILED) {
        why = shown + " cannot be mapped (" + error_text(error) + ")";
        return nullptr;
    }
    return static_cast<Segment*>(map);
}

void use_private_record() {
    g_attachment.segment = private_segment();
    g_attachment.shared = false;
    g_attachment.lockFd = -1;
    g_attachment.folderFd = -1;
}

// Says in one line why the process does not use the shared mailbox, and gives it a record of
// its own.
bool use_private_record(const std::string& why) {
    std::fprintf(stderr, "featplot: %s; using a private mailbox\n", why.c_str());
    use_private_record();
    return false;
}

}  // namespace

MailboxPlaces mailbox_places_from_environment() {
    MailboxPlaces places;
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR")) {
        places.runtimeDir = dir;
    }
    places.runUserDir = "/run/user/" + std::to_string(geteuid());
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        places.homeDir = home;
    } else {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr) {
            places.homeDir = found->pw_dir;
        }
    }
    return places;
}

MailboxSettings mailbox_settings(const char* setting, const MailboxPlaces& places) {
    MailboxSettings settings;
    std::string name = kRecordName;
    if (setting != nullptr) {
        const std::string value = setting;
        const std::size_t slash = value.rfind('/');
        if (value.empty()) {
            settings.problem = "it is empty";
        } else if (value[0] != '/') {
            settings.problem = "it does not start with '/'";
        } else if (slash != 0) {
            // A full path: the record is that file, in a folder checked as the default ones
            // are, except that others may write to it (which is said).
            const std::string folder = value.substr(0, slash);
            settings.problem = file_name_problem(value.substr(slash + 1), "last '/'");
            if (settings.problem.empty() && folder.size() > kMaxFolderLength) {
                settings.problem =
                    "its folder is longer than " + std::to_string(kMaxFolderLength) + " characters";
            }
            std::string why;
            const int fd = settings.problem.empty() ? open_folder(folder, false, why) : -1;
            if (fd >= 0) {
                struct stat st {};
                const bool othersCanWrite =
                    fstat(fd, &st) == 0 &&
                    ((st.st_mode & 022) != 0 || (st.st_uid != geteuid() && st.st_uid != 0));
                close(fd);
                settings.segmentPath = value;
                settings.lockPath = value + kLockSuffix;
                settings.folder = folder;
                settings.recordName = value.substr(slash + 1);
                settings.explicitPlace = true;
                if (othersCanWrite) {
                    settings.notice = "FEATPLOT_MAILBOX puts the mailbox in " +
                                      shown_value(folder, kMaxFolderLength) +
                                      ", a folder that other users can write to: they can keep "
                                      "this user's processes from sharing it";
                }
                return settings;
            }
            if (settings.problem.empty()) {
                settings.problem = "its folder " + why;
            }
        } else {
            settings.problem = file_name_problem(value.substr(1), "'/'");
            name += "." + value.substr(1);
        }
        if (!settings.problem.empty()) {
            settings.problem = "FEATPLOT_MAILBOX=\"" + shown_value(value) +
                               "\" cannot name a mailbox: " + settings.problem;
            return settings;
        }
    }
    const MailboxFolder folder = mailbox_folder(places);
    if (!folder.problem.empty()) {
        settings.problem = folder.problem;
        return settings;
    }
    settings.segmentPath = folder.path + "/" + name;
    settings.lockPath = settings.segmentPath + kLockSuffix;
    settings.folder = folder.path;
    settings.recordName = name;
    return settings;
}

MailboxSettings mailbox_settings_for_name(const std::string& name) {
    return mailbox_settings(name.c_str(), mailbox_places_from_environment());
}

MailboxSettings mailbox_settings_from_environment() {
    return mailbox_settings(std::getenv("FEATPLOT_MAILBOX"), mailbox_places_from_environment());
}

SharedState initial_shared_state() {
    SharedState s;
    std::memset(&s, 0, sizeof s);
    s.hostUp = 0;
    s.mdlUp = 0;
    s.plotPending = 0;
    s.units = 1;
    s.oldFeatureTable = 0;
    s.scaleIndex = 1;
    s.plotFeatureTag = 0;
    copy_text(s.connectString, sizeof s.connectString, "ODBC;");
    copy_text(s.scaleTable, sizeof s.scaleTable, "[25 Scale]");
    copy_text(s.featureTable, sizeof s.featureTable, "[Feature English]");
    s.exportedTag = -1;
    return s;
}

const char* feature_table_name(int32_t units, int32_t oldTable) {
    if (units != 0) {
        return oldTable == 0 ? "[Feature English]" : "[Old Feature English]";
    }
    return oldTable == 0 ? "[Feature Metric]" : "[Old Feature Metric]";
}

const char* scale_table_name(int32_t units, int32_t scaleIndex) {
    // The index is read as unsigned: a negative one is "other" as well.
    const uint32_t index = static_cast<uint32_t>(scaleIndex);
    static const char* const english[] = {"[10 Scale]", "[25 Scale]", "[50 Scale]", "[100 Scale]"};
    static const char* const metric[] = {"[100 Metric Scale]", "[250 Metric Scale]",
                                         "[500 Metric Scale]", "[1000 Metric Scale]"};
    const char* const* row = units != 0 ? english : metric;
    return index <= 3 ? row[index] : row[2];
}

bool attach_mailbox(const MailboxSettings& settings) {
    detach_mailbox();
    Attachment& a = g_attachment;
    a.pid = getpid();
    static const bool forkHandled =
        pthread_atfork(membership_before_fork, membership_in_parent, membership_in_child) == 0;
    (void)forkHandled;

    if (!settings.notice.empty()) {
        std::fprintf(stderr, "featplot: %s\n", settings.notice.c_str());
    }
    if (!settings.problem.empty()) {
        return use_private_record(settings.problem);
    }
    const std::string lockName = settings.recordName + kLockSuffix;
    if (settings.recordName.empty() || lockName.size() >= sizeof a.lockName) {
        return use_private_record("the mailbox's name is too long");
    }
    copy_text(a.recordName, sizeof a.recordName, settings.recordName);
    copy_text(a.lockName, sizeof a.lockName, lockName);
    const std::string shownRecord = shown_path(settings.folder + "/" + settings.recordName);
    const std::string shownLock = shownRecord + kLockSuffix;

    // The folder is opened once and checked on what was opened; the lock and the record are
    // reached only through that descriptor, so that a folder swapped after it was chosen is
    // never written to.
    std::string why;
    const int folderFd = open_folder(settings.folder, !settings.explicitPlace, why);
    if (folderFd < 0) {
        return use_private_record("the mailbox folder " + why);
    }

    Segment* seg = nullptr;
    struct stat record {};
    int fd = -1;
    // A last process detaching removes the lock file; one that opened it just before then
    // finds, once it holds the gate, that the file is no longer the one at the name, and
    // opens it again. Bounded, in case the name keeps changing under it.
    for (int attempt = 0; attempt < 100 && !seg && why.empty(); ++attempt) {
        bool created = false;
        fd = open_lock_file(folderFd, a.lockName, shownLock, created, why);
        if (fd < 0) {
            break;
        }
        if (!lock_byte(fd, kGateByte, F_WRLCK, true)) {
            why = shownLock + " cannot be locked (" + error_text(errno) + ")";
            break;
        }
        if (!still_at_name(fd, folderFd, a.lockName)) {
            close(fd);  // also drops the gate
            fd = -1;
            continue;
        }
        if (lock_byte(fd, kMemberByte, F_WRLCK, false)) {
            // Nobody else has the library loaded: start from the initial record.
            seg = create_segment(folderFd, a.recordName, !created, shownRecord, why, record);
            if (seg) {
                lock_byte(fd, kMemberByte, F_RDLCK, false);  // converts in place
            } else if (created) {
                // The folder is left as it was found: the lock file this process made goes,
                // as the last one out removes it, still holding the gate.
                unlinkat(folderFd, a.lockName, 0);
            }
        } else if (lock_byte(fd, kMemberByte, F_RDLCK, true)) {
            seg = open_segment(folderFd, a.recordName, shownRecord, why, record);
        } else {
            why = shownLock + " cannot be locked (" + error_text(errno) + ")";
        }
        lock_byte(fd, kGateByte, F_UNLCK, false);
    }
    if (!seg) {
        if (fd >= 0) {
            close(fd);
        }
        close(folderFd);
        return use_private_record(why.empty() ? shownLock + " keeps changing" : why);
    }
    a.segment = seg;
    a.shared = true;
    a.folderFd = folderFd;
    a.lockFd = fd;
    a.recordDev = record.st_dev;
    a.recordIno = record.st_ino;
    return true;
}

void detach_mailbox() {
    Attachment& a = g_attachment;
    if (!a.segment) {
        return;
    }
    if (!a.shared) {
        pthread_mutex_destroy(&a.segment->lock);
        delete a.segment;
    } else if (a.pid != getpid()) {
        // A forked child that could not take a membership of its own: the attachment (and
        // its lock) belong to the parent.
        munmap(a.segment, sizeof(Segment));
        close(a.folderFd);
    } else {
        if (lock_byte(a.lockFd, kGateByte, F_WRLCK, true)) {
            if (lock_byte(a.lockFd, kMemberByte, F_WRLCK, false) &&
                still_at_name(a.lockFd, a.folderFd, a.lockName)) {
                // The last one out removes the record it had (never a file that took its
                // name meanwhile) and then the lock file, still holding the gate: a process
                // waiting for it finds the lock file gone and starts afresh.
                struct stat record {};
                record.st_dev = a.recordDev;
                record.st_ino = a.recordIno;
                remove_if_same(a.folderFd, a.recordName, record);
                unlinkat(a.folderFd, a.lockName, 0);
            }
            munmap(a.segment, sizeof(Segment));
            lock_byte(a.lockFd, kMemberByte, F_UNLCK, false);
            lock_byte(a.lockFd, kGateByte, F_UNLCK, false);
        } else {
            munmap(a.segment, sizeof(Segment));
        }
        close(a.lockFd);
        close(a.folderFd);
    }
    a = Attachment{};
}

bool mailbox_is_shared() {
    return g_attachment.segment && g_attachment.shared;
}

namespace mailbox {

int32_t host_up() {
    Step step;
    return step.state().hostUp;
}

int32_t mdl_up() {
    Step step;
    return step.state().mdlUp;
}

void set_mdl_up(int32_t value) {
    Step step;
    step.change().mdlUp = value;
}

bool store_connect_string(std::string_view text, bool markHostUp) {
    if (text.size() > kMaxConnectString || text.find('\0') != std::string_view::npos) {
        return false;
    }
    Step step;
    SharedState& s = step.change();
    if (markHostUp) {
        s.hostUp = 1;
    }
    copy_text(s.connectString, sizeof s.connectString, text);
    return true;
}

std::string connect_string() {
    Step step;
    const SharedState& s = step.state();
    return std::string(s.connectString, strnlen(s.connectString, sizeof s.connectString));
}

void set_draw_parameters(int32_t units, int32_t oldTable, int32_t scaleIndex) {
    Step step;
    SharedState& s = step.change();
    s.units = units;
    s.oldFeatureTable = oldTable;
    s.scaleIndex = scaleIndex;
    copy_text(s.featureTable, sizeof s.featureTable, feature_table_name(units, oldTable));
    copy_text(s.scaleTable, sizeof s.scaleTable, scale_table_name(units, scaleIndex));
}

DrawParameters draw_parameters() {
    Step step;
    const SharedState& s = step.state();
    return {s.units, s.oldFeatureTable, s.scaleIndex};
}

bool draw_parameters_if_host_up(DrawParameters& out) {
    Step step;
    const SharedState& s = step.state();
    if (s.hostUp == 0) {
        return false;
    }
    out = {s.units, s.oldFeatureTable, s.scaleIndex};
    return true;
}

std::optional<std::string> feature_table() {
    Step step;
    const SharedState& s = step.state();
    std::string name(s.featureTable, strnlen(s.featureTable, sizeof s.featureTable));
    if (!IsFeatureCodeTable(name.c_str())) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> scale_table() {
    Step step;
    const SharedState& s = step.state();
    std::string name(s.scaleTable, strnlen(s.scaleTable, sizeof s.scaleTable));
    if (!IsScaleTable(name.c_str())) {
        return std::nullopt;
    }
    return name;
}

bool try_post(int32_t tag) {
    if (tag == 0) {
        return false;  // 0 means "no request": it would never be served
    }
    Step step;
    if (step.state().mdlUp == 0 || step.state().plotPending != 0) {
        return false;
    }
    SharedState& s = step.change();
    s.plotFeatureTag = tag;
    s.plotPending = 1;
    return true;
}

int32_t plot_feature_tag() {
    Step step;
    return step.state().plotFeatureTag;
}

int32_t plot_pending() {
    Step step;
    return step.state().plotPending;
}

void complete_plot() {
    Step step;
    SharedState& s = step.change();
    s.plotFeatureTag = 0;
    s.plotPending = 0;
}

void set_plot_pending(int32_t value) {
    Step step;
    step.change().plotPending = value;
}

void export_tag(int32_t tag) {
    Step step;
    step.change().exportedTag = tag;
}

int32_t take_exported_tag() {
    Step step;
    SharedState& s = step.change();
    const int32_t tag = s.exportedTag;
    s.exportedTag = -1;
    return tag;
}

SharedState snapshot() {
    Step step;
    return step.state();
}

}  // namespace mailbox
}  // namespace featplot
