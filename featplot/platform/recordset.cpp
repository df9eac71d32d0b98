/*
 * Keeps a table's rows in memory behind ODBC and copies the current row into the member variables
 * that a derived set's DoFieldExchange registers. Open fixes the bindings, builds or takes a
 * SELECT, and reads the whole result through the connection's reusable statement. When the set can
 * be keyed, it also reads each row's rowid. Moves walk the cached rows, skip deleted ones, and
 * read a keyed row again before loading it. Edit or AddNew must come before Update, which compares
 * the members with the snapshot those calls took and writes only the changed columns with UPDATE
 * or INSERT; Delete removes the current row by rowid.
 */
#include "platform/recordset.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/odbc_support.h"
#include "utf8_cut.h"

using featplot_platform::equal_without_case;
using featplot_platform::Statement;
using featplot_platform::succeeded;
using Kind = CFieldExchange::Kind;

namespace {
// Counts, across every set in the process, each row that live_row looks at while moving. It is
// only ever added to and read, so relaxed ordering is enough.
std::atomic<long> g_rows_examined{0};

// A bound text as it is exchanged, read or written: up to max_length bytes, cut between two
// characters where the text is UTF-8 (utf8_cut.h).
std::string exchanged_text(const std::string& text, int max_length) {
    return text.substr(0, console::utf8_cut(text, static_cast<size_t>(max_length)));
}
}  // namespace

