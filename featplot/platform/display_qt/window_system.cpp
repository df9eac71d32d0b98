// What the window system does to the display's windows from outside the process: a window it
// destroys (a person's tool, a window manager that kills a window) is not left for dead. The
// modal run whose dialog it was ends as cancelled, so that its owner takes input again; any
// other window the layer still holds is shown again in a new window; a message box is
// answered as closed without a button.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/display_qt/display_state.h"
#include "platform/featplot_host.h"

namespace featplot_display_qt {

namespace {

// The X protocol's wire layout of the two events read here: an error, and the notice that a
// window was destroyed (to the window itself, as Qt's windows ask for structure notices).
struct XEventHead {
    uint8_t responseType;
    uint8_t detail;
    uint16_t sequence;
};
struct XError {
    uint8_t responseType;  // 0
    uint8_t errorCode;
    uint16_t sequence;
    uint32_t resourceId;
};
struct XDestroyNotify {
    uint8_t responseType;  // 17
    uint8_t pad;
    uint16_t sequence;
    uint32_t event;
    uint32_t window;
};
constexpr uint8_t kXError = 0;
constexpr uint8_t kXDestroyNotify = 17;
constexpr uint8_t kSentByAClient = 0x80;

class WindowSystemWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || message == nullptr) return false;
        const auto* head = static_cast<const XEventHead*>(message);
        if (head->responseType == kXError) {
            // What Qt still asks of a window destroyed from outside fails; that says nothing
            // new, so it is not said.
            return gone_.count(static_cast<const XError*>(message)->resourceId) != 0;
        }
        if ((head->responseType & ~kSentByAClient) != kXDestroyNotify) return false;
        const auto* notice = static_cast<const XDestroyNotify*>(message);
        if (notice->event != notice->window) return false;
        const WId id = static_cast<WId>(notice->window);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box == nullptr || !box->isVisible() || box->internalWinId() != id) continue;
            gone_.insert(notice->window);
            QMetaObject::invokeMethod(
                box,
                [box] {
                    std::fprintf(stderr,
                                 "featplot display: the window system destroyed the window of a "
                                 "message box; it is answered as closed\n");
                    box->reject();
                },
                Qt::QueuedConnection);
            return false;
        }
        // A window Qt destroys itself belongs to no widget shown any more, or to an earlier
        // native window of one.
        FeatplotWindow window = 0;
        for (const auto& entry : display().widgets) {
            const QWidget* widget = entry.second.data();
            if (widget != nullptr && widget->isWindow() && widget->internalWinId() == id) {
                window = entry.first;
            }
        }
        if (window == 0) return false;
        gone_.insert(notice->window);
        // After the event: the display's widgets change outside Qt's handling of it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [window] { native_window_destroyed(window); },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::set<uint32_t> gone_;  // native windows destroyed from outside
};

}  // namespace

void watch_window_system() {
    static WindowSystemWatch* watch = new WindowSystemWatch;  // as long as the process
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(watch);
}

}  // namespace featplot_display_qt
