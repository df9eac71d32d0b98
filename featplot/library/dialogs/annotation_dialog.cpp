/*
 * Runs the annotation picker: OnInitDialog fills the category list from a CAnnoSet opened with its
 * default statement, and a category selection reruns the set in mode 2, with that category as a
 * parameter, to refill the message list. The list selections reach m_strCategory and m_strMessage
 * only through DoDataExchange, so a handler calls UpdateData before it reads them.
 */
#include "dialogs/annotation_dialog.h"

#include <optional>

#include "dialogs/dialog_templates.h"
#include "recordsets/record_sets.h"
#include "recordsets/statements.h"

using featplot::IDC_CATEGORY_LIST;
using featplot::IDC_MESSAGE_LIST;
using featplot::IDD_ANNOTATION;

CAnnotationDlg::CAnnotationDlg(CWnd* pParent) : CDialog(IDD_ANNOTATION, pParent) {}

CAnnotationDlg::~CAnnotationDlg() = default;

BEGIN_MESSAGE_MAP(CAnnotationDlg, CDialog)
ON_LBN_SELCHANGE(IDC_CATEGORY_LIST, OnSelchangeCategoryList)
ON_LBN_DBLCLK(IDC_MESSAGE_LIST, OnDblclkMessageList)
END_MESSAGE_MAP()

CListBox* CAnnotationDlg::GetCategoryList() {
    return &m_categoryList;
}

CListBox* CAnnotationDlg::GetMessageList() {
    return &m_messageList;
}

void CAnnotationDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CATEGORY_LIST, m_categoryList);
    DDX_Control(pDX, IDC_MESSAGE_LIST, m_messageList);
    DDX_LBString(pDX, IDC_CATEGORY_LIST, m_strCategory);
    DDX_LBString(pDX, IDC_MESSAGE_LIST, m_strMessage);
}

BOOL CAnnotationDlg::OnInitDialog() {
    // The base call runs the first exchange, which binds m_categoryList; adding strings before it
    // would reach a list that is not yet bound.
    CDialog::OnInitDialog();

    // The default statement: the distinct categories of the table, bound to m_strCategory.
    CAnnoSet set;
    set.m_strTable = m_strTable;
    if (set.Open()) {
        // BOF and EOF together mean an empty result, so MoveFirst is skipped.
        if (!(set.IsBOF() && set.IsEOF())) {
            for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
                GetCategoryList()->AddString(set.m_strCategory);
            }
        }
        set.Close();
    }
    return TRUE;
}

void CAnnotationDlg::OnSelchangeCategoryList() {
    // Pulls the newly selected category into m_strCategory before it is bound as the statement's
    // parameter.
    UpdateData(TRUE);

    CAnnoSet set;
    set.m_strTable = m_strTable;
    set.m_nMode = 2;
    // The category goes to the statement as a value, so an apostrophe in it is plain text.
    set.m_strParams = {m_strCategory};
    const std::optional<CString> sql = featplot::AnnotationMessagesSql(m_strTable);
    const BOOL opened = sql && set.Open(CRecordset::snapshot, *sql);

    CListBox* messages = GetMessageList();
    // The list is emptied before the open check, so a failed query leaves none of the previous
    // category's messages behind.
    messages->ResetContent();
    if (!opened) return;
    if (!(set.IsBOF() && set.IsEOF())) {
        for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
            messages->AddString(set.m_strMessage);
        }
    }
    set.Close();
}

void CAnnotationDlg::OnDblclkMessageList() {
    OnOK();
}
