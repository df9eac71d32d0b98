/* featplot_host.h: the host layer, the window system of a process that uses libfeatplot.
 *
 * libfeatplot_host.so is loaded once per process. It owns what belongs to the calling process
 * rather than to the drawing library: its windows and each thread's message queue, the main
 * window, the dialog templates that libraries register, the current resource handle, the
 * message boxes and the CAD handler. libfeatplot links it, and so does every host (a survey
 * program, a CAD process, a test), so both sides see the same instance. A window is its state
 * (caption, owner, visibility, enabled, its controls' state), which a host reads and acts on
 * through featplot_host_test.h, the user's hands and eyes. The layer itself draws nothing; a
 * display (featplot_display.h), loaded when FEATPLOT_DISPLAY asks for one, shows that state on
 * a screen and hands a person's actions back through the same user actions.
 *
 * Windows. A window is a handle (0 is none; a handle is never reused, so a stale one is simply
 * not a window any more). It has a class name, a caption, an owner, and a window procedure
 * with a context pointer; it belongs to the thread that created it. Messages sent to it call
 * its procedure at once; messages posted to it wait in its thread's queue until that thread
 * peeks and dispatches them. A procedure hands what it does not handle to
 * featplot_host_default_window_proc, which gives the built-in controls their behaviour.
 *
 * Dialogs. A library registers its dialog templates (plain data: ids, control kinds,
 * captions, styles, initial texts, and for a display the dialog's size and font and each
 * control's rectangle in dialog units, read with featplot_host_dialog_layout and
 * featplot_host_control_rect) under its own module handle when it loads and releases
 * its module when it unloads. featplot_host_create_dialog looks the template up under the
 * CURRENT resource handle only, so a library sets the handle to its own around each creation:
 *
 *     FeatplotInstance saved = featplot_host_resource_handle();
 *     featplot_host_set_resource_handle(my_module);
 *     FeatplotWindow dlg = featplot_host_create_dialog(102, owner, my_proc, my_object);
 *     featplot_host_set_resource_handle(saved);
 *
 * The dialog gets FEATPLOT_WM_INITDIALOG once its controls exist and is shown after it when
 * its template is visible. Controls notify their dialog by FEATPLOT_WM_COMMAND (wparam: the
 * control id in the low 16 bits, the notice code in the high 16; lparam: the control): an
 * edit's EN_CHANGE whenever its text changes to a different text, also by
 * featplot_host_set_window_text; a button's BN_CLICKED only for a user's click.
 * featplot_host_is_dialog_message turns Enter and Escape into commands: Enter pressed at a push
 * button (the control that has the focus) presses that button, elsewhere the default button.
 * featplot_host_end_dialog hides a modeless dialog and records its result.
 *
 * Texts are bytes, taken as UTF-8. Where the layer hands a text out into a caller's buffer
 * too small for it, it cuts a text that is UTF-8 between two characters and any other text by
 * bytes, and fills the rest of the buffer with zeros.
 *
 * A host's message loop, as the drawing queue's progress window runs it:
 *
 *     FeatplotMessage msg;
 *     while (featplot_host_peek_message(&msg, 1))
 *         if (!featplot_host_is_dialog_message(dlg, &msg)) featplot_host_dispatch_message(&msg);
 *
 * Modal dialogs. featplot_host_run_modal_dialog runs a dialog on the calling thread: the
 * owner is disabled, the dialog gets FEATPLOT_WM_INITDIALOG and is shown, the thread's messages
 * are pumped (each offered to the dialog first) until featplot_host_end_dialog, then the
 * dialog is hidden, the owner enabled again when it was enabled before, the dialog destroyed,
 * and the result answered (-1 when it could not be created). A dialog destroyed while its run is
 * up (its library unloaded by exit() called inside the run) gives its owner back the same way,
 * at once. Runs nest: a handler may run
 * another. A run is driven by the script a test or an outside driver queued for its template
 * id (featplot_host_test.h); without one, when a display shows the dialog, the person at the
 * screen drives it (the display's events are taken between the thread's messages; a display
 * that goes away meanwhile ends the run with IDCANCEL). Otherwise a run that its script (or the
 * lack of one) leaves open is ended with IDCANCEL and counted as a script error.
 * An exception thrown by a window procedure while a run is up ends the run whose dialog holds
 * the window with -1; it is written to standard error and counted.
 *
 * More controls. An up-down control ("msctls_updown32") has a 16-bit range and a position
 * kept in it, and a buddy that shows the position as decimal text when its style has
 * FEATPLOT_UDS_SETBUDDYINT. A user's step sends the dialog FEATPLOT_WM_NOTIFY with
 * FEATPLOT_UDN_DELTAPOS (FeatplotUpDownNotice, the position and a change of +1 or -1) before it
 * moves, also at the ends of the range; a nonzero answer refuses the move, otherwise the
 * position becomes position + change (the delta as the handler left it) kept in the range. A
 * list box ("ListBox") holds texts with item data, sorted as they are added when its style has
 * FEATPLOT_LBS_SORT (byte order of the texts with the letters A to Z taken as a to z, the
 * same in every locale; equal texts keep the order they came in), and one selection; with FEATPLOT_LBS_NOTIFY it sends
 * FEATPLOT_LBN_SELCHANGE and FEATPLOT_LBN_DBLCLK for a user's click and double click. A tree
 * ("SysTreeView32") holds items (handles that are never reused) with text and item data,
 * roots and children each in insertion order, and one selection; a user's selection of
 * another item sends FEATPLOT_TVN_SELCHANGED (FeatplotTreeNotice). A program's own selection
 * sends no notice, as a program's click would not.
 *
 * Unload. featplot_host_release_module destroys every window whose procedure lies in that
 * module (its procedure still gets FEATPLOT_WM_DESTROY while the code is mapped) and drops its
 * templates; a library calls it from its unload, so no callback dangles.
 *
 * Threads: the layer is safe to call from any thread; a window's procedure runs on the thread
 * that sends to or dispatches for it. No C++ type crosses this header and no exception leaves
 * it: one thrown by a procedure or handler stops at the layer (the call answers 0).
 */
