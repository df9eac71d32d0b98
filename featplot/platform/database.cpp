#include "platform/database.h"

#include <dlfcn.h>
#include <locale.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/odbc_support.h"

namespace featplot_platform {

namespace {

std::mutex g_environmentLock;
SQLHENV g_environment = SQL_NULL_HENV;

}  // namespace

SQLHENV environment() {
    std::lock_guard<std::mutex> guard(g_environmentLock);
    if (g_environment != SQL_NULL_HENV) return g_environment;
    // The SQLite driver loads the driver manager's installer library to read its data-source
    // settings and unloads it after each connect, dropping the settings the library had read
    // and cached. Held loaded here, it is loaded once and its cache lives with the process.
    static void* installer = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    (void)installer;
    // Likewise the driver manager itself: it keeps the drivers it has loaded, and what it
    // knows of them, in memory of its own that it never frees. Unloaded with a library that
    // holds this code, it would lose that memory at every unload and load it all anew.
    static void* manager = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&SQLAllocHandle), &info) == 0 || !info.dli_fname) {
            return static_cast<void*>(nullptr);
        }
        return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }();
    (void)manager;
    SQLHENV handle = SQL_NULL_HENV;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle))) {
        return SQL_NULL_HENV;
    }
    SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    g_environment = handle;
    return g_environment;
}

void release_environment() {
    std::lock_guard<std::mutex> guard(g_environmentLock);
    // The driver manager refuses while a connection is still allocated on it; it then stays.
    if (g_environment != SQL_NULL_HENV && succeeded(SQLFreeHandle(SQL_HANDLE_ENV, g_environment))) {
        g_environment = SQL_NULL_HENV;
    }
}

namespace {

// Calls f(state, message) for each diagnostic record of the handle, in order.
template <typename F>
void each_diagnostic(SQLSMALLINT handle_type, SQLHANDLE handle, F f) {
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRec(handle_type, handle, record, state, &native, message,
                                     sizeof message, &length);
        if (!succeeded(rc)) break;
        f(reinterpret_cast<const char*>(state), reinterpret_cast<const char*>(message));
    }
}

}  // namespace

std::string diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle) {
    std::string text;
    each_diagnostic(handle_type, handle, [&](const char* state, const char* message) {
        text += state;
        text += ": ";
        text += message;
        text += '\n';
    });
    return text;
}

std::string diagnostic_messages(SQLSMALLINT handle_type, SQLHANDLE handle) {
    std::string text;
    each_diagnostic(handle_type, handle, [&](const char*, const char* message) {
        if (*message == '\0') return;
        if (!text.empty()) text += '\n';
        text += message;
    });
    return text;
}

}  // namespace featplot_platform

using featplot_platform::environment;
using featplot_platform::equal_without_case;
using featplot_platform::starts_without_case;
using featplot_platform::Statement;
using featplot_platform::succeeded;

