/*
 * Notes a DC's drawing attributes at construction and, on Restore, sets back only those whose
 * current value differs, so an unchanged attribute costs no call; CGXSavedDCState instead pairs
 * SaveDC with RestoreDC for the whole state. The destructor calls Restore, which clears the
 * handle, so restoring early and then destroying restores only once. The clip region is noted into
 * a scratch region the caller lends, so a record's noted clip stays valid only until another
 * record notes into the same scratch.
 */
#include "core/GXPaintDCState.h"
#include "fw/dc.h"

GXClipScratch::GXClipScratch()
    : before(::CreateRectRgn(0, 0, 0, 0)), after(::CreateRectRgn(0, 0, 0, 0))
{ }

CGXPaintDCState::CGXPaintDCState(CDC* pDC, GXClipScratch* pClip)
    : m_hDC(pDC->GetSafeHdc()), m_bObjects(TRUE), m_hFont(::GetCurrentObject(m_hDC, OBJ_FONT)),
      m_hPen(::GetCurrentObject(m_hDC, OBJ_PEN)), m_hBrush(::GetCurrentObject(m_hDC, OBJ_BRUSH)),
      m_crText(::GetTextColor(m_hDC)), m_crBk(::GetBkColor(m_hDC)), m_nBkMode(::GetBkMode(m_hDC)),
      m_nROP2(::GetROP2(m_hDC)), m_nTextAlign(::GetTextAlign(m_hDC)),
      m_pClip(pClip != nullptr && pClip->before.Get() != nullptr && pClip->after.Get() != nullptr
                  ? pClip
                  : nullptr),
      m_nClip(m_pClip != nullptr ? ::GetClipRgn(m_hDC, m_pClip->before.Get()) : -1)
{ }

CGXSavedDCState::CGXSavedDCState(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) { }

CGXSavedDCState::~CGXSavedDCState() { m_pDC->RestoreDC(m_nSaved); }

CGXPaintDCState::CGXPaintDCState(CDC* pDC, HGDIOBJ hFont)
    : m_hDC(pDC->GetSafeHdc()), m_bObjects(FALSE), m_hFont(hFont), m_hPen(nullptr),
      m_hBrush(nullptr), m_crText(::GetTextColor(m_hDC)), m_crBk(::GetBkColor(m_hDC)),
      m_nBkMode(::GetBkMode(m_hDC)), m_nROP2(::GetROP2(m_hDC)), m_nTextAlign(::GetTextAlign(m_hDC)),
      m_pClip(nullptr), m_nClip(-1)
{ }

void CGXPaintDCState::Restore()
{
    if (m_hDC == nullptr)
        return;
    if (m_hFont != nullptr && ::GetCurrentObject(m_hDC, OBJ_FONT) != m_hFont)
        ::SelectObject(m_hDC, m_hFont);
    if (m_bObjects && ::GetCurrentObject(m_hDC, OBJ_PEN) != m_hPen)
        ::SelectObject(m_hDC, m_hPen);
    if (m_bObjects && ::GetCurrentObject(m_hDC, OBJ_BRUSH) != m_hBrush)
        ::SelectObject(m_hDC, m_hBrush);
    if (::GetTextColor(m_hDC) != m_crText)
        ::SetTextColor(m_hDC, m_crText);
    if (::GetBkColor(m_hDC) != m_crBk)
        ::SetBkColor(m_hDC, m_crBk);
    if (::GetBkMode(m_hDC) != m_nBkMode)
        ::SetBkMode(m_hDC, m_nBkMode);
    if (::GetROP2(m_hDC) != m_nROP2)
        ::SetROP2(m_hDC, m_nROP2);
    if (::GetTextAlign(m_hDC) != m_nTextAlign)
        ::SetTextAlign(m_hDC, m_nTextAlign);
    if (m_nClip >= 0) {
        HRGN hBefore = m_pClip->before.Get(), hAfter = m_pClip->after.Get();
        const int nNow = ::GetClipRgn(m_hDC, hAfter);
        if (nNow != m_nClip || (nNow == 1 && !::EqualRgn(hBefore, hAfter)))
            ::SelectClipRgn(m_hDC, m_nClip == 1 ? hBefore : nullptr);
    }
    m_hDC = nullptr;
}
