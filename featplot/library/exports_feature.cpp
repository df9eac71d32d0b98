// The exports that hand features, shots and drawing attributes to the CAD side, and the
// two small edits of a feature.
//
// The CAD side's feature and shot cursors are the process's g_pFeatureSet and
// g_pShotSet: GetFeatureData (or GetDTM_FeatureData) leaves the shot cursor open on the
// first good shot of the feature and each GetShotData (or GetDTM_ShotData) hands out one
// shot and moves on. Every other export here opens sets of its own and closes them
// before it returns.
#include "exports_feature.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "exports.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "process_state.h"
#include "recordsets/record_sets.h"
#include "recordsets/statements.h"
#include "utf8_cut.h"

using namespace featplot;

namespace featplot {

void copy_text(char* dest, std::size_t size, const char* text) {
    if (size > 0) console::utf8_copy(dest, size, text ? text : "");
}

namespace {

// A record-set text read from a database is at most this long, so a caller's buffer of
// kTextBufferSize bytes holds it with its terminator.
constexpr std::size_t kMaxExchangedText = 255;
constexpr std::size_t kTextBufferSize = kMaxExchangedText + 1;

// Fills a text field of FeatureDrawInfo: the text cut to the field, zeros after it.
template <std::size_t N>
void fill_field(char (&field)[N], const CString& text) {
    std::memset(field, 0, N);
    copy_text(field, N, text.GetString());
}

// The current feature-code and scale tables of the mailbox, each checked against the
// fixed list of reference tables.
std::optional<CString> current_feature_code_sql(int32_t code) {
    const std::optional<std::string> table = mailbox::feature_table();
    if (!table) {
        return std::nullopt;
    }
    return FeatureCodeSql(table->c_str(), code);
}

std::optional<CString> current_scale_sql(int32_t code) {
    const std::optional<std::string> table = mailbox::scale_table();
    if (!table) {
        return std::nullopt;
    }
    return ScaleSql(table->c_str(), code);
}

// Deletes the process's feature and shot cursors and creates new ones on the given
// connect string; they open their connection at their first open.
void replace_cursors(const CString& connect) {
    delete g_pShotSet;
    g_pShotSet = nullptr;
    delete g_pFeatureSet;
    g_pFeatureSet = nullptr;
    g_pShotSet = new CDataSet;
    g_pShotSet->m_strConnect = connect;
    g_pFeatureSet = new CFeatureSet;
    g_pFeatureSet->m_strConnect = connect;
}

bool is_empty_result(const CRecordset& set) {
    return set.IsBOF() && set.IsEOF();
}

void close_if_open(CRecordset* set) {
    if (set && set->IsOpen()) {
        set->Close();
    }
}

// What GetFeatureData and GetDTM_FeatureData hand out besides code and count.
struct FeatureOutputs {
    int32_t* featureCode;
    int32_t* shotCount;
    char* annotation;         // GetFeatureData
    unsigned char* dtmChain;  // GetDTM_FeatureData
};

// Opens a feature for the CAD side: reads its row, then opens the cursor over its good
// shots on the first of them.
int32_t open_feature_and_shots(int32_t tag, const FeatureOutputs& out) {
    CFeatureSet& feature = *g_pFeatureSet;
    if (!feature.Open(CRecordset::snapshot, FeatureByTagSql(tag))) {
        return 0;
    }
    if (is_empty_result(feature)) {
        return 0;
    }
    feature.MoveFirst();
    if (!feature.m_bGoodFeature) {
        return 0;
    }
    *out.featureCode = feature.m_nFeatureCode;
    *out.shotCount = feature.m_nShotCount;
    if (out.annotation) {
        copy_text(out.annotation, kTextBufferSize, feature.m_strAnnotation.GetString());
    }
    if (out.dtmChain) {
        *out.dtmChain = feature.m_byDTMChain;
    }
    feature.Close();

    CDataSet& shots = *g_pShotSet;
    if (!shots.Open(CRecordset::snapshot, GoodShotsSql(tag))) {
        return 0;
    }
    if (is_empty_result(shots)) {
        return 0;  // the cursor stays open at its end; the next GetShotData closes it
    }
    shots.MoveFirst();
    return 1;
}

// Hands out the shot under the cursor and moves on; at the end closes the cursor.
// The third output is the plot-elevation flag or the DTM code.
template <typename ThirdOutput>
int32_t next_shot(int32_t* shotNumber, int16_t* pointType, int16_t* third, double* x, double* y,
                  double* z, ThirdOutput third_of) {
    CDataSet* shots = g_pShotSet;
    if (!shots || !shots->IsOpen()) {
        return 0;
    }
    // The outputs are written before the end is tested: past the last shot the set's
    // members hold no shot (all zero), and that is what the caller gets with the 0.
    *shotNumber = shots->m_nShotNumber;
    *pointType = static_cast<int16_t>(shots->m_byPointType);
    *third = third_of(*shots);
    *x = shots->m_dX;
    *y = shots->m_dY;
    *z = shots->m_dZ;
    if (shots->IsEOF()) {
        shots->Close();
        return 0;
    }
    shots->MoveNext();
    return 1;
}

// Opens a feature for one of the two edits and checks that its row carries the expected
// code. Answers false (the set closed) when there is no row or the code differs; a
// mismatch shows the box with the given last line.
bool open_feature_for_edit(CFeatureSet& feature, int32_t tag, int32_t featureCode,
                           const char* lastLine) {
    feature.m_strConnect = CString(mailbox::connect_string());
    if (!feature.Open(CRecordset::dynaset, FeatureByTagSql(tag))) {
        return false;
    }
    if (is_empty_result(feature)) {
        feature.Close();
        return false;
    }
    if (feature.m_nFeatureCode != featureCode) {
        feature.Close();
        message_box(std::string("ERROR, Feature Tag and Code Do Not Match.\n"
                                "You may be connected to the wrong Data Source.\n") +
                        lastLine,
                    "ERROR", MB_OK);
        return false;
    }
    feature.MoveFirst();
    return true;
}

}  // namespace

int32_t code_table_data(int32_t code, char* drawRoutine, std::size_t drawRoutineSize,
                        FeatureDrawInfo* info) {
    CFtblSet codes;
    CScaleSet scales;

    const std::optional<CString> codeSql = current_feature_code_sql(code);
    if (!codeSql || !codes.Open(CRecordset::snapshot, *codeSql)) {
        return 0;
    }
    if (is_empty_result(codes)) {
        return 0;
    }
    codes.MoveFirst();
    fill_field(info->featureName, codes.m_strFeatureName);
    info->lineWeight = codes.m_nLineWeight;
    info->lineColor = codes.m_nLineColor;
    info->lineStyle = codes.m_nLineStyle;
    info->level = codes.m_nLevel;
    info->textLevel = codes.m_nTextLevel;
    fill_field(info->cellName, codes.m_strCell);
    fill_field(info->lineCodeName, codes.m_strLineCodeName);
    copy_text(drawRoutine, drawRoutineSize, codes.m_strDrawRoutine.GetString());
    codes.Close();

    // A code without a row in the scale table, or a scale table that cannot be opened,
    // gives the scale 0.0.
    double scale = 0.0;
    const std::optional<CString> scaleSql = current_scale_sql(code);
    const bool scaleOpened = scaleSql && scales.Open(CRecordset::snapshot, *scaleSql);
    if (scaleOpened) {
        if (!is_empty_result(scales)) {
            scales.MoveFirst();
            scale = scales.m_dScale;
        }
        scales.Close();
    }
    info->scale = scale;
    return scaleOpened ? 1 : 0;
}

int32_t identify_feature(int32_t code, char* featureName, std::size_t featureNameSize) {
    CFtblSet codes;
    const std::optional<CString> sql = current_feature_code_sql(code);
    if (!sql || !codes.Open(CRecordset::snapshot, *sql)) {
        return 0;
    }
    if (is_empty_result(codes)) {
        return 0;
    }
    codes.MoveFirst();
    copy_text(featureName, featureNameSize, codes.m_strFeatureName.GetString());
    codes.Close();
    return 1;
}

}  // namespace featplot

