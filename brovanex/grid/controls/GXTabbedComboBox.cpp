// CGXTabbedComboBox: reading the table settings, filling the kept list, opening it with its
// header, taking a choice from it, and completion while typing.
#include "controls/GXTabbedComboBox.h"
#include "controls/GXDropDownWindow.h"
#include "controls/GXControlFactory.h"
#include "core/GXChoiceList.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXStylesMap.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"

#include <algorithm>

GX_IMPLEMENT_CONTROL(CGXTabbedComboBox, CGXComboBox)

CGXControl* GXCreate_CGXTabbedComboBox(CGXGridCore* pGrid, UINT nID)
{
    // The same ID is used for both the edit and the list box.
    return new CGXTabbedComboBox(pGrid, nID, nID);
}
void GXAddAttributes_CGXTabbedComboBox(CGXStylesMap* pStylesMap)
{
    CGXTabbedComboBox::AddUserAttributes(pStylesMap);
}

// --- The control ---

CGXTabbedComboBox::CGXTabbedComboBox(CGXGridCore* pGrid, UINT nEditID, UINT nListBoxID)
    : CGXTabbedCellT(pGrid, nEditID, nListBoxID, GX_CBF_TEXT), m_nValueCol(0), m_nDisplayCol(0),
      m_bDisplayAllCols(TRUE), m_bTitleLine(TRUE), m_nSortCol(-1), m_crGridLine(RGB(192, 192, 192)),
      m_crBack(RGB(255, 255, 255)), m_crText(RGB(0, 0, 0)), m_bAutoComplete(TRUE),
      m_nItemHeight(10), m_nTotalWidth(0), m_bListFilled(FALSE), m_nFilledCacheId(0),
      m_nFilledGeneration(-1), m_nTitleHeight(10), m_pHeader(nullptr), m_pListBox(nullptr),
      m_pPopup(nullptr)
{
    m_bButtonFitsText = FALSE;
}

CGXTabbedComboBox::~CGXTabbedComboBox()
{
    // The header window is destroyed before its object is deleted, since the control owns both.
    if (m_pHeader != nullptr) {
        if (m_pHeader->GetSafeHwnd() != nullptr)
            m_pHeader->DestroyWindow();
        delete m_pHeader;
    }
    m_pDropDownWnd = nullptr; // the kept pop-up is deleted here, not by the combo box
    delete m_pPopup;
}

// FillListBox calls this again on each refill, so the members follow the style the list was filled
// from.
void CGXTabbedComboBox::ReadSettings(const CGXStyle& style)
{
    const GXTabbedSettings s = GXTabbedSettings::FromStyle(style);
    m_nValueCol = s.nValueCol;
    m_nDisplayCol = s.nDisplayCol;
    m_bDisplayAllCols = s.bDisplayAllCols;
    m_bTitleLine = s.bTitleLine;
    m_nSortCol = s.nSortCol;
    m_strColWidths = s.strColWidths;
}

void CGXTabbedComboBox::Init(ROWCOL nRow, ROWCOL nCol)
{
    // Cleared so that a cell without a list-cache id refills its list after every Init.
    m_bListFilled = FALSE;
    CGXComboBox::Init(nRow, nCol);
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return;
    ReadSettings(*pStyle);
    // When SortOnce returns TRUE, the sort column is cleared and the style is freed and reloaded,
    // so later reads see the style as recomposed.
    if (GXTabbedCell::SortOnce(Grid(), nRow, nCol, *pStyle)) {
        m_nSortCol = -1;
        FreeStyle(TRUE);
        LoadStyle();
    }
}

BOOL CGXTabbedComboBox::GetValue(CString& strValue)
{
    if (!IsInit())
        return FALSE;
    // An inactive cell reports the stored value; an active one converts the edit's text back
    // through the table.
    if (!IsActive())
        return CGXControl::GetValue(strValue);
    CString strText;
    GetWindowText(strText);
    strValue.Empty();
    // Empty text gives an empty value, and TRUE.
    if (strText.IsEmpty())
        return TRUE;
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return FALSE;
    return Table(*pStyle).TextToValue(strText, FALSE, strValue);
}

