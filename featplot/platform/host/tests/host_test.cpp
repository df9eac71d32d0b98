// The host layer through its C headers and libfeatplot's window classes on it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "platform/window.h"
#include "test_dialog.h"

namespace {

using host_test::TestDialog;

// The module the test templates are registered under: any address of this program's own.
const char kTestModuleMark = 0;
FeatplotInstance test_module() {
    return &kTestModuleMark;
}

std::string text_of(HWND window) {
    std::string text(static_cast<size_t>(featplot_host_window_text(window, nullptr, 0)) + 1, '\0');
    featplot_host_window_text(window, &text[0], static_cast<int32_t>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

FeatplotWindowState window_state(HWND window) {
    FeatplotWindowState state{};
    featplot_host_test_window_state(window, &state);
    return state;
}

FeatplotControlState control_state(HWND control) {
    FeatplotControlState state{};
    featplot_host_test_control_state(control, &state);
    return state;
}

// Takes every message of the thread's queue, offering it to the dialog first (as the
// drawing queue's progress window does before each step).
void drain(CDialog& dialog) {
    MSG msg;
    while (featplot_host_peek_message(&msg, 1)) {
        if (!dialog.IsDialogMessage(&msg)) featplot_host_dispatch_message(&msg);
    }
}

class HostLayer : public ::testing::Test {
protected:
    void SetUp() override {
        host_test::register_test_templates(test_module());
        savedHandle_ = AfxGetResourceHandle();
        FeatplotWindowSpec spec{"TestMain", "Main", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
        main_ = featplot_host_create_window(&spec);
        featplot_host_set_main_window(main_);
    }
    void TearDown() override {
        featplot_host_test_fail_dialog_creations(0);
        AfxSetResourceHandle(savedHandle_);
        featplot_host_destroy_window(main_);
        featplot_host_release_module(test_module());
        EXPECT_EQ(featplot_host_test_window_count(), 0);
    }

    // Creates the dialog as a library export does: the handle saved, set to the module
    // that holds the template, and restored.
    BOOL create(CDialog& dialog, UINT id, CWnd* parent = nullptr) {
        const HINSTANCE saved = AfxGetResourceHandle();
        AfxSetResourceHandle(test_module());
        const BOOL created = dialog.Create(id, parent);
        AfxSetResourceHandle(saved);
        return created;
    }

    HWND main_ = 0;
    HINSTANCE savedHandle_ = nullptr;
};

TEST_F(HostLayer, CreateFindsTheTemplateOnlyThroughTheCurrentResourceHandle) {
    TestDialog missing;
    AfxSetResourceHandle(nullptr);  // the caller's own handle: no template 900 there
    EXPECT_FALSE(missing.Create(host_test::IDD_TEST));
    EXPECT_EQ(missing.m_hWnd, 0u);
    EXPECT_EQ(featplot_host_test_find_window("#32770", nullptr, FEATPLOT_ANY_WINDOW), 0u);

    TestDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);  // restored
    const FeatplotWindowState state = window_state(dialog.m_hWnd);
    EXPECT_TRUE(state.visible);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.template_id, host_test::IDD_TEST);
    EXPECT_EQ(state.owner, main_);  // no parent: the process's main window
    EXPECT_EQ(text_of(dialog.m_hWnd), "Test Dialog");
    EXPECT_EQ(featplot_host_test_find_window("#32770", "Test Dialog", main_), dialog.m_hWnd);

    // A template that is not visible gives a hidden dialog; an unknown id none.
    TestDialog hidden, unknown;
    ASSERT_TRUE(create(hidden, host_test::IDD_HIDDEN));
    EXPECT_FALSE(window_state(hidden.m_hWnd).visible);
    EXPECT_FALSE(create(unknown, 999));
}

// A display reads a dialog's layout and each control's rectangle as the template gave them
// when the dialog was created; anything else answers 0 and leaves zeros.
TEST_F(HostLayer, LayoutReadersAnswerTheTemplatesLayoutAndNothingForOtherWindows) {
    TestDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_LAID_OUT));
    const HWND label = featplot_host_dialog_item(dialog.m_hWnd, host_test::IDC_LABEL);
    const HWND edit = featplot_host_dialog_item(dialog.m_hWnd, host_test::IDC_EDIT);

