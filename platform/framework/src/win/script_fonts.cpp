// Faces for letters a chosen font lacks, and whether a font has letters.
#include "fw/script_fonts.h"

#include "letter_faces.h"

#include "fw/codepage.h"
#include "fw/win.h"

#include <vector>

void AFXAPI AfxListLetterFaces() { fw::letters::LetterFaces::Instance().Prepare(); }

size_t AFXAPI AfxLetterFaceStretch(const LOGFONTA& lf, const wchar_t* text, size_t from, size_t to,
                                   std::string& face)
{
    return fw::letters::LetterFaces::Instance().Stretch(lf, text, from, to, face);
}

int AFXAPI AfxFirstMissingGlyph(HDC hDC, const wchar_t* text, int length)
{
    if (!text || length <= 0)
        return 0;
    std::vector<WORD> glyphs(static_cast<size_t>(length));
    if (::GetGlyphIndicesW(hDC, text, length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) !=
        static_cast<DWORD>(length))
        return length; // nothing known: take the font at its word
    for (int i = 0; i < length; ++i)
        if (text[i] >= 0x20 && glyphs[static_cast<size_t>(i)] == 0xFFFF)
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
