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

} // namespace

CPFontDialog::CPFontDialog(LPCSTR lpszFaceName)
    : CFontDialog(nullptr, CF_SCREENFONTS | CF_EFFECTS), m_strSample("Sample Text")
{
    if (lpszFaceName) {
        ::lstrcpynA(m_lf.lfFaceName, lpszFaceName, LF_FACESIZE);
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

CPFontDialog::CPFontDialog(LPLOGFONTA lplfInitial, LPCSTR lpszSample, CWnd* pParentWnd)
    : CFontDialog(lplfInitial, CF_SCREENFONTS | CF_EFFECTS, nullptr, pParentWnd),
      m_strSample(lpszSample ? lpszSample : "")
{ }

CPFontDialog::~CPFontDialog() = default;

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