// A running total since the process started; nothing in this file resets it.
long featplot_platform::rows_examined_by_moves() {
    return g_rows_examined.load(std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------
// Field exchange

void CFieldExchange::Field(Kind kind, LPCTSTR name, void* member, int max_length) {
    // Only an exchange of output columns records bindings. Their order is the column order:
    // binding i is filled from result column i by fetch, load_members and GetFieldValue.
    if (field_type_ != outputColumn) return;
    // A null name becomes empty. Names are later spliced as written into SELECT, UPDATE and INSERT
    // text.
    set_->bindings_.push_back({kind, name ? name : "", member, max_length});
}

// Each RFX_ helper records the member's address and kind. The member must outlive the set's use of
// the binding, since values are written through that address on every move.
void RFX_Long(CFieldExchange* pFX, LPCTSTR name, int32_t& value) {
    pFX->Field(Kind::Long, name, &value, 0);
}
void RFX_Int(CFieldExchange* pFX, LPCTSTR name, int& value) {
    pFX->Field(Kind::Int, name, &value, 0);
}
void RFX_Byte(CFieldExchange* pFX, LPCTSTR name, BYTE& value) {
    pFX->Field(Kind::Byte, name, &value, 0);
}
void RFX_Bool(CFieldExchange* pFX, LPCTSTR name, BOOL& value) {
    pFX->Field(Kind::Bool, name, &value, 0);
}
void RFX_Single(CFieldExchange* pFX, LPCTSTR name, float& value) {
    pFX->Field(Kind::Single, name, &value, 0);
}
void RFX_Double(CFieldExchange* pFX, LPCTSTR name, double& value) {
    pFX->Field(Kind::Double, name, &value, 0);
}
void RFX_Text(CFieldExchange* pFX, LPCTSTR name, CString& value, int max_length,
              int /*column_type*/, short /*scale*/) {
    // A non-positive max_length becomes 255, so RFX_Text(pFX, "title", m_title, 0) keeps up to 255
    // bytes. The column type and scale are not used.
    pFX->Field(Kind::Text, name, &value, max_length > 0 ? max_length : 255);
}
void RFX_Date(CFieldExchange* pFX, LPCTSTR name, CTime& value) {
    pFX->Field(Kind::Date, name, &value, 0);
}

// ---------------------------------------------------------------------------------------
// Statement text

namespace {

// '_' and '$' count as word characters, so a name such as FROM_DATE is not taken for the keyword
// FROM.
bool is_word_char(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$';
}

std::string trim(const std::string& s) {
    size_t first = 0, end = s.size();
    while (first < end && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
    while (end > first && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(first, end - first);
}

// Whether text at `at` holds the keyword (any case) as a whole word.
bool keyword_at(const std::string& text, size_t at, const char* keyword) {
    // Case-insensitive match, then a word-boundary check on both sides. "SELECTED" at 0 does not
    // match SELECT, because 'E' follows; "xFROM" fails because 'x' precedes.
    size_t n = std::strlen(keyword);
    if (at + n > text.size() ||
        !equal_without_case(std::string_view(text).substr(at, n), keyword)) {
        return false;
    }
    if (at > 0 && is_word_char(text[at - 1])) return false;
    return at + n == text.size() || !is_word_char(text[at + n]);
}

// Position just past a bracketed name or quoted text starting at `at`, or at + 1 otherwise.
size_t skip_quoted(const std::string& text, size_t at) {
    // The closer is the same character except for '[', which closes with ']'. An unclosed quote
    // runs to the end of the text. For 'it''s' the scan skips 'it' and then 's' as two quoted
    // pieces in a row, so a doubled quote needs no special case.
    char open = text[at];
    char close = open == '[' ? ']' : open;
    if (open != '[' && open != '\'' && open != '"' && open != '`') return at + 1;
    size_t end = text.find(close, at + 1);
    return end == std::string::npos ? text.size() : end + 1;
}

// Top-level position of a keyword (outside brackets, quotes and parentheses), or npos.
size_t find_top_level(const std::string& text, size_t from, const char* keyword) {
    // Parentheses raise the depth, so a FROM inside "(SELECT x FROM y)" is passed over. Quoted
    // parts are jumped whole, so a keyword inside a string never matches. A stray ')' makes the
    // depth negative, and no keyword matches after it.
    int depth = 0;
    for (size_t at = from; at < text.size();) {
        char ch = text[at];
        if (ch == '[' || ch == '\'' || ch == '"' || ch == '`') {
            at = skip_quoted(text, at);
            continue;
        }
        if (ch == '(') ++depth;
        if (ch == ')') --depth;
        if (depth == 0 && keyword_at(text, at, keyword)) return at;
        ++at;
    }
    return std::string::npos;
}

// For "SELECT <columns> FROM <one table> [WHERE ...] [ORDER BY ...]": the position of FROM
// and the table name as written. False for anything else (several tables, DISTINCT, groups).
bool single_table_select(const std::string& sql, size_t& from_at, std::string& table) {
    // SELECT is always six characters, so the column list is searched from offset 6 on.
    if (!keyword_at(sql, 0, "SELECT")) return false;
    size_t at = 6;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    // DISTINCT is only checked right after SELECT.
    if (keyword_at(sql, at, "DISTINCT")) return false;
    from_at = find_top_level(sql, at, "FROM");
    if (from_at == std::string::npos) return false;
    // Example: "SELECT a, b FROM t WHERE a > 1" gives from_at 12 and table "t", and returns true.
    at = from_at + 4;
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    size_t name_start = at;
    // A bracketed or quoted table name is kept with its quotes, as written.
    if (at < sql.size() && (sql[at] == '[' || sql[at] == '"' || sql[at] == '`')) {
        at = skip_quoted(sql, at);
    } else {
        while (at < sql.size() && is_word_char(sql[at])) ++at;
    }
    // No name after FROM (a parenthesised source or FROM at the end) means the statement is not a
    // plain single-table read.
    if (at == name_start) return false;
    table = sql.substr(name_start, at - name_start);
    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
    // Whatever follows the name must be the end, WHERE or ORDER. "FROM t, u", "FROM t JOIN u" and
    // "FROM t GROUP BY x" all fail here.
    return at == sql.size() || keyword_at(sql, at, "WHERE") || keyword_at(sql, at, "ORDER");
}

// The shortest decimal text that reads back as the same float.
std::string float_text(float value) {
    char buffer[64];
    // std::to_chars without a format writes the shortest text that reads back exactly, and 64
    // bytes is more than any float or double needs.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string double_text(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Compares bit patterns, not values. Two NaNs with the same bits count as the same, and 0.0 and
// -0.0 count as different, so changing the sign of a zero is written.
bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Record set

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // The walk includes the class itself and stops at a null base.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base) return true;
    }
    return false;
}

const CRuntimeClass CRecordset::classCRecordset = {"CRecordset", nullptr};

CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database) {}

// Close comes first: it gives back the keyed statements through m_pDatabase, which must still
// exist, before an owned database is deleted.
CRecordset::~CRecordset() {
    Close();
    if (owns_database_) {
        delete m_pDatabase;
        m_pDatabase = nullptr;
    }
}

// Only used when the set created its own database in Open.
CString CRecordset::GetDefaultConnect() {
    return CString("ODBC;");
}
CString CRecordset::GetDefaultSQL() {
    return CString();
}
void CRecordset::DoFieldExchange(CFieldExchange* /*pFX*/) {}

void CRecordset::describe_fields() {
    // Bindings are rebuilt on every open, from whatever DoFieldExchange registers at that moment.
    bindings_.clear();
    CFieldExchange fx(this);
    DoFieldExchange(&fx);
}

BOOL CRecordset::Open(UINT open_type, LPCTSTR sql, DWORD options) {
    Close();
    error_text_.Empty();
    // Only dynaset and dynamic sets are candidates for a keyed, updatable read; snapshots and the
    // rest are always read-only.
    UINT type = open_type == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : open_type;
    bool dynaset_type = type == dynaset || type == dynamic;

    // A set without a database creates one and owns it until destruction.
    if (!m_pDatabase) {
        m_pDatabase = new CDatabase;
        owns_database_ = true;
    }
    if (!m_pDatabase->IsOpen()) {
        // A database handed in by the caller is never opened by the set; the caller must open it
        // first.
        if (!owns_database_) {
            error_text_ = "The set's database is not open.";
            return FALSE;
        }
        if (!m_pDatabase->OpenEx(GetDefaultConnect(), 0)) {
            error_text_ = m_pDatabase->GetErrorText();
            return FALSE;
        }
    }

    // The statement is settled before the fields are bound: a default statement may choose
    // which columns the set binds.
    std::string statement = trim(sql ? std::string(sql) : GetDefaultSQL().str());
    describe_fields();
    if (statement.empty()) {
        error_text_ = "The set has no statement.";
        return FALSE;
    }
    // Text that starts with SELECT, or with '{' as an ODBC call escape does, runs as given.
    // Anything else is a table name. With bindings x and y, filter "x > 0" and sort "y", the table
    // "plots" becomes "SELECT x, y FROM plots WHERE x > 0 ORDER BY y". m_strFilter and m_strSort
    // apply only to this built form.
    if (!keyword_at(statement, 0, "SELECT") && statement[0] != '{') {
        std::string columns;
        for (const Binding& b : bindings_) {
            if (!columns.empty()) columns += ", ";
            columns += b.name;
        }
        statement =
            "SELECT " + (columns.empty() ? std::string("*") : columns) + " FROM " + statement;
        if (!m_strFilter.IsEmpty()) statement += " WHERE " + m_strFilter.str();
        if (!m_strSort.IsEmpty()) statement += " ORDER BY " + m_strSort.str();
    }
    // m_strSQL holds the statement as the caller would write it, without the appended rowid.
    m_strSQL = CString(statement);

    size_t from_at = 0;
    std::string table;
    // All four conditions must hold. Without them the set is read-only, and its moves show rows as
    // read at open.
    bool keyed = dynaset_type && !(options & readOnly) && m_pDatabase->CanUpdate() &&
                 single_table_select(statement, from_at, table);
    std::string reason;
    if (keyed) {
        select_list_ = trim(statement.substr(0, from_at));
        // rowid goes after the caller's columns, so it is the last result column. If this read
        // fails, the plain statement below runs instead and the set stays read-only.
        keyed = run_query(select_list_ + ", rowid " + statement.substr(from_at), true, reason);
    }
    if (!keyed && !run_query(statement, false, reason)) {
        error_text_ = reason.empty() ? "The rows cannot be read." : CString(reason);
        return FALSE;
    }

    // With no rows, bof and eof are both true and the members are cleared. Otherwise row 0, just
    // read, is loaded without the refresh a move would do.
    open_ = true;
    updatable_ = keyed;
    table_ = keyed ? table : std::string();
    records_seen_ = 0;
    edit_mode_ = noMode;
    dirty_.assign(bindings_.size(), false);
    current_ = -1;
    bof_ = eof_ = false;
    if (rows_.empty()) {
        bof_ = eof_ = true;
        current_ = 0;
        clear_members();
    } else {
        current_ = 0;
        after_move();
    }
    return TRUE;
}

bool CRecordset::run_query(const std::string& sql, bool with_row_id, std::string& reason) {
    // Rows go to the spare pool rather than being freed, so the next read can reuse their cells.
    recycle_rows();
    row_ids_.clear();
    deleted_.clear();
    first_live_ = 0;
    forget_columns();
    // On failure everything read so far is dropped, so a failed open leaves no rows and no column
    // count.
    if (!fetch(sql, m_strParams, with_row_id, rows_, row_ids_, &column_count_, &reason)) {
        rows_.clear();
        row_ids_.clear();
        forget_columns();
        return false;
    }
    // Remembered so that column_names can prepare the same text later.
    names_sql_ = sql;
    deleted_.assign(rows_.size(), false);
    first_live_ = 0;
    return true;
}

namespace {

// Rows fetched per driver call when every column of a result fits a bound buffer.
constexpr SQLULEN kBlockRows = 64;
// Bytes a bound text cell holds, terminator included; a longer value is read row by row.
constexpr SQLLEN kTextWidth = 512;

// Leaves the connection's reusable statement as its next user expects it: closed, unbound,
// without parameters and fetching one row at a time.
class StatementUse {
public:
    explicit StatementUse(SQLHSTMT stmt) : stmt_(stmt) {}
    // Closes the cursor before unbinding and resetting parameters. This runs on every return path
    // out of fetch and column_names.
    ~StatementUse() {
        SQLFreeStmt(stmt_, SQL_CLOSE);
        single_rows();
        SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    // Back to binding nothing and fetching single rows.
    void single_rows() {
        SQLFreeStmt(stmt_, SQL_UNBIND);
        // The rows-fetched pointer aims at a local of fetch_blocks; clearing it keeps a later
        // fetch from writing through it once that local is gone.
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    }

private:
    SQLHSTMT stmt_;
};

}  // namespace

// One bound result column of a block read: values and indicators of kBlockRows rows.
struct CRecordset::BlockColumn {
    // Only the vector that matches type is used. A text column's buffer is kBlockRows cells of
    // kTextWidth bytes each: 64 × 512 = 32768 bytes.
    ValueType type = ValueType::Text;
    std::vector<SQLBIGINT> integers;
    std::vector<double> reals;
    std::vector<char> text;
    std::vector<SQLLEN> indicators;
};

// The row read and the row delete of a keyed set, each prepared once with the row id bound to
// `key`. The read's columns are bound to one-row buffers. A statement that cannot be prepared
// or bound is left out (null), and its work falls back to a statement of its own each time.
struct CRecordset::KeyedStatements {
    // When this differs from the database's current serial, the handles below belong to a
    // connection that is gone and must not be used.
    uint64_t serial = 0;  // of the connection the statements belong to
    SQLHSTMT read = SQL_NULL_HSTMT;
    SQLHSTMT remove = SQL_NULL_HSTMT;
    // Set once preparation has been tried, so a statement the driver refused is not prepared again
    // on every move.
    bool read_tried = false;
    bool remove_tried = false;
    // key and key_indicator are bound by address. The struct lives behind a unique_ptr, so their
    // address stays fixed while the statements exist. The indicator stays 0, so the key is never
    // sent as null.
    SQLBIGINT key = 0;
    SQLLEN key_indicator = 0;
    std::vector<BlockColumn> columns;

    // A statement of `sql` kept with the connection, with `key` bound to its one marker; null
    // when the driver refuses any of it.
    SQLHSTMT prepare(CDatabase& database, std::string sql) {
        // On any failure the handle goes back to the database, so a refused statement is never
        // kept.
        SQLHSTMT stmt = static_cast<SQLHSTMT>(database.KeepStatementHandle());
        if (stmt == SQL_NULL_HSTMT) return SQL_NULL_HSTMT;
        if (!succeeded(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)) ||
            !succeeded(SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                        &key, 0, &key_indicator))) {
            database.ReleaseStatementHandle(stmt);
            return SQL_NULL_HSTMT;
        }
        return stmt;
    }
};

// The keyed statements for the set's connection as it now stands: those of an earlier
// connection went with it. Null while the connection is closed.
CRecordset::KeyedStatements* CRecordset::keyed_statements() {
    if (!m_pDatabase || !m_pDatabase->IsOpen()) return nullptr;
    // A new connection gets a fresh, untried struct. The old handles are dropped without release,
    // because they went with their connection.
    if (!keyed_ || keyed_->serial != m_pDatabase->ConnectionSerial()) {
        keyed_ = std::make_unique<KeyedStatements>();
        keyed_->serial = m_pDatabase->ConnectionSerial();
    }
    return keyed_.get();
}

void CRecordset::release_keyed_statements() {
    // Handles go back to the database only while their own connection is still open; otherwise
    // only the struct is dropped.
    if (keyed_ && m_pDatabase && m_pDatabase->IsOpen() &&
        keyed_->serial == m_pDatabase->ConnectionSerial()) {
        for (SQLHSTMT stmt : {keyed_->read, keyed_->remove}) {
            if (stmt != SQL_NULL_HSTMT) m_pDatabase->ReleaseStatementHandle(stmt);
        }
    }
    keyed_.reset();
}

// How column c of a result is read: its member's kind, or text for the columns after the
// bound ones.
CRecordset::ValueType CRecordset::value_type(size_t c) const {
    // With three bindings and a five-column SELECT *, columns 3 and 4 are read as text and reached
    // only through GetFieldValue.
    if (c >= bindings_.size()) return ValueType::Text;
    switch (bindings_[c].kind) {
    case Kind::Long:
    case Kind::Int:
    case Kind::Byte:
    case Kind::Bool:
        return ValueType::Integer;
    case Kind::Single:
    case Kind::Double:
        return ValueType::Real;
    case Kind::Text:
    // Dates travel as text and are parsed by CTime::FromText when members are loaded.
    case Kind::Date:
        break;
    }
    return ValueType::Text;
}

void CRecordset::recycle_rows() {
    for (Row& row : rows_) {
        // At most kSpareRows rows are kept; the rest are freed by the clear below.
        if (spare_rows_.size() >= kSpareRows) break;
        spare_rows_.push_back(std::move(row));
    }
    rows_.clear();
}

// A row of `columns` empty cells, made from a spare one when there is one.
CRecordset::Row CRecordset::take_row(size_t columns) {
    // A recycled row may have a different width, so it is resized and every cell reset to null and
    // zero. A null cell then reads as 0 or empty wherever it is loaded.
    if (spare_rows_.empty()) return Row(columns);
    Row row = std::move(spare_rows_.back());
    spare_rows_.pop_back();
    row.resize(columns);
    for (Cell& cell : row) {
        cell.null = true;
        cell.integer = 0;
        cell.real = 0;
        cell.text.clear();
    }
    return row;
}

CRecordset::BlockRead CRecordset::fetch_blocks(void* statement, size_t visible, bool with_row_id,
                                               std::vector<Row>& rows,
                                               std::vector<int64_t>& row_ids) {
    SQLHSTMT stmt = static_cast<SQLHSTMT>(statement);
    // With a row id, the extra result column sits at index visible, after the caller's columns.
    const size_t columns = visible + (with_row_id ? 1 : 0);
    // The buffers are kept from one open to the next; they are written by the driver before
    // they are read, so they are sized but never cleared.
    std::vector<BlockColumn>& block = block_columns_;
    // The buffers only grow, so a set reopened on a narrower result reuses its larger buffers.
    if (block.size() < columns) block.resize(columns);
    for (size_t c = 0; c < columns; ++c) {
        BlockColumn& col = block[c];
        // The row-id column is always bound as an integer, whatever binding index it would
        // otherwise map to.
        col.type = c == visible ? ValueType::Integer : value_type(c);  // or the row id
        col.indicators.resize(kBlockRows);
        const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(c + 1);
        SQLRETURN rc = SQL_ERROR;
        switch (col.type) {
        case ValueType::Integer:
            col.integers.resize(kBlockRows);
            rc = SQLBindCol(stmt, number, SQL_C_SBIGINT, col.integers.data(), 0,
                            col.indicators.data());
            break;
        case ValueType::Real:
            col.reals.resize(kBlockRows);
            rc = SQLBindCol(stmt, number, SQL_C_DOUBLE, col.reals.data(), 0, col.indicators.data());
            break;
        case ValueType::Text:
            col.text.resize(kBlockRows * static_cast<size_t>(kTextWidth));
            rc = SQLBindCol(stmt, number, SQL_C_CHAR, col.text.data(), kTextWidth,
                            col.indicators.data());
            break;
        }
        // Even success with info counts as a refusal here and sends the whole read to the
        // row-by-row path.
        if (rc != SQL_SUCCESS) return BlockRead::RowByRow;
    }
    SQLULEN fetched = 0;
    Cell id;
    if (SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlockRows),
                       0) != SQL_SUCCESS ||
        SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0) != SQL_SUCCESS) {
        return BlockRead::RowByRow;
    }
    for (;;) {
        // Reset before each fetch, so a driver that leaves it untouched yields no rows rather than
        // stale ones.
        fetched = 0;
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) return BlockRead::Done;
        // Anything but a plain success (a value cut short, a conversion the driver could not
        // make) is left to the row-by-row read, which handles each value on its own.
        if (rc != SQL_SUCCESS || fetched > kBlockRows) return BlockRead::RowByRow;
        for (SQLULEN r = 0; r < fetched; ++r) {
            // The row holds only the visible columns; the row id goes to the separate Cell id and
            // then into row_ids.
            Row row = take_row(visible);
            for (size_t c = 0; c < columns; ++c) {
                const BlockColumn& col = block[c];
                const SQLLEN indicator = col.indicators[r];
                Cell& cell = c == visible ? id : row[c];
                cell.null = indicator == SQL_NULL_DATA;
                if (!cell.null) {
                    switch (col.type) {
                    case ValueType::Integer:
                        cell.integer = static_cast<int64_t>(col.integers[r]);
                        break;
                    case ValueType::Real:
                        cell.real = col.reals[r];
                        break;
                    case ValueType::Text: {
                        // An indicator of kTextWidth or more means the value was cut: 511 bytes
                        // fit beside the terminator, 512 do not. A negative length such as
                        // SQL_NO_TOTAL is refused too. Rows already appended are dropped by the
                        // caller before the rerun.
                        if (indicator < 0 || indicator >= kTextWidth) return BlockRead::RowByRow;
                        const char* text = col.text.data() + r * static_cast<size_t>(kTextWidth);
                        // strnlen stops at the first zero byte, so text up to an embedded NUL is
                        // kept.
                        cell.text.assign(text, strnlen(text, static_cast<size_t>(kTextWidth)));
                        break;
                    }
                    }
                }
                if (c == visible) {
                    // A row without an id cannot be read again or written, so the whole read fails
                    // rather than falling back.
                    if (cell.null) return BlockRead::Failed;
                    row_ids.push_back(cell.integer);
                }
            }
            rows.push_back(std::move(row));
        }
    }
}

