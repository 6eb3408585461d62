// CFrameWnd's control bars: the list of bars, docking sides, docking and floating,
// showing and hiding (View menu checks), tool-tip texts and the bar state in the profile.
#include "fw/win.h"
#include "fw/bar_state.h"

#include "frame_bars.h"
#include "fw/codepage.h"

#include <algorithm>
#include <vector>

namespace {

// Pairs the control id a side's dock bar is created with and found by with the CBRS_ALIGN_ bit
// that dock styles are tested against for that side.
struct DockSide
{
    UINT nID;
    // One alignment bit. It is tested against the bar and frame dock styles and also given as the
    // dock bar's window style.
    DWORD dwAlign;
};
// The order in which the sides are made, laid out and offered.
const DockSide kDockSides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
                               {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
                               {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
                               {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT}};

} // namespace

// A bar already in the list is not added again, so each bar appears in it at most once.
void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (m_listControlBars.Find(pBar) == nullptr)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    // A bar that is not in the list is ignored.
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != nullptr)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    // Id 0 never matches. Bars without a window are skipped, since GetDlgCtrlID needs one. If two
    // bars share an id, the one earlier in the list wins.
    if (nID == 0)
        return nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        if (pBar->m_hWnd != nullptr && (UINT)pBar->GetDlgCtrlID() == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    // Only alignment bits are kept, and they add up over calls. A side whose dock bar id is
    // already found is not made twice.
    m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
    for (const DockSide& side : kDockSides) {
        if (!(dwDockStyle & side.dwAlign) || GetControlBar(side.nID) != nullptr)
            continue;
        CDockBar* pDock = new CDockBar;
        pDock->m_bAutoDelete = TRUE;
        // If Create fails, the object is deleted and the side stays without a dock bar, so a later
        // EnableDocking tries that side again.
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | side.dwAlign, side.nID)) {
            delete pDock;
            continue;
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    CDockBar* pDockBar = nullptr;
    // A nonzero id names the exact dock bar. Zero lets the bar's and frame's styles pick one.
    if (nDockBarID != 0) {
        pDockBar = (CDockBar*)GetControlBar(nDockBarID);
    } else {
        // The first side that both the bar and the frame allow.
        for (const DockSide& side : kDockSides) {
            // Example: the bar allows LEFT|RIGHT and the frame enabled TOP|LEFT. TOP and BOTTOM
            // fail the bar test and LEFT passes both, so the left dock bar is used if it exists.
            if ((pBar->m_dwDockStyle & side.dwAlign) && (m_dwDockStyle & side.dwAlign)) {
                pDockBar = (CDockBar*)GetControlBar(side.nID);
                if (pDockBar != nullptr)
                    break;
            }
        }
    }
    // The id may belong to an ordinary bar. IsDockBar keeps the cast from being used then, and the
    // call returns without docking.
    if (pDockBar == nullptr || !pDockBar->IsDockBar())
        return;

    // A bar leaving a mini frame leaves it empty: the frame goes.
    CMiniDockFrameWnd* pOldFrame = nullptr;
    // The old mini frame is read before docking, while m_pDockBar still points into it.
    if (pBar->IsFloating())
        pOldFrame = (CMiniDockFrameWnd*)pBar->m_pDockBar->GetParent();
    pDockBar->DockControlBar(pBar, lpRect);
    // The mini frame is destroyed only once it holds no floating bar.
    if (pOldFrame != nullptr && pOldFrame->GetFloatingBar() == nullptr)
        pOldFrame->DestroyWindow();
    RecalcLayout();
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    // If EnableDocking never set a class, a plain CMiniDockFrameWnd is made. The result is null if
    // either creating the object or creating the window fails.
    CRuntimeClass* pClass =
        m_pFloatingFrameClass != nullptr ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CMiniDockFrameWnd* pFrame = (CMiniDockFrameWnd*)pClass->CreateObject();
    if (pFrame == nullptr)
        return nullptr;
    // A frame that fails to be made deletes itself.
    if (!pFrame->Create(this, dwStyle))
        return nullptr;
    return pFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    // An already floating bar only moves. dwStyle is not used then.
    if (pBar->IsFloating()) {
        // Already floating: its frame moves.
        CWnd* pFrame = pBar->m_pDockBar->GetParent();
        pFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Of the bar's style, only CBRS_SIZE_DYNAMIC reaches the new frame.
    CMiniDockFrameWnd* pDockFrame = CreateFloatingFrame(pBar->m_dwStyle & CBRS_SIZE_DYNAMIC);
    if (pDockFrame == nullptr)
        return;
    pDockFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The orientation it floats in.
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY);
    // With no alignment bit in dwStyle the bar floats as top-aligned. Example: dwStyle 0 gives
    // CBRS_ALIGN_TOP.
    if (!(pBar->m_dwStyle & CBRS_ALIGN_ANY))
        pBar->m_dwStyle |= CBRS_ALIGN_TOP;
    // Docking into the mini frame's own dock bar is what makes the bar floating.
    pDockFrame->m_wndDockBar.DockControlBar(pBar);
    pDockFrame->RecalcLayout(TRUE);
    // A hidden bar leaves its mini frame hidden. SW_SHOWNA shows it without taking activation.
    if (pBar->GetStyle() & WS_VISIBLE) {
        pDockFrame->ShowWindow(SW_SHOWNA);
        pDockFrame->UpdateWindow();
    }
    // The bar may have left one of this frame's dock bars, so its room is laid out again.
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    CFrameWnd* pParentFrame = pBar->GetDockingFrame();
    // Delayed: the bar records the wanted state, and the docking frame only sets its idle layout
    // flag, which OnIdleUpdateCmdUI handles.
    if (bDelay) {
        pBar->DelayShow(bShow);
        if (pParentFrame != nullptr)
            pParentFrame->DelayRecalcLayout();
        return;
    }
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                           (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    pBar->DelayShow(bShow); // nothing left to do later
    if (pParentFrame != nullptr)
        pParentFrame->RecalcLayout(FALSE);
    // The docking frame may be a mini frame. This frame then needs its own layout too.
    if (pParentFrame != this)
        RecalcLayout(FALSE);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    // Toggles the bar: a hidden bar is shown and a visible one hidden. FALSE for an unknown id
    // leaves the command unhandled.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != nullptr) {
        // The menu check follows WS_VISIBLE. An id with no bar is passed on to other handlers.
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    UINT_PTR nID = pNMHDR->idFrom;
    BOOL bAnsi = pNMHDR->code == TTN_NEEDTEXTA;
    UINT uFlags = bAnsi ? ((NMTTDISPINFOA*)pNMHDR)->uFlags : ((NMTTDISPINFOW*)pNMHDR)->uFlags;
    // With TTF_IDISHWND, idFrom holds a window handle, and that window's control id is used
    // instead.
    if (uFlags & TTF_IDISHWND)
        nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
    if (nID == 0)
        return FALSE; // a separator, or a window without an id
    CString strTip;
    CString strFull;
    // The tip is the string resource's second '\n' field. Example: "Open a file\nOpen" gives
    // "Open". A missing string or a missing field leaves the tip empty.
    if (strFull.LoadString((UINT)nID))
        AfxExtractSubString(strTip, strFull, 1, '\n');
    if (bAnsi) {
        NMTTDISPINFOA* pInfo = (NMTTDISPINFOA*)pNMHDR;
        // lstrcpynA cuts the tip to the buffer and always ends it with a terminator.
        lstrcpynA(pInfo->szText, strTip, (int)(sizeof pInfo->szText));
        pInfo->lpszText = pInfo->szText;
    } else {
        NMTTDISPINFOW* pInfo = (NMTTDISPINFOW*)pNMHDR;
        const std::u16string tip = fw::AnsiToUtf16((LPCSTR)strTip);
        // One WCHAR is kept for the terminator. Example: an 80-WCHAR buffer holds at most 79
        // characters.
        const size_t room = sizeof pInfo->szText / sizeof(WCHAR) - 1;
        const size_t n = tip.size() < room ? tip.size() : room;
        std::copy_n(tip.data(), n, pInfo->szText);
        pInfo->szText[n] = L'\0';
        pInfo->lpszText = pInfo->szText;
    }
    *pResult = 0;
    // The tip stays above the windows it explains.
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    // TRUE marks the notification as handled.
    return TRUE;
}

// --- the bar state in the profile ----------------------------------------------------------------

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    std::vector<AFX_SAVED_BAR_STATE> bars;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        // Dock bars, windowless bars and bars with id 0 are not saved. LoadBarState finds bars by
        // id only.
        if (pBar->IsDockBar() || pBar->m_hWnd == nullptr || pBar->GetDlgCtrlID() == 0)
            continue;
        AFX_SAVED_BAR_STATE bar;
        bar.nBarID = (UINT)pBar->GetDlgCtrlID();
        bar.bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
        bar.bFloating = pBar->IsFloating();
        bar.bHorz = (pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        bar.nMRUWidth = (int)pBar->m_nMRUWidth;
        if (pBar->IsFloating()) {
            CRect rect;
            pBar->m_pDockBar->GetParent()->GetWindowRect(&rect);
            bar.ptFloat = rect.TopLeft();
        } else if (pBar->m_pDockBar != nullptr) {
            bar.nDockBarID = (UINT)pBar->m_pDockBar->GetDlgCtrlID();
            const CPtrArray& docked = pBar->m_pDockBar->GetBarArray();
            // Row and place are counted from the dock bar's array, where a null closes a row. Each
            // null before the bar adds a row and resets the place, and each bar adds one place.
            // Example: for D in [A, B, null, C, D], the count ends one row and one place past the
            // start.
            for (INT_PTR i = 0; i < docked.GetSize() && docked[i] != pBar; i++) {
                if (docked[i] == nullptr) {
                    bar.nRow++;
                    bar.nPos = 0;
                } else {
                    bar.nPos++;
                }
            }
        }
        bars.push_back(bar);
    }
    // AfxWriteBarState decides the sections and entries. The lambda only stores each int in the
    // application's profile.
    AfxWriteBarState(lpszProfileName, bars, [pApp](LPCSTR lpszSection, LPCSTR lpszEntry, int n) {
        pApp->WriteProfileInt(lpszSection, lpszEntry, n);
    });
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Reading goes through the profile too, with AfxReadBarState supplying the defaults.
    std::vector<AFX_SAVED_BAR_STATE> stored = AfxReadBarState(
        lpszProfileName, [pApp](LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
            return (int)pApp->GetProfileInt(lpszSection, lpszEntry, nDefault);
        });

    struct Saved
    {
        CControlBar* pBar;
        CControlBarInfo info;
    };
    std::vector<Saved> saved;
    std::vector<AFX_SAVED_BAR_STATE> kept;
    for (const AFX_SAVED_BAR_STATE& bar : stored) {
        Saved s;
        s.info.m_nBarID = bar.nBarID;
        // A bar this frame no longer has is skipped.
        s.pBar = GetControlBar(s.info.m_nBarID);
        // Entries whose id now names no bar, or names a dock bar, are dropped. kept grows in step
        // with saved, so one index fits both.
        if (s.pBar == nullptr || s.pBar->IsDockBar())
            continue;
        s.info.m_bVisible = bar.bVisible;
        s.info.m_bFloating = bar.bFloating;
        s.info.m_uMRUDockID = bar.nDockBarID;
        s.info.m_nRow = bar.nRow;
        s.info.m_nPos = bar.nPos;
        s.info.m_pointPos = bar.ptFloat;
        s.info.m_nMRUWidth = bar.nMRUWidth;
        s.pBar->m_nMRUWidth = s.info.m_nMRUWidth;
        // For a floating bar, m_uMRUDockID holds an alignment bit instead of a dock id, later
        // handed to FloatControlBar: horizontal gives TOP and vertical gives LEFT.
        if (s.info.m_bFloating)
            s.info.m_uMRUDockID = bar.bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT; // the orientation
        saved.push_back(s);
        kept.push_back(bar);
    }

    // Docked bars go back row by row, place by place.
    std::vector<Saved*> docked;
    // Indices from AfxBarDockingOrder(kept) index saved as well. Entries whose id names no dock
    // bar are left out of docking.
    for (size_t i : AfxBarDockingOrder(kept)) {
        CControlBar* pDock = GetControlBar(saved[i].info.m_uMRUDockID);
        if (pDock != nullptr && pDock->IsDockBar())
            docked.push_back(&saved[i]);
    }
    // Every bar to re-dock first leaves its current dock bar, so each goes back in the restored
    // order.
    for (Saved* s : docked)
        if (s->pBar->m_pDockBar != nullptr && !s->pBar->IsFloating())
            s->pBar->m_pDockBar->RemoveControlBar(s->pBar);
    UINT nLastDock = 0;
    int nLastRow = -1;
    // nLastDock and nLastRow describe the bar placed just before. A match on both puts this bar in
    // that row.
    for (Saved* s : docked) {
        CDockBar* pDock = (CDockBar*)GetControlBar(s->info.m_uMRUDockID);
        CMiniDockFrameWnd* pOldFrame =
            s->pBar->IsFloating() ? (CMiniDockFrameWnd*)s->pBar->m_pDockBar->GetParent() : nullptr;
        if (s->info.m_uMRUDockID == nLastDock && s->info.m_nRow == nLastRow &&
            pDock->m_arrBars.GetSize() > 0) {
            // Same row as the bar before: before that row's closing null.
            pDock->DockControlBar(s->pBar, nullptr);
            // If DockControlBar appended the bar and a closing null, the two are removed and the
            // bar goes before the last null. Example: [A, null] becomes [A, null, B, null], then
            // [A, null], then [A, B, null].
            INT_PTR nAt = pDock->FindBar(s->pBar);
            pDock->m_arrBars.RemoveAt(nAt, 2);
            pDock->m_arrBars.InsertAt(pDock->m_arrBars.GetSize() - 1, s->pBar);
        } else {
            pDock->DockControlBar(s->pBar, nullptr);
        }
        // As in DockControlBar, a mini frame left empty by a bar that was floating is destroyed.
        if (pOldFrame != nullptr && pOldFrame->GetFloatingBar() == nullptr)
            pOldFrame->DestroyWindow();
        nLastDock = s->info.m_uMRUDockID;
        nLastRow = s->info.m_nRow;
    }
    // Floating bars are placed after all docking, at their saved point and in their saved
    // orientation.
    for (Saved& s : saved) {
        if (s.info.m_bFloating)
            FloatControlBar(s.pBar, s.info.m_pointPos, s.info.m_uMRUDockID);
    }
    // Visibility comes last, at once rather than delayed, so the moves above do not undo it.
    for (Saved& s : saved)
        ShowControlBar(s.pBar, s.info.m_bVisible, FALSE);
    RecalcLayout();
}

