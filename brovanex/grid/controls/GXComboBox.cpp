// CGXComboBox: the cell side of the combo box: the factory's variants, the value conversions
// of the flag word, the button's place and look, sizes, drawing and the keys on the cell.
#include "controls/GXComboBox.h"
#include "controls/GXControlFactory.h"
#include "core/GXChoiceList.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"

#include <algorithm>
#include <cstdlib>
#include <mbstring.h>
#include <memory>

// Implements the cell side of a combo box whose value can be its text or an index into a choice
// list, depending on its flags. ConvertTextToValue turns typed or chosen text into the stored
// value (the index for display-choice cells), and FormatDisplayText turns a stored index back into
// its choice. The button child is placed in a strip at the cell's right by GetCellRect and
// PlaceChildren, and drawn by GXDrawComboButton. The Alt+Down key, a button click or a typed
// character in a pick-only cell open the list or choose an entry. Scrolling, deactivation and
// mouse activation close it.
GX_IMPLEMENT_CONTROL(CGXComboBox, CGXEditControl)
GX_NO_CONTROL_ATTRIBUTES(CGXComboBox)

CGXControl* GXCreate_CGXComboBox(CGXGridCore* pGrid, UINT nID)
{
    // Each ID below selects a set of value flags. Any other ID gives a plain text combo.
    UINT nFlags = GX_CBF_TEXT;
    switch (nID) {
    case 52525:
        nFlags = GX_CBF_ZEROBASED;
        break;
    case 52526:
        nFlags = GX_CBF_ONEBASED;
        break;
    case 52527:
        nFlags = GX_CBF_MATCHCHOICE;
        break;
    case 52531:
        nFlags = GX_CBF_DISPLAYCHOICE | GX_CBF_ONEBASED;
        break;
    case 52532:
        nFlags = GX_CBF_DISPLAYCHOICE | GX_CBF_ZEROBASED;
        break;
    default:
        break;
    }
    // The same ID serves as both the edit ID and the list box ID.
    return new CGXComboBox(pGrid, nID, nID, nFlags);
}

