// The CAD handler of the process.
#include <mutex>

#include "platform/featplot_host.h"

namespace {

struct CadHandler {
    std::mutex lock;
    FeatplotCadHandler handler = nullptr;
    void* context = nullptr;
};

CadHandler& cad_handler() {
    static CadHandler* h = new CadHandler;  // never destroyed, as the window registry
    return *h;
}

}  // namespace

extern "C" void featplot_host_set_cad_handler(FeatplotCadHandler handler, void* context) {
    CadHandler& h = cad_handler();
    std::lock_guard<std::mutex> guard(h.lock);
    h.handler = handler;
    h.context = context;
}

extern "C" void featplot_host_deliver_to_cad(const FeatplotCadItem* item) {
    if (item == nullptr) return;
    FeatplotCadHandler handler;
    void* context;
    {
        CadHandler& h = cad_handler();
        std::lock_guard<std::mutex> guard(h.lock);
        handler = h.handler;
        context = h.context;
    }
    if (handler == nullptr) return;
    try {
        handler(item, context);
    } catch (...) {
        // Nothing may unwind through the C boundary into the library.
    }
}
