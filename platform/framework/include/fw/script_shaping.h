// Lines of right-to-left and joined scripts through the system's script engine (Uniscribe):
// a line's text cut into items of one script and one direction by the bidirectional rules,
// each stretch of an item shaped into glyphs in its font and placed, the stretches put in
// the order they show from the left, and drawn. The text editor and the prompter lay out
// and draw such lines with it, so that both show them alike.
#pragma once
#include "fw/winbase.h"

#include <usp10.h>

#include <cstddef>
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

// Draws shaped glyphs in font (its cache as for ShapeGlyphs) with their left edge at x and
// their top at y (the DC's text alignment TA_TOP; TA_BASELINE puts y on the baseline), as
// the engine places them, alike on a screen, a printer and a page device's metafile.
FW_API void DrawShapedGlyphs(HDC dc, HFONT font, SCRIPT_CACHE* cache, int x, int y,
                             const ShapedGlyphs& glyphs);

} // namespace fw
