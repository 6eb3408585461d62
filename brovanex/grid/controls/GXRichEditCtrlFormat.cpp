// The rich-text cell: formats exchanged with cell styles, drawing the current cell's window
// and other cells' rich text, measuring, and styles applied as formatting of the rich text.
#include "controls/GXRichEditCtrl.h"
#include "controls/GXFocusChangeLock.h"
#include "controls/GXRichTextValue.h"
#include "controls/GXStatic.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXPaintPass.h"
#include "core/GXProperties.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"
#include <algorithm>
#include <cstring>
#include <optional>

namespace {
// Stays TRUE while any CGXInternalChange object is alive. Each object saves the previous value and
// restores it when it is destroyed, so nested objects leave the flag TRUE until the outermost one
// ends.
BOOL s_bInternalChange = FALSE; // user-interface thread only

// Properties of the grid: draw in black on white.
BOOL BlackAndWhite(CGXGridCore* pGrid)
{
    // FALSE when no paint pass is under way; otherwise it takes the pass's black-and-white
    // setting.
    const GXPaintPass* pPass = pGrid->GetPaintPass();
    return pPass != nullptr && pPass->bBlackWhite;
}

// Half the frame width, but at least 2 pixels. For example, SM_CXFRAME 8 gives 4, and SM_CXFRAME 3
// gives 2.
int Indent() { return std::max(2, ::GetSystemMetrics(SM_CXFRAME) / 2); }

// Pixels to twips along one axis of a DC.
LONG Twips(int nPixels, int nPixelsPerInch)
{
    // At 96 pixels per inch, 100 pixels give MulDiv(100, 1440, 96) = 1500 twips. A DPI of 0 is
    // treated as 1, so the division cannot be by zero.
    return MulDiv(nPixels, 1440, std::max(1, nPixelsPerInch));
}
} // namespace

// The old value is captured before the flag is set, so the destructor returns an outer scope's
// TRUE rather than FALSE.
CGXInternalChange::CGXInternalChange() : m_bOld(s_bInternalChange) { s_bInternalChange = TRUE; }
CGXInternalChange::~CGXInternalChange() { s_bInternalChange = m_bOld; }
BOOL CGXInternalChange::IsOn() { return s_bInternalChange; }

// Both structures are zeroed first, so only the attributes the style includes get a mask bit. An
// effect bit is set only when its value is on, while the mask bit alone records that it is off.
void CGXRichEditCtrl::StyleToFormats(PARAFORMAT& pf, CHARFORMATA& cf, const CGXStyle& style)
{
    memset(&pf, 0, sizeof pf);
    pf.cbSize = sizeof pf;
    memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    if (style.GetIncludeHorizontalAlignment()) {
        pf.dwMask = PFM_ALIGNMENT;
        const UINT nAlign = style.GetHorizontalAlignment();
        // Any horizontal alignment other than right or centre, such as justified, becomes left.
        pf.wAlignment = nAlign == DT_RIGHT ? PFA_RIGHT
            : nAlign == DT_CENTER          ? PFA_CENTER
                                           : PFA_LEFT;
    }
    if (style.GetInclude(gxFont)) {
        const CGXFont& font = style.GetFont();
        if (font.GetIncludeWeight()) {
            cf.dwMask |= CFM_BOLD;
            cf.dwEffects |= font.GetWeight() >= FW_BOLD ? CFE_BOLD : 0;
        }
        if (font.GetIncludeItalic()) {
            cf.dwMask |= CFM_ITALIC;
            cf.dwEffects |= font.GetItalic() ? CFE_ITALIC : 0;
        }
        if (font.GetIncludeUnderline()) {
            cf.dwMask |= CFM_UNDERLINE;
            cf.dwEffects |= font.GetUnderline() ? CFE_UNDERLINE : 0;
        }
        if (font.GetIncludeStrikeOut()) {
            cf.dwMask |= CFM_STRIKEOUT;
            cf.dwEffects |= font.GetStrikeOut() ? CFE_STRIKEOUT : 0;
        }
        if (font.GetIncludeFaceName()) {
            cf.dwMask |= CFM_FACE;
            const CString strFace = font.GetFaceName();
            // The structure was zeroed and at most LF_FACESIZE-1 characters are copied, so the
            // last byte stays zero and a longer face name is cut off.
            strncpy(cf.szFaceName, strFace, LF_FACESIZE - 1);
        }
        if (font.GetIncludeSize()) {
            cf.dwMask |= CFM_SIZE;
            // 10.5 points give 210 twips. Fractions of a twip are cut off, so 10.33 gives 206.
            cf.yHeight = (LONG)(font.GetSize() * 20); // points as twips
        }
    }
    if (style.GetInclude(gxTextColor)) {
        cf.dwMask |= CFM_COLOR;
        cf.crTextColor = GXResolveColor(style.GetTextColor());
    }
}

