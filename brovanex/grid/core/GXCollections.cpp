/*
 * Holds the grid's keyed collections: DWORD maps whose keys are row or column numbers and can be
 * shifted, a map from cell to object that owns its objects, and arrays of style pointers that own
 * their styles and clone them on assignment. Every re-keying goes through one helper that rebuilds
 * the whole map. Reading a plain map checks that the archive can hold its count of records before
 * anything is cleared. The style arrays hand their archiving to the serialize implementation
 * installed in the library state.
 */
#include "core/GXCollections.h"
#include "core/GXArchiveHelpers.h"
#include "core/GXLibraryState.h"
#include "core/GXStyle.h"
#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CGXCollMapDWordToLong, CObject, 0)
IMPLEMENT_SERIAL(CGXMapDWordToLong, CGXCollMapDWordToLong, 0)
IMPLEMENT_SERIAL(CGXCollMapDWordToString, CObject, 0)
IMPLEMENT_SERIAL(CGXMapCellToOb, CObject, 0)
IMPLEMENT_SERIAL(CGXStylePtrArray, CPtrArray, 0)
IMPLEMENT_SERIAL(CGXStylePtrArrayPtrArray, CPtrArray, 0)

// ---------------------------------------------------------------------------------------
// CGXCollMapDWordToLong

namespace {
// Each re-keying builds the new entries first, then copies them back.
template<class F>
void Rekey(CMap<DWORD, DWORD, LONG, LONG>& map, F newKey)
{
    // All entries are collected before any is written back, so a new key cannot land on an old key
    // that has not moved yet. A new key below 0 or past the DWORD range drops the entry;
    // RemoveKeys returns -1 for exactly that purpose.
    std::vector<std::pair<DWORD, LONG>> entries;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        DWORD key;
        LONG value;
        map.GetNextAssoc(pos, key, value);
        long long nNew = newKey(key);
        if (nNew >= 0 && nNew <= 0xFFFFFFFFll)
            entries.push_back({(DWORD)nNew, value});
    }
    map.RemoveAll();
    for (const auto& e : entries)
        map.SetAt(e.first, e.second);
}
} // namespace

void CGXCollMapDWordToLong::InsertKeys(DWORD nFrom, DWORD nCount)
{
    // Keys at or after nFrom move up by nCount. For InsertKeys(5, 2), key 4 stays, 5 becomes 7 and
    // 9 becomes 11.
    Rekey(m_map, [&](DWORD k) { return k >= nFrom ? (long long)k + nCount : (long long)k; });
}

void CGXCollMapDWordToLong::RemoveKeys(DWORD nFrom, DWORD nTo)
{
    if (nTo < nFrom)
        return;
    // For RemoveKeys(3, 5), n is 3: key 2 stays, keys 3 to 5 go, and key 6 becomes 3.
    const long long n = (long long)nTo - nFrom + 1;
    Rekey(m_map, [&](DWORD k) -> long long {
        if (k < nFrom)
            return k;
        if (k > nTo)
            return (long long)k - n;
        return -1; // removed
    });
}

void CGXCollMapDWordToLong::MoveKeys(DWORD nFrom, DWORD nTo, DWORD nDest)
{
    if (nTo < nFrom || nFrom == nDest)
        return;
    const long long n = (long long)nTo - nFrom + 1;
    // d is the first key the move leaves alone. For MoveKeys(2, 3, 6), n is 2 and d is 8: keys 2
    // and 3 become 6 and 7, and keys 4 to 7 become 2 to 5. For MoveKeys(5, 6, 2), d is 2: the
    // block becomes 2 and 3, and keys 2 to 4 become 4 to 6.
    const long long d = nFrom < nDest ? (long long)nDest + n : (long long)nDest;
    Rekey(m_map, [&](DWORD k) -> long long {
        if (k >= nFrom && k <= nTo)
            return (long long)k + nDest - nFrom;
        if (k > nTo && k < d)
            return (long long)k - n;
        if (k >= d && k < nFrom)
            return (long long)k + n;
        return k;
    });
}

