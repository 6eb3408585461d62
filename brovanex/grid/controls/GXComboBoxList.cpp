// CGXComboBox: the drop-down side: the pop-up window and its list, opening and closing the
// list, and the private messages the list sends the combo box's edit window.
#include "controls/GXComboBox.h"
#include "controls/GXDropDownWindow.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXChoiceList.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXProperties.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

// ::IsChild matches descendants at any depth, so this is TRUE for the pop-up's list as well as the
// pop-up itself; the close handlers use it to ask whether the focus is in the pop-up or the grid.
BOOL GXIsWindowOrChild(HWND hWnd, HWND hParent)
{
    return hWnd != nullptr && hParent != nullptr && (hWnd == hParent || ::IsChild(hParent, hWnd));
}

// --- CGXGridCombo ---

CGXGridCombo::CGXGridCombo(CWnd* pOwner, CWnd*, const CRect& rect)
    : m_pListBox(nullptr), m_pOwner(pOwner), m_bColorsSet(FALSE), m_crText(RGB(0, 0, 0)),
      m_crBack(RGB(255, 255, 255))
{
    // The library state's registered class is used when it has one; otherwise a class with
    // CS_SAVEBITS is registered, so Windows keeps the screen bits under the pop-up and restores
    // them when it goes. The window is created one pixel wider to the left than the rect asked
    // for.
    CString strClass = GXGetLibraryState().m_strDragLineClass;
    if (strClass.IsEmpty())
        strClass = AfxRegisterWndClass(CS_SAVEBITS);
    // Hidden until the list is placed in it: it is shown without activation (a drop-down,
    // GXDropDownWindow.h).
    CreateEx(WS_EX_TOOLWINDOW, strClass, "", WS_POPUP, rect.left - 1, rect.top, rect.Width() + 1,
             rect.Height(), nullptr, nullptr);
}

// The window goes first, which also destroys the list's child window; only then is the list object
// deleted, so its C++ object never outlives its handle the other way round.
CGXGridCombo::~CGXGridCombo()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    delete m_pListBox;
}

// The previous brush is released before a new one is made, so calling this again only changes the
// colours. m_bColorsSet is what turns the WM_CTLCOLOR* handling on.
void CGXGridCombo::SetColors(COLORREF crText, COLORREF crBack)
{
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(crBack);
    m_crText = crText;
    m_crBack = crBack;
    m_bColorsSet = TRUE;
}

