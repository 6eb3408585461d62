// Word wrapping and measuring for the edit window.
#include "framework.h"
#include "richtext/TextLayout.h"
#include "TextLayoutChars.h"
#include "TXScriptLine.h"

#include "fw/codepage.h"
#include "fw/gdi_guard.h"

#include <algorithm>

using richtext::layout::IsHighSurrogate;
using richtext::layout::IsLowSurrogate;
using richtext::layout::IsStretchStop;

int CTXLayout::LayOut(HDC dc, const CRichDocument& doc, size_t ps, size_t stop, int y0,
                      CTXFontCache& fonts, std::vector<CTXLine>& out)
{
    m_dpiX = CPageDevice::GetCapsOf(dc, LOGPIXELSX);
    m_dpiY = CPageDevice::GetCapsOf(dc, LOGPIXELSY);
    m_zoom = fonts.Zoom();
    const std::u16string& text = doc.Text();
    // The column the text runs in.
    const bool paged = PageLayout();
    const int textLeft = paged ? PageLeft() + PixelsX(kMarginLeft) : kMargin;
    const int textRight = paged ? PageLeft() + PixelsX(kPageWidth - kMarginRight)
                                : std::max(m_width - kMargin, kMargin + 20);
    const int tabWidth = std::max(PixelsX(720), 1);
    std::vector<int> advance;
    // The stretches of a paragraph whose letters a face other than their format's own draws
    // (the face that stands in for letters the own font lacks): their lines are as tall as
    // that face's letters reach, so no mark stands above a line's top or below its bottom.
    struct StandIn
    {
        size_t from, to;
        const CTXFontCache::Entry* font;
    };
    std::vector<StandIn> standIns;
    std::vector<CTXFontCache::Entry*> byFormat;
    auto FontOf = [&](uint16_t fi) -> CTXFontCache::Entry& {
        if (fi >= byFormat.size())
            byFormat.resize(fi + 1, nullptr);
        if (!byFormat[fi])
            byFormat[fi] = &fonts.Get(dc, doc.FormatByIndex(fi));
        return *byFormat[fi];
    };
    // Pages (page layout is always laid out whole, from the first page): a line that does
    // not fit on its page goes to the next one, unless it stands at a page's top already.
    int page = 0;
    if (paged)
        y0 = PageTextTop(0);
    size_t para = doc.LineOf(ps);
    int y = y0;
    // The bottom of the fixed pictures placed so far: the lines after a picture's own line
    // start below it, so text never runs under a picture.
    int clearY = 0;
    for (;;) {
        size_t pe = text.find(u'\n', ps);
        bool last = pe == std::u16string::npos;
        if (last)
            pe = text.size();
        const CRichParaFormat& pf = doc.ParaFormat(para);
        const bool row = pf.IsTableRow();
        // A right-to-left paragraph is wrapped and aligned in the text column mirrored about
        // its middle, where it starts at the left; its lines are then put back, in the order
        // the script engine shows them.
        const bool rtl = pf.LaidOutRightToLeft();
        const int mirror = textLeft + textRight;
        const int left = std::max(0, textLeft + PixelsX(rtl ? pf.rightIndent : pf.leftIndent));
        const int firstLeft = std::max(0, left + PixelsX(pf.firstIndent));
        const int right = std::max(textRight - PixelsX(rtl ? pf.leftIndent : pf.rightIndent),
                                   std::max(left, firstLeft) + 20);
        const BYTE align = AlignInColumn(pf.align, rtl);
        // Advance of every character of the paragraph (tabs are placed below).
        advance.assign(pe - ps, 0);
        standIns.clear();
        for (size_t i = ps; i < pe;) {
            const size_t j = doc.FormatRunEnd(i, pe);
            const uint16_t fi = doc.FormatIndexAt(i);
            CTXFontCache::Entry& own = FontOf(fi);
            for (size_t k = i; k < j;) {
                if (IsStretchStop(text[k])) {
                    advance[k - ps] = own.Width(dc, text[k]);
                    ++k;
                    continue;
                }
                size_t stop = k;
                while (stop < j && !IsStretchStop(text[stop]))
                    ++stop;
                // Characters are measured one by one, in the font that shows them.
                CTXFontCache::Entry* font = &own;
                const size_t end =
                    fonts.ShownEnd(dc, doc.FormatByIndex(fi), own, text, k, stop, font);
                if (font != &own && end > k)
                    standIns.push_back({k, end, font});
                for (; k < end; ++k) {
                    const char16_t c = text[k];
                    if (IsHighSurrogate(c) && k + 1 < end && IsLowSurrogate(text[k + 1])) {
                        SIZE size = {0, 0};
                        {
                            CGdiSelection selected(dc, font->font.Get());
                            ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(&text[k]),
                                                    2, &size);
                        }
                        advance[k - ps] = size.cx;
                        advance[k + 1 - ps] = 0;
                        ++k;
                    } else {
                        advance[k - ps] = font->Width(dc, c);
                    }
                }
            }
            i = j;
        }
        // Letters of right-to-left and joined scripts, and every letter of a right-to-left
        // paragraph, take the widths they are shaped to.
        const bool shaped = rtl || richtext::script::NeedsShaping(text, ps, pe);
        if (shaped)
            richtext::script::ShapedWidths(dc, doc, fonts, ps, pe, rtl, advance);
        // Images and objects: a character one is as wide as it shows, a fixed one takes no room.
        for (size_t k = CTXLayout::FindObjectChar(text, ps, pe); k < pe;
             k = CTXLayout::FindObjectChar(text, k + 1, pe))
            if (const CRichField* f = EmbeddedAt(doc, k))
                advance[k - ps] = f->object->fixed ? 0 : std::max(PixelsX(f->object->width), 1);
        // A table row: each cell's text starts at its cell's left, inside a small gap.
        const int gap = PixelsX(108);
        std::vector<int> edges;
        if (row) {
            edges.push_back(left);
            for (int edge : pf.cells)
                edges.push_back(left + PixelsX(edge));
        }
        // Wrap into lines.
        size_t ls = ps;
        size_t standIn = 0; // the first stand-in stretch not before the line
        do {
            const bool firstLine = ls == ps;
            const int startX = row ? left + gap : firstLine ? firstLeft : left;
            CTXLine line;
            line.start = ls;
            line.x.push_back(startX);
            line.cellEdges = edges;
            line.borders = row && pf.borders;
            int x = startX;
            size_t cell = 0;
            size_t lastBreak = 0; // position after the last blank, 0 when none
            size_t i = ls;
            for (; i < pe; ++i) {
                int w = text[i] == '\t' ? tabWidth - (x - textLeft) % tabWidth : advance[i - ps];
                if (w <= 0 && text[i] == '\t')
                    w = tabWidth;
                if (row && text[i] == kCellChar) {
                    // On to the next cell (text past the last stays in it).
                    w = 0;
                    if (cell + 2 < edges.size())
                        w = std::max(0, edges[++cell] + gap - x);
                }
                if (!row && x + w > right && i > ls && text[i] != ' ' && !IsLowSurrogate(text[i])) {
                    if (lastBreak > ls) {
                        line.x.resize(lastBreak - ls + 1);
                        i = lastBreak;
                    }
                    break;
                }
                x += w;
                line.x.push_back(x);
                if (text[i] == ' ' || text[i] == '\t')
                    lastBreak = i + 1;
            }
            line.end = i;
            line.endsParagraph = i == pe && !last;
            // Alignment: the line without its trailing blanks is placed between the indents.
            size_t trimmed = line.end;
            while (trimmed > line.start && text[trimmed - 1] == ' ')
                --trimmed;
            const int used = line.x[trimmed - line.start];
            int offset = 0;
            if (!row && align == TXALIGN_CENTER) // cells keep their own places
                offset = (right - used) / 2;
            else if (!row && align == TXALIGN_RIGHT)
                offset = right - used;
            if (offset < 0)
                offset = 0;
            if (!row && align == TXALIGN_JUSTIFY && i < pe && used < right) {
                // A wrapped line of a justified paragraph: its blanks share the room left.
                int blanks = 0;
                for (size_t k = line.start; k < trimmed; ++k)
                    blanks += text[k] == ' ';
                int extra = right - used, added = 0, seen = 0;
                for (size_t k = line.start; k < line.end && blanks > 0; ++k) {
                    if (k < trimmed && text[k] == ' ') {
                        ++seen;
                        added = static_cast<int>(static_cast<long long>(extra) * seen / blanks);
                    }
                    line.x[k + 1 - line.start] += added;
                }
            }
            if (offset)
                for (int& px : line.x)
                    px += offset;
            line.rightToLeft = rtl;
            if (rtl)
                line.script = richtext::script::ShapeLine(dc, doc, fonts, line, mirror);
            else if (shaped && richtext::script::NeedsShaping(text, line.start, line.end))
                line.script = richtext::script::ShapeLine(dc, doc, fonts, line);
            // How far right the line reaches, its blanks at the end left out (a line wraps
            // after them: they may stand past the right indent).
            if (!line.cellEdges.empty())
                m_right = std::max(m_right, line.cellEdges.back());
            if (line.script)
                for (size_t k = line.start; k < trimmed; ++k)
                    m_right = std::max(m_right, line.script->right[k - line.start]);
            else
                m_right = std::max(m_right, line.x[trimmed - line.start]);
            // Height: the tallest font on the line, or that of the paragraph mark.
            int ascent = 0, descent = 0;
            size_t hi = std::min(line.end + 1, text.size());
            for (size_t k = line.start; k < hi; ++k) {
                if (k == line.end && !line.endsParagraph)
                    break;
                const CTXFontCache::Entry& e = FontOf(doc.FormatIndexAt(k));
                ascent = std::max(ascent, e.ascent);
                descent = std::max(descent, e.descent);
                if (text[k] == kObjectChar)
                    if (const CRichField* f = EmbeddedAt(doc, k))
                        if (!f->object->fixed)
                            ascent = std::max(ascent, PixelsY(f->object->height));
            }
            // The faces that draw letters the own fonts lack, and, on a shaped line, the
            // fonts its glyph runs are drawn in.
            while (standIn < standIns.size() && standIns[standIn].to <= line.start)
                ++standIn;
            for (size_t k = standIn; k < standIns.size() && standIns[k].from < line.end; ++k) {
                ascent = std::max(ascent, standIns[k].font->ascent);
                descent = std::max(descent, standIns[k].font->descent);
            }
            if (line.script)
                for (const CTXGlyphRun& run : line.script->runs) {
                    ascent = std::max(ascent, run.Font().ascent);
                    descent = std::max(descent, run.Font().descent);
                }
            if (ascent == 0) {
                CRichCharFormat f =
                    line.start > 0 ? doc.FormatAt(line.start - 1) : CRichCharFormat();
                const CTXFontCache::Entry& e = fonts.Get(dc, f);
                ascent = e.ascent;
                descent = e.descent;
            }
            // Line spacing: the room a line takes; what it adds (or takes) lies above the text.
            const int natural = ascent + descent;
            int height = natural;
            if (pf.lineSpacing != 0 && pf.lineMultiple)
                height = ::MulDiv(natural, pf.lineSpacing, 240);
            else if (pf.lineSpacing > 0)
                height = std::max(natural, PixelsY(pf.lineSpacing));
            else if (pf.lineSpacing < 0)
                height = PixelsY(-pf.lineSpacing);
            height = std::max(height, 1);
            line.ascent = std::max(ascent + height - natural, 1);
            line.height = height;
            line.firstLine = firstLine;
            if (firstLine) {
                line.spaceBefore = PixelsY(pf.spaceBefore);
                line.breakBefore = pf.pageBreakBefore && para > 0;
                line.spaceAbove = PixelsY(pf.spaceBefore);
                if (pf.pageBreakBefore && !paged && para > 0) {
                    line.pageBreak = true;
                    line.spaceAbove += std::max(PixelsY(120), 4);
                }
            }
            y = std::max(y, clearY - line.spaceAbove);
            if (paged) {
                const bool atTop = y <= PageTextTop(page);
                if (firstLine && pf.pageBreakBefore && !atTop && para > 0) {
                    ++page;
                    y = PageTextTop(page);
                } else if (!atTop && y + line.spaceAbove + height > PageTextBottom(page)) {
                    ++page;
                    y = PageTextTop(page);
                }
                if (y <= PageTextTop(page))
                    line.spaceAbove = 0; // no space before at a page's top
                line.page = page;
            }
            line.y = y + line.spaceAbove;
            y = line.y + line.height;
            if (firstLine)
                for (size_t k = CTXLayout::FindObjectChar(text, ps, pe); k < pe;
                     k = CTXLayout::FindObjectChar(text, k + 1, pe))
                    if (const CRichField* f = EmbeddedAt(doc, k))
                        if (f->object->fixed) {
                            const RECT r = FixedRect(*f->object, text, line);
                            clearY = std::max(clearY, static_cast<int>(r.bottom));
                            m_right = std::max(m_right, static_cast<int>(r.right));
                        }
            out.push_back(std::move(line));
            ls = i;
        } while (ls < pe);
        out.back().spaceBelow = PixelsY(pf.spaceAfter);
        y += out.back().spaceBelow;
        if (last)
            break;
        // The paragraphs asked for are laid out (the empty last one after a final line feed
        // too, when asked for: a paragraph before it laid out again keeps the one there is).
        if (pe >= stop)
            break;
        ps = pe + 1;
        ++para;
        if (ps == text.size()) {
            // The empty last paragraph after a final line feed.
            const CRichParaFormat& lf = doc.ParaFormat(para);
            CTXLine line;
            line.start = line.end = ps;
            line.x.push_back(EmptyLineX(lf, textLeft, textRight));
            line.rightToLeft = lf.LaidOutRightToLeft();
            const CTXFontCache::Entry& e = fonts.Get(dc, doc.FormatAt(ps - 1));
            line.ascent = e.ascent;
            line.height = e.ascent + e.descent;
            line.spaceAbove = PixelsY(lf.spaceBefore);
            line.firstLine = true;
            line.spaceBefore = line.spaceAbove;
            line.breakBefore = lf.pageBreakBefore;
            if (lf.pageBreakBefore && !paged) {
                line.pageBreak = true;
                line.spaceAbove += std::max(PixelsY(120), 4);
            }
            y = std::max(y, clearY - line.spaceAbove);
            if (paged) {
                const bool atTop = y <= PageTextTop(page);
                if (!atTop &&
                    (lf.pageBreakBefore ||
                     y + line.spaceAbove + line.height > PageTextBottom(page))) {
                    ++page;
                    y = PageTextTop(page);
                }
                if (y <= PageTextTop(page))
                    line.spaceAbove = 0;
                line.page = page;
            }
            line.y = y + line.spaceAbove;
            line.spaceBelow = PixelsY(lf.spaceAfter);
            y = line.y + line.height + line.spaceBelow;
            out.push_back(std::move(line));
            break;
        }
    }
    if (out.empty() && text.empty()) {
        CTXLine line;
        const CRichParaFormat& lf = doc.ParaFormat(0);
        line.x.push_back(EmptyLineX(lf, textLeft, textRight));
        line.rightToLeft = lf.LaidOutRightToLeft();
        const CTXFontCache::Entry& e = fonts.Get(dc, CRichCharFormat());
        line.ascent = e.ascent;
        line.height = e.ascent + e.descent;
        line.y = paged ? PageTextTop(0) : y;
        line.spaceAbove = line.y - y;
        y = line.y + line.height;
        out.push_back(std::move(line));
    }
    if (paged)
        m_pages = std::max(m_pages, page + 1);
    return std::max(y, clearY) - y0;
}

