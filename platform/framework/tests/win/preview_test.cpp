// Print preview in the main frame: opened over the frame's view and bars (the message bar
// stays), paged, shown
// one and two pages at a time, zoomed by the bar and the magnifier, printed from, and
// closed back to the frame as it was; two documents previewed one after the other.
#include <gtest/gtest.h>

#include "modal_support.h"
#include "print_fixture.h"

namespace {

// The preview the main frame shows, or null.
CPreviewView* PreviewOf(CFrameWnd* pFrame)
{
    // The preview takes over the frame's first-pane ID while it is open; otherwise that ID belongs
    // to the MDI client, so the class check is what tells the two apart.
    CWnd* pWnd = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? (CPreviewView*)pWnd
                                                                          : nullptr;
}

std::string FirstText(HENHMETAFILE hPage)
{
    // A page with no recorded text gives an empty string, which compares unequal to every expected
    // first line.
    std::vector<CPageText> texts = CPageDevice::TextsOf(hPage);
    return texts.empty() ? std::string() : std::string((LPCSTR)texts.front().strText);
}

BOOL ButtonEnabled(CFrameWnd* pFrame, UINT nID)
{
    // A missing preview bar counts as disabled. Button states change only in the idle pass, so
    // callers run Idle before checking them.
    CWnd* pBar = pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    return pBar != nullptr && ::IsWindowEnabled(::GetDlgItem(pBar->m_hWnd, nID));
}

// Adds a message bar to the print program's main frame, so tests can check that it stays during
// preview and that it bounds the preview's bottom edge.
struct PreviewProgram : PrintProgram
{
    CStatusBar statusBar;
    PreviewProgram()
    {
        static const UINT indicators[] = {ID_SEPARATOR};
        // Both steps are skipped when the frame was not made, so the test's own assertion on
        // pMainFrame reports it. RecalcLayout places the new bar before any rectangle is measured.
        if (pMainFrame != nullptr && statusBar.Create(pMainFrame))
            statusBar.SetIndicators(indicators, 1);
        if (pMainFrame != nullptr)
            pMainFrame->RecalcLayout();
    }
    // Sent, not posted, so the preview's handler has finished when this returns.
    void Command(UINT nID) { pMainFrame->SendMessage(WM_COMMAND, nID); }
    // One idle pass runs the command-UI updates that enable, disable and relabel the preview bar's
    // buttons.
    void Idle() { app.OnIdle(0); }
};

TEST(PrintPreview, OpensOverTheFramePagesZoomsAndClosesBackToItsViewAndBars)
{
    PreviewProgram program;
    ASSERT_NE(program.pMainFrame, nullptr);
    CTestMainFrame* pFrame = program.pMainFrame;
    CLinesView* pView = program.NewLines(100); // three pages
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(program.statusBar.IsWindowVisible());
    HMENU hMenuBefore = ::GetMenu(pFrame->m_hWnd);
    HWND hClient = pFrame->m_hWndMDIClient;

    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = PreviewOf(pFrame);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(Trace().bPreview);
    // Opening the preview begins printing once; closing it must end it once.
    EXPECT_EQ(Trace().nBegin, 1);
    // The message bar stays, for the prompts of the preview bar's buttons.
    EXPECT_TRUE(program.statusBar.IsWindowVisible());
    // While previewing, the frame has no menu and the MDI client is hidden behind the preview.
    EXPECT_EQ(::GetMenu(pFrame->m_hWnd), nullptr);
    EXPECT_FALSE(::IsWindowVisible(hClient));
    EXPECT_EQ(pFrame->GetActiveView(), pPreview);
    CWnd* pBar = pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    // The preview fills what the bars leave.
    CRect client, rectBar, rectPreview, rectStatus;
    pFrame->GetClientRect(&client);
    pBar->GetWindowRect(&rectBar);
    pPreview->GetWindowRect(&rectPreview);
    program.statusBar.GetWindowRect(&rectStatus);
    // The preview bar is on top, the message bar at the bottom, and the preview fills the full
    // width between them.
    EXPECT_EQ(rectPreview.top, rectBar.bottom);
    EXPECT_EQ(rectPreview.bottom, rectStatus.top);
    EXPECT_EQ(rectPreview.Width(), client.Width());

    // Page 1 shows, Prev is off; Next pages on to the last page, where Next is off.
    pPreview->UpdateWindow();
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(FirstText(pPreview->GetPageImage(1)), "Line 1");
    program.Idle();
    EXPECT_FALSE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_PREV));
    EXPECT_TRUE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_NEXT));
    // Zoom Out starts disabled because the preview opens at ZOOM_OUT, the lowest of the three zoom
    // states used here.
    EXPECT_FALSE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_ZOOMOUT));
    program.Command(AFX_ID_PREVIEW_NEXT);
    program.Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    EXPECT_EQ(FirstText(pPreview->GetPageImage(3)), "Line 81");
    // Next on the last page leaves the page where it is; it does not wrap round.
    program.Command(AFX_ID_PREVIEW_NEXT); // no page 4
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    program.Idle();
    EXPECT_FALSE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_NEXT));
    EXPECT_TRUE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_PREV));
    ::SendMessageA(pPreview->m_hWnd, WM_KEYDOWN, VK_PRIOR, 0);
    // Page Up steps back one page, like Prev.
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);

    // Two pages side by side, then one again; the button says what it will show.
    EXPECT_EQ(DlgItemText(pBar, AFX_ID_PREVIEW_NUMPAGE), CString("&Two Page"));
    // The button toggles between one and two pages. Its label names the mode the next press gives,
    // and the label changes only after an idle pass.
    program.Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    CRect left = pPreview->GetPageRect(0), right = pPreview->GetPageRect(1);
    EXPECT_FALSE(left.IsRectEmpty());
    EXPECT_GT(right.left, left.right);
    program.Idle();
    EXPECT_EQ(DlgItemText(pBar, AFX_ID_PREVIEW_NUMPAGE), CString("On&e Page"));
    // Two pages starting at page 2 show pages 2 and 3, and there is no page 4, so Next is off.
    EXPECT_FALSE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_NEXT)); // pages 2 and 3 show

    // Over a page the pointer is the magnifier; a click on the right page zooms in there.
    CPoint centre = right.CenterPoint();
    // SetCursorPos needs screen coordinates. WM_SETCURSOR then makes the preview choose a cursor
    // for the pointer's place.
    CPoint screen = centre;
    pPreview->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    pPreview->SendMessage(WM_SETCURSOR, (WPARAM)pPreview->m_hWnd,
                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor is loaded from whichever module holds the resource. Repeated loads of a shared
    // cursor give the same handle, so this matches the one the preview set.
    HINSTANCE hInst =
        AfxFindResourceHandle(MAKEINTRESOURCE(AFX_IDC_MAGNIFY), (LPCSTR)RT_GROUP_CURSOR);
    HCURSOR hMagnify = ::LoadCursorA(hInst, MAKEINTRESOURCE(AFX_IDC_MAGNIFY));
    ASSERT_NE(hMagnify, nullptr);
    EXPECT_EQ(::GetCursor(), hMagnify);
    // A click on the right page's centre zooms to ZOOM_MIDDLE and makes the clicked page, page 3,
    // the current one, shown alone.
    pPreview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(pPreview->GetZoomState(), (UINT)CPreviewView::ZOOM_MIDDLE);
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    CRect zoomed = pPreview->GetPageRect(0);
    EXPECT_GT(zoomed.Width(), right.Width());
    EXPECT_TRUE(pPreview->GetPageRect(1).IsRectEmpty()); // one page when zoomed
    // Zoom In goes from ZOOM_MIDDLE to ZOOM_IN, the largest state, so Zoom In is then off. Two
    // Zoom Outs go from ZOOM_IN to ZOOM_MIDDLE and then to ZOOM_OUT.
    program.Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetZoomState(), (UINT)CPreviewView::ZOOM_IN);
    EXPECT_GT(pPreview->GetPageRect(0).Width(), zoomed.Width());
    program.Idle();
    EXPECT_FALSE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_TRUE(ButtonEnabled(pFrame, AFX_ID_PREVIEW_ZOOMOUT));
    program.Command(AFX_ID_PREVIEW_ZOOMOUT);
    program.Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->GetZoomState(), (UINT)CPreviewView::ZOOM_OUT);

    // Close: the frame's view, menu and bars come back and printing ends once.
    program.Command(AFX_ID_PREVIEW_CLOSE);
    // Closing removes the preview and its bar, hands the first-pane ID back to the MDI client, and
    // restores the saved menu.
    EXPECT_EQ(PreviewOf(pFrame), nullptr);
    EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetSafeHwnd(), hClient);
    EXPECT_TRUE(::IsWindowVisible(hClient));
    EXPECT_TRUE(program.statusBar.IsWindowVisible());
    EXPECT_EQ(::GetMenu(pFrame->m_hWnd), hMenuBefore);
    EXPECT_EQ(Trace().nEnd, 1);
    EXPECT_EQ(pFrame->GetActiveFrame()->GetActiveView(), pView);
    pView->GetClientRect(&rectPreview);
    // A nonzero width shows the view was laid out again after the preview let go of the frame.
    EXPECT_GT(rectPreview.Width(), 0);
}

