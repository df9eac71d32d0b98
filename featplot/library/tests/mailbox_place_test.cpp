// Where the mailbox lives and who can reach it, between real processes: wrong settings
// give a message and a mailbox of the process's own, lock files never collide with
// records, nothing is left behind, another user cannot cut a user's processes off
// from each other, and no file that is not a mailbox's own is ever replaced or removed.
// The rows that need root (other users, a mount) skip where it is missing.
#include "client.h"
#include "mailbox.h"
#include "segment_view.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using featplot_test::Client;
using featplot_test::exists;
using featplot_test::read_text;
using featplot_test::ScratchFolder;

namespace {

class MailboxPlace : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<ScratchFolder>("place", 0755);
        dir_ = scratch_->path();
    }
    void TearDown() override { scratch_.reset(); }
    // A runtime directory of the test's own user.
    std::string runtime_dir(const std::string& name) {
        const std::string d = dir_ + "/" + name;
        EXPECT_EQ(mkdir(d.c_str(), 0700), 0);
        return d;
    }
    // Two probes on the mailbox (as the user `uid` when not 0) see each other's tag and say
    // nothing on standard error; `whileUp` runs while both have the library loaded.
    void expect_shared_quietly(const std::string& mailbox,
                               const std::map<std::string, std::string>& env, uid_t uid = 0,
                               gid_t gid = 0, const std::function<void()>& whileUp = {}) {
        const std::string err = dir_ + "/shared-err";
        {
            Client one(mailbox, env, {err + "1", uid, gid});
            Client two(mailbox, env, {err + "2", uid, gid});
            ASSERT_EQ(one.ask("export 21"), "ok");
            EXPECT_EQ(two.ask("take"), "21");
            if (whileUp) whileUp();
        }
        EXPECT_EQ(read_text(err + "1") + read_text(err + "2"), "");
    }
    std::unique_ptr<ScratchFolder> scratch_;
    std::string dir_;
};