#ifndef FEATPLOT_HOST_H
#define FEATPLOT_HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- the current resource handle ------------------------------------------------------ */

/* A module handle: the address at which a library or program is loaded. */
typedef const void* FeatplotInstance;

/* The handle that dialog templates are looked up in: the process's class-library state. It
   starts empty. A library that creates a dialog from its own templates saves it, sets it to
   its own handle, and puts the saved one back afterwards. */
FeatplotInstance featplot_host_resource_handle(void);
void featplot_host_set_resource_handle(FeatplotInstance instance);

/* ---- windows and messages -------------------------------------------------------------- */

typedef uint32_t FeatplotWindow; /* 0: no window */

typedef struct FeatplotMessage {
    FeatplotWindow window;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
} FeatplotMessage;

/* A window procedure; context is the pointer given at creation. */
typedef intptr_t (*FeatplotWindowProc)(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                                       intptr_t lparam, void* context);

/* Messages (the values of the platform the programs come from). */
#define FEATPLOT_WM_DESTROY 0x0002u
#define FEATPLOT_WM_SETTEXT 0x000Cu /* lparam: const char* text; answers 1 */
#define FEATPLOT_WM_GETTEXT 0x000Du /* wparam: buffer size, lparam: char* buffer */
#define FEATPLOT_WM_GETTEXTLENGTH 0x000Eu
#define FEATPLOT_WM_CLOSE 0x0010u
#define FEATPLOT_WM_NOTIFY 0x004Eu    /* for controls whose notices carry more than a code */
#define FEATPLOT_WM_NCDESTROY 0x0082u /* the last message a window gets */
#define FEATPLOT_WM_KEYDOWN 0x0100u   /* wparam: key */
#define FEATPLOT_WM_INITDIALOG 0x0110u
#define FEATPLOT_WM_COMMAND 0x0111u
#define FEATPLOT_WM_USER 0x0400u

