// The CAD handler of the process.
#include <mutex>

#include "platform/featplot_host.h"
#include "platform/host/registry.h"

namespace {

struct CadHandler {
    std::mutex lock;
    FeatplotCadHandler handler = nullptr;
    void* context = nullptr;
};

featplot_host::LayerState<CadHandler> g_cadHandler;

CadHandler& cad_handler() {
    return g_cadHandler.get();
}

__attribute__((destructor)) void release_cad_handler() {
    g_cadHandler.release();
}

}  // namespace

using featplot_host::guarded;

extern "C" void featplot_host_set_cad_handler(FeatplotCadHandler handler, void* context) {
    guarded(0, [&] {
        CadHandler& h = cad_handler();
        std::lock_guard<std::mutex> guard(h.lock);
        h.handler = handler;
        h.context = context;
        return 0;
    });
}

extern "C" void featplot_host_deliver_to_cad(const FeatplotCadItem* item) {
    // Nothing may unwind through the C boundary into the library.
    guarded(0, [&] {
        if (item == nullptr) return 0;
        FeatplotCadHandler handler;
        void* context;
        {
            CadHandler& h = cad_handler();
            std::lock_guard<std::mutex> guard(h.lock);
            handler = h.handler;
            context = h.context;
        }
        // Called without the lock, so a handler may register another.
        if (handler != nullptr) handler(item, context);
        return 0;
    });
}
