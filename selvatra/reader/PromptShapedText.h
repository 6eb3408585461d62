// Prompter text that needs the system's script engine (right-to-left letters, joined or
// reordered scripts), laid out by the framework's shaped-line builder (fw/script_shaping.h)
// over the whole line or paragraph, as the editor lays out its lines: the words in the order
// the bidirectional rules give, Arabic letters joined, Devanagari signs in their places, every
// stretch measured and placed by its shaped width. The text stays in logical order; only the
// drawing follows the order shown.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "PromptFontCache.h"
#include "fw/script_shaping.h"

class PromptShapedText
{
public:
    // One piece of the text: the characters it shows, in its font and colour.
    struct Stretch
    {
        std::wstring text;
        PromptFontCache::Font* font = nullptr; // the caller's; it outlives this object
        COLORREF colour = 0;
    };

    // Shapes the stretches as one text in a paragraph of the direction given, on hdc (any DC
    // of the kind drawn on).
    PromptShapedText(HDC hdc, std::vector<Stretch> stretches, bool rightToLeft);
    PromptShapedText(const PromptShapedText&) = delete;
    PromptShapedText& operator=(const PromptShapedText&) = delete;

    // The width of each character of a stretch as shaped (a joined cluster's on its first
    // character).
    std::vector<int> Widths(size_t stretch) const;
    // The width of the whole text.
    int Width() const { return m_width; }
    // Draws the text from x on the left, each stretch in its font and colour with its baseline
    // `baseline` below y (each font's ascent below it when baseline is negative), in the order
    // it shows; returns x plus the width. The DC's text alignment is set.
    int Draw(HDC hdc, int x, int y, int baseline = -1);

private:
    size_t StretchOf(const fw::ShapedRun& run) const
    {
        return size_t(static_cast<const Stretch*>(run.owner) - m_stretches.data());
    }

    std::vector<Stretch> m_stretches;
    std::wstring m_text; // the stretches' characters, one after another
    std::vector<size_t> m_starts; // each stretch's first character in m_text, then the end
    std::vector<fw::ShapedRun> m_runs; // in logical order; each owned by its stretch
    int m_width = 0;
};

class prmptFormatedText;
class tagFormatedLine;
struct PromptLayoutSettings;

// Whether the runs (a paragraph's) hold letters that need the script engine
// (fw::NeedsScriptEngine): every line of such a paragraph is laid out by it, in the
// paragraph's direction; any other paragraph keeps the layout of its runs one by one.
bool NeedsScriptEngine(const std::vector<const prmptFormatedText*>& runs);

// Whether the code page shows c as it is (a nearest-character fallback would show another
// letter): code-page runs are drawn without the characters it cannot show.
bool DrawnInCodePage(wchar_t c);
// The characters of a run's text that drawing shows.
std::wstring ShownText(const prmptFormatedText* run);
// The characters of text, of the string type given, that drawing shows.
std::wstring ShownText(const std::wstring& text, int stringType);

// The baseline of a line, below its top: the prompter font's ascent, or lower where a piece's
// face (one standing in for the prompter's) rises higher, as far as the line's height leaves
// room for the pieces' descents. Every piece of the line stands on it.
int LineBaseline(const PromptLayoutSettings& settings, PromptFontCache& fonts, HDC hdc,
                 tagFormatedLine* line);

// Draws a line of a paragraph that needs the script engine, laid out whole, at height y, its
// stretches on the line's baseline (LineBaseline): from the left (x 3),
// centred, or against the right edge in a right-to-left paragraph (a centred one from the
// right as well). Returns the x after the last glyph.
int DrawShapedLine(const PromptLayoutSettings& settings, PromptFontCache& fonts, HDC hdc,
                   tagFormatedLine* line, int y);
