// Lines of right-to-left and joined scripts through the system's script engine (Uniscribe).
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