namespace {
// A scratch style composed for a cell, returned to the grid when it goes.
class CComposedStyle
{
public:
    CComposedStyle(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
        : m_pGrid(pGrid), m_pStyle(pGrid->TakeStyleObject())
    {
        pGrid->ComposeCellStyle(nRow, nCol, m_pStyle);
    }
    ~CComposedStyle() { m_pGrid->ReturnStyleObject(m_pStyle); }
    CComposedStyle(const CComposedStyle&) = delete;
    CComposedStyle& operator=(const CComposedStyle&) = delete;
    CGXStyle& operator*() const { return *m_pStyle; }

private:
    CGXGridCore* m_pGrid;
    CGXStyle* m_pStyle;
};
} // namespace

// --- The button ---

void GXDrawComboButton(CDC* pDC, const CRect& rect, BOOL bSunken, BOOL bPressed)
{
    if (rect.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rect, GXGetSysColorCache().GetSysColor(COLOR_BTNFACE));
    CRect rectEdge = rect;
    pDC->DrawEdge(&rectEdge, bSunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The arrow: four rows of 7, 5, 3 and 1 pixels centred in the rectangle less two pixels
    // at the top and the bottom, clipped to the rectangle less one pixel.
    CRect rectGlyph(rect.left, rect.top + 2, rect.right, rect.bottom - 2);
    CRect rectClip = rect;
    rectClip.DeflateRect(1, 1);
    int x = rectGlyph.left + (rectGlyph.Width() - 7) / 2;
    int y = rectGlyph.top + (rectGlyph.Height() - 4) / 2;
    // The arrow moves down and right by one pixel when pressed, with the sunken edge.
    if (bPressed) {
        ++x;
        ++y;
    }
    const COLORREF crArrow = GXGetSysColorCache().GetSysColor(COLOR_BTNTEXT);
    for (int i = 0; i < 4; ++i) {
        CRect rectRow(x + i, y + i, x + 7 - i, y + i + 1);
        // Each row is clipped to the inner rectangle, so a small button draws a partial arrow or
        // none.
        rectRow.IntersectRect(&rectRow, &rectClip);
        if (!rectRow.IsRectEmpty())
            pDC->FillSolidRect(&rectRow, crArrow);
    }
}

void CGXComboBoxButton::Draw(CDC* pDC, BOOL bActive)
{
    // An inactive cell shows the button only when the owning combo draws it always.
    if (!bActive && !DrawnInactive())
        return;
    // The pressed look needs an active cell, with this child active and pressed. Sunken edge and
    // arrow offset go together.
    const BOOL bPressed = bActive && IsActive() && m_bPressed;
    GXDrawComboButton(pDC, m_rect, bPressed, bPressed);
}

BOOL CGXComboBoxButton::DrawnInactive() const
{
    const CGXControl* pControl = GetControl();
    // The kind check comes before the cast, so another control owning this button reads as not
    // drawn inactive.
    return pControl != nullptr && pControl->IsKindOf(GX_CONTROL_CLASS(CGXComboBox)) &&
        static_cast<const CGXComboBox*>(pControl)->m_bDrawButtonAlways;
}

// --- Construction ---

CGXComboBox::CGXComboBox(CGXGridCore* pGrid, UINT nEditID, UINT nListBoxID, UINT nFlags)
    : CGXEditControl(pGrid, nEditID), m_bFillWithChoiceList(TRUE),
      m_bDrawButtonOnlyInCurrentCell(FALSE), m_bDrawButtonAlways(FALSE), m_nFlags(nFlags),
      m_dwListBoxStyle(0), m_bDropDownList(FALSE), m_bButtonFitsText(TRUE),
      m_pButton(new CGXComboBoxButton(this)), m_nListBoxID(nListBoxID), m_pDropDownWnd(nullptr),
      m_nTextHeight(0), m_nButtonMargin(1), m_bStoringValue(FALSE)
{
    // Registering the button as a child lets the control place it, draw it and route clicks to it.
    AddChild(m_pButton);
}

void CGXComboBox::Init(ROWCOL nRow, ROWCOL nCol)
{
    // The cached text height is dropped because the new cell's font may differ.
    m_nTextHeight = 0;
    CGXEditControl::Init(nRow, nCol);
    m_pButton->Refresh();
}

void CGXComboBox::Reset()
{
    // The drop-down is closed before the base reset, while the cell is still set up.
    ShowDropDown(FALSE);
    CGXEditControl::Reset();
}

void CGXComboBox::SetActive(BOOL bActive)
{
    // The cancel is posted, so the list closes after the current deactivation has finished.
    if (!bActive && m_pDropDownWnd != nullptr && GetSafeHwnd() != nullptr)
        PostMessage(WM_GX_LBOX_CANCEL, 0, 0);
    CGXEditControl::SetActive(bActive);
}

BOOL CGXComboBox::Store()
{
    // GetValue has converted the text already: the value is written as it stands.
    const BOOL bOld = m_bStoringValue;
    m_bStoringValue = TRUE;
    const BOOL bResult = CGXEditControl::Store();
    m_bStoringValue = bOld;
    return bResult;
}

// --- Values ---

int CGXComboBox::MatchChoice(const CGXStyle& style, LPCTSTR pszText, CString& strChoice)
{
    return FindChoiceLine(strChoice, pszText, style.GetChoiceList(), FALSE);
}

BOOL CGXComboBox::ConvertTextToValue(const CGXStyle& style, CString& strText)
{
    // FALSE means the text was left unconverted: there is no choice list or no matching flags.
    if (!m_bFillWithChoiceList || style.GetChoiceList().IsEmpty() ||
        !(m_nFlags & (GX_CBF_MATCHCHOICE | GX_CBF_DISPLAYCHOICE)))
        return FALSE;
    CString strChoice;
    const int nIndex = MatchChoice(style, strText, strChoice);
    // For the list "Red\nGreen\nBlue" and text "Green", display-choice gives "2" when one-based
    // and "1" when zero-based, and match-only gives the matched line. No match empties the text.
    if (nIndex < 0)
        strText.Empty();
    else if (m_nFlags & GX_CBF_DISPLAYCHOICE)
        strText.Format("%d", nIndex + ((m_nFlags & GX_CBF_ONEBASED) ? 1 : 0));
    else
        strText = strChoice;
    return TRUE;
}

BOOL CGXComboBox::GetValue(CString& strValue)
{
    if (!IsInit())
        return FALSE;
    if (!GetEditText(strValue))
        return FALSE;
    // The inactive cell's text is its stored value already.
    if (IsActive())
        if (const CGXStyle* pStyle = LoadStyle())
            ConvertTextToValue(*pStyle, strValue);
    return TRUE;
}

BOOL CGXComboBox::FormatDisplayText(CString& strText, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszValue,
                                    const CGXStyle& style)
{
    if (!m_bFillWithChoiceList || !(m_nFlags & GX_CBF_DISPLAYCHOICE) ||
        style.GetChoiceList().IsEmpty())
        return CGXEditControl::FormatDisplayText(strText, nRow, nCol, pszValue, style);
    // With no value passed, the style's own value is used. A style without a value gives FALSE.
    if (pszValue == nullptr) {
        if (!style.GetInclude(gxValue))
            return FALSE;
        pszValue = style.GetValue();
    }
    strText.Empty();
    if (*pszValue == '\0')
        return TRUE;
    // "2" in a one-based cell becomes index 1, shown as "Green". An index with no line shows empty
    // text.
    int nIndex = std::atoi(pszValue);
    if (nIndex != -1 && (m_nFlags & GX_CBF_ONEBASED))
        --nIndex;
    CString strChoice;
    if (GetChoiceLine(strChoice, style.GetChoiceList(), nIndex))
        strText = strChoice;
    return TRUE;
}

BOOL CGXComboBox::AcceptsTypedText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style)
{
    if (!m_bStoringValue)
        ConvertTextToValue(style, strText);
    return TRUE;
}

BOOL CGXComboBox::ValidateText(const CString& strText)
{
    // Empty text is always valid, and so is a cell without matching flags or a choice list.
    if (strText.IsEmpty() || !m_bFillWithChoiceList ||
        !(m_nFlags & (GX_CBF_MATCHCHOICE | GX_CBF_DISPLAYCHOICE)))
        return TRUE;
    const CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
    if (pStyle == nullptr || pStyle->GetChoiceList().IsEmpty())
        return TRUE;
    CString strChoice;
    return MatchChoice(*pStyle, strText, strChoice) >= 0;
}

void CGXComboBox::ReplaceSel(LPCTSTR pszText) { CGXEditControl::ReplaceSel(pszText); }

// --- Layout and drawing ---

CRect CGXComboBox::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPCRECT pRectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXEditControl::GetCellRect(nRow, nCol, pRectItem, pStyle);
    const BOOL bButton =
        !m_bDrawButtonOnlyInCurrentCell || m_bDrawButtonAlways || Grid()->IsCurrentCell(nRow, nCol);
    // When the button is shown, its width comes off the right. The max keeps the rectangle from
    // turning inside out in narrow cells.
    if (bButton)
        rect.right = std::max(rect.left, rect.right - GX_COMBO_BUTTON_WIDTH);
    return rect;
}

