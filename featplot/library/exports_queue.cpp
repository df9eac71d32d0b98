// The drawing-queue exports (queue.h).
#include "exports.h"
#include "featplot.h"
#include "queue.h"

FEATPLOT_EXPORT void RedrawEditedFeature(int32_t tag) {
    featplot::redraw_edited_feature(tag);
}

FEATPLOT_EXPORT int32_t CheckQueueTable(void) {
    return featplot::check_queue_table();
}

FEATPLOT_EXPORT int32_t GetQueueFeature(int32_t* tag) {
    return featplot::get_queue_feature(tag);
}
