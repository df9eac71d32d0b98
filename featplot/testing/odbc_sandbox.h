// Test environment of featplot: fresh SQLite databases reached through the real unixODBC
// driver manager and the SQLite ODBC driver.
//
// An OdbcSandbox fills a scratch folder with
//   project.db     the project database (schema/project.sql, with the fixture by default),
//   reference.db   the reference database (schema/reference.sql, likewise),
//   sys/odbcinst.ini  the SQLite driver,
//   odbc.ini       data sources "featplot_project" and "tamsel" on the two files (absolute
//                  paths, no creation of missing files, a short busy timeout),
// and points ODBCSYSINI and ODBCINI of this process (and of the processes it starts) at them.
// One sandbox at a time per process: each new one starts from fresh files at the same paths
// (the folder is the process's own and goes when the process ends).
#pragma once

#include <sys/types.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "inode_flag.h"

namespace featplot_testing {

class OdbcSandbox {
public:
    static constexpr const char* kProjectDsn = "featplot_project";
    static constexpr const char* kReferenceDsn = "tamsel";

    explicit OdbcSandbox(bool with_fixture = true);
    ~OdbcSandbox();
    OdbcSandbox(const OdbcSandbox&) = delete;
    OdbcSandbox& operator=(const OdbcSandbox&) = delete;

    const std::string& folder() const { return folder_; }
    const std::string& project_path() const { return project_path_; }
    const std::string& reference_path() const { return reference_path_; }
    // "ODBC;DSN=featplot_project"
    std::string project_connect() const;
    // The same with a busy timeout of its own (the driver's Timeout, in milliseconds), for a
    // test whose writes meet a lock and should be refused without the data source's wait.
    std::string project_connect(int busy_timeout_ms) const;

    // Adds a further data source on a fresh project database (schema, fixture when asked) and
    // answers the database file's path.
    std::string add_project_source(const std::string& dsn, bool with_fixture);

    // Runs statements on a database file with the sqlite3 program, outside ODBC. Rows come
    // back one per line, columns separated by '|', NULL as "<NULL>". A failure of the program
    // fails the current test.
    static std::string query(const std::string& database_path, const std::string& sql);
    // A text value for such statements that holds exactly the bytes given, whether they are
    // UTF-8 or not: CAST(X'...' AS TEXT).
    static std::string text_value(const std::string& bytes);
    std::string project_query(const std::string& sql) const { return query(project_path_, sql); }
    std::string reference_query(const std::string& sql) const {
        return query(reference_path_, sql);
    }

private:
    void build_database(const std::string& path, const std::vector<std::string>& scripts);
    void write_ini_files();

    std::string folder_;
    std::string project_path_;
    std::string reference_path_;
    std::vector<std::pair<std::string, std::string>> sources_;  // name, database path
};

// Holds the write lock of a database file for as long as it lives, as another program that
// writes to the project does (a second connection, the sqlite3 program, inside BEGIN
// IMMEDIATE): reads go on, every write through the driver waits out the data source's busy
// timeout and is refused ("database is locked"). A lock that cannot be taken fails the test.
class WriteLock {
public:
    explicit WriteLock(const std::string& database_path);
    ~WriteLock();  // releases it
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return held_; }
    // Ends the transaction, writing nothing, and waits for the program to end.
    void release();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    bool held_ = false;
};

// How a project database refuses writes while reads go on.
enum class Refusal {
    locked,    // another program holds its write lock (WriteLock)
    read_only  // its file may not be written: mode 0444 for a user, the immutable flag for root
};

inline void PrintTo(Refusal how, std::ostream* out) {
    *out << (how == Refusal::locked ? "locked" : "read-only file");
}

// Makes the sandbox's project database refuse writes, as `how` says, from construction until
// end() or the end of the scope. A connection opened meanwhile on a read-only file stays
// read-only after the end.
class RefusedWrites {
public:
    RefusedWrites(const OdbcSandbox& sandbox, Refusal how);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    // Empty when writes are refused; otherwise why they cannot be made to be here, for the
    // test to skip with.
    const std::string& why_not() const { return why_not_; }
    // The driver's diagnostic message for a write refused this way.
    std::string reason() const;
    void end();

private:
    Refusal how_;
    std::string path_;
    std::unique_ptr<WriteLock> lock_;
    std::unique_ptr<suite_test::InodeFlag> immutable_;
    bool mode_changed_ = false;
    mode_t mode_ = 0;
    std::string why_not_;
};

}  // namespace featplot_testing
