// The table behind the tabbed combo cells: settings, conversions, validity, completion, the
// one-time sort and the measured size, shared by both tabbed controls.
#include "controls/GXTabbedComboBoxTable.h"
#include "controls/GXControl.h"
#include "controls/GXTabbedSharedTable.h"
#include "core/GXChoiceList.h"
#include "core/GXDIB.h"
#include "core/GXGridCore.h"
#include "core/GXStylesMap.h"
#include "fw/dc.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mbstring.h>

namespace {
// Helpers that read a tabbed combo cell's table from its style's choice list, with one row per
// line and fields split by tabs, shared by both tabbed combo controls. GXTabbedSettings reads the
// table attributes, and FindRow walks the list for the key-to-text, text-to-key and completion
// look-ups. GXTabbedRows measures every field in a device context's font to give the list entries,
// row heights and column edges. The GXTabbedCell functions use these for attribute declaration,
// display text, validation, the one-time sort and the cell's measured size.
const int kMaxColumns = 10;

// The first row (the title line passed over) whose whole field n equals the text, or with
// bExact clear begins with it ignoring case; its index, or -1. Fields of any length are
// compared whole, so a long display text still finds its row.
int FindRow(LPCTSTR pszText, int n, const CString& strChoices, BOOL bSkipFirst, CString& strRow,
            BOOL bExact)
{
    // strRow is emptied first, so it holds nothing whenever -1 comes back.
    strRow.Empty();
    if (pszText == nullptr)
        return -1;
    // The prefix compare below runs over this many bytes of the field.
    const int nLen = (int)strlen(pszText);
    CString strList = strChoices, strLine;
    int nIndex = 0;
    // The title line is skipped before nIndex is counted, so the index is the row's place among
    // data rows only: with a title line, the third line is row 1.
    for (BOOL bFirst = TRUE; !strList.IsEmpty(); bFirst = FALSE) {
        GXExtractLine(strList, strLine);
        if (bFirst && bSkipFirst)
            continue;
        const CString strField = GXGetTabbedItem(strLine, n);
        // With bExact clear, a field shorter than the text never matches, and the multibyte
        // compare ignores case, so "ber" finds the field "Berlin".
        const BOOL bMatch = bExact ? strField == pszText
                                   : strField.GetLength() >= nLen &&
                _mbsnbicmp((const unsigned char*)(LPCTSTR)strField, (const unsigned char*)pszText,
                           nLen) == 0;
        if (bMatch) {
            strRow = strLine;
            return nIndex;
        }
        ++nIndex;
    }
    return -1;
}
} // namespace

// --- Settings and conversions ---

GXTabbedSettings GXTabbedSettings::FromStyle(const CGXStyle& style)
{
    GXTabbedSettings s;
    CString strText;
    // Each attribute is read only when present, so absent ones keep the struct's defaults.
    // Non-numeric text reads as 0, and a negative key column becomes 0; the display column is not
    // clamped here, because ShownCol treats anything at or below 0 as field 0.
    if (!(strText = style.GetUserAttributeText(GX_IDS_UA_TABLIST_KEYCOL)).IsEmpty())
        s.nValueCol = std::max(0, std::atoi(strText));
    if (!(strText = style.GetUserAttributeText(GX_IDS_UA_TABLIST_TEXTCOL)).IsEmpty())
        s.nDisplayCol = std::atoi(strText);
    if (!(strText = style.GetUserAttributeText(GX_IDS_UA_TABLIST_SHOWALLCOLS)).IsEmpty())
        s.bDisplayAllCols = std::atoi(strText) != 0;
    if (!(strText = style.GetUserAttributeText(GX_IDS_UA_TABLIST_TITLE)).IsEmpty())
        s.bTitleLine = std::atoi(strText) != 0;
    if (!(strText = style.GetUserAttributeText(GX_IDS_UA_TABLIST_SORTCOL)).IsEmpty())
        s.nSortCol = std::atoi(strText);
    s.strColWidths = style.GetUserAttributeText(GX_IDS_UA_TABLIST_COLWIDTHS);
    return s;
}

