// The shot data editor: the modal dialog CShotDataDlg (template 130) that the export
// ShotDataEditor runs on the caller's thread, and the view command ViewAtPoint.
//
// The dialog steps through every shot of one feature (good or not, by shot number) with the
// record spin and Move First / Move Last, shows each shot's coordinates, point type, flags and
// reflector height, and writes the shown shot back with "Update Shot" (by its row; only the
// columns that changed are written). A new reflector height moves the stored elevation by the
// difference, so that height plus elevation stays what it was. "Quit" (Enter) exchanges and
// ends, keeping the dialog open on a height that is no number; Escape ends with no exchange.
// A shot with a row in [Eccentric Data] shows "Edit Offset" (eccentric_dialog.h).
//
//     CShotDataDlg dlg(nullptr, viewButtons);
//     dlg.m_strTitle = dlg.m_strFeature = name;  dlg.m_strAnnotation = annotation;
//     dlg.m_lTag = tag;  dlg.m_strConnect = connect;
//     { ResourceScope library; dlg.DoModal(); }
//     return dlg.m_bChanged;
//
// With view buttons the dialog hands each shown shot (code 0) and the three view commands
// (1 centre, 2 zoom in, 3 zoom out) to ViewAtPoint.
#pragma once

#include <cstdint>

#include "platform/window.h"

class CDataSet;
class CFeatureSet;
class CEccentricSet;

namespace featplot {

// The view command: hands the item "ViewAtPoint" with the values x, y and code (no text) to
// the CAD handler that the process registered with the host layer; nothing without one.
void ViewAtPoint(double x, double y, int code);

class CShotDataDlg : public CDialog {
public:
    CShotDataDlg(CWnd* pParent, int viewButtons);
    ~CShotDataDlg() override;

    int m_bChanged = 0;  // the result: 1 once a field changed while the feature has shots
    CString m_strTitle;
    CString m_strConnect;
    int32_t m_lTag = 0;
    CDataSet* m_pShotSet = nullptr;
    CFeatureSet* m_pFeatureSet = nullptr;
    CSpinButtonCtrl m_spin;
    int m_nPointType = -1;  // 0 Single, 1 Double, -1 none checked
    int m_bDTM = 0;
    int m_bGoodPoint = 0;
    CString m_strEast;
    CString m_strNorth;
    CString m_strElevation;
    CString m_strRecordCount = "0";
    CString m_strShotNumber;
    int m_bPlotElevation = 0;
    float m_fReflectorHeight = 0;
    CString m_strAnnotation;
    CString m_strFeature;
    CEccentricSet* m_pEccentricSet = nullptr;
    int m_bViewButtons;
    int m_bDirty = 0;  // the shown shot has changes not yet saved
    int m_nRecordCount = 0;
    int m_nPosition = 1;  // 1-based position of the shown shot

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void DisplayRecord();
    void SaveRecord();

    void OnDeltaposShotSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFieldChanged();
    void OnChangeReflectorHeight();
    void OnMoveLast();
    void OnMoveFirst();
    void OnCenterOnPoint();
    void OnZoomInPoint();
    void OnZoomOut();
    void OnEditOffset();
    void OnUpdateShot();
    DECLARE_MESSAGE_MAP()

private:
    bool HasShot() const;
    void ViewCommand(int code);
    void ShowBox(const char* text, const char* caption);
};

}  // namespace featplot
