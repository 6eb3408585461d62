// The progress cell: the bar and its split caption, clamped stored values.
#include "controls/GXProgressCtrl.h"
#include "controls/GXControlFactory.h"
#include "core/GXBrush.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXPaintPass.h"
#include "core/GXStylesMap.h"
#include "fw/dc.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

GX_IMPLEMENT_CONTROL(CGXProgressCtrl, CGXControl)

CGXControl* GXCreate_CGXProgressCtrl(CGXGridCore* pGrid, UINT)
{
    return new CGXProgressCtrl(pGrid);
}
void GXAddAttributes_CGXProgressCtrl(CGXStylesMap* pStylesMap)
{
    CGXProgressCtrl::AddUserAttributes(pStylesMap);
}

namespace {
// A missing attribute counts as 0, and so does text that atol cannot read as a number.
long AttributeNumber(const CGXStyle& style, WORD nId)
{
    return style.HasUserAttribute(nId) ? std::atol(style.GetUserAttribute(nId).GetValue()) : 0;
}

} // namespace

CGXProgressCtrl::CGXProgressCtrl(CGXGridCore* pGrid) : CGXControl(pGrid), m_dScale(1.0) { }

void CGXProgressCtrl::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_PROGRESS_LOW);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_PROGRESS_HIGH);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_PROGRESS_CAPTION);
}

// Filled pixels for lValue on a scale from lLow to lHigh across nWidth. For example, low 0, high
// 200, width 100 and value 50 give dScale 2.0 and nBar 25. An empty or reversed range, or a value
// at or below low, gives 0; a value at or above high gives the full width. Doubles keep lHigh -
// lLow from overflowing a long.
int CGXProgressCtrl::BarWidth(long lValue, long lLow, long lHigh, int nWidth)
{
    if (nWidth <= 0 || lHigh <= lLow || lValue <= lLow)
        return 0;
    if (lValue >= lHigh)
        return nWidth;
    const double dScale = ((double)lHigh - (double)lLow) / nWidth;
    const int nBar = (int)(((double)lValue - (double)lLow) / dScale);
    // Clamped so that rounding can never give a bar outside 0..nWidth.
    return nBar < 0 ? 0 : (nBar > nWidth ? nWidth : nBar);
}

