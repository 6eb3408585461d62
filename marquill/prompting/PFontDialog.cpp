#include "PFontDialog.h"

#include <dlgs.h>

#include <cstring>
#include <string>

#include "fw/gdi_guard.h"

namespace {

// The point size of a font as the dialog counts it: the character height (the cell less
// its internal leading) on the screen.
int PointSize(const LOGFONTA& lf)
{
    CClientDC screen(nullptr);
    int pixels = lf.lfHeight < 0 ? -lf.lfHeight : 0;
    if (lf.lfHeight > 0) {
        CGdiHandle<HFONT> font(::CreateFontIndirectA(&lf));
        CGdiSelection selected(screen.m_hDC, font.Get());
        TEXTMETRICA tm;
        if (::GetTextMetricsA(screen.m_hDC, &tm))
            pixels = tm.tmHeight - tm.tmInternalLeading;
    }
    return ::MulDiv(pixels, 72, screen.GetDeviceCaps(LOGPIXELSY));
}

int CALLBACK FoundFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool IsInstalled(const char* face)
{
    CClientDC screen(nullptr);
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    ::EnumFontFamiliesExA(screen.m_hDC, &lf, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The face the system's font mapper draws the font with. A vertical face ("@" before its
// name) stands for the same face turned; its upright face is the one offered.
std::string DrawnFace(const LOGFONTA& lf)
{
    CClientDC screen(nullptr);
    CGdiHandle<HFONT> font(::CreateFontIndirectA(&lf));
    if (!font.Get())
        return std::string();
    CGdiSelection selected(screen.m_hDC, font.Get());
    char face[LF_FACESIZE] = {};
    ::GetTextFaceA(screen.m_hDC, LF_FACESIZE, face);
    const char* upright = face;
    while (*upright == '@')
        ++upright;
    return upright;
}

} // namespace

CPFontDialog::CPFontDialog(LPCSTR lpszFaceName)
    : CFontDialog(nullptr, CF_SCREENFONTS | CF_EFFECTS), m_strSample("Sample Text"),
      m_lfSetting(m_lf)
{
    if (lpszFaceName) {
        ::lstrcpynA(m_lf.lfFaceName, lpszFaceName, LF_FACESIZE);
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

CPFontDialog::CPFontDialog(LPLOGFONTA lplfInitial, LPCSTR lpszSample, CWnd* pParentWnd)
    : CFontDialog(lplfInitial, CF_SCREENFONTS | CF_EFFECTS, nullptr, pParentWnd),
      m_strSample(lpszSample ? lpszSample : ""), m_lfSetting(m_lf)
{
    // The dialog's list holds only installed faces; given another, the system's dialog
    // settles on some face of its own (the first of its list, a vertical one even).
    if (lplfInitial && m_lf.lfFaceName[0] != '\0' && !IsInstalled(m_lf.lfFaceName)) {
        const std::string drawn = DrawnFace(m_lf);
        if (!drawn.empty() && IsInstalled(drawn.c_str())) {
            m_strStandInFace = drawn.c_str();
            ::lstrcpynA(m_lf.lfFaceName, drawn.c_str(), LF_FACESIZE);
        }
    }
}

CPFontDialog::~CPFontDialog() = default;

INT_PTR CPFontDialog::DoModal()
{
    const INT_PTR nResult = CFontDialog::DoModal();
    // OK on the stand-in face keeps the setting's face (and what chose the face for it);
    // the size and style are taken as chosen.
    if (nResult == IDOK && !m_strStandInFace.IsEmpty() &&
        m_strStandInFace.CompareNoCase(m_lf.lfFaceName) == 0) {
        LOGFONTA chosen = m_lf;
        m_lf = m_lfSetting;
        m_lf.lfHeight = chosen.lfHeight;
        m_lf.lfWidth = chosen.lfWidth;
        m_lf.lfWeight = chosen.lfWeight;
        m_lf.lfItalic = chosen.lfItalic;
        m_lf.lfUnderline = chosen.lfUnderline;
        m_lf.lfStrikeOut = chosen.lfStrikeOut;
    }
    return nResult;
}

BOOL CPFontDialog::OnInitDialog()
{
    const BOOL bResult = CFontDialog::OnInitDialog();
    SetDlgItemText(kSampleControl, m_strSample);
    // The size box shows the font's own size also when its list has no such entry (a face
    // the dialog cannot offer lists only its own sizes); OK takes the selected entry, or the
    // typed size when none is selected.
    if (m_cf.lpLogFont && (m_cf.Flags & CF_INITTOLOGFONTSTRUCT)) {
        const int points = PointSize(*m_cf.lpLogFont);
        const std::string text = std::to_string(points);
        if (points > 0) {
            const LRESULT entry =
                SendDlgItemMessage(cmb3, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
            SendDlgItemMessage(cmb3, CB_SETCURSEL, WPARAM(entry), 0);
            if (entry == CB_ERR)
                SetDlgItemText(cmb3, text.c_str());
        }
    }
    return bResult;
}
