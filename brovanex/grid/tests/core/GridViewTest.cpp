// The grid as a view of a test document in an MDI child frame: its first update binds and
// initialises the core, the print device is shared through the parameter object, scroll
// messages reach the grid, and the printing entry runs the print-device feature's dialogs.
#include "GridDocViewFixture.h"
#include "core/GXGridView.h"
#include "core/GXPrintDevice.h"
#include "fw/modal.h"
#include "fw/print.h"
#include <gtest/gtest.h>

namespace {
// The document keeps the grid's parameter object; each of its views shares it.
class CGridTestDoc : public CDocument
{
    // Dynamic creation lets the fixture make the document from the runtime class it is given.
    DECLARE_DYNCREATE(CGridTestDoc)
public:
    // Lives as long as the document; each view attaches it in its first update, so all of them
    // show the same cells and the same print device.
    CGXGridParam m_param;
};
IMPLEMENT_DYNCREATE(CGridTestDoc, CDocument)

class CGridTestView : public CGXGridView
{
    DECLARE_DYNCREATE(CGridTestView)
public:
    void OnInitialUpdate() override
    {
        // Attached before the base update so the core is initialised on the document's parameter
        // object; the first test checks that GetParam returns this very object.
        AttachParam(&static_cast<CGridTestDoc*>(GetDocument())->m_param, FALSE);
        CGXGridView::OnInitialUpdate();
        // A second view of the same document finds the shared cells already sized and leaves them
        // as they are.
        if (GetRowCount() == 0) {
            SetRowCount(300);
            SetColCount(8);
        }
    }
    // Counts the notifications, so the printing tests can tell whether a dialog's answer changed
    // the printer.
    void OnPrinterChanged() override { ++m_nPrinterChanges; }
    int m_nPrinterChanges = 0;
};
IMPLEMENT_DYNCREATE(CGridTestView, CGXGridView)

// The print-device feature's dialogs, answered by the test.
class CAnsweringPrintImp : public CGXAbstractPrintDeviceImp
{
public:
    // The device data is left alone: the tests look only at which device the dialogs are asked for
    // and what they answer.
    void SetDeviceHandles(CGXPrintDevice*, HGLOBAL, HGLOBAL) override { }
    void SetDeviceData(CGXPrintDevice*, const void*, DWORD, const void*, DWORD) override { }
    void FreeDevice(CGXPrintDevice*) override { }
    BOOL GetDeviceData(CGXPrintDevice*, HGLOBAL, HGLOBAL, void*&, DWORD&, void*&, DWORD&) override
    {
        return FALSE;
    }
    void NeedDefaultDevice(CGXPrintDevice*) override { }
    HDC GetPrinterDC(CGXPrintDevice*) override { return nullptr; }
    void ResetPrinterDC(CGXPrintDevice*) override { }
    void GetDeviceHandles(CGXPrintDevice*, HGLOBAL&, HGLOBAL&) override { }
    void UpdateDeviceHandles(CGXPrintDevice*, HGLOBAL, HGLOBAL) override { }
    void UpdateDeviceData(CGXPrintDevice*, const void*, DWORD, const void*, DWORD) override { }
    // With IDOK the setup command is expected to raise one printer change; with IDCANCEL, none.
    int RunPrintSetupDialog(CGXPrintDevice* pDevice) override
    {
        m_pAsked = pDevice;
        return m_nSetupAnswer;
    }
    // FALSE stands for a cancelled print dialog, after which PreparePrinting returns FALSE.
    BOOL RunPrintDialog(CGXPrintDevice* pDevice, void*) override
    {
        m_pAsked = pDevice;
        return m_bPrintAnswer;
    }
    int m_nSetupAnswer = IDOK;
    BOOL m_bPrintAnswer = TRUE;
    CGXPrintDevice* m_pAsked = nullptr;
};

class GridViewProgram : public CGridDocViewFixture
{
protected:
    // The fixture opens a document of the given class with one view of the given class in an MDI
    // child frame.
    GridViewProgram()
        : CGridDocViewFixture(RUNTIME_CLASS(CGridTestDoc), RUNTIME_CLASS(CGridTestView))
    { }
    // The cast holds because the fixture made the document from the CGridTestDoc runtime class.
    CGridTestDoc* Doc() { return static_cast<CGridTestDoc*>(m_pDoc); }
    CGridTestView* FirstView()
    {
        return static_cast<CGridTestView*>(CGridDocViewFixture::FirstView());
    }
};

TEST_F(GridViewProgram, TheFirstUpdateBindsTheGridToTheViewAndItsDocument)
{
    CGridTestView* pView = FirstView();
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->IsInitialized());
    // The view is its own grid window, and its owner is the document it was opened for.
    EXPECT_EQ(pView->m_pWindow, pView);
    EXPECT_EQ(pView->m_pOwnerDoc, m_pDoc);
    EXPECT_TRUE(pView->m_bInView);
    EXPECT_EQ(pView->GetParam(), &Doc()->m_param);
    EXPECT_EQ(pView->GetScrollBarMode(SB_VERT), GX_SBMODE_LASTUSEFUL | GX_SBMODE_AUTO);
    EXPECT_TRUE(pView->GetParentFrame()->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    // The view shares its document's parameter object, but its class does not link it to
    // the document: a changed cell leaves the document as it was.
    EXPECT_FALSE(pView->m_bDocumentLinked);
    // Cleared first, so any modified flag seen afterwards could only come from the cell store.
    m_pDoc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(pView->SetValueRange(CGXRange(1, 1, 1, 1), "changed"));
    EXPECT_FALSE(m_pDoc->IsModified());

    // Real messages reach the grid: the vertical bar scrolls it, and it paints.
    pView->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // One line down moves the top row from 1 to 2, and the scroll bar's position follows it.
    EXPECT_EQ(pView->GetTopRow(), 2u);
    EXPECT_EQ(pView->GetScrollPos(SB_VERT), 2);
    pView->Invalidate();
    pView->UpdateWindow();
}

TEST_F(GridViewProgram, WithActiveViewOnlyAClickFromAnotherFrameBringsTheFocusIntoTheGrid)
{
    CGridTestView* pView = FirstView();
    ASSERT_NE(pView, nullptr);
    // A second document's frame holds the focus.
    CDocument* pOther = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pOther, nullptr);
    // Lets the new frame be created and activated before the focus is moved into it.
    GXTestPump();
    POSITION pos = pOther->GetFirstViewPosition();
    CView* pOtherView = pOther->GetNextView(pos);
    ASSERT_NE(pOtherView, nullptr);
    pOtherView->SetFocus();
    ASSERT_EQ(::GetFocus(), pOtherView->GetSafeHwnd());