bool CRecordset::fetch(const std::string& sql, const std::vector<CString>& parameters,
                       bool with_row_id, std::vector<Row>& rows, std::vector<int64_t>& row_ids,
                       size_t* column_count, std::string* reason) {
    // Reads go through the connection's one reusable statement: a statement is allocated
    // once per connection, not once per open.
    SQLHSTMT stmt = static_cast<SQLHSTMT>(m_pDatabase->ReusableStatementHandle());
    // Fails without a reason, so the caller shows its own message.
    if (stmt == SQL_NULL_HSTMT) return false;
    StatementUse use(stmt);
    std::string text = sql;
    std::vector<std::string> params;
    // All parameter strings are built before any is bound, so the vector never reallocates after
    // their data pointers are handed to the driver. The same goes for lengths, which is sized up
    // front. A column size of at least 1 lets an empty string bind.
    for (const CString& p : parameters) params.push_back(p.str());
    std::vector<SQLLEN> lengths(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        lengths[i] = static_cast<SQLLEN>(params[i].size());
        SQLRETURN rc = SQLBindParameter(
            stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
            std::max<SQLULEN>(params[i].size(), 1), 0, params[i].data(), lengths[i], &lengths[i]);
        if (!succeeded(rc)) return false;
    }
    // Parameters are bound before the statement runs; SQLExecDirect prepares and runs it in
    // one call, also when it runs again to be read row by row.
    auto execute = [&] {
        if (succeeded(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
            return true;
        }
        // Diagnostics are gathered only when the statement is refused at execution. Other failures
        // in fetch leave reason as it was.
        if (reason) *reason = featplot_platform::diagnostic_messages(SQL_HANDLE_STMT, stmt);
        return false;
    };
    if (!execute()) return false;

    SQLSMALLINT result_columns = 0;
    if (!succeeded(SQLNumResultCols(stmt, &result_columns))) return false;
    // With a row id, the last result column is not counted as visible. A result of zero columns
    // cannot hold one.
    size_t visible = static_cast<size_t>(result_columns);
    if (with_row_id) {
        if (visible == 0) return false;
        --visible;
    }
    // Example: a SELECT of two columns for three bindings fails here, before load_members could
    // index past the row.
    if (visible < bindings_.size()) return false;
    if (column_count) *column_count = visible;

    // Bound columns fetched in blocks of rows; a result that does not fit them is run again
    // and read row by row, value by value.
    const size_t rows_before = rows.size();
    const size_t ids_before = row_ids.size();
    switch (fetch_blocks(stmt, visible, with_row_id, rows, row_ids)) {
    case BlockRead::Done:
        return true;
    case BlockRead::Failed:
        return false;
    case BlockRead::RowByRow:
        break;
    }
    // Rows and ids appended by the partial block read are dropped. The cursor is closed and the
    // columns unbound, and the statement then runs again. Bound parameters stay in place for the
    // second run.
    rows.resize(rows_before);
    row_ids.resize(ids_before);
    SQLFreeStmt(stmt, SQL_CLOSE);
    use.single_rows();
    if (!execute()) return false;

    // A failed SQLGetData counts as null, so one unreadable value does not fail the whole read.
    auto get_integer = [&](SQLUSMALLINT column, Cell& cell) {
        SQLBIGINT value = 0;
        SQLLEN indicator = 0;
        SQLRETURN r = SQLGetData(stmt, column, SQL_C_SBIGINT, &value, 0, &indicator);
        cell.null = !succeeded(r) || indicator == SQL_NULL_DATA;
        cell.integer = cell.null ? 0 : static_cast<int64_t>(value);
    };
    auto get_real = [&](SQLUSMALLINT column, Cell& cell) {
        double value = 0;
        SQLLEN indicator = 0;
        SQLRETURN r = SQLGetData(stmt, column, SQL_C_DOUBLE, &value, 0, &indicator);
        cell.null = !succeeded(r) || indicator == SQL_NULL_DATA;
        cell.real = cell.null ? 0 : value;
    };
    // Reads in 1023-character pieces. A 2500-byte value arrives as 1023 + 1023 + 454, with the
    // last call returning SQL_SUCCESS. A piece that does not fill the buffer, such as one cut at
    // an embedded zero byte, also ends the value.
    auto get_text = [&](SQLUSMALLINT column, Cell& cell) {
        cell.text.clear();
        cell.null = true;
        for (;;) {
            char buffer[1024];
            SQLLEN indicator = 0;
            SQLRETURN r = SQLGetData(stmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
            if (r == SQL_NO_DATA || !succeeded(r)) break;
            if (indicator == SQL_NULL_DATA) break;
            cell.null = false;
            size_t piece = std::strlen(buffer);
            cell.text.append(buffer, piece);
            if (r == SQL_SUCCESS) break;
            // With info: more to come when the piece filled the buffer.
            if (piece + 1 < sizeof buffer) break;
        }
    };

    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) break;
        if (!succeeded(rc)) return false;
        Row row(visible);
        for (size_t c = 0; c < visible; ++c) {
            SQLUSMALLINT column = static_cast<SQLUSMALLINT>(c + 1);
            switch (value_type(c)) {
            case ValueType::Integer:
                get_integer(column, row[c]);
                break;
            case ValueType::Real:
                get_real(column, row[c]);
                break;
            case ValueType::Text:
                get_text(column, row[c]);
                break;
            }
        }
        rows.push_back(std::move(row));
        if (with_row_id) {
            Cell id;
            get_integer(static_cast<SQLUSMALLINT>(visible + 1), id);
            // A null row id fails the read, as in the block path.
            if (id.null) return false;
            row_ids.push_back(id.integer);
        }
    }
    return true;
}

