// Shared helpers of the ODBC-backed classes (not part of their interface).
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace featplot_platform {

// The process's ODBC environment, allocated at first use (ODBC 3 behaviour); null when the
// driver manager cannot give one.
SQLHENV environment();
// Frees the environment unless a connection still uses it; the next use allocates a new one.
void release_environment();

inline bool succeeded(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// A statement handle on a connection, freed when it goes out of scope.
class Statement {
public:
    explicit Statement(SQLHDBC connection) {
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_))) {
            handle_ = SQL_NULL_HSTMT;
        }
    }
    ~Statement() {
        if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when no handle could be allocated or the driver refuses the statement.
    bool prepare(std::string sql) {
        return handle_ != SQL_NULL_HSTMT &&
               succeeded(SQLPrepare(handle_, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
    }
    SQLHSTMT handle() const { return handle_; }

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// The diagnostic records of a handle as "STATE: message" lines, for test failure output.
std::string diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle);
// The messages of a handle's diagnostic records, one a line, with no line end after the last:
// the driver's own words for why a call failed, as a user is shown them. Empty when there is
// none.
std::string diagnostic_messages(SQLSMALLINT handle_type, SQLHANDLE handle);

}  // namespace featplot_platform
