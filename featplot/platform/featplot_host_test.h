/* featplot_host_test.h: the user's hands and eyes, for tests and outside drivers.
 *
 * Everything here goes through libfeatplot_host.so (featplot_host.h): find a window, read a
 * window's or a control's state, and act as the user would. A user action answers
 * FEATPLOT_USER_DONE or says why the user could not do it: a control that is hidden or
 * disabled, sits in a hidden or disabled window, or an edit that is read-only, refuses it,
 * and nothing happens. Clicks and typing act at once on the calling thread (call them on the
 * window's thread) and notify the dialog as the control does; a key press is posted to the
 * window's thread queue, where a message loop hands it to featplot_host_is_dialog_message.
 *
 *     FeatplotWindow dlg = featplot_host_test_find_window("#32770", "Processing Drawing Queue",
 *                                                         FEATPLOT_ANY_WINDOW);
 *     FeatplotWindowState state;
 *     featplot_host_test_window_state(dlg, &state);        // visible? enabled? owner?
 *     featplot_host_test_click(featplot_host_dialog_item(dlg, 1));
 *
 * Message boxes can be recorded (in place of being shown) with the answers chosen, and the
 * next dialog creations can be made to fail.
 *
 * Modal dialogs are driven by scripts: a script queued for a template id runs, on the
 * thread of the run, once the next modal run of that template is up (initialised and shown),
 * and acts through the functions here; a dialog it opens in turn runs its own script inside.
 * Key presses it posts are handled when it returns (or at featplot_host_test_pump_messages),
 * in order, until one of them ends the run; those after it are not delivered to it.
 * A run still open after its script (or without one) is ended with IDCANCEL and counted:
 *
 *     static void press_ok(FeatplotWindow dlg, void* context) {
 *         featplot_host_test_type(featplot_host_dialog_item(dlg, 1150), "1.5");
 *         featplot_host_test_click(featplot_host_dialog_item(dlg, FEATPLOT_IDOK));
 *     }
 *     featplot_host_test_queue_script(132, press_ok, NULL);
 *     ... the code under test runs dialog 132 modally ...
 *     EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
 */
#ifndef FEATPLOT_HOST_TEST_H
#define FEATPLOT_HOST_TEST_H

#include <stddef.h>
#include <stdint.h>

#include "platform/featplot_host.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- finding and reading windows --------------------------------------------------------- */

/* As the owner argument of find_window: any owner or none. */
#define FEATPLOT_ANY_WINDOW ((FeatplotWindow)0xFFFFFFFFu)

/* The oldest top-level window with the class name and caption (NULL: any) and owner (0: none,
   FEATPLOT_ANY_WINDOW: any); 0 when there is none. */
FeatplotWindow featplot_host_test_find_window(const char* class_name, const char* caption,
                                              FeatplotWindow owner);
/* The number of windows that exist (top-level windows and controls). */
int32_t featplot_host_test_window_count(void);

typedef struct FeatplotWindowState {
    int32_t exists;
    int32_t visible; /* the window's own flag */
    int32_t enabled; /* the window's own flag */
    FeatplotWindow owner;
    FeatplotWindow parent;  /* a control's dialog; 0 for a top-level window */
    int32_t template_id;    /* a dialog's template; 0 otherwise */
    int32_t control_id;     /* a control's id; 0 for a top-level window */
    int32_t dialog_ended;   /* a dialog: featplot_host_end_dialog was called */
    intptr_t dialog_result; /* ... and with this result */
} FeatplotWindowState;

/* Fills the state (exists 0 and the rest zero when it is no window); answers exists. The
   caption or text comes from featplot_host_window_text. */
int featplot_host_test_window_state(FeatplotWindow window, FeatplotWindowState* state);

typedef struct FeatplotControlState {
    int32_t kind;      /* FeatplotControlKind; 0 when it is no control */
    uint32_t style;    /* the template's style */
    int32_t check;     /* buttons: 0 or 1 */
    int32_t read_only; /* edits */
    int32_t range_lower, range_upper, position, step; /* progress bars; up-down: no step */
    int32_t selection;                                /* list: the index; tree: the item; -1 none */
    int32_t item_count;                               /* lists and trees (a tree: all its items) */
    FeatplotWindow buddy;                             /* up-down */
    int32_t text_writes; /* how many times its text was set, changed or not */
} FeatplotControlState;

