// CPreviewView's preview bar commands (close, print, pages, zoom) and its mouse and keys
// (preview.cpp holds the view's pages, drawing, zoom and scrolling).
#include "fw/win.h"
#include "fw/preview.h"

// --- the bar's commands -------------------------------------------------------------------------

void CPreviewView::OnPreviewClose()
{
    // m_pPrintView is null when DoPrintPreview cleared it after SetPrintView failed. The original
    // view then ends the preview, and OnEndPrinting is not called.
    CView* pPrintView = m_pPrintView != nullptr ? m_pPrintView : m_pOrigView;
    if (pPrintView != nullptr)
        pPrintView->OnEndPrintPreview(m_pPageDevice, m_pPreviewInfo, CPoint(0, 0), this);
    else
        CView::OnEndPrintPreview(m_pPageDevice, m_pPreviewInfo, CPoint(0, 0), this);
    // This view is gone now.
}

void CPreviewView::OnPreviewPrint()
{
    // Printing starts from the frame once the preview has closed.
    CWnd* pMainWnd = AfxGetMainWnd();
    // Nothing of this view is used after the close; the main frame was taken before it.
    OnPreviewClose();
    if (pMainWnd != nullptr && ::IsWindow(pMainWnd->m_hWnd))
        pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage()
{
    UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    // The next page after those shown must exist, but the view still moves by one page. For
    // example, pages 1 and 2 become pages 2 and 3.
    if (PageExists(m_nCurrentPage + nShown))
        SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo != nullptr && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnNumPageChange()
{
    // The count toggles between one and two pages and is kept in the application's count as well.
    // The view always goes back to zoomed out.
    m_nPages = m_nPages == 1 ? 2 : 1;
    if (AfxGetApp() != nullptr)
        AfxGetApp()->m_nNumPreviewPages = m_nPages;
    m_nZoomState = ZOOM_OUT;
    m_ptScroll = CPoint(0, 0);
    UpdateScrollBars();
    Invalidate();
}

void CPreviewView::OnZoomIn()
{
    // Zooms one step about the client's centre.
    if (m_nZoomState < ZOOM_IN) {
        CRect client;
        GetClientRect(&client);
        SetZoomState(m_nZoomState + 1, m_nCurrentPage, client.CenterPoint());
    }
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZOOM_OUT) {
        CRect client;
        GetClientRect(&client);
        SetZoomState(m_nZoomState - 1, m_nCurrentPage, client.CenterPoint());
    }
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    pCmdUI->Enable(PageExists(m_nCurrentPage + nShown));
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo != nullptr && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // The button says what it will show.
    CString strText;
    strText.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    pCmdUI->SetText(strText);
    // Enabled only while zoomed out and when the document has more than one page.
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_pPreviewInfo != nullptr &&
                   LastPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_IN); }

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_OUT); }

// --- mouse and keys -----------------------------------------------------------------------------

BOOL CPreviewView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT && m_hMagnifyCursor != nullptr) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
        for (UINT i = 0; i < nShown; i++) {
            // m_pageImages.count is used instead of PageExists, so moving the mouse never records
            // a page.
            if (GetPageRect(i).PtInRect(point) && m_pageImages.count(m_nCurrentPage + i)) {
                ::SetCursor(m_hMagnifyCursor); // a click zooms here
                return TRUE;
            }
        }
    }
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CPreviewView::OnLButtonDown(UINT, CPoint point)
{
    UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    for (UINT i = 0; i < nShown; i++) {
        // PageExists makes sure the page exists before zooming, since a slot past the document's
        // end has no page.
        if (GetPageRect(i).PtInRect(point) && PageExists(m_nCurrentPage + i)) {
            // Zooms in one step at the page clicked; fully in, a click zooms out.
            UINT nNew = m_nZoomState == ZOOM_IN ? ZOOM_OUT : m_nZoomState + 1;
            SetZoomState(nNew, m_nCurrentPage + i, point);
            return;
        }
    }
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape closes the preview, and Page Down and Page Up turn the pages; every other key goes to
    // CView.
    switch (nChar) {
    case VK_ESCAPE:
        OnPreviewClose();
        return;
    case VK_NEXT:
        OnNextPage();
        return;
    case VK_PRIOR:
        OnPrevPage();
        return;
    default:
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}
