// Calls into the library, and the unload that waits for those of other threads.
//
// The library's state belongs to the process and goes at the unload (library.cpp): the cursors
// with their ODBC handles, the ODBC environment, the mailbox's mapping, the windows. A process
// calls the library from one thread at a time. A host that calls exit() on one thread while
// another is inside an export (GetQueueFeature, say) breaks that rule; the unload then runs on
// the exiting thread and would free what the other call is still using. So every export runs
// as an ExportCall, and the unload first closes the library to calls and waits until those
// running on other threads have returned. Then nothing of another thread uses the state it
// frees. From then on an export answers at once what it answers when it has done nothing (0;
// GetFeatTagNbr -1, no tag; IsBatteryOK 1, no warning), and changes nothing.
//
// A call made from inside another call of the same thread (a CAD handler or a message handler
// that an export runs) still runs while the library closes, so that the outer call, which the
// unload waits for, ends as it would. The unloading thread's own calls are not waited for: the
// thread may be inside one (exit() called from a dialog's script or from a CAD handler), and
// that call never returns. After the unload has begun, that thread's calls are refused too.
//
// An export that runs a dialog on another thread (a person at the screen) holds the unload
// until the dialog is closed.
#pragma once

namespace featplot {

class ExportCall {
public:
    ExportCall();
    ~ExportCall();
    ExportCall(const ExportCall&) = delete;
    ExportCall& operator=(const ExportCall&) = delete;

    // Whether the export may run: false once the library is closed to the call.
    explicit operator bool() const { return entered_; }

private:
    bool entered_;
};

// First thing in the unload: refuses new calls and waits until every call running on another
// thread has returned.
void close_to_calls();

}  // namespace featplot