// Reads the row with the id again through the prepared row read: Unread when there is none
// or a value does not fit its buffer (the caller then reads the row with a statement of its
// own), and the row untouched unless Found.
CRecordset::KeyedRead CRecordset::read_keyed(int64_t row_id, Row& row) {
    KeyedStatements* keyed = keyed_statements();
    if (!keyed) return KeyedRead::Unread;
    KeyedStatements& k = *keyed;
    // Prepared on first use per connection. It selects the open's column list by rowid, so its
    // result lines up with the cached row's columns.
    if (!k.read_tried) {
        k.read_tried = true;
        SQLHSTMT stmt =
            k.prepare(*m_pDatabase, select_list_ + " FROM " + table_ + " WHERE rowid = ?");
        SQLSMALLINT result_columns = 0;
        // The prepared result must have exactly column_count_ columns, or the bound buffers would
        // not match the cached row.
        bool bound = stmt != SQL_NULL_HSTMT && succeeded(SQLNumResultCols(stmt, &result_columns)) &&
                     static_cast<size_t>(result_columns) == column_count_;
        k.columns.resize(column_count_);
        for (size_t c = 0; bound && c < column_count_; ++c) {
            BlockColumn& col = k.columns[c];
            col.type = value_type(c);
            col.indicators.assign(1, 0);
            const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(c + 1);
            SQLRETURN rc = SQL_ERROR;
            switch (col.type) {
            case ValueType::Integer:
                col.integers.assign(1, 0);
                rc = SQLBindCol(stmt, number, SQL_C_SBIGINT, col.integers.data(), 0,
                                col.indicators.data());
                break;
            case ValueType::Real:
                col.reals.assign(1, 0);
                rc = SQLBindCol(stmt, number, SQL_C_DOUBLE, col.reals.data(), 0,
                                col.indicators.data());
                break;
            case ValueType::Text:
                col.text.assign(static_cast<size_t>(kTextWidth), '\0');
                rc = SQLBindCol(stmt, number, SQL_C_CHAR, col.text.data(), kTextWidth,
                                col.indicators.data());
                break;
            }
            bound = succeeded(rc);
        }
        if (bound) {
            k.read = stmt;
        } else if (stmt != SQL_NULL_HSTMT) {
            m_pDatabase->ReleaseStatementHandle(stmt);
        }
    }
    if (k.read == SQL_NULL_HSTMT) return KeyedRead::Unread;

    // The key is read through its bound address at SQLExecute, so it must be set first.
    k.key = row_id;
    if (!succeeded(SQLExecute(k.read))) {
        SQLFreeStmt(k.read, SQL_CLOSE);
        return KeyedRead::Unread;
    }
    const SQLRETURN rc = SQLFetch(k.read);
    // Closed at once: a statement left open would hold the database's read lock.
    SQLFreeStmt(k.read, SQL_CLOSE);
    if (rc == SQL_NO_DATA) return KeyedRead::Gone;
    // Anything but a plain success (a value cut short, a conversion the driver could not
    // make) is left to a statement of its own, which reads each value whole.
    if (rc != SQL_SUCCESS) return KeyedRead::Unread;
    // Every text value is checked before any cell is written, so the row stays untouched when the
    // read is given up.
    for (const BlockColumn& col : k.columns) {
        const SQLLEN indicator = col.indicators[0];
        if (col.type == ValueType::Text && indicator != SQL_NULL_DATA &&
            (indicator < 0 || indicator >= kTextWidth)) {
            return KeyedRead::Unread;
        }
    }
    // Each cell is reset before filling, so a value that turns null does not keep its old number
    // or text.
    row.resize(column_count_);
    for (size_t c = 0; c < column_count_; ++c) {
        const BlockColumn& col = k.columns[c];
        Cell& cell = row[c];
        cell.null = col.indicators[0] == SQL_NULL_DATA;
        cell.integer = 0;
        cell.real = 0;
        cell.text.clear();
        if (cell.null) continue;
        switch (col.type) {
        case ValueType::Integer:
            cell.integer = static_cast<int64_t>(col.integers[0]);
            break;
        case ValueType::Real:
            cell.real = col.reals[0];
            break;
        case ValueType::Text:
            cell.text.assign(col.text.data(),
                             strnlen(col.text.data(), static_cast<size_t>(kTextWidth)));
            break;
        }
    }
    return KeyedRead::Found;
}

