// CFrameWnd's message bar, title and menu, layout and idle updates, the modal state and
// closing (frame.cpp holds creation, the active view and command routing).
#include "fw/win.h"
#include "fw/codepage.h"
#include "fw/preview.h"
#include "docview_util.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// --- the message bar ---------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    CString strFull;
    if (strFull.LoadString(nID))
        AfxExtractSubString(rMessage, strFull, 0, '\n');
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != nullptr) {
        CString strMessage;
        LPCSTR lpsz = (LPCSTR)lParam;
        if (lpsz == nullptr && wParam != 0) {
            GetMessageString((UINT)wParam, strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz);
    }
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID); }

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVK = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL
        : pCmdUI->m_nID == ID_INDICATOR_NUM      ? VK_NUMLOCK
                                                 : VK_SCROLL;
    pCmdUI->Enable(::GetKeyState(nVK) & 1);
}

// --- title, menu and layout ------------------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = GetActiveDocument();
    const std::u16string docName = pDoc != nullptr ? pDoc->GetTitleUnicode() : std::u16string();
    UpdateFrameTitleForDocument(bAddToTitle && pDoc != nullptr ? &docName : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName)
{
    const std::u16string docName = lpszDocName != nullptr ? fw::AnsiToUtf16(lpszDocName) : u"";
    UpdateFrameTitleForDocument(lpszDocName != nullptr ? &docName : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(const std::u16string* pDocName)
{
    std::u16string doc;
    if (pDocName != nullptr) {
        doc = *pDocName;
        if (m_nWindow > 0)
            doc += u":" + fw::AnsiToUtf16(std::to_string(m_nWindow));
    }
    const std::u16string title = fw::AnsiToUtf16((LPCSTR)m_strTitle);
    if (doc.empty())
        fw::SetFrameTitle(this, title);
    else if (GetStyle() & FWS_PREFIXTITLE)
        fw::SetFrameTitle(this, doc + u" - " + title);
    else
        fw::SetFrameTitle(this, title + u" - " + doc);
}

namespace fw {

void SetFrameTitle(CWnd* pFrame, const std::u16string& title)
{
    std::string narrow;
    if (CodePageHolds(title, &narrow)) {
        CString strOld;
        pFrame->GetWindowText(strOld);
        if (strOld != narrow.c_str()) // no flicker
            pFrame->SetWindowText(narrow.c_str());
        return;
    }
    // The text as the system keeps it (asking the window would narrow it).
    const HWND hWnd = pFrame->GetSafeHwnd();
    std::u16string old(title.size() + 2, u'\0');
    old.resize((size_t)std::max(
        ::InternalGetWindowText(hWnd, reinterpret_cast<LPWSTR>(&old[0]), (int)old.size()), 0));
    if (old == title)
        return;
    const LPARAM lText = reinterpret_cast<LPARAM>(title.c_str());
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        ::DefMDIChildProcW(hWnd, WM_SETTEXT, 0, lText);
        // As CMDIChildWnd::OnSetText: the client's list of windows is made again.
        if (HWND hWndClient = ::GetParent(hWnd))
            ::SendMessageA(hWndClient, WM_MDIREFRESHMENU, 0, 0);
    } else if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        ::DefFrameProcW(hWnd, static_cast<CMDIFrameWnd*>(pFrame)->m_hWndMDIClient, WM_SETTEXT, 0,
                        lText);
    } else {
        ::DefWindowProcW(hWnd, WM_SETTEXT, 0, lText);
    }
}

namespace {

// The procedure each frame ran before the layer, as the Unicode calls name it, by window:
// every frame calls on its own (looked up here, in the process, never through the window
// system, which a window property would cost at each message) (guarded by g_titleLock).
std::mutex g_titleLock;
std::unordered_map<HWND, WNDPROC>& TitleNextProcedures()
{
    static auto* procedures = new std::unordered_map<HWND, WNDPROC>;
    return *procedures;
}

WNDPROC TitleNextProcedure(HWND hWnd, bool bForget)
{
    std::lock_guard<std::mutex> guard(g_titleLock);
    auto& procedures = TitleNextProcedures();
    const auto it = procedures.find(hWnd);
    if (it == procedures.end())
        return nullptr;
    const WNDPROC next = it->second;
    if (bForget)
        procedures.erase(it);
    return next;
}

LRESULT CALLBACK UnicodeTitleProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return ::DefWindowProcW(hWnd, message, wParam, lParam); // the text the system keeps
    default:
        break;
    }
    const WNDPROC next = TitleNextProcedure(hWnd, message == WM_NCDESTROY);
    if (next == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    // The window's own procedure ends it as it would without this one.
    if (message == WM_NCDESTROY)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
    return ::CallWindowProcW(next, hWnd, message, wParam, lParam);
}

} // namespace

