/*
 * Stores a font description as bit fields packed into one 64-bit word, with a "not set" state for
 * each attribute, so that fonts can be merged, compared, and written as text or archive bytes. Bit
 * 0 marks that the object holds a reference on shared data, and bits 1–3 are the include flags of
 * italic, underline and strike-out. Bits 4–7 hold the weight in hundreds (15 unset), bits 8–17 the
 * size in quarter points (0 unset), bits 18–20 the three style values, bits 21–29 the orientation
 * in degrees (0x1FF unset) and bits 32–41 the face index (0x3FF unset). A LOGFONT is built lazily
 * for each key that GetKey returns and is shared, reference-counted, in a process-wide map; every
 * field change first drops the object's reference, so the next GetLogFontRef finds the entry for
 * the new word.
 */
#include "core/GXFont.h"
#include "core/GXFontTable.h"
#include "core/GXLibraryState.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

IMPLEMENT_SERIAL(CGXFont, CObject, 0)

namespace {
// Shared font data: one LOGFONT per distinct font, counted by the fonts that use it.
struct FontData
{
    // Number of references taken on this entry; the entry is deleted and erased from the map when
    // it falls to zero.
    std::atomic<long> nRefs {0};
    LOGFONT lf = {};
    // Set once lf has been filled by BuildLogFont, so a shared entry is built only by its first
    // user.
    bool bBuilt = false;
};

// Created on first call, with 1001 initial buckets.
std::unordered_map<ULONGLONG, FontData*>& FontDataMap()
{
    static std::unordered_map<ULONGLONG, FontData*> map(1001);
    return map;
}

FontData* AddRef(ULONGLONG qwKey)
{
    // operator[] inserts a null slot for an unseen key, which then gets a fresh entry, so each
    // call adds exactly one reference.
    FontData*& pData = FontDataMap()[qwKey];
    if (pData == nullptr)
        pData = new FontData;
    ++pData->nRefs;
    return pData;
}

// a*b/c rounded half away from zero in 64-bit arithmetic, or 0 when c is 0; for example 13*288/120
// is 31.2 and gives 31, while -5*3/2 gives (-15-1)/2 = -8.
int RoundedMulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    long long n = (long long)a * b;
    return (int)((n + (n >= 0 ? c / 2 : -c / 2)) / c);
}

// Only included attributes are written; anything unset stays zero in the LOGFONT.
void BuildLogFont(const CGXFont& font, LOGFONT& lf)
{
    memset(&lf, 0, sizeof lf);
    if (font.GetIncludeItalic())
        lf.lfItalic = (BYTE)font.GetItalic();
    if (font.GetIncludeUnderline())
        lf.lfUnderline = (BYTE)font.GetUnderline();
    if (font.GetIncludeStrikeOut())
        lf.lfStrikeOut = (BYTE)font.GetStrikeOut();
    if (font.GetIncludeSize()) {
        int nQuarter = (int)(font.GetSize() * 4);
        // Quarter points to pixels: points*dpi/72 equals quarters*dpi/288, negated to ask for
        // character height; 10 pt is 40 quarters and at 96 dpi gives -(3840/288) = -13.
        lf.lfHeight = -(nQuarter * GXGetLogPixelsY() / 288);
    }
    if (font.GetIncludeWeight())
        lf.lfWeight = font.GetWeight();
    if (font.GetIncludeOrientation()) {
        lf.lfEscapement = font.GetOrientation();
        lf.lfOrientation = font.GetOrientation();
    }
    const GXFaceEntry* pFace =
        font.GetIncludeFaceName() ? GXGetFaceEntry(font.GetFaceIndex()) : nullptr;
    if (pFace != nullptr) {
        // Only the first nBaseLength characters of the face entry go into the LOGFONT; charset and
        // pitch come from the same entry.
        CString strBase = pFace->strName.Left(pFace->nBaseLength);
        strncpy(lf.lfFaceName, strBase, LF_FACESIZE - 1);
        lf.lfCharSet = pFace->nCharSet;
        lf.lfPitchAndFamily = pFace->nPitchAndFamily;
        // A positive orientation adds the value 4 to the pitch-and-family byte.
        if (font.GetIncludeOrientation() && font.GetOrientation() > 0)
            lf.lfPitchAndFamily |= 4;
    }
}
} // namespace

