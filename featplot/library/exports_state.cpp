// The exports that read and write the mailbox record.
#include "exports.h"
#include "featplot.h"
#include "mailbox.h"
#include "power.h"
#include "process_state.h"

using namespace featplot;

FEATPLOT_EXPORT void SetTamselDrawParameters(int32_t units, int32_t oldTable, int32_t scaleIndex) {
    const ExportCall call;
    if (!call) return;
    // The three values go to the mailbox as given, with no range check; GetAnnotationFromDB later
    // picks the English table only when units is exactly 1.
    mailbox::set_draw_parameters(units, oldTable, scaleIndex);
}

FEATPLOT_EXPORT int32_t IsTamselAppUp(void) {
    const ExportCall call;
    if (!call) return 0;
    return mailbox::host_up();
}

FEATPLOT_EXPORT int32_t IsMicroStationMDLup(void) {
    const ExportCall call;
    if (!call) return 0;
    return mailbox::mdl_up();
}

// Same answer as IsMicroStationMDLup: MicroStationUp sets it to 1 only when the project could be
// reached, and CloseDataTables sets it to 0.
FEATPLOT_EXPORT int32_t vbIsMicroStationMDLup(void) {
    const ExportCall call;
    if (!call) return 0;
    return mailbox::mdl_up();
}

FEATPLOT_EXPORT int32_t PlotFeature(int32_t tag) {
    const ExportCall call;
    if (!call) return 0;
    // Answers 1 only when the mailbox takes the post; none is taken while the CAD side is down.
    return mailbox::try_post(tag) ? 1 : 0;
}

// The same post for hosts that use the other calling convention; x86-64 has only one.
FEATPLOT_EXPORT int32_t vbPlotFeature(int32_t tag) {
    const ExportCall call;
    if (!call) return 0;
    return mailbox::try_post(tag) ? 1 : 0;
}

FEATPLOT_EXPORT int32_t GetPlotFeature(void) {
    const ExportCall call;
    if (!call) return 0;
    return mailbox::plot_feature_tag();
}

FEATPLOT_EXPORT void PlotFeatureComplete(void) {
    const ExportCall call;
    if (!call) return;
    mailbox::complete_plot();
}

FEATPLOT_EXPORT void ExportTagNbr(int32_t tag) {
    const ExportCall call;
    if (!call) return;
    mailbox::export_tag(tag);
}

FEATPLOT_EXPORT int32_t GetFeatTagNbr(void) {
    const ExportCall call;
    // A refused call answers -1 here, where most exports answer 0.
    if (!call) return -1;
    return mailbox::take_exported_tag();
}

FEATPLOT_EXPORT int32_t IsBatteryOK(void) {
    const ExportCall call;
    // A refused call reports the battery as OK.
    if (!call) return 1;
    return battery_ok(read_power_status(load_settings().powerSupplyDir));
}
