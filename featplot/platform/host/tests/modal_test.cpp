// Modal runs driven by scripts, the data exchange, and the up-down, list box and tree controls,
// on test-only templates.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/window.h"

namespace {

// ---- test-only templates ---------------------------------------------------------------------

constexpr int IDD_FORM = 950;   // the exchange form, visible
constexpr int IDD_INNER = 951;  // a small dialog opened from the form; not visible
constexpr int IDD_CONTROLS = 952;

constexpr int IDC_FIRST = 1201;   // float
constexpr int IDC_SECOND = 1202;  // float
constexpr int IDC_COUNT = 1203;   // int
constexpr int IDC_NAME = 1204;    // text
constexpr int IDC_FLAG = 1205;    // check box
constexpr int IDC_LEFT = 1206;    // radio group: Left, (label), Right, Away
constexpr int IDC_GAP = 1207;
constexpr int IDC_RIGHT = 1208;
constexpr int IDC_AWAY = 1209;
constexpr int IDC_END = 1210;   // label that starts the next group
constexpr int IDC_LONE = 1211;  // a group of one radio button
constexpr int IDC_NEST = 1212;
constexpr int IDC_THROW = 1213;

constexpr int IDC_SPIN = 1300;
constexpr int IDC_BUDDY = 1301;
constexpr int IDC_SORTED = 1302;
constexpr int IDC_PLAIN = 1303;
constexpr int IDC_QUIET = 1304;
constexpr int IDC_TREE = 1305;

constexpr uint32_t kVisible = FEATPLOT_WS_VISIBLE;
constexpr uint32_t kRadio = kVisible | FEATPLOT_BS_AUTORADIOBUTTON;

const FeatplotControlTemplate kFormControls[] = {
    {IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kVisible | FEATPLOT_BS_DEFPUSHBUTTON, {}},
    {IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kVisible, {}},
    {IDC_FIRST, FEATPLOT_CONTROL_EDIT, "", kVisible, {}},
    {IDC_SECOND, FEATPLOT_CONTROL_EDIT, "", kVisible, {}},
    {IDC_COUNT, FEATPLOT_CONTROL_EDIT, "", kVisible, {}},
    {IDC_NAME, FEATPLOT_CONTROL_EDIT, "", kVisible, {}},
    {IDC_FLAG, FEATPLOT_CONTROL_BUTTON, "Flag", kVisible | FEATPLOT_BS_AUTOCHECKBOX, {}},
    {IDC_LEFT, FEATPLOT_CONTROL_BUTTON, "Left", kRadio | FEATPLOT_WS_GROUP, {}},
    {IDC_GAP, FEATPLOT_CONTROL_STATIC, "between", kVisible, {}},
    {IDC_RIGHT, FEATPLOT_CONTROL_BUTTON, "Right", kRadio, {}},
    {IDC_AWAY, FEATPLOT_CONTROL_BUTTON, "Away", kRadio, {}},
    {IDC_END, FEATPLOT_CONTROL_STATIC, "end", kVisible | FEATPLOT_WS_GROUP, {}},
    {IDC_LONE, FEATPLOT_CONTROL_BUTTON, "Lone", kRadio | FEATPLOT_WS_GROUP, {}},
    {IDC_NEST, FEATPLOT_CONTROL_BUTTON, "...", kVisible, {}},
    {IDC_THROW, FEATPLOT_CONTROL_BUTTON, "Throw", kVisible, {}},
};

const FeatplotControlTemplate kInnerControls[] = {
    {IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kVisible | FEATPLOT_BS_DEFPUSHBUTTON, {}},
    {IDCANCEL, FEATPLOT_CONTROL_BUTTON, "Cancel", kVisible, {}},
    {IDC_THROW, FEATPLOT_CONTROL_BUTTON, "Throw", kVisible, {}},
};

const FeatplotControlTemplate kControlsControls[] = {
    {IDOK, FEATPLOT_CONTROL_BUTTON, "OK", kVisible | FEATPLOT_BS_DEFPUSHBUTTON, {}},
    {IDC_SPIN, FEATPLOT_CONTROL_SPIN, "", kVisible | FEATPLOT_UDS_SETBUDDYINT, {}},
    {IDC_BUDDY, FEATPLOT_CONTROL_STATIC, "", kVisible, {}},
    {IDC_SORTED,
     FEATPLOT_CONTROL_LISTBOX,
     "",
     kVisible | FEATPLOT_LBS_SORT | FEATPLOT_LBS_NOTIFY,
     {}},
    {IDC_PLAIN, FEATPLOT_CONTROL_LISTBOX, "", kVisible | FEATPLOT_LBS_NOTIFY, {}},
    {IDC_QUIET, FEATPLOT_CONTROL_LISTBOX, "", kVisible | FEATPLOT_LBS_SORT, {}},
    {IDC_TREE, FEATPLOT_CONTROL_TREE, "", kVisible, {}},
};

const FeatplotDialogTemplate kTemplates[] = {
    {IDD_FORM,
     "Form",
     kVisible,
     kFormControls,
     static_cast<int32_t>(std::size(kFormControls)),
     {},
     nullptr,
     0},
    {IDD_INNER,
     "Inner",
     0,
     kInnerControls,
     static_cast<int32_t>(std::size(kInnerControls)),
     {},
     nullptr,
     0},
    {IDD_CONTROLS,
     "Controls",
     kVisible,
     kControlsControls,
     static_cast<int32_t>(std::size(kControlsControls)),
     {},
     nullptr,
     0},
};

const char kModuleMark = 0;
FeatplotInstance test_module() {
    return &kModuleMark;
}

// ---- dialogs -----------------------------------------------------------------------------------

// A dialog of the inner template; its Throw button throws.
class InnerDialog : public CDialog {
public:
    InnerDialog() : CDialog(IDD_INNER) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (throwInInit) throw std::runtime_error("init failed");
        return TRUE;
    }
    bool throwInInit = false;

protected:
    void OnThrow() { throw std::runtime_error("inner handler failed"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(InnerDialog, CDialog)
ON_BN_CLICKED(IDC_THROW, OnThrow)
END_MESSAGE_MAP()

// The exchange form: every kind of exchange, a button that runs the inner dialog and one that
// throws.
class FormDialog : public CDialog {
public:
    FormDialog() : CDialog(IDD_FORM) {}
    float m_fFirst = 0;
    float m_fSecond = 0;
    int m_nCount = 0;
    CString m_strName;
    int m_bFlag = 0;
    int m_nSide = -1;
    int m_nLone = -1;
    int initCalls = 0;
    int nameChanges = 0;
    INT_PTR innerResult = 99;
    std::function<void()> beforeInner;  // what the handler checks before it runs the inner one

protected:
    BOOL OnInitDialog() override {
        ++initCalls;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_FIRST, m_fFirst);
        DDX_Text(pDX, IDC_SECOND, m_fSecond);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Check(pDX, IDC_FLAG, m_bFlag);
        DDX_Radio(pDX, IDC_LEFT, m_nSide);
        DDX_Radio(pDX, IDC_LONE, m_nLone);
    }
    void OnNest() {
        if (beforeInner) beforeInner();
        InnerDialog inner;
        innerResult = inner.DoModal();
    }
    void OnThrow() { throw 42; }  // not even a std::exception
    void OnNameChange() { ++nameChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FormDialog, CDialog)
ON_BN_CLICKED(IDC_NEST, OnNest)
ON_BN_CLICKED(IDC_THROW, OnThrow)
ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

// The controls dialog: records the notices it gets; refuses spin moves while refuseSpin.
class ControlsDialog : public CDialog {
public:
    CSpinButtonCtrl m_spin;
    CListBox m_sorted, m_plain, m_quiet;
    CTreeCtrl m_tree;
    std::vector<std::string> notices;
    bool refuseSpin = false;
    std::function<void()> onSpin, onSortedChange;  // run inside the notice, after it is noted

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_SPIN, m_spin);
        DDX_Control(pDX, IDC_SORTED, m_sorted);
        DDX_Control(pDX, IDC_PLAIN, m_plain);
        DDX_Control(pDX, IDC_QUIET, m_quiet);
        DDX_Control(pDX, IDC_TREE, m_tree);
    }
    void OnDeltaPos(NMHDR* header, LRESULT* result) {
        const NMUPDOWN* notice = reinterpret_cast<NMUPDOWN*>(header);
        notices.push_back("spin " + std::to_string(notice->iPos) + " " +
                          std::to_string(notice->iDelta));
        *result = refuseSpin ? 1 : 0;
        if (onSpin) onSpin();
    }
    void OnSortedChange() {
        notices.push_back("sorted " + std::to_string(m_sorted.GetCurSel()));
        if (onSortedChange) onSortedChange();
    }
    void OnSortedDouble() { notices.push_back("double " + std::to_string(m_sorted.GetCurSel())); }
    void OnPlainChange() { notices.push_back("plain " + std::to_string(m_plain.GetCurSel())); }
    void OnTreeChanged(NMHDR* header, LRESULT* result) {
        const NMTREEVIEW* notice = reinterpret_cast<NMTREEVIEW*>(header);
        notices.push_back("tree " + m_tree.GetItemText(notice->itemNew.hItem).str() + " " +
                          std::to_string(notice->itemNew.lParam) + " from " +
                          std::to_string(notice->itemOld.lParam));
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, OnDeltaPos)
ON_LBN_SELCHANGE(IDC_SORTED, OnSortedChange)
ON_LBN_DBLCLK(IDC_SORTED, OnSortedDouble)
ON_LBN_SELCHANGE(IDC_PLAIN, OnPlainChange)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnTreeChanged)
END_MESSAGE_MAP()

// ---- helpers -----------------------------------------------------------------------------------

std::string text_of(HWND window) {
    std::string text(static_cast<size_t>(featplot_host_window_text(window, nullptr, 0)) + 1, '\0');
    featplot_host_window_text(window, &text[0], static_cast<int32_t>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

FeatplotControlState control_state(HWND control) {
    FeatplotControlState state{};
    featplot_host_test_control_state(control, &state);
    return state;
}

HWND item(HWND dialog, int id) {
    return featplot_host_dialog_item(dialog, id);
}

int check_of(HWND dialog, int id) {
    return control_state(item(dialog, id)).check;
}

struct Box {
    std::string text, caption;
    uint32_t style = 0;
    HWND owner = 0;
};

std::vector<Box> boxes() {
    std::vector<Box> all;
    for (int32_t i = 0; i < featplot_host_test_recorded_box_count(); ++i) {
        FeatplotBoxRecord record{};
        char text[128], caption[64];
        featplot_host_test_recorded_box(i, &record, text, sizeof text, caption, sizeof caption);
        all.push_back({text, caption, record.style, record.owner});
    }
    return all;
}

class ModalRuns : public ::testing::Test {
protected:
    void SetUp() override {
        featplot_host_register_templates(test_module(), kTemplates,
                                         static_cast<int32_t>(std::size(kTemplates)));
        FeatplotWindowSpec spec{"TestMain", "Main", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
        main_ = featplot_host_create_window(&spec);
        featplot_host_set_main_window(main_);
        featplot_host_test_start_recording_boxes();
        featplot_host_test_take_script_errors();
        featplot_host_test_take_handler_failures();
    }
    void TearDown() override {
        featplot_host_test_stop_recording_boxes();
        EXPECT_EQ(featplot_host_test_clear_scripts(), 0);
        EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
        featplot_host_destroy_window(main_);
        featplot_host_release_module(test_module());
        EXPECT_EQ(featplot_host_test_window_count(), 0);
    }

    // Queues the body as the script of the next run of the template.
    void script(int templateId, std::function<void(HWND)> body) {
        scripts_.push_back(std::move(body));
        featplot_host_test_queue_script(templateId, &ModalRuns::run_script, &scripts_.back());
    }
    static void run_script(FeatplotWindow dialog, void* context) {
        (*static_cast<std::function<void(HWND)>*>(context))(dialog);
    }

    // Runs the dialog as a library export does: the resource handle set around the run.
    INT_PTR run(CDialog& dialog) {
        const HINSTANCE saved = AfxGetResourceHandle();
        AfxSetResourceHandle(test_module());
        const INT_PTR result = dialog.DoModal();
        AfxSetResourceHandle(saved);
        return result;
    }

    HWND main_ = 0;
    std::deque<std::function<void(HWND)>> scripts_;
};

// ---- the modal run -----------------------------------------------------------------------------

TEST_F(ModalRuns, OkAndCancelEndTheRunWithTheOwnerDisabledMeanwhile) {
    struct Case {
        const char* name;
        int button;  // clicked, or 0: a key
        uint32_t key;
        INT_PTR result;
    };
    const Case cases[] = {
        {"OK button", IDOK, 0, IDOK},
        {"Cancel button", IDCANCEL, 0, IDCANCEL},
        {"Enter", 0, FEATPLOT_VK_RETURN, IDOK},
        {"Escape", 0, FEATPLOT_VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InnerDialog dialog;
        HWND seen = 0;
        script(IDD_INNER, [&](HWND dlg) {
            seen = dlg;
            EXPECT_EQ(dialog.m_hWnd, dlg);
            EXPECT_EQ(featplot_host_modal_dialog(), dlg);
            EXPECT_EQ(featplot_host_owner(dlg), main_);
            EXPECT_FALSE(featplot_host_is_window_enabled(main_));
            // Shown although its template is not visible.
            EXPECT_TRUE(featplot_host_is_window_visible(dlg));
            if (c.button != 0) {
                EXPECT_EQ(featplot_host_test_click(item(dlg, c.button)), FEATPLOT_USER_DONE);
            } else {
                // At the dialog: at a push button ("Throw") Enter would press that button.
                featplot_host_test_press_key(dlg, c.key);
            }
        });
        EXPECT_EQ(run(dialog), c.result);
        EXPECT_NE(seen, 0u);
        EXPECT_FALSE(featplot_host_is_window(seen));  // destroyed after the run
        EXPECT_EQ(dialog.m_hWnd, 0u);
        EXPECT_TRUE(featplot_host_is_window_enabled(main_));
        EXPECT_EQ(featplot_host_modal_dialog(), 0u);
    }
    // An owner that was disabled before stays disabled after.
    featplot_host_enable_window(main_, 0);
    InnerDialog dialog;
    script(IDD_INNER, [](HWND dlg) { featplot_host_test_click(item(dlg, IDOK)); });
    EXPECT_EQ(run(dialog), IDOK);
    EXPECT_FALSE(featplot_host_is_window_enabled(main_));
}

TEST_F(ModalRuns, ADialogThatCannotBeCreatedAnswersMinusOneAndLeavesTheOwnerAlone) {
    int ran = 0;
    script(IDD_INNER, [&](HWND dlg) {
        ++ran;
        featplot_host_test_click(item(dlg, IDOK));
    });
    // The template is found only through the current resource handle.
    InnerDialog dialog;
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(dialog.DoModal(), -1);
    // A creation made to fail.
    featplot_host_test_fail_dialog_creations(1);
    EXPECT_EQ(run(dialog), -1);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(featplot_host_is_window_enabled(main_));
    EXPECT_EQ(featplot_host_test_window_count(), 1);
    // The script waited for the first run that could be created.
    EXPECT_EQ(run(dialog), IDOK);
    EXPECT_EQ(ran, 1);
}

TEST_F(ModalRuns, RunsNestTwoDeepEachDisablingTheOneBelow) {
    FormDialog form;
    std::vector<std::string> steps;
    form.beforeInner = [&] { steps.push_back("handler"); };
    script(IDD_FORM, [&](HWND outer) {
        steps.push_back("outer script");
        featplot_host_test_click(item(outer, IDC_NEST));
        // Back from the inner run: the form takes input again.
        EXPECT_TRUE(featplot_host_is_window_enabled(outer));
        EXPECT_EQ(featplot_host_modal_dialog(), outer);
        EXPECT_EQ(form.innerResult, IDCANCEL);
        featplot_host_test_press_key(item(outer, IDC_NAME), FEATPLOT_VK_RETURN);
    });
    script(IDD_INNER, [&](HWND inner) {
        steps.push_back("inner script");
        const HWND outer = form.m_hWnd;
        EXPECT_EQ(featplot_host_modal_dialog(), inner);
        EXPECT_EQ(featplot_host_owner(inner), outer);  // no parent: the running dialog
        EXPECT_FALSE(featplot_host_is_window_enabled(outer));
        EXPECT_FALSE(featplot_host_is_window_enabled(main_));
        // The form refuses the user while the inner dialog runs.
        EXPECT_EQ(featplot_host_test_click(item(outer, IDOK)), FEATPLOT_USER_DISABLED);
        featplot_host_test_click(item(inner, IDCANCEL));
    });
    EXPECT_EQ(run(form), IDOK);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer script", "handler", "inner script"}));
    EXPECT_EQ(form.initCalls, 1);
    EXPECT_TRUE(featplot_host_is_window_enabled(main_));
}

// A library's unload destroys its windows while their runs may still be on the stack (exit()
// called inside a run): each dialog that goes gives back at once the owner its run disabled,
// and only that one; the runs then end with -1.
TEST_F(ModalRuns, DialogsThatGoWhileTheirRunsAreUpGiveTheirOwnersBackAtOnce) {
    for (const bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore ? "owner enabled before" : "owner disabled before");
        featplot_host_enable_window(main_, enabledBefore ? 1 : 0);
        FormDialog form;
        int mainEnabled = -1, dialogsLeft = -1;
        script(IDD_FORM, [&](HWND outer) { featplot_host_test_click(item(outer, IDC_NEST)); });
        script(IDD_INNER, [&](HWND inner) {
            EXPECT_FALSE(featplot_host_is_window_enabled(form.m_hWnd));
            // The windows' procedure lies in this program, as a library's lies in the library.
            featplot_host_release_module(
                featplot_host_module_of(reinterpret_cast<const void*>(&ModalRuns::run_script)));
            mainEnabled = featplot_host_is_window_enabled(main_);
            dialogsLeft = featplot_host_is_window(inner) + featplot_host_is_window(form.m_hWnd);
        });
        EXPECT_EQ(run(form), -1);
        EXPECT_EQ(form.innerResult, -1);
        EXPECT_EQ(mainEnabled, enabledBefore ? 1 : 0);
        EXPECT_EQ(dialogsLeft, 0);
        EXPECT_EQ(featplot_host_is_window_enabled(main_), enabledBefore ? 1 : 0);
        EXPECT_EQ(featplot_host_test_window_count(), 1);
    }
    featplot_host_enable_window(main_, 1);
}

TEST_F(ModalRuns, ARunLeftOpenIsCancelledAndCounted) {
    InnerDialog dialog;
    script(IDD_INNER, [](HWND) {});  // does nothing
    EXPECT_EQ(run(dialog), IDCANCEL);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 1);
    EXPECT_EQ(run(dialog), IDCANCEL);  // no script at all
    EXPECT_EQ(featplot_host_test_take_script_errors(), 1);

    // Inside a nested run: the inner one left open is counted, the outer goes on.
    FormDialog form;
    script(IDD_FORM, [&](HWND outer) {
        featplot_host_test_click(item(outer, IDC_NEST));
        featplot_host_test_click(item(outer, IDOK));
    });
    script(IDD_INNER, [](HWND) {});
    EXPECT_EQ(run(form), IDOK);
    EXPECT_EQ(form.innerResult, IDCANCEL);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 1);
    EXPECT_TRUE(featplot_host_is_window_enabled(main_));
}

TEST_F(ModalRuns, AThrowingHandlerEndsItsRunWithMinusOne) {
    // A click handler that throws ends the run; the script's later clicks find it gone.
    FormDialog form;
    script(IDD_FORM, [&](HWND dlg) {
        EXPECT_EQ(featplot_host_test_click(item(dlg, IDC_THROW)), FEATPLOT_USER_DONE);
        EXPECT_EQ(featplot_host_test_click(item(dlg, IDOK)), FEATPLOT_USER_HIDDEN);
    });
    EXPECT_EQ(run(form), -1);
    EXPECT_EQ(featplot_host_test_take_handler_failures(), 1);
    EXPECT_TRUE(featplot_host_is_window_enabled(main_));

    // In a nested run only the inner run ends; the outer one goes on to OK.
    script(IDD_FORM, [&](HWND dlg) {
        featplot_host_test_click(item(dlg, IDC_NEST));
        featplot_host_test_click(item(dlg, IDOK));
    });
    script(IDD_INNER, [](HWND dlg) { featplot_host_test_click(item(dlg, IDC_THROW)); });
    EXPECT_EQ(run(form), IDOK);
    EXPECT_EQ(form.innerResult, -1);
    EXPECT_EQ(featplot_host_test_take_handler_failures(), 1);

    // OnInitDialog that throws: -1, its script taken but never run.
    InnerDialog failing;
    failing.throwInInit = true;
    bool ran = false;
    script(IDD_INNER, [&](HWND) { ran = true; });
    EXPECT_EQ(run(failing), -1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(featplot_host_test_take_handler_failures(), 1);
    EXPECT_TRUE(featplot_host_is_window_enabled(main_));
}

// ---- the data exchange -------------------------------------------------------------------------

TEST_F(ModalRuns, FloatsShowSixSignificantDigitsAndReadPlainNumbersOnly) {
    struct Shown {
        float value;
        const char* text;
    };
    const Shown shown[] = {
        {1.5f, "1.5"},
        {2.0f, "2"},
        {0.1f, "0.1"},
        {1.8f, "1.8"},
        {12.5f, "12.5"},
        {123456.7f, "123457"},
        {1234567.0f, "1.23457e+06"},
        {-0.000012345f, "-1.2345e-05"},
        {0.0f, "0"},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.text);
        FormDialog form;
        form.m_fFirst = s.value;
        script(IDD_FORM, [&](HWND dlg) {
            EXPECT_EQ(text_of(item(dlg, IDC_FIRST)), s.text);
            featplot_host_test_click(item(dlg, IDCANCEL));
        });
        EXPECT_EQ(run(form), IDCANCEL);
    }

    struct Read {
        const char* text;
        bool good;
        float value;
    };
    const Read read[] = {
        {"1.5", true, 1.5f},    {"2", true, 2.0f},   {" 3.25\t", true, 3.25f}, {"-.5", true, -0.5f},
        {"1e3", true, 1000.0f}, {"+7.", true, 7.0f}, {"abc", false, 0},        {"", false, 0},
        {"1.2.3", false, 0},    {"12abc", false, 0}, {"0x10", false, 0},       {"inf", false, 0},
        {"nan", false, 0},      {"1e39", false, 0},  {"1e", false, 0},         {".", false, 0},
    };
    for (const Read& r : read) {
        SCOPED_TRACE(std::string("\"") + r.text + "\"");
        featplot_host_test_start_recording_boxes();
        FormDialog form;
        form.m_fFirst = 9.0f;
        form.m_nCount = 4;
        script(IDD_FORM, [&](HWND dlg) {
            featplot_host_test_type(item(dlg, IDC_FIRST), r.text);
            featplot_host_test_type(item(dlg, IDC_COUNT), "5");
            featplot_host_test_click(item(dlg, IDOK));
            if (!r.good) {
                // Refused: the dialog stays up and the user cancels.
                EXPECT_TRUE(featplot_host_is_window_visible(dlg));
                featplot_host_test_click(item(dlg, IDCANCEL));
            }
        });
        EXPECT_EQ(run(form), r.good ? IDOK : IDCANCEL);
        const std::vector<Box> shownBoxes = boxes();
        if (r.good) {
            EXPECT_EQ(form.m_fFirst, r.value);
            EXPECT_EQ(form.m_nCount, 5);
            EXPECT_TRUE(shownBoxes.empty());
        } else {
            EXPECT_EQ(form.m_fFirst, 9.0f);
            EXPECT_EQ(form.m_nCount, 4);  // the exchange stopped before it
            ASSERT_EQ(shownBoxes.size(), 1u);
            EXPECT_EQ(shownBoxes[0].text, "Please enter a number.");
            EXPECT_EQ(shownBoxes[0].caption, "Error");
            EXPECT_EQ(shownBoxes[0].style, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

TEST_F(ModalRuns, AFailedExchangeStopsAtItsControlAndUpdateDataAnswersFalse) {
    FormDialog form;
    form.m_fFirst = 1.0f;
    form.m_fSecond = 2.0f;
    form.m_nCount = 3;
    HWND owner = 0;
    BOOL first = TRUE, second = FALSE;
    script(IDD_FORM, [&](HWND dlg) {
        owner = dlg;
        featplot_host_test_type(item(dlg, IDC_FIRST), "1.5");
        featplot_host_test_type(item(dlg, IDC_SECOND), "abc");
        featplot_host_test_type(item(dlg, IDC_COUNT), "8");
        first = form.UpdateData(TRUE);
        featplot_host_test_type(item(dlg, IDC_SECOND), "2");
        second = form.UpdateData(TRUE);
        featplot_host_test_click(item(dlg, IDOK));
    });
    EXPECT_EQ(run(form), IDOK);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    const std::vector<Box> shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, owner);
    EXPECT_EQ(form.m_fFirst, 1.5f);
    EXPECT_EQ(form.m_fSecond, 2.0f);
    EXPECT_EQ(form.m_nCount, 8);
}

TEST_F(ModalRuns, IntegersReadASignedWholeNumberInTheIntRange) {
    struct Read {
        const char* text;
        bool good;
        int value;
    };
    const Read read[] = {
        {"42", true, 42},         {" -7 ", true, -7},
        {"+0", true, 0},          {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"4x", false, 0},
        {"1.5", false, 0},        {"", false, 0},
        {"-", false, 0},
    };
    for (const Read& r : read) {
        SCOPED_TRACE(std::string("\"") + r.text + "\"");
        featplot_host_test_start_recording_boxes();
        FormDialog form;
        form.m_nCount = 11;
        BOOL ok = FALSE;
        script(IDD_FORM, [&](HWND dlg) {
            EXPECT_EQ(text_of(item(dlg, IDC_COUNT)), "11");
            featplot_host_test_type(item(dlg, IDC_COUNT), r.text);
            ok = form.UpdateData(TRUE);
            featplot_host_test_click(item(dlg, IDCANCEL));
        });
        run(form);
        EXPECT_EQ(ok != FALSE, r.good);
        EXPECT_EQ(form.m_nCount, r.good ? r.value : 11);
        const std::vector<Box> shown = boxes();
        ASSERT_EQ(shown.size(), r.good ? 0u : 1u);
        if (!r.good) {
            EXPECT_EQ(shown[0].text, "Please enter an integer.");
        }
    }
}

TEST_F(ModalRuns, RadioGroupsCountTheirRadioButtonsAndAnswerMinusOneWhenNoneIsChecked) {
    FormDialog form;
    form.m_nSide = -1;
    form.m_nLone = 0;
    std::vector<int> sides;
    script(IDD_FORM, [&](HWND dlg) {
        // Into the controls: none of the group checked, the lone button checked.
        EXPECT_EQ(check_of(dlg, IDC_LEFT) + check_of(dlg, IDC_RIGHT) + check_of(dlg, IDC_AWAY), 0);
        EXPECT_EQ(check_of(dlg, IDC_LONE), 1);
        form.UpdateData(TRUE);
        sides.push_back(form.m_nSide);
        // The label between Left and Right is no radio button: Away is the third, index 2.
        featplot_host_test_click(item(dlg, IDC_AWAY));
        form.UpdateData(TRUE);
        sides.push_back(form.m_nSide);
        form.m_nSide = 1;
        form.UpdateData(FALSE);
        EXPECT_EQ(check_of(dlg, IDC_RIGHT), 1);
        EXPECT_EQ(check_of(dlg, IDC_AWAY), 0);
        EXPECT_EQ(check_of(dlg, IDC_LONE), 1);  // the next group is not touched
        form.m_nSide = 7;                       // no such button: none checked
        form.UpdateData(FALSE);
        form.UpdateData(TRUE);
        sides.push_back(form.m_nSide);
        featplot_host_test_click(item(dlg, IDC_FLAG));
        featplot_host_test_click(item(dlg, IDOK));
    });
    EXPECT_EQ(run(form), IDOK);
    EXPECT_EQ(sides, (std::vector<int>{-1, 2, -1}));
    EXPECT_EQ(form.m_nLone, 0);
    EXPECT_EQ(form.m_bFlag, 1);
}

TEST_F(ModalRuns, AnExchangeIntoAControlWritesOnlyADifferentText) {
    FormDialog form;
    form.m_strName = "north";
    form.m_fFirst = 1.5f;
    std::vector<int> changes;
    script(IDD_FORM, [&](HWND dlg) {
        changes.push_back(form.nameChanges);  // the first exchange: "" to "north"
        const int ids[] = {IDC_FIRST, IDC_SECOND, IDC_COUNT, IDC_NAME};
        std::vector<int32_t> writes;
        for (int id : ids) writes.push_back(control_state(item(dlg, id)).text_writes);
        EXPECT_EQ(writes, (std::vector<int32_t>{1, 1, 1, 1}));  // "" to "1.5", "0", "0", "north"
        form.UpdateData(FALSE);  // the same texts again: nothing written
        writes.clear();
        for (int id : ids) writes.push_back(control_state(item(dlg, id)).text_writes);
        EXPECT_EQ(writes, (std::vector<int32_t>{1, 1, 1, 1}));
        changes.push_back(form.nameChanges);
        form.m_strName = "south";
        form.UpdateData(FALSE);
        changes.push_back(form.nameChanges);
        // A float whose text reads the same value but shows differently is rewritten.
        featplot_host_test_type(item(dlg, IDC_FIRST), "1.50");
        form.UpdateData(FALSE);
        EXPECT_EQ(text_of(item(dlg, IDC_FIRST)), "1.5");
        featplot_host_test_click(item(dlg, IDCANCEL));
    });
    run(form);
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 2}));
}

// ---- controls --------------------------------------------------------------------------------

class Controls : public ModalRuns {
protected:
    void SetUp() override {
        ModalRuns::SetUp();
        const HINSTANCE saved = AfxGetResourceHandle();
        AfxSetResourceHandle(test_module());
        ASSERT_TRUE(dialog_.Create(IDD_CONTROLS));
        AfxSetResourceHandle(saved);
    }
    void TearDown() override {
        dialog_.DestroyWindow();
        ModalRuns::TearDown();
    }
    HWND control(int id) { return item(dialog_.m_hWnd, id); }
    ControlsDialog dialog_;
};

TEST_F(Controls, SpinStaysInItsRangeAndANoticePrecedesEachStep) {
    CSpinButtonCtrl& spin = dialog_.m_spin;
    const HWND buddy = control(IDC_BUDDY);
    spin.SetBuddy(CWnd::FromHandle(buddy));
    spin.SetRange(1, 3);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 3);
    EXPECT_EQ(spin.SetPos(1), 1);  // the position 0 was kept in the range
    EXPECT_EQ(text_of(buddy), "1");
    EXPECT_EQ(spin.SetPos(9), 1);
    EXPECT_EQ(spin.GetPos(), 3);  // kept in the range
    spin.SetPos(1);
    EXPECT_TRUE(dialog_.notices.empty());  // a program's moves send no notice

    // Down at the lower end: noticed, not moved. Up three steps: the third is noticed at the end.
    EXPECT_EQ(featplot_host_test_spin(control(IDC_SPIN), -1), FEATPLOT_USER_DONE);
    EXPECT_EQ(spin.GetPos(), 1);
    EXPECT_EQ(featplot_host_test_spin(control(IDC_SPIN), 3), FEATPLOT_USER_DONE);
    EXPECT_EQ(spin.GetPos(), 3);
    EXPECT_EQ(text_of(buddy), "3");
    EXPECT_EQ(dialog_.notices,
              (std::vector<std::string>{"spin 1 -1", "spin 1 1", "spin 2 1", "spin 3 1"}));

    // A refused move leaves the position and the buddy.
    dialog_.notices.clear();
    dialog_.refuseSpin = true;
    featplot_host_test_spin(control(IDC_SPIN), -2);
    EXPECT_EQ(dialog_.notices, (std::vector<std::string>{"spin 3 -1"}));  // stops at the first
    EXPECT_EQ(spin.GetPos(), 3);
    EXPECT_EQ(text_of(buddy), "3");
    const FeatplotControlState state = control_state(control(IDC_SPIN));
    EXPECT_EQ(state.range_lower, 1);
    EXPECT_EQ(state.range_upper, 3);
    EXPECT_EQ(state.buddy, buddy);

    // Negative 16-bit ends, and a disabled spin refuses the user.
    spin.SetRange(-5, -2);
    EXPECT_EQ(spin.GetPos(), -2);
    spin.EnableWindow(FALSE);
    EXPECT_EQ(featplot_host_test_spin(control(IDC_SPIN), 1), FEATPLOT_USER_DISABLED);
}

TEST_F(Controls, ASortedListSortsWithoutCaseAndItsDataFollowsTheItems) {
    CListBox& sorted = dialog_.m_sorted;
    const char* words[] = {"banana", "Cherry", "apple", "Apple", "apple pie"};
    for (size_t i = 0; i < std::size(words); ++i) {
        const int at = sorted.AddString(words[i]);
        sorted.SetItemData(at, 100 + i);
    }
    // Letters compared without case; equal texts in the order they came.
    const std::vector<std::string> order = {"apple", "Apple", "apple pie", "banana", "Cherry"};
    const std::vector<DWORD_PTR> data = {102, 103, 104, 100, 101};
    ASSERT_EQ(sorted.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        CString text;
        EXPECT_EQ(sorted.GetText(i, text), static_cast<int>(order[i].size()));
        EXPECT_EQ(text.str(), order[i]);
        EXPECT_EQ(sorted.GetItemData(i), data[i]);
    }
    EXPECT_EQ(sorted.FindStringExact(-1, "APPLE"), 0);
    EXPECT_EQ(sorted.FindString(0, "app"), 1);  // searches after index 0
    EXPECT_EQ(sorted.FindString(-1, "kiwi"), LB_ERR);
    EXPECT_EQ(sorted.GetItemData(9), static_cast<DWORD_PTR>(LB_ERR));

    // The selection follows its item as items come and go; a program's selection is quiet.
    EXPECT_EQ(sorted.SetCurSel(3), 3);  // banana
    sorted.AddString("aardvark");
    EXPECT_EQ(sorted.GetCurSel(), 4);
    sorted.DeleteString(0);
    EXPECT_EQ(sorted.GetCurSel(), 3);
    sorted.DeleteString(3);
    EXPECT_EQ(sorted.GetCurSel(), LB_ERR);
    EXPECT_TRUE(dialog_.notices.empty());

    // An unsorted list keeps the order of adding; the user's clicks and double clicks notify.
    CListBox& plain = dialog_.m_plain;
    plain.AddString("zeta");
    plain.AddString("alpha");
    plain.InsertString(0, "first");
    CString text;
    plain.GetText(2, text);
    EXPECT_EQ(text.str(), "alpha");
    EXPECT_EQ(featplot_host_test_find_item(control(IDC_PLAIN), "zeta"), 1);
    EXPECT_EQ(featplot_host_test_select(control(IDC_PLAIN), 1), FEATPLOT_USER_DONE);
    EXPECT_EQ(featplot_host_test_double_click(control(IDC_SORTED), 2), FEATPLOT_USER_DONE);
    EXPECT_EQ(featplot_host_test_select(control(IDC_PLAIN), 7), FEATPLOT_USER_NO_WINDOW);
    // A list without the notify style tells nobody.
    dialog_.m_quiet.AddString("one");
    EXPECT_EQ(featplot_host_test_select(control(IDC_QUIET), 0), FEATPLOT_USER_DONE);
    EXPECT_EQ(dialog_.notices, (std::vector<std::string>{"plain 1", "sorted 2", "double 2"}));
    const FeatplotControlState state = control_state(control(IDC_SORTED));
    EXPECT_EQ(state.selection, 2);
    EXPECT_EQ(state.item_count, 4);

    // The list exchange: the selected text, "" with none; into the list, a prefix selects.
    CString picked = "x";
    CDataExchange save(&dialog_, TRUE);
    DDX_LBString(&save, IDC_SORTED, picked);
    EXPECT_EQ(picked.str(), "apple pie");
    plain.SetCurSel(-1);
    DDX_LBString(&save, IDC_PLAIN, picked);
    EXPECT_EQ(picked.str(), "");
    CString wanted = "ALP";
    CDataExchange load(&dialog_, FALSE);
    DDX_LBString(&load, IDC_PLAIN, wanted);
    EXPECT_EQ(plain.GetCurSel(), 2);
    plain.ResetContent();
    EXPECT_EQ(plain.GetCount(), 0);
    EXPECT_EQ(plain.GetCurSel(), LB_ERR);
}

// A host on a Turkish desktop, for the whole process or for the calling thread alone, where
// 'i' and 'I' are no case pair of the C library: a sorted list orders, finds and selects its
// items by the letters A to Z without case as in the "C" locale, and no other byte (of the
// UTF-8 "Ü", "ü", "İ" and "ı" here) matches another.
class ControlsOnATurkishDesktop : public Controls,
                                  public ::testing::WithParamInterface<suite_test::TurkishHost> {
protected:
    void SetUp() override {
        host_ = std::make_unique<suite_test::TurkishLocale>(GetParam().locale, GetParam().reach);
        if (!host_->ready()) GTEST_SKIP() << host_->why();
        Controls::SetUp();
    }
    void TearDown() override {
        if (host_->ready()) Controls::TearDown();
        host_.reset();
    }
    std::unique_ptr<suite_test::TurkishLocale> host_;
};

TEST_P(ControlsOnATurkishDesktop, ASortedListOrdersAndFindsAsInTheCLocale) {
    CListBox& sorted = dialog_.m_sorted;
    for (const char* text : {"INLET GRATE", "iron pipe",
                             "\xC3\x9C"
                             "BERGANG",
                             "HEADWALL", "Inlet grate", "culvert", "Ditch"}) {
        sorted.AddString(text);
    }
    const std::vector<std::string> order = {"culvert",
                                            "Ditch",
                                            "HEADWALL",
                                            "INLET GRATE",
                                            "Inlet grate",
                                            "iron pipe",
                                            "\xC3\x9C"
                                            "BERGANG"};
    ASSERT_EQ(sorted.GetCount(), static_cast<int>(order.size()));
    for (int i = 0; i < sorted.GetCount(); ++i) {
        CString text;
        sorted.GetText(i, text);
        EXPECT_EQ(text.str(), order[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(sorted.FindStringExact(-1, "inlet grate"), 3);
    EXPECT_EQ(sorted.FindString(3, "INLET"), 4);
    EXPECT_EQ(sorted.FindString(-1, "IRON"), 5);
    EXPECT_EQ(sorted.FindString(-1, "\xC4\xB1ron"), LB_ERR);   // dotless i
    EXPECT_EQ(sorted.FindString(-1, "\xC4\xB0NLET"), LB_ERR);  // dotted capital I
    EXPECT_EQ(sorted.FindString(-1,
                                "\xC3\xBC"
                                "ber"),
              LB_ERR);
    EXPECT_EQ(sorted.SelectString(-1, "iNl"), 3);
    EXPECT_EQ(sorted.GetCurSel(), 3);
}

INSTANTIATE_TEST_SUITE_P(Hosts, ControlsOnATurkishDesktop,
                         ::testing::ValuesIn(suite_test::kTurkishHosts),
                         [](const auto& info) { return suite_test::test_name(info.param); });

TEST_F(Controls, ATreeKeepsInsertionOrderAndNoticesTheUsersSelection) {
    CTreeCtrl& tree = dialog_.m_tree;
    const HTREEITEM roads =
        tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Roads", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    const HTREEITEM bridges =
        tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Bridges", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    const HTREEITEM edge = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Edge of pavement", 0, 0, 0, 0,
                                           301, roads, TVI_LAST);
    const HTREEITEM curb =
        tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Curb", 0, 0, 0, 0, 205, roads, TVI_LAST);
    const HTREEITEM deck = tree.InsertItem("Deck", bridges);
    tree.SetItemData(deck, 410);
    const HTREEITEM top = tree.InsertItem("Abutment", bridges, TVI_FIRST);
    const HTREEITEM middle = tree.InsertItem("Pier", bridges, top);
    ASSERT_NE(roads, 0u);
    EXPECT_EQ(tree.InsertItem("orphan", 987654), 0u);  // no such parent

    // Roots and children each in insertion order (Curb after Edge although it sorts first).
    EXPECT_EQ(tree.GetRootItem(), roads);
    EXPECT_EQ(tree.GetNextSiblingItem(roads), bridges);
    EXPECT_EQ(tree.GetNextSiblingItem(bridges), 0u);
    EXPECT_EQ(tree.GetChildItem(roads), edge);
    EXPECT_EQ(tree.GetNextSiblingItem(edge), curb);
    std::vector<std::string> underBridges;
    for (HTREEITEM i = tree.GetChildItem(bridges); i != 0; i = tree.GetNextSiblingItem(i)) {
        underBridges.push_back(tree.GetItemText(i).str());
    }
    EXPECT_EQ(underBridges, (std::vector<std::string>{"Abutment", "Pier", "Deck"}));
    EXPECT_EQ(tree.GetParentItem(middle), bridges);
    EXPECT_EQ(tree.GetItemData(curb), 205u);
    EXPECT_EQ(tree.GetItemData(roads), 0u);
    EXPECT_EQ(tree.GetCount(), 7u);
    EXPECT_TRUE(tree.ItemHasChildren(roads));
    EXPECT_FALSE(tree.ItemHasChildren(curb));

    // The user's selection notices with the item data; the same item again and the program's
    // selection are quiet.
    EXPECT_EQ(featplot_host_test_find_item(control(IDC_TREE), "Deck"), static_cast<intptr_t>(deck));
    featplot_host_test_select(control(IDC_TREE), static_cast<intptr_t>(curb));
    featplot_host_test_select(control(IDC_TREE), static_cast<intptr_t>(curb));
    featplot_host_test_select(control(IDC_TREE), static_cast<intptr_t>(deck));
    tree.SelectItem(roads);
    EXPECT_EQ(tree.GetSelectedItem(), roads);
    EXPECT_EQ(dialog_.notices,
              (std::vector<std::string>{"tree Curb 205 from 0", "tree Deck 410 from 205"}));

    // Deleting an item takes its children and a selection among them.
    EXPECT_TRUE(tree.DeleteItem(roads));
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetSelectedItem(), 0u);
    EXPECT_EQ(tree.GetItemText(curb).str(), "");
    EXPECT_EQ(control_state(control(IDC_TREE)).selection, -1);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
}

// ---- re-entrancy ---------------------------------------------------------------------------------

TEST_F(ModalRuns, KeysPressedAfterTheKeyThatEndedTheRunNeverReachIt) {
    // Escape ends the run; the Enter pressed after it must not run OK on the ended dialog (its
    // exchange would refuse "abc" with a box, or end it with IDOK). A message for another
    // window posted after the end waits in the queue for the loop below the run.
    FormDialog form;
    script(IDD_FORM, [&](HWND dlg) {
        featplot_host_test_type(item(dlg, IDC_FIRST), "abc");
        featplot_host_test_press_key(dlg, FEATPLOT_VK_ESCAPE);
        featplot_host_test_press_key(dlg, FEATPLOT_VK_RETURN);
        featplot_host_post_message(main_, WM_USER, 0, 0);
    });
    EXPECT_EQ(run(form), IDCANCEL);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(featplot_host_test_queue_length(), 1);
    MSG msg;
    ASSERT_TRUE(featplot_host_peek_message(&msg, 1));
    EXPECT_EQ(msg.window, main_);

    // Inside a nested run: the inner dialog's own leftovers are dropped with it, and the
    // outer run goes on with its own keys.
    script(IDD_FORM, [&](HWND outer) {
        featplot_host_test_click(item(outer, IDC_NEST));
        featplot_host_test_press_key(outer, FEATPLOT_VK_ESCAPE);
    });
    script(IDD_INNER, [&](HWND inner) {
        featplot_host_test_press_key(inner, FEATPLOT_VK_RETURN);
        featplot_host_test_press_key(inner, FEATPLOT_VK_ESCAPE);
    });
    EXPECT_EQ(run(form), IDCANCEL);
    EXPECT_EQ(form.innerResult, IDOK);
    EXPECT_EQ(featplot_host_test_queue_length(), 0);
}

TEST_F(ModalRuns, HandlersMayEndOrDestroyTheOuterDialogWhileAnInnerRunIsUp) {
    struct Case {
        const char* name;
        bool destroy;  // else end it with 7
        INT_PTR inner, outer;
    };
    const Case cases[] = {{"ended", false, IDOK, 7}, {"destroyed", true, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormDialog form;
        int afterwards = 0;
        script(IDD_FORM, [&](HWND outer) {
            featplot_host_test_click(item(outer, IDC_NEST));
            // The outer dialog is over: it takes no more clicks.
            afterwards = featplot_host_test_click(item(outer, IDOK));
        });
        script(IDD_INNER, [&](HWND inner) {
            if (c.destroy) {
                form.DestroyWindow();  // takes the inner dialog, which it owns, with it
            } else {
                featplot_host_end_dialog(form.m_hWnd, 7);
            }
            featplot_host_test_click(item(inner, IDOK));
        });
        EXPECT_EQ(run(form), c.outer);
        EXPECT_EQ(form.innerResult, c.inner);
        EXPECT_EQ(afterwards, c.destroy ? FEATPLOT_USER_NO_WINDOW : FEATPLOT_USER_HIDDEN);
        EXPECT_EQ(form.m_hWnd, 0u);
        EXPECT_EQ(featplot_host_modal_dialog(), 0u);
        EXPECT_TRUE(featplot_host_is_window_enabled(main_));
        EXPECT_EQ(featplot_host_test_window_count(), 1);
        EXPECT_EQ(featplot_host_test_take_handler_failures(), 0);
    }
    // A script that throws is stopped at the run, which is cancelled and counted.
    InnerDialog dialog;
    script(IDD_INNER, [](HWND) { throw std::runtime_error("script failed"); });
    EXPECT_EQ(run(dialog), IDCANCEL);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 1);
}

TEST_F(Controls, AUserActionStopsWhenItsOwnNoticeTakesTheControlFromTheUser) {
    // The second step's notice disables the spin: the third and fourth steps are not taken.
    CSpinButtonCtrl& spin = dialog_.m_spin;
    spin.SetRange(1, 9);
    spin.SetPos(1);
    dialog_.onSpin = [&] {
        if (dialog_.notices.size() == 2) spin.EnableWindow(FALSE);
    };
    EXPECT_EQ(featplot_host_test_spin(control(IDC_SPIN), 4), FEATPLOT_USER_DONE);
    EXPECT_EQ(dialog_.notices, (std::vector<std::string>{"spin 1 1", "spin 2 1"}));
    EXPECT_EQ(spin.GetPos(), 3);

    // A double click whose first click hides the dialog: no double-click notice.
    dialog_.notices.clear();
    dialog_.m_sorted.AddString("one");
    dialog_.onSortedChange = [&] { dialog_.ShowWindow(SW_HIDE); };
    EXPECT_EQ(featplot_host_test_double_click(control(IDC_SORTED), 0), FEATPLOT_USER_DONE);
    EXPECT_EQ(dialog_.notices, (std::vector<std::string>{"sorted 0"}));
}

}  // namespace