    FeatplotDialogRect rect{};
    char font[16] = "junk";
    int32_t points = -1;
    ASSERT_EQ(featplot_host_dialog_layout(dialog.m_hWnd, &rect, font, sizeof font, &points), 1);
    EXPECT_EQ(std::vector<int>({rect.x, rect.y, rect.cx, rect.cy}),
              std::vector<int>({10, 20, 200, 100}));
    EXPECT_STREQ(font, "Test Sans");
    EXPECT_EQ(points, 9);
    // The name is cut to the buffer; NULL pointers are skipped.
    char shortFont[5];
    EXPECT_EQ(
        featplot_host_dialog_layout(dialog.m_hWnd, nullptr, shortFont, sizeof shortFont, nullptr),
        1);
    EXPECT_STREQ(shortFont, "Test");
    ASSERT_EQ(featplot_host_control_rect(label, &rect), 1);
    EXPECT_EQ(std::vector<int>({rect.x, rect.y, rect.cx, rect.cy}),
              std::vector<int>({5, 6, 50, 8}));
    EXPECT_EQ(featplot_host_control_rect(label, nullptr), 1);

    // Templates registered again later do not move a dialog that is up.
    const FeatplotDialogTemplate moved{
        host_test::IDD_LAID_OUT, "Moved", FEATPLOT_WS_VISIBLE, nullptr, 0, {1, 2, 3, 4}, "X", 1};
    featplot_host_register_templates(test_module(), &moved, 1);
    ASSERT_EQ(featplot_host_dialog_layout(dialog.m_hWnd, &rect, font, sizeof font, &points), 1);
    EXPECT_EQ(rect.cx, 200);
    EXPECT_STREQ(font, "Test Sans");

    // No layout: a control without a rectangle, a dialog whose template gave none, a control
    // of it, a top-level window, a dialog asked for a control's rectangle and a control for a
    // dialog's layout, a window gone, no window.
    TestDialog bare;
    ASSERT_TRUE(create(bare, host_test::IDD_TEST));
    const HWND bareButton = featplot_host_dialog_item(bare.m_hWnd, IDOK);
    const HWND gone = featplot_host_dialog_item(bare.m_hWnd, host_test::IDC_EDIT);
    featplot_host_destroy_window(gone);
    for (HWND window : {bare.m_hWnd, main_, label, gone, HWND{0}}) {
        rect = {1, 1, 1, 1};
        std::strcpy(font, "junk");
        points = -1;
        EXPECT_EQ(featplot_host_dialog_layout(window, &rect, font, sizeof font, &points), 0)
            << window;
        EXPECT_EQ(std::vector<int>({rect.x, rect.y, rect.cx, rect.cy}),
                  std::vector<int>({0, 0, 0, 0}));
        EXPECT_STREQ(font, "");
        EXPECT_EQ(points, 0);
    }
    for (HWND window : {edit, bareButton, dialog.m_hWnd, main_, gone, HWND{0}}) {
        rect = {1, 1, 1, 1};
        EXPECT_EQ(featplot_host_control_rect(window, &rect), 0) << window;
        EXPECT_EQ(std::vector<int>({rect.x, rect.y, rect.cx, rect.cy}),
                  std::vector<int>({0, 0, 0, 0}));
    }
}

