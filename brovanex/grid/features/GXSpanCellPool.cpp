/*
 * Stores merged-cell spans in two tables of DWORD arrays and keeps them consistent as rows and
 * columns are inserted, removed, moved, copied and serialized. In the row table, entry [row][col]
 * holds the first column of the horizontal run covering that cell; in the column table, [col][row]
 * holds the first row of the vertical run. kNone marks a cell in no run, and a run is a stretch of
 * equal entries whose value is the index where it begins. SetSpan writes both tables through
 * WriteTable and Lookup reads them back into a range. CGXSpanCellPoolImp reaches a pool through a
 * CObject pointer, runs each shift, then calls DropBrokenSpans.
 */
#include "features/GXSpanCellPool.h"
#include "core/GXCollections.h"
#include "core/GXLibraryState.h"
#include "core/GXRange.h"
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(CGXDWordArrayPtrArray, CPtrArray)
IMPLEMENT_SERIAL(CGXSpanCellPool, CObject, 1)

namespace {
// kNone and kEndMark share one value, so the loader treats that value as the end of a table, never
// as an index.
const DWORD kNone = 0xFFFFFFFF;
const DWORD kEndMark = 0xFFFFFFFF;
// No grid holds spans past this row or column: a larger stored index is damage, and would
// make one huge allocation of empty places.
const DWORD kMaxStoredIndex = 0xFFFFFF;

// A cell past its line's array, or on a line with no array, reads as kNone.
DWORD EntryAt(const CGXDWordArrayPtrArray& table, ROWCOL nOuter, ROWCOL nInner)
{
    const CDWordArray* pArray = table.GetArray((INT_PTR)nOuter);
    if (pArray == nullptr || (INT_PTR)nInner >= pArray->GetSize())
        return kNone;
    return pArray->GetAt((INT_PTR)nInner);
}

// The first and last inner index, counting from nInner, whose entry holds the start found
// at nInner. FALSE when nInner belongs to no span.
BOOL FindSpan(const CGXDWordArrayPtrArray& table, ROWCOL nOuter, ROWCOL nInner, ROWCOL& nFirst,
              ROWCOL& nLast)
{
    // Only the forward end is scanned; the first index is the stored start itself. Entries
    // [kNone,1,1,1,kNone] looked up at 2 give nFirst 1 and nLast 3.
    const DWORD dwStart = EntryAt(table, nOuter, nInner);
    if (dwStart == kNone)
        return FALSE;
    const CDWordArray& entries = *table.GetArray((INT_PTR)nOuter);
    INT_PTR i = (INT_PTR)nInner;
    while (i + 1 < entries.GetSize() && entries[i + 1] == dwStart)
        ++i;
    nFirst = dwStart;
    nLast = (ROWCOL)i;
    return TRUE;
}

// Writes one table: outer indexes nOuterFirst..nOuterLast, inner nInnerFirst..nInnerLast.
BOOL WriteTable(CGXDWordArrayPtrArray& table, ROWCOL nOuterFirst, ROWCOL nOuterLast,
                ROWCOL nInnerFirst, ROWCOL nInnerLast, BOOL bSet)
{
    // With bSet, each line's inner range receives nInnerFirst as its start, creating arrays as
    // needed. Without it, lines lacking an array are skipped and the run found at nInnerFirst is
    // cleared.
    BOOL bWritten = FALSE;
    for (ROWCOL nOuter = nOuterFirst; nOuter <= nOuterLast; ++nOuter) {
        CDWordArray* pArray = table.GetArray((INT_PTR)nOuter);
        if (pArray == nullptr) {
            if (!bSet)
                continue;
            if ((INT_PTR)nOuter >= table.GetSize())
                table.SetSize((INT_PTR)nOuter + 1);
            pArray = new CDWordArray;
            table.SetAt((INT_PTR)nOuter, pArray);
        }
        CDWordArray& entries = *pArray;
        const DWORD dwOld =
            (INT_PTR)nInnerFirst < entries.GetSize() ? entries[(INT_PTR)nInnerFirst] : kNone;
        INT_PTR i = (INT_PTR)nInnerFirst;
        if (bSet) {
            const INT_PTR nOldSize = entries.GetSize();
            if (nOldSize <= (INT_PTR)nInnerLast) {
                // New places get kNone explicitly because zero is a valid start index.
                entries.SetSize((INT_PTR)nInnerLast + 1);
                for (INT_PTR k = nOldSize; k < entries.GetSize(); ++k)
                    entries[k] = kNone;
            }
            for (; i <= (INT_PTR)nInnerLast; ++i)
                entries[i] = nInnerFirst;
        }
        // Following entries that still hold the old start are the tail of an older, longer span
        // and are cleared: old 2..5 set anew as 2..3 clears 4 and 5. When clearing, i is still
        // nInnerFirst, so the whole run from there goes.
        if (dwOld != kNone)
            for (; i < entries.GetSize() && entries[i] == dwOld; ++i)
                entries[i] = kNone;
        // Any line reached counts as written, even if it held nothing.
        bWritten = TRUE;
        if (nOuter == nOuterLast)
            break; // the last row or column number must not wrap
    }
    return bWritten;
}

void InsertEntries(CDWordArray& entries, ROWCOL nAt, ROWCOL nCount)
{
    // Past the array's end there is nothing to shift, so no places are added.
    if ((INT_PTR)nAt < entries.GetSize() && nCount > 0)
        entries.InsertAt((INT_PTR)nAt, kNone, (INT_PTR)nCount);
}

void RemoveEntries(CDWordArray& entries, ROWCOL nFrom, ROWCOL nTo)
{
    if (nTo < nFrom || (INT_PTR)nFrom >= entries.GetSize())
        return;
    // The removal is clipped to the array's end.
    const INT_PTR nLast = std::min<INT_PTR>((INT_PTR)nTo, entries.GetSize() - 1);
    entries.RemoveAt((INT_PTR)nFrom, nLast - (INT_PTR)nFrom + 1);
}

// Moves entries [nFrom, nTo] so that the block starts at nDest, as grid rows move.
void MoveEntries(CDWordArray& entries, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    if (nTo < nFrom || nFrom == nDest)
        return;
    const INT_PTR nSize = entries.GetSize();
    // Nothing to move when both the block and its destination lie beyond the stored entries.
    if ((INT_PTR)nFrom >= nSize && (INT_PTR)nDest >= nSize)
        return;
    const INT_PTR n = (INT_PTR)nTo - (INT_PTR)nFrom + 1;
    // The array is grown so both the block and its destination exist. nDest is where the block
    // starts after removal: [a,b,c,d,e] moving 1..2 to 3 gives [a,d,e,b,c].
    const INT_PTR nNeeded = std::max<INT_PTR>((INT_PTR)nTo + 1, (INT_PTR)nDest + n);
    if (nNeeded > nSize) {
        entries.SetSize(nNeeded);
        for (INT_PTR k = nSize; k < nNeeded; ++k)
            entries[k] = kNone;
    }
    // The block is copied out before RemoveAt shifts the entries it came from.
    std::vector<DWORD> block(entries.GetData() + nFrom, entries.GetData() + nFrom + n);
    entries.RemoveAt((INT_PTR)nFrom, n);
    entries.InsertAt((INT_PTR)nDest, kNone, n);
    for (INT_PTR i = 0; i < n; ++i)
        entries[(INT_PTR)nDest + i] = block[(size_t)i];
}

void DropBroken(CGXDWordArrayPtrArray& table)
{
    table.ForEachArray([](INT_PTR, CDWordArray& e) {
        for (INT_PTR k = 0; k < e.GetSize(); ++k) {
            const DWORD s = e[k];
            if (s == kNone)
                continue;
            // An entry survives only as a start (value equals index) followed by the same value,
            // or as a continuation whose left neighbour holds it. The scan runs left to right over
            // already-cleared entries, so losing a run's first cell clears the rest, and one-cell
            // runs go too.
            const bool bJoined = (INT_PTR)s == k ? (k + 1 < e.GetSize() && e[k + 1] == s)
                                                 : ((INT_PTR)s < k && e[k - 1] == s);
            if (!bJoined)
                e[k] = kNone;
        }
    });
}

// Lines inserted, removed or moved along one axis: that axis's own table (one array a line)
// shifts its arrays, and every array of the table across shifts its entries for those lines.
void InsertLines(CGXDWordArrayPtrArray& own, CGXDWordArrayPtrArray& across, ROWCOL nAt,
                 ROWCOL nCount)
{
    // New lines get null arrays, that is, no spans; inserting at or past the end needs no slots.
    if ((INT_PTR)nAt < own.GetSize() && nCount > 0)
        own.InsertAt((INT_PTR)nAt, nullptr, (INT_PTR)nCount);
    across.ForEachArray([&](INT_PTR, CDWordArray& e) { InsertEntries(e, nAt, nCount); });
}

void RemoveLines(CGXDWordArrayPtrArray& own, CGXDWordArrayPtrArray& across, ROWCOL nFrom,
                 ROWCOL nTo)
{
    // DeleteAt frees the removed lines' arrays.
    if (nTo >= nFrom)
        own.DeleteAt((INT_PTR)nFrom, (INT_PTR)nTo - (INT_PTR)nFrom + 1);
    across.ForEachArray([&](INT_PTR, CDWordArray& e) { RemoveEntries(e, nFrom, nTo); });
}

void MoveLines(CGXDWordArrayPtrArray& own, CGXDWordArrayPtrArray& across, ROWCOL nFrom, ROWCOL nTo,
               ROWCOL nDest)
{
    // The own table's arrays move by GXMovePtrArrayEntries, the entries across by MoveEntries with
    // the same indexes.
    GXMovePtrArrayEntries(own, nFrom, nTo, nDest);
    across.ForEachArray([&](INT_PTR, CDWordArray& e) { MoveEntries(e, nFrom, nTo, nDest); });
}

CGXSpanCellPool* AsPool(CObject* pObject) { return dynamic_cast<CGXSpanCellPool*>(pObject); }

// Runs a shift of a pool's rows or columns, then drops the blocks it broke.
template<class TShift>
void Shift(CObject* pPool, TShift shift)
{
    // Non-pool objects are ignored. Shifts move entries without changing the starts they hold, so
    // runs no longer beginning at their stored start are then cleared.
    if (CGXSpanCellPool* p = AsPool(pPool)) {
        shift(*p);
        p->DropBrokenSpans();
    }
}
} // namespace

