// Lines of right-to-left, joined and reordered scripts through the system's script engine
// (Uniscribe): which text needs it, a line's text cut into items of one script and one
// direction by the bidirectional rules, each stretch of an item shaped into glyphs in its font
// and placed, the stretches put in the order they show from the left, and drawn. The text
// editor and the prompter decide, lay out and draw such lines with it, so that both show them
// alike.
#pragma once
#include "fw/winbase.h"

#include <usp10.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace fw {

// The glyphs of a stretch of text of one script item, shaped and placed in one font.
struct ShapedGlyphs
{
    SCRIPT_ANALYSIS analysis = {}; // the item's, as the stretch was shaped
    std::vector<WORD> glyphs; // left to right
    std::vector<int> advances;
    std::vector<GOFFSET> offsets;
    std::vector<WORD> clusters; // the first glyph of each character's cluster
    std::vector<SCRIPT_VISATTR> attributes;
    int width = 0; // the sum of the advances
};

// Whether text holds letters written from right to left (Hebrew, Arabic, Syriac, Thaana,
// N'Ko ...) or a mark or embedding that turns text right to left.
FW_API bool HasRightToLeft(const wchar_t* text, size_t length);

// Whether text needs the script engine's layout: right-to-left letters (or a mark or
// embedding that turns text right to left), or letters the engine shapes, joins, reorders or
// stacks (Arabic, Thai, Devanagari ...), as the engine itself tells.
FW_API bool NeedsScriptEngine(const wchar_t* text, size_t length);

// The items of a text of length characters in a paragraph of the direction given, in
// logical order: item i runs from items[i].iCharPos to items[i + 1].iCharPos (the last entry
// ends the text). Empty when there is no text or the engine cannot.
FW_API std::vector<SCRIPT_ITEM> ItemizeText(const wchar_t* text, int length, bool rightToLeft);

// Shapes and places length characters of one item (out.analysis, set by the caller) in font,
// whose script cache *cache keeps what the engine learnt of it (freed with ScriptFreeCache
// when the font goes). Letters the font lacks are shown with its own glyphs for them. False
// when the engine cannot (out then holds no glyphs).
FW_API bool ShapeGlyphs(HDC dc, HFONT font, SCRIPT_CACHE* cache, const wchar_t* text, int length,
                        ShapedGlyphs& out);

// The width of each of the length characters shaped in glyphs (a cluster's on its first
// character, its others 0).
FW_API std::vector<int> ShapedWidths(const ShapedGlyphs& glyphs, int length);

// The order in which stretches of the embedding levels given (their analyses' uBidiLevel),
// in logical order, stand from the left: the index of the leftmost first.
FW_API std::vector<int> VisualOrder(const std::vector<BYTE>& levels);

// A stretch of a line's text in one script item and one font, shaped and placed; where the
// engine cannot shape it, measured as plain characters (no glyphs, plainWidths).
struct ShapedRun : ShapedGlyphs
{
    size_t start = 0, end = 0; // its characters [start, end) in the line's text
    HFONT font = nullptr;
    SCRIPT_CACHE* cache = nullptr; // the font's, as for ShapeGlyphs
    const void* owner = nullptr; // the caller's, as its RunFont gave it
    std::vector<int> plainWidths; // each character's width, when it has no glyphs
};

// The font that shows the characters from a position: its handle and script cache, the
// caller's own tag for it, and where the stretch it shows ends.
struct RunFont
{
    HFONT font = nullptr;
    SCRIPT_CACHE* cache = nullptr;
    const void* owner = nullptr;
    size_t end = 0; // after the position asked for, at most the end asked for
};

// Lays out a line's text of length characters in a paragraph of the direction given, in
// logical order: its items, each cut where fontAt(from, to) says a font's stretch ends,
// shaped and placed, or measured as plain characters where the engine cannot shape them.
// The editor and the prompter build their lines with it.
FW_API std::vector<ShapedRun>
ShapeLine(HDC dc, const wchar_t* text, size_t length, bool rightToLeft,
          const std::function<RunFont(size_t from, size_t to)>& fontAt);

// The width of each of a run's characters (a cluster's on its first character, its others 0).
FW_API std::vector<int> RunWidths(const ShapedRun& run);

// The order in which runs (ShapedRun or a type derived from it) in logical order stand from
// the left: the index of the leftmost first.
template<class Run>
std::vector<int> VisualOrderOf(const std::vector<Run>& runs)
{
    std::vector<BYTE> levels;
    levels.reserve(runs.size());
    for (const ShapedRun& run : runs)
        levels.push_back(static_cast<BYTE>(run.analysis.s.uBidiLevel));
    return VisualOrder(levels);
}

// Draws a run of text (the line's text ShapeLine was given) with its left edge at x and its
// top at y (as DrawShapedGlyphs): its glyphs, or its characters at their plain widths.
FW_API void DrawShapedRun(HDC dc, const wchar_t* text, int x, int y, const ShapedRun& run);

// Draws shaped glyphs in font (its cache as for ShapeGlyphs) with their left edge at x and
// their top at y (the DC's text alignment TA_TOP; TA_BASELINE puts y on the baseline), as
// the engine places them, alike on a screen, a printer and a page device's metafile.
FW_API void DrawShapedGlyphs(HDC dc, HFONT font, SCRIPT_CACHE* cache, int x, int y,
                             const ShapedGlyphs& glyphs);

} // namespace fw