TEST_F(HostLayer, FailingCreationsFailInTurnAndLeaveNoWindow) {
    featplot_host_test_fail_dialog_creations(2);
    TestDialog first, second, third;
    EXPECT_FALSE(create(first, host_test::IDD_TEST));
    EXPECT_FALSE(create(second, host_test::IDD_TEST));
    EXPECT_EQ(featplot_host_test_window_count(), 1);  // the main window only
    EXPECT_TRUE(create(third, host_test::IDD_TEST));

    // An owner that is no window makes the creation fail too.
    CWnd gone;
    FeatplotWindowSpec spec{"Gone", "", 0, 0, nullptr, nullptr};
    gone.Attach(featplot_host_create_window(&spec));
    const HWND stale = gone.m_hWnd;
    featplot_host_destroy_window(stale);
    EXPECT_EQ(featplot_host_create_dialog(host_test::IDD_TEST, stale, nullptr, nullptr), 0u);
    gone.Detach();
}

TEST_F(HostLayer, OwnerDisabledWhileTheDialogIsUpAndEnabledAgain) {
    CWnd* owner = CWnd::GetSafeOwner(nullptr);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->m_hWnd, main_);
    // EnableWindow answers whether the window was disabled before.
    EXPECT_FALSE(owner->EnableWindow(FALSE));
    EXPECT_TRUE(owner->EnableWindow(FALSE));
    EXPECT_FALSE(window_state(main_).enabled);
    {
        TestDialog dialog;
        ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
        // The user can act in the dialog but not in its disabled owner.
        EXPECT_EQ(featplot_host_test_press_key(main_, FEATPLOT_VK_RETURN), FEATPLOT_USER_DISABLED);
        EXPECT_EQ(featplot_host_test_click(
                      featplot_host_dialog_item(dialog.m_hWnd, host_test::IDC_CHECK)),
                  FEATPLOT_USER_DONE);
        EXPECT_TRUE(owner->EnableWindow(TRUE));
    }
    EXPECT_TRUE(window_state(main_).enabled);
    EXPECT_EQ(featplot_host_test_press_key(main_, FEATPLOT_VK_RETURN), FEATPLOT_USER_DONE);
    MSG msg;
    ASSERT_TRUE(featplot_host_peek_message(&msg, 1));
    EXPECT_EQ(msg.window, main_);
    EXPECT_EQ(msg.message, FEATPLOT_WM_KEYDOWN);
}

struct KeyCase {
    int templateId;
    bool overrideButtons;
    UINT key;
    int ok, cancel;
    bool visibleAfter;
    intptr_t result;  // -1: not ended
};

TEST_F(HostLayer, EnterAndEscapeReachOkAndCancelAndTheBaseHidesAModelessDialog) {
    const KeyCase cases[] = {
        {host_test::IDD_TEST, false, FEATPLOT_VK_RETURN, 1, 0, false, IDOK},
        {host_test::IDD_TEST, false, FEATPLOT_VK_ESCAPE, 0, 1, false, IDCANCEL},
        {host_test::IDD_TEST, true, FEATPLOT_VK_RETURN, 1, 0, true, -1},
        {host_test::IDD_TEST, true, FEATPLOT_VK_ESCAPE, 0, 1, true, -1},
        // Without any buttons Enter and Escape still give OK and Cancel.
        {host_test::IDD_BARE, false, FEATPLOT_VK_RETURN, 1, 0, false, IDOK},
        {host_test::IDD_BARE, true, FEATPLOT_VK_ESCAPE, 0, 1, true, -1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.templateId << " override " << c.overrideButtons << " key " << c.key);
        TestDialog dialog;
        dialog.overrideButtons = c.overrideButtons;
        ASSERT_TRUE(create(dialog, c.templateId));
        // The key goes to a control of the dialog, as the focus would have it.
        const HWND target = featplot_host_dialog_item(dialog.m_hWnd, host_test::IDC_LABEL);
        ASSERT_EQ(featplot_host_test_press_key(target, c.key), FEATPLOT_USER_DONE);
        EXPECT_EQ(dialog.ok + dialog.cancel, 0);  // nothing before the queue is pumped
        EXPECT_EQ(featplot_host_test_queue_length(), 1);
        drain(dialog);
        EXPECT_EQ(featplot_host_test_queue_length(), 0);
        EXPECT_EQ(dialog.ok, c.ok);
        EXPECT_EQ(dialog.cancel, c.cancel);
        const FeatplotWindowState state = window_state(dialog.m_hWnd);
        EXPECT_TRUE(state.exists);  // a modeless dialog that ends is hidden, not destroyed
        EXPECT_EQ(state.visible != 0, c.visibleAfter);
        EXPECT_EQ(state.dialog_ended ? state.dialog_result : -1, c.result);
    }
}

