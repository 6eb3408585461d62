// The default text drawing of a cell control: its background, then a picture named by the
// cell's text or the text itself, aligned and wrapped as the style says.
#include "controls/GXControl.h"
#include "controls/GXStatic.h"
#include "core/GXDIB.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"
#include "res/GXResource.h"

UINT GXTextFormatOf(const CGXStyle& style)
{
    // Wrapping text gets DT_WORDBREAK and other text gets DT_SINGLELINE; DT_NOPREFIX in both cases
    // keeps '&' literal.
    UINT nFormat = style.GetHorizontalAlignment() | style.GetVerticalAlignment();
    return nFormat |
        (style.GetWrapText() ? DT_NOPREFIX | DT_WORDBREAK : DT_NOPREFIX | DT_SINGLELINE);
}

void CGXDrawingAndFormatting::DrawStaticCellText(CGXControl* pControl, CDC* pDC, const CRect& rect,
                                                 ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                                 const CGXStyle* pStandardStyle)
{
    CGXGridCore* pGrid = pControl->Grid();
    // The background is drawn even when the text turns out empty or the rect too small.
    pControl->DrawBackground(pDC, rect, style, TRUE);

    CString strText;
    CGXGridParam* pParam = pGrid->GetParam();
    // When bit 2 of the option word is set, the stored value text is shown as it is and the
    // control's formatting is skipped.
    if (pParam != nullptr && (pParam->m_dwOptionWord & 2))
        strText = pGrid->GetStoredCellValueText(nRow, nCol);
    else
        pControl->FormatDisplayText(strText, nRow, nCol, nullptr, style);
    // Empty text, or a rect one pixel wide or tall, ends the drawing after the background.
    if (strText.IsEmpty() || rect.Width() <= 1 || rect.Height() <= 1)
        return;

    // A '#' name becomes a picture only for controls that show pool pictures; a failed lookup
    // draws the name as text.
    if (strText[0] == '#' && pControl->ShowsPoolPictures()) {
        if (HGLOBAL hDIB = GXGetDIBPool()->LookupDIB(strText)) {
            // The picture path returns before any font is loaded, so nothing needs to be restored.
            CRect rectInner = pControl->GetCellRect(nRow, nCol, &rect, &style);
            GXDrawDIB(pDC, hDIB, rectInner, 0,
                      style.GetHorizontalAlignment() | style.GetVerticalAlignment());
            return;
        }
    }

    CFont* pOldFont = pControl->LoadFont(pDC, style, pStandardStyle);
    const CRect rectText = pControl->GetCellRect(nRow, nCol, &rect, &style);
    const GXPaintPass* pPass = pGrid->GetPaintPass();
    const BOOL bBlackWhite = pPass != nullptr && pPass->bBlackWhite;
    // A black-and-white pass forces black text on white, whatever the style's colours.
    pDC->SetTextColor(bBlackWhite ? RGB(0, 0, 0) : pGrid->ResolveTextColor(style));
    pDC->SetBkColor(bBlackWhite ? RGB(255, 255, 255)
                                : GXResolveColor(style.GetInterior().GetColorNA()));
    pDC->SetBkMode(TRANSPARENT);
    const UINT nFormat = GXTextFormatOf(style);
    // Without an included font or a font object, the orientation is taken as 0, which gives
    // unrotated text.
    const LONG lfOrientation = style.GetInclude(gxFont) || style.HasFontObject()
        ? style.GetFont().GetLogFontRef().lfOrientation
        : 0;
    if (lfOrientation != 0)
        DrawRotatedText(pDC, strText, strText.GetLength(), rectText.left, rectText.top,
                        rectText.right, rectText.bottom, nFormat, lfOrientation, &rect);
    else if (style.HasUserAttribute(GX_IDS_UA_ELLIPSISTYPE)) {
        // Rotation takes precedence over the ellipsis attribute. rectText is const, so a copy is
        // passed.
        CRect r = rectText;
        DrawTextWithEllipsis(pDC, strText, strText.GetLength(), &r, nFormat,
                             (int)style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE).AsLong(), &rect);
    } else
        DrawText(pDC, strText, strText.GetLength(), rectText.left, rectText.top, rectText.right,
                 rectText.bottom, nFormat, &rect);
    // Restores the font selected by LoadFont.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
