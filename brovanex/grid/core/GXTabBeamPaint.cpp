// CGXTabBeam: drawing the tab strip: its fonts and colours, the slanted tabs, the scroll
// buttons and the strip painted through a memory bitmap; colour and metric changes.
#include "core/GXTabBeam.h"
#include "core/GXFont.h"
#include "core/GXFontTable.h"
#include "core/GXLibraryState.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

#include <algorithm>

namespace {
// Yields 1 when the library's 3D look is on, else 0. DrawTab takes it off the tab height, and
// DrawScrollButton uses it to add a black bottom row.
int ThreeDFlag() { return GXGetLibraryState().m_b3dLook1 ? 1 : 0; }
} // namespace

// Both fonts are emptied first so the method can run again, as OnWinIniChange does after a height
// change. On DBCS systems the face and charset come from the stock GUI font (the system font as a
// fallback); other systems use Arial with the charset from the face table.
void CGXTabBeam::CreateFonts()
{
    m_fontNormal.DeleteObject();
    m_fontBold.DeleteObject();
    LOGFONT lf = {};
    if (::GetSystemMetrics(SM_DBCSENABLED)) {
        HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
        if (hFont == nullptr)
            hFont = ::GetStockObject(SYSTEM_FONT);
        ::GetObject(hFont, sizeof(lf), &lf);
    } else {
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        lf.lfClipPrecision = 0x12;
        lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
        if (const GXFaceEntry* pFace = GXGetFaceEntry(GXGetFaceIndex("Arial")))
            lf.lfCharSet = pFace->nCharSet;
    }
    // A positive height is a cell height two pixels under the strip's, never below 1: a 17-pixel
    // strip gives 15, and a 2-pixel strip gives 1.
    lf.lfHeight = std::max(1, m_nHeight - 2);
    lf.lfWidth = 0;
    lf.lfItalic = FALSE;
    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_NORMAL;
    m_fontNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
}

// Both text colours are read from the same system colour. Each brush and pen is emptied before it
// is made again, so repeated calls replace the handles; OnSysColorChange relies on this.
void CGXTabBeam::UpdateColors()
{
    m_crText = m_crTextActive = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crFace = ::GetSysColor(COLOR_BTNFACE);
    m_crWindow = ::GetSysColor(COLOR_WINDOW);
    m_crFree = ::GetSysColor(COLOR_SCROLLBAR);
    m_brFace.DeleteObject();
    m_brFace.CreateSolidBrush(m_crFace);
    m_brWindow.DeleteObject();
    m_brWindow.CreateSolidBrush(m_crWindow);
    m_brBlack.DeleteObject();
    m_brBlack.CreateSolidBrush(RGB(0, 0, 0));
    m_penShadow.DeleteObject();
    m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
}

// Drawing.

void CGXTabBeam::FillSolid(CDC* pDC, const CRect& rect, COLORREF cr)
{
    // ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background colour,
    // without selecting a brush; the old background colour is put back afterwards.
    const COLORREF crOld = pDC->SetBkColor(cr);
    pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    pDC->SetBkColor(crOld);
}