int featplot_host_test_control_state(FeatplotWindow control, FeatplotControlState* state);

/* ---- reading without messages ------------------------------------------------------------- */

/* These read the layer's state directly: no message reaches a window procedure, and nothing
   changes (no selection moves, no counter is reset). Text goes into buffer cut to size - 1
   bytes (a text of UTF-8 between two characters, as featplot_host.h says under Texts) and
   terminated; NULL with size 0 learns the length, which is what they answer.

   Every window in the order of creation, top-level windows and controls alike:

       for (FeatplotWindow w = featplot_host_test_next_window(0); w != 0;
            w = featplot_host_test_next_window(w)) ...

   A tree as it is shown, roots and children each in order:

       for (FeatplotTreeItem i = featplot_host_test_tree_root(tree); i != 0;
            i = featplot_host_test_tree_next(tree, i)) ... featplot_host_test_tree_child(tree, i) ...
*/

/* The oldest window created after the window after (0: the oldest of all) that exists now;
   0 when there is none. after need not exist any more. */
FeatplotWindow featplot_host_test_next_window(FeatplotWindow after);
/* The window's class name: the one it was created with, "#32770" for a dialog, the kind's
   name for a control ("Static", "Edit", "Button", "ListBox", ...). -1 when it is no window. */
int32_t featplot_host_test_window_class(FeatplotWindow window, char* buffer, int32_t size);

/* A list box's item at index (0 the first, in shown order; the count is the control state's
   item_count): its text into buffer and its item data into *data (NULL: not wanted). -1 when
   it is no list box or has no such item. */
int32_t featplot_host_test_list_item(FeatplotWindow list, int32_t index, char* buffer, int32_t size,
                                     uintptr_t* data);

/* A tree's first root item; the first child of an item; the item after it among its siblings;
   its parent. 0 when there is none, or when tree is no tree or item no item of it. */
FeatplotTreeItem featplot_host_test_tree_root(FeatplotWindow tree);
FeatplotTreeItem featplot_host_test_tree_child(FeatplotWindow tree, FeatplotTreeItem item);
FeatplotTreeItem featplot_host_test_tree_next(FeatplotWindow tree, FeatplotTreeItem item);
FeatplotTreeItem featplot_host_test_tree_parent(FeatplotWindow tree, FeatplotTreeItem item);
/* A tree item's text into buffer and its item data into *data (NULL: not wanted); -1 when it
   is no item of the tree. */
int32_t featplot_host_test_tree_item(FeatplotWindow tree, FeatplotTreeItem item, char* buffer,
                                     int32_t size, uintptr_t* data);

/* ---- acting as the user ------------------------------------------------------------------ */

typedef enum FeatplotUserResult {
    FEATPLOT_USER_DONE = 0,
    FEATPLOT_USER_NO_WINDOW = -1, /* not a window (or gone) */
    FEATPLOT_USER_HIDDEN = -2,    /* the control or its window is hidden */
    FEATPLOT_USER_DISABLED = -3,  /* the control or its window is disabled */
    FEATPLOT_USER_READ_ONLY = -4, /* typing into a read-only edit */
    FEATPLOT_USER_WRONG_KIND = -5 /* e.g. typing into a button */
} FeatplotUserResult;

/* A click on a button: an auto check box toggles, an auto radio button checks itself and
   clears the others of its group (from the control with FEATPLOT_WS_GROUP up to the next such
   control), then the dialog gets BN_CLICKED. */
int featplot_host_test_click(FeatplotWindow control);
/* Replaces an edit's text as the user typing it; EN_CHANGE when the text changes. */
int featplot_host_test_type(FeatplotWindow edit, const char* text);
/* Presses a key (FEATPLOT_VK_RETURN, FEATPLOT_VK_ESCAPE, ...) at a window or control: posts
   FEATPLOT_WM_KEYDOWN to it. */
