// The library's window classes: CWnd, CDialog and the control classes, over the host layer.
//
// The host layer (featplot_host.h) holds the windows themselves; the classes here are the
// library's view of them, in the shape its dialogs are written in:
//
//     class CQueueProgressDlg : public CDialog {
//     public:
//         CQueueProgressDlg() : CDialog() {}
//         BOOL Create(CWnd* parent) { return CDialog::Create(102, parent); }
//     protected:
//         void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1003, m_progress); }
//         void OnOK() override {}  // Enter leaves the window up
//         CProgressCtrl m_progress;
//         DECLARE_MESSAGE_MAP()
//     };
//     BEGIN_MESSAGE_MAP(CQueueProgressDlg, CDialog)
//     END_MESSAGE_MAP()
//
// A modal dialog runs with DoModal on the caller's thread: its owner (the parent's window; with
// none, the innermost modal dialog running on the thread, else the main window) is disabled,
// OnInitDialog runs, the thread's messages are pumped until EndDialog, the owner is enabled
// again and the window destroyed; DoModal answers IDOK, IDCANCEL (or what EndDialog gave), or
// -1 when the dialog cannot be created (its template is not found through the current
// resource handle, or the creation fails) or a handler threw. In tests a script queued for the
// template id (featplot_host_test.h) plays the user:
//
//     CKeyPadDlg pad;                       // template 133
//     if (pad.DoModal() == IDOK) ...        // a handler may run a further modal dialog
//
// UpdateData(TRUE) exchanges the controls into the members, UpdateData(FALSE) the members
// into the controls, through DoDataExchange and the DDX_ routines below; a control's text is
// written only when it differs from what it shows. A text that is no number stops the exchange
// at its control with the validation box "Please enter an integer." or "Please enter a
// number." (OK button, exclamation icon, the platform's default caption, owned by the dialog)
// and UpdateData answers FALSE; the members exchanged before it keep their new values, so the
// base OnOK leaves the dialog open.
//
// CDialog::Create finds its template through the CURRENT resource handle (AfxGetResourceHandle),
// so the caller sets it to the library's handle around the call. OnInitDialog's base exchanges
// the members into the controls once. The base OnOK exchanges the controls into the members and
// ends the dialog, OnCancel ends it; a modeless dialog that ends is hidden. A message map routes
// a control's notices (ON_BN_CLICKED, ON_EN_CHANGE, ON_LBN_SELCHANGE, ON_LBN_DBLCLK, ON_COMMAND,
// ON_NOTIFY for UDN_DELTAPOS and TVN_SELCHANGED) to member functions. An edit's change notice
// comes also when a program changes its text; clicks and selection notices only for the user.
// An exception thrown by a handler does not leave the layer: it ends the modal run with -1.
//
// A CWnd that created its window (CDialog::Create) owns it: its destructor destroys a window that
// still exists. A CWnd attached to an existing window (a control bound by DDX_Control, or the
// wrapper CWnd::FromHandle gives) only views it. A window destroyed by the host layer (also when
// the library unloads) detaches from the CWnd that created it. A control object bound by
// DDX_Control keeps its control's handle after the dialog is gone (calls on it answer 0), and
// the next DDX_Control binds it to the new dialog's control.
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/featplot_host.h"
#include "platform/types.h"

using HWND = FeatplotWindow;
using HINSTANCE = FeatplotInstance;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using MSG = FeatplotMessage;

