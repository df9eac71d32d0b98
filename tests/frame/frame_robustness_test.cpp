// What every console program must survive, tried through the real executables
// of all ten programs in both builds: descriptors closed at start; a link, a
// pipe or a folder where the report goes; a file-size limit; a folder that
// takes no new files, is append-only or was deleted; a default ACL; an
// earlier report whose mode, group, ACL, user attributes and owner the new one
// keeps, one the user may not write (read-only, immutable, append-only,
// another user's in a sticky folder), and one that no rename can replace
// (bind-mounted, in a sticky or read-only folder) or that no new file could
// match (a colleague's, of a group the user is not in, with an attribute the
// user cannot read), which is written in place; a report that
// cannot replace the earlier one; a run killed or hung up in its dialogue or
// at an error exit's wait, by every signal that ends it; a temporary file
// that cannot be removed; a console reader that goes away; lines of 300 MB;
// counts in the billions; and curvegeom's angle at the top of the range of
// int. Each program runs a short script that completes its dialogue; its
// report from an ordinary run is the yardstick. Cases that need root (another
// user, chattr, mount), ACLs or user attributes skip with the reason where
// these are missing.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "inode_flag.h"
#include "run_program.h"

namespace {

using suite_test::count_of;
using suite_test::read_file;
using suite_test::run_program;
using suite_test::RunOptions;
using suite_test::RunResult;
using suite_test::write_file;

// A question of the dialogue, reached by the input before it.
struct Question {
    std::string input;   // the answers before the question
    std::string prompt;  // text of its prompt
};

struct Program {
    const char* name;
    const char* path;
    std::string script;               // a whole dialogue that ends in a report
    bool opens_report_first = false;  // the report is opened before the dialogue
    Question later_question = {};     // one after the first, where the report is already open
};

std::ostream& operator<<(std::ostream& os, const Program& p) {
    return os << p.name;
}

const std::string kClgrade =
    "D\nn\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\n1\ny\n"
    "y\n1200\n1800\n100\nn\n0\n";
const std::string kClgradeMetric =
    "D\nn\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\ny\n"
    "y\n1200\n1800\n100\nn\n0\n";
const std::string kTriangle = "D\n0\n1\n3\n4\n5\ny\n";
const std::string kCurveskewGroupA =
    "D\n1\n1\n-0.02\n-0.03\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\ny\n";
const std::string kCurveskew = kCurveskewGroupA + "1000\n1\n980\n1\n1200\n1300\n30\n-15\ny\n";
const std::string kNegprops =
    "D\n1\n6\n4\n4\n2\n10\n0.5\n12\n1\n30\n20\n3000\ny\n15000\n-500\n-100\n-800\n40\ny\n";
const std::string kGirderprops =
    "D\n8\n96\n8\n2\ny\n10\n0.5\n12\n0.75\n0.615\n24.1\n24.7\n2370\ny\ny\n200\n50\n300\ny\n30\n8\n"
    "40\n3\ny\n";
const std::string kSkewlinesGroupA = "D\n-0.02\n-0.03\n1000\n100\n1500\n110\n200\n2000\n105\ny\n";
const std::string kSkewlines = kSkewlinesGroupA + "1\n10\n3\n1\n1000\n30\n1100\n30\ny\n";

const std::string kPierload = "Bridge 7\n0\n4\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n12\ny\n";
const std::string kPierloadMetric =
    "Bridge 7\n0\n4\n2400\ny\n0\n1\n30\n30\n1.3\n0\ny\n1\n1\n3600\ny\n";
const std::string kSplice =
    "Girder splice G1\n8\n4000\n27\n12\n1\n100\n8.5\n1\ny\n0\n16\n1\n18\n1.5\n0.5\n60\ny\n"
    "6000\n1500\n5000\n-2000\ny\n0.875\n2\n3\n4\n15\n3\n150\n0.4375\ny\n0.875\n16\n0.5\n7\n"
    "0.5\ny\n4\n0\ny\n0.875\n18\n0.625\n8\n0.625\ny\n4\n1\n3\n3\ny\n";
const std::string kSpliceMetric =
    "Metric girder M1\n2400\n28\n165\n83\n150\n1\n30000\n215\n25\ny\n0\n400\n25\n450\n40\n12\n"
    "1500\ny\n2000\n500\n1800\n-700\ny\n22\n2\n75\n100\n18\n75\n600\n10\ny\n22\n400\n12\n180\n"
    "12\ny\n4\n0\ny\n22\n450\n16\n200\n16\ny\n4\n1\n75\n75\ny\n";
const std::string kBearstiff =
    "W30 over Route 9\n2\n1\n0.5\n30\n10\n36000\n170000\n0.75\n7.5\n12000\ny\n";
const std::string kBearstiffMetric = "Girder G8\n1\n2\n10\n1200\n300\n345\n1400\n100\ny\n";
const std::string kWebstiff = "Test\n1\n58\n0.4375\n16\n50\n50\n220\n2\ny\n140\n1\ny\n";
const std::string kWebstiffMetric = "Test\n1\n1500\n9\n400\n345\n250\n1200\n2\ny\n1200\n1\ny\n";

const Program kPrograms[] = {
    {"clgrade", PROGRAM_clgrade, kClgrade},
    {"clgrade_m", PROGRAM_clgrade_m, kClgradeMetric},
    {"curvegeom", PROGRAM_curvegeom, kTriangle, true, {"D\n0\n1\n3\n4\n5\n", "Is data correct"}},
    {"curvegeom_m", PROGRAM_curvegeom_m, kTriangle},
    {"curveskew", PROGRAM_curveskew, kCurveskew},
    {"curveskew_m", PROGRAM_curveskew_m, kCurveskew},
    {"skewlines", PROGRAM_skewlines, kSkewlines},
    {"skewlines_m", PROGRAM_skewlines_m, kSkewlines},
    {"negprops", PROGRAM_negprops, kNegprops},
    {"negprops_m", PROGRAM_negprops_m, kNegprops},
    {"girderprops", PROGRAM_girderprops, kGirderprops},
    {"girderprops_m", PROGRAM_girderprops_m, kGirderprops},
    {"pierload", PROGRAM_pierload, kPierload},
    {"pierload_m", PROGRAM_pierload_m, kPierloadMetric},
    {"splice", PROGRAM_splice, kSplice},
    {"splice_m", PROGRAM_splice_m, kSpliceMetric},
    {"bearstiff", PROGRAM_bearstiff, kBearstiff},
    {"bearstiff_m", PROGRAM_bearstiff_m, kBearstiffMetric},
    {"webstiff", PROGRAM_webstiff, kWebstiff},
    {"webstiff_m", PROGRAM_webstiff_m, kWebstiffMetric},
};

// An ordinary run's result, once per program.
const RunResult& ordinary_run(const Program& p) {
    static std::map<std::string, RunResult> runs;
    auto it = runs.find(p.name);
    if (it == runs.end()) {
        it = runs.emplace(p.name, run_program(p.path, p.script)).first;
    }
    return it->second;
}

std::string ending(const std::string& s, std::size_t n) {
    return s.size() < n ? s : s.substr(s.size() - n);
}

const std::string kEarlier = "an earlier report\r\n";
const std::vector<std::string> kOnlyTheReport = {"result.out"};

// A scratch folder for one run, removed (made writable first) at the end.
class ScratchFolder {
public:
    ScratchFolder() : path_(suite_test::make_scratch_folder()) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string report() const { return path_ + "/result.out"; }
    void hold_earlier_report() const { write_file(report(), kEarlier); }

private:
    std::string path_;
};

RunOptions in_folder(const ScratchFolder& folder) {
    RunOptions options;
    options.folder = folder.path();
    return options;
}

// The temporary file a run writes its report to: "result.out.tmp-" and six
// letters or digits.
bool is_temporary_name(const std::string& name) {
    const std::string prefix = "result.out.tmp-";
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The names a run left beside "result.out".
std::vector<std::string> leftovers(const RunResult& r) {
    std::vector<std::string> names;
    for (const std::string& name : r.files) {
        if (name != "result.out") {
            names.push_back(name);
        }
    }
    return names;
}

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The umask of the test, and so of the programs it runs, for a scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(umask(mask)) {}
    ~ScopedUmask() { umask(saved_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

// No core dump of a program that a test ends with a signal (SIGQUIT, SIGXCPU),
// which would leave a file in its folder.
class NoCoreDumps {
public:
    NoCoreDumps() {
        getrlimit(RLIMIT_CORE, &saved_);
        const rlimit none{0, saved_.rlim_max};
        setrlimit(RLIMIT_CORE, &none);
    }
    ~NoCoreDumps() { setrlimit(RLIMIT_CORE, &saved_); }
    NoCoreDumps(const NoCoreDumps&) = delete;
    NoCoreDumps& operator=(const NoCoreDumps&) = delete;

private:
    rlimit saved_{};
};

struct stat status_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path << ": " << std::strerror(errno);
    return st;
}

std::string error_text(int error) {
    return std::strerror(error);
}

// POSIX ACLs as the kernel stores them in the extended attributes
// system.posix_acl_access and system.posix_acl_default, written here as
// getfacl's short form: "u::rw-,u:65534:r--,g::---,m::r--,o::---".
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

struct AclTag {
    char letter;
    bool named;
    std::uint16_t tag;
};
constexpr AclTag kAclTags[] = {{'u', false, 0x01}, {'u', true, 0x02},  {'g', false, 0x04},
                               {'g', true, 0x08},  {'m', false, 0x10}, {'o', false, 0x20}};
constexpr std::uint32_t kNoAclId = 0xFFFFFFFF;

void put_le(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::uint32_t get_le(const std::string& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return value;
}

std::string acl_bytes(const std::string& text) {
    std::string bytes;
    put_le(bytes, 2, 4);  // the format's version
    std::istringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        const std::size_t first = entry.find(':');
        const std::size_t second = entry.find(':', first + 1);
        const std::string id = entry.substr(first + 1, second - first - 1);
        const std::string perms = entry.substr(second + 1);
        for (const AclTag& t : kAclTags) {
            if (t.letter == entry[0] && t.named == !id.empty()) {
                put_le(bytes, t.tag, 2);
            }
        }
        put_le(bytes,
               (perms.find('r') != std::string::npos ? 4 : 0) |
                   (perms.find('w') != std::string::npos ? 2 : 0) |
                   (perms.find('x') != std::string::npos ? 1 : 0),
               2);
        put_le(bytes, id.empty() ? kNoAclId : static_cast<std::uint32_t>(std::stoul(id)), 4);
    }
    return bytes;
}

std::string acl_text(const std::string& bytes) {
    std::string text;
    for (std::size_t at = 4; at + 8 <= bytes.size(); at += 8) {
        const std::uint32_t tag = get_le(bytes, at, 2);
        const std::uint32_t perm = get_le(bytes, at + 2, 2);
        const std::uint32_t id = get_le(bytes, at + 4, 4);
        char letter = '?';
        for (const AclTag& t : kAclTags) {
            letter = t.tag == tag ? t.letter : letter;
        }
        text += text.empty() ? "" : ",";
        text += std::string(1, letter) + ":" + (id == kNoAclId ? "" : std::to_string(id)) + ":" +
                ((perm & 4) ? "r" : "-") + ((perm & 2) ? "w" : "-") + ((perm & 1) ? "x" : "-");
    }
    return text;
}

// The ACL of a file or folder in the short form; empty when it has none.
std::string acl_of(const std::string& path, const char* name = kAccessAcl) {
    char buffer[4096];
    const ssize_t size = lgetxattr(path.c_str(), name, buffer, sizeof buffer);
    return size > 0 ? acl_text(std::string(buffer, static_cast<std::size_t>(size))) : "";
}

// Sets an ACL; answers 0 or the error (ENOTSUP where the file system takes none).
int set_acl(const std::string& path, const char* name, const std::string& text) {
    const std::string bytes = acl_bytes(text);
    return lsetxattr(path.c_str(), name, bytes.data(), bytes.size(), 0) == 0 ? 0 : errno;
}

// An extended attribute of the user namespace, as `setfattr -n user.checked
// -v yes` sets it (tagging, indexing and backup tools set such ones).
constexpr const char* kUserAttribute = "user.checked";
const std::string kUserAttributeValue = "yes";

// Sets kUserAttribute on a file; answers 0 or the error (ENOTSUP where the
// file system takes no user attributes, as tmpfs before Linux 6.6).
int set_user_attribute(const std::string& path) {
    return lsetxattr(path.c_str(), kUserAttribute, kUserAttributeValue.data(),
                     kUserAttributeValue.size(), 0) == 0
               ? 0
               : errno;
}

// kUserAttribute of a file, or why it has none.
std::string user_attribute_of(const std::string& path) {
    char buffer[256];
    const ssize_t size = lgetxattr(path.c_str(), kUserAttribute, buffer, sizeof buffer);
    return size >= 0 ? std::string(buffer, static_cast<std::size_t>(size))
                     : "(none: " + error_text(errno) + ")";
}

// A file bind-mounted over another (as a container's file volume), undone at
// the end of the scope.
class BindMount {
public:
    BindMount(const std::string& source, const std::string& target) : target_(target) {
        error_ = mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0 ? 0 : errno;
    }
    ~BindMount() {
        if (error_ == 0) {
            umount2(target_.c_str(), MNT_DETACH);
        }
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    int error() const { return error_; }

private:
    std::string target_;
    int error_ = 0;
};

// A group other than the test's own that it may give its files, if any: any
// group for root, else one of its supplementary groups.
bool other_group(gid_t& group) {
    if (suite_test::running_as_root()) {
        group = suite_test::kUnprivilegedId;
        return true;
    }
    gid_t groups[256];
    const int count = getgroups(256, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] != getegid()) {
            group = groups[i];
            return true;
        }
    }
    return false;
}

class EveryProgram : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        const RunResult& r = ordinary_run(GetParam());
        ASSERT_EQ(r.status, 0) << r.ended_how() << "\n" << r.console;
        ASSERT_GT(r.report_lines().size(), 20u);
    }
};

