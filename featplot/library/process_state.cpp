/*
 * Holds the per-process globals and function-local statics. ResourceScope saves and restores the
 * resource handle through ModuleState, whose ResourceHandleRef passes each read and write on to
 * the host layer.
 */
#include "process_state.h"

#include "platform/featplot_host.h"
#include "recordsets/record_sets.h"

namespace featplot {

InstanceHandle g_hInstance = nullptr;
CDataSet* g_pShotSet = nullptr;
CFeatureSet* g_pFeatureSet = nullptr;
CMSQueSet* g_pQueueSet = nullptr;

// The text is created on the first call and shared by every caller in the process.
CString& annotation_text() {
    static CString text;
    return text;
}

void release_cursors() {
    // A set destroyed while open is closed first.
    delete g_pShotSet;
    // Each pointer is set to null after its delete, so a second call deletes nothing twice.
    g_pShotSet = nullptr;
    delete g_pFeatureSet;
    g_pFeatureSet = nullptr;
    delete g_pQueueSet;
    g_pQueueSet = nullptr;
}

ResourceHandleRef::operator InstanceHandle() const {
    return featplot_host_resource_handle();
}

ResourceHandleRef& ResourceHandleRef::operator=(InstanceHandle handle) {
    featplot_host_set_resource_handle(handle);
    return *this;
}

ModuleState& module_state() {
    static ModuleState state;
    return state;
}

// saved_ takes the current handle before the body points it at the library; the destructor puts
// that saved handle back.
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