TEST(PrintPreview, TwoDocumentsPreviewedOneAfterTheOtherShowTheirOwnPages)
{
    PreviewProgram program;
    ASSERT_NE(program.pMainFrame, nullptr);
    // At 40 lines a page, 50 lines make 2 pages and 130 make 4 (130/40 rounds up).
    CLinesView* pAlpha = program.NewLines(50, "Alpha");
    CLinesView* pBravo = program.NewLines(130, "Bravo");
    ASSERT_NE(pAlpha, nullptr);
    ASSERT_NE(pBravo, nullptr);
    struct Case
    {
        CLinesView* pView;
        const char* pszFirst;
        UINT nLastPage;
    } cases[] = {{pBravo, "Bravo 1", 4}, {pAlpha, "Alpha 1", 2}};
    for (const Case& c : cases) {
        // Activating the document's child frame first makes it the active frame that the preview
        // returns to when it closes.
        program.pMainFrame->MDIActivate(c.pView->GetParentFrame());
        c.pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        CPreviewView* pPreview = PreviewOf(program.pMainFrame);
        ASSERT_NE(pPreview, nullptr) << c.pszFirst;
        EXPECT_EQ(pPreview->m_pPrintView, c.pView);
        EXPECT_EQ(FirstText(pPreview->GetPageImage(1)), c.pszFirst);
        // A last page that exists and a null image just past it pin the page count exactly.
        EXPECT_NE(pPreview->GetPageImage(c.nLastPage), nullptr);
        EXPECT_EQ(pPreview->GetPageImage(c.nLastPage + 1), nullptr);
        // Closing the main frame while it previews closes only the preview.
        program.pMainFrame->SendMessage(WM_CLOSE);
        ASSERT_TRUE(::IsWindow(program.pMainFrame->m_hWnd));
        EXPECT_EQ(PreviewOf(program.pMainFrame), nullptr);
        EXPECT_TRUE(::IsWindowVisible(program.pMainFrame->m_hWndMDIClient));
        EXPECT_EQ(program.pMainFrame->GetActiveFrame()->GetActiveView(), c.pView);
    }
    // Each of the two previews begins and ends printing once.
    EXPECT_EQ(Trace().nBegin, 2);
    EXPECT_EQ(Trace().nEnd, 2);
}