#define FEATPLOT_VK_RETURN 0x0Du
#define FEATPLOT_VK_ESCAPE 0x1Bu

/* Dialog results and the ids of the buttons that give them. */
#define FEATPLOT_IDOK 1
#define FEATPLOT_IDCANCEL 2

/* Notice codes of FEATPLOT_WM_COMMAND. */
#define FEATPLOT_BN_CLICKED 0u
#define FEATPLOT_EN_CHANGE 0x0300u

/* Button messages: the check state 0 unchecked, 1 checked. */
#define FEATPLOT_BM_GETCHECK 0x00F0u
#define FEATPLOT_BM_SETCHECK 0x00F1u /* wparam: the state; no notice */
/* Edit: wparam 1 makes it read-only, 0 editable. */
#define FEATPLOT_EM_SETREADONLY 0x00CFu
/* Progress bar. Its range ends are 16-bit values (PBM_SETRANGE: lparam = lower | upper << 16,
   each taken as an unsigned 16-bit number); the position stays in the range. STEPIT adds the
   step and, past the upper end, starts again at the lower end. SETPOS, DELTAPOS, SETSTEP and
   STEPIT answer the previous value, SETRANGE the previous range packed as it takes it. */
#define FEATPLOT_PBM_SETRANGE 0x0401u
#define FEATPLOT_PBM_SETPOS 0x0402u
#define FEATPLOT_PBM_DELTAPOS 0x0403u
#define FEATPLOT_PBM_SETSTEP 0x0404u
#define FEATPLOT_PBM_STEPIT 0x0405u
#define FEATPLOT_PBM_GETRANGE 0x0407u /* wparam 1: the lower end, 0: the upper end */
#define FEATPLOT_PBM_GETPOS 0x0408u

/* Up-down control (range ends are 16-bit signed values: SETRANGE's lparam = upper | lower << 16,
   GETRANGE answers the same packing; SETPOS takes the position in lparam's low word and
   answers the previous one; GETPOS answers the position in the low word and 0 in the high
   word; SETBUDDY takes the buddy in wparam and answers the previous one). */
#define FEATPLOT_UDM_SETRANGE 0x0465u
#define FEATPLOT_UDM_GETRANGE 0x0466u
#define FEATPLOT_UDM_SETPOS 0x0467u
#define FEATPLOT_UDM_GETPOS 0x0468u
#define FEATPLOT_UDM_SETBUDDY 0x0469u
#define FEATPLOT_UDM_GETBUDDY 0x046Au
/* List box (indexes from 0; LB_ERR for a bad index or no match). ADDSTRING (lparam text)
   answers the new index; INSERTSTRING (wparam index, -1 the end) inserts there even in a sorted
   list; DELETESTRING (wparam index) answers the count left; GETTEXT (wparam index, lparam
   buffer of GETTEXTLEN + 1 bytes) answers the length; SETCURSEL (wparam index, -1 none) answers
   LB_ERR for -1 or a bad index; FINDSTRING and SELECTSTRING (wparam the index to search after,
   -1 from the start; lparam text) match a prefix without case, FINDSTRINGEXACT a whole text
   without case (A to Z as a to z, as the sort); SELECTSTRING selects what it finds and answers
   its index. */
