/*
 * Describes each of the library's dialogs as plain data: one control table per dialog, where each
 * row gives an id, a control class, a text, a style mask and a rectangle in dialog units, and one
 * dialog table that ties each template id to its caption, frame style, controls, control count,
 * size and font. The style masks are built up from a few shared constants, so one change reaches
 * every control that uses it. register_dialog_templates hands the dialog table to the host layer
 * in one call, and nothing here creates a window. Row order within a control table carries
 * meaning: the WS_GROUP marks and the radio indexes in the header count controls in that order.
 */
#include "dialogs/dialog_templates.h"

#include <cstddef>
#include <iterator>

#include "platform/featplot_host.h"

namespace featplot {
namespace {

// Every dialog's font: the templates name it; a display that lacks it picks its own and
// derives the dialog units from that.
constexpr const char* kFontName = "MS Sans Serif";
// Every rectangle below is in dialog units of this font, so changing the name or the size rescales
// every dialog at once.
constexpr int32_t kFontPointSize = 8;

// Dialog frames. Every dialog is a pop-up with a caption and a modal frame; only the offset
// dialog and its key pad have a system menu (and so a close box). The progress window is the
// only one shown as soon as it is created; the others are shown by their modal run.
constexpr uint32_t kDialogFrame = FEATPLOT_WS_POPUP | FEATPLOT_WS_CAPTION | FEATPLOT_DS_MODALFRAME;
// Only the eccentric and key pad entries use this mask. The progress entry adds
// FEATPLOT_WS_VISIBLE to kDialogFrame because CQueueProgressDlg::Create builds it modelessly, and
// no modal run is there to show it.
constexpr uint32_t kDialogWithMenu = kDialogFrame | FEATPLOT_WS_SYSMENU;

// Control styles. Hidden controls lack FEATPLOT_WS_VISIBLE.
constexpr uint32_t kChild = FEATPLOT_WS_CHILD;
// Every control mask is built from kChild, so each control is a child window; the masks below add
// FEATPLOT_WS_VISIBLE by starting from kShown.
constexpr uint32_t kShown = kChild | FEATPLOT_WS_VISIBLE;
constexpr uint32_t kPush = kShown | FEATPLOT_BS_PUSHBUTTON;
constexpr uint32_t kDefPush = kShown | FEATPLOT_BS_DEFPUSHBUTTON;
// Zoom In Pnt, Center on Pnt, Zoom Out and Edit Offset use this mask: they are created with their
// ids, but they stay off screen until code shows them.
constexpr uint32_t kHiddenPush = kChild | FEATPLOT_BS_PUSHBUTTON;
// The first radio of a group carries WS_GROUP in its own row (Single, Left), and the next row that
// carries WS_GROUP closes the group.
constexpr uint32_t kRadio = kShown | FEATPLOT_BS_AUTORADIOBUTTON;
// Auto check boxes toggle themselves on a click: DTM, Good Point and Plot Elevation.
constexpr uint32_t kCheck = kShown | FEATPLOT_BS_AUTOCHECKBOX;
// A group box is a BUTTON-class control with id -1 that only draws a titled frame around the
// controls inside its rectangle.
constexpr uint32_t kGroupBox = kShown | FEATPLOT_BS_GROUPBOX;
constexpr uint32_t kLabel = kShown | FEATPLOT_SS_LEFT;
// Sunken statics are read-only fields that code fills in; Annotation and Feature use this mask as
// it stands, left-aligned.
constexpr uint32_t kSunkenField = kShown | FEATPLOT_SS_SUNKEN | FEATPLOT_WS_BORDER;
// The numeric read-outs (North, East, Elevation, Shot Number, Record and Of) use this mask and
// centre their text.
constexpr uint32_t kCentredField = kSunkenField | FEATPLOT_SS_CENTER;
// AUTOHSCROLL lets the text grow past the box's width; the key pad's value field adds ES_READONLY,
// so only its buttons change the value.
constexpr uint32_t kEdit = kShown | FEATPLOT_WS_BORDER | FEATPLOT_ES_AUTOHSCROLL;
// NOTIFY lets the list report selection changes and double clicks to its dialog, which the
// annotation picker's message map relies on. NOINTEGRALHEIGHT keeps the list at exactly the height
// in its template instead of shrinking it to whole rows.
constexpr uint32_t kList = kShown | FEATPLOT_LBS_NOTIFY | FEATPLOT_WS_VSCROLL | FEATPLOT_WS_BORDER |
                           FEATPLOT_LBS_NOINTEGRALHEIGHT;

// The drawing queue's progress window, 187 by 42 units: no buttons; a bar and its percent
// text.
const FeatplotControlTemplate kQueueProgressControls[] = {
    {IDC_QUEUE_PROGRESS,
     FEATPLOT_CONTROL_PROGRESS,
     "Progress1",
     kShown | FEATPLOT_WS_BORDER,
     {16, 18, 154, 13}},
    {IDC_QUEUE_PERCENT,
     FEATPLOT_CONTROL_STATIC,
     " 0 %",
     kLabel | FEATPLOT_WS_GROUP,
     {84, 7, 18, 8}},
};

// The shot data editor, 270 by 220 units; its caption becomes the feature's name.
const FeatplotControlTemplate kShotDataControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "Quit", kDefPush, {7, 198, 60, 14}},
    {-1, FEATPLOT_CONTROL_BUTTON, "Point Type", kGroupBox, {17, 73, 65, 41}},
    {IDC_POINT_SINGLE,
     FEATPLOT_CONTROL_BUTTON,
     "Single",
     kRadio | FEATPLOT_WS_GROUP,
     {35, 84, 43, 12}},
    {IDC_POINT_DOUBLE, FEATPLOT_CONTROL_BUTTON, "Double", kRadio, {35, 100, 43, 12}},
    {IDC_DTM, FEATPLOT_CONTROL_BUTTON, "DTM", kCheck, {149, 76, 32, 10}},
    {IDC_GOOD_POINT, FEATPLOT_CONTROL_BUTTON, "Good Point", kCheck, {201, 98, 51, 10}},
    {-1, FEATPLOT_CONTROL_STATIC, "North", kLabel, {17, 117, 18, 8}},
    {-1, FEATPLOT_CONTROL_STATIC, "East", kLabel, {87, 117, 15, 8}},
    {-1, FEATPLOT_CONTROL_STATIC, "Elevation", kLabel, {159, 117, 30, 8}},
    {IDC_NORTH, FEATPLOT_CONTROL_STATIC, "", kCentredField, {17, 127, 65, 13}},
    {IDC_EAST, FEATPLOT_CONTROL_STATIC, "", kCentredField, {89, 127, 65, 13}},
    {IDC_ELEVATION, FEATPLOT_CONTROL_STATIC, "", kCentredField, {161, 127, 45, 13}},
    {IDC_SHOT_SPIN,
     FEATPLOT_CONTROL_SPIN,
     "",
     kShown | FEATPLOT_UDS_HORZ | FEATPLOT_UDS_ARROWKEYS | FEATPLOT_UDS_SETBUDDYINT,
     {17, 167, 82, 13}},
    {-1, FEATPLOT_CONTROL_STATIC, "Of", kLabel, {159, 169, 8, 8}},
    {-1, FEATPLOT_CONTROL_STATIC, "Shot Number", kLabel, {211, 117, 42, 8}},
    {IDC_SHOT_NUMBER, FEATPLOT_CONTROL_STATIC, "", kCentredField, {213, 127, 40, 13}},
    {IDC_RECORD_COUNT, FEATPLOT_CONTROL_STATIC, "", kCentredField, {171, 167, 25, 13}},
    {-1, FEATPLOT_CONTROL_STATIC, "Reflector Height", kLabel, {87, 76, 52, 8}},
    {IDC_RECORD_POSITION, FEATPLOT_CONTROL_STATIC, "", kCentredField, {131, 167, 25, 13}},
    {-1, FEATPLOT_CONTROL_STATIC, "Record", kLabel, {105, 169, 24, 8}},
    {IDC_PLOT_ELEVATION, FEATPLOT_CONTROL_BUTTON, "Plot Elevation", kCheck, {193, 76, 59, 10}},
    {IDC_MOVE_LAST, FEATPLOT_CONTROL_BUTTON, "Move Last", kPush, {59, 150, 40, 13}},
    {IDC_ZOOM_IN_PNT, FEATPLOT_CONTROL_BUTTON, "Zoom In Pnt", kHiddenPush, {103, 150, 46, 13}},
    {IDC_CENTER_ON_PNT, FEATPLOT_CONTROL_BUTTON, "Center on Pnt", kHiddenPush, {203, 150, 50, 13}},
    {IDC_ZOOM_OUT, FEATPLOT_CONTROL_BUTTON, "Zoom Out", kHiddenPush, {153, 150, 44, 13}},
    {IDC_MOVE_FIRST, FEATPLOT_CONTROL_BUTTON, "Move First", kPush, {17, 150, 40, 13}},
    {IDC_REFLECTOR_HEIGHT, FEATPLOT_CONTROL_EDIT, "", kEdit, {87, 86, 45, 13}},
    {-1, FEATPLOT_CONTROL_BUTTON, "Shot Data", kGroupBox, {7, 60, 256, 129}},
    {IDC_EDIT_OFFSET, FEATPLOT_CONTROL_BUTTON, "Edit Offset", kHiddenPush, {203, 167, 50, 13}},
    {-1, FEATPLOT_CONTROL_STATIC, "Annotation", kLabel, {7, 7, 39, 8}},
    {IDC_ANNOTATION, FEATPLOT_CONTROL_STATIC, "", kSunkenField, {7, 17, 256, 13}},
    {-1, FEATPLOT_CONTROL_STATIC, "Feature", kLabel, {7, 33, 28, 8}},
    {IDC_FEATURE, FEATPLOT_CONTROL_STATIC, "", kSunkenField, {7, 43, 135, 13}},
    {IDC_UPDATE_SHOT, FEATPLOT_CONTROL_BUTTON, "Update Shot", kPush, {203, 198, 60, 14}},
};