LRESULT CGXGridCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // After SetColors, the list and any edit or static child paint with the style's colours and
    // this brush. Before that, the messages take the default path, and GXEraseWithParentListBrush
    // then gets no brush.
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (m_bColorsSet) {
            ::SetTextColor((HDC)wParam, m_crText);
            ::SetBkColor((HDC)wParam, m_crBack);
            return (LRESULT)m_brBack.GetSafeHandle();
        }
        break;
    // Only WM_COMMAND from the pop-up's own list is passed to the owner, by a blocking send; the
    // owner's result becomes this call's result.
    case WM_COMMAND:
        if (m_pListBox != nullptr && (HWND)lParam == m_pListBox->GetSafeHwnd() &&
            m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
            return m_pOwner->SendMessage(WM_COMMAND, wParam, lParam);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- CGXComboListBox ---

CGXComboListBox::CGXComboListBox(CWnd* pOwner)
    : m_bKeyDown(FALSE), m_bMouseDown(FALSE), m_pOwner(pOwner), m_nKeyDownCount(0),
      m_nSelAtKeyDown(LB_ERR), m_bAlnumKey(FALSE)
{ }

// Without this, a kept list shown again would act on a key-up or mouse-up whose press it saw
// before it was hidden.
void CGXComboListBox::ResetState()
{
    m_bKeyDown = m_bMouseDown = FALSE;
    m_nKeyDownCount = 0;
    m_nSelAtKeyDown = LB_ERR;
    m_bAlnumKey = FALSE;
}

// For the combo's list the parent is the CGXGridCombo, which returns its brush only after
// SetColors. Until then this returns FALSE and the list erases itself in the default way.
BOOL GXEraseWithParentListBrush(CWnd* pList, HDC hDC)
{
    CWnd* pParent = pList->GetParent();
    HBRUSH hBrush = pParent != nullptr
        ? (HBRUSH)pParent->SendMessage(WM_CTLCOLORLISTBOX, (WPARAM)hDC,
                                       (LPARAM)pList->GetSafeHwnd())
        : nullptr;
    if (hBrush == nullptr)
        return FALSE;
    CRect rect;
    pList->GetClientRect(&rect);
    ::FillRect(hDC, &rect, hBrush);
    return TRUE;
}

// Up events act only after a matching down reached this list. A key or button that was pressed in
// another window and released here after the focus moved in is therefore ignored.
LRESULT CGXComboListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hOwner = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr;
    switch (message) {
    case WM_KEYDOWN:
        // Only the first key-down since the last ResetState records the selection. Auto-repeat and
        // later keys leave it alone, and the key-up branch keeps m_nSelAtKeyDown current from then
        // on.
        if (m_nKeyDownCount++ == 0)
            m_nSelAtKeyDown = GetCurSel();
        m_bKeyDown = TRUE;
        m_bAlnumKey = ::IsCharAlphaNumericA((CHAR)(BYTE)(wParam & 0xFF));
        break;
    case WM_SYSKEYDOWN:
        m_bKeyDown = TRUE;
        break;
    case WM_LBUTTONDOWN:
        m_bMouseDown = TRUE;
        m_nSelAtKeyDown = GetCurSel();
        break;
    // Default processing runs first, so the click has already moved the selection. m_bMouseDown is
    // cleared before the send because the select handler may delete this object; after the send
    // only the saved result is used.
    case WM_LBUTTONUP: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (m_bMouseDown && hOwner != nullptr) {
            m_bMouseDown = FALSE;
            if (GetCurSel() != LB_ERR)
                ::SendMessageA(hOwner, WM_GX_LBOX_SELECT, 0, 0); // may destroy this list
        }
        return lResult;
    }
    case WM_KEYUP:
        if (!m_bKeyDown || hOwner == nullptr)
            break;
        switch (wParam) {
        // The keys are posted so they reach the edit after this handler returns. The lParam values
        // are a repeat count of 1 and, for the key-up, the previous-state and transition bits set.
        case VK_TAB:
            // The grid moves on as Tab in the edit does.
            ::PostMessageA(hOwner, WM_KEYDOWN, VK_TAB, 1);
            ::PostMessageA(hOwner, WM_KEYUP, VK_TAB, 0xC0000001);
            return 0;
        case VK_RETURN:
            ::SendMessageA(hOwner, WM_GX_LBOX_SELECT, 0, 0);
            return 0;
        case VK_ESCAPE:
            ::SendMessageA(hOwner, WM_GX_LBOX_CANCEL, 0, 0);
            return 0;
        // Any other key that changed the selection sends SELCHANGE, so the cell follows the list
        // as it moves. For example, selection 2 at key-down and Down moving it to 3 sends one
        // SELCHANGE and records 3.
        default: {
            const int nSel = GetCurSel();
            if (nSel != m_nSelAtKeyDown) {
                m_nSelAtKeyDown = nSel;
                ::SendMessageA(hOwner, WM_GX_LBOX_SELCHANGE, 0, 0);
                return 0;
            }
            break;
        }
        }
        break;
    case WM_SYSKEYUP:
        if (m_bKeyDown && wParam == VK_DOWN && hOwner != nullptr) {
            ::SendMessageA(hOwner, WM_GX_LBOX_CANCEL, 0, 0); // Alt+Down closes
            return 0;
        }
        break;
    // The notice is posted, not sent, so the owner checks ::GetFocus() after the focus change has
    // finished. wParam carries the window that gains the focus.
    case WM_KILLFOCUS: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (hOwner != nullptr)
            ::PostMessageA(hOwner, WM_GX_LBOX_KILLFOCUS, wParam, 0);
        return lResult;
    }
    case WM_ERASEBKGND:
        if (GXEraseWithParentListBrush(this, (HDC)wParam))
            return TRUE;
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

// --- The combo box's list ---

CGXComboBox::~CGXComboBox()
{
    // The member is cleared before the window is destroyed, so any handler that runs during
    // destruction sees the list as closed. The grid's focus-change lock is held over the whole
    // teardown.
    if (m_pDropDownWnd != nullptr) {
        CGXGridCombo* pPopup = m_pDropDownWnd;
        m_pDropDownWnd = nullptr;
        CGXFocusChangeLock lock(Grid());
        pPopup->DestroyWindow();
        delete pPopup;
    }
}

