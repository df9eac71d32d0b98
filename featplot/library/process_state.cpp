#include "process_state.h"

namespace featplot {

InstanceHandle g_hInstance = nullptr;

ModuleState& module_state() {
    static ModuleState state;
    return state;
}

ResourceScope::ResourceScope() : saved_(module_state().resourceHandle) {
    module_state().resourceHandle = g_hInstance;
}

ResourceScope::~ResourceScope() {
    module_state().resourceHandle = saved_;
}

LoadSettings& load_settings() {
    static LoadSettings settings;
    return settings;
}

}  // namespace featplot
