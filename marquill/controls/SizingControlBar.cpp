/*
 * A docking control bar whose inner edge the user drags to change its thickness. On WM_NCCALCSIZE,
 * OnNcCalcSizeBar splits the non-client area into a sizing strip (m_rectBorder) and a gripper band
 * for the current dock side. WM_NCHITTEST reports the strip as HTSIZE, so a press there runs
 * StartTracking, later mouse moves feed TrackTo, and release or cancel ends in StopTracking. The
 * size being dragged is m_szHorz or m_szVert, chosen by side, and CalcFixedLayout passes it to the
 * frame's layout. m_nDockBarID is reread on every WM_WINDOWPOSCHANGED and picks the side for all
 * of these.
 */
#include "SizingControlBar.h"

#include <algorithm>

#include <windowsx.h>

#include "fw/gdi_guard.h"

namespace {
// Control ids of the frame's four dock bars and its status bar. m_nDockBarID is compared with the
// first four to learn which side the bar is docked on.
const UINT kDockTop = 59419, kDockLeft = 59420, kDockRight = 59421, kDockBottom = 59422;
const UINT kStatusBarId = 59393;
} // namespace

CSizingControlBar::CSizingControlBar()
    : m_szHorz(200, 200), m_szVert(200, 200), m_szFloat(200, 200), m_szMin(32, 32), m_szMaxT(0, 0),
      m_bTracking(FALSE), m_bDragShowContent(FALSE), m_szOld(0, 0), m_bInRecalcNC(FALSE),
      m_nDockBarID(0), m_cxEdge(5), m_bHasGripper(FALSE), m_cyGripper(0), m_bLockedUpdate(FALSE)
{ }

CSizingControlBar::~CSizingControlBar() { }

BOOL CSizingControlBar::Create(LPCSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault,
                               BOOL bHasGripper, UINT nID, DWORD dwStyle)
{
    m_dwStyle = dwStyle & 0x0040FFFF;
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to reach WindowProc, where a double click toggles
    // docking.
    const CString windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                    ::GetSysColorBrush(COLOR_BTNFACE), nullptr);
    if (!CWnd::Create(windowClass, lpszWindowName, dwStyle & (WS_CHILD | WS_VISIBLE),
                      CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    m_szHorz = m_szVert = m_szFloat = sizeDefault;
    m_bHasGripper = bHasGripper;
    // OnNcCalcSizeBar reserves a 12-pixel gripper band beside the client area. Zero leaves no
    // band.
    m_cyGripper = bHasGripper ? 12 : 0;
    return TRUE;
}

CSize CSizingControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The length along the dock side is the top dock bar's screen width or height plus 4, or just
    // 4 when there is no dock site or top dock bar. With bStretch the length is 32767, so the bar
    // fills its row. The thickness is always the dragged size.
    CRect rectTop(0, 0, 0, 0);
    if (m_pDockSite != nullptr)
        if (CWnd* top = m_pDockSite->GetDlgItem(kDockTop))
            top->GetWindowRect(&rectTop);
    if (bHorz)
        return CSize(bStretch ? 32767 : rectTop.Width() + 4, m_szHorz.cy);
    return CSize(m_szVert.cx, bStretch ? 32767 : rectTop.Height() + 4);
}

CSize CSizingControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // Docked modes go to the base class, after scheduling a relayout when nLength is -1. When
    // floating, LM_MRUWIDTH returns the remembered size and LM_COMMIT stores nLength as the width.
    // LM_LENGTHY stores nLength as the height, at least m_szMin.cy. Any other request returns a
    // width of at least m_szMin.cx without storing it. For example, LM_LENGTHY with nLength 10
    // gives a height of 32.
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        if (nLength == -1 && m_pDockSite != nullptr)
            m_pDockSite->DelayRecalcLayout();
        return CControlBar::CalcDynamicLayout(nLength, dwMode);
    }
    if (dwMode & LM_MRUWIDTH)
        return m_szFloat;
    if (dwMode & LM_COMMIT) {
        m_szFloat.cx = nLength;
        return m_szFloat;
    }
    if (dwMode & LM_LENGTHY) {
        m_szFloat.cy = std::max<int>(m_szMin.cy, nLength);
        return CSize(m_szFloat.cx, m_szFloat.cy);
    }
    return CSize(std::max<int>(m_szMin.cx, nLength), m_szFloat.cy);
}

