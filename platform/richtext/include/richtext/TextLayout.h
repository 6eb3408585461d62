// Lays the document out into display lines for the edit window: paragraphs wrapped at
// word boundaries between their indents, aligned, spaced and with their line spacing, each
// character's x position, each line's height and baseline, measured in the fonts of the
// characters' formats at the zoom in force. A right-to-left paragraph is wrapped from the
// right: its lines start at the right and are put in order by the script engine, as the
// prompter puts them. In the normal view the text runs the window's
// width and a page break shows as a dotted line; in page layout it runs a letter page's
// width within its margins, on pages one below the other (at the left, or centred). After an
// edit only the paragraphs the edit touched are laid out again and the lines after them
// move (in page layout everything is laid out again: the pages may fall otherwise).
#pragma once
#include "richtext/RichDocument.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

struct CTXLine;
struct CTXScriptLine;

// One GDI font per character format, with its metrics, and the fonts that show the letters
// a format's own font lacks.
class CTXFontCache
{
public:
    struct Entry
    {
        Entry() = default;
        ~Entry(); // frees the script engine's cache; the font goes with its guard
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        CGdiHandle<HFONT> font;
        int ascent = 0, descent = 0;
        void* scriptCache = nullptr; // the script engine's (Uniscribe's) cache of the font
        // The advance of a UTF-16 unit, measured on first use, 256 units at a time.
        int Width(HDC dc, char16_t c);
        // Whether the font holds the unit, by the rule the prompter and the stand-in faces
        // share (its letters read on first use).
        bool Has(HDC dc, char16_t c);

    private:
        friend class CTXFontCache;
        std::unique_ptr<int[]> m_pages[256];
        std::unique_ptr<CFontLetters> m_letters;
    };
    CTXFontCache();
    ~CTXFontCache();
    CTXFontCache(const CTXFontCache&) = delete;
    CTXFontCache& operator=(const CTXFontCache&) = delete;
    Entry& Get(HDC dc, const CRichCharFormat& f);
    // The font that shows c in format f, whose own font is `own`: that font where it has a
    // glyph for c, else the font of f in the face that stands in for it (fw/script_fonts.h),
    // as the prompter takes it too (Hebrew, Arabic, Devanagari or Thai text in a Latin face).
    Entry& Shown(HDC dc, const CRichCharFormat& f, Entry& own, char16_t c);
    // The end of the stretch of text from `from` (up to `to`) that one font shows, and it.
    size_t ShownEnd(HDC dc, const CRichCharFormat& f, Entry& own, const std::u16string& text,
                    size_t from, size_t to, Entry*& font);
    // Draws text[from, to) of a laid-out line (tabs, images and objects left out), each
    // stretch in the font that shows it, at the line's x positions moved by left, the
    // glyphs standing on baseline. The font selected in dc is put back.
    void DrawLineText(HDC dc, const CRichCharFormat& f, Entry& own, const std::u16string& text,
                      size_t from, size_t to, const CTXLine& line, int left, int baseline);
    void Clear();
    // Fonts are made at this percentage of their size (a change empties the cache).
    void SetZoom(int percent);
    int Zoom() const { return m_zoom; }

private:
    // The font of f at the cache's zoom on dc.
    LOGFONTA LogFontOf(HDC dc, const CRichCharFormat& f) const;

    std::map<std::string, std::unique_ptr<Entry>> m_fonts;
    int m_zoom = 100;
};

struct CTXLine
{
    size_t start = 0, end = 0; // characters [start, end); a line's '\n' is not in it
    bool endsParagraph = false; // the character at end is the paragraph's '\n'
    int y = 0, height = 0, ascent = 0;
    // Room above the first line of a paragraph (its space before) and below its last (its
    // space after): part of the paragraph, not of a line.
    int spaceAbove = 0, spaceBelow = 0;
    bool pageBreak = false; // a page break stands above the line (the normal view)
    int page = 0; // the page that holds the line (page layout)
    // What the pages are found from: the first line of its paragraph, its paragraph's space
    // before, and whether a page break stands before it.
    bool firstLine = false;
    int spaceBefore = 0;
    bool breakBefore = false;
    std::vector<int> x; // x of each character boundary, end - start + 1 of them
    // A table row's line: the x of its left edge and of each cell's right edge; empty for
    // other lines. A row is one line: its cells do not wrap.
    std::vector<int> cellEdges;
    bool borders = false;
    // A line with letters of right-to-left or joined scripts, or of a right-to-left
    // paragraph: its glyph runs in visual order and each character's box (null: every
    // character's box is [x[k], x[k + 1])). Its x then holds each character's leading edge,
    // where the caret stands before it, and the line's end where the caret stands after its
    // last character (in a right-to-left paragraph at the left of the text).
    std::shared_ptr<const CTXScriptLine> script;
    bool rightToLeft = false; // of a right-to-left paragraph: it starts at the right
    // The left and right of character k of the line (counted from start) as shown.
    int BoxLeft(size_t k) const;
    int BoxRight(size_t k) const;
};

enum TXViewMode { TXVIEW_NORMAL = 0, TXVIEW_PAGELAYOUT = 1, TXVIEW_CENTEREDLAYOUT = 2 };

