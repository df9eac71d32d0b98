// Message boxes of the library's exports.
//
// The boxes are the calling process's, so they are shown by the host layer
// (featplot_host_message_box): written to standard error and answered with their default
// button, or recorded for tests and answered as they choose, in the process through the
// functions below or featplot_host_test.h, and across processes through the settings
// FEATPLOT_MESSAGE_BOX_LOG and FEATPLOT_MESSAGE_BOX_ANSWERS (see featplot_host.h).
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

class CRecordset;

namespace featplot {

// Button sets and icons of a box, and the buttons a box answers with.
using ::IDCANCEL;
using ::IDNO;
using ::IDOK;
using ::IDYES;
using ::MB_ICONEXCLAMATION;
using ::MB_ICONINFORMATION;
using ::MB_ICONQUESTION;
using ::MB_ICONSTOP;
using ::MB_OK;
using ::MB_OKCANCEL;
using ::MB_YESNO;
using ::MB_YESNOCANCEL;

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned style = 0;
    HWND owner = 0;  // the window the box came over; 0: none
};

// A box owned by no window; returns the button that closed it.
int message_box(const std::string& text, const std::string& caption, unsigned style);

// Says that the database refused a change, as the box of a failed edit does: caption "ERROR",
// an OK button, the text "ERROR, The Database Did Not Take the Change.", the driver's reason
// (`reason`, the set's GetErrorText) and what was not done (`notDone`), a line each. Shown
// over `owner` (0: owned by no window).
void refused_change_box(HWND owner, const CString& reason, const char* notDone);

// Writes the set's pending Edit or AddNew (Update). A write the database refuses is said with
// refused_change_box and answers false; one that had nothing to write is no refusal.
bool update_or_say_why(CRecordset& set, HWND owner, const char* notDone);

namespace message_boxes {

// Keeps the boxes from here on (in place of showing them), with no answers queued.
void start_recording();
void stop_recording();
std::vector<MessageBoxRecord> recorded();
// Queues the button that the next recorded box answers with; without one a box
// answers with its default (first) button.
void answer_next(int button);

}  // namespace message_boxes
}  // namespace featplot
