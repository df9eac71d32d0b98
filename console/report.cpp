// The report "result.out": where it goes, how it is written and put in place,
// and what is left when a run ends early.
//
// Normally the report is written to a temporary file beside "result.out" and
// renamed over it at the close, so that an earlier report stays whole until the
// new one is complete, and a link or pipe at the name is replaced, never
// written through. The new file is made the way any new file is (the umask
// and a default ACL of the folder apply); over an earlier regular report it
// takes that report's mode bits, group, access ACL, extended attributes of the
// user namespace and, for root, its owner. Where a rename cannot work but
// "result.out" is a regular file the user may write (a file bind-mounted
// there, another user's file in a sticky folder, a folder that takes no new
// files), or where a new file could not carry that file's owner, group or
// user attributes, the report is kept in a file in memory and copied into that
// file at the close, so that it keeps its inode and all that is set on it.
#include "report_place.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "frame.h"

namespace console {
namespace {

constexpr const char* kReportName = "result.out";
constexpr char kTemporaryPrefix[] = "result.out.tmp-";
constexpr std::size_t kTemporaryRandom = 6;
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr char kUserNamespace[] = "user.";

// How the report reaches "result.out", as the start check found.
enum class Placing {
    Rename,   // a temporary file beside it, renamed over it at the close
    InPlace,  // a file in memory, copied into the regular file there at the close
};
Placing g_placing = Placing::Rename;

// The report being written: the temporary file, or a file in memory when it
// goes in place.
std::FILE* g_report = nullptr;

// The temporary file's name, kept where a signal handler can reach it, and
// whether the file exists under that name.
char g_temporary_name[sizeof kTemporaryPrefix + kTemporaryRandom];
volatile std::sig_atomic_t g_temporary_exists = 0;

// What went wrong with the report: what it cannot be ("opened for writing",
// "written", "replaced", "created") and why. No `what`: nothing went wrong.
struct Failure {
    const char* what = nullptr;
    int error = 0;
    const char* reason = nullptr;     // told in place of the error's text
    bool append_only_folder = false;  // the folder's append-only attribute is the cause
};

// The system's text for an error, as strerror gives it in the C locale,
// without the locale machinery, so that a signal handler may ask for it.
const char* error_text(int error) {
    const char* text = strerrordesc_np(error);
    return text ? text : "Unknown error";
}

bool folder_is_append_only() {
    struct statx folder;
    return statx(AT_FDCWD, ".", 0, STATX_TYPE, &folder) == 0 &&
           (folder.stx_attributes & STATX_ATTR_APPEND) != 0;
}

// Writes "\nERROR: "NAME" cannot be WHAT: REASON\n" on the console, with calls
// a signal handler may make, so that every path words a failure alike. The
// caller flushes what the console stream holds first.
void tell(const char* name, const char* what, const char* reason, bool append_only_folder) {
    char text[512];
    std::size_t size = 0;
    const char* const parts[] = {"\nERROR: \"",
                                 name,
                                 "\" cannot be ",
                                 what,
                                 ": ",
                                 reason,
                                 append_only_folder ? " (the folder is append-only)" : "",
                                 "\n"};
    for (const char* part : parts) {
        const std::size_t length = std::strlen(part);
        const std::size_t room = sizeof text - size;
        const std::size_t n = length < room ? length : room;
        std::memcpy(text + size, part, n);
        size += n;
    }
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(STDOUT_FILENO, text + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void tell_report_failure(const Failure& failure) {
    std::fflush(stdout);
    tell(kReportName, failure.what, failure.reason ? failure.reason : error_text(failure.error),
         failure.append_only_folder);
}

// Removes the temporary file; one that cannot be removed (a folder made
// read-only or append-only meanwhile) is named on the console with the reason.
// A signal handler calls it too.
void remove_temporary_now() {
    if (!g_temporary_exists) {
        return;
    }
    if (unlink(g_temporary_name) != 0 && errno != ENOENT) {
        const int error = errno;
        tell(g_temporary_name, "removed", error_text(error),
             error == EPERM && folder_is_append_only());
    }
    g_temporary_exists = 0;
}

// Calls `f` for every signal whose default action ends the run and that comes
// from outside: the console closed, Ctrl-C, Ctrl-\, kill, the user signals,
// timers, a CPU limit, a power failure, I/O and the real-time signals. The
// signals of a fault in the program itself (a bad address, an illegal
// instruction, an abort) are left as they are, with their core dumps and the
// sanitizers' reports. SIGPIPE and SIGXFSZ are ignored by the frame.
template <typename F>
void for_each_ending_signal(F f) {
    for (const int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                          SIGPROF, SIGXCPU, SIGPWR, SIGIO, SIGSTKFLT}) {
        f(sig);
    }
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        f(sig);
    }
}

const sigset_t& ending_signals() {
    static const sigset_t set = [] {
        sigset_t s;
        sigemptyset(&s);
        for_each_ending_signal([&s](int sig) { sigaddset(&s, sig); });
        return s;
    }();
    return set;
}

// Holds the ending signals back while the temporary file is made, renamed or
// removed, so that the file and the record of it always agree.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() { sigprocmask(SIG_BLOCK, &ending_signals(), &saved_); }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t saved_;
};

extern "C" void remove_temporary_and_end(int sig) {
    const int saved_errno = errno;
    remove_temporary_now();
    // Ends the run the way the signal would have, once the handler returns.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    raise(sig);
    errno = saved_errno;
}

// Only a signal at its default action is taken over: one that the run was
// started to ignore stays ignored, and one with a handler of its own (a
// profiler's) keeps it.
void remove_temporary_on_ending_signals() {
    for_each_ending_signal([](int sig) {
        struct sigaction old_action;
        if (sigaction(sig, nullptr, &old_action) != 0 || (old_action.sa_flags & SA_SIGINFO) != 0 ||
            old_action.sa_handler != SIG_DFL) {
            return;
        }
        struct sigaction action = {};
        action.sa_handler = remove_temporary_and_end;
        sigfillset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    });
}

void remove_temporary() {
    EndingSignalsHeld held;
    std::fflush(stdout);
    remove_temporary_now();
}

// Closes the report's stream without putting anything in place.
void drop_stream() {
    if (g_report) {
        std::FILE* f = g_report;
        g_report = nullptr;
        (void)std::fclose(f);
    }
}

// A report that is not closed normally (input ended, a failure) is dropped:
// the earlier "result.out" stays, and no temporary file is left behind.
extern "C" void discard_report_at_exit() {
    drop_stream();
    remove_temporary();
}

// Tells the failure, drops the report and ends the run with status 2; an
// earlier "result.out" stays as it was.
[[noreturn]] void report_failure(const Failure& failure) {
    drop_stream();
    tell_report_failure(failure);
    remove_temporary();
    std::exit(2);
}

[[noreturn]] void report_failure(const char* what, int error) {
    report_failure(Failure{what, error});
}

// Random letters and digits for the temporary file's name.
void random_name_part(char* out, std::size_t count, unsigned attempt) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kTemporaryRandom];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // Without the kernel's source: the time, the process and the attempt.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) ^
                                 (static_cast<unsigned long long>(now.tv_sec) << 20) ^
                                 (static_cast<unsigned long long>(getpid()) << 40) ^ attempt;
        for (unsigned char& b : bytes) {
            mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
            b = static_cast<unsigned char>(mix >> 56);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = kLetters[bytes[i] % (sizeof kLetters - 1)];
    }
}

