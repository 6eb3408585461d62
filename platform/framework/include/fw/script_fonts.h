// Fonts for letters that a chosen font lacks: the character set of the script a letter
// belongs to, the installed faces that declare that set, and whether a font has letters.
// The text editor and the prompter both stand other faces in for such letters.
#pragma once
#include "fw/winbase.h"

#include <string>
#include <vector>

// The character set of the script c belongs to, as fonts declare what they cover: Hebrew,
// Arabic, Greek, Cyrillic or Thai; DEFAULT_CHARSET for any other letter.
FW_API BYTE AFXAPI AfxScriptCharset(wchar_t c);

// The installed faces that declare charset, proportional faces first (they read as text
// does), vertical faces ("@...") left out.
FW_API std::vector<std::wstring> AFXAPI AfxScriptFaces(HDC hDC, BYTE charset);

// The first of the length characters of text (from 0x20 up) that the font selected into hDC
// has no glyph for; length when it has them all.
FW_API int AFXAPI AfxFirstMissingGlyph(HDC hDC, const wchar_t* text, int length);

// Makes lf (its height, weight and style kept) a font whose face has every letter of text:
// lf as it is when its face has them, else the system's choice of face for the script of
// the first letter missing, else the first installed face that declares that script and
// has them all (as AfxScriptFaces orders them). False, lf unchanged, when none has them.
FW_API bool AFXAPI AfxFontForLetters(HDC hDC, LOGFONTW& lf, const std::u16string& text);
