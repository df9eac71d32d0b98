#include "platform/window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The CWnd objects attached to windows, and the wrappers FromHandle made for the others
// (wrappers of windows that are gone are dropped at the next FromHandle). They go when the
// library that holds this code unloads; a static CWnd destroyed after them (a library's dialog
// object) finds them gone and leaves them alone.
bool g_mapsDestroyed = false;

struct WindowMaps {
    std::map<HWND, CWnd*> attached;
    std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    ~WindowMaps() { g_mapsDestroyed = true; }
};

WindowMaps* maps() {
    if (g_mapsDestroyed) return nullptr;
    static WindowMaps m;
    return &m;
}

struct DataExchangeFailed {};

}  // namespace

// ---- CWnd ----------------------------------------------------------------------------------

CWnd::~CWnd() {
    if (m_hWnd != 0 && m_bOwnsWindow) {
        // Destroy through the layer, not the virtual DestroyWindow: a derived part is gone.
        featplot_host_destroy_window(m_hWnd);
    }
    Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    WindowMaps* m = maps();
    if (hWnd == 0 || m == nullptr || !featplot_host_is_window(hWnd)) return nullptr;
    auto found = m->attached.find(hWnd);
    if (found != m->attached.end()) return found->second;
    auto& temp = m->wrappers;
    for (auto it = temp.begin(); it != temp.end();) {
        it = featplot_host_is_window(it->first) ? std::next(it) : temp.erase(it);
    }
    auto& wrapper = temp[hWnd];
    if (!wrapper) {
        wrapper = std::make_unique<CWnd>();
        wrapper->m_hWnd = hWnd;
    }
    return wrapper.get();
}

BOOL CWnd::Attach(HWND hWnd) {
    if (m_hWnd != 0 || hWnd == 0) return FALSE;
    m_hWnd = hWnd;
    if (WindowMaps* m = maps()) m->attached[hWnd] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    WindowMaps* m = maps();
    if (hWnd != 0 && m != nullptr) {
        auto found = m->attached.find(hWnd);
        if (found != m->attached.end() && found->second == this) m->attached.erase(found);
    }
    m_hWnd = 0;
    m_bOwnsWindow = false;
    return hWnd;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == 0) return FALSE;
    const HWND hWnd = m_hWnd;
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
    return featplot_host_show_window(m_hWnd, nCmdShow != SW_HIDE);
}

BOOL CWnd::IsWindowVisible() const {
    return featplot_host_is_window_visible(m_hWnd);
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    featplot_host_set_window_text(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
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
    if (pParent != nullptr && pParent->m_hWnd != 0) return pParent;
    return AfxGetMainWnd();
}

BOOL CWnd::IsDialogMessage(MSG* lpMsg) {
    return featplot_host_is_dialog_message(m_hWnd, lpMsg);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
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
    const UINT code = HIWORD(wParam);
    const int id = static_cast<int>(LOWORD(wParam));
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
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
    if (header == nullptr) return FALSE;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e != nullptr && e->message != 0; ++e) {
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
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

intptr_t CWnd::HostWindowProc(FeatplotWindow window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam, void* context) {
    CWnd* self = static_cast<CWnd*>(context);
    if (self == nullptr) return featplot_host_default_window_proc(window, message, wparam, lparam);
    if (self->m_hWnd == 0 && message != WM_NCDESTROY) {
        // The first message of a window this object is creating (its controls exist).
        self->Attach(window);
        self->m_bOwnsWindow = true;
    }
    if (message == WM_NCDESTROY) {
        if (self->m_hWnd == window) self->Detach();
        self->PostNcDestroy();
        return 0;
    }
    return self->WindowProc(message, wparam, lparam);
}

// ---- data exchange ---------------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
    m_hWndLastControl = featplot_host_dialog_item(m_pDlgWnd->m_hWnd, nIDC);
    return m_hWndLastControl;
}

void CDataExchange::Fail() {
    throw DataExchangeFailed{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd != 0) {
        if (featplot_host_is_window(rControl.m_hWnd)) return;
        rControl.Detach();  // its control went with an earlier window of the dialog
    }
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (control == 0) pDX->Fail();
    rControl.Attach(control);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (control == 0) pDX->Fail();
    CWnd* wnd = CWnd::FromHandle(control);
    if (pDX->m_bSaveAndValidate) {
        wnd->GetWindowText(value);
    } else {
        CString shown;
        wnd->GetWindowText(shown);
        if (shown.str() != value.str()) wnd->SetWindowText(value);
    }
}

// ---- CDialog -------------------------------------------------------------------------------

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (m_hWnd != 0 && m_bOwnsWindow) featplot_host_destroy_window(m_hWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (m_hWnd != 0) return FALSE;
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    CWnd* owner = GetSafeOwner(pParentWnd);
    const HWND dialog = featplot_host_create_dialog(static_cast<int32_t>(nIDTemplate),
                                                    owner != nullptr ? owner->m_hWnd : 0,
                                                    &CWnd::HostWindowProc, this);
    return dialog != 0 && m_hWnd == dialog ? TRUE : FALSE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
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
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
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
    return static_cast<BOOL>(SendMessage(FEATPLOT_EM_SETREADONLY, bReadOnly ? 1 : 0));
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(FEATPLOT_BM_GETCHECK));
}

void CButton::SetCheck(int nCheck) {
    SendMessage(FEATPLOT_BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
    const uint32_t packed = (static_cast<uint32_t>(static_cast<uint16_t>(nLower))) |
                            (static_cast<uint32_t>(static_cast<uint16_t>(nUpper)) << 16);
    SendMessage(FEATPLOT_PBM_SETRANGE, 0, static_cast<LPARAM>(packed));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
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

// ---- process state ---------------------------------------------------------------------------

CWnd* AfxGetMainWnd() {
    return CWnd::FromHandle(featplot_host_main_window());
}

HINSTANCE AfxGetResourceHandle() {
    return featplot_host_resource_handle();
}

void AfxSetResourceHandle(HINSTANCE hInstance) {
    featplot_host_set_resource_handle(hInstance);
}