// A push button that has the focus is the default button for as long as it has it: Enter
// pressed there presses that button. Pressed at any other control, or at the dialog, Enter
// presses the template's default button; a key a script presses and a person's go alike.
TEST_F(HostLayer, EnterPressesThePushButtonThatHasTheFocusElseTheDefaultButton) {
    struct Case {
        const char* name;
        int target;  // a control id, or 0: the dialog
        int ok, cancel;
    };
    const Case cases[] = {
        {"the default button", IDOK, 1, 0},
        {"another push button", IDCANCEL, 0, 1},
        {"an edit", host_test::IDC_EDIT, 1, 0},
        {"a read-only edit", host_test::IDC_READ_ONLY, 1, 0},
        {"a check box", host_test::IDC_CHECK, 1, 0},
        {"a radio button", host_test::IDC_RADIO_B, 1, 0},
        {"the dialog", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog;
        dialog.overrideButtons = true;
        ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
        const HWND target =
            c.target != 0 ? featplot_host_dialog_item(dialog.m_hWnd, c.target) : dialog.m_hWnd;
        ASSERT_EQ(featplot_host_test_press_key(target, FEATPLOT_VK_RETURN), FEATPLOT_USER_DONE);
        drain(dialog);
        EXPECT_EQ(dialog.ok, c.ok);
        EXPECT_EQ(dialog.cancel, c.cancel);
        // A key is no click: no box or button changes its check.
        EXPECT_EQ(dialog.checkClicks + dialog.radioClicks, 0);
        EXPECT_EQ(
            control_state(featplot_host_dialog_item(dialog.m_hWnd, host_test::IDC_CHECK)).check, 0);
    }
    // A push button that cannot have the focus (hidden, disabled) leaves Enter to the default
    // button; the key reaches it here only as a message posted to it.
    for (const int id : {host_test::IDC_HIDDEN_BUTTON, host_test::IDC_DISABLED_BUTTON}) {
        SCOPED_TRACE(id);
        TestDialog dialog;
        dialog.overrideButtons = true;
        ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
        featplot_host_post_message(featplot_host_dialog_item(dialog.m_hWnd, id),
                                   FEATPLOT_WM_KEYDOWN, FEATPLOT_VK_RETURN, 0);
        drain(dialog);
        EXPECT_EQ(dialog.ok, 1);
        EXPECT_EQ(dialog.cancel, 0);
    }
}

TEST_F(HostLayer, IsDialogMessageLeavesOtherWindowsMessagesAlone) {
    TestDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    featplot_host_post_message(main_, FEATPLOT_WM_KEYDOWN, FEATPLOT_VK_RETURN, 0);
    MSG msg;
    ASSERT_TRUE(featplot_host_peek_message(&msg, 1));
    EXPECT_FALSE(dialog.IsDialogMessage(&msg));
    EXPECT_EQ(dialog.ok, 0);
}

TEST_F(HostLayer, ProgressBarRangeStepAndWrap) {
    TestDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    CProgressCtrl& bar = dialog.m_progress;  // bound by DDX_Control in OnInitDialog
    ASSERT_EQ(bar.m_hWnd, featplot_host_dialog_item(dialog.m_hWnd, host_test::IDC_PROGRESS));
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);  // the bar's own start: 0..100, step 10, at 0
    EXPECT_EQ(upper, 100);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(bar.SetStep(1), 10);

    // A queue of three: positions 1, 2, 3, then past the upper end back to the lower.
    bar.SetRange(0, 3);
    const int expectedPrevious[] = {0, 1, 2, 3, 0};
    const int expectedAfter[] = {1, 2, 3, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.StepIt(), expectedPrevious[i]) << "step " << i;
        EXPECT_EQ(bar.GetPos(), expectedAfter[i]) << "step " << i;
    }

    // The position stays in the range.
    EXPECT_EQ(bar.SetPos(50), 1);
    EXPECT_EQ(bar.GetPos(), 3);
    bar.SetRange(5, 10);
    EXPECT_EQ(bar.GetPos(), 5);
    EXPECT_EQ(bar.OffsetPos(3), 5);
    EXPECT_EQ(bar.GetPos(), 8);

    // Each end is a 16-bit word: 40000 survives the short it is passed in, 70000 does not.
    bar.SetRange(0, static_cast<short>(40000));
    bar.GetRange(lower, upper);
    EXPECT_EQ(upper, 40000);
    bar.SendMessage(FEATPLOT_PBM_SETRANGE, 0, static_cast<LPARAM>(70000u << 16));
    bar.GetRange(lower, upper);
    EXPECT_EQ(upper, 70000 & 0xFFFF);

    const FeatplotControlState state = control_state(bar.m_hWnd);
    EXPECT_EQ(state.kind, FEATPLOT_CONTROL_PROGRESS);
    EXPECT_EQ(state.step, 1);
    EXPECT_EQ(state.range_upper, 70000 & 0xFFFF);
}

