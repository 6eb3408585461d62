// Lines of scripts that need the system's script engine (Uniscribe): right-to-left letters
// (Hebrew, Arabic) shown in visual order, Arabic letters joined, marks placed on their
// letters; right-to-left paragraphs, whose lines start at the right. The text stays in logical
// order; a line keeps, beside its caret positions, each character's box and the glyph runs to
// draw, left to right. Tabs, cells, images and objects end a segment: each segment is
// ordered on its own, in its place on the line.
#pragma once
#include "richtext/TextLayout.h"

#include "fw/script_shaping.h"

#include <memory>
#include <vector>

// A run of glyphs of one script item, format and font (no glyphs: drawn as plain characters);
// its characters [start, end) count in the document's text, its owner is its font's entry.
struct CTXGlyphRun : fw::ShapedRun
{
    int x = 0; // its left edge on the line (layout pixels)
    const CTXFontCache::Entry& Font() const
    {
        return *static_cast<const CTXFontCache::Entry*>(owner);
    }
};

struct CTXScriptLine
{
    std::vector<CTXGlyphRun> runs; // left to right
    std::vector<int> left, right; // each character's box, from the line's start
};

namespace richtext {
namespace script {

// Whether text[from, to) holds letters that need the script engine (fw::NeedsScriptEngine).
bool NeedsShaping(const std::u16string& text, size_t from, size_t to);
// The width of each character of the paragraph [ps, pe), of the direction given, as the
// script engine shapes it (advance is indexed from ps; tabs, cells, images and objects are
// left as they are): in a left-to-right paragraph only where its letters need the engine.
void ShapedWidths(HDC dc, const CRichDocument& doc, CTXFontCache& fonts, size_t ps, size_t pe,
                  bool rightToLeft, std::vector<int>& advance);
// Orders a laid-out line's segments for showing: its glyph runs and boxes; the line's caret
// positions (x) become the leading edge of each character. A line of a right-to-left
// paragraph (line.rightToLeft) comes laid out from the left of its text column mirrored
// about its middle (x counting from there, the column's left and right adding up to
// mirror): its segments are put back from the right, the first rightmost, each ending where
// the mirrored layout starts it and ordered right to left.
std::shared_ptr<const CTXScriptLine> ShapeLine(HDC dc, const CRichDocument& doc,
                                               CTXFontCache& fonts, CTXLine& line, int mirror = 0);
// Draws a shaped line's glyphs, each run in its format's colour (selected characters in
// selectedColour), moved right by dx, standing on baseline.
void DrawLine(HDC dc, const CRichDocument& doc, const CTXLine& line, int dx, int baseline,
              size_t selLo, size_t selHi, COLORREF selectedColour);

} // namespace script
} // namespace richtext
