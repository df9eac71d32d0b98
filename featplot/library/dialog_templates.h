// The library's dialog templates, held as data and registered with the host layer under the
// library's instance handle when the library loads (released when it unloads). A dialog
// finds its template only while the current resource handle is the library's (ResourceScope).
#pragma once

#include "process_state.h"

namespace featplot {

// Template and control ids.
constexpr int IDD_QUEUE_PROGRESS = 102;
constexpr int IDC_QUEUE_PROGRESS = 1003;
constexpr int IDC_QUEUE_PERCENT = 1004;

void register_dialog_templates(InstanceHandle instance);

}  // namespace featplot
