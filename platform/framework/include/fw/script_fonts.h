// Faces for letters that a chosen font lacks, found by the letters each installed face holds
// (its glyph coverage), whatever script they belong to. The text editor and the prompter draw
// such letters in the face this finds, so that both show them alike; the chosen font draws
// every letter it has.
#pragma once
#include "fw/winbase.h"

#include <bitset>
#include <cstddef>
#include <memory>
#include <string>

// Which UTF-16 units a font draws itself: the one rule by which the editor, the prompter and
// the search for stand-in faces decide whether a face holds a letter. A unit that needs no
// glyph (a control character below 0x20, a surrogate half) counts as held; any other must be
// in the font's character map. A font that tells nothing of its letters is taken at its word
// (it holds them all).
class FW_API CFontLetters
{
public:
    CFontLetters();
    ~CFontLetters();
    CFontLetters(CFontLetters&&) noexcept = default;
    CFontLetters& operator=(CFontLetters&&) noexcept = default;

    // Of the font selected into hDC.
    void Read(HDC hDC);
    bool Has(wchar_t c) const
    {
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || m_bAll)
            return true;
        const std::bitset<256>* page = m_pages[c >> 8].get();
        return page && page->test(c & 0xFF);
    }
    // How many units of the page (c >> 8) it has in its character map.
    size_t CountInPage(unsigned page) const { return m_pages[page] ? m_pages[page]->count() : 0; }

private:
    void Add(wchar_t c);

    std::unique_ptr<std::bitset<256>> m_pages[256];
    bool m_bAll = false;
};

// Starts listing the installed faces and the letters each holds, on a thread of its own (the
// list is made once a process and takes a while); a window that may show letters of any script
// calls it when it is made, so that its first lines do not wait for the list. The first look-up
// that needs the list waits for it (and starts it when nothing has).
FW_API void AFXAPI AfxListLetterFaces();

// The stretch of text[from, to) from `from` on that one face draws, where the font lf (its
// face, character set, weight and italic) is the chosen one: returns its end (after `from`,
// at most `to`) and sets face to the face that draws it, empty for lf's own. lf's own face
// draws every letter it has (blanks and control characters too); a letter it lacks is drawn
// by the installed face that has it and, of those, is most like lf's (fixed or proportional,
// then serif or sans serif) and holds the most letters of its part of the code table (its 256
// code points), so that the letters of one script go to one face; a mark or joiner stays with
// the face of the letter before it where that face has it. A letter no face has is left to
// lf's own. Safe from any thread; what it learns of a font is kept for the process.
FW_API size_t AFXAPI AfxLetterFaceStretch(const LOGFONTA& lf, const wchar_t* text, size_t from,
                                          size_t to, std::string& face);

// The first of the length characters of text that the font selected into hDC does not hold
// (CFontLetters); length when it holds them all.
FW_API int AFXAPI AfxFirstMissingGlyph(HDC hDC, const wchar_t* text, int length);

// Makes lf (its height, weight and style kept) a font whose face has every letter of text:
// lf as it is when its face has them, else the installed face that has them all, taken as
// AfxLetterFaceStretch takes a face for the first letter lf lacks. False, lf unchanged, when
// no face has them all.
FW_API bool AFXAPI AfxFontForLetters(HDC hDC, LOGFONTW& lf, const std::u16string& text);
