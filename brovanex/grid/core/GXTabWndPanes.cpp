// CGXTabWnd: its panes under their tabs: switching panes (each keeps its scroll state under
// its tab, and either may refuse the switch), tab names, the strip's requests and the
// editor that renames a tab.
#include "core/GXTabWnd.h"
#include "fw/codepage.h"
#include "fw/dc.h"
#include "fw/frame.h"
#include "fw/view.h"

#include <algorithm>
#include <string>

namespace {
// A switch refused: the pane that stays keeps the focus, on the window inside it that has
// it (a cell being edited), else on the pane itself.
void KeepFocusInPane(CWnd* pPane)
{
    // Focus moves only when neither the pane nor any window inside it holds it, so a cell being
    // edited keeps it.
    const HWND hFocus = ::GetFocus();
    if (hFocus != pPane->GetSafeHwnd() && !::IsChild(pPane->GetSafeHwnd(), hFocus))
        pPane->SetFocus();
}
} // namespace

// Panes.

void CGXTabWnd::SavePaneScrollInfo(CWnd* pPane)
{
    // Panes without a tab are ignored. Slot 0 of sbInfo holds the vertical bar and slot 1 the
    // horizontal bar.
    const int nTab = m_pBeam != nullptr ? m_pBeam->FindTab(pPane) : -1;
    if (nTab < 0)
        return;
    CGXTabInfo& info = m_pBeam->GetTabInfo(nTab);
    const int anBars[2] = {SB_VERT, SB_HORZ};
    for (int i = 0; i < 2; ++i) {
        SCROLLINFO& si = info.sbInfo[i];
        si = SCROLLINFO {};
        si.cbSize = sizeof(si);
        // When GetScrollInfo fails, range and position are read separately; the other fields stay
        // zero.
        if (!pPane->GetScrollInfo(anBars[i], &si, SIF_ALL)) {
            int nMin = 0, nMax = 0;
            pPane->GetScrollRange(anBars[i], &nMin, &nMax);
            si.nMin = nMin;
            si.nMax = nMax;
            si.nPos = pPane->GetScrollPos(anBars[i]);
        }
        // The track position is set equal to the position, so a restore never carries a stale drag
        // position.
        si.nTrackPos = si.nPos;
    }
}

void CGXTabWnd::RestorePaneScrollInfo(CWnd* pPane)
{
    const int nTab = m_pBeam != nullptr ? m_pBeam->FindTab(pPane) : -1;
    if (nTab < 0)
        return;
    CGXTabInfo& info = m_pBeam->GetTabInfo(nTab);
    const int anBars[2] = {SB_VERT, SB_HORZ};
    CScrollBar* apBars[2] = {&m_sbVert, &m_sbHorz};
    for (int i = 0; i < 2; ++i) {
        SCROLLINFO si = info.sbInfo[i];
        // Bars the tab window never created are skipped.
        if (apBars[i]->GetSafeHwnd() == nullptr)
            continue;
        // An nMax of 0 is taken as nothing to scroll: the tab window's bar is disabled and the
        // pane's bar is left alone.
        if (si.nMax == 0) {
            apBars[i]->EnableScrollBar(ESB_DISABLE_BOTH);
            continue;
        }
        apBars[i]->EnableScrollBar(ESB_ENABLE_BOTH);
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        // SIF_DISABLENOSCROLL keeps the bar shown but disabled when the range does not allow
        // scrolling. The range is set before the position, and the position is then set again.
        if (!pPane->SetScrollInfo(anBars[i], &si, TRUE))
            pPane->SetScrollRange(anBars[i], si.nMin, si.nMax, TRUE);
        pPane->SetScrollPos(anBars[i], si.nPos, TRUE);
    }
}

void CGXTabWnd::ActivatePane(CWnd* pPane)
{
    if (pPane == nullptr || m_pBeam == nullptr)
        return;
    CWnd* pOld = m_pActivePane;
    if (pOld != nullptr && pOld != pPane) {
        // The old pane is asked first (wParam 0), then the new one (wParam 1). A nonzero answer
        // from either puts the strip back on the old pane's tab and ends the switch.
        if (pOld->SendMessage(GX_WM_CANCHANGEPANE, 0) != 0 ||
            pPane->SendMessage(GX_WM_CANCHANGEPANE, 1) != 0) {
            m_pBeam->SetActiveTab(m_pBeam->FindTab(pOld));
            KeepFocusInPane(pOld);
            return;
        }
        // The old pane's scroll state is saved while it still holds it, before it is hidden.
        SavePaneScrollInfo(pOld);
        pOld->ShowWindow(SW_HIDE);
    }
    const int nTab = m_pBeam->FindTab(pPane);
    if (nTab != m_pBeam->GetActiveTab())
        m_pBeam->SetActiveTab(nTab);
    m_pBeam->EnsureVisible(nTab);
    // Paints the strip at once, before the new pane is shown.
    m_pBeam->UpdateWindow();
    m_pActivePane = pPane;
    pPane->ShowWindow(SW_SHOW);
    pPane->SetFocus();
    if (CView* pView = PaneAsView(pPane))
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->SetActiveView(pView);
    // Scroll state is restored after the pane is shown and made the frame's active view. Then the
    // pane is sized to the pane rectangle and the children are laid out again.
    RestorePaneScrollInfo(pPane);
    pPane->Invalidate();
    const CRect rectPane = CalcPaneRect();
    pPane->MoveWindow(rectPane);
    RecalcLayout(nullptr);
}