// Deletes the row with the id through the prepared row delete. False when there is no such
// statement; otherwise `deleted` tells whether the driver ran it.
bool CRecordset::delete_keyed(int64_t row_id, bool& deleted, std::string& reason) {
    KeyedStatements* keyed = keyed_statements();
    if (!keyed) return false;
    KeyedStatements& k = *keyed;
    if (!k.remove_tried) {
        // Prepared once per connection, like the read; a refused prepare leaves remove null for
        // good.
        k.remove_tried = true;
        k.remove = k.prepare(*m_pDatabase, "DELETE FROM " + table_ + " WHERE rowid = ?");
    }
    if (k.remove == SQL_NULL_HSTMT) return false;
    k.key = row_id;
    const SQLRETURN rc = SQLExecute(k.remove);
    // SQL_NO_DATA, meaning no row matched, still counts as deleted, because the row is gone either
    // way.
    deleted = succeeded(rc) || rc == SQL_NO_DATA;
    if (!deleted) reason = featplot_platform::diagnostic_messages(SQL_HANDLE_STMT, k.remove);
    SQLFreeStmt(k.remove, SQL_CLOSE);
    return true;
}

bool CRecordset::refresh_row(long index) {
    // A read-only set never reads rows again, so its moves show the values read at open.
    if (!updatable_) return true;
    const int64_t row_id = row_ids_[static_cast<size_t>(index)];
    switch (read_keyed(row_id, rows_[static_cast<size_t>(index)])) {
    case KeyedRead::Found:
        return true;
    case KeyedRead::Gone:
        // The row vanished from the table since it was read; marking it keeps later moves from
        // trying it again.
        deleted_[static_cast<size_t>(index)] = true;
        return false;
    case KeyedRead::Unread:
        break;
    }
    std::vector<Row> rows;
    std::vector<int64_t> ids;
    // The rowid is spliced in as decimal text. The set's parameters are not passed, because this
    // statement has no markers.
    std::string sql = select_list_ + " FROM " + table_ + " WHERE rowid = " + std::to_string(row_id);
    // A failed read keeps the cached values and reports the row as present.
    if (!fetch(sql, {}, false, rows, ids, nullptr)) return true;  // keep what was read
    if (rows.empty()) {
        deleted_[static_cast<size_t>(index)] = true;
        return false;
    }
    rows_[static_cast<size_t>(index)] = std::move(rows.front());
    return true;
}