    // The low word is the hit-test code and the high word the mouse message, as the system packs
    // them for WM_MOUSEACTIVATE.
    const LPARAM lClick = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    for (BOOL bActiveViewOnly : {FALSE, TRUE}) {
        pOtherView->SetFocus();
        // Each pass starts as if the other frame's view had the focus last.
        pView->m_hLastFocusWnd = pOtherView->GetSafeHwnd();
        pView->GetParam()->m_bActiveViewOnly = bActiveViewOnly;
        const LRESULT lResult =
            pView->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_pMain->GetSafeHwnd(), lClick);
        if (bActiveViewOnly) {
            EXPECT_EQ(lResult, MA_ACTIVATE);
            EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
            EXPECT_EQ(pView->m_hLastFocusWnd, pView->GetSafeHwnd()) << "the grid remembers itself";
            // Now the grid is in its own frame: the next click goes to the cell as before.
            pView->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_pMain->GetSafeHwnd(), lClick);
            EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
        } else {
            EXPECT_EQ(pView->m_hLastFocusWnd, pOtherView->GetSafeHwnd()) << "left to the frame";
        }
    }
    // Put back because the setting lives in the shared parameter object, not in the view.
    pView->GetParam()->m_bActiveViewOnly = FALSE;
}

TEST_F(GridViewProgram, ViewsOfOneParameterObjectShareOnePrintDevice)
{
    CGridTestView* pFirst = FirstView();
    ASSERT_NE(pFirst->GetPrintDevice(), nullptr);
    EXPECT_EQ(pFirst->GetPrintDevice(), Doc()->m_param.GetPrintDevice());
    // The parameter object owns the device; the view only refers to it.
    EXPECT_FALSE(pFirst->m_bOwnPrintDevice);

    // The new view attaches the same document's parameter object, so it finds the same device.
    auto* pSecond = static_cast<CGridTestView*>(OpenView());
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond, pFirst);
    EXPECT_EQ(pSecond->GetPrintDevice(), pFirst->GetPrintDevice());
}

