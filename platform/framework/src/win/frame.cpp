// CFrameWnd: creation from a resource id, the active view, command routing (view,
// document, frame, application), menus and accelerators and the per-thread frame list;
// frame_layout.cpp holds the message bar, title, layout, idle updates and closing.
#include "fw/win.h"
#include "docview_util.h"
#include "fw/preview.h"
#include "frame_bars.h"
#include "thread_state.h"

#include <algorithm>

// Makes CFrameWnd creatable at run time through CreateObject, as CreateView does for view classes.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
END_MESSAGE_MAP()

// --- the per-thread frame list ---------------------------------------------------------

int AFXAPI AfxGetThreadFrameCount() { return (int)fw::CurrentThreadState().frames.size(); }

CFrameWnd* AFXAPI AfxGetThreadFrame(int nIndex)
{
    auto& frames = fw::CurrentThreadState().frames;
    // An index outside the list yields null. Entries stay in construction order, since the
    // constructor appends and the destructor only removes.
    return nIndex >= 0 && nIndex < (int)frames.size() ? frames[nIndex] : nullptr;
}

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_nIDHelp(0),
      m_nIDTracking(0), m_nIDLastMessage(0), m_pViewActive(nullptr), m_rectBorder(0, 0, 0, 0),
      m_pFloatingFrameClass(nullptr), m_nWindow(-1), m_hMenuAlt(nullptr), m_nIdleFlags(0),
      m_bInRecalcLayout(FALSE), m_cModalStack(0), m_phWndDisable(nullptr), m_nShowDelay((UINT)-1),
      m_pPreviewState(nullptr), m_dwDockStyle(0), m_hWndFocusInactive(nullptr)
{
    // Each frame joins the calling thread's list as soon as it is constructed, whether or not its
    // window is ever made.
    fw::CurrentThreadState().frames.push_back(this);
}

CFrameWnd::~CFrameWnd()
{
    auto& frames = fw::CurrentThreadState().frames;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    delete[] m_phWndDisable;
}

// --- creation ---------------------------------------------------------------------------

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // This runs only when no class was named: one is registered with double-clicks, the arrow
    // cursor, the window colour as background and the frame's icon.
    if (cs.lpszClass == nullptr) {
        HICON hIcon = nullptr;
        // LoadFrame sets m_nIDHelp before Create, so a frame loaded from id 128 takes icon 128;
        // with 0 there is no icon.
        if (m_nIDHelp != 0) {
            LPCSTR lpszIcon = MAKEINTRESOURCEA(m_nIDHelp);
            hIcon = ::LoadIconA(AfxFindResourceHandle(lpszIcon, (LPCSTR)RT_GROUP_ICON), lpszIcon);
        }
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), hIcon);
    }
    // FWS_ADDTOTITLE always brings FWS_PREFIXTITLE with it, whatever style the caller gave.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        // The menu is found in whichever module holds it, and a missing menu fails before any
        // window exists.
        hMenu = ::LoadMenuA(AfxFindResourceHandle(lpszMenuName, (LPCSTR)RT_MENU), lpszMenuName);
        if (hMenu == nullptr) {
            PostNcDestroy(); // as for a window never made
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // rectDefault lets the system place and size the window, so all four values become
    // CW_USEDEFAULT.
    if (CRect(rect) == rectDefault)
        x = y = cx = cy = CW_USEDEFAULT;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd->GetSafeHwnd(), hMenu, (LPVOID)pContext)) {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // The title is the first part of the resource's document string.
    CString strFullString;
    // For a document string "Sheet\nSheets\n..." the title is "Sheet"; with no such string
    // m_strTitle keeps its old value.
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0, '\n');

    LPCSTR lpszResource = MAKEINTRESOURCEA(nIDResource);
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszResource, 0,
                pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    // An accelerator table set before LoadFrame is kept; otherwise the one with the same id is
    // loaded, which may be null.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsA(
            AfxFindResourceHandle(lpszResource, (LPCSTR)RT_ACCELERATOR), lpszResource);
    // With a context, InitialUpdateFrame sends this update when it shows the frame; without one
    // every descendant gets it now.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return OnCreateHelper(lpcs, (CCreateContext*)lpcs->lpCreateParams);
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The system draws the title bar (and a maximised MDI child's title beside the frame's)
    // from the text it asks in UTF-16: a title beyond the code page is shown as it is.
    fw::AnswerTitleInUnicode(m_hWnd);
    // Returning -1 makes CreateEx fail, and so Create and LoadFrame fail too.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The prompt is posted, so the idle text is set only once creation is over and the queue is
    // pumped.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // No view class leaves the client area empty; with one, a view that cannot be made fails the
    // frame.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // Creates nothing and returns null when there is no context or no view class.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    CWnd* pView = (CWnd*)pContext->m_pNewViewClass->CreateObject();
    if (pView == nullptr)
        return nullptr;
    // A view that fails to be made deletes itself (PostNcDestroy).
    if (!pView->CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                         CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

// This runs after the window's last message and also when Create cannot load the menu; either way
// the object is deleted, so a frame must come from new.
void CFrameWnd::PostNcDestroy() { delete this; }

BOOL CFrameWnd::IsFrameWnd() const { return TRUE; }

void CFrameWnd::OnDestroy()
{
    // The window's own menu is destroyed with it: put the frame's default one back
    // first, so a template's shared menu survives.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    Default();
}

// --- documents and views --------------------------------------------------------------------

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr; // no active view while the old one is told
    // The old view hears of its deactivation before m_pViewActive names the new one, and bNotify
    // FALSE only swaps the pointer.
    if (bNotify && pViewOld != nullptr)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != nullptr)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = GetActiveView();
    if (pView == nullptr) {
        // With no active view, the descendant carrying the pane id that OnCreateClient gives its
        // view is used, but only if it is a CView.
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = (CView*)pWnd;
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        // Views get their initial update before the frame is shown, and the view is then told it
        // is active, with itself as both views.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        ActivateFrame();
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    // This runs even when bMakeVisible is FALSE, so the title is rebuilt for a hidden frame too.
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // With -1 the state decides: a hidden frame shows normally, a minimised one is restored, and a
    // visible normal one is not shown again.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    // Only a top-level frame is raised, and not when it is being hidden or is minimised.
    if (!(GetStyle() & WS_CHILD) && nCmdShow != SW_HIDE && !IsIconic())
        BringWindowToTop();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // Active again after a dialog, a message box or another program: the keys go back to
    // the window that had them, while it can still take them.
    const HWND hWndFocus = m_hWndFocusInactive;
    // The record is cleared first, so the saved window is tried only once, even when it can no
    // longer take the focus.
    m_hWndFocusInactive = nullptr;
    // IsChild turns down a window that is gone or no longer inside the frame, and a hidden or
    // disabled one falls through to the view.
    if (hWndFocus != nullptr && ::IsChild(m_hWnd, hWndFocus) && ::IsWindowVisible(hWndFocus) &&
        ::IsWindowEnabled(hWndFocus)) {
        ::SetFocus(hWndFocus);
        return;
    }
    // A hidden view (its bar closed) never takes the keys.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr &&
        m_pViewActive->IsWindowVisible())
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    // Only focus inside this frame is remembered for OnSetFocus; focus elsewhere clears the
    // record.
    if (nState == WA_INACTIVE) {
        const HWND hWndFocus = ::GetFocus();
        m_hWndFocusInactive =
            hWndFocus != nullptr && ::IsChild(m_hWnd, hWndFocus) ? hWndFocus : nullptr;
    }
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // The view told is the one belonging to GetActiveFrame, which for this class is the frame
    // itself.
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CView* pActiveView = pActiveFrame != nullptr ? pActiveFrame->GetActiveView() : nullptr;
    if (pActiveView != nullptr)
        pActiveView->OnActivateFrame(nState, pActiveFrame);
}