BOOL CGXTabbedComboBox::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Only printable characters (32 and up, except 127) in a pick-only cell with a window are
    // handled here; everything else goes to the combo box.
    if (!m_bDropDownList || nChar < 32 || nChar == 127 || !IsInit() || GetSafeHwnd() == nullptr)
        return CGXComboBox::Char(nChar, nRepCnt, nFlags);
    // The rows of the table (the title line left out), found by their display column.
    const CGXStyle* pStyle = LoadStyle();
    // In a read-only cell the character is swallowed and nothing changes.
    if (pStyle == nullptr || IsReadOnly())
        return TRUE;
    // A one-character prefix: typing 'b' shows the first row whose display text begins with b.
    const char szTyped[2] = {(char)(BYTE)nChar, '\0'};
    CString strShown;
    // With no matching row, the key is swallowed and the text stays as it was.
    if (!Table(*pStyle).CompleteText(szTyped, strShown))
        return TRUE;
    if (!IsActive()) {
        // If OnStartEditing refuses, the cell stays inactive and the text stays unchanged.
        if (!OnStartEditing())
            return TRUE;
        SetActive(TRUE);
    }
    SetWindowTextQuiet(strShown);
    // Selecting the whole text lets the next character replace it.
    SetSel(0, -1);
    SetModify(TRUE);
    NotifyModified();
    Refresh();
    return TRUE;
}

BOOL CGXTabbedComboBox::AcceptsTypedText(CString& strText, ROWCOL nRow, ROWCOL nCol,
                                         const CGXStyle& style)
{
    // A value being stored is already a key, so it bypasses the text-to-key conversion.
    return m_bStoringValue || CGXTabbedCellT::AcceptsTypedText(strText, nRow, nCol, style);
}

// --- The list ---

CGXGridCombo* CGXTabbedComboBox::CreateDropDownWnd(CWnd* pOwner, const CRect& rect)
{
    // Created on the first drop-down only; later drop-downs reuse the same pop-up.
    if (m_pPopup == nullptr)
        m_pPopup = new CGXGridCombo(pOwner, nullptr, rect);
    return m_pPopup;
}

CListBox* CGXTabbedComboBox::CreateListBox(CWnd* pPopup, UINT nID)
{
    // The list box is also created once and returned on each later drop-down.
    if (m_pListBox != nullptr)
        return m_pListBox;
    // A cell without its own list style gets a vertical scroll bar and notifications.
    if (m_dwListBoxStyle == 0)
        m_dwListBoxStyle = WS_VSCROLL | LBS_NOTIFY;
    CGXTabbedComboLBox* pList = new CGXTabbedComboLBox(this, this);
    // Variable owner-draw lets each row get its own height, and LBS_HASSTRINGS keeps the text for
    // GetText and FindStringExact.
    const DWORD dwStyle = m_dwListBoxStyle | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | WS_CHILD |
        WS_VISIBLE | WS_BORDER;
    // If creation fails, the list box object is deleted and null is returned, so no list box is
    // kept.
    if (!pList->CreateEx(0, "LISTBOX", nullptr, dwStyle, CRect(0, 0, 1, 1), pPopup, nID)) {
        delete pList;
        return nullptr;
    }
    m_pListBox = pList;
    return pList;
}

void CGXTabbedComboBox::DestroyDropDownWnd(CGXGridCombo* pPopup)
{
    // The pop-up and its list are kept for the next drop-down.
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->ShowWindow(SW_HIDE);
    if (m_pHeader != nullptr && m_pHeader->GetSafeHwnd() != nullptr)
        m_pHeader->ShowWindow(SW_HIDE);
    if (CGXComboListBox* pList = dynamic_cast<CGXComboListBox*>(m_pListBox))
        pList->ResetState();
}

void CGXTabbedComboBox::GetDropDownRect(CRect& rect, const CRect& rectCell)
{
    CGXComboBox::GetDropDownRect(rect, rectCell);
    // The list only ever widens: a 80-pixel cell with columns totalling 200 gets a 200-pixel list.
    if (rect.Width() < m_nTotalWidth)
        rect.right = rect.left + m_nTotalWidth;
}