TEST_F(HostLayer, EditChangeNoticeOnEveryChangeOfItsTextAndOnNoOther) {
    TestDialog dialog;
    dialog.m_text = "start";  // the template's text: the first exchange writes nothing
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    EXPECT_EQ(dialog.editChanges, 0);
    CWnd* edit = dialog.GetDlgItem(host_test::IDC_EDIT);
    ASSERT_NE(edit, nullptr);

    edit->SetWindowText("1.5");  // a program's change
    EXPECT_EQ(dialog.editChanges, 1);
    edit->SetWindowText("1.5");  // the same text: no change
    EXPECT_EQ(dialog.editChanges, 1);
    EXPECT_EQ(featplot_host_test_type(edit->m_hWnd, "2"), FEATPLOT_USER_DONE);
    EXPECT_EQ(dialog.editChanges, 2);
    EXPECT_EQ(featplot_host_test_type(edit->m_hWnd, "2"), FEATPLOT_USER_DONE);
    EXPECT_EQ(dialog.editChanges, 2);
    dialog.m_text = "3";
    dialog.UpdateData(FALSE);
    EXPECT_EQ(dialog.editChanges, 3);
    EXPECT_EQ(text_of(edit->m_hWnd), "3");
    dialog.UpdateData(FALSE);  // equal text is not written again
    EXPECT_EQ(dialog.editChanges, 3);
    ASSERT_EQ(featplot_host_test_type(edit->m_hWnd, "typed"), FEATPLOT_USER_DONE);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_text.str(), "typed");

    // An initial exchange that changes the template's text is a change too.
    TestDialog other;
    ASSERT_TRUE(create(other, host_test::IDD_TEST));
    EXPECT_EQ(other.editChanges, 1);
    EXPECT_EQ(text_of(other.GetDlgItem(host_test::IDC_EDIT)->m_hWnd), "");
}

