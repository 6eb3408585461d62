// CGXControl: mouse and key routing to the child buttons and the grid, scroll messages,
// settings and colour changes.
#include "controls/GXChild.h"
#include "controls/GXControl.h"
#include "core/GXGridCore.h"

namespace {
// What each mouse button calls on a child and on the grid: left, middle and right (any other
// button number counts as the right one).
struct GXButtonRoutes
{
    // Sends mouse events inside a cell control to its child buttons and then to the grid, and
    // decides which keystrokes belong to the cell's own window and which to the grid. Each
    // button's down, up and double-click goes through a table of member pointers, so all three
    // buttons share one routine per event. Before hit testing, the children are laid out for the
    // bound cell. The child hit on button-down becomes the active child, and later up, move and
    // key events go to it. RouteWindowKey records whether each key-down went to the grid, and
    // OnWindowChar reads that record for the character that follows. Settings, colour and
    // cancel-mode changes are passed on to every child.
    BOOL (CGXChild::*pfnChildDown)(UINT, CPoint);
    BOOL (CGXChild::*pfnChildUp)(UINT, CPoint);
    BOOL (CGXChild::*pfnChildDblClk)(UINT, CPoint);
    BOOL (CGXGridCore::*pfnGridClicked)(ROWCOL, ROWCOL, UINT, CPoint);
    BOOL (CGXGridCore::*pfnGridDblClk)(ROWCOL, ROWCOL, UINT, CPoint);
};

const GXButtonRoutes& ButtonRoutes(int nButton)
{
    static const GXButtonRoutes routes[3] = {
        {&CGXChild::LButtonDown, &CGXChild::LButtonUp, &CGXChild::LButtonDblClk,
         &CGXGridCore::OnLButtonClickedRowCol, &CGXGridCore::OnLButtonDblClkRowCol},
        {&CGXChild::MButtonDown, &CGXChild::MButtonUp, &CGXChild::MButtonDblClk,
         &CGXGridCore::OnMButtonClickedRowCol, &CGXGridCore::OnMButtonDblClkRowCol},
        {&CGXChild::RButtonDown, &CGXChild::RButtonUp, &CGXChild::RButtonDblClk,
         &CGXGridCore::OnRButtonClickedRowCol, &CGXGridCore::OnRButtonDblClkRowCol},
    };
    // Button 0 is left and 1 is middle. Every other number uses the right button's entry, so the
    // index never leaves the table.
    return routes[nButton == 0 ? 0 : nButton == 1 ? 1 : 2];
}
} // namespace

BOOL CGXControl::RouteButtonDown(int nButton, UINT nFlags, CPoint point)
{
    // The children are laid out for the bound cell first, so hit tests use its current rectangle.
    PlaceChildrenForBoundCell();
    for (int i = 0; i < GetCount(); ++i) {
        CGXChild* pChild = GetChild(i);
        // The first child in order that contains the point becomes the active child and alone gets
        // the event. When none is hit, the active child stays as it was and the result is FALSE.
        if (!pChild->HitTest(point))
            continue;
        m_pActiveChild = pChild;
        return (pChild->*ButtonRoutes(nButton).pfnChildDown)(nFlags, point);
    }
    return FALSE;
}

BOOL CGXControl::RouteButtonUp(int nButton, UINT nFlags, CPoint point)
{
    PlaceChildrenForBoundCell();
    const GXButtonRoutes& routes = ButtonRoutes(nButton);
    BOOL bResult = FALSE;
    // The up event goes to the active child wherever the point is. The grid's click handler runs
    // only when the point lies inside the bound cell, and the two results are combined.
    if (CGXChild* pChild = m_pActiveChild)
        bResult = (pChild->*routes.pfnChildUp)(nFlags, point);
    if (m_bInit && GetCellRect(m_nRow, m_nCol).PtInRect(point))
        bResult |= (m_pGrid->*routes.pfnGridClicked)(m_nRow, m_nCol, nFlags, point);
    return bResult;
}

BOOL CGXControl::RouteButtonDblClk(int nButton, UINT nFlags, CPoint point)
{
    PlaceChildrenForBoundCell();
    const GXButtonRoutes& routes = ButtonRoutes(nButton);
    BOOL bResult = FALSE;
    // Every hit child becomes the active child in turn, until one handles the double-click.
    for (int i = 0; i < GetCount() && !bResult; ++i) {
        CGXChild* pChild = GetChild(i);
        if (!pChild->HitTest(point))
            continue;
        m_pActiveChild = pChild;
        bResult = (pChild->*routes.pfnChildDblClk)(nFlags, point);
    }
    if (!m_bInit)
        return bResult;
    // Whatever the children returned, the grid's double-click handler runs for a bound control.
    bResult |= (m_pGrid->*routes.pfnGridDblClk)(m_nRow, m_nCol, nFlags, point);
    return bResult;
}