constexpr UINT WM_DESTROY = FEATPLOT_WM_DESTROY;
constexpr UINT WM_SETTEXT = FEATPLOT_WM_SETTEXT;
constexpr UINT WM_GETTEXT = FEATPLOT_WM_GETTEXT;
constexpr UINT WM_CLOSE = FEATPLOT_WM_CLOSE;
constexpr UINT WM_NOTIFY = FEATPLOT_WM_NOTIFY;
constexpr UINT WM_NCDESTROY = FEATPLOT_WM_NCDESTROY;
constexpr UINT WM_KEYDOWN = FEATPLOT_WM_KEYDOWN;
constexpr UINT WM_INITDIALOG = FEATPLOT_WM_INITDIALOG;
constexpr UINT WM_COMMAND = FEATPLOT_WM_COMMAND;
constexpr UINT WM_USER = FEATPLOT_WM_USER;
constexpr UINT VK_RETURN = FEATPLOT_VK_RETURN;
constexpr UINT VK_ESCAPE = FEATPLOT_VK_ESCAPE;
constexpr UINT BN_CLICKED = FEATPLOT_BN_CLICKED;
constexpr UINT EN_CHANGE = FEATPLOT_EN_CHANGE;
constexpr UINT LBN_SELCHANGE = FEATPLOT_LBN_SELCHANGE;
constexpr UINT LBN_DBLCLK = FEATPLOT_LBN_DBLCLK;
constexpr UINT UDN_DELTAPOS = FEATPLOT_UDN_DELTAPOS;
constexpr UINT TVN_SELCHANGED = FEATPLOT_TVN_SELCHANGED;
constexpr int LB_ERR = FEATPLOT_LB_ERR;
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Message boxes: button sets, icons and the buttons a box answers with.
constexpr unsigned MB_OK = FEATPLOT_MB_OK;
constexpr unsigned MB_OKCANCEL = FEATPLOT_MB_OKCANCEL;
constexpr unsigned MB_YESNOCANCEL = FEATPLOT_MB_YESNOCANCEL;
constexpr unsigned MB_YESNO = FEATPLOT_MB_YESNO;
constexpr unsigned MB_ICONSTOP = FEATPLOT_MB_ICONSTOP;
constexpr unsigned MB_ICONQUESTION = FEATPLOT_MB_ICONQUESTION;
constexpr unsigned MB_ICONEXCLAMATION = FEATPLOT_MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONINFORMATION = FEATPLOT_MB_ICONINFORMATION;
constexpr int IDOK = FEATPLOT_IDOK;
constexpr int IDCANCEL = FEATPLOT_IDCANCEL;
constexpr int IDYES = FEATPLOT_IDYES;
constexpr int IDNO = FEATPLOT_IDNO;

inline UINT LOWORD(uintptr_t value) {
    return static_cast<UINT>(value & 0xFFFFu);
}
inline UINT HIWORD(uintptr_t value) {
    return static_cast<UINT>((value >> 16) & 0xFFFFu);
}

// The head of a FEATPLOT_WM_NOTIFY notice.
struct NMHDR {
    HWND hwndFrom;
    uintptr_t idFrom;
    UINT code;
};

using DWORD_PTR = uintptr_t;
using HTREEITEM = FeatplotTreeItem;
const HTREEITEM TVI_ROOT = FEATPLOT_TVI_ROOT;
const HTREEITEM TVI_FIRST = FEATPLOT_TVI_FIRST;
const HTREEITEM TVI_LAST = FEATPLOT_TVI_LAST;
constexpr UINT TVGN_ROOT = FEATPLOT_TVGN_ROOT;
constexpr UINT TVGN_NEXT = FEATPLOT_TVGN_NEXT;
constexpr UINT TVGN_PREVIOUS = FEATPLOT_TVGN_PREVIOUS;
constexpr UINT TVGN_PARENT = FEATPLOT_TVGN_PARENT;
constexpr UINT TVGN_CHILD = FEATPLOT_TVGN_CHILD;
constexpr UINT TVGN_CARET = FEATPLOT_TVGN_CARET;
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_HANDLE = 0x0010;

// The up-down control's notice: the position before the move and the change (the handler
// may change iDelta; answering nonzero through *pResult refuses the move).
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    char* pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;  // the item data
};

struct POINT {
    int x;
    int y;
};

// The tree's selection notice: itemOld and itemNew carry hItem and lParam.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

class CWnd;
class CDataExchange;

// One line of a message map.
using AFX_PMSG = void (CWnd::*)();
using AFX_PNOTIFY = void (CWnd::*)(NMHDR*, LRESULT*);
struct AFX_MSGMAP_ENTRY {
    UINT message;  // WM_COMMAND or WM_NOTIFY; 0 ends the map
    UINT code;     // the notice code
    int id;        // the control id
    AFX_PMSG pfn;
    AFX_PNOTIFY pfnNotify;
};
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = 0;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The CWnd of a window: the one attached to it, or a wrapper kept for the window's life;
    // null for no window.
    static CWnd* FromHandle(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();

    virtual BOOL DestroyWindow();

    BOOL EnableWindow(BOOL bEnable = TRUE);  // answers whether it was disabled
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);  // answers whether it was visible
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    CWnd* GetOwner() const;
    CWnd* GetParent() const;

    // The owner a dialog gets for the given parent: the parent when there is one, else the
    // process's main window, or none.
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr);
    // For a dialog: takes Enter, Escape and any message for it or its controls.
    BOOL IsDialogMessage(MSG* lpMsg);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Run the message map; TRUE when an entry took the notice.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // After the last message of the window (it is detached by then).
    virtual void PostNcDestroy() {}

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

    // The window procedure of every window a CWnd creates; context is the CWnd.
    static intptr_t HostWindowProc(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                                   intptr_t lparam, void* context);
    // Set when this CWnd created its window and so destroys it.
    bool m_bOwnsWindow = false;
};