void CGXTabBeam::DrawTab(CDC* pDC, int nTab)
{
    const CGXTabInfo& info = GetTabInfo(nTab);
    const int x = GetTabLeft(nTab);
    const int h = m_nHeight - ThreeDFlag();
    // The tab is a trapezoid, wide at the top edge (y 0) and narrow at the bottom. For x 10, width
    // 40, slant 5 and h 16 the corners are (10,0), (60,0), (55,16) and (15,16).
    const POINT pts[4] = {{x, 0},
                          {x + info.nWidth + 2 * m_nSlant, 0},
                          {x + info.nWidth + m_nSlant, h},
                          {x + m_nSlant, h}};
    CBrush* pFill;
    // Selected and current tabs use their own brSel when bit 2 of flags is set, else the window
    // brush; other tabs use brNormal when bit 1 is set, else the face brush.
    if (info.bSel || nTab == m_nCurrent)
        pFill = (info.flags & 2) ? const_cast<CBrush*>(&info.brSel) : &m_brWindow;
    else
        pFill = (info.flags & 1) ? const_cast<CBrush*>(&info.brNormal) : &m_brFace;
    CBrush* pOldBrush = pDC->SelectObject(pFill);
    CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->Polygon(pts, 4);
    pDC->SelectObject(pOldBrush);
    // The current tab's top row, inside its corners, is painted over with the window colour. This
    // opens the black outline there so the tab joins the area above.
    if (nTab == m_nCurrent)
        FillSolid(pDC, CRect(x + 1, 0, x + info.nWidth + 2 * m_nSlant, 1), m_crWindow);
    // A shadow line runs one pixel inside the bottom edge and then up the right slant.
    pDC->SelectObject(&m_penShadow);
    pDC->MoveTo(x + m_nSlant + 1, h - 1);
    pDC->LineTo(x + info.nWidth + m_nSlant - 1, h - 1);
    pDC->LineTo(x + info.nWidth + 2 * m_nSlant - 2, 0);
    pDC->SelectObject(pOldPen);

    CFont* pOldFont = pDC->SelectObject(nTab == m_nCurrent ? &m_fontBold : &m_fontNormal);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(nTab == m_nCurrent ? m_crTextActive : m_crText);
    // The label is centred between the two slants, bold for the current tab and drawn without a
    // background.
    CRect rectText(x + m_nSlant, 0, x + m_nSlant + info.nWidth, h);
    DrawLabel(pDC, info, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

namespace {

// The font selected into dc, in a face that has every letter of text (the selected font
// itself when its face has them): null when that is the selected font.
HFONT FontWithLetters(HDC dc, const std::u16string& text)
{
    LOGFONTW lf = {};
    // When the selected font cannot be read, the result is null and callers keep the selected
    // font.
    if (::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf) == 0)
        return nullptr;
    // The copy lets the method tell whether AfxFontForLetters changed the face. Only a different
    // face needs a new font.
    const LOGFONTW own = lf;
    if (!AfxFontForLetters(dc, lf, text) || lstrcmpW(lf.lfFaceName, own.lfFaceName) == 0)
        return nullptr;
    return ::CreateFontIndirectW(&lf);
}

} // namespace

// Measures the label the same way DrawLabel draws it: sLabel in the selected font, or the wide
// sLabelShown in the font FontWithLetters picks. The font is selected only for the scope of the
// CGdiSelection, so the computed width matches the painted text.
CSize CGXTabBeam::LabelExtent(CDC* pDC, const CGXTabInfo& info)
{
    if (info.sLabelShown.empty())
        return pDC->GetTextExtent(info.sLabel);
    const CGdiHandle<HFONT> font(FontWithLetters(pDC->m_hDC, info.sLabelShown));
    const CGdiSelection selected(
        pDC->m_hDC, font.Get() ? font.Get() : ::GetCurrentObject(pDC->m_hDC, OBJ_FONT));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(pDC->m_hDC, reinterpret_cast<LPCWSTR>(info.sLabelShown.c_str()),
                            (int)info.sLabelShown.size(), &size);
    return CSize(size);
}

// Picks the font the same way LabelExtent does, so the drawn text fits the width measured for the
// tab.
void CGXTabBeam::DrawLabel(CDC* pDC, const CGXTabInfo& info, CRect& rect, UINT nFormat)
{
    if (info.sLabelShown.empty()) {
        pDC->DrawText(info.sLabel, &rect, nFormat);
        return;
    }
    const CGdiHandle<HFONT> font(FontWithLetters(pDC->m_hDC, info.sLabelShown));
    const CGdiSelection selected(
        pDC->m_hDC, font.Get() ? font.Get() : ::GetCurrentObject(pDC->m_hDC, OBJ_FONT));
    ::DrawTextW(pDC->m_hDC, reinterpret_cast<LPCWSTR>(info.sLabelShown.c_str()),
                (int)info.sLabelShown.size(), &rect, nFormat);
}

void CGXTabBeam::DrawScrollButton(CDC* pDC, int nButton, BOOL bPressed)
{
    // A negative position means the button is not shown, and nothing is drawn.
    const int nPos = PositionOfButton(nButton);
    if (nPos < 0)
        return;
    const int x0 = nPos * m_nButtonWidth;
    CRect rect(x0, 0, x0 + m_nButtonWidth, m_nHeight);
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    FillSolid(pDC, rect, ::GetSysColor(COLOR_WINDOWFRAME));
    CRect inner(rect);
    inner.DeflateRect(1, 1);
    FillSolid(pDC, inner, m_crFace);
    // A pressed button has shadow only along its top and left, so it looks sunk. A raised one has
    // highlight there and shadow along its bottom and right.
    if (bPressed) {
        FillSolid(pDC, CRect(inner.left, inner.top, inner.right, inner.top + 1), crShadow);
        FillSolid(pDC, CRect(inner.left, inner.top, inner.left + 1, inner.bottom), crShadow);
    } else {
        FillSolid(pDC, CRect(inner.left, inner.top, inner.right, inner.top + 1), crLight);
        FillSolid(pDC, CRect(inner.left, inner.top, inner.left + 1, inner.bottom), crLight);
        FillSolid(pDC, CRect(inner.left, inner.bottom - 1, inner.right, inner.bottom), crShadow);
        FillSolid(pDC, CRect(inner.right - 1, inner.top, inner.right, inner.bottom), crShadow);
    }
    if (ThreeDFlag())
        FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), RGB(0, 0, 0));

    // The arrow: one-pixel columns 1, 3, 5, 7 (and 9) pixels tall, its tip outward.
    const int nColumns = m_nHeight >= 20 ? 5 : 4;
    const BOOL bLeft = nButton == 0 || nButton == 1;
    const COLORREF crArrow = CanScroll(nButton) ? RGB(0, 0, 0) : RGB(0x60, 0x60, 0x60);
    const int cy = rect.top + rect.Height() / 2 + (bPressed ? 1 : 0);
    const int cx = rect.left + (rect.Width() - nColumns) / 2 + (bPressed ? 1 : 0);
    for (int i = 0; i < nColumns; ++i) {
        // Buttons 0 and 1 point left, so their one-pixel column sits at cx. The others are
        // mirrored, putting the tip at the right.
        const int x = bLeft ? cx + i : cx + nColumns - 1 - i;
        FillSolid(pDC, CRect(x, cy - i, x + 1, cy + i + 1), crArrow);
    }
    // Buttons 0 and 3 get a bar two pixels beyond the tip, 2*nColumns-1 pixels tall: 7 pixels for
    // 4 columns.
    if (nButton == 0 || nButton == 3) {
        const int x = bLeft ? cx - 2 : cx + nColumns + 1;
        FillSolid(pDC, CRect(x, cy - nColumns + 1, x + 1, cy + nColumns), crArrow);
    }
}