BOOL CGXComboBox::StyleTextIsValue() { return IsOfClass<CGXComboBox>(); }

CGXGridCombo* CGXComboBox::CreateDropDownWnd(CWnd* pOwner, const CRect& rect)
{
    return new CGXGridCombo(pOwner, nullptr, rect);
}

// When m_dwListBoxStyle is 0 the default style is stored back into it. The system combo drop-down
// class is tried first and plain LISTBOX second; when both fail, nullptr is returned and the list
// object is freed. The list is one pixel narrower on each side than the pop-up's client area.
CListBox* CGXComboBox::CreateListBox(CWnd* pPopup, UINT nID)
{
    if (m_dwListBoxStyle == 0)
        m_dwListBoxStyle = WS_VSCROLL | LBS_NOTIFY;
    CRect rect;
    pPopup->GetClientRect(&rect);
    rect.DeflateRect(1, 0);
    CGXComboListBox* pList = new CGXComboListBox(this);
    const DWORD dwStyle = m_dwListBoxStyle | WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (!pList->CreateEx(0, "COMBOLBOX", nullptr, dwStyle, rect, pPopup, nID) &&
        !pList->CreateEx(0, "LISTBOX", nullptr, dwStyle, rect, pPopup, nID)) {
        delete pList;
        return nullptr;
    }
    return pList;
}

BOOL CGXComboBox::IsDropDownVisible() { return m_pDropDownWnd != nullptr; }

void CGXComboBox::PlaceDropDown(const CRect& rect)
{
    GXShowDropDownWindow(m_pDropDownWnd, &CWnd::wndTopMost, rect);
}

// The rect has the cell's width and starts at the cell's bottom edge. Its height is the grid
// parameter's m_nHundred, or 100 with no parameter object; ShowDropDown later shrinks it to fit
// the entries.
void CGXComboBox::GetDropDownRect(CRect& rect, const CRect& rectCell)
{
    CGXGridParam* pParam = Grid()->GetParam();
    const int nHeight = pParam != nullptr ? (int)pParam->m_nHundred : 100; // drop-down height
    rect.SetRect(rectCell.left, rectCell.bottom, rectCell.right, rectCell.bottom + nHeight);
}

// m_font is released here because the list used it while it was open.
void CGXComboBox::DestroyDropDownWnd(CGXGridCombo* pPopup)
{
    if (pPopup != nullptr) {
        pPopup->DestroyWindow();
        delete pPopup;
    }
    m_font.DeleteObject();
}

void CGXComboBox::DestroyPopup(HWND hFocusTo)
{
    CGXGridCombo* pPopup = m_pDropDownWnd;
    m_pDropDownWnd = nullptr;
    CGXFocusChangeLock lock(Grid());
    // The pop-up holding the focus is the active window: the focus leaves it before it goes,
    // as a window destroyed while active hands the activation to another window of the
    // desktop (and a window manager's focus with it) before the focus could come back.
    if (hFocusTo != nullptr && pPopup != nullptr &&
        GXIsWindowOrChild(::GetFocus(), pPopup->GetSafeHwnd()))
        ::SetFocus(hFocusTo);
    DestroyDropDownWnd(pPopup);
}

// Each line of the choice list becomes one entry, in order. While the cell is active, the edit
// shows the choice text even under GX_CBF_DISPLAYCHOICE, so that flag also selects by text. While
// inactive, the stored value is an index under the index flags. For example, GX_CBF_ONEBASED with
// value "3" selects entry 2.
void CGXComboBox::FillListBox(CListBox* pListBox)
{
    const CGXStyle* pStyle = LoadStyle();
    if (pListBox == nullptr || pStyle == nullptr)
        return;
    if (m_bFillWithChoiceList && !pStyle->GetChoiceList().IsEmpty()) {
        CString strList = pStyle->GetChoiceList(), strLine;
        while (!strList.IsEmpty()) {
            GXExtractLine(strList, strLine);
            pListBox->AddString(strLine);
        }
    }
    CString strText;
    BOOL bMatch = FALSE;
    if (IsActive()) {
        GetWindowText(strText);
        bMatch = (m_nFlags & (GX_CBF_MATCHCHOICE | GX_CBF_DISPLAYCHOICE)) != 0;
    } else {
        strText = pStyle->GetValue();
        bMatch = (m_nFlags & GX_CBF_MATCHCHOICE) != 0;
    }
    if (bMatch) {
        // The exact lookup is tried first; a prefix lookup follows only for non-empty text. Both
        // lookups ignore case.
        int nIndex = pListBox->FindStringExact(-1, strText);
        if (nIndex == LB_ERR && !strText.IsEmpty())
            nIndex = pListBox->SelectString(-1, strText);
        if (nIndex != LB_ERR)
            pListBox->SetCurSel(nIndex);
    } else if (m_nFlags & GX_CBF_ZEROBASED) {
        if (!strText.IsEmpty())
            pListBox->SetCurSel(std::atoi(strText));
    } else if (m_nFlags & GX_CBF_ONEBASED) {
        if (!strText.IsEmpty())
            pListBox->SetCurSel(std::atoi(strText) - 1);
    } else if (!strText.IsEmpty()) {
        pListBox->SelectString(-1, strText);
    }
}

