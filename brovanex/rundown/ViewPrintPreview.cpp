/*
 * Prints and previews the rundown's copied grid: the framework's print calls go on to the grid
 * library's printing, and the end of the preview undoes what opening the print frame did, giving
 * back the main window, destroying the frame with this view and un-maximising the child that was
 * not maximised before. CMyProperties registers two more header and footer tokens and answers
 * their text.
 */
#include "ViewPrintPreview.h"

#include "fw/app.h"
#include "fw/frame.h"
#include "fw/preview.h"
#include "fw/print.h"

IMPLEMENT_DYNCREATE(CViewPrintPreview, CGXGridView)

BEGIN_MESSAGE_MAP(CViewPrintPreview, CGXGridView)
END_MESSAGE_MAP()

CViewPrintPreview::CViewPrintPreview() : m_pOldMainWnd(nullptr), m_hWndRestoreChild(nullptr) { }

CViewPrintPreview::~CViewPrintPreview() { }

void CViewPrintPreview::OnFilePrintPreview() { CView::OnFilePrintPreview(); }

void CViewPrintPreview::OnFilePrint() { CView::OnFilePrint(); }

BOOL CViewPrintPreview::OnPreparePrinting(CPrintInfo* pInfo)
{
    return CGXGridView::OnPreparePrinting(pInfo);
}

void CViewPrintPreview::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CGXGridCore::OnBeginPrinting(pDC, pInfo);
}

// The grid prepares the DC before it prints each page.
void CViewPrintPreview::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CGXGridCore::OnPrepareDC(pDC, pInfo);
    CGXGridCore::OnPrint(pDC, pInfo);
}

void CViewPrintPreview::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CGXGridView::OnEndPrinting(pDC, pInfo);
}

void CViewPrintPreview::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point,
                                          CPreviewView* pView)
{
    CGXGridView::OnEndPrintPreview(pDC, pInfo, point, pView);
    CWnd* pOldMain = m_pOldMainWnd;
    CFrameWnd* pFrame = GetParentFrame();
    // The remembered main window is shown again and made the thread's main window only if it still
    // exists.
    if (pOldMain != nullptr && ::IsWindow(pOldMain->m_hWnd)) {
        pOldMain->ShowWindow(SW_SHOW);
        if (CWinThread* pThread = AfxGetThread())
            pThread->m_pMainWnd = pOldMain;
    }
    // The frame takes this view with it: nothing of this object is used after.
    const HWND hWndRestore = m_hWndRestoreChild;
    // Skipped when the frame is itself the remembered main window, so the window handed back is
    // never destroyed.
    if (pFrame != nullptr && pFrame != pOldMain)
        pFrame->DestroyWindow();
    // Closing the maximised frame maximises the child that is active next.
    if (hWndRestore != nullptr && ::IsWindow(hWndRestore) && ::IsZoomed(hWndRestore))
        ::SendMessageA(::GetParent(hWndRestore), WM_MDIRESTORE, (WPARAM)hWndRestore, 0);
}

void CViewPrintPreview::OnDraw(CDC*) { }

// ---- CMyProperties ------------------------------------------------------------------------

IMPLEMENT_SERIAL(CMyProperties, CGXProperties, 0)

CMyProperties::CMyProperties() : m_nTokenW(AddToken("$W")), m_nTokenT(AddToken("$T")) { }

// The ids compared here come from AddToken in the constructor; every other token is left to the
// base class.
CString CMyProperties::SubstTokenText(int nToken, CString& strRest)
{
    if (nToken == m_nTokenW)
        return RUNDOWN_TOKEN_W_TEXT;
    if (nToken == m_nTokenT)
        return "Testing Tokens";
    return CGXProperties::SubstTokenText(nToken, strRest);
}