void CGXTabBeam::PaintStrip(CDC* pDC, const CRect& rectClip)
{
    CRect rect;
    GetClientRect(&rect);
    CFont* pOldFont = pDC->SelectObject(&m_fontNormal);
    const int nLeft = TabAreaLeft();
    // Buttons are repainted only when the clip reaches the button area or a full repaint
    // (m_nPaintFrom -2) was asked for. The black fill covers the gap between the button area and
    // the tabs.
    if (m_bShowButtons && (rectClip.left < m_nButtonArea || m_nPaintFrom == -2)) {
        const int nShown = m_nButtons == 2 ? 2 : m_nButtons;
        for (int nPos = 0; nPos < nShown; ++nPos) {
            const int nButton = ButtonAtPosition(nPos);
            DrawScrollButton(pDC, nButton, nButton == m_nPressedButton && m_bButtonDown);
        }
        FillSolid(pDC, CRect(m_nButtonArea, 0, nLeft, rect.bottom), RGB(0, 0, 0));
    }
    const int nSaved = pDC->SaveDC();
    // The clip keeps slanted tabs off the buttons. SaveDC and RestoreDC take the clip away again.
    pDC->IntersectClipRect(nLeft, 0, rect.right, rect.bottom);
    FillSolid(pDC, CRect(nLeft, 1, rect.right, rect.bottom), m_crFree);
    FillSolid(pDC, CRect(nLeft, 0, rect.right, 1), RGB(0, 0, 0));
    if (m_nTabs > 0) {
        int nLast = m_nFirstTab;
        // A tab is painted while its left edge lies before the clip's right edge plus one slant,
        // since slanted edges overhang their neighbours.
        while (nLast + 1 < m_nTabs && GetTabLeft(nLast + 1) < rectClip.right + m_nSlant)
            ++nLast;
        // The tab before the first shown one is included, because its right slant reaches into
        // view.
        const int nFirst = std::max(0, m_nFirstTab - 1);
        // Tabs are painted right to left, so each tab covers its right neighbour's slant. The
        // current tab comes last and lies on top.
        for (int i = nLast; i >= nFirst; --i)
            if (i != m_nCurrent)
                DrawTab(pDC, i);
        if (m_nCurrent >= nFirst && m_nCurrent <= nLast)
            DrawTab(pDC, m_nCurrent);
    }
    pDC->RestoreDC(nSaved);
    pDC->SelectObject(pOldFont);
}

