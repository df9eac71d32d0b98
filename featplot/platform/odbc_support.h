// Shared helpers of the ODBC-backed classes (not part of their interface).
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace featplot_platform {

// The process's ODBC environment, allocated at first use (ODBC 3 behaviour); null when the
// driver manager cannot give one.
SQLHENV environment();

inline bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The diagnostic records of a handle as "STATE: message" lines, for test failure output.
std::string diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle);

}  // namespace featplot_platform
