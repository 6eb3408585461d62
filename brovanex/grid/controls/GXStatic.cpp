/*
 * Draws and sizes three kinds of cells: plain text (CGXStatic), row and column headers (CGXHeader)
 * and pictures (CGXDaoBitmap). CGXStatic insets the cell by text margins, hands sizing and text
 * floating to the grid's optional implementations, and draws through the shared
 * DrawStaticCellText. CGXHeader paints its own frame, then draws either a pooled DIB, when the
 * text starts with '#', or the text, shifting it by one pixel while pressed. CGXDaoBitmap decodes
 * the picture attribute's bytes into a DIB and keeps recent results in a most-recent-first list,
 * falling back to static text. Each Draw ends by calling CGXControl::Draw, so the base drawing
 * comes last.
 */
#include "controls/GXStatic.h"
#include "controls/GXChild.h"
#include "core/GXDIB.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXOleVarUserAttribute.h"
#include "res/GXResource.h"
#include "core/GXProperties.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"
#include <algorithm>
#include <cstring>

GX_IMPLEMENT_CONTROL(CGXStatic, CGXControl)
GX_IMPLEMENT_CONTROL(CGXHeader, CGXStatic)

CGXStatic::CGXStatic(CGXGridCore* pGrid) : CGXControl(pGrid) { }

// A frame width of 8 gives 4, and a frame width of 3 gives max(2, 1) = 2, so the margin is never
// below 2 pixels.
int CGXStatic::TextMargin() { return std::max(2, ::GetSystemMetrics(SM_CXFRAME) / 2); }

CRect CGXStatic::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPCRECT pRectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXControl::GetCellRect(nRow, nCol, pRectItem, pStyle);
    // Without a style from the caller, the grid's cached style of the cell supplies the alignment
    // used for the right margin.
    const CGXStyle& style = pStyle != nullptr ? *pStyle : m_pGrid->GetCachedCellStyle(nRow, nCol);
    rect.left += TextMargin();
    rect.right -= RightTextMargin(style);
    return rect;
}

int CGXStatic::RightTextMargin(const CGXStyle& style)
{
    const int m = TextMargin();
    // With m = 4, right-aligned text loses 5 pixels on the right and any other alignment loses 2.
    return style.GetHorizontalAlignment() == DT_RIGHT ? m + 1 : m / 2;
}

CSize CGXStatic::AddBorders(CSize size, const CGXStyle& style)
{
    CSize result = m_pGrid->AddBorderSize(size, style);
    // Both sides are counted with the full TextMargin, plus one pixel; a margin of 2 widens the
    // size by 5.
    result.cx += 2 * TextMargin() + 1;
    return result;
}

CSize CGXStatic::MeasureCellSize(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                 const CGXStyle* pStandardStyle, BOOL bHeight)
{
    // If the grid has no size-calculation implementation, the measured size is 0 by 0.
    if (CGXAbstractCalcSizeImp* pImp = m_pGrid->CalcSizeImp())
        return pImp->CalcCellSize(m_pGrid, this, pDC, nRow, nCol, style, pStandardStyle, bHeight);
    return CSize(0, 0);
}

BOOL CGXStatic::AllowsTextFloat(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, BOOL bFloatOrFlood)
{
    CGXAbstractGridFloatCellsImp* pImp = m_pGrid->FloatCellsImp();
    // If the grid has no float-cells implementation, no static cell ever floats.
    return pImp != nullptr && pImp->CanFloatCell(m_pGrid, this, nRow, nCol, style, bFloatOrFlood);
}

