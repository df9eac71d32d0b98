// The drawing-queue exports (queue.h).
#include "exports.h"
#include "featplot.h"
#include "queue.h"

using featplot::ExportCall;

FEATPLOT_EXPORT void RedrawEditedFeature(int32_t tag) {
    const ExportCall call;
    // When the ExportCall guard reports false, each queue export stops before any queue work; the
    // two that answer a value then answer 0.
    if (!call) return;
    featplot::redraw_edited_feature(tag);
}

FEATPLOT_EXPORT int32_t CheckQueueTable(void) {
    const ExportCall call;
    if (!call) return 0;
    return featplot::check_queue_table();
}

// The tag goes out through the pointer argument; the answer is the one from get_queue_feature.
FEATPLOT_EXPORT int32_t GetQueueFeature(int32_t* tag) {
    const ExportCall call;
    if (!call) return 0;
    return featplot::get_queue_feature(tag);
}