// Each conversion is parsed as flags, up to three width digits, an optional precision of up to
// three digits, and an optional l or h, which is dropped. The conversion letter must be one of d i
// o u x X, and an l is put before it. For example, "%5hd%%" becomes "%5ld%%". Any other conversion
// such as "%s", or a second conversion, returns the format untouched as plain caption text.
CString CGXProgressCtrl::FormatCaption(const CString& strFormat, long lValue)
{
    // Rebuilt with the one conversion given the long length modifier, so that the value is
    // always read as the long it is.
    CString strSafe;
    int nConversions = 0;
    const char* p = strFormat;
    while (*p != 0) {
        if (*p != '%') {
            strSafe += *p++;
            continue;
        }
        // "%%" is copied as it stands, so that snprintf later prints a single '%'.
        if (p[1] == '%') {
            strSafe += "%%";
            p += 2;
            continue;
        }
        CString strSpec = "%";
        ++p;
        while (*p != 0 && std::strchr("-+ #0", *p) != nullptr)
            strSpec += *p++;
        for (int n = 0; *p >= '0' && *p <= '9'; ++n, ++p)
            if (n < 3)
                strSpec += *p;
            else
                return strFormat; // absurd widths are no format
        if (*p == '.') {
            strSpec += *p++;
            for (int n = 0; *p >= '0' && *p <= '9'; ++n, ++p)
                if (n < 3)
                    strSpec += *p;
                else
                    return strFormat;
        }
        // The caller's length modifier is skipped here because the 'l' added below replaces it.
        if (*p == 'l' || *p == 'h')
            ++p;
        // Because of short-circuiting, nConversions only counts conversions that are already
        // valid, so a second valid one is what rejects the format.
        if (*p == 0 || std::strchr("diouxX", *p) == nullptr || ++nConversions > 1)
            return strFormat;
        strSpec += 'l';
        strSpec += *p++;
        strSafe += strSpec;
    }
    // snprintf is not called on this path, so each "%%" must be collapsed by hand: "50%%" shows as
    // "50%".
    if (nConversions == 0) {
        // Literal text and "%%" only.
        strSafe.Replace("%%", "%");
        return strSafe;
    }
    // The format was checked above: one integer conversion that reads a long.
    char szText[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    // Output longer than the buffer is cut at 511 characters, which a three-digit width can reach.
    std::snprintf(szText, sizeof(szText), (LPCSTR)strSafe, lValue);
#pragma GCC diagnostic pop
    return CString(szText);
}

// No attribute, or an empty format, leaves the caption empty, so Draw writes no text. The cell
// value is read by atol, so text that is not a number shows as 0.
void CGXProgressCtrl::GetCaption(CString& strCaption, ROWCOL, ROWCOL, const CGXStyle& style)
{
    strCaption.Empty();
    if (!style.HasUserAttribute(GX_IDS_UA_PROGRESS_CAPTION))
        return;
    const CString strFormat = style.GetUserAttribute(GX_IDS_UA_PROGRESS_CAPTION).GetValue();
    if (!strFormat.IsEmpty())
        strCaption = FormatCaption(strFormat, std::atol(style.GetValue()));
}

// In a black-and-white pass the filled part is black and the rest white. Otherwise the filled part
// takes the cell's text colour and the rest its interior colour.
COLORREF CGXProgressCtrl::GetBarColor(BOOL bFilled, const CGXStyle& style)
{
    const GXPaintPass* pPass = m_pGrid->GetPaintPass();
    if (pPass != nullptr && pPass->bBlackWhite)
        return bFilled ? RGB(0, 0, 0) : RGB(255, 255, 255);
    return bFilled ? m_pGrid->ResolveTextColor(style) : style.GetInterior().GetColorNA();
}

// The caption over each part takes the other part's colour: the text colour over the rest and the
// interior colour over the bar, so the text contrasts with what lies behind it.
COLORREF CGXProgressCtrl::GetCaptionColor(BOOL bFilled, const CGXStyle& style)
{
    return GetBarColor(!bFilled, style);
}

void CGXProgressCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const long lLow = AttributeNumber(style, GX_IDS_UA_PROGRESS_LOW);
    const long lHigh = AttributeNumber(style, GX_IDS_UA_PROGRESS_HIGH);
    const long lValue = std::atol(style.GetValue());
    const CRect rectCell = GetCellRect(nRow, nCol, &rect, &style);
    const int nWidth = rectCell.Width();
    // Value units per pixel, the same ratio BarWidth computes; it is 1.0 when there is no width or
    // no range.
    m_dScale = nWidth > 0 && lHigh > lLow ? ((double)lHigh - (double)lLow) / nWidth : 1.0;
    const int nBar = BarWidth(lValue, lLow, lHigh, nWidth);

    CGXSavedDCState state(pDC);
    // The bar runs nBar pixels from the left edge and the rest starts where it ends. With a
    // 100-pixel cell and nBar 25, they are [left, left+25) and [left+25, right).
    const CRect rectBar(rectCell.left, rectCell.top, rectCell.left + nBar, rectCell.bottom);
    const CRect rectRest(rectBar.right, rectCell.top, rectCell.right, rectCell.bottom);
    if (!rectRest.IsRectEmpty())
        GXFillSolidRect(pDC, &rectRest, GetBarColor(FALSE, style));
    if (!rectBar.IsRectEmpty()) {
        GXFillSolidRect(pDC, &rectBar, GetBarColor(TRUE, style));
        if (nBar > 1)
            Draw3dFrame(pDC, rectBar, style);
    }

    CString strCaption;
    GetCaption(strCaption, nRow, nCol, style);
    if (strCaption.IsEmpty())
        return;
    LoadFont(pDC, style, pStandardStyle);
    pDC->SetBkMode(TRANSPARENT);
    const CSize size = pDC->GetTextExtent(strCaption);
    // The caption is centred, or starts at the left edge when it is wider than the cell. Text 40
    // wide in a 100-pixel cell starts at left+30.
    const int x = size.cx <= nWidth ? rectCell.left + (nWidth - size.cx) / 2 : rectCell.left;
    const int y = rectCell.top + (rectCell.Height() - size.cy) / 2;
    // The same text is drawn at the same place twice, each time clipped to one part in that part's
    // caption colour, so letters crossing the bar's end change colour there.
    for (int k = 0; k < 2; ++k) {
        const CRect& rectPart = k == 0 ? rectBar : rectRest;
        if (rectPart.IsRectEmpty())
            continue;
        pDC->SetTextColor(GetCaptionColor(k == 0, style));
        pDC->ExtTextOut(x, y, ETO_CLIPPED, &rectPart, strCaption, strCaption.GetLength(), nullptr);
    }
}

BOOL CGXProgressCtrl::WriteCellStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle,
                                     GXModifyType mt, UINT nFlags, const CGXStyle* pOldStyle)
{
    if (pStyle == nullptr || mt == (GXModifyType)4 || !pStyle->GetInclude(gxValue) ||
        pStyle->GetValue().IsEmpty())
        return CGXControl::WriteCellStyle(nRow, nCol, pStyle, mt, nFlags, pOldStyle);
    // The limits come from the written style or else from the cell's.
    const CGXStyle& cell = m_pGrid->GetCachedCellStyle(nRow, nCol);
    // The limits come from the written style only when it carries the high limit; the low limit is
    // then read from that same style.
    const CGXStyle& limits = pStyle->HasUserAttribute(GX_IDS_UA_PROGRESS_HIGH) ? *pStyle : cell;
    const long lLow = AttributeNumber(limits, GX_IDS_UA_PROGRESS_LOW);
    const long lHigh = AttributeNumber(limits, GX_IDS_UA_PROGRESS_HIGH);
    const long lValue = std::atol(pStyle->GetValue());
    // A reversed range, or a value within the inclusive limits, is stored as written. With low 0
    // and high 100, a value of 150 is stored as "100" and -5 as "0".
    if (lHigh < lLow || (lValue >= lLow && lValue <= lHigh))
        return CGXControl::WriteCellStyle(nRow, nCol, pStyle, mt, nFlags, pOldStyle);
    // A copy is made so that the caller's style keeps the value as written.
    CGXStyle clamped(*pStyle);
    CString strValue;
    strValue.Format("%ld", lValue < lLow ? lLow : lHigh);
    clamped.SetValue(strValue);
    return CGXControl::WriteCellStyle(nRow, nCol, &clamped, mt, nFlags, pOldStyle);
}