// --- CGXDWordArrayPtrArray ---

void CGXDWordArrayPtrArray::DeleteAll()
{
    // The table owns its arrays, so each is deleted before the pointers are dropped.
    ForEachArray([](INT_PTR, CDWordArray& e) { delete &e; });
    RemoveAll();
}

void CGXDWordArrayPtrArray::DeleteAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nIndex >= GetSize() || nCount <= 0)
        return;
    // The count is clipped to the end; deleting a null slot does nothing.
    nCount = std::min(nCount, GetSize() - nIndex);
    for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
        delete static_cast<CDWordArray*>(GetAt(i));
    RemoveAt(nIndex, nCount);
}

void CGXDWordArrayPtrArray::CopyFrom(const CGXDWordArrayPtrArray& other)
{
    if (this == &other)
        return;
    // Built aside first: a failed allocation leaves this array as it was.
    std::vector<std::unique_ptr<CDWordArray>> copies((size_t)other.GetSize());
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        if (const CDWordArray* pSource = other.GetArray(i)) {
            copies[(size_t)i].reset(new CDWordArray);
            copies[(size_t)i]->Copy(*pSource);
        }
    // Null slots in the source stay null in the copy.
    DeleteAll();
    SetSize(other.GetSize());
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        SetAt(i, copies[(size_t)i].release());
}

void CGXDWordArrayPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Layout: schema 1, the slot count, then an index and its array for each array visited,
        // ended by kEndMark.
        ar << (WORD)1;
        ar << (DWORD)GetSize();
        ForEachArray([&](INT_PTR i, CDWordArray& e) {
            ar << (DWORD)i;
            e.Serialize(ar);
        });
        ar << kEndMark;
        return;
    }
    WORD wSchema = 0;
    ar >> wSchema;
    if (wSchema != 1)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    DWORD dwCount = 0;
    ar >> dwCount;
    DeleteAll();
    // Elements are placed as they are read; the array ends after the last one stored
    // (positions after it hold nothing, so the stated count allocates nothing by itself).
    for (;;) {
        DWORD dwIndex = 0;
        ar >> dwIndex;
        if (dwIndex == kEndMark)
            break;
        // Indexes must be under the stored count, within kMaxStoredIndex and strictly rising.
        // After each placement the size is that index plus one, so a repeated or smaller index
        // fails.
        if (dwIndex >= dwCount || dwIndex > kMaxStoredIndex || (INT_PTR)dwIndex < GetSize())
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        // The unique_ptr frees the array if reading or checking it throws.
        std::unique_ptr<CDWordArray> pArray(new CDWordArray);
        pArray->Serialize(ar);
        for (INT_PTR k = 0; k < pArray->GetSize(); ++k) {
            const DWORD dw = pArray->GetAt(k);
            // Every stored start must lie at or before its own position, as every written run
            // does.
            if (dw != kNone && dw > (DWORD)k)
                AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        }
        SetSize((INT_PTR)dwIndex + 1);
        SetAt((INT_PTR)dwIndex, pArray.release());
    }
}

