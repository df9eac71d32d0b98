/*
 * Shows the library's boxes through the host layer, builds the box for a change the database
 * refused, and reads back the boxes that the host recorded for tests. recorded() asks the host
 * about each box twice: once for its lengths, then with buffers sized from them.
 */
#include "message_box.h"

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/recordset.h"

namespace featplot {

int message_box(const std::string& text, const std::string& caption, unsigned style) {
    return featplot_host_message_box(0, text.c_str(), caption.c_str(), style);
}

void refused_change_box(HWND owner, const CString& reason, const char* notDone) {
    const std::string text =
        "ERROR, The Database Did Not Take the Change.\n" + reason.str() + "\n" + notDone;
    featplot_host_message_box(owner, text.c_str(), "ERROR", MB_OK);
}

bool update_or_say_why(CRecordset& set, HWND owner, const char* notDone) {
    // An Update that returns false with no error text had nothing to write and counts as success;
    // only a reason in GetErrorText brings up the box.
    if (set.Update() || set.GetErrorText().IsEmpty()) return true;
    refused_change_box(owner, set.GetErrorText(), notDone);
    return false;
}

namespace message_boxes {

void start_recording() {
    featplot_host_test_start_recording_boxes();
}

void stop_recording() {
    featplot_host_test_stop_recording_boxes();
}

std::vector<MessageBoxRecord> recorded() {
    std::vector<MessageBoxRecord> boxes;
    const int32_t count = featplot_host_test_recorded_box_count();
    for (int32_t i = 0; i < count; ++i) {
        FeatplotBoxRecord record{};
        // This first call passes no buffers and only fills in the lengths; if it fails, the loop
        // stops and the boxes read so far are returned.
        if (!featplot_host_test_recorded_box(i, &record, nullptr, 0, nullptr, 0)) break;
        // Each buffer has one extra byte for the terminator the host writes. For example,
        // text_length 5 gives a 6-byte buffer, and the resize below cuts it back to 5.
        std::string text(static_cast<size_t>(record.text_length) + 1, '\0');
        std::string caption(static_cast<size_t>(record.caption_length) + 1, '\0');
        featplot_host_test_recorded_box(i, &record, &text[0], record.text_length + 1, &caption[0],
                                        record.caption_length + 1);
        text.resize(static_cast<size_t>(record.text_length));
        caption.resize(static_cast<size_t>(record.caption_length));
        boxes.push_back({text, caption, record.style, record.owner});
    }
    return boxes;
}

void answer_next(int button) {
    featplot_host_test_answer_next_box(button);
}

}  // namespace message_boxes
}  // namespace featplot
