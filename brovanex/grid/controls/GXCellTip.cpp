/*
 * Decides for a cell control whether the cell's display text, or the bitmap it names, is clipped,
 * and lays out a pop-up window over the cell that shows it whole. NeedsCellTip picks the kind with
 * GetTipKind. It then measures the text or the bitmap from the DIB pool in screen coordinates
 * through CellRects, and ClipFlags turns any overflow into gxTip flags. InitTipWnd repeats those
 * measurements to size, place and fill a text or bitmap tip window, which paints itself from the
 * rectangle stored in it. GXImplementCellTips installs the factory that gives each control a
 * CGXCellTipStatic.
 */
#include "controls/GXCellTip.h"
#include "core/GXDIB.h"
#include "core/GXGridCore.h"
#include "core/GXResourceString.h"
#include "fw/dc.h"
#include "fw/edit.h"
#include "res/GXResource.h"

#include <algorithm>

namespace {
CGXCellTipBase* NewCellTip(CGXControl* pControl) { return new CGXCellTipStatic(pControl); }

// Reads width and height from the header of a packed DIB. A negative biHeight marks a top-down
// bitmap, so its magnitude is taken. A null handle, or a block too small to hold the header, gives
// 0x0.
CSize DIBSize(HGLOBAL hDIB)
{
    CSize size(0, 0);
    if (hDIB == nullptr || ::GlobalSize(hDIB) < sizeof(BITMAPINFOHEADER))
        return size;
    const BITMAPINFOHEADER* pHeader = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDIB));
    if (pHeader != nullptr) {
        size.cx = pHeader->biWidth;
        size.cy = pHeader->biHeight < 0 ? -pHeader->biHeight : pHeader->biHeight;
        ::GlobalUnlock(hDIB);
    }
    return size;
}

// The primary screen's size, with its origin at 0,0.
CRect ScreenRect()
{
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}
} // namespace

// Sets the global factory pointer; from then on, calls through it create a CGXCellTipStatic for
// the control.
void GXImplementCellTips() { GXCreateCellTipOf = &NewCellTip; }

// --- Tip windows ---

CGXCellTipWnd::CGXCellTipWnd(int nKind) : m_nKind(nKind)
{
    // Background brush shared by both tip kinds, in the system's tooltip background colour.
    m_brBackground.CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
}

BOOL CGXCellTipWnd::CreateTip(CWnd* pOwner)
{
    // CS_SAVEBITS lets the system restore what the pop-up covered when it hides, and the
    // tool-window style keeps it off the taskbar. The window starts at 1x1 and is sized by
    // InitTipWnd.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(CS_SAVEBITS), nullptr,
                    WS_POPUP, 0, 0, 1, 1, pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr,
                    nullptr);
}

BEGIN_MESSAGE_MAP(CGXTextCellTipWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CGXTextCellTipWnd::CGXTextCellTipWnd() : CGXCellTipWnd(kindText), m_rectText(0, 0, 0, 0) { }

void CGXTextCellTipWnd::SetTipFont(const LOGFONT& lf)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
}

// OnPaint fills the whole client area, so the erase step is skipped to avoid flicker.
BOOL CGXTextCellTipWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CGXTextCellTipWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillRect(&rect, &m_brBackground);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF crOld = dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    // Without a font set by SetTipFont, the DC's default font is used.
    CFont* pOldFont = m_font.GetSafeHandle() != nullptr ? dc.SelectObject(&m_font) : nullptr;
    CRect rectText = m_rectText;
    // DT_NOPREFIX shows '&' literally, and DT_NOCLIP lets text run past m_rectText up to the
    // window edge.
    dc.DrawText(m_strText, &rectText, DT_NOPREFIX | DT_NOCLIP);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
    dc.SetTextColor(crOld);
    dc.SetBkMode(nOldMode);
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    // The one-pixel black frame is drawn last, over the edge of the background.
    dc.FrameRect(&rect, &black);
}

