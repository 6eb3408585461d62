// Script character sets, the faces that declare them and glyph coverage.
#include "fw/script_fonts.h"

#include "fw/gdi_guard.h"
#include "fw/win.h"

namespace {

int CALLBACK AddScriptFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM data)
{
    auto* faces = reinterpret_cast<std::vector<std::wstring>*>(data);
    if (lf->lfFaceName[0] != L'@') {
        if (lf->lfPitchAndFamily & FIXED_PITCH)
            faces->push_back(lf->lfFaceName);
        else
            faces->insert(faces->begin(), lf->lfFaceName);
    }
    return 1;
}

// The first letter of text that the font lf describes has no glyph for (length when it has
// them all); the face the system took for lf goes to face.
int FirstMissingInFont(HDC hDC, const LOGFONTW& lf, const std::u16string& text,
                       wchar_t (&face)[LF_FACESIZE])
{
    CGdiHandle<HFONT> font(::CreateFontIndirectW(&lf));
    if (!font.Get())
        return 0;
    CGdiSelection selected(hDC, font.Get());
    face[0] = L'\0';
    ::GetTextFaceW(hDC, LF_FACESIZE, face);
    return AfxFirstMissingGlyph(hDC, reinterpret_cast<const wchar_t*>(text.c_str()),
                                static_cast<int>(text.size()));
}

} // namespace

BYTE AFXAPI AfxScriptCharset(wchar_t c)
{
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F))
        return HEBREW_CHARSET;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
        return ARABIC_CHARSET;
    if (c >= 0x0370 && c <= 0x03FF)
        return GREEK_CHARSET;
    if (c >= 0x0400 && c <= 0x04FF)
        return RUSSIAN_CHARSET;
    if (c >= 0x0E00 && c <= 0x0E7F)
        return THAI_CHARSET;
    return DEFAULT_CHARSET;
}

std::vector<std::wstring> AFXAPI AfxScriptFaces(HDC hDC, BYTE charset)
{
    std::vector<std::wstring> faces;
    LOGFONTW lf = {};
    lf.lfCharSet = charset;
    ::EnumFontFamiliesExW(hDC, &lf, AddScriptFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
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

bool AFXAPI AfxFontForLetters(HDC hDC, LOGFONTW& lf, const std::u16string& text)
{
    const int length = static_cast<int>(text.size());
    wchar_t face[LF_FACESIZE] = L"";
    const int missing = FirstMissingInFont(hDC, lf, text, face);
    if (missing >= length)
        return true;
    const BYTE charset = AfxScriptCharset(static_cast<wchar_t>(text[static_cast<size_t>(missing)]));
    if (charset == DEFAULT_CHARSET)
        return false;
    LOGFONTW candidate = lf;
    candidate.lfCharSet = charset;
    // The system's choice first, kept by the face it took so that it stays the same font.
    candidate.lfFaceName[0] = L'\0';
    if (FirstMissingInFont(hDC, candidate, text, face) >= length && face[0] != L'\0') {
        lstrcpynW(candidate.lfFaceName, face, LF_FACESIZE);
        lf = candidate;
        return true;
    }
    for (const std::wstring& name : AfxScriptFaces(hDC, charset)) {
        lstrcpynW(candidate.lfFaceName, name.c_str(), LF_FACESIZE);
        if (FirstMissingInFont(hDC, candidate, text, face) >= length) {
            lf = candidate;
            return true;
        }
    }
    return false;
}
