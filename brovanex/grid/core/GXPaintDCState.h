// What a cell control may change in a DC while it draws one cell (font, pen, brush, text and
// background colours, background mode, text alignment, mix mode and, when given room for
// it, the clip region), noted before the control draws and put back afterwards. A paint
// pass uses it instead of saving and restoring the whole DC around every cell: a restore
// selects the font again, which under some display drivers costs more than drawing the
// cell. Only what changed is set again.
#pragma once
#include "core/GXDefs.h"
#include "fw/gdi_guard.h"

class CDC;

// Two regions a pass lends to the state records of its cells, so that noting the clip
// region costs no region creation per cell.
struct GXClipScratch
{
    GXClipScratch();
    CGdiHandle<HRGN> before;
    CGdiHandle<HRGN> after;
};

class CGXPaintDCState
{
public:
    // Without scratch regions the clip region is left to the control.
    explicit CGXPaintDCState(CDC* pDC, GXClipScratch* pClip = nullptr);
    // For a control known to select no pen or brush and to leave the clip region as it was:
    // only the colours and modes are noted (which costs no call into the display driver),
    // and the font selected afterwards is checked against hFont, the one the caller knows
    // to be selected.
    CGXPaintDCState(CDC* pDC, HGDIOBJ hFont);
    ~CGXPaintDCState() { Restore(); }
    CGXPaintDCState(const CGXPaintDCState&) = delete;
    CGXPaintDCState& operator=(const CGXPaintDCState&) = delete;

    // Puts back what differs from the state noted at construction.
    void Restore();
    // The caller knows the font to be the one noted: Restore leaves it unchecked.
    void KeepFont() { m_hFont = nullptr; }

private:
    HDC m_hDC;
    BOOL m_bObjects; // the pen, the brush and the clip region were noted too
    HGDIOBJ m_hFont, m_hPen, m_hBrush;
    COLORREF m_crText, m_crBk;
    int m_nBkMode, m_nROP2;
    UINT m_nTextAlign;
    GXClipScratch* m_pClip;
    int m_nClip; // GetClipRgn's answer: 1 a clip region noted, 0 none
};

// The whole state of a DC, saved (CDC::SaveDC) for a block that changes more than what a
// cell's drawing changes, the clip region above all, and put back (CDC::RestoreDC) when the
// block ends, by an exception too. Through the DC object, so a DC with an attribute DC of
// its own (print preview) has both saved.
class CGXSavedDCState
{
public:
    explicit CGXSavedDCState(CDC* pDC);
    ~CGXSavedDCState();
    CGXSavedDCState(const CGXSavedDCState&) = delete;
    CGXSavedDCState& operator=(const CGXSavedDCState&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};