BEGIN_MESSAGE_MAP(CGXStaticBitmapCellTipWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CGXStaticBitmapCellTipWnd::CGXStaticBitmapCellTipWnd()
    : CGXCellTipWnd(kindBitmap), m_hDIB(nullptr), m_rectPicture(0, 0, 0, 0)
{ }

BOOL CGXStaticBitmapCellTipWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CGXStaticBitmapCellTipWnd::OnPaint()
{
    CPaintDC dc(this);
    // Without a bitmap nothing is painted, not even the background.
    if (m_hDIB == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    dc.FillRect(&rect, &m_brBackground);
    GXDrawDIB(&dc, m_hDIB, m_rectPicture, 1, 0);
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    dc.FrameRect(&rect, &black);
}

// --- The tip logic of a control ---

CString CGXCellTipStatic::TipText(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    CString strText;
    if (m_pControl != nullptr)
        m_pControl->FormatDisplayText(strText, nRow, nCol, nullptr, style);
    return strText;
}

int CGXCellTipStatic::GetTipKind(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    if (m_pControl == nullptr)
        return CGXCellTipWnd::kindText;
    CWnd* pWnd = m_pControl->GetWnd();
    // Controls whose window is an edit get text tips. Other controls get a bitmap tip when their
    // display text starts with "#BMP".
    const BOOL bEditWnd = pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CEdit));
    if (!bEditWnd && TipText(nRow, nCol, style).Left(4) == "#BMP")
        return CGXCellTipWnd::kindBitmap;
    return CGXCellTipWnd::kindText;
}

DWORD CGXCellTipStatic::NeedsCellTip(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    if (m_pControl == nullptr)
        return 0;
    // Bitmap tips are judged by the bitmap's size. Wrapping text returns 0 and so gets no tip.
    if (GetTipKind(nRow, nCol, style) == CGXCellTipWnd::kindBitmap)
        return BitmapClip(nRow, nCol, style);
    return style.GetWrapText() ? 0 : TextClip(nRow, nCol, style);
}

void CGXCellTipStatic::CellRects(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, CRect& rectCell,
                                 CRect& rectInner)
{
    CGXGridCore* pGrid = m_pControl->Grid();
    const CRect rectWindow = pGrid->GetCellWindowRect(nRow, nCol);
    rectCell = pGrid->SubtractBorders(rectWindow, style, FALSE, nRow, nCol);
    // At the right and the bottom a border comes off one pixel short of its width: the tip
    // reaches over the cell's last pixel there.
    if (rectCell.right < rectWindow.right)
        ++rectCell.right;
    if (rectCell.bottom < rectWindow.bottom)
        ++rectCell.bottom;
    // The inner rectangle is the control's content area within the window rectangle. Both
    // rectangles are converted to screen coordinates so that ClipFlags can compare them with the
    // client and screen bounds.
    rectInner = m_pControl->GetCellRect(nRow, nCol, &rectWindow, &style);
    if (CWnd* pWnd = pGrid->GetGridWnd()) {
        pWnd->ClientToScreen(&rectCell);
        pWnd->ClientToScreen(&rectInner);
    }
}

// Example: content 120x16 in a room of 100x18 sets gxTipWider only. If its right edge also passes
// the grid client's right edge, gxTipOutsideClientHorz is added. Every rectangle must be in screen
// coordinates.
DWORD CGXCellTipStatic::ClipFlags(const CRect& rectContent, const CRect& rectRoom)
{
    DWORD dwFlags = 0;
    if (rectContent.Width() > rectRoom.Width())
        dwFlags |= gxTipWider;
    if (rectContent.Height() > rectRoom.Height())
        dwFlags |= gxTipTaller;
    if (CWnd* pWnd = m_pControl->Grid()->GetGridWnd()) {
        CRect rectClient;
        pWnd->GetClientRect(&rectClient);
        pWnd->ClientToScreen(&rectClient);
        if (rectContent.left < rectClient.left || rectContent.right > rectClient.right)
            dwFlags |= gxTipOutsideClientHorz;
        if (rectContent.top < rectClient.top || rectContent.bottom > rectClient.bottom)
            dwFlags |= gxTipOutsideClientVert;
    }
    const CRect rectScreen = ScreenRect();
    if (rectContent.left < rectScreen.left || rectContent.right > rectScreen.right)
        dwFlags |= gxTipOutsideScreenHorz;
    if (rectContent.top < rectScreen.top || rectContent.bottom > rectScreen.bottom)
        dwFlags |= gxTipOutsideScreenVert;
    return dwFlags;
}

