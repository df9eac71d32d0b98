#include "dialog_templates.h"

#include <iterator>

#include "platform/featplot_host.h"

namespace featplot {
namespace {

constexpr uint32_t kChildVisible = FEATPLOT_WS_VISIBLE;

// The drawing queue's progress window: no buttons; a bar and its percent text.
const FeatplotControlTemplate kQueueProgressControls[] = {
    {IDC_QUEUE_PROGRESS, FEATPLOT_CONTROL_PROGRESS, "Progress1", kChildVisible},
    {IDC_QUEUE_PERCENT, FEATPLOT_CONTROL_STATIC, " 0 %", kChildVisible | FEATPLOT_WS_GROUP},
};

const FeatplotDialogTemplate kTemplates[] = {
    {IDD_QUEUE_PROGRESS, "Processing Drawing Queue", FEATPLOT_WS_VISIBLE, kQueueProgressControls,
     static_cast<int32_t>(std::size(kQueueProgressControls))},
};

}  // namespace

void register_dialog_templates(InstanceHandle instance) {
    featplot_host_register_templates(instance, kTemplates,
                                     static_cast<int32_t>(std::size(kTemplates)));
}

}  // namespace featplot
