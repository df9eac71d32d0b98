// The Qt display's start, its hooks for the host layer, its event processing, its message
// boxes, and its end when the host's QApplication goes.
#include <dlfcn.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QWindow>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display_qt/display_state.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_display.h"
#include "platform/featplot_host.h"
#include "utf8_cut.h"

namespace featplot_display_qt {

QtDisplay& display() {
    static QtDisplay* d = new QtDisplay;  // never destroyed: hooks may come during process exit
    return *d;
}

bool on_display_thread() {
    const QtDisplay& d = display();
    return d.thread != nullptr && !d.gone.load() && QThread::currentThread() == d.thread;
}

bool running() {
    return display().app != nullptr && !display().gone.load();
}

}  // namespace featplot_display_qt

using featplot_display_qt::display;
using featplot_display_qt::kPeekEventsIntervalMs;
using featplot_display_qt::on_display_thread;
using featplot_display_qt::QtDisplay;

namespace {

// The reason into the layer's buffer, cut between two characters where it is UTF-8 (a path or
// a name from the environment may be any text), zeros after it.
void copy_reason(const std::string& reason, char* why, int32_t size) {
    if (why == nullptr || size <= 0) return;
    const std::string_view text = reason.c_str();
    const size_t n = console::utf8_cut(text, static_cast<size_t>(size) - 1);
    std::memcpy(why, text.data(), n);
    std::memset(why + n, 0, static_cast<size_t>(size) - n);
}

// Brings the dirty windows' widgets up to date on the display's thread, posted from any thread
// once per batch, so a host's own event loop shows a program's changes too. One such call waits
// at a time: it brings up to date what is dirty when it runs, so a window marked before it runs
// needs no other (a change that the display's thread brought up to date at once included).
void post_flush() {
    QtDisplay& d = display();
    {
        std::lock_guard<std::mutex> guard(d.dirtyLock);
        if (d.flushPosted || d.app == nullptr) return;
        d.flushPosted = true;
    }
    QMetaObject::invokeMethod(
        d.app,
        [] {
            {
                QtDisplay& shown = display();
                std::lock_guard<std::mutex> guard(shown.dirtyLock);
                shown.flushPosted = false;  // a window marked from here on posts again
            }
            if (!on_display_thread()) return;
            featplot_display_qt::flush_dirty();
            if (display().actionDepth == 0) featplot_display_qt::flush_graveyard();
        },
        Qt::QueuedConnection);
}

}  // namespace

void featplot_display_qt::mark_dirty(FeatplotWindow window) {
    QtDisplay& d = display();
    if (d.gone.load()) return;
    {
        std::lock_guard<std::mutex> guard(d.dirtyLock);
        d.dirty.insert(window);
    }
    post_flush();
}

