// The text control's view: view mode, zoom and grid lines, layout, the lines repainted,
// scrolling and the caret (on the window and on the bars).
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"
#include "richtext/ObjectPainter.h"
#include "richtext/TXBars.h"

#include <algorithm>

void CTXTextControl::SetViewMode(int mode)
{
    if (mode < TXVIEW_NORMAL || mode > TXVIEW_CENTEREDLAYOUT || mode == m_layout.ViewMode())
        return;
    m_layout.SetViewMode(mode);
    ViewChanged();
}

void CTXTextControl::SetZoom(int percent)
{
    m_zoomFit = TXZOOM_FIXED;
    m_fonts.SetZoom(percent);
    ViewChanged();
}

void CTXTextControl::ShowGridLines(bool show)
{
    m_showGridLines = show;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTXTextControl::ZoomToFit(int fit)
{
    m_zoomFit = fit;
    ViewChanged();
}

// After a change of view or zoom: everything is laid out and drawn again.
void CTXTextControl::ViewChanged()
{
    m_layoutWidth = -1;
    if (!m_hWnd)
        return;
    Relayout();
    UpdateScrollBar();
    EnsureCaretVisible();
    m_caretHeight = -1;
    PlaceCaret();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ShowCaretOnBars();
}

void CTXTextControl::Relayout()
{
    if (!m_hWnd)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const int width = rc.right - rc.left;
    HDC dc = MeasureDC();
    if (m_zoomFit != TXZOOM_FIXED) {
        // The zoom at which the page (or, in the normal view, its text) fits the window.
        const bool paged = m_layout.PageLayout();
        const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX), dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
        const int across = paged
            ? CTXLayout::kPageWidth
            : CTXLayout::kPageWidth - CTXLayout::kMarginLeft - CTXLayout::kMarginRight;
        const int room = width - 2 * (paged ? CTXLayout::kPageGap : CTXLayout::kMargin);
        // Rounded down: a page one pixel wider than the room would take a scroll bar.
        auto fit = [](int pixels, int twips, int dpi) {
            return static_cast<int>(static_cast<long long>(std::max(pixels, 1)) * 1440 * 100 /
                                    (static_cast<long long>(twips) * std::max(dpi, 1)));
        };
        int zoom = fit(room, across, dpiX);
        if (m_zoomFit == TXZOOM_WHOLEPAGE) {
            const int height = rc.bottom - rc.top - 2 * CTXLayout::kPageGap;
            zoom = std::min(zoom, fit(height, CTXLayout::kPageHeight, dpiY));
        }
        if (std::max(10, std::min(zoom, 500)) != m_fonts.Zoom()) {
            m_fonts.SetZoom(zoom);
            m_layoutWidth = -1;
        }
    }
    {
        std::lock_guard<std::recursive_mutex> g(m_core.Lock());
        const CRichDocument::Change change = m_core.TakeChanges();
        if (width != m_layoutWidth || m_layout.Lines().empty()) {
            m_layout.Build(dc, m_core.Document(), width, m_fonts);
            InvalidateLines(0, m_layout.Lines().size(), true);
        } else {
            const CTXLayout::Update u = m_layout.Apply(dc, m_core.Document(), change, m_fonts);
            InvalidateLines(u.first, u.end, u.moved);
        }
        if (m_pageCounterBuilt)
            m_pageCounter.Apply(dc, m_core.Document(), change, m_pageCounterFonts);
        m_seenDocRevision = m_core.DocRevision();
    }
    m_layoutWidth = width;
}

// Marks the lines [first, end) for repainting; with toBottom, everything below them too.
void CTXTextControl::InvalidateLines(size_t first, size_t end, bool toBottom)
{
    const std::vector<CTXLine>& lines = m_layout.Lines();
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (first >= lines.size()) {
        if (!toBottom)
            return;
        rc.top = lines.empty() ? 0 : lines.back().y + lines.back().height - m_scrollY;
    } else {
        rc.top = lines[first].y - m_scrollY;
        if (!toBottom) {
            const CTXLine& last = lines[std::min(end, lines.size()) - (end > first ? 1 : 0)];
            rc.bottom = std::min<LONG>(rc.bottom, last.y + last.height - m_scrollY);
        }
    }
    if (rc.top < rc.bottom)
        ::InvalidateRect(m_hWnd, &rc, FALSE);
}

// The lines that show the selection (or the caret) between lo and hi, for repainting.
void CTXTextControl::InvalidateRange(size_t lo, size_t hi)
{
    const size_t first = m_layout.LineOf(lo), last = m_layout.LineOf(hi);
    InvalidateLines(first, last + 1, false);
}

void CTXTextControl::UpdateScrollBar()
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    int page = rc.bottom - rc.top;
    int maxY = std::max(0, m_layout.Height() - page);
    if (m_scrollY > maxY)
        m_scrollY = maxY;
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
    si.nMin = 0;
    si.nMax = std::max(m_layout.Height() - 1, 0);
    si.nPage = static_cast<UINT>(std::max(page, 1));
    si.nPos = m_scrollY;
    // Setting the same values again would still redraw the bar.
    if (si.nMax != m_barMax || static_cast<int>(si.nPage) != m_barPage || si.nPos != m_barPos) {
        m_barMax = si.nMax;
        m_barPage = static_cast<int>(si.nPage);
        m_barPos = si.nPos;
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
    // Across: a page, or a line, wider than the window shows a bar to reach its every part
    // (none otherwise). Its showing or hiding changes the window's height alone (WM_SIZE
    // comes back here), never the width the text was laid out to.
    const int across = rc.right - rc.left;
    const int width = m_layout.ContentWidth();
    m_scrollX = std::max(0, std::min(m_scrollX, width - across));
    SCROLLINFO h = {sizeof h, SIF_RANGE | SIF_PAGE | SIF_POS};
    h.nMin = 0;
    h.nMax = std::max(width - 1, 0);
    h.nPage = static_cast<UINT>(std::max(across, 1));
    h.nPos = m_scrollX;
    if (h.nMax == m_hbarMax && static_cast<int>(h.nPage) == m_hbarPage && h.nPos == m_hbarPos)
        return;
    m_hbarMax = h.nMax;
    m_hbarPage = static_cast<int>(h.nPage);
    m_hbarPos = h.nPos;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &h, TRUE);
}