// The plus-feature selector, 320 by 210 units: no Cancel button (Escape cancels); the
// selected list keeps the order of the picks; REMOVE starts disabled.
const FeatplotControlTemplate kSelectPlusControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kDefPush, {271, 7, 42, 14}},
    {IDC_FEATURE_TREE,
     FEATPLOT_CONTROL_TREE,
     nullptr,
     kShown | FEATPLOT_TVS_HASBUTTONS | FEATPLOT_TVS_HASLINES | FEATPLOT_TVS_LINESATROOT |
         FEATPLOT_TVS_SHOWSELALWAYS | FEATPLOT_WS_BORDER,
     {7, 7, 176, 196}},
    {IDC_SELECTED_LIST, FEATPLOT_CONTROL_LISTBOX, nullptr, kList, {190, 25, 123, 178}},
    {IDC_REMOVE, FEATPLOT_CONTROL_BUTTON, "REMOVE", kPush | FEATPLOT_WS_DISABLED, {191, 7, 42, 14}},
};

// The eccentric offset, 150 by 105 units.
const FeatplotControlTemplate kEccentricControls[] = {
    {IDC_DISTANCE, FEATPLOT_CONTROL_EDIT, "", kEdit, {9, 15, 114, 13}},
    {IDC_DIR_LEFT, FEATPLOT_CONTROL_BUTTON, "Left", kRadio | FEATPLOT_WS_GROUP, {20, 46, 28, 10}},
    {IDC_DIR_RIGHT, FEATPLOT_CONTROL_BUTTON, "Right", kRadio, {20, 58, 33, 10}},
    {IDC_DIR_AWAY, FEATPLOT_CONTROL_BUTTON, "Away", kRadio, {100, 46, 33, 10}},
    {IDC_DIR_CLOSER, FEATPLOT_CONTROL_BUTTON, "Closer", kRadio, {100, 58, 35, 10}},
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kDefPush, {98, 84, 42, 14}},
    {FEATPLOT_IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kPush, {10, 84, 42, 14}},
    // Starts a group, which closes the direction radios' group before it.
    {-1,
     FEATPLOT_CONTROL_STATIC,
     "Measurment",
     kShown | FEATPLOT_SS_CENTER | FEATPLOT_WS_GROUP,
     {9, 5, 40, 8}},
    {-1,
     FEATPLOT_CONTROL_BUTTON,
     "Direction From Instrument to Prism",
     kGroupBox,
     {10, 34, 130, 43}},
    {IDC_KEYPAD_BUTTON, FEATPLOT_CONTROL_BUTTON, "...", kPush, {127, 15, 13, 13}},
};

