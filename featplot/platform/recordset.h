// CRecordset: a cursor over the rows of one statement, and the field exchange that binds its
// columns to members of a derived class.
//
// Open runs the statement and reads its rows at once, then releases the statement, so an open
// set holds no lock on the database. The cursor then moves over the rows read:
//   - a snapshot is read-only;
//   - a dynaset over one table keeps the rows it found at Open (by row id) but reads each row
//     again when it moves onto it, so it shows the row as it now stands, and passes over a row
//     deleted since (through the set or by anyone else). It can change its rows: Edit/Update
//     writes the members changed since Edit, AddNew/Update inserts the members that differ
//     from the zero or empty value AddNew clears them to (a member meant to be written as
//     zero is marked with SetFieldDirty), Delete removes the current row. Each write is a
//     statement keyed by the row id, so it touches exactly that row. Rows appended are not
//     seen before the set is opened again. The statement that reads a row again and the one
//     that deletes a row are prepared once per open, at their first use, with the row id
//     bound as a parameter, and the set remembers where its first row not yet deleted lies:
//     handing the rows out one by one (MoveFirst, Delete, MoveNext) costs the same per row
//     however many went before.
// Columns are bound by position: the n-th RFX call of DoFieldExchange takes the n-th column
// of the result; columns after the bound ones are read as text (GetFieldValue).
// Reals are written exactly; the SQLite driver hands them back with 15 significant digits, so
// a value typed or stored with up to 15 digits reads back as the same double.
// Nothing here throws: a failed Open answers FALSE, a failed write leaves the row unchanged;
// either leaves the driver's reason in GetErrorText.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/ctime.h"
#include "platform/database.h"
#include "platform/types.h"

// Open type that stands for the set's m_nDefaultType.
constexpr UINT AFX_DB_USE_DEFAULT_TYPE = 0xFFFFFFFFu;

class CRecordset;

namespace featplot_platform {
// The rows that the moves of all record sets of the process have looked at so far, each row
// passed over or landed on counted once: lets tests see that a move does not grow dearer
// with the rows deleted before it.
long rows_examined_by_moves();
}  // namespace featplot_platform

// Class name and base of a record-set class, for run-time identification.
struct CRuntimeClass {
    LPCTSTR m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CFieldExchange {
public:
    enum FieldType {
        noFieldType = -1,
        outputColumn = 0,
        param = 1
    };
    enum class Kind {
        Long,
        Int,
        Byte,
        Bool,
        Single,
        Double,
        Text,
        Date
    };

    // Fields declared after SetFieldType(outputColumn) are bound; other field types are not
    // supported and their fields are ignored (parameters are given through m_strParams).
    void SetFieldType(UINT field_type) { field_type_ = static_cast<int>(field_type); }

    // Called by the RFX routines.
    void Field(Kind kind, LPCTSTR name, void* member, int max_length);

private:
    friend class CRecordset;
    explicit CFieldExchange(CRecordset* set) : set_(set) {}
    CRecordset* set_;
    int field_type_ = noFieldType;
};

// Field exchange routines: one call per bound column, in column order.
void RFX_Long(CFieldExchange* pFX, LPCTSTR name, int32_t& value);   // INTEGER
void RFX_Int(CFieldExchange* pFX, LPCTSTR name, int& value);        // SMALLINT, 16 bits
void RFX_Byte(CFieldExchange* pFX, LPCTSTR name, BYTE& value);      // TINYINT, 0 to 255
void RFX_Bool(CFieldExchange* pFX, LPCTSTR name, BOOL& value);      // BIT
void RFX_Single(CFieldExchange* pFX, LPCTSTR name, float& value);   // REAL
void RFX_Double(CFieldExchange* pFX, LPCTSTR name, double& value);  // DOUBLE
// Text exchanged up to max_length bytes: longer column values and members are cut, between two
// characters where the text is UTF-8 and by bytes otherwise (utf8_cut.h).
void RFX_Text(CFieldExchange* pFX, LPCTSTR name, CString& value, int max_length = 255,
              int column_type = 12 /* SQL_VARCHAR */, short scale = 0);
void RFX_Date(CFieldExchange* pFX, LPCTSTR name, CTime& value);  // TIMESTAMP

class CRecordset {
public:
    enum OpenType {
        dynaset = 0,
        snapshot = 1,
        dynamic = 2,
        forwardOnly = 3
    };
    enum OpenOptions : DWORD {
        none = 0,
        readOnly = 0x0004,
        appendOnly = 0x0008
    };
    enum EditMode {
        noMode = 0,
        edit = 1,
        addnew = 2
    };

    // On a database of the caller's, or on none: then the set opens a connection of its own
    // at its first Open (GetDefaultConnect), keeps it across Close and Open, and closes it when
    // destroyed.
    explicit CRecordset(CDatabase* database = nullptr);
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    static const CRuntimeClass classCRecordset;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCRecordset; }
    virtual ~CRecordset();
    bool IsKindOf(const CRuntimeClass* type) const {
        return GetRuntimeClass()->IsDerivedFrom(type);
    }

    // sql is a complete SELECT statement or a table name (the bound columns are then selected
    // from it, filtered by m_strFilter and ordered by m_strSort when these are set); null means
    // GetDefaultSQL. The text values of m_strParams are bound to the statement's '?' markers in
    // order. A dynamic open is taken as a dynaset and a forward-only one as a snapshot.
    virtual BOOL Open(UINT open_type = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR sql = nullptr,
                      DWORD options = none);
    virtual void Close();
    BOOL IsOpen() const { return open_; }

