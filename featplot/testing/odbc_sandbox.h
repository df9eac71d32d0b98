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

#include <string>
#include <vector>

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

}  // namespace featplot_testing
