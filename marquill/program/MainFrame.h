// CMainFrame: the program's MDI main window. It hosts the script and show windows, keeps
// its placement for the profile, and drops menu commands while a prompter runs. Its bars:
// the main toolbar, the status bar and, where slide shows can be run, the PowerPoint
// instructions beside the main toolbar, the rich-text control's button bar, which every
// script view connects its control to as it does to the status bar, and the "Headers" bar
// kept hidden off the screen, and the show's rundown with its toolbar, shown while a show is
// open.
#pragma once
#include "framework.h"

#include "MarquillResource.h"
#include "richtext/TXBars.h"

#include "controls/FlatToolBar.h"
#include "controls/MyCustomToolbar.h"
#include "shows/RundownBar.h"

class CPreviewView;

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Commands no window on the usual route takes go to the show view in the rundown bar.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The saved placement when it lies on the virtual screen, then the saved show state.
    void RestorePlacement();
    // The preview over this frame or in the rundown's print frame, while one shows.
    CPreviewView* RunningPreview();
    // The status bar while it has a window (the framework's prompts go there).
    CWnd* GetMessageBar() override;
    // Docks pBar on pNeighbour's side, just right of it.
    void DockBarBeside(CControlBar* pBar, CControlBar* pNeighbour);

    static const UINT kMainToolbarID = 0xE800; // "ToolBar"
    static const UINT kStatusBarID = IDW_STATUS_BAR;
    static const UINT kPowerPointBarID = 151; // "Power Point Instructions"
    static const UINT kHeadersBarID = 0xE807; // "Headers"
    static const UINT kButtonBarID = IDW_BUTTON_BAR; // "ButtonBar"
    static const UINT kRundownToolbarID = 0xE808; // "Rundown": not the main toolbar's id

    CMyCustomToolbar m_wndToolBar;
    CTXStatusBar m_wndStatusBar; // the message, then the caret's page, line and column
    CTXButtonBar m_wndButtonBar; // font, size and styles of the active script
    CFlatToolBar m_wndHeadersBar; // floated off the screen and hidden
    CFlatToolBar m_wndPowerPointBar; // only where slide shows can be run
    CRundownBar m_wndRundownBar; // the show's rundown, shown while a show is open
    CToolBar m_wndRundownToolBar; // the show's scripts and prompting, shown with the rundown

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};