// Every attribute in its "not set" state and the reference bit clear: weight 15, orientation
// 0x1FF, face 0x3FF, size and flags 0.
const ULONGLONG CGXFont::qwEmpty = (15ull << 4) | (0x1FFull << 21) | (0x3FFull << 32);

CGXFont::CGXFont() : m_qwFont(qwEmpty) { }

// A copy that carries the reference bit takes its own reference, so each object's destructor
// releases exactly one.
CGXFont::CGXFont(const CGXFont& other) : CObject(), m_qwFont(other.m_qwFont)
{
    if (m_qwFont & 1)
        AddRef(GetKey());
}

CGXFont::CGXFont(LPCTSTR pszDescription) : m_qwFont(qwEmpty) { SetDescription(pszDescription); }

CGXFont::~CGXFont() { Release(); }

CGXFont& CGXFont::operator=(const CGXFont& other)
{
    // Equal words leave the object as it is, which also covers self-assignment.
    if (GetWord() == other.GetWord())
        return *this;
    Release();
    m_qwFont = other.m_qwFont;
    if (m_qwFont & 1)
        AddRef(GetKey());
    return *this;
}

void CGXFont::Release() const
{
    if ((m_qwFont & 1) == 0)
        return;
    // The bit is cleared before the lookup, so a second Release does nothing.
    m_qwFont &= ~1ull;
    auto& map = FontDataMap();
    auto it = map.find(GetKey());
    if (it != map.end() && --it->second->nRefs == 0) {
        delete it->second;
        map.erase(it);
    }
}

// Writes dwValue into nBits bits at nShift, dropping its higher bits; the shared reference is
// released first because the changed word may no longer map to the entry it was counted under.
void CGXFont::SetField(int nShift, int nBits, DWORD dwValue)
{
    Release();
    ULONGLONG mask = ((1ull << nBits) - 1) << nShift;
    m_qwFont = (m_qwFont & ~mask) | (((ULONGLONG)dwValue << nShift) & mask);
}

BOOL CGXFont::IsEmpty() const { return GetWord() == qwEmpty; }

CGXFont& CGXFont::SetWeight(LONG nWeight)
{
    // 15 means "not set": a real weight never reaches it.
    LONG n = nWeight < 0 ? 0 : nWeight / 100;
    // The weight is kept in hundreds and clamped to 0..14: 700 gives 7, 1500 gives 14, and a
    // negative weight gives 0.
    SetField(4, 4, (DWORD)(n > 14 ? 14 : n));
    return *this;
}

CGXFont& CGXFont::SetSize(double dPoints)
{
    double d = dPoints * 4;
    if (d < 0)
        d = -d;
    // The absolute value in quarter points, truncated and capped at 1023: 10.3 pt becomes 41, and
    // anything below 0.25 pt becomes 0, which reads as size not set.
    long n = d > 1023 ? 1023 : (long)d;
    SetField(8, 10, (DWORD)n);
    return *this;
}

CGXFont& CGXFont::SetItalic(BOOL b)
{
    // Each style setter writes its value and also turns on its include bit, while the Include
    // methods change only the include bit.
    SetField(18, 1, b ? 1 : 0);
    SetField(1, 1, 1);
    return *this;
}

CGXFont& CGXFont::SetUnderline(BOOL b)
{
    SetField(19, 1, b ? 1 : 0);
    SetField(2, 1, 1);
    return *this;
}

CGXFont& CGXFont::SetStrikeOut(BOOL b)
{
    SetField(20, 1, b ? 1 : 0);
    SetField(3, 1, 1);
    return *this;
}

