#include "dialogs/shot_editor.h"

#include <algorithm>
#include <charconv>

#include "dialogs/dialog_templates.h"
#include "dialogs/eccentric_dialog.h"
#include "exports.h"
#include "exports_feature.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/featplot_host.h"
#include "process_state.h"
#include "recordsets/record_sets.h"
#include "recordsets/statements.h"

namespace featplot {
namespace {

// A height as the decimal number that the database holds for it (a single-precision value
// is written as its shortest decimal text), widened to double. So the elevation moves by the
// difference of the heights as typed and stored: 1.5 to 1.8 lowers it by 0.3, not by the
// 0.29999995 of the nearest floats.
double widened(float value) {
    char text[64];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    double wide = 0;
    std::from_chars(text, end.ptr, wide);
    return wide;
}

bool is_empty_result(const CRecordset& set) {
    return set.IsBOF() && set.IsEOF();
}

short spin_end(int count) {
    return static_cast<short>(std::min(count, 32767));
}

}  // namespace

void ViewAtPoint(double x, double y, int code) {
    const double values[3] = {x, y, static_cast<double>(code)};
    const FeatplotCadItem item{"ViewAtPoint", values, 3, nullptr};
    featplot_host_deliver_to_cad(&item);
}

CShotDataDlg::CShotDataDlg(CWnd* pParent, int viewButtons)
    : CDialog(IDD_SHOT_DATA, pParent), m_bViewButtons(viewButtons) {}

CShotDataDlg::~CShotDataDlg() {
    if (m_pShotSet != nullptr && m_pShotSet->IsOpen()) m_pShotSet->Close();
    delete m_pShotSet;
    delete m_pFeatureSet;
    delete m_pEccentricSet;
}

void CShotDataDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHOT_SPIN, m_spin);
    DDX_Radio(pDX, IDC_POINT_SINGLE, m_nPointType);
    DDX_Check(pDX, IDC_DTM, m_bDTM);
    DDX_Check(pDX, IDC_GOOD_POINT, m_bGoodPoint);
    DDX_Text(pDX, IDC_EAST, m_strEast);
    DDX_Text(pDX, IDC_NORTH, m_strNorth);
    DDX_Text(pDX, IDC_ELEVATION, m_strElevation);
    DDX_Text(pDX, IDC_RECORD_COUNT, m_strRecordCount);
    DDX_Text(pDX, IDC_SHOT_NUMBER, m_strShotNumber);
    DDX_Check(pDX, IDC_PLOT_ELEVATION, m_bPlotElevation);
    DDX_Text(pDX, IDC_REFLECTOR_HEIGHT, m_fReflectorHeight);
    DDX_Text(pDX, IDC_ANNOTATION, m_strAnnotation);
    DDX_Text(pDX, IDC_FEATURE, m_strFeature);
}

BEGIN_MESSAGE_MAP(CShotDataDlg, CDialog)
ON_NOTIFY(UDN_DELTAPOS, IDC_SHOT_SPIN, OnDeltaposShotSpin)
ON_BN_CLICKED(IDC_DTM, OnFieldChanged)
ON_BN_CLICKED(IDC_GOOD_POINT, OnFieldChanged)
ON_BN_CLICKED(IDC_POINT_SINGLE, OnFieldChanged)
ON_BN_CLICKED(IDC_POINT_DOUBLE, OnFieldChanged)
ON_BN_CLICKED(IDC_PLOT_ELEVATION, OnFieldChanged)
ON_EN_CHANGE(IDC_REFLECTOR_HEIGHT, OnChangeReflectorHeight)
ON_BN_CLICKED(IDC_MOVE_LAST, OnMoveLast)
ON_BN_CLICKED(IDC_MOVE_FIRST, OnMoveFirst)
ON_BN_CLICKED(IDC_CENTER_ON_PNT, OnCenterOnPoint)
ON_BN_CLICKED(IDC_ZOOM_IN_PNT, OnZoomInPoint)
ON_BN_CLICKED(IDC_ZOOM_OUT, OnZoomOut)
ON_BN_CLICKED(IDC_EDIT_OFFSET, OnEditOffset)
ON_BN_CLICKED(IDC_UPDATE_SHOT, OnUpdateShot)
END_MESSAGE_MAP()

void CShotDataDlg::ShowBox(const char* text, const char* caption) {
    featplot_host_message_box(m_hWnd, text, caption, MB_OK);
}

bool CShotDataDlg::HasShot() const {
    return m_nRecordCount != 0 && m_pShotSet != nullptr && m_pShotSet->IsOpen() &&
           !m_pShotSet->IsBOF() && !m_pShotSet->IsEOF();
}