// The exchange between a dialog's members and its controls (UpdateData).
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;  // TRUE: controls into members
    CWnd* m_pDlgWnd;
    // The control that the exchange is at, for a failure.
    HWND PrepareCtrl(int nIDC);
    // Ends the exchange as failed (UpdateData answers FALSE).
    [[noreturn]] void Fail();
    HWND m_hWndLastControl = 0;
};

// Binds a member control object to the dialog's control (once, on the first exchange).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// A text member with the control's text; writes the control only when its text differs.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A number with the control's text: an int shown "%d", a float with up to six significant
// digits ("%.6g"). Read: blanks around, a sign, digits (a float: with one point and an
// exponent); anything else, an empty text, or a value beyond the type's range is refused with
// the validation box and stops the exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// A check box's state, 0 or 1.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio group that starts at nIDC (up to the next control with WS_GROUP): the index of
// the checked radio button among the group's radio buttons, -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// A list box's selected text ("" when none); into the control it selects the first item that
// begins with the text (letters without case) and leaves the selection when none does.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);

class CDialog : public CWnd {
public:
    // A modeless dialog: the template comes with Create.
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the dialog from the template found under the current resource handle, owned by
    // the parent (none: the process's main window); FALSE when it cannot be created.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Runs the dialog modally (see the top of this file) from the template given at
    // construction.
    virtual INT_PTR DoModal();
    // Base: exchanges the members into the controls; TRUE.
    virtual BOOL OnInitDialog();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Records the result and hides the dialog.
    void EndDialog(int nResult);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Base: controls into members; when that succeeds, ends with IDOK.
    virtual void OnOK();
    // Base: ends with IDCANCEL.
    virtual void OnCancel();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
};

class CStatic : public CWnd {};

class CEdit : public CWnd {
public:
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int nCheck);
};

// The progress bar: 16-bit range ends, a position kept in the range, a step.
class CProgressCtrl : public CWnd {
public:
    void SetRange(short nLower, short nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);  // answers the previous position
    int GetPos() const;
    int OffsetPos(int nPos);
    int SetStep(int nStep);  // answers the previous step
    // Steps the bar; past its upper end it starts again at its lower end. Answers the
    // previous position.
    int StepIt();
};

// The up-down control: a 16-bit range, a position kept in it, a buddy that shows it.
class CSpinButtonCtrl : public CWnd {
public:
    void SetRange(short nLower, short nUpper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int nPos);  // answers the previous position
    int GetPos() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);  // answers the previous buddy
    CWnd* GetBuddy() const;
};

// The list box: texts with item data, sorted when its style says so, one selection.
class CListBox : public CWnd {
public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);  // -1: none
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);  // answers the count left
    void ResetContent();
    int GetText(int nIndex, CString& rString) const;  // answers the length, LB_ERR
    int GetTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);
};

// The tree: items with text and item data, roots and children in insertion order.
class CTreeCtrl : public CWnd {
public:
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // The platform's long form: the text when nMask has TVIF_TEXT, the data when TVIF_PARAM;
    // images and states are not kept.
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;
    CString GetItemText(HTREEITEM hItem) const;
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);  // no notice
};

// The process's main window as the class library knows it (null: none).
CWnd* AfxGetMainWnd();
// The current resource handle (the class-library state of the calling process).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstance);
// Frees the record of which CWnd object stands for which window, at the end of the unload of
// the library that holds this code; CWnd objects destroyed after it leave the windows alone.
void AfxReleaseWindowMaps();

// ---- message maps -------------------------------------------------------------------------

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static_cast<void>(sizeof(ThisClass));           \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, (id), static_cast<AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, (id), static_cast<AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_EN_CHANGE(id, memberFxn) \
    {WM_COMMAND, EN_CHANGE, (id), static_cast<AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_LBN_SELCHANGE(id, memberFxn) \
    {WM_COMMAND, LBN_SELCHANGE, (id), static_cast<AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_LBN_DBLCLK(id, memberFxn) \
    {WM_COMMAND, LBN_DBLCLK, (id), static_cast<AFX_PMSG>(&ThisClass::memberFxn), nullptr},
#define ON_NOTIFY(code, id, memberFxn) \
    {WM_NOTIFY, (code), (id), nullptr, static_cast<AFX_PNOTIFY>(&ThisClass::memberFxn)},

#define END_MESSAGE_MAP()                                                                    \
    { 0, 0, 0, nullptr, nullptr }                                                            \
    }                                                                                        \
    ;                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries}; \
    return &messageMap;                                                                      \
    }
