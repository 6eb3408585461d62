// Print preview's CPreviewView, which records each page on the page device once and draws
// it scaled into the frame, zoomed and scrolled; preview_mode.cpp holds the view's and the
// frame's hand-over to it and back, preview_commands.cpp its bar's commands, mouse and keys.
#include "fw/win.h"
#include "fw/preview.h"

#include <algorithm>

// Lets DoPrintPreview make this view from its runtime class with CreateObject and then check it
// with IsKindOf.
IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Each page gets kGap pixels on every side, so the space a page can fit in is the client size
// minus 2 * kGap on each axis.
const int kGap = 8; // around and between the pages, in pixels

} // namespace

// --- CPreviewView ------------------------------------------------------------------------------

CPreviewView::CPreviewView()
    : m_pOrigView(nullptr), m_pPrintView(nullptr), m_pPreviewState(nullptr), m_pToolBar(nullptr),
      m_pPreviewInfo(nullptr), m_pPageDevice(nullptr), m_bOwnPageDevice(FALSE), m_nCurrentPage(1),
      m_nPages(1), m_nZoomState(ZOOM_OUT), m_nLastPageFound(0), m_hMagnifyCursor(nullptr)
{
    // Looks the cursor up in the resource handles first; if it is not found, m_hMagnifyCursor
    // stays null and OnSetCursor falls back to the default cursor.
    LPCSTR lpszCursor = MAKEINTRESOURCE(AFX_IDC_MAGNIFY);
    HINSTANCE hInst = AfxFindResourceHandle(lpszCursor, (LPCSTR)RT_GROUP_CURSOR);
    m_hMagnifyCursor = ::LoadCursorA(hInst, lpszCursor);
}

CPreviewView::~CPreviewView()
{
    // FreePages deletes every recorded page metafile. The page device is deleted only when
    // SetPrintView created it from the printer DC; one taken from the print info is not deleted
    // here.
    FreePages();
    if (m_bOwnPageDevice)
        delete m_pPageDevice;
    // The print info is deleted here even when SetPrintView returned FALSE part way through.
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

BOOL CPreviewView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    // CS_DBLCLKS and an arrow cursor, with no background brush: OnEraseBkgnd skips erasing and
    // OnDraw paints the whole client.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    return TRUE;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    // Made for every call and owned by this view. m_bPreview tells the print view's overrides that
    // they run for a preview.
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    // The print view can refuse the preview here, and then nothing else is set up.
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    // A page device the print view put into the print info takes precedence over the printer DC
    // from the print dialog.
    if (m_pPreviewInfo->m_pPageDevice != nullptr) {
        m_pPageDevice = m_pPreviewInfo->m_pPageDevice;
    } else if (m_pPreviewInfo->m_pPD->m_pd.hDC != nullptr) {
        // Pages recorded against the printer, laid out as it will print them.
        m_pPageDevice = new CPageDevice(m_pPreviewInfo->m_pPD->m_pd.hDC);
        m_bOwnPageDevice = TRUE;
    } else {
        // With no page device and no printer DC there is nothing to record pages on, so the
        // preview fails.
        return FALSE;
    }
    m_pPrintView->OnBeginPrinting(m_pPageDevice, m_pPreviewInfo);

    UINT nPages = m_pPreviewInfo->m_nNumPreviewPages;
    // Any count other than 2 shows one page.
    m_nPages = nPages == 2 ? 2 : 1;
    // The view may have said where the preview starts (OnBeginPrinting).
    UINT nStart = m_pPreviewInfo->m_nCurPage;
    // A start page outside the range falls back to the first page. For example, with pages 1 to 10
    // and m_nCurPage 0, the preview starts at page 1.
    if (nStart < m_pPreviewInfo->GetMinPage() || nStart > LastPage())
        nStart = m_pPreviewInfo->GetMinPage();
    m_nCurrentPage = nStart;
    // A one-page document shows a single page even when two were asked for.
    if (m_nPages == 2 && LastPage() == m_pPreviewInfo->GetMinPage())
        m_nPages = 1;
    return TRUE;
}

UINT CPreviewView::LastPage() const
{
    // The range's maximum page is lowered to the last page found once GetPageImage has learned
    // that the document ends earlier. For example, a maximum of 100 with page 3 found as last
    // gives 3. With no print info it is 1.
    UINT nLast = m_pPreviewInfo != nullptr ? m_pPreviewInfo->GetMaxPage() : 1;
    if (m_nLastPageFound != 0 && m_nLastPageFound < nLast)
        nLast = m_nLastPageFound;
    return nLast;
}

