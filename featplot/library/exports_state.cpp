// The exports that read and write the mailbox record.
#include "exports.h"
#include "featplot.h"
#include "mailbox.h"
#include "power.h"
#include "process_state.h"

using namespace featplot;

FEATPLOT_EXPORT void SetTamselDrawParameters(int32_t units, int32_t oldTable, int32_t scaleIndex) {
    mailbox::set_draw_parameters(units, oldTable, scaleIndex);
}

FEATPLOT_EXPORT int32_t IsTamselAppUp(void) {
    return mailbox::host_up();
}

FEATPLOT_EXPORT int32_t IsMicroStationMDLup(void) {
    return mailbox::mdl_up();
}

FEATPLOT_EXPORT int32_t vbIsMicroStationMDLup(void) {
    return mailbox::mdl_up();
}

FEATPLOT_EXPORT int32_t PlotFeature(int32_t tag) {
    return mailbox::try_post(tag) ? 1 : 0;
}

// The same post for hosts that use the other calling convention; x86-64 has only one.
FEATPLOT_EXPORT int32_t vbPlotFeature(int32_t tag) {
    return mailbox::try_post(tag) ? 1 : 0;
}

FEATPLOT_EXPORT int32_t GetPlotFeature(void) {
    return mailbox::plot_feature_tag();
}

FEATPLOT_EXPORT void PlotFeatureComplete(void) {
    mailbox::complete_plot();
}

FEATPLOT_EXPORT void ExportTagNbr(int32_t tag) {
    mailbox::export_tag(tag);
}

FEATPLOT_EXPORT int32_t GetFeatTagNbr(void) {
    return mailbox::take_exported_tag();
}

FEATPLOT_EXPORT int32_t IsBatteryOK(void) {
    return battery_ok(read_power_status(load_settings().powerSupplyDir));
}
