// CGXTabBeam: the tab strip of a tab window: its tabs, scrolling them, the mouse and the
// press loop of its scroll buttons, and its window class.
#include "core/GXTabBeam.h"
#include "core/GXFont.h"
#include "core/GXLibraryState.h"
#include "core/GXSelfCreatingWnd.h"
#include "fw/app.h"
#include "fw/clock.h"
#include "fw/dc.h"

#include <algorithm>

// Tab records are dynamic only, while the strip is dyncreate, so the framework can build a strip
// from its runtime class.
IMPLEMENT_DYNAMIC(CGXTabInfo, CObject)
IMPLEMENT_DYNCREATE(CGXTabBeam, CWnd)

namespace {
// Strips the library made itself for windows created by class name; each is deleted once
// its window is gone.
CMapPtrToWord& SelfCreatedBeams()
{
    // A function-local static, so the map exists on first use whatever the order of static
    // construction; the destructor and PostNcDestroy both consult it.
    static CMapPtrToWord map;
    return map;
}

} // namespace

CGXTabInfo::CGXTabInfo()
    : nWidth(60), bSel(FALSE), pExtra(nullptr), bDeleteExtra(FALSE), pUserData(nullptr), sbInfo {},
      crNormal(0), crSel(0), flags(0)
{
    // SCROLLINFO calls read cbSize, so both entries get it here; the other members stay zero from
    // the brace-initialised array.
    sbInfo[0].cbSize = sbInfo[1].cbSize = sizeof(SCROLLINFO);
}

CGXTabInfo::~CGXTabInfo()
{
    // The pane is deleted only when InsertTab was told the tab owns it; otherwise it stays the
    // caller's.
    if (bDeleteExtra && pExtra != nullptr)
        delete pExtra;
}

