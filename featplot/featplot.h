// featplot: declarations for the client processes that load libfeatplot.so.
//
// Clients load the library with dlopen and look the exports up by name with dlsym;
// `decltype(&PlotFeature)` and the like give the pointer types. The library exports
// these names and nothing else of its own (a linker version script).
//
// Integers are 32-bit (`int32_t`) where the exports take or return long or int, and
// 16-bit (`int16_t`) where they take short. x86-64 Linux has one calling convention,
// so vbPlotFeature differs from PlotFeature in name only.
//
// Texts are bytes, taken as UTF-8. A text longer than its field or the caller's buffer
// (the sizes below count bytes) is cut to what fits, between two characters where it is
// UTF-8 and by bytes where it is not (an older 8-bit text); a text that was cut is
// followed by zeros to the end of the field or buffer.
//
// Ordinal table, kept for reference (ELF exports by name only):
//    1 GetFeatTagNbr            13 GetDTM_ShotData         25 MicroStationUp
//    2 vbIsMicroStationMDLup    14 GetErrorFileName        26 PlotFeature
//    3 vbPlotFeature            15 GetFeatureData          27 PlotFeatureComplete
//    4 AddAnnotationToFeature   16 GetPlotFeature          28 RedrawEditedFeature
//    5 CheckQueueTable          17 GetQueueFeature         29 SelectPlusFeatures
//    6 CloseDataTables          18 GetShotData             30 SendHousePointsToMDL
//    7 VantrelUp                19 GetTamselDrawParameters 31 SendPropertyDataToMDL
//    8 ExportTagNbr             20 IdentifyFeature         32 SetAnnotation
//    9 GetAnnotationFromDB      21 IsBatteryOK             33 SetTamselDataSource
//   10 GetCodeTBLdata           22 IsMicroStationMDLup     34 SetTamselDrawParameters
//   11 GetCurbGutterType        23 IsTamselAppUp           35 ShotDataEditor
//   12 GetDTM_FeatureData       24 MarkTopoFeatureNoPlot
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cstring.h"

// The mailbox record that every process with the library loaded shares on this
// machine. Fields follow one another without gaps; every text is zero-terminated
// and zero-filled after its terminator.
struct SharedState {
    int32_t hostUp;           // 1 once a host stored a connect string
    int32_t mdlUp;            // 1 while the CAD side is up
    int32_t plotPending;      // 1 while a plot request or the queue hand-out is outstanding
    int32_t units;            // 0 metric, any other value English
    int32_t oldFeatureTable;  // nonzero selects the old feature-code tables
    int32_t scaleIndex;       // 0 to 3; any other value selects the default scale table
    int32_t plotFeatureTag;   // tag of the requested plot, 0 none
    char connectString[512];  // ODBC connect string of the project database
    char scaleTable[60];      // bracketed scale-table name
    char featureTable[60];    // bracketed feature-code table name
    int32_t exportedTag;      // tag handed from the CAD side to the host, -1 none
};

static_assert(sizeof(SharedState) == 664, "SharedState is 664 bytes");
static_assert(offsetof(SharedState, hostUp) == 0, "SharedState layout");
static_assert(offsetof(SharedState, mdlUp) == 4, "SharedState layout");
static_assert(offsetof(SharedState, plotPending) == 8, "SharedState layout");
static_assert(offsetof(SharedState, units) == 12, "SharedState layout");
static_assert(offsetof(SharedState, oldFeatureTable) == 16, "SharedState layout");
static_assert(offsetof(SharedState, scaleIndex) == 20, "SharedState layout");
static_assert(offsetof(SharedState, plotFeatureTag) == 24, "SharedState layout");
static_assert(offsetof(SharedState, connectString) == 28, "SharedState layout");
static_assert(offsetof(SharedState, scaleTable) == 540, "SharedState layout");
static_assert(offsetof(SharedState, featureTable) == 600, "SharedState layout");
static_assert(offsetof(SharedState, exportedTag) == 660, "SharedState layout");

