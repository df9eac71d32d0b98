/* A host written in C: it sees the layer through the two headers only. */
#include "c_host.h"

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

static int g_closes = 0;

static intptr_t c_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                       void* context) {
    (void)context;
    if (message == FEATPLOT_WM_CLOSE) ++g_closes;
    return featplot_host_default_window_proc(window, message, wparam, lparam);
}

int c_host_round_trip(void) {
    FeatplotWindowSpec spec = {"CHost", "C main", 0, FEATPLOT_WS_VISIBLE, c_proc, 0};
    FeatplotWindow main_window = featplot_host_create_window(&spec);
    FeatplotMessage msg;
    int ok = main_window != 0;
    featplot_host_set_main_window(main_window);
    ok = ok && featplot_host_test_find_window("CHost", "C main", 0) == main_window;
    ok = ok && featplot_host_post_message(main_window, FEATPLOT_WM_CLOSE, 0, 0);
    while (featplot_host_peek_message(&msg, 1)) featplot_host_dispatch_message(&msg);
    /* Closing a plain window destroys it, after its procedure saw the message. */
    ok = ok && g_closes == 1 && !featplot_host_is_window(main_window);
    ok = ok && featplot_host_main_window() == 0;
    return ok;
}