// The first row from `from` on in the direction of `step` that is not deleted, read again;
// -1 when there is none. Rows before first_live_ are all deleted and never looked at again;
// it moves on over the deleted rows it meets at its own place.
long CRecordset::live_row(long from, long step) {
    // Example: five rows with deleted flags T,T,F,T,F, from 0 forward. Rows 0 and 1 are deleted
    // and at first_live_, which moves to 2, and row 2 is returned. A later MovePrev from 1 then
    // finds 1 below first_live_ and returns -1 at once.
    const long n = static_cast<long>(rows_.size());
    while (first_live_ < from && first_live_ < n && deleted_[static_cast<size_t>(first_live_)]) {
        ++first_live_;
    }
    // Only a forward walk is pulled up to first_live_; a backward walk that starts below it ends
    // without looking.
    if (step > 0 && from < first_live_) from = first_live_;
    for (long at = from; at >= first_live_ && at < n; at += step) {
        g_rows_examined.fetch_add(1, std::memory_order_relaxed);
        // refresh_row marks a vanished row deleted before returning false, so advancing
        // first_live_ past it keeps the rule that every row before it is deleted.
        if (!deleted_[static_cast<size_t>(at)] && refresh_row(at)) return at;
        if (at == first_live_) ++first_live_;
    }
    return -1;
}

void CRecordset::Close() {
    // The spare rows and block buffers survive Close, so a reopen reuses them.
    open_ = false;
    updatable_ = false;
    bof_ = eof_ = true;
    current_ = 0;
    records_seen_ = 0;
    edit_mode_ = noMode;
    table_.clear();
    select_list_.clear();
    // Given back before the rows are recycled and the table name cleared, while the database still
    // identifies the connection.
    release_keyed_statements();
    recycle_rows();
    row_ids_.clear();
    deleted_.clear();
    first_live_ = 0;
    forget_columns();
    saved_.clear();
    dirty_.clear();
}

// --- moving ---------------------------------------------------------------------------

BOOL CRecordset::IsDeleted() const {
    // deleted_ is only indexed when the set is open and on a row.
    return open_ && !bof_ && !eof_ && deleted_[static_cast<size_t>(current_)];
}

void CRecordset::after_move() {
    // Any move abandons a pending Edit or AddNew without writing it.
    edit_mode_ = noMode;
    if (!bof_ && !eof_) {
        // records_seen_ only grows; moving back never lowers it.
        records_seen_ = std::max(records_seen_, current_ + 1);
        load_members();
    } else {
        clear_members();
    }
}

void CRecordset::MoveFirst() {
    if (!open_) return;
    long at = live_row(0, 1);
    // When every row is deleted, the set is at both ends and current_ is 0.
    bof_ = eof_ = at < 0;
    current_ = at < 0 ? 0 : at;
    after_move();
}

void CRecordset::MoveLast() {
    if (!open_) return;
    long at = live_row(static_cast<long>(rows_.size()) - 1, -1);
    bof_ = eof_ = at < 0;
    current_ = at < 0 ? 0 : at;
    // Having been at the last row, the set knows how many rows it has.
    records_seen_ = static_cast<long>(rows_.size());
    after_move();
}

void CRecordset::MoveNext() {
    if (!open_ || eof_) return;
    // From before the first row, the next row is row 0.
    long at = live_row(bof_ ? 0 : current_ + 1, 1);
    bof_ = false;
    eof_ = at < 0;
    // Past the end, current_ is the row count, one beyond the last index.
    current_ = at < 0 ? static_cast<long>(rows_.size()) : at;
    after_move();
}

void CRecordset::MovePrev() {
    if (!open_ || bof_) return;
    // From past the end, the previous row is the last cached row.
    long at = live_row(eof_ ? static_cast<long>(rows_.size()) - 1 : current_ - 1, -1);
    eof_ = false;
    bof_ = at < 0;
    // Before the start, current_ is -1.
    current_ = at < 0 ? -1 : at;
    after_move();
}

// --- members ----------------------------------------------------------------------------

void CRecordset::load_members() {
    const Row& row = rows_[static_cast<size_t>(current_)];
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        const Cell& cell = row[i];
        switch (b.kind) {
        case Kind::Long:
            *static_cast<int32_t*>(b.member) =
                static_cast<int32_t>(static_cast<uint32_t>(cell.integer));
            break;
        case Kind::Int:
            *static_cast<int*>(b.member) =
                static_cast<int16_t>(static_cast<uint16_t>(cell.integer));
            break;
        case Kind::Byte:
            *static_cast<BYTE*>(b.member) = static_cast<BYTE>(cell.integer & 0xFF);
            break;
        case Kind::Bool:
            *static_cast<BOOL*>(b.member) = cell.integer != 0 ? TRUE : FALSE;
            break;
        case Kind::Single:
            *static_cast<float*>(b.member) = static_cast<float>(cell.real);
            break;
        case Kind::Double:
            *static_cast<double*>(b.member) = cell.real;
            break;
        case Kind::Text:
            *static_cast<CString*>(b.member) = CString(exchanged_text(cell.text, b.max_length));
            break;
        case Kind::Date:
            *static_cast<CTime*>(b.member) =
                cell.null ? CTime() : CTime::FromText(cell.text.c_str());
            break;
        }
    }
}

void CRecordset::clear_members() {
    for (const Binding& b : bindings_) {
        switch (b.kind) {
        case Kind::Long:
            *static_cast<int32_t*>(b.member) = 0;
            break;
        case Kind::Int:
            *static_cast<int*>(b.member) = 0;
            break;
        case Kind::Byte:
            *static_cast<BYTE*>(b.member) = 0;
            break;
        case Kind::Bool:
            *static_cast<BOOL*>(b.member) = FALSE;
            break;
        case Kind::Single:
            *static_cast<float*>(b.member) = 0.0f;
            break;
        case Kind::Double:
            *static_cast<double*>(b.member) = 0.0;
            break;
        case Kind::Text:
            static_cast<CString*>(b.member)->Empty();
            break;
        case Kind::Date:
            *static_cast<CTime*>(b.member) = CTime();
            break;
        }
    }
}

