// Where the mailbox lives and who can reach it, between real processes: wrong settings
// give a message and a mailbox of the process's own, lock files never collide with
// records, nothing is left behind, and another user cannot cut a user's processes off
// from each other.
#include "client.h"
#include "segment_view.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using featplot_test::Client;
using featplot_test::exists;
using featplot_test::read_text;

namespace {

class MailboxPlace : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/featplot-place-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    // A runtime directory of the test's own user.
    std::string runtime_dir(const std::string& name) {
        const std::string d = dir_ + "/" + name;
        EXPECT_EQ(mkdir(d.c_str(), 0700), 0);
        return d;
    }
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

// Throw-away users for the two-user test; removed again when the test ends.
class ThrowAwayUser {
public:
    explicit ThrowAwayUser(const std::string& name) : name_(name) {
        std::system(("userdel '" + name_ + "' >/dev/null 2>&1").c_str());
        if (std::system(("useradd --no-create-home --shell /usr/sbin/nologin '" + name_ +
                         "' >/dev/null 2>&1")
                            .c_str()) != 0) {
            return;
        }
        if (const passwd* pw = getpwnam(name_.c_str())) {
            uid_ = pw->pw_uid;
            gid_ = pw->pw_gid;
        }
    }
    ~ThrowAwayUser() {
        if (uid_ != 0) std::system(("userdel '" + name_ + "' >/dev/null 2>&1").c_str());
    }
    bool ok() const { return uid_ != 0; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    std::string name_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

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

// A folder of the user's own, made by root for a throw-away user.
std::string users_folder(const std::string& path, const ThrowAwayUser& user, mode_t mode) {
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
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to create two throw-away users";
    }
    const std::string tag = std::to_string(getpid());
    ThrowAwayUser victim("fpv" + tag);
    ThrowAwayUser attacker("fpa" + tag);
    if (!victim.ok() || !attacker.ok()) {
        GTEST_SKIP() << "useradd could not create throw-away users";
    }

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

// A user whose umask leaves the owner no write permission still gets one mailbox for all of
// their processes: the folder under the home folder and the lock file, like the record, are
// given their owner's permissions whatever the umask, by their creator or, when a creator was
// killed before that, by the next process (run as a throw-away user, since root is never
// refused).
TEST_F(MailboxPlace, AUmaskWithoutOwnerWriteDoesNotSeparateProcesses) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to create a throw-away user";
    }
    ThrowAwayUser user("fpu" + std::to_string(getpid()));
    if (!user.ok()) {
        GTEST_SKIP() << "useradd could not create a throw-away user";
    }
    const std::string home = users_folder(dir_ + "/umask-home", user, 0755);
    const std::string folder = home + "/.featplot";
    const std::map<std::string, std::string> env = {{"XDG_RUNTIME_DIR", ""}, {"HOME", home}};
    for (const bool leftReadOnly : {false, true}) {
        SCOPED_TRACE(leftReadOnly ? "a read-only lock file left behind" : "no folder yet");
        const std::string name = featplot_test::fresh_mailbox_name();
        const std::string record = folder + "/featplot-mailbox." + name.substr(1);
        const std::string lock = record + "#lock";
        if (leftReadOnly) {
            std::ofstream(lock) << "";
            ASSERT_EQ(chown(lock.c_str(), user.uid(), user.gid()), 0);
            ASSERT_EQ(chmod(lock.c_str(), 0400), 0);
        }
        const std::string err = dir_ + "/umask-err";
        const mode_t saved = umask(0277);  // the probes inherit it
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

}  // namespace
