// CDatabase: one connection to an ODBC data source through the driver manager.
//
// A connect string that names no data source (no DSN, DRIVER or FILEDSN attribute) is
// completed by asking the user to pick a data source, as the data-source dialog of a
// prompting driver manager would. unixODBC never prompts, so the question goes to the hook
// set with SetDataSourcePrompt; without a hook every such question counts as cancelled.
// A connect string means the same in every locale: its keys match without case by the rules
// of ASCII (ascii_case.h), and the driver manager reads it under the "C" locale of the calling
// thread, which is put back at once.
// Nothing here throws: every failure is an answer of FALSE.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/types.h"

// Asked with the names of the data sources the driver manager knows; answers the name
// picked, or nothing when the user cancels.
using DataSourcePrompt =
    std::function<std::optional<std::string>(const std::vector<std::string>& data_sources)>;

// Frees the ODBC environment that the connections of this code share, once none of them is
// open any more (a library holding this code calls it when it unloads, so that loading and
// unloading it again and again leaves nothing behind); the next open allocates a new one.
void ReleaseOdbcEnvironment();

// Replaces the data-source prompt of this process; an empty function cancels every prompt.
void SetDataSourcePrompt(DataSourcePrompt prompt);

class CDatabase {
public:
    enum DbOpenOptions : DWORD {
        openExclusive = 0x0001,  // accepted, has no effect
        openReadOnly = 0x0002,
        useCursorLib = 0x0004,    // accepted, has no effect
        noOdbcDialog = 0x0008,    // a connect string without a data source fails at once
        forceOdbcDialog = 0x0010  // ask for a data source even when one is named
    };

    CDatabase() = default;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;
    virtual ~CDatabase();

    // Opens the data source named dsn (when not null or empty) with the attributes of connect.
    BOOL Open(LPCTSTR dsn, BOOL exclusive = FALSE, BOOL read_only = FALSE,
              LPCTSTR connect = "ODBC;", BOOL use_cursor_lib = TRUE);
    // Opens the connection that connect describes ("ODBC;" in front is optional). On success
    // GetConnect holds "ODBC;" and the complete connect string that the driver reported; on
    // failure or a cancelled prompt the answer is FALSE and GetConnect holds connect as given.
    BOOL OpenEx(LPCTSTR connect, DWORD options = 0);
    void Close();
    BOOL IsOpen() const { return connection_ != nullptr; }

    const CString& GetConnect() const { return m_strConnect; }
    // Why the last OpenEx failed: the driver's diagnostic messages, one a line, or a reason of
    // this layer's own where the driver gave none (no data source chosen). Empty after an
    // open that succeeded.
    const CString& GetErrorText() const { return error_text_; }
    // The name of the database the connection reaches (the driver's database name, or the
    // data-source name when the driver reports none); empty when not open.
    CString GetDatabaseName() const;
    BOOL CanUpdate() const { return IsOpen() && !read_only_; }

    // Runs one statement that returns no rows; FALSE on any failure.
    BOOL ExecuteSQL(LPCTSTR sql);

    // The ODBC connection handle (SQLHDBC); null when not open.
    void* GetConnectionHandle() const { return connection_; }

    // A statement handle (SQLHSTMT) kept with the connection for reads, so that every open of
    // a record set does not allocate and free one; freed before the connection closes. Its
    // user leaves it closed, unbound and without parameters. Null when not open.
    void* ReusableStatementHandle();

    // A statement handle (SQLHSTMT) for a user that prepares it once and runs it many times,
    // freed by ReleaseStatementHandle or, at the latest, before the connection closes. Null
    // when not open.
    void* KeepStatementHandle();
    void ReleaseStatementHandle(void* statement);
    // A number of its own for each open of a connection (0 while not open): a user that keeps
    // a statement tells by it whether the statement still belongs to the connection.
    uint64_t ConnectionSerial() const { return serial_; }

private:
    void* connection_ = nullptr;
    void* reusable_statement_ = nullptr;
    std::vector<void*> kept_statements_;
    uint64_t serial_ = 0;
    bool read_only_ = false;
    CString m_strConnect;
    CString error_text_;
};