    BOOL IsBOF() const { return bof_; }
    BOOL IsEOF() const { return eof_; }
    BOOL IsDeleted() const;
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    // Rows seen so far (the count of all rows once the cursor has been at the last one).
    long GetRecordCount() const { return records_seen_; }

    BOOL CanUpdate() const { return open_ && updatable_; }
    BOOL CanAppend() const { return CanUpdate(); }
    // Clears the members for a new row. Update then inserts only the members that are no
    // longer zero or empty, or were marked with SetFieldDirty, so columns the database numbers
    // itself are left to it.
    void AddNew();
    void Edit();
    // Writes the pending AddNew or Edit; FALSE when nothing was written (no member changed, or
    // the write failed: GetErrorText then says why). The members then show the current row
    // again, as the database holds it.
    BOOL Update();
    void CancelUpdate();
    // Removes the current row; when the database refuses, the row stays (IsDeleted is false)
    // and GetErrorText says why.
    void Delete();
    // Why the last Open, Update or Delete failed: the driver's diagnostic messages, one a
    // line (a database that is locked or read-only says so), or a reason of this layer's own
    // where the driver gave none. Empty when it succeeded, and after an Update that had
    // nothing to write, so a caller tells a refused write from one that was not needed.
    const CString& GetErrorText() const { return error_text_; }
    // Marks a bound member (null: all of them) to be written by the next Update whatever its
    // value, e.g. a zero set after AddNew.
    void SetFieldDirty(void* member, BOOL dirty = TRUE);

    // Column values of the current row as text, by position (0 first) or by name; NULL and
    // out-of-range columns read as empty.
    void GetFieldValue(short index, CString& value) const;
    void GetFieldValue(LPCTSTR name, CString& value) const;
    short GetODBCFieldCount() const { return static_cast<short>(column_count_); }

    // The statement the last Open ran.
    const CString& GetSQL() const { return m_strSQL; }

    virtual CString GetDefaultConnect();
    virtual CString GetDefaultSQL();
    virtual void DoFieldExchange(CFieldExchange* pFX);

    CDatabase* m_pDatabase;
    UINT m_nFields = 0;
    UINT m_nParams = 0;
    UINT m_nDefaultType = snapshot;
    CString m_strFilter;
    CString m_strSort;
    std::vector<CString> m_strParams;

private:
    friend class CFieldExchange;
    struct Binding {
        CFieldExchange::Kind kind;
        std::string name;
        void* member;
        int max_length;
    };
    struct Cell {
        bool null = true;
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    using Row = std::vector<Cell>;

    enum class ValueType {
        Integer,
        Real,
        Text
    };
    ValueType value_type(size_t column) const;
    struct BlockColumn;
    enum class BlockRead {
        Done,     // every row read
        Failed,   // the result cannot be read
        RowByRow  // a value does not fit the bound buffers: read the result row by row
    };
    BlockRead fetch_blocks(void* statement, size_t visible, bool with_row_id,
                           std::vector<Row>& rows, std::vector<int64_t>& row_ids);
    // Rows of an earlier result are kept (up to kSpareRows) and filled again by the next one,
    // so reading a result does not allocate every row anew.
    static constexpr size_t kSpareRows = 1024;
    void recycle_rows();
    Row take_row(size_t columns);
    void describe_fields();
    // A failure leaves the driver's reason in `reason` where it gave one.
    bool run_query(const std::string& sql, bool with_row_id, std::string& reason);
    bool fetch(const std::string& sql, const std::vector<CString>& parameters, bool with_row_id,
               std::vector<Row>& rows, std::vector<int64_t>& row_ids, size_t* column_count,
               std::string* reason = nullptr);
    void forget_columns();
    const std::vector<std::string>& column_names() const;
    enum class KeyedRead {
        Found,  // the row as it now stands
        Gone,   // deleted since
        Unread  // not read this way: read it with a statement of its own
    };
    struct KeyedStatements;
    KeyedStatements* keyed_statements();
    void release_keyed_statements();
    KeyedRead read_keyed(int64_t row_id, Row& row);
    bool delete_keyed(int64_t row_id, bool& deleted, std::string& reason);
    bool refresh_row(long index);
    long live_row(long from, long step);
    void load_members();
    void clear_members();
    Row members_as_cells() const;
    bool same_value(const Binding& b, const Cell& a, const Cell& c) const;
    // Runs a write; false, with the driver's reason in `reason` where it gave one, when the
    // statement cannot be run.
    bool execute_write(const std::string& sql, const std::vector<size_t>& fields, const Row& values,
                       long* rows_affected, std::string& reason);
    void after_move();
    CString unchangeable() const;

    bool open_ = false;
    bool owns_database_ = false;
    bool updatable_ = false;
    bool bof_ = true;
    bool eof_ = true;
    long current_ = 0;
    long records_seen_ = 0;
    EditMode edit_mode_ = noMode;
    std::string table_;
    std::string select_list_;
    std::vector<Binding> bindings_;
    size_t column_count_ = 0;                        // columns of the result, the row id aside
    std::string names_sql_;                          // the statement the last open ran
    mutable std::vector<std::string> column_names_;  // asked of the driver when first needed
    mutable bool names_known_ = false;
    std::vector<Row> rows_;
    std::vector<Row> spare_rows_;
    std::vector<BlockColumn> block_columns_;
    std::vector<int64_t> row_ids_;
    std::vector<bool> deleted_;
    long first_live_ = 0;  // every row before it is deleted
    // The row read and the row delete of a keyed set, prepared at their first use after Open
    // and freed by Close.
    std::unique_ptr<KeyedStatements> keyed_;
    Row saved_;
    std::vector<bool> dirty_;
    CString m_strSQL;
    CString error_text_;
};