CGXFont& CGXFont::IncludeItalic(BOOL bInclude)
{
    SetField(1, 1, bInclude ? 1 : 0);
    return *this;
}

CGXFont& CGXFont::IncludeUnderline(BOOL bInclude)
{
    SetField(2, 1, bInclude ? 1 : 0);
    return *this;
}

CGXFont& CGXFont::IncludeStrikeOut(BOOL bInclude)
{
    SetField(3, 1, bInclude ? 1 : 0);
    return *this;
}

CGXFont& CGXFont::SetOrientation(LONG nTenthsOfDegree)
{
    // Whole degrees, truncated, wrapped into 9 bits: 900 gives 90, and -900 gives -90, stored as
    // 422.
    DWORD dw = (DWORD)(nTenthsOfDegree / 10) & 0x1FF;
    SetField(21, 9, dw == 0x1FF ? 0x1FE : dw); // never "not set" by accident
    return *this;
}

CGXFont& CGXFont::SetFaceIndex(int nFaceIndex)
{
    // Only ten bits are kept, so an index of 0x3FF reads as face not set.
    SetField(32, 10, (DWORD)nFaceIndex & 0x3FF);
    return *this;
}

CGXFont& CGXFont::SetFaceName(LPCTSTR pszFaceName)
{
    return SetFaceIndex(GXGetFaceIndex(pszFaceName));
}

CString CGXFont::GetFaceName() const
{
    return GetIncludeFaceName() ? GXGetFaceName(GetFaceIndex()) : CString();
}

const LOGFONT& CGXFont::GetLogFontRef() const
{
    FontData* pData;
    // An object without a reference takes one here and sets its bit, so this const call changes
    // the object's reference state until a field changes or the object is destroyed.
    if (m_qwFont & 1) {
        pData = FontDataMap()[GetKey()];
    } else {
        pData = AddRef(GetKey());
        m_qwFont |= 1;
    }
    if (!pData->bBuilt) {
        BuildLogFont(*this, pData->lf);
        pData->bBuilt = true;
    }
    return pData->lf;
}

LOGFONT CGXFont::GetLogFont(int nZoomPercent) const
{
    LOGFONT lf = GetLogFontRef();
    // Integer scaling that truncates toward zero: -13 at 150 percent gives -19.
    lf.lfHeight = lf.lfHeight * nZoomPercent / 100;
    return lf;
}

CGXFont& CGXFont::SetLogFont(const LOGFONT& lf)
{
    Release();
    m_qwFont = qwEmpty;
    CString strFace = lf.lfFaceName;
    CString strScript = GXGetScriptName(lf.lfCharSet);
    // A charset other than ANSI or default that has a known script name is looked up as "Face
    // (Script)".
    if (lf.lfCharSet != ANSI_CHARSET && lf.lfCharSet != DEFAULT_CHARSET && !strScript.IsEmpty()) {
        CString strScripted;
        strScripted.Format("%s (%s)", (LPCSTR)strFace, (LPCSTR)strScript);
        strFace = strScripted;
    }
    SetFaceIndex(GXGetFaceIndex(strFace, lf.lfPitchAndFamily, lf.lfCharSet));
    // A zero height leaves the size unset; otherwise the pixel height becomes rounded quarter
    // points, so 11 pixels at 96 dpi give 33, that is 8.25 pt.
    if (lf.lfHeight != 0) {
        int nQuarter =
            RoundedMulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 288, GXGetLogPixelsY());
        SetField(8, 10, (DWORD)(nQuarter > 1023 ? 1023 : nQuarter));
    }
    // The remaining attributes are always set, with their include bits on, even when the LOGFONT
    // holds zero for them.
    SetWeight(lf.lfWeight);
    SetOrientation(lf.lfOrientation);
    SetItalic(lf.lfItalic != 0);
    SetUnderline(lf.lfUnderline != 0);
    SetStrikeOut(lf.lfStrikeOut != 0);
    return *this;
}