FEATPLOT_EXPORT int32_t GetFeatureData(int32_t tag, int32_t* featureCode, int32_t* shotCount,
                                       char* annotation) {
    const ExportCall call;
    if (!call) return 0;
    if (!g_pFeatureSet || !g_pShotSet) {
        return 0;
    }
    close_if_open(g_pFeatureSet);
    close_if_open(g_pShotSet);
    return open_feature_and_shots(tag, {featureCode, shotCount, annotation, nullptr});
}

FEATPLOT_EXPORT int32_t GetDTM_FeatureData(int32_t tag, int32_t* featureCode, int32_t* shotCount,
                                           unsigned char* dtmChain) {
    const ExportCall call;
    if (!call) return 0;
    close_if_open(g_pFeatureSet);
    close_if_open(g_pShotSet);
    // New cursors on the connect string stored at this moment.
    replace_cursors(CString(mailbox::connect_string()));
    return open_feature_and_shots(tag, {featureCode, shotCount, nullptr, dtmChain});
}

FEATPLOT_EXPORT int32_t GetShotData(int32_t* shotNumber, int16_t* pointType, int16_t* plotElevation,
                                    double* x, double* y, double* z) {
    const ExportCall call;
    if (!call) return 0;
    return next_shot(shotNumber, pointType, plotElevation, x, y, z, [](const CDataSet& s) {
        return static_cast<int16_t>(static_cast<uint32_t>(s.m_bPlotElevation) & 0xFFFFu);
    });
}