TEST_F(HostLayer, ClickNoticesOnlyForTheUserAndRadioButtonsKeepToTheirGroup) {
    TestDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    auto item = [&](int id) { return featplot_host_dialog_item(dialog.m_hWnd, id); };
    auto checked = [&](int id) { return control_state(item(id)).check; };

    CButton check;
    check.Attach(item(host_test::IDC_CHECK));
    check.SetCheck(1);  // a program's check: no notice
    EXPECT_EQ(dialog.checkClicks, 0);
    EXPECT_EQ(check.GetCheck(), 1);
    EXPECT_EQ(featplot_host_test_click(check.m_hWnd), FEATPLOT_USER_DONE);
    EXPECT_EQ(dialog.checkClicks, 1);
    EXPECT_EQ(check.GetCheck(), 0);  // an auto check box toggles
    check.Detach();

    featplot_host_send_message(item(host_test::IDC_RADIO_A), FEATPLOT_BM_SETCHECK, 1, 0);
    EXPECT_EQ(dialog.radioClicks, 0);
    EXPECT_EQ(featplot_host_test_click(item(host_test::IDC_RADIO_C)), FEATPLOT_USER_DONE);
    EXPECT_EQ(dialog.radioClicks, 1);
    EXPECT_EQ(checked(host_test::IDC_RADIO_A), 0);
    EXPECT_EQ(checked(host_test::IDC_RADIO_B), 0);
    EXPECT_EQ(checked(host_test::IDC_RADIO_C), 1);
    // The check box before the group is not part of it.
    ASSERT_EQ(featplot_host_test_click(item(host_test::IDC_CHECK)), FEATPLOT_USER_DONE);
    ASSERT_EQ(featplot_host_test_click(item(host_test::IDC_RADIO_B)), FEATPLOT_USER_DONE);
    EXPECT_EQ(checked(host_test::IDC_CHECK), 1);
    EXPECT_EQ(checked(host_test::IDC_RADIO_C), 0);
    EXPECT_EQ(checked(host_test::IDC_RADIO_B), 1);
}

TEST_F(HostLayer, RefusedUserActionsChangeNothing) {
    TestDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    auto item = [&](int id) { return featplot_host_dialog_item(dialog.m_hWnd, id); };

    EXPECT_EQ(featplot_host_test_click(item(host_test::IDC_HIDDEN_BUTTON)), FEATPLOT_USER_HIDDEN);
    EXPECT_EQ(featplot_host_test_click(item(host_test::IDC_DISABLED_BUTTON)),
              FEATPLOT_USER_DISABLED);
    EXPECT_EQ(featplot_host_test_type(item(host_test::IDC_READ_ONLY), "x"),
              FEATPLOT_USER_READ_ONLY);
    EXPECT_EQ(text_of(item(host_test::IDC_READ_ONLY)), "fixed");
    EXPECT_EQ(featplot_host_test_type(item(host_test::IDC_CHECK), "x"), FEATPLOT_USER_WRONG_KIND);
    EXPECT_EQ(featplot_host_test_click(item(host_test::IDC_EDIT)), FEATPLOT_USER_WRONG_KIND);
    EXPECT_EQ(featplot_host_test_click(item(4242)), FEATPLOT_USER_NO_WINDOW);

    // A read-only edit made editable takes typing; a program may still write a read-only one.
    CEdit readOnly;
    readOnly.Attach(item(host_test::IDC_READ_ONLY));
    readOnly.SetWindowText("by program");
    EXPECT_EQ(text_of(readOnly.m_hWnd), "by program");
    readOnly.SetReadOnly(FALSE);
    EXPECT_EQ(featplot_host_test_type(readOnly.m_hWnd, "x"), FEATPLOT_USER_DONE);
    readOnly.Detach();

    // Every control of a disabled or hidden dialog refuses, and so does the dialog.
    const HWND check = item(host_test::IDC_CHECK);
    dialog.EnableWindow(FALSE);
    EXPECT_EQ(featplot_host_test_click(check), FEATPLOT_USER_DISABLED);
    EXPECT_EQ(featplot_host_test_type(item(host_test::IDC_EDIT), "x"), FEATPLOT_USER_DISABLED);
    EXPECT_EQ(featplot_host_test_press_key(dialog.m_hWnd, FEATPLOT_VK_RETURN),
              FEATPLOT_USER_DISABLED);
    dialog.EnableWindow(TRUE);
    dialog.ShowWindow(SW_HIDE);
    EXPECT_EQ(featplot_host_test_click(check), FEATPLOT_USER_HIDDEN);
    EXPECT_EQ(featplot_host_test_press_key(check, FEATPLOT_VK_ESCAPE), FEATPLOT_USER_HIDDEN);
    EXPECT_EQ(dialog.checkClicks, 0);
    EXPECT_EQ(control_state(check).check, 0);
    EXPECT_EQ(dialog.editChanges, 1);  // the initial exchange only
    EXPECT_EQ(featplot_host_test_queue_length(), 0);
}