BYTE CTXLayout::AlignInColumn(BYTE align, bool mirrored)
{
    if (mirrored && (align == TXALIGN_LEFT || align == TXALIGN_RIGHT))
        return align == TXALIGN_LEFT ? TXALIGN_RIGHT : TXALIGN_LEFT;
    return align;
}

int CTXLayout::EmptyLineX(const CRichParaFormat& pf, int textLeft, int textRight) const
{
    // As a paragraph's lines are placed (LayOut), in the mirrored column for a right-to-left
    // one.
    const bool rtl = pf.LaidOutRightToLeft();
    const int l = std::max(0, textLeft + PixelsX(rtl ? pf.rightIndent : pf.leftIndent));
    const int fl = std::max(0, l + PixelsX(pf.firstIndent));
    const int r = std::max(textRight - PixelsX(rtl ? pf.leftIndent : pf.rightIndent), fl + 20);
    const BYTE align = AlignInColumn(pf.align, rtl);
    const int x = align == TXALIGN_CENTER ? (fl + r) / 2 : align == TXALIGN_RIGHT ? r : fl;
    return rtl ? textLeft + textRight - x : x;
}

void CTXLayout::Build(HDC dc, const CRichDocument& doc, int width, CTXFontCache& fonts)
{
    m_width = width;
    m_right = 0;
    m_fixedObjects = HasFixedObjects(doc);
    m_lines.clear();
    m_lines.reserve(doc.LastLine() + 1); // a line a paragraph at least: no regrowth to copy
    m_pages = 0;
    {
        // The layout leaves its fonts selected: the DC's own comes back after it.
        CGdiSelection selected(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        m_height = LayOut(dc, doc, 0, doc.Length(), 0, fonts, m_lines);
    }
    if (PageLayout()) {
        // The text ends on the last page; the view ends below that page.
        m_pages = std::max(m_pages, 1);
        m_height = PageRect(m_pages - 1).bottom + kPageGap;
    }
}

bool CTXLayout::Paginate(size_t from)
{
    if (m_lines.empty())
        return false;
    from = std::min(from, m_lines.size());
    int page = 0, y = PageTextTop(0);
    if (from > 0) {
        const CTXLine& before = m_lines[from - 1];
        page = before.page;
        y = before.y + before.height + before.spaceBelow;
    }
    bool moved = false;
    for (size_t i = from; i < m_lines.size(); ++i) {
        CTXLine& line = m_lines[i];
        int above = line.firstLine ? line.spaceBefore : 0;
        const bool atTop = y <= PageTextTop(page);
        if (line.firstLine && line.breakBefore && !atTop) {
            ++page;
            y = PageTextTop(page);
        } else if (!atTop && y + above + line.height > PageTextBottom(page)) {
            ++page;
            y = PageTextTop(page);
        }
        if (y <= PageTextTop(page))
            above = 0; // no space before at a page's top
        moved = moved || line.y != y + above || line.page != page;
        line.page = page;
        line.spaceAbove = above;
        line.y = y + above;
        y = line.y + line.height + line.spaceBelow;
    }
    m_pages = std::max(m_lines.back().page + 1, 1);
    m_height = PageRect(m_pages - 1).bottom + kPageGap;
    return moved;
}

void CTXLayout::BuildFrom(HDC dc, const CRichDocument& doc, int width, CTXFontCache& fonts,
                          size_t start, int height)
{
    m_width = width;
    m_right = 0;
    m_fixedObjects = HasFixedObjects(doc);
    m_lines.clear();
    m_pages = 0;
    CGdiSelection selected(dc, ::GetStockObject(DEFAULT_GUI_FONT)); // as Build
    const size_t length = doc.Length();
    start = std::min(start, length);
    size_t ps = doc.LineStart(doc.LineOf(start));
    int y = 0;
    for (;;) {
        const size_t pe = std::min(doc.LineStart(doc.LineOf(ps) + 1) - 1, length);
        // A final line feed's empty paragraph comes with the paragraph before it.
        y += LayOut(dc, doc, ps, pe + 1 >= length ? length : pe, y, fonts, m_lines);
        if (pe + 1 >= length)
            break;
        const CTXLine& first = m_lines[LineOf(start)];
        if (m_lines.back().y + m_lines.back().height - first.y >= height)
            break;
        ps = pe + 1;
    }
    m_height = y;
}

CTXLayout::Update CTXLayout::Apply(HDC dc, const CRichDocument& doc,
                                   const CRichDocument::Change& change, CTXFontCache& fonts)
{
    Update u;
    if (!change.any)
        return u;
    // A fixed picture moves the lines after it: those are laid out again with it.
    if (change.whole || m_lines.empty() || doc.Length() == 0 || m_fixedObjects ||
        HasFixedObjects(doc)) {
        Build(dc, doc, m_width, fonts);
        u.end = m_lines.size();
        u.moved = true;
        return u;
    }
    // The old lines of the paragraphs the change touched: [i0, i1).
    size_t i0 = LineOf(change.lo);
    while (i0 > 0 && !m_lines[i0 - 1].endsParagraph)
        --i0;
    size_t i1 = LineOf(std::max(change.oldHi, change.lo));
    while (i1 + 1 < m_lines.size() && !m_lines[i1].endsParagraph)
        ++i1;
    ++i1;
    const long delta = static_cast<long>(change.newHi) - static_cast<long>(change.oldHi);
    const size_t ps = m_lines[i0].start;
    const size_t stop = static_cast<size_t>(static_cast<long>(m_lines[i1 - 1].end) + delta);
    const int y0 = m_lines[i0].y - m_lines[i0].spaceAbove;
    const int oldHeight =
        m_lines[i1 - 1].y + m_lines[i1 - 1].height + m_lines[i1 - 1].spaceBelow - y0;

    std::vector<CTXLine> fresh;
    fresh.reserve(doc.LineOf(stop) - doc.LineOf(ps) + 1);
    int height = 0;
    {
        CGdiSelection selected(dc, ::GetStockObject(DEFAULT_GUI_FONT)); // as Build
        height = LayOut(dc, doc, ps, std::min(stop, doc.Length()), y0, fonts, fresh);
    }
    const int dy = height - oldHeight;
    for (size_t k = i1; k < m_lines.size(); ++k) {
        CTXLine& l = m_lines[k];
        l.start = static_cast<size_t>(static_cast<long>(l.start) + delta);
        l.end = static_cast<size_t>(static_cast<long>(l.end) + delta);
        l.y += dy;
    }
    const size_t count = fresh.size();
    if (i0 == 0 && i1 == m_lines.size()) {
        m_lines.swap(fresh); // every line is new (a paste into an empty text)
    } else {
        // The lines after the new ones move once, by the difference in count (none for
        // typing mostly); the new lines take the old ones' places.
        const size_t old = i1 - i0;
        if (count > old)
            m_lines.insert(m_lines.begin() + static_cast<long>(i1), count - old, CTXLine());
        else if (count < old)
            m_lines.erase(m_lines.begin() + static_cast<long>(i0 + count),
                          m_lines.begin() + static_cast<long>(i1));
        std::move(fresh.begin(), fresh.end(), m_lines.begin() + static_cast<long>(i0));
    }
    m_height += dy;
    u.first = i0;
    u.end = i0 + count;
    u.moved = dy != 0 || count != i1 - i0;
    if (PageLayout()) // the pages from here on are found again from the lines' heights
        u.moved = Paginate(i0) || count != i1 - i0;
    return u;
}
