// CArchive: buffered reading and writing, text lines, and the object records with their
// class and back-reference tags; archive_values.cpp holds the numbers, counts and strings.
#include "fw/archive.h"
#include "fw/file.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Object-record tags: a WORD, or the big-object tag and a DWORD. A tag with the class
// bit names a class (new, or stored earlier); without it, an object stored earlier
// (0 is the null object).
const WORD wNullTag = 0;
// The tag written before a class's stored description; ReadClass calls CRuntimeClass::Load when it
// sees it. Its class bit is set, so ReadClass's class test lets it through.
const WORD wNewClassTag = 0xFFFF;
// The class bit of a short tag. WriteClass ORs in the index of a class stored earlier, so index 5
// is written as 0x8005.
const WORD wClassTag = 0x8000;
// The same class bit in the DWORD form. ReadClass widens a short tag by moving bit 15 to bit 31,
// so 0x8005 becomes 0x80000005.
const DWORD dwBigClassTag = 0x80000000;
// Indices at or above this value are written as this WORD followed by a DWORD, so 0x7FFF is never
// read as a short index.
const WORD wBigObjectTag = 0x7FFF;
// Every class or object entry, in either direction, takes one index. The checks made before each
// increment keep indices below this ceiling, so an index fits the DWORD form with the class bit
// still free.
const DWORD nMaxMapCount = 0x3FFFFFFE;

// Objects loaded inside one another beyond this depth mean a corrupt stream (stored
// formats nest a few levels); refusing them keeps a crafted file from exhausting the stack.
const UINT nMaxLoadDepth = 256;

} // namespace

// A loading archive starts with an empty buffer (max equals start), so the first Read fills it. A
// storing archive starts with the whole buffer as room.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_bUserBuf(lpBuf != nullptr)
{
    if (pFile == nullptr)
        AfxThrowNotSupportedException();
    // The buffer has at least 128 bytes; a size of 0 or a negative size also gives 128.
    m_nBufSize = nBufSize < 128 ? 128 : (UINT)nBufSize;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_strFileName = pFile->GetFilePath();
    // Index 0 stays reserved, so object tag 0 resolves to null and ReadClass rejects class index
    // 0.
    m_loadArray.push_back(LoadEntry {nullptr, nullptr, 0}); // index 0: the null object
}

CArchive::~CArchive()
{
    // After Close or Abort, m_pFile is null, so the destructor neither flushes nor throws for a
    // file already let go.
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        // A destructor must not throw (it may run while an exception unwinds).
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    // A buffer the caller supplied is never freed here.
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

// Every archive error carries the file path captured at construction.
void CArchive::ThrowArchive(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

// Returns fewer than nMax bytes at end of file instead of throwing; ReadExact turns that into
// endOfFile. With a 128-byte buffer that is empty, a 300-byte request goes straight to the file. A
// 50-byte request refills the buffer with 128 bytes, copies 50 and leaves 78 buffered.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    if (m_pFile == nullptr)
        ThrowArchive(CArchiveException::generic);
    BYTE* pOut = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nMax) {
        UINT nBuffered = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nBuffered == 0) {
            UINT nWanted = nMax - nRead;
            if (nWanted >= m_nBufSize) {
                // Large reads go straight to the caller's memory.
                UINT n = m_pFile->Read(pOut + nRead, nWanted);
                if (n == 0)
                    break;
                nRead += n;
                continue;
            }
            UINT n = m_pFile->Read(m_lpBufStart, m_nBufSize);
            m_lpBufCur = m_lpBufStart;
            m_lpBufMax = m_lpBufStart + n;
            // The pointers were reset first, so at end of file the buffer is left empty and the
            // loop ends with what it had.
            if (n == 0)
                break;
            continue;
        }
        UINT n = std::min(nBuffered, nMax - nRead);
        std::memcpy(pOut + nRead, m_lpBufCur, n);
        m_lpBufCur += n;
        nRead += n;
    }
    return nRead;
}

void CArchive::ReadExact(void* lpBuf, UINT nBytes)
{
    if (Read(lpBuf, nBytes) != nBytes)
        ThrowArchive(CArchiveException::endOfFile);
}

