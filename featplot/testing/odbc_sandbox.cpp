/*
 * Gives tests a throwaway ODBC setup. OdbcSandbox runs the sqlite3 program on schema scripts to
 * build the project and reference databases in a per-process scratch folder. It then writes the
 * driver and data-source files and points ODBCSYSINI and ODBCINI at them, so DSN connect strings
 * reach those files. WriteLock keeps a second sqlite3 process inside a write transaction.
 * RefusedWrites uses that lock, a read-only mode or an immutable flag to make writes to the
 * project file fail, and a later sandbox reuses the folder after emptying it.
 */
#include "testing/odbc_sandbox.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace featplot_testing {

namespace {

struct ProgramResult {
    int status = -1;
    std::string output;
};

// Runs a program with the given arguments, its standard and error output collected.
ProgramResult run(const std::vector<std::string>& args) {
    ProgramResult result;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
    // Standard input comes from /dev/null, so a child that reads input sees end of file at once
    // instead of waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does not search PATH, so the program must be named
    // by its path.
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end before reading. Otherwise read would never see
    // end of file, because that write end would stay open after the child exits.
    close(pipe_fds[1]);
    if (rc == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
            result.output.append(buffer, static_cast<size_t>(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Status is the exit code only for a normal exit; a child ended by a signal reports -1,
        // like one that never started.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipe_fds[0]);
    return result;
}

std::string schema_file(const char* name) {
    return std::string(FEATPLOT_SCHEMA_DIR) + "/" + name;
}

// The scratch folder of this process, made at the first sandbox and removed when the process
// that made it exits. Every sandbox of the process uses the same folder and file names: the
// driver manager's installer library, which stays loaded, remembers where the set-up files
// are and what they said.
const std::string& process_folder() {
    // A heap string behind a pointer, never freed. The atexit handler is registered during this
    // initialization, so it would run after a static string's destructor; this string outlives it,
    // and the handler can still read it.
    static const std::string* folder = [] {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR counts only when it is set and not empty; otherwise /tmp is used. mkdtemp
        // replaces the six Xs in place, hence the writable buffer.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/featplot-odbc-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) return new std::string();
        static const pid_t owner = getpid();
        std::atexit([] {
            if (getpid() != owner) return;  // a child process leaves the folder to its parent
            std::error_code ignored;
            std::filesystem::remove_all(process_folder(), ignored);
        });
        // canonical resolves symbolic links in the base, so the paths written into the ini files
        // are absolute and link-free.
        return new std::string(std::filesystem::canonical(buffer.data()).string());
    }();
    return *folder;
}

// Removes what the folder holds but keeps the folder itself; errors, a missing folder included,
// are ignored.
void empty_folder(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace

OdbcSandbox::OdbcSandbox(bool with_fixture) {
    folder_ = process_folder();
    if (folder_.empty()) {
        ADD_FAILURE() << "cannot make a scratch folder";
        return;
    }
    // Clears whatever an earlier sandbox of this process left behind, since the file names repeat.
    empty_folder(folder_);
    std::filesystem::create_directories(folder_ + "/sys");
    project_path_ = folder_ + "/project.db";
    reference_path_ = folder_ + "/reference.db";

    std::vector<std::string> project{schema_file("project.sql")};
    std::vector<std::string> reference{schema_file("reference.sql")};
    if (with_fixture) {
        project.push_back(schema_file("project_fixture.sql"));
        reference.push_back(schema_file("reference_fixture.sql"));
    }
    build_database(project_path_, project);
    build_database(reference_path_, reference);
    sources_ = {{kProjectDsn, project_path_}, {kReferenceDsn, reference_path_}};
    write_ini_files();
}

OdbcSandbox::~OdbcSandbox() {
    if (!folder_.empty()) empty_folder(folder_);
}

std::string OdbcSandbox::project_connect() const {
    return std::string("ODBC;DSN=") + kProjectDsn;
}

std::string OdbcSandbox::project_connect(int busy_timeout_ms) const {
    // Example: 500 gives the project connect string followed by ";Timeout=500", while the ini
    // section of every source sets Timeout=2000.
    return project_connect() + ";Timeout=" + std::to_string(busy_timeout_ms);
}

std::string OdbcSandbox::add_project_source(const std::string& dsn, bool with_fixture) {
    // The DSN doubles as the file name: "second" gives <folder>/second.db and a section [second].
    std::string path = folder_ + "/" + dsn + ".db";
    std::vector<std::string> scripts{schema_file("project.sql")};
    if (with_fixture) scripts.push_back(schema_file("project_fixture.sql"));
    build_database(path, scripts);
    sources_.emplace_back(dsn, path);
    // odbc.ini is rewritten from all of sources_, so earlier sources stay listed.
    write_ini_files();
    return path;
}

void OdbcSandbox::build_database(const std::string& path, const std::vector<std::string>& scripts) {
    // -bail makes sqlite3 stop at the first failing statement with a nonzero status. Each ".read"
    // argument runs as a command, in the order given, after the database opens.
    std::vector<std::string> args{FEATPLOT_SQLITE3_PROGRAM, "-batch", "-bail", path};
    for (const std::string& script : scripts) args.push_back(".read " + script);
    ProgramResult r = run(args);
    if (r.status != 0) ADD_FAILURE() << "building " << path << " failed:\n" << r.output;
}

void OdbcSandbox::write_ini_files() {
    {
        // The driver section is named SQLite3, the name each data-source section below refers to.
        // DontDLClose=1 asks the driver manager to keep the driver library loaded.
        std::ofstream drivers(folder_ + "/sys/odbcinst.ini");
        drivers << "[SQLite3]\n"
                << "Description=SQLite 3 ODBC driver\n"
                << "Driver=" << FEATPLOT_SQLITE3_ODBC_DRIVER << "\n"
                << "Setup=" << FEATPLOT_SQLITE3_ODBC_DRIVER << "\n"
                << "DontDLClose=1\n";
    }
    { std::ofstream system_sources(folder_ + "/sys/odbc.ini"); }
    {
        std::ofstream sources(folder_ + "/odbc.ini");
        for (const auto& [name, path] : sources_) {
            sources << "[" << name << "]\n"
                    << "Driver=SQLite3\n"
                    << "Database=" << path << "\n"
                    << "NoCreat=1\n"
                    << "Timeout=2000\n\n";
        }
    }
    // Set after the files are written, overwriting any earlier values, so the driver manager looks
    // in this folder.
    setenv("ODBCSYSINI", (folder_ + "/sys").c_str(), 1);
    setenv("ODBCINI", (folder_ + "/odbc.ini").c_str(), 1);
}

std::string OdbcSandbox::query(const std::string& database_path, const std::string& sql) {
    // -noheader -list prints one row per line with '|' between columns. NULL prints as <NULL>, so
    // it can be told apart from an empty text value.
    ProgramResult r = run({FEATPLOT_SQLITE3_PROGRAM, "-batch", "-bail", "-noheader", "-list",
                           "-nullvalue", "<NULL>", database_path, sql});
    if (r.status != 0) ADD_FAILURE() << "sqlite3 failed on: " << sql << "\n" << r.output;
    return r.output;
}

// Puts any bytes into SQL without quoting: each byte becomes two hex digits of a blob literal cast
// to text, so "a'" becomes CAST(X'6127' AS TEXT).
std::string OdbcSandbox::text_value(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char ch : bytes) {
        hex += kDigits[ch >> 4];
        hex += kDigits[ch & 0xF];
    }
    return "CAST(X'" + hex + "' AS TEXT)";
}

WriteLock::WriteLock(const std::string& database_path) {
    int to_program[2], from_program[2];
    if (pipe(to_program) != 0) {
        ADD_FAILURE() << "no pipe for the lock holder";
        return;
    }
    if (pipe(from_program) != 0) {
        close(to_program[0]);
        close(to_program[1]);
        ADD_FAILURE() << "no pipe for the lock holder";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, input comes from to_program and both outputs go to from_program. The parent's
    // ends are closed there, so that closing in_ later is the child's end of input.
    posix_spawn_file_actions_adddup2(&actions, to_program[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_program[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_program[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, to_program[1]);
    posix_spawn_file_actions_addclose(&actions, from_program[0]);
    // -bail: a lock that cannot be taken ends the program before it answers "held".
    std::vector<std::string> args = {FEATPLOT_SQLITE3_PROGRAM, "-batch", "-bail", database_path};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(to_program[0]);
    close(from_program[1]);
    in_ = to_program[1];
    if (rc != 0) {
        pid_ = -1;
        close(from_program[0]);
        ADD_FAILURE() << "cannot start " << FEATPLOT_SQLITE3_PROGRAM;
        return;
    }
    // BEGIN IMMEDIATE takes the write lock at once; the SELECT prints held only after that has
    // succeeded.
    const std::string begin = "BEGIN IMMEDIATE;\nSELECT 'held';\n";
    if (write(in_, begin.data(), begin.size()) != static_cast<ssize_t>(begin.size())) {
        ADD_FAILURE() << "cannot talk to the lock holder";
    }
    // Generous: the program may be slow to start on a loaded machine.
    std::string answer;
    pollfd ready{from_program[0], POLLIN, 0};
    // Reads until held appears, the child's output ends, or a 60-second wait passes with nothing
    // to read.
    while (answer.find("held\n") == std::string::npos && poll(&ready, 1, 60000) == 1) {
        char buffer[256];
        const ssize_t n = read(from_program[0], buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(from_program[0]);
    held_ = answer.find("held\n") != std::string::npos;
    if (!held_)
        ADD_FAILURE() << "the write lock of " << database_path << " was not taken: " << answer;
}

WriteLock::~WriteLock() {
    release();
}

void WriteLock::release() {
    if (in_ >= 0) {
        // A program that holds the lock is waiting for its input; one that does not has ended
        // (-bail), and closing its input is all there is to do.
        const std::string end = "ROLLBACK;\n.quit\n";
        if (held_ && write(in_, end.data(), end.size()) < 0) {
            // Gone meanwhile: the end of its input ends it all the same.
        }
        close(in_);
        in_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        // Reaps the child, waiting until sqlite3 has exited and so given up the lock; pid_ is then
        // reset, so a second release does nothing here.
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    held_ = false;
}

RefusedWrites::RefusedWrites(const OdbcSandbox& sandbox, Refusal how)
    : how_(how), path_(sandbox.project_path()) {
    if (how == Refusal::locked) {
        lock_ = std::make_unique<WriteLock>(path_);
        if (!lock_->held()) why_not_ = "the write lock could not be taken";
        return;
    }
    if (geteuid() != 0) {
        // A user may not write a file of mode 0444.
        struct stat st {};
        // The old permission bits are kept for end to restore. mode_changed_ is true only if both
        // stat and chmod worked.
        mode_changed_ = stat(path_.c_str(), &st) == 0 && chmod(path_.c_str(), 0444) == 0;
        mode_ = st.st_mode & 07777;
        if (!mode_changed_) why_not_ = "cannot make the project file read-only";
        return;
    }
    // root writes any file whatever its mode, but not an immutable one.
    immutable_ = std::make_unique<suite_test::InodeFlag>(path_, FS_IMMUTABLE_FL);
    if (const int error = immutable_->set()) why_not_ = immutable_->why_not(error);
}

RefusedWrites::~RefusedWrites() {
    end();
}

std::string RefusedWrites::reason() const {
    // The driver error text a refused write is expected to carry, chosen by the kind of refusal.
    return how_ == Refusal::locked ? "[SQLite]database is locked (5)"
                                   : "[SQLite]attempt to write a readonly database (8)";
}

// Undoes whichever refusal was made. mode_changed_ is cleared so the mode is restored only once,
// even when the destructor runs end again.
void RefusedWrites::end() {
    if (lock_) lock_->release();
    if (immutable_) immutable_->clear();
    if (mode_changed_) chmod(path_.c_str(), mode_);
    mode_changed_ = false;
}

}  // namespace featplot_testing
