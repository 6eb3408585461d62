// The text control's painting: the page, the text, the selection, fields, targets and
// objects, drawn through a back buffer.
#include "richtext/Codepage.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"
#include "richtext/ObjectPainter.h"
#include "richtext/TXBars.h"
#include "TXScriptLine.h"

#include <algorithm>

namespace {

const COLORREF kFieldShade = RGB(236, 236, 244); // behind field text: protected
const COLORREF kTargetMark = RGB(0, 120, 215); // a target's marker

} // namespace

void CTXTextControl::PaintTo(HDC target, const RECT& client, const RECT* update)
{
    if (m_layoutWidth != client.right - client.left || m_core.DocRevision() != m_seenDocRevision)
        Relayout();
    // Only the part asked for is drawn: typing repaints the lines it changed, not the page.
    RECT area = client;
    if (update && !::IntersectRect(&area, &client, update))
        return;
    const int w = area.right - area.left, h = area.bottom - area.top;
    // Without a back buffer (the system refused one) the paint goes straight to the target.
    HDC back = BackBuffer(w, h);
    HDC dc = back != nullptr ? back : target;
    const int targetState = back != nullptr ? 0 : ::SaveDC(target);
    // What is drawn stands at its x in the document, the view scrolled right by m_scrollX:
    // from here on, area's x is the document's too.
    const int windowLeft = area.left;
    ::OffsetRect(&area, m_scrollX, 0);
    if (back != nullptr) {
        ::SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
    } else {
        ::OffsetViewportOrgEx(target, -m_scrollX, 0, nullptr);
        ::IntersectClipRect(target, area.left, area.top, area.right, area.bottom);
    }
    CGdiSelection guiFont(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    HBRUSH window = ::GetSysColorBrush(COLOR_WINDOW);
    if (m_layout.PageLayout()) {
        // Pages on grey, each with a shadow.
        ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_APPWORKSPACE));
        HBRUSH shadow = ::GetSysColorBrush(COLOR_3DDKSHADOW);
        for (int p = 0; p < m_layout.PageCount(); ++p) {
            RECT page = m_layout.PageRect(p);
            ::OffsetRect(&page, 0, -m_scrollY);
            if (page.bottom + 3 < area.top || page.top > area.bottom)
                continue;
            RECT drop = page;
            ::OffsetRect(&drop, 3, 3);
            ::FillRect(dc, &drop, shadow);
            ::FillRect(dc, &page, window);
        }
    } else {
        ::FillRect(dc, &area, window);
    }

    std::lock_guard<std::recursive_mutex> g(m_core.Lock());
    const CRichDocument& doc = m_core.Document();
    const std::u16string& text = doc.Text();
    const std::vector<CTXLine>& lines = m_layout.Lines();
    size_t selLo = static_cast<size_t>(m_core.SelMin()),
           selHi = static_cast<size_t>(m_core.SelMax());
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT),
                   highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);

    // The lines in the area, and which of their characters lie in fields.
    auto firstIt = std::upper_bound(lines.begin(), lines.end(), area.top + m_scrollY,
                                    [](int v, const CTXLine& l) { return v < l.y; });
    size_t first = firstIt == lines.begin() ? 0 : static_cast<size_t>(firstIt - lines.begin()) - 1;
    size_t last = first;
    while (last < lines.size() && lines[last].y - m_scrollY <= area.bottom)
        ++last;
    const size_t lo = first < lines.size() ? lines[first].start : 0;
    const size_t hi = last > first ? lines[last - 1].end : lo;
    std::vector<char> inField(hi - lo, 0);
    for (const CRichField& f : doc.Fields())
        for (size_t i = std::max(f.start, lo); i < std::min(f.end(), hi); ++i)
            inField[i - lo] = 1;

    for (size_t li = first; li < last; ++li) {
        const CTXLine& line = lines[li];
        int top = line.y - m_scrollY;
        if (line.pageBreak) {
            // A page break: a dotted line across the window in the room above the line.
            const int y = top - (line.spaceAbove + 1) / 2;
            const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
            for (int x = area.left - area.left % 4; x < area.right; x += 4)
                ::SetPixel(dc, x, y, grey);
        }
        size_t i = line.start;
        while (i < line.end) {
            // A stretch of one format, one selection state and one field state.
            bool selected = i >= selLo && i < selHi;
            size_t j = i;
            while (j < line.end && doc.FormatIndexAt(j) == doc.FormatIndexAt(i) &&
                   (j >= selLo && j < selHi) == selected && inField[j - lo] == inField[i - lo])
                ++j;
            const CRichCharFormat& f = doc.FormatAt(i);
            CTXFontCache::Entry& font = m_fonts.Get(dc, f);
            COLORREF back = selected ? highlight
                : f.hasBack          ? f.back
                : inField[i - lo]    ? kFieldShade
                                     : CLR_INVALID;
            if (back != CLR_INVALID) {
                CGdiHandle<HBRUSH> b(::CreateSolidBrush(back));
                // A shaped line's characters stand in visual order: each has its own box.
                for (size_t k = i; k < j; k = line.script ? k + 1 : j) {
                    RECT box = {line.BoxLeft(k - line.start), top,
                                line.script ? line.BoxRight(k - line.start)
                                            : line.x[j - line.start],
                                top + line.height};
                    ::FillRect(dc, &box, b.Get());
                }
            }
            ::SetTextColor(dc, selected ? highlightText : f.color);
            // Tabs are drawn as the space they take, images and objects below; the rest as
            // it stands (a shaped line's glyphs after its backgrounds).
            if (!line.script)
                m_fonts.DrawLineText(dc, f, font, text, i, j, line, 0, top + line.ascent);
            i = j;
        }
        richtext::script::DrawLine(dc, doc, line, 0, top + line.ascent, selLo, selHi,
                                   highlightText);
        for (size_t k = CTXLayout::FindObjectChar(text, line.start, line.end); k < line.end;
             k = CTXLayout::FindObjectChar(text, k + 1, line.end))
            if (const CRichField* f = CTXLayout::EmbeddedAt(doc, k)) {
                RECT r = m_layout.ObjectRect(doc, *f);
                ::OffsetRect(&r, 0, -m_scrollY);
                richtext::DrawRichObject(dc, *f->object, r);
            }
        if (!line.cellEdges.empty() && (line.borders || m_showGridLines))
            richtext::DrawCellEdges(dc, line.cellEdges, 0, top, top + line.height, !line.borders);
        // A selected paragraph mark shows as a small block.
        if (line.endsParagraph && line.end >= selLo && line.end < selHi) {
            const int at = line.rightToLeft ? line.x.back() - 5 : line.x.back();
            RECT mark = {at, top, at + 5, top + line.height};
            CGdiHandle<HBRUSH> b(::CreateSolidBrush(highlight));
            ::FillRect(dc, &mark, b.Get());
        }
    }
    // Targets: a thin marker where each stands.
    CGdiHandle<HBRUSH> markBrush(::CreateSolidBrush(kTargetMark));
    for (const CRichField& f : doc.Fields()) {
        if (f.type != TXFIELDTYPE_TARGET || f.start < lo || f.start > hi)
            continue;
        POINT p = m_layout.PointOf(f.start);
        const CTXLine& line = lines[m_layout.LineOf(f.start)];
        RECT mark = {p.x - 1, p.y - m_scrollY, p.x + 1,
                     p.y - m_scrollY + std::max(line.height / 3, 4)};
        ::FillRect(dc, &mark, markBrush.Get());
    }

    if (back != nullptr) {
        ::BitBlt(target, windowLeft, area.top, w, h, dc, area.left, area.top, SRCCOPY);
        ::SetViewportOrgEx(dc, 0, 0, nullptr);
    } else {
        ::RestoreDC(target, targetState);
    }
}

