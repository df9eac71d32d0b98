#include "dialog_templates.h"

#include <iterator>

#include "platform/featplot_host.h"

namespace featplot {
namespace {

constexpr uint32_t kChildVisible = FEATPLOT_WS_VISIBLE;

// The drawing queue's progress window: no buttons; a bar and its percent text.
const FeatplotControlTemplate kQueueProgressControls[] = {
    {IDC_QUEUE_PROGRESS, FEATPLOT_CONTROL_PROGRESS, "Progress1", kChildVisible},
    {IDC_QUEUE_PERCENT, FEATPLOT_CONTROL_STATIC, " 0 %", kChildVisible | FEATPLOT_WS_GROUP},
};

// Style bits the host layer keeps without reading them, with the platform's values, so that a
// template says what its dialog looks like: a modal frame (and no system menu); list boxes
// with a vertical scroll bar, a border and no integral height; a tree with expand buttons,
// lines, lines at the root and its selection always shown.
namespace picker_styles {
constexpr uint32_t kModalFrame = 0x80C00080u;           // popup, caption, modal frame
constexpr uint32_t kListFrame = 0x00A00000u | 0x0100u;  // border, vertical scroll, no integral
constexpr uint32_t kTreeLook = 0x00800000u | 0x0001u | 0x0002u | 0x0004u | 0x0020u;
}  // namespace picker_styles

// The annotation picker: both lists sort themselves and notify their dialog.
const FeatplotControlTemplate kAnnotationControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kChildVisible | FEATPLOT_BS_DEFPUSHBUTTON},
    {FEATPLOT_IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kChildVisible | FEATPLOT_BS_PUSHBUTTON},
    {IDC_CATEGORY_LIST, FEATPLOT_CONTROL_LISTBOX, nullptr,
     kChildVisible | FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY | picker_styles::kListFrame},
    {IDC_MESSAGE_LIST, FEATPLOT_CONTROL_LISTBOX, nullptr,
     kChildVisible | FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY | picker_styles::kListFrame},
    {-1, FEATPLOT_CONTROL_STATIC, "Message List", kChildVisible},
    {-1, FEATPLOT_CONTROL_STATIC, "Message Category", kChildVisible},
};

// The plus-feature selector: no Cancel button (Escape cancels); the selected list keeps the
// order of the picks; REMOVE starts disabled.
const FeatplotControlTemplate kSelectPlusControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kChildVisible | FEATPLOT_BS_DEFPUSHBUTTON},
    {IDC_FEATURE_TREE, FEATPLOT_CONTROL_TREE, nullptr, kChildVisible | picker_styles::kTreeLook},
    {IDC_SELECTED_LIST, FEATPLOT_CONTROL_LISTBOX, nullptr,
     kChildVisible | FEATPLOT_LBS_NOTIFY | picker_styles::kListFrame},
    {IDC_REMOVE, FEATPLOT_CONTROL_BUTTON, "REMOVE",
     kChildVisible | FEATPLOT_WS_DISABLED | FEATPLOT_BS_PUSHBUTTON},
};

const FeatplotDialogTemplate kTemplates[] = {
    {IDD_QUEUE_PROGRESS, "Processing Drawing Queue", FEATPLOT_WS_VISIBLE, kQueueProgressControls,
     static_cast<int32_t>(std::size(kQueueProgressControls))},
    {IDD_ANNOTATION, "Feature Annotation", FEATPLOT_WS_VISIBLE | picker_styles::kModalFrame,
     kAnnotationControls, static_cast<int32_t>(std::size(kAnnotationControls))},
    {IDD_SELECT_PLUS, "Select Features for Plus Calculations",
     FEATPLOT_WS_VISIBLE | picker_styles::kModalFrame, kSelectPlusControls,
     static_cast<int32_t>(std::size(kSelectPlusControls))},
};

}  // namespace

void register_dialog_templates(InstanceHandle instance) {
    featplot_host_register_templates(instance, kTemplates,
                                     static_cast<int32_t>(std::size(kTemplates)));
}

}  // namespace featplot