// Each wrong FEATPLOT_MAILBOX value is named on standard error, and two processes with the
// same wrong value share nothing, neither with each other nor with the default mailbox.
TEST_F(MailboxPlace, AWrongMailboxSettingIsSaidAndGivesAPrivateMailbox) {
    const std::string runtime = runtime_dir("run");
    const std::map<std::string, std::string> env = {{"XDG_RUNTIME_DIR", runtime}};
    Client standard("", env);  // the default mailbox, in the runtime directory
    ASSERT_EQ(standard.ask("export 7"), "ok");

    const struct {
        std::string value;
        const char* why;
    } cases[] = {
        {"", "it is empty"},
        {"featplot", "it does not start with '/'"},
        {"/" + std::string(201, 'm'), "it is longer than 200 characters"},
        {"/a/", "it names no mailbox after the last '/'"},
        {"/..", "it names a folder"},
        {"/bad\x01name", "it holds a character other than"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string err1 = dir_ + "/err" + std::to_string(n) + "a";
        const std::string err2 = dir_ + "/err" + std::to_string(n) + "b";
        ++n;
        std::map<std::string, std::string> bad = env;
        bad["FEATPLOT_MAILBOX"] = c.value;
        Client one("", bad, {err1});
        Client two("", bad, {err2});
        EXPECT_EQ(one.ask("export 55"), "ok");
        EXPECT_EQ(two.ask("take"), "-1") << c.value;  // not one's mailbox
        EXPECT_EQ(two.ask("export 56"), "ok");
        EXPECT_EQ(one.ask("take"), "55") << c.value;  // nor two's
        EXPECT_EQ(one.quit(), 0);
        EXPECT_EQ(two.quit(), 0);
        const std::string said = read_text(err1);
        EXPECT_EQ(said.rfind("featplot: FEATPLOT_MAILBOX=\"", 0), 0u) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find("; using a private mailbox\n"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.find('\x01'), std::string::npos);
    }
    EXPECT_EQ(standard.ask("take"), "7");  // the default mailbox was never joined
    EXPECT_EQ(standard.quit(), 0);
}

// "X.lock" is a mailbox of its own, beside "X"; neither touches the other's files, and
// the last process of each removes its record and its lock file.
TEST_F(MailboxPlace, AMailboxNamedLikeAnotherOnesLockIsSeparateAndNothingIsLeft) {
    const std::string x = featplot_test::fresh_mailbox_name();
    const std::string twin = x + ".lock";
    auto a = std::make_unique<Client>(x);
    auto b = std::make_unique<Client>(twin);
    auto a2 = std::make_unique<Client>(x);
    ASSERT_EQ(a->ask("export 11"), "ok");
    ASSERT_EQ(b->ask("export 12"), "ok");
    EXPECT_EQ(a2->ask("take"), "11");
    EXPECT_EQ(b->ask("take"), "12");
    const std::string files[] = {featplot_test::segment_path(x), featplot_test::lock_path(x),
                                 featplot_test::segment_path(twin), featplot_test::lock_path(twin)};
    for (const auto& f : files) EXPECT_TRUE(exists(f)) << f;
    EXPECT_EQ(a->quit(), 0);
    EXPECT_TRUE(exists(files[0]));  // a2 still has it
    EXPECT_TRUE(exists(files[1]));
    EXPECT_EQ(b->quit(), 0);
    EXPECT_FALSE(exists(files[2]));
    EXPECT_FALSE(exists(files[3]));
    EXPECT_TRUE(exists(files[0]));
    EXPECT_EQ(a2->quit(), 0);
    for (const auto& f : files) EXPECT_FALSE(exists(f)) << f;

    // A newcomer after everyone left starts afresh, and again leaves nothing.
    {
        Client fresh(x);
        EXPECT_EQ(fresh.ask("take"), "-1");
    }
    for (const auto& f : files) EXPECT_FALSE(exists(f)) << f;
}

// A data-source question program that is not given by its full path is said once on
// standard error when the library loads; an empty value is no setting and says nothing.
TEST_F(MailboxPlace, AQuestionProgramThatIsNotAFullPathIsSaid) {
    const struct {
        const char* value;
        bool said;
    } cases[] = {{"prompt", true}, {"./prompt", true}, {"", false}, {"/bin/false", false}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string err = dir_ + "/prompt-err" + std::to_string(n++);
        {
            Client probe(featplot_test::fresh_mailbox_name(),
                         {{"FEATPLOT_DATA_SOURCE_PROMPT", c.value}}, {err});
        }
        const std::string said = read_text(err);
        EXPECT_EQ(said, c.said ? "featplot: FEATPLOT_DATA_SOURCE_PROMPT is not a full path (it "
                                 "must start with '/'); a data-source question counts as "
                                 "cancelled\n"
                               : "")
            << c.value;
    }
}

// A message-box log that cannot be opened is said once when the library loads; one that can
// (an existing file, or a new one in a writable folder) says nothing and is not created yet.
TEST_F(MailboxPlace, AMessageBoxLogThatCannotBeOpenedIsSaid) {
    const std::string existing = dir_ + "/boxes.log";
    std::ofstream(existing) << "";
    const struct {
        std::string value;
        bool said;
    } cases[] = {{"/no-such-folder/boxes.log", true},
                 {dir_, true},  // a folder
                 {existing, false},
                 {dir_ + "/new.log", false}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string err = dir_ + "/log-err" + std::to_string(n++);
        {
            Client probe(featplot_test::fresh_mailbox_name(),
                         {{"FEATPLOT_MESSAGE_BOX_LOG", c.value}}, {err});
        }
        const std::string said = read_text(err);
        if (c.said) {
            EXPECT_EQ(
                said.rfind(
                    "featplot: FEATPLOT_MESSAGE_BOX_LOG \"" + c.value + "\" cannot be opened (", 0),
                0u)
                << said;
            EXPECT_NE(said.find("); message boxes go to standard error\n"), std::string::npos);
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        } else {
            EXPECT_EQ(said, "") << c.value;
        }
    }
    EXPECT_FALSE(exists(dir_ + "/new.log"));
}

// Another user, by number only: probes run as it through setpriv, and the user database is
// left as it is. The numbers lie far above those given to people and differ between test
// processes.
class OtherUser {
public:
    explicit OtherUser(int n)
        : uid_(static_cast<uid_t>(1900000000 + (getpid() % 100000) * 8 + n)), gid_(uid_) {}
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    uid_t uid_;
    gid_t gid_;
};

// Whether every user may pass through each folder on the way to `path`.
bool reachable_by_all(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        struct stat st {};
        if (stat(path.substr(0, slash).c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) {
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

// Why probes cannot run as other users here, or "" when they can.
std::string other_users_missing(const std::string& folder) {
    if (geteuid() != 0) return "needs root to run processes as other users";
    if (access("/usr/bin/setpriv", X_OK) != 0) return "needs /usr/bin/setpriv";
    if (!reachable_by_all(folder)) {
        return "other users cannot reach the scratch folder " + folder + " (see TMPDIR)";
    }
    return "";
}

#define SKIP_WITHOUT_OTHER_USERS()                             \
    do {                                                       \
        const std::string missing = other_users_missing(dir_); \
        if (!missing.empty()) GTEST_SKIP() << missing;         \
    } while (false)

// Makes this (forked) process run as the user, for good.
bool become(const OtherUser& user) {
    return setgroups(0, nullptr) == 0 && setresgid(user.gid(), user.gid(), user.gid()) == 0 &&
           setresuid(user.uid(), user.uid(), user.uid()) == 0;
}

// The names in a folder, "." and ".." left out, in order.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A mailbox put explicitly in a folder that other users can write to (like /tmp) is used, and
// each process says so once on standard error.
TEST_F(MailboxPlace, AnExplicitPlaceThatOthersCanWriteToIsUsedAndSaid) {
    const std::string open = dir_ + "/open";
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 01777), 0);
    const std::string record = open + "/team";
    {
        Client one(record, {}, {dir_ + "/open-err1"});
        Client two(record, {}, {dir_ + "/open-err2"});
        ASSERT_EQ(one.ask("export 43"), "ok");
        EXPECT_EQ(two.ask("take"), "43");
        EXPECT_TRUE(exists(record));
        EXPECT_TRUE(exists(record + "#lock"));
    }
    EXPECT_FALSE(exists(record));
    EXPECT_FALSE(exists(record + "#lock"));
    const std::string said = "featplot: FEATPLOT_MAILBOX puts the mailbox in " + open +
                             ", a folder that other users can write to: they can keep this "
                             "user's processes from sharing it\n";
    EXPECT_EQ(read_text(dir_ + "/open-err1"), said);
    EXPECT_EQ(read_text(dir_ + "/open-err2"), said);
}

// A folder of the user's own, made by root for another user.
std::string users_folder(const std::string& path, const OtherUser& user, mode_t mode) {
    EXPECT_EQ(mkdir(path.c_str(), mode), 0) << path;
    EXPECT_EQ(chown(path.c_str(), user.uid(), user.gid()), 0) << path;
    EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
    return path;
}

// Another user plants what they can before the victim's processes start: the names in
// /dev/shm, a folder /run/user/<victim's uid> of their own. None of it is the victim's, so
// none of it is used: the victim's processes meet in their runtime directory when they have
// one, and otherwise in a folder under their home, for the default mailbox and a named one.
TEST_F(MailboxPlace, AFilePlantedByAnotherUserDoesNotSeparateAUsersProcesses) {
    SKIP_WITHOUT_OTHER_USERS();
    const std::string tag = std::to_string(getpid());
    const OtherUser victim(0);
    const OtherUser attacker(1);

    const std::string uid = std::to_string(victim.uid());
    std::vector<std::string> planted = {
        "/dev/shm/featplot-mailbox." + uid, "/dev/shm/featplot-mailbox." + uid + "#lock",
        "/dev/shm/fpteam." + tag, "/dev/shm/fpteam." + tag + "#lock"};
    for (const std::string& f : planted) {
        std::ofstream(f) << "planted";
        ASSERT_EQ(chown(f.c_str(), attacker.uid(), attacker.gid()), 0);
        ASSERT_EQ(chmod(f.c_str(), 0666), 0);
    }
    const std::string runUser = "/run/user/" + uid;
    bool plantedRunUser = false;
    if (exists("/run/user") && !exists(runUser)) {
        users_folder(runUser, attacker, 0777);
        plantedRunUser = true;
    }
    const std::string runtime = users_folder(dir_ + "/victim-run", victim, 0700);
    const std::string home = users_folder(dir_ + "/victim-home", victim, 0755);
    const Client::Options asVictim{dir_ + "/victim-err", victim.uid(), victim.gid()};
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::string folder;
    } cases[] = {
        {"runtime directory", {{"XDG_RUNTIME_DIR", runtime}, {"HOME", home}}, runtime},
        {"home folder", {{"XDG_RUNTIME_DIR", ""}, {"HOME", home}}, home + "/.featplot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& mailbox : {std::string(), "/fpteam." + tag}) {
            const std::string record =
                c.folder + "/featplot-mailbox" + (mailbox.empty() ? "" : "." + mailbox.substr(1));
            {
                Client one(mailbox, c.env, asVictim);
                Client two(mailbox, c.env, asVictim);
                ASSERT_EQ(one.ask("export 41"), "ok");
                EXPECT_EQ(two.ask("take"), "41") << mailbox;
                EXPECT_TRUE(exists(record)) << record;
                EXPECT_EQ(one.quit(), 0);
                EXPECT_EQ(two.quit(), 0);
            }
            EXPECT_FALSE(exists(record));
            EXPECT_FALSE(exists(record + "#lock"));
            EXPECT_EQ(read_text(dir_ + "/victim-err"), "");
        }
    }
    EXPECT_EQ(featplot_test::file_mode(home + "/.featplot"), 0700u);
    // The planted files were neither used nor changed.
    for (const std::string& f : planted) {
        EXPECT_EQ(read_text(f), "planted") << f;
        unlink(f.c_str());
    }
    if (plantedRunUser) {
        rmdir(runUser.c_str());
    }
}

// A user whose umask leaves the owner no write permission, or no permission at all, still gets
// one mailbox for all of their processes: the folder under the home folder (which such a umask
// makes 0300 or 0000) and the lock file, like the record, are given their owner's permissions
// whatever the umask, by their creator or, when a creator was killed before that, by the next
// process (run as another user, since root is never refused).
TEST_F(MailboxPlace, AUmaskWithoutOwnerWriteDoesNotSeparateProcesses) {
    SKIP_WITHOUT_OTHER_USERS();
    const OtherUser user(2);
    const std::string home = users_folder(dir_ + "/umask-home", user, 0755);
    const std::string folder = home + "/.featplot";
    const std::map<std::string, std::string> env = {{"XDG_RUNTIME_DIR", ""}, {"HOME", home}};
    for (const mode_t mask : {0277, 0477, 0777}) {
        rmdir(folder.c_str());  // made anew under this umask
        for (const bool leftReadOnly : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "umask 0" << std::oct << mask << ", "
                         << (leftReadOnly ? "a read-only lock file left behind" : "no lock yet"));
            const std::string name = featplot_test::fresh_mailbox_name();
            const std::string record = folder + "/featplot-mailbox." + name.substr(1);
            const std::string lock = record + "#lock";
            if (leftReadOnly) {
                std::ofstream(lock) << "";
                ASSERT_EQ(chown(lock.c_str(), user.uid(), user.gid()), 0);
                ASSERT_EQ(chmod(lock.c_str(), 0400), 0);
            }
            const std::string err = dir_ + "/umask-err";
            const mode_t saved = umask(mask);  // the probes inherit it
            {
                Client one(name, env, {err + "1", user.uid(), user.gid()});
                Client two(name, env, {err + "2", user.uid(), user.gid()});
                umask(saved);
                ASSERT_EQ(one.ask("export 64"), "ok");
                EXPECT_EQ(two.ask("take"), "64");
                EXPECT_EQ(featplot_test::file_mode(folder), 0700u);
                EXPECT_EQ(featplot_test::file_mode(lock), 0600u);
                EXPECT_EQ(featplot_test::file_mode(record), 0600u);
            }
            umask(saved);
            EXPECT_EQ(read_text(err + "1") + read_text(err + "2"), "");
            EXPECT_FALSE(exists(record));
            EXPECT_FALSE(exists(lock));
        }
    }
}