// gxExclude clears each attribute that other sets, gxOverride copies it, and any other mode copies
// it only where this font leaves it unset; attributes that other leaves unset are never touched.
CGXFont& CGXFont::ChangeFont(const CGXFont& other, GXModifyType mt)
{
    if (mt == gxCopy) {
        *this = other;
        return *this;
    }
    struct Attribute
    {
        int nShift, nBits; // value field
        int nInclShift; // include bit, or -1 when "not set" is a value
        DWORD dwUnset; // the value that means "not set"
    };
    // Face, size, weight, italic, underline, strike-out and orientation; the three style flags
    // count as set by their include bits, the others by differing from their "not set" value.
    static const Attribute kAttributes[] = {{32, 10, -1, 0x3FF}, {8, 10, -1, 0}, {4, 4, -1, 15},
                                            {18, 1, 1, 0},       {19, 1, 2, 0},  {20, 1, 3, 0},
                                            {21, 9, -1, 0x1FF}};
    for (const Attribute& a : kAttributes) {
        BOOL bOther = a.nInclShift >= 0 ? other.Field(a.nInclShift, 1) != 0
                                        : other.Field(a.nShift, a.nBits) != a.dwUnset;
        // bThis is read before this attribute is changed, so it reflects the font as it stood.
        BOOL bThis =
            a.nInclShift >= 0 ? Field(a.nInclShift, 1) != 0 : Field(a.nShift, a.nBits) != a.dwUnset;
        if (!bOther)
            continue;
        if (mt == gxExclude) {
            SetField(a.nShift, a.nBits, a.dwUnset);
            if (a.nInclShift >= 0)
                SetField(a.nInclShift, 1, 0);
        } else if (mt == gxOverride || !bThis) {
            SetField(a.nShift, a.nBits, other.Field(a.nShift, a.nBits));
            if (a.nInclShift >= 0)
                SetField(a.nInclShift, 1, 1);
        }
    }
    return *this;
}

// TRUE when every attribute that other sets holds the same value here; an empty other is a subset
// of any font.
BOOL CGXFont::IsSubSet(const CGXFont& other) const
{
    if (other.GetIncludeFaceName() &&
        (!GetIncludeFaceName() || GetFaceIndex() != other.GetFaceIndex()))
        return FALSE;
    // For size, weight and orientation a direct field compare suffices, since an unset field here
    // never equals a set value in other.
    if (other.GetIncludeSize() && Field(8, 10) != other.Field(8, 10))
        return FALSE;
    if (other.GetIncludeWeight() && Field(4, 4) != other.Field(4, 4))
        return FALSE;
    if (other.GetIncludeOrientation() && Field(21, 9) != other.Field(21, 9))
        return FALSE;
    if (other.GetIncludeItalic() && (!GetIncludeItalic() || GetItalic() != other.GetItalic()))
        return FALSE;
    if (other.GetIncludeUnderline() &&
        (!GetIncludeUnderline() || GetUnderline() != other.GetUnderline()))
        return FALSE;
    if (other.GetIncludeStrikeOut() &&
        (!GetIncludeStrikeOut() || GetStrikeOut() != other.GetStrikeOut()))
        return FALSE;
    return TRUE;
}

// Produces "face,size,weight,italic,underline,strikeout,orientation" with empty fields for unset
// attributes, for example "Arial,10,700,0,,,"; the size is truncated to whole points, so 8.25 pt
// is written as 8.
CString CGXFont::GetDescription() const
{
    CString s = GetFaceName();
    CString strField;
    auto append = [&](BOOL bSet, int n) {
        s += ',';
        if (bSet) {
            strField.Format("%d", n);
            s += strField;
        }
    };
    append(GetIncludeSize(), (int)GetSize());
    append(GetIncludeWeight(), (int)GetWeight());
    append(GetIncludeItalic(), GetItalic() ? 1 : 0);
    append(GetIncludeUnderline(), GetUnderline() ? 1 : 0);
    append(GetIncludeStrikeOut(), GetStrikeOut() ? 1 : 0);
    append(GetIncludeOrientation(), (int)GetOrientation());
    return s;
}