int CGXTabbedComboBox::RowHeight(int nIndex) const
{
    // Rows outside the filled heights use the common item height.
    if (nIndex >= 0 && nIndex < (int)m_rowHeights.size())
        return m_rowHeights[nIndex];
    return m_nItemHeight;
}

void CGXTabbedComboBox::FillListBox(CListBox* pListBox)
{
    CGXGridParam* pParam = Grid()->GetParam();
    // Without a grid parameter the generation is 0.
    const LONG nGeneration = pParam != nullptr ? pParam->GetListCacheGeneration() : 0;
    // -1 means nothing has been filled yet, so the first fill never frees the style here.
    if (m_nFilledGeneration != -1 && nGeneration != m_nFilledGeneration && IsInit()) {
        // A list changed since the last fill, perhaps this cell's through its row or column
        // style: the style is composed again.
        FreeStyle(TRUE);
    }
    const CGXStyle* pStyle = LoadStyle();
    if (pListBox == nullptr || pStyle == nullptr)
        return;
    // Cells sharing a list-cache id share the filled list until the generation moves on (a
    // list changed); a cell of its own refills after each Init.
    const int nCacheId = Table(*pStyle).GetCacheId();
    // The list is refilled in three cases: an own list (id 0) not yet filled since Init, a
    // different id, or a changed generation. Two cells with id 5 in one generation share a single
    // fill.
    if ((nCacheId == 0 && !m_bListFilled) || nCacheId != m_nFilledCacheId ||
        nGeneration != m_nFilledGeneration) {
        m_bListFilled = TRUE;
        m_nFilledCacheId = nCacheId;
        m_nFilledGeneration = nGeneration;
        ReadSettings(*pStyle);
        GXTabbedRows rows;
        rows.Build(Grid(), *pStyle, GXTabbedSettings::FromStyle(*pStyle));
        m_nItemHeight = rows.nItemHeight;
        m_nTitleHeight = rows.nTitleHeight;
        m_colRight = rows.colRight;
        m_nTotalWidth = rows.nTotalWidth;
        m_rowHeights = rows.heights;
        // The header is created only once a table has titles, and is then kept, with its titles
        // replaced on each refill.
        if (rows.bTitles && m_pHeader == nullptr)
            m_pHeader = new CGXTabbedLBoxHeader;
        if (m_pHeader != nullptr)
            m_pHeader->SetTitles(rows.strTitles);
        pListBox->ResetContent();
        for (const CString& strEntry : rows.entries)
            pListBox->AddString(strEntry);
    }
    // The entry showing the edit's text.
    CString strText;
    GetWindowText(strText);
    // An exact match comes first; failing that, SelectString picks the first entry beginning with
    // the text. With no match, the selection is left unchanged.
    int nIndex = strText.IsEmpty() ? LB_ERR : pListBox->FindStringExact(-1, strText);
    if (nIndex == LB_ERR && !strText.IsEmpty())
        nIndex = pListBox->SelectString(-1, strText);
    if (nIndex != LB_ERR)
        pListBox->SetCurSel(nIndex);
}

void CGXTabbedComboBox::SetValueFromListBox(CListBox* pListBox)
{
    const int nSel = pListBox != nullptr ? pListBox->GetCurSel() : LB_ERR;
    // With no selection or no edit window, nothing changes.
    if (nSel == LB_ERR || GetSafeHwnd() == nullptr)
        return;
    CString strEntry;
    pListBox->GetText(nSel, strEntry);
    if (!IsActive())
        SetActive(TRUE);
    // The edit shows item 0 of the chosen entry as returned by GXGetTabbedItem.
    SetWindowTextQuiet(GXGetTabbedItem(strEntry, 0));
    SetSel(0, -1);
    SetModify(TRUE);
    // A pick-only cell is redrawn through Refresh; an editable one is only invalidated.
    if (m_bDropDownList)
        Refresh();
    else
        Invalidate();
}

