#include "mailbox.h"

#include "recordsets/table_names.h"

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
    int lockFd = -1;
    pid_t pid = 0;  // the process whose membership lockFd holds
    char segmentPath[4096] = {};
    char lockPath[4096] = {};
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

void copy_text(char* field, std::size_t size, std::string_view text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), text.size() < size ? text.size() : size - 1);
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
    const int fd = open(a.lockPath, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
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

// A setting's value as it may be shown: control and non-ASCII bytes escaped, cut short.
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

// A folder that only this user can create, rename or remove names in: an absolute path to a
// real directory (not a link) of this user that nobody else may write to.
bool is_safe_folder(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.size() > kMaxFolderLength) {
        return false;
    }
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 022) == 0;
}

// The folder of the user's own under the home folder: created 0700 when missing, and given its
// owner's permissions back when a umask took them away; used only when it is then safe.
bool make_home_folder(const std::string& path) {
    if (path.size() > kMaxFolderLength) {
        return false;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 022) == 0 &&
        (st.st_mode & 0700) != 0700) {
        fchmod(fd, (st.st_mode & 07777) | 0700);
    }
    close(fd);
    return is_safe_folder(path);
}

// The folder that holds this user's mailboxes, or why there is none.
struct MailboxFolder {
    std::string path;
    std::string problem;
};

MailboxFolder mailbox_folder(const MailboxPlaces& places) {
    if (is_safe_folder(places.runtimeDir)) {
        return {places.runtimeDir, ""};
    }
    if (is_safe_folder(places.runUserDir)) {
        return {places.runUserDir, ""};
    }
    if (!places.homeDir.empty() && places.homeDir[0] == '/') {
        const std::string home = places.homeDir == "/" ? std::string() : places.homeDir;
        const std::string folder = home + "/" + kHomeFolderName;
        if (make_home_folder(folder)) {
            return {folder, ""};
        }
        return {"",
                "no folder of this user's own can hold the mailbox (not the runtime "
                "directory, nor " +
                    shown_value(places.runUserDir, kMaxFolderLength) + ", nor " +
                    shown_value(folder, kMaxFolderLength) + ")"};
    }
    return {"",
            "no folder of this user's own can hold the mailbox (not the runtime directory, "
            "nor " +
                shown_value(places.runUserDir, kMaxFolderLength) + ", and no home folder)"};
}

// Whether users other than this one (and the superuser) can create or remove names in the
// folder.
bool others_can_write(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) {
        return false;  // the attach says why it cannot use it
    }
    return (st.st_mode & 022) != 0 || (st.st_uid != geteuid() && st.st_uid != 0);
}

