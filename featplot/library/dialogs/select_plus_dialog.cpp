/*
 * Runs a modal picker of feature codes against the reference data source: while the dialog
 * initialises, the tree gets one root per category with that category's features beneath it, and
 * the list gets the caller's codes that still have a name. Every tree and list item carries its
 * code as item data, and a tree item with data 0 is a category. Picking a feature adds it to the
 * list, REMOVE takes the list's selection away, and OK copies the list back into the caller's code
 * and name buffers.
 */
#include "dialogs/select_plus_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "exports_feature.h"
#include "featplot.h"
#include "platform/recordset.h"
#include "recordsets/statements.h"

using featplot::IDC_FEATURE_TREE;
using featplot::IDC_REMOVE;
using featplot::IDC_SELECTED_LIST;
using featplot::IDD_SELECT_PLUS;

namespace {

// Item data of a tree or list item as the feature code it carries (codes are stored
// sign-extended, so a negative code comes back as itself).
int32_t code_of(DWORD_PTR data) {
    return static_cast<int32_t>(static_cast<intptr_t>(data));
}

// The reverse of code_of, using the same intptr_t route, so list item data and tree lParams for
// one code compare equal in OnSelchangedFeatureTree.
DWORD_PTR data_of(int32_t code) {
    return static_cast<DWORD_PTR>(static_cast<intptr_t>(code));
}

// The code column, read as text, as an integer (text that is no number reads as 0).
int32_t code_from_text(const CString& text) {
    // strtol in base 10 reads up to the first character that is not a digit, so "12abc" gives 12.
    return static_cast<int32_t>(std::strtol(text.GetString(), nullptr, 10));
}

}  // namespace

CSelectPlusDlg::CSelectPlusDlg(CWnd* pParent) : CDialog(IDD_SELECT_PLUS, pParent) {}

CSelectPlusDlg::~CSelectPlusDlg() = default;

BEGIN_MESSAGE_MAP(CSelectPlusDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, IDC_FEATURE_TREE, OnSelchangedFeatureTree)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
END_MESSAGE_MAP()

void CSelectPlusDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FEATURE_TREE, m_treeFeatures);
    DDX_Control(pDX, IDC_SELECTED_LIST, m_listSelected);
}

BOOL CSelectPlusDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Not tested: on a connection that did not open every query fails and says so.
    m_database.Open(nullptr, FALSE, FALSE, "ODBC;DSN=tamsel", FALSE);
    // Both fills need the open database, and it is closed before the dialog is shown, so no
    // connection stays open while the user picks.
    FillFeatureTree();
    FillSelectedList();
    m_database.Close();
    // This turns on when the caller passed any codes, even if none of them got a name and the list
    // is empty.
    if (m_nCount != 0) GetDlgItem(IDC_REMOVE)->EnableWindow(TRUE);
    return TRUE;
}

void CSelectPlusDlg::QueryFailed(const char* text, const char* caption) {
    featplot_host_message_box(m_hWnd, text, caption, MB_OK);
}

void CSelectPlusDlg::FillFeatureTree() {
    // The category names are collected first, so the category cursor is closed before any
    // per-category feature cursor opens on the same database.
    std::vector<CString> categories;
    {
        CRecordset cursor(&m_database);
        const std::optional<CString> sql = featplot::CodeCategoriesSql(m_strTable);
        if (!sql || !cursor.Open(CRecordset::snapshot, *sql)) {
            QueryFailed("Query Error", "Bad Query");
        } else {
            for (; !cursor.IsEOF(); cursor.MoveNext()) {
                CString category;
                cursor.GetFieldValue(short(0), category);
                categories.push_back(category);
            }
            cursor.Close();
        }
    }

    char text[kTreeText];
    for (const CString& category : categories) {
        featplot::copy_text(text, sizeof text, category);
        // The lParam given here is 0, which OnSelchangedFeatureTree reads as a category and
        // ignores.
        const HTREEITEM root = m_treeFeatures.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0,
                                                         0, TVI_ROOT, TVI_LAST);

        CRecordset cursor(&m_database);
        // The category goes to the statement as a value, so an apostrophe in it is plain text.
        cursor.m_strParams = {category};
        const std::optional<CString> sql = featplot::FeaturesInCategorySql(m_strTable);
        if (!sql || !cursor.Open(CRecordset::snapshot, *sql)) {
            QueryFailed("Feature Query Error", "Bad Inner Loop Query");
            continue;
        }
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            CString name, code;
            cursor.GetFieldValue(short(0), name);
            cursor.GetFieldValue(short(1), code);
            featplot::copy_text(text, sizeof text, name);
            m_treeFeatures.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0,
                                      static_cast<LPARAM>(code_from_text(code)), root, TVI_LAST);
        }
        cursor.Close();
    }
    categories.clear();
}

