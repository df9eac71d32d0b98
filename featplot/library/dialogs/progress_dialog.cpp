#include "dialogs/progress_dialog.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/dialog_templates.h"
#include "message_box.h"
#include "platform/featplot_host.h"

namespace featplot {

CQueueProgressDlg::~CQueueProgressDlg() {
    if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CQueueProgressDlg::Create(CWnd* pParentWnd) {
    CWnd* owner = CWnd::GetSafeOwner(pParentWnd);
    if (owner != nullptr && owner->IsWindowEnabled()) {
        owner->EnableWindow(FALSE);
        m_bOwnerDisabled = TRUE;
        m_hDisabledOwner = owner->GetSafeHwnd();
    }
    if (!CDialog::Create(IDD_QUEUE_PROGRESS, pParentWnd)) {
        message_box("CDialog::Create Failed", "FAIL", MB_OK);
        RestoreOwner();
        return FALSE;
    }
    return TRUE;
}

BOOL CQueueProgressDlg::DestroyWindow() {
    RestoreOwner();
    return CDialog::DestroyWindow();
}

void CQueueProgressDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUEUE_PROGRESS, m_progress);
}

BOOL CQueueProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_progress.SetRange(static_cast<short>(m_nLower), static_cast<short>(m_nUpper));
    m_progress.SetStep(m_nStep);
    m_progress.SetPos(m_nLower);
    m_nPos = m_nLower;
    return TRUE;
}

void CQueueProgressDlg::SetRange(int nLower, int nUpper) {
    m_nLower = nLower;
    m_nUpper = nUpper;
    m_progress.SetRange(static_cast<short>(nLower), static_cast<short>(nUpper));
    m_nPos = std::min(std::max(m_nPos, nLower), nUpper);  // kept in the range, as the bar's
}

int CQueueProgressDlg::StepIt() {
    const HWND window = GetSafeHwnd();
    DrainMessages();
    // A handler that ran may have ended the queue (and so destroyed this window) or even
    // started a new one: only the window that was stepped for is stepped.
    if (window == 0 || GetSafeHwnd() != window) return 0;
    m_progress.StepIt();
    // The same step over the whole range: past the upper end it starts again at the lower.
    const int previous = m_nPos;
    const long long next = static_cast<long long>(previous) + m_nStep;
    m_nPos = next > m_nUpper ? m_nLower : static_cast<int>(next);
    RefreshPercentText(previous + m_nStep);
    return previous;
}

void CQueueProgressDlg::DrainMessages() {
    MSG msg;
    while (featplot_host_peek_message(&msg, 1)) {
        if (!IsDialogMessage(&msg)) featplot_host_dispatch_message(&msg);
    }
}

CString CQueueProgressDlg::PercentText(int position, int lower, int upper) {
    const long long range = static_cast<long long>(upper) - lower;
    // An empty range (never set by the queue, which has rows) counts as complete.
    long long percent = range == 0 ? 100 : (static_cast<long long>(position) - lower) * 100 / range;
    if (percent != 100) percent %= 100;  // a bar that started again past its end
    char text[32];
    std::snprintf(text, sizeof text, "%d%c", static_cast<int>(percent), '%');
    return CString(text);
}

void CQueueProgressDlg::RefreshPercentText(int position) {
    const CString text = PercentText(position, m_nLower, m_nUpper);
    CString shown;
    GetDlgItemText(IDC_QUEUE_PERCENT, shown);
    if (shown.str() != text.str()) SetDlgItemText(IDC_QUEUE_PERCENT, text);
}

void CQueueProgressDlg::RestoreOwner() {
    if (m_bOwnerDisabled && m_hDisabledOwner != 0) {
        if (CWnd* owner = CWnd::FromHandle(m_hDisabledOwner)) owner->EnableWindow(TRUE);
    }
    m_bOwnerDisabled = FALSE;
    m_hDisabledOwner = 0;
}

}  // namespace featplot
