// The edit window's fonts: made once per format and zoom, with the faces that stand in for
// letters a font does not have.
#include "framework.h"
#include "richtext/TextLayout.h"
#include "TextLayoutChars.h"

#include "fw/codepage.h"
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

#include <usp10.h>

#include <algorithm>

using richtext::layout::IsHighSurrogate;
using richtext::layout::IsLowSurrogate;
using richtext::layout::IsStretchStop;

namespace {

// Builds the key for m_fonts from the face, size, charset and style letters. Zoom is not part of
// the key because SetZoom empties the cache. For example, Arial at 24 half points, charset 0, bold
// and italic gives "Arial|24|0|bi".
std::string FontKey(const CRichCharFormat& f)
{
    return f.face + "|" + std::to_string(f.halfPoints) + "|" + std::to_string(f.charset) + "|" +
        (f.bold ? "b" : "") + (f.italic ? "i" : "") + (f.underline ? "u" : "") +
        (f.strike ? "s" : "");
}

} // namespace

// Returns c's advance in pixels. Widths are read 256 characters at a time into a page chosen by
// the high byte, and each page is filled on first use.
int CTXFontCache::Entry::Width(HDC dc, char16_t c)
{
    std::unique_ptr<int[]>& page = m_pages[c >> 8];
    if (!page) {
        page.reset(new int[256]);
        CGdiSelection selected(dc, font.Get());
        // For example, c = 0x05D0 uses page 5: its widths are read from 0x0500 to 0x05FF and
        // page[0xD0] is returned.
        const UINT first = c & 0xFF00;
        // Characters are measured one by one, as they are drawn (no kerning).
        if (!::GetCharWidth32W(dc, first, first + 255, page.get())) {
            // If the range call fails, each character of the page is measured on its own by its
            // extent.
            for (UINT i = 0; i < 256; ++i) {
                wchar_t ch = static_cast<wchar_t>(first + i);
                SIZE size = {0, 0};
                ::GetTextExtentPoint32W(dc, &ch, 1, &size);
                page[i] = size.cx;
            }
        }
    }
    return page[c & 0xFF];
}

// Tells whether the font has a glyph for c. The font's letter set is read once, the first time it
// is asked for, with the entry's font selected.
bool CTXFontCache::Entry::Has(HDC dc, char16_t c)
{
    if (!m_letters) {
        m_letters = std::make_unique<CFontLetters>();
        CGdiSelection selected(dc, font.Get());
        m_letters->Read(dc);
    }
    return m_letters->Has(static_cast<wchar_t>(c));
}

// Frees the Uniscribe cache built up for this font. scriptCache is handed to Uniscribe as its
// SCRIPT_CACHE.
CTXFontCache::Entry::~Entry() { ::ScriptFreeCache(reinterpret_cast<SCRIPT_CACHE*>(&scriptCache)); }

CTXFontCache::CTXFontCache() = default;
CTXFontCache::~CTXFontCache() = default;

// Returns the entry that shows the single character c: its own font when that has the letter,
// otherwise whatever ShownEnd picks.
CTXFontCache::Entry& CTXFontCache::Shown(HDC dc, const CRichCharFormat& f, Entry& own, char16_t c)
{
    Entry* font = &own;
    ShownEnd(dc, f, own, std::u16string(1, c), 0, 1, font);
    return *font;
}

// Finds how far from `from` one font can show the text and sets font to that font. A stretch the
// own font has is ended at its first missing letter, and callers start again from there. Otherwise
// AfxLetterFaceStretch names a face and its stretch end; with no face, own stays the font.
size_t CTXFontCache::ShownEnd(HDC dc, const CRichCharFormat& f, Entry& own,
                              const std::u16string& text, size_t from, size_t to, Entry*& font)
{
    font = &own;
    // The letters the run's own font has (most text) are told by its glyphs alone.
    size_t end = from;
    while (end < to && own.Has(dc, text[end]))
        ++end;
    if (end > from)
        return end;
    std::string face;
    end = AfxLetterFaceStretch(LogFontOf(dc, f), reinterpret_cast<const wchar_t*>(text.data()),
                               from, to, face);
    if (!face.empty()) {
        // The copy keeps size and style but takes the found face with DEFAULT_CHARSET, so the
        // run's charset does not override the face. Get caches the result under its own key.
        CRichCharFormat g = f;
        g.face = face;
        g.charset = DEFAULT_CHARSET;
        font = &Get(dc, g);
    }
    return end;
}

