// Lines of right-to-left, joined and reordered scripts through the system's script engine
// (Uniscribe).
#include "fw/script_shaping.h"

#include "fw/gdi_guard.h"

#include <algorithm>

namespace fw {

bool HasRightToLeft(const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (c < 0x0590)
            continue;
        if ((c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE) ||
            c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067)
            return true;
        // Planes past the first: U+10800 to U+10FFF and U+1E800 to U+1EFFF.
        if (c == 0xD802 || c == 0xD803 || c == 0xD83A || c == 0xD83B)
            return true;
    }
    return false;
}

bool NeedsScriptEngine(const wchar_t* text, size_t length)
{
    if (!text)
        return false;
    // Latin letters, digits and signs never do: most text is decided without asking.
    size_t first = 0;
    while (first < length && text[first] < 0x0300)
        ++first;
    if (first == length)
        return false;
    // The marks and embeddings that turn text right to left are no letters the engine
    // shapes, yet they change the order a line shows in.
    if (HasRightToLeft(text + first, length - first))
        return true;
    return ::ScriptIsComplex(text + first, static_cast<int>(length - first), SIC_COMPLEX) == S_OK;
}

std::vector<SCRIPT_ITEM> ItemizeText(const wchar_t* text, int length, bool rightToLeft)
{
    std::vector<SCRIPT_ITEM> items;
    if (!text || length <= 0)
        return items;
    items.resize(static_cast<size_t>(length) + 2);
    SCRIPT_CONTROL control = {};
    SCRIPT_STATE state = {};
    state.uBidiLevel = rightToLeft ? 1 : 0;
    int count = 0;
    if (FAILED(::ScriptItemize(text, length, length + 1, &control, &state, items.data(), &count))) {
        items.clear();
        return items;
    }
    items.resize(static_cast<size_t>(count) + 1); // the entry after the last ends the text
    return items;
}

bool ShapeGlyphs(HDC dc, HFONT font, SCRIPT_CACHE* cache, const wchar_t* text, int length,
                 ShapedGlyphs& out)
{
    out.glyphs.clear();
    out.width = 0;
    if (length <= 0)
        return false;
    CGdiSelection selected(dc, font);
    out.clusters.resize(static_cast<size_t>(length));
    int count = 0;
    auto shape = [&](int room) {
        out.glyphs.resize(static_cast<size_t>(room));
        out.attributes.resize(static_cast<size_t>(room));
        return ::ScriptShape(dc, cache, text, length, room, &out.analysis, out.glyphs.data(),
                             out.clusters.data(), out.attributes.data(), &count);
    };
    int room = length * 3 / 2 + 16;
    HRESULT hr = shape(room);
    if (hr == USP_E_SCRIPT_NOT_IN_FONT) {
        // Shown with the font's own glyphs for letters it lacks rather than not at all.
        out.analysis.eScript = SCRIPT_UNDEFINED;
        hr = shape(room);
    }
    while (hr == E_OUTOFMEMORY && room < length * 8 + 64) {
        room *= 2;
        hr = shape(room);
    }
    if (SUCCEEDED(hr)) {
        out.glyphs.resize(static_cast<size_t>(count));
        out.attributes.resize(static_cast<size_t>(count));
        out.advances.resize(static_cast<size_t>(count));
        out.offsets.resize(static_cast<size_t>(count));
        ABC abc = {};
        hr = ::ScriptPlace(dc, cache, out.glyphs.data(), count, out.attributes.data(),
                           &out.analysis, out.advances.data(), out.offsets.data(), &abc);
    }
    if (FAILED(hr)) {
        out.glyphs.clear();
        return false;
    }
    for (int a : out.advances)
        out.width += a;
    return true;
}

std::vector<int> ShapedWidths(const ShapedGlyphs& glyphs, int length)
{
    std::vector<int> widths(static_cast<size_t>(length > 0 ? length : 0), 0);
    if (length <= 0 || glyphs.glyphs.empty())
        return widths;
    ::ScriptGetLogicalWidths(&glyphs.analysis, length, static_cast<int>(glyphs.glyphs.size()),
                             glyphs.advances.data(), glyphs.clusters.data(),
                             glyphs.attributes.data(), widths.data());
    return widths;
}