namespace {

// The application went (the host destroyed it): every widget goes with it and the layer is
// headless from here on.
void application_gone() {
    QtDisplay& d = display();
    if (d.gone.exchange(true)) return;
    featplot_host_register_display(nullptr);
    featplot_display_qt::bury_all();
    featplot_display_qt::flush_graveyard();
    std::fprintf(stderr,
                 "featplot display: the QApplication was destroyed; windows stay headless from "
                 "here on\n");
}

// ---- the hooks ------------------------------------------------------------------------------

void window_created(FeatplotWindow window) {
    if (display().gone.load()) return;
    if (!on_display_thread()) {
        const int32_t dialog = featplot_host_dialog_template_id(window);
        char caption[128] = {};
        featplot_host_window_text(window, caption, sizeof caption);
        std::fprintf(stderr,
                     "featplot display: %s %d \"%s\" belongs to another thread than the "
                     "display's; it stays headless\n",
                     dialog != 0 ? "dialog" : "window", dialog != 0 ? dialog : int(window),
                     caption);
        return;
    }
    featplot_display_qt::build(window);
}

void window_destroyed(FeatplotWindow window) {
    featplot_display_qt::mark_dirty(window);
    // A window the layer destroys leaves the screen at once, not at the host's next round of
    // events (its controls go with it).
    if (!on_display_thread()) return;
    const auto& widgets = display().widgets;
    const auto found = widgets.find(window);
    if (found != widgets.end() && !found->second.isNull() && found->second->isWindow()) {
        featplot_display_qt::flush_dirty();
    }
}

void window_changed(FeatplotWindow window) {
    featplot_display_qt::mark_dirty(window);
    // What a program sets reaches the widget at once on the display's thread; a list or a tree
    // catches up before the display's events are next processed, so that filling one item by
    // item costs no more than once.
    const int32_t kind = featplot_host_control_kind(window);
    if (on_display_thread() && kind != FEATPLOT_CONTROL_LISTBOX && kind != FEATPLOT_CONTROL_TREE) {
        featplot_display_qt::flush_dirty();
    }
}

int shows(FeatplotWindow window) {
    if (!on_display_thread()) return 0;
    return display().widgets.count(window) != 0 ? 1 : 0;
}

int wait_for_events() {
    QtDisplay& d = display();
    if (!on_display_thread()) return 0;
    featplot_display_qt::flush_dirty();
    if (d.actionDepth == 0) featplot_display_qt::flush_graveyard();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    d.sinceEvents.restart();
    return d.gone.load() ? 0 : 1;
}

int wait_for_input(int fd) {
    QtDisplay& d = display();
    if (!on_display_thread()) return 0;
    featplot_display_qt::flush_dirty();
    if (d.actionDepth == 0) featplot_display_qt::flush_graveyard();
    // The notifier's activation is an event of its own, so the wait ends with it. (Should the
    // host destroy its application meanwhile, the notifier finds no event loop to leave.)
    QSocketNotifier input(static_cast<qintptr>(fd), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &input,
                     [&input] { input.setEnabled(false); });
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    d.sinceEvents.restart();
    return d.gone.load() ? 0 : 1;
}

void process_events() {
    QtDisplay& d = display();
    if (!on_display_thread()) return;
    if (d.sinceEvents.isValid() && d.sinceEvents.elapsed() < kPeekEventsIntervalMs) return;
    d.sinceEvents.restart();
    featplot_display_qt::flush_dirty();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void wake() {
    QtDisplay& d = display();
    if (d.gone.load() || d.thread == nullptr) return;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(d.thread)) {
        dispatcher->wakeUp();
    }
}

struct BoxButton {
    QMessageBox::StandardButton button;
    int id;
};

// The platform's button sets, by the low four bits of the style, the first the default.
std::vector<BoxButton> buttons_of(uint32_t style) {
    constexpr int kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5;
    switch (style & 0xFu) {
    case FEATPLOT_MB_OKCANCEL:
        return {{QMessageBox::Ok, FEATPLOT_IDOK}, {QMessageBox::Cancel, FEATPLOT_IDCANCEL}};
    case 0x2u:  // abort, retry, ignore
        return {{QMessageBox::Abort, kIdAbort},
                {QMessageBox::Retry, kIdRetry},
                {QMessageBox::Ignore, kIdIgnore}};
    case FEATPLOT_MB_YESNOCANCEL:
        return {{QMessageBox::Yes, FEATPLOT_IDYES},
                {QMessageBox::No, FEATPLOT_IDNO},
                {QMessageBox::Cancel, FEATPLOT_IDCANCEL}};
    case FEATPLOT_MB_YESNO:
        return {{QMessageBox::Yes, FEATPLOT_IDYES}, {QMessageBox::No, FEATPLOT_IDNO}};
    case 0x5u:  // retry, cancel
        return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, FEATPLOT_IDCANCEL}};
    default:
        return {{QMessageBox::Ok, FEATPLOT_IDOK}};
    }
}