// Only entries whose mask bit is set change the style; every other attribute of the style is left
// as it was. The font is set only if at least one font entry was present.
void CGXRichEditCtrl::FormatsToStyle(const PARAFORMAT& pf, const CHARFORMATA& cf, CGXStyle& style)
{
    if (pf.dwMask & PFM_ALIGNMENT)
        style.SetHorizontalAlignment(pf.wAlignment == PFA_RIGHT        ? DT_RIGHT
                                         : pf.wAlignment == PFA_CENTER ? DT_CENTER
                                                                       : DT_LEFT);
    CGXFont font;
    BOOL bFont = FALSE;
    if (cf.dwMask & CFM_BOLD) {
        font.SetWeight((cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL);
        bFont = TRUE;
    }
    if (cf.dwMask & CFM_ITALIC) {
        font.SetItalic((cf.dwEffects & CFE_ITALIC) != 0);
        bFont = TRUE;
    }
    if (cf.dwMask & CFM_UNDERLINE) {
        font.SetUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
        bFont = TRUE;
    }
    if (cf.dwMask & CFM_STRIKEOUT) {
        font.SetStrikeOut((cf.dwEffects & CFE_STRIKEOUT) != 0);
        bFont = TRUE;
    }
    if ((cf.dwMask & CFM_FACE) && cf.szFaceName[0] != 0) {
        font.SetFaceName(cf.szFaceName);
        bFont = TRUE;
    }
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) {
        // 210 twips give 10.5 points. A zero or negative height leaves the size out.
        font.SetSize(cf.yHeight / 20.0);
        bFont = TRUE;
    }
    if (bFont)
        style.SetFont(font);
    // Automatic colour leaves the text colour alone. The mask keeps the three RGB bytes and drops
    // the top byte.
    if ((cf.dwMask & CFM_COLOR) && !(cf.dwEffects & CFE_AUTOCOLOR))
        style.SetTextColor(cf.crTextColor & 0xFFFFFF);
}

CRect CGXRichEditCtrl::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPCRECT pRectItem,
                                   const CGXStyle* pStyle)
{
    CRect rect = CGXControl::GetCellRect(nRow, nCol, pRectItem, pStyle);
    // The text area is narrowed by the indent on both sides; AddBorders gives the space back when
    // sizes are measured.
    rect.left += Indent();
    rect.right -= Indent();
    return rect;
}

CSize CGXRichEditCtrl::AddBorders(CSize size, const CGXStyle& style)
{
    // With an indent of 2, nExtra is 3, so width grows by 6 and height by 3 before the base class
    // adds its borders.
    const int nExtra = Indent() * 3 / 2;
    size.cx += 2 * nExtra;
    size.cy += nExtra;
    return CGXControl::AddBorders(size, style);
}

void CGXRichEditCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle)
{
    // The live window is used only for the current cell when it is active, not printing, and has a
    // window. Every other case draws the stored rich text.
    if (IsInitRowCol(nRow, nCol) && Grid()->IsCurrentCell(nRow, nCol) && !Grid()->IsPrinting() &&
        GetSafeHwnd() != nullptr && IsActive()) {
        DrawActive(pDC, rect, style);
    } else {
        // A visible window left over for this cell is hidden, so it does not cover the drawing
        // below it.
        if (IsInitRowCol(nRow, nCol) && GetSafeHwnd() != nullptr && IsWindowVisible() &&
            !Grid()->IsPrinting())
            Hide();
        DrawInactive(pDC, rect, nRow, nCol, style);
    }
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

void CGXRichEditCtrl::DrawActive(CDC* pDC, const CRect& rect, const CGXStyle& style)
{
    // The flag stays set while the window's colours, options and position are reconfigured.
    CGXInternalChange change;
    DrawBackground(pDC, rect, style, TRUE);
    const CRect rcText = GetCellRect(GetRow(), GetCol(), &rect, &style);
    // Black-and-white painting forces a white background; otherwise the cell's interior colour is
    // used.
    SetBackgroundColor(FALSE,
                       BlackAndWhite(Grid()) ? RGB(255, 255, 255)
                                             : GXResolveColor(style.GetInterior().GetColor()));
    SetTargetDevice(nullptr, 0); // wrap to the window
    SetEventMask(m_dwEventMask);
    DWORD dwOptions = m_dwOptions;
    // ECO_WANTRETURN is added only when the style both includes allow-enter and turns it on.
    if (style.GetInclude(gxAllowEnter) && style.GetAllowEnter())
        dwOptions |= ECO_WANTRETURN;
    SetOptions(ECOOP_SET, dwOptions);
    m_bAutoSize = style.GetInclude(gxAutoSize) && style.GetAutoSize();
    SetReadOnly(IsReadOnly());
    {
        CGXFocusChangeLock lock(Grid());
        SetWindowPos(nullptr, rcText.left, rcText.top, rcText.Width(), rcText.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The part of a cell that lies under the frozen rows or columns does not show.
        Grid()->ClipCellWindowToScrollArea(this, GetRow(), GetCol());
        CWnd* pGridWnd = Grid()->GetGridWnd();
        // Focus moves into the window only when the grid window has it, so drawing does not take
        // focus from other windows.
        if (pGridWnd != nullptr && CWnd::GetFocus() == pGridWnd)
            SetFocus();
        // Scrolls back to the top, then brings the caret into view.
        SendMessage(EM_SCROLL, SB_PAGEUP);
        SendMessage(EM_SCROLLCARET);
        // When the style has no maximum length, 0 is passed, which leaves the control's default
        // limit.
        LimitText(style.GetInclude(gxMaxLength) ? (long)style.GetMaxLength() : 0);
        // SW_SHOWNA shows the window without activating it.
        ShowWindow(SW_SHOWNA);
    }
    // The window paints itself: painting of the grid leaves its rectangle alone.
    AddExcludedRect(rcText);
    UpdateWindow();
}

void CGXRichEditCtrl::DrawInactive(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol,
                                   const CGXStyle& style)
{
    DrawBackground(pDC, rect, style, TRUE);
    const CRect rcText = GetCellRect(nRow, nCol, &rect, &style);
    // Only the background is drawn when the text area is at most 1 pixel wide or high, or when the
    // cell has no rich text.
    if (rcText.Width() <= 1 || rcText.Height() <= 1 || !style.GetInclude(gxValue) ||
        style.GetValue().IsEmpty())
        return;
    if (!CreateControl(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, m_nID))
        return;
    const BOOL bBlackWhite = BlackAndWhite(Grid());
    // The cell's rich text is loaded into the window that Aux returns for nMeasure. Only that
    // window's text is rendered; nothing is drawn for empty text.
    CRichEditCtrl& wnd = Aux(nMeasure, style.GetValue());
    if (wnd.GetTextLength() == 0)
        return;
    pDC->SetTextColor(bBlackWhite ? RGB(0, 0, 0) : GXResolveColor(style.GetTextColor()));
    pDC->SetBkColor(bBlackWhite ? RGB(255, 255, 255)
                                : GXResolveColor(style.GetInterior().GetColor()));
    // The old background mode is restored at the very end.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    // Twips of the DC; a printing DC without an attribute DC of its own measures like the
    // screen.
    HDC hMeasure = pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->GetSafeHdc();
    // The screen DC lives in the optional until the function returns, so hMeasure stays valid
    // while FormatRange uses it.
    std::optional<CClientDC> dcScreen;
    if (Grid()->IsPrinting() && pDC->m_hAttribDC == nullptr)
        hMeasure = dcScreen.emplace(nullptr).GetSafeHdc();
    const int nPpiX = ::GetDeviceCaps(hMeasure, LOGPIXELSX);
    const int nPpiY = ::GetDeviceCaps(hMeasure, LOGPIXELSY);
    const CRect rcGrid = Grid()->GetGridRect();

    FORMATRANGE fr = {};
    fr.hdc = pDC->GetSafeHdc();
    fr.hdcTarget = hMeasure;
    // The page is the grid rectangle and the text goes into the cell's text area, both in twips.
    // At 96 DPI, a left edge of 50 pixels is 750 twips.
    fr.rcPage = CRect(Twips(rcGrid.left, nPpiX), Twips(rcGrid.top, nPpiY),
                      Twips(rcGrid.right, nPpiX), Twips(rcGrid.bottom, nPpiY));
    fr.rc = CRect(Twips(rcText.left, nPpiX), Twips(rcText.top, nPpiY), Twips(rcText.right, nPpiX),
                  Twips(rcText.bottom, nPpiY));
    fr.chrg.cpMin = 0;
    // A character range of 0 to -1 renders the whole text.
    fr.chrg.cpMax = -1;
    int nOldMapMode = 0;
    CSize sizeWindowExt, sizeViewportExt;
    // When printing, the mapping mode and extents are saved and MM_TEXT is set for rendering; they
    // are put back after RestoreDC.
    if (Grid()->IsPrinting()) {
        nOldMapMode = pDC->GetMapMode();
        sizeWindowExt = pDC->GetWindowExt();
        sizeViewportExt = pDC->GetViewportExt();
        pDC->SetMapMode(MM_TEXT);
    }
    const int nSaved = pDC->SaveDC();
    // The clip keeps text that overflows the cell inside the text area. RestoreDC removes the clip
    // again.
    pDC->IntersectClipRect(&rcText);
    // A call with a null range clears the control's cached formatting data, both before and after
    // rendering.
    wnd.FormatRange(nullptr, FALSE);
    // The result is the index after the last character that fit, so 0 means nothing was rendered.
    const long nRendered = wnd.FormatRange(&fr, TRUE);
    wnd.FormatRange(nullptr, FALSE);
    if (nRendered <= 0) {
        // A rich-edit control that renders nothing into other DCs: the cell shows its plain
        // text in the cell's font instead of staying empty.
        CString strText;
        wnd.GetWindowText(strText);
        CFont* pOldFont = LoadFont(pDC, style, nullptr);
        CRect rcDraw = rcText;
        pDC->DrawText(strText, &rcDraw, GXTextFormatOf(style) | DT_NOPREFIX);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
    }
    pDC->RestoreDC(nSaved);
    if (Grid()->IsPrinting()) {
        pDC->SetMapMode(nOldMapMode);
        pDC->SetWindowExt(sizeWindowExt);
        pDC->SetViewportExt(sizeViewportExt);
    }
    pDC->SetBkMode(nOldMode);
}

CSize CGXRichEditCtrl::MeasureCellSize(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                       const CGXStyle*, BOOL)
{
    // An empty value, or a window that cannot be created, measures as the borders around a 0 by 0
    // size.
    if (!style.GetInclude(gxValue) || style.GetValue().IsEmpty() ||
        !CreateControl(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, m_nID))
        return AddBorders(CSize(0, 0), style);
    CRect rcText = GetCellRect(nRow, nCol, nullptr, &style);
    // The window is shown while it measures, with its rectangle moved 30000 pixels right and down
    // from the cell's.
    rcText.OffsetRect(30000, 30000);
    CRichEditCtrl& wnd = Aux(nSize, style.GetValue());
    CGXInternalChange change;
    wnd.SetTargetDevice(nullptr, 0);
    wnd.SetEventMask(ENM_REQUESTRESIZE);
    // Width and height are at least 1 pixel, even for a collapsed cell.
    wnd.SetWindowPos(nullptr, rcText.left, rcText.top, std::max(1, rcText.Width()),
                     std::max(1, rcText.Height()), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The rectangle is emptied before RequestResize and read after it. Only what is stored during
    // the call counts; if nothing is stored, the result is the borders alone.
    m_rectRequested.SetRectEmpty();
    m_bMeasuring = TRUE;
    wnd.RequestResize();
    m_bMeasuring = FALSE;
    wnd.ShowWindow(SW_HIDE);
    (void)pDC;
    return AddBorders(m_rectRequested.Size(), style);
}

BOOL CGXRichEditCtrl::GetCellFormats(ROWCOL nRow, ROWCOL nCol, CGXStyle& style)
{
    PARAFORMAT pf = {};
    pf.cbSize = sizeof pf;
    CHARFORMATA cf = {};
    cf.cbSize = sizeof cf;
    // The cell being edited reports the formats of the window's current selection. Any other cell
    // reports the formats of all of its stored rich text.
    if (IsInitRowCol(nRow, nCol) && IsActive() && GetSafeHwnd() != nullptr) {
        GetSelectionCharFormat(cf);
        GetParaFormat(pf);
    } else {
        CString strValue;
        const CGXStyle& cell = Grid()->GetCachedCellStyle(nRow, nCol);
        if (!cell.GetInclude(gxValue) || cell.GetValue().IsEmpty() ||
            !CreateControl(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, m_nID))
            return FALSE;
        CRichEditCtrl& wnd = Aux(nFormat, cell.GetValue());
        // Across a whole-text selection, attributes that differ within the text come back with
        // their mask bit cleared, so they are left out of the style.
        wnd.SetSel(0, -1);
        wnd.GetSelectionCharFormat(cf);
        wnd.GetParaFormat(pf);
        m_strAux[nFormat].Empty(); // the window's selection changed: load afresh next time
    }
    // FALSE means nothing could be reported. The style is not touched then.
    if ((pf.dwMask & PFM_ALIGNMENT) == 0 &&
        (cf.dwMask &
         (CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_SIZE |
          CFM_COLOR)) == 0)
        return FALSE;
    FormatsToStyle(pf, cf, style);
    return TRUE;
}

BOOL CGXRichEditCtrl::WriteCellStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle,
                                     GXModifyType mt, UINT nFlags, const CGXStyle* pOldStyle)
{
    // These cases, including a null style and the two listed modify types, are written by the base
    // class unchanged.
    if (pStyle == nullptr || mt == (GXModifyType)2 || mt == (GXModifyType)4)
        return CGXControl::WriteCellStyle(nRow, nCol, pStyle, mt, nFlags, pOldStyle);
    PARAFORMAT pf;
    CHARFORMATA cf;
    StyleToFormats(pf, cf, *pStyle);
    // A style with no alignment, font or text colour has nothing to put into the rich text, so it
    // is written as it is.
    const BOOL bFormats = pStyle->GetIncludeHorizontalAlignment() || pStyle->GetInclude(gxFont) ||
        pStyle->GetInclude(gxTextColor);
    if (!bFormats || !CreateControl(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, m_nID))
        return CGXControl::WriteCellStyle(nRow, nCol, pStyle, mt, nFlags, pOldStyle);

    // The formatting goes into the rich text; the rest of the style is stored as it is.
    CGXStyle* pRest = Grid()->TakeStyleObject();
    *pRest = *pStyle;
    // The three attributes now carried by the rich text are removed, so they are not stored a
    // second time in the style.
    pRest->SetInclude(gxFont | gxTextColor | gxHorzAlign, FALSE);
    BOOL bDone = FALSE;
    const BOOL bActiveHere = IsInitRowCol(nRow, nCol) && IsActive() && GetSafeHwnd() != nullptr &&
        Grid()->IsCurrentCell(nRow, nCol);
    // In the current edited cell, and only when no new value comes with the style, the formats go
    // into the live window. Otherwise they go into the stored rich text.
    if (bActiveHere && !pStyle->GetInclude(gxValue)) {
        // In the cell being edited: on the selection only.
        SetWordCharFormat(cf);
        SetSelectionCharFormat(cf);
        if (pf.dwMask != 0)
            SetParaFormat(pf);
        CRichEditCtrl::SetModify(TRUE);
        m_bNotified = TRUE;
        NotifyModified();
        bDone = TRUE;
    } else {
        CString strRtf;
        // The rich text comes from the new value, then from the old style's value, and otherwise
        // from the cached cell style.
        if (pStyle->GetInclude(gxValue))
            strRtf = pStyle->GetValue();
        else if (pOldStyle != nullptr && pOldStyle->GetInclude(gxValue))
            strRtf = pOldStyle->GetValue();
        else
            strRtf = Grid()->GetCachedCellStyle(nRow, nCol).GetValue();
        CRichEditCtrl& wnd = Aux(nFormat, strRtf);
        wnd.SetSel(0, -1);
        wnd.SetSelectionCharFormat(cf);
        if (pf.dwMask != 0)
            wnd.SetParaFormat(pf);
        pRest->SetValue(SaveRtf(wnd));
        // The window's text and selection changed, so the next Aux call for nFormat loads the text
        // afresh.
        m_strAux[nFormat].Empty();
    }
    // The rest of the style is written only if it still includes anything. The result is TRUE if
    // either the formats or the rest were applied.
    if (pRest->GetInclude() != 0)
        bDone = CGXControl::WriteCellStyle(nRow, nCol, pRest, mt, nFlags, pOldStyle) || bDone;
    // The style object taken from the grid is handed back on this path. There is no early return
    // between taking and returning it.
    Grid()->ReturnStyleObject(pRest);
    return bDone;
}