TEST_F(HostLayer, DestroyingADialogDetachesItAndDropsItsMessages) {
    TestDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    const HWND window = dialog.m_hWnd;
    const HWND bar = dialog.m_progress.m_hWnd;
    featplot_host_post_message(window, WM_USER, 0, 0);
    featplot_host_post_message(main_, WM_USER, 1, 0);
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.m_hWnd, 0u);
    EXPECT_FALSE(featplot_host_is_window(window));
    EXPECT_FALSE(featplot_host_is_window(bar));
    EXPECT_EQ(featplot_host_test_queue_length(), 1);  // the main window's message stays
    EXPECT_EQ(dialog.m_progress.GetPos(), 0);         // a control gone answers nothing

    // The same object can create its dialog again, and binds the new bar.
    ASSERT_TRUE(create(dialog, host_test::IDD_TEST));
    EXPECT_NE(dialog.m_progress.m_hWnd, bar);
    EXPECT_EQ(dialog.m_progress.m_hWnd,
              featplot_host_dialog_item(dialog.m_hWnd, host_test::IDC_PROGRESS));
    MSG msg;
    while (featplot_host_peek_message(&msg, 1)) {
    }
}

// A dialog whose Cancel destroys its own window, from inside the notice.
class SelfDestroyingDialog : public CDialog {
protected:
    void OnCancel() override { DestroyWindow(); }
};