int message_box(FeatplotWindow owner, const char* text, const char* caption, uint32_t style) {
    if (!on_display_thread()) return 0;
    const std::vector<BoxButton> buttons = buttons_of(style);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & 0xF0u) {
    case FEATPLOT_MB_ICONSTOP:
        icon = QMessageBox::Critical;
        break;
    case FEATPLOT_MB_ICONQUESTION:
        icon = QMessageBox::Question;
        break;
    case FEATPLOT_MB_ICONEXCLAMATION:
        icon = QMessageBox::Warning;
        break;
    case FEATPLOT_MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    featplot_display_qt::flush_dirty();
    // A window of its own, not a child of its owner's widget (the owner is disabled by the
    // modality): what runs while the box waits may destroy the owner, which must not take the
    // box with it.
    QMessageBox box(icon, QString::fromUtf8(caption), QString::fromUtf8(text));
    box.setWindowModality(Qt::ApplicationModal);
    // Transient for the owner's window all the same, over which it then opens centred.
    if (QWidget* over = featplot_display_qt::shown_window(owner)) {
        box.winId();
        over->winId();
        box.windowHandle()->setTransientParent(over->windowHandle());
    }
    for (const BoxButton& b : buttons) box.addButton(b.button);
    box.setDefaultButton(buttons.front().button);
    // Drawn as the dialogs are: the focus on its buttons, its default button apart.
    box.setStyle(featplot_display_qt::dialog_style());
    for (QWidget* child : box.findChildren<QWidget*>()) {
        child->setStyle(featplot_display_qt::dialog_style());
    }
    // The window the box comes over is active again once it goes, with its focus where it was.
    QPointer<QWidget> below = QApplication::activeWindow();
    if (below == nullptr) below = featplot_display_qt::widget_of(featplot_host_modal_dialog());
    box.exec();
    if (below != nullptr && below->isVisible() && !display().gone.load()) below->activateWindow();
    // A box closed without a button (its close box, Escape) answers Cancel where it has one,
    // else its only button.
    int answer = buttons.size() == 1 ? buttons.front().id : FEATPLOT_IDCANCEL;
    for (const BoxButton& b : buttons) {
        if (box.clickedButton() == box.button(b.button)) answer = b.id;
    }
    return answer;
}

void module_released(int32_t window_count) {
    if (!featplot_display_qt::running() || window_count <= 0) return;
    std::fprintf(stderr,
                 "featplot display: a library was unloaded with %d of its windows up; they "
                 "close\n",
                 static_cast<int>(window_count));
}

// ---- the start ------------------------------------------------------------------------------

// The platform plugin file of a platform name.
QString plugin_file(const QString& name) {
    if (name.startsWith("wayland")) return "libqwayland-generic.so";
    return "libq" + name + ".so";
}

// Whether a screen of the platform can be reached; says why not. Qt ends the process when its
// platform cannot start, so the display finds out first.
bool screen_reachable(const QString& name, std::string* why) {
    if (name == "xcb") {
        const char* x = std::getenv("DISPLAY");
        void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (xcb == nullptr) {
            *why = "the X client library libxcb.so.1 cannot be loaded";
            return false;
        }
        using Connect = void* (*)(const char*, int*);
        using HasError = int (*)(void*);
        using Disconnect = void (*)(void*);
        auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
        auto has_error = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
        auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
        bool reached = false;
        if (connect != nullptr && has_error != nullptr && disconnect != nullptr) {
            void* connection = connect(nullptr, nullptr);
            reached = connection != nullptr && has_error(connection) == 0;
            if (connection != nullptr) disconnect(connection);
        }
        if (!reached) {
            *why =
                std::string("cannot connect to the X display \"") + (x != nullptr ? x : "") + "\"";
        }
        return reached;
    }
    if (name.startsWith("wayland")) {
        void* client = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        using Connect = void* (*)(const char*);
        using Disconnect = void (*)(void*);
        auto connect = client != nullptr
                           ? reinterpret_cast<Connect>(dlsym(client, "wl_display_connect"))
                           : nullptr;
        auto disconnect = client != nullptr
                              ? reinterpret_cast<Disconnect>(dlsym(client, "wl_display_disconnect"))
                              : nullptr;
        void* connection = connect != nullptr ? connect(nullptr) : nullptr;
        if (connection == nullptr) {
            const char* w = std::getenv("WAYLAND_DISPLAY");
            *why = std::string("cannot connect to the Wayland display \"") +
                   (w != nullptr ? w : "") + "\"";
            return false;
        }
        disconnect(connection);
        return true;
    }
    return true;
}

// The platform Qt is to start on, from QT_QPA_PLATFORM (its first choice) or the session.
QString platform_name(std::string* why) {
    const QString setting = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!setting.isEmpty()) return setting.split(';').front();
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                          "/platforms/libqwayland-generic.so")) {
        return "wayland";
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) return "xcb";
    *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return QString();
}