void CGXCollMapDWordToLong::CopyFrom(const CGXCollMapDWordToLong& other)
{
    m_map.RemoveAll();
    // The hash table size is set on the emptied map, before the first insertion.
    m_map.InitHashTable(other.m_map.GetHashTableSize());
    for (POSITION pos = other.GetStartPosition(); pos != nullptr;) {
        DWORD key;
        LONG value;
        other.GetNextAssoc(pos, key, value);
        m_map.SetAt(key, value);
    }
}

void CGXCollMapDWordToLong::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // In key order: the walk's order follows the history of the buckets (a re-keying
        // turns a bucket's chain around), and equal maps must archive alike.
        std::vector<std::pair<DWORD, LONG>> entries;
        entries.reserve((size_t)m_map.GetCount());
        for (POSITION pos = GetStartPosition(); pos != nullptr;) {
            DWORD key;
            LONG value;
            GetNextAssoc(pos, key, value);
            entries.emplace_back(key, value);
        }
        std::sort(entries.begin(), entries.end());
        ar << (WORD)entries.size();
        for (const auto& e : entries)
            ar << e.first << e.second;
        return;
    }
    WORD nCount;
    ar >> nCount;
    // Each record is a DWORD key and a LONG value, 8 bytes. The check comes before RemoveAll, so a
    // short archive throws while the map is still whole.
    GXEnsureRecords(ar, nCount, 8);
    m_map.RemoveAll();
    for (WORD n = 0; n < nCount; ++n) {
        DWORD key;
        LONG value;
        ar >> key >> value;
        m_map.SetAt(key, value);
    }
}

// ---------------------------------------------------------------------------------------
// CGXCollMapDWordToString

void CGXCollMapDWordToString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (WORD)m_map.GetCount();
        for (POSITION pos = GetStartPosition(); pos != nullptr;) {
            DWORD key;
            CString value;
            GetNextAssoc(pos, key, value);
            ar << key << value;
        }
        return;
    }
    WORD nCount;
    ar >> nCount;
    // Each record takes at least 5 bytes: the 4-byte key and at least the string's length byte.
    GXEnsureRecords(ar, nCount, 5);
    m_map.RemoveAll();
    for (WORD n = 0; n < nCount; ++n) {
        DWORD key;
        CString value;
        ar >> key >> value;
        m_map.SetAt(key, value);
    }
}

// ---------------------------------------------------------------------------------------
// CGXMapCellToOb

CObject* CGXMapCellToOb::Lookup(ROWCOL nRow, ROWCOL nCol) const
{
    auto it = m_map.find(Key(nRow, nCol));
    return it != m_map.end() ? it->second : nullptr;
}

void CGXMapCellToOb::SetAt(ROWCOL nRow, ROWCOL nCol, CObject* pOb)
{
    // operator[] makes a null slot for a new cell. The object held before is deleted unless it is
    // the one being stored, so storing the same pointer twice keeps it alive.
    CObject*& pSlot = m_map[Key(nRow, nCol)];
    if (pSlot != pOb)
        delete pSlot;
    pSlot = pOb;
}

BOOL CGXMapCellToOb::RemoveKey(ROWCOL nRow, ROWCOL nCol)
{
    auto it = m_map.find(Key(nRow, nCol));
    if (it == m_map.end())
        return FALSE;
    delete it->second;
    m_map.erase(it);
    return TRUE;
}

void CGXMapCellToOb::RemoveAll()
{
    for (auto& kv : m_map)
        delete kv.second;
    m_map.clear();
}

void CGXMapCellToOb::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (WORD)m_map.size();
        for (const auto& kv : m_map)
            ar << (DWORD)(kv.first >> 32) << (DWORD)kv.first << kv.second;
        return;
    }
    WORD nCount;
    ar >> nCount;
    // Each record takes at least 10 bytes: the row and column DWORDs and at least two bytes of
    // object.
    GXEnsureRecords(ar, nCount, 10);
    RemoveAll();
    for (WORD n = 0; n < nCount; ++n) {
        DWORD nRow, nCol;
        ar >> nRow >> nCol;
        // Each object read is a fresh one that the map takes over. A null, or an object already
        // read, throws instead.
        SetAt(nRow, nCol, GXReadOwnedObject(ar, RUNTIME_CLASS(CObject)));
    }
}

// ---------------------------------------------------------------------------------------
// Style arrays

