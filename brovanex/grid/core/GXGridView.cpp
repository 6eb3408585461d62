// CGXView and CGXGridView: the grid as a document view.
#include "core/GXGridView.h"
#include "core/GXGridMessages.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXPrintDevice.h"
#include "core/GXWindowMessages.h"
#include "fw/app.h"
#include "fw/appservices.h"
#include "fw/commdlg.h"
#include "fw/ctrls.h"
#include "fw/dc.h"
#include "fw/document.h"
#include "fw/splitter.h"
#include "fw/stdids.h"

#include <algorithm>

#include <typeinfo>

// CGXGridView is declared dyncreate so the framework can create it from its runtime class; CGXView
// has a protected constructor and gets only runtime type information.
IMPLEMENT_DYNAMIC(CGXView, CView)
IMPLEMENT_DYNCREATE(CGXGridView, CGXView)

namespace {
// The parent when it is one of the library's frames of grids (a tab window).
CWnd* GridParentOf(const CWnd* pWnd)
{
    // Only the immediate parent is tested, against each class registered in the library state's
    // m_gridParentClasses; the first match returns it, and no parent or an unregistered class
    // gives null.
    CWnd* pParent = pWnd->GetParent();
    if (pParent == nullptr)
        return nullptr;
    const CPtrList& classes = GXGetLibraryState().m_gridParentClasses;
    for (POSITION pos = classes.GetHeadPosition(); pos != nullptr;)
        if (pParent->IsKindOf(static_cast<CRuntimeClass*>(classes.GetNext(pos))))
            return pParent;
    return nullptr;
}
} // namespace

// CGXView.

BEGIN_MESSAGE_MAP(CGXView, CView)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CGXView::OnFilePrintSetup)
    ON_MESSAGE(GX_WM_CANRENAMETAB, &CGXView::OnCanRenameTab)
    ON_MESSAGE(GX_WM_TABNAMECHANGED, &CGXView::OnTabNameChanged)
END_MESSAGE_MAP()

CGXView::CGXView() : m_bOwnPrintDevice(FALSE), m_pPrintDevice(nullptr) { }

// The device is deleted only when the view owns it; a device passed with bOwn FALSE is left to its
// owner.
CGXView::~CGXView()
{
    if (m_bOwnPrintDevice)
        delete m_pPrintDevice;
    m_pPrintDevice = nullptr;
}

// An owned device is deleted before it is replaced, unless the same pointer comes back. For
// example, with owned device A, SetPrintDevice(A, FALSE) keeps A alive and only clears ownership.
void CGXView::SetPrintDevice(CGXPrintDevice* pDevice, BOOL bOwn)
{
    if (m_bOwnPrintDevice && m_pPrintDevice != pDevice)
        delete m_pPrintDevice;
    m_pPrintDevice = pDevice;
    m_bOwnPrintDevice = bOwn;
}

// Any device set before the first update is dropped (and deleted if owned), so every view starts
// with none; CGXGridView attaches its shared device only after calling this.
void CGXView::OnInitialUpdate()
{
    if (m_bOwnPrintDevice)
        delete m_pPrintDevice;
    m_pPrintDevice = nullptr;
    m_bOwnPrintDevice = FALSE;
    CView::OnInitialUpdate();
}

BOOL CGXView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CWaitCursor wait;
    if (pInfo != nullptr)
        pInfo->SetMaxPage(0xFFFF); // the pages are known only while printing
    return PreparePrinting(pInfo);
}

BOOL CGXView::PreparePrinting(CPrintInfo* pInfo)
{
    // Both the process-wide feature and a device are needed. If either is missing, the framework's
    // dialog runs, and a null pInfo returns FALSE without calling it.
    CGXAbstractPrintDeviceImp* pImp = GXGetLibraryState().m_pPrintDeviceImp;
    // Without the print-device feature (or a device of the view's own) the framework runs
    // the print dialog.
    if (pImp == nullptr || m_pPrintDevice == nullptr)
        return pInfo != nullptr && DoPreparePrinting(pInfo);
    // A cancelled or failed dialog returns FALSE before OnPrinterChanged, so the hook hears only
    // of accepted choices.
    if (!pImp->DoPreparePrinting(this, m_pPrintDevice, pInfo))
        return FALSE;
    OnPrinterChanged();
    return TRUE;
}

// This is an empty hook for derived views, called after the print-device feature's print or setup
// dialog was accepted.
void CGXView::OnPrinterChanged() { }