void CTXTextControl::ScrollToX(int x)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    x = std::max(0, std::min(x, m_layout.ContentWidth() - static_cast<int>(rc.right - rc.left)));
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    UpdateScrollBar();
    PlaceCaret();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTXTextControl::ScrollTo(int y)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    int maxY = std::max(0, m_layout.Height() - static_cast<int>(rc.bottom - rc.top));
    y = std::max(0, std::min(y, maxY));
    if (y == m_scrollY)
        return;
    m_scrollY = y;
    UpdateScrollBar();
    PlaceCaret();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTXTextControl::EnsureCaretVisible()
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    size_t caret = static_cast<size_t>(m_core.Caret());
    const CTXLine& line = m_layout.Lines()[m_layout.LineOf(caret)];
    int page = rc.bottom - rc.top;
    if (line.y < m_scrollY)
        m_scrollY = line.y;
    else if (line.y + line.height > m_scrollY + page)
        m_scrollY = std::max(0, static_cast<int>(line.y + line.height - page));
    // Across as well, a third of the window at a time, so that the text beside the caret
    // shows too (UpdateScrollBar keeps the view within what there is to see).
    const int x = m_layout.PointOf(caret).x, across = rc.right - rc.left;
    if (x - CTXLayout::kMargin < m_scrollX)
        m_scrollX = std::max(0, x - across / 3);
    else if (x + CTXLayout::kMargin > m_scrollX + across)
        m_scrollX = x + across / 3 - across;
    UpdateScrollBar();
}

void CTXTextControl::PlaceCaret()
{
    if (!m_hasFocus)
        return;
    size_t caret = static_cast<size_t>(m_core.Caret());
    const CTXLine& line = m_layout.Lines()[m_layout.LineOf(caret)];
    POINT p = m_layout.PointOf(caret);
    if (line.height != m_caretHeight) {
        ::DestroyCaret();
        ::CreateCaret(m_hWnd, nullptr, 2, line.height);
        m_caretHeight = line.height;
        ::SetCaretPos(p.x - m_scrollX, p.y - m_scrollY);
        ::ShowCaret(m_hWnd);
        return;
    }
    ::SetCaretPos(p.x - m_scrollX, p.y - m_scrollY);
}

unsigned CTXTextControl::CaretPage()
{
    std::lock_guard<std::recursive_mutex> g(m_core.Lock());
    const size_t caret = static_cast<size_t>(m_core.Caret());
    if (m_layout.PageLayout() || !m_hWnd)
        return m_layout.PageOf(caret);
    if (!m_pageCounterBuilt) {
        m_pageCounter.SetViewMode(TXVIEW_PAGELAYOUT);
        m_pageCounter.Build(MeasureDC(), m_core.Document(), m_layout.Width(), m_pageCounterFonts);
        m_pageCounterBuilt = true;
    }
    return m_pageCounter.PageOf(caret);
}

void CTXTextControl::LeaveBars()
{
    if (m_statusBar != nullptr && m_statusBar->IsKindOf(RUNTIME_CLASS(CTXStatusBar)))
        static_cast<CTXStatusBar*>(m_statusBar)->ControlGone(this);
    if (m_buttonBar != nullptr && m_buttonBar->IsKindOf(RUNTIME_CLASS(CTXButtonBar)))
        static_cast<CTXButtonBar*>(m_buttonBar)->ControlGone(this);
}

void CTXTextControl::ShowCaretOnBars()
{
    if (m_statusBar && m_statusBar->GetSafeHwnd()) {
        long line = 0, col = 0;
        GetLineAndCol(line, col);
        if (m_statusBar->IsKindOf(RUNTIME_CLASS(CTXStatusBar))) {
            static_cast<CTXStatusBar*>(m_statusBar)
                ->ShowPosition(this, CaretPage(), static_cast<unsigned long>(line) + 1,
                               static_cast<unsigned>(col) + 1);
        } else {
            char text[64];
            wsprintfA(text, "Line %ld, Col %ld", line + 1, col + 1);
            m_statusBar->SetWindowText(text);
        }
    }
    if (m_buttonBar && m_buttonBar->GetSafeHwnd() &&
        m_buttonBar->IsKindOf(RUNTIME_CLASS(CTXButtonBar))) {
        CTXButtonBar* bar = static_cast<CTXButtonBar*>(m_buttonBar);
        // The bar works for the control that has the focus (or the only one there is).
        if (m_hasFocus || bar->GetControl() == nullptr)
            bar->SetControl(this);
        if (bar->GetControl() == this) {
            std::lock_guard<std::recursive_mutex> g(m_core.Lock());
            // The selection's first character, or what typing will use.
            bar->ShowFormat(m_core.SelMin() < m_core.SelMax()
                                ? m_core.Document().FormatAt(static_cast<size_t>(m_core.SelMin()))
                                : m_core.TypingFormat());
        }
    }
}