TEST_F(HostLayer, AWindowGoneInItsOwnHandlerOrWithItsOwnerLeavesNothingDangling) {
    SelfDestroyingDialog dialog;
    ASSERT_TRUE(create(dialog, host_test::IDD_BARE));
    const HWND window = dialog.m_hWnd;
    featplot_host_post_message(window, WM_KEYDOWN, VK_ESCAPE, 0);
    featplot_host_post_message(window, WM_USER, 0, 0);  // dropped with the window
    drain(dialog);
    EXPECT_EQ(dialog.m_hWnd, 0u);
    EXPECT_FALSE(featplot_host_is_window(window));
    EXPECT_EQ(featplot_host_test_queue_length(), 0);

    // Destroying an owner destroys the dialogs it owns first; their objects detach.
    FeatplotWindowSpec spec{"Owner", "", main_, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
    CWnd owner;
    owner.Attach(featplot_host_create_window(&spec));
    TestDialog owned;
    ASSERT_TRUE(create(owned, host_test::IDD_TEST, &owner));
    EXPECT_EQ(window_state(owned.m_hWnd).owner, owner.m_hWnd);
    EXPECT_TRUE(owner.DestroyWindow());
    EXPECT_EQ(owned.m_hWnd, 0u);
    EXPECT_EQ(featplot_host_test_window_count(), 1);  // the main window
}

intptr_t throwing_proc(FeatplotWindow window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                       void*) {
    if (message == WM_USER) throw std::runtime_error("handler failed");
    return featplot_host_default_window_proc(window, message, wparam, lparam);
}

TEST_F(HostLayer, AnExceptionFromAWindowProcedureStopsAtTheLayer) {
    FeatplotWindowSpec spec{"Thrower", "", 0, 0, throwing_proc, nullptr};
    const HWND window = featplot_host_create_window(&spec);
    EXPECT_EQ(featplot_host_send_message(window, WM_USER, 0, 0), 0);
    featplot_host_post_message(window, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(featplot_host_peek_message(&msg, 1));
    EXPECT_EQ(featplot_host_dispatch_message(&msg), 0);
    EXPECT_TRUE(featplot_host_set_window_text(window, "still works"));
    EXPECT_EQ(text_of(window), "still works");
    EXPECT_TRUE(featplot_host_destroy_window(window));
}

TEST_F(HostLayer, MessageBoxesAreRecordedWithTheirOwnerAndAnswers) {
    featplot_host_test_start_recording_boxes();
    featplot_host_test_answer_next_box(IDCANCEL);
    EXPECT_EQ(featplot_host_message_box(main_, "first\nline", "FAIL", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(featplot_host_message_box(0, "CDialog::Create Failed", "FAIL", MB_OK), IDOK);
    EXPECT_EQ(featplot_host_message_box(0, "Save?", nullptr, MB_YESNO), IDYES);
    ASSERT_EQ(featplot_host_test_recorded_box_count(), 3);
    FeatplotBoxRecord record{};
    char text[8];
    char caption[16];
    ASSERT_TRUE(
        featplot_host_test_recorded_box(0, &record, text, sizeof text, caption, sizeof caption));
    EXPECT_EQ(record.owner, main_);
    EXPECT_EQ(record.style, MB_OKCANCEL);
    EXPECT_EQ(record.text_length, 10);
    EXPECT_STREQ(text, "first\nl");  // cut to the buffer
    ASSERT_TRUE(featplot_host_test_recorded_box(2, &record, nullptr, 0, caption, sizeof caption));
    EXPECT_STREQ(caption, "Error");  // no caption: the platform's default
    EXPECT_FALSE(featplot_host_test_recorded_box(3, &record, nullptr, 0, nullptr, 0));
    featplot_host_test_stop_recording_boxes();
}

struct Received {
    std::string kind;
    std::vector<double> values;
    std::string text;
    bool hadText = false;
};

void receive(const FeatplotCadItem* item, void* context) {
    auto* r = static_cast<std::vector<Received>*>(context);
    Received got;
    got.kind = item->kind;
    got.values.assign(item->values, item->values + item->value_count);
    got.hadText = item->text != nullptr;
    if (item->text) got.text = item->text;
    r->push_back(got);
}

void throw_from_handler(const FeatplotCadItem*, void*) {
    throw std::runtime_error("handler failed");
}

TEST(CadHandler, ItemsReachTheRegisteredHandlerOnly) {
    const double figures[] = {1500.25, 2300.5, 1.0};
    const FeatplotCadItem view{"ViewAtPoint", figures, 3, nullptr};
    featplot_host_deliver_to_cad(&view);  // no handler: nothing happens

    std::vector<Received> got;
    featplot_host_set_cad_handler(receive, &got);
    featplot_host_deliver_to_cad(&view);
    const FeatplotCadItem label{"PropertyLabel", nullptr, 0, "N 45 30 15 E"};
    featplot_host_deliver_to_cad(&label);
    featplot_host_set_cad_handler(nullptr, nullptr);
    featplot_host_deliver_to_cad(&view);

    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, "ViewAtPoint");
    EXPECT_EQ(got[0].values, std::vector<double>({1500.25, 2300.5, 1.0}));
    EXPECT_FALSE(got[0].hadText);
    EXPECT_EQ(got[1].kind, "PropertyLabel");
    EXPECT_TRUE(got[1].values.empty());
    EXPECT_EQ(got[1].text, "N 45 30 15 E");

    // A handler that throws is stopped at the layer.
    featplot_host_set_cad_handler(throw_from_handler, nullptr);
    EXPECT_NO_THROW(featplot_host_deliver_to_cad(&view));
    featplot_host_set_cad_handler(nullptr, nullptr);
}

}  // namespace
