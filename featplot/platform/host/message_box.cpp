// The process's message boxes: shown on standard error, recorded for tests, or logged and
// answered from the settings read when the layer loads.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/host/registry.h"

namespace {

// One message box as recorded, with a null text stored as empty and a null caption as "Error".
struct Box {
    FeatplotWindow owner = 0;
    uint32_t style = 0;
    std::string text;
    std::string caption;
};

// The state shared by every thread calling the layer; every field is read and written only with
// the lock held.
struct Recorder {
    std::mutex lock;
    bool recording = false;
    std::vector<Box> boxes;
    // Answers waiting for the next boxes, taken front first, one per box; while any remain, a box
    // is answered from here instead of being shown.
    std::deque<int> answers;
    std::string logPath;
    bool logFailureSaid = false;
};

// Created on first use and freed by the unload function below, so the settings read at load and
// the recorded boxes last until unload.
featplot_host::LayerState<Recorder> g_recorder;

Recorder& recorder() {
    return g_recorder.get();
}

__attribute__((destructor)) void release_recorder() {
    g_recorder.release();
}

// The low four bits choose the button set: the Yes/No kinds answer Yes, and every other set
// answers OK.
int default_button(uint32_t style) {
    switch (style & 0xFu) {
    case FEATPLOT_MB_YESNOCANCEL:
    case FEATPLOT_MB_YESNO:
        return FEATPLOT_IDYES;
    default:
        return FEATPLOT_IDOK;
    }
}

// Keeps each logged box on one line: a newline becomes backslash-n and a backslash is doubled, so
// a real backslash followed by n stays distinguishable.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// True when the log can be appended to: the file is writable, or it does not exist yet and
// its folder lets it be created. Nothing is created here.
bool log_can_be_opened(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        return access(path.c_str(), W_OK) == 0;
    }
    // For example, "box.log" is checked against ".", "/box.log" against "/", and
    // "out/logs/box.log" against "out/logs".
    const std::string::size_type slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // Creating a file needs both write and search permission on the folder.
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

// Said once per process: the boxes then go to standard error as without the setting.
void say_log_failure(Recorder& r) {
    if (r.logFailureSaid) return;
    r.logFailureSaid = true;
    // Saved first, because building the shown path and calling fprintf may change errno.
    const int error = errno;
    std::string shown;
    for (char c : r.logPath) {
        // Control characters become '?' so an odd path cannot break the one-line report.
        shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    std::fprintf(stderr,
                 "featplot: FEATPLOT_MESSAGE_BOX_LOG \"%s\" cannot be opened (%s); message boxes "
                 "go to standard error\n",
                 shown.c_str(), std::strerror(error));
}

// The two settings, read once when the layer loads.
__attribute__((constructor)) void read_settings() {
    Recorder& r = recorder();
    const char* log = std::getenv("FEATPLOT_MESSAGE_BOX_LOG");
    r.logPath = log ? log : "";
    // The path is kept even when the check fails, so each box still tries to append to it.
    if (!r.logPath.empty() && !log_can_be_opened(r.logPath)) {
        say_log_failure(r);
    }
    if (const char* answers = std::getenv("FEATPLOT_MESSAGE_BOX_ANSWERS")) {
        std::stringstream list(answers);
        std::string item;
        // Empty items are skipped, so "6,,7" queues 6 and then 7; an item that is not a number is
        // queued as 0 by atoi.
        while (std::getline(list, item, ',')) {
            if (!item.empty()) r.answers.push_back(std::atoi(item.c_str()));
        }
    }
}

}  // namespace

using featplot_host::copy_out;
using featplot_host::guarded;

extern "C" {

int featplot_host_message_box(FeatplotWindow owner, const char* text, const char* caption,
                              uint32_t style) {
    return guarded(FEATPLOT_IDOK, [&] {
        // These copies outlive the caller's pointers, which matters once the box is recorded.
        Box box{owner, style, text != nullptr ? text : "", caption != nullptr ? caption : "Error"};
        Recorder& r = recorder();
        bool shown = false;
        bool logged = false;
        int answer = default_button(style);
        {
            std::lock_guard<std::mutex> guard(r.lock);
            // An answer is taken even while recording, so tests can script answers for recorded
            // boxes.
            const bool scripted = !r.answers.empty();
            if (scripted) {
                answer = r.answers.front();
                r.answers.pop_front();
            }
            if (!r.logPath.empty()) {
                // Opened for each box in append mode while the lock is held, so lines from
                // different threads do not interleave.
                std::ofstream log(r.logPath, std::ios::app);
                if (log) {
                    log << style << '\t' << escaped(box.caption) << '\t' << escaped(box.text)
                        << '\n';
                    log.flush();
                }
                // False when the open or the write failed; such a box is also printed to standard
                // error below.
                logged = static_cast<bool>(log);
                if (!logged) say_log_failure(r);
            }
            // A recorded box is neither shown nor printed, and it answers the scripted or default
            // button.
            if (r.recording) {
                r.boxes.push_back(box);
                return answer;
            }
            // A box with a scripted answer is not shown: the script answered it.
            shown = !scripted;
        }
        // Shown without the lock: the person may take a while, and what runs meanwhile may
        // show boxes of its own.
        if (shown) {
            // With true, the first call may start the display on this thread.
            const FeatplotDisplay* display = featplot_host::display(true);
            const int clicked =
                display != nullptr
                    ? display->message_box(owner, box.text.c_str(), box.caption.c_str(), style)
                    : 0;
            // A zero click means the box was not shown, so it falls through to the printed form
            // and the prepared answer.
            if (clicked != 0) return clicked;
        }
        // Headless (or not shown after all: another thread, the display gone).
        if (!logged) std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
        return answer;
    });
}

void featplot_host_test_start_recording_boxes(void) {
    guarded(0, [&] {
        Recorder& r = recorder();
        std::lock_guard<std::mutex> guard(r.lock);
        r.recording = true;
        // Also drops the answers read from the environment, so a test starts with no scripted
        // answers.
        r.boxes.clear();
        r.answers.clear();
        return 0;
    });
}

void featplot_host_test_stop_recording_boxes(void) {
    guarded(0, [&] {
        Recorder& r = recorder();
        std::lock_guard<std::mutex> guard(r.lock);
        r.recording = false;
        // Recorded boxes stay readable after recording stops; only the leftover answers are
        // dropped.
        r.answers.clear();
        return 0;
    });
}

void featplot_host_test_answer_next_box(int32_t button) {
    guarded(0, [&] {
        Recorder& r = recorder();
        std::lock_guard<std::mutex> guard(r.lock);
        r.answers.push_back(button);
        return 0;
    });
}

int32_t featplot_host_test_recorded_box_count(void) {
    return guarded<int32_t>(0, [&] {
        Recorder& r = recorder();
        std::lock_guard<std::mutex> guard(r.lock);
        return static_cast<int32_t>(r.boxes.size());
    });
}

int featplot_host_test_recorded_box(int32_t index, FeatplotBoxRecord* record, char* text,
                                    int32_t text_size, char* caption, int32_t caption_size) {
    return guarded(0, [&] {
        Recorder& r = recorder();
        std::lock_guard<std::mutex> guard(r.lock);
        // An index out of range leaves the buffers and the record untouched.
        if (index < 0 || static_cast<size_t>(index) >= r.boxes.size()) return 0;
        const Box& box = r.boxes[static_cast<size_t>(index)];
        // copy_out answers the full length even when the text was cut, so a caller can compare it
        // with its buffer size.
        const int32_t textLength = copy_out(box.text, text, text_size);
        const int32_t captionLength = copy_out(box.caption, caption, caption_size);
        if (record != nullptr) *record = {box.owner, box.style, textLength, captionLength};
        return 1;
    });
}

}  // extern "C"
