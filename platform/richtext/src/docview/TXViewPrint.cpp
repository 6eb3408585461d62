// Printing a rich-text view: each page holds the lines that fit in the page less an inch all
// round; the pages are found as they are needed and drawn by the text control on the
// printer's DC or the page device.
#include "richtext/TXView.h"

BOOL CTXView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

CRect CTXView::PrintArea(CDC* pDC)
{
    int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    CRect area(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    area.DeflateRect(dpiX, dpiY);
    if (area.Width() <= 0 || area.Height() <= 0)
        area.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    return area;
}

// The pages are found as they are shown or printed (OnPrepareDC), not all at the start: the
// first page of a long script shows at once.
void CTXView::OnBeginPrinting(CDC*, CPrintInfo*)
{
    m_pageStarts.assign(1, 0);
    m_bAllPagesFound = false;
}

void CTXView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    if (pInfo == nullptr || pDC == nullptr)
        return;
    if (m_pTextControl == nullptr || m_pageStarts.empty()) {
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
        return;
    }
    const CRect area = PrintArea(pDC);
    const long length = static_cast<long>(m_pTextControl->Core().Document().Length());
    while (!m_bAllPagesFound && m_pageStarts.size() < pInfo->m_nCurPage) {
        const long pos = m_pageStarts.back();
        const long next = m_pTextControl->FormatRange(pDC->m_hAttribDC, area, pos, false);
        if (next <= pos || next >= length)
            m_bAllPagesFound = true;
        else
            m_pageStarts.push_back(next);
    }
    if (m_bAllPagesFound)
        pInfo->SetMaxPage(static_cast<UINT>(m_pageStarts.size()));
    pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= m_pageStarts.size();
}

void CTXView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    size_t page = pInfo->m_nCurPage - 1;
    if (m_pTextControl == nullptr || page >= m_pageStarts.size())
        return;
    m_pTextControl->FormatRange(pDC->m_hDC, PrintArea(pDC), m_pageStarts[page], true);
}

void CTXView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_pageStarts.clear();
    m_bAllPagesFound = false;
}