CSize CSizingControlBar::GetMaxTrackSize()
{
    // Starts from the frame's client size and subtracts the visible bars across the drag axis,
    // plus the status bar when docked top or bottom. It then takes off 4 and adds back the bar's
    // own size, which was subtracted with the dock bar that holds it. Docked top with an 800-pixel
    // client, a 250-pixel top dock bar holding this 200-pixel bar and a 20-pixel status bar: cy =
    // 800 - 250 - 20 - 4 + 200 = 726.
    CSize size(0, 0);
    if (m_pDockSite == nullptr)
        return size;
    CRect client;
    m_pDockSite->GetClientRect(&client);
    size = client.Size();
    auto less = [&](UINT id) {
        CWnd* bar = m_pDockSite->GetDlgItem(id);
        if (bar == nullptr || !bar->IsWindowVisible())
            return;
        CRect rect;
        bar->GetWindowRect(&rect);
        size.cx -= IsDockedTopOrBottom() ? 0 : rect.Width();
        size.cy -= IsDockedTopOrBottom() ? rect.Height() : 0;
    };
    if (IsDockedTopOrBottom()) {
        less(kDockTop);
        less(kDockBottom);
        less(kStatusBarId);
    } else {
        less(kDockLeft);
        less(kDockRight);
    }
    size -= CSize(4, 4);
    size += IsDockedTopOrBottom() ? m_szHorz : m_szVert;
    return size;
}

BOOL CSizingControlBar::IsFullWindowDrag()
{
    // Only the exact string "1" counts. A missing key or value gives FALSE, and so does a value
    // longer than the 4-byte buffer, because the query then fails; the drag then uses the tracker
    // line.
    char value[4] = {0};
    DWORD size = sizeof(value);
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return FALSE;
    const LONG result =
        ::RegQueryValueExA(key, "DragfullWindows", nullptr, nullptr, (LPBYTE)value, &size);
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS && value[0] == '1' && value[1] == '\0';
}

// ---- the size drag -------------------------------------------------------------------------

void CSizingControlBar::StartTracking(CPoint)
{
    if (IsFloating() || m_bTracking)
        return;
    SetCapture();
    // Pending painting is flushed before the frame is locked, because a locked window does not
    // repaint until it is unlocked.
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_bDragShowContent = IsFullWindowDrag();
    if (!m_bDragShowContent && m_pDockSite != nullptr) {
        // The lock may fail, so its result is kept and StopTracking unlocks only a lock this drag
        // took.
        m_bLockedUpdate = m_pDockSite->LockWindowUpdate();
    }
    m_szOld = TrackedSize();
    CRect window;
    GetWindowRect(&window);
    m_ptOld = window.TopLeft() + m_rectBorder.CenterPoint();
    m_szMaxT = GetMaxTrackSize();
    m_bTracking = TRUE;
    if (!m_bDragShowContent)
        DrawTracker(TrackedSize());
}

void CSizingControlBar::TrackTo(CPoint ptScreen)
{
    if (!m_bTracking)
        return;
    const CSize delta = ptScreen - m_ptOld;
    const bool grows = m_nDockBarID == kDockTop || m_nDockBarID == kDockLeft;
    // Bars docked top or left grow as the mouse moves down or right; the others grow as it moves
    // up or left. With m_szOld.cy 200 and the mouse 30 pixels lower, a top bar becomes 230 and a
    // bottom bar 170, each then clamped between m_szMin and m_szMaxT.
    CSize size = grows ? m_szOld + delta : m_szOld - delta;
    size.cx = std::max<int>(m_szMin.cx, std::min<int>(m_szMaxT.cx, size.cx));
    size.cy = std::max<int>(m_szMin.cy, std::min<int>(m_szMaxT.cy, size.cy));
    CSize& current = TrackedSize();
    if (IsDockedTopOrBottom() ? size.cy == current.cy : size.cx == current.cx)
        return;
    // The pattern inverts, so drawing at the old size erases the previous line before it is drawn
    // at the new size.
    if (!m_bDragShowContent)
        DrawTracker(current);
    if (IsDockedTopOrBottom())
        current.cy = size.cy;
    else
        current.cx = size.cx;
    if (!m_bDragShowContent)
        DrawTracker(current);
    else if (m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
}

void CSizingControlBar::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    if (!m_bDragShowContent) {
        DrawTracker(TrackedSize());
        if (m_bLockedUpdate && m_pDockSite != nullptr)
            m_pDockSite->UnlockWindowUpdate();
        m_bLockedUpdate = FALSE;
    }
    // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED that the release sends finds no drag
    // and is passed on.
    m_bTracking = FALSE;
    if (!bAccept)
        TrackedSize() = m_szOld;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
}

