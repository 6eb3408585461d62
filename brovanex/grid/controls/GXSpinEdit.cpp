// The spin cell: its arrows, its limits and its steps.
#include "controls/GXSpinEdit.h"
#include "controls/GXArrowButton.h"
#include "controls/GXControlFactory.h"
#include "core/GXGridCore.h"
#include "core/GXStylesMap.h"

#include <climits>
#include <cstdlib>

// Registers the class as an edit-control subclass with the factory; the two functions below are
// its creation and attribute hooks.
GX_IMPLEMENT_CONTROL(CGXSpinEdit, CGXEditControl)

CGXControl* GXCreate_CGXSpinEdit(CGXGridCore* pGrid, UINT nID)
{
    return new CGXSpinEdit(pGrid, nID);
}
void GXAddAttributes_CGXSpinEdit(CGXStylesMap* pStylesMap)
{
    CGXSpinEdit::AddUserAttributes(pStylesMap);
}

namespace {
// TRUE only for non-empty attribute text, so an attribute set to an empty string counts as absent.
BOOL ReadAttributeText(const CGXStyle& style, WORD nId, CString& strText)
{
    strText = style.GetUserAttributeText(nId);
    return !strText.IsEmpty();
}
} // namespace

// Each bound or start counts only when its text is non-empty. atol reads leading digits, so text
// without a number gives 0. Wrap needs non-zero text.
GXSpinLimits GXSpinLimits::FromStyle(const CGXStyle& style)
{
    GXSpinLimits limits;
    CString strText;
    if ((limits.bMin = ReadAttributeText(style, GX_IDS_UA_SPINBOUND_MIN, strText)) != FALSE)
        limits.lMin = std::atol(strText);
    if ((limits.bMax = ReadAttributeText(style, GX_IDS_UA_SPINBOUND_MAX, strText)) != FALSE)
        limits.lMax = std::atol(strText);
    if ((limits.bStart = ReadAttributeText(style, GX_IDS_UA_SPINSTART, strText)) != FALSE)
        limits.lStart = std::atol(strText);
    limits.bWrap =
        ReadAttributeText(style, GX_IDS_UA_SPINBOUND_WRAP, strText) && std::atol(strText) != 0;
    // A minimum above the maximum makes no range: both are ignored.
    if (limits.bMin && limits.bMax && limits.lMin > limits.lMax)
        limits.bMin = limits.bMax = FALSE;
    return limits;
}

// With min 1, max 5 and wrap on, "5" stepped up gives 1. Without wrap it stays 5. Empty text with
// a start of 3 gives 3 without stepping. "9" stepped down gives 8, which the final clamp turns
// into 5.
long GXSpinLimits::Step(const CString& strText, BOOL bUp) const
{
    long lValue = 0;
    if (strText.IsEmpty() && bStart) {
        lValue = lStart;
    } else {
        lValue = std::atol(strText);
        if (bUp) {
            if (bMax && lValue >= lMax)
                lValue = bWrap && bMin ? lMin : lMax;
            else if (lValue < LONG_MAX) // saturates instead of overflowing
                ++lValue;
        } else {
            if (bMin && lValue <= lMin)
                lValue = bWrap && bMax ? lMax : lMin;
            else if (lValue > LONG_MIN)
                --lValue;
        }
    }
    if (bMin && lValue < lMin)
        lValue = lMin;
    if (bMax && lValue > lMax)
        lValue = lMax;
    return lValue;
}

CGXSpinEdit::CGXSpinEdit(CGXGridCore* pGrid, UINT nID)
    : CGXEditControl(pGrid, nID), m_pUp(new CGXUpArrowButton(this)),
      m_pDown(new CGXDownArrowButton(this))
{
    // The arrows are children of the control, so the base class draws them and routes clicks to
    // them.
    AddChild(m_pUp);
    AddChild(m_pDown);
}

// The minimum, maximum and start attributes share one control style; wrap uses another.
void CGXSpinEdit::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    CGXStyle spin;
    spin.SetControl(52519);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_SPINBOUND_MIN, &spin);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_SPINBOUND_MAX, &spin);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_SPINSTART, &spin);
    CGXStyle check;
    check.SetControl(52523);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_SPINBOUND_WRAP, &check);
}

void CGXSpinEdit::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXEditControl::Init(nRow, nCol);
    // The arrows are refreshed after the base class has set up the new cell.
    m_pUp->Refresh();
    m_pDown->Refresh();
}

namespace {
// The width the arrows take from the edit area at the cell's right edge.
const int kSpinArrowsWidth = 14;
} // namespace

CRect CGXSpinEdit::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPCRECT pRectItem, const CGXStyle* pStyle)
{
    CRect rect = CGXEditControl::GetCellRect(nRow, nCol, pRectItem, pStyle);
    // The edit area loses the arrow strip but never gets a negative width.
    rect.right -= kSpinArrowsWidth;
    if (rect.right < rect.left)
        rect.right = rect.left;
    return rect;
}

