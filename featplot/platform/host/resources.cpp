// The current resource handle of the process.
#include <atomic>

#include "platform/featplot_host.h"

namespace {

// A function-local static, so the handle is null from its first use whatever the order of static
// initialization; its atomic loads and stores let any thread read or set it.
std::atomic<FeatplotInstance>& current_handle() {
    static std::atomic<FeatplotInstance> handle{nullptr};
    return handle;
}

}  // namespace

extern "C" FeatplotInstance featplot_host_resource_handle(void) {
    return current_handle().load();
}

extern "C" void featplot_host_set_resource_handle(FeatplotInstance instance) {
    current_handle().store(instance);
}