void CSizingControlBar::DrawTracker(const CSize& size)
{
    if (m_pDockSite == nullptr)
        return;
    CRect rect = m_rectBorder;
    CRect window;
    GetWindowRect(&window);
    rect.OffsetRect(window.TopLeft());
    CRect frame;
    m_pDockSite->GetWindowRect(&frame);
    rect.OffsetRect(-frame.TopLeft());
    const CSize change = size - m_szOld;
    switch (m_nDockBarID) {
    case kDockTop:
        rect.OffsetRect(0, change.cy);
        break;
    case kDockLeft:
        rect.OffsetRect(change.cx, 0);
        break;
    case kDockRight:
        rect.OffsetRect(-change.cx, 0);
        break;
    default:
        rect.OffsetRect(0, -change.cy);
        break;
    }
    if (IsDockedLeftOrRight())
        rect.bottom -= 4;
    rect.DeflateRect(1, 1);
    // The frame's window DC, released with the guard; the halftone pattern inverts, so a
    // second draw erases the line.
    struct FrameDC
    {
        HWND hWnd;
        HDC hDC;
        ~FrameDC()
        {
            if (hDC != nullptr)
                ::ReleaseDC(hWnd, hDC);
        }
    } dc {m_pDockSite->m_hWnd,
          ::GetDCEx(m_pDockSite->m_hWnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE)};
    // DCX_LOCKWINDOWUPDATE lets this DC draw on the frame while StartTracking holds it locked.
    // Without a DC nothing is drawn.
    if (dc.hDC == nullptr)
        return;
    static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CGdiHandle<HBITMAP> bitmap(::CreateBitmap(8, 8, 1, 1, pattern));
    CGdiHandle<HBRUSH> brush(::CreatePatternBrush(bitmap.Get()));
    CGdiSelection selected(dc.hDC, brush.Get());
    ::PatBlt(dc.hDC, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
}

// ---- the non-client area -------------------------------------------------------------------

void CSizingControlBar::OnNcCalcSizeBar(NCCALCSIZE_PARAMS* params)
{
    // Rectangles are in window coordinates from the window's top-left. The gripper band is
    // m_cyGripper plus 2, on the left for top or bottom docking and on top for left or right. The
    // sizing strip, m_cxEdge plus 2, is on the inner side. Docked top in a 300 by 100 window,
    // m_rectBorder becomes (1, 94, 299, 99), and the client loses 14 on the left, 2 at the top and
    // right, and 7 at the bottom.
    CRect window;
    GetWindowRect(&window);
    m_rectBorder = CRect(0, 0, window.Width(), window.Height());
    m_rectBorder.DeflateRect(1, 1);
    m_rectGripper = m_rectBorder;
    m_rectGripper.DeflateRect(5, 5);
    m_rectGripper.right -= m_cxEdge;
    m_rectGripper.bottom -= m_cxEdge;

    m_dwStyle |= CBRS_BORDER_ANY;
    CRect& client = *reinterpret_cast<CRect*>(&params->rgrc[0]);
    const int g = m_cyGripper, e = m_cxEdge;
    switch (m_nDockBarID) {
    case kDockTop:
        m_dwStyle &= ~CBRS_BORDER_BOTTOM;
        client.DeflateRect(g + 2, 2, 2, e + 2);
        m_rectBorder.top = m_rectBorder.bottom - e;
        break;
    case kDockLeft:
        m_dwStyle &= ~CBRS_BORDER_RIGHT;
        client.DeflateRect(2, g + 2, e + 2, 6);
        m_rectBorder.left = m_rectBorder.right - e;
        break;
    case kDockRight:
        m_dwStyle &= ~CBRS_BORDER_LEFT;
        client.DeflateRect(e + 2, g + 2, 2, 6);
        m_rectBorder.right = m_rectBorder.left + e;
        m_rectGripper.OffsetRect(e, 0);
        break;
    case kDockBottom:
        m_dwStyle &= ~CBRS_BORDER_TOP;
        client.DeflateRect(g + 2, e + 2, 2, 2);
        m_rectBorder.bottom = m_rectBorder.top + e;
        m_rectGripper.OffsetRect(0, e);
        break;
    default:
        m_rectBorder.SetRectEmpty();
        break;
    }
    // Margins wider than the window would give a negative client size, so it is pinned to zero.
    if (client.right < client.left)
        client.right = client.left;
    if (client.bottom < client.top)
        client.bottom = client.top;
}

void CSizingControlBar::OnNcPaintBar()
{
    CWindowDC dc(this);
    CRect window, client;
    GetWindowRect(&window);
    ScreenToClient(&window);
    GetClientRect(&client);
    client.OffsetRect(-window.TopLeft());
    dc.ExcludeClipRect(&client);
    CRect draw(0, 0, window.Width(), window.Height());
    DrawBorders(&dc, draw);
    ::FillRect(dc.m_hDC, &draw, ::GetSysColorBrush(COLOR_BTNFACE));
    if (!m_rectBorder.IsRectEmpty())
        dc.Draw3dRect(&m_rectBorder, ::GetSysColor(COLOR_BTNHIGHLIGHT),
                      ::GetSysColor(COLOR_BTNSHADOW));
    if (m_bHasGripper && !m_rectBorder.IsRectEmpty()) {
        CRect line = m_rectGripper;
        if (IsDockedTopOrBottom()) {
            line.right = line.left + 3;
            dc.Draw3dRect(&line, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
            line.OffsetRect(6, 0);
        } else {
            line.bottom = line.top + 3;
            dc.Draw3dRect(&line, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
            line.OffsetRect(0, 6);
        }
        dc.Draw3dRect(&line, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
}

LRESULT CSizingControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE:
        OnNcCalcSizeBar(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return 0;
    case WM_NCPAINT:
        OnNcPaintBar();
        return 0;
    case WM_PAINT: {
        // The margin around the bar's children is the bar's own to draw: left alone, it
        // kept whatever was on the screen there (the pages of a closed print preview).
        CPaintDC dc(this);
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child))
                continue;
            CRect rect;
            ::GetWindowRect(child, &rect);
            ScreenToClient(&rect);
            dc.ExcludeClipRect(&rect);
        }
        CRect client;
        GetClientRect(&client);
        ::FillRect(dc.m_hDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return 0;
    }
    case WM_NCHITTEST: {
        if (IsFloating())
            break;
        CRect window;
        GetWindowRect(&window);
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        point -= window.TopLeft();
        // The rest of the window, gripper band included, reports HTCLIENT, so presses there arrive
        // as WM_LBUTTONDOWN and drag the bar.
        return m_rectBorder.PtInRect(point) ? HTSIZE : HTCLIENT;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTSIZE && !m_bTracking) {
            ::SetCursor(::LoadCursor(nullptr, IsDockedTopOrBottom() ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTSIZE && !IsFloating() && !m_bTracking) {
            StartTracking(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_bTracking) {
            CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&point);
            TrackTo(point);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_bTracking) {
            StopTracking(TRUE);
            return 0;
        }
        break;
    case WM_RBUTTONDOWN:
        if (m_bTracking) {
            StopTracking(FALSE);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (m_bTracking && (HWND)lParam != m_hWnd) {
            StopTracking(FALSE);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (!IsFloating() && m_pDockContext != nullptr) {
            CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&point);
            m_pDockContext->StartDrag(point);
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (!IsFloating() && m_pDockContext != nullptr) {
            m_pDockContext->ToggleDocking();
            return 0;
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        // Moving into another dock bar changes the side, so the id is read from the parent after
        // the base class handles the move. SWP_FRAMECHANGED then resends WM_NCCALCSIZE, which
        // moves the strip and gripper to the new side. That call sends WM_WINDOWPOSCHANGED again,
        // and m_bInRecalcNC stops the recursion.
        const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
        CWnd* parent = GetParent();
        m_nDockBarID = parent != nullptr ? (UINT)parent->GetDlgCtrlID() : 0;
        if (!m_bInRecalcNC) {
            m_bInRecalcNC = TRUE;
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                             SWP_FRAMECHANGED);
            m_bInRecalcNC = FALSE;
        }
        return result;
    }
    default:
        break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
