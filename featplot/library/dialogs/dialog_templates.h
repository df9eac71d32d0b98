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

// The shot data editor (template 130).
constexpr int IDD_SHOT_DATA = 130;
constexpr int IDC_POINT_SINGLE = 1000;
constexpr int IDC_POINT_DOUBLE = 1001;
constexpr int IDC_DTM = 1002;
constexpr int IDC_GOOD_POINT = 1004;
constexpr int IDC_SHOT_SPIN = 1005;
constexpr int IDC_NORTH = 1006;
constexpr int IDC_EAST = 1007;
constexpr int IDC_ELEVATION = 1008;
constexpr int IDC_RECORD_COUNT = 1009;
constexpr int IDC_SHOT_NUMBER = 1010;
constexpr int IDC_REFLECTOR_HEIGHT = 1011;
constexpr int IDC_RECORD_POSITION = 1012;
constexpr int IDC_PLOT_ELEVATION = 1013;
constexpr int IDC_MOVE_LAST = 1014;
constexpr int IDC_ZOOM_IN_PNT = 1017;
constexpr int IDC_CENTER_ON_PNT = 1018;
constexpr int IDC_ZOOM_OUT = 1019;
constexpr int IDC_MOVE_FIRST = 1020;
constexpr int IDC_UPDATE_SHOT = 1021;
constexpr int IDC_ANNOTATION = 1023;
constexpr int IDC_FEATURE = 1024;
constexpr int IDC_EDIT_OFFSET = 1112;

// The eccentric offset dialog (template 132); its direction radios in template order are
// Left, Right, Away, Closer (0 to 3).
constexpr int IDD_ECCENTRIC = 132;
constexpr int IDC_DIR_LEFT = 1146;
constexpr int IDC_DIR_RIGHT = 1001;
constexpr int IDC_DIR_AWAY = 1148;
constexpr int IDC_DIR_CLOSER = 1149;
constexpr int IDC_DISTANCE = 1150;
constexpr int IDC_KEYPAD_BUTTON = 1112;

// The offset key pad (template 133).
constexpr int IDD_KEYPAD = 133;
constexpr int IDC_KEY_1 = 1026;  // 1026 to 1034: the keys 1 to 9
constexpr int IDC_KEY_9 = 1034;
constexpr int IDC_KEY_0 = 1035;
constexpr int IDC_KEY_POINT = 1036;
constexpr int IDC_KEY_BACK = 1037;
constexpr int IDC_KEY_CLEAR = 1039;
constexpr int IDC_KEYPAD_VALUE = 1296;

void register_dialog_templates(InstanceHandle instance);

}  // namespace featplot