void CPreviewView::FreePages()
{
    // Each page image is a metafile owned by the map, so it is deleted before the map is cleared.
    for (auto& page : m_pageImages)
        ::DeleteEnhMetaFile(page.second);
    m_pageImages.clear();
}

HENHMETAFILE CPreviewView::GetPageImage(UINT nPage)
{
    // Each page is recorded only once. Later draws replay the cached metafile until FreePages
    // runs.
    auto it = m_pageImages.find(nPage);
    if (it != m_pageImages.end())
        return it->second;
    // Pages outside the known range return null without asking the print view.
    if (m_pPrintView == nullptr || m_pPageDevice == nullptr ||
        nPage < m_pPreviewInfo->GetMinPage() || nPage > LastPage())
        return nullptr;
    CPrintInfo* pInfo = m_pPreviewInfo;
    CPageDevice* pDC = m_pPageDevice;
    // The current page and the continue flag are set before OnPrepareDC, which may clear the flag
    // to say that the document has no such page.
    pInfo->m_nCurPage = nPage;
    pInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(pDC, pInfo);
    if (!pInfo->m_bContinuePrinting) {
        // The document ends before this page.
        m_nLastPageFound = std::max(pInfo->GetMinPage(), nPage - 1);
        return nullptr;
    }
    // The draw rectangle is the device's whole printable area, taken in device units and then
    // turned into logical units with the mapping OnPrepareDC just set.
    pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    pDC->DPtoLP(&pInfo->m_rectDraw);
    pDC->StartPage();
    // The DC is prepared a second time inside the page, so the mapping OnPrint draws with is set
    // after StartPage.
    m_pPrintView->OnPrepareDC(pDC, pInfo);
    m_pPrintView->OnPrint(pDC, pInfo);
    pDC->EndPage();
    // The recorded metafile passes from the page device to the map. FreePages deletes it later.
    HENHMETAFILE hPage = pDC->DetachLastPage();
    m_pageImages[nPage] = hPage;
    return hPage;
}

BOOL CPreviewView::PageExists(UINT nPage)
{
    // Checking LastPage first keeps pages past the known end from being recorded. GetPageImage may
    // record the page and lower LastPage as a side effect.
    return nPage <= LastPage() && GetPageImage(nPage) != nullptr;
}

int CPreviewView::ScaleFor(UINT nZoom) const
{
    // Page width in pixels: the whole page fits when zoomed out, actual size when in.
    CRect client;
    GetClientRect(&client);
    // With no page device, a page of 850 by 1100 is assumed.
    CSize page = m_pPageDevice != nullptr ? m_pPageDevice->GetPageSize() : CSize(850, 1100);
    // The fit width is limited both by the width and by the height scaled to the page's aspect.
    // For example, a client of 800 by 600 with an 850 by 1100 page gives min(784, 584*850/1100 =
    // 451) = 451.
    int nFitWidth =
        std::min(client.Width() - 2 * kGap, MulDiv(client.Height() - 2 * kGap, page.cx, page.cy));
    // At least 16 pixels, so a tiny window still gives a positive width.
    nFitWidth = std::max(nFitWidth, 16);
    if (nZoom == ZOOM_OUT)
        return nFitWidth;
    // A DC for the screen, used for the screen's pixels per inch.
    CClientDC dc(nullptr);
    int nDpiPage = m_pPageDevice != nullptr ? m_pPageDevice->GetDpiX() : 100;
    int nActual = MulDiv(page.cx, dc.GetDeviceCaps(LOGPIXELSX), nDpiPage);
    // In the same example, at 96 screen dpi and 100 page dpi the actual width is 816. The
    // zoomed-in width is max(816, 902) = 902, and the middle step is (451 + 902) / 2 = 676.
    int nIn = std::max(nActual, nFitWidth * 2);
    return nZoom == ZOOM_IN ? nIn : (nFitWidth + nIn) / 2;
}

