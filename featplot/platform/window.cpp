/*
 * Gives CWnd objects for the host layer's windows, routes their messages through message maps,
 * runs dialogs with their data exchange, and wraps controls as typed calls that send layer
 * messages. A process-wide pair of maps links handles to objects: those attached by Attach or by
 * HostWindowProc, and wrappers that FromHandle makes on demand for any other window.
 * HostWindowProc is the procedure handed to the layer: it attaches the object at its first
 * message, passes messages to WindowProc, which tries OnCommand and OnNotify against the map
 * chain, and detaches at WM_NCDESTROY. UpdateData runs DoDataExchange, and a refused value ends it
 * by throwing DataExchangeFailed, which UpdateData turns into FALSE. The process-state calls at
 * the end forward to the layer.
 */
#include "platform/window.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "decimal.h"

namespace {

// The CWnd objects attached to windows, and the wrappers FromHandle made for the others
// (wrappers of windows that are gone are dropped at the next FromHandle). They are not a
// static object: a library's unload still finds its windows through them, also at process
// exit, where static objects go before the unload of a library loaded with dlopen. The library
// releases them at the end of its unload (AfxReleaseWindowMaps); a static CWnd destroyed after
// that (a library's dialog object) finds them gone and leaves them alone.
struct WindowMaps {
    // Pointers held here are not owned. An entry is removed only by Detach of the object it names,
    // so a second object attached to the same handle replaces the entry, and the first object's
    // Detach then leaves it in place.
    std::map<HWND, CWnd*> attached;
    // Owned wrappers for windows that have no attached object, kept so that repeated lookups of
    // one handle give the same object.
    std::map<HWND, std::unique_ptr<CWnd>> wrappers;
};

// Set once by AfxReleaseWindowMaps. From then on maps() answers null, and lookups, Attach and
// Detach pass over the maps.
bool g_mapsReleased = false;

// Answers a reference to the static pointer so that AfxReleaseWindowMaps can null it. The maps are
// made with new at the first call and are never freed by static destruction.
WindowMaps*& maps_made() {
    static WindowMaps* m = new WindowMaps;
    return m;
}

// Null after the release, so every caller must test it before use.
WindowMaps* maps() {
    return g_mapsReleased ? nullptr : maps_made();
}

// Carries nothing. It is thrown only by CDataExchange::Fail and caught only in
// CDialog::UpdateData.
struct DataExchangeFailed {};

// The notices are read through the class library's records: the same layout as the C ones.
static_assert(sizeof(NMHDR) == sizeof(FeatplotNotifyHeader) &&
                  offsetof(NMHDR, code) == offsetof(FeatplotNotifyHeader, code),
              "NMHDR");
static_assert(sizeof(NMUPDOWN) == sizeof(FeatplotUpDownNotice) &&
                  offsetof(NMUPDOWN, iDelta) == offsetof(FeatplotUpDownNotice, delta),
              "NMUPDOWN");
static_assert(sizeof(TVITEM) == sizeof(FeatplotTreeNoticeItem) &&
                  offsetof(TVITEM, lParam) == offsetof(FeatplotTreeNoticeItem, data),
              "TVITEM");
// Comparing ptDrag with point_x checks that the drag point starts where the C record's x
// coordinate does.
static_assert(sizeof(NMTREEVIEW) == sizeof(FeatplotTreeNotice) &&
                  offsetof(NMTREEVIEW, itemNew) == offsetof(FeatplotTreeNotice, new_item) &&
                  offsetof(NMTREEVIEW, ptDrag) == offsetof(FeatplotTreeNotice, point_x),
              "NMTREEVIEW");

// The validation texts of the number exchange.
const char kEnterInteger[] = "Please enter an integer.";
// Shown by refuse: the first text for int members, this one for float members.
const char kEnterNumber[] = "Please enter a number.";

// Shows the text in the control only when it shows another.
void set_text_if_differs(HWND control, const std::string& text) {
    // When the text is equal, the control is left untouched and the layer is not called.
    CString shown;
    CWnd::FromHandle(control)->GetWindowText(shown);
    if (shown.str() != text) featplot_host_set_window_text(control, text.c_str());
}

std::string text_of(HWND control) {
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    return text.str();
}

// Only space and tab count as blanks. Any other white space, such as a newline, makes plain_number
// refuse the text.
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The number the text holds in the plain form: blanks around, a sign, digits, and for a real
// one point and an exponent. No hexadecimal, infinity or not-a-number forms.
bool plain_number(const std::string& text, bool real, std::string* number) {
    // Worked cases: " -12 " gives "-12"; "1.5e3", ".5" and "5." pass as reals; "1.5" fails as an
    // integer because the scan stops at the point with text left over; "1e" fails for want of
    // exponent digits.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    size_t i = begin;
    // One optional sign comes before the digits.
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < end && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (real && i < end && text[i] == '.') {
        ++i;
        while (i < end && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // Checked after the fraction, because digits counts both sides of the point: ".5" passes,
    // while "." or "-" alone has no digits.
    if (digits == 0) return false;
    if (real && i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < end && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    // Any leftover character refuses the text, as in "12abc" or "1.2.3".
    if (i != end) return false;
    *number = text.substr(begin, end - begin);
    return true;
}

// Refuses the control's text: the validation box, then the exchange stops.
[[noreturn]] void refuse(CDataExchange* pDX, const char* message) {
    // The box is owned by the dialog's window. Fail then throws, so control never comes back to
    // the caller.
    featplot_host_message_box(pDX->m_pDlgWnd->m_hWnd, message, nullptr, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// PrepareCtrl records the control as the exchange's last one. An ID with no control fails the
// exchange without showing a box.
HWND prepared(CDataExchange* pDX, int nIDC) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (control == 0) pDX->Fail();
    return control;
}

bool is_radio_button(HWND control) {
    // The low four bits of the style hold the button kind. Only radio and auto-radio buttons
    // count, so a check box inside a group is passed over and takes no index.
    const uint32_t kind = featplot_host_window_style(control) & 0xFu;
    return featplot_host_control_kind(control) == FEATPLOT_CONTROL_BUTTON &&
           (kind == FEATPLOT_BS_RADIOBUTTON || kind == FEATPLOT_BS_AUTORADIOBUTTON);
}

}  // namespace

// ---- CWnd ----------------------------------------------------------------------------------

void AfxReleaseWindowMaps() {
    // A second call does nothing.
    if (g_mapsReleased) return;
    g_mapsReleased = true;
    // Freeing the maps and then nulling the static pointer leaves maps_made() answering null
    // instead of a freed block.
    delete maps_made();
    maps_made() = nullptr;
}

// Only a window this object owns is destroyed. A window the object merely views is left alone.
// Detach then removes the map entry, so FromHandle cannot hand out this object after it is gone.
CWnd::~CWnd() {
    if (m_hWnd != 0 && m_bOwnsWindow) {
        // Destroy through the layer, not the virtual DestroyWindow: a derived part is gone.
        featplot_host_destroy_window(m_hWnd);
    }
    Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    WindowMaps* m = maps();
    // Answers null for a zero handle, for released maps, and for a handle the layer no longer
    // knows.
    if (hWnd == 0 || m == nullptr || !featplot_host_is_window(hWnd)) return nullptr;
    auto found = m->attached.find(hWnd);
    // An attached object is preferred over a wrapper for the same handle.
    if (found != m->attached.end()) return found->second;
    auto& temp = m->wrappers;
    // Each call sweeps out the wrappers of dead windows before looking up, so a pointer from an
    // earlier call may be freed by a later call once its window is gone.
    for (auto it = temp.begin(); it != temp.end();) {
        it = featplot_host_is_window(it->first) ? std::next(it) : temp.erase(it);
    }
    // operator[] inserts an empty pointer for a new handle, and it is filled only then. Later
    // calls for that handle reuse the same wrapper.
    auto& wrapper = temp[hWnd];
    if (!wrapper) {
        wrapper = std::make_unique<CWnd>();
        wrapper->m_hWnd = hWnd;
    }
    return wrapper.get();
}

BOOL CWnd::Attach(HWND hWnd) {
    // Refuses an object that already has a window, and a zero handle.
    if (m_hWnd != 0 || hWnd == 0) return FALSE;
    m_hWnd = hWnd;
    // After the release the object still takes the handle but records it nowhere.
    if (WindowMaps* m = maps()) m->attached[hWnd] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    WindowMaps* m = maps();
    if (hWnd != 0 && m != nullptr) {
        auto found = m->attached.find(hWnd);
        // The entry is erased only when it names this object, so detaching an object that another
        // has replaced keeps the newer entry.
        if (found != m->attached.end() && found->second == this) m->attached.erase(found);
    }
    m_hWnd = 0;
    // Clearing ownership keeps a later destructor from destroying a window this object no longer
    // holds.
    m_bOwnsWindow = false;
    return hWnd;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == 0) return FALSE;
    const HWND hWnd = m_hWnd;
    // The answer is the layer's result, whether or not the object was still attached when the call
    // returned.
    const BOOL destroyed = featplot_host_destroy_window(hWnd);
    // A window destroyed by the layer detaches in HostWindowProc; a control only viewed by
    // this object has no procedure of ours, so it is detached here.
    if (m_hWnd == hWnd) Detach();
    return destroyed;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return featplot_host_enable_window(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return featplot_host_is_window_enabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    // Any command other than SW_HIDE shows the window, so for example a minimize command only
    // makes it visible.
    return featplot_host_show_window(m_hWnd, nCmdShow != SW_HIDE);
}

BOOL CWnd::IsWindowVisible() const {
    return featplot_host_is_window_visible(m_hWnd);
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    featplot_host_set_window_text(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
    // Asks the length first, then fills a buffer one byte longer for the terminator; the resize
    // then drops that terminator.
    const int32_t length = featplot_host_window_text(m_hWnd, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    featplot_host_window_text(m_hWnd, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    rString = text;
}

int CWnd::GetWindowTextLength() const {
    return featplot_host_window_text(m_hWnd, nullptr, 0);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return featplot_host_send_message(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return featplot_host_post_message(m_hWnd, message, wParam, lParam);
}

// Gives the attached object or a wrapper, or null when the dialog has no item with that ID.
CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(featplot_host_dialog_item(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return featplot_host_control_id(m_hWnd);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    featplot_host_set_window_text(featplot_host_dialog_item(m_hWnd, nID), lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing item yields an empty string and a length of 0.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(rString);
    return rString.GetLength();
}

CWnd* CWnd::GetOwner() const {
    return FromHandle(featplot_host_owner(m_hWnd));
}

CWnd* CWnd::GetParent() const {
    return FromHandle(featplot_host_parent(m_hWnd));
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent) {
    // A parent without a window counts as none. The main window that is answered instead may
    // itself be null.
    if (pParent != nullptr && pParent->m_hWnd != 0) return pParent;
    return AfxGetMainWnd();
}

BOOL CWnd::IsDialogMessage(MSG* lpMsg) {
    return featplot_host_is_dialog_message(m_hWnd, lpMsg);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A command handled by the map answers 0, and a notice answers what its handler put in result.
    // Anything unhandled goes to the layer's default procedure.
    if (message == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result)) return result;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return featplot_host_default_window_proc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The notification code is in the high word and the control ID in the low word. Entry IDs are
    // cut to 16 bits before comparing, so an ID stored as a negative int matches its low word.
    const UINT code = HIWORD(wParam);
    const int id = static_cast<int>(LOWORD(wParam));
    // Walks the derived class's map first and then each base map. The first matching entry wins,
    // so a derived entry hides a base entry with the same code and ID.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // A map's entries end at the first entry whose message is 0.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e != nullptr && e->message != 0; ++e) {
            if (e->message == WM_COMMAND && e->code == code &&
                (static_cast<UINT>(e->id) & 0xFFFFu) == static_cast<UINT>(id) && e->pfn) {
                (this->*(e->pfn))();
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    // A notice with no header is left unhandled.
    if (header == nullptr) return FALSE;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e != nullptr && e->message != 0; ++e) {
            // Matched on the notice code and on the sender's ID, the entry ID being widened to
            // compare with idFrom.
            if (e->message == WM_NOTIFY && e->code == header->code &&
                static_cast<uintptr_t>(e->id) == header->idFrom && e->pfnNotify) {
                (this->*(e->pfnNotify))(header, pResult);
                return TRUE;
            }
        }
    }
    return FALSE;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    // Holds only the end marker and has no base, so every map walk stops here.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

intptr_t CWnd::HostWindowProc(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam, void* context) {
    CWnd* self = static_cast<CWnd*>(context);
    // A window with no object gets the layer's default processing.
    if (self == nullptr) return featplot_host_default_window_proc(window, message, wparam, lparam);
    // Owning the window means the destructor destroys it.
    if (self->m_hWnd == 0 && message != WM_NCDESTROY) {
        // The first message of a window this object is creating (its controls exist).
        self->Attach(window);
        self->m_bOwnsWindow = true;
    }
    if (message == WM_NCDESTROY) {
        // Detaches only if the object still holds this window. PostNcDestroy runs in every case.
        // The message answers 0 and never reaches WindowProc.
        if (self->m_hWnd == window) self->Detach();
        self->PostNcDestroy();
        return 0;
    }
    return self->WindowProc(message, wparam, lparam);
}

// ---- data exchange ---------------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
    // Recorded even when the layer answers 0.
    m_hWndLastControl = featplot_host_dialog_item(m_pDlgWnd->m_hWnd, nIDC);
    return m_hWndLastControl;
}

void CDataExchange::Fail() {
    // The only throw of the exchange. UpdateData catches it.
    throw DataExchangeFailed{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // A control already attached to a live window is kept as it is, so repeated exchanges do not
    // attach it again.
    if (rControl.m_hWnd != 0) {
        if (featplot_host_is_window(rControl.m_hWnd)) return;
        rControl.Detach();  // its control went with an earlier window of the dialog
    }
    const HWND control = pDX->PrepareCtrl(nIDC);
    // A missing control fails the exchange.
    if (control == 0) pDX->Fail();
    rControl.Attach(control);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND control = prepared(pDX, nIDC);
    // Saving takes the text as it stands, with no check.
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(control)->GetWindowText(value);
    } else {
        set_text_if_differs(control, value.str());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    const HWND control = prepared(pDX, nIDC);
    if (!pDX->m_bSaveAndValidate) {
        set_text_if_differs(control, std::to_string(value));
        return;
    }
    std::string number;
    // refuse does not return, so the member keeps its old value whenever the text is refused.
    if (!plain_number(text_of(control), false, &number)) refuse(pDX, kEnterInteger);
    errno = 0;
    // The number has had its blanks cut and holds only a sign and digits. "3000000000" fits in
    // long long but exceeds INT_MAX and is refused. A longer run of digits sets ERANGE and is
    // refused as well.
    const long long read = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) refuse(pDX, kEnterInteger);
    value = static_cast<int>(read);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    const HWND control = prepared(pDX, nIDC);
    if (!pDX->m_bSaveAndValidate) {
        // "%.6g" as the C locale writes it, with a point whatever locale the host has.
        char shown[64];
        // Six significant digits in general form: 0.1f widened to 0.100000001490116 is shown as
        // "0.1". Sixty-four bytes hold the longest such form, such as "-1.17549e-38".
        const std::to_chars_result end =
            std::to_chars(shown, shown + sizeof shown, static_cast<double>(value),
                          std::chars_format::general, FLT_DIG);
        set_text_if_differs(control, std::string(shown, end.ptr));
        return;
    }
    std::string number;
    double read = 0;
    // Either a text that is not a plain number or a failed read_decimal refuses the value.
    if (!plain_number(text_of(control), true, &number) || !console::read_decimal(number, &read)) {
        refuse(pDX, kEnterNumber);
    }
    // The negated test also refuses a NaN. "1e39" is beyond FLT_MAX and refused, while "1e-50"
    // passes and rounds to zero as a float.
    if (!(std::fabs(read) <= FLT_MAX)) refuse(pDX, kEnterNumber);
    value = static_cast<float>(read);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    const HWND control = prepared(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The layer's answer is stored unchanged, with no mapping to 0 or 1.
        value = static_cast<int>(featplot_host_send_message(control, FEATPLOT_BM_GETCHECK, 0, 0));
    } else {
        // Any nonzero member checks the box.
        featplot_host_send_message(control, FEATPLOT_BM_SETCHECK, value != 0 ? 1 : 0, 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = prepared(pDX, nIDC);
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate) value = -1;
    int button = 0;
    // Walks on from the given control until a following control carries WS_GROUP. Only radio
    // buttons take indices. For radio A, a check box, then radio B, B is index 1. If several are
    // checked, the last one wins.
    do {
        if (is_radio_button(control)) {
            if (pDX->m_bSaveAndValidate) {
                if (featplot_host_send_message(control, FEATPLOT_BM_GETCHECK, 0, 0) != 0) {
                    value = button;
                }
            } else {
                // Only the button whose index equals value is checked, so a value of -1 clears
                // them all.
                featplot_host_send_message(control, FEATPLOT_BM_SETCHECK, button == value ? 1 : 0,
                                           0);
            }
            ++button;
        }
        control = featplot_host_next_control(control);
    } while (control != 0 && (featplot_host_window_style(control) & FEATPLOT_WS_GROUP) == 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND control = prepared(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        value.Empty();
        // The selection is passed to GETTEXTLEN as given, and a negative length is taken as no
        // selection, leaving the member empty.
        const WPARAM selected =
            static_cast<WPARAM>(featplot_host_send_message(control, FEATPLOT_LB_GETCURSEL, 0, 0));
        const intptr_t length =
            featplot_host_send_message(control, FEATPLOT_LB_GETTEXTLEN, selected, 0);
        if (length < 0) return;  // no selection
        std::string text(static_cast<size_t>(length) + 1, '\0');
        featplot_host_send_message(control, FEATPLOT_LB_GETTEXT, selected,
                                   reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<size_t>(length));
        value = text;
    } else {
        // A start of -1 makes the layer search the whole list for the member's text.
        featplot_host_send_message(control, FEATPLOT_LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(value.GetString()));
    }
}

// ---- CDialog -------------------------------------------------------------------------------

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (m_hWnd != 0 && m_bOwnsWindow) featplot_host_destroy_window(m_hWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    // Refuses an object that already has a window.
    if (m_hWnd != 0) return FALSE;
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    CWnd* owner = GetSafeOwner(pParentWnd);
    const HWND dialog = featplot_host_create_dialog(static_cast<int32_t>(nIDTemplate),
                                                    owner != nullptr ? owner->m_hWnd : 0,
                                                    &CWnd::HostWindowProc, this);
    // Succeeds only if HostWindowProc attached the new window to this object while it was being
    // made.
    return dialog != 0 && m_hWnd == dialog ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    // An object that already has a window gets -1 and no dialog.
    if (m_hWnd != 0) return -1;  // already up
    // The owner: the parent's window (a control's dialog), else the innermost modal dialog of
    // the thread, else the main window.
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : 0;
    while (owner != 0 && featplot_host_parent(owner) != 0) owner = featplot_host_parent(owner);
    if (owner == 0) owner = featplot_host_modal_dialog();
    if (owner == 0) owner = featplot_host_main_window();
    return featplot_host_run_modal_dialog(static_cast<int32_t>(m_nIDTemplate), owner,
                                          &CWnd::HostWindowProc, this);
}

BOOL CDialog::OnInitDialog() {
    // Fills the controls from the members. The TRUE is what WindowProc answers for WM_INITDIALOG.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    // A refused control leaves DoDataExchange midway: members exchanged before it are already
    // written, and the later ones are untouched.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailed&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    featplot_host_end_dialog(m_hWnd, nResult);
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    // A refused value keeps the dialog open. refuse has already shown its box, while a missing
    // control fails without one.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_INITDIALOG goes to OnInitDialog alone, and the message map is not consulted for it.
    if (message == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Map entries come first, so a dialog's own entry for IDOK replaces OnOK.
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    // Without an entry of its own, OK and Cancel run the overridable handlers.
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == static_cast<UINT>(IDOK)) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == static_cast<UINT>(IDCANCEL)) {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

// ---- controls --------------------------------------------------------------------------------

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    // Any nonzero argument sends 1.
    return static_cast<BOOL>(SendMessage(FEATPLOT_EM_SETREADONLY, bReadOnly ? 1 : 0));
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(FEATPLOT_BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) {
    SendMessage(FEATPLOT_BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
    // Lower bound in the low word and upper bound in the high word, each cut to 16 bits:
    // SetRange(0, 100) sends 0x00640000.
    const uint32_t packed = (static_cast<uint32_t>(static_cast<uint16_t>(nLower))) |
                            (static_cast<uint32_t>(static_cast<uint16_t>(nUpper)) << 16);
    SendMessage(FEATPLOT_PBM_SETRANGE, 0, static_cast<LPARAM>(packed));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    // The range is asked for twice, with wParam 1 for the lower bound and 0 for the upper bound.
    nLower = static_cast<int>(SendMessage(FEATPLOT_PBM_GETRANGE, 1));
    nUpper = static_cast<int>(SendMessage(FEATPLOT_PBM_GETRANGE, 0));
}

int CProgressCtrl::SetPos(int nPos) {
    return static_cast<int>(SendMessage(FEATPLOT_PBM_SETPOS, static_cast<WPARAM>(nPos)));
}

int CProgressCtrl::GetPos() const {
    return static_cast<int>(SendMessage(FEATPLOT_PBM_GETPOS));
}

int CProgressCtrl::OffsetPos(int nPos) {
    return static_cast<int>(SendMessage(FEATPLOT_PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}

int CProgressCtrl::SetStep(int nStep) {
    return static_cast<int>(SendMessage(FEATPLOT_PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}

int CProgressCtrl::StepIt() {
    return static_cast<int>(SendMessage(FEATPLOT_PBM_STEPIT));
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
    // Packed the other way round from the progress bar, upper bound low and lower bound high:
    // SetRange(0, 100) sends 0x00000064.
    const uint32_t packed = static_cast<uint32_t>(static_cast<uint16_t>(nUpper)) |
                            (static_cast<uint32_t>(static_cast<uint16_t>(nLower)) << 16);
    SendMessage(FEATPLOT_UDM_SETRANGE, 0, static_cast<LPARAM>(packed));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    const uint32_t packed = static_cast<uint32_t>(SendMessage(FEATPLOT_UDM_GETRANGE));
    // Each half is read back as signed 16 bits, so 0xFFFF gives -1.
    upper = static_cast<int16_t>(static_cast<uint16_t>(packed & 0xFFFFu));
    lower = static_cast<int16_t>(static_cast<uint16_t>(packed >> 16));
}

int CSpinButtonCtrl::SetPos(int nPos) {
    // The position is cut to 16 bits: 70000 is sent as 4464, and -1 as 65535.
    const LPARAM packed = static_cast<LPARAM>(static_cast<uint16_t>(nPos));
    return static_cast<int>(SendMessage(FEATPLOT_UDM_SETPOS, 0, packed));
}

int CSpinButtonCtrl::GetPos() const {
    const uintptr_t answer = static_cast<uintptr_t>(SendMessage(FEATPLOT_UDM_GETPOS));
    // Only the low word counts, read as signed; the high word is dropped.
    return static_cast<int16_t>(static_cast<uint16_t>(answer & 0xFFFFu));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    const HWND buddy = pWndBuddy != nullptr ? pWndBuddy->m_hWnd : 0;
    // Gives the previous buddy found through FromHandle, or null when there was none.
    return FromHandle(static_cast<HWND>(SendMessage(FEATPLOT_UDM_SETBUDDY, buddy)));
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
    return FromHandle(static_cast<HWND>(SendMessage(FEATPLOT_UDM_GETBUDDY)));
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(FEATPLOT_LB_GETCOUNT));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(FEATPLOT_LB_GETCURSEL));
}

int CListBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(FEATPLOT_LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CListBox::AddString(LPCTSTR lpszItem) {
    return static_cast<int>(
        SendMessage(FEATPLOT_LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
    return static_cast<int>(SendMessage(FEATPLOT_LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(FEATPLOT_LB_DELETESTRING, nIndex));
}

void CListBox::ResetContent() {
    SendMessage(FEATPLOT_LB_RESETCONTENT);
}

int CListBox::GetText(int nIndex, CString& rString) const {
    // An LB_ERR length empties the string and is passed back.
    const int length = GetTextLen(nIndex);
    if (length == LB_ERR) {
        rString.Empty();
        return LB_ERR;
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(FEATPLOT_LB_GETTEXT, static_cast<WPARAM>(nIndex),
                reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    rString = text;
    return length;
}

int CListBox::GetTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(FEATPLOT_LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(
        SendMessage(FEATPLOT_LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(FEATPLOT_LB_SETITEMDATA, static_cast<WPARAM>(nIndex),
                                        static_cast<LPARAM>(dwItemData)));
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
    return static_cast<int>(SendMessage(FEATPLOT_LB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(SendMessage(FEATPLOT_LB_FINDSTRINGEXACT,
                                        static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
    return static_cast<int>(SendMessage(FEATPLOT_LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter),
                                        reinterpret_cast<LPARAM>(lpszItem)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int, int, UINT, UINT, LPARAM lParam,
                                HTREEITEM hParent, HTREEITEM hInsertAfter) {
    // Text and data that the mask leaves out are sent as null and 0. The image and state arguments
    // are not used.
    const FeatplotTreeInsert insert{hParent, hInsertAfter,
                                    (nMask & TVIF_TEXT) != 0 ? lpszItem : nullptr,
                                    (nMask & TVIF_PARAM) != 0 ? static_cast<uintptr_t>(lParam) : 0};
    return static_cast<HTREEITEM>(
        SendMessage(FEATPLOT_TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(FEATPLOT_TVM_DELETEITEM, 0, static_cast<LPARAM>(hItem)) !=
                             0);
}

BOOL CTreeCtrl::DeleteAllItems() {
    // Deleting TVI_ROOT stands for deleting every item.
    return DeleteItem(TVI_ROOT);
}

UINT CTreeCtrl::GetCount() const {
    return static_cast<UINT>(SendMessage(FEATPLOT_TVM_GETCOUNT));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    // A probe with no buffer asks for the length. Zero or less gives an empty string, and
    // otherwise a second call fills a buffer with room for the terminator.
    FeatplotTextBuffer probe{nullptr, 0};
    const intptr_t length = SendMessage(FEATPLOT_TVM_GETITEMTEXT, static_cast<WPARAM>(hItem),
                                        reinterpret_cast<LPARAM>(&probe));
    if (length <= 0) return CString();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    FeatplotTextBuffer out{&text[0], static_cast<int32_t>(text.size())};
    SendMessage(FEATPLOT_TVM_GETITEMTEXT, static_cast<WPARAM>(hItem),
                reinterpret_cast<LPARAM>(&out));
    text.resize(static_cast<size_t>(length));
    return CString(text.c_str());
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    return static_cast<DWORD_PTR>(
        SendMessage(FEATPLOT_TVM_GETITEMDATA, 0, static_cast<LPARAM>(hItem)));
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    return static_cast<BOOL>(SendMessage(FEATPLOT_TVM_SETITEMDATA, static_cast<WPARAM>(hItem),
                                         static_cast<LPARAM>(dwData)) != 0);
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    return static_cast<HTREEITEM>(
        SendMessage(FEATPLOT_TVM_GETNEXTITEM, nCode, static_cast<LPARAM>(hItem)));
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    return GetNextItem(0, TVGN_ROOT);
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_CHILD);
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_NEXT);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PREVIOUS);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PARENT);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    // A null item answers FALSE without asking the layer.
    return hItem != 0 && GetChildItem(hItem) != 0 ? TRUE : FALSE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return GetNextItem(0, TVGN_CARET);
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
    return static_cast<BOOL>(
        SendMessage(FEATPLOT_TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(hItem)) != 0);
}

// ---- process state ---------------------------------------------------------------------------

CWnd* AfxGetMainWnd() {
    // Null when the layer has no main window or the maps have been released.
    return CWnd::FromHandle(featplot_host_main_window());
}

HINSTANCE AfxGetResourceHandle() {
    return featplot_host_resource_handle();
}

void AfxSetResourceHandle(HINSTANCE hInstance) {
    featplot_host_set_resource_handle(hInstance);
}
