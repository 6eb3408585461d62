// CGXGridCore: the caches of GDI objects and composed styles, the free style list and the
// grid's own DC for work outside paint passes.
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXSysColorCache.h"
#include "core/GXLongOperation.h"
#include "fw/dc.h"
#include "fw/gdi.h"
#include <cstring>

namespace {
const size_t nMaxFreeStyles = 501;
// Spare styles and cache entries kept beyond the free list: enough for every cell of a
// window on a large screen.
const size_t nMaxSpareStyles = 8192;

// Packs two 32-bit values into one 64-bit key with dw2 in the high half; for example dw1 = 0x10
// and dw2 = 0x2 give 0x0000000200000010. The brush and pen caches key on their raw DWORD pair this
// way.
ULONGLONG PairKey(DWORD dw1, DWORD dw2) { return ((ULONGLONG)dw2 << 32) | dw1; }

// A system color reference is resolved through GXResolveColor; any other value keeps only its low
// 24 RGB bits, so 0x020000FF becomes 0x0000FF.
COLORREF Resolved(COLORREF cr) { return GXIsSysColorRef(cr) ? GXResolveColor(cr) : cr & 0xFFFFFF; }
} // namespace

// On a miss, operator[] inserts an empty slot that later calls with the same key reuse. A slot
// whose wrapper holds no handle is filled again with CreateFontIndirect on the same wrapper. The
// returned pointer stays owned by the cache until FlushDrawingCaches clears it.
CFont* CGXGridCore::FindOrMakeFont(const CGXFont& font)
{
    // The reserve runs only while the map is empty, so it repeats after each flush.
    if (m_fontCache.empty())
        m_fontCache.reserve(257);
    std::unique_ptr<CFont>& pFont = m_fontCache[font.GetKey()];
    if (pFont != nullptr && pFont->GetSafeHandle() != nullptr)
        return pFont.get();
    if (pFont == nullptr)
        pFont = std::make_unique<CFont>();
    LOGFONT lf = font.GetLogFontRef();
    pFont->CreateFontIndirect(&lf);
    return pFont.get();
}

CBrush* CGXGridCore::FindOrMakeBrush(const CGXBrush& brush)
{
    if (m_brushCache.empty())
        m_brushCache.reserve(257);
    std::unique_ptr<CBrush>& pBrush = m_brushCache[PairKey(brush.m_dw1, brush.m_dw2)];
    if (pBrush != nullptr && pBrush->GetSafeHandle() != nullptr)
        return pBrush.get();
    if (pBrush == nullptr)
        pBrush = std::make_unique<CBrush>();
    LOGBRUSH lb;
    brush.GetLogBrush(lb);
    // The color is resolved at creation time, so a brush keyed by a system color reference keeps
    // that color until the next flush.
    lb.lbColor = Resolved(brush.GetColor());
    // Solid and hatched brushes go through CreateBrushIndirect. A pattern brush needs a non-zero
    // bitmap handle in lbHatch, and any other case, including a pattern without a bitmap, is
    // created hollow.
    if (lb.lbStyle == BS_SOLID || lb.lbStyle == BS_HATCHED) {
        pBrush->CreateBrushIndirect(&lb);
    } else if (lb.lbStyle == BS_PATTERN && lb.lbHatch != 0) {
        pBrush->CreatePatternBrush(CBitmap::FromHandle((HBITMAP)lb.lbHatch));
    } else {
        lb.lbStyle = BS_HOLLOW;
        pBrush->CreateBrushIndirect(&lb);
    }
    return pBrush.get();
}

CPen* CGXGridCore::FindOrMakePen(const CGXPen& pen)
{
    if (m_penCache.empty())
        m_penCache.reserve(257);
    std::unique_ptr<CPen>& pPen = m_penCache[PairKey(pen.m_dw1, pen.m_dw2)];
    if (pPen != nullptr && pPen->GetSafeHandle() != nullptr)
        return pPen.get();
    if (pPen == nullptr)
        pPen = std::make_unique<CPen>();
    // An unset pen is drawn solid, and the width is raised to at least 1, so a width of 0 or below
    // gives a one-pixel pen.
    UINT nStyle = pen.IsSet() ? pen.GetStyle() : PS_SOLID;
    pPen->CreatePen((int)nStyle, std::max(1, pen.GetWidth()), Resolved(pen.GetColor()));
    return pPen.get();
}