CSize CGXComboBox::AddBorders(CSize size, const CGXStyle& style)
{
    size = CGXEditControl::AddBorders(size, style);
    // The button's width is added to every measured size, whether or not it is currently drawn.
    size.cx += GX_COMBO_BUTTON_WIDTH;
    return size;
}

int CGXComboBox::TextHeight(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    // Only the initialized cell, or a combo that always draws its button, uses the cache. A height
    // of 0 is measured again each time.
    const BOOL bCache = IsInitRowCol(nRow, nCol) || m_bDrawButtonAlways;
    if (bCache && m_nTextHeight > 0)
        return m_nTextHeight;
    const int nHeight = GXMeasureStyleTextHeight(Grid(), style);
    if (bCache)
        m_nTextHeight = nHeight;
    return nHeight;
}

int GXMeasureStyleTextHeight(CGXGridCore* pGrid, const CGXStyle& style)
{
    CWnd* pGridWnd = pGrid->GetGridWnd();
    // Without a grid window the height is 0, and TextHeight then does not reuse it.
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return 0;
    CClientDC dc(pGridWnd);
    CFont* pOld = pGrid->SelectStyleFont(&dc, style);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    return tm.tmHeight;
}

void CGXComboBox::PlaceChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect)
{
    // rect is the text rectangle; the button takes the strip given up at its right.
    CRect rectCell = rect;
    // The strip that GetCellRect took away is added back to find the full cell width.
    if (!m_bDrawButtonOnlyInCurrentCell || m_bDrawButtonAlways || Grid()->IsCurrentCell(nRow, nCol))
        rectCell.right += GX_COMBO_BUTTON_WIDTH;
    // The button is at most 16 pixels wide and at least 1 pixel from the cell's left edge.
    CRect rectButton(std::max(rectCell.right - 16, rectCell.left + 1), rectCell.top,
                     rectCell.right - 1, rectCell.bottom - 1);
    if (m_bButtonFitsText) {
        // The initialized cell uses its loaded style, and any other cell uses the grid's cached
        // style for that cell.
        const CGXStyle& style = IsInitRowCol(nRow, nCol) && m_pStyle != nullptr
            ? *m_pStyle
            : Grid()->GetCachedCellStyle(nRow, nCol);
        const int nCellHeight = rectCell.Height();
        // For a 30-pixel cell with 16-pixel text and margin 1, the height is 18. The top is 5 when
        // centred and 10 at the bottom, and the button spans 19 pixels.
        const int nHeight = std::max(
            0, std::min(TextHeight(nRow, nCol, style) + 2, nCellHeight - 2 * m_nButtonMargin));
        int nTop = 0;
        const UINT nVert = style.GetInclude(gxVertAlign) ? style.GetVerticalAlignment() : DT_TOP;
        if (nVert == DT_VCENTER)
            nTop = std::max(0, (nCellHeight - nHeight) / 2 - m_nButtonMargin);
        else if (nVert == DT_BOTTOM)
            nTop = std::max(0, nCellHeight - 2 * m_nButtonMargin - nHeight);
        rectButton.top = rectCell.top + nTop;
        rectButton.bottom = rectButton.top + 2 * m_nButtonMargin + nHeight - 1;
    }
    m_pButton->SetRect(rectButton);
}