CString CGXTabWnd::GetTabName(CWnd* pPane)
{
    const int nTab = m_pBeam != nullptr ? m_pBeam->FindTab(pPane) : -1;
    // Gives back sLabel, never the shown text.
    return nTab >= 0 ? m_pBeam->GetTabInfo(nTab).sLabel : CString();
}

void CGXTabWnd::SetTabName(int nTab, LPCTSTR pszName, BOOL bNotify)
{
    // Tab indexes out of range, including -1 from FindTab, are ignored; a null name becomes empty.
    if (m_pBeam == nullptr || nTab < 0 || nTab >= m_pBeam->GetCount())
        return;
    m_pBeam->GetTabInfo(nTab).sLabel = pszName != nullptr ? pszName : "";
    // Clearing the shown text keeps an older shown form from outliving the new name.
    m_pBeam->GetTabInfo(nTab).sLabelShown.clear();
    m_pBeam->UpdateTabWidth(nTab);
    m_pBeam->RepaintFrom(-2);
    // The notice goes to the tab window itself, with the tab index in wParam.
    if (bNotify)
        SendMessage(GX_WM_TABNAMECHANGED, (WPARAM)nTab);
}

void CGXTabWnd::SetPaneTabName(CWnd* pPane, LPCTSTR pszName, BOOL bNotify)
{
    if (m_pBeam != nullptr)
        SetTabName(m_pBeam->FindTab(pPane), pszName, bNotify);
}

void CGXTabWnd::SetPaneTabNameShown(CWnd* pPane, LPCTSTR pszName, const std::u16string& shown,
                                    BOOL bNotify)
{
    if (m_pBeam == nullptr)
        return;
    const int nTab = m_pBeam->FindTab(pPane);
    // The name is set without a notice so that only one notice is sent, at the end. The shown form
    // is kept only when the code page cannot hold it; otherwise the plain name is drawn.
    SetTabName(nTab, pszName, FALSE);
    if (!fw::CodePageHolds(shown) && nTab >= 0 && nTab < m_pBeam->GetCount()) {
        m_pBeam->GetTabInfo(nTab).sLabelShown = shown;
        m_pBeam->UpdateTabWidth(nTab);
        m_pBeam->RepaintFrom(-2);
    }
    if (bNotify && nTab >= 0)
        SendMessage(GX_WM_TABNAMECHANGED, (WPARAM)nTab);
}

// Messages of the strip and the rename editor.

LRESULT CGXTabWnd::OnCanChangeTab(WPARAM wParam, LPARAM)
{
    // Nonzero refuses the change. A bad index refuses it; having no active pane, or choosing the
    // active pane's own tab, allows it.
    const int nTab = (int)wParam;
    if (m_pBeam == nullptr || nTab < 0 || nTab >= m_pBeam->GetCount())
        return 1;
    CWnd* pPane = m_pBeam->GetTabInfo(nTab).pExtra;
    if (m_pActivePane == nullptr || pPane == m_pActivePane)
        return 0;
    // Uses the same order and wParam values as ActivatePane. A tab with no pane needs only the
    // current pane's consent.
    if (m_pActivePane->SendMessage(GX_WM_CANCHANGEPANE, 0) != 0 ||
        (pPane != nullptr && pPane->SendMessage(GX_WM_CANCHANGEPANE, 1) != 0)) {
        KeepFocusInPane(m_pActivePane);
        return 1;
    }
    return 0;
}

LRESULT CGXTabWnd::OnTabChosen(WPARAM wParam, LPARAM)
{
    const int nTab = (int)wParam;
    if (m_pBeam == nullptr || nTab < 0 || nTab >= m_pBeam->GetCount())
        return 0;
    CWnd* pPane = m_pBeam->GetTabInfo(nTab).pExtra;
    if (pPane == nullptr)
        return 0;
    if (pPane != m_pActivePane) {
        ActivatePane(pPane);
        return 0;
    }
    MSG msg;
    // Only looks for a queued rename and leaves it in the queue.
    if (::PeekMessageA(&msg, m_hWnd, GX_WM_TABRENAME, GX_WM_TABRENAME, PM_NOREMOVE))
        return 0; // a rename is on its way: leave the focus to it
    // Choosing the active tab again brings the view and focus back to its pane.
    if (CView* pView = PaneAsView(pPane))
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->SetActiveView(pView);
    pPane->SetFocus();
    pPane->Invalidate();
    return 0;
}

