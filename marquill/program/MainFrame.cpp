#include "MainFrame.h"

#include "MarquillMessages.h"
#include "MarquillResource.h"
#include "shows/ShowConcern.h"
#include "shows/ShowView.h"
#include "app/TXWords.h"
#include "fw/preview.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_COMMAND_EX(CMainFrame::kButtonBarID, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(CMainFrame::kButtonBarID, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(CMainFrame::kStatusBarID, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(CMainFrame::kStatusBarID, &CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CTXWordsApp* app = GetTXWordsApp();

    const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
    if (!m_wndToolBar.Create(this, barStyle, kMainToolbarID) ||
        !m_wndToolBar.LoadToolBar(IDR_MAIN_TOOLBAR))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_wndToolBar.SetWindowText("ToolBar");

    // The rich-text button bar: a convenience, the program still edits without it.
    if (m_wndButtonBar.Create(this, barStyle, kButtonBarID, 160)) {
        m_wndButtonBar.SetBarStyle(m_wndButtonBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_FIXED);
        m_wndButtonBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        m_wndButtonBar.SetWindowText("ButtonBar");
        if (app)
            app->m_pButtonBarWnd = &m_wndButtonBar;
    }

    CString format;
    format.LoadString(IDS_TX_STATUS_FORMAT);
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_SIZE_FIXED,
                               kStatusBarID, 5, format))
        return -1;
    if (app)
        app->m_pStatusBarWnd = &m_wndStatusBar;

    // A failure here only leaves the bar out: a bar whose buttons did not load goes.
    const bool bHeaders = m_wndHeadersBar.Create(this, barStyle, kHeadersBarID) &&
        m_wndHeadersBar.LoadToolBar(IDR_HEADERS_TOOLBAR);
    if (!bHeaders)
        m_wndHeadersBar.DestroyWindow();
    if (bHeaders) {
        m_wndHeadersBar.SetBarStyle(m_wndHeadersBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY |
                                    CBRS_SIZE_FIXED);
        m_wndHeadersBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        m_wndHeadersBar.SetWindowText("Headers");
    }

    const bool bPowerPoint = app && app->m_bPowerPointAvailable &&
        m_wndPowerPointBar.Create(this, barStyle, kPowerPointBarID) &&
        m_wndPowerPointBar.LoadToolBar(IDR_PP_TOOLBAR);
    if (!bPowerPoint)
        m_wndPowerPointBar.DestroyWindow();
    if (bPowerPoint) {
        m_wndPowerPointBar.SetBarStyle(m_wndPowerPointBar.GetBarStyle() | CBRS_TOOLTIPS |
                                       CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        m_wndPowerPointBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndPowerPointBar.SetWindowText("Power Point Instructions");
    }

    // The show's rundown and its toolbar, hidden until a show is open. The program does not
    // go without them.
    if (!m_wndRundownBar.Create("RundownBar", this, CSize(100, 200), TRUE, CRundownBar::kBarID,
                                barStyle))
        return -1;
    m_wndRundownBar.SetBarStyle(m_wndRundownBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC);
    m_wndRundownBar.m_szHorz = CSize(-1, 250);
    m_wndRundownBar.m_szVert = CSize(338, -1);
    m_wndRundownBar.m_szFloat = CSize(300, 100);
    m_wndRundownBar.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndRundownToolBar.Create(this, barStyle, kRundownToolbarID) ||
        !m_wndRundownToolBar.LoadToolBar(IDR_RUNDOWN_TOOLBAR))
        return -1;
    m_wndRundownToolBar.SetBarStyle(m_wndRundownToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY |
                                    CBRS_SIZE_DYNAMIC);
    m_wndRundownToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndRundownToolBar.SetWindowText("Rundown");

    EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockControlBar(&m_wndToolBar);
    if (m_wndButtonBar.GetSafeHwnd())
        DockControlBar(&m_wndButtonBar);
    DockControlBar(&m_wndRundownBar, AFX_IDW_DOCKBAR_BOTTOM);
    DockControlBar(&m_wndRundownToolBar);
    if (m_wndPowerPointBar.GetSafeHwnd())
        DockBarBeside(&m_wndPowerPointBar, &m_wndToolBar);
    if (bHeaders) {
        FloatControlBar(&m_wndHeadersBar, CPoint(0, -1000), CBRS_ALIGN_TOP);
        ShowControlBar(&m_wndHeadersBar, FALSE, FALSE);
    }
    ShowControlBar(&m_wndRundownBar, FALSE, FALSE);
    ShowControlBar(&m_wndRundownToolBar, FALSE, FALSE);
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (m_hWndMDIClient != nullptr)
        ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0);
    if (CShowView* show = m_wndRundownBar.GetShowView())
        show->SendMessage(WM_SHOW_FRAME_BUILT);
    return 0;
}