void CGXView::OnFilePrintSetup()
{
    CWaitCursor wait;
    CGXAbstractPrintDeviceImp* pImp = GXGetLibraryState().m_pPrintDeviceImp;
    // The setup dialog's result reports a printer change only on IDOK. Either way, the framework
    // dialog below is skipped.
    if (pImp != nullptr && m_pPrintDevice != nullptr) {
        if (pImp->RunPrintSetupDialog(m_pPrintDevice) == IDOK)
            OnPrinterChanged();
        return;
    }
    // Without the print-device feature the application's printer is set up.
    CPrintDialog dialog(TRUE,
                        PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION);
    // Without an application object, no dialog is shown.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoPrintDialog(&dialog);
}

// If the view's own style carries that bar, null lets the built-in bar serve. Otherwise a
// registered grid parent supplies a child control by id, accepted only if it is a CScrollBar.
// Without such a parent, CView's lookup applies.
CScrollBar* CGXView::GetScrollBarCtrl(int nBar) const
{
    const DWORD dwStyle = GetStyle();
    if ((nBar == SB_VERT && (dwStyle & WS_VSCROLL)) || (nBar == SB_HORZ && (dwStyle & WS_HSCROLL)))
        return nullptr;
    if (CWnd* pParent = GridParentOf(this)) {
        CWnd* pBar = pParent->GetDlgItem(nBar == SB_VERT ? 0xEA10 : 0xEA00);
        return pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CScrollBar))
            ? static_cast<CScrollBar*>(pBar)
            : nullptr;
    }
    return CView::GetScrollBarCtrl(nBar);
}

// Tabs of this view may always be renamed, and the rename notice is ignored.
LRESULT CGXView::OnCanRenameTab(WPARAM, LPARAM) { return TRUE; }
LRESULT CGXView::OnTabNameChanged(WPARAM, LPARAM) { return 0; }

// CGXGridView.

BEGIN_MESSAGE_MAP(CGXGridView, CGXView)
    ON_WM_PAINT()
    ON_COMMAND(ID_EDIT_COPY, &CGXGridView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGXGridView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CGXGridView::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CGXGridView::OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CGXGridView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CGXGridView::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, &CGXGridView::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CGXGridView::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CGXGridView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CGXGridView::OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_FIND, &CGXGridView::OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, &CGXGridView::OnEditReplace)
    ON_COMMAND(ID_EDIT_REPEAT, &CGXGridView::OnEditRepeat)
END_MESSAGE_MAP()

CGXGridView::CGXGridView()
    : CGXGridCore(nullptr, nullptr, FALSE), m_pSplitter(nullptr), m_bSyncRows(TRUE),
      m_bSyncCols(TRUE), m_nSavedTopRow(0), m_nSavedLeftCol(0), m_bKillingFocus(FALSE)
{ }

CGXGridView::~CGXGridView() = default;

// This is TRUE only when the object's dynamic type is exactly CGXGridView; every derived class
// gets FALSE.
BOOL CGXGridView::MakesKeyTextsAsTheLibrary() { return typeid(*this) == typeid(CGXGridView); }