TEST_F(GridViewProgram, PrintingEntryRunsThePrintDeviceDialogs)
{
    CGridTestView* pView = FirstView();
    CAnsweringPrintImp imp;
    // Swaps in the library-wide implementation so that no real dialog appears; the old one is
    // restored at the end of the test.
    CGXAbstractPrintDeviceImp* pOld = GXGetLibraryState().m_pPrintDeviceImp;
    GXGetLibraryState().m_pPrintDeviceImp = &imp;

    // After the answering print dialog returns TRUE, the printer counts as changed once.
    EXPECT_TRUE(pView->PreparePrinting(nullptr));
    EXPECT_EQ(imp.m_pAsked, pView->GetPrintDevice());
    EXPECT_EQ(pView->m_nPrinterChanges, 1);
    imp.m_bPrintAnswer = FALSE; // cancelled: printing does not start
    EXPECT_FALSE(pView->PreparePrinting(nullptr));
    EXPECT_EQ(pView->m_nPrinterChanges, 1);

    // Sent as a command so it goes through the view's message routing, as a menu choice would.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    EXPECT_EQ(pView->m_nPrinterChanges, 2);
    imp.m_nSetupAnswer = IDCANCEL;
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    EXPECT_EQ(pView->m_nPrinterChanges, 2);

    GXGetLibraryState().m_pPrintDeviceImp = pOld;
}

TEST_F(GridViewProgram, WithoutThePrintDeviceFeatureTheFrameworkPrepares)
{
    CGridTestView* pView = FirstView();
    CGXAbstractPrintDeviceImp* pOld = GXGetLibraryState().m_pPrintDeviceImp;
    // With no implementation, the view hands preparation over to the framework's own print dialog.
    GXGetLibraryState().m_pPrintDeviceImp = nullptr;
    CPageDevice device;
    // A page device of the test's own keeps the framework away from the machine's printers.
    CPageDevice* pOldDevice = AfxSetPageDevice(&device);
    int nAsked = 0;
    WORD nMaxPage = 0;
    DWORD dwFlags = 0;
    INT_PTR nAnswer = IDOK;
    // Answers each modal request; anything that is not a print dialog is cancelled so that it
    // cannot block the test.
    AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([&](const AFX_MODAL_REQUEST& request) {
        CPrintDialog* pPD = dynamic_cast<CPrintDialog*>(request.pObject);
        if (pPD == nullptr)
            return AFX_MODAL_REPLY::Answer(IDCANCEL);
        ++nAsked;
        nMaxPage = pPD->m_pd.nMaxPage;
        dwFlags = pPD->m_pd.Flags;
        return AFX_MODAL_REPLY::Answer(nAnswer);
    });
    {
        CPrintInfo info;
        EXPECT_TRUE(pView->OnPreparePrinting(&info));
        EXPECT_EQ(nAsked, 1);
        // 0xFFFF leaves the page range open, since the page count is not known before printing.
        EXPECT_EQ(nMaxPage, 0xFFFF) << "the page count is found while printing";
        EXPECT_EQ(dwFlags & PD_NOSELECTION, 0u) << "the selection may be printed";
    }
    {
        nAnswer = IDCANCEL;
        CPrintInfo info;
        EXPECT_FALSE(pView->OnPreparePrinting(&info)) << "a cancelled dialog prints nothing";
        EXPECT_EQ(nAsked, 2);
    }
    // Print Setup sets up the application's printer.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    EXPECT_EQ(nAsked, 3);
    EXPECT_NE(dwFlags & PD_PRINTSETUP, 0u);
    // Restored in reverse order of setting, so later tests see the library as it was.
    AfxSetModalAnswerer(previous);
    AfxSetPageDevice(pOldDevice);
    GXGetLibraryState().m_pPrintDeviceImp = pOld;
}
} // namespace
