// The installed faces and the letters each holds, listed once a process.
#include "letter_faces.h"

#include "fw/codepage.h"
#include "fw/win.h"

#include <algorithm>
#include <tuple>

namespace fw {
namespace letters {

namespace {

// Control characters, and the halves of a letter beyond the first 65536, which the chosen font
// is left to draw.
bool NeedsNoGlyph(wchar_t c) { return c < 0x20 || (c >= 0xD800 && c <= 0xDFFF); }

// Marks that sit on the letter before them and joiners between letters: drawn by that
// letter's face where it has them.
bool IsMarkOrJoiner(wchar_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
        (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
        (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200C || c == 0x200D;
}

struct Listed
{
    std::wstring name;
    BYTE pitchAndFamily;
    bool letters; // listed in a character set other than the symbol one
    bool scalable;
};

int CALLBACK AddListedFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    auto* listed = reinterpret_cast<std::vector<Listed>*>(data);
    if (lf->lfFaceName[0] == L'@') // written top to bottom
        return 1;
    auto same = std::find_if(listed->begin(), listed->end(),
                             [&](const Listed& f) { return f.name == lf->lfFaceName; });
    if (same == listed->end())
        same = listed->insert(
            listed->end(),
            {lf->lfFaceName, lf->lfPitchAndFamily, false, (type & RASTER_FONTTYPE) == 0});
    same->letters = same->letters || lf->lfCharSet != SYMBOL_CHARSET;
    return 1;
}

// A font of the face at a size fonts are read at (their letters are the same at every size).
CGdiHandle<HFONT> MakeFont(LOGFONTA lf)
{
    lf.lfHeight = -40;
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = 0;
    return CGdiHandle<HFONT>(::CreateFontIndirectA(&lf));
}

// Every scalable face of letters whose name the code page holds, in the order the system
// lists them, each with its letters.
std::shared_ptr<const std::vector<Face>> ListFaces()
{
    auto faces = std::make_shared<std::vector<Face>>();
    CGdiMemoryDC dc(nullptr);
    if (!dc.Get())
        return faces;
    std::vector<Listed> listed;
    LOGFONTW all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(dc.Get(), &all, AddListedFace, reinterpret_cast<LPARAM>(&listed), 0);
    for (const Listed& f : listed) {
        if (!f.letters || !f.scalable)
            continue;
        const std::u16string wide(f.name.begin(), f.name.end());
        Face face;
        face.name = fw::Utf16ToAnsi(wide);
        if (fw::AnsiToUtf16(face.name) != wide || face.name.size() >= LF_FACESIZE)
            continue; // no font could be made by this name
        face.pitchAndFamily = f.pitchAndFamily;
        LOGFONTA lf = {};
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfWeight = FW_NORMAL;
        lstrcpynA(lf.lfFaceName, face.name.c_str(), LF_FACESIZE);
        CGdiHandle<HFONT> font(MakeFont(lf));
        if (!font.Get())
            continue;
        CGdiSelection selected(dc.Get(), font.Get());
        face.coverage.Read(dc.Get());
        faces->push_back(std::move(face));
    }
    return faces;
}

// How alike two faces are: both fixed or both proportional first, then of one family.
int Likeness(BYTE a, BYTE b)
{
    const bool fixedA = (a & 0x03) == FIXED_PITCH, fixedB = (b & 0x03) == FIXED_PITCH;
    return (fixedA == fixedB ? 2 : 0) + ((a & 0xF0) == (b & 0xF0) ? 1 : 0);
}

} // namespace

LetterFaces& LetterFaces::Instance()
{
    // Never destroyed: the thread that lists the faces may still be at work when the process
    // ends, and the process's end takes it with the rest.
    static LetterFaces* s_instance = new LetterFaces;
    return *s_instance;
}

LetterFaces::LetterFaces() = default;

void LetterFaces::Prepare()
{
    std::call_once(m_started,
                   [this] { m_list = std::async(std::launch::async, ListFaces).share(); });
}

const LetterFaces::FaceList& LetterFaces::List()
{
    Prepare();
    return *m_list.get();
}

LetterFaces::Chosen& LetterFaces::ChosenOf(const LOGFONTA& lf)
{
    const std::string key = std::string(lf.lfFaceName) + "|" + std::to_string(lf.lfCharSet) + "|" +
        std::to_string(lf.lfWeight) + "|" + std::to_string(lf.lfItalic ? 1 : 0);
    std::unique_ptr<Chosen>& chosen = m_chosen[key];
    if (!chosen) {
        chosen = std::make_unique<Chosen>();
        CGdiHandle<HFONT> font(MakeFont(lf));
        if (font.Get() && m_dc.Get()) {
            CGdiSelection selected(m_dc.Get(), font.Get());
            chosen->coverage.Read(m_dc.Get());
            TEXTMETRICA tm = {};
            ::GetTextMetricsA(m_dc.Get(), &tm);
            // The metrics' pitch bit is set for proportional fonts.
            chosen->pitchAndFamily = static_cast<BYTE>(
                (tm.tmPitchAndFamily & 0xF0) |
                ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
        }
    }
    return *chosen;
}

const std::vector<int>& LetterFaces::Ranked(unsigned page, const Chosen& chosen)
{
    std::vector<int>& ranked = m_ranked[(page << 8) | chosen.pitchAndFamily];
    if (ranked.empty()) {
        const FaceList& faces = List();
        for (int i = 0; i < int(faces.size()); ++i)
            if (faces[size_t(i)].coverage.CountInPage(page) > 0)
                ranked.push_back(i);
        auto rank = [&](int i) {
            const Face& f = faces[size_t(i)];
            return std::make_tuple(-Likeness(f.pitchAndFamily, chosen.pitchAndFamily),
                                   -int(f.coverage.CountInPage(page)), i);
        };
        std::sort(ranked.begin(), ranked.end(), [&](int a, int b) { return rank(a) < rank(b); });
    }
    return ranked;
}

int LetterFaces::FaceOf(wchar_t c, int before, const Chosen& chosen)
{
    if (NeedsNoGlyph(c))
        return kOwn;
    const FaceList* faces = before != kOwn ? &List() : nullptr;
    if (faces && IsMarkOrJoiner(c) && (*faces)[size_t(before)].coverage.Has(c))
        return before;
    if (chosen.coverage.Has(c))
        return kOwn;
    faces = &List();
    for (int i : Ranked(c >> 8, chosen))
        if ((*faces)[size_t(i)].coverage.Has(c))
            return i;
    return kOwn;
}

size_t LetterFaces::Stretch(const LOGFONTA& lf, const wchar_t* text, size_t from, size_t to,
                            std::string& face)
{
    face.clear();
    if (!text || from >= to)
        return to;
    std::lock_guard<std::mutex> guard(m_lock);
    const Chosen& chosen = ChosenOf(lf);
    const int first = FaceOf(text[from], kOwn, chosen);
    size_t end = from + 1;
    for (int before = first; end < to; ++end) {
        before = FaceOf(text[end], before, chosen);
        if (before != first)
            break;
    }
    if (first != kOwn)
        face = List()[size_t(first)].name;
    return end;
}

bool LetterFaces::FaceWithAll(const LOGFONTA& lf, const wchar_t* text, size_t length,
                              std::string& face)
{
    face.clear();
    std::lock_guard<std::mutex> guard(m_lock);
    const Chosen& chosen = ChosenOf(lf);
    size_t missing = 0;
    while (missing < length && (NeedsNoGlyph(text[missing]) || chosen.coverage.Has(text[missing])))
        ++missing;
    if (missing == length)
        return true;
    const FaceList& faces = List();
    for (int i : Ranked(text[missing] >> 8, chosen)) {
        const Coverage& letters = faces[size_t(i)].coverage;
        if (std::all_of(text, text + length,
                        [&](wchar_t c) { return NeedsNoGlyph(c) || letters.Has(c); })) {
            face = faces[size_t(i)].name;
            return true;
        }
    }
    return false;
}

} // namespace letters
} // namespace fw