// Nothing happens when there is no selection or no edit window. Otherwise the value follows the
// flag word: under GX_CBF_ONEBASED, selection 2 gives "3", and without an index flag it is the
// entry's text.
void CGXComboBox::SetValueFromListBox(CListBox* pListBox)
{
    const int nSel = pListBox != nullptr ? pListBox->GetCurSel() : LB_ERR;
    if (nSel == LB_ERR || GetSafeHwnd() == nullptr)
        return;
    CString strText;
    if (m_nFlags & GX_CBF_ZEROBASED)
        strText.Format("%d", nSel);
    else if (m_nFlags & GX_CBF_ONEBASED)
        strText.Format("%d", nSel + 1);
    else
        pListBox->GetText(nSel, strText);
    // The cell is activated so that SetValue goes into the edit window. Marking it modified makes
    // the choice count as an edit the cell can store.
    if (!IsActive())
        SetActive(TRUE);
    SetValue(strText);
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    SetModify(TRUE);
    if (m_bDropDownList)
        Refresh();
    else
        Invalidate();
}

void CGXComboBox::ShowDropDown(BOOL bShow)
{
    if (!bShow) {
        // Closing goes through the cancel message, with lParam set to IsActive(), so an active
        // cell stays active.
        if (m_pDropDownWnd != nullptr && GetSafeHwnd() != nullptr)
            SendMessage(WM_GX_LBOX_CANCEL, 0, IsActive());
        return;
    }
    if (m_pDropDownWnd != nullptr || !IsInit() || GetSafeHwnd() == nullptr)
        return;
    CGXGridCore* pGrid = Grid();
    CWnd* pGridWnd = pGrid->GetGridWnd();
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return;
    // m_bDropDownCell stays TRUE while the list is open. Select, cancel and the failure path below
    // clear it.
    pGrid->m_bDropDownCell = TRUE;
    // The borrowed style object must be returned on every path: on the failure path, and once
    // FillListBox has used it.
    CGXStyle* pStyle = pGrid->TakeStyleObject();
    pGrid->ComposeCellStyle(GetRow(), GetCol(), pStyle);
    const CRect rectCell = pGrid->GetSpannedCellRect(GetRow(), GetCol());
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // The whole primary screen serves as the work area when the monitor info cannot be read.
    CRect rectWork(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;

    // Activation and focus changes are locked for the whole opening. m_bIgnoreFocus is held only
    // while the windows are created.
    CGXGridFlagScope lockActivate(pGrid->m_bLockActivate, TRUE);
    CGXFocusChangeLock lock(pGrid);
    CListBox* pList = nullptr;
    {
        CGXGridFlagScope ignoreFocus(pGrid->m_bIgnoreFocus, TRUE);
        m_pDropDownWnd = CreateDropDownWnd(this, CRect(0, 0, 1, 1));
        pList = m_pDropDownWnd != nullptr ? CreateListBox(m_pDropDownWnd, m_nListBoxID) : nullptr;
    }
    // A failed pop-up or list undoes everything set so far, so the cell stays closed.
    if (pList == nullptr) {
        DestroyDropDownWnd(m_pDropDownWnd);
        m_pDropDownWnd = nullptr;
        pGrid->m_bDropDownCell = FALSE;
        pGrid->ReturnStyleObject(pStyle);
        return;
    }
    m_pDropDownWnd->SetListBox(pList);

    // The list gets the style's font at the grid's zoom, with no escapement or orientation, so its
    // text is never rotated. The font is a member because the list uses its handle until the
    // pop-up is destroyed.
    m_font.DeleteObject();
    LOGFONT lf = pStyle->GetFont().GetLogFont(pGrid->GetZoomPercent());
    lf.lfOrientation = lf.lfEscapement = 0;
    m_font.CreateFontIndirect(&lf);
    pList->SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);

    COLORREF crText = pGrid->ResolveTextColor(*pStyle);
    COLORREF crBack = GXResolveColor(pStyle->GetInterior().GetColor());
    CGXProperties* pProp = pGrid->GetProperties();
    if (pProp != nullptr && pProp->m_abPrint[2]) {
        crText = RGB(0, 0, 0);
        crBack = RGB(255, 255, 255);
    }
    m_pDropDownWnd->SetColors(crText, crBack);

    FillListBox(pList);
    pGrid->ReturnStyleObject(pStyle);
    CRect rect;
    GetDropDownRect(rect, rectCell);
    pGridWnd->ClientToScreen(&rect);
    CRect rectCellScreen = rectCell;
    pGridWnd->ClientToScreen(&rectCellScreen);

    // As tall as the entries and half an entry more, at most the drop-down height.
    const int nItemHeight = std::max(1, pList->GetItemHeight(0));
    const int nWanted = pList->GetCount() * nItemHeight + nItemHeight / 2;
    if (nWanted < rect.Height())
        rect.bottom = rect.top + nWanted;
    // A list running off the right edge is shifted so its right edge meets the cell's. A list
    // running off the bottom is shifted up so it ends at the cell's top, opening above the cell.
    // Whatever is still outside the work area is then cut off.
    if (rect.right > rectWork.right)
        rect.OffsetRect(rectCellScreen.right - rect.right, 0);
    if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectCellScreen.top - rect.bottom);
    rect.IntersectRect(&rect, &rectWork);

    // The list is resized to the placed rect and then takes the focus. When nothing matched, the
    // first entry is selected. SetTopIndex scrolls the selection to the top, and std::max handles
    // an empty list's LB_ERR.
    PlaceDropDown(rect);
    pList->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER);
    pList->SetFocus();
    if (pList->GetCurSel() == LB_ERR && pList->GetCount() > 0)
        pList->SetCurSel(0);
    pList->UpdateWindow();
    pList->SetTopIndex(std::max(0, pList->GetCurSel()));
}