void AnswerTitleInUnicode(HWND hWnd)
{
    // Only over the framework's own procedure (what a frame runs once made; a window that
    // has the layer already runs another).
    if (hWnd == nullptr ||
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) != AfxWndProc)
        return;
    // Set through the Unicode call, the window becomes a Unicode one: the system converts
    // every other message for the narrow procedure it calls on to.
    {
        std::lock_guard<std::mutex> guard(g_titleLock);
        TitleNextProcedures()[hWnd] =
            reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    }
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UnicodeTitleProc));
}

} // namespace fw

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (GetStyle() & WS_CHILD)
        return;
    if (hMenuAlt == nullptr) {
        CDocument* pDoc = GetActiveDocument();
        if (pDoc != nullptr)
            hMenuAlt = pDoc->GetDefaultMenu();
        if (hMenuAlt == nullptr)
            hMenuAlt = m_hMenuDefault;
    }
    if (::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0));
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    CRect border, request;
    switch (nBorderCmd) {
    case borderGet: {
        CRect rect;
        GetClientRect(&rect);
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect);
        *lpRectBorder = rect;
        return TRUE;
    }
    case borderRequest:
        return TRUE;
    case borderSet:
        if (lpRectBorder == nullptr) {
            if (!m_rectBorder.IsRectNull()) {
                m_rectBorder.SetRectEmpty();
                RecalcLayout();
            }
        } else if (!::EqualRect(&m_rectBorder, lpRectBorder)) {
            m_rectBorder = *lpRectBorder;
            RecalcLayout();
        }
        return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_pViewActive != nullptr)
        return TRUE; // the view covers the client area
    return CWnd::OnEraseBkgnd(pDC);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleMenu) {
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle) {
        m_nIdleFlags &= ~idleTitle;
        OnUpdateFrameTitle(TRUE);
    }
    if (m_nIdleFlags & idleLayout) {
        BOOL bNotify = (m_nIdleFlags & idleNotify) != 0;
        m_nIdleFlags &= ~(idleLayout | idleNotify);
        RecalcLayout(bNotify);
        UpdateWindow();
    }
    // The active document's idle time.
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CDocument* pDoc = pActiveFrame != nullptr ? pActiveFrame->GetActiveDocument() : nullptr;
    if (pDoc != nullptr)
        pDoc->OnIdle();
    return 0;
}

// --- modal state ---------------------------------------------------------------------------------

void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    // Disable the frame and the enabled top-level windows it owns (floating bars ...).
    std::vector<HWND> disabled;
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != nullptr;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd != m_hWnd && ::GetWindow(hWnd, GW_OWNER) == m_hWnd && ::IsWindowEnabled(hWnd)) {
            ::EnableWindow(hWnd, FALSE);
            disabled.push_back(hWnd);
        }
    }
    if (::IsWindowEnabled(m_hWnd)) {
        ::EnableWindow(m_hWnd, FALSE);
        disabled.push_back(m_hWnd);
    }
    delete[] m_phWndDisable;
    m_phWndDisable = new HWND[disabled.size() + 1];
    std::copy(disabled.begin(), disabled.end(), m_phWndDisable);
    m_phWndDisable[disabled.size()] = nullptr;
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0 || m_phWndDisable == nullptr)
        return;
    for (HWND* phWnd = m_phWndDisable; *phWnd != nullptr; ++phWnd)
        if (::IsWindow(*phWnd))
            ::EnableWindow(*phWnd, TRUE);
    delete[] m_phWndDisable;
    m_phWndDisable = nullptr;
}

// --- closing --------------------------------------------------------------------------------------

void CFrameWnd::OnClose()
{
    // While the frame previews, closing it closes the preview.
    if (m_pPreviewState != nullptr && m_pPreviewState->lpfnCloseProc != nullptr &&
        !m_pPreviewState->lpfnCloseProc(this))
        return;
    // The active document may refuse (its last frame asks to save it).
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pDocument != nullptr && pDocument->m_bAutoDelete &&
        (pApp == nullptr || pApp->m_pMainWnd != this)) {
        // The document's last frame closes the document while its views are still there
        // (a document reads what its views hold as it closes); the frame goes with it.
        bool bOtherFrame = false;
        for (POSITION pos = pDocument->GetFirstViewPosition(); pos != nullptr && !bOtherFrame;) {
            CView* pView = pDocument->GetNextView(pos);
            bOtherFrame = pView->m_hWnd != nullptr && pView->GetParentFrame() != this;
        }
        if (!bOtherFrame) {
            pDocument->OnCloseDocument();
            return;
        }
    }
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // Closing the main window ends the program: every document is asked first.
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        if (pApp->m_pMainWnd == nullptr)
            return; // closing the documents closed this frame too
    }
    if (pDocument != nullptr)
        pDocument->PreCloseFrame(this);
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    return pApp == nullptr || pApp->m_pMainWnd != this || pApp->SaveAllModified();
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        pApp->CloseAllDocuments(TRUE);
        pApp->ExitInstance();
    }
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    UINT nFiles = ::DragQueryFileA(hDropInfo, (UINT)-1, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < nFiles && pApp != nullptr; i++) {
        char szFileName[MAX_PATH];
        ::DragQueryFileA(hDropInfo, i, szFileName, MAX_PATH);
        pApp->OpenDocumentFile(szFileName);
    }
    ::DragFinish(hDropInfo);
}
