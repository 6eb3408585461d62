// The process-wide face table and screen resolution behind CGXFont.
#include "core/GXFont.h"
#include "core/GXFontTable.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Face indexes run from 0 to 1022, so an index fits the font word's 10-bit face field and 1023
// (0x3FF there) is left to mean "not set"; the same value comes back for an empty name and once
// the table is full.
const int kMaxFaces = 1023;

// Entries are held by unique_ptr so that sorting or growing either vector moves only the pointers:
// the addresses in indexed, and any entry pointer handed out, stay valid. An index can point into
// either vector.
struct FaceTable
{
    std::vector<std::unique_ptr<GXFaceEntry>> enumerated; // sorted by name
    std::vector<std::unique_ptr<GXFaceEntry>> added; // sorted by name
    std::vector<GXFaceEntry*> indexed; // at most 1023
    // One script name per character set (lfCharSet is a byte, hence 256): the first one
    // enumeration reports for that set.
    CString scriptNames[256];
    // Used as they stand when no display information context can be made or off Windows.
    int nLogPixelsX = 96;
    int nLogPixelsY = 96;
    bool bBuilt = false;
};

// Byte order by strcmp; FindIn searches with the same comparison, so both vectors must stay sorted
// by exactly this order.
bool NameLess(const std::unique_ptr<GXFaceEntry>& a, const std::unique_ptr<GXFaceEntry>& b)
{
    return strcmp(a->strName, b->strName) < 0;
}

#if defined(_WIN32)
// Callback of EnumFontFamiliesExA, with lParam carrying the FaceTable. Each face is added under
// its plain name, and also, outside the ANSI and default character sets, as "Face (Script)" with
// the plain name's length kept: "Arial" in "Greek" gives "Arial" (length 5) and "Arial (Greek)"
// (length 5). Returning 1 keeps the enumeration going.
int CALLBACK CollectFace(const LOGFONTA* plf, const TEXTMETRICA*, DWORD dwType, LPARAM lParam)
{
    auto* pTable = reinterpret_cast<FaceTable*>(lParam);
    const ENUMLOGFONTEXA* pElf = reinterpret_cast<const ENUMLOGFONTEXA*>(plf);
    auto add = [&](const CString& strName, int nBaseLen) {
        auto p = std::make_unique<GXFaceEntry>();
        p->strName = strName;
        p->nBaseLength = nBaseLen;
        p->nCharSet = plf->lfCharSet;
        p->nPitchAndFamily = plf->lfPitchAndFamily;
        p->dwFontType = dwType;
        pTable->enumerated.push_back(std::move(p));
    };
    CString strFace = plf->lfFaceName;
    CString strScript = reinterpret_cast<LPCSTR>(pElf->elfScript);
    if (pTable->scriptNames[plf->lfCharSet].IsEmpty())
        pTable->scriptNames[plf->lfCharSet] = strScript;
    add(strFace, strFace.GetLength());
    if (!strScript.IsEmpty() && plf->lfCharSet != ANSI_CHARSET &&
        plf->lfCharSet != DEFAULT_CHARSET) {
        CString strScripted;
        strScripted.Format("%s (%s)", (LPCSTR)strFace, (LPCSTR)strScript);
        add(strScripted, strFace.GetLength());
    }
    return 1;
}
#endif