// Checks a stated length before anything is allocated for it. With 10 bytes buffered, a file
// length of 100 and a position of 60, a request for 60 bytes fails, since 10 + 40 = 50.
void CArchive::EnsureAvailable(ULONGLONG nBytes)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    ULONGLONG nBuffered = (ULONGLONG)(m_lpBufMax - m_lpBufCur);
    if (nBytes <= nBuffered)
        return;
    ULONGLONG nLength = 0, nPosition = 0;
    try {
        nLength = m_pFile->GetLength();
        nPosition = m_pFile->GetPosition();
    } catch (CException* e) {
        e->Delete();
        return; // a stream that cannot tell: the reads themselves will stop at its end
    }
    // A position past the end counts as nothing left rather than wrapping around.
    ULONGLONG nInFile = nLength > nPosition ? nLength - nPosition : 0;
    if (nBytes > nBuffered + nInFile)
        ThrowArchive(CArchiveException::endOfFile);
}

// Unlike Read, large writes still pass through the buffer piece by piece. Nothing reaches the file
// until the buffer fills or Flush or Close runs.
void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (IsLoading())
        ThrowArchive(CArchiveException::readOnly);
    if (m_pFile == nullptr)
        ThrowArchive(CArchiveException::generic);
    const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        UINT nRoom = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nRoom == 0) {
            Flush();
            continue;
        }
        UINT n = std::min(nRoom, nMax);
        std::memcpy(m_lpBufCur, pIn, n);
        m_lpBufCur += n;
        pIn += n;
        nMax -= n;
    }
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsLoading()) {
        // Give back what was read ahead, so the file is positioned after the last
        // byte the archive handed out.
        LONGLONG nUnread = (LONGLONG)(m_lpBufMax - m_lpBufCur);
        if (nUnread != 0)
            m_pFile->Seek(-nUnread, CFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        return;
    }
    if (m_lpBufCur != m_lpBufStart) {
        UINT n = (UINT)(m_lpBufCur - m_lpBufStart);
        // The pointer is reset before the file write. If that write throws, a later Flush, such as
        // the one the destructor runs, does not write the same bytes again.
        m_lpBufCur = m_lpBufStart;
        m_pFile->Write(m_lpBufStart, n);
    }
}

// Afterwards Read and Write throw generic, and Flush does nothing.
void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

// Drops the file without flushing, so stored bytes still in the buffer never reach it.
void CArchive::Abort() { m_pFile = nullptr; }

// Reads one byte at a time up to '\n' or end of file; the newline is dropped and trailing '\r'
// characters are trimmed. Returns FALSE only when no byte at all was read, so a lone "\n" gives
// TRUE and an empty string.
BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    BYTE ch = 0;
    bool bAny = false;
    CString line;
    while (Read(&ch, 1) == 1) {
        bAny = true;
        if (ch == '\n')
            break;
        line += (char)ch;
    }
    line.TrimRight('\r');
    rString = line;
    return bAny ? TRUE : FALSE;
}

// Keeps the newline and stops at nMax - 1 characters, always terminating the string. With nMax 4
// and "abcdef\n", it returns "abc" and leaves the rest for the next call.
LPSTR CArchive::ReadString(LPSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    UINT n = 0;
    BYTE ch = 0;
    bool bAny = false;
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        bAny = true;
        lpsz[n++] = (char)ch;
        if (ch == '\n')
            break;
    }
    lpsz[n] = '\0';
    return bAny ? lpsz : nullptr;
}

// Writes the bytes with no terminator and no newline; a null pointer writes nothing.
void CArchive::WriteString(LPCSTR lpsz)
{
    if (lpsz)
        Write(lpsz, (UINT)std::strlen(lpsz));
}