BOOL GXTabbedSettings::ValueToText(const CGXStyle& style, LPCTSTR pszValue, CString& strText) const
{
    strText.Empty();
    CString strLine;
    // An empty value never matches, even a row whose key field is empty.
    if (pszValue == nullptr || *pszValue == '\0' ||
        FindRow(pszValue, nValueCol, style.GetChoiceList(), bTitleLine, strLine, TRUE) < 0)
        return FALSE;
    strText = GXGetTabbedItem(strLine, ShownCol());
    return TRUE;
}

BOOL GXTabbedSettings::TextToValue(const CGXStyle& style, LPCTSTR pszText, BOOL bExact,
                                   CString& strValue) const
{
    CString strLine;
    if (pszText == nullptr || *pszText == '\0' ||
        FindRow(pszText, ShownCol(), style.GetChoiceList(), bTitleLine, strLine, bExact) < 0)
        return FALSE;
    strValue = GXGetTabbedItem(strLine, nValueCol);
    return TRUE;
}

int GXTabbedSettings::ValueToRow(const CGXStyle& style, LPCTSTR pszValue) const
{
    CString strLine;
    if (pszValue == nullptr || *pszValue == '\0')
        return -1;
    return FindRow(pszValue, nValueCol, style.GetChoiceList(), bTitleLine, strLine, TRUE);
}

BOOL GXTabbedSettings::CompleteText(const CGXStyle& style, LPCTSTR pszTyped,
                                    CString& strShown) const
{
    strShown.Empty();
    if (pszTyped == nullptr || *pszTyped == '\0')
        return FALSE;
    CString strLine;
    const CString& strChoices = style.GetChoiceList();
    // The exact match is tried first, so with rows "Anna" and "Ann", typing "Ann" shows "Ann" and
    // not the earlier "Anna".
    if (FindRow(pszTyped, ShownCol(), strChoices, bTitleLine, strLine, TRUE) < 0 &&
        FindRow(pszTyped, ShownCol(), strChoices, bTitleLine, strLine, FALSE) < 0)
        return FALSE;
    strShown = GXGetTabbedItem(strLine, ShownCol());
    return TRUE;
}

std::vector<int> GXParseColumnWidths(LPCTSTR pszWidths)
{
    std::vector<int> widths;
    if (pszWidths == nullptr)
        return widths;
    const char* p = pszWidths;
    while (*p != '\0') {
        // Any non-digit only separates numbers, so "40, 60;x80" gives 40, 60 and 80, and a text
        // without digits gives no widths.
        if (!std::isdigit((unsigned char)*p)) {
            ++p;
            continue;
        }
        long n = 0;
        while (std::isdigit((unsigned char)*p)) {
            // Once n reaches 100000, further digits are consumed but no longer added, which keeps
            // the long from overflowing.
            if (n < 100000) // a width beyond any screen stays bounded
                n = n * 10 + (*p - '0');
            ++p;
        }
        widths.push_back((int)n);
    }
    return widths;
}

// --- Fields and rows ---

HGLOBAL GXTabbedPicture(LPCTSTR pszField)
{
    // Picture texts begin with '#': any other text is not looked up.
    return pszField != nullptr && pszField[0] == '#' ? GXGetDIBPool()->LookupDIB(pszField)
                                                     : nullptr;
}

CSize GXTabbedFieldSize(CDC* pDC, const CString& strField)
{
    // When the DIB cannot be locked or fails the check, the field is measured as text instead. A
    // negative height in the layout is counted by its size.
    if (HGLOBAL hDIB = GXTabbedPicture(strField)) {
        GXDIBLayout layout;
        const void* p = ::GlobalLock(hDIB);
        const BOOL bOk = p != nullptr && GXCheckDIB(p, ::GlobalSize(hDIB), &layout);
        if (p != nullptr)
            ::GlobalUnlock(hDIB);
        if (bOk)
            return CSize(layout.nWidth, layout.nHeight < 0 ? -layout.nHeight : layout.nHeight);
    }
    return pDC->GetTextExtent(strField);
}