// A memory DC in the display's format for measuring, made once.
HDC CTXTextControl::MeasureDC()
{
    if (!m_measure.dc)
        m_measure.dc = std::make_unique<CGdiMemoryDC>(nullptr);
    return m_measure.Get();
}

// The drawing surface of the paint, kept from one paint to the next (grown when needed); null
// when the system refused it. Its size is recorded only once it is made, so a surface that
// could not be made is asked for again at the next paint.
HDC CTXTextControl::BackBuffer(int w, int h)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (m_back.dc && m_back.bitmap.Get() && w <= m_back.width && h <= m_back.height)
        return m_back.Get();
    w = std::max(w, m_back.width);
    h = std::max(h, m_back.height);
    m_back.selection.reset();
    m_back.bitmap.Reset();
    m_back.dc.reset();
    CGdiWindowDC screen;
    screen.Reset(::GetDesktopWindow());
    auto dc = std::make_unique<CGdiMemoryDC>(screen.Get());
    CGdiHandle<HBITMAP> bitmap(::CreateCompatibleBitmap(screen.Get(), w, h));
    if (!dc->Get() || !bitmap.Get()) {
        m_back.width = m_back.height = 0;
        return nullptr;
    }
    m_back.dc = std::move(dc);
    m_back.bitmap.Reset(bitmap.Release());
    m_back.selection = std::make_unique<CGdiSelection>(m_back.Get(), m_back.bitmap.Get());
    m_back.width = w;
    m_back.height = h;
    return m_back.Get();
}
