// Faces for letters that a chosen font lacks, found by the letters each installed face holds
// (its glyph coverage), whatever script they belong to. The text editor and the prompter draw
// such letters in the face this finds, so that both show them alike; the chosen font draws
// every letter it has.
#pragma once
#include "fw/winbase.h"

#include <cstddef>
#include <string>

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

// The first of the length characters of text (from 0x20 up) that the font selected into hDC
// has no glyph for; length when it has them all.
FW_API int AFXAPI AfxFirstMissingGlyph(HDC hDC, const wchar_t* text, int length);

// Makes lf (its height, weight and style kept) a font whose face has every letter of text:
// lf as it is when its face has them, else the installed face that has them all, taken as
// AfxLetterFaceStretch takes a face for the first letter lf lacks. False, lf unchanged, when
// no face has them all.
FW_API bool AFXAPI AfxFontForLetters(HDC hDC, LOGFONTW& lf, const std::u16string& text);
