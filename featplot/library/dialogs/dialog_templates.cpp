#include "dialogs/dialog_templates.h"

#include <iterator>

#include "platform/featplot_host.h"

namespace featplot {
namespace {

constexpr uint32_t kChildVisible = FEATPLOT_WS_VISIBLE;

// The drawing queue's progress window: no buttons; a bar and its percent text.
const FeatplotControlTemplate kQueueProgressControls[] = {
    {IDC_QUEUE_PROGRESS, FEATPLOT_CONTROL_PROGRESS, "Progress1", kChildVisible, {}},
    {IDC_QUEUE_PERCENT, FEATPLOT_CONTROL_STATIC, " 0 %", kChildVisible | FEATPLOT_WS_GROUP, {}},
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
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kChildVisible | FEATPLOT_BS_DEFPUSHBUTTON, {}},
    {FEATPLOT_IDCANCEL,
     FEATPLOT_CONTROL_BUTTON,
     "Cancel",
     kChildVisible | FEATPLOT_BS_PUSHBUTTON,
     {}},
    {IDC_CATEGORY_LIST,
     FEATPLOT_CONTROL_LISTBOX,
     nullptr,
     kChildVisible | FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY | picker_styles::kListFrame,
     {}},
    {IDC_MESSAGE_LIST,
     FEATPLOT_CONTROL_LISTBOX,
     nullptr,
     kChildVisible | FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY | picker_styles::kListFrame,
     {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Message List", kChildVisible, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Message Category", kChildVisible, {}},
};

// The plus-feature selector: no Cancel button (Escape cancels); the selected list keeps the
// order of the picks; REMOVE starts disabled.
const FeatplotControlTemplate kSelectPlusControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kChildVisible | FEATPLOT_BS_DEFPUSHBUTTON, {}},
    {IDC_FEATURE_TREE,
     FEATPLOT_CONTROL_TREE,
     nullptr,
     kChildVisible | picker_styles::kTreeLook,
     {}},
    {IDC_SELECTED_LIST,
     FEATPLOT_CONTROL_LISTBOX,
     nullptr,
     kChildVisible | FEATPLOT_LBS_NOTIFY | picker_styles::kListFrame,
     {}},
    {IDC_REMOVE,
     FEATPLOT_CONTROL_BUTTON,
     "REMOVE",
     kChildVisible | FEATPLOT_WS_DISABLED | FEATPLOT_BS_PUSHBUTTON,
     {}},
};

// Styles of the editing dialogs beyond what the host layer reads (kept as data).
constexpr uint32_t kPopup = 0x80000000u;         // WS_POPUP
constexpr uint32_t kCaption = 0x00C00000u;       // WS_CAPTION
constexpr uint32_t kSysMenu = 0x00080000u;       // WS_SYSMENU
constexpr uint32_t kModalFrame = 0x00000080u;    // DS_MODALFRAME
constexpr uint32_t kBorder = 0x00800000u;        // WS_BORDER
constexpr uint32_t kAutoHScroll = 0x0080u;       // ES_AUTOHSCROLL
constexpr uint32_t kCentered = 0x0001u;          // SS_CENTER
constexpr uint32_t kSunken = 0x1000u;            // SS_SUNKEN
constexpr uint32_t kGroupBox = 0x0007u;          // BS_GROUPBOX
constexpr uint32_t kUpDownArrowKeys = 0x0020u;   // UDS_ARROWKEYS
constexpr uint32_t kUpDownHorizontal = 0x0040u;  // UDS_HORZ

constexpr uint32_t kPush = kChildVisible | FEATPLOT_BS_PUSHBUTTON;
constexpr uint32_t kDefPush = kChildVisible | FEATPLOT_BS_DEFPUSHBUTTON;
constexpr uint32_t kHiddenPush = FEATPLOT_BS_PUSHBUTTON;
constexpr uint32_t kRadio = kChildVisible | FEATPLOT_BS_AUTORADIOBUTTON;
constexpr uint32_t kCheck = kChildVisible | FEATPLOT_BS_AUTOCHECKBOX;
constexpr uint32_t kLabel = kChildVisible;
constexpr uint32_t kGroup = kChildVisible | kGroupBox;
constexpr uint32_t kField = kChildVisible | kCentered | kSunken | kBorder;
constexpr uint32_t kEdit = kChildVisible | kBorder | kAutoHScroll;