void GXMovePtrArrayEntries(CPtrArray& array, DWORD nFrom, DWORD nTo, DWORD nDest)
{
    if (nTo < nFrom || nFrom == nDest)
        return;
    const INT_PTR nSize = array.GetSize();
    // When both the block and the destination lie past the stored entries, only nulls would move.
    if ((INT_PTR)nFrom >= nSize && (INT_PTR)nDest >= nSize)
        return;
    const INT_PTR n = (INT_PTR)nTo - nFrom + 1;
    // Room for the block and its destination, so every index below is inside the array.
    INT_PTR nNeeded = std::max<INT_PTR>((INT_PTR)nTo + 1, (INT_PTR)nDest + n);
    if (nNeeded > nSize)
        array.SetSize(nNeeded);
    // Example: with size 4, moving 1 to 2 to 5 gives n = 2. The array grows to max(3, 7) = 7, the
    // two pointers come out (size 5), and two nulls go in at 5, which the pointers then fill.
    // nDest counts positions after the block is taken out.
    std::vector<void*> block(array.GetData() + nFrom, array.GetData() + nFrom + n);
    array.RemoveAt(nFrom, n);
    array.InsertAt(nDest, nullptr, n);
    for (INT_PTR i = 0; i < n; ++i)
        array[nDest + i] = block[(size_t)i];
}

CGXStylePtrArray& CGXStylePtrArray::operator=(const CGXStylePtrArray& other)
{
    // The self-check matters: DeleteAll would otherwise free the very styles about to be cloned.
    if (this == &other)
        return *this;
    DeleteAll();
    SetSize(other.GetSize());
    for (INT_PTR i = 0; i < other.GetSize(); ++i) {
        CGXStyle* p = other.GetStyle(i);
        // Each style is cloned, so the two arrays never share a style; null slots stay null.
        SetAt(i, p != nullptr ? p->Clone() : nullptr);
    }
    return *this;
}

void CGXStylePtrArray::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete static_cast<CGXStyle*>(GetAt(i));
    RemoveAll();
}

void CGXStylePtrArray::DeleteAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex >= GetSize() || nCount <= 0)
        return;
    // The count is clipped at the end of the array: DeleteAt(3, 10) on 5 entries deletes entries 3
    // and 4.
    nCount = std::min(nCount, GetSize() - nIndex);
    for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
        delete static_cast<CGXStyle*>(GetAt(i));
    RemoveAt(nIndex, nCount);
}

void CGXStylePtrArray::Serialize(CArchive& ar)
{
    // With no serialize implementation installed, nothing is read or written.
    if (CGXAbstractGridDocSerializeImp* pImp = GXGetLibraryState().m_pDocSerializeImp)
        pImp->SerializeStylePtrArray(*this, ar);
}

CGXStylePtrArrayPtrArray& CGXStylePtrArrayPtrArray::operator=(const CGXStylePtrArrayPtrArray& other)
{
    if (this == &other)
        return *this;
    DeleteAll();
    SetSize(other.GetSize());
    for (INT_PTR i = 0; i < other.GetSize(); ++i) {
        CGXStylePtrArray* pRow = other.GetRow(i);
        if (pRow != nullptr) {
            // Each non-null row is copied deeply through CGXStylePtrArray's assignment. Null rows
            // stay as SetSize left them, null.
            CGXStylePtrArray* pCopy = new CGXStylePtrArray;
            *pCopy = *pRow;
            SetAt(i, pCopy);
        }
    }
    return *this;
}

void CGXStylePtrArrayPtrArray::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete static_cast<CGXStylePtrArray*>(GetAt(i));
    RemoveAll();
}

void CGXStylePtrArrayPtrArray::DeleteAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex >= GetSize() || nCount <= 0)
        return;
    nCount = std::min(nCount, GetSize() - nIndex);
    for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
        delete static_cast<CGXStylePtrArray*>(GetAt(i));
    RemoveAt(nIndex, nCount);
}

void CGXStylePtrArrayPtrArray::Serialize(CArchive& ar)
{
    if (CGXAbstractGridDocSerializeImp* pImp = GXGetLibraryState().m_pDocSerializeImp)
        pImp->SerializeStylePtrArrayPtrArray(*this, ar);
}
