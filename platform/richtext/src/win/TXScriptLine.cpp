// The layout's use of the system's script engine (Uniscribe) for lines of right-to-left and
// joined scripts: items found, shaped and placed in their fonts, ordered for showing, drawn.
#include "framework.h"
#include "TXScriptLine.h"
#include "TextLayoutChars.h"

#include "fw/gdi_guard.h"

#include <algorithm>
#include <climits>

using richtext::layout::IsStretchStop;

namespace richtext {
namespace script {

namespace {

const wchar_t* Wide(const std::u16string& text, size_t at)
{
    return reinterpret_cast<const wchar_t*>(text.data() + at);
}

SCRIPT_CACHE* CacheOf(CTXFontCache::Entry& font)
{
    return reinterpret_cast<SCRIPT_CACHE*>(&font.scriptCache);
}

// Shapes and places the run's characters in its font; false when the engine cannot.
bool ShapeRun(HDC dc, const std::u16string& text, CTXGlyphRun& run)
{
    return fw::ShapeGlyphs(dc, run.font->font, CacheOf(*run.font), Wide(text, run.start),
                           static_cast<int>(run.end - run.start), run);
}

// The width of each of the run's characters (a cluster's width on its first character).
std::vector<int> LogicalWidths(HDC dc, const std::u16string& text, const CTXGlyphRun& run)
{
    const size_t n = run.end - run.start;
    if (!run.glyphs.empty())
        return fw::ShapedWidths(run, static_cast<int>(n));
    std::vector<int> widths(n, 0);
    for (size_t k = 0; k < n; ++k)
        widths[k] = run.font->Width(dc, text[run.start + k]);
    return widths;
}

// The runs of a segment [from, to) (no tab, cell, image or object inside) in logical order:
// one for each stretch of one script item, one format and one font.
std::vector<CTXGlyphRun> Runs(HDC dc, const CRichDocument& doc, CTXFontCache& fonts, size_t from,
                              size_t to)
{
    const std::u16string& text = doc.Text();
    // Paragraphs run left to right.
    const std::vector<SCRIPT_ITEM> items =
        fw::ItemizeText(Wide(text, from), static_cast<int>(to - from), false);
    std::vector<CTXGlyphRun> runs;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        size_t a = from + static_cast<size_t>(items[i].iCharPos);
        const size_t b = from + static_cast<size_t>(items[i + 1].iCharPos);
        while (a < b) {
            const size_t formatEnd = doc.FormatRunEnd(a, b);
            const CRichCharFormat& f = doc.FormatAt(a);
            CTXFontCache::Entry& own = fonts.Get(dc, f);
            while (a < formatEnd) {
                CTXGlyphRun run;
                run.font = &own;
                run.start = a;
                run.end = fonts.ShownEnd(dc, f, own, text, a, formatEnd, run.font);
                run.analysis = items[i].a;
                if (!ShapeRun(dc, text, run)) { // drawn as plain characters
                    run.glyphs.clear();
                    run.width = 0;
                    for (int w : LogicalWidths(dc, text, run))
                        run.width += w;
                }
                a = run.end;
                runs.push_back(std::move(run));
            }
        }
    }
    return runs;
}

// Calls f(from, to) for each segment of [lo, hi) between tabs, cells, images and objects.
template<class F>
void ForEachSegment(const std::u16string& text, size_t lo, size_t hi, F f)
{
    for (size_t a = lo; a < hi;) {
        if (IsStretchStop(text[a])) {
            ++a;
            continue;
        }
        size_t b = a;
        while (b < hi && !IsStretchStop(text[b]))
            ++b;
        f(a, b);
        a = b;
    }
}

} // namespace

bool NeedsShaping(const std::u16string& text, size_t from, size_t to)
{
    size_t first = from;
    while (first < to && text[first] < 0x0300)
        ++first;
    if (first == to)
        return false;
    return ::ScriptIsComplex(Wide(text, first), static_cast<int>(to - first), SIC_COMPLEX) == S_OK;
}

void ShapedWidths(HDC dc, const CRichDocument& doc, CTXFontCache& fonts, size_t ps, size_t pe,
                  std::vector<int>& advance)
{
    const std::u16string& text = doc.Text();
    ForEachSegment(text, ps, pe, [&](size_t a, size_t b) {
        if (!NeedsShaping(text, a, b))
            return;
        for (const CTXGlyphRun& run : Runs(dc, doc, fonts, a, b)) {
            const std::vector<int> widths = LogicalWidths(dc, text, run);
            std::copy(widths.begin(), widths.end(), advance.begin() + (run.start - ps));
        }
    });
}

std::shared_ptr<const CTXScriptLine> ShapeLine(HDC dc, const CRichDocument& doc,
                                               CTXFontCache& fonts, CTXLine& line)
{
    const std::u16string& text = doc.Text();
    auto shaped = std::make_shared<CTXScriptLine>();
    const size_t n = line.end - line.start;
    shaped->left.assign(line.x.begin(), line.x.begin() + n);
    shaped->right.assign(line.x.begin() + 1, line.x.begin() + n + 1);
    ForEachSegment(text, line.start, line.end, [&](size_t a, size_t b) {
        std::vector<CTXGlyphRun> runs = Runs(dc, doc, fonts, a, b);
        if (runs.empty())
            return;
        std::vector<BYTE> levels;
        for (const CTXGlyphRun& run : runs)
            levels.push_back(static_cast<BYTE>(run.analysis.s.uBidiLevel));
        const std::vector<int> order = fw::VisualOrder(levels);
        int x = line.x[a - line.start];
        for (int index : order) {
            CTXGlyphRun& run = runs[static_cast<size_t>(index)];
            run.x = x;
            const int count = static_cast<int>(run.end - run.start);
            const std::vector<int> widths = LogicalWidths(dc, text, run);
            int plain = x; // characters drawn without the engine stand left to right
            for (int c = 0; c < count; ++c) {
                int lead = plain - x, trail = lead + widths[static_cast<size_t>(c)];
                if (!run.glyphs.empty()) {
                    const int glyphs = static_cast<int>(run.glyphs.size());
                    ::ScriptCPtoX(c, FALSE, count, glyphs, run.clusters.data(),
                                  run.attributes.data(), run.advances.data(), &run.analysis, &lead);
                    ::ScriptCPtoX(c, TRUE, count, glyphs, run.clusters.data(),
                                  run.attributes.data(), run.advances.data(), &run.analysis,
                                  &trail);
                }
                plain += widths[static_cast<size_t>(c)];
                const size_t k = run.start + static_cast<size_t>(c) - line.start;
                shaped->left[k] = x + std::min(lead, trail);
                shaped->right[k] = x + std::max(lead, trail);
                line.x[k] = x + lead; // the caret stands at the character's leading edge
            }
            x += run.width;
            shaped->runs.push_back(std::move(run));
        }
    });
    return shaped;
}

void DrawLine(HDC dc, const CRichDocument& doc, const CTXLine& line, int dx, int baseline,
              size_t selLo, size_t selHi, COLORREF selectedColour)
{
    if (!line.script)
        return;
    const std::u16string& text = doc.Text();
    const int top = baseline - line.ascent;
    for (const CTXGlyphRun& run : line.script->runs) {
        CGdiSelection font(dc, run.font->font);
        const int y = baseline - run.font->ascent;
        auto draw = [&] {
            if (run.glyphs.empty())
                ::ExtTextOutW(dc, dx + run.x, y, 0, nullptr, Wide(text, run.start),
                              static_cast<UINT>(run.end - run.start), nullptr);
            else
                fw::DrawShapedGlyphs(dc, run.font->font, CacheOf(*run.font), dx + run.x, y, run);
        };
        ::SetTextColor(dc, doc.FormatAt(run.start).color);
        draw();
        // Its selected characters (one stretch of the run: one direction) again in the
        // selection's colour.
        const size_t lo = std::max(selLo, run.start), hi = std::min(selHi, run.end);
        if (lo >= hi)
            continue;
        int left = INT_MAX, right = INT_MIN;
        for (size_t k = lo; k < hi; ++k) {
            left = std::min(left, line.script->left[k - line.start]);
            right = std::max(right, line.script->right[k - line.start]);
        }
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, dx + left, top, dx + right, top + line.height);
        ::SetTextColor(dc, selectedColour);
        draw();
        ::RestoreDC(dc, saved);
    }
}

} // namespace script
} // namespace richtext