// The offset key pad, 120 by 125 units: 7 8 9 / 4 5 6 / 1 2 3 / 0 and "*", with "<--" and
// "Clear" to the right.
const FeatplotControlTemplate kKeyPadControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kDefPush, {7, 102, 43, 14}},
    {FEATPLOT_IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kPush, {68, 102, 43, 14}},
    {IDC_KEY_1, FEATPLOT_CONTROL_BUTTON, "1", kPush, {7, 61, 15, 15}},
    {IDC_KEY_1 + 1, FEATPLOT_CONTROL_BUTTON, "2", kPush, {29, 61, 15, 15}},
    {IDC_KEY_1 + 2, FEATPLOT_CONTROL_BUTTON, "3", kPush, {51, 61, 15, 15}},
    {IDC_KEY_1 + 3, FEATPLOT_CONTROL_BUTTON, "4", kPush, {7, 43, 15, 15}},
    {IDC_KEY_1 + 4, FEATPLOT_CONTROL_BUTTON, "5", kPush, {29, 43, 15, 15}},
    {IDC_KEY_1 + 5, FEATPLOT_CONTROL_BUTTON, "6", kPush, {51, 43, 15, 15}},
    {IDC_KEY_1 + 6, FEATPLOT_CONTROL_BUTTON, "7", kPush, {7, 25, 15, 15}},
    {IDC_KEY_1 + 7, FEATPLOT_CONTROL_BUTTON, "8", kPush, {29, 25, 15, 15}},
    {IDC_KEY_9, FEATPLOT_CONTROL_BUTTON, "9", kPush, {51, 25, 15, 15}},
    {IDC_KEY_0, FEATPLOT_CONTROL_BUTTON, "0", kPush, {7, 79, 15, 15}},
    {IDC_KEY_POINT, FEATPLOT_CONTROL_BUTTON, "*", kPush, {51, 79, 15, 15}},
    {IDC_KEY_BACK, FEATPLOT_CONTROL_BUTTON, "<--", kPush, {88, 61, 23, 14}},
    {IDC_KEYPAD_VALUE, FEATPLOT_CONTROL_EDIT, "", kEdit | FEATPLOT_ES_READONLY, {7, 7, 60, 13}},
    {IDC_KEY_CLEAR, FEATPLOT_CONTROL_BUTTON, "Clear", kPush, {88, 79, 23, 14}},
};

