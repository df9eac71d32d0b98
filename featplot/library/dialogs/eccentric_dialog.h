// The eccentric offset dialog and its numeric key pad, run modally from the shot data
// editor's "Edit Offset" command (shot_editor.h) while the library's resources are the current
// ones.
//
//     CEccentricDlg offset;                 // template 132
//     offset.m_nDirection = row direction;  // 0 Left, 1 Right, 2 Away, 3 Closer, -1 none
//     offset.m_fDistance = row distance;
//     if (offset.DoModal() == IDOK) ... write offset.m_nDirection and offset.m_fDistance ...
//
// OK exchanges the distance (a float; a text that is no number is refused with the
// platform's box and the dialog stays open) and the direction radios into the members;
// Cancel ends with no exchange. The "..." button runs COffsetKeyPadDlg (template 133): with
// OK its text, read as a decimal number ("" and "." read as 0), becomes the distance.
#pragma once

#include "platform/window.h"

namespace featplot {

class CEccentricDlg : public CDialog {
public:
    explicit CEccentricDlg(CWnd* pParent = nullptr);
    ~CEccentricDlg() override;

    float m_fDistance = 0;  // edit 1150
    int m_nDirection = -1;  // radio group from 1146

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnKeyPad();
    DECLARE_MESSAGE_MAP()
};

// The key pad: digit keys append, "*" appends one decimal point, "<--" drops the last
// character, "Clear" empties the text; the read-only edit shows the text after each change.
class COffsetKeyPadDlg : public CDialog {
public:
    explicit COffsetKeyPadDlg(CWnd* pParent = nullptr);
    ~COffsetKeyPadDlg() override;

    CString m_strValue;  // edit 1296

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnKey1();
    void OnKey2();
    void OnKey3();
    void OnKey4();
    void OnKey5();
    void OnKey6();
    void OnKey7();
    void OnKey8();
    void OnKey9();
    void OnKey0();
    void OnKeyPoint();
    void OnBackspace();
    void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    void Append(char ch);
};

}  // namespace featplot
