/* featplot_display.h: how the host layer puts its windows on a screen.
 *
 * The layer (featplot_host.h) is the model: a window is its state in the layer. A display is
 * a view of that state, loaded into the process only when a person sits at a screen. It is its
 * own shared library, next to libfeatplot_host.so, which the layer opens with dlopen; neither
 * the layer nor libfeatplot links it. The one display there is today is the Qt display,
 * libfeatplot_display_qt.so (platform/display_qt/).
 *
 * The setting FEATPLOT_DISPLAY, read when the layer first needs a display (its first window,
 * dialog or message box): "none" keeps the process headless (what the layer always did); "qt"
 * asks for the Qt display; unset or empty means "qt" when DISPLAY or WAYLAND_DISPLAY is set and
 * "none" otherwise. A display that cannot start (its library does not load, no screen can be
 * reached) is said in one line on standard error, and the process stays headless.
 *
 * How the two meet:
 *
 *   1. The layer opens the library and calls its entry point FEATPLOT_DISPLAY_START on the
 *      thread that first needs a display. The display starts there (or gives the reason it
 *      cannot, in why) and registers its hooks with featplot_host_register_display.
 *   2. The layer calls the hooks whenever its state changes: a window created (a dialog with
 *      all its controls), destroyed, or changed (text, check, enabled, shown, range and
 *      position, items, selection). The hooks are called without the layer's lock held, on the
 *      thread that made the change; the display reads the new state through featplot_host.h
 *      and featplot_host_test.h, and moves it to its widgets on its own thread.
 *   3. What a person does at a widget enters the layer through the test header's user
 *      actions (featplot_host_test_click, _type, _press_key, _spin, _select, _double_click),
 *      so a person meets the same notices and refusals as a script, and the display keeps no
 *      state of its own beside the layer's.
 *   4. A modal run that no script drives waits for the person: the layer pumps its messages
 *      and between them calls wait(), which processes the display's events on the calling
 *      thread until something happens. A display that went away answers 0 there, and the run
 *      ends as cancelled.
 *
 * All hooks must be set. No C++ type and no exception crosses this header.
 */
#ifndef FEATPLOT_DISPLAY_H
#define FEATPLOT_DISPLAY_H

#include <stdint.h>

#include "platform/featplot_host.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FeatplotDisplay {
    /* A top-level window now exists (a dialog with its controls, before its initialisation). */
    void (*window_created)(FeatplotWindow window);
    /* The window (top-level or control) is gone from the layer. */
    void (*window_destroyed)(FeatplotWindow window);
    /* Something of the window's state changed; for a dialog, possibly any of its controls. */
    void (*window_changed)(FeatplotWindow window);
    /* Whether a person can see and act on the window now: the display shows it on its own
       thread, which is the calling thread. */
    int (*shows)(FeatplotWindow window);
    /* Processes the display's events on the calling thread, waiting until at least one came;
       answers 0 when the display went away (it then shows nothing any more). */
    int (*wait)(void);
    /* Processes the display's waiting events on the calling thread without waiting. */
    void (*process_events)(void);
    /* A message was posted to a thread's queue: a wait() in progress returns. */
    void (*wake)(void);
    /* Shows a message box (featplot_host_message_box's arguments, the caption never NULL) and
       answers the button the person chose; 0 when it cannot be shown here (another thread, or
       the display went away): the layer then answers as without a display. */
    int (*message_box)(FeatplotWindow owner, const char* text, const char* caption, uint32_t style);
    /* A library is unloaded with window_count of its windows still up; they are destroyed
       next. */
    void (*module_released)(int32_t window_count);
    /* As wait(), and returns also when the file descriptor has input (or is at its end): its
       event loop watches it meanwhile. Answers 0, having done nothing, when the display does
       not run on the calling thread or went away: the layer then waits for the descriptor on
       its own. */
    int (*wait_for_input)(int fd);
} FeatplotDisplay;

/* Registers the display's hooks (copied); NULL unregisters. A display calls it from its entry
   point, and with NULL when it goes away. Answers 1. */
int featplot_host_register_display(const FeatplotDisplay* display);

/* The entry point of a display library: starts the display on the calling thread and
   registers it; answers 1, or 0 with the reason in why (terminated, cut to size between two
   characters where it is UTF-8, zeros after it). */
typedef int (*FeatplotDisplayStart)(char* why, int32_t size);
#define FEATPLOT_DISPLAY_START "featplot_display_start"
#define FEATPLOT_DISPLAY_QT_LIBRARY "libfeatplot_display_qt.so"

#ifdef __cplusplus
}
#endif

#endif /* FEATPLOT_DISPLAY_H */