CSize CGXComboBox::MeasureCellSize(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                   const CGXStyle* pStandardStyle, BOOL bHeight)
{
    CSize size = CGXEditControl::MeasureCellSize(pDC, nRow, nCol, style, pStandardStyle, bHeight);
    CFont* pOld = Grid()->SelectStyleFont(pDC, style);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    CSize sizeCombo(0, tm.tmHeight + tm.tmExternalLeading + 1);
    // The width is that of the widest choice line, and the height is one line of the style's font.
    if (m_bFillWithChoiceList && !style.GetChoiceList().IsEmpty()) {
        CString strList = style.GetChoiceList(), strLine;
        while (!strList.IsEmpty()) {
            GXExtractLine(strList, strLine);
            sizeCombo.cx = std::max(sizeCombo.cx, (LONG)pDC->GetTextExtent(strLine).cx);
        }
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    // The borders include the button's width, and the larger of this and the base size is
    // returned.
    sizeCombo = AddBorders(sizeCombo, style);
    return CSize(std::max(size.cx, sizeCombo.cx), std::max(size.cy, sizeCombo.cy));
}

void CGXComboBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                       const CGXStyle* pStandardStyle)
{
    CGXGridCore* pGrid = Grid();
    if (m_bDropDownList && IsInitRowCol(nRow, nCol) && IsActive() && !pGrid->IsPrinting() &&
        pGrid->IsCurrentCell(nRow, nCol) && GetSafeHwnd() != nullptr) {
        // The active cell shows the value of its current text the static way (a choice
        // shown for an index is drawn from that index); keys reach the control through the
        // grid.
        CString strValue;
        // If GetValue fails, the raw window text is drawn instead.
        if (!GetValue(strValue))
            GetWindowText(strValue);
        // A copy carries the value, so the caller's style is not changed.
        std::unique_ptr<CGXStyle> pCopy(style.Clone());
        pCopy->SetValue(strValue);
        if (IsWindowVisible())
            Hide();
        CGXStatic::Draw(pDC, rect, nRow, nCol, *pCopy, pStandardStyle);
        return;
    }
    CGXEditControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

// --- Keys and clicks on the cell ---

BOOL CGXComboBox::OpenByKey()
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return FALSE;
    // If OnStartEditing refuses, the key is still reported as handled but no list opens.
    if (!IsActive()) {
        if (!OnStartEditing())
            return TRUE;
        SetActive(TRUE);
    }
    // If the cell is not scrolled into view, it is repainted instead. The grid then paints before
    // the pop-up opens over it.
    if (!Grid()->BringCellIntoView(GetRow(), GetCol()))
        Refresh();
    if (CWnd* pGridWnd = Grid()->GetGridWnd())
        pGridWnd->UpdateWindow();
    ShowDropDown(TRUE);
    return TRUE;
}