class CTXLayout
{
public:
    static constexpr int kMargin = 4;
    static constexpr int kPageGap = 12; // grey between and around pages, in pixels
    // A letter page and its margins, in twips.
    static constexpr int kPageWidth = 12240, kPageHeight = 15840;
    static constexpr int kMarginLeft = 1800, kMarginRight = 1800;
    static constexpr int kMarginTop = 1440, kMarginBottom = 1440;

    // The view and the zoom (the font cache's, which the layout shares with the painter).
    void SetViewMode(int mode) { m_mode = mode; }
    int ViewMode() const { return m_mode; }
    bool PageLayout() const { return m_mode != TXVIEW_NORMAL; }
    // Pixels of a length in twips at the zoom, horizontally and vertically.
    int PixelsX(int twips) const;
    int PixelsY(int twips) const;
    // Page layout: the pages laid out and where the i-th lies, in document pixels.
    int PageCount() const { return m_pages; }
    RECT PageRect(int page) const;
    // The page a position is on (the first is 1): in page layout the page that holds its line;
    // in the normal view the forced page breaks above it and nine inches of text a page.
    unsigned PageOf(size_t pos) const;

    void Build(HDC dc, const CRichDocument& doc, int width, CTXFontCache& fonts);
    // Lays out only what a page from position start needs: the paragraphs from the one that
    // holds start until the lines from start are height high (or the text ends).
    void BuildFrom(HDC dc, const CRichDocument& doc, int width, CTXFontCache& fonts, size_t start,
                   int height);
    // The lines whose content an edit changed, in the new layout: [first, end); moved says
    // that the lines after them moved up or down.
    struct Update
    {
        size_t first = 0, end = 0;
        bool moved = false;
    };
    // Lays out again the paragraphs the change touched (the document as it is now).
    Update Apply(HDC dc, const CRichDocument& doc, const CRichDocument::Change& change,
                 CTXFontCache& fonts);
    const std::vector<CTXLine>& Lines() const { return m_lines; }
    int Height() const { return m_height; }
    int Width() const { return m_width; }
    // How far right the view reaches, in document pixels: in page layout the pages and the
    // grey beside them, in the normal view the text (its lines' blanks at their ends left
    // out), table rows and pictures, however narrow the window they were laid out for.
    int ContentWidth() const;
    // The line that shows a position (a position at a wrap goes to the following line).
    size_t LineOf(size_t pos) const;
    POINT PointOf(size_t pos) const; // top of the caret there, in document pixels
    size_t PositionAt(int x, int y) const;
    // The character shown at (x, y): on the line at y, the one whose box holds x, else the
    // line's first or its end (past its last character).
    size_t CharAt(int x, int y) const;
    // The last line that starts at or above y (the first line for a y above it).
    size_t LineAt(int y) const;
    // The position nearest x on the line li.
    size_t PositionInLine(size_t li, int x) const;
    // Where an image or object (an embedded field) shows, in document pixels: a character
    // one on its line's baseline, a fixed one at its offset from its paragraph's first line
    // at the text column's left.
    RECT ObjectRect(const CRichDocument& doc, const CRichField& f) const;
    // Where a fixed picture stands, from the first line of its paragraph: at its offset, but
    // below that line when it would cover the line's text.
    RECT FixedRect(const CRichObject& o, const std::u16string& text, const CTXLine& first) const;
    static bool HasFixedObjects(const CRichDocument& doc);
    // The first object character in [from, to), or to: a search that stops at the end of a
    // line or paragraph (a search to the text's end would make a layout quadratic).
    static size_t FindObjectChar(const std::u16string& text, size_t from, size_t to)
    {
        return static_cast<size_t>(std::find(text.begin() + static_cast<long>(std::min(from, to)),
                                             text.begin() + static_cast<long>(to), kObjectChar) -
                                   text.begin());
    }
    // The embedded field on the object character at pos, or null.
    static const CRichField* EmbeddedAt(const CRichDocument& doc, size_t pos);

private:
    // Lays out the paragraphs from the one starting at ps to the one that holds stop,
    // from height y; appends the lines to out and returns the height they take.
    int LayOut(HDC dc, const CRichDocument& doc, size_t ps, size_t stop, int y, CTXFontCache& fonts,
               std::vector<CTXLine>& out);

    int PageLeft() const;
    int TextLeft() const;
    // A paragraph's alignment in the column it is laid out in: in the mirrored column of a
    // right-to-left paragraph its left is the right and its right the left.
    static BYTE AlignInColumn(BYTE align, bool mirrored);
    // Where the caret stands in an empty line of a paragraph of format pf whose text runs
    // from textLeft to textRight: at its start, or as its alignment puts it.
    int EmptyLineX(const CRichParaFormat& pf, int textLeft, int textRight) const;
    // Page layout: places the lines from the one given on, on pages, from their heights
    // (what an edit needs after laying out only the paragraphs it touched); says whether
    // any line moved.
    bool Paginate(size_t from);
    int PageTextTop(int page) const;
    int PageTextBottom(int page) const;

    std::vector<CTXLine> m_lines;
    int m_height = 0;
    int m_width = 0;
    // The rightmost the lines laid out reach (the normal view's content width); an edit's lines
    // only widen it until the next full layout.
    int m_right = 0;
    int m_mode = TXVIEW_NORMAL;
    int m_pages = 0;
    bool m_fixedObjects = false; // the last full layout placed fixed pictures
    int m_dpiX = 96, m_dpiY = 96, m_zoom = 100; // of the last layout
};
