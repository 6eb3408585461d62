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

// The runs of a segment [from, to) (no tab, cell, image or object inside) of a paragraph of
// the direction given, in logical order: one for each stretch of one script item, one format
// and one font.
std::vector<CTXGlyphRun> Runs(HDC dc, const CRichDocument& doc, CTXFontCache& fonts, size_t from,
                              size_t to, bool rightToLeft)
{
    const std::u16string& text = doc.Text();
    std::vector<fw::ShapedRun> shaped =
        fw::ShapeLine(dc, Wide(text, from), to - from, rightToLeft, [&](size_t a, size_t b) {
            const size_t at = from + a;
            const CRichCharFormat& f = doc.FormatAt(at);
            CTXFontCache::Entry& own = fonts.Get(dc, f);
            CTXFontCache::Entry* shown = &own;
            const size_t end =
                fonts.ShownEnd(dc, f, own, text, at, doc.FormatRunEnd(at, from + b), shown);
            return fw::RunFont {shown->font.Get(), CacheOf(*shown), shown, end - from};
        });
    std::vector<CTXGlyphRun> runs(shaped.size());
    for (size_t i = 0; i < shaped.size(); ++i) {
        static_cast<fw::ShapedRun&>(runs[i]) = std::move(shaped[i]);
        runs[i].start += from;
        runs[i].end += from;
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
    return to > from && fw::NeedsScriptEngine(Wide(text, from), to - from);
}

void ShapedWidths(HDC dc, const CRichDocument& doc, CTXFontCache& fonts, size_t ps, size_t pe,
                  bool rightToLeft, std::vector<int>& advance)
{
    const std::u16string& text = doc.Text();
    ForEachSegment(text, ps, pe, [&](size_t a, size_t b) {
        if (!rightToLeft && !NeedsShaping(text, a, b))
            return;
        for (const CTXGlyphRun& run : Runs(dc, doc, fonts, a, b, rightToLeft)) {
            const std::vector<int> widths = fw::RunWidths(run);
            std::copy(widths.begin(), widths.end(), advance.begin() + (run.start - ps));
        }
    });
}

std::shared_ptr<const CTXScriptLine> ShapeLine(HDC dc, const CRichDocument& doc,
                                               CTXFontCache& fonts, CTXLine& line, int mirror)
{
    const std::u16string& text = doc.Text();
    auto shaped = std::make_shared<CTXScriptLine>();
    const size_t n = line.end - line.start;
    const bool rtl = line.rightToLeft;
    if (rtl) {
        // Back from the mirrored column: what stands from x to x' there stands from
        // mirror - x' to mirror - x, its leading edge (the caret before it) on the right.
        shaped->left.resize(n);
        shaped->right.resize(n);
        for (size_t k = 0; k < n; ++k) {
            shaped->left[k] = mirror - line.x[k + 1];
            shaped->right[k] = mirror - line.x[k];
        }
    } else {
        shaped->left.assign(line.x.begin(), line.x.begin() + n);
        shaped->right.assign(line.x.begin() + 1, line.x.begin() + n + 1);
    }
    // Where each segment starts (a right-to-left one at its right end): the caret positions
    // are overwritten as the segments are placed.
    std::vector<int> starts(line.x.begin(), line.x.end());
    if (rtl)
        for (int& x : line.x)
            x = mirror - x;
    ForEachSegment(text, line.start, line.end, [&](size_t a, size_t b) {
        std::vector<CTXGlyphRun> runs = Runs(dc, doc, fonts, a, b, rtl);
        if (runs.empty())
            return;
        const std::vector<int> order = fw::VisualOrderOf(runs);
        int x = starts[a - line.start];
        if (rtl) {
            int width = 0;
            for (const CTXGlyphRun& run : runs)
                width += run.width;
            x = mirror - x - width;
        }
        for (int index : order) {
            CTXGlyphRun& run = runs[static_cast<size_t>(index)];
            run.x = x;
            const int count = static_cast<int>(run.end - run.start);
            const std::vector<int> widths = fw::RunWidths(run);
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
        const int y = baseline - run.Font().ascent;
        auto draw = [&] { fw::DrawShapedRun(dc, Wide(text, 0), dx + run.x, y, run); };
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
