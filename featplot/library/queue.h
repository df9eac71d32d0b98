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

#include "dialogs/progress_dialog.h"

namespace featplot {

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