// The annotation picker, 301 by 181 units: both lists sort themselves and notify their
// dialog.
const FeatplotControlTemplate kAnnotationControls[] = {
    {FEATPLOT_IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kDefPush, {226, 6, 41, 14}},
    {FEATPLOT_IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kPush, {159, 6, 41, 14}},
    {IDC_CATEGORY_LIST,
     FEATPLOT_CONTROL_LISTBOX,
     nullptr,
     kList | FEATPLOT_LBS_SORT,
     {9, 16, 115, 156}},
    {IDC_MESSAGE_LIST,
     FEATPLOT_CONTROL_LISTBOX,
     nullptr,
     kList | FEATPLOT_LBS_SORT,
     {134, 38, 158, 135}},
    {-1, FEATPLOT_CONTROL_STATIC, "Message List", kLabel, {189, 26, 47, 8}},
    {-1, FEATPLOT_CONTROL_STATIC, "Message Category", kLabel, {29, 5, 65, 9}},
};

// Takes N from the array type, so the count follows a table when rows are added or removed.
// Passing a pointer instead of an array does not compile.
template <size_t N>
constexpr int32_t count_of(const FeatplotControlTemplate (&)[N]) {
    return static_cast<int32_t>(N);
}

// Each entry's size matches its table's comment. For example, the progress bar spans x 16 to 170
// in a window 187 wide, and the percent text at x 84, width 18, is centred on 93, the bar's own
// centre (16 + 154 / 2). The key pad places its keys in columns at x 7, 29 and 51 (15 wide with a
// 7-unit gap) and rows at y 25, 43, 61 and 79. IDC_KEY_1 + k is the digit k + 1, so 1032 is "7".
// Ids repeat across tables (1019 is both the category list and Zoom Out, and 1112 is both Edit
// Offset and "..."), and -1 repeats within a table for controls that are never looked up.
const FeatplotDialogTemplate kTemplates[] = {
    {IDD_QUEUE_PROGRESS,
     "Processing Drawing Queue",
     kDialogFrame | FEATPLOT_WS_VISIBLE,
     kQueueProgressControls,
     count_of(kQueueProgressControls),
     {0, 0, 187, 42},
     kFontName,
     kFontPointSize},
    {IDD_SHOT_DATA,
     "Feature Dialog",
     kDialogFrame,
     kShotDataControls,
     count_of(kShotDataControls),
     {0, 0, 270, 220},
     kFontName,
     kFontPointSize},
    {IDD_SELECT_PLUS,
     "Select Features for Plus Calculations",
     kDialogFrame,
     kSelectPlusControls,
     count_of(kSelectPlusControls),
     {0, 0, 320, 210},
     kFontName,
     kFontPointSize},
    {IDD_ECCENTRIC,
     "Eccentric Shot Data",
     kDialogWithMenu,
     kEccentricControls,
     count_of(kEccentricControls),
     {0, 0, 150, 105},
     kFontName,
     kFontPointSize},
    {IDD_KEYPAD,
     "Edit Offset Key Pad",
     kDialogWithMenu,
     kKeyPadControls,
     count_of(kKeyPadControls),
     {0, 0, 120, 125},
     kFontName,
     kFontPointSize},
    {IDD_ANNOTATION,
     "Feature Annotation",
     kDialogFrame,
     kAnnotationControls,
     count_of(kAnnotationControls),
     {0, 0, 301, 181},
     kFontName,
     kFontPointSize},
};

}  // namespace

// All six templates are registered in a single call. The tables are static const arrays, so the
// pointers passed here stay valid for as long as the library is loaded.
void register_dialog_templates(InstanceHandle instance) {
    // std::size gives the entry count, 6, at compile time; the cast matches the host's int32_t
    // count parameter.
    featplot_host_register_templates(instance, kTemplates,
                                     static_cast<int32_t>(std::size(kTemplates)));
}

}  // namespace featplot
