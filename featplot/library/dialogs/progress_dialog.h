// The drawing queue's progress window (template 102): a bar and its percent text, no
// buttons. The queue (queue.h) owns the process's one window object and drives it.
#pragma once

#include "platform/window.h"

namespace featplot {

// The progress window (template 102): a bar and its percent text, no buttons. While it is
// up, its owner is disabled when it was enabled before.
class CQueueProgressDlg : public CDialog {
public:
    CQueueProgressDlg() = default;
    ~CQueueProgressDlg() override;

    // Creates the window owned by the parent or, for none, by the process's main window.
    // On failure shows the "CDialog::Create Failed" box (owned by no window), enables the
    // owner again and answers FALSE.
    BOOL Create(CWnd* pParentWnd = nullptr);
    // Enables the owner again (when this window disabled it), then destroys the window.
    BOOL DestroyWindow() override;

    // The range of the bar (each end taken as a 16-bit value) and of the percent text (the
    // whole range, so a queue of more than 65,535 rows still reads 1% to 100%).
    void SetRange(int nLower, int nUpper);
    // Dispatches the thread's waiting messages, then, while the window still exists, steps
    // the bar and writes the percent text. Answers the previous position (0 when the window
    // went while the messages ran).
    int StepIt();

    // The percent text of a position: "%d%c", the percent truncated; 100 stays 100, any
    // other percent is taken modulo 100 (a bar that wrapped).
    static CString PercentText(int position, int lower, int upper);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}      // Enter leaves the window up
    void OnCancel() override {}  // Escape likewise

private:
    void DrainMessages();
    void RefreshPercentText(int position);
    void RestoreOwner();

    CProgressCtrl m_progress;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 1;
    // The position over the whole range, stepped with the bar: past 65,535 the bar's own
    // 16-bit position no longer tells how far the queue is.
    int m_nPos = 0;
    BOOL m_bOwnerDisabled = FALSE;
    HWND m_hDisabledOwner = 0;  // the owner that Create disabled
};

}  // namespace featplot
