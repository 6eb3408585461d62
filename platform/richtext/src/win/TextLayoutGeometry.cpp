// The layout's geometry: pixels of twips, the pages, where objects stand, and the line,
// point and position of one another.
#include "framework.h"
#include "richtext/TextLayout.h"
#include "TXScriptLine.h"

int CTXLine::BoxLeft(size_t k) const { return script ? script->left[k] : x[k]; }

int CTXLine::BoxRight(size_t k) const { return script ? script->right[k] : x[k + 1]; }

int CTXLayout::PixelsX(int twips) const { return ::MulDiv(twips, m_dpiX * m_zoom, 1440 * 100); }

int CTXLayout::PixelsY(int twips) const { return ::MulDiv(twips, m_dpiY * m_zoom, 1440 * 100); }

int CTXLayout::PageLeft() const
{
    if (m_mode == TXVIEW_CENTEREDLAYOUT)
        return std::max(kPageGap, (m_width - PixelsX(kPageWidth)) / 2);
    return kPageGap;
}

int CTXLayout::ContentWidth() const
{
    if (PageLayout())
        return PageLeft() + PixelsX(kPageWidth) + kPageGap;
    return m_right + kMargin;
}

int CTXLayout::TextLeft() const
{
    return PageLayout() ? PageLeft() + PixelsX(kMarginLeft) : kMargin;
}

const CRichField* CTXLayout::EmbeddedAt(const CRichDocument& doc, size_t pos)
{
    if (pos >= doc.Length() || doc.Text()[pos] != kObjectChar)
        return nullptr;
    const std::vector<CRichField>& fields = doc.Fields();
    auto it = std::lower_bound(fields.begin(), fields.end(), pos,
                               [](const CRichField& f, size_t p) { return f.start < p; });
    for (; it != fields.end() && it->start == pos; ++it)
        if (it->object)
            return &*it;
    return nullptr;
}

RECT CTXLayout::FixedRect(const CRichObject& o, const std::u16string& text,
                          const CTXLine& first) const
{
    const int w = std::max(PixelsX(o.width), 1), h = std::max(PixelsY(o.height), 1);
    RECT r;
    r.left = TextLeft() + PixelsX(o.x);
    r.right = r.left + w;
    r.top = first.y + PixelsY(o.y);
    // Never over the text of the line it stands on: then it stands below that line.
    if (r.top < first.y + first.height && r.top + h > first.y) {
        for (size_t k = first.start; k < first.end; ++k) {
            const char16_t c = text[k];
            if (c == ' ' || c == '\t' || c == kObjectChar || c == kCellChar)
                continue;
            const int x0 = first.BoxLeft(k - first.start), x1 = first.BoxRight(k - first.start);
            if (x1 > r.left && x0 < r.right) {
                r.top = first.y + first.height;
                break;
            }
        }
    }
    r.bottom = r.top + h;
    return r;
}