// --- The private messages ---

BOOL CGXComboBox::CloseListTakingChoice(HWND hFocusTo)
{
    // The focus test is made before DestroyPopup, because afterwards the pop-up window no longer
    // exists.
    Grid()->m_bDropDownCell = FALSE;
    if (!IsReadOnly())
        SetValueFromListBox(m_pDropDownWnd->GetListBox());
    const BOOL bFocusInPopup = GXIsWindowOrChild(::GetFocus(), m_pDropDownWnd->GetSafeHwnd());
    DestroyPopup(hFocusTo);
    NotifyModified();
    return bFocusInPopup;
}

LRESULT CGXComboBox::OnListBoxSelect()
{
    if (m_pDropDownWnd == nullptr)
        return 0;
    CGXGridCore* pGrid = Grid();
    CGXGridFlagScope ignoreFocus(pGrid->m_bIgnoreFocus, TRUE);
    // The focus is taken back to the edit in three cases: it was in the list but did not land on
    // the edit, no window has it, or the grid window has it.
    const BOOL bFocusInPopup = CloseListTakingChoice(m_hWnd);
    CWnd* pGridWnd = pGrid->GetGridWnd();
    const HWND hFocus = ::GetFocus();
    if ((bFocusInPopup && hFocus != m_hWnd) || hFocus == nullptr ||
        (pGridWnd != nullptr && hFocus == pGridWnd->GetSafeHwnd())) {
        CGXFocusChangeLock lock(pGrid);
        SetFocus();
    }
    return 0;
}

