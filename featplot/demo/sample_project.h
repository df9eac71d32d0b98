// The demo's sample project: a private scratch folder that holds a project database and a
// reference database, built from featplot's schema and its small fixture, and a driver-manager
// set-up of this process's own that names them.
//
//     demo::SampleProject project;
//     if (!project.create(&error)) ...          // the folder, the databases, the set-up files
//     ... load libfeatplot, store demo::SampleProject::kConnect ...
//     project.remove();                         // the folder and everything in it
//
// The folder is made with mkdtemp under $TMPDIR (else /tmp), so only its owner can enter it:
//   project.db, reference.db   SQLite databases (schema/project.sql and project_fixture.sql,
//                              schema/reference.sql and reference_fixture.sql)
//   odbc.ini                   data sources "featplot_project" and "tamsel" on the two files
//   sys/odbcinst.ini           the SQLite ODBC driver
// create() points ODBCINI and ODBCSYSINI of this process at the two set-up files, so the
// driver manager, once loaded, reads them and nothing of the user's or the system's.
#pragma once

#include <string>

namespace demo {

class SampleProject {
public:
    // The connect string of the project database that the host stores in the library.
    static constexpr const char* kConnect = "ODBC;DSN=featplot_project";

    SampleProject() = default;
    ~SampleProject() { remove(); }
    SampleProject(const SampleProject&) = delete;
    SampleProject& operator=(const SampleProject&) = delete;

    // Makes the folder, the databases and the set-up files. On failure *error says what went
    // wrong, and what was made is removed again.
    bool create(std::string* error);
    // Removes the folder with everything in it; does nothing when there is none.
    void remove();

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace demo
