// Grid printing: the page header and footer, their cells drawn in three aligned columns,
// and the tokens their texts carry.
#include "features/GXGridPrintImp.h"
#include "core/GXData.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXProperties.h"
#include "core/GXStylesMap.h"
#include "features/GXAbstractGridFeatures.h"
#include "fw/app.h"
#include "fw/clock.h"
#include "fw/document.h"
#include "fw/print.h"
#include "fw/time.h"
#include <algorithm>
#include <cstring>
#include <ctime>

namespace {
// The conversions the run-time's strftime knows; any other is printed as it stands.
bool IsDateConversion(char c) { return c != '\0' && strchr("aAbBcdHIjmMpSUwWxXyYzZ%", c); }

// The format with every conversion the run-time would refuse turned into literal text.
CString SafeDateFormat(const CString& strFormat)
{
    CString out;
    // Copies plain characters, and keeps each % conversion the run-time supports. An unsupported
    // one becomes "%%", and the character after it is copied on the next pass, so "%Q" prints as
    // "%Q" and a trailing % prints as "%".
    for (int i = 0; i < strFormat.GetLength(); ++i) {
        char c = strFormat[i];
        if (c != '%') {
            out += c;
            continue;
        }
        char next = i + 1 < strFormat.GetLength() ? strFormat[i + 1] : '\0';
        char after = i + 2 < strFormat.GetLength() ? strFormat[i + 2] : '\0';
        // The # flag is kept only before a known conversion other than %. "%#%" therefore turns
        // into literal text.
        if (next == '#' && IsDateConversion(after) && after != '%') {
            out += '%';
            out += next;
            out += after;
            i += 2;
        } else if (IsDateConversion(next)) {
            out += '%';
            out += next;
            ++i;
        } else {
            out += "%%"; // a lone or unknown conversion prints itself
        }
    }
    return out;
}

// The style a header or footer cell is drawn with: its own, completed with the standard
// style; FALSE when there is no standard style or the cell holds no value.
BOOL HeaderFooterCell(CGXData* pBlock, CGXStylesMap* pStylesMap, ROWCOL nRow, ROWCOL nCol,
                      CGXStyle& style)
{
    const CGXStyle* pStandard = nullptr;
    // No standard style, or no cell block, means no cell is drawn at all.
    if (pBlock == nullptr || pStylesMap == nullptr ||
        !pStylesMap->LookupBaseStyle(pStylesMap->GetStandardStyleId(), pStandard) ||
        pStandard == nullptr)
        return FALSE;
    // The caller reuses one style object for every cell, so it is cleared first; otherwise
    // attributes of the previous cell would carry over.
    style.ClearAll();
    if (!pBlock->GetStyleRowCol(nRow, nCol, style, gxCopy, 0) || !style.GetInclude(gxValue) ||
        style.GetValue().IsEmpty())
        return FALSE;
    style.MergeStyle(*pStandard, gxApplyNew);
    return TRUE;
}

// The cell's font selected for the time of a measurement or an output.
class CCellFont
{
public:
    CCellFont(CDC* pDC, const CGXStyle& style) : m_pDC(pDC)
    {
        LOGFONT lf = style.GetFont().GetLogFont();
        // A font without a height gets a character height of 11 logical units (a negative lfHeight
        // sets character height in GDI).
        if (lf.lfHeight == 0)
            lf.lfHeight = -11;
        m_font.CreateFontIndirect(&lf);
        m_pOld = m_pDC->SelectObject(&m_font);
    }
    ~CCellFont()
    {
        // The destructor body runs before m_font is destroyed, so the font is deselected while it
        // still exists. If selecting it failed, nothing is restored.
        if (m_pOld != nullptr)
            m_pDC->SelectObject(m_pOld);
    }
    CCellFont(const CCellFont&) = delete;
    CCellFont& operator=(const CCellFont&) = delete;
    // A line's height is the height of "X" in the selected font.
    int LineHeight() { return m_pDC->GetTextExtent(CString("X")).cy; }

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOld = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Header and footer

void CGXGridPrintImp::DrawHeaderAndFooter(CGXProperties* pProp, CDC* pDC, CPrintInfo* pInfo,
                                          CDocument* pDoc, CGXGridParam* pParam)
{
    CStringArray& values = pProp->m_astrTokenValues;
    // The array is grown to at least six entries. Entries 0, 1, 2, 3 and 5 are filled here. Entry
    // 4 is left alone, because SubstTokenText formats that token as the date.
    if (values.GetSize() < 6)
        values.SetSize(6);
    values[0] = pDoc != nullptr ? pDoc->GetTitle() : CString();
    CWinApp* pApp = AfxGetApp();
    values[1] = pApp != nullptr && pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : "";
    if (pInfo != nullptr) {
        const UINT nMax = std::min<UINT>(pInfo->GetMaxPage(), kMaxPages);
        values[3].Format("%d", (int)nMax);
        // When m_nFirstPage is set, pages are numbered from it. For example, with first page 5,
        // minimum page 1 and current page 3, the number is 5 + 3 - 1 = 7.
        long nPage = pProp->m_nFirstPage == -1
            ? (long)pInfo->m_nCurPage
            : (long)pProp->m_nFirstPage + (long)pInfo->m_nCurPage - (long)pInfo->GetMinPage();
        values[2].Format("%ld", nPage);
    }
    values[5] = pParam != nullptr ? pParam->m_strName : CString();
    CGXStylesMap* pStylesMap = pParam != nullptr ? pParam->GetStylesMap() : nullptr;

    const CRect rectPage = LogicalPage(pDC);
    CRect rectHeader = rectPage, rectFooter = rectPage;
    // Without print info, both header and footer use the whole logical page.
    if (pInfo != nullptr) {
        rectHeader.top = pProp->m_nHeaderDistance;
        rectHeader.bottom = pInfo->m_rectDraw.top;
        rectHeader.left = rectFooter.left = pInfo->m_rectDraw.left;
        rectHeader.right = rectFooter.right = pInfo->m_rectDraw.right;
        rectFooter.bottom = rectPage.bottom - pProp->m_nFooterDistance;
        // The footer rises by its content height, but its top stays no higher than the bottom of
        // the print area. For example, with a footer bottom of 950, a height of 40 and a
        // print-area bottom of 920, the top is 920.
        rectFooter.top =
            std::max<int>(rectFooter.bottom -
                              CalcHeaderFooterHeight(pProp, pDC, pProp->m_pDataFooter, pStylesMap),
                          pInfo->m_rectDraw.bottom);
    }
    PrintHeaderFooter(pProp, pDC, pInfo, rectHeader, pProp->m_pDataHeader, pStylesMap);
    PrintHeaderFooter(pProp, pDC, pInfo, rectFooter, pProp->m_pDataFooter, pStylesMap);
}

// The height is that of the tallest of the three columns. Each column's height is the sum of the
// line heights of its non-empty cells in rows 1 to 10.
int CGXGridPrintImp::CalcHeaderFooterHeight(CGXProperties*, CDC* pDC, CGXData* pBlock,
                                            CGXStylesMap* pStylesMap)
{
    int nHeight = 0;
    CGXStyle style;
    for (ROWCOL nCol = 1; nCol <= 3; ++nCol) {
        int nSum = 0;
        for (ROWCOL nRow = 1; nRow <= 10; ++nRow) {
            if (!HeaderFooterCell(pBlock, pStylesMap, nRow, nCol, style))
                continue;
            CCellFont font(pDC, style);
            nSum += font.LineHeight();
        }
        nHeight = std::max(nHeight, nSum);
    }
    return nHeight;
}

// Column 1 is drawn left-aligned, column 2 centred and column 3 right-aligned. Each column's lines
// stack from the top, and empty cells leave no gap.
void CGXGridPrintImp::PrintHeaderFooter(CGXProperties* pProp, CDC* pDC, CPrintInfo*, LPCRECT pRect,
                                        CGXData* pBlock, CGXStylesMap* pStylesMap)
{
    const UINT anAlign[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    CGXStyle style;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    for (ROWCOL nCol = 1; nCol <= 3; ++nCol) {
        CRect rect(pRect);
        rect.DeflateRect(8, 0);
        int nTop = rect.top;
        for (ROWCOL nRow = 1; nRow <= 10; ++nRow) {
            if (!HeaderFooterCell(pBlock, pStylesMap, nRow, nCol, style))
                continue;
            CCellFont font(pDC, style);
            CString strText = pProp->ExpandTokens(style.GetValue());
            // The line rectangle reaches the area's bottom, and with DT_NOCLIP, text can draw
            // beyond the area.
            CRect rectLine(rect.left, nTop, rect.right, rect.bottom);
            pDC->SetTextColor(RGB(0, 0, 0));
            pDC->DrawText(strText, &rectLine, anAlign[nCol - 1] | DT_NOPREFIX | DT_NOCLIP);
            nTop += font.LineHeight();
        }
    }
    // Restores the background mode that was saved before drawing.
    pDC->SetBkMode(nOldMode);
}

// ---------------------------------------------------------------------------------------
// Tokens

CString CGXGridPrintImp::ExpandTokens(CGXProperties* pProp, LPCTSTR pszText)
{
    CString strRest = pszText != nullptr ? pszText : "";
    CString strResult;
    while (!strRest.IsEmpty()) {
        bool bMatched = false;
        // Tokens are tried in array order, matched without regard to case, and the first match
        // wins. A token that is a prefix of one listed later therefore hides the longer one.
        for (INT_PTR i = 0; i < pProp->m_astrTokens.GetSize(); ++i) {
            const CString& strToken = pProp->m_astrTokens[i];
            const int nLen = strToken.GetLength();
            if (nLen == 0 || nLen > strRest.GetLength() ||
                strRest.Left(nLen).CompareNoCase(strToken) != 0)
                continue;
            strRest = strRest.Mid(nLen);
            // strRest is passed by reference, so the token's handler can consume a "{...}"
            // argument that follows the token.
            strResult += pProp->SubstTokenText((int)i, strRest);
            bMatched = true;
            break;
        }
        if (!bMatched) {
            // Text that starts no token is copied one character at a time.
            strResult += strRest[0];
            strRest = strRest.Mid(1);
        }
    }
    return strResult;
}

CString CGXGridPrintImp::SubstTokenText(CGXProperties* pProp, int nToken, CString& strRest)
{
    // Token 4 is the current date and time. It is formatted with the braced argument, or with "%c"
    // when there is no argument.
    if (nToken == 4) {
        CString strFormat = pProp->GetTokenArgs(strRest);
        if (strFormat.IsEmpty())
            strFormat = "%c";
        struct tm local = {};
        CTime(GXGetClock().LocalTime()).GetLocalTm(&local);
        char szBuffer[255];
        size_t n = strftime(szBuffer, sizeof szBuffer, SafeDateFormat(strFormat), &local);
        // strftime returns 0 when the result is empty or does not fit the 255 bytes, and that
        // yields an empty string.
        return n != 0 ? CString(szBuffer, (int)n) : CString();
    }
    if (nToken >= 0 && nToken < pProp->m_astrTokenValues.GetSize())
        return pProp->m_astrTokenValues[nToken];
    return CString();
}

CString CGXGridPrintImp::GetTokenArgs(CGXProperties*, CString& strRest)
{
    // An argument exists only when the rest of the text starts with '{' and has a closing '}'. For
    // example, "{%d.%m} p" gives "%d.%m" and leaves " p". Without a closing '}', nothing is
    // consumed and the brace prints as text.
    if (strRest.IsEmpty() || strRest[0] != '{')
        return CString();
    int nClose = strRest.Find('}');
    if (nClose < 0)
        return CString();
    CString strArgs = strRest.Mid(1, nClose - 1);
    strRest = strRest.Mid(nClose + 1);
    return strArgs;
}
