// Check boxes: states, the box images (loaded from the bitmap strips with their colours
// mapped to the system colours), drawing, and toggling by mouse and space key.
#include "controls/GXButtonControls.h"
#include "controls/GXStatic.h"
#include "core/GXChoiceList.h"
#include "core/GXDIB.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXPaintDCState.h"
#include "core/GXLibraryState.h"
#include "core/GXStylesMap.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"
#include "fw/resource_chain.h"
#include <algorithm>
#include <cstdlib>
#include <optional>

GX_IMPLEMENT_CONTROL(CGXCheckBox, CGXControl)
GX_IMPLEMENT_CONTROL(CGXCheckBoxEx, CGXCheckBox)

namespace {
// User attribute ids, declared by AddUserAttributes, holding the texts that mean checked and
// unchecked.
const WORD kChecked = 51019, kUnchecked = 51020;

// Looks the bitmap up in the resource chain first, then falls back to the application's own
// module.
HGLOBAL LoadStrip(UINT nId)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nId), RT_BITMAP);
    HGLOBAL hDIB = GXLoadDIBResource(hInst, MAKEINTRESOURCE(nId));
    if (hDIB == nullptr)
        hDIB = GXLoadDIBResource(AfxGetInstanceHandle(), MAKEINTRESOURCE(nId));
    return hDIB;
}

// Half the sizing-frame width, at least 3 px, used as the margin on each side in MeasureCellSize.
int FrameMargin() { return std::max(3, ::GetSystemMetrics(SM_CXFRAME) / 2); }
} // namespace

CGXCheckBox::CGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3dFrame, UINT nBitmapResourceId,
                         UINT nPrintResourceId)
    : CGXControl(pGrid), m_bDraw3dFrame(bDraw3dFrame), m_hImage(nullptr), m_hPrintImage(nullptr),
      m_nImageId(nBitmapResourceId),
      m_nPrintImageId(nPrintResourceId != 0 ? nPrintResourceId : 20026), m_nBoxSize(13),
      m_bPressed(FALSE), m_rectBox(0, 0, 0, 0)
{
    // With no id given, the screen strip depends on whether a 3d frame is drawn and, when it is,
    // on the library's m_b3dLook2 setting.
    if (m_nImageId == 0)
        m_nImageId = !bDraw3dFrame ? 20026 : (pGrid->m_pLibState->m_b3dLook2 ? 20025 : 20024);
}

CGXCheckBox::~CGXCheckBox() { FreeImages(); }

// Both images are global memory blocks owned by this control; they are freed here and before each
// reload.
void CGXCheckBox::FreeImages()
{
    if (m_hImage != nullptr)
        ::GlobalFree(m_hImage);
    if (m_hPrintImage != nullptr)
        ::GlobalFree(m_hPrintImage);
    m_hImage = m_hPrintImage = nullptr;
}

void CGXCheckBox::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    pStylesMap->DeclareUserAttribute(kChecked);
    pStylesMap->DeclareUserAttribute(kUnchecked);
}

// The checked text defaults to "1" and the unchecked text to "0" when the user attribute is empty.
CString CGXCheckBox::CheckedValue(const CGXStyle& style)
{
    CString str = style.GetUserAttributeText(kChecked);
    return str.IsEmpty() ? CString("1") : str;
}

CString CGXCheckBox::UncheckedValue(const CGXStyle& style)
{
    CString str = style.GetUserAttributeText(kUnchecked);
    return str.IsEmpty() ? CString("0") : str;
}

// Maps the strips' key colours to current system colours: black to window text, red to window
// background, green to window frame and light grey to button face. When printing, black stays
// black and red becomes white. Every other colour passes through unchanged.
COLORREF CGXCheckBox::MapImageColor(COLORREF cr, BOOL bPrint)
{
    CGXSysColorCache& colors = GXGetSysColorCache();
    // The high byte is masked off so that COLORREF flag bits cannot defeat the match.
    switch (cr & 0xFFFFFF) {
    case RGB(0, 0, 0):
        return bPrint ? RGB(0, 0, 0) : colors.GetSysColor(COLOR_WINDOWTEXT);
    case RGB(255, 0, 0):
        return bPrint ? RGB(255, 255, 255) : colors.GetSysColor(COLOR_WINDOW);
    case RGB(0, 255, 0):
        return colors.GetSysColor(COLOR_WINDOWFRAME);
    case RGB(192, 192, 192):
        return colors.GetSysColor(COLOR_BTNFACE);
    default:
        return cr;
    }
}