// Makes the temporary file: a new name in the working folder, created only if
// nothing stands there (never through a link), with `mode` as the umask or a
// default ACL of the folder leaves it, as for any new file. Answers its
// descriptor, or -1 with errno set.
int create_temporary(mode_t mode) {
    constexpr unsigned kAttempts = 100;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        std::memcpy(g_temporary_name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1);
        random_name_part(g_temporary_name + sizeof kTemporaryPrefix - 1, kTemporaryRandom, attempt);
        g_temporary_name[sizeof g_temporary_name - 1] = '\0';
        const int fd =
            ::open(g_temporary_name,
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Reads the extended attribute `name` of "result.out" into `value`; false
// when it cannot be read.
bool read_attribute(const char* name, std::vector<char>& value) {
    char buffer[1024];
    ssize_t size = lgetxattr(kReportName, name, buffer, sizeof buffer);
    if (size >= 0) {
        value.assign(buffer, buffer + size);
        return true;
    }
    while (errno == ERANGE) {
        size = lgetxattr(kReportName, name, nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.resize(static_cast<std::size_t>(size));
        size = lgetxattr(kReportName, name, value.data(), value.size());
        if (size >= 0) {
            value.resize(static_cast<std::size_t>(size));
            return true;
        }
    }
    return false;
}

// The extended attributes of the user namespace of a regular "result.out"
// (tags that indexing, backup and tagging tools set), as a new file would
// take them.
struct UserAttributes {
    bool readable = true;  // false: one of them cannot be read, so no new file can carry it
    std::vector<std::pair<std::string, std::vector<char>>> items;
};

UserAttributes earlier_user_attributes() {
    UserAttributes attributes;
    char buffer[1024];
    std::vector<char> names;
    ssize_t size = llistxattr(kReportName, buffer, sizeof buffer);
    const char* list = buffer;
    while (size < 0 && errno == ERANGE) {
        size = llistxattr(kReportName, nullptr, 0);
        if (size >= 0) {
            names.resize(static_cast<std::size_t>(size));
            size = llistxattr(kReportName, names.data(), names.size());
            list = names.data();
        }
    }
    if (size < 0) {
        // A file system without extended attributes has none to keep.
        attributes.readable = errno == ENOTSUP || errno == EOPNOTSUPP;
        return attributes;
    }
    for (const char* name = list; name < list + size; name += std::strlen(name) + 1) {
        if (std::strncmp(name, kUserNamespace, sizeof kUserNamespace - 1) != 0) {
            continue;
        }
        std::vector<char> value;
        if (read_attribute(name, value)) {
            attributes.items.emplace_back(name, std::move(value));
        } else if (errno != ENODATA) {  // one removed meanwhile is no longer there to keep
            attributes.readable = false;
        }
    }
    return attributes;
}

// The permissions of an earlier regular "result.out" that the new report
// takes over.
struct EarlierPermissions {
    bool present = false;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::vector<char> acl;  // its access ACL as the system stores it; empty: none
    UserAttributes attributes;
};

EarlierPermissions earlier_permissions() {
    EarlierPermissions earlier;
    struct stat st;
    if (lstat(kReportName, &st) != 0 || !S_ISREG(st.st_mode)) {
        return earlier;
    }
    earlier.present = true;
    earlier.owner = st.st_uid;
    earlier.group = st.st_gid;
    earlier.mode = st.st_mode & 0777;
    if (!read_attribute(kAccessAcl, earlier.acl)) {
        earlier.acl.clear();
    }
    earlier.attributes = earlier_user_attributes();
    return earlier;
}

// Gives the new report the earlier one's owner (where the user may, as root
// may), its group (where the user may set it), mode bits and access ACL. A
// default ACL of the folder that the new file took, where the earlier one had
// no ACL, is removed. Answers 0, or the error that kept a mode or an ACL from
// being set.
int take_over_permissions(int fd, const EarlierPermissions& earlier) {
    if (earlier.owner == geteuid() || fchown(fd, earlier.owner, earlier.group) != 0) {
        (void)fchown(fd, static_cast<uid_t>(-1), earlier.group);
    }
    if (fchmod(fd, earlier.mode) != 0) {
        return errno;
    }
    if (!earlier.acl.empty()) {
        if (fsetxattr(fd, kAccessAcl, earlier.acl.data(), earlier.acl.size(), 0) != 0) {
            return errno;
        }
    } else if (fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP &&
               errno != EOPNOTSUPP) {
        return errno;
    }
    return 0;
}

// Sets the earlier report's user attributes on the new one; false when one
// cannot be carried over.
bool take_over_user_attributes(int fd, const UserAttributes& attributes) {
    if (!attributes.readable) {
        return false;
    }
    for (const auto& [name, value] : attributes.items) {
        if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// The report's stream on the file it is written to.
void attach_stream(int fd) {
    g_report = fdopen(fd, "wb");
    if (!g_report) {
        const int error = errno;
        ::close(fd);
        report_failure("opened for writing", error);
    }
    static char buffer[64 * 1024];
    std::setvbuf(g_report, buffer, _IOFBF, sizeof buffer);
}

// The report in a file in memory, written into "result.out" at the close.
void open_memory_report() {
    const int fd = memfd_create(kReportName, MFD_CLOEXEC);
    if (fd < 0) {
        report_failure("opened for writing", errno);
    }
    attach_stream(fd);
}

void open_temporary_report() {
    static bool signals_taken = false;
    if (!signals_taken) {
        signals_taken = true;
        remove_temporary_on_ending_signals();
    }
    const EarlierPermissions earlier = earlier_permissions();
    int fd = -1;
    int error = 0;
    {
        EndingSignalsHeld held;
        fd = create_temporary(earlier.present ? earlier.mode : 0666);
        error = errno;
        if (fd >= 0) {
            g_temporary_exists = 1;
        }
    }
    if (fd < 0) {
        report_failure("opened for writing", error);
    }
    if (earlier.present && (error = take_over_permissions(fd, earlier)) != 0) {
        ::close(fd);
        report_failure("opened for writing", error);
    }
    if (earlier.present && !take_over_user_attributes(fd, earlier.attributes)) {
        // The start found that a new file can carry them; one that still
        // cannot be set (no room left for it) is kept as the start would
        // have kept it: the report goes into the earlier file.
        ::close(fd);
        remove_temporary();
        g_placing = Placing::InPlace;
        open_memory_report();
        return;
    }
    attach_stream(fd);
}

// A report write that fails (a full disk) ends the run at once: the report is
// the product, and a run that could not write it must not look like a success.
void write_report_bytes(const char* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    errno = 0;
    if (fwrite_unlocked(data, 1, size, g_report) != size || ferror_unlocked(g_report)) {
        report_failure("written", errno != 0 ? errno : EIO);
    }
}

// Writes text into the report with every line end as CR LF.
void write_converted(const char* text, std::size_t size) {
    if (!g_report) {
        return;
    }
    const char* p = text;
    const char* const end = text + size;
    while (p < end) {
        const char* line_end =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!line_end) {
            write_report_bytes(p, static_cast<std::size_t>(end - p));
            return;
        }
        write_report_bytes(p, static_cast<std::size_t>(line_end - p));
        write_report_bytes("\r\n", 2);
        p = line_end + 1;
    }
}

// Takes the report's stream, writes out what it holds, makes its file durable
// and closes it; answers what failed. Durable before the rename, so that a
// power cut right after it cannot leave an empty "result.out" (a file system
// that cannot sync is no failure). `keep` gets a descriptor of the file that
// stays open, when asked for.
Failure finish_stream(int* keep = nullptr) {
    std::FILE* f = g_report;
    g_report = nullptr;
    Failure failure;
    errno = 0;
    const bool failed_before = std::ferror(f) != 0;
    if (std::fflush(f) != 0 || failed_before) {
        failure = {"written", errno != 0 ? errno : EIO};
    } else if (fsync(fileno(f)) != 0 && errno != EINVAL && errno != ENOTSUP) {
        failure = {"written", errno};
    } else if (keep && (*keep = dup(fileno(f))) < 0) {
        failure = {"written", errno};
    }
    errno = 0;
    if (std::fclose(f) != 0 && !failure.what) {
        failure = {"written", errno != 0 ? errno : EIO};
    }
    return failure;
}

// Makes the temporary file durable and renames it over "result.out". On a
// failure the temporary file is left for the caller to remove once the
// failure is told.
Failure rename_into_place() {
    Failure failure = finish_stream();
    if (failure.what) {
        return failure;
    }
    EndingSignalsHeld held;
    if (std::rename(g_temporary_name, kReportName) == 0) {
        g_temporary_exists = 0;
        return failure;
    }
    const int error = errno;
    struct stat st;
    const bool something_stood_there = lstat(kReportName, &st) == 0;
    return {something_stood_there ? "replaced" : "created", error, nullptr,
            error == EPERM && folder_is_append_only()};
}

// Copies the whole report from `from`, a file in memory, into the regular
// file at "result.out": truncated, written, made durable. A link, a pipe or a
// device found there meanwhile is not written through.
Failure write_file_in_place(int from, off_t size) {
    const Failure not_regular = {"written", 0, "not a regular file"};
    struct stat st;
    if (lstat(kReportName, &st) != 0) {
        return {"written", errno};
    }
    if (!S_ISREG(st.st_mode)) {
        return not_regular;
    }
    const int fd = ::open(kReportName, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return {"written", errno};
    }
    Failure failure;
    if (fstat(fd, &st) != 0) {
        failure = {"written", errno};
    } else if (!S_ISREG(st.st_mode)) {
        failure = not_regular;
    } else if (ftruncate(fd, 0) != 0) {
        failure = {"written", errno};
    }
    for (off_t offset = 0; !failure.what && offset < size;) {
        const ssize_t n = sendfile(fd, from, &offset, static_cast<std::size_t>(size - offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failure = {"written", n < 0 ? errno : EIO};
        }
    }
    if (!failure.what && fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        failure = {"written", errno};
    }
    if (::close(fd) != 0 && !failure.what) {
        failure = {"written", errno};
    }
    return failure;
}

Failure write_into_place() {
    int from = -1;
    Failure failure = finish_stream(&from);
    if (!failure.what) {
        // A hang-up or Ctrl-C while the file is written waits until it is
        // whole, so that no run ends with it cut short.
        EndingSignalsHeld held;
        const off_t size = lseek(from, 0, SEEK_END);
        failure = size < 0 ? Failure{"written", errno} : write_file_in_place(from, size);
    }
    if (from >= 0) {
        ::close(from);
    }
    return failure;
}

// Whether the user has the capability `capability` in effect, as root has.
bool has_capability(unsigned capability) {
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return geteuid() == 0;
    }
    return (data[CAP_TO_INDEX(capability)].effective & CAP_TO_MASK(capability)) != 0;
}

// Whether the user may remove another user's file from a sticky folder, as
// root may.
bool may_override_sticky_folder() {
    return has_capability(CAP_FOWNER);
}

// Whether the user may give a file of its own the group `group`: one of the
// user's groups, or any with CAP_CHOWN.
bool may_give_group(gid_t group) {
    if (group == getegid()) {
        return true;
    }
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const int got = getgroups(count, groups.data());
        for (int i = 0; i < got; ++i) {
            if (groups[static_cast<std::size_t>(i)] == group) {
                return true;
            }
        }
    }
    return has_capability(CAP_CHOWN);
}

// Whether a new file made by the user in the working folder could carry the
// owner, group and user attributes of the regular file `earlier` there: its
// owner is the user's, or the user may give any (CAP_CHOWN); its group is one
// the user may give, or the one the folder gives new files (set-group-ID);
// each user attribute can be read.
bool new_file_could_carry(const struct statx& folder, const struct statx& earlier) {
    if (earlier.stx_uid != geteuid() && !has_capability(CAP_CHOWN)) {
        return false;
    }
    const bool folder_gives_group =
        (folder.stx_mode & S_ISGID) != 0 && folder.stx_gid == earlier.stx_gid;
    if (!folder_gives_group && !may_give_group(earlier.stx_gid)) {
        return false;
    }
    return earlier_user_attributes().readable;
}

// Whether "result.out" is where a mount is attached (a file bind-mounted
// there), which no rename can replace.
bool is_mount_point(const struct statx& folder, const struct statx& earlier) {
    if ((earlier.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (earlier.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
    if ((earlier.stx_mask & folder.stx_mask & STATX_MNT_ID) != 0) {
        return earlier.stx_mnt_id != folder.stx_mnt_id;
    }
    return earlier.stx_dev_major != folder.stx_dev_major ||
           earlier.stx_dev_minor != folder.stx_dev_minor;
}

// Why a temporary file could not be made in the working folder and renamed
// over "result.out" (`earlier`, when something stands there), or no failure.
Failure rename_obstacle(const struct statx& folder, const struct statx* earlier) {
    const char* what = "opened for writing";
    if (folder.stx_nlink == 0) {
        return {what, ENOENT};  // the folder was deleted
    }
    if (faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return {what, errno};
    }
    if ((folder.stx_attributes & STATX_ATTR_APPEND) != 0) {
        return {what, EPERM, nullptr, true};
    }
    if (!earlier) {
        return {};
    }
    if ((earlier->stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0) {
        return {what, EPERM};
    }
    const uid_t user = geteuid();
    if ((folder.stx_mode & S_ISVTX) != 0 && earlier->stx_uid != user && folder.stx_uid != user &&
        !may_override_sticky_folder()) {
        return {what, EPERM};
    }
    if (is_mount_point(folder, *earlier)) {
        return {what, EBUSY};
    }
    return {};
}

}  // namespace

void check_report_place() {
    constexpr unsigned kWanted =
        STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_MNT_ID;
    struct statx folder;
    if (statx(AT_FDCWD, ".", 0, kWanted, &folder) != 0) {
        report_failure("opened for writing", errno);
    }
    struct statx earlier;
    const bool exists = statx(AT_FDCWD, kReportName, AT_SYMLINK_NOFOLLOW, kWanted, &earlier) == 0;
    if (!exists && errno != ENOENT) {
        report_failure("opened for writing", errno);
    }
    if (exists && S_ISDIR(earlier.stx_mode)) {
        report_failure("opened for writing", EISDIR);
    }
    // A regular report that the user may not write is kept from being
    // replaced, as a write into it would be refused.
    const bool regular = exists && S_ISREG(earlier.stx_mode);
    if (regular) {
        if ((earlier.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0) {
            report_failure("opened for writing", EPERM);
        }
        if (faccessat(AT_FDCWD, kReportName, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
            report_failure("opened for writing", errno);
        }
    }
    // Where a new file could not carry the earlier report's owner, group or
    // user attributes, the earlier file is written into, so that it keeps its
    // inode and with it all that is set on it.
    const Failure obstacle = rename_obstacle(folder, exists ? &earlier : nullptr);
    if (!obstacle.what && (!regular || new_file_could_carry(folder, earlier))) {
        g_placing = Placing::Rename;
    } else if (regular) {
        g_placing = Placing::InPlace;
    } else {
        report_failure(obstacle);
    }
}

bool close_report_and_tell() {
    if (!g_report) {
        return true;
    }
    const Failure failure =
        g_placing == Placing::InPlace ? write_into_place() : rename_into_place();
    if (!failure.what) {
        return true;
    }
    tell_report_failure(failure);
    remove_temporary();
    return false;
}

namespace report {

void open() {
    if (g_report) {
        return;
    }
    static bool cleanup_registered = false;
    if (!cleanup_registered) {
        cleanup_registered = true;
        std::atexit(discard_report_at_exit);
    }
    if (g_placing == Placing::Rename) {
        open_temporary_report();
        return;
    }
    open_memory_report();
}

bool is_open() {
    return g_report != nullptr;
}

void print(const char* fmt, ...) {
    static std::string text;
    text.clear();
    va_list args;
    va_start(args, fmt);
    vformat_to(text, fmt, args);
    va_end(args);
    write_converted(text.data(), text.size());
}

void text(const std::string& t) {
    write_converted(t.data(), t.size());
}

void lines(const char* const* items, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        write_converted(items[i], std::strlen(items[i]));
    }
}

int close() {
    if (!close_report_and_tell()) {
        std::exit(2);
    }
    return 0;
}

}  // namespace report
}  // namespace console