CRect CPreviewView::GetPageRect(UINT nIndex) const
{
    if (m_pPageDevice == nullptr)
        return CRect();
    CRect client;
    GetClientRect(&client);
    CSize page = m_pPageDevice->GetPageSize();
    // A zoomed view shows a single page at slot 0, shifted by the scroll position. When the page
    // is narrower than the client it is centred, and the horizontal scroll is ignored.
    if (m_nZoomState != ZOOM_OUT) {
        if (nIndex != 0)
            return CRect();
        int nWidth = ScaleFor(m_nZoomState);
        int nHeight = MulDiv(nWidth, page.cy, page.cx);
        CPoint topLeft(kGap - m_ptScroll.x, kGap - m_ptScroll.y);
        if (nWidth + 2 * kGap < client.Width())
            topLeft.x = (client.Width() - nWidth) / 2;
        return CRect(topLeft, CSize(nWidth, nHeight));
    }
    if (nIndex >= m_nPages)
        return CRect();
    // Zoomed out, the pages sit side by side. For example, two pages in 800 by 600 give
    // min((800-24)/2 = 388, 451) = 388 wide and 502 high. The left pages start at x 8 and x 404,
    // and y is 49.
    int nWidth = std::min((client.Width() - (int)(m_nPages + 1) * kGap) / (int)m_nPages,
                          MulDiv(client.Height() - 2 * kGap, page.cx, page.cy));
    nWidth = std::max(nWidth, 8);
    int nHeight = MulDiv(nWidth, page.cy, page.cx);
    int nTotal = (int)m_nPages * nWidth + ((int)m_nPages - 1) * kGap;
    int x = (client.Width() - nTotal) / 2 + (int)nIndex * (nWidth + kGap);
    int y = (client.Height() - nHeight) / 2;
    return CRect(x, y, x + nWidth, y + nHeight);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The whole client is painted here, because the background is never erased.
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    for (UINT i = 0; i < nShown; i++) {
        UINT nPage = m_nCurrentPage + i;
        // Pages are recorded lazily as they are drawn. The loop stops at the first missing page,
        // so a second slot past the document's end stays empty.
        HENHMETAFILE hPage = GetPageImage(nPage);
        if (hPage == nullptr)
            break;
        CRect rect = GetPageRect(i);
        // Shadow, paper and edge, then the page itself.
        pDC->FillSolidRect(rect.left + 3, rect.top + 3, rect.Width(), rect.Height(),
                           ::GetSysColor(COLOR_3DDKSHADOW));
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
        // The metafile is replayed scaled into the paper rectangle.
        CPageDevice::PlayPage(pDC->m_hDC, hPage, rect, &m_canvas);
        pDC->Draw3dRect(&rect, RGB(0, 0, 0), RGB(0, 0, 0));
    }
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios)
{
    UINT nMin = m_pPreviewInfo != nullptr ? m_pPreviewInfo->GetMinPage() : 1;
    if (nPage < nMin)
        nPage = nMin;
    // The page walks back from the requested page to the last one that exists. Each PageExists
    // call may record pages and lower LastPage.
    while (nPage > nMin && !PageExists(nPage))
        nPage--;
    m_nCurrentPage = nPage;
    if (m_pPreviewInfo != nullptr)
        m_pPreviewInfo->m_nCurPage = nPage;
    // Clearing the scroll position also puts a zoomed page back at its top left.
    if (bClearRatios)
        m_ptScroll = CPoint(0, 0);
    UpdateScrollBars();
    Invalidate();
}

void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point)
{
    // The zoom states are ordered from ZOOM_OUT up to ZOOM_IN. OnZoomIn and OnZoomOut step through
    // them by adding or subtracting one.
    if (nNewState > ZOOM_IN)
        return;
    // The point of the page under the click stays under it.
    UINT nIndex = nPage >= m_nCurrentPage ? nPage - m_nCurrentPage : 0;
    // The clicked page's slot is used only while zoomed out. Zoomed, slot 0 is the only page.
    CRect before = GetPageRect(m_nZoomState == ZOOM_OUT ? nIndex : 0);
    double fx = 0.5, fy = 0.5;
    // The fractions locate the click within the page. A click off the page instead puts the page's
    // centre under the client's centre.
    if (!before.IsRectEmpty() && before.PtInRect(point)) {
        fx = double(point.x - before.left) / before.Width();
        fy = double(point.y - before.top) / before.Height();
    } else {
        CRect client;
        GetClientRect(&client);
        point = client.CenterPoint();
    }
    m_nZoomState = nNewState;
    m_nCurrentPage = nPage;
    if (m_pPreviewInfo != nullptr)
        m_pPreviewInfo->m_nCurPage = nPage;
    // The scroll position is cleared first, so the rectangle below is the page at scroll 0 and
    // ScrollTo adds the whole offset. For example, left 8, width 902, fx 0.5 and a click at x 400
    // scroll by 8 + 451 - 400 = 59, within the allowed range.
    m_ptScroll = CPoint(0, 0);
    if (nNewState != ZOOM_OUT) {
        CRect after = GetPageRect(0);
        ScrollTo(CPoint(after.left + (int)(fx * after.Width()) - point.x,
                        after.top + (int)(fy * after.Height()) - point.y));
    }
    UpdateScrollBars();
    Invalidate();
}