void CGXCheckBox::LoadImages()
{
    FreeImages();
    m_hImage = LoadStrip(m_nImageId);
    m_hPrintImage = LoadStrip(m_nPrintImageId);
    // Both strips have their palettes remapped in place; k == 1 is the print strip, which uses the
    // print mapping.
    for (int k = 0; k < 2; ++k) {
        HGLOBAL h = k == 0 ? m_hImage : m_hPrintImage;
        if (h == nullptr)
            continue;
        BITMAPINFO* pInfo = static_cast<BITMAPINFO*>(::GlobalLock(h));
        const BITMAPINFOHEADER& bih = pInfo->bmiHeader;
        // The palette length is biClrUsed when set, else 2^biBitCount for up to 8 bits, and none
        // above that. So only palette bitmaps are recoloured.
        const int nColors = bih.biClrUsed != 0 ? (int)bih.biClrUsed
                                               : (bih.biBitCount <= 8 ? 1 << bih.biBitCount : 0);
        for (int i = 0; i < nColors; ++i) {
            RGBQUAD& q = pInfo->bmiColors[i];
            const COLORREF cr = MapImageColor(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), k == 1);
            q.rgbRed = GetRValue(cr);
            q.rgbGreen = GetGValue(cr);
            q.rgbBlue = GetBValue(cr);
        }
        ::GlobalUnlock(h);
    }
}

void CGXCheckBox::OnSystemColorsChange()
{
    // The palettes were overwritten in place, so they are reloaded from resources to get the key
    // colours back before mapping to the new system colours.
    LoadImages();
    CGXControl::OnSystemColorsChange();
}

int CGXCheckBox::GetState(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    int nState = 0;
    // Disabled cells draw grey, and so does the current cell while the mouse holds its box
    // pressed.
    if (style.GetInclude(gxEnabled) && !style.GetEnabled())
        nState |= GX_CHECK_GREY;
    if (m_pGrid->IsCurrentCell(nRow, nCol)) {
        nState |= GX_CHECK_CURRENT;
        if (m_bPressed)
            nState |= GX_CHECK_GREY;
    }
    const CString& strValue = style.GetValue();
    // A value equal to neither text counts as unchecked, except in tri-state cells, where neither
    // flag is set and the box shows the undetermined image.
    if (strValue == CheckedValue(style))
        nState |= GX_CHECK_CHECKED;
    else if (!style.GetTriState() || strValue == UncheckedValue(style))
        nState |= GX_CHECK_UNCHECKED;
    return nState;
}

CRect CGXCheckBox::ComputeCheckBoxRect(CDC* pDC, const CRect& rect, LPCTSTR pszLabel, UINT nAlign)
{
    // Example: box 13 and a 60 px label give cx = 60 + 19 = 79, and cy is the smaller of 13 and
    // the text height plus internal leading. Left alignment indents by the free width, but by at
    // most 3 px.
    const int b = m_nBoxSize;
    int cx = b, cy = b;
    if (pszLabel != nullptr && *pszLabel != '\0') {
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        cx = pDC->GetTextExtent(CString(pszLabel)).cx + b * 3 / 2;
        cy = std::min(b, (int)(tm.tmHeight + tm.tmInternalLeading));
    }
    const int f = rect.Width() - cx, v = rect.Height() - cy;
    int x = rect.left, y = rect.top;
    if (nAlign & DT_CENTER)
        x += std::max(0, f / 2);
    else if (nAlign & DT_RIGHT)
        x += std::max(0, f);
    else
        x += std::clamp(f, 0, 3);
    if (nAlign & DT_VCENTER)
        y += std::abs(v) / 2;
    else if (nAlign & DT_BOTTOM)
        y += std::max(0, v);
    else
        y += std::clamp(v, 0, 3);
    CRect box(x, y, x + b, y + b);
    // Clipped to the room, so the result can be smaller than the box, or empty.
    box.IntersectRect(&box, &rect);
    return box;
}

