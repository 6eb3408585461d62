// CGXTabbedComboBoxWnd: the windowed tabbed combo cell: creation, filling the combo's list
// with the rows, the conversions between key and display columns, completion in its edit
// and Esc.
#include "controls/GXTabbedComboBoxWnd.h"
#include "controls/GXControlFactory.h"
#include "core/GXChoiceList.h"
#include "core/GXGridCore.h"
#include "core/GXLibraryState.h"
#include "core/GXStylesMap.h"
#include "fw/dc.h"

#include <algorithm>

// A grid cell control that uses a real combo-box window for a tabbed table. Init fills the
// owner-drawn list through FillRows with one entry per data row, in the choice list's order. A
// list index therefore equals the row index that GXTabbedSettings::ValueToRow returns, which
// SetValue relies on. GetValue and AutoComplete convert between the edit's text and the key column
// through the cell's table. The CGXTabbedCBEditWnd child passes each typed character to
// AutoComplete.
GX_IMPLEMENT_CONTROL(CGXTabbedComboBoxWnd, CGXComboBoxWnd)

CGXControl* GXCreate_CGXTabbedComboBoxWnd(CGXGridCore* pGrid, UINT nID)
{
    // When this library-state flag is set, a CGXTabbedComboBox is created instead of this windowed
    // control.
    if (GXGetLibraryState().m_bWin32sOld)
        return new CGXTabbedComboBox(pGrid, 52541, 52541);
    CGXTabbedComboBoxWnd* pCombo = new CGXTabbedComboBoxWnd(pGrid);
    // nID 52540 makes a drop-down list without an edit; any other id gets an editable,
    // auto-scrolling edit.
    pCombo->CreateControl(nID == 52540 ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL, nID);
    return pCombo;
}
void GXAddAttributes_CGXTabbedComboBoxWnd(CGXStylesMap* pStylesMap)
{
    CGXTabbedComboBoxWnd::AddUserAttributes(pStylesMap);
}

// --- The edit child ---

LRESULT CGXTabbedCBEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Text with a tab, such as a whole entry the combo copies into its edit, is cut at the first
    // tab before the edit receives it.
    if (message == WM_SETTEXT && lParam != 0) {
        // Only the part before the first tab is shown, however long the text is.
        const char* pszText = (const char*)lParam;
        if (const char* pTab = strchr(pszText, '\t')) {
            const CString strHead(pszText, (int)(pTab - pszText));
            return CGXComboEditPart::WindowProc(message, wParam, (LPARAM)(LPCTSTR)strHead);
        }
    }
    const LRESULT lResult = CGXComboEditPart::WindowProc(message, wParam, lParam);
    // Completion runs after the base has handled the character, so the edit text already holds it.
    // Control characters below space and DEL (127) are passed over.
    if (message == WM_CHAR && (UINT)wParam >= ' ' && (UINT)wParam != 127 && m_pTabbed != nullptr &&
        GetSafeHwnd() != nullptr)
        m_pTabbed->AutoComplete();
    return lResult;
}

// --- The combo ---

CGXTabbedComboBoxWnd::CGXTabbedComboBoxWnd(CGXGridCore* pGrid)
    : CGXTabbedCellT(pGrid, new CGXTabbedCBEditWnd(this)), m_bAutoComplete(TRUE),
      m_crGridLine(RGB(192, 192, 192)), m_crText(RGB(0, 0, 0)), m_nItemHeight(10),
      m_nTitleHeight(10), m_nTotalWidth(0), m_bTitles(FALSE), m_bPlacingList(FALSE)
{
    m_bFillWithChoiceList = TRUE;
    m_bWantArrowKeys = FALSE;
}

CGXTabbedComboBoxWnd::~CGXTabbedComboBoxWnd()
{
    // The header window is destroyed only if it was ever created.
    if (m_pHeader != nullptr && m_pHeader->GetSafeHwnd() != nullptr)
        m_pHeader->DestroyWindow();
}

BOOL CGXTabbedComboBoxWnd::CreateControl(DWORD dwStyle, UINT nID)
{
    // CBS_OWNERDRAWVARIABLE makes the list ask MeasureItem for each row's height. CBS_HASSTRINGS
    // keeps the entries readable through GetLBText.
    return CGXComboBoxWnd::CreateControl(
        dwStyle | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL, nID);
}

void CGXTabbedComboBoxWnd::FillRows(const CGXStyle& style)
{
    m_settings = GXTabbedSettings::FromStyle(style);
    GXTabbedRows rows;
    rows.Build(Grid(), style, m_settings);
    m_colRight = rows.colRight;
    m_rowHeights = rows.heights;
    m_nItemHeight = rows.nItemHeight;
    m_nTitleHeight = rows.nTitleHeight;
    m_nTotalWidth = rows.nTotalWidth;
    m_bTitles = rows.bTitles;
    // A header is created only for a table with a title line. An existing one is given the current
    // titles, which are empty when there is no title line.
    if (m_bTitles && m_pHeader == nullptr)
        m_pHeader.reset(new CGXTabbedLBoxHeader);
    if (m_pHeader != nullptr)
        m_pHeader->SetTitles(rows.strTitles);
    // Each row is measured as it is added (its highest field).
    ResetContent();
    for (const CString& strEntry : rows.entries)
        AddString(strEntry);
}