// The shot data editor, 270 by 220 units; its caption becomes the feature's name.
const FeatplotControlTemplate kShotDataControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "Quit", kDefPush, {}},
    {-1, FEATPLOT_CONTROL_BUTTON, "Point Type", kGroup, {}},
    {IDC_POINT_SINGLE, FEATPLOT_CONTROL_BUTTON, "Single", kRadio | FEATPLOT_WS_GROUP, {}},
    {IDC_POINT_DOUBLE, FEATPLOT_CONTROL_BUTTON, "Double", kRadio, {}},
    {IDC_DTM, FEATPLOT_CONTROL_BUTTON, "DTM", kCheck, {}},
    {IDC_GOOD_POINT, FEATPLOT_CONTROL_BUTTON, "Good Point", kCheck, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "North", kLabel, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "East", kLabel, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Elevation", kLabel, {}},
    {IDC_NORTH, FEATPLOT_CONTROL_STATIC, "", kField, {}},
    {IDC_EAST, FEATPLOT_CONTROL_STATIC, "", kField, {}},
    {IDC_ELEVATION, FEATPLOT_CONTROL_STATIC, "", kField, {}},
    {IDC_SHOT_SPIN,
     FEATPLOT_CONTROL_SPIN,
     "",
     kChildVisible | kUpDownHorizontal | kUpDownArrowKeys | FEATPLOT_UDS_SETBUDDYINT,
     {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Of", kLabel, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Shot Number", kLabel, {}},
    {IDC_SHOT_NUMBER, FEATPLOT_CONTROL_STATIC, "", kField, {}},
    {IDC_RECORD_COUNT, FEATPLOT_CONTROL_STATIC, "", kField, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Reflector Height", kLabel, {}},
    {IDC_RECORD_POSITION, FEATPLOT_CONTROL_STATIC, "", kField, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Record", kLabel, {}},
    {IDC_PLOT_ELEVATION, FEATPLOT_CONTROL_BUTTON, "Plot Elevation", kCheck, {}},
    {IDC_MOVE_LAST, FEATPLOT_CONTROL_BUTTON, "Move Last", kPush, {}},
    {IDC_ZOOM_IN_PNT, FEATPLOT_CONTROL_BUTTON, "Zoom In Pnt", kHiddenPush, {}},
    {IDC_CENTER_ON_PNT, FEATPLOT_CONTROL_BUTTON, "Center on Pnt", kHiddenPush, {}},
    {IDC_ZOOM_OUT, FEATPLOT_CONTROL_BUTTON, "Zoom Out", kHiddenPush, {}},
    {IDC_MOVE_FIRST, FEATPLOT_CONTROL_BUTTON, "Move First", kPush, {}},
    {IDC_REFLECTOR_HEIGHT, FEATPLOT_CONTROL_EDIT, "", kEdit, {}},
    {-1, FEATPLOT_CONTROL_BUTTON, "Shot Data", kGroup, {}},
    {IDC_EDIT_OFFSET, FEATPLOT_CONTROL_BUTTON, "Edit Offset", kHiddenPush, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Annotation", kLabel, {}},
    {IDC_ANNOTATION, FEATPLOT_CONTROL_STATIC, "", kChildVisible | kSunken | kBorder, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Feature", kLabel, {}},
    {IDC_FEATURE, FEATPLOT_CONTROL_STATIC, "", kChildVisible | kSunken | kBorder, {}},
    {IDC_UPDATE_SHOT, FEATPLOT_CONTROL_BUTTON, "Update Shot", kPush, {}},
};

// The eccentric offset, 150 by 105 units.
const FeatplotControlTemplate kEccentricControls[] = {
    {IDC_DISTANCE, FEATPLOT_CONTROL_EDIT, "", kEdit, {}},
    {IDC_DIR_LEFT, FEATPLOT_CONTROL_BUTTON, "Left", kRadio | FEATPLOT_WS_GROUP, {}},
    {IDC_DIR_RIGHT, FEATPLOT_CONTROL_BUTTON, "Right", kRadio, {}},
    {IDC_DIR_AWAY, FEATPLOT_CONTROL_BUTTON, "Away", kRadio, {}},
    {IDC_DIR_CLOSER, FEATPLOT_CONTROL_BUTTON, "Closer", kRadio, {}},
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kDefPush, {}},
    {FEATPLOT_IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kPush, {}},
    {-1, FEATPLOT_CONTROL_STATIC, "Measurment", kLabel | kCentered | FEATPLOT_WS_GROUP, {}},
    {-1, FEATPLOT_CONTROL_BUTTON, "Direction From Instrument to Prism", kGroup, {}},
    {IDC_KEYPAD_BUTTON, FEATPLOT_CONTROL_BUTTON, "...", kPush, {}},
};

// The offset key pad, 120 by 125 units: 7 8 9 / 4 5 6 / 1 2 3 / 0 and "*", with "<--" and
// "Clear" to the right.
const FeatplotControlTemplate kKeyPadControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kDefPush, {}},
    {FEATPLOT_IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kPush, {}},
    {IDC_KEY_1, FEATPLOT_CONTROL_BUTTON, "1", kPush, {}},
    {IDC_KEY_1 + 1, FEATPLOT_CONTROL_BUTTON, "2", kPush, {}},
    {IDC_KEY_1 + 2, FEATPLOT_CONTROL_BUTTON, "3", kPush, {}},
    {IDC_KEY_1 + 3, FEATPLOT_CONTROL_BUTTON, "4", kPush, {}},
    {IDC_KEY_1 + 4, FEATPLOT_CONTROL_BUTTON, "5", kPush, {}},
    {IDC_KEY_1 + 5, FEATPLOT_CONTROL_BUTTON, "6", kPush, {}},
    {IDC_KEY_1 + 6, FEATPLOT_CONTROL_BUTTON, "7", kPush, {}},
    {IDC_KEY_1 + 7, FEATPLOT_CONTROL_BUTTON, "8", kPush, {}},
    {IDC_KEY_9, FEATPLOT_CONTROL_BUTTON, "9", kPush, {}},
    {IDC_KEY_0, FEATPLOT_CONTROL_BUTTON, "0", kPush, {}},
    {IDC_KEY_POINT, FEATPLOT_CONTROL_BUTTON, "*", kPush, {}},
    {IDC_KEY_BACK, FEATPLOT_CONTROL_BUTTON, "<--", kPush, {}},
    {IDC_KEYPAD_VALUE, FEATPLOT_CONTROL_EDIT, "", kEdit | FEATPLOT_ES_READONLY, {}},
    {IDC_KEY_CLEAR, FEATPLOT_CONTROL_BUTTON, "Clear", kPush, {}},
};

const FeatplotDialogTemplate kTemplates[] = {
    {IDD_QUEUE_PROGRESS,
     "Processing Drawing Queue",
     FEATPLOT_WS_VISIBLE,
     kQueueProgressControls,
     static_cast<int32_t>(std::size(kQueueProgressControls)),
     {},
     nullptr,
     0},
    {IDD_ANNOTATION,
     "Feature Annotation",
     FEATPLOT_WS_VISIBLE | picker_styles::kModalFrame,
     kAnnotationControls,
     static_cast<int32_t>(std::size(kAnnotationControls)),
     {},
     nullptr,
     0},
    {IDD_SELECT_PLUS,
     "Select Features for Plus Calculations",
     FEATPLOT_WS_VISIBLE | picker_styles::kModalFrame,
     kSelectPlusControls,
     static_cast<int32_t>(std::size(kSelectPlusControls)),
     {},
     nullptr,
     0},
    {IDD_SHOT_DATA,
     "Feature Dialog",
     kPopup | kCaption | kModalFrame,
     kShotDataControls,
     static_cast<int32_t>(std::size(kShotDataControls)),
     {},
     nullptr,
     0},
    {IDD_ECCENTRIC,
     "Eccentric Shot Data",
     kPopup | kCaption | kSysMenu | kModalFrame,
     kEccentricControls,
     static_cast<int32_t>(std::size(kEccentricControls)),
     {},
     nullptr,
     0},
    {IDD_KEYPAD,
     "Edit Offset Key Pad",
     kPopup | kCaption | kSysMenu | kModalFrame,
     kKeyPadControls,
     static_cast<int32_t>(std::size(kKeyPadControls)),
     {},
     nullptr,
     0},
};

}  // namespace

void register_dialog_templates(InstanceHandle instance) {
    featplot_host_register_templates(instance, kTemplates,
                                     static_cast<int32_t>(std::size(kTemplates)));
}

}  // namespace featplot