// Every ordinary run leaves its report and nothing else, with the mode a new
// file gets (read-write as the umask allows).
TEST_P(EveryProgram, OrdinaryRunLeavesOnlyItsReport) {
    const Program& p = GetParam();
    EXPECT_EQ(ordinary_run(p).files, kOnlyTheReport);
    ScratchFolder folder;
    const RunResult r = run_program(p.path, p.script, in_folder(folder));
    struct stat st;
    ASSERT_EQ(lstat(folder.report().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~current_umask());
}

// Whatever stands at the name "result.out" is replaced by the report, never
// opened or written through: a link (the file behind it stays as it was), a
// link that points nowhere or to a full disk, a pipe without a reader (the run
// does not wait for one).
TEST_P(EveryProgram, WhatStandsAtTheReportsNameIsReplacedNotWrittenThrough) {
    const Program& p = GetParam();
    const RunResult& ordinary = ordinary_run(p);
    enum Kind {
        LinkToAFile,
        DanglingLink,
        LinkToAFullDisk,
        PipeWithoutAReader
    };
    for (const Kind kind : {LinkToAFile, DanglingLink, LinkToAFullDisk, PipeWithoutAReader}) {
        SCOPED_TRACE(kind);
        ScratchFolder folder;
        const std::string report = folder.report();
        switch (kind) {
        case LinkToAFile:
            write_file(folder.path() + "/other", kEarlier);
            ASSERT_EQ(symlink("other", report.c_str()), 0);
            break;
        case DanglingLink:
            ASSERT_EQ(symlink((folder.path() + "/missing/result.out").c_str(), report.c_str()), 0);
            break;
        case LinkToAFullDisk:
            ASSERT_EQ(symlink("/dev/full", report.c_str()), 0);
            break;
        case PipeWithoutAReader:
            ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
            break;
        }
        const RunResult r = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(r.status, 0) << r.ended_how();
        EXPECT_EQ(r.console, ordinary.console);
        struct stat st;
        ASSERT_EQ(lstat(report.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << std::oct << st.st_mode;
        EXPECT_EQ(r.report(), ordinary.report());
        if (kind == LinkToAFile) {
            EXPECT_EQ(read_file(folder.path() + "/other"), kEarlier);
            EXPECT_EQ(r.files, (std::vector<std::string>{"other", "result.out"}));
        } else {
            EXPECT_EQ(r.files, kOnlyTheReport);
        }
    }
}

// A file-size limit (ulimit -f 1) makes a report write fail: the reason on the
// console and status 2, not a silent end; the earlier report stays.
TEST_P(EveryProgram, FileSizeLimitIsAFailedWriteThatKeepsTheEarlierReport) {
    const Program& p = GetParam();
    const RunResult& ordinary = ordinary_run(p);
    RunOptions options;
    // 1 KiB as `ulimit -f 1` sets it, less where the report is shorter.
    options.file_size_limit = std::min<std::size_t>(1024, ordinary.report().size() / 2);
    ScratchFolder folder;
    folder.hold_earlier_report();
    options.folder = folder.path();
    const RunResult r = run_program(p.path, p.script, options);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    EXPECT_EQ(r.console,
              ordinary.console + "\nERROR: \"result.out\" cannot be written: File too large\n");
    EXPECT_EQ(r.report(), kEarlier);
    EXPECT_EQ(r.files, kOnlyTheReport);
}

// Runs a program's whole dialogue and checks that the run is refused before
// the first question: nothing printed but the reason, status 2, and nothing
// in its folder but `files`; an earlier report, a regular file, as it was.
void expect_refused_at_the_start(const Program& p, const RunOptions& options,
                                 const std::string& reason,
                                 const std::vector<std::string>& files = kOnlyTheReport) {
    const RunResult r = run_program(p.path, p.script, options);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    EXPECT_EQ(r.console, "\nERROR: \"result.out\" cannot be opened for writing: " + reason + "\n");
    EXPECT_EQ(r.files, files);
    struct stat st;
    if (lstat((r.folder + "/result.out").c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        EXPECT_EQ(r.report(), kEarlier);
    }
}

// A report that could not be put in place is found out before the first
// question: nothing is printed but the reason, nothing typed is lost. A folder
// named "result.out" cannot be replaced; a folder that takes no new files
// (run as a user other than root, for whom permissions hold) keeps the
// earlier report.
TEST_P(EveryProgram, ReportThatCannotBePutInPlaceIsToldBeforeTheFirstQuestion) {
    const Program& p = GetParam();
    {
        ScratchFolder folder;
        ASSERT_EQ(mkdir(folder.report().c_str(), 0755), 0);
        const RunResult r = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(r.status, 2) << r.ended_how();
        EXPECT_EQ(r.console,
                  "\nERROR: \"result.out\" cannot be opened for writing: Is a directory\n");
        EXPECT_EQ(r.files, kOnlyTheReport);
    }
    {
        // The earlier report is one the user may not write either: one that
        // may be written is written in place (below).
        ScratchFolder folder;
        folder.hold_earlier_report();
        ASSERT_EQ(chmod(folder.report().c_str(), 0444), 0);
        ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
        RunOptions options = in_folder(folder);
        options.unprivileged = true;
        expect_refused_at_the_start(p, options, "Permission denied");
    }
    // Nothing, a link to a file the user may write, or a pipe at the name in a
    // folder that takes no new files: nothing is written through.
    enum Kind {
        Nothing,
        LinkToAWritableFile,
        Pipe
    };
    for (const Kind kind : {Nothing, LinkToAWritableFile, Pipe}) {
        SCOPED_TRACE(kind);
        ScratchFolder folder;
        const std::string other = folder.path() + "/other";
        std::vector<std::string> names;
        if (kind == LinkToAWritableFile) {
            write_file(other, kEarlier);
            ASSERT_EQ(chmod(other.c_str(), 0666), 0);
            ASSERT_EQ(symlink("other", folder.report().c_str()), 0);
            names = {"other", "result.out"};
        } else if (kind == Pipe) {
            ASSERT_EQ(mkfifo(folder.report().c_str(), 0666), 0);
            names = kOnlyTheReport;
        }
        ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
        RunOptions options = in_folder(folder);
        options.unprivileged = true;
        expect_refused_at_the_start(p, options, "Permission denied", names);
        if (kind == LinkToAWritableFile) {
            EXPECT_EQ(read_file(other), kEarlier);
        }
    }
}

// A report that cannot replace what stands at "result.out" when the run ends
// is reported with the reason and status 2; the temporary file is removed and
// the earlier "result.out" stays. Here a folder is put in its place while the
// first question waits.
TEST_P(EveryProgram, ReportThatCannotReplaceAFolderKeepsIt) {
    const Program& p = GetParam();
    ScratchFolder folder;
    folder.hold_earlier_report();
    const std::string report = folder.report();
    RunOptions options = in_folder(folder);
    options.cue.prompt = "Description";
    options.cue.action = [&report]() {
        ASSERT_EQ(unlink(report.c_str()), 0);
        ASSERT_EQ(mkdir(report.c_str(), 0755), 0);
        write_file(report + "/kept", kEarlier);
    };
    options.cue.input = p.script;
    const RunResult r = run_program(p.path, "", options);
    EXPECT_TRUE(r.cue_reached);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    EXPECT_EQ(r.console, ordinary_run(p).console +
                             "\nERROR: \"result.out\" cannot be replaced: Is a directory\n");
    EXPECT_EQ(r.files, kOnlyTheReport);
    EXPECT_EQ(read_file(report + "/kept"), kEarlier);
}

// An earlier report that the user may neither write nor replace: root's file
// in a shared sticky folder, the run made by another user. The run is refused
// before the first question with the reason, and root's report stays; so does
// root's link at the name, which that user may not replace either.
TEST_P(EveryProgram, ReportThatTheUserMayNotReplaceStays) {
    if (!suite_test::running_as_root()) {
        GTEST_SKIP() << "needs root to give the earlier report an owner other than the run's";
    }
    const Program& p = GetParam();
    {
        ScratchFolder folder;
        folder.hold_earlier_report();
        ASSERT_EQ(chmod(folder.path().c_str(), 01777), 0);
        RunOptions options = in_folder(folder);
        options.unprivileged = true;
        expect_refused_at_the_start(p, options, "Permission denied");
    }
    {
        ScratchFolder folder;
        write_file(folder.path() + "/other", kEarlier);
        ASSERT_EQ(symlink("other", folder.report().c_str()), 0);
        ASSERT_EQ(chmod(folder.path().c_str(), 01777), 0);
        RunOptions options = in_folder(folder);
        options.unprivileged = true;
        expect_refused_at_the_start(p, options, "Operation not permitted", {"other", "result.out"});
        EXPECT_TRUE(S_ISLNK(status_of(folder.report()).st_mode));
        EXPECT_EQ(read_file(folder.path() + "/other"), kEarlier);
    }
}

// A new report is made as any new file in its folder is: under a default ACL
// the kernel gives it the ACL's entries, masked by the mode it asks for, and
// the umask does not apply. It gets what a file made by touch there gets.
TEST_P(EveryProgram, NewReportHonoursTheFoldersDefaultAcl) {
    const Program& p = GetParam();
    ScratchFolder folder;
    const std::string acl = "u::rw-,u:65534:r--,g::---,m::r--,o::---";
    if (const int error = set_acl(folder.path(), kDefaultAcl, acl)) {
        GTEST_SKIP() << "the file system takes no default ACL here: " << error_text(error);
    }
    ScopedUmask mask(077);
    const std::string touched = folder.path() + "/touched";
    const int fd = open(touched.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    close(fd);
    const RunResult r = run_program(p.path, p.script, in_folder(folder));
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_EQ(r.report(), ordinary_run(p).report());
    EXPECT_EQ(r.files, (std::vector<std::string>{"result.out", "touched"}));
    EXPECT_EQ(acl_of(folder.report()), acl);
    EXPECT_EQ(acl_of(folder.report()), acl_of(touched));
    EXPECT_EQ(status_of(folder.report()).st_mode & 07777, 0640u);
    EXPECT_EQ(status_of(touched).st_mode & 07777, 0640u);
}

// A new report over an earlier regular one takes its mode bits and its group
// (where the user may set it), whatever the umask would give a new file. The
// name "result.out" gets the new report: another name of a hard-linked
// earlier report keeps the earlier one.
TEST_P(EveryProgram, NewReportKeepsTheEarlierReportsModeAndGroup) {
    const Program& p = GetParam();
    gid_t group = 0;
    const bool other = other_group(group);
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case c : {Case{022, 0600}, Case{077, 0644}, Case{027, 0664}}) {
        SCOPED_TRACE("umask 0" + std::to_string(c.umask) + ", earlier report mode " +
                     std::to_string(c.mode));
        ScratchFolder folder;
        folder.hold_earlier_report();
        const std::string report = folder.report();
        ASSERT_EQ(link(report.c_str(), (folder.path() + "/other-name").c_str()), 0);
        ASSERT_EQ(chmod(report.c_str(), c.mode), 0);
        if (other) {
            ASSERT_EQ(chown(report.c_str(), static_cast<uid_t>(-1), group), 0);
        }
        const struct stat before = status_of(report);
        ScopedUmask mask(c.umask);
        const RunResult r = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(r.status, 0) << r.ended_how();
        EXPECT_EQ(r.report(), ordinary_run(p).report());
        EXPECT_EQ(r.files, (std::vector<std::string>{"other-name", "result.out"}));
        EXPECT_EQ(read_file(folder.path() + "/other-name"), kEarlier);
        const struct stat after = status_of(report);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
}

// A new report over an earlier regular one takes its access ACL (a named
// colleague's entry), and none where the earlier had none, also where a
// default ACL of the folder would give a new file one.
TEST_P(EveryProgram, NewReportKeepsTheEarlierReportsAcl) {
    const Program& p = GetParam();
    struct Case {
        const char* earlier_acl;
        const char* folder_default_acl;
        mode_t mode;
    };
    for (const Case c : {Case{"u::rw-,u:65534:rw-,g::r--,m::rw-,o::---", "", 0660},
                         Case{"", "u::rwx,u:65534:rwx,g::rwx,m::rwx,o::r-x", 0600}}) {
        SCOPED_TRACE(std::string("earlier ACL ") + c.earlier_acl + ", folder's default ACL " +
                     c.folder_default_acl);
        ScratchFolder folder;
        folder.hold_earlier_report();
        const std::string report = folder.report();
        ASSERT_EQ(chmod(report.c_str(), c.mode), 0);
        for (const auto& [path, name, acl] :
             {std::make_tuple(report, kAccessAcl, c.earlier_acl),
              std::make_tuple(folder.path(), kDefaultAcl, c.folder_default_acl)}) {
            if (*acl == '\0') {
                continue;
            }
            if (const int error = set_acl(path, name, acl)) {
                GTEST_SKIP() << "the file system takes no ACL here: " << error_text(error);
            }
        }
        ScopedUmask mask(022);
        const RunResult r = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(r.status, 0) << r.ended_how();
        EXPECT_EQ(r.report(), ordinary_run(p).report());
        EXPECT_EQ(r.files, kOnlyTheReport);
        EXPECT_EQ(acl_of(report), c.earlier_acl);
        EXPECT_EQ(status_of(report).st_mode & 07777, c.mode);
    }
}

// Root replacing a user's report in that user's folder leaves it the user's:
// its owner, group and mode carry over.
TEST_P(EveryProgram, RootReplacingAUsersReportLeavesItTheUsers) {
    if (!suite_test::running_as_root()) {
        GTEST_SKIP() << "needs root to replace another user's report";
    }
    const Program& p = GetParam();
    ScratchFolder folder;
    folder.hold_earlier_report();
    const uid_t user = suite_test::kUnprivilegedId;
    ASSERT_EQ(chown(folder.path().c_str(), user, user), 0);
    ASSERT_EQ(chown(folder.report().c_str(), user, user), 0);
    ASSERT_EQ(chmod(folder.report().c_str(), 0640), 0);
    const RunResult r = run_program(p.path, p.script, in_folder(folder));
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_EQ(r.report(), ordinary_run(p).report());
    EXPECT_EQ(r.files, kOnlyTheReport);
    const struct stat st = status_of(folder.report());
    EXPECT_EQ(st.st_uid, user);
    EXPECT_EQ(st.st_gid, user);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A report the user may not write (chmod 444) is not replaced either: the run
// is refused before the first question with the reason a write into it would
// get, and the report stays. Root, who may write it, replaces it; the new
// report keeps its mode.
TEST_P(EveryProgram, WriteProtectedReportIsRefusedBeforeTheFirstQuestion) {
    const Program& p = GetParam();
    ScratchFolder folder;
    folder.hold_earlier_report();
    ASSERT_EQ(chmod(folder.report().c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    RunOptions options = in_folder(folder);
    options.unprivileged = true;
    expect_refused_at_the_start(p, options, "Permission denied");
    if (suite_test::running_as_root()) {
        const RunResult by_root = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(by_root.status, 0) << by_root.ended_how();
        EXPECT_EQ(by_root.report(), ordinary_run(p).report());
        EXPECT_EQ(status_of(folder.report()).st_mode & 07777, 0444u);
    }
}

// An immutable or append-only report (chattr +i, +a) can be neither written
// nor replaced, by root neither: the run is refused before the first question
// with the reason, and the report stays.
TEST_P(EveryProgram, ImmutableOrAppendOnlyReportIsRefusedBeforeTheFirstQuestion) {
    const Program& p = GetParam();
    for (const int flag : {FS_IMMUTABLE_FL, FS_APPEND_FL}) {
        SCOPED_TRACE(flag == FS_APPEND_FL ? "append-only" : "immutable");
        ScratchFolder folder;
        folder.hold_earlier_report();
        suite_test::InodeFlag attribute(folder.report(), flag);
        if (const int error = attribute.set()) {
            GTEST_SKIP() << attribute.why_not(error);
        }
        expect_refused_at_the_start(p, in_folder(folder), "Operation not permitted");
    }
}

// A working folder that was deleted before the run (a shell left standing in
// it) takes no report: the run is refused before the first question.
TEST_P(EveryProgram, DeletedFolderIsRefusedBeforeTheFirstQuestion) {
    const Program& p = GetParam();
    ScratchFolder folder;
    RunOptions options = in_folder(folder);
    options.remove_folder_at_start = true;
    expect_refused_at_the_start(p, options, "No such file or directory", {});
    EXPECT_FALSE(std::filesystem::exists(folder.path()));
}

// Runs a program's whole dialogue where its report is to be written in place,
// and checks that the earlier report stays whole at a question where the new
// one is open (the first, for a program that opens it at the end), and that
// the complete report is then written into the same file, which keeps its
// owner, group and mode, with no temporary file made.
void expect_written_in_place(const Program& p, const ScratchFolder& folder, RunOptions options) {
    const std::string report = folder.report();
    const struct stat before = status_of(report);
    const Question q =
        p.later_question.prompt.empty() ? Question{"", "Description"} : p.later_question;
    options.cue.prompt = q.prompt;
    options.cue.action = [&report]() { EXPECT_EQ(read_file(report), kEarlier); };
    options.cue.input = p.script.substr(q.input.size());
    const RunResult r = run_program(p.path, q.input, options);
    EXPECT_TRUE(r.cue_reached);
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_EQ(r.console, ordinary_run(p).console);
    EXPECT_EQ(r.report(), ordinary_run(p).report());
    EXPECT_EQ(r.files, kOnlyTheReport);
    const struct stat after = status_of(report);
    EXPECT_EQ(after.st_dev, before.st_dev);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

// Where no rename can put the report in place but "result.out" is a regular
// file the user may write, the report is written into that file at the close:
// a file bind-mounted at the name (a container's file volume) ...
TEST_P(EveryProgram, BindMountedReportIsWrittenInPlace) {
    const Program& p = GetParam();
    ScratchFolder folder;
    folder.hold_earlier_report();
    ScratchFolder volume_folder;
    const std::string volume = volume_folder.path() + "/volume";
    write_file(volume, kEarlier);
    BindMount mount(volume, folder.report());
    if (mount.error() != 0) {
        GTEST_SKIP() << "mount --bind is not allowed here: " << error_text(mount.error());
    }
    expect_written_in_place(p, folder, in_folder(folder));
    EXPECT_EQ(read_file(volume), ordinary_run(p).report());
}

// A report that every user may write, in a folder of `folder_mode` that keeps
// the run's user (another user, when the test runs as root) from replacing it.
void expect_writable_report_written_in_place(const Program& p, mode_t folder_mode) {
    ScratchFolder folder;
    folder.hold_earlier_report();
    ASSERT_EQ(chmod(folder.report().c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), folder_mode), 0);
    RunOptions options = in_folder(folder);
    options.unprivileged = true;
    expect_written_in_place(p, folder, options);
}

// ... another user's writable report in a shared sticky folder ...
TEST_P(EveryProgram, AnotherUsersWritableReportInAStickyFolderIsWrittenInPlace) {
    if (!suite_test::running_as_root()) {
        GTEST_SKIP() << "needs root to give the earlier report an owner other than the run's";
    }
    expect_writable_report_written_in_place(GetParam(), 01777);
}

// ... and a writable report in a folder that takes no new files.
TEST_P(EveryProgram, WritableReportInAFolderThatTakesNoNewFilesIsWrittenInPlace) {
    expect_writable_report_written_in_place(GetParam(), 0555);
}

// A report that a new file could not match is written into the earlier file,
// which keeps its owner, group, mode and user attribute (set where the file
// system takes one). `folder_owner`, `folder_group` and `folder_mode` make a
// folder that the run's user (another user than the test's root) may write.
void expect_unmatchable_report_written_in_place(const Program& p, uid_t owner, gid_t group,
                                                mode_t mode, uid_t folder_owner, gid_t folder_group,
                                                mode_t folder_mode) {
    ScratchFolder folder;
    folder.hold_earlier_report();
    const std::string report = folder.report();
    const bool attribute = set_user_attribute(report) == 0;
    ASSERT_EQ(chown(report.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(report.c_str(), mode), 0);
    ASSERT_EQ(chown(folder.path().c_str(), folder_owner, folder_group), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), folder_mode), 0);
    RunOptions options = in_folder(folder);
    options.unprivileged = true;
    expect_written_in_place(p, folder, options);
    const struct stat after = status_of(report);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, mode);
    if (attribute) {
        EXPECT_EQ(user_attribute_of(report), kUserAttributeValue);
    }
}

// A colleague of the run's user, and a group that user is not in.
constexpr unsigned kColleagueId = suite_test::kUnprivilegedId - 1;

// The run's user owns a report of a group it is not in (a team's group, mode
// 0664, in the user's folder): a new file could not take that group, so the
// report is written into the earlier file and the team may still write it. A
// report the user made in a set-group-ID folder of that group has the group
// a new file there gets, and is still replaced by rename.
TEST_P(EveryProgram, ReportOfAGroupTheUserIsNotInKeepsItsGroup) {
    if (!suite_test::running_as_root()) {
        GTEST_SKIP() << "needs root to give the earlier report a group the run's user is not in";
    }
    const Program& p = GetParam();
    const uid_t user = suite_test::kUnprivilegedId;
    expect_unmatchable_report_written_in_place(p, user, kColleagueId, 0664, user, user, 0755);
    ScratchFolder folder;
    folder.hold_earlier_report();
    const std::string report = folder.report();
    ASSERT_EQ(chown(report.c_str(), user, kColleagueId), 0);
    ASSERT_EQ(chmod(report.c_str(), 0664), 0);
    ASSERT_EQ(chown(folder.path().c_str(), user, kColleagueId), 0);
    ASSERT_EQ(chmod(folder.path().c_str(), 02775), 0);
    const struct stat before = status_of(report);
    RunOptions options = in_folder(folder);
    options.unprivileged = true;
    const RunResult r = run_program(p.path, p.script, options);
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_EQ(r.report_lines(), ordinary_run(p).report_lines());
    EXPECT_EQ(r.files, kOnlyTheReport);
    const struct stat after = status_of(report);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, user);
    EXPECT_EQ(after.st_gid, kColleagueId);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}

// A colleague's group-writable report in a group-writable folder: the run's
// user could replace it, but a new file would be the user's, and the
// colleague could no longer change its mode. It is written into the earlier
// file, which stays the colleague's.
TEST_P(EveryProgram, ColleaguesGroupWritableReportStaysTheColleagues) {
    if (!suite_test::running_as_root()) {
        GTEST_SKIP() << "needs root to give the earlier report an owner other than the run's";
    }
    const gid_t team = suite_test::kUnprivilegedId;
    expect_unmatchable_report_written_in_place(GetParam(), kColleagueId, team, 0664, 0, team, 0775);
}

// A report's user attribute (user.checked=yes) is kept: set on the new file
// before the rename. One that the run's user cannot read (its own report,
// which it may write but not read) no new file could take: the report is
// written into the earlier file, which keeps it.
TEST_P(EveryProgram, ReportsUserAttributeIsKept) {
    const Program& p = GetParam();
    {
        ScratchFolder folder;
        folder.hold_earlier_report();
        const std::string report = folder.report();
        if (const int error = set_user_attribute(report)) {
            GTEST_SKIP() << "the file system takes no user attributes here: " << error_text(error);
        }
        ASSERT_EQ(chmod(report.c_str(), 0640), 0);
        const struct stat before = status_of(report);
        const RunResult r = run_program(p.path, p.script, in_folder(folder));
        EXPECT_EQ(r.status, 0) << r.ended_how();
        EXPECT_EQ(r.report_lines(), ordinary_run(p).report_lines());
        EXPECT_EQ(r.files, kOnlyTheReport);
        const struct stat after = status_of(report);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(user_attribute_of(report), kUserAttributeValue);
    }
    if (!suite_test::running_as_root()) {
        GTEST_SKIP() << "needs root to run as a user that cannot read its report's attribute";
    }
    const uid_t user = suite_test::kUnprivilegedId;
    expect_unmatchable_report_written_in_place(p, user, user, 0200, user, user, 0755);
}

// In an append-only folder (chattr +a) names can be made but none renamed or
// removed. A run there with no report to write into is refused before the
// first question, the folder named as the reason; a writable report there is
// written in place; and a folder made append-only during the dialogue gets
// the reason at the end, with the temporary file that it keeps named.
TEST_P(EveryProgram, AppendOnlyFolderIsNamedAsTheReason) {
    const Program& p = GetParam();
    const std::string refused = "Operation not permitted (the folder is append-only)";
    {
        ScratchFolder folder;
        suite_test::InodeFlag append_only(folder.path(), FS_APPEND_FL);
        if (const int error = append_only.set()) {
            GTEST_SKIP() << append_only.why_not(error);
        }
        expect_refused_at_the_start(p, in_folder(folder), refused, {});
    }
    {
        ScratchFolder folder;
        folder.hold_earlier_report();
        suite_test::InodeFlag append_only(folder.path(), FS_APPEND_FL);
        ASSERT_EQ(append_only.set(), 0);
        expect_written_in_place(p, folder, in_folder(folder));
    }
    {
        ScratchFolder folder;
        suite_test::InodeFlag append_only(folder.path(), FS_APPEND_FL);
        RunOptions options = in_folder(folder);
        options.cue.prompt = "Description";
        options.cue.action = [&append_only]() { ASSERT_EQ(append_only.set(), 0); };
        options.cue.input = p.script;
        const RunResult r = run_program(p.path, "", options);
        EXPECT_TRUE(r.cue_reached);
        EXPECT_EQ(r.status, 2) << r.ended_how();
        const std::vector<std::string> left = leftovers(r);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(is_temporary_name(left[0])) << left[0];
        EXPECT_EQ(r.console, ordinary_run(p).console +
                                 "\nERROR: \"result.out\" cannot be created: " + refused +
                                 "\n\nERROR: \"" + left[0] + "\" cannot be removed: " + refused +
                                 "\n");
        EXPECT_FALSE(r.has_report());
    }
}

// A temporary file that cannot be removed when a run ends early is named with
// the reason: curvegeom, which opens its report first, waits at its
// confirmation question while its folder is made read-only; the run then ends
// by input that ends or by SIGTERM. The earlier report stays.
TEST_P(EveryProgram, TemporaryFileThatCannotBeRemovedIsNamed) {
    const Program& p = GetParam();
    if (!p.opens_report_first) {
        return;  // no temporary file exists during its dialogue
    }
    for (const int sig : {0, SIGTERM}) {
        SCOPED_TRACE(sig ? strsignal(sig) : "input ends");
        ScratchFolder folder;
        folder.hold_earlier_report();
        ASSERT_EQ(chmod(folder.report().c_str(), 0666), 0);
        ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
        if (suite_test::running_as_root()) {
            // The run's user's own report, which a new file can match.
            const uid_t user = suite_test::kUnprivilegedId;
            ASSERT_EQ(chown(folder.report().c_str(), user, user), 0);
        }
        const std::string path = folder.path();
        RunOptions options = in_folder(folder);
        options.unprivileged = true;
        options.cue.prompt = p.later_question.prompt;
        options.cue.action = [&path]() { ASSERT_EQ(chmod(path.c_str(), 0555), 0); };
        options.cue.signal = sig;
        const RunResult r = run_program(p.path, p.later_question.input, options);
        EXPECT_TRUE(r.cue_reached);
        if (sig != 0) {
            EXPECT_EQ(r.signal, sig) << r.ended_how();
        } else {
            EXPECT_EQ(r.status, 1) << r.ended_how();
        }
        EXPECT_EQ(r.report(), kEarlier);
        const std::vector<std::string> left = leftovers(r);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(is_temporary_name(left[0])) << left[0];
        const std::string told =
            "\nERROR: \"" + left[0] + "\" cannot be removed: Permission denied\n";
        EXPECT_EQ(ending(r.console, told.size()), told);
    }
}

// A run that ends in its dialogue (input that ends, the console hung up,
// Ctrl-C, Ctrl-\, kill, the user, timer, CPU-limit, power, I/O and real-time
// signals, kill -9) leaves the earlier report as it was and makes none where
// there was none. Only kill -9 can leave the temporary file of a report
// already open, recognisable by its name; a later run neither minds nor
// touches it.
TEST_P(EveryProgram, RunEndedInTheDialogueKeepsTheEarlierReport) {
    const Program& p = GetParam();
    NoCoreDumps no_core_dumps;
    std::vector<Question> questions = {{"", "Description"}};
    if (!p.later_question.prompt.empty()) {
        questions.push_back(p.later_question);
    }
    for (const Question& q : questions) {
        for (const int sig :
             {0, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
              SIGXCPU, SIGPWR, SIGIO, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX, SIGKILL}) {
            SCOPED_TRACE(q.prompt + (sig ? std::string(" ") + strsignal(sig) : " input ends"));
            ScratchFolder folder;
            folder.hold_earlier_report();
            RunOptions options = in_folder(folder);
            if (sig != 0) {
                options.cue.prompt = q.prompt;
                options.cue.signal = sig;
            }
            const RunResult r = run_program(p.path, q.input, options);
            if (sig != 0) {
                EXPECT_TRUE(r.cue_reached);
                EXPECT_EQ(r.signal, sig) << r.ended_how();
            } else {
                EXPECT_EQ(r.status, 1) << r.ended_how();
            }
            EXPECT_EQ(r.report(), kEarlier);
            const std::vector<std::string> left = leftovers(r);
            if (sig == SIGKILL && p.opens_report_first) {
                ASSERT_EQ(left.size(), 1u);
                EXPECT_TRUE(is_temporary_name(left[0])) << left[0];
                const std::string leftover = read_file(folder.path() + "/" + left[0]);
                const RunResult next = run_program(p.path, p.script, in_folder(folder));
                EXPECT_EQ(next.status, 0) << next.ended_how();
                EXPECT_EQ(next.report(), ordinary_run(p).report());
                EXPECT_EQ(next.files, (std::vector<std::string>{"result.out", left[0]}));
                EXPECT_EQ(read_file(folder.path() + "/" + left[0]), leftover);
            } else {
                EXPECT_EQ(left, std::vector<std::string>{});
            }
        }
    }
    const RunResult none = run_program(p.path, "");
    EXPECT_EQ(none.status, 1) << none.ended_how();
    EXPECT_EQ(none.files, std::vector<std::string>{});
}

// Standard input, output or error closed when the program starts: they are
// opened on /dev/null, so the report stays the report. Without input the run
// ends as input that ended does.
TEST_P(EveryProgram, ClosedStandardDescriptorsLeaveTheReportAsItIs) {
    const Program& p = GetParam();
    const RunResult& ordinary = ordinary_run(p);
    struct Case {
        std::vector<int> closed;
        int status;
    };
    for (const Case& c :
         {Case{{1}, 0}, Case{{2}, 0}, Case{{1, 2}, 0}, Case{{0}, 1}, Case{{0, 1, 2}, 1}}) {
        RunOptions options;
        options.closed_descriptors = c.closed;
        const RunResult r = run_program(p.path, p.script, options);
        std::string closed;
        for (int fd : c.closed) {
            closed += std::to_string(fd) + " ";
        }
        EXPECT_EQ(r.status, c.status) << "closed " << closed << r.ended_how();
        if (c.status == 0) {
            EXPECT_EQ(r.report(), ordinary.report()) << "closed " << closed;
        } else {
            EXPECT_FALSE(r.has_report()) << "closed " << closed;
        }
        if (c.closed == std::vector<int>{2}) {
            EXPECT_EQ(r.console, ordinary.console);
        }
        if (c.closed == std::vector<int>{0}) {
            const std::string stop = "\n\nEnd of input: the program stops.\n";
            EXPECT_EQ(ending(r.console, stop.size()), stop);
        }
    }
}

// The console's reader goes away after 10 bytes (| head -c 10): the program
// goes on and writes its whole report.
TEST_P(EveryProgram, ConsoleReaderThatGoesAwayDoesNotStopTheReport) {
    const Program& p = GetParam();
    RunOptions options;
    options.console_limit = 10;
    const RunResult r = run_program(p.path, p.script, options);
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_EQ(r.console, ordinary_run(p).console.substr(0, 10));
    EXPECT_EQ(r.report(), ordinary_run(p).report());
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return std::string(info.param.name);
                         });

// An error exit puts the report, as far as the program says it is left, in
// place before it waits for Enter: a console that is closed at the wait
// (SIGHUP) leaves the same "result.out" as pressing Enter there. Every kind of
// error exit of every program, over an earlier report.
enum class Leaves {
    EarlierReport,  // no new report
    Exactly,        // this report (an empty one, a warning block alone)
    EndingWith,     // the report as far as written, ending with this
};

struct ErrorExitCase {
    const char* name;
    const char* path;
    std::string script;  // the dialogue up to the error, whose exit then waits for Enter
    Leaves leaves;
    std::string report = "";
};

std::ostream& operator<<(std::ostream& os, const ErrorExitCase& c) {
    return os << c.name;
}

class ErrorExits : public ::testing::TestWithParam<ErrorExitCase> {};

TEST_P(ErrorExits, HangupAtTheWaitLeavesTheReportThatEnterWould) {
    const ErrorExitCase& c = GetParam();
    ScratchFolder entered_folder;
    entered_folder.hold_earlier_report();
    const RunResult entered = run_program(c.path, c.script, in_folder(entered_folder));
    ASSERT_EQ(entered.status, 0) << entered.ended_how() << "\n" << entered.console;
    EXPECT_EQ(entered.files, kOnlyTheReport);

    ScratchFolder folder;
    folder.hold_earlier_report();
    RunOptions options = in_folder(folder);
    options.cue.prompt = "key to exit";
    options.cue.signal = SIGHUP;
    const RunResult hung = run_program(c.path, c.script, options);
    EXPECT_TRUE(hung.cue_reached);
    EXPECT_EQ(hung.signal, SIGHUP) << hung.ended_how();
    EXPECT_EQ(hung.console, entered.console);
    EXPECT_EQ(hung.report(), entered.report());
    EXPECT_EQ(hung.files, kOnlyTheReport);
    switch (c.leaves) {
    case Leaves::EarlierReport:
        EXPECT_EQ(hung.report(), kEarlier);
        break;
    case Leaves::Exactly:
        EXPECT_TRUE(hung.has_report());
        EXPECT_EQ(hung.report(), c.report);
        break;
    case Leaves::EndingWith:
        EXPECT_GT(hung.report().size(), c.report.size() + 100);
        EXPECT_EQ(ending(hung.report(), c.report.size()), c.report);
        break;
    }
}

// A report that the error exit cannot write (a file-size limit below its
// size) is told before the exit text, which still waits for Enter; the run
// then ends with status 2 and the earlier report stays.
TEST_P(ErrorExits, ReportThatCannotBeWrittenIsToldBeforeTheWait) {
    const ErrorExitCase& c = GetParam();
    const RunResult entered = run_program(c.path, c.script);
    if (entered.report().empty()) {
        return;  // nothing to write
    }
    ScratchFolder folder;
    folder.hold_earlier_report();
    RunOptions options = in_folder(folder);
    options.file_size_limit = entered.report().size() - 1;
    const RunResult r = run_program(c.path, c.script, options);
    EXPECT_EQ(r.status, 2) << r.ended_how();
    const std::string failure = "\nERROR: \"result.out\" cannot be written: File too large\n";
    const std::size_t at = r.console.find(failure);
    ASSERT_NE(at, std::string::npos) << r.console;
    EXPECT_EQ(r.console.substr(0, at) + r.console.substr(at + failure.size()), entered.console);
    EXPECT_EQ(ending(r.console, 20), ending(entered.console, 20));
    EXPECT_EQ(r.report(), kEarlier);
    EXPECT_EQ(r.files, kOnlyTheReport);
}

// The script with its answer on line `line` (counted from 0) replaced.
std::string with_answer(const std::string& script, int line, const std::string& answer) {
    std::size_t start = 0;
    for (int i = 0; i < line; ++i) {
        start = script.find('\n', start) + 1;
    }
    return script.substr(0, start) + answer + script.substr(script.find('\n', start));
}

const std::string kClgradeToTheLimit =
    "D\nn\n1000\n100\n0\n0\n0\n0\n1500\n110\n200\n0\n0\n0\n0\n2000\n105\n";
const std::string kGirderpropsDepths =
    "Count\n8\n90\n8\n2\nn\n16\n1\n18\n1.5\n0."
    "5\nn\n36\n72\n51\ny\ny\n400\n100\n300\ny\n60\n15\n70\n"
    "1\ny\n";
const std::string kModeWarning =
    "\r\n\r\nWarning!!\r\n Design or analysis choice is not valid(1 or 2 only).\r\n\r\n ";
const std::string kSpacingWarning =
    "\r\n\r\nWarning!!\r\n The stiffener spacing you provided is larger than the "
    "required.\r\n\r\n ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorExits,
    ::testing::Values(
        ErrorExitCase{"ClgradePointLimit", PROGRAM_clgrade,
                      kClgradeToTheLimit + "1\ny\ny\n1\n5000\n1\n", Leaves::EarlierReport},
        ErrorExitCase{"ClgradeMetricPointLimit", PROGRAM_clgrade_m,
                      kClgradeToTheLimit + "y\ny\n1\n5000\n1\n", Leaves::EarlierReport},
        ErrorExitCase{"CurvegeomTask", PROGRAM_curvegeom, "D\n2\n", Leaves::Exactly},
        ErrorExitCase{"CurvegeomTriangleType", PROGRAM_curvegeom, "D\n0\n5\ny\n", Leaves::Exactly},
        ErrorExitCase{"CurvegeomMetricTask", PROGRAM_curvegeom_m, "D\n2\n", Leaves::Exactly},
        ErrorExitCase{"CurvegeomMetricRadiiInTheDialogue", PROGRAM_curvegeom_m,
                      "D\n1\n0\n1000\n1100\n0\n500\n0\n0\ny\n21\n", Leaves::Exactly},
        ErrorExitCase{"CurveskewArcs", PROGRAM_curveskew, kCurveskewGroupA + "1000\n21\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"CurveskewMetricSpans", PROGRAM_curveskew_m,
                      kCurveskewGroupA + "1000\n1\n980\n22\n", Leaves::EarlierReport},
        ErrorExitCase{"SkewlinesSpans", PROGRAM_skewlines, kSkewlinesGroupA + "1\n10\n3\n0\ny\n",
                      Leaves::Exactly},
        ErrorExitCase{"SkewlinesMetricSpans", PROGRAM_skewlines_m,
                      kSkewlinesGroupA + "1\n10\n3\n0\ny\n", Leaves::Exactly},
        ErrorExitCase{"GirderpropsDepths", PROGRAM_girderprops, kGirderpropsDepths,
                      Leaves::EarlierReport},
        ErrorExitCase{"GirderpropsMetricDepths", PROGRAM_girderprops_m, kGirderpropsDepths,
                      Leaves::EarlierReport},
        ErrorExitCase{"PierloadOneBeam", PROGRAM_pierload,
                      "c\n0\n1\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n4\ny\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"PierloadMetricOneBeam", PROGRAM_pierload_m,
                      "c\n0\n1\n8\ny\n0\n1\n100\n100\n1.3\n0\ny\n1\n1\n4\ny\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"SpliceBeamTypeInTheDialogue", PROGRAM_splice,
                      "Girder splice G1\n8\n4000\n27\n12\n1\n100\n8.5\n1\ny\n3\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"SpliceBoltPattern", PROGRAM_splice, with_answer(kSplice, 39, "2"),
                      Leaves::Exactly},
        ErrorExitCase{"SpliceConcrete", PROGRAM_splice, with_answer(kSplice, 2, "1999.99"),
                      Leaves::EndingWith, "        18.00      0.625       8.00      0.625\r\n\r\n"},
        ErrorExitCase{"SpliceMetricBeamTypeInTheDialogue", PROGRAM_splice_m,
                      "Metric girder M1\n2400\n28\n165\n83\n150\n1\n30000\n215\n25\ny\n3\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"SpliceMetricSectionType", PROGRAM_splice_m,
                      with_answer(kSpliceMetric, 6, "2"), Leaves::Exactly},
        ErrorExitCase{"SpliceMetricConcrete", PROGRAM_splice_m,
                      with_answer(kSpliceMetric, 2, "15.9"), Leaves::EndingWith,
                      "         450         16        200         16\r\n\r\n"},
        ErrorExitCase{"BearstiffMode", PROGRAM_bearstiff, "e\n3\n1\n", Leaves::EarlierReport},
        ErrorExitCase{"BearstiffYieldStress", PROGRAM_bearstiff,
                      "e\n1\n2\n0.5\n60\n16\n0\n250000\ny\n", Leaves::EarlierReport},
        ErrorExitCase{"BearstiffMetricStructure", PROGRAM_bearstiff_m, "e\n1\n0\n",
                      Leaves::EarlierReport},
        ErrorExitCase{"WebstiffMode", PROGRAM_webstiff,
                      "Test\n3\n58\n0.4375\n16\n50\n50\n220\n2\ny\n140\n1\ny\n", Leaves::Exactly,
                      kModeWarning},
        ErrorExitCase{"WebstiffSpacing", PROGRAM_webstiff,
                      "Test\n1\n58\n0.4375\n16\n50\n50\n220\n2\ny\n147\n1\ny\n", Leaves::EndingWith,
                      kSpacingWarning},
        ErrorExitCase{"WebstiffMetricMode", PROGRAM_webstiff_m,
                      "Test\n3\n1500\n9\n400\n345\n250\n1200\n2\ny\n1200\n1\ny\n", Leaves::Exactly,
                      kModeWarning},
        ErrorExitCase{"WebstiffMetricSpacing", PROGRAM_webstiff_m,
                      "Test\n1\n1500\n9\n400\n345\n250\n1200\n2\ny\n9000\n1\ny\n",
                      Leaves::EndingWith, kSpacingWarning}),
    [](const ::testing::TestParamInfo<ErrorExitCase>& info) {
        return std::string(info.param.name);
    });

std::string repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// Lines of 300 MB, read with bounded memory: the description keeps what its
// field takes (whole characters of a line of UTF-8), an answer its first
// character, a number converts whole.
struct LongLineCase {
    const char* name;
    std::string before;  // the script up to the long run of `filler`
    std::size_t bytes;   // its length
    char filler;
    std::string after;        // and after it
    std::string description;  // the description line the report shows
};

std::ostream& operator<<(std::ostream& os, const LongLineCase& c) {
    return os << c.name;
}

class LongLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLine, IsReadWithBoundedMemory) {
    const LongLineCase& c = GetParam();
    RunOptions options;
    options.filler_bytes = c.bytes;
    options.filler = c.filler;
    options.filler_at = c.before.size();
    options.memory_limit = 256u << 20;
    options.seconds = 60;
    const RunResult r = run_program(PROGRAM_skewlines, c.before + c.after, options);
    ASSERT_EQ(r.status, 0) << r.ended_how();
    EXPECT_LT(r.max_rss_kb, 150 * 1024);
    // The report is the ordinary one, but for the description line.
    std::vector<std::string> expected = run_program(PROGRAM_skewlines, kSkewlines).report_lines();
    ASSERT_GT(expected.size(), 8u);
    expected[7] = "Descriptions: " + c.description;
    EXPECT_EQ(r.report_lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongLine,
    ::testing::Values(
        // 78 characters and the line end fill the English field of 80.
        LongLineCase{"Description", "", 300u << 20, 'x', kSkewlines, std::string(78, 'x')},
        // "a", 60 "ü" and 300 MB more, all UTF-8: the 78th byte is the first of the 39th "ü",
        // which is left out with it.
        LongLineCase{"DescriptionOfUtf8", "a" + repeat("\xC3\xBC", 60), 300u << 20, 'x', kSkewlines,
                     "a" + repeat("\xC3\xBC", 38)},
        // The same line with a byte that is no UTF-8 at its very end, a MiB on: the line is cut
        // by bytes, in the middle of the 39th "ü".
        LongLineCase{"DescriptionNoUtf8AtItsEnd", "a" + repeat("\xC3\xBC", 60), 1u << 20, 'x',
                     "\xFF" + kSkewlines, "a" + repeat("\xC3\xBC", 38) + "\xC3"},
        // "y" and 300 MB more: the answer is y, the rest of the line dropped.
        LongLineCase{"Answer", kSkewlinesGroupA + "1\n10\n3\n1\n1000\n30\n1100\n30\ny", 300u << 20,
                     'z', "\n", "D"},
        // 300 MB of zeros before the 1 of "Number of lines": one line.
        LongLineCase{"Number", kSkewlinesGroupA, 300u << 20, '0',
                     kSkewlines.substr(kSkewlinesGroupA.size()), "D"},
        // Lines are read 64 KiB at a time: after 65533 blanks the left cross
        // slope -2e-2 has its "e" last in the first piece, "-2" in the next.
        LongLineCase{"NumberAcrossPieces", "D\n", 65533, ' ', "-2e-2" + kSkewlines.substr(7), "D"}),
    [](const ::testing::TestParamInfo<LongLineCase>& info) {
        return std::string(info.param.name);
    });

// A count of 2147483647 with a non-number pending: every prompt for an entry
// beyond the table would convert nothing for ever. The run ends at once with
// the count's own message through the program's error exit.
struct CountCase {
    const char* name;
    const char* path;
    std::string input;
    std::string tail;    // the end of the console
    std::string prompt;  // the entry prompt
    int prompts;         // how often it was printed
    bool empty_report;   // the run leaves an empty report
};

std::ostream& operator<<(std::ostream& os, const CountCase& c) {
    return os << c.name;
}

class CountOfBillions : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountOfBillions, EndsWithTheCountsMessage) {
    const CountCase& c = GetParam();
    const RunResult r = run_program(c.path, c.input, "", 20);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.ended_how();
    EXPECT_LT(r.console.size(), 20000u);
    EXPECT_EQ(ending(r.console, c.tail.size()), c.tail);
    EXPECT_EQ(count_of(r.console, c.prompt), c.prompts);
    EXPECT_EQ(r.has_report(), c.empty_report);
    EXPECT_EQ(r.report(), "");
}

const std::string kStandardExit = "\n\n\n\n\nPress Enter key to exit ... ";
const std::string kLines = "2147483647\nnot a number\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CountOfBillions,
    ::testing::Values(
        CountCase{"SkewlinesLines", PROGRAM_skewlines, kSkewlinesGroupA + kLines,
                  "ERROR: Number of line is out of range: 0-20 " + kStandardExit, "Offset(ft)", 21,
                  true},
        CountCase{"SkewlinesMetricLines", PROGRAM_skewlines_m, kSkewlinesGroupA + kLines,
                  "ERROR: Number of line is out of range: 0-20 " + kStandardExit, "Offset(m)", 21,
                  true},
        CountCase{"SkewlinesSpans", PROGRAM_skewlines, kSkewlinesGroupA + "0\n3\n" + kLines,
                  "ERROR: Number of span is out of range: 1-20 " + kStandardExit,
                  "Station beginning of span", 21, true},
        CountCase{"SkewlinesMetricSpans", PROGRAM_skewlines_m, kSkewlinesGroupA + "0\n3\n" + kLines,
                  "ERROR: Number of span is out of range: 1-20 " + kStandardExit,
                  "Skew angle at end of span", 21, true},
        CountCase{"CurveskewArcs", PROGRAM_curveskew, kCurveskewGroupA + "1000\n" + kLines,
                  "ERROR: Number of concentric arc is larger than the allowed(20)!" + kStandardExit,
                  "Radius", 0, false},
        CountCase{"CurveskewSpans", PROGRAM_curveskew_m, kCurveskewGroupA + "1000\n0\n" + kLines,
                  "ERROR: Number of spans is larger than the allowed(21)!" + kStandardExit,
                  "Station beginning of span", 0, false},
        CountCase{"CurvegeomRadii", PROGRAM_curvegeom_m,
                  "D\n1\n0\n1000\n1100\n0\n500\n0\n0\ny\n" + kLines,
                  "INPUT ERROR:  number of radii is more than 20."
                  "\n\n\n\n\nPress 'Enter' key to exit the program... ",
                  "Radius in m", 0, true}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// An angle at the top of the range of int: B typed as 2147483647-59-60 is
// 2147483648 degrees, whose minutes carry into degrees that int cannot hold.
// The degrees stay at the largest int, as the frame's guarded conversion
// holds them; A = 180 - B - C = -2147483468 degrees. Side b = a sin B / sin A
// is 10 (A and B differ by a whole number of half turns, within rounding), and
// side c = b sin C / sin B is 0.
TEST(CurvegeomAngle, CarryAtTheTopOfTheRangeOfIntStaysDefined) {
    const std::string input = "D\n0\n3\n2147483647,59,60\n10\n0,0,0\ny\n";
    struct Case {
        const char* path;
        std::vector<std::string> lines;
    };
    for (const Case& c :
         {Case{PROGRAM_curvegeom,
               {"\t\t/      \\           side b =  10.000",
                "\t       /        \\          side c =   0.000",
                " \t    /              \\       angle A =-2147483468- 0- 0(or -2147483468.0000 "
                "dgree)",
                "\t   /                \\      angle B =2147483647- 0- 0(or 2147483648.0000 dgree)",
                "\t  /                  \\     angle C =  0- 0- 0(or   0.0000 dgree)"}},
          Case{PROGRAM_curvegeom_m,
               {"\t\t/      \\           Side b =  10.000",
                "\t       /        \\          Side c =   0.000",
                " \t    /              \\       Angle A =-2147483468- 0- 0(or -2147483468.0000 "
                "degree)",
                "\t   /                \\      Angle B =2147483647- 0- 0(or 2147483648.0000 "
                "degree)",
                "\t  /                  \\     Angle C =  0- 0- 0(or   0.0000 degree)"}}}) {
        const RunResult r = run_program(c.path, input);
        EXPECT_EQ(r.status, 0) << c.path << ": " << r.ended_how();
        const std::vector<std::string> lines = r.report_lines();
        int from = 0;
        for (const std::string& line : c.lines) {
            const int at = suite_test::find_line(lines, line, from);
            EXPECT_GE(at, 0) << c.path << " misses [" << line << "] in\n" << r.report();
            from = at < 0 ? from : at + 1;
        }
    }
}

}  // namespace