#define FEATPLOT_LB_ERR (-1)
#define FEATPLOT_LB_ADDSTRING 0x0180u
#define FEATPLOT_LB_INSERTSTRING 0x0181u
#define FEATPLOT_LB_DELETESTRING 0x0182u
#define FEATPLOT_LB_RESETCONTENT 0x0184u
#define FEATPLOT_LB_SETCURSEL 0x0186u
#define FEATPLOT_LB_GETCURSEL 0x0188u
#define FEATPLOT_LB_GETTEXT 0x0189u
#define FEATPLOT_LB_GETTEXTLEN 0x018Au
#define FEATPLOT_LB_GETCOUNT 0x018Bu
#define FEATPLOT_LB_SELECTSTRING 0x018Cu
#define FEATPLOT_LB_FINDSTRING 0x018Fu
#define FEATPLOT_LB_GETITEMDATA 0x0199u
#define FEATPLOT_LB_SETITEMDATA 0x019Au /* wparam index, lparam data */
#define FEATPLOT_LB_FINDSTRINGEXACT 0x01A2u
/* List box notices (FEATPLOT_WM_COMMAND). */
#define FEATPLOT_LBN_SELCHANGE 1u
#define FEATPLOT_LBN_DBLCLK 2u

/* A tree item: 0 is none. */
typedef uintptr_t FeatplotTreeItem;
#define FEATPLOT_TVI_ROOT ((FeatplotTreeItem)(intptr_t)-0x10000)
#define FEATPLOT_TVI_FIRST ((FeatplotTreeItem)(intptr_t)-0x0FFFF)
#define FEATPLOT_TVI_LAST ((FeatplotTreeItem)(intptr_t)-0x0FFFE)

typedef struct FeatplotTreeInsert {
    FeatplotTreeItem parent;       /* 0 or FEATPLOT_TVI_ROOT: a root item */
    FeatplotTreeItem insert_after; /* FEATPLOT_TVI_FIRST, FEATPLOT_TVI_LAST or a sibling */
    const char* text;              /* NULL: "" */
    uintptr_t data;
} FeatplotTreeInsert;

typedef struct FeatplotTextBuffer {
    char* buffer; /* cut to size - 1 bytes (see Texts) and terminated; NULL with size 0 learns
                     the length */
    int32_t size;
} FeatplotTextBuffer;

/* Tree messages. INSERTITEM (lparam FeatplotTreeInsert*) answers the new item, 0 when the
   parent or the sibling is no item of the tree; DELETEITEM (lparam item, FEATPLOT_TVI_ROOT all)
   deletes it with its children; GETNEXTITEM (wparam a FEATPLOT_TVGN_*, lparam item) answers the
   item or 0; SELECTITEM (wparam FEATPLOT_TVGN_CARET, lparam item or 0) answers 1, or 0 for no
   item; GETITEMTEXT (wparam item, lparam FeatplotTextBuffer*) answers the full length, -1 for
   no item; GETITEMDATA (lparam item) and SETITEMDATA (wparam item, lparam data). */
#define FEATPLOT_TVM_INSERTITEM 0x1100u
#define FEATPLOT_TVM_DELETEITEM 0x1101u
#define FEATPLOT_TVM_GETCOUNT 0x1105u
#define FEATPLOT_TVM_GETNEXTITEM 0x110Au
#define FEATPLOT_TVM_SELECTITEM 0x110Bu
#define FEATPLOT_TVM_GETITEMTEXT 0x11F0u
#define FEATPLOT_TVM_GETITEMDATA 0x11F1u
#define FEATPLOT_TVM_SETITEMDATA 0x11F2u
#define FEATPLOT_TVGN_ROOT 0x0u
#define FEATPLOT_TVGN_NEXT 0x1u
#define FEATPLOT_TVGN_PREVIOUS 0x2u
#define FEATPLOT_TVGN_PARENT 0x3u
#define FEATPLOT_TVGN_CHILD 0x4u
#define FEATPLOT_TVGN_CARET 0x9u

/* FEATPLOT_WM_NOTIFY: wparam the control id, lparam a notice that starts with this head; the
   procedure's answer goes back to the control. */
typedef struct FeatplotNotifyHeader {
    FeatplotWindow window_from;
    uintptr_t id_from;
    uint32_t code;
} FeatplotNotifyHeader;

