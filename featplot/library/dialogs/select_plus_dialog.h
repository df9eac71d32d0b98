// CSelectPlusDlg: the plus-feature selector that SelectPlusFeatures runs.
//
// The caller fills the four members and runs the dialog modally with the library's
// resources:
//
//     CSelectPlusDlg dlg;
//     dlg.m_strTable = "[Feature English]";      // or "[Feature Metric]"
//     dlg.m_pCodes = codes;                      // read at start, written on OK
//     dlg.m_nCount = *count;
//     dlg.m_pNames = names;                      // 80 bytes per entry, or null
//     dlg.DoModal();
//     *count = dlg.m_nCount;                     // the list's count after OK, else unchanged
//
// OnInitDialog opens m_database on the reference data source ("ODBC;DSN=tamsel"), fills the
// tree (a root per code category in the order the query yields them, item data 0; under it
// the category's features by code, item data the code) and the selected list (the caller's
// codes that the table names, in the caller's order, duplicates kept), and closes m_database
// again. Picking a feature in the tree appends it to the list once; REMOVE deletes the list's
// selected item. OK writes the list's codes (and, when m_pNames is not null, names cut to 79
// characters) to the caller; Escape leaves everything as it was.
//
// The list holds at most max(kMaxPlusFeatures, the caller's count) entries (featplot.h): a
// pick beyond that adds nothing, so the caller's own entries are never cut and OK never
// writes past the room the caller was told to provide.
//
// A failed query shows a box owned by the dialog: "Query Error" / "Bad Query" (the categories;
// the tree stays empty), "Feature Query Error" / "Bad Inner Loop Query" (one category's
// features; it keeps no children), "Query Error" / "Bad Identify Query" (the name of one
// caller code, once per code; the code is left out).
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/database.h"
#include "platform/window.h"

class CSelectPlusDlg : public CDialog {
public:
    explicit CSelectPlusDlg(CWnd* pParent = nullptr);
    ~CSelectPlusDlg() override;

    // Bytes of one name slot of the caller's buffer, and of the name-lookup buffer.
    static constexpr int kNameSlot = 80;
    // Bytes of the buffer a category or feature text passes on its way into the tree.
    static constexpr int kTreeText = 100;

    CString m_strTable;  // bracketed feature-code table to show
    int32_t* m_pCodes = nullptr;
    int m_nCount = 0;
    CDatabase m_database;  // open only while OnInitDialog fills the tree and the list
    char* m_pNames = nullptr;
    CListBox m_listSelected;  // control 1015

    // Fills the tree from m_database.
    void FillFeatureTree();
    // Fills list 1015 with the caller's codes that have a name in the table.
    void FillSelectedList();
    // Writes the code's [Feature Name] (cut to 79 characters) into name, which holds
    // kNameSlot bytes; answers 1, or 0 when the query fails or the code has no row.
    int LookupFeatureName(int32_t code, char* name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelchangedFeatureTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRemove();

    DECLARE_MESSAGE_MAP()

private:
    // How many entries the list may hold: max(kMaxPlusFeatures, the caller's count).
    int Capacity() const;
    // The message box of a failed query, owned by the dialog.
    void QueryFailed(const char* text, const char* caption);

    CTreeCtrl m_treeFeatures;  // control 1290, bound at the first exchange
};