void CGXCheckBox::DrawCheckBox(CDC* pDC, const CRect& rect, int nState, UINT, LPCTSTR)
{
    if (m_hImage == nullptr)
        LoadImages();
    const BOOL bPrinting = m_pGrid->IsPrinting();
    HGLOBAL hImage = bPrinting ? m_hPrintImage : m_hImage;
    if (hImage == nullptr || rect.IsRectEmpty())
        return;
    // The strip holds square images of m_nBoxSize side by side. Image 4 is used when neither
    // checked nor unchecked is set. Otherwise the grey flag's value plus one for checked selects
    // the image.
    int nIndex = 4;
    if (nState & (GX_CHECK_CHECKED | GX_CHECK_UNCHECKED))
        nIndex = (nState & GX_CHECK_GREY) + ((nState & GX_CHECK_CHECKED) ? 1 : 0);
    const int b = m_nBoxSize;
    const BITMAPINFO* pInfo = static_cast<const BITMAPINFO*>(::GlobalLock(hImage));
    const BITMAPINFOHEADER& bih = pInfo->bmiHeader;
    const int nColors =
        bih.biClrUsed != 0 ? (int)bih.biClrUsed : (bih.biBitCount <= 8 ? 1 << bih.biBitCount : 0);
    // In the packed DIB the pixel bits follow the header and the palette.
    const BYTE* pBits =
        reinterpret_cast<const BYTE*>(pInfo) + bih.biSize + nColors * sizeof(RGBQUAD);
    ::StretchDIBits(pDC->GetSafeHdc(), rect.left, rect.top, b, b, b * nIndex, 0, b, b, pBits, pInfo,
                    DIB_RGB_COLORS, SRCCOPY);
    ::GlobalUnlock(hImage);
    if (m_bDraw3dFrame && !bPrinting) {
        // The sunken edge lies 2 px outside the box on every side.
        CRect rectEdge(rect.left - 2, rect.top - 2, rect.left + b + 2, rect.top + b + 2);
        pDC->DrawEdge(&rectEdge, EDGE_SUNKEN, BF_RECT);
    }
}

// A three-dimensional box's sunken edge may reach past a narrow cell.
BOOL CGXCheckBox::DrawsInsideCell() { return IsOfClass<CGXCheckBox>() && !Draws3dFrame(); }

// Both this shortcut and the others are given only to exactly this class, not to derived ones.
// This one also needs GetCount() to be 0.
BOOL CGXCheckBox::KeepsDCObjects() { return IsOfClass<CGXCheckBox>() && GetCount() == 0; }

BOOL CGXCheckBox::StyleTextIsValue() { return IsOfClass<CGXCheckBox>(); }

void CGXCheckBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                       const CGXStyle* pStandardStyle)
{
    // The font, colours and background mode set here are put back before the child buttons.
    // The library's own box, drawn without a label or with the library's text drawing, selects
    // no pen or brush and leaves the clip region: only its font and attributes are noted.
    const CString& strLabel = style.GetChoiceList();
    std::optional<CGXPaintDCState> state;
    if (KeepsDCObjects() && (strLabel.IsEmpty() || GXIsLibraryTextDrawing()))
        state.emplace(pDC, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
    else
        state.emplace(pDC);
    const int nState = GetState(nRow, nCol, style);
    const UINT nAlign = style.GetHorizontalAlignment() | style.GetVerticalAlignment();
    LoadFont(pDC, style, pStandardStyle);
    DrawBackground(pDC, rect, style, FALSE);
    pDC->SetBkColor(GXResolveColor(style.GetInterior().GetColorNA()));
    pDC->SetTextColor(m_pGrid->ResolveTextColor(style));
    const CRect inner = CGXControl::GetCellRect(nRow, nCol, &rect, &style);
    const CRect box = ComputeCheckBoxRect(pDC, inner, strLabel, nAlign);
    DrawCheckBox(pDC, box, nState, nAlign, strLabel);
    // The label starts one and a half boxes right of the box's left edge, the same amount
    // ComputeCheckBoxRect adds to the label width.
    const int xLabel = box.left + m_nBoxSize * 3 / 2;
    if (!strLabel.IsEmpty() && xLabel < inner.right) {
        pDC->SetBkMode(TRANSPARENT);
        const UINT nFormat = GXTextFormatOf(style);
        GXGetDrawingAndFormatting()->DrawText(pDC, strLabel, strLabel.GetLength(), xLabel,
                                              inner.top, inner.right, inner.bottom, nFormat,
                                              &inner);
    }
    // The DC state is put back before the base Draw, so it draws with the DC as it was on entry.
    state->Restore();
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

CSize CGXCheckBox::MeasureCellSize(CDC* pDC, ROWCOL, ROWCOL, const CGXStyle& style,
                                   const CGXStyle* pStandardStyle, BOOL)
{
    const int nSaved = pDC->SaveDC();
    LoadFont(pDC, style, pStandardStyle);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int m = FrameMargin();
    CSize size;
    const CString& strLabel = style.GetChoiceList();
    if (strLabel.IsEmpty()) {
        // With no label, the size is one widest character plus a margin on each side, and one text
        // line high.
        size = CSize(tm.tmMaxCharWidth + 2 * m, tm.tmHeight + tm.tmExternalLeading + 1);
    } else {
        CSize text(0, 0);
        CString strRest = strLabel, strLine;
        while (!strRest.IsEmpty()) {
            GXExtractLine(strRest, strLine);
            CSize line = pDC->GetTextExtent(strLine);
            text.cx = std::max(text.cx, line.cx);
            text.cy += line.cy;
            // Without wrapping, only the first line counts.
            if (!style.GetWrapText())
                break;
        }
        // The height is at least one box.
        size = CSize(text.cx + m_nBoxSize * 3 / 2 + 2 * m, std::max((int)text.cy, m_nBoxSize));
    }
    pDC->RestoreDC(nSaved);
    return AddBorders(size, style);
}

CRect CGXCheckBox::BoxRectOfBoundCell()
{
    // An unbound control has no box. The empty rectangle then never contains the mouse point in
    // the handlers below.
    if (!m_bInit)
        return CRect(0, 0, 0, 0);
    const CGXStyle& style = *LoadStyle();
    CClientDC dc(m_pGrid->GetGridWnd());
    CFont* pOld = LoadFont(&dc, style, nullptr);
    CRect box =
        ComputeCheckBoxRect(&dc, CGXControl::GetCellRect(m_nRow, m_nCol), style.GetChoiceList(),
                            style.GetHorizontalAlignment() | style.GetVerticalAlignment());
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    return box;
}

BOOL CGXCheckBox::LButtonDown(UINT nFlags, CPoint point, UINT nHitState)
{
    if (!m_bInit || IsReadOnly())
        return FALSE;
    // The box is recomputed on each press and kept in m_rectBox for the move, release and
    // double-click that follow.
    m_rectBox = BoxRectOfBoundCell();
    if (m_rectBox.PtInRect(point)) {
        m_bPressed = TRUE;
        InvalidateCell(m_nRow, m_nCol);
    }
    CGXControl::LButtonDown(nFlags, point, nHitState);
    return TRUE;
}

BOOL CGXCheckBox::MouseMove(UINT nFlags, CPoint point, UINT nHitState)
{
    // While the button is held, the pressed state follows the pointer in and out of the box, and
    // the cell is redrawn only when that state changes.
    const BOOL bPressed = (nHitState & GX_HITSTATE_INCELL) && m_rectBox.PtInRect(point);
    if (bPressed != m_bPressed) {
        m_bPressed = bPressed;
        if (m_bInit)
            InvalidateCell(m_nRow, m_nCol);
    }
    CGXControl::MouseMove(nFlags, point, nHitState);
    return TRUE;
}

BOOL CGXCheckBox::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    m_bPressed = FALSE;
    // A click handled by an active child button does not toggle the box.
    const BOOL bChild =
        CGXControl::LButtonUp(nFlags, point, nHitState) && GetActiveChild() != nullptr;
    // Toggles only when released inside the box it was pressed in. Otherwise the cell is only
    // redrawn, which drops the grey pressed look.
    if (!bChild && (nHitState & GX_HITSTATE_INCELL) && m_rectBox.PtInRect(point))
        OnChildButtonClicked(nullptr);
    else if (m_bInit)
        InvalidateCell(m_nRow, m_nCol);
    return TRUE;
}

BOOL CGXCheckBox::LButtonDblClk(UINT nFlags, CPoint point)
{
    m_bPressed = FALSE;
    const BOOL bChild = CGXControl::LButtonDblClk(nFlags, point) && GetActiveChild() != nullptr;
    if (!bChild && m_rectBox.PtInRect(point))
        OnChildButtonClicked(nullptr);
    return TRUE;
}

BOOL CGXCheckBox::RouteKeyMessage(UINT nMessage, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CGXControl::RouteKeyMessage(nMessage, nChar, nRepCnt, nFlags))
        return TRUE;
    // Space toggles only when the base class has not taken the key.
    if (nMessage == WM_CHAR && nChar == VK_SPACE && m_bInit) {
        OnChildButtonClicked(nullptr);
        return TRUE;
    }
    return FALSE;
}

