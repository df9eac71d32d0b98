// The state that each process keeps for itself while it has featplot loaded.
#pragma once

#include <string>

#include "platform/cstring.h"

class CDataSet;
class CFeatureSet;
class CMSQueSet;

namespace featplot {

// A module handle: the address at which the library is loaded.
using InstanceHandle = const void*;

// The library's own handle, stored when the library is loaded.
extern InstanceHandle g_hInstance;

// The CAD side's shot and feature cursors (created by MicroStationUp, deleted by
// CloseDataTables) and the drawing queue's cursor; each empty while its object does
// not exist.
extern CDataSet* g_pShotSet;
extern CFeatureSet* g_pFeatureSet;
extern CMSQueSet* g_pQueueSet;

// The annotation text of the last SetAnnotation.
CString& annotation_text();

// Closes and deletes the cursors that exist (the unload does this last).
void release_cursors();

// The class-library state of the calling process: the handle that dialog templates
// are looked up in. It starts empty, as the caller's. It belongs to the process, so it
// lives in the host layer; `resourceHandle` reads and writes the host's handle.
class ResourceHandleRef {
public:
    operator InstanceHandle() const;
    ResourceHandleRef& operator=(InstanceHandle handle);
};
struct ModuleState {
    ResourceHandleRef resourceHandle;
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