int featplot_host_test_press_key(FeatplotWindow window, uint32_t key);

/* One step of an up-down control per unit of steps (+: up, -: down), each with its notice (see
   featplot_host.h); stops at the first refused step, or when a notice left the control no
   longer open to the user (hidden, disabled or gone); the result is FEATPLOT_USER_DONE still. */
int featplot_host_test_spin(FeatplotWindow spin, int32_t steps);
/* A click on a list box item (index) or a tree item (handle): the selection moves there; a
   list with FEATPLOT_LBS_NOTIFY sends FEATPLOT_LBN_SELCHANGE, a tree FEATPLOT_TVN_SELCHANGED
   when the item was not selected. FEATPLOT_USER_NO_WINDOW also for no such item. */
int featplot_host_test_select(FeatplotWindow control, intptr_t item);
/* A double click on a list box item: the click above, then FEATPLOT_LBN_DBLCLK when the
   first click's notice left the list open to the user. A tree takes none (no dialog reacts to
   one): FEATPLOT_USER_WRONG_KIND. */
int featplot_host_test_double_click(FeatplotWindow list, int32_t index);
/* The first item whose text is text: a list's index (-1 none), a tree's item in the order
   roots and children are shown (0 none). */
intptr_t featplot_host_test_find_item(FeatplotWindow control, const char* text);

/* The number of messages waiting in the calling thread's queue. */
int32_t featplot_host_test_queue_length(void);

/* ---- failures ------------------------------------------------------------------------------ */

/* The next count dialog creations fail (as when the system has no room); 0 ends this. */
void featplot_host_test_fail_dialog_creations(int32_t count);

/* ---- modal runs ---------------------------------------------------------------------------- */

typedef void (*FeatplotDialogScript)(FeatplotWindow dialog, void* context);

/* Queues the script for the next modal run of the template id (scripts of one id run in the
   order queued; a run that cannot be created takes none, one that ends in its initialisation
   takes its script without running it). */
void featplot_host_test_queue_script(int32_t template_id, FeatplotDialogScript script,
                                     void* context);
/* Drops every queued script; answers how many there were. */
int32_t featplot_host_test_clear_scripts(void);
/* The number of scripts queued and not yet taken by a run. */
int32_t featplot_host_test_queued_scripts(void);
/* The number of modal runs left open by their script (or run without one) since the count
   last started again at 0; a script that throws counts too. script_errors only reads it;
   take_script_errors answers it and starts it again at 0. */
int32_t featplot_host_test_script_errors(void);
int32_t featplot_host_test_take_script_errors(void);
/* The number of exceptions window procedures threw, counted the same way. */
int32_t featplot_host_test_handler_failures(void);
int32_t featplot_host_test_take_handler_failures(void);
/* Handles the messages waiting in the calling thread's queue as the innermost modal run's
   loop does (each offered to its dialog first, and none once that run has ended: the rest
   wait for the loop below it); answers how many. */
int32_t featplot_host_test_pump_messages(void);

/* ---- message boxes ----------------------------------------------------------------------- */

/* From here on boxes are kept (in place of being shown) and answered from the queued answers
   (or their default button); start clears what was kept and queued. */
void featplot_host_test_start_recording_boxes(void);
void featplot_host_test_stop_recording_boxes(void);
/* Queues the button that the next box answers with. */
void featplot_host_test_answer_next_box(int32_t button);
int32_t featplot_host_test_recorded_box_count(void);

typedef struct FeatplotBoxRecord {
    FeatplotWindow owner;
    uint32_t style;
    int32_t text_length; /* the full lengths */
    int32_t caption_length;
} FeatplotBoxRecord;

/* Copies box index (0 the first) into record and the two buffers (each cut to its size less
   one, as featplot_host.h says under Texts, and terminated; NULL with size 0 to learn the
   lengths); answers 0 when there is none. */
int featplot_host_test_recorded_box(int32_t index, FeatplotBoxRecord* record, char* text,
                                    int32_t text_size, char* caption, int32_t caption_size);

#ifdef __cplusplus
}
#endif

#endif /* FEATPLOT_HOST_TEST_H */
