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

// The annotation picker (GetAnnotationFromDB).
constexpr int IDD_ANNOTATION = 134;
constexpr int IDC_CATEGORY_LIST = 1019;
constexpr int IDC_MESSAGE_LIST = 1020;

// The plus-feature selector (SelectPlusFeatures).
constexpr int IDD_SELECT_PLUS = 131;
constexpr int IDC_FEATURE_TREE = 1290;
constexpr int IDC_SELECTED_LIST = 1015;
constexpr int IDC_REMOVE = 1016;

void register_dialog_templates(InstanceHandle instance);

}  // namespace featplot