TEST(PrintPreview, PrintFromThePreviewClosesItAndPrintsTheDocument)
{
    PreviewProgram program;
    ASSERT_NE(program.pMainFrame, nullptr);
    CLinesView* pView = program.NewLines(100);
    ASSERT_NE(pView, nullptr);
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(PreviewOf(program.pMainFrame), nullptr);
    CPrintDialogAnswer answer(0, 0);
    // Clearing the trace leaves only the pages printed after the preview closes.
    Trace().pages.clear();
    // Print closes the preview first, asks the print dialog once, then prints all three pages.
    program.Command(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(PreviewOf(program.pMainFrame), nullptr);
    EXPECT_EQ(answer.nAsked, 1);
    EXPECT_EQ(Trace().pages, (std::vector<UINT> {1, 2, 3}));
    EXPECT_EQ(program.device.GetPageCount(), 3);
}

TEST(PrintPreview, WithoutAPrinterOrPageDeviceItShowsLetterPages)
{
    PreviewProgram program;
    ASSERT_NE(program.pMainFrame, nullptr);
    PRINTDLGA pd = {};
    // The test needs a machine with no default printer, so it skips when one exists.
    if (program.app.GetPrinterDeviceDefaults(&pd))
        GTEST_SKIP() << "this machine has a printer";
    CLinesView* pView = program.NewLines(10);
    ASSERT_NE(pView, nullptr);
    // With no page device the preview falls back to its own page. The device is restored at the
    // end for later tests.
    AfxSetPageDevice(nullptr);
    CMessageBoxRecorder boxes;
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = PreviewOf(program.pMainFrame);
    ASSERT_NE(pPreview, nullptr);
    // No box is raised about the missing printer.
    EXPECT_EQ(boxes.Count(), 0u);
    ASSERT_NE(pPreview->GetPageDevice(), nullptr);
    // 2550 by 3300 is 8.5 by 11 inches at 300 units per inch, a letter page.
    EXPECT_EQ(pPreview->GetPageDevice()->GetPageSize(), CSize(2550, 3300));
    EXPECT_EQ(FirstText(pPreview->GetPageImage(1)), "Line 1");
    ::SendMessageA(pPreview->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(PreviewOf(program.pMainFrame), nullptr);
    AfxSetPageDevice(&program.device);
}

} // namespace