void CPreviewView::ScrollTo(CPoint pt)
{
    CRect client;
    GetClientRect(&client);
    CRect page = m_nZoomState == ZOOM_OUT ? CRect() : GetPageRect(0);
    CSize range(std::max(0, page.Width() + 2 * kGap - client.Width()),
                std::max(0, page.Height() + 2 * kGap - client.Height()));
    // pt is a change to the scroll position, not a position. Each axis is clamped to 0 through
    // page + 2*kGap - client. For example, a 902-wide page in an 800-wide client allows 118.
    // Zoomed out, the empty page rectangle leaves a range of 0.
    m_ptScroll.x = std::clamp((int)(m_ptScroll.x + pt.x), 0, (int)range.cx);
    m_ptScroll.y = std::clamp((int)(m_ptScroll.y + pt.y), 0, (int)range.cy);
}

void CPreviewView::UpdateScrollBars()
{
    // Before the window exists there are no bars to set.
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    BOOL bZoomed = m_nZoomState != ZOOM_OUT;
    CSize content(0, 0);
    if (bZoomed) {
        int nWidth = ScaleFor(m_nZoomState);
        CSize page = m_pPageDevice->GetPageSize();
        content = CSize(nWidth + 2 * kGap, MulDiv(nWidth, page.cy, page.cx) + 2 * kGap);
    }
    // The same SCROLLINFO serves both bars; only nMax, nPage and nPos change between them. The
    // content size matches the range ScrollTo clamps to.
    SCROLLINFO si = {sizeof si, SIF_ALL | SIF_DISABLENOSCROLL};
    si.nMin = 0;
    si.nMax = bZoomed ? content.cx - 1 : 0;
    si.nPage = (UINT)client.Width();
    si.nPos = m_ptScroll.x;
    ::ShowScrollBar(m_hWnd, SB_HORZ, bZoomed && content.cx > client.Width());
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = bZoomed ? content.cy - 1 : 0;
    si.nPage = (UINT)client.Height();
    si.nPos = m_ptScroll.y;
    ::ShowScrollBar(m_hWnd, SB_VERT, bZoomed && content.cy > client.Height());
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

namespace {

// Returns a change to the bar's position for ScrollTo: a line is nLine pixels, and a page is the
// bar's page size, which is the client size. For example, at position 40, SB_TOP gives -40.
int ScrollDelta(HWND hWnd, int nBar, UINT nSBCode, int nLine)
{
    SCROLLINFO si = {sizeof si, SIF_ALL};
    ::GetScrollInfo(hWnd, nBar, &si);
    switch (nSBCode) {
    case SB_LINEUP:
        return -nLine;
    case SB_LINEDOWN:
        return nLine;
    case SB_PAGEUP:
        return -(int)si.nPage;
    case SB_PAGEDOWN:
        return (int)si.nPage;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return si.nTrackPos - si.nPos;
    case SB_TOP:
        return -si.nPos;
    case SB_BOTTOM:
        return si.nMax - si.nPos;
    default:
        return 0;
    }
}

} // namespace

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    // The bar is then set from the clamped m_ptScroll, not from the position Windows reported.
    ScrollTo(CPoint(ScrollDelta(m_hWnd, SB_HORZ, nSBCode, 16), 0));
    UpdateScrollBars();
    Invalidate();
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollTo(CPoint(0, ScrollDelta(m_hWnd, SB_VERT, nSBCode, 16)));
    UpdateScrollBars();
    Invalidate();
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Clamps the scroll position to the range of the new size.
    ScrollTo(CPoint(0, 0));
    UpdateScrollBars();
    Invalidate();
}
