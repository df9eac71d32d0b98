/*
 * Builds the demo's scratch project in a private temporary folder: two SQLite databases made by
 * running schema scripts through sqlite3_exec, the ODBC driver and data-source files, and this
 * process's ODBCINI and ODBCSYSINI pointed at them. create() chains its steps with && so the first
 * failure stops the rest, then removes the folder. remove() deletes whatever folder_ names and
 * clears it, so calling it twice is harmless.
 */
#include "sample_project.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace demo {

namespace {

// The whole text of a schema file; false when it cannot be read.
bool read_schema(const char* name, std::string* text, std::string* error) {
    const std::string path = std::string(FEATPLOT_SCHEMA_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // A file that cannot be opened leaves failbit set on in, so a missing schema file is caught
    // here.
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    *text = content.str();
    return true;
}

// Builds a new database file from the schema files, run in order.
bool build_database(const std::string& path, const std::vector<const char*>& scripts,
                    std::string* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        *error = "cannot create " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // sqlite3_close does nothing for a null handle, and otherwise frees the handle that a
        // failed open can still return.
        sqlite3_close(db);
        return false;
    }
    // A failing script stops the loop, but earlier scripts stay applied in the file; create() then
    // deletes the whole folder.
    bool built = true;
    for (const char* script : scripts) {
        std::string sql;
        if (!read_schema(script, &sql, error)) {
            built = false;
            break;
        }
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            *error = std::string(script) + " failed on " + path + ": " +
                     (message ? message : "unknown error");
            // sqlite3_free accepts null, so this is fine when sqlite3_exec left no message.
            sqlite3_free(message);
            built = false;
            break;
        }
    }
    sqlite3_close(db);
    return built;
}

bool write_file(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // close() flushes the buffer, so a write error shows on out only after it; checking before
    // close could miss it.
    out.close();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool SampleProject::create(std::string* error) {
    // Clears any earlier folder first, so a second create() leaves nothing of the first behind.
    remove();
    error->clear();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/featplot-demo-XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, zero-terminated
    // buffer of its own.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        *error = "cannot make a scratch folder from " + pattern + ": " + std::strerror(errno);
        return false;
    }
    folder_ = name.data();

    const std::string project = folder_ + "/project.db";
    const std::string reference = folder_ + "/reference.db";
    // The project database is opened by its data source; the reference tables only through
    // "tamsel", the name the library uses for them. Neither file is created by the driver.
    const std::string sources = "[featplot_project]\nDriver=SQLite3\nDatabase=" + project +
                                "\nNoCreat=1\nTimeout=2000\n\n"
                                "[tamsel]\nDriver=SQLite3\nDatabase=" +
                                reference + "\nNoCreat=1\nTimeout=2000\n";
    const std::string drivers = std::string("[SQLite3]\nDescription=SQLite 3 ODBC driver\n") +
                                "Driver=" FEATPLOT_SQLITE3_ODBC_DRIVER "\n" +
                                "Setup=" FEATPLOT_SQLITE3_ODBC_DRIVER "\nDontDLClose=1\n";
    // The chain stops at the first false. mkdir is the only step that does not set *error.
    const bool made =
        build_database(project, {"project.sql", "project_fixture.sql"}, error) &&
        build_database(reference, {"reference.sql", "reference_fixture.sql"}, error) &&
        mkdir((folder_ + "/sys").c_str(), 0700) == 0 &&
        write_file(folder_ + "/sys/odbcinst.ini", drivers, error) &&
        write_file(folder_ + "/sys/odbc.ini", "", error) &&
        write_file(folder_ + "/odbc.ini", sources, error);
    if (!made) {
        // An empty error can only come from mkdir, and errno still holds its cause because nothing
        // runs after it.
        if (error->empty()) *error = "cannot make " + folder_ + "/sys: " + std::strerror(errno);
        remove();
        return false;
    }
    // Set only once every file exists, so a failed create() leaves the environment untouched.
    setenv("ODBCSYSINI", (folder_ + "/sys").c_str(), 1);
    setenv("ODBCINI", (folder_ + "/odbc.ini").c_str(), 1);
    return true;
}

void SampleProject::remove() {
    // No folder was made or it was already removed.
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
}

}  // namespace demo