// The drawing attributes of a feature code, as GetCodeTBLdata fills them in the
// caller's storage: 76 bytes, no padding. Each text is zero-terminated within its field.
#pragma pack(push, 1)
struct FeatureDrawInfo {
    char featureName[23];   // [Feature Name], at most 22 bytes
    char cellName[12];      // [Cell], at most 11 bytes
    char lineCodeName[13];  // [Line Code Name], at most 12 bytes
    int32_t level;          // [Level]
    int32_t lineWeight;     // [Line Weight]
    int32_t lineStyle;      // [Line Style]
    int32_t lineColor;      // [Line Color]
    double scale;           // [Scale] of the code in the current scale table
    int32_t textLevel;      // [Text Level]
};
#pragma pack(pop)

static_assert(sizeof(FeatureDrawInfo) == 76, "FeatureDrawInfo is 76 bytes");
static_assert(offsetof(FeatureDrawInfo, featureName) == 0, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, cellName) == 23, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, lineCodeName) == 35, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, level) == 48, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, lineWeight) == 52, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, lineStyle) == 56, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, lineColor) == 60, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, scale) == 64, "FeatureDrawInfo layout");
static_assert(offsetof(FeatureDrawInfo, textLevel) == 72, "FeatureDrawInfo layout");

extern "C" {

// Mailbox and state.
// The connect string is taken by value: the caller builds the CString (with the same
// CString code as the library) and destroys it after the call; the library copies it.
void SetTamselDataSource(CString connect);
void SetTamselDrawParameters(int32_t units, int32_t oldTable, int32_t scaleIndex);
void GetTamselDrawParameters(int32_t* units, int32_t* oldTable, int32_t* scaleIndex);
int32_t IsTamselAppUp(void);
void MicroStationUp(void);
int32_t IsMicroStationMDLup(void);
int32_t vbIsMicroStationMDLup(void);
void VantrelUp(void);
void CloseDataTables(void);

// Plot requests.
int32_t PlotFeature(int32_t tag);
int32_t vbPlotFeature(int32_t tag);
int32_t GetPlotFeature(void);
void PlotFeatureComplete(void);
void ExportTagNbr(int32_t tag);
int32_t GetFeatTagNbr(void);

// Lookups.
// Writes the project database's name, at most 255 bytes and a terminator.
void GetErrorFileName(char* name);
int32_t IsBatteryOK(void);

// Feature and shot cursors. The annotation buffer needs 256 bytes.
int32_t GetFeatureData(int32_t tag, int32_t* featureCode, int32_t* shotCount, char* annotation);
int32_t GetDTM_FeatureData(int32_t tag, int32_t* featureCode, int32_t* shotCount,
                           unsigned char* dtmChain);
int32_t GetShotData(int32_t* shotNumber, int16_t* pointType, int16_t* plotElevation, double* x,
                    double* y, double* z);
int32_t GetDTM_ShotData(int32_t* shotNumber, int16_t* pointType, int16_t* dtmCode, double* x,
                        double* y, double* z);

// Code-table lookups. The draw-routine buffer needs 256 bytes, the feature-name buffer 80
// (a longer name is cut to 79 bytes).
int32_t GetCodeTBLdata(int32_t code, char* drawRoutine, FeatureDrawInfo* info);
int32_t IdentifyFeature(int32_t code, char* featureName);
void GetCurbGutterType(int32_t tag, int32_t* curbType, int32_t* direction, double* curbWidth);

// Edits. SetAnnotation takes its text by value, as SetTamselDataSource does.
int32_t MarkTopoFeatureNoPlot(int32_t tag, int32_t featureCode);
int32_t AddAnnotationToFeature(int32_t tag, int32_t featureCode, const char* text,
                               int32_t* textLevel);
void SetAnnotation(CString text);

// Drawing queue. RedrawEditedFeature posts the tag like PlotFeature when the CAD side is up
// and nothing is pending, and otherwise appends it to [MSQueue] (a tag of 0 does neither).
// The CAD side drains the queue: CheckQueueTable answers 1 when it holds rows, sets
// plotPending (whatever it held; a pending request keeps its tag) and puts up the
// "Processing Drawing Queue" window, owned by the process's main window, which it disables
// while the window is up. Each GetQueueFeature that answers 1 hands out one tag (in the
// table's order), deletes its row and steps the bar, after dispatching the calling thread's
// waiting messages; the call that finds no row left answers 0, writes no tag, clears
// plotPending and removes the window. A CheckQueueTable during a hand-out ends that one first.
void RedrawEditedFeature(int32_t tag);
int32_t CheckQueueTable(void);
int32_t GetQueueFeature(int32_t* tag);

// Property lines and house points. Both read the project database and hand what they
// compute, item by item in the order below, to the CAD handler that the calling process
// registered with the host layer (featplot_host_set_cad_handler, platform/featplot_host.h);
// with no handler nothing is delivered. Both return nothing and end silently, having
// delivered what they had computed so far, when a cursor cannot be opened or the rows they
// need are missing. The leading arguments are accepted and not read.
//
// SendPropertyDataToMDL measures the feature's first line from its first two good shots
// (by shot number; with a single good shot the line ends where it starts) and labels it,
// then labels every row of [Property Line Data] in line order. Points are offsets (x, y)
// in drawing units from the start point of the line they belong to; bearings are shown
// as "N 36^ 52' 12\" E" ("^" for the degree sign) and lengths with "%6.2lf".
//   "PropertyMeasuredLabel"  the measured line: text "<bearing>  <length>'";
//                            values: label x, label y.
//   "PropertyRecordLabel"    the first row (the line that the shots measured), on the
//                            other side of it: text "(<record bearing>  <length>')";
//                            values: label x, label y.
//   then one item per further row, its record bearing turned by the angle between the
//   measured direction and the first row's record bearing:
//   "PropertyLine"           a straight line ([Data Type] 0): text as the first row's;
//                            values: end x, end y, label x, label y.
//   "PropertyCurve"          a curve (any other [Data Type]): text
//                            "(<chord bearing>  Ch.=<chord>' R=<radius>')"; values: end x,
//                            end y, arc midpoint x, arc midpoint y, label x, label y. A chord
//                            longer than the diameter gives a not-a-number arc midpoint.
// No rows of [Property Line Data] deliver the measured label alone.
void SendPropertyDataToMDL(int32_t unused1, int32_t unused2, int32_t unused3, int32_t tag);

// SendHousePointsToMDL delivers one item per row of [TC House Data] of the feature, in
// point-number order:
//   "HousePoint"  no text; values: [Direction] (0 to 255), [Line Length].
void SendHousePointsToMDL(int32_t unused1, int32_t unused2, int32_t tag);

// Dialogs: modal, on the caller's thread; in a test or an outside driver a script queued for
// the template id plays the user (platform/featplot_host_test.h).
//
// GetAnnotationFromDB shows the messages of [Annotation English] (units exactly 1) or
// [Annotation Metric] by category. OK or a double click on a message writes the picked
// message (empty when none is picked; at most 255 bytes and a terminator, so the buffer
// needs 256 bytes) and answers 1; Cancel, Escape or a dialog that cannot be started answer 0
// and leave the buffer as it was.
int32_t GetAnnotationFromDB(char* message);

// SelectPlusFeatures lets the user build a list of features of [Feature English] (english
// nonzero) or [Feature Metric] (zero), starting from the *count codes in codes (those the
// table does not name are dropped, duplicates kept). After OK, *count is the list's count,
// codes holds its codes in list order and, when names is not null, names holds each name in
// a slot of 80 bytes (entry i at byte 80 * i; a longer name is cut to 79 bytes). After
// Escape, codes and names are as they were and *count is unchanged. The list never holds more
// than max(kMaxPlusFeatures, *count) entries, so codes needs room for that many codes and
// names (when given) for that many slots.
constexpr int32_t kMaxPlusFeatures = 100;
void SelectPlusFeatures(int32_t* codes, int32_t* count, int32_t english, char* names);

// The shot data editor: a modal dialog on the caller's thread over every shot of the
// feature (the feature code names it in the caption). Returns 1 when a field was changed
// while the feature has shots, or a shot was written; 0 at once, with no window and no
// database access, when tag or featureCode is 0. With viewButtons nonzero the dialog shows
// "Center on Pnt", "Zoom In Pnt" and "Zoom Out" and hands the CAD handler of the calling
// process (featplot_host_set_cad_handler) one item per shown shot and per view command:
//   "ViewAtPoint"  no text; values: the shot's x, y and the code (0 shown, 1 centre,
//                  2 zoom in, 3 zoom out).
int32_t ShotDataEditor(int32_t tag, int32_t featureCode, int32_t viewButtons);

}  // extern "C"