// The members as the values a write would store.
CRecordset::Row CRecordset::members_as_cells() const {
    // Every cell except a date is non-null, so a write never sends null for numbers or text. A
    // date is null when its CTime is null.
    Row row(bindings_.size());
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        Cell& cell = row[i];
        cell.null = false;
        switch (b.kind) {
        case Kind::Long:
            cell.integer = *static_cast<const int32_t*>(b.member);
            break;
        case Kind::Int:
            // Takes the same 16-bit view load_members gives, so an unchanged Int member compares
            // equal with the cached value.
            cell.integer = static_cast<int16_t>(*static_cast<const int*>(b.member));
            break;
        case Kind::Byte:
            cell.integer = *static_cast<const BYTE*>(b.member);
            break;
        case Kind::Bool:
            cell.integer = *static_cast<const BOOL*>(b.member) != 0 ? 1 : 0;
            break;
        case Kind::Single:
            cell.real = *static_cast<const float*>(b.member);
            break;
        case Kind::Double:
            cell.real = *static_cast<const double*>(b.member);
            break;
        case Kind::Text:
            // Shortened the same way as on load, so text compared against a loaded member matches.
            cell.text = exchanged_text(static_cast<const CString*>(b.member)->str(), b.max_length);
            break;
        case Kind::Date: {
            const CTime& t = *static_cast<const CTime*>(b.member);
            cell.null = t.IsNull();
            cell.text = t.ToText().str();
            break;
        }
        }
    }
    return row;
}

bool CRecordset::same_value(const Binding& b, const Cell& a, const Cell& c) const {
    // Two nulls are equal whatever else the cells hold.
    if (a.null != c.null) return false;
    if (a.null) return true;
    switch (b.kind) {
    case Kind::Long:
    case Kind::Int:
    case Kind::Byte:
    case Kind::Bool:
        return a.integer == c.integer;
    case Kind::Single:
    case Kind::Double:
        return same_bits(a.real, c.real);
    case Kind::Text:
    case Kind::Date:
        return a.text == c.text;
    }
    return false;
}

// --- writing ----------------------------------------------------------------------------

void CRecordset::AddNew() {
    // The cleared members become the baseline. Only members set away from zero or empty, or marked
    // dirty, are inserted: setting x to 5 and leaving y at 0 inserts x alone, and a column that
    // must be given 0 needs SetFieldDirty.
    if (!CanUpdate()) return;
    clear_members();
    saved_ = members_as_cells();
    dirty_.assign(bindings_.size(), false);
    edit_mode_ = addnew;
}

void CRecordset::Edit() {
    // The baseline is the members as they stand at this call, not the cached row, so changes made
    // before Edit are written only if marked dirty.
    if (!CanUpdate() || bof_ || eof_ || IsDeleted()) return;
    saved_ = members_as_cells();
    dirty_.assign(bindings_.size(), false);
    edit_mode_ = edit;
}

void CRecordset::SetFieldDirty(void* member, BOOL dirty) {
    // A null member marks or clears every field.
    dirty_.resize(bindings_.size(), false);
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (member == nullptr || bindings_[i].member == member) dirty_[i] = dirty != FALSE;
    }
}

void CRecordset::CancelUpdate() {
    if (edit_mode_ == noMode) return;
    edit_mode_ = noMode;
    // Members come back from the cached row, not from the database.
    if (!bof_ && !eof_ && !IsDeleted()) {
        load_members();
    } else {
        clear_members();
    }
}

bool CRecordset::execute_write(const std::string& sql, const std::vector<size_t>& fields,
                               const Row& values, long* rows_affected, std::string& reason) {
    // Each write gets a statement of its own, freed when this function returns.
    Statement statement(static_cast<SQLHDBC>(m_pDatabase->GetConnectionHandle()));
    SQLHSTMT stmt = statement.handle();
    auto refused = [&] {
        if (stmt != SQL_NULL_HSTMT) {
            reason = featplot_platform::diagnostic_messages(SQL_HANDLE_STMT, stmt);
        }
        return false;
    };
    if (!statement.prepare(sql)) return refused();
    struct Param {
        SQLBIGINT integer = 0;
        double real = 0;
        std::string text;
        SQLLEN indicator = 0;
    };
    // Sized before any binding, so the addresses handed to the driver stay valid until SQLExecute.
    std::vector<Param> params(fields.size());
    for (size_t p = 0; p < fields.size(); ++p) {
        const Binding& b = bindings_[fields[p]];
        const Cell& cell = values[fields[p]];
        Param& param = params[p];
        SQLUSMALLINT number = static_cast<SQLUSMALLINT>(p + 1);
        SQLRETURN rc;
        switch (b.kind) {
        case Kind::Long:
        case Kind::Int:
        case Kind::Byte:
        case Kind::Bool:
            param.integer = cell.integer;
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  &param.integer, 0, &param.indicator);
            break;
        case Kind::Double:
            param.real = cell.real;
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                  &param.real, 0, &param.indicator);
            break;
        case Kind::Single:
        case Kind::Text:
        case Kind::Date:
            // A single-precision value goes in as its shortest decimal text, so the database
            // holds 1.8 rather than the nearest double to the float 1.8.
            param.text =
                b.kind == Kind::Single ? float_text(static_cast<float>(cell.real)) : cell.text;
            // Only a null date can give a null text here, since members_as_cells makes every other
            // cell non-null.
            param.indicator = cell.null ? SQL_NULL_DATA : static_cast<SQLLEN>(param.text.size());
            rc = SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR,
                                  b.kind == Kind::Single ? SQL_REAL : SQL_VARCHAR,
                                  std::max<SQLULEN>(param.text.size(), 1), 0, param.text.data(),
                                  static_cast<SQLLEN>(param.text.size()), &param.indicator);
            break;
        }
        if (!succeeded(rc)) return refused();
    }
    SQLRETURN rc = SQLExecute(stmt);
    // SQL_NO_DATA, as from an UPDATE that matched no row, still counts as run; the row count tells
    // the caller.
    if (!succeeded(rc) && rc != SQL_NO_DATA) return refused();
    SQLLEN count = 0;
    // An unknown count is reported as -1, which Update treats as not written.
    if (!succeeded(SQLRowCount(stmt, &count))) count = -1;
    if (rows_affected) *rows_affected = static_cast<long>(count);
    return true;
}

// Why the set cannot change its current row (empty when it can).
CString CRecordset::unchangeable() const {
    // The first failing check gives the message.
    if (!CanUpdate()) return "The set cannot change its rows.";
    if (bof_ || eof_ || IsDeleted()) return "The row is no longer in the table.";
    return CString();
}

