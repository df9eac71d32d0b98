// The two picker exports: the annotation message (GetAnnotationFromDB) and the features for
// plus calculations (SelectPlusFeatures). Each runs its modal dialog on the caller's thread
// with the library made the source of resources around the run.
#include <cstring>

#include "dialogs/annotation_dialog.h"
#include "dialogs/select_plus_dialog.h"
#include "exports.h"
#include "exports_feature.h"
#include "featplot.h"
#include "mailbox.h"
#include "process_state.h"

using namespace featplot;

namespace {

// A message comes through a text binding of at most 255 characters.
constexpr std::size_t kMessageBufferSize = 256;

}  // namespace

FEATPLOT_EXPORT int32_t GetAnnotationFromDB(char* message) {
    const ExportCall call;
    if (!call) return 0;
    CAnnotationDlg dlg;
    // English only for units exactly 1; any other value shows the metric table.
    dlg.m_strTable =
        mailbox::draw_parameters().units == 1 ? "[Annotation English]" : "[Annotation Metric]";
    INT_PTR result;
    {
        ResourceScope resources;
        result = dlg.DoModal();
    }
    // Only OK answers 1: Cancel, and a dialog that could not be started (-1), leave the
    // caller's buffer untouched and answer 0.
    if (result != IDOK) return 0;
    copy_text(message, kMessageBufferSize, dlg.m_strMessage);
    return 1;
}

FEATPLOT_EXPORT void SelectPlusFeatures(int32_t* codes, int32_t* count, int32_t english,
                                        char* names) {
    const ExportCall call;
    if (!call) return;
    CSelectPlusDlg dlg;
    // Never the old tables, whatever the mailbox's current feature table is.
    dlg.m_strTable = english != 0 ? "[Feature English]" : "[Feature Metric]";
    dlg.m_pCodes = codes;
    dlg.m_nCount = *count;
    dlg.m_pNames = names;
    {
        ResourceScope resources;
        dlg.DoModal();
    }
    *count = dlg.m_nCount;
}