BOOL CGXComboBox::SysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Down opens the list. Every other system key goes to the edit control.
    if (nChar == VK_DOWN)
        return OpenByKey();
    return CGXEditControl::SysKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CGXComboBox::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Control characters (below 32, and 127), cells that are not drop-down lists, and controls
    // without a window take the edit's handling.
    if (!m_bDropDownList || nChar < 32 || nChar == 127 || !IsInit() || GetSafeHwnd() == nullptr)
        return CGXEditControl::Char(nChar, nRepCnt, nFlags);
    // A pick-only cell: the character chooses the first entry that begins with it (the
    // character is what was typed; the arrow keys come as keys, never as characters).
    const CGXStyle* pStyle = LoadStyle();
    // A read-only cell swallows the character without changing anything.
    if (pStyle == nullptr || IsReadOnly())
        return TRUE;
    CString strList = pStyle->GetChoiceList(), strLine;
    const char szTyped[2] = {(char)(BYTE)nChar, '\0'};
    for (int i = 0; !strList.IsEmpty(); ++i) {
        GXExtractLine(strList, strLine);
        // Only the first byte is compared, ignoring case. Empty lines are skipped but still
        // counted in the index.
        if (strLine.IsEmpty() ||
            _mbsnbicmp((const unsigned char*)(LPCTSTR)strLine, (const unsigned char*)szTyped, 1) !=
                0)
            continue;
        if (!IsActive()) {
            if (!OnStartEditing())
                return TRUE;
            SetActive(TRUE);
        }
        CString strValue = strLine;
        // For "Apple\nBanana\nblue" and a typed 'b', entry 1 matches. It stores "1" when
        // zero-based, "2" when one-based, and "Banana" otherwise.
        if (m_nFlags & GX_CBF_ZEROBASED)
            strValue.Format("%d", i);
        else if (m_nFlags & GX_CBF_ONEBASED)
            strValue.Format("%d", i + 1);
        SetValue(strValue);
        SetSel(0, -1);
        SetModify(TRUE);
        NotifyModified();
        Refresh();
        return TRUE;
    }
    // A character that matches no entry is swallowed all the same.
    return TRUE;
}

void CGXComboBox::OnChildButtonClicked(CGXChild* pChild)
{
    // A click on this combo's own button activates the cell if needed (unless editing is refused)
    // and then toggles the list.
    if (pChild == m_pButton && IsInit() && GetSafeHwnd() != nullptr) {
        if (!IsActive()) {
            if (!OnStartEditing())
                return;
            SetActive(TRUE);
            Refresh();
        }
        ShowDropDown(!IsDropDownVisible());
    }
    // The base handler runs for every child click, this button's included.
    CGXEditControl::OnChildButtonClicked(pChild);
}

void CGXComboBox::OnScrollMessage(UINT nMessage)
{
    // Scrolling the grid closes an open list, which would otherwise be left away from its cell.
    if ((nMessage == WM_HSCROLL || nMessage == WM_VSCROLL) && IsDropDownVisible())
        ShowDropDown(FALSE);
    CGXEditControl::OnScrollMessage(nMessage);
}

BOOL CGXComboBox::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message, LRESULT& lResult)
{
    if (IsDropDownVisible() && GetSafeHwnd() != nullptr) {
        // With the list open, a click on the cell cancels it with lParam 1. MA_ACTIVATEANDEAT then
        // activates the window and discards that click.
        SendMessage(WM_GX_LBOX_CANCEL, 0, 1);
        lResult = MA_ACTIVATEANDEAT;
        return TRUE;
    }
    return CGXStatic::OnMouseActivate(pDesktopWnd, nHitTest, message, lResult);
}