void CSelectPlusDlg::FillSelectedList() {
    char name[kNameSlot];
    for (int i = 0; i < m_nCount; ++i) {
        // A code with no row, or whose lookup failed, is skipped, so the list can hold fewer
        // entries than m_nCount. Duplicate codes from the caller are all added.
        if (!LookupFeatureName(m_pCodes[i], name)) continue;
        const int index = m_listSelected.AddString(name);
        m_listSelected.SetItemData(index, data_of(m_pCodes[i]));
    }
}

int CSelectPlusDlg::LookupFeatureName(int32_t code, char* name) {
    CRecordset cursor(&m_database);
    const std::optional<CString> sql = featplot::FeatureNameSql(m_strTable, code);
    if (!sql || !cursor.Open(CRecordset::snapshot, *sql)) {
        QueryFailed("Query Error", "Bad Identify Query");
        return 0;
    }
    if (cursor.IsEOF()) return 0;
    CString found;
    cursor.GetFieldValue(short(0), found);
    featplot::copy_text(name, kNameSlot, found);
    cursor.Close();
    return 1;
}

int CSelectPlusDlg::Capacity() const {
    // For example, with fewer caller codes than kMaxPlusFeatures the limit is kMaxPlusFeatures,
    // and with more it is the caller's own count.
    return std::max(kMaxPlusFeatures, m_nCount);
}

void CSelectPlusDlg::OnSelchangedFeatureTree(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const NMTREEVIEW* notice = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    const int32_t code = code_of(static_cast<DWORD_PTR>(notice->itemNew.lParam));
    if (code == 0) return;  // a category
    const int count = m_listSelected.GetCount();
    // A pick is refused if it matches any entry already in the list, including one of the caller's
    // codes.
    for (int i = 0; i < count; ++i) {
        if (code_of(m_listSelected.GetItemData(i)) == code) return;
    }
    // The caller gave room for Capacity() codes (and names) only.
    if (count >= Capacity()) return;
    const int index = m_listSelected.AddString(m_treeFeatures.GetItemText(notice->itemNew.hItem));
    m_listSelected.SetItemData(index, data_of(code));
    GetDlgItem(IDC_REMOVE)->EnableWindow(TRUE);
}

void CSelectPlusDlg::OnRemove() {
    const int selected = m_listSelected.GetCurSel();
    if (selected == LB_ERR) return;
    // The item data goes with the string, and the items below move up one index. REMOVE goes grey
    // once the list is empty.
    m_listSelected.DeleteString(static_cast<UINT>(selected));
    if (m_listSelected.GetCount() == 0) GetDlgItem(IDC_REMOVE)->EnableWindow(FALSE);
}

void CSelectPlusDlg::OnOK() {
    // The caller's count is replaced by the list's count, which may be larger or smaller than the
    // count passed in, but never more than Capacity().
    m_nCount = m_listSelected.GetCount();
    for (int i = 0; i < m_nCount; ++i) {
        m_pCodes[i] = code_of(m_listSelected.GetItemData(i));
        if (m_pNames != nullptr) {
            CString name;
            m_listSelected.GetText(i, name);
            // Entry i starts kNameSlot * i bytes into the caller's buffer, so entry 2 starts at
            // byte 160. The multiplication is done in ptrdiff_t.
            featplot::copy_text(m_pNames + static_cast<std::ptrdiff_t>(kNameSlot) * i, kNameSlot,
                                name);
        }
    }
    // Escape goes through the base OnCancel, which leaves m_pCodes, m_pNames and m_nCount as the
    // caller set them.
    CDialog::OnOK();
}