BOOL CGXControl::LButtonDown(UINT nFlags, CPoint point, UINT)
{
    return RouteButtonDown(0, nFlags, point);
}
BOOL CGXControl::MButtonDown(UINT nFlags, CPoint point, UINT)
{
    return RouteButtonDown(1, nFlags, point);
}
BOOL CGXControl::RButtonDown(UINT nFlags, CPoint point, UINT)
{
    return RouteButtonDown(2, nFlags, point);
}
BOOL CGXControl::LButtonUp(UINT nFlags, CPoint point, UINT)
{
    return RouteButtonUp(0, nFlags, point);
}
BOOL CGXControl::MButtonUp(UINT nFlags, CPoint point, UINT)
{
    return RouteButtonUp(1, nFlags, point);
}
BOOL CGXControl::RButtonUp(UINT nFlags, CPoint point, UINT)
{
    return RouteButtonUp(2, nFlags, point);
}
BOOL CGXControl::LButtonDblClk(UINT nFlags, CPoint point)
{
    return RouteButtonDblClk(0, nFlags, point);
}
BOOL CGXControl::MButtonDblClk(UINT nFlags, CPoint point)
{
    return RouteButtonDblClk(1, nFlags, point);
}
BOOL CGXControl::RButtonDblClk(UINT nFlags, CPoint point)
{
    return RouteButtonDblClk(2, nFlags, point);
}

BOOL CGXControl::MouseMove(UINT nFlags, CPoint point, UINT)
{
    PlaceChildrenForBoundCell();
    // Moves go only to the child that took the last button-down. Without one, the result is FALSE.
    return m_pActiveChild != nullptr ? m_pActiveChild->MouseMove(nFlags, point) : FALSE;
}

BOOL CGXControl::MouseOverCell(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint point)
{
    // Lays out the children for the cell under the mouse, which may differ from the bound cell.
    if (GetCount() > 0)
        PlaceChildren(nRow, nCol, GetCellRect(nRow, nCol));
    BOOL bResult = FALSE;
    for (int i = 0; i < GetCount() && !bResult; ++i) {
        CGXChild* pChild = GetChild(i);
        if (pChild->HitTest(point))
            bResult = pChild->MouseOverCell(nRow, nCol, nFlags, point);
    }
    // The bitwise OR calls the grid's handler even after a child has handled the event.
    return bResult | m_pGrid->OnMouseOverRowCol(nRow, nCol, nFlags, point);
}

BOOL CGXControl::OnMouseActivate(CWnd*, UINT, UINT, LRESULT&) { return FALSE; }
BOOL CGXControl::PreTranslateCellMessage(MSG*) { return FALSE; }
BOOL CGXControl::ClickSelectsCoveredOrigin() { return FALSE; }

// --- Keys ---

BOOL CGXControl::RouteKeyMessage(UINT nMessage, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The active child gets the first chance at a key. Only a key it does not handle reaches the
    // control's own handler, together with the lead-byte state of a pending double-byte character.
    if (m_pActiveChild != nullptr &&
        m_pActiveChild->RouteKeyMessage(nMessage, nChar, nRepCnt, nFlags))
        return TRUE;
    return GXRouteKeyToHandler(*this, m_bLeadByte, m_cLeadByte, nMessage, nChar, nRepCnt, nFlags);
}

// --- Keys that reached the cell's own window ---

GXWindowKeyRoute CGXControl::OnWindowKeyDown(UINT nChar, UINT, UINT)
{
    // With Ctrl held down, every key goes to the window. Otherwise Tab, Escape, Page Up, Page Down
    // and F1 to F24 go to the grid.
    if (::GetKeyState(VK_CONTROL) < 0)
        return GXWindowKeyRoute::Window;
    switch (nChar) {
    case VK_TAB:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
        return GXWindowKeyRoute::Grid;
    default:
        return nChar >= VK_F1 && nChar <= VK_F24 ? GXWindowKeyRoute::Grid
                                                 : GXWindowKeyRoute::Window;
    }
}

GXWindowKeyRoute CGXControl::OnWindowChar(UINT nChar, UINT, UINT)
{
    // The character of a keystroke whose key-down went to the grid (a move, a cancel, an
    // undo) is the grid's too; the window never sees it.
    if (nChar == VK_TAB || nChar == VK_ESCAPE || nChar == 0x7F)
        return m_bKeyDownToGrid ? GXWindowKeyRoute::Grid : GXWindowKeyRoute::Done;
    return GXWindowKeyRoute::Window;
}