FaceTable& Table()
{
    static FaceTable table;
    if (!table.bBuilt) {
        // Marked before building, so a failed display context still leaves the table built with
        // the 96 defaults and it is not tried again.
        table.bBuilt = true;
#if defined(_WIN32)
        HDC hIC = ::CreateICA("DISPLAY", nullptr, nullptr, nullptr);
        if (hIC != nullptr) {
            table.nLogPixelsY = ::GetDeviceCaps(hIC, LOGPIXELSY);
            table.nLogPixelsX = ::GetDeviceCaps(hIC, LOGPIXELSX);
            LOGFONTA lf = {};
            // An empty face name with DEFAULT_CHARSET asks for every face in every character set,
            // so one face can arrive several times.
            lf.lfCharSet = DEFAULT_CHARSET;
            ::EnumFontFamiliesExA(hIC, &lf, (FONTENUMPROCA)CollectFace, (LPARAM)&table, 0);
            ::DeleteDC(hIC);
        }
#endif
        // The stable sort keeps equal names in enumeration order, so the unique below keeps the
        // first one found.
        std::stable_sort(table.enumerated.begin(), table.enumerated.end(), NameLess);
        // A face enumerated under several character sets is kept once, the first found.
        table.enumerated.erase(
            std::unique(table.enumerated.begin(), table.enumerated.end(),
                        [](const auto& a, const auto& b) { return a->strName == b->strName; }),
            table.enumerated.end());
    }
    return table;
}

// Binary search, valid only while the vector is sorted by NameLess; the exact == check turns the
// lower bound into a hit or a null.
GXFaceEntry* FindIn(std::vector<std::unique_ptr<GXFaceEntry>>& faces, LPCTSTR pszName)
{
    auto it = std::lower_bound(faces.begin(), faces.end(), pszName,
                               [](const std::unique_ptr<GXFaceEntry>& e, LPCTSTR psz) {
                                   return strcmp(e->strName, psz) < 0;
                               });
    return it != faces.end() && (*it)->strName == pszName ? it->get() : nullptr;
}
} // namespace

// Looks a name up among enumerated faces, then added ones; an unknown name is added with the given
// pitch and character set. Indexes are handed out in the order of first request, starting at 0.
int GXGetFaceIndex(LPCTSTR pszFaceName, BYTE nPitchAndFamily, BYTE nCharSet)
{
    if (pszFaceName == nullptr || *pszFaceName == '\0')
        return kMaxFaces;
    FaceTable& table = Table();
    GXFaceEntry* pEntry = FindIn(table.enumerated, pszFaceName);
    if (pEntry == nullptr)
        pEntry = FindIn(table.added, pszFaceName);
    if (pEntry == nullptr) {
        // When the index table is full, an unknown name is not even added.
        if ((int)table.indexed.size() >= kMaxFaces)
            return kMaxFaces;
        auto p = std::make_unique<GXFaceEntry>();
        p->strName = pszFaceName;
        // The base length stops before " (": "Courier (Cyrillic)" gives 7. A name that starts with
        // " (" gives 0, which is not taken, so its full length is kept.
        int nParen = p->strName.Find(" (");
        p->nBaseLength = nParen > 0 ? nParen : p->strName.GetLength();
        p->nCharSet = nCharSet;
        p->nPitchAndFamily = nPitchAndFamily;
        pEntry = p.get();
        table.added.push_back(std::move(p));
        // Sorted again after every insertion so FindIn stays correct; pEntry still points at the
        // same object after the sort.
        std::sort(table.added.begin(), table.added.end(), NameLess);
    }
    // A face found but not yet indexed takes the next index, the current size of indexed, unless
    // all 1023 are used.
    if (pEntry->nIndex < 0) {
        if ((int)table.indexed.size() >= kMaxFaces)
            return kMaxFaces;
        pEntry->nIndex = (int)table.indexed.size();
        table.indexed.push_back(pEntry);
    }
    return pEntry->nIndex;
}

const GXFaceEntry* GXGetFaceEntry(int nFaceIndex)
{
    FaceTable& table = Table();
    // Out of range covers 1023, the "not set" index.
    if (nFaceIndex < 0 || nFaceIndex >= (int)table.indexed.size())
        return nullptr;
    return table.indexed[nFaceIndex];
}

CString GXGetFaceName(int nFaceIndex)
{
    const GXFaceEntry* pEntry = GXGetFaceEntry(nFaceIndex);
    return pEntry != nullptr ? pEntry->strName : CString();
}

CString GXGetScriptName(BYTE nCharSet) { return Table().scriptNames[nCharSet]; }

int GXGetLogPixelsY() { return Table().nLogPixelsY; }

int GXGetLogPixelsX() { return Table().nLogPixelsX; }
