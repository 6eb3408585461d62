// Entering and leaving print preview: CView's preview command, the frame's hand-over to
// the preview view and back (preview.cpp holds CPreviewView itself).
#include "fw/win.h"
#include "fw/preview.h"
#include "frame_bars.h"

namespace {

// Closing the frame while it previews closes the preview instead.
BOOL CALLBACK PreviewCloseProc(CFrameWnd* pFrame)
{
    CWnd* pWnd = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        ((CPreviewView*)pWnd)->OnPreviewClose();
    return FALSE;
}

} // namespace

CPrintPreviewState::CPrintPreviewState()
    : nIDMainPane(AFX_IDW_PANE_FIRST), hMenu(nullptr), dwStates(0), pViewActiveOld(nullptr),
      lpfnCloseProc(PreviewCloseProc), hAccelTable(nullptr)
{ }

// --- the view's side ---------------------------------------------------------------------------

void CView::OnFilePrintPreview()
{
    CPrintPreviewState* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState)) {
        delete pState;
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    }
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState)
{
    // The preview takes over the application's main frame (one preview at a time).
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr || !pMainWnd->IsFrameWnd() || pPrintView == nullptr)
        return FALSE;
    CFrameWnd* pParent = (CFrameWnd*)pMainWnd;
    if (pParent->m_pPreviewState != nullptr)
        return FALSE;
    CObject* pObject = pPreviewViewClass->CreateObject();
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
        delete pObject;
        return FALSE;
    }
    CPreviewView* pView = (CPreviewView*)pObject;
    pView->m_pPreviewState = pState;
    pView->m_pOrigView = this;

    // Its buttons explain themselves as every bar's do: a tool tip, and a prompt in the
    // frame's message bar (which stays during the preview).
    CDialogBar* pBar = new CDialogBar;
    if (!pBar->Create(pParent, nIDResource, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | WS_VISIBLE,
                      AFX_IDW_PREVIEW_BAR)) {
        delete pBar;
        pView->m_pPreviewState = nullptr;
        delete pView;
        return FALSE;
    }
    pBar->m_bAutoDelete = TRUE;
    pView->m_pToolBar = pBar;

    pParent->OnSetPreviewMode(TRUE, pState);
    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    context.m_pLastView = this;
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent,
                       AFX_IDW_PANE_FIRST, &context)) {
        pBar->DestroyWindow();
        pParent->OnSetPreviewMode(FALSE, pState);
        pView->m_pPreviewState = nullptr;
        delete pView;
        return FALSE;
    }
    if (!pView->SetPrintView(pPrintView)) {
        // The print view refused (or there is nothing to preview on): back as before.
        pView->m_pPrintView = nullptr;
        pView->OnPreviewClose();
        return TRUE;
    }
    pParent->SetActiveView(pView);
    pParent->RecalcLayout();
    pView->SetFocus();
    pView->UpdateWindow();
    // A prompt of a bar now hidden goes.
    pParent->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    // The print job ends, the frame gets its menu, bars and view back, the preview goes.
    if (pView->m_pPrintView != nullptr)
        pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    if (pView->m_pToolBar != nullptr) {
        pView->m_pToolBar->DestroyWindow();
        pView->m_pToolBar = nullptr;
    }
    CFrameWnd* pParent = pView->GetParentFrame();
    if (pParent != nullptr)
        pParent->OnSetPreviewMode(FALSE, pView->m_pPreviewState);
    pView->DestroyWindow();
    if (pParent != nullptr) {
        pParent->RecalcLayout();
        // The bars come back where the preview was: the frame is drawn whole again, its
        // bars and their edges too, not only what the layout moved.
        if (CFrameWnd* pTop = pParent->GetTopLevelFrame())
            pTop->RedrawWindow(nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        // A prompt of the preview bar goes with it.
        pParent->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        // The view that was active before takes the focus again.
        CFrameWnd* pActive = pParent->GetActiveFrame();
        CView* pActiveView = pActive != nullptr ? pActive->GetActiveView() : nullptr;
        if (pActiveView != nullptr)
            pActiveView->SetFocus();
    }
}

// --- the frame's side -----------------------------------------------------------------------------

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The frame gives up its menu and bars; with a preview state also its accelerators
    // and its view (or MDI client), which the preview view replaces.
    if (bPreview) {
        m_pPreviewState = pState;
        if (pState != nullptr) {
            pState->hMenu = ::GetMenu(m_hWnd);
            pState->pViewActiveOld = m_pViewActive;
            pState->hAccelTable = m_hAccelTable;
            m_hAccelTable = nullptr;
            HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
            if (hPane != nullptr) {
                ::ShowWindow(hPane, SW_HIDE);
                ::SetWindowLongPtrA(hPane, GWLP_ID, AFX_IDW_PANE_SAVE);
            }
            pState->nIDMainPane = AFX_IDW_PANE_FIRST;
        }
        ::SetMenu(m_hWnd, nullptr);
    } else {
        m_pPreviewState = nullptr;
        if (pState != nullptr) {
            HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE);
            if (hPane != nullptr) {
                ::SetWindowLongPtrA(hPane, GWLP_ID, pState->nIDMainPane);
                ::ShowWindow(hPane, SW_SHOW);
            }
            m_hAccelTable = pState->hAccelTable;
            ::SetMenu(m_hWnd, pState->hMenu);
            SetActiveView(pState->pViewActiveOld, FALSE);
        }
        OnUpdateFrameMenu(nullptr);
    }
    fw::HideBarsForPreview(this, bPreview != FALSE);
    RecalcLayout();
}
