/*
 * Declares the four dialog templates that the host tests open, registers them under a module, and
 * implements TestDialog against them. Each template points at a static control array, and
 * registration hands the whole table over in one call. TestDialog ties the progress bar and the
 * edit's text to its members through data exchange. It counts OK and Cancel before optionally
 * running the base handlers, and its message map routes edit changes, check clicks and the three
 * radio clicks to counters.
 */
#include "test_dialog.h"

#include <iterator>

namespace host_test {

namespace {

constexpr uint32_t kVisible = FEATPLOT_WS_VISIBLE;

const FeatplotControlTemplate kTestControls[] = {
    {IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kVisible | FEATPLOT_BS_DEFPUSHBUTTON, {}},
    {IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kVisible | FEATPLOT_BS_PUSHBUTTON, {}},
    {IDC_EDIT, FEATPLOT_CONTROL_EDIT, "start", kVisible, {}},
    {IDC_READ_ONLY, FEATPLOT_CONTROL_EDIT, "fixed", kVisible | FEATPLOT_ES_READONLY, {}},
    {IDC_CHECK, FEATPLOT_CONTROL_BUTTON, "Check", kVisible | FEATPLOT_BS_AUTOCHECKBOX, {}},
    {IDC_RADIO_A,
     FEATPLOT_CONTROL_BUTTON,
     "A",
     kVisible | FEATPLOT_WS_GROUP | FEATPLOT_BS_AUTORADIOBUTTON,
     {}},
    {IDC_RADIO_B, FEATPLOT_CONTROL_BUTTON, "B", kVisible | FEATPLOT_BS_AUTORADIOBUTTON, {}},
    {IDC_RADIO_C, FEATPLOT_CONTROL_BUTTON, "C", kVisible | FEATPLOT_BS_AUTORADIOBUTTON, {}},
    {IDC_LABEL, FEATPLOT_CONTROL_STATIC, "Label", kVisible | FEATPLOT_WS_GROUP, {}},
    {IDC_HIDDEN_BUTTON, FEATPLOT_CONTROL_BUTTON, "Hidden", FEATPLOT_BS_PUSHBUTTON, {}},
    {IDC_DISABLED_BUTTON,
     FEATPLOT_CONTROL_BUTTON,
     "Disabled",
     kVisible | FEATPLOT_WS_DISABLED | FEATPLOT_BS_PUSHBUTTON,
     {}},
    {IDC_PROGRESS, FEATPLOT_CONTROL_PROGRESS, "Progress1", kVisible, {}},
};

const FeatplotControlTemplate kLabelOnly[] = {
    {IDC_LABEL, FEATPLOT_CONTROL_STATIC, "Label", kVisible, {}},
};

// The label carries its own rectangle and the edit has an empty one, so tests can see both a
// laid-out control and one without a layout.
const FeatplotControlTemplate kLaidOutControls[] = {
    {IDC_LABEL, FEATPLOT_CONTROL_STATIC, "Label", kVisible, {5, 6, 50, 8}},
    {IDC_EDIT, FEATPLOT_CONTROL_EDIT, "", kVisible, {}},
};

// The control counts for 901, 902 and 903 are written out and must match their arrays' lengths;
// 901 and 902 share the single-label array.
const FeatplotDialogTemplate kTemplates[] = {
    {IDD_TEST,
     "Test Dialog",
     kVisible,
     kTestControls,
     static_cast<int32_t>(std::size(kTestControls)),
     {},
     nullptr,
     0},
    {IDD_BARE, "Bare", kVisible, kLabelOnly, 1, {}, nullptr, 0},
    {IDD_HIDDEN, "Hidden", 0, kLabelOnly, 1, {}, nullptr, 0},
    {IDD_LAID_OUT, "Laid Out", kVisible, kLaidOutControls, 2, {10, 20, 200, 100}, "Test Sans", 9},
};

}  // namespace

void register_test_templates(FeatplotInstance module) {
    featplot_host_register_templates(module, kTemplates,
                                     static_cast<int32_t>(std::size(kTemplates)));
}

void TestDialog::DoDataExchange(CDataExchange* pDX) {
    // Only template 900 has the progress bar and the edit, so the exchange is skipped for every
    // other template, whose dialogs have neither control.
    if (m_nIDTemplate != IDD_TEST) return;
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Text(pDX, IDC_EDIT, m_text);
}

void TestDialog::OnOK() {
    ++ok;
    // The count rises in both cases, so a test can see that OK reached the dialog even when the
    // base handler is not run.
    if (!overrideButtons) CDialog::OnOK();
}

void TestDialog::OnCancel() {
    ++cancel;
    if (!overrideButtons) CDialog::OnCancel();
}

// All three radio buttons share one handler, so radioClicks counts clicks on the group as a whole.
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_EN_CHANGE(IDC_EDIT, OnEditChange)
ON_BN_CLICKED(IDC_CHECK, OnCheck)
ON_BN_CLICKED(IDC_RADIO_A, OnRadio)
ON_BN_CLICKED(IDC_RADIO_B, OnRadio)
ON_BN_CLICKED(IDC_RADIO_C, OnRadio)
END_MESSAGE_MAP()

}  // namespace host_test