void CGXTabbedComboBox::ShowDropDown(BOOL bShow)
{
    // Opening a list that is already open does nothing.
    if (bShow && m_pDropDownWnd != nullptr)
        return;
    if (bShow && IsInit()) {
        // The list's background and text colours are taken from the cell's style each time it
        // opens.
        const CGXStyle& style = Grid()->GetCachedCellStyle(GetRow(), GetCol());
        m_crBack = GXResolveColor(style.GetInterior().GetColor());
        m_crText = Grid()->ResolveTextColor(style);
    }
    CGXComboBox::ShowDropDown(bShow);
}

void CGXTabbedComboBox::PlaceDropDown(const CRect& rect)
{
    // Without a title line, a header object, or a header window that can be created, the list is
    // placed alone.
    if (!m_bTitleLine || m_pHeader == nullptr ||
        (m_pHeader->GetSafeHwnd() == nullptr && !m_pHeader->CreateHeader())) {
        CGXComboBox::PlaceDropDown(rect);
        return;
    }
    m_pHeader->SetLayout(m_colRight, m_nDisplayCol, m_bDisplayAllCols, &m_font);
    CRect rectPopup = rect;
    CRect rectCell = Grid()->GetSpannedCellRect(GetRow(), GetCol());
    Grid()->GetGridWnd()->ClientToScreen(&rectCell);
    // A title height of 10 gives a 14-pixel header.
    const int nHeader = m_nTitleHeight + 4;
    CRect rectDesk;
    ::GetClientRect(::GetDesktopWindow(), &rectDesk);
    // A list that fits under the cell only without its header goes above the cell, when
    // there is room for both there.
    if (rectPopup.top >= rectCell.bottom && rectPopup.bottom + nHeader > rectDesk.bottom &&
        rectCell.top - nHeader - rectPopup.Height() >= rectDesk.top)
        rectPopup.OffsetRect(0, rectCell.top - rectPopup.bottom);
    // Worked example: the cell spans 300..700, the list 700..800, and the desktop ends at 810.
    // Since 814 > 810 and 300 - 14 - 100 ≥ 0, the list moves to 200..300.
    CRect rectHeader(rectPopup.left, rectPopup.top, rectPopup.right, rectPopup.top + nHeader);
    // In that example the list top (200) is above the cell bottom, so the header goes to 186..200.
    if (rectPopup.top >= rectCell.bottom) {
        // Below the cell: the header under the cell, the list under the header.
        rectPopup.OffsetRect(0, nHeader);
    } else {
        // Above the cell: the header right above the list.
        rectHeader.OffsetRect(0, -nHeader);
    }
    CGXComboBox::PlaceDropDown(rectPopup);
    // The header is shown topmost, after the pop-up has been placed.
    GXShowDropDownWindow(m_pHeader, &CWnd::wndTopMost, rectHeader);
    m_pHeader->Invalidate();
}

void CGXTabbedComboBox::AutoComplete()
{
    // Completion runs only when it is enabled, the list comes from the choice list, the cell is
    // editable and the edit window exists.
    if (!m_bAutoComplete || !m_bFillWithChoiceList || IsReadOnly() || GetSafeHwnd() == nullptr)
        return;
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return;
    CString strTyped, strShown;
    GetWindowText(strTyped);
    if (!Table(*pStyle).CompleteText(strTyped, strShown))
        return;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    SetWindowTextQuiet(strShown);
    SetModify(TRUE);
    // The selection runs from the old selection end to the end of the text: typing "Be" that
    // completes to "Berlin" selects 2..6, so further typing replaces "rlin".
    SetSel(std::min(nEnd, strShown.GetLength()), strShown.GetLength());
}

LRESULT CGXTabbedComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && wParam >= 32 && wParam != 127) {
        // The edit handles the character first, so completion sees the text with the character
        // included, and only while the cell is active and focused.
        const LRESULT lResult = CGXComboBox::WindowProc(message, wParam, lParam);
        if (IsActive() && GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd)
            AutoComplete();
        return lResult;
    }
    return CGXComboBox::WindowProc(message, wParam, lParam);
}