void CGXTabBeam::OnPaint()
{
    // The whole strip is painted into a memory bitmap and copied in one BitBlt. An empty client
    // area returns before a zero-sized bitmap is made.
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    if (rect.IsRectEmpty())
        return;
    CRect rectClip;
    dc.GetClipBox(&rectClip);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height());
    CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
    dcMem.SetBrushOrg(rectClip.left % 8, rectClip.top % 8);
    // With m_nPaintFrom -2 the whole client rectangle is treated as the clip. After painting,
    // m_nPaintFrom goes back to -1.
    PaintStrip(&dcMem, m_nPaintFrom == -2 ? rect : rectClip);
    dc.BitBlt(0, 0, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOldBitmap);
    m_nPaintFrom = -1;
}

BOOL CGXTabBeam::OnEraseBkgnd(CDC* pDC)
{
    // Returns TRUE so default erasing never happens. When m_nPaintFrom is 0 or more, the area
    // below the top line is filled from one pixel left of it (never below 0).
    if (m_nPaintFrom >= 0) {
        CRect rect;
        GetClientRect(&rect);
        FillSolid(pDC, CRect(std::max(0, m_nPaintFrom - 1), 1, rect.right, rect.bottom), m_crFree);
    }
    return TRUE;
}

void CGXTabBeam::OnSysColorChange()
{
    // The shared colour cache is refreshed and this strip's colours are read again, then
    // everything is repainted.
    GXGetSysColorCache().Refresh();
    UpdateColors();
    RepaintFrom(-2);
}

void CGXTabBeam::OnWinIniChange(LPCTSTR)
{
    // The strip takes the height of a horizontal scroll bar, and its buttons are square. With cy
    // 17 and 4 buttons the button area is 68 pixels. Fonts and tab widths are rebuilt because both
    // depend on the height.
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    if (cy != m_nHeight) {
        m_nHeight = m_nButtonWidth = cy;
        m_nButtonArea = m_nButtons * cy;
        CreateFonts();
        for (int i = 0; i < m_nTabs; ++i)
            UpdateTabWidth(i);
    }
    RepaintFrom(-2);
}