void GXDrawTabbedField(CDC* pDC, const CString& strField, const CRect& rect, UINT nFormat)
{
    // An empty rectangle draws nothing, picture or text.
    if (rect.IsRectEmpty())
        return;
    if (HGLOBAL hDIB = GXTabbedPicture(strField)) {
        // Only the alignment bits of the format reach the picture drawing; other DrawText flags
        // apply to text alone.
        GXDrawDIB(pDC, hDIB, rect, 0,
                  nFormat & (DT_LEFT | DT_CENTER | DT_RIGHT | DT_TOP | DT_VCENTER | DT_BOTTOM));
        return;
    }
    // DrawText takes a non-const rectangle, so a copy is passed.
    CRect rectText = rect;
    pDC->DrawText(strField, &rectText, nFormat | DT_SINGLELINE | DT_NOPREFIX);
}

void GXTabbedRows::Build(CGXGridCore* pGrid, const CGXStyle& style, const GXTabbedSettings& s)
{
    // The fields are measured in the style's font on a client DC of the grid window, and the old
    // font is put back afterwards.
    CClientDC dc(pGrid->GetGridWnd());
    CFont* pOld = pGrid->SelectStyleFont(&dc, style);
    Build(&dc, style, s);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

void GXTabbedRows::Build(CDC* pDC, const CGXStyle& style, const GXTabbedSettings& s)
{
    entries.clear();
    heights.clear();
    strTitles.Empty();
    bTitles = FALSE;
    colRight.clear();
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // Every row is at least one text line high, and never less than 10 pixels.
    nItemHeight = std::max(10, (int)tm.tmHeight);
    nTitleHeight = nItemHeight;
    // -1 marks a column not measured yet. Only the first nColumns entries are read later, and each
    // of those has been measured at least once.
    std::vector<int> measured(kMaxColumns, -1);
    int nColumns = 0;
    CString strList = style.GetChoiceList(), strLine;
    for (BOOL bFirst = TRUE; !strList.IsEmpty(); bFirst = FALSE) {
        GXExtractLine(strList, strLine);
        int nTabs = 0;
        for (int k = 0; k < strLine.GetLength(); ++k)
            nTabs += strLine[k] == '\t';
        // Each field's width, at most ten columns; the row as high as its highest field.
        int nHeight = nItemHeight;
        // i <= nTabs measures every field of the line: two tabs give three fields. Fields past the
        // tenth are not measured and add no column.
        for (int i = 0; i < kMaxColumns && i <= nTabs; ++i) {
            const CSize size = GXTabbedFieldSize(pDC, GXGetTabbedItem(strLine, i));
            measured[i] = std::max(measured[i], (int)size.cx);
            nHeight = std::max(nHeight, (int)size.cy);
            nColumns = std::max(nColumns, i + 1);
        }
        CString strEntry = strLine;
        // With a display column above 0, the entry starts with a copy of the display text, so
        // field 0 of an entry is always the shown text.
        if (s.nDisplayCol > 0)
            strEntry = GXGetTabbedItem(strLine, s.nDisplayCol) + "\t" + strLine;
        if (bFirst && s.bTitleLine) {
            strTitles = strEntry;
            bTitles = TRUE;
            nTitleHeight = nHeight;
        } else {
            entries.push_back(strEntry);
            heights.push_back(nHeight);
        }
    }
    const std::vector<int> given = GXParseColumnWidths(s.strColWidths);
    int nRight = 0;
    // For example, with widths "50", display column 2, bDisplayAllCols clear and measured widths
    // 30, 40 and 20, the columns get 50, 0 and 24, so colRight is 50, 50 and 74.
    for (int i = 0; i < nColumns; ++i) {
        int nWidth = 0;
        if (i < (int)given.size())
            nWidth = given[i];
        else if (s.bDisplayAllCols || i == s.nDisplayCol || (s.nDisplayCol <= 0 && i == 0))
            nWidth = measured[i] + 4;
        nRight += nWidth;
        colRight.push_back(nRight);
    }
    // The scroll bar's width is added so the widest row still fits beside the list's vertical
    // scroll bar.
    nTotalWidth = nRight + ::GetSystemMetrics(SM_CXVSCROLL);
}

// --- The shared cell behaviour ---

namespace GXTabbedCell {

void DeclareAttributes(CGXStylesMap* pStylesMap, BOOL bListCache)
{
    CGXStyle edit;
    // The three column attributes are declared with a plain style, and the list-cache id only when
    // bListCache is set.
    for (WORD nId :
         {GX_IDS_UA_TABLIST_KEYCOL, GX_IDS_UA_TABLIST_TEXTCOL, GX_IDS_UA_TABLIST_SORTCOL})
        pStylesMap->DeclareUserAttribute(nId, &edit);
    if (bListCache)
        pStylesMap->DeclareUserAttribute(GX_IDS_UA_TABLIST_LISTCACHE, &edit);
    CGXStyle check;
    // The two switches share one style carrying this control id.
    check.SetControl(52523);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS, &check);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_TABLIST_TITLE, &check);
}