LRESULT CGXComboBox::OnListBoxCancel(BOOL bKeepActive)
{
    if (m_pDropDownWnd == nullptr)
        return 0;
    CGXGridCore* pGrid = Grid();
    pGrid->m_bDropDownCell = FALSE;
    const BOOL bFocusInList = GXIsWindowOrChild(::GetFocus(), m_pDropDownWnd->GetSafeHwnd());
    // lParam is 0 for Esc or Alt+Down in the list, 1 for the edit's WM_SETFOCUS, and IsActive()
    // for ShowDropDown(FALSE). Cancel never takes the list's selection, but SELCHANGE may already
    // have written one, so an active cell that was modified reports it.
    const BOOL bStaysActive = bKeepActive || (bFocusInList && IsActive());
    CWnd* pGridWnd = pGrid->GetGridWnd();
    const HWND hGrid = pGridWnd != nullptr ? pGridWnd->GetSafeHwnd() : nullptr;
    DestroyPopup(bStaysActive ? m_hWnd : hGrid);
    if (bStaysActive) {
        if (::GetFocus() != m_hWnd) {
            CGXFocusChangeLock lock(pGrid);
            SetFocus();
        }
        if (GetModify())
            NotifyModified();
        return 0;
    }
    // A cell that does not stay active loses its edit state and is redrawn from its stored value.
    SetActive(FALSE);
    SetModify(FALSE);
    Refresh();
    return 0;
}

LRESULT CGXComboBox::OnListBoxSelChange()
{
    if (m_pDropDownWnd == nullptr)
        return 0;
    if (!IsReadOnly()) {
        SetValueFromListBox(m_pDropDownWnd->GetListBox());
        NotifyModified();
    }
    return 0;
}

// Because the notice was posted, ::GetFocus() is where the focus finally went. A move into the
// grid or the pop-up is left for their own handling.
LRESULT CGXComboBox::OnListBoxKillFocus()
{
    if (m_pDropDownWnd == nullptr)
        return 0;
    CGXGridCore* pGrid = Grid();
    CWnd* pGridWnd = pGrid->GetGridWnd();
    const HWND hGrid = pGridWnd != nullptr ? pGridWnd->GetSafeHwnd() : nullptr;
    const HWND hFocus = ::GetFocus();
    if (GXIsWindowOrChild(hFocus, hGrid) ||
        GXIsWindowOrChild(hFocus, m_pDropDownWnd->GetSafeHwnd()))
        return 0;
    if (GXFocusTakenBySystem(hFocus, m_hWnd)) {
        // Not the user's leaving: the list stays open with the focus.
        if (CListBox* pList = m_pDropDownWnd->GetListBox()) {
            CGXFocusChangeLock lock(pGrid);
            pList->SetFocus();
            return 0;
        }
    }
    // With no focus owner or no grid window, the list just closes.
    if (hFocus == nullptr || hGrid == nullptr) {
        SendMessage(WM_GX_LBOX_CANCEL, 0, 0);
        return 0;
    }
    // Another window took the focus: the list closes as if the grid had it, and the
    // focus goes back to that window.
    CGXGridFlagScope ignoreFocus(pGrid->m_bIgnoreFocus, TRUE);
    {
        // The brief move to the grid makes the cancel handler treat the focus as out of the list,
        // so the cell is deactivated. The window that took the focus then gets it back.
        CGXFocusChangeLock lock(pGrid);
        ::SetFocus(hGrid);
    }
    SendMessage(WM_GX_LBOX_CANCEL, 0, 0);
    ::SetFocus(hFocus);
    return 0;
}

LRESULT CGXComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GX_LBOX_SELECT:
        return OnListBoxSelect();
    case WM_GX_LBOX_CANCEL:
        return OnListBoxCancel(lParam != 0);
    case WM_GX_LBOX_SELCHANGE:
        return OnListBoxSelChange();
    case WM_GX_LBOX_KILLFOCUS:
        return OnListBoxKillFocus();
    case WM_SYSKEYDOWN:
        // Alt+Down opens the list from the edit, and its key-up is swallowed.
        if (wParam == VK_DOWN) {
            OpenByKey();
            return 0;
        }
        break;
    case WM_SYSKEYUP:
        if (wParam == VK_DOWN)
            return 0;
        break;
    case WM_SETFOCUS:
        // The edit regaining the focus while the list is open closes the list and keeps the cell
        // active.
        if (m_pDropDownWnd != nullptr)
            SendMessage(WM_GX_LBOX_CANCEL, 0, 1);
        break;
    default:
        break;
    }
    return CGXEditControl::WindowProc(message, wParam, lParam);
}
