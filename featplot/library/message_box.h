// Message boxes of the library's exports.
//
// There is no window system to show a box in, so a box is written to standard error
// and answered with its default button. Tests record the boxes instead and choose the
// answers: in the process through the functions below, or across processes through
// FEATPLOT_MESSAGE_BOX_LOG (a file each box is appended to as one line: style, tab,
// caption, tab, text with line breaks written \n) and FEATPLOT_MESSAGE_BOX_ANSWERS
// (button ids separated by commas, used in turn), both read once at load.
#pragma once

#include <string>
#include <vector>

namespace featplot {

// Button sets and icons of a box, and the buttons a box answers with.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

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
// Reads the two settings named above.
void configure_from_environment();

}  // namespace message_boxes
}  // namespace featplot