CPoint CGXCellTipStatic::TextOrigin(CDC* pDC, const CString& strText, const CRect& rectInner,
                                    const CGXStyle& style)
{
    const UINT nHorz = style.GetHorizontalAlignment();
    const UINT nVert = style.GetVerticalAlignment();
    CPoint origin = rectInner.TopLeft();
    // The full extent is kept for vertical placement; horizontal placement may use a shortened
    // width.
    const CSize sizeFull = pDC->GetTextExtent(strText);
    if ((nHorz & (DT_CENTER | DT_RIGHT)) != 0) {
        // Shortened from its end while wider than the room, as the cell shows it.
        const BOOL bDots = style.HasUserAttribute(GX_IDS_UA_ELLIPSISTYPE) &&
            style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE).GetValue() == "1";
        CString strShort = strText;
        int nDots = 3;
        int cx = sizeFull.cx;
        // Example: 150 px of right-aligned text in a 100 px room is cut one character at a time
        // until it measures at most 100, say 98, giving origin.x = right - 98. With the ellipsis
        // attribute "1" the dots are measured too, dropping from three to two once a single
        // character is left.
        while (cx > rectInner.Width() && strShort.GetLength() >= 2) {
            strShort = strShort.Left(strShort.GetLength() - 1);
            if (bDots && strShort.GetLength() == 1 && nDots > 0)
                --nDots;
            const CString strMeasured = bDots ? strShort + CString('.', nDots) : strShort;
            cx = pDC->GetTextExtent(strMeasured).cx;
        }
        // The origin never lies left of the room; overflow runs to the right.
        if (nHorz & DT_RIGHT)
            origin.x = std::max(rectInner.left, rectInner.right - cx);
        else
            origin.x = rectInner.left + std::max(0, (rectInner.Width() - cx) / 2);
    }
    // Vertical alignment uses the unshortened height. The text stays at the top unless bottom or
    // centre alignment is set.
    if (nVert & DT_BOTTOM)
        origin.y = std::max(rectInner.top, rectInner.bottom - sizeFull.cy);
    else if (nVert & DT_VCENTER)
        origin.y = rectInner.top + std::max(0, (int)(rectInner.Height() - sizeFull.cy) / 2);
    return origin;
}

DWORD CGXCellTipStatic::TextClip(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    // Rotated text gets no tip.
    if (style.GetFont().GetIncludeOrientation() && style.GetFont().GetOrientation() != 0)
        return 0;
    CGXGridCore* pGrid = m_pControl->Grid();
    CWnd* pWnd = pGrid->GetGridWnd();
    // Measuring needs a live window for the client DC.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return 0;
    const CString strText = TipText(nRow, nCol, style);
    if (strText.IsEmpty())
        return 0;
    CRect rectCell, rectInner;
    CellRects(nRow, nCol, style, rectCell, rectInner);
    CClientDC dc(pWnd);
    // Measured with the grid's font for the style, so the widths match the drawn cell.
    CFont* pOld = dc.SelectObject(pGrid->FindOrMakeFont(style.GetFont()));
    const CSize size = dc.GetTextExtent(strText);
    const CPoint origin = TextOrigin(&dc, strText, rectInner, style);
    dc.SelectObject(pOld);
    // The content rectangle starts at the aligned origin and has the full, unshortened text
    // extent.
    return ClipFlags(CRect(origin, size), rectInner);
}

DWORD CGXCellTipStatic::BitmapClip(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    // The display text is the name the DIB pool is searched by. If no bitmap is found, no tip is
    // needed.
    HGLOBAL hDIB = GXGetDIBPool()->LookupDIB(TipText(nRow, nCol, style));
    if (hDIB == nullptr)
        return 0;
    const CSize size = DIBSize(hDIB);
    CRect rectCell, rectInner;
    CellRects(nRow, nCol, style, rectCell, rectInner);
    // Unlike text, a bitmap is aligned in the outer cell rectangle. When larger than the cell it
    // may start left of or above it, and ClipFlags then reports that.
    CPoint origin = rectCell.TopLeft();
    const UINT nHorz = style.GetHorizontalAlignment(), nVert = style.GetVerticalAlignment();
    if (nHorz & DT_RIGHT)
        origin.x = rectCell.right - size.cx;
    else if (nHorz & DT_CENTER)
        origin.x = rectCell.left + (rectCell.Width() - size.cx) / 2;
    if (nVert & DT_BOTTOM)
        origin.y = rectCell.bottom - size.cy;
    else if (nVert & DT_VCENTER)
        origin.y = rectCell.top + (rectCell.Height() - size.cy) / 2;
    return ClipFlags(CRect(origin, size), rectCell);
}