#define FEATPLOT_UDN_DELTAPOS 0xFFFFFD2Eu   /* -722 */
#define FEATPLOT_TVN_SELCHANGED 0xFFFFFE6Eu /* -402 */

typedef struct FeatplotUpDownNotice {
    FeatplotNotifyHeader header;
    int32_t position; /* before the move */
    int32_t delta;    /* +1 or -1; the handler may change it */
} FeatplotUpDownNotice;

/* The item of a tree notice (the platform's item record; only item and data are filled). */
typedef struct FeatplotTreeNoticeItem {
    uint32_t mask;
    FeatplotTreeItem item;
    uint32_t state;
    uint32_t state_mask;
    char* text;
    int32_t text_max;
    int32_t image;
    int32_t selected_image;
    int32_t children;
    intptr_t data;
} FeatplotTreeNoticeItem;

typedef struct FeatplotTreeNotice {
    FeatplotNotifyHeader header;
    uint32_t action; /* 1: by the mouse */
    FeatplotTreeNoticeItem old_item;
    FeatplotTreeNoticeItem new_item;
    int32_t point_x, point_y;
} FeatplotTreeNotice;

/* Window styles (template and creation); the rest of the bits are kept and not read. */
#define FEATPLOT_WS_VISIBLE 0x10000000u
#define FEATPLOT_WS_DISABLED 0x08000000u
#define FEATPLOT_WS_GROUP 0x00020000u
#define FEATPLOT_ES_READONLY 0x0800u
/* Button kinds, the low four bits of a button's style. */
#define FEATPLOT_BS_PUSHBUTTON 0x0u
#define FEATPLOT_BS_DEFPUSHBUTTON 0x1u
#define FEATPLOT_BS_CHECKBOX 0x2u
#define FEATPLOT_BS_AUTOCHECKBOX 0x3u
#define FEATPLOT_BS_RADIOBUTTON 0x4u
#define FEATPLOT_BS_AUTORADIOBUTTON 0x9u
#define FEATPLOT_LBS_NOTIFY 0x0001u
#define FEATPLOT_LBS_SORT 0x0002u
#define FEATPLOT_UDS_SETBUDDYINT 0x0002u
/* Bits that say how a window looks, with the platform's values. The layer keeps them in the
   style and reads none of them; a display draws by them. */
#define FEATPLOT_WS_POPUP 0x80000000u
#define FEATPLOT_WS_CHILD 0x40000000u
#define FEATPLOT_WS_CAPTION 0x00C00000u /* a title bar; includes FEATPLOT_WS_BORDER */
#define FEATPLOT_WS_BORDER 0x00800000u
#define FEATPLOT_WS_VSCROLL 0x00200000u
#define FEATPLOT_WS_SYSMENU 0x00080000u /* the system menu and the close box */
#define FEATPLOT_DS_MODALFRAME 0x0080u
#define FEATPLOT_SS_LEFT 0x0000u
#define FEATPLOT_SS_CENTER 0x0001u
#define FEATPLOT_SS_SUNKEN 0x1000u
#define FEATPLOT_ES_AUTOHSCROLL 0x0080u
#define FEATPLOT_BS_GROUPBOX 0x7u /* a button kind: a frame with a title, never clicked */
#define FEATPLOT_LBS_NOINTEGRALHEIGHT 0x0100u
#define FEATPLOT_UDS_ARROWKEYS 0x0020u
#define FEATPLOT_UDS_HORZ 0x0040u
#define FEATPLOT_TVS_HASBUTTONS 0x0001u
#define FEATPLOT_TVS_HASLINES 0x0002u
#define FEATPLOT_TVS_LINESATROOT 0x0004u
#define FEATPLOT_TVS_SHOWSELALWAYS 0x0020u

typedef struct FeatplotWindowSpec {
    const char* class_name;  /* e.g. "TamselMain"; NULL: "" */
    const char* caption;     /* NULL: "" */
    FeatplotWindow owner;    /* 0: none */
    uint32_t style;          /* FEATPLOT_WS_VISIBLE, FEATPLOT_WS_DISABLED */
    FeatplotWindowProc proc; /* NULL: the default procedure only */
    void* context;
} FeatplotWindowSpec;