BOOL FormatDisplayText(const CGXTabbedSharedTable& table, LPCTSTR pszValue, CString& strText)
{
    const CGXStyle& style = table.GetStyle();
    if (pszValue == nullptr) {
        // With no value given and none in the style, the text is empty and FALSE is returned.
        // Otherwise TRUE comes back even when no row has the key, leaving the text empty.
        if (!style.GetInclude(gxValue)) {
            strText.Empty();
            return FALSE;
        }
        pszValue = style.GetValue();
    }
    table.ValueToText(pszValue, strText);
    return TRUE;
}

BOOL AcceptsTypedText(const CGXTabbedSharedTable& table, CString& strText)
{
    if (strText.IsEmpty())
        return TRUE;
    CString strValue;
    // TRUE here means a prefix match, so "Ber" becomes the key of the first row showing "Berlin".
    if (!table.TextToValue(strText, TRUE, strValue))
        return FALSE; // no row shows this text: nothing is stored in its place
    strText = strValue;
    return TRUE;
}

BOOL ValidateText(CGXGridCore* pGrid, const CGXStyle* pStyle, const CString& strText,
                  BOOL bFillWithChoiceList, BOOL bListCache)
{
    // Text in a list not filled from the choices is never checked against the table.
    if (strText.IsEmpty() || !bFillWithChoiceList)
        return TRUE;
    CString strValue;
    // A null style fails any non-empty text. The check uses the same prefix match as
    // AcceptsTypedText.
    return pStyle != nullptr &&
        CGXTabbedSharedTable(pGrid, *pStyle, bListCache).TextToValue(strText, TRUE, strValue);
}

BOOL TextConverts(CGXControl& control)
{
    CString strValue;
    // An inactive or unmodified control passes without converting anything.
    return !(control.IsActive() && control.GetModify()) || control.GetValue(strValue);
}

BOOL SortOnce(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    const GXTabbedSettings s = GXTabbedSettings::FromStyle(style);
    // A negative sort column means no sort, and an empty list is left alone.
    if (s.nSortCol < 0 || style.GetChoiceList().IsEmpty())
        return FALSE;
    CString strSorted = style.GetChoiceList();
    GXSortChoiceList(strSorted, s.nSortCol, s.bTitleLine);
    CGXStyle sorted;
    // Storing the sort column as -1 together with the sorted list makes the next call return
    // FALSE, so the cell is sorted only once.
    sorted.SetChoiceList(strSorted).SetUserAttribute(GX_IDS_UA_TABLIST_SORTCOL, "-1");
    pGrid->StoreCellStyle(nRow, nCol, &sorted, gxOverride, 0);
    return TRUE;
}

CSize MeasureShownFields(CGXGridCore* pGrid, CDC* pDC, const CGXStyle& style)
{
    const GXTabbedSettings s = GXTabbedSettings::FromStyle(style);
    CFont* pOld = pGrid->SelectStyleFont(pDC, style);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // The height starts at one text line: with tmHeight 16 and external leading 2 it is 19, and a
    // 24-pixel-high picture field raises it to 24.
    CSize size(0, tm.tmHeight + tm.tmExternalLeading + 1);
    CString strList = style.GetChoiceList(), strLine;
    for (BOOL bFirst = TRUE; !strList.IsEmpty(); bFirst = FALSE) {
        GXExtractLine(strList, strLine);
        // The title line is never measured. A list holding only the title line gives width 0.
        if (bFirst && s.bTitleLine)
            continue;
        const CSize field = GXTabbedFieldSize(pDC, GXGetTabbedItem(strLine, s.ShownCol()));
        size.cx = std::max(size.cx, field.cx);
        size.cy = std::max(size.cy, field.cy);
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    return size;
}

} // namespace GXTabbedCell
