// Faces that stand in for letters the prompter's font lacks.
#include "PromptFontStandIn.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "fw/codepage.h"
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

namespace {

std::mutex g_standInLock;
// (face of the run's font, character set) -> the stand-in found; guarded by g_standInLock.
std::map<std::pair<std::string, BYTE>, std::string> g_standIns;

bool FaceHasLetters(HDC hdc, LOGFONTA lf, const std::string& face, BYTE charSet,
                    const wchar_t* text, int length, std::string* actualFace = nullptr)
{
    lstrcpynA(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    lf.lfCharSet = charSet;
    CGdiHandle<HFONT> font(CreateFontIndirectA(&lf));
    if (!font.Get())
        return false;
    CGdiSelection selected(hdc, font.Get());
    if (actualFace) {
        char name[LF_FACESIZE] = "";
        GetTextFaceA(hdc, LF_FACESIZE, name);
        *actualFace = name;
    }
    return AfxFirstMissingGlyph(hdc, text, length) == length;
}

// Where the charset is one of a script (not the Latin code pages), the run says what it is.
bool IsScriptCharset(int charSet)
{
    return charSet == HEBREW_CHARSET || charSet == ARABIC_CHARSET || charSet == GREEK_CHARSET ||
        charSet == RUSSIAN_CHARSET || charSet == THAI_CHARSET;
}

} // namespace

PromptFontStandIn PromptStandInFor(HDC hdc, const LOGFONTA& font, const wchar_t* text, int length)
{
    PromptFontStandIn standIn;
    if (!hdc || !text || length <= 0)
        return standIn;
    // Latin letters, digits and signs: every text face has them (as the editor assumes too),
    // so most runs are decided without making a font.
    if (std::all_of(text, text + length, [](wchar_t c) { return c < 0x0370; }))
        return standIn;
    CGdiHandle<HFONT> own(CreateFontIndirectA(&font));
    int missing = length;
    {
        CGdiSelection selected(hdc, own.Get());
        missing = AfxFirstMissingGlyph(hdc, text, length);
    }
    if (missing >= length)
        return standIn; // the run's own font has every letter
    const BYTE charSet =
        IsScriptCharset(font.lfCharSet) ? font.lfCharSet : AfxScriptCharset(text[missing]);
    if (charSet == DEFAULT_CHARSET)
        return standIn; // a script no face declares: left to the system

    std::lock_guard<std::mutex> guard(g_standInLock);
    const auto key = std::make_pair(std::string(font.lfFaceName), charSet);
    auto known = g_standIns.find(key);
    if (known != g_standIns.end() &&
        FaceHasLetters(hdc, font, known->second, charSet, text, length))
        return {known->second, charSet};

    // The system's choice for the character set first, then the faces that declare it.
    std::string found;
    std::string mapped;
    if (FaceHasLetters(hdc, font, "", charSet, text, length, &mapped) && !mapped.empty()) {
        found = mapped;
    } else {
        for (const std::wstring& face : AfxScriptFaces(hdc, charSet)) {
            const std::string name = fw::Utf16ToAnsi(std::u16string(face.begin(), face.end()));
            if (FaceHasLetters(hdc, font, name, charSet, text, length)) {
                found = name;
                break;
            }
        }
    }
    if (found.empty())
        return standIn;
    g_standIns[key] = found;
    return {found, charSet};
}
