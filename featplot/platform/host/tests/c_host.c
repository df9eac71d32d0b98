/* A host written in C: it sees the layer through the two headers only. */
#include "c_host.h"

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

/* Counts FEATPLOT_WM_CLOSE messages seen by c_proc; c_host_round_trip expects exactly one. */
static int g_closes = 0;

static intptr_t c_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                       void* context) {
    (void)context;
    if (message == FEATPLOT_WM_CLOSE) ++g_closes;
    /* Every message, the close included, goes on to the default procedure, which destroys the
       window only after c_proc has counted it. */
    return featplot_host_default_window_proc(window, message, wparam, lparam);
}

int c_host_round_trip(void) {
    /* Class "CHost", title "C main", no owner, visible, c_proc as its procedure, no context. */
    FeatplotWindowSpec spec = {"CHost", "C main", 0, FEATPLOT_WS_VISIBLE, c_proc, 0};
    FeatplotWindow main_window = featplot_host_create_window(&spec);
    FeatplotMessage msg;
    int ok = main_window != 0;
    featplot_host_set_main_window(main_window);
    /* Each check is chained with &&, so once one fails the later calls, the post included, are
       skipped. */
    ok = ok && featplot_host_test_find_window("CHost", "C main", 0) == main_window;
    ok = ok && featplot_host_post_message(main_window, FEATPLOT_WM_CLOSE, 0, 0);
    while (featplot_host_peek_message(&msg, 1)) featplot_host_dispatch_message(&msg);
    /* Closing a plain window destroys it, after its procedure saw the message. */
    ok = ok && g_closes == 1 && !featplot_host_is_window(main_window);
    /* Once the main window is destroyed, the layer answers 0 for the main window. */
    ok = ok && featplot_host_main_window() == 0;
    return ok;
}

/* ---- a modal run ---------------------------------------------------------------------------- */

enum { C_DIALOG = 700, C_SPIN = 701, C_LIST = 702 };

/* A default OK push button, a spin control and a sorted list box that sends notices, all with zero
   rectangles. */
static const FeatplotControlTemplate c_controls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK",
     FEATPLOT_WS_VISIBLE | FEATPLOT_BS_DEFPUSHBUTTON, {0, 0, 0, 0}},
    {C_SPIN, FEATPLOT_CONTROL_SPIN, 0, FEATPLOT_WS_VISIBLE, {0, 0, 0, 0}},
    {C_LIST, FEATPLOT_CONTROL_LISTBOX, 0,
     FEATPLOT_WS_VISIBLE | FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY, {0, 0, 0, 0}},
};
/* One template, C_DIALOG, holding the three controls above. */
static const FeatplotDialogTemplate c_templates[] = {
    {C_DIALOG, "C dialog", 0, c_controls, 3, {0, 0, 0, 0}, 0, 0}};

/* These globals are written by c_dialog_proc and c_script and read at the end of c_host_modal_run. */
static int g_notices = 0;   /* up-down notices */
static int g_selected = -1; /* the list's selection when it changed */
static int g_script_ran = 0;

static intptr_t c_dialog_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam, void* context) {
    (void)context;
    if (message == FEATPLOT_WM_INITDIALOG) {
        FeatplotWindow list = featplot_host_dialog_item(window, C_LIST);
        /* The strings go in out of order, so the sorted list reorders them. */
        featplot_host_send_message(list, FEATPLOT_LB_ADDSTRING, 0, (intptr_t) "pier");
        featplot_host_send_message(list, FEATPLOT_LB_ADDSTRING, 0, (intptr_t) "abutment");
        /* The range ends are packed as 5 in the low word and 0 in the high word. */
        featplot_host_send_message(featplot_host_dialog_item(window, C_SPIN), FEATPLOT_UDM_SETRANGE,
                                   0, (intptr_t)(5u | (0u << 16)));
        return 1;
    }
    if (message == FEATPLOT_WM_NOTIFY) {
        const FeatplotNotifyHeader* head = (const FeatplotNotifyHeader*)lparam;
        /* The notice begins with its header, so the same lparam is read first as the header and
           then as the whole up-down notice. */
        if (head->code == FEATPLOT_UDN_DELTAPOS) {
            const FeatplotUpDownNotice* notice = (const FeatplotUpDownNotice*)lparam;
            ++g_notices;
            /* A nonzero answer refuses the move: 0+1=1 is allowed, and 1+1=2 is refused. */
            return notice->position + notice->delta > 1; /* refuses moves past 1 */
        }
    }
    if (message == FEATPLOT_WM_COMMAND) {
        /* The low word of wparam is the control id, the high word the notice code, and lparam the
           control's window. */
        if ((wparam & 0xFFFFu) == C_LIST && (wparam >> 16) == FEATPLOT_LBN_SELCHANGE) {
            g_selected = (int)featplot_host_send_message((FeatplotWindow)lparam,
                                                         FEATPLOT_LB_GETCURSEL, 0, 0);
        }
        /* Ends the modal run with 77, which featplot_host_run_modal_dialog returns to
           c_host_modal_run. */
        if ((wparam & 0xFFFFu) == FEATPLOT_IDOK) featplot_host_end_dialog(window, 77);
        return 0;
    }
    return featplot_host_default_window_proc(window, message, wparam, lparam);
}

/* Runs once the queued C_DIALOG is up, through featplot_host_test_queue_script. */
static void c_script(FeatplotWindow dialog, void* context) {
    FeatplotWindow list = featplot_host_dialog_item(dialog, C_LIST);
    (void)context;
    g_script_ran = 1;
    featplot_host_test_spin(featplot_host_dialog_item(dialog, C_SPIN), 3);
    /* "abutment" sorts first, so "pier" is item 1. */
    featplot_host_test_select(list, featplot_host_test_find_item(list, "pier"));
    /* Enter presses the default OK button, which sends IDOK and ends the dialog. */
    featplot_host_test_press_key(dialog, FEATPLOT_VK_RETURN);
}

int c_host_modal_run(void) {
    /* The address of this static serves as the module's handle for the whole registration. */
    static const char module_mark = 0;
    FeatplotInstance saved = featplot_host_resource_handle();
    intptr_t result;
    featplot_host_register_templates(&module_mark, c_templates, 1);
    featplot_host_test_queue_script(C_DIALOG, c_script, 0);
    /* The template is found only through the current resource handle, so the handle is set here
       and restored afterwards. */
    featplot_host_set_resource_handle(&module_mark);
    result = featplot_host_run_modal_dialog(C_DIALOG, 0, c_dialog_proc, 0);
    featplot_host_set_resource_handle(saved);
    /* Drops the templates registered under module_mark. */
    featplot_host_release_module(&module_mark);
    /* Two notices: 0 -> 1 taken, 1 -> 2 refused (the third step never comes). */
    return result == 77 && g_script_ran && g_notices == 2 && g_selected == 1 &&
           featplot_host_test_take_script_errors() == 0;
}