BOOL CShotDataDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_bViewButtons) {
        GetDlgItem(IDC_CENTER_ON_PNT)->ShowWindow(SW_SHOW);
        GetDlgItem(IDC_ZOOM_IN_PNT)->ShowWindow(SW_SHOW);
        GetDlgItem(IDC_ZOOM_OUT)->ShowWindow(SW_SHOW);
    }
    SetWindowText(m_strTitle);

    // The feature row: its annotation (when the client stored none) and its DTM chain. A
    // failed open is reported and the dialog goes on without them.
    m_pFeatureSet = new CFeatureSet;
    m_pFeatureSet->m_strConnect = m_strConnect;
    const BOOL featureOpened = m_pFeatureSet->Open(CRecordset::dynaset, FeatureByTagSql(m_lTag));
    GetDlgItem(IDC_DTM)->EnableWindow(TRUE);
    if (!featureOpened) ShowBox("Error Opening Feature Data Table!", "Open Database Error");
    m_strAnnotation.Trim();
    if (m_strAnnotation.IsEmpty()) m_strAnnotation = m_pFeatureSet->m_strAnnotation;
    UpdateData(FALSE);
    if (m_pFeatureSet->m_byDTMChain != 2) GetDlgItem(IDC_DTM)->EnableWindow(FALSE);
    if (featureOpened) m_pFeatureSet->Close();

    // Every shot of the feature, good or not, by shot number.
    m_pShotSet = new CDataSet;
    m_pShotSet->m_strConnect = m_strConnect;
    const BOOL shotsOpened = m_pShotSet->Open(CRecordset::dynaset, AllShotsSql(m_lTag));
    if (!shotsOpened || is_empty_result(*m_pShotSet)) {
        if (!shotsOpened) ShowBox("Error Opening Shot Table!", "Open Database Error");
        m_nRecordCount = 0;
        m_spin.SetRange(0, 0);
        m_spin.SetPos(0);
        return TRUE;
    }
    while (!m_pShotSet->IsEOF()) m_pShotSet->MoveNext();
    m_nRecordCount = static_cast<int>(m_pShotSet->GetRecordCount());
    m_spin.SetBuddy(GetDlgItem(IDC_RECORD_POSITION));
    m_spin.SetRange(1, spin_end(m_nRecordCount));
    m_spin.SetPos(m_nPosition);
    m_strRecordCount.Format("%d", m_nRecordCount);
    m_pShotSet->MoveFirst();
    DisplayRecord();
    return TRUE;
}

void CShotDataDlg::DisplayRecord() {
    const CDataSet& shot = *m_pShotSet;
    m_strShotNumber.Format("%d", shot.m_nShotNumber);
    m_nPointType = shot.m_byPointType;
    m_strEast.Format("%0.4lf", shot.m_dX);
    m_strNorth.Format("%0.4lf", shot.m_dY);
    m_strElevation.Format("%0.4lf", shot.m_dZ);
    m_bDTM = shot.m_byDTMCode;
    m_fReflectorHeight = shot.m_fReflectorHeight;
    m_bGoodPoint = shot.m_bGoodPoint;
    m_bPlotElevation = shot.m_bPlotElevation;

    // "Edit Offset" only for a shot with an eccentric row; no error of the lookup is shown.
    delete m_pEccentricSet;
    m_pEccentricSet = new CEccentricSet;
    m_pEccentricSet->m_strConnect = m_strConnect;
    GetDlgItem(IDC_EDIT_OFFSET)->ShowWindow(SW_HIDE);
    if (m_pEccentricSet->Open(CRecordset::dynaset, EccentricSql(m_lTag, shot.m_nShotNumber))) {
        if (!is_empty_result(*m_pEccentricSet)) GetDlgItem(IDC_EDIT_OFFSET)->ShowWindow(SW_SHOW);
        m_pEccentricSet->Close();
    }

    UpdateData(FALSE);
    if (m_bViewButtons) ViewAtPoint(shot.m_dX, shot.m_dY, 0);
}

void CShotDataDlg::OnDeltaposShotSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const NMUPDOWN* notice = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    const int position = notice->iPos + notice->iDelta;
    // One row per notice, whatever the size of the change.
    if (position >= 1 && position <= m_nRecordCount) {
        if (m_nPosition < position && !m_pShotSet->IsEOF()) {
            m_pShotSet->MoveNext();
            DisplayRecord();
            m_nPosition = position;
        } else if (m_nPosition > position && !m_pShotSet->IsBOF()) {
            m_pShotSet->MovePrev();
            DisplayRecord();
            m_nPosition = position;
        }
    }
    *pResult = 0;
}

void CShotDataDlg::OnMoveFirst() {
    if (m_nRecordCount == 0) return;
    m_pShotSet->MoveFirst();
    DisplayRecord();
    m_nPosition = 1;
    m_spin.SetPos(m_nPosition);
}

void CShotDataDlg::OnMoveLast() {
    if (m_nRecordCount == 0) return;
    m_pShotSet->MoveLast();
    DisplayRecord();
    m_nPosition = m_nRecordCount;
    m_spin.SetPos(m_nPosition);
}

// Every change of a field, the texts that showing a shot puts into the reflector-height
// field included, marks the shown shot dirty and, once the shots are counted, the result.
void CShotDataDlg::OnFieldChanged() {
    m_bDirty = 1;
    if (m_nRecordCount != 0) m_bChanged = 1;
}