// Starts from empty; the trimmed text before the first comma is the face name, and up to six
// numeric fields follow in the order GetDescription writes them.
CGXFont& CGXFont::SetDescription(LPCTSTR pszDescription)
{
    Release();
    m_qwFont = qwEmpty;
    if (pszDescription == nullptr)
        return *this;
    const char* p = pszDescription;
    const char* pComma = strchr(p, ',');
    CString strFace = pComma != nullptr ? CString(p, (int)(pComma - p)) : CString(p);
    strFace.TrimLeft();
    strFace.TrimRight();
    if (!strFace.IsEmpty())
        SetFaceName(strFace);
    for (int nField = 0; pComma != nullptr && nField < 6; ++nField) {
        p = pComma + 1;
        pComma = strchr(p, ',');
        char* pEnd = nullptr;
        // strtol skips leading spaces; a field with no digits leaves its attribute unset, and text
        // after a number is ignored.
        long n = strtol(p, &pEnd, 10);
        if (pEnd == p)
            continue; // an empty field leaves the attribute unset
        switch (nField) {
        case 0:
            SetSize((double)n);
            break;
        case 1:
            SetWeight(n);
            break;
        case 2:
            SetItalic(n != 0);
            break;
        case 3:
            SetUnderline(n != 0);
            break;
        case 4:
            SetStrikeOut(n != 0);
            break;
        case 5:
            SetOrientation(n);
            break;
        }
    }
    return *this;
}

void CGXFont::ArchiveWord(CArchive& ar)
{
    // Eight bytes, least significant first.
    if (ar.IsStoring()) {
        ULONGLONG q = GetWord();
        for (int i = 0; i < 8; ++i)
            ar << (BYTE)(q >> (8 * i));
    } else {
        ULONGLONG q = 0;
        for (int i = 0; i < 8; ++i) {
            BYTE by;
            ar >> by;
            q |= (ULONGLONG)by << (8 * i);
        }
        // The current reference is released before the loaded word replaces it.
        Release();
        // A stored reference bit names no entry of this process.
        m_qwFont = q & ~1ull;
    }
}

// Does nothing unless the library state holds a serialization implementation; WriteProfile
// likewise needs a profile implementation.
void CGXFont::Serialize(CArchive& ar)
{
    if (CGXAbstractStyleSerializeImp* pImp = GXGetLibraryState().m_pStyleSerializeImp)
        pImp->SerializeFont(*this, ar);
}

void CGXFont::WriteProfile(LPCTSTR pszSection, LPCTSTR pszEntry) const
{
    if (CGXAbstractGridProfileImp* pImp = GXGetLibraryState().m_pProfileImp)
        pImp->WriteFont(*this, pszSection, pszEntry);
}

// Built once, on the first call.
const CGXFont& GXGetDefaultFont()
{
    static CGXFont font = [] {
        LOGFONT lf = {};
        strcpy(lf.lfFaceName, "Arial");
        lf.lfPitchAndFamily = 0x22;
#if defined(_WIN32)
        // On double-byte systems the stock GUI font, or the system font when that is missing,
        // replaces the Arial description, supplying its face and charset.
        if (::GetSystemMetrics(SM_DBCSENABLED)) {
            HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
            if (hFont == nullptr)
                hFont = ::GetStockObject(SYSTEM_FONT);
            ::GetObjectA(hFont, sizeof lf, &lf);
        }
#endif
        // Height, weight, italic and underline are forced afterwards, so at 96 dpi the font is 33
        // quarter points (8.25 pt).
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfItalic = 0;
        lf.lfUnderline = 0;
        CGXFont f;
        f.SetLogFont(lf);
        return f;
    }();
    return font;
}

// Counts the distinct shared entries currently referenced, not CGXFont objects.
int GXGetSharedFontCount() { return (int)FontDataMap().size(); }