/* A top-level window; 0 when the owner is given but is no window. */
FeatplotWindow featplot_host_create_window(const FeatplotWindowSpec* spec);
/* Destroys the window, the windows it owns and its controls; answers 1, or 0 when it is no
   window. The procedure gets FEATPLOT_WM_DESTROY, then its controls are destroyed, then it
   gets FEATPLOT_WM_NCDESTROY. Its posted messages are dropped. */
int featplot_host_destroy_window(FeatplotWindow window);
int featplot_host_is_window(FeatplotWindow window);

/* The process's main window (what a class library calls its main window); 0 none. */
void featplot_host_set_main_window(FeatplotWindow window);
FeatplotWindow featplot_host_main_window(void);

/* Answers whether the window was disabled before (as the platform's EnableWindow does). */
int featplot_host_enable_window(FeatplotWindow window, int enable);
int featplot_host_is_window_enabled(FeatplotWindow window);
/* Answers whether it was visible before. */
int featplot_host_show_window(FeatplotWindow window, int show);
int featplot_host_is_window_visible(FeatplotWindow window);
FeatplotWindow featplot_host_owner(FeatplotWindow window);
FeatplotWindow featplot_host_parent(FeatplotWindow window); /* a control's dialog */
int32_t featplot_host_control_id(FeatplotWindow window);    /* 0 for a top-level window */
FeatplotWindow featplot_host_dialog_item(FeatplotWindow dialog, int32_t control_id);
/* The control after this one in its dialog's template order; 0 after the last. Given a dialog,
   its first control (0 when it has none). */
FeatplotWindow featplot_host_next_control(FeatplotWindow control);
/* The style the window was created with (its template's for a dialog or control). */
uint32_t featplot_host_window_style(FeatplotWindow window);
/* A control's FeatplotControlKind; 0 for a window that is no control (or no window). */
int32_t featplot_host_control_kind(FeatplotWindow window);

/* Text through FEATPLOT_WM_SETTEXT / FEATPLOT_WM_GETTEXT. get copies at most size - 1 bytes
   (see Texts) and a terminator, and answers the full length (call with size 0 to learn it). */
int featplot_host_set_window_text(FeatplotWindow window, const char* text);
int32_t featplot_host_window_text(FeatplotWindow window, char* buffer, int32_t size);

intptr_t featplot_host_send_message(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                                    intptr_t lparam);
/* What a procedure answers for what it does not handle itself. */
intptr_t featplot_host_default_window_proc(FeatplotWindow window, uint32_t message,
                                           uintptr_t wparam, intptr_t lparam);
/* Queues the message for the window's thread; 0 when it is no window. */
int featplot_host_post_message(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                               intptr_t lparam);
/* Takes (remove 1) or looks at (remove 0) the oldest message of the calling thread's queue;
   answers 0 when the queue is empty. It never waits. */
int featplot_host_peek_message(FeatplotMessage* message, int remove);
/* Sends the message to its window; answers what the procedure answered (0 for no window). */
intptr_t featplot_host_dispatch_message(const FeatplotMessage* message);

/* ---- dialogs ----------------------------------------------------------------------------- */

/* Control kinds of a template; the class names are those of the platform. */
typedef enum FeatplotControlKind {
    FEATPLOT_CONTROL_STATIC = 1,   /* "Static" */
    FEATPLOT_CONTROL_EDIT = 2,     /* "Edit" */
    FEATPLOT_CONTROL_BUTTON = 3,   /* "Button": kind in the style's low bits */
    FEATPLOT_CONTROL_PROGRESS = 4, /* "msctls_progress32" */
    FEATPLOT_CONTROL_SPIN = 5,     /* "msctls_updown32" */
    FEATPLOT_CONTROL_LISTBOX = 6,  /* "ListBox" */
    FEATPLOT_CONTROL_TREE = 7      /* "SysTreeView32" */
} FeatplotControlKind;