// What stands at a name, as a test compares it before and after: kind, mode, owner, size and,
// for a file, what it holds; for a link, where it points.
std::string state_of(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    std::ostringstream out;
    out << std::oct << st.st_mode << std::dec << " uid " << st.st_uid << " size " << st.st_size;
    if (S_ISREG(st.st_mode)) out << " [" << read_text(path) << "]";
    if (S_ISLNK(st.st_mode)) {
        char target[4096] = {};
        out << " -> " << std::string(target, readlink(path.c_str(), target, sizeof target));
    }
    return out.str();
}

void write_file(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

// An explicit FEATPLOT_MAILBOX path replaces only a stale record of this user, with its lock
// file beside it. Anything else at the record's name or the lock's, before the first process
// loads or while the mailbox is in use, is named in one line and left exactly as it was, and
// the process works on a mailbox of its own. The probes run as the test's user, which as root
// could remove any file.
TEST_F(MailboxPlace, AnExplicitPathReplacesOnlyAStaleRecordOfThisUser) {
    const std::string folder = dir_ + "/explicit";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/team";
    const std::string lock = path + "#lock";
    const std::string notes = dir_ + "/notes.txt";  // what links point to
    write_file(notes, "my notes\n", 0644);
    const std::string record(sizeof(featplot_test::SegmentLayout), '\x55');
    const OtherUser stranger(6);
    const auto at_record = [&](const std::string& is) {
        return path + " is " + is + ", not a mailbox record of this user, and is left alone";
    };
    const auto at_lock = [&](const std::string& is) {
        return lock + " is " + is + ", not a mailbox lock file of this user, and is left alone";
    };
    const struct {
        const char* what;
        std::function<void()> plant;
        std::string said;  // empty: a stale record, replaced
    } rows[] = {
        {"a user's notes", [&] { write_file(path, "my notes\n", 0644); },
         at_record("a file with mode 0644")},
        {"owner-only notes", [&] { write_file(path, "my notes\n", 0600); },
         at_record("a file of 9 bytes")},
        {"a file of the record's size with no lock file", [&] { write_file(path, record, 0600); },
         at_record("a file with no lock file beside it")},
        {"another user's record with its lock file",
         [&] {
             write_file(path, record, 0600);
             write_file(lock, "", 0600);
             if (chown(path.c_str(), stranger.uid(), stranger.gid()) != 0) {
                 ADD_FAILURE() << "chown: " << std::strerror(errno);
             }
         },
         at_record("a file of another user (uid " + std::to_string(stranger.uid()) + ")")},
        {"a link", [&] { symlink(notes.c_str(), path.c_str()); }, at_record("a link")},
        {"a folder", [&] { mkdir(path.c_str(), 0700); }, at_record("a folder")},
        {"a pipe", [&] { mkfifo(path.c_str(), 0600); }, at_record("a pipe")},
        {"a stranger's file at the lock's name", [&] { write_file(lock, "keep\n", 0644); },
         at_lock("a file with mode 0644")},
        {"a link at the lock's name", [&] { symlink(notes.c_str(), lock.c_str()); },
         at_lock("a link")},
        {"a folder at the lock's name", [&] { mkdir(lock.c_str(), 0700); }, at_lock("a folder")},
        {"a stale record",
         [&] {
             write_file(path, record, 0600);
             write_file(lock, "", 0600);
         },
         ""},
        {"a stale record its creator left empty under umask 0277",
         [&] {
             write_file(path, "", 0400);
             write_file(lock, "", 0400);
         },
         ""},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (std::string(row.what).find("another user") != std::string::npos && geteuid() != 0) {
            continue;  // needs root to give a file away
        }
        std::filesystem::remove_all(folder);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        row.plant();
        const std::string recordBefore = state_of(path);
        const std::string lockBefore = state_of(lock);
        const std::vector<std::string> namesBefore = names_in(folder);
        const std::string err = dir_ + "/explicit-err" + std::to_string(n++);
        {
            Client one(path, {}, {err});
            Client two(path, {}, {err + "b"});
            ASSERT_EQ(one.ask("export 8"), "ok");
            EXPECT_EQ(one.ask("take"), "8");  // the library works either way
            ASSERT_EQ(one.ask("export 9"), "ok");
            EXPECT_EQ(two.ask("take"), row.said.empty() ? "9" : "-1");
            if (!row.said.empty()) {
                EXPECT_EQ(state_of(path), recordBefore);  // untouched while in use too
                EXPECT_EQ(state_of(lock), lockBefore);
            }
        }
        if (row.said.empty()) {
            EXPECT_EQ(read_text(err), "");
            EXPECT_EQ(names_in(folder), std::vector<std::string>{});  // the last one removed it
        } else {
            EXPECT_EQ(read_text(err), "featplot: " + row.said + "; using a private mailbox\n");
            EXPECT_EQ(read_text(err + "b"), read_text(err));
            EXPECT_EQ(state_of(path), recordBefore);
            EXPECT_EQ(state_of(lock), lockBefore);
            EXPECT_EQ(names_in(folder), namesBefore);  // nothing made, nothing left
        }
    }
    EXPECT_EQ(state_of(notes), "100644 uid " + std::to_string(geteuid()) + " size 9 [my notes\n]");

    // A file that takes the record's name while the mailbox is in use is not the last one's to
    // remove.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    {
        Client one(path, {}, {dir_ + "/in-use-err"});
        ASSERT_EQ(one.ask("export 10"), "ok");
        ASSERT_EQ(unlink(path.c_str()), 0);
        write_file(path, "my notes\n", 0600);
    }
    EXPECT_EQ(read_text(path), "my notes\n");
    EXPECT_FALSE(exists(lock));
    EXPECT_EQ(read_text(dir_ + "/in-use-err"), "");
}

