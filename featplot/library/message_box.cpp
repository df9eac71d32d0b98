#include "message_box.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

namespace featplot {

namespace {

struct Recorder {
    bool recording = false;
    std::vector<MessageBoxRecord> boxes;
    std::deque<int> answers;
    std::string logPath;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

int default_button(unsigned style) {
    switch (style & 0xF) {
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDYES;
    default:
        return IDOK;
    }
}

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

}  // namespace

int message_box(const std::string& text, const std::string& caption, unsigned style) {
    Recorder& r = recorder();
    int answer = default_button(style);
    if (!r.answers.empty()) {
        answer = r.answers.front();
        r.answers.pop_front();
    }
    if (r.recording) {
        r.boxes.push_back({text, caption, style});
    }
    if (!r.logPath.empty()) {
        std::ofstream log(r.logPath, std::ios::app);
        log << style << '\t' << escaped(caption) << '\t' << escaped(text) << '\n';
    }
    if (!r.recording && r.logPath.empty()) {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    }
    return answer;
}

namespace message_boxes {

void start_recording() {
    Recorder& r = recorder();
    r.recording = true;
    r.boxes.clear();
    r.answers.clear();
}

void stop_recording() {
    Recorder& r = recorder();
    r.recording = false;
    r.answers.clear();
}

std::vector<MessageBoxRecord> recorded() {
    return recorder().boxes;
}

void answer_next(int button) {
    recorder().answers.push_back(button);
}

void configure_from_environment() {
    Recorder& r = recorder();
    const char* log = std::getenv("FEATPLOT_MESSAGE_BOX_LOG");
    r.logPath = log ? log : "";
    if (const char* answers = std::getenv("FEATPLOT_MESSAGE_BOX_ANSWERS")) {
        std::stringstream list(answers);
        std::string item;
        while (std::getline(list, item, ',')) {
            if (!item.empty()) {
                r.answers.push_back(std::atoi(item.c_str()));
            }
        }
    }
}

}  // namespace message_boxes
}  // namespace featplot
