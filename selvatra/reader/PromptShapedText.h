// Prompter text that holds right-to-left letters, laid out by the system's script engine
// (fw/script_shaping.h) over the whole line or paragraph, as the editor lays out its lines:
// the words in the order the bidirectional rules give, Arabic letters joined, every stretch
// measured and placed by its shaped width. The text stays in logical order; only the
// drawing follows the order shown.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "fw/script_shaping.h"

class PromptShapedText
{
public:
    // One piece of the text: the characters it shows, in its font and colour.
    struct Stretch
    {
        std::wstring text;
        HFONT font = nullptr; // the caller's; it outlives this object
        COLORREF colour = 0;
    };

    // Shapes the stretches as one text in a paragraph of the direction given, on hdc (any DC
    // of the kind drawn on).
    PromptShapedText(HDC hdc, std::vector<Stretch> stretches, bool rightToLeft);
    ~PromptShapedText();
    PromptShapedText(const PromptShapedText&) = delete;
    PromptShapedText& operator=(const PromptShapedText&) = delete;

    // The width of each character of a stretch as shaped (a joined cluster's on its first
    // character).
    std::vector<int> Widths(size_t stretch) const;
    // The width of the whole text.
    int Width() const { return m_width; }
    // Draws the text from x on the left, each stretch in its font and colour with its top at
    // y, in the order it shows; returns x plus the width. The DC's text alignment is set.
    int Draw(HDC hdc, int x, int y);

private:
    // The part of one script item in one stretch: its glyphs, or none where the engine could
    // not shape it (then drawn and measured as plain characters).
    struct Run : fw::ShapedGlyphs
    {
        size_t stretch = 0;
        size_t from = 0, to = 0; // its characters in the stretch
        std::vector<int> plainWidths; // each character's, when it has no glyphs
    };

    SCRIPT_CACHE* CacheOf(HFONT font) { return &m_caches[font]; }

    std::vector<Stretch> m_stretches;
    std::vector<Run> m_runs; // in logical order
    std::map<HFONT, SCRIPT_CACHE> m_caches; // the engine's, per font; freed with this object
    int m_width = 0;
};

class prmptFormatedText;
class tagFormatedLine;
struct PromptLayoutSettings;

// Whether the runs (a line's or a paragraph's) hold right-to-left letters: only such text
// takes the script engine's layout; any other keeps the layout of its runs one by one.
bool HoldsRightToLeft(const std::vector<const prmptFormatedText*>& runs);

// Whether the code page shows c as it is (a nearest-character fallback would show another
// letter): code-page runs are drawn without the characters it cannot show.
bool DrawnInCodePage(wchar_t c);
// The characters of a run's text that drawing shows.
std::wstring ShownText(const prmptFormatedText* run);

// Draws a line that holds right-to-left letters, laid out whole, at height y: from the left
// (x 3), centred, or against the right edge in a right-to-left paragraph. False, drawing
// nothing, for any other line. end: the x after the last glyph.
bool DrawShapedLine(const PromptLayoutSettings& settings, HDC hdc, tagFormatedLine* line, int y,
                    int& end);