RECT CTXLayout::ObjectRect(const CRichDocument& doc, const CRichField& f) const
{
    RECT r = {0, 0, 0, 0};
    if (!f.object || m_lines.empty())
        return r;
    const CRichObject& o = *f.object;
    if (o.fixed) {
        const size_t paraStart = doc.LineStart(doc.LineOf(f.start));
        return FixedRect(o, doc.Text(), m_lines[LineOf(paraStart)]);
    }
    const int w = std::max(PixelsX(o.width), 1), h = std::max(PixelsY(o.height), 1);
    const CTXLine& line = m_lines[LineOf(f.start)];
    const size_t at = std::min(f.start, line.end) - line.start;
    r.left = at < line.end - line.start ? line.BoxLeft(at) : line.x.back();
    r.top = line.y + line.ascent - h;
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

bool CTXLayout::HasFixedObjects(const CRichDocument& doc)
{
    for (const CRichField& f : doc.Fields())
        if (f.object && f.object->fixed)
            return true;
    return false;
}

int CTXLayout::PageTextTop(int page) const
{
    return kPageGap + page * (PixelsY(kPageHeight) + kPageGap) + PixelsY(kMarginTop);
}

int CTXLayout::PageTextBottom(int page) const
{
    return kPageGap + page * (PixelsY(kPageHeight) + kPageGap) + PixelsY(kPageHeight) -
        PixelsY(kMarginBottom);
}

RECT CTXLayout::PageRect(int page) const
{
    const int top = kPageGap + page * (PixelsY(kPageHeight) + kPageGap);
    RECT r = {PageLeft(), top, PageLeft() + PixelsX(kPageWidth), top + PixelsY(kPageHeight)};
    return r;
}

unsigned CTXLayout::PageOf(size_t pos) const
{
    if (m_lines.empty())
        return 1;
    const size_t li = LineOf(pos);
    if (PageLayout())
        return static_cast<unsigned>(m_lines[li].page) + 1;
    unsigned breaks = 0;
    int from = 0; // the top of the page the line is on
    for (size_t k = 0; k <= li; ++k)
        if (m_lines[k].pageBreak) {
            ++breaks;
            from = m_lines[k].y;
        }
    const int pageHeight = std::max(PixelsY(kPageHeight - kMarginTop - kMarginBottom), 1);
    return breaks + static_cast<unsigned>((m_lines[li].y - from) / pageHeight) + 1;
}

size_t CTXLayout::LineOf(size_t pos) const
{
    // The last line that starts at or before pos.
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), pos,
                               [](size_t p, const CTXLine& l) { return p < l.start; });
    return it == m_lines.begin() ? 0 : static_cast<size_t>(it - m_lines.begin()) - 1;
}

POINT CTXLayout::PointOf(size_t pos) const
{
    const CTXLine& l = m_lines[LineOf(pos)];
    size_t k = std::min(pos - std::min(pos, l.start), l.x.size() - 1);
    POINT p = {l.x[k], l.y};
    return p;
}

size_t CTXLayout::LineAt(int y) const
{
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), y,
                               [](int v, const CTXLine& l) { return v < l.y; });
    return it == m_lines.begin() ? 0 : static_cast<size_t>(it - m_lines.begin()) - 1;
}

size_t CTXLayout::PositionAt(int x, int y) const { return PositionInLine(LineAt(y), x); }

size_t CTXLayout::CharAt(int x, int y) const
{
    if (m_lines.empty())
        return 0;
    const CTXLine& l = m_lines[LineAt(y)];
    for (size_t k = 0; k < l.end - l.start; ++k)
        if (x >= l.BoxLeft(k) && x < l.BoxRight(k))
            return l.start + k;
    // Before the line's start (on the right of a right-to-left one) or past its end.
    if (l.x.empty())
        return l.start;
    return (l.rightToLeft ? x > l.x.front() : x < l.x.front()) ? l.start : l.end;
}

size_t CTXLayout::PositionInLine(size_t li, int x) const
{
    if (m_lines.empty())
        return 0;
    li = std::min(li, m_lines.size() - 1);
    const CTXLine& l = m_lines[li];
    size_t best = l.start;
    if (l.script) {
        // The character under x: the position before it on the half nearer its leading
        // edge (its right for a right-to-left letter), after it on the other half.
        bool found = false;
        for (size_t k = 0; k < l.end - l.start && !found; ++k) {
            const int left = l.BoxLeft(k), right = l.BoxRight(k);
            if (right <= left || x < left || x >= right)
                continue;
            const bool rightToLeft = l.x[k] >= right;
            const bool nearLeft = x < (left + right) / 2;
            best = l.start + k + (nearLeft == rightToLeft ? 1 : 0);
            found = true;
        }
        // Past the line's end: on the right of a left-to-right line, on the left of a
        // right-to-left one.
        if (!found && !l.x.empty() && (l.rightToLeft ? x <= l.x.back() : x >= l.x.back()))
            best = l.end;
    } else {
        // Characters that take no room (a fixed picture's) are passed only by what follows.
        for (size_t k = 0; k + 1 < l.x.size(); ++k)
            if (l.x[k + 1] > l.x[k] && x >= (l.x[k] + l.x[k + 1]) / 2)
                best = l.start + k + 1;
    }
    // A wrapped line's trailing blank: the caret stays before it so it shows on this line.
    if (best == l.end && !l.endsParagraph && li + 1 < m_lines.size() && best > l.start)
        --best;
    return best;
}