BEGIN_MESSAGE_MAP(CGXTabBeam, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_WININICHANGE()
END_MESSAGE_MAP()

CGXTabBeam::CGXTabBeam()
    : m_nSlant(7), m_nButtons(2), m_bShowButtons(TRUE), m_nTabs(0), m_nCurrent(-1), m_nFirstTab(0),
      m_crText(0), m_crTextActive(0), m_crFace(0), m_crWindow(0), m_crFree(0), m_nPressedButton(-1),
      m_bButtonDown(FALSE), m_bTracking(FALSE), m_nPaintFrom(-1), m_pNotifyWnd(nullptr),
      m_hArrow(::LoadCursor(nullptr, IDC_ARROW))
{
    // Strip height and button width both follow the horizontal scroll bar height, so the buttons
    // are square; with two buttons of 17 pixels the button area is 34.
    m_nHeight = m_nButtonWidth = ::GetSystemMetrics(SM_CYHSCROLL);
    m_nButtonArea = m_nButtons * m_nButtonWidth;
}

CGXTabBeam::~CGXTabBeam()
{
    // The entry goes first, so the self-created map no longer names this object while its window
    // is torn down below.
    SelfCreatedBeams().RemoveKey(this);
    for (int i = 0; i < m_arrTabs.GetSize(); ++i)
        delete static_cast<CGXTabInfo*>(m_arrTabs[i]);
    m_arrTabs.RemoveAll();
    m_nTabs = 0;
    // Only a window this object permanently wraps is destroyed; a handle merely attached to it
    // temporarily is left alone.
    if (m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CGXTabBeam::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class is registered before creating the window because CWnd::Create names it; strips
    // made by class name elsewhere rely on the same registration.
    RegisterClass(AfxGetInstanceHandle());
    if (!CWnd::Create(GX_TABBEAM_CLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    CreateFonts();
    // Whatever height rect asks for, the strip takes m_nHeight; only the width of rect is kept.
    SetWindowPos(nullptr, 0, 0, rect.right - rect.left, m_nHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateColors();
    return TRUE;
}

CGXTabInfo& CGXTabBeam::GetTabInfo(int nTab) const
{
    ASSERT(nTab >= 0 && nTab < m_nTabs);
    return *static_cast<CGXTabInfo*>(m_arrTabs[nTab]);
}

CWnd* CGXTabBeam::GetNotifyWnd() const
{
    return m_pNotifyWnd != nullptr ? m_pNotifyWnd : GetParent();
}

CPoint CGXTabBeam::TrackedCursorPos()
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    return point;
}

// Geometry.

int CGXTabBeam::GetTabLeft(int nTab)
{
    // Each tab advances by its width plus one slant. With TabAreaLeft 35, slant 7 and widths 40
    // and 50 from the first tab, tab 2 starts at 35+47+57 = 139; tabs before the first visible one
    // get positions left of the tab area.
    int x = TabAreaLeft();
    if (nTab >= m_nFirstTab) {
        for (int i = m_nFirstTab; i < nTab && i < m_nTabs; ++i)
            x += GetTabInfo(i).nWidth + m_nSlant;
    } else {
        for (int i = nTab; i < m_nFirstTab; ++i)
            x -= GetTabInfo(i).nWidth + m_nSlant;
    }
    return x;
}

int CGXTabBeam::TabFromPoint(int x)
{
    int nTab = -1;
    // Keeps the last tab whose left edge is at or left of x; tabs overlap by one slant, so a point
    // in an overlap goes to the right-hand tab.
    for (int i = m_nFirstTab; i < m_nTabs; ++i) {
        if (GetTabLeft(i) > x)
            break;
        nTab = i;
    }
    // Right of the last tab's full span (its width plus two slants) no tab is hit.
    if (nTab == m_nTabs - 1 && nTab >= 0 &&
        x > GetTabLeft(nTab) + GetTabInfo(nTab).nWidth + 2 * m_nSlant)
        return -1;
    return nTab;
}

int CGXTabBeam::GetLastVisibleTab()
{
    CRect rect;
    if (m_hWnd != nullptr)
        GetClientRect(&rect);
    int x = TabAreaLeft();
    for (int i = m_nFirstTab; i < m_nTabs; ++i) {
        // The first visible tab also counts its left slant. A tab that only partly fits is not
        // counted, but the first visible tab is returned even when it is cut.
        const int w = GetTabInfo(i).nWidth + (i == m_nFirstTab ? 2 * m_nSlant : m_nSlant);
        if (x + w > rect.right)
            return std::max(m_nFirstTab, i - 1);
        x += w;
    }
    return std::max(m_nFirstTab, m_nTabs - 1);
}

BOOL CGXTabBeam::CanScroll(int nButton)
{
    // Buttons 0 and 1 move left, so they act only past tab 0; buttons 2 and 3 act while some tab
    // lies beyond the last one that fits.
    if (m_nTabs < 2)
        return FALSE;
    if (nButton == 0 || nButton == 1)
        return m_nFirstTab > 0;
    return GetLastVisibleTab() < m_nTabs - 1;
}

int CGXTabBeam::ButtonAtPosition(int nPosition) const
{
    // With exactly two buttons only previous (1) and next (2) are drawn, so position 0 holds
    // button 1; with any other count position and button number agree.
    return m_nButtons == 2 ? nPosition + 1 : nPosition;
}

int CGXTabBeam::PositionOfButton(int nButton) const
{
    return m_nButtons == 2 ? nButton - 1 : nButton;
}

// Scrolling the tabs.

int CGXTabBeam::HitScrollButton(int x, int y, int nOnly)
{
    if (!m_bShowButtons || m_nButtons <= 0 || m_nButtonWidth <= 0)
        return -1;
    if (y < 0 || y >= m_nHeight || x < 0 || x > m_nButtonArea - 1)
        return -1;
    // With buttons 17 wide, x 20 gives position 1, which with two buttons is button 2, next.
    const int nButton = ButtonAtPosition(x / m_nButtonWidth);
    // nOnly limits a hit to the button held during a press, so sliding onto a neighbouring button
    // does not scroll.
    if (nButton < 0 || nButton > 3 || !CanScroll(nButton) || (nOnly != -1 && nButton != nOnly))
        return -1;
    // A hit scrolls at once; callers get the scroll as part of the hit test.
    ScrollTabs(nButton);
    return nButton;
}

void CGXTabBeam::ScrollTabs(int nButton)
{
    // Any rename in progress is cancelled before scrolling, even when the first tab then does not
    // move.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(GX_WM_RENAMECANCEL);
    if (m_nTabs == 0)
        return;
    int nTarget = m_nFirstTab;
    switch (nButton) {
    case 0:
        nTarget = 0;
        break;
    case 1:
        nTarget = m_nFirstTab - 1;
        break;
    case 2:
        nTarget = m_nFirstTab + 1;
        break;
    default:
        nTarget = m_nTabs - 1;
        break;
    }
    // The largest useful first tab: the smallest one from which the rest still fit.
    CRect rect;
    GetClientRect(&rect);
    const int nArea = rect.right - TabAreaLeft();
    // Walks back from the last tab while tabs still fit. With area 200 and slant 7, last widths 90
    // then 80: 104, then 191 fits, so nLast moves back one; a further tab of 20 would reach 218
    // and stop.
    int nLast = m_nTabs - 1;
    int nSum = GetTabInfo(nLast).nWidth + 2 * m_nSlant;
    while (nLast > 0 && nSum + GetTabInfo(nLast - 1).nWidth + m_nSlant <= nArea)
        nSum += GetTabInfo(--nLast).nWidth + m_nSlant;
    // Clamping to nLast keeps the right side from showing empty space, so button 3 lands on nLast
    // rather than on the last tab.
    nTarget = std::max(0, std::min(nTarget, nLast));
    if (nTarget == m_nFirstTab)
        return;
    m_nFirstTab = nTarget;
    RepaintFrom(TabAreaLeft());
}

void CGXTabBeam::EnsureVisible(int nTab)
{
    if (nTab < 0 || nTab >= m_nTabs)
        return;
    if (nTab < m_nFirstTab) {
        m_nFirstTab = nTab;
        RepaintFrom(TabAreaLeft());
    } else if (nTab > GetLastVisibleTab()) {
        // Steps right one tab at a time until nTab fits or becomes first, so a tab wider than the
        // area still ends up first.
        while (m_nFirstTab < nTab && GetLastVisibleTab() < nTab)
            ++m_nFirstTab;
        RepaintFrom(TabAreaLeft());
    }
}

void CGXTabBeam::RepaintFrom(int x)
{
    if (m_hWnd == nullptr)
        return;
    m_nPaintFrom = x;
    CRect rect;
    GetClientRect(&rect);
    // A negative x invalidates the whole client area; otherwise one pixel left of x is included,
    // so x 35 invalidates from 34.
    if (x >= 0)
        rect.left = std::max(0, x - 1);
    InvalidateRect(&rect, TRUE);
}

// Tabs.

void CGXTabBeam::SetActiveTab(int nTab)
{
    // -1 is accepted and leaves no tab active; asking for the active tab again does nothing.
    if (nTab < -1 || nTab >= m_nTabs || nTab == m_nCurrent)
        return;
    m_nCurrent = nTab;
    EnsureVisible(nTab);
    RepaintFrom(TabAreaLeft());
}

void CGXTabBeam::InsertTab(BOOL bBeforeActive, LPCTSTR pszName, CWnd* pPane, BOOL bOwnsPane,
                           int nWidth, void* pUserData)
{
    CGXTabInfo* pInfo = new CGXTabInfo;
    pInfo->sLabel = pszName != nullptr ? pszName : "";
    pInfo->pExtra = pPane;
    pInfo->bDeleteExtra = bOwnsPane;
    pInfo->pUserData = pUserData;
    pInfo->crNormal = m_crFace;
    pInfo->crSel = m_crWindow;
    pInfo->brNormal.CreateSolidBrush(m_crFace);
    pInfo->brSel.CreateSolidBrush(m_crWindow);
    pInfo->flags = 0;
    // Inserting before the active tab puts the new tab at its index and moves the active index
    // right, so the same tab stays active; with no active tab the new one goes last.
    int nIndex = m_nTabs;
    if (bBeforeActive && m_nCurrent >= 0) {
        nIndex = m_nCurrent;
        ++m_nCurrent; // the active tab moves right with the insertion
    }
    m_arrTabs.InsertAt(nIndex, pInfo);
    ++m_nTabs;
    // A negative width measures the label. m_nTabs is raised first because UpdateTabWidth refuses
    // indexes outside the count.
    if (nWidth < 0)
        UpdateTabWidth(nIndex);
    else
        pInfo->nWidth = nWidth;
    if (m_nTabs == 1) {
        m_nCurrent = 0;
        m_nFirstTab = 0;
    }
    RepaintFrom(-2);
}

void CGXTabBeam::DeleteTab(int nTab)
{
    if (nTab < 0 || nTab >= m_nTabs)
        return;
    // The record is taken before removal because GetTabInfo checks the index against m_nTabs.
    CGXTabInfo* pInfo = &GetTabInfo(nTab);
    m_arrTabs.RemoveAt(nTab);
    --m_nTabs;
    delete pInfo;
    // The active tab stays the same tab; deleting it activates the first one, and deleting
    // the only one leaves none.
    if (m_nTabs == 0) {
        m_nCurrent = -1;
        m_nFirstTab = 0;
    } else if (nTab == m_nCurrent) {
        m_nCurrent = 0;
        m_nFirstTab = 0;
    } else if (nTab < m_nCurrent) {
        --m_nCurrent;
    }
    if (m_nFirstTab >= m_nTabs)
        m_nFirstTab = std::max(0, m_nTabs - 1);
    RepaintFrom(-2);
}

void CGXTabBeam::UpdateTabWidth(int nTab)
{
    if (nTab < 0 || nTab >= m_nTabs)
        return;
    CGXTabInfo& info = GetTabInfo(nTab);
    // Before the window or the bold font exists, the default 60 is used. Otherwise the width is
    // the label in the bold font plus one slant: a label 50 wide with slant 7 gives 57.
    if (m_hWnd == nullptr || m_fontBold.GetSafeHandle() == nullptr) {
        info.nWidth = 60;
        return;
    }
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_fontBold);
    info.nWidth = LabelExtent(&dc, info).cx + m_nSlant;
    dc.SelectObject(pOld);
    RepaintFrom(GetTabLeft(nTab));
}

int CGXTabBeam::FindTab(const CWnd* pPane)
{
    for (int i = 0; i < m_nTabs; ++i)
        if (GetTabInfo(i).pExtra == pPane)
            return i;
    return -1;
}

void CGXTabBeam::MarkRange(int nFrom, int nTo)
{
    if (nFrom > nTo)
        std::swap(nFrom, nTo);
    // Marks are only added, never cleared; a negative start is raised to tab 0.
    for (int i = std::max(0, nFrom); i <= nTo && i < m_nTabs; ++i)
        GetTabInfo(i).bSel = TRUE;
}

void CGXTabBeam::OnTabClick(int x, int)
{
    const int nLeft = TabAreaLeft();
    if (x < nLeft)
        return;
    // A click within the first slant of the tab area picks the tab before the first visible one,
    // or tab 0.
    const int nTab = x < nLeft + m_nSlant ? std::max(0, m_nFirstTab - 1) : TabFromPoint(x);
    if (nTab < 0 || nTab >= m_nTabs)
        return;
    CWnd* pNotify = GetNotifyWnd();
    // A nonzero reply to GX_WM_CANCHANGETAB vetoes the click before any state changes.
    if (pNotify != nullptr && pNotify->SendMessage(GX_WM_CANCHANGETAB, (WPARAM)nTab) != 0)
        return;
    const BOOL bChanged = nTab != m_nCurrent;
    m_nCurrent = nTab;
    // Clicking an unmarked tab clears every mark; clicking a marked one keeps the marking of
    // several tabs.
    if (!GetTabInfo(nTab).bSel)
        for (int i = 0; i < m_nTabs; ++i)
            GetTabInfo(i).bSel = FALSE;
    EnsureVisible(nTab);
    if (bChanged) {
        RepaintFrom(nLeft);
        // Paints at once, before the posted notice below is handled.
        UpdateWindow();
    }
    // Posted even when the tab did not change, so the handler runs after this click returns.
    if (pNotify != nullptr)
        pNotify->PostMessage(GX_WM_TABCHOSEN, (WPARAM)m_nCurrent);
}

// Mouse.

void CGXTabBeam::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nButton = HitScrollButton(point.x, point.y, -1);
    if (nButton != -1) {
        m_nPressedButton = nButton;
        m_bButtonDown = TRUE;
        {
            CClientDC dc(this);
            DrawScrollButton(&dc, nButton, TRUE);
        }
        // HitScrollButton has already scrolled once; the loop below repeats the scroll while the
        // button is held.
        TrackScrollButton(WM_LBUTTONUP);
        return;
    }
    if (point.x < TabAreaLeft())
        return;
    // Shift marks from the clicked tab to the active one and Ctrl toggles one mark; neither
    // changes the active tab or notifies.
    if (nFlags & (MK_SHIFT | MK_CONTROL)) {
        const int nTab = TabFromPoint(point.x);
        if (nTab < 0)
            return;
        if (nFlags & MK_SHIFT)
            MarkRange(nTab, m_nCurrent >= 0 ? m_nCurrent : nTab);
        else
            GetTabInfo(nTab).bSel = !GetTabInfo(nTab).bSel;
        RepaintFrom(TabAreaLeft());
        return;
    }
    OnTabClick(point.x, point.y);
}

void CGXTabBeam::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click on a tab while the active tab is visible asks to rename the active tab. Any
    // other double click is taken as a press, so quick clicks on scroll buttons still scroll.
    if (point.x >= TabAreaLeft() && TabFromPoint(point.x) != -1 && m_nCurrent >= m_nFirstTab &&
        m_nCurrent <= GetLastVisibleTab()) {
        if (CWnd* pNotify = GetNotifyWnd())
            pNotify->PostMessage(GX_WM_TABRENAME, (WPARAM)m_nCurrent);
        return;
    }
    OnLButtonDown(nFlags, point);
}

void CGXTabBeam::OnMouseMove(UINT, CPoint point)
{
    ::SetCursor(m_hArrow);
    if (m_nPressedButton < 0)
        return;
    const int nPos = PositionOfButton(m_nPressedButton);
    const CRect rectButton(nPos * m_nButtonWidth, 0, (nPos + 1) * m_nButtonWidth, m_nHeight);
    const BOOL bOn = rectButton.PtInRect(point);
    // The button is redrawn only when the pointer crosses its edge.
    if (bOn != m_bButtonDown) {
        m_bButtonDown = bOn;
        CClientDC dc(this);
        DrawScrollButton(&dc, m_nPressedButton, bOn);
    }
    // Each call while the pointer is on the button scrolls again; TrackScrollButton calls this on
    // a timer, which makes the button repeat.
    if (bOn)
        HitScrollButton(point.x, point.y, m_nPressedButton);
}

void CGXTabBeam::OnLButtonUp(UINT, CPoint)
{
    if (m_nPressedButton < 0)
        return;
    m_nPressedButton = -1;
    m_bButtonDown = FALSE;
    // Repainting from 0 redraws the buttons in their raised state.
    RepaintFrom(0);
}

void CGXTabBeam::TrackScrollButton(UINT nReleaseMessage)
{
    SetCapture();
    m_bTracking = TRUE;
    fw::Clock& clock = GXGetClock();
    DWORD nDelay = 200;
    DWORD nLast = clock.Now();
    for (;;) {
        if (CWnd::GetCapture() != this)
            break; // the capture went elsewhere: the press is over
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage((int)msg.wParam); // the outer loop must see it too
                break;
            }
            // Pointer moves are dropped, so scrolling happens only at the timed calls below and
            // not at every motion.
            if (msg.message == WM_MOUSEMOVE)
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            // The release is dispatched first, so OnLButtonUp resets the press before the loop
            // ends.
            if (msg.message == nReleaseMessage || msg.message == WM_CANCELMODE)
                break;
            continue;
        }
        if (!m_bTracking)
            break; // a sent WM_CANCELMODE ended the press
        const DWORD nNow = clock.Now();
        // The unsigned difference also holds when the clock wraps. The delay starts at 200 and
        // shrinks by 20 per repeat down to 100: 200, 180, 160, 140, 120, 100, 100.
        if (nNow - nLast >= nDelay) {
            OnMouseMove(0, TrackedCursorPos());
            nLast = nNow;
            nDelay = std::max<DWORD>(100, nDelay - 20);
        } else {
            // Waits out the rest of the delay, or less if input arrives.
            clock.PauseForInput(nDelay - (nNow - nLast));
        }
    }
    m_bTracking = FALSE;
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    // When the loop ended without the release reaching OnLButtonUp (capture lost, quit, cancel),
    // the press is reset here.
    if (m_nPressedButton >= 0)
        OnLButtonUp(0, CPoint(0, 0));
}

void CGXTabBeam::OnCancelMode()
{
    m_bTracking = FALSE; // ends a running press of a scroll button
    CWnd::OnCancelMode();
}

// The window class.

void CGXTabBeam::PostNcDestroy() { GXDeleteIfSelfCreated(SelfCreatedBeams(), this); }

LRESULT CALLBACK CGXTabBeam::SelfCreatingWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Strips made by class name get their fonts and colours here, as Create does for strips it
    // makes itself.
    return GXSelfCreatingWndProc<CGXTabBeam>(SelfCreatedBeams(), hWnd, msg, wParam, lParam,
                                             [](CGXTabBeam* pWnd) {
                                                 pWnd->CreateFonts();
                                                 pWnd->UpdateColors();
                                             });
}

BOOL CGXTabBeam::RegisterClass(HINSTANCE hInstance)
{
    return GXRegisterSelfCreatingClass(hInstance, GX_TABBEAM_CLASS,
                                       &CGXTabBeam::SelfCreatingWndProc);
}

void CGXTabBeam::UnregisterClass(HINSTANCE hInstance)
{
    ::UnregisterClassA(GX_TABBEAM_CLASS, hInstance);
}