// A setting's value is shown with its control characters escaped: a line break in a folder's
// name cannot make a line of its own on standard error, in any of the messages that show it.
TEST_F(MailboxPlace, ALineBreakInASettingCannotForgeALine) {
    const std::string open = dir_ + "/a\nfeatplot: forged";  // others can write to it
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(chmod(open.c_str(), 01777), 0);
    write_file(open + "/x", "my notes\n", 0644);
    const std::string shown = dir_ + "/a\\x0Afeatplot: forged";
    const struct {
        std::string value;
        std::string said;
    } cases[] = {
        {open + "/x",
         "featplot: FEATPLOT_MAILBOX puts the mailbox in " + shown +
             ", a folder that other users can write to: they can keep this user's processes "
             "from sharing it\n"
             "featplot: " +
             shown +
             "/x is a file with mode 0644, not a mailbox record of this user, and is left "
             "alone; using a private mailbox\n"},
        {dir_ + "/b\nfeatplot: forged/x", ""},
    };
    for (const auto& c : cases) {
        const std::string err = dir_ + "/forged-err";
        {
            Client probe(c.value, {}, {err});
            EXPECT_EQ(probe.ask("export 4"), "ok");
        }
        const std::string said = read_text(err);
        if (!c.said.empty()) {
            EXPECT_EQ(said, c.said);
        } else {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("/b\\x0Afeatplot: forged"), std::string::npos) << said;
        }
        EXPECT_EQ(said.find("\nfeatplot: forged"), std::string::npos) << said;
    }
    EXPECT_EQ(read_text(open + "/x"), "my notes\n");
}