void CGXStatic::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                     const CGXStyle* pStandardStyle)
{
    // The text comes first, so whatever the base Draw paints afterwards lands on top of it.
    GXGetDrawingAndFormatting()->DrawStaticCellText(this, pDC, rect, nRow, nCol, style,
                                                    pStandardStyle);
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

// The text cell draws inside its cell, and selects back its font; child buttons draw with
// objects of their own.
BOOL CGXStatic::DrawsInsideCell() { return IsOfClass<CGXStatic>(); }

BOOL CGXStatic::StyleTextIsValue() { return IsOfClass<CGXStatic>(); }

BOOL CGXStatic::KeepsDCObjects() { return IsOfClass<CGXStatic>() && GetCount() == 0; }

// --- Header ---

CGXHeader::CGXHeader(CGXGridCore* pGrid) : CGXStatic(pGrid) { }

// The header repeats the three checks of CGXStatic with its own class as the argument of
// IsOfClass.
BOOL CGXHeader::DrawsInsideCell() { return IsOfClass<CGXHeader>(); }

BOOL CGXHeader::StyleTextIsValue() { return IsOfClass<CGXHeader>(); }

BOOL CGXHeader::KeepsDCObjects() { return IsOfClass<CGXHeader>() && GetCount() == 0; }

void CGXHeader::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                     const CGXStyle* pStandardStyle)
{
    // A cell one pixel wide or tall, or smaller, draws nothing, not even the base drawing.
    if (rect.Width() <= 1 || rect.Height() <= 1)
        return;
    const GXPaintPass* pPass = m_pGrid->GetPaintPass();
    // With no paint pass, colours are used; in a black-and-white pass the DC's text colour is left
    // unchanged.
    const BOOL bBlackWhite = pPass != nullptr && pPass->bBlackWhite;
    const BOOL bPrinting = m_pGrid->IsPrinting();
    // The font selected here is put back after the text, just before the base Draw.
    CFont* pOldFont = LoadFont(pDC, style, pStandardStyle);
    if (!bBlackWhite)
        pDC->SetTextColor(m_pGrid->ResolveTextColor(style));
    // A pressed header moves its text or picture down and right by one pixel in every branch
    // except the raised-frame one.
    const BOOL bPressed = OnMarkEditHeaderKey(nRow, nCol, style);

    DrawBackground(pDC, rect, style, FALSE);
    CRect rectInner = m_pGrid->SubtractBorders(rect, style, TRUE, nRow, nCol);
    CGXProperties* pProp = m_pGrid->GetProperties();
    const BOOL b3dHeaders = pProp != nullptr && pProp->m_abDisplay[2];
    CRect rectText = rectInner;
    // There are four cases. If the style has its own 3D frame, or the flag read into b3dHeaders is
    // off, only the offset applies. When printing, black separator lines may be drawn. A pressed
    // header on screen gets dark bottom and right edges. Otherwise a raised frame is drawn.
    if ((style.GetInclude(gxDraw3dFrame) && style.GetDraw3dFrame() != 0) || !b3dHeaders) {
        if (bPressed)
            rectText.OffsetRect(1, 1);
    } else if (bPrinting) {
        const BOOL bHeaderCell =
            nRow <= m_pGrid->GetHeaderRowCount() || nCol <= m_pGrid->GetHeaderColCount();
        const BOOL bHorz = pProp->m_abPrint[1], bVert = pProp->m_abPrint[0];
        // The black line is added only where the style's own border is PS_NULL and so would draw
        // nothing, leaving the printed headers still separated.
        if (bHeaderCell && bHorz && style.GetBorders(gxBorderBottom).GetStyle() == PS_NULL)
            GXFillSolidRectXYWH(pDC, rect.left, rect.bottom - 1, rect.Width(), 1, RGB(0, 0, 0));
        if (bHeaderCell && bVert && style.GetBorders(gxBorderRight).GetStyle() == PS_NULL)
            GXFillSolidRectXYWH(pDC, rect.right - 1, rect.top, 1, rect.Height(), RGB(0, 0, 0));
        if (bPressed)
            rectText.OffsetRect(1, 1);
    } else if (bPressed) {
        // These dark lines sit on the inner rect, inside the borders, along its bottom and right
        // edges.
        GXFillSolidRectXYWH(pDC, rectInner.left, rectInner.bottom - 1, rectInner.Width(), 1,
                            RGB(0, 0, 0));
        GXFillSolidRectXYWH(pDC, rectInner.right - 1, rectInner.top, 1, rectInner.Height(),
                            RGB(0, 0, 0));
        rectText.OffsetRect(1, 1);
    } else {
        // One-pixel frame with the system highlight colour and black, drawn inside the borders.
        GXGetDrawingAndFormatting()->Draw3dFrame(
            pDC, rectInner.left, rectInner.top, rectInner.right, rectInner.bottom, 1,
            GXGetSysColorCache().GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0, 0, 0));
    }

    CString strText;
    // A null value makes FormatDisplayText format the cell's own value.
    FormatDisplayText(strText, nRow, nCol, nullptr, style);
    // Only text starting with '#' is looked up in the DIB pool; if the lookup fails, the text
    // itself, '#' included, is drawn as text.
    HGLOBAL hDIB =
        !strText.IsEmpty() && strText[0] == '#' ? GXGetDIBPool()->LookupDIB(strText) : nullptr;
    if (hDIB != nullptr) {
        // The picture uses rectText, so a pressed header moves it by the same pixel as text.
        GXDrawDIB(pDC, hDIB, rectText, 0,
                  style.GetHorizontalAlignment() | style.GetVerticalAlignment());
    } else if (!strText.IsEmpty()) {
        pDC->SetBkMode(TRANSPARENT);
        // GetCellRect applies the text margins, and the offset copies the press shift: (1,1) when
        // pressed, (0,0) otherwise.
        CRect rectLabel = GetCellRect(nRow, nCol, &rect, &style);
        rectLabel.OffsetRect(rectText.left - rectInner.left, rectText.top - rectInner.top);
        const UINT nFormat = GXTextFormatOf(style);
        const LONG lfOrientation = style.GetFont().GetLogFontRef().lfOrientation;
        // A nonzero font orientation switches to the rotated-text path.
        if (lfOrientation != 0)
            GXGetDrawingAndFormatting()->DrawRotatedText(
                pDC, strText, strText.GetLength(), rectLabel.left, rectLabel.top, rectLabel.right,
                rectLabel.bottom, nFormat, lfOrientation, &rect);
        else
            GXGetDrawingAndFormatting()->DrawText(pDC, strText, strText.GetLength(), rectLabel.left,
                                                  rectLabel.top, rectLabel.right, rectLabel.bottom,
                                                  nFormat, &rect);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    // The font is restored before the base Draw, so the base drawing sees the DC's previous font.
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

void CGXHeader::DrawCurrentCellFrame(CDC* pDC, const CRect& rect)
{
    CRect rectFocus = rect;
    // The focus rectangle sits one pixel inside the cell; a 2 by 2 cell leaves 0 by 0, and nothing
    // is drawn.
    rectFocus.DeflateRect(1, 1);
    if (rectFocus.Width() > 0 && rectFocus.Height() > 0)
        pDC->DrawFocusRect(&rectFocus);
}

// --- Database picture ---

GX_IMPLEMENT_CONTROL(CGXDaoBitmap, CGXStatic)

CGXDaoBitmap::CGXDaoBitmap(CGXGridCore* pGrid) : CGXStatic(pGrid), m_nDecodes(0) { }

// The list owns every cached DIB, so each handle that is not null is freed here.
CGXDaoBitmap::~CGXDaoBitmap()
{
    for (Decoded& d : m_decoded)
        if (d.hDIB != nullptr)
            ::GlobalFree(d.hDIB);
}

HGLOBAL CGXDaoBitmap::LookupPicture(const VARIANT& var)
{
    // Only a one-dimensional array of unsigned bytes is read as a picture; anything else draws as
    // text.
    if (var.vt != (VT_ARRAY | VT_UI1) || var.parray == nullptr ||
        ::SafeArrayGetDim(var.parray) != 1)
        return nullptr;
    // These defaults describe an empty range, so if the bound reads leave them unchanged the next
    // check returns null.
    LONG lo = 0, hi = -1;
    ::SafeArrayGetLBound(var.parray, 1, &lo);
    ::SafeArrayGetUBound(var.parray, 1, &hi);
    if (hi < lo)
        return nullptr;
    // Bounds 0..99 give 100 bytes.
    const size_t cb = (size_t)hi - (size_t)lo + 1;
    void* pData = nullptr;
    // The array stays locked from here on, and each later path unlocks it exactly once.
    if (FAILED(::SafeArrayAccessData(var.parray, &pData)))
        return nullptr;
    // A cache hit needs the same length and identical bytes; the search is linear over at most
    // nMaxDecoded entries.
    auto it = std::find_if(m_decoded.begin(), m_decoded.end(), [&](const Decoded& d) {
        return d.bytes.size() == cb && memcmp(d.bytes.data(), pData, cb) == 0;
    });
    if (it != m_decoded.end()) {
        ::SafeArrayUnaccessData(var.parray);
        // The hit moves to the front, so the back of the list always holds the least recently
        // drawn entry; splice leaves the iterator pointing at the moved entry.
        m_decoded.splice(m_decoded.begin(), m_decoded, it);
        return it->hDIB;
    }
    Decoded d;
    // The bytes are copied while still locked, because the key must outlive the caller's array.
    d.bytes.assign((const BYTE*)pData, (const BYTE*)pData + cb);
    ::SafeArrayUnaccessData(var.parray);
    // A null result is cached too, so bytes that hold no bitmap are not decoded again while they
    // stay in the list.
    d.hDIB = GXLoadDIBFromVariant(var);
    // Counts misses only; a repaint served from the list leaves it unchanged.
    ++m_nDecodes;
    // Once the list is full, the least recently drawn entry is freed and dropped before the new
    // one goes in, so the list never holds more than nMaxDecoded entries.
    if (m_decoded.size() >= (size_t)nMaxDecoded) {
        if (m_decoded.back().hDIB != nullptr)
            ::GlobalFree(m_decoded.back().hDIB);
        m_decoded.pop_back();
    }
    m_decoded.push_front(std::move(d));
    // The handle stays valid only until this entry is evicted or the control is destroyed.
    return m_decoded.front().hDIB;
}

void CGXDaoBitmap::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                        const CGXStyle* pStandardStyle)
{
    // A cell one pixel wide or tall, or smaller, draws nothing.
    if (rect.Width() <= 1 || rect.Height() <= 1)
        return;
    // An attribute of another type fails the dynamic_cast and leaves pAttr null, so the cell draws
    // as text.
    const CGXOleVarUserAttribute* pAttr = style.HasUserAttribute(GX_IDS_UA_PICTUREDATA)
        ? dynamic_cast<const CGXOleVarUserAttribute*>(
              &style.GetUserAttribute(GX_IDS_UA_PICTUREDATA))
        : nullptr;
    HGLOBAL hDIB = pAttr != nullptr ? LookupPicture(pAttr->GetVariant()) : nullptr;
    // No picture attribute, or no bitmap in it, falls back to the full static-text drawing.
    if (hDIB == nullptr) {
        CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        return;
    }
    DrawBackground(pDC, rect, style, TRUE);
    // CGXControl's rect is used rather than CGXStatic's, so the picture is not inset by the text
    // margins.
    const CRect inner = CGXControl::GetCellRect(nRow, nCol, &rect, &style);
    GXDrawDIB(pDC, hDIB, inner, 0, style.GetHorizontalAlignment() | style.GetVerticalAlignment());
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}