void CGXCheckBox::OnCancelMode()
{
    m_bPressed = FALSE;
    if (m_bInit)
        InvalidateCell(m_nRow, m_nCol);
    CGXControl::OnCancelMode();
}

// The cycle is checked, then unchecked, then, in tri-state cells only, empty, and back to checked.
// Any other value becomes checked.
CString CGXCheckBox::NextValue(const CString& strValue, const CGXStyle& style)
{
    if (strValue == CheckedValue(style))
        return UncheckedValue(style);
    if (strValue == UncheckedValue(style))
        return style.GetTriState() ? CString() : CheckedValue(style);
    return CheckedValue(style);
}

void CGXCheckBox::WriteToggledValue(const CString& strValue)
{
    // OnStartEditing can refuse the change, and then nothing is written.
    if (!OnStartEditing())
        return;
    m_pGrid->SetCellValue(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), strValue, GX_UPDATENOW);
}

void CGXCheckBox::OnChildButtonClicked(CGXChild* pChild)
{
    if (m_bInit && !IsReadOnly()) {
        // The cell holds the value unless an active control edits its own copy.
        if (!IsActive())
            FreeStyle(FALSE);
        // Loaded after FreeStyle so that the toggle starts from the value now in the cell.
        CGXStyle* pStyle = LoadStyle();
        const CString strValue = pStyle->GetValue();
        const CString strNext = NextValue(strValue, *pStyle);
        WriteToggledValue(strNext);
    }
    CGXControl::OnChildButtonClicked(pChild);
}

BOOL CGXCheckBox::AcceptsTypedText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style)
{
    // In tri-state cells, typed text matching neither value text (case ignored) becomes empty,
    // which is the undetermined state. Other cells accept any text unchanged.
    if (style.GetTriState() && strText.CompareNoCase(CheckedValue(style)) != 0 &&
        strText.CompareNoCase(UncheckedValue(style)) != 0)
        strText.Empty();
    return TRUE;
}

// --- Check box editing a cached value ---

CGXCheckBoxEx::CGXCheckBoxEx(CGXGridCore* pGrid, BOOL bDraw3dFrame, UINT nBitmapResourceId,
                             UINT nPrintResourceId)
    : CGXCachedValueEditing<CGXCheckBox>(pGrid, bDraw3dFrame, nBitmapResourceId, nPrintResourceId)
{ }

// Writes the cached value instead of storing it in the grid at once.
void CGXCheckBoxEx::WriteToggledValue(const CString& strValue) { WriteCachedValue(strValue); }

BOOL CGXCheckBoxEx::DrawsInsideCell() { return IsOfClass<CGXCheckBoxEx>() && !Draws3dFrame(); }

BOOL CGXCheckBoxEx::KeepsDCObjects() { return IsOfClass<CGXCheckBoxEx>() && GetCount() == 0; }

BOOL CGXCheckBoxEx::StyleTextIsValue() { return IsOfClass<CGXCheckBoxEx>(); }

void CGXCheckBoxEx::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                         const CGXStyle* pStandardStyle)
{
    // While active on this cell, drawing shows the cached value, not yet stored, over the cell's
    // own style.
    if (m_bActive && IsInitRowCol(nRow, nCol) && m_pStyle != nullptr) {
        CGXStyle shown(style);
        shown.SetValue(m_pStyle->GetValue());
        CGXCheckBox::Draw(pDC, rect, nRow, nCol, shown, pStandardStyle);
        return;
    }
    CGXCheckBox::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}