// --- CGXSpanCellPool ---

BOOL CGXSpanCellPool::Lookup(ROWCOL nRow, ROWCOL nCol, CGXRange& range) const
{
    // Indexes negative as LONG are refused.
    if ((LONG)nRow < 0 || (LONG)nCol < 0)
        return FALSE;
    BOOL bFound = FALSE;
    ROWCOL nFirst = 0, nLast = 0;
    // Only the fields of a direction found are written, and the caller's range supplies the rest;
    // SetSpan seeds it with the single cell for that reason.
    if (FindSpan(m_rowTable, nRow, nCol, nFirst, nLast)) {
        range.left = nFirst;
        range.right = nLast;
        bFound = TRUE;
    }
    if (FindSpan(m_colTable, nCol, nRow, nFirst, nLast)) {
        range.top = nFirst;
        range.bottom = nLast;
        bFound = TRUE;
    }
    return bFound;
}

// Returns FALSE for inverted or LONG-negative bounds and on allocation failure.
BOOL CGXSpanCellPool::SetSpan(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight, BOOL bSet)
{
    if ((LONG)nBottom < 0 || (LONG)nRight < 0 || nBottom < nTop || nRight < nLeft)
        return FALSE;
    BOOL bWritten = FALSE;
    try {
        // A span set anew at its own top-left cell first gives up all its old cells.
        CGXRange old(nTop, nLeft, nTop, nLeft);
        // Only a span starting at nTop,nLeft is released first, with any direction not found
        // defaulting to that cell; a span found through another of its cells stays.
        if (bSet && Lookup(nTop, nLeft, old) && old.top == nTop && old.left == nLeft) {
            WriteTable(m_rowTable, old.top, old.bottom, nLeft, old.right, FALSE);
            WriteTable(m_colTable, old.left, old.right, nTop, old.bottom, FALSE);
        }
        // One column wide means no horizontal run, and one row high no vertical run. Setting a
        // single cell therefore writes nothing and returns FALSE, while clearing touches both
        // tables.
        if (!bSet || nLeft != nRight)
            bWritten |= WriteTable(m_rowTable, nTop, nBottom, nLeft, nRight, bSet);
        if (!bSet || nTop != nBottom)
            bWritten |= WriteTable(m_colTable, nLeft, nRight, nTop, nBottom, bSet);
    } catch (CMemoryException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return bWritten;
}

void CGXSpanCellPool::InsertRows(ROWCOL nAt, ROWCOL nCount)
{
    InsertLines(m_rowTable, m_colTable, nAt, nCount);
}

void CGXSpanCellPool::RemoveRows(ROWCOL nFrom, ROWCOL nTo)
{
    RemoveLines(m_rowTable, m_colTable, nFrom, nTo);
}

void CGXSpanCellPool::MoveRows(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    MoveLines(m_rowTable, m_colTable, nFrom, nTo, nDest);
}

void CGXSpanCellPool::InsertCols(ROWCOL nAt, ROWCOL nCount)
{
    InsertLines(m_colTable, m_rowTable, nAt, nCount);
}

void CGXSpanCellPool::RemoveCols(ROWCOL nFrom, ROWCOL nTo)
{
    RemoveLines(m_colTable, m_rowTable, nFrom, nTo);
}

void CGXSpanCellPool::MoveCols(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    MoveLines(m_colTable, m_rowTable, nFrom, nTo, nDest);
}

void CGXSpanCellPool::CopyFrom(const CGXSpanCellPool& other)
{
    m_rowTable.CopyFrom(other.m_rowTable);
    m_colTable.CopyFrom(other.m_colTable);
}

void CGXSpanCellPool::DropBrokenSpans()
{
    DropBroken(m_rowTable);
    DropBroken(m_colTable);
}

void CGXSpanCellPool::Serialize(CArchive& ar)
{
    // Rows are written and read before columns; store and load must keep that order.
    m_rowTable.Serialize(ar);
    m_colTable.Serialize(ar);
    // Loaded tables get the same cleanup as shifted ones.
    if (ar.IsLoading())
        DropBrokenSpans();
}

// --- CGXSpanCellPoolImp ---

CObject* CGXSpanCellPoolImp::CreateSpanCellPool() { return new CGXSpanCellPool; }

CObject* CGXSpanCellPoolImp::CreateCopy(const CObject* pSource)
{
    std::unique_ptr<CGXSpanCellPool> pPool(new CGXSpanCellPool);
    // A source that is not a pool yields an empty pool.
    if (const CGXSpanCellPool* pFrom = dynamic_cast<const CGXSpanCellPool*>(pSource))
        pPool->CopyFrom(*pFrom);
    return pPool.release();
}

void CGXSpanCellPoolImp::CopyPool(CObject* pDest, const CObject* pSource)
{
    CGXSpanCellPool* pTo = AsPool(pDest);
    const CGXSpanCellPool* pFrom = dynamic_cast<const CGXSpanCellPool*>(pSource);
    // Nothing is copied unless both objects are pools.
    if (pTo != nullptr && pFrom != nullptr)
        pTo->CopyFrom(*pFrom);
}

void CGXSpanCellPoolImp::InsertRows(CObject* pPool, ROWCOL nAt, ROWCOL nCount)
{
    Shift(pPool, [&](CGXSpanCellPool& p) { p.InsertRows(nAt, nCount); });
}

void CGXSpanCellPoolImp::RemoveRows(CObject* pPool, ROWCOL nFrom, ROWCOL nTo)
{
    Shift(pPool, [&](CGXSpanCellPool& p) { p.RemoveRows(nFrom, nTo); });
}

void CGXSpanCellPoolImp::MoveRows(CObject* pPool, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    Shift(pPool, [&](CGXSpanCellPool& p) { p.MoveRows(nFrom, nTo, nDest); });
}

void CGXSpanCellPoolImp::InsertCols(CObject* pPool, ROWCOL nAt, ROWCOL nCount)
{
    Shift(pPool, [&](CGXSpanCellPool& p) { p.InsertCols(nAt, nCount); });
}

void CGXSpanCellPoolImp::RemoveCols(CObject* pPool, ROWCOL nFrom, ROWCOL nTo)
{
    Shift(pPool, [&](CGXSpanCellPool& p) { p.RemoveCols(nFrom, nTo); });
}

void CGXSpanCellPoolImp::MoveCols(CObject* pPool, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    Shift(pPool, [&](CGXSpanCellPool& p) { p.MoveCols(nFrom, nTo, nDest); });
}

void GXImplementSpanCellPool()
{
    // Hands this class to GXInstallProcessFeature with the library state's span-cell-pool slot.
    GXInstallProcessFeature<CGXSpanCellPoolImp>(GXGetLibraryState().m_pSpanCellPoolImp);
}