/* A rectangle in dialog units: left, top, width, height. */
typedef struct FeatplotDialogRect {
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
} FeatplotDialogRect;

typedef struct FeatplotControlTemplate {
    int32_t id; /* -1 for a label the program never addresses */
    int32_t kind;
    const char* text;        /* initial text; NULL: "" */
    uint32_t style;          /* FEATPLOT_WS_*, FEATPLOT_ES_READONLY, FEATPLOT_BS_* */
    FeatplotDialogRect rect; /* where the control stands in its dialog; all 0: not given */
} FeatplotControlTemplate;

typedef struct FeatplotDialogTemplate {
    int32_t id;
    const char* caption;
    uint32_t style; /* FEATPLOT_WS_VISIBLE: shown once FEATPLOT_WM_INITDIALOG has run */
    const FeatplotControlTemplate* controls; /* in template order */
    int32_t control_count;
    /* The dialog's own rectangle and font; a template that leaves them out (all 0, NULL)
       keeps working and has no layout to show. */
    FeatplotDialogRect rect;
    const char* font_name; /* NULL: none given */
    int32_t font_point_size;
} FeatplotDialogTemplate;

/* Copies the templates into the layer under the module (a later registration of the same id
   under the same module replaces the earlier). Answers 1. */
int featplot_host_register_templates(FeatplotInstance module,
                                     const FeatplotDialogTemplate* templates, int32_t count);
/* Destroys the windows whose procedure lies in the module and drops its templates. */
void featplot_host_release_module(FeatplotInstance module);
/* The module (load address) that holds the given code or data address; NULL when none. */
FeatplotInstance featplot_host_module_of(const void* address);

/* Creates a modeless dialog from the template found under the current resource handle,
   owned by owner (0: none); 0 when no such template is there, when the owner is given but is
   no window, or when a test made the creation fail. The dialog's class name is "#32770". */
FeatplotWindow featplot_host_create_dialog(int32_t template_id, FeatplotWindow owner,
                                           FeatplotWindowProc proc, void* context);
int32_t featplot_host_dialog_template_id(FeatplotWindow dialog); /* 0: not a dialog */
/* The layout the dialog's template gave, as it was when the dialog was created: its rectangle
   in dialog units, its font's name (cut to size - 1 bytes, see Texts, and terminated; NULL or
   size 0 skips it) and point size. Answers 1; 0, with a zero rectangle, an empty name and
   size 0, when the window is no dialog or its template gave no layout. Any pointer may be
   NULL. */
int featplot_host_dialog_layout(FeatplotWindow dialog, FeatplotDialogRect* rect, char* font_name,
                                int32_t size, int32_t* point_size);
/* The control's rectangle in its dialog, in dialog units, as its template gave it. Answers 1;
   0, with a zero rectangle, when the window is no control or its template gave no rectangle. */
int featplot_host_control_rect(FeatplotWindow control, FeatplotDialogRect* rect);
/* Runs the dialog modally (see the top of this header) from the template found under the
   current resource handle, owned by owner (0: none); answers the result given to
   featplot_host_end_dialog, or -1 when the dialog cannot be created (no such template there,
   the owner given but no window, a creation a test made fail), its initialisation destroyed
   it, or a handler threw. */
intptr_t featplot_host_run_modal_dialog(int32_t template_id, FeatplotWindow owner,
                                        FeatplotWindowProc proc, void* context);