// The process's locale categories but LC_CTYPE, as they stand when made, to be put back later.
// A QApplication, when it starts, sets every category of the process from the environment
// (setlocale(LC_ALL, "")). How the host prints and reads numbers (LC_NUMERIC: on a German or
// French desktop a comma), dates, money and messages, and how it sorts, are the host's own, so
// the display puts them back as it found them. LC_CTYPE stays as Qt set it: Qt takes the
// process's 8-bit text to be UTF-8, and input methods and compose tables, with which a person
// types letters other than ASCII, read the character set from it.
class KeptLocale {
public:
    KeptLocale() {
        for (int category :
             {LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY, LC_MESSAGES, LC_PAPER, LC_NAME,
              LC_ADDRESS, LC_TELEPHONE, LC_MEASUREMENT, LC_IDENTIFICATION}) {
            // setlocale's answer lasts only until its next call: kept as a copy.
            if (const char* name = std::setlocale(category, nullptr)) {
                kept_.emplace_back(category, name);
            }
        }
    }
    void put_back() const {
        for (const auto& [category, name] : kept_) std::setlocale(category, name.c_str());
    }

private:
    std::vector<std::pair<int, std::string>> kept_;
};

bool start_application(std::string* why) {
    QtDisplay& d = display();
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        // A host's own application is shared, on its thread.
        auto* app = qobject_cast<QApplication*>(existing);
        if (app == nullptr) {
            *why = "the process runs a Qt application without widgets (not a QApplication)";
            return false;
        }
        if (app->thread() != QThread::currentThread()) {
            *why = "the process's QApplication runs on another thread";
            return false;
        }
        d.app = app;
        d.ownsApp = false;
        return true;
    }
    const QString name = platform_name(why);
    if (name.isEmpty()) return false;
    const QString base = name.section(':', 0, 0);
    const QString file = plugin_file(base);
    // Where plugins are looked for elsewhere too, Qt is left to find it.
    const bool elsewhere = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH") ||
                           !qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH");
    if (!elsewhere &&
        !QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/" + file)) {
        *why = "the Qt platform plugin " + file.toStdString() + " is not installed";
        return false;
    }
    if (!screen_reachable(base, why)) return false;
    // The application's arguments live as long as it does.
    static int argc = 3;
    static std::string platform;
    platform = name.toStdString();
    static char arg0[] = "featplot";
    static char arg1[] = "-platform";
    static char* argv[] = {arg0, arg1, platform.data(), nullptr};
    const KeptLocale host_locale;
    d.app = new QApplication(argc, argv);
    host_locale.put_back();
    d.ownsApp = true;
    // Its windows come and go with the layer's; none of them ends anything by closing.
    d.app->setQuitOnLastWindowClosed(false);
    return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int featplot_display_start(char* why,
                                                                             int32_t size) {
    QtDisplay& d = display();
    if (d.app != nullptr) {
        copy_reason(
            d.gone.load() ? "the display's QApplication was destroyed" : "the display runs already",
            why, size);
        return d.gone.load() ? 0 : 1;
    }
    std::string reason;
    try {
        if (!start_application(&reason)) {
            copy_reason(reason, why, size);
            return 0;
        }
    } catch (...) {
        copy_reason("the Qt application could not be made", why, size);
        return 0;
    }
    d.thread = QThread::currentThread();
    d.sinceEvents.start();
    // Runs at exit before the destructors of Qt's static data, which were registered earlier,
    // and before the unload of a library loaded before the display, whose windows then go
    // without their widgets being touched.
    std::atexit([] { display().exiting = true; });
    featplot_display_qt::watch_window_system();
    // Told before the application's widgets go, whoever destroys it.
    qAddPostRoutine(application_gone);
    QObject::connect(d.app, &QObject::destroyed, [] { application_gone(); });
    static const FeatplotDisplay hooks = {window_created, window_destroyed, window_changed,
                                          shows,          wait_for_events,  process_events,
                                          wake,           message_box,      module_released,
                                          wait_for_input};
    featplot_host_register_display(&hooks);
    return 1;
}
