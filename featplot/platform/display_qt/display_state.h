// The state of the Qt display inside libfeatplot_display_qt.so: its application, the widget of
// each window it shows, and the windows whose widgets are to be brought up to date.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/featplot_host.h"

class QApplication;
class QStyle;
class QThread;

namespace featplot_display_qt {

// How often a peek of the layer takes the display's events while a program runs (a queue
// handing out features): often enough to repaint smoothly, seldom enough to cost little.
constexpr qint64 kPeekEventsIntervalMs = 20;

struct QtDisplay {
    // Set once at the start, on the display's thread.
    QApplication* app = nullptr;
    bool ownsApp = false;
    QThread* thread = nullptr;
    // Set when the application goes; read from any thread.
    std::atomic<bool> gone{false};
    // Set when the process exits: Qt's own static data may already be destroyed then (its
    // libraries were loaded after the host's), so no widget is touched any more.
    std::atomic<bool> exiting{false};

    // Read and written on the display's thread only.
    std::map<FeatplotWindow, QPointer<QWidget>> widgets;  // top-level windows and controls
    std::vector<QPointer<QWidget>> graveyard;  // hidden, deleted when no action of theirs runs
    int actionDepth = 0;                       // a person's actions under way (nested)
    bool syncing = false;
    QElapsedTimer sinceEvents;  // since the display's events were last processed by a peek

    // Windows whose widgets are to be brought up to date; filled from any thread.
    std::mutex dirtyLock;
    std::set<FeatplotWindow> dirty;
    bool flushPosted = false;
};

QtDisplay& display();
bool on_display_thread();
// The window's widget is to be brought up to date (from any thread).
void mark_dirty(FeatplotWindow window);

// widgets.cpp: a top-level window's widget (a dialog's with all its controls) made from the
// layer; the widgets of the dirty windows brought up to date; hidden widgets deleted.
void build(FeatplotWindow window);
// The top-level widget that shows the window, or the window of its dialog; null when none.
QWidget* shown_window(FeatplotWindow window);
// style.cpp: how the dialogs' controls are drawn (the application's style with the focus, the
// default button and read-only edits drawn as the platform draws them).
QStyle* dialog_style();
void flush_dirty();
void bury_all();
void flush_graveyard();
// The window system destroyed the native window of the window's widget: a modal run's dialog
// ends as cancelled, any other window the layer holds gets a new widget.
void native_window_destroyed(FeatplotWindow window);

// window_system.cpp: watches the window system for windows destroyed from outside.
void watch_window_system();

}  // namespace featplot_display_qt