std::vector<ShapedRun> ShapeLine(HDC dc, const wchar_t* text, size_t length, bool rightToLeft,
                                 const std::function<RunFont(size_t from, size_t to)>& fontAt)
{
    std::vector<ShapedRun> runs;
    if (!text || length == 0)
        return runs;
    std::vector<SCRIPT_ITEM> items = ItemizeText(text, static_cast<int>(length), rightToLeft);
    if (items.empty()) { // the engine cannot cut it: one left-to-right item
        items.resize(2);
        items[0] = {};
        items[1].iCharPos = static_cast<int>(length);
    }
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        size_t a = static_cast<size_t>(items[i].iCharPos);
        const size_t b = static_cast<size_t>(items[i + 1].iCharPos);
        while (a < b) {
            const RunFont font = fontAt(a, b);
            ShapedRun run;
            run.analysis = items[i].a;
            run.start = a;
            run.end = std::min(std::max(font.end, a + 1), b);
            run.font =
                font.font ? font.font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
            run.cache = font.cache;
            run.owner = font.owner;
            const int n = static_cast<int>(run.end - run.start);
            SCRIPT_CACHE own = nullptr; // for a font that comes without a cache
            if (!ShapeGlyphs(dc, run.font, run.cache ? run.cache : &own, text + a, n, run)) {
                // Measured and drawn as plain characters, in logical order.
                CGdiSelection selected(dc, run.font);
                std::vector<int> ends(static_cast<size_t>(n), 0);
                SIZE size = {0, 0};
                ::GetTextExtentExPointW(dc, text + a, n, 0, nullptr, ends.data(), &size);
                run.plainWidths.resize(static_cast<size_t>(n));
                for (size_t k = 0; k < run.plainWidths.size(); ++k)
                    run.plainWidths[k] = ends[k] - (k ? ends[k - 1] : 0);
                run.width = size.cx;
            }
            if (own)
                ::ScriptFreeCache(&own);
            a = run.end;
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

std::vector<int> RunWidths(const ShapedRun& run)
{
    if (run.glyphs.empty())
        return run.plainWidths;
    return ShapedWidths(run, static_cast<int>(run.end - run.start));
}

void DrawShapedRun(HDC dc, const wchar_t* text, int x, int y, const ShapedRun& run)
{
    if (!run.glyphs.empty()) {
        DrawShapedGlyphs(dc, run.font, run.cache, x, y, run);
        return;
    }
    if (run.plainWidths.empty())
        return;
    CGdiSelection selected(dc, run.font);
    ::ExtTextOutW(dc, x, y, ETO_IGNORELANGUAGE, nullptr, text + run.start,
                  static_cast<UINT>(run.end - run.start), run.plainWidths.data());
}

std::vector<int> VisualOrder(const std::vector<BYTE>& levels)
{
    std::vector<int> order(levels.size());
    if (levels.empty() ||
        FAILED(
            ::ScriptLayout(static_cast<int>(levels.size()), levels.data(), order.data(), nullptr)))
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
    return order;
}

void DrawShapedGlyphs(HDC dc, HFONT font, SCRIPT_CACHE*, int x, int y, const ShapedGlyphs& glyphs)
{
    // Where the engine's ScriptTextOut puts the glyphs, but without its lists of horizontal
    // and vertical advance pairs (ETO_PDY): a page device's metafile keeps only the first half
    // of such a list, so on the page the later glyphs of every run went up, down and
    // sideways. A run whose glyphs all stand at their advances is one call; in a run with
    // glyphs moved off their places (marks on their letters) each is drawn alone, moved as
    // the engine says (up is positive).
    const size_t n = glyphs.glyphs.size();
    if (n == 0)
        return;
    CGdiSelection selected(dc, font);
    const UINT options = ETO_GLYPH_INDEX | ETO_IGNORELANGUAGE;
    const bool moved = std::any_of(glyphs.offsets.begin(), glyphs.offsets.end(),
                                   [](const GOFFSET& o) { return o.du != 0 || o.dv != 0; });
    if (!moved) {
        std::vector<INT> advances(glyphs.advances.begin(), glyphs.advances.end());
        ::ExtTextOutW(dc, x, y, options, nullptr, reinterpret_cast<LPCWSTR>(glyphs.glyphs.data()),
                      static_cast<UINT>(n), advances.data());
        return;
    }
    for (size_t g = 0; g < n; x += glyphs.advances[g], ++g)
        ::ExtTextOutW(dc, x + glyphs.offsets[g].du, y - glyphs.offsets[g].dv, options, nullptr,
                      reinterpret_cast<LPCWSTR>(&glyphs.glyphs[g]), 1, nullptr);
}

} // namespace fw
