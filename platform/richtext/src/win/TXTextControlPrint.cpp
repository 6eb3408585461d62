// The text control's pages: the document laid out to a page's width on the printer's DC,
// drawn a page of lines at a time.
#include "framework.h"
#include "richtext/TXTextControl.h"
#include "richtext/ObjectPainter.h"
#include "TXScriptLine.h"

#include <algorithm>

long CTXTextControl::FormatRange(HDC dc, const RECT& page, long start, bool draw)
{
    std::lock_guard<std::recursive_mutex> g(m_core.Lock());
    const CRichDocument& doc = m_core.Document();
    const std::u16string& text = doc.Text();
    const long length = static_cast<long>(text.size());
    if (start >= length)
        return length;
    // Laid out afresh in the page's fonts: the screen's layout is of another resolution.
    CTXFontCache fonts;
    CTXLayout layout;
    const int width = page.right - page.left, height = page.bottom - page.top;
    // Only this page's paragraphs are laid out: printing page after page stays linear.
    layout.BuildFrom(dc, doc, width, fonts, static_cast<size_t>(std::max(start, 0L)), height);
    const std::vector<CTXLine>& lines = layout.Lines();
    size_t first = layout.LineOf(static_cast<size_t>(std::max(start, 0L)));
    while (first < lines.size() && lines[first].start < static_cast<size_t>(std::max(start, 0L)))
        ++first;
    if (first == lines.size())
        return length;
    const int y0 = lines[first].y;
    size_t last = first;
    // At least one line a page, so a line taller than the page still moves on; a page
    // break starts a new page.
    while (last < lines.size() &&
           (last == first ||
            (lines[last].y + lines[last].height - y0 <= height && !lines[last].pageBreak)))
        ++last;
    if (draw) {
        const int ruleWidth =
            std::max(1, ::MulDiv(10, CPageDevice::GetCapsOf(dc, LOGPIXELSX), 1440));
        int saved = ::SaveDC(dc);
        ::SetBkMode(dc, TRANSPARENT);
        for (size_t li = first; li < last; ++li) {
            const CTXLine& line = lines[li];
            const int top = page.top + line.y - y0;
            size_t i = line.start;
            while (i < line.end) {
                size_t j = i;
                while (j < line.end && doc.FormatIndexAt(j) == doc.FormatIndexAt(i))
                    ++j;
                const CRichCharFormat& f = doc.FormatAt(i);
                CTXFontCache::Entry& font = fonts.Get(dc, f);
                if (f.hasBack) {
                    CGdiHandle<HBRUSH> b(::CreateSolidBrush(f.back));
                    for (size_t k = i; k < j; k = line.script ? k + 1 : j) {
                        RECT box = {page.left + line.BoxLeft(k - line.start), top,
                                    page.left +
                                        (line.script ? line.BoxRight(k - line.start)
                                                     : line.x[j - line.start]),
                                    top + line.height};
                        ::FillRect(dc, &box, b.Get());
                    }
                }
                ::SetTextColor(dc, f.color);
                // Tabs take their space and print nothing; images and objects print below.
                if (!line.script)
                    fonts.DrawLineText(dc, f, font, text, i, j, line, page.left, top + line.ascent);
                i = j;
            }
            richtext::script::DrawLine(dc, doc, line, page.left, top + line.ascent, 0, 0, 0);
            if (line.borders) // the rules as wide as the files give them (10 twips)
                richtext::DrawCellEdges(dc, line.cellEdges, page.left, top, top + line.height,
                                        false, ruleWidth);
            for (size_t k = CTXLayout::FindObjectChar(text, line.start, line.end); k < line.end;
                 k = CTXLayout::FindObjectChar(text, k + 1, line.end))
                if (const CRichField* f = CTXLayout::EmbeddedAt(doc, k)) {
                    RECT r = layout.ObjectRect(doc, *f);
                    ::OffsetRect(&r, page.left, page.top - y0);
                    richtext::DrawRichObject(dc, *f->object, r);
                }
        }
        ::RestoreDC(dc, saved);
    }
    return last < lines.size() ? static_cast<long>(lines[last].start) : length;
}