// A small tmpfs of the test's own, mounted in a mount namespace that only this process and the
// probes it starts meanwhile are in: nothing of it outlives the test, also one that is killed.
// `missing()` says why it could not be mounted.
class PrivateTmpfs {
public:
    PrivateTmpfs(const std::string& path, const char* options) : path_(path) {
        if (geteuid() != 0) {
            missing_ = "needs root to mount a file system";
            return;
        }
        home_ = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        cwd_ = open(".", O_PATH | O_CLOEXEC);
        if (home_ < 0 || cwd_ < 0) {
            missing_ = std::string("cannot open the mount namespace: ") + std::strerror(errno);
            return;
        }
        if (unshare(CLONE_NEWNS) != 0) {
            missing_ = std::string("mounting is not allowed here (") + std::strerror(errno) + ")";
            return;
        }
        entered_ = true;
        // Private first: a mount made here must not reach the machine's own namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("featplot-test", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
            missing_ = std::string("mounting is not allowed here (") + std::strerror(errno) + ")";
            return;
        }
        mounted_ = true;
    }
    ~PrivateTmpfs() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
        if (entered_ && (setns(home_, CLONE_NEWNS) != 0 || fchdir(cwd_) != 0)) {
            ADD_FAILURE() << "cannot go back to the mount namespace: " << std::strerror(errno);
        }
        if (home_ >= 0) close(home_);
        if (cwd_ >= 0) close(cwd_);
    }
    PrivateTmpfs(const PrivateTmpfs&) = delete;
    PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;
    const std::string& missing() const { return missing_; }

