// Faces for letters a chosen font lacks, and whether a font has letters.
#include "fw/script_fonts.h"

#include "letter_faces.h"

#include "fw/codepage.h"
#include "fw/win.h"

#include <vector>

// Default construction; the letter pages start empty and are allocated only as letters are added.
CFontLetters::CFontLetters() = default;
CFontLetters::~CFontLetters() = default;

// Stores letters in pages of 256 bits, one per high byte, allocated on first use: 0x05D0 sets bit
// 0xD0 of page 0x05.
void CFontLetters::Add(wchar_t c)
{
    std::unique_ptr<std::bitset<256>>& page = m_pages[c >> 8];
    if (!page)
        page = std::make_unique<std::bitset<256>>();
    page->set(c & 0xFF);
}

void CFontLetters::Read(HDC dc)
{
    // Letters from an earlier Read are dropped, so one object can be reused for another font.
    for (auto& page : m_pages)
        page.reset();
    m_bAll = false;
    // Called with no buffer, it returns only the byte size of the font's GLYPHSET. A size too
    // small for the header falls through to asking letter by letter.
    const DWORD size = ::GetFontUnicodeRanges(dc, nullptr);
    if (size >= sizeof(GLYPHSET)) {
        std::vector<BYTE> bytes(size);
        auto* set = reinterpret_cast<GLYPHSET*>(bytes.data());
        // The second call must fill exactly the size the first reported. A range from 0x41 with 26
        // glyphs adds 0x41 to 0x5A; counting stops at 0xFFFF.
        if (::GetFontUnicodeRanges(dc, set) == size && set->cRanges > 0) {
            for (DWORD r = 0; r < set->cRanges; ++r)
                for (unsigned c = set->ranges[r].wcLow;
                     c < unsigned(set->ranges[r].wcLow) + set->ranges[r].cGlyphs && c <= 0xFFFF;
                     ++c)
                    Add(static_cast<wchar_t>(c));
            return;
        }
    }
    // A font that does not list its ranges (a raster one): asked letter by letter.
    std::vector<wchar_t> units(0x10000);
    std::vector<WORD> glyphs(units.size());
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<wchar_t>(i);
    // With this flag, a letter the font lacks gets glyph 0xFFFF. A call that converts fewer than
    // all 65536 units marks the font as having every letter.
    if (::GetGlyphIndicesW(dc, units.data(), int(units.size()), glyphs.data(),
                           GGI_MARK_NONEXISTING_GLYPHS) != units.size()) {
        m_bAll = true; // nothing known: taken at its word
        return;
    }
    for (size_t i = 0; i < units.size(); ++i)
        if (glyphs[i] != 0xFFFF)
            Add(units[i]);
}

void AFXAPI AfxListLetterFaces() { fw::letters::LetterFaces::Instance().Prepare(); }

size_t AFXAPI AfxLetterFaceStretch(const LOGFONTA& lf, const wchar_t* text, size_t from, size_t to,
                                   std::string& face)
{
    return fw::letters::LetterFaces::Instance().Stretch(lf, text, from, to, face);
}

// Returns the index of the first letter the font of hDC lacks, or length if it has them all. Null
// or empty text gives 0. The font's ranges are read again on every call.
int AFXAPI AfxFirstMissingGlyph(HDC hDC, const wchar_t* text, int length)
{
    if (!text || length <= 0)
        return 0;
    CFontLetters letters;
    letters.Read(hDC);
    for (int i = 0; i < length; ++i)
        if (!letters.Has(text[i]))
            return i;
    return length;
}

bool AFXAPI AfxFontForLetters(HDC, LOGFONTW& lf, const std::u16string& text)
{
    LOGFONTA narrow = {};
    narrow.lfHeight = lf.lfHeight;
    narrow.lfWeight = lf.lfWeight;
    narrow.lfItalic = lf.lfItalic;
    narrow.lfCharSet = lf.lfCharSet;
    const std::string face = fw::Utf16ToAnsi(reinterpret_cast<const char16_t*>(lf.lfFaceName));
    lstrcpynA(narrow.lfFaceName, face.c_str(), LF_FACESIZE);
    std::string standIn;
    if (!fw::letters::LetterFaces::Instance().FaceWithAll(
            narrow, reinterpret_cast<const wchar_t*>(text.data()), text.size(), standIn))
        return false;
    if (!standIn.empty()) {
        const std::u16string wide = fw::AnsiToUtf16(standIn);
        lstrcpynW(lf.lfFaceName, reinterpret_cast<const wchar_t*>(wide.c_str()), LF_FACESIZE);
        lf.lfCharSet = DEFAULT_CHARSET;
    }
    return true;
}