/* The innermost modal dialog running on the calling thread; 0 none. */
FeatplotWindow featplot_host_modal_dialog(void);
/* Hides the dialog and records the result (answers 0 when it is no dialog). */
int featplot_host_end_dialog(FeatplotWindow dialog, intptr_t result);
/* Whether end_dialog was called since the dialog was created, and with which result. */
int featplot_host_dialog_ended(FeatplotWindow dialog, intptr_t* result);
/* When the message is for the dialog or one of its controls, handles it and answers 1: Enter
   pressed at a visible, enabled push button (the control that has the focus: a key press goes
   to it) sends that button's command, as a focused push button is the default button for as
   long as it has the focus; pressed anywhere else (an edit, a list, a check box, the dialog) it
   sends the command of the template's default push button (IDOK when there is none). Escape
   sends the command IDCANCEL. Both send their command whether or not such a button exists, and
   none when the button is disabled. Anything else is dispatched. Otherwise 0. */
int featplot_host_is_dialog_message(FeatplotWindow dialog, const FeatplotMessage* message);

/* ---- message boxes ----------------------------------------------------------------------- */

/* Box styles and answers. */
#define FEATPLOT_MB_OK 0x0u
#define FEATPLOT_MB_OKCANCEL 0x1u
#define FEATPLOT_MB_YESNOCANCEL 0x3u
#define FEATPLOT_MB_YESNO 0x4u
#define FEATPLOT_MB_ICONSTOP 0x10u
#define FEATPLOT_MB_ICONQUESTION 0x20u
#define FEATPLOT_MB_ICONEXCLAMATION 0x30u
#define FEATPLOT_MB_ICONINFORMATION 0x40u
#define FEATPLOT_IDYES 6
#define FEATPLOT_IDNO 7

/* Shows a box and answers the button that closed it. With a display on the calling thread
   (featplot_display.h), a box that is neither recorded nor answered by the settings below is a
   real message box and the person's click is the answer (it is still logged). Headless, a box
   is written to standard error and answered with its default (first) button, unless the
   process records boxes (featplot_host_test.h) or has the settings FEATPLOT_MESSAGE_BOX_LOG (a
   file each box is appended to as one line: style, tab, caption, tab, text with line breaks
   written \n and backslashes \\) and FEATPLOT_MESSAGE_BOX_ANSWERS (button ids separated by
   commas, used in turn), read when the layer loads. A NULL caption is "Error", the platform's default. */
int featplot_host_message_box(FeatplotWindow owner, const char* text, const char* caption,
                              uint32_t style);

/* ---- a host's wait on its console ------------------------------------------------------- */

/* Waits until the file descriptor has input to read (or is at its end, or failed), meanwhile
   dispatching the calling thread's messages and, when a display runs on this thread, taking
   its events (the display's event loop watches the descriptor), so that the host's windows
   repaint, act and leave the screen while the host waits for a line of its console. Answers 1
   when the descriptor is ready, 0 when a signal interrupted a headless wait (a handler that is
   to end a wait with a display makes the descriptor ready), -1 when it cannot be watched.
   Headless, a message posted from another thread meanwhile waits for the next call. */
int featplot_host_wait_for_input(int fd);

/* 1 when a display shows the window to a person, else 0: headless, the display could not start
   (said on standard error), or it runs on another thread. Call it on the window's thread. */
int featplot_host_window_on_display(FeatplotWindow window);

/* ---- items for the CAD side ------------------------------------------------------------ */

typedef struct FeatplotCadItem {
    const char* kind;     /* what the item is, e.g. "ViewAtPoint", "PropertyLabel" */
    const double* values; /* its figures, value_count of them (may be NULL when 0) */
    int32_t value_count;
    const char* text; /* its text, or NULL */
} FeatplotCadItem;

typedef void (*FeatplotCadHandler)(const FeatplotCadItem* item, void* context);

/* Registers the one handler of the process (replacing any earlier one); NULL removes it. */
void featplot_host_set_cad_handler(FeatplotCadHandler handler, void* context);

/* Hands an item to the registered handler; does nothing when there is none. An exception
   thrown by a C++ handler stops here. */
void featplot_host_deliver_to_cad(const FeatplotCadItem* item);

#ifdef __cplusplus
}
#endif

#endif /* FEATPLOT_HOST_H */