// Draws text[from, to) of one line. Tabs, cells, images and objects (stretch stops) are skipped.
// Each stretch between them is drawn in pieces, each in the font ShownEnd chooses.
void CTXFontCache::DrawLineText(HDC dc, const CRichCharFormat& f, Entry& own,
                                const std::u16string& text, size_t from, size_t to,
                                const CTXLine& line, int left, int baseline)
{
    for (size_t k = from; k < to;) {
        if (IsStretchStop(text[k])) {
            ++k;
            continue;
        }
        size_t stop = k;
        while (stop < to && !IsStretchStop(text[stop]))
            ++stop;
        Entry* font = &own;
        const size_t end = ShownEnd(dc, f, own, text, k, stop, font);
        // Each glyph at the place the layout gave its character (where the caret stands), not
        // where the system's own advances would put it: those add up differently over a run,
        // which showed as a wider gap before the next change of style.
        std::vector<INT> dx(end - k);
        // The advances come from the line's caret positions, indexed from line.start. For example,
        // start 100 and x = {0, 7, 15} give character 100 a width of 7 and 101 a width of 8.
        for (size_t i = k; i < end; ++i)
            dx[i - k] = line.x[i + 1 - line.start] - line.x[i - line.start];
        CGdiSelection selected(dc, font->font.Get());
        ::ExtTextOutW(dc, left + line.x[k - line.start], baseline - font->ascent, 0, nullptr,
                      reinterpret_cast<const wchar_t*>(text.data() + k), static_cast<UINT>(end - k),
                      dx.data());
        // The next pass carries on where this font's stretch ended.
        k = end;
    }
}

void CTXFontCache::SetZoom(int percent)
{
    // Zoom is held to the range 10–500 percent. A new value clears the cache because the size in
    // pixels depends on zoom but the key does not.
    percent = std::max(10, std::min(percent, 500));
    if (percent == m_zoom)
        return;
    Clear();
    m_zoom = percent;
}

// Clearing destroys every entry, so references that Get returned earlier no longer refer to live
// entries.
void CTXFontCache::Clear() { m_fonts.clear(); }

LOGFONTA CTXFontCache::LogFontOf(HDC dc, const CRichCharFormat& f) const
{
    LOGFONTA lf = {};
    // A negative height asks for the character height in pixels: halfPoints × zoom × dpi / (144 ×
    // 100), since an inch is 144 half points. For example, 24 half points at 100% and 96 dpi gives
    // −16.
    lf.lfHeight =
        -::MulDiv(f.halfPoints * m_zoom, CPageDevice::GetCapsOf(dc, LOGPIXELSY), 144 * 100);
    // Sizes that round to 0 would ask for the font's default height, so −1 is used instead.
    if (lf.lfHeight == 0)
        lf.lfHeight = -1;
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strike;
    lf.lfCharSet = f.charset;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(lf.lfFaceName, f.face.c_str(), LF_FACESIZE);
    return lf;
}

// Returns the cached entry for f. On the first request it creates the font and reads its ascent
// and descent from the metrics in dc.
CTXFontCache::Entry& CTXFontCache::Get(HDC dc, const CRichCharFormat& f)
{
    std::string key = FontKey(f);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return *it->second;
    const LOGFONTA lf = LogFontOf(dc, f);
    auto e = std::make_unique<Entry>();
    e->font.Reset(::CreateFontIndirectA(&lf));
    TEXTMETRICA tm = {};
    {
        CGdiSelection selected(dc, e->font.Get());
        ::GetTextMetricsA(dc, &tm);
    }
    e->ascent = tm.tmAscent;
    e->descent = tm.tmDescent;
    // Each entry is held by a unique_ptr, so the returned reference stays valid as more fonts are
    // added.
    return *m_fonts.emplace(key, std::move(e)).first->second;
}