void CGXCellTipStatic::InitTipWnd(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, CWnd* pTipWnd)
{
    // Returns early when the window is not a created tip window or no control is bound.
    CGXCellTipWnd* pTip = dynamic_cast<CGXCellTipWnd*>(pTipWnd);
    if (pTip == nullptr || m_pControl == nullptr || pTip->GetSafeHwnd() == nullptr)
        return;
    CGXGridCore* pGrid = m_pControl->Grid();
    CRect rectCell, rectInner;
    CellRects(nRow, nCol, style, rectCell, rectInner);
    const CRect rectScreen = ScreenRect();
    // These flags decide below whether the text tip stretches to the cell's edges or only fits the
    // text.
    const DWORD dwFlags = NeedsCellTip(nRow, nCol, style);
    const CString strText = TipText(nRow, nCol, style);

    if (pTip->m_nKind == CGXCellTipWnd::kindBitmap) {
        CGXStaticBitmapCellTipWnd* pBitmapTip = static_cast<CGXStaticBitmapCellTipWnd*>(pTip);
        pBitmapTip->m_hDIB = GXGetDIBPool()->LookupDIB(strText);
        const CSize size = DIBSize(pBitmapTip->m_hDIB);
        // The window is at least the bitmap plus one pixel, and at least as wide as the span from
        // the inner left to the cell's right edge. Example: a 40x20 bitmap with 30 px from the
        // inner left to the cell's right gives cx = max(41, 31) = 41.
        const int cx = std::max((int)size.cx + 1, (int)(rectCell.right - rectInner.left + 1));
        const int cy = std::max((int)size.cy + 1, (int)(rectCell.bottom - rectInner.top - 1));
        CPoint pos = rectCell.TopLeft();
        const UINT nVert = style.GetVerticalAlignment(), nHorz = style.GetHorizontalAlignment();
        // Only a bottom-aligned bitmap at least as tall as the cell moves up, so that the window's
        // bottom meets the cell's bottom.
        if ((nVert & DT_BOTTOM) && size.cy >= rectCell.Height())
            pos.y = rectCell.bottom - cy;
        const int cxFull = ::GetSystemMetrics(SM_CXFULLSCREEN);
        const int cyFull = ::GetSystemMetrics(SM_CYFULLSCREEN);
        // Clamped so that the window fits within the full-screen client area measured from 0,0.
        pos.x = std::max(0, std::min((int)pos.x, cxFull - cx));
        pos.y = std::max(0, std::min((int)pos.y, cyFull - cy));
        // SWP_HIDEWINDOW keeps the tip hidden; this call only places and sizes it.
        pTip->SetWindowPos(&CWnd::wndTopMost, pos.x, pos.y, cx, cy,
                           SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
        CRect rectPicture(0, 0, size.cx, size.cy);
        // The picture is aligned within the window less its last pixel column and row, and only
        // when it is smaller than that.
        if (size.cx < cx - 1) {
            if (nHorz & DT_RIGHT)
                rectPicture.OffsetRect(cx - 1 - size.cx, 0);
            else if (nHorz & DT_CENTER)
                rectPicture.OffsetRect((cx - 1 - size.cx) / 2, 0);
        }
        if (size.cy < cy - 1) {
            if (nVert & DT_BOTTOM)
                rectPicture.OffsetRect(0, cy - 1 - size.cy);
            else if (nVert & DT_VCENTER)
                rectPicture.OffsetRect(0, (cy - 1 - size.cy) / 2);
        }
        pBitmapTip->m_rectPicture = rectPicture;
        return;
    }

    CGXTextCellTipWnd* pTextTip = static_cast<CGXTextCellTipWnd*>(pTip);
    // m_strText is what OnPaint draws; the window text is set as well.
    pTextTip->m_strText = strText;
    pTextTip->SetWindowText(strText);
    const LOGFONT lf = style.GetFont().GetLogFontRef();
    pTextTip->SetTipFont(lf);
    CSize size(0, 0);
    CPoint origin = rectInner.TopLeft();
    if (CWnd* pWnd = pGrid->GetGridWnd()) {
        CClientDC dc(pWnd);
        CFont* pOld = dc.SelectObject(pGrid->FindOrMakeFont(style.GetFont()));
        size = dc.GetTextExtent(strText);
        origin = TextOrigin(&dc, strText, rectInner, style);
        dc.SelectObject(pOld);
    }
    // A margin of six pixels in width and two in height around the text.
    size += CSize(6, 2);
    const UINT nHorz = style.GetHorizontalAlignment(), nVert = style.GetVerticalAlignment();
    // The width reaches from the inner left to the end of the text. Text outside the screen gets a
    // tip of just its own size. Otherwise the tip stretches to the cell's right edge, capped at
    // the screen's right, except for non-centred text that already passes the client area.
    int cx = origin.x + size.cx - rectInner.left;
    if (dwFlags & gxTipOutsideScreenHorz)
        cx = size.cx;
    else if (!((dwFlags & gxTipOutsideClientHorz) && !(nHorz & DT_CENTER)))
        cx = std::max(cx,
                      (int)std::min(rectScreen.right - rectInner.left + 1,
                                    rectCell.right - rectInner.left + 1));
    int cy = origin.y + size.cy - rectInner.top;
    if (dwFlags & gxTipOutsideScreenVert)
        cy = size.cy;
    else if (!((dwFlags & gxTipOutsideClientVert) && !(nVert & DT_VCENTER)))
        cy = std::max(cy,
                      (int)std::min(rectScreen.bottom - rectInner.top + 1,
                                    rectCell.bottom - rectInner.top + 1));
    CPoint pos = rectCell.TopLeft();
    if (pos.x + cx > rectScreen.right)
        pos.x = rectScreen.right - cx; // back on screen, at its edge
    if (pos.y + cy > rectScreen.bottom)
        pos.y = rectScreen.bottom - cy;
    // Applied last, so the left and top edges stay on screen when the tip is larger than the
    // screen.
    pos.x = std::max(pos.x, (LONG)rectScreen.left);
    pos.y = std::max(pos.y, (LONG)rectScreen.top);
    // Raised to the top as it is laid out: shown, it lies over every other window.
    pTip->SetWindowPos(&CWnd::wndTopMost, pos.x, pos.y, cx, cy,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
    // The text position is taken relative to the window, so the tip text lies exactly over the
    // cell text. Text outside the screen horizontally starts 2 px in instead.
    CRect rectText(0, 0, cx, cy);
    rectText.left = (dwFlags & gxTipOutsideScreenHorz) ? 2 : origin.x - pos.x;
    // Bottom-aligned text is raised by one pixel.
    rectText.top = origin.y - pos.y - ((nVert & DT_BOTTOM) ? 1 : 0);
    pTextTip->m_rectText = rectText;
}

void GXMeasureTabbedBitmaps(LPCTSTR pszLine, CSize& size, BOOL bFirstOnly, int nColumn, int nCount)
{
    if (pszLine == nullptr)
        return;
    // Example: with nColumn 1 and nCount 2 on "a\tb\tc", fields b and c are looked up. An nCount
    // of 0 or less measures nothing. size is only ever raised, so its starting value comes from
    // the caller.
    const int nFirst = bFirstOnly ? 0 : std::max(0, nColumn);
    const int nLast = bFirstOnly ? 0 : (nCount <= 0 ? -1 : nFirst + nCount - 1);
    if (nLast < nFirst)
        return;
    const char* p = pszLine;
    for (int nField = 0; nField <= nLast; ++nField) {
        const char* pEnd = p;
        while (*pEnd != 0 && *pEnd != '\t')
            ++pEnd;
        if (nField >= nFirst) {
            const CString strField(p, (int)(pEnd - p));
            // An unknown name measures 0x0 and leaves size unchanged.
            const CSize sizeBitmap = DIBSize(GXGetDIBPool()->LookupDIB(strField));
            size.cx = std::max(size.cx, sizeBitmap.cx);
            size.cy = std::max(size.cy, sizeBitmap.cy);
        }
        // A line with fewer fields than asked for ends the scan early.
        if (*pEnd == 0)
            break;
        p = pEnd + 1;
    }
}