// Scales only a copy of the font, and only when it includes a size; for example 10 at 150% zoom
// becomes 15. Returns the font SelectObject replaced, for the caller to put back.
CFont* CGXGridCore::SelectZoomedFont(CDC* pDC, const CGXFont& font)
{
    CGXFont zoomed(font);
    const int nZoom = GetZoomPercent();
    if (nZoom != 100 && font.GetIncludeSize())
        zoomed.SetSize(font.GetSize() * nZoom * 0.01);
    return pDC->SelectObject(FindOrMakeFont(zoomed));
}

CFont* CGXGridCore::SelectStyleFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pPrevStyle)
{
    // Without a previous style the font is always selected. With one, nothing is selected and
    // nullptr is returned when the style has no font, or when both fonts have identical LOGFONT
    // bytes.
    if (pPrevStyle != nullptr) {
        if (!style.GetInclude(gxFont))
            return nullptr;
        if (pPrevStyle->GetInclude(gxFont)) {
            LOGFONT a = style.GetFont().GetLogFontRef();
            LOGFONT b = pPrevStyle->GetFont().GetLogFontRef();
            if (memcmp(&a, &b, sizeof(LOGFONT)) == 0)
                return nullptr;
        }
    }
    return SelectZoomedFont(pDC, style.GetFont());
}

void CGXGridCore::MeasureFontUnits(CDC* pDC, int& nHorzUnit, int& nVertUnit)
{
    TEXTMETRIC tm;
    // If the metrics cannot be read, both units fall back to 1 instead of staying unset.
    if (!pDC->GetTextMetrics(&tm)) {
        nHorzUnit = 1;
        nVertUnit = 1;
        return;
    }
    nVertUnit = tm.tmHeight + tm.tmExternalLeading;
    // The pitch flag set means a proportional font.
    nHorzUnit = tm.tmAveCharWidth * ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? 3 : 2) / 2;
}

