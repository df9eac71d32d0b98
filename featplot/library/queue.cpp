#include "queue.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "dialogs/dialog_templates.h"
#include "mailbox.h"
#include "message_box.h"
#include "process_state.h"
#include "recordsets/record_sets.h"

namespace featplot {

CQueueProgressDlg g_queueProgressDlg;
bool g_bQueueProgressShown = false;

namespace {

// Set when a hand-out step could not delete the row it handed out: the next step would find
// that row first again, so the hand-out ends there and the row waits for the next
// CheckQueueTable (a database that refuses deletes would otherwise hand one tag out forever).
bool g_queueDeleteFailed = false;

// Ends the hand-out the way its last step does, but leaves plotPending to the caller.
// Answers whether there was a hand-out to end.
bool release_handout() {
    const bool running =
        g_pQueueSet != nullptr || g_bQueueProgressShown || g_queueProgressDlg.GetSafeHwnd() != 0;
    CMSQueSet* set = g_pQueueSet;
    g_pQueueSet = nullptr;  // emptied first: a destructor never sees a half-deleted cursor
    if (set != nullptr && set->IsOpen()) set->Close();
    delete set;
    // Also when something else destroyed the window meanwhile: DestroyWindow enables the
    // owner that the window disabled.
    if (g_bQueueProgressShown || g_queueProgressDlg.GetSafeHwnd() != 0) {
        g_queueProgressDlg.DestroyWindow();
    }
    g_bQueueProgressShown = false;
    g_queueDeleteFailed = false;
    return running;
}

}  // namespace

// ---- the queue ---------------------------------------------------------------------------

void redraw_edited_feature(int32_t tag) {
    if (tag == 0) return;  // 0 is no feature: nothing to draw
    if (mailbox::try_post(tag)) return;
    // A redraw that cannot be queued is said, with the reason: it would be lost otherwise.
    const char* const notQueued = "Feature NOT Added to the Drawing Queue.";
    CMSQueSet set;
    set.m_strConnect = CString(mailbox::connect_string());
    if (!set.Open()) {
        refused_change_box(0, set.GetErrorText(), notQueued);
        return;
    }
    set.AddNew();
    set.m_lFeatureTag = tag;  // [Counter] is numbered by the database
    update_or_say_why(set, 0, notQueued);
    set.Close();
}

int32_t check_queue_table() {
    const bool earlier = release_handout();
    auto set = std::make_unique<CMSQueSet>();
    set->m_strConnect = CString(mailbox::connect_string());
    if (!set->Open(CRecordset::dynaset, nullptr, CRecordset::none) ||
        (set->IsBOF() && set->IsEOF())) {
        // The earlier hand-out held plotPending; with nothing to hand out now, it is free.
        if (earlier) mailbox::set_plot_pending(0);
        return 0;
    }
    mailbox::set_plot_pending(1);  // whatever it held: a pending request keeps its tag
    g_pQueueSet = set.release();
    {
        ResourceScope scope;
        g_bQueueProgressShown = g_queueProgressDlg.Create(nullptr) != FALSE;
    }
    while (!g_pQueueSet->IsEOF()) g_pQueueSet->MoveNext();
    g_pQueueSet->MoveFirst();
    g_queueProgressDlg.SetRange(0, static_cast<int>(g_pQueueSet->GetRecordCount()));
    return 1;
}

int32_t get_queue_feature(int32_t* tag) {
    CMSQueSet* set = g_pQueueSet;
    if (set == nullptr || !set->IsOpen()) return 0;
    if (!g_queueDeleteFailed) set->MoveFirst();
    if (g_queueDeleteFailed || set->IsEOF()) {
        mailbox::set_plot_pending(0);
        release_handout();
        return 0;
    }
    if (tag != nullptr) *tag = set->m_lFeatureTag;
    set->Delete();
    g_queueDeleteFailed = !set->IsDeleted();
    const CString refused = g_queueDeleteFailed ? set->GetErrorText() : CString();
    set->MoveNext();
    // The cursor is not touched after this: a handler that runs inside may end the queue.
    // A refused delete is said once: the hand-out ends at the next call, every row still queued.
    if (!refused.IsEmpty()) {
        refused_change_box(0, refused, "Drawing Queue Stopped. Its Features Stay Queued.");
    }
    if (g_bQueueProgressShown) g_queueProgressDlg.StepIt();
    return 1;
}

void queue_library_unloaded() {
    release_handout();
}

}  // namespace featplot
