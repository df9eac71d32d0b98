// A test-only dialog template set and a dialog class on it, for the host layer's tests.
#pragma once

#include "platform/featplot_host.h"
#include "platform/window.h"

namespace host_test {

// Template 900, "Test Dialog" (visible): OK (default) and Cancel, two edits (the second
// read-only), an auto check box, a group of three auto radio buttons closed by a label, a
// hidden and a disabled push button, a progress bar.
constexpr int IDD_TEST = 900;
// Template 901, "Bare" (visible): one label, no buttons.
constexpr int IDD_BARE = 901;
// Template 902, "Hidden": not visible, one label.
constexpr int IDD_HIDDEN = 902;
// Template 903, "Laid Out": a rectangle (10, 20, 200 by 100 units) and a font ("Test Sans",
// 9 points); a label with its rectangle (5, 6, 50 by 8) and an edit without one.
constexpr int IDD_LAID_OUT = 903;

constexpr int IDC_EDIT = 1100;
constexpr int IDC_READ_ONLY = 1101;
constexpr int IDC_CHECK = 1102;
constexpr int IDC_RADIO_A = 1103;
constexpr int IDC_RADIO_B = 1104;
constexpr int IDC_RADIO_C = 1105;
constexpr int IDC_LABEL = 1106;
constexpr int IDC_HIDDEN_BUTTON = 1107;
constexpr int IDC_DISABLED_BUTTON = 1108;
constexpr int IDC_PROGRESS = 1109;

// Registers the four templates under the module.
void register_test_templates(FeatplotInstance module);

// A dialog on template 900 or 901 that counts what reaches it. With overrideButtons, OK and
// Cancel only count (as the drawing queue's progress window does); otherwise they run the
// base handlers after counting.
class TestDialog : public CDialog {
public:
    int ok = 0;
    int cancel = 0;
    int editChanges = 0;
    int checkClicks = 0;
    int radioClicks = 0;
    bool overrideButtons = false;
    CProgressCtrl m_progress;
    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnEditChange() { ++editChanges; }
    void OnCheck() { ++checkClicks; }
    void OnRadio() { ++radioClicks; }
    DECLARE_MESSAGE_MAP()
};

}  // namespace host_test
