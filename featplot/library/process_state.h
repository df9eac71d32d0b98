// The state that each process keeps for itself while it has featplot loaded.
#pragma once

#include <string>

namespace featplot {

// A module handle: the address at which the library is loaded.
using InstanceHandle = const void*;

// The library's own handle, stored when the library is loaded.
extern InstanceHandle g_hInstance;

// The class-library state of the calling process: the handle that dialog templates
// are looked up in. It starts empty, as the caller's.
struct ModuleState {
    InstanceHandle resourceHandle = nullptr;
};
ModuleState& module_state();

// Around every dialog that an export runs or creates: saves the current resource
// handle, points it at the library, and puts the saved one back at the end of the
// scope (also when the dialog code throws).
class ResourceScope {
public:
    ResourceScope();
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    InstanceHandle saved_;
};

// Settings read once when the library is loaded.
struct LoadSettings {
    std::string powerSupplyDir;
};
LoadSettings& load_settings();

}  // namespace featplot