LRESULT CGXTabWnd::OnTabRename(WPARAM wParam, LPARAM)
{
    const int nTab = (int)wParam;
    // Only one editor is open at a time, and a pane answering 0 to GX_WM_CANRENAMETAB refuses the
    // rename.
    if (m_pRenamePopup != nullptr || m_pBeam == nullptr || nTab < 0 || nTab >= m_pBeam->GetCount())
        return 0;
    CWnd* pPane = m_pBeam->GetTabInfo(nTab).pExtra;
    if (pPane != nullptr && pPane->SendMessage(GX_WM_CANRENAMETAB, (WPARAM)nTab) == 0)
        return 0;
    // An editor closed earlier from inside its own handler is freed now that it is no longer
    // running.
    FreeDeadPopup();

    CSize sizeChar;
    {
        CClientDC dc(m_pBeam);
        CFont* pOld = dc.SelectObject(m_pBeam->GetNormalFont());
        sizeChar = dc.GetTextExtent("W", 1);
        dc.SelectObject(pOld);
    }
    const int cyFrame = ::GetSystemMetrics(SM_CYDLGFRAME);
    CRect rectClient;
    GetClientRect(&rectClient);
    const CRect rectPane = CalcPaneRect();
    // The editor is 15 "W" widths wide and sits two text-plus-frame heights above the pane's
    // bottom, never above 0. With a W of 8 by 14 and a frame of 3 it is 120 by 26, placed 34
    // pixels above the bottom.
    int nWidth = 15 * (int)sizeChar.cx;
    const int nHeight = 4 * cyFrame + (int)sizeChar.cy;
    int x = m_pBeam->GetTabLeft(nTab);
    const int y = std::max(0, (int)rectPane.bottom - (int)(sizeChar.cy + cyFrame) * 2);
    // An editor that would pass the right edge is moved left, but not past 0. Its width is then
    // cut to the client width.
    if (x + nWidth > rectClient.right)
        x = std::max(0, (int)rectClient.right - nWidth);
    nWidth = std::min(nWidth, rectClient.Width());

    CGXEditLabelPopup* pPopup = new CGXEditLabelPopup;
    // With the 3D look the dialog frame is left out.
    const DWORD dwStyle = ThreeD() ? WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL
                                   : WS_VISIBLE | WS_BORDER | WS_DLGFRAME | ES_AUTOHSCROLL;
    if (!pPopup->Create(dwStyle, CRect(x, y, x + nWidth, y + nHeight), this, GX_IDC_EDITLABEL)) {
        // On failure the editor object is freed and no rename starts.
        delete pPopup;
        return 0;
    }
    m_pRenamePopup = pPopup;
    pPopup->SetWindowText(m_pBeam->GetTabInfo(nTab).sLabel);
    pPopup->SetFont(m_pBeam->GetNormalFont());
    // The whole name is selected, so typing replaces it.
    pPopup->SetSel(0, -1);
    pPopup->SetFocus();
    return 0;
}

void CGXTabWnd::FreeDeadPopup()
{
    // Deleting null does nothing, so this is safe to call when no editor waits.
    delete m_pDeadPopup;
    m_pDeadPopup = nullptr;
}

void CGXTabWnd::CloseRenamePopup()
{
    CGXEditLabelPopup* pPopup = m_pRenamePopup;
    if (pPopup == nullptr)
        return;
    // Cleared first: destroying the editor takes its focus away, which asks to cancel again.
    m_pRenamePopup = nullptr;
    pPopup->DestroyWindow();
    // The object may still be inside its own key handler: freed at the next occasion.
    FreeDeadPopup();
    m_pDeadPopup = pPopup;
    // Focus returns to the active pane only when that pane is visible.
    if (m_pActivePane != nullptr && ::IsWindowVisible(m_pActivePane->m_hWnd))
        m_pActivePane->SetFocus();
}

LRESULT CGXTabWnd::OnRenameAccept(WPARAM, LPARAM)
{
    if (m_pRenamePopup == nullptr || m_pBeam == nullptr)
        return 0;
    CString strName;
    // The text is read before CloseRenamePopup destroys the editor window.
    m_pRenamePopup->GetWindowText(strName);
    CloseRenamePopup();
    // The new name goes to the active tab. Unlike SetTabName, the notice goes to that tab's pane,
    // not to the tab window.
    const int nTab = m_pBeam->GetActiveTab();
    if (nTab < 0)
        return 0;
    m_pBeam->GetTabInfo(nTab).sLabel = strName;
    m_pBeam->UpdateTabWidth(nTab);
    m_pBeam->RepaintFrom(-2);
    if (CWnd* pPane = m_pBeam->GetTabInfo(nTab).pExtra)
        pPane->SendMessage(GX_WM_TABNAMECHANGED, (WPARAM)nTab);
    return 0;
}

LRESULT CGXTabWnd::OnRenameCancel(WPARAM, LPARAM)
{
    CloseRenamePopup();
    return 0;
}
