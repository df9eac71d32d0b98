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
};

// A box owned by no window; returns the button that closed it.
int message_box(const std::string& text, const std::string& caption, unsigned style);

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
