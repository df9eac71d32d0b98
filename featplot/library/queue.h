// The drawing queue and its progress window.
//
// A feature that was edited is drawn again: RedrawEditedFeature posts its tag through the
// mailbox when the CAD side is up and idle, and otherwise appends it to [MSQueue]. The CAD
// side later drains the queue:
//
//     if (CheckQueueTable()) {              // rows: plotPending set, progress window up,
//         int32_t tag;                      // its owner (the main window) disabled
//         while (GetQueueFeature(&tag)) {   // one tag a call, its row deleted, bar stepped
//             draw(tag);
//         }                                 // the call that finds no row: plotPending
//     }                                     // cleared, window gone, owner enabled again
//
// Each hand-out step costs the same whatever the queue's length: the rows are counted once
// when the queue is opened, and a step reads the first remaining row, deletes it and moves
// on. Before it steps the bar, the window offers every message waiting in the calling
// thread's queue to itself (Enter and Escape do nothing: the window has no buttons) and
// dispatches the rest, so the caller's windows keep working while the owner is disabled. A
// handler that runs then may itself call GetQueueFeature: it finds the cursor on the next
// row, and when it ends the queue, the outer call leaves the window and the cursor alone.
//
// A CheckQueueTable while an earlier hand-out is unfinished ends that one first (its cursor
// deleted, its window destroyed, its owner enabled again); when the new queue then turns out
// empty or cannot be opened, plotPending, which the earlier hand-out held, is cleared too.
#pragma once

#include <cstdint>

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

// The window object of the process, and whether CheckQueueTable created its window.
extern CQueueProgressDlg g_queueProgressDlg;
extern bool g_bQueueProgressShown;

// The three queue operations behind the exports.
void redraw_edited_feature(int32_t tag);
int32_t check_queue_table();
int32_t get_queue_feature(int32_t* tag);

// At unload, before the host layer drops the library's windows: ends a hand-out that is
// still going (cursor deleted, window destroyed, owner enabled again).
void queue_library_unloaded();

}  // namespace featplot