private:
    std::string path_;
    std::string missing_;
    int home_ = -1;
    int cwd_ = -1;
    bool entered_ = false;
    bool mounted_ = false;
};

// A full file system as the mailbox folder: the record's space cannot be taken. The process
// does not die (a record mapped without its space ends it with a bus error at the first
// write), says so in one line with the reason, works on a mailbox of its own and leaves no
// file there; once there is room again, processes share the mailbox there as usual.
TEST_F(MailboxPlace, AFullFileSystemGivesAPrivateMailboxAndOneLine) {
    const std::string full = dir_ + "/full";
    ASSERT_EQ(mkdir(full.c_str(), 0700), 0);
    PrivateTmpfs tmpfs(full, "size=64k,mode=0700");
    if (!tmpfs.missing().empty()) {
        GTEST_SKIP() << tmpfs.missing();
    }
    {
        const int fd = open((full + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        ASSERT_EQ(errno, ENOSPC);
        close(fd);
    }
    const std::map<std::string, std::string> env = {{"XDG_RUNTIME_DIR", full}};
    const std::string err = dir_ + "/full-err";
    {
        Client probe("", env, {err});  // throws when the probe dies loading the library
        ASSERT_EQ(probe.ask("export 12"), "ok");
        EXPECT_EQ(probe.ask("take"), "12");
        EXPECT_EQ(probe.quit(), 0);
    }
    EXPECT_EQ(read_text(err), "featplot: no room for the shared mailbox " + full +
                                  "/featplot-mailbox (No space left on device); using a private "
                                  "mailbox\n");
    EXPECT_EQ(names_in(full), std::vector<std::string>{"filler"});

    ASSERT_EQ(unlink((full + "/filler").c_str()), 0);
    expect_shared_quietly("", env);
    EXPECT_EQ(names_in(full), std::vector<std::string>{});
}

// Another user who can write the parent of a user's runtime directory swaps that folder for a
// folder of their own and back, again and again, while the user's processes load and unload.
// Each process checks the folder it opened, and reaches its files only through that: not one
// file of the user's is ever made in the other user's folder (counted by the kernel's notice of
// every name made there), and no process dies. Counted to 200 swaps and 200 loads.
TEST_F(MailboxPlace, AFolderSwappedByAnotherUserIsNeverWrittenTo) {
    SKIP_WITHOUT_OTHER_USERS();
    const OtherUser victim(3);
    const OtherUser attacker(4);
    const std::string parent = users_folder(dir_ + "/parent", attacker, 0777);
    const std::string run = users_folder(parent + "/run", victim, 0700);
    const std::string theirs = users_folder(parent + "/theirs", attacker, 0777);
    const std::string parked = parent + "/parked";
    const int notices = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(notices, 0);
    ASSERT_GE(inotify_add_watch(notices, theirs.c_str(), IN_CREATE | IN_MOVED_TO), 0);

    struct Tally {
        long swaps;
        long loads;
        long shared;
        int stop;
    };
    void* memory =
        mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* tally = static_cast<Tally*>(memory);
    std::memset(tally, 0, sizeof *tally);
    const auto stopped = [tally] { return __atomic_load_n(&tally->stop, __ATOMIC_SEQ_CST) != 0; };

    const pid_t swapper = fork();
    if (swapper == 0) {
        if (!become(attacker)) _exit(2);
        while (!stopped()) {
            if (rename(run.c_str(), parked.c_str()) != 0 ||
                rename(theirs.c_str(), run.c_str()) != 0) {
                _exit(3);
            }
            sched_yield();
            if (rename(run.c_str(), theirs.c_str()) != 0 ||
                rename(parked.c_str(), run.c_str()) != 0) {
                _exit(3);
            }
            __atomic_add_fetch(&tally->swaps, 1, __ATOMIC_SEQ_CST);
        }
        _exit(0);
    }
    const pid_t loader = fork();
    if (loader == 0) {
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (quiet < 0 || dup2(quiet, 2) != 2 || !become(victim)) _exit(2);
        const featplot::MailboxPlaces places{run, "", ""};
        while (!stopped()) {
            if (featplot::attach_mailbox(featplot::mailbox_settings("/race", places))) {
                featplot::mailbox::export_tag(5);
                __atomic_add_fetch(&tally->shared, 1, __ATOMIC_SEQ_CST);
            }
            featplot::detach_mailbox();
            __atomic_add_fetch(&tally->loads, 1, __ATOMIC_SEQ_CST);
        }
        _exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while ((__atomic_load_n(&tally->swaps, __ATOMIC_SEQ_CST) < 200 ||
            __atomic_load_n(&tally->loads, __ATOMIC_SEQ_CST) < 200) &&
           std::chrono::steady_clock::now() < deadline) {
        usleep(10000);
    }
    __atomic_store_n(&tally->stop, 1, __ATOMIC_SEQ_CST);
    int swapperStatus = 0, loaderStatus = 0;
    ASSERT_EQ(waitpid(swapper, &swapperStatus, 0), swapper);
    ASSERT_EQ(waitpid(loader, &loaderStatus, 0), loader);
    EXPECT_TRUE(WIFEXITED(swapperStatus) && WEXITSTATUS(swapperStatus) == 0) << swapperStatus;
    EXPECT_TRUE(WIFEXITED(loaderStatus) && WEXITSTATUS(loaderStatus) == 0) << loaderStatus;
    EXPECT_GE(tally->swaps, 200);
    EXPECT_GE(tally->loads, 200);

    std::vector<std::string> landed;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t n; (n = read(notices, events, sizeof events)) > 0;) {
        for (char* e = events; e < events + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(e);
            landed.push_back(event->len > 0 ? event->name : "(lost notices)");
            e += sizeof(inotify_event) + event->len;
        }
    }
    close(notices);
    EXPECT_EQ(landed, std::vector<std::string>{})
        << "of " << tally->loads << " loads, " << tally->shared << " shared";
    EXPECT_EQ(names_in(theirs), std::vector<std::string>{});
    EXPECT_EQ(names_in(run), std::vector<std::string>{});
    munmap(memory, sizeof(Tally));

    // With the folder left alone, the user's processes meet in it as before.
    expect_shared_quietly("/race", {{"XDG_RUNTIME_DIR", run}}, victim.uid(), victim.gid());
    EXPECT_EQ(names_in(run), std::vector<std::string>{});
}

// root running with a user's HOME (sudo -E) makes and uses nothing in that home, so the user's
// own processes still meet there afterwards; and a user whose ".featplot" belongs to root (made
// so before) is told which folder stands in the way and why.
TEST_F(MailboxPlace, RootWithAUsersHomeMakesNothingThere) {
    SKIP_WITHOUT_OTHER_USERS();
    const OtherUser user(5);
    const std::string uid = std::to_string(user.uid());
    const std::string home = users_folder(dir_ + "/user-home", user, 0755);
    const std::string folder = home + "/.featplot";

    const featplot::MailboxSettings asRoot =
        featplot::mailbox_settings(nullptr, {"", dir_ + "/no-run-user", home});
    EXPECT_EQ(asRoot.problem,
              "no folder of this user's own can hold the mailbox: no runtime directory is set; " +
                  dir_ + "/no-run-user does not exist; the home folder " + home +
                  " belongs to uid " + uid + ", not to this user (uid 0)");
    {
        Client root("", {{"XDG_RUNTIME_DIR", ""}, {"HOME", home}}, {dir_ + "/root-err"});
        ASSERT_EQ(root.ask("export 3"), "ok");
        EXPECT_EQ(root.ask("take"), "3");
    }
    EXPECT_EQ(names_in(home), std::vector<std::string>{});

    const std::map<std::string, std::string> env = {{"XDG_RUNTIME_DIR", ""}, {"HOME", home}};
    expect_shared_quietly("", env, user.uid(), user.gid(),
                          [&] { EXPECT_TRUE(exists(folder + "/featplot-mailbox")); });
    EXPECT_EQ(names_in(folder), std::vector<std::string>{});
    const std::string err = dir_ + "/user-err";

    ASSERT_EQ(rmdir(folder.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);  // root's
    {
        Client one("", env, {err + "3", user.uid(), user.gid()});
        ASSERT_EQ(one.ask("export 34"), "ok");
        EXPECT_EQ(one.ask("take"), "34");
    }
    const std::string said = read_text(err + "3");
    const std::string begins =
        "featplot: no folder of this user's own can hold the mailbox: no runtime directory is "
        "set; /run/user/" +
        uid + " ";
    const std::string ends = "; " + folder + " belongs to uid 0, not to this user (uid " + uid +
                             "); using a private mailbox\n";
    EXPECT_EQ(said.rfind(begins, 0), 0u) << said;
    EXPECT_TRUE(said.size() > ends.size() && said.substr(said.size() - ends.size()) == ends)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(names_in(folder), std::vector<std::string>{});
}

// A test process killed while it has a mailbox leaves its scratch folder behind, record, lock
// and all; the next test process that makes a scratch folder removes it, and leaves those of
// live processes (this one's) alone.
TEST_F(MailboxPlace, AScratchFolderOfAKilledTestProcessIsRemovedByTheNext) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        ScratchFolder folder("killed");
        const featplot::MailboxPlaces places{folder.path(), "", ""};
        const bool attached = featplot::attach_mailbox(featplot::mailbox_settings("/left", places));
        const std::string said = (attached ? "" : "!") + folder.path() + "\n";
        if (write(ready[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) {
            _exit(2);
        }
        for (;;) pause();
    }
    close(ready[1]);
    char buffer[4096] = {};
    const ssize_t n = read(ready[0], buffer, sizeof buffer - 1);
    close(ready[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_GT(n, 1);
    const std::string left(buffer, static_cast<std::size_t>(n) - 1);
    ASSERT_EQ(left[0], '/') << "the killed process had no shared mailbox: " << left;
    EXPECT_TRUE(exists(left + "/featplot-mailbox.left"));
    EXPECT_TRUE(exists(left + "/featplot-mailbox.left#lock"));

    { ScratchFolder next("next"); }
    EXPECT_FALSE(exists(left));
    EXPECT_TRUE(exists(dir_));  // this process's own
}

}  // namespace