BOOL CGXControl::RouteWindowKey(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    const UINT nChar = (UINT)wParam, nRepCnt = LOWORD(lParam), nFlags = HIWORD(lParam);
    GXWindowKeyRoute route = GXWindowKeyRoute::Window;
    switch (nMessage) {
    case WM_KEYDOWN:
    case WM_CHAR:
        // Typing in the window first scrolls the bound cell into view.
        if (m_bInit)
            m_pGrid->BringCellIntoView(m_nRow, m_nCol);
        route = nMessage == WM_KEYDOWN ? OnWindowKeyDown(nChar, nRepCnt, nFlags)
                                       : OnWindowChar(nChar, nRepCnt, nFlags);
        // Set on every key-down and read by OnWindowChar for the character that follows. This only
        // works because the key-down is routed before its character.
        if (nMessage == WM_KEYDOWN)
            m_bKeyDownToGrid = route == GXWindowKeyRoute::Grid;
        break;
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        // Dead characters return FALSE, so the window's default handling composes them.
        return FALSE;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        // Key-ups and system keys always go to the grid, and the grid's result is returned.
        return m_pGrid->DispatchKeyMessage(GetWnd(), nMessage, nChar, nRepCnt, nFlags);
    default:
        return FALSE;
    }
    // Window returns FALSE so the window handles the key itself. Grid hands the key to the grid.
    // Done consumes the key without sending it anywhere.
    if (route == GXWindowKeyRoute::Window)
        return FALSE;
    if (route == GXWindowKeyRoute::Grid)
        m_pGrid->DispatchKeyMessage(GetWnd(), nMessage, nChar, nRepCnt, nFlags);
    return TRUE;
}

BOOL CGXControl::KeyDown(UINT, UINT, UINT) { return FALSE; }
BOOL CGXControl::KeyUp(UINT, UINT, UINT) { return FALSE; }
BOOL CGXControl::Char(UINT, UINT, UINT) { return FALSE; }
BOOL CGXControl::InsertTypedText(LPCTSTR, UINT, UINT) { return FALSE; }
BOOL CGXControl::DeadChar(UINT, UINT, UINT) { return FALSE; }
BOOL CGXControl::SysKeyDown(UINT, UINT, UINT) { return FALSE; }
BOOL CGXControl::SysKeyUp(UINT, UINT, UINT) { return FALSE; }
BOOL CGXControl::SysChar(UINT, UINT, UINT) { return FALSE; }
BOOL CGXControl::SysDeadChar(UINT, UINT, UINT) { return FALSE; }

// --- Children's clicks, commands, scrolling, settings ---

void CGXControl::OnChildButtonClicked(CGXChild*)
{
    // A click on any child button is reported to the grid as a button click on the bound cell.
    if (m_bInit)
        m_pGrid->OnClickedButtonRowCol(m_nRow, m_nCol);
}

BOOL CGXControl::OnCommand(WPARAM, LPARAM) { return FALSE; }

void CGXControl::OnScrollMessage(UINT nMessage)
{
    if ((nMessage != WM_HSCROLL && nMessage != WM_VSCROLL) || !m_bInit || !IsActive())
        return;
    CGXRange covered;
    // A cell with no covered block is left alone.
    if (m_pGrid->GetCoveredBlock(m_nRow, m_nCol, covered) == nullptr)
        return;
    const ROWCOL nFrozenCols = m_pGrid->GetFrozenColCount();
    const ROWCOL nFrozenRows = m_pGrid->GetFrozenRowCount();
    // Example: with 2 frozen columns, a block from column 2 to column 4 straddles the frozen edge,
    // while one from column 3 to column 4 does not.
    const BOOL bStraddles = (covered.left <= nFrozenCols && covered.right > nFrozenCols) ||
        (covered.top <= nFrozenRows && covered.bottom > nFrozenRows);
    if (!bStraddles)
        return;
    // Scrolling would split such a block across the frozen edge. So pending edits are stored and
    // the editor is deactivated, leaving the cell drawn as static.
    if (GetModify())
        Store();
    SetActive(FALSE);
    Refresh();
}

BOOL CGXControl::OnScrollMessageExtra(UINT, WPARAM, LPARAM) { return FALSE; }

void CGXControl::OnSettingsChange(LPCTSTR pszSection)
{
    // Every child gets the change, in order.
    for (int i = 0; i < GetCount(); ++i)
        GetChild(i)->OnSettingsChange(pszSection);
}

void CGXControl::OnSystemColorsChange()
{
    for (int i = 0; i < GetCount(); ++i)
        GetChild(i)->OnSystemColorsChange();
}

void CGXControl::OnCancelMode()
{
    for (int i = 0; i < GetCount(); ++i)
        GetChild(i)->OnCancelMode();
}
