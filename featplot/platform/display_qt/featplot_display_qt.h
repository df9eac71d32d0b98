// featplot_display_qt.h: the Qt display of the host layer (libfeatplot_display_qt.so).
//
// The layer (featplot_host.h) holds every window's state; this display shows it on a screen
// with Qt Widgets and hands what a person does back to the layer through the test header's
// user actions (featplot_display.h says how the two meet). The layer loads the library with
// dlopen when FEATPLOT_DISPLAY asks for it; nothing links it but its own tests and tools.
//
// A top-level window of the layer becomes a top-level QWidget with its caption; a dialog is
// laid out from its template: its rectangle and every control's rectangle are in dialog units,
// turned into pixels as the platform the templates come from does it, through the dialog
// font's base units (x * cx / 4, y * cy / 8, each edge rounded). The templates name a font that
// Linux does not have; the dialogs are shown in DejaVu Sans at the template's point size, and
// the base units are taken from that font: cx is the rounded average width of the 52 letters
// A-Z and a-z, cy the font's height. Each control is a widget of its kind (QLabel, QLineEdit,
// QPushButton, QCheckBox, QRadioButton, QGroupBox, QProgressBar, a pair of arrow buttons for
// an up-down control, QListWidget, QTreeWidget) and keeps no state of its own: it is set
// from the layer whenever the layer says the window changed, before the display's events are
// next processed.
//
// Threads: the display lives on the thread that first needed it (with a QApplication the host
// made there, or one the display makes). Windows of other threads stay headless, said in one
// line on standard error. A host that destroys its QApplication ends the display: its windows
// close, a modal run it waited on ends as cancelled, and the process goes on headless.
//
// Keys, focus and windows as a person at the platform expects them: Enter and Escape go to the
// layer as a key pressed at the control with the focus (so Enter presses a focused push
// button, elsewhere the default one); a window gives the focus back to the control that had it
// when a dialog or message box above it closes and when it is activated again; a list or a tree
// tells the layer only what the person selects; a window the layer destroys leaves the screen
// at once; a window the window system destroys ends its modal run as cancelled (any other is
// shown again in a new window, and a message box is answered as closed without a button).
//
// What tests and tools use (the widgets are those of the running display):
#pragma once

#include <QFont>
#include <QRect>

#include "platform/featplot_host.h"

class QWidget;

namespace featplot_display_qt {

// The dialog font: DejaVu Sans at the point size (8 when the template gives none).
QFont dialog_font(int point_size);

// A font's base units in pixels: the average character width and the height.
struct DialogUnits {
    int cx = 0;
    int cy = 0;
};
DialogUnits dialog_units(const QFont& font);

// The rectangle in pixels (each edge converted and rounded as the platform's MapDialogRect).
QRect to_pixels(const FeatplotDialogRect& rect, DialogUnits units);

// The widget that shows the window (a top-level window or a control), brought up to date with
// the layer first; null when the display shows no such window.
QWidget* widget_of(FeatplotWindow window);

// Whether the display runs (started, and its QApplication still there).
bool running();

}  // namespace featplot_display_qt