void CGXGridView::OnInitialUpdate()
{
    // 1. Bind the core to the view and its document.
    m_pWindow = this;
    m_pOwnerDoc = GetDocument();
    m_bInView = TRUE;

    // 2. A parent splitter that splits dynamically.
    m_pSplitter = nullptr;
    // A splitter whose style lacks bit value 1 is ignored, so steps 3 and 6 treat the view as if
    // it had no splitter.
    if (CSplitterWnd* pSplitter = CView::GetParentSplitter(this, TRUE))
        if (pSplitter->GetStyle() & 1)
            m_pSplitter = pSplitter;

    // 3. Both bars: the splitter's or the tab window's (12), else the view's own (10).
    const int nMode = m_pSplitter != nullptr || IsInGridParentWindow()
        ? GX_SBMODE_LASTUSEFUL | GX_SBMODE_RANGEONLY
        : GX_SBMODE_LASTUSEFUL | GX_SBMODE_AUTO;
    SetScrollBarPolicy(SB_BOTH, nMode);

    // 4. The core, then the view's own first update.
    InitializeGrid();
    // The base call runs after InitializeGrid and clears any print device, which is why step 5
    // must follow it.
    CGXView::OnInitialUpdate();

    // 5. The print device: the parameter object's (made there once), shared by its views.
    if (m_pPrintDevice == nullptr && m_pGridParam != nullptr) {
        // The parameter object owns the device made here (TRUE). Views only borrow it, so all
        // views of one parameter object print with the same device.
        if (m_pGridParam->GetPrintDevice() == nullptr)
            m_pGridParam->AttachPrintDevice(new CGXPrintDevice, TRUE);
        SetPrintDevice(m_pGridParam->GetPrintDevice(), FALSE);
    }

    // 6. A pane of a splitter starts where its neighbours are.
    int nRow = 0, nCol = 0;
    // nRow and nCol receive the pane's position. Nothing is copied unless pane (0,0) is another
    // grid view.
    if (m_pSplitter != nullptr && m_pSplitter->IsChildPane(this, &nRow, &nCol)) {
        CWnd* pOrigin = m_pSplitter->GetPane(0, 0);
        if (pOrigin != nullptr && pOrigin != this &&
            pOrigin->IsKindOf(RUNTIME_CLASS(CGXGridView))) {
            // Below the first row, the top row and left column come from the top pane of the same
            // column, and row syncing stops.
            if (nRow >= 1) {
                auto* pAbove = static_cast<CGXGridView*>(m_pSplitter->GetPane(0, nCol));
                if (pAbove != nullptr && pAbove != this &&
                    pAbove->IsKindOf(RUNTIME_CLASS(CGXGridView))) {
                    m_nTopRow = pAbove->m_nTopRow;
                    m_nLeftCol = pAbove->m_nLeftCol;
                    m_bSyncRows = FALSE;
                    // A neighbour's saved positions are zeroed once this pane has copied from it.
                    pAbove->m_nSavedTopRow = pAbove->m_nSavedLeftCol = 0;
                }
            }
            // Right of the first column, the top row comes from the first pane of the same row,
            // overriding what came from above. The left column is copied only in row 0. Example:
            // pane (1,1) gets its top row from (1,0) and its left column from (0,1).
            if (nCol >= 1) {
                auto* pLeft = static_cast<CGXGridView*>(m_pSplitter->GetPane(nRow, 0));
                if (pLeft != nullptr && pLeft != this &&
                    pLeft->IsKindOf(RUNTIME_CLASS(CGXGridView))) {
                    m_nTopRow = pLeft->m_nTopRow;
                    if (nRow == 0)
                        m_nLeftCol = pLeft->m_nLeftCol;
                    m_bSyncCols = FALSE;
                    pLeft->m_nSavedTopRow = pLeft->m_nSavedLeftCol = 0;
                }
            }
        }
    }

    // 7. The scroll bars.
    RefreshScrollBars();

    // 8. Hints between the document's views of a shared parameter object.
    LinkToDocument();
}

// The method returns early for unlinked views, views without a document or parameter, and views
// that own their parameter. A linked grid view sharing the parameter hands over its id. Otherwise,
// if any other view holds this id, the view takes one above the highest seen. Example: others hold
// 0 and 2 and this view has 0, so it becomes 3.
void CGXGridView::LinkToDocument()
{
    if (!m_bDocumentLinked || m_pOwnerDoc == nullptr || m_pGridParam == nullptr ||
        m_pOwnedParam != nullptr)
        return;
    int nHighest = -1;
    BOOL bTaken = FALSE;
    for (POSITION pos = m_pOwnerDoc->GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = m_pOwnerDoc->GetNextView(pos);
        if (pView == this || pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CGXGridView)))
            continue;
        auto* pOther = static_cast<CGXGridView*>(pView);
        if (!pOther->m_bDocumentLinked)
            continue;
        if (pOther->m_pGridParam == m_pGridParam) {
            m_nHintId = pOther->m_nHintId;
            return;
        }
        nHighest = std::max(nHighest, pOther->m_nHintId);
        bTaken |= pOther->m_nHintId == m_nHintId;
    }
    if (bTaken)
        m_nHintId = nHighest + 1;
}

void CGXGridView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // m_bLockFocusChange suppresses only the grid's activation handling; the base class still
    // processes the activation.
    if (!m_pLibState->m_bLockFocusChange)
        HandleActivation(bActivate);
    CGXView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CGXGridView::OnDraw(CDC* pDC) { PaintGrid(pDC); }

void CGXGridView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) { CGXGridCore::OnPrepareDC(pDC, pInfo); }

void CGXGridView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A document that changed as a whole (loaded, reverted) tells its views without a hint:
    // they repaint. Hints of other kinds pass the update-hint feature by.
    if (pHint == nullptr) {
        CGXView::OnUpdate(pSender, lHint, pHint);
        return;
    }
    // A view not linked to its document (its grid is its own) takes no other view's hints.
    if (m_bDocumentLinked)
        DispatchUpdateHint(reinterpret_cast<CGXGridHint*>(pHint));
}

// Unlike the base class, this clears PD_NOSELECTION so the dialog can offer the selection, and it
// points the dialog at this module's instance.
BOOL CGXGridView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CWaitCursor wait;
    if (pInfo != nullptr) {
        pInfo->SetMaxPage(0xFFFF);
        if (pInfo->m_pPD != nullptr) {
            pInfo->m_pPD->m_pd.Flags &= ~PD_NOSELECTION;
            pInfo->m_pPD->m_pd.hInstance = AfxGetInstanceHandle();
        }
    }
    return PreparePrinting(pInfo);
}

void CGXGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CGXGridCore::OnBeginPrinting(pDC, pInfo);
}

void CGXGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CGXGridCore::OnEndPrinting(pDC, pInfo);
}

void CGXGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { CGXGridCore::OnPrint(pDC, pInfo); }

CScrollBar* CGXGridView::GetScrollBarCtrl(int nBar) const
{
    return CGXView::GetScrollBarCtrl(nBar);
}

BOOL CGXGridView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The core gets each command first; only commands it leaves unhandled reach the view's message
    // map.
    if (HandleCommand(wParam, lParam))
        return TRUE;
    return CGXView::OnCommand(wParam, lParam);
}

BOOL CGXGridView::PreTranslateMessage(MSG* pMsg)
{
    // The core sees each message before the view's accelerator and dialog translation.
    if (HandlePreTranslateMessage(pMsg))
        return TRUE;
    return CGXView::PreTranslateMessage(pMsg);
}

void CGXGridView::OnPaint()
{
    if (!m_bInitialized) {
        ValidateRect(nullptr); // nothing to draw before the first update
        return;
    }
    CPaintDC dc(this);
    // The core's OnPrepareDC runs before drawing, the same order the framework uses for printing.
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

LRESULT CGXGridView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages are handled in this order: plug-ins, then the special cases and shared grid handler
    // once initialised, then the view's default. Before initialisation, only erase-background is
    // intercepted.
    LRESULT lResult = 0;
    // The plug-ins see every message first.
    if (DispatchToPlugins(message, wParam, lParam, &lResult))
        return lResult;
    if (m_bInitialized) {
        switch (message) {
        // Paint and erase go to the default path below, where erase is answered TRUE so the
        // background is never erased separately.
        case WM_PAINT:
        case WM_ERASEBKGND:
            break;
        case WM_KILLFOCUS:
            // The default runs first. m_bKillingFocus is set only around HandleKillFocus so code
            // it calls can tell it is inside a focus loss; wParam names the window gaining focus.
            lResult = DefWindowProc(message, wParam, lParam);
            m_bKillingFocus = TRUE;
            HandleKillFocus(CWnd::FromHandle((HWND)wParam));
            m_bKillingFocus = FALSE;
            return lResult;
        case GX_WM_TABWNDRESIZING:
            // Marked while the tab window resizes; drawn anew once it is done.
            m_bTabWndResizing = wParam != 0;
            if (wParam == 0)
                Invalidate();
            return 0;
        case WM_MOUSEACTIVATE:
            // The view's frame activation first, then the grid's own answer.
            lResult = CGXView::WindowProc(message, wParam, lParam);
            {
                // HandleMouseActivate may replace the answer; if it declines, the view's own
                // result stands.
                LRESULT lGrid = lResult;
                if (HandleMouseActivate(CWnd::FromHandle((HWND)wParam), LOWORD(lParam),
                                        HIWORD(lParam), lGrid))
                    return lGrid;
            }
            return lResult;
        default:
            // Any other message goes to the shared grid handler, and only unhandled ones fall
            // through.
            if (GXHandleGridMessage(this, this, message, wParam, lParam, lResult))
                return lResult;
            break;
        }
    }
    // This is reached before initialisation too, so a view never erases its background.
    if (message == WM_ERASEBKGND)
        return TRUE;
    return CGXView::WindowProc(message, wParam, lParam);
}

// Edit commands.

void CGXGridView::OnEditCopy() { Copy(); }
// Each menu state follows the core's matching Can check; undo and redo let the core update the
// item itself.
void CGXGridView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCopy()); }
void CGXGridView::OnEditCut() { Cut(); }
void CGXGridView::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCut()); }
void CGXGridView::OnEditPaste() { Paste(); }
void CGXGridView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }
void CGXGridView::OnEditUndo() { Undo(); }
void CGXGridView::OnUpdateEditUndo(CCmdUI* pCmdUI) { UpdateUndoMenu(pCmdUI); }
void CGXGridView::OnEditRedo() { Redo(); }
void CGXGridView::OnUpdateEditRedo(CCmdUI* pCmdUI) { UpdateRedoMenu(pCmdUI); }
// TRUE opens the find dialog and FALSE the replace dialog.
void CGXGridView::OnEditFind() { ShowFindReplaceDialog(TRUE); }
void CGXGridView::OnEditReplace() { ShowFindReplaceDialog(FALSE); }

void CGXGridView::OnEditRepeat()
{
    CGXAbstractGridFindReplaceImp* pImp = FindReplaceImp();
    // Without the find-replace feature, or when the repeat finds nothing, the grid reports text
    // not found with no search object.
    if (pImp == nullptr || !pImp->OnEditRepeat(this))
        OnTextNotFound(nullptr);
}