CWnd* CMainFrame::GetMessageBar()
{
    return m_wndStatusBar.GetSafeHwnd() ? &m_wndStatusBar : nullptr;
}

void CMainFrame::DockBarBeside(CControlBar* pBar, CControlBar* pNeighbour)
{
    RecalcLayout(TRUE);
    CRect rect;
    pNeighbour->GetWindowRect(&rect);
    rect.OffsetRect(1, 0);
    const DWORD style = pNeighbour->GetBarStyle();
    const UINT side = (style & CBRS_ALIGN_TOP) ? AFX_IDW_DOCKBAR_TOP
        : (style & CBRS_ALIGN_BOTTOM)          ? AFX_IDW_DOCKBAR_BOTTOM
        : (style & CBRS_ALIGN_LEFT)            ? AFX_IDW_DOCKBAR_LEFT
                                               : AFX_IDW_DOCKBAR_RIGHT;
    DockControlBar(pBar, side, &rect);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~FWS_ADDTOTITLE;
    cs.lpszClass = kMarquillWindowClass;
    return TRUE;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CTXWordsApp* app = GetTXWordsApp();
    if (app && app->m_bPrompting &&
        (message == WM_COMMAND || message == WM_INITMENU || message == WM_INITMENUPOPUP))
        return 0;
    if (message == WM_SHOW_RUNDOWN_BARS) {
        // wParam shows (SW_SHOW) or hides (0) the rundown and its toolbar; the frame shows
        // them as bars, so a floating rundown's own frame comes and goes with it.
        const BOOL bShow = wParam != 0;
        if (m_wndRundownBar.GetSafeHwnd())
            ShowControlBar(&m_wndRundownBar, bShow, FALSE);
        if (m_wndRundownToolBar.GetSafeHwnd())
            ShowControlBar(&m_wndRundownToolBar, bShow, FALSE);
        // Every part of the frame is drawn before the show goes on: the bars' rows and the
        // MDI client moved, and a part the system left to draw later could stay white.
        RecalcLayout();
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The script windows share the room the rundown leaves them.
        if (m_hWndMDIClient != nullptr)
            ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0);
        return -1;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

CPreviewView* CMainFrame::RunningPreview()
{
    CFrameWnd* previewing = m_pPreviewState != nullptr ? this : nullptr;
    if (previewing == nullptr) {
        CMDIChildWnd* child = MDIGetActive();
        if (child != nullptr && child->m_pPreviewState != nullptr)
            previewing = child; // the rundown's print frame
    }
    CView* view = previewing != nullptr ? previewing->GetActiveView() : nullptr;
    return view != nullptr && view->IsKindOf(RUNTIME_CLASS(CPreviewView))
        ? static_cast<CPreviewView*>(view)
        : nullptr;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // While a preview shows, Print prints what it shows, as the preview's own Print does (the
    // script's Ctrl+P is still in the keys), and Print Preview has nothing more to show.
    if (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_PREVIEW) {
        if (CPreviewView* preview = RunningPreview())
            return nID == ID_FILE_PRINT &&
                preview->OnCmdMsg(AFX_ID_PREVIEW_PRINT, nCode, pExtra, pHandlerInfo);
    }
    CShowView* show = m_wndRundownBar.GetShowView();
    const bool showAlive = show != nullptr && show->GetSafeHwnd() != nullptr;
    // Print and Print Preview print what the user works in, Cut, Copy and Paste act there,
    // and Undo and Redo take back and redo what was done there: the rundown while it has the
    // keys, though a script window is the active one.
    const HWND focus = ::GetFocus();
    const bool rundownHasKeys =
        showAlive && focus != nullptr && (focus == show->m_hWnd || ::IsChild(show->m_hWnd, focus));
    if (rundownHasKeys &&
        (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_PREVIEW || nID == ID_EDIT_CUT ||
         nID == ID_EDIT_COPY || nID == ID_EDIT_PASTE || nID == ID_EDIT_UNDO ||
         nID == ID_EDIT_REDO) &&
        show->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Find, Find Next and Replace act on the rundown while it has the keys (its grid's own);
    // Select All and Paste Special are grey there: none of them reaches a script nobody sees.
    if (rundownHasKeys &&
        (nID == ID_EDIT_FIND || nID == ID_EDIT_REPEAT || nID == ID_EDIT_REPLACE ||
         nID == ID_EDIT_SELECT_ALL || nID == ID_EDIT_PASTE_SPECIAL))
        return show->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Save is grey while the rundown has the keys, and Ctrl+S does nothing there: the show is
    // saved by Save Show, and a script nobody sees is not saved in its place.
    if (rundownHasKeys && nID == ID_FILE_SAVE)
        return show->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (!showAlive)
        return FALSE;
    // The show comes last, for what nobody in front carries out. A command the window in
    // front carries out without an update of its own is not the show's to grey (the script's
    // Find was, and its Ctrl+F did nothing without a show).
    if (nCode == (int)CN_UPDATE_COMMAND_UI) {
        AFX_CMDHANDLERINFO inFront = {nullptr, nullptr};
        if (CMDIFrameWnd::OnCmdMsg(nID, CN_COMMAND, nullptr, &inFront))
            return FALSE;
    }
    return show->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::RestorePlacement()
{
    CTXWordsApp* app = GetTXWordsApp();
    const RECT saved = app->GetSavedFrameRect();
    const RECT& v = app->m_rcVirtualDesktop;
    if ((app->m_nAppWidth || app->m_nAppHeight) && saved.left >= v.left && saved.top >= v.top &&
        saved.right <= v.right && saved.bottom <= v.bottom)
        SetWindowPos(nullptr, saved.left, saved.top, saved.right - saved.left,
                     saved.bottom - saved.top, SWP_NOZORDER);
    // Maximised (3) or minimised (7, as the frame keeps it; 2 from earlier profiles), else as
    // it was left.
    const int state = app->m_nWindowState;
    ShowWindow(state == SW_SHOWMAXIMIZED || state == SW_SHOWMINNOACTIVE || state == SW_SHOWMINIMIZED
                   ? state
                   : SW_SHOWNORMAL);
    UpdateWindow();
}

void CMainFrame::OnClose()
{
    // While the frame previews a script, closing it ends the preview only.
    if (m_pPreviewState != nullptr) {
        CMDIFrameWnd::OnClose();
        return;
    }
    // The placement is kept as left, top, width and height; the profile is written at exit.
    CTXWordsApp* app = GetTXWordsApp();
    if (app == nullptr) {
        CMDIFrameWnd::OnClose();
        return;
    }
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    GetWindowPlacement(&wp);
    const RECT& rect = wp.rcNormalPosition;
    app->m_nAppLeft = rect.left;
    app->m_nAppTop = rect.top;
    app->m_nAppWidth = rect.right - rect.left;
    app->m_nAppHeight = rect.bottom - rect.top;
    app->m_nWindowState = IsZoomed() ? SW_SHOWMAXIMIZED
        : IsIconic()                 ? SW_SHOWMINNOACTIVE
                                     : SW_SHOWNORMAL;
    // Every modified script is asked about first, whichever view was active last (the
    // framework's close asks only the active view's document when there is one, and a click
    // in the rundown makes the show view this frame's active view): a script saved here gives
    // its rows its reading time before the show is saved. Then the open show is closed (saved
    // unasked when it has a file). Cancel at any question leaves the program, the show and
    // every script open as they were.
    if (!app->SaveAllModified())
        return;
    if (CShowView* show = CShowConcern::GetShowView(*app);
        show != nullptr && !show->CloseShow(MB_YESNOCANCEL))
        return;
    // From here on the program is on its way out: a copy started meanwhile runs on its own
    // instead of bringing this frame forward and ending.
    ::SetPropA(m_hWnd, kMarquillClosingProperty, (HANDLE)1);
    app->CloseAllDocuments(FALSE);
    if (app->m_pMainWnd == nullptr)
        return; // closing the documents closed this frame too
    DestroyWindow();
}

void CMainFrame::OnDestroy()
{
    // However it goes, a frame on its way out is no running instance's.
    ::SetPropA(m_hWnd, kMarquillClosingProperty, (HANDLE)1);
    // The bars go with the frame: no script view may reach them afterwards.
    if (CTXWordsApp* app = GetTXWordsApp()) {
        if (app->m_pButtonBarWnd == &m_wndButtonBar)
            app->m_pButtonBarWnd = nullptr;
        if (app->m_pStatusBarWnd == &m_wndStatusBar)
            app->m_pStatusBarWnd = nullptr;
    }
    CMDIFrameWnd::OnDestroy();
}

void CMainFrame::OnNcDestroy()
{
    // The mark of a closing frame stays until the window is gone, children and all.
    ::RemovePropA(m_hWnd, kMarquillClosingProperty);
    CMDIFrameWnd::OnNcDestroy(); // may delete this frame
}