// ---------------------------------------------------------------------------------------
// Objects and classes.

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (IsLoading())
        ThrowArchive(CArchiveException::readOnly);
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
        ThrowArchive(CArchiveException::badClass); // the class is not serializable
    // Classes and objects share m_storeMap and one index counter. A class stored earlier is
    // written as its index with the class bit, or in the big form: index 0x9000 becomes 0x7FFF
    // followed by 0x80009000.
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag)
            *this << (WORD)(wClassTag | nClassIndex);
        else
            *this << wBigObjectTag << (DWORD)(dwBigClassTag | nClassIndex);
        return;
    }
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    *this << wNewClassTag;
    pClassRef->Store(*this);
    // The index is taken after Store, in the same order in which ReadClass appends its entry after
    // Load.
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (IsLoading())
        ThrowArchive(CArchiveException::readOnly);
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag)
            *this << (WORD)nObIndex;
        else
            *this << wBigObjectTag << nObIndex;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    // The object is mapped before Serialize, so a reference back to it from inside its own
    // Serialize writes an index. ReadObject likewise appends its entry before Serialize.
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Registers an object without writing it, so later references to it are written as an index. When
// storing, a null or already-mapped object takes no index; when loading, one entry is always
// appended.
void CArchive::MapObject(const CObject* pOb)
{
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
    if (IsStoring()) {
        if (pOb != nullptr && m_storeMap.find(pOb) == m_storeMap.end())
            m_storeMap[pOb] = m_nMapCount++;
    } else {
        m_loadArray.push_back(LoadEntry {nullptr, const_cast<CObject*>(pOb), 0});
        m_nMapCount++;
    }
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                   DWORD* pObTag)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    // Object tags go back to the caller through pObTag. A caller that passes none, as
    // SerializeClass does, gets badIndex for them.
    if (!(obTag & dwBigClassTag)) {
        // Not a class: an object stored earlier (or null), for the caller to resolve.
        if (pObTag == nullptr)
            ThrowArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema, pClassRefRequested);
        if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF)
            ThrowArchive(CArchiveException::badClass);
        // A class marked VERSIONABLE_SCHEMA accepts any stored schema; any other class must match
        // exactly. A class at schema 2 rejects stored schema 1.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            ThrowArchive(CArchiveException::badSchema);
        if (m_nMapCount >= nMaxMapCount)
            ThrowArchive(CArchiveException::badIndex);
        m_loadArray.push_back(LoadEntry {pClassRef, nullptr, nSchema});
        m_nMapCount++;
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // Index 0, an index out of range, or an entry that holds an object rather than a class all
        // mean a corrupt tag.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() ||
            m_loadArray[nClassIndex].pClass == nullptr)
            ThrowArchive(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        nSchema = m_loadArray[nClassIndex].nSchema;
        // Two modules may hold a class of this name; this request may want the other.
        if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
            CRuntimeClass* pOther =
                CRuntimeClass::FromName(pClassRef->m_lpszClassName, pClassRefRequested);
            if (pOther != nullptr && pOther->IsDerivedFrom(pClassRefRequested))
                pClassRef = pOther;
        }
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);
    // Without pSchema, the schema is kept for GetObjectSchema to hand out during Serialize.
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// Resets to (UINT)-1, so a second call for the same object returns -1.
UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    if (!IsLoading())
        ThrowArchive(CArchiveException::writeOnly);
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr) {
        // An object tag must name the null entry or an entry that holds no class; a tag pointing
        // at a class entry is rejected.
        if (obTag >= m_loadArray.size() || (obTag != 0 && m_loadArray[obTag].pClass != nullptr))
            ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }

    // Depth is checked only before a new object is created; back-references do not nest.
    if (m_nLoadDepth >= nMaxLoadDepth)
        ThrowArchive(CArchiveException::generic);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        ThrowArchive(CArchiveException::badClass);
    if (m_nMapCount >= nMaxMapCount) {
        delete pOb;
        ThrowArchive(CArchiveException::badIndex);
    }
    size_t nIndex = m_loadArray.size();
    // The entry is appended before Serialize, so nested back-references to this object, including
    // cycles, resolve to it.
    m_loadArray.push_back(LoadEntry {nullptr, pOb, 0});
    m_nMapCount++;

    // Saved and restored so that nested ReadObject calls do not leave the outer object's schema
    // overwritten.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nLoadDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The half-read object would otherwise be lost: nobody holds it yet.
        --m_nLoadDepth;
        m_nObjectSchema = nSchemaSave;
        // The table stops pointing at the object before it is deleted.
        m_loadArray[nIndex].pObject = nullptr;
        delete pOb;
        throw;
    }
    --m_nLoadDepth;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}