int CGXTabbedComboBoxWnd::RowHeight(int nIndex) const
{
    // An index outside the filled rows falls back to the item height.
    if (nIndex >= 0 && nIndex < (int)m_rowHeights.size())
        return m_rowHeights[nIndex];
    return m_nItemHeight;
}

void CGXTabbedComboBoxWnd::Init(ROWCOL nRow, ROWCOL nCol)
{
    // The base fills the list with whole lines: the rows are filled here instead.
    const BOOL bFill = m_bFillWithChoiceList;
    // The flag is cleared only around the base call and then restored, so FillRows below still
    // runs when it was set.
    m_bFillWithChoiceList = FALSE;
    CGXComboBoxWnd::Init(nRow, nCol);
    m_bFillWithChoiceList = bFill;
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr || GetSafeHwnd() == nullptr)
        return;
    // After the sorted list is stored, the cached style is freed and reloaded so that the list is
    // filled from the sorted rows.
    if (GXTabbedCell::SortOnce(Grid(), nRow, nCol, *pStyle)) {
        FreeStyle(TRUE);
        pStyle = LoadStyle();
        if (pStyle == nullptr)
            return;
    }
    // The active state read before refilling and setting the value is set again at the end.
    const BOOL bActive = IsActive();
    m_crText = Grid()->ResolveTextColor(*pStyle);
    if (m_bFillWithChoiceList)
        FillRows(*pStyle);
    SetValue(pStyle->GetInclude(gxValue) ? (LPCTSTR)pStyle->GetValue() : "");
    SetModify(FALSE);
    if (bActive)
        SetActive(TRUE);
}

void CGXTabbedComboBoxWnd::SetValue(LPCTSTR pszValue)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
    CString strText;
    int nSel = CB_ERR;
    if (pStyle != nullptr) {
        // The list holds the rows in the table's order: the value's row is its entry.
        const GXTabbedSettings s = GXTabbedSettings::FromStyle(*pStyle);
        if (s.ValueToText(*pStyle, pszValue, strText)) {
            nSel = s.ValueToRow(*pStyle, pszValue);
            // An index beyond the filled entries selects nothing.
            if (nSel >= CComboBox::GetCount())
                nSel = CB_ERR;
        }
    }
    // A value without a row shows nothing.
    SetCurSel(nSel);
    // A pick-only combo has no edit text to set. Otherwise the display text replaces the edit's
    // text and is all selected.
    if (!IsPickOnly()) {
        m_editPart.SetWindowText(strText);
        m_editPart.SetSel(0, -1);
    }
}

BOOL CGXTabbedComboBoxWnd::GetValue(CString& strValue)
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return FALSE;
    strValue.Empty();
    CString strText;
    if (!IsPickOnly()) {
        m_editPart.GetWindowText(strText);
    } else {
        const int nSel = GetCurSel();
        if (nSel != CB_ERR)
            GetLBText(nSel, strText);
        // Field 0 of an entry is always the shown text, because FillRows puts a copy of the
        // display field first when the display column is above 0.
        strText = GXGetTabbedItem(strText, 0); // the entry's shown field
    }
    // Empty text is a valid, empty value.
    if (strText.IsEmpty())
        return TRUE;
    const CGXStyle* pStyle = LoadStyle();
    // FALSE requests an exact match on the display column, unlike the prefix match used for typed
    // or pasted text.
    return pStyle != nullptr && Table(*pStyle).TextToValue(strText, FALSE, strValue);
}

BOOL CGXTabbedComboBoxWnd::GetEditText(CString& strText)
{
    if (!CGXComboBoxWnd::GetEditText(strText))
        return FALSE;
    // A pick-only combo's entry is the whole row: its shown field is the text.
    if (IsActive() && IsPickOnly())
        strText = GXGetTabbedItem(strText, 0);
    return TRUE;
}

void CGXTabbedComboBoxWnd::AutoComplete()
{
    if (!m_bAutoComplete || !m_bFillWithChoiceList || IsReadOnly() || IsPickOnly())
        return;
    const CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
    if (pStyle == nullptr)
        return;
    CString strTyped, strShown;
    m_editPart.GetWindowText(strTyped);
    if (!Table(*pStyle).CompleteText(strTyped, strShown))
        return;
    int nStart = 0, nEnd = 0;
    m_editPart.GetSel(nStart, nEnd);
    m_editPart.SetWindowText(strShown);
    // The completed part stays selected from the caret to the end: typing "Ber" with rows "Berlin"
    // selects characters 3 to 6, so the next character replaces it.
    m_editPart.SetSel(std::min(nEnd, strShown.GetLength()), strShown.GetLength());
    SetModify(TRUE);
}

GXWindowKeyRoute CGXTabbedComboBoxWnd::OnWindowKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A negative GetKeyState means Ctrl is down. Ctrl+Esc and Esc with the list closed go to the
    // base handler.
    if (nChar == VK_ESCAPE && GetDroppedState() && ::GetKeyState(VK_CONTROL) >= 0) {
        ShowDropDown(FALSE);
        return GXWindowKeyRoute::Done;
    }
    return CGXComboBoxWnd::OnWindowKeyDown(nChar, nRepCnt, nFlags);
}
