// The prompter's font dialog: the font dialog with a sample text of our own in its sample
// box. A face that is not installed cannot be shown in the dialog's list: the dialog opens on
// the face the system draws that font with instead, and keeps the setting's own face unless
// the user picks another.
#pragma once
#include "framework.h"

class CPFontDialog : public CFontDialog
{
public:
    static const int kSampleControl = 1092; // the font dialog's sample box

    // Created by name it shows "Sample Text".
    explicit CPFontDialog(LPCSTR lpszFaceName = nullptr);
    CPFontDialog(LPLOGFONTA lplfInitial, LPCSTR lpszSample, CWnd* pParentWnd = nullptr);
    ~CPFontDialog() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    CString m_strSample;

private:
    LOGFONTA m_lfSetting; // the font the dialog was given
    // The face shown in place of the setting's face when that is not installed (the
    // system's choice for it, never a vertical "@" face); empty when the setting's is shown.
    CString m_strStandInFace;
};