void CShotDataDlg::OnChangeReflectorHeight() {
    OnFieldChanged();
}

void CShotDataDlg::SaveRecord() {
    if (m_nRecordCount == 0) return;
    // A height that is no number stops the exchange at its field: the point type and the
    // flags before it are taken, the height stays as it was.
    UpdateData(TRUE);
    if (!HasShot()) return;
    CDataSet& shot = *m_pShotSet;
    const BYTE storedPointType = shot.m_byPointType;
    const BYTE storedDtmCode = shot.m_byDTMCode;
    const double storedSum = widened(shot.m_fReflectorHeight) + shot.m_dZ;
    shot.Edit();
    // Only what the user can have changed is written: a point type that no radio shows
    // stays as stored, and so does a DTM code whose box the user left as it was shown.
    shot.m_byPointType =
        m_nPointType == -1 ? storedPointType : static_cast<BYTE>(m_nPointType & 0xFF);
    if ((m_bDTM != 0) != (storedDtmCode != 0)) shot.m_byDTMCode = m_bDTM != 0 ? 1 : 0;
    shot.m_bGoodPoint = m_bGoodPoint;
    shot.m_bPlotElevation = m_bPlotElevation;
    // Height plus elevation stays what it was: a taller reflector lowers the elevation. A
    // height left as it was leaves the elevation as stored, as the sum taken apart again can
    // be off in its last bit.
    if (m_fReflectorHeight != shot.m_fReflectorHeight) {
        shot.m_dZ = storedSum - widened(m_fReflectorHeight);
    }
    shot.m_fReflectorHeight = m_fReflectorHeight;
    if (shot.Update()) {
        m_bChanged = 1;
    } else if (!shot.GetErrorText().IsEmpty()) {
        // Nothing was stored: the values typed stay on screen and pending, so that the next
        // "Update Shot" stores them once the database takes writes again.
        refused_change_box(m_hWnd, shot.GetErrorText(), "Shot NOT Updated.");
        return;
    }
    m_bDirty = 0;
}

void CShotDataDlg::OnUpdateShot() {
    if (m_bDirty) SaveRecord();
    if (HasShot()) m_strElevation.Format("%0.4lf", m_pShotSet->m_dZ);
    UpdateData(FALSE);
}

void CShotDataDlg::OnOK() {
    // Exchange and end; a height that is no number keeps the dialog open. Nothing is saved.
    CDialog::OnOK();
}

void CShotDataDlg::ViewCommand(int code) {
    if (m_bViewButtons && HasShot()) ViewAtPoint(m_pShotSet->m_dX, m_pShotSet->m_dY, code);
}

void CShotDataDlg::OnCenterOnPoint() {
    ViewCommand(1);
}

void CShotDataDlg::OnZoomInPoint() {
    ViewCommand(2);
}

void CShotDataDlg::OnZoomOut() {
    ViewCommand(3);
}

void CShotDataDlg::OnEditOffset() {
    if (!HasShot()) return;
    CEccentricDlg offset;
    delete m_pEccentricSet;
    m_pEccentricSet = new CEccentricSet;
    m_pEccentricSet->m_strConnect = m_strConnect;
    CEccentricSet& row = *m_pEccentricSet;
    // A failed open counts as no row.
    const BOOL opened =
        row.Open(CRecordset::dynaset, EccentricSql(m_lTag, m_pShotSet->m_nShotNumber));
    if (!opened || is_empty_result(row)) {
        ShowBox("No offset found for this shot.", nullptr);
        if (opened) row.Close();
        return;
    }
    row.MoveFirst();
    row.Edit();
    offset.m_nDirection = row.m_nDirection;
    offset.m_fDistance = row.m_fDistance;
    if (offset.DoModal() == IDOK) {
        // No direction chosen keeps the stored one.
        if (offset.m_nDirection != -1) row.m_nDirection = offset.m_nDirection;
        row.m_fDistance = offset.m_fDistance;
    }
    // After Cancel nothing changed, so nothing is written.
    update_or_say_why(row, m_hWnd, "Offset NOT Updated.");
    row.Close();
}

}  // namespace featplot

using namespace featplot;

FEATPLOT_EXPORT int32_t ShotDataEditor(int32_t tag, int32_t featureCode, int32_t viewButtons) {
    const ExportCall call;
    if (!call) return 0;
    CShotDataDlg dlg(nullptr, viewButtons);
    if (tag == 0 || featureCode == 0) return 0;
    char name[kFeatureNameBufferSize] = {};
    if (!identify_feature(featureCode, name, sizeof name)) name[0] = '\0';
    dlg.m_strTitle = name;
    dlg.m_strFeature = name;
    dlg.m_strAnnotation = annotation_text();
    dlg.m_lTag = tag;
    dlg.m_strConnect = CString(mailbox::connect_string());
    {
        ResourceScope library;
        dlg.DoModal();
    }
    return dlg.m_bChanged;
}