// --- print preview ------------------------------------------------------------------------

void fw::HideBarsForPreview(CFrameWnd* pFrame, bool bPreview)
{
    // A copy: showing and hiding may reorder nothing, but floating frames relayout. The
    // message bar stays: it shows the prompts of the preview's bar.
    std::vector<CControlBar*> bars;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != nullptr;)
        bars.push_back((CControlBar*)pFrame->m_listControlBars.GetNext(pos));
    // The message bar is the descendant with the status bar id, matched here by window handle.
    const CWnd* pMessageBar = pFrame->GetMessageBar();
    for (CControlBar* pBar : bars) {
        if (pBar->IsDockBar() || pBar->m_hWnd == nullptr ||
            pBar->GetDlgCtrlID() == AFX_IDW_PREVIEW_BAR ||
            (pMessageBar != nullptr && pBar->m_hWnd == pMessageBar->m_hWnd))
            continue;
        if (bPreview) {
            if (pBar->IsVisible()) {
                // Only bars this call hides get tempHide, so leaving the preview shows those and
                // no others.
                pBar->m_nStateFlags |= CControlBar::tempHide;
                pFrame->ShowControlBar(pBar, FALSE, FALSE);
            }
        } else if (pBar->m_nStateFlags & CControlBar::tempHide) {
            // The flag is cleared before showing, so a second call that leaves the preview finds
            // nothing to show.
            pBar->m_nStateFlags &= ~CControlBar::tempHide;
            pFrame->ShowControlBar(pBar, TRUE, FALSE);
        }
    }
}
