/*
 * Implements the offset dialog and the key pad it opens. The offset dialog exchanges a float
 * distance and a radio index through DoDataExchange. The key pad builds a number as text one key
 * at a time. OnKeyPad runs a fresh key pad each time, so the pad's text always starts empty, and
 * on OK it reads that text as a decimal into m_fDistance.
 */
#include "dialogs/eccentric_dialog.h"

#include "decimal.h"
#include "dialogs/dialog_templates.h"

namespace featplot {

// ---- the offset dialog ---------------------------------------------------------------------

CEccentricDlg::CEccentricDlg(CWnd* pParent) : CDialog(IDD_ECCENTRIC, pParent) {}

CEccentricDlg::~CEccentricDlg() = default;

void CEccentricDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DISTANCE, m_fDistance);
    // The index counts radios from IDC_DIR_LEFT in template order, so Left is 0, Right is 1, Away
    // is 2 and Closer is 3.
    DDX_Radio(pDX, IDC_DIR_LEFT, m_nDirection);
}

BEGIN_MESSAGE_MAP(CEccentricDlg, CDialog)
ON_BN_CLICKED(IDC_KEYPAD_BUTTON, OnKeyPad)
END_MESSAGE_MAP()

void CEccentricDlg::OnKeyPad() {
    COffsetKeyPadDlg pad;
    if (pad.DoModal() != IDOK) return;
    // A direction chosen before the key pad was opened stays chosen; a distance text that
    // is no number only brings up the platform's box here, as the key pad replaces it.
    UpdateData(TRUE);
    // The text holds digits and at most one point; "" and ".", no number, leave 0.
    double distance = 0;
    console::read_decimal(pad.m_strValue.GetString(), &distance);
    // The result is narrowed to the member's float; a long entry such as "12.3456789012" keeps
    // only float precision.
    m_fDistance = static_cast<float>(distance);
    // Writes the new distance, along with the direction read just above, back to the controls.
    UpdateData(FALSE);
}

// ---- the key pad ---------------------------------------------------------------------------

COffsetKeyPadDlg::COffsetKeyPadDlg(CWnd* pParent) : CDialog(IDD_KEYPAD, pParent) {}

COffsetKeyPadDlg::~COffsetKeyPadDlg() = default;

void COffsetKeyPadDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KEYPAD_VALUE, m_strValue);
}

BEGIN_MESSAGE_MAP(COffsetKeyPadDlg, CDialog)
ON_BN_CLICKED(IDC_KEY_1, OnKey1)
ON_BN_CLICKED(IDC_KEY_1 + 1, OnKey2)
ON_BN_CLICKED(IDC_KEY_1 + 2, OnKey3)
ON_BN_CLICKED(IDC_KEY_1 + 3, OnKey4)
ON_BN_CLICKED(IDC_KEY_1 + 4, OnKey5)
ON_BN_CLICKED(IDC_KEY_1 + 5, OnKey6)
ON_BN_CLICKED(IDC_KEY_1 + 6, OnKey7)
ON_BN_CLICKED(IDC_KEY_1 + 7, OnKey8)
ON_BN_CLICKED(IDC_KEY_9, OnKey9)
ON_BN_CLICKED(IDC_KEY_0, OnKey0)
ON_BN_CLICKED(IDC_KEY_POINT, OnKeyPoint)
ON_BN_CLICKED(IDC_KEY_BACK, OnBackspace)
ON_BN_CLICKED(IDC_KEY_CLEAR, OnClear)
END_MESSAGE_MAP()

void COffsetKeyPadDlg::Append(char ch) {
    m_strValue += ch;
    // The edit is read-only, so m_strValue is the text's only source; it is written out after each
    // key and never read back.
    UpdateData(FALSE);
}

void COffsetKeyPadDlg::OnKey1() {
    Append('1');
}
void COffsetKeyPadDlg::OnKey2() {
    Append('2');
}
void COffsetKeyPadDlg::OnKey3() {
    Append('3');
}
void COffsetKeyPadDlg::OnKey4() {
    Append('4');
}
void COffsetKeyPadDlg::OnKey5() {
    Append('5');
}
void COffsetKeyPadDlg::OnKey6() {
    Append('6');
}
void COffsetKeyPadDlg::OnKey7() {
    Append('7');
}
void COffsetKeyPadDlg::OnKey8() {
    Append('8');
}
void COffsetKeyPadDlg::OnKey9() {
    Append('9');
}
void COffsetKeyPadDlg::OnKey0() {
    Append('0');
}

void COffsetKeyPadDlg::OnKeyPoint() {
    // Find returns -1 when no point is present. So pressing "*" after "1.5" leaves "1.5"
    // unchanged.
    if (m_strValue.Find('.') >= 0) return;  // one point only
    Append('.');
}

void COffsetKeyPadDlg::OnBackspace() {
    if (m_strValue.IsEmpty()) return;
    // Drops the last character: "12." becomes "12", and "7" becomes "".
    m_strValue = m_strValue.Left(m_strValue.GetLength() - 1);
    UpdateData(FALSE);
}

void COffsetKeyPadDlg::OnClear() {
    // An already empty text skips the refresh, as OnBackspace does.
    if (m_strValue.IsEmpty()) return;
    m_strValue.Empty();
    UpdateData(FALSE);
}

}  // namespace featplot