CSize CGXSpinEdit::AddBorders(CSize size, const CGXStyle& style)
{
    size = CGXEditControl::AddBorders(size, style);
    size.cx += kSpinArrowsWidth;
    return size;
}

void CGXSpinEdit::PlaceChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect)
{
    // The rectangle given is the edit area (GetCellRect): the arrows stand in the strip at the
    // cell's right edge, right of it, where the edit window over the active cell leaves them
    // free to be clicked.
    CRect rectCell = rect;
    // With an edit area ending at 100 and a right margin of 2, the cell ends at 116. The strip
    // then runs from 101 to 115, one pixel inside the cell's edges.
    rectCell.right += kSpinArrowsWidth + RightTextMargin(Grid()->GetCachedCellStyle(nRow, nCol));
    CRect rectStrip(rectCell.right - 15, rect.top + 1, rectCell.right - 1, rect.bottom - 1);
    rectStrip.IntersectRect(&rectStrip, &rectCell);
    // For a strip from 11 to 29, the middle is 20: the up arrow takes 11 to 20 and the down arrow
    // takes 20 to 29.
    const int nMiddle = rectStrip.top + rectStrip.Height() / 2;
    m_pUp->SetRect(CRect(rectStrip.left, rectStrip.top, rectStrip.right, nMiddle));
    m_pDown->SetRect(CRect(rectStrip.left, nMiddle, rectStrip.right, rectStrip.bottom));
}

BOOL CGXSpinEdit::LButtonDown(UINT nFlags, CPoint point, UINT nHitState)
{
    // The limits are read again at each press, so an arrow click uses the cell's current style.
    if (IsInit())
        if (const CGXStyle* pStyle = LoadStyle())
            m_limits = GXSpinLimits::FromStyle(*pStyle);
    return CGXEditControl::LButtonDown(nFlags, point, nHitState);
}

BOOL CGXSpinEdit::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    // A release over an arrow ends its repeat; it does not place the caret.
    for (CGXChild* pArrow : {(CGXChild*)m_pUp, (CGXChild*)m_pDown})
        if (GetActiveChild() == pArrow && static_cast<CGXButton*>(pArrow)->IsPressed()) {
            CGXControl::LButtonUp(nFlags, point, nHitState);
            return TRUE;
        }
    return CGXEditControl::LButtonUp(nFlags, point, nHitState);
}

void CGXSpinEdit::Spin(BOOL bUp)
{
    // Without an initialized cell or a window, nothing happens. An inactive cell starts editing
    // first, and gives up if editing cannot start.
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return;
    const BOOL bWasActive = IsActive();
    if (!bWasActive) {
        if (!OnStartEditing())
            return;
        SetActive(TRUE);
    }
    // A read-only cell is still activated but its text is not changed.
    if (!IsReadOnly()) {
        CString strText;
        GetWindowText(strText);
        strText.TrimLeft();
        strText.TrimRight();
        CString strNew;
        // Surrounding spaces are trimmed first, then the stepped number is written as plain
        // decimal and selected in full.
        strNew.Format("%ld", m_limits.Step(strText, bUp));
        SetWindowTextQuiet(strNew);
        SetModify(TRUE);
        NotifyModified();
        SetSel(0, -1);
    }
    // An already active cell only lays out again; a cell activated here is refreshed.
    if (bWasActive)
        RecalcLayout();
    else
        Refresh();
}

void CGXSpinEdit::OnChildButtonClicked(CGXChild* pChild)
{
    if (pChild == m_pUp || pChild == m_pDown) {
        // The up arrow steps up and the down arrow steps down; the base class then handles the
        // click as well.
        Spin(pChild == m_pUp);
        CGXEditControl::OnChildButtonClicked(pChild);
        return;
    }
    CGXEditControl::OnChildButtonClicked(pChild);
}

BOOL CGXSpinEdit::SysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Up and Alt+Down step the inactive cell as the arrows do.
    if ((nChar == VK_UP || nChar == VK_DOWN) && IsInit()) {
        // Limits are read before stepping, because no mouse press has loaded them.
        if (const CGXStyle* pStyle = LoadStyle())
            m_limits = GXSpinLimits::FromStyle(*pStyle);
        Spin(nChar == VK_UP);
        return TRUE;
    }
    return CGXEditControl::SysKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CGXSpinEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // In the window, Alt+Up and Alt+Down step the number.
    if (message == WM_SYSKEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        if (IsInit())
            if (const CGXStyle* pStyle = LoadStyle())
                m_limits = GXSpinLimits::FromStyle(*pStyle);
        Spin(wParam == VK_UP);
        // Returning 0 keeps the key from reaching the edit window's default handling.
        return 0;
    }
    return CGXEditControl::WindowProc(message, wParam, lParam);
}