COLORREF CGXGridCore::ResolveTextColor(const CGXStyle& style) const
{
    COLORREF cr = style.GetTextColor();
    if (GXIsSysColorRef(cr))
        return GXResolveColor(cr);
    // Bits 24 and 25 pick the form: 1 gives a palette index from the low 16 bits, 2 a
    // palette-relative RGB, anything else plain RGB.
    switch ((cr >> 24) & 3) {
    case 1:
        return PALETTEINDEX(cr & 0xFFFF);
    case 2:
        return PALETTERGB(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    default:
        return cr & 0xFFFFFF;
    }
}

// Tries three sources in order: the current cell's private copy, the cache map, then a fresh
// composition. The returned reference stays valid only until its entry is released or flushed.
const CGXStyle& CGXGridCore::GetCachedCellStyle(ROWCOL nRow, ROWCOL nCol)
{
    const BOOL bCurrent = m_bCurrentCellValid && nRow == m_nCurrentRow && nCol == m_nCurrentCol;
    if (bCurrent && m_bCacheCurrentCellStyle && m_bCurrentStyleValid &&
        m_pStyleCurrentCell != nullptr)
        return *m_pStyleCurrentCell;
    // A current cell whose style is kept apart neither reads nor writes the map; its composed
    // style goes to m_tempStyles.
    const BOOL bApart = bCurrent && m_bCurrentCellStyleApart;
    if (!bApart) {
        auto it = m_styleCache.find(GXCellKey(nRow, nCol));
        if (it != m_styleCache.end())
            return *it->second;
    }
    CGXStyle* pStyle = TakeStyleObject();
    ComposeCellStyle(nRow, nCol, pStyle, TRUE);
    if (IsGridReadOnly())
        pStyle->SetReadOnly(TRUE);
    if (bApart) {
        m_tempStyles.emplace_back(pStyle);
    } else if (!m_spareStyleEntries.empty()) {
        auto node = std::move(m_spareStyleEntries.back());
        m_spareStyleEntries.pop_back();
        node.key() = GXCellKey(nRow, nCol);
        node.mapped() = pStyle;
        m_styleCache.insert(std::move(node));
    } else {
        m_styleCache[GXCellKey(nRow, nCol)] = pStyle;
    }
    // For the current cell, the control is looked up from the fresh style. When caching is on, a
    // copy goes into m_pStyleCurrentCell, independent of the map entry, for the first branch to
    // return later.
    if (bCurrent) {
        m_pCurrentCellControl = LookupControl(pStyle->GetControl());
        if (m_bCacheCurrentCellStyle) {
            if (m_pStyleCurrentCell == nullptr)
                m_pStyleCurrentCell.reset(TakeStyleObject());
            *m_pStyleCurrentCell = *pStyle;
            m_bCurrentStyleValid = TRUE;
        }
    }
    return *pStyle;
}

// Marks up to two rows and two columns whose cached styles survive FlushDrawingCaches; GX_INVALID
// in all four turns keeping off.
void CGXGridCore::KeepCachedStyles(ROWCOL nRow1, ROWCOL nRow2, ROWCOL nCol1, ROWCOL nCol2)
{
    m_anKeepRows[0] = nRow1;
    m_anKeepRows[1] = nRow2;
    m_anKeepCols[0] = nCol1;
    m_anKeepCols[1] = nCol2;
    m_bKeepStyles =
        nRow1 != GX_INVALID || nRow2 != GX_INVALID || nCol1 != GX_INVALID || nCol2 != GX_INVALID;
}

void CGXGridCore::ReleaseCachedCellStyle(ROWCOL nRow, ROWCOL nCol)
{
    if (m_pPaintPass != nullptr)
        return; // the pass holds pointers into the cache
    // The style object goes back to the pools and the map entry is dropped.
    auto it = m_styleCache.find(GXCellKey(nRow, nCol));
    if (it != m_styleCache.end())
        DropCachedStyle(it);
}

void CGXGridCore::DropCachedStyle(std::unordered_map<ULONGLONG, CGXStyle*>::iterator it)
{
    // The map node is kept for reuse while fewer than nMaxSpareStyles are saved, otherwise erased;
    // either way the iterator is invalid afterwards.
    ReturnStyleObject(it->second);
    if (m_spareStyleEntries.size() < nMaxSpareStyles)
        m_spareStyleEntries.push_back(m_styleCache.extract(it));
    else
        m_styleCache.erase(it);
}

CGXStyle* CGXGridCore::TakeStyleObject()
{
    // Takes from m_freeStyles first, then m_spareStyles, and creates an object only when both are
    // empty. The caller owns the pointer until ReturnStyleObject.
    for (auto* pList : {&m_freeStyles, &m_spareStyles}) {
        if (!pList->empty()) {
            CGXStyle* pStyle = pList->back().release();
            pList->pop_back();
            return pStyle;
        }
    }
    CObject* pOb = m_pStyleClass != nullptr ? m_pStyleClass->CreateObject() : nullptr;
    if (pOb != nullptr && pOb->IsKindOf(RUNTIME_CLASS(CGXStyle)))
        return static_cast<CGXStyle*>(pOb);
    // An object of another class is deleted, and a plain CGXStyle is made instead.
    delete pOb;
    return new CGXStyle;
}

void CGXGridCore::ReturnStyleObject(CGXStyle* pStyle)
{
    if (pStyle == nullptr)
        return;
    // Cleared before pooling, so a reused style starts empty.
    pStyle->ClearAll();
    if (m_freeStyles.size() < nMaxFreeStyles)
        m_freeStyles.emplace_back(pStyle);
    else if (m_spareStyles.size() < nMaxSpareStyles)
        m_spareStyles.emplace_back(pStyle);
    else
        delete pStyle;
}

void CGXGridCore::FlushDrawingCaches()
{
    if (m_pPaintPass != nullptr)
        return;
    // GDI caches are cleared only outside refreshing; style caches are handled either way.
    if (!m_bRefreshing) {
        // While a long operation is open this leaves m_pGridDC in place, which the lines below
        // handle.
        ReturnGridDC();
        // A DC still borrowed (a long operation is open) gives up the cached font first: a
        // font selected into a DC cannot be deleted and would leak.
        const BOOL bKeptFont = m_pGridDC != nullptr && m_hGridDCOldFont != nullptr;
        // Without a saved old font, the stock system font is selected, so no cached font stays in
        // the DC.
        if (m_pGridDC != nullptr)
            ::SelectObject(m_pGridDC->GetSafeHdc(),
                           bKeptFont ? m_hGridDCOldFont : ::GetStockObject(SYSTEM_FONT));
        m_fontCache.clear(); // each wrapper deletes its GDI object
        m_brushCache.clear();
        m_penCache.clear();
        // Selecting the standard font again creates a fresh cached font for the still borrowed DC.
        if (bKeptFont)
            SelectStandardFontIntoGridDC();
    }
    if (m_bKeepStyles) {
        // Only the styles of the marked rows and columns and of the current cell stay.
        for (auto it = m_styleCache.begin(); it != m_styleCache.end();) {
            // Reads the key as the row in the high 32 bits and the column in the low 32 bits.
            const ROWCOL nRow = (ROWCOL)(it->first >> 32), nCol = (ROWCOL)(it->first & 0xFFFFFFFF);
            const BOOL bKeep = nRow == m_anKeepRows[0] || nRow == m_anKeepRows[1] ||
                nCol == m_anKeepCols[0] || nCol == m_anKeepCols[1] ||
                (m_bCurrentCellValid && nRow == m_nCurrentRow && nCol == m_nCurrentCol);
            if (bKeep) {
                ++it;
            } else {
                // The next iterator is taken first because extracting or erasing invalidates it.
                auto next = std::next(it);
                DropCachedStyle(it);
                it = next;
            }
        }
    } else {
        while (!m_styleCache.empty())
            DropCachedStyle(m_styleCache.begin());
        // Unless preserved, the current cell's copy and its control pointer are invalidated as
        // well.
        if (!m_bPreserveCurrentCellStyle) {
            m_bCurrentStyleValid = FALSE;
            if (m_pStyleCurrentCell != nullptr)
                m_pStyleCurrentCell->ClearAll();
            m_pCurrentCellControl = nullptr;
        }
    }
    // Styles kept apart are dropped on every flush outside a paint pass, even when other styles
    // are kept.
    m_tempStyles.clear();
}

CDC* CGXGridCore::BorrowGridDC()
{
    // Inside a paint pass that has a DC, that DC is lent. Otherwise one client DC is made on
    // demand and kept, with the standard font selected. Returns nullptr when there is no window,
    // and the caller never owns the result.
    if (m_pPaintPass != nullptr && m_pPaintPass->pDC != nullptr)
        return m_pPaintPass->pDC;
    if (m_pGridDC == nullptr) {
        if (m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
            return nullptr;
        m_pGridDC = std::make_unique<CClientDC>(m_pWindow);
        OnPrepareDC(m_pGridDC.get(), nullptr);
        // Cleared before selecting, so the DC's original font is the one recorded.
        m_hGridDCOldFont = nullptr;
        SelectStandardFontIntoGridDC();
    }
    return m_pGridDC.get();
}

void CGXGridCore::SelectStandardFontIntoGridDC()
{
    // With neither a standard style nor a styles map, no font is selected and m_hGridDCOldFont
    // stays null.
    if (m_pStandardStyle == nullptr && GetStylesMap() == nullptr)
        return;
    CFont* pOld = SelectStyleFont(m_pGridDC.get(), GetStandardStyle());
    // Records the replaced font, which ReleaseGridDC and FlushDrawingCaches put back.
    m_hGridDCOldFont = pOld != nullptr ? (HFONT)pOld->GetSafeHandle() : nullptr;
}

void CGXGridCore::ReturnGridDC()
{
    // The DC is kept during painting and while any long operation is nested, so repeated work
    // reuses one DC.
    if (m_pPaintPass != nullptr || CGXLongOperation::GetNestingLevel() > 0)
        return;
    ReleaseGridDC();
}

void CGXGridCore::ReleaseGridDC()
{
    if (m_pGridDC == nullptr)
        return;
    // The original font goes back before the DC is destroyed, so no cached font stays selected.
    if (m_hGridDCOldFont != nullptr)
        ::SelectObject(m_pGridDC->GetSafeHdc(), m_hGridDCOldFont);
    m_pGridDC.reset();
    m_hGridDCOldFont = nullptr;
}