namespace {

DataSourcePrompt& prompt_hook() {
    static DataSourcePrompt hook;
    return hook;
}

std::string trim(const std::string& s) {
    size_t first = 0, end = s.size();
    while (first < end && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
    while (end > first && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(first, end - first);
}

// The connect string without a leading "ODBC;".
std::string strip_odbc_prefix(const std::string& connect) {
    if (starts_without_case(connect, "ODBC;")) {
        return connect.substr(5);
    }
    return connect;
}

// Whether the attribute list names where to connect: a DSN, DRIVER or FILEDSN attribute
// with a value.
bool names_data_source(const std::string& attributes) {
    size_t at = 0;
    while (at < attributes.size()) {
        size_t end = attributes.find(';', at);
        if (end == std::string::npos) end = attributes.size();
        std::string pair = attributes.substr(at, end - at);
        size_t eq = pair.find('=');
        if (eq != std::string::npos) {
            std::string key = trim(pair.substr(0, eq));
            std::string value = trim(pair.substr(eq + 1));
            if (!value.empty() &&
                (equal_without_case(key, "DSN") || equal_without_case(key, "DRIVER") ||
                 equal_without_case(key, "FILEDSN"))) {
                return true;
            }
        }
        at = end + 1;
    }
    return false;
}

// The attribute list without its DSN attribute.
std::string without_dsn(const std::string& attributes) {
    std::string rest;
    size_t at = 0;
    while (at < attributes.size()) {
        size_t end = attributes.find(';', at);
        if (end == std::string::npos) end = attributes.size();
        std::string pair = attributes.substr(at, end - at);
        size_t eq = pair.find('=');
        std::string key = trim(eq == std::string::npos ? pair : pair.substr(0, eq));
        if (!pair.empty() && !equal_without_case(key, "DSN")) {
            rest += pair;
            rest += ';';
        }
        at = end + 1;
    }
    return rest;
}

std::vector<std::string> known_data_sources() {
    std::vector<std::string> names;
    SQLHENV env = environment();
    if (env == SQL_NULL_HENV) return names;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
        SQLCHAR description[256] = {};
        SQLSMALLINT name_length = 0, description_length = 0;
        SQLRETURN rc = SQLDataSources(env, direction, name, sizeof name, &name_length, description,
                                      sizeof description, &description_length);
        if (!succeeded(rc)) break;
        names.emplace_back(reinterpret_cast<char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

// The "C" locale for the calling thread while the object lives; the thread's locale before
// is put back at its end. unixODBC compares the keys of a connect string, and those of the
// data-source and file data-source entries it reads for it, with strcasecmp in the caller's
// locale: in a Turkish locale "Driver=" (or a file data source's "Driver=" line) then names no
// driver, as 'i' and 'I' are no case pair there. The process's locale and other threads' stay.
class CLocaleForThisThread {
public:
    CLocaleForThisThread() {
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (c_locale != static_cast<locale_t>(0)) before_ = uselocale(c_locale);
    }
    ~CLocaleForThisThread() {
        if (before_ != static_cast<locale_t>(0)) uselocale(before_);
    }
    CLocaleForThisThread(const CLocaleForThisThread&) = delete;
    CLocaleForThisThread& operator=(const CLocaleForThisThread&) = delete;

private:
    locale_t before_ = static_cast<locale_t>(0);
};

// Asks the prompt hook for a data source; nothing when cancelled.
std::optional<std::string> ask_for_data_source() {
    const DataSourcePrompt& hook = prompt_hook();
    if (!hook) return std::nullopt;
    std::optional<std::string> pick = hook(known_data_sources());
    if (!pick) return std::nullopt;
    std::string name = trim(*pick);
    // A name that cannot stand in a connect string is no choice at all.
    if (name.empty() || name.find_first_of(";{}=") != std::string::npos) return std::nullopt;
    return name;
}

}  // namespace

void ReleaseOdbcEnvironment() {
    featplot_platform::release_environment();
}

void SetDataSourcePrompt(DataSourcePrompt prompt) {
    prompt_hook() = std::move(prompt);
}

CDatabase::~CDatabase() {
    Close();
}

BOOL CDatabase::Open(LPCTSTR dsn, BOOL /*exclusive*/, BOOL read_only, LPCTSTR connect,
                     BOOL /*use_cursor_lib*/) {
    std::string attributes = strip_odbc_prefix(connect ? connect : "");
    if (dsn && *dsn) attributes = "DSN=" + std::string(dsn) + ";" + without_dsn(attributes);
    return OpenEx(("ODBC;" + attributes).c_str(), read_only ? DWORD(openReadOnly) : DWORD(0));
}

BOOL CDatabase::OpenEx(LPCTSTR connect, DWORD options) {
    Close();
    error_text_.Empty();
    CString given(connect ? connect : "");
    m_strConnect = given;

    std::string attributes = strip_odbc_prefix(given.str());
    bool ask = (options & forceOdbcDialog) != 0 || !names_data_source(attributes);
    if (ask) {
        if (options & noOdbcDialog) {
            error_text_ = "The connect string names no data source.";
            return FALSE;
        }
        std::optional<std::string> pick = ask_for_data_source();
        if (!pick) {
            error_text_ = "No data source was chosen.";
            return FALSE;
        }
        attributes = "DSN=" + *pick + ";" + without_dsn(attributes);
    }

    SQLHENV env = environment();
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (env == SQL_NULL_HENV || !succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        error_text_ = "The ODBC driver manager gives no connection.";
        return FALSE;
    }
    if (options & openReadOnly) {
        SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    }
    std::vector<SQLCHAR> in(attributes.begin(), attributes.end());
    in.push_back(0);
    std::vector<SQLCHAR> out(2048, 0);
    SQLSMALLINT out_length = 0;
    SQLRETURN rc = SQL_ERROR;
    {
        const CLocaleForThisThread c_locale;
        rc = SQLDriverConnect(dbc, nullptr, in.data(), SQL_NTS, out.data(),
                              static_cast<SQLSMALLINT>(out.size()), &out_length,
                              SQL_DRIVER_NOPROMPT);
    }
    if (!succeeded(rc)) {
        error_text_ = CString(featplot_platform::diagnostic_messages(SQL_HANDLE_DBC, dbc));
        if (error_text_.IsEmpty()) error_text_ = "The data source cannot be reached.";
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return FALSE;
    }
    std::string completed;
    if (out_length >= static_cast<SQLSMALLINT>(out.size())) {
        // The driver's full string did not fit: keep the string the connection was made with.
        completed = attributes;
    } else {
        completed.assign(reinterpret_cast<char*>(out.data()), static_cast<size_t>(out_length));
    }
    if (completed.empty()) completed = attributes;
    connection_ = dbc;
    static std::atomic<uint64_t> last_serial{0};
    serial_ = ++last_serial;
    read_only_ = (options & openReadOnly) != 0;
    m_strConnect = CString(("ODBC;" + completed).c_str());
    return TRUE;
}

void* CDatabase::ReusableStatementHandle() {
    if (!connection_) return nullptr;
    if (!reusable_statement_) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        if (succeeded(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection_), &stmt))) {
            reusable_statement_ = stmt;
        }
    }
    return reusable_statement_;
}

void* CDatabase::KeepStatementHandle() {
    if (!connection_) return nullptr;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection_), &stmt))) {
        return nullptr;
    }
    kept_statements_.push_back(stmt);
    return stmt;
}

