// CAnnotationDlg: the annotation-message picker that GetAnnotationFromDB runs.
//
// The caller sets m_strTable to one of the annotation tables ("[Annotation English]" or
// "[Annotation Metric]") and runs the dialog modally with the library's resources:
//
//     CAnnotationDlg dlg;
//     dlg.m_strTable = "[Annotation Metric]";
//     if (dlg.DoModal() == IDOK) use(dlg.m_strMessage);   // empty when no message was picked
//
// The category list (1019) holds the distinct categories of the table; selecting one fills
// the message list (1020) with that category's messages (emptied first). Both lists sort
// themselves. OK, or a double click on a message, exchanges the two selections into
// m_strCategory and m_strMessage and ends with IDOK; Cancel and Escape end with IDCANCEL and
// exchange nothing. A table that cannot be read shows no box: the lists stay empty.
// The dialog opens its record sets on the reference data source and closes them before each
// handler returns; it keeps nothing between runs.
#pragma once

#include "platform/cstring.h"
#include "platform/window.h"

class CAnnotationDlg : public CDialog {
public:
    explicit CAnnotationDlg(CWnd* pParent = nullptr);
    ~CAnnotationDlg() override;

    CString m_strTable;     // bracketed annotation table, set by the caller
    CString m_strCategory;  // selected category (list 1019), "" when none
    CString m_strMessage;   // selected message (list 1020), "" when none

    // The category list (1019) and the message list (1020) while the dialog is up.
    CListBox* GetCategoryList();
    CListBox* GetMessageList();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelchangeCategoryList();
    void OnDblclkMessageList();

    DECLARE_MESSAGE_MAP()

private:
    // The two list controls, bound at the first exchange (the accessors hand them out).
    CListBox m_categoryList;
    CListBox m_messageList;
};