FEATPLOT_EXPORT int32_t GetDTM_ShotData(int32_t* shotNumber, int16_t* pointType, int16_t* dtmCode,
                                        double* x, double* y, double* z) {
    const ExportCall call;
    if (!call) return 0;
    return next_shot(shotNumber, pointType, dtmCode, x, y, z,
                     [](const CDataSet& s) { return static_cast<int16_t>(s.m_byDTMCode); });
}

FEATPLOT_EXPORT int32_t GetCodeTBLdata(int32_t code, char* drawRoutine, FeatureDrawInfo* info) {
    const ExportCall call;
    if (!call) return 0;
    return code_table_data(code, drawRoutine, kTextBufferSize, info);
}

FEATPLOT_EXPORT int32_t IdentifyFeature(int32_t code, char* featureName) {
    const ExportCall call;
    if (!call) return 0;
    return identify_feature(code, featureName, kFeatureNameBufferSize);
}

FEATPLOT_EXPORT void GetCurbGutterType(int32_t tag, int32_t* curbType, int32_t* direction,
                                       double* curbWidth) {
    const ExportCall call;
    if (!call) return;
    CCurbGutterSet curbs;
    curbs.m_strConnect = CString(mailbox::connect_string());
    // Probe: the whole table with the set's default type and statement.
    bool found = false;
    if (curbs.Open()) {
        curbs.Close();
        if (curbs.Open(CRecordset::dynaset, CurbGutterByTagSql(tag)) && !is_empty_result(curbs)) {
            *curbType = curbs.m_nCurbType;
            *direction = curbs.m_nDirection;
            *curbWidth = curbs.m_dCurbWidth;
            found = true;
        }
    }
    if (!found) {
        // No curb data: no table, or no row for the tag.
        *curbType = -1;
        *direction = 0;
        *curbWidth = 0.0;
    }
}

FEATPLOT_EXPORT int32_t MarkTopoFeatureNoPlot(int32_t tag, int32_t featureCode) {
    const ExportCall call;
    if (!call) return 0;
    CFeatureSet feature;
    if (!open_feature_for_edit(feature, tag, featureCode, "Feature NOT Deleted.")) {
        return 0;
    }
    feature.Edit();
    feature.m_bGoodFeature = FALSE;
    // A feature already marked has nothing to write; one the database refused is not marked.
    const bool marked = update_or_say_why(feature, 0, "Feature NOT Deleted.");
    feature.Close();
    return marked ? 1 : 0;
}

FEATPLOT_EXPORT int32_t AddAnnotationToFeature(int32_t tag, int32_t featureCode, const char* text,
                                               int32_t* textLevel) {
    const ExportCall call;
    if (!call) return 0;
    {
        CFeatureSet feature;
        if (!open_feature_for_edit(feature, tag, featureCode, "Feature NOT Annotated.")) {
            return 0;
        }
        feature.Edit();
        // The column is exchanged up to 255 bytes; a longer text is cut there, between two
        // characters where it is UTF-8.
        const std::string_view whole = text ? text : "";
        feature.m_strAnnotation =
            CString(std::string(whole.substr(0, console::utf8_cut(whole, kMaxExchangedText))));
        const bool annotated = update_or_say_why(feature, 0, "Feature NOT Annotated.");
        feature.Close();
        if (!annotated) return 0;
    }
    // The text level of the code; 0 when the code has no row in the feature-code table.
    char drawRoutine[kDrawRoutineBufferSize];
    FeatureDrawInfo info{};
    code_table_data(featureCode, drawRoutine, sizeof drawRoutine, &info);
    *textLevel = info.textLevel;
    return 1;
}

FEATPLOT_EXPORT void SetAnnotation(CString text) {
    const ExportCall call;
    if (!call) return;
    annotation_text() = text;
}