void CDatabase::ReleaseStatementHandle(void* statement) {
    auto at = std::find(kept_statements_.begin(), kept_statements_.end(), statement);
    if (at == kept_statements_.end()) return;
    kept_statements_.erase(at);
    SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(statement));
}

void CDatabase::Close() {
    if (!connection_) return;
    SQLHDBC dbc = static_cast<SQLHDBC>(connection_);
    for (void* stmt : kept_statements_) SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(stmt));
    kept_statements_.clear();
    serial_ = 0;
    if (reusable_statement_) {
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(reusable_statement_));
        reusable_statement_ = nullptr;
    }
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    connection_ = nullptr;
    read_only_ = false;
}

CString CDatabase::GetDatabaseName() const {
    if (!connection_) return CString();
    SQLHDBC dbc = static_cast<SQLHDBC>(connection_);
    for (SQLUSMALLINT item :
         {SQLUSMALLINT(SQL_DATABASE_NAME), SQLUSMALLINT(SQL_DATA_SOURCE_NAME)}) {
        char name[1024] = {};
        SQLSMALLINT length = 0;
        if (succeeded(SQLGetInfo(dbc, item, name, sizeof name, &length)) && name[0] != '\0') {
            return CString(name);
        }
    }
    return CString();
}

BOOL CDatabase::ExecuteSQL(LPCTSTR sql) {
    if (!connection_ || !sql) return FALSE;
    Statement statement(static_cast<SQLHDBC>(connection_));
    if (statement.handle() == SQL_NULL_HSTMT) return FALSE;
    std::string text(sql);
    SQLRETURN rc =
        SQLExecDirect(statement.handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    return succeeded(rc) || rc == SQL_NO_DATA;
}