// True while `fd` is still the file at `path`: a last process to detach may have removed
// the lock file after this process opened it and before it got the gate.
bool still_at_path(int fd, const char* path) {
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && lstat(path, &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// True for a regular file of this user that no one else may read or write.
bool owner_only_file_of_this_user(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

// Opens the lock file: a regular file of this user, not a link, owner-only, readable and
// writable by its owner. A umask that takes the owner's write permission away (0277, say)
// leaves a new lock file read-only, which every later process would fail to open for its
// locks; such a file of this user is given owner read and write again, by its creator and by
// whoever finds it so (its creator may not have got that far).
int open_lock_file(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EACCES) {
        const int readOnly = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (readOnly >= 0) {
            if (owner_only_file_of_this_user(readOnly)) {
                fchmod(readOnly, 0600);
            }
            close(readOnly);
        }
        fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            errno = EACCES;  // the reason the first open gave
        }
    }
    if (fd < 0) {
        return -1;
    }
    if (!owner_only_file_of_this_user(fd) || fchmod(fd, 0600) != 0) {
        close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

// The record file: created anew by the first loader (a file left by a process that
// was killed is replaced), owner-only, never followed through a link.
Segment* create_segment(const char* path) {
    unlink(path);
    const int fd = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, sizeof(Segment)) != 0) {
        close(fd);
        unlink(path);
        return nullptr;
    }
    void* map = mmap(nullptr, sizeof(Segment), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map == MAP_FAILED) {
        unlink(path);
        return nullptr;
    }
    auto* seg = static_cast<Segment*>(map);
    seg->state = initial_shared_state();
    seg->before = seg->state;
    seg->writing = 0;
    init_segment_lock(&seg->lock, true);
    return seg;
}

// The record file of the processes already attached: used only when it is a regular
// file of this user, owner-only and of the record's size.
Segment* open_segment(const char* path) {
    const int fd = open(path, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0 || st.st_size != static_cast<off_t>(sizeof(Segment))) {
        close(fd);
        errno = EPERM;
        return nullptr;
    }
    void* map = mmap(nullptr, sizeof(Segment), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return map == MAP_FAILED ? nullptr : static_cast<Segment*>(map);
}

void use_private_record() {
    g_attachment.segment = private_segment();
    g_attachment.shared = false;
    g_attachment.lockFd = -1;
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
            // A full path: the record is that file, wherever it is.
            const std::string folder = value.substr(0, slash);
            settings.problem = file_name_problem(value.substr(slash + 1), "last '/'");
            if (settings.problem.empty() && folder.size() > kMaxFolderLength) {
                settings.problem =
                    "its folder is longer than " + std::to_string(kMaxFolderLength) + " characters";
            }
            if (settings.problem.empty()) {
                settings.segmentPath = value;
                settings.lockPath = value + kLockSuffix;
                if (others_can_write(folder)) {
                    settings.notice = "FEATPLOT_MAILBOX puts the mailbox in " +
                                      shown_value(folder, kMaxFolderLength) +
                                      ", a folder that other users can write to: they can keep "
                                      "this user's processes from sharing it";
                }
                return settings;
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
    g_attachment.pid = getpid();
    static const bool forkHandled =
        pthread_atfork(membership_before_fork, membership_in_parent, membership_in_child) == 0;
    (void)forkHandled;

    if (!settings.notice.empty()) {
        std::fprintf(stderr, "featplot: %s\n", settings.notice.c_str());
    }
    if (!settings.problem.empty()) {
        std::fprintf(stderr, "featplot: %s; using a private mailbox\n", settings.problem.c_str());
        use_private_record();
        return false;
    }
    if (settings.segmentPath.size() >= sizeof g_attachment.segmentPath ||
        settings.lockPath.size() >= sizeof g_attachment.lockPath) {
        std::fprintf(stderr, "featplot: the mailbox path is too long; using a private mailbox\n");
        use_private_record();
        return false;
    }
    copy_text(g_attachment.segmentPath, sizeof g_attachment.segmentPath, settings.segmentPath);
    copy_text(g_attachment.lockPath, sizeof g_attachment.lockPath, settings.lockPath);

    Segment* seg = nullptr;
    int fd = -1;
    // A last process detaching removes the lock file; one that opened it just before then
    // finds, once it holds the gate, that the file is no longer the one at the path, and
    // opens it again. Bounded, in case the path keeps changing under it.
    for (int attempt = 0; attempt < 100 && !seg; ++attempt) {
        fd = open_lock_file(settings.lockPath);
        if (fd < 0) {
            break;
        }
        if (!lock_byte(fd, kGateByte, F_WRLCK, true)) {
            break;
        }
        if (!still_at_path(fd, g_attachment.lockPath)) {
            close(fd);  // also drops the gate
            fd = -1;
            errno = EAGAIN;
            continue;
        }
        if (lock_byte(fd, kMemberByte, F_WRLCK, false)) {
            // Nobody else has the library loaded: start from the initial record.
            seg = create_segment(g_attachment.segmentPath);
            lock_byte(fd, kMemberByte, F_RDLCK, false);  // converts in place
        } else if (lock_byte(fd, kMemberByte, F_RDLCK, true)) {
            seg = open_segment(g_attachment.segmentPath);
        }
        const int savedErrno = errno;
        lock_byte(fd, kGateByte, F_UNLCK, false);
        errno = savedErrno;
        break;
    }
    if (!seg) {
        std::fprintf(stderr, "featplot: shared mailbox %s unavailable (%s); using a private one\n",
                     settings.segmentPath.c_str(), std::strerror(errno));
        if (fd >= 0) {
            close(fd);
        }
        use_private_record();
        return false;
    }
    g_attachment.segment = seg;
    g_attachment.shared = true;
    g_attachment.lockFd = fd;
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
    } else {
        if (lock_byte(a.lockFd, kGateByte, F_WRLCK, true)) {
            if (lock_byte(a.lockFd, kMemberByte, F_WRLCK, false) &&
                still_at_path(a.lockFd, a.lockPath)) {
                // The last one out removes the record and then the lock file, still
                // holding the gate: a process waiting for it finds the lock file gone
                // and starts afresh.
                unlink(a.segmentPath);
                unlink(a.lockPath);
            }
            munmap(a.segment, sizeof(Segment));
            lock_byte(a.lockFd, kMemberByte, F_UNLCK, false);
            lock_byte(a.lockFd, kGateByte, F_UNLCK, false);
        } else {
            munmap(a.segment, sizeof(Segment));
        }
        close(a.lockFd);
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