BOOL CRecordset::Update() {
    error_text_.Empty();
    if (!CanUpdate() || edit_mode_ == noMode) {
        // An Edit that found no row to edit (deleted meanwhile) leaves nothing to write.
        error_text_ = unchangeable();
        if (error_text_.IsEmpty()) error_text_ = "No change was begun.";
        return FALSE;
    }
    EditMode mode = edit_mode_;
    Row now = members_as_cells();
    std::vector<size_t> changed;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        // A field counts as changed when it is marked dirty or differs from the snapshot. Changing
        // only y on row 42 gives "UPDATE t SET y = ? WHERE rowid = 42".
        if ((i < dirty_.size() && dirty_[i]) || !same_value(bindings_[i], saved_[i], now[i])) {
            changed.push_back(i);
        }
    }
    bool written = false;
    std::string reason;
    long affected = 0;
    if (!changed.empty() && mode == edit) {
        std::string sql = "UPDATE " + table_ + " SET ";
        for (size_t k = 0; k < changed.size(); ++k) {
            if (k) sql += ", ";
            sql += bindings_[changed[k]].name + " = ?";
        }
        sql += " WHERE rowid = " + std::to_string(row_ids_[static_cast<size_t>(current_)]);
        // Written only when exactly one row changed. On success the cached row takes the new
        // cells, so a later reload shows them without reading again.
        written = execute_write(sql, changed, now, &affected, reason) && affected == 1;
        if (written) {
            Row& row = rows_[static_cast<size_t>(current_)];
            for (size_t i : changed) row[i] = now[i];
        }
    } else if (!changed.empty() && mode == addnew) {
        std::string columns, markers;
        for (size_t k = 0; k < changed.size(); ++k) {
            if (k) {
                columns += ", ";
                markers += ", ";
            }
            columns += bindings_[changed[k]].name;
            markers += "?";
        }
        std::string sql = "INSERT INTO " + table_ + " (" + columns + ") VALUES (" + markers + ")";
        // An inserted row is not added to the cached rows, and the set does not move to it.
        written = execute_write(sql, changed, now, &affected, reason) && affected == 1;
    }
    // With nothing changed, Update returns FALSE but sets no error text.
    if (!changed.empty() && !written) {
        if (!reason.empty()) {
            error_text_ = CString(reason);
        } else if (mode == edit && affected == 0) {
            error_text_ = "The row is no longer in the table.";
        } else {
            error_text_ = "The database changed no row.";
        }
    }
    edit_mode_ = noMode;
    dirty_.assign(bindings_.size(), false);
    // The members are reloaded from the current cached row. After AddNew, the values just inserted
    // are replaced by the row the set was on.
    if (!bof_ && !eof_ && !IsDeleted()) {
        load_members();
    } else {
        clear_members();
    }
    return written ? TRUE : FALSE;
}

void CRecordset::Delete() {
    error_text_ = unchangeable();
    if (!error_text_.IsEmpty()) return;
    edit_mode_ = noMode;
    const int64_t row_id = row_ids_[static_cast<size_t>(current_)];
    bool deleted = false;
    std::string reason;
    // The prepared delete is tried first. When none can be had, a one-off statement runs, and that
    // path counts any run statement as a deletion, whether or not a row matched.
    if (!delete_keyed(row_id, deleted, reason)) {
        deleted =
            execute_write("DELETE FROM " + table_ + " WHERE rowid = " + std::to_string(row_id), {},
                          {}, nullptr, reason);
    }
    if (!deleted) {
        error_text_ = reason.empty() ? CString("The database deleted no row.") : CString(reason);
        return;
    }
    // current_ does not move, so the set stays on a deleted row: IsDeleted is true, and Edit and
    // Delete refuse until a move.
    deleted_[static_cast<size_t>(current_)] = true;
    clear_members();
}

// --- untyped access ---------------------------------------------------------------------

void CRecordset::GetFieldValue(short index, CString& value) const {
    value.Empty();
    // Any index outside the result's visible columns gives an empty value, as does a null cell.
    if (!open_ || bof_ || eof_ || index < 0 || static_cast<size_t>(index) >= column_count_) {
        return;
    }
    const Cell& cell = rows_[static_cast<size_t>(current_)][static_cast<size_t>(index)];
    if (cell.null) return;
    // Columns past the bindings were read as text and come back unchanged.
    if (static_cast<size_t>(index) >= bindings_.size()) {
        value = CString(cell.text);
        return;
    }
    switch (bindings_[static_cast<size_t>(index)].kind) {
    case Kind::Long:
        // Numbers are narrowed as load_members narrows them, so the text matches the member: an
        // Int of 70000 reads as "4464".
        value = CString(std::to_string(static_cast<int32_t>(static_cast<uint32_t>(cell.integer))));
        break;
    case Kind::Int:
        value = CString(std::to_string(static_cast<int16_t>(static_cast<uint16_t>(cell.integer))));
        break;
    case Kind::Byte:
        value = CString(std::to_string(cell.integer & 0xFF));
        break;
    case Kind::Bool:
        value = cell.integer != 0 ? "1" : "0";
        break;
    case Kind::Single:
        // Real values use the shortest round-trip text, so a float 1.8 reads as "1.8".
        value = CString(float_text(static_cast<float>(cell.real)));
        break;
    case Kind::Double:
        value = CString(double_text(cell.real));
        break;
    case Kind::Text:
    case Kind::Date:
        value = CString(cell.text);
        break;
    }
}

void CRecordset::forget_columns() {
    // Called on every open and close, so column names are asked of the driver again after each new
    // read.
    column_count_ = 0;
    names_sql_.clear();
    column_names_.clear();
    names_known_ = false;
}

// The names of the result's columns, asked of the driver the first time a column is looked
// up by name (most opens never do): the statement the open ran is prepared again, not run.
const std::vector<std::string>& CRecordset::column_names() const {
    if (names_known_ || !open_) return column_names_;
    // Set before asking, so a failed lookup is not retried until the next open, and every name
    // search in between finds nothing.
    names_known_ = true;
    SQLHSTMT stmt = m_pDatabase && m_pDatabase->IsOpen()
                        ? static_cast<SQLHSTMT>(m_pDatabase->ReusableStatementHandle())
                        : SQL_NULL_HSTMT;
    if (stmt == SQL_NULL_HSTMT) return column_names_;
    StatementUse use(stmt);
    std::string text = names_sql_;
    SQLSMALLINT result_columns = 0;
    // For a keyed set names_sql_ ends with rowid. Only the first column_count_ names are taken, so
    // the row id column never gets a name.
    if (!succeeded(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) ||
        !succeeded(SQLNumResultCols(stmt, &result_columns)) ||
        static_cast<size_t>(result_columns) < column_count_) {
        return column_names_;
    }
    for (size_t c = 0; c < column_count_; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT name_length = 0, data_type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // A failed call leaves that name empty, since the buffer starts zeroed. A name longer than
        // the buffer is cut short.
        SQLDescribeCol(stmt, static_cast<SQLUSMALLINT>(c + 1), name, sizeof name, &name_length,
                       &data_type, &size, &digits, &nullable);
        column_names_.emplace_back(reinterpret_cast<char*>(name));
    }
    return column_names_;
}

void CRecordset::GetFieldValue(LPCTSTR name, CString& value) const {
    value.Empty();
    if (!name) return;
    std::string wanted = trim(name);
    // "[Title]" is looked up as "Title". The match ignores case, and the first column that matches
    // wins. With no match, the value stays empty.
    if (wanted.size() >= 2 && wanted.front() == '[' && wanted.back() == ']') {
        wanted = wanted.substr(1, wanted.size() - 2);
    }
    const std::vector<std::string>& names = column_names();
    for (size_t c = 0; c < names.size(); ++c) {
        if (equal_without_case(names[c], wanted)) {
            GetFieldValue(static_cast<short>(c), value);
            return;
        }
    }
}