// --- command routing, menus and accelerators ---------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view first (it passes on to its document), then the frame, then the
    // application.
    CView* pView = GetActiveView();
    // Each stage gets the same arguments, and the first to return TRUE ends the route.
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Commands are not carried out while a modal window has the frame disabled.
    if (lParam == 0 && InModalState())
        return TRUE;
    // lParam 0 marks a menu or accelerator command, so control notifications still go through in a
    // modal state.
    return CWnd::OnCommand(wParam, lParam);
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccel = nullptr;
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr)
        hAccel = pDoc->GetDefaultAccel();
    // A document's own accelerators win, and when it has none the frame's table is used.
    return hAccel != nullptr ? hAccel : m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Key messages never reach CWnd::PreTranslateMessage: one that matches an accelerator is
    // translated and consumed, and any other returns FALSE.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return; // the system menu is the system's
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == (UINT)-1) {
            // A popup: enabled by the update of its first item (when that has one).
            state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
            // A popup is left alone when its submenu is missing or its first item is a separator
            // or another popup.
            if (state.m_pSubMenu == nullptr ||
                (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // With m_bAutoMenuEnable set, an item below 0xF000 that no handler claims is disabled;
            // ids from 0xF000 up are never disabled for lack of a handler.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update may add or remove items (the recent-file list): carry on after them.
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            // For example, at index 4 of 10 a shrink to 8 steps back to 2, then moves past items
            // still carrying the id just updated; growth only raises m_nIndexMax.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount &&
                   pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        m_nIDTracking = AFX_IDS_IDLEMESSAGE; // the menu closed
    } else if (nFlags & (MF_SEPARATOR | MF_POPUP)) {
        m_nIDTracking = 0;
    } else if (nItemID >= 0xF000 && nItemID < 0xF1F0) {
        // System command ids step by 16, so item 0xF060 maps to AFX_IDS_SCFIRST + 6.
        m_nIDTracking = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);
    } else if (nItemID >= AFX_IDM_FIRST_MDICHILD) {
        m_nIDTracking = AFX_IDS_MDICHILD;
    } else {
        m_nIDTracking = nItemID;
    }
    // The prompt is sent only when the id differs from the last one shown, so re-selecting the
    // same item sends nothing.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
    // Each time the menu loop idles, a tracked prompt that differs from the last one shown is sent
    // again.
    if (nWhy == MSGF_MENU && m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}
