// The display of the process (featplot_display.h): chosen by FEATPLOT_DISPLAY, loaded from
// next to this library when a display is first wanted, and told of every change of state.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/featplot_display.h"
#include "platform/featplot_host.h"
#include "platform/host/registry.h"

namespace {

struct DisplayState {
    std::mutex lock;  // guards the start and the registration
    bool started = false;
    FeatplotDisplay hooks{};
    std::atomic<const FeatplotDisplay*> current{nullptr};
};

// Freed at the layer's unload like the window registry, so that a host that loads and
// unloads the layer again and again does not pile up one per load. While a display is up the
// layer stays loaded: the display library links it and is never unloaded.
featplot_host::LayerState<DisplayState> g_state;

__attribute__((destructor)) void release_display_state() {
    g_state.release();
}

DisplayState& state() {
    return g_state.get();
}

// The folder this library was loaded from, with a trailing slash; empty when unknown.
std::string own_folder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&featplot_host_register_display), &info) == 0 ||
        info.dli_fname == nullptr) {
        return "";
    }
    const std::string path = info.dli_fname;
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Whether the settings ask for a display; says a setting it cannot read.
bool display_wanted() {
    const char* setting = std::getenv("FEATPLOT_DISPLAY");
    const std::string value = setting != nullptr ? setting : "";
    if (value == "none") return false;
    if (value == "qt") return true;
    if (!value.empty()) {
        std::fprintf(stderr,
                     "featplot: FEATPLOT_DISPLAY \"%s\" is neither \"qt\" nor \"none\"; no "
                     "display, windows stay headless\n",
                     value.c_str());
        return false;
    }
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Loads the display library and starts it on the calling thread; says why it cannot.
void start_display() {
    const std::string path = own_folder() + FEATPLOT_DISPLAY_QT_LIBRARY;
    // The library stays loaded for the rest of the process: Qt cannot be unloaded safely.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        std::fprintf(stderr, "featplot: no display, windows stay headless: %s\n",
                     error != nullptr ? error : path.c_str());
        return;
    }
    auto start = reinterpret_cast<FeatplotDisplayStart>(dlsym(library, FEATPLOT_DISPLAY_START));
    if (start == nullptr) {
        std::fprintf(stderr,
                     "featplot: no display, windows stay headless: %s has no entry point %s\n",
                     path.c_str(), FEATPLOT_DISPLAY_START);
        return;
    }
    char why[512] = {};
    if (!start(why, static_cast<int32_t>(sizeof why))) {
        std::fprintf(stderr, "featplot: no display, windows stay headless: %s\n", why);
    }
}

}  // namespace

namespace featplot_host {

const FeatplotDisplay* display(bool start) {
    DisplayState& s = state();
    if (start) {
        bool first = false;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            first = !s.started;
            s.started = true;
        }
        // Started outside the lock: the display registers itself through it.
        if (first && display_wanted()) start_display();
    }
    return s.current.load();
}

void display_created(FeatplotWindow window) {
    if (const FeatplotDisplay* d = display(true)) d->window_created(window);
}

void display_destroyed(FeatplotWindow window) {
    if (const FeatplotDisplay* d = display(false)) d->window_destroyed(window);
}

void display_changed(FeatplotWindow window) {
    if (const FeatplotDisplay* d = display(false)) d->window_changed(window);
}

void display_wake() {
    if (const FeatplotDisplay* d = display(false)) d->wake();
}

void display_process_events() {
    if (const FeatplotDisplay* d = display(false)) d->process_events();
}

}  // namespace featplot_host

extern "C" int featplot_host_register_display(const FeatplotDisplay* display) {
    DisplayState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.started = true;  // a display registered by its own start counts as started
    if (display == nullptr) {
        s.current.store(nullptr);
        return 1;
    }
    s.hooks = *display;
    s.current.store(&s.hooks);
    return 1;
}
