// CString: one heap block per string, the header (length, capacity) before the
// characters; the empty string shares a read-only block. This file holds the block,
// construction, assignment, concatenation, the editing operations and the buffer;
// string_find.cpp the comparing, finding and formatting.
#include "fw/string.h"
#include "fw/exceptions.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Laid out like Header followed by the first character, so GetData on the shared empty string
// reads a length and capacity of 0. Nothing writes to it or frees it.
struct EmptyBlock
{
    int nDataLength = 0;
    int nAllocLength = 0;
    char chNil = '\0';
};
EmptyBlock g_emptyBlock;

// Every empty CString points here, and code compares against this address to tell the shared block
// from an owned one.
LPSTR emptyData() { return &g_emptyBlock.chNil; }

// A null pointer counts as length 0. Lengths above INT_MAX - 64 throw, so adding the header and
// terminator later cannot overflow an int.
int safeStrLen(LPCSTR lpsz)
{
    if (lpsz == nullptr)
        return 0;
    size_t n = std::strlen(lpsz);
    if (n > (size_t)(INT_MAX - 64))
        AfxThrowMemoryException();
    return (int)n;
}

} // namespace

static_assert(offsetof(EmptyBlock, chNil) == 2 * sizeof(int),
              "the empty block must match the string header");

// The header sits directly before the characters, so stepping back one Header from m_pchData finds
// it.
CString::Header* CString::GetData() const { return reinterpret_cast<Header*>(m_pchData) - 1; }

// Allocates exactly nLen characters plus the terminator, or uses the shared block for 0. It
// overwrites m_pchData without freeing it, so callers call Release first or start from a new empty
// string.
void CString::AllocBuffer(int nLen)
{
    if (nLen < 0 || nLen > INT_MAX - 64)
        AfxThrowMemoryException();
    if (nLen == 0) {
        m_pchData = emptyData();
        return;
    }
    void* block = std::malloc(sizeof(Header) + (size_t)nLen + 1);
    if (block == nullptr)
        AfxThrowMemoryException();
    Header* pData = static_cast<Header*>(block);
    pData->nDataLength = nLen;
    pData->nAllocLength = nLen;
    m_pchData = reinterpret_cast<LPSTR>(pData + 1);
    m_pchData[nLen] = '\0';
}

// Frees only an owned block, then points back at the shared block, so calling it twice is
// harmless.
void CString::Release()
{
    if (m_pchData != emptyData())
        std::free(GetData());
    m_pchData = emptyData();
}

// Makes room for nLen characters, keeping the current text.
void CString::EnsureCapacity(int nLen)
{
    if (nLen < 0 || nLen > INT_MAX - 64)
        AfxThrowMemoryException();
    if (m_pchData != emptyData() && GetData()->nAllocLength >= nLen)
        return;
    int nOldLen = GetLength();
    // Growth is at least half the current length, so repeated appends copy less often. For
    // example, a 10-character string asked to hold 12 gets room for 15. If that amount would pass
    // the limit, exactly nLen is allocated instead.
    int nAlloc = std::max(nLen, nOldLen + nOldLen / 2);
    if (nAlloc > INT_MAX - 64)
        nAlloc = nLen;
    void* block = std::malloc(sizeof(Header) + (size_t)nAlloc + 1);
    if (block == nullptr)
        AfxThrowMemoryException();
    Header* pData = static_cast<Header*>(block);
    pData->nDataLength = nOldLen;
    pData->nAllocLength = nAlloc;
    LPSTR pNew = reinterpret_cast<LPSTR>(pData + 1);
    // The terminator is copied too, and the old block is freed only after the copy.
    std::memcpy(pNew, m_pchData, (size_t)nOldLen + 1);
    Release();
    m_pchData = pNew;
}

void CString::SetLengthUnchecked(int nLen)
{
    // The shared block must never be written, so this does nothing for it. nLen is taken to be
    // within the capacity and is not checked.
    if (m_pchData == emptyData())
        return;
    GetData()->nDataLength = nLen;
    m_pchData[nLen] = '\0';
}

void CString::AssignCopy(int nSrcLen, LPCSTR lpszSrcData)
{
    if (nSrcLen == 0) {
        Empty();
        return;
    }
    // The source may be part of this string.
    if (m_pchData != emptyData() && lpszSrcData >= m_pchData &&
        lpszSrcData <= m_pchData + GetData()->nAllocLength) {
        std::memmove(m_pchData, lpszSrcData, (size_t)nSrcLen);
        SetLengthUnchecked(nSrcLen);
        return;
    }
    // An owned block that is big enough is reused. For example, assigning 5 characters into a
    // block of capacity 20 keeps the capacity at 20.
    if (m_pchData == emptyData() || GetData()->nAllocLength < nSrcLen) {
        Release();
        AllocBuffer(nSrcLen);
    }
    std::memcpy(m_pchData, lpszSrcData, (size_t)nSrcLen);
    SetLengthUnchecked(nSrcLen);
}

void CString::ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData)
{
    if (nSrcLen == 0)
        return;
    int nOldLen = GetLength();
    // Written as a subtraction so that nOldLen + nSrcLen cannot overflow.
    if (nSrcLen > INT_MAX - 64 - nOldLen)
        AfxThrowMemoryException();
    // A source inside this string, as in s += s, is copied first, because EnsureCapacity may free
    // the block it points into.
    if (m_pchData != emptyData() && lpszSrcData >= m_pchData &&
        lpszSrcData <= m_pchData + nOldLen) {
        CString copy(lpszSrcData, nSrcLen);
        ConcatInPlace(nSrcLen, copy.m_pchData);
        return;
    }
    EnsureCapacity(nOldLen + nSrcLen);
    std::memcpy(m_pchData + nOldLen, lpszSrcData, (size_t)nSrcLen);
    SetLengthUnchecked(nOldLen + nSrcLen);
}

CString::CString() : m_pchData(emptyData()) { }

CString::CString(const CString& stringSrc) : m_pchData(emptyData())
{
    AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
}

// The moved-from string is left on the shared block, so its destructor frees nothing.
CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    stringSrc.m_pchData = emptyData();
}

CString::CString(char ch, int nRepeat) : m_pchData(emptyData())
{
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        std::memset(m_pchData, ch, (size_t)nRepeat);
    }
}

CString::CString(LPCSTR lpsz) : m_pchData(emptyData())
{
    // A value below 64K is a string resource id (MAKEINTRESOURCE), not an address.
    if (lpsz != nullptr && ((UINT_PTR)lpsz >> 16) == 0) {
        LoadString((UINT)(UINT_PTR)lpsz);
        return;
    }
    // Uses the text's length, so a null pointer gives an empty string.
    AssignCopy(safeStrLen(lpsz), lpsz);
}

CString::CString(LPCSTR lpch, int nLength) : m_pchData(emptyData())
{
    // Copies exactly nLength bytes, including any zero bytes inside them; a null pointer or a
    // length of 0 or less gives an empty string.
    if (lpch != nullptr && nLength > 0) {
        AllocBuffer(nLength);
        std::memcpy(m_pchData, lpch, (size_t)nLength);
    }
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) { }

CString::~CString() { Release(); }

// Also works for the empty string, which reads 0 from g_emptyBlock.
int CString::GetLength() const { return GetData()->nDataLength; }

BOOL CString::IsEmpty() const { return GetLength() == 0; }

void CString::Empty() { Release(); }

char CString::GetAt(int nIndex) const
{
    // An index equal to the length (the terminator's position) is refused like any other index out
    // of range.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowNotSupportedException();
    return m_pchData[nIndex];
}

char CString::operator[](int nIndex) const { return GetAt(nIndex); }

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowNotSupportedException();
    m_pchData[nIndex] = ch;
}

const CString& CString::operator=(const CString& stringSrc)
{
    if (this != &stringSrc)
        AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
    return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept
{
    if (this != &stringSrc) {
        Release();
        m_pchData = stringSrc.m_pchData;
        stringSrc.m_pchData = emptyData();
    }
    return *this;
}

const CString& CString::operator=(char ch)
{
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(safeStrLen(lpsz), lpsz);
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(char ch)
{
    // The character is appended from a local variable, so it never aliases the string's own block.
    ConcatInPlace(1, &ch);
    return *this;
}

const CString& CString::operator+=(LPCSTR lpsz)
{
    ConcatInPlace(safeStrLen(lpsz), lpsz);
    return *this;
}

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    CString s(string1);
    s += string2;
    return s;
}

CString AFXAPI operator+(const CString& string, char ch)
{
    CString s(string);
    s += ch;
    return s;
}

CString AFXAPI operator+(char ch, const CString& string)
{
    CString s(ch, 1);
    s += string;
    return s;
}

CString AFXAPI operator+(const CString& string, LPCSTR lpsz)
{
    CString s(string);
    s += lpsz;
    return s;
}

CString AFXAPI operator+(LPCSTR lpsz, const CString& string)
{
    CString s(lpsz);
    s += string;
    return s;
}

void CString::MakeUpper()
{
    // std::toupper is given unsigned values so that bytes above 127 are not passed as negative
    // numbers. The result follows the C locale.
    for (int i = 0; i < GetLength(); ++i)
        m_pchData[i] = (char)std::toupper((unsigned char)m_pchData[i]);
}

void CString::MakeLower()
{
    for (int i = 0; i < GetLength(); ++i)
        m_pchData[i] = (char)std::tolower((unsigned char)m_pchData[i]);
}

void CString::MakeReverse() { std::reverse(m_pchData, m_pchData + GetLength()); }

void CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && std::isspace((unsigned char)m_pchData[n - 1]))
        --n;
    // Only the length shrinks; the capacity stays. A string with nothing to trim is left
    // untouched.
    if (n != GetLength())
        SetLengthUnchecked(n);
}

void CString::TrimRight(char chTarget)
{
    int n = GetLength();
    while (n > 0 && m_pchData[n - 1] == chTarget)
        --n;
    if (n != GetLength())
        SetLengthUnchecked(n);
}

void CString::TrimRight(LPCSTR lpszTargets)
{
    if (lpszTargets == nullptr)
        return;
    int n = GetLength();
    // std::strchr also finds the set's terminator, so a zero byte inside the string is trimmed as
    // if it were in the set.
    while (n > 0 && std::strchr(lpszTargets, m_pchData[n - 1]) != nullptr)
        --n;
    if (n != GetLength())
        SetLengthUnchecked(n);
}

void CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && std::isspace((unsigned char)m_pchData[n]))
        ++n;
    // The count of leading characters is removed in one move by Delete; a count of 0 changes
    // nothing.
    Delete(0, n);
}

void CString::TrimLeft(char chTarget)
{
    int n = 0;
    while (n < GetLength() && m_pchData[n] == chTarget)
        ++n;
    Delete(0, n);
}

void CString::TrimLeft(LPCSTR lpszTargets)
{
    if (lpszTargets == nullptr)
        return;
    int n = 0;
    while (n < GetLength() && std::strchr(lpszTargets, m_pchData[n]) != nullptr)
        ++n;
    Delete(0, n);
}

int CString::Replace(char chOld, char chNew)
{
    int nCount = 0;
    // When chOld equals chNew nothing is replaced, and the result is 0.
    if (chOld == chNew)
        return 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pchData[i] == chOld) {
            m_pchData[i] = chNew;
            ++nCount;
        }
    }
    return nCount;
}

// Builds a new string piece by piece from matches that do not overlap. For example, replacing "aa"
// with "b" in "aaa" gives "ba" and a count of 1. With no match the string is left untouched.
int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    int nOldLen = safeStrLen(lpszOld);
    if (nOldLen == 0)
        return 0;
    int nNewLen = safeStrLen(lpszNew);
    CString result;
    int nCount = 0;
    LPCSTR pStart = m_pchData;
    LPCSTR pEnd = m_pchData + GetLength();
    while (pStart < pEnd) {
        // std::strstr stops at a zero byte, so text after a zero byte inside the string is never
        // searched.
        LPCSTR pFound = std::strstr(pStart, lpszOld);
        if (pFound == nullptr)
            break;
        result.ConcatInPlace((int)(pFound - pStart), pStart);
        result.ConcatInPlace(nNewLen, lpszNew);
        pStart = pFound + nOldLen;
        ++nCount;
    }
    if (nCount == 0)
        return 0;
    // The text after the last match is appended, then the result is moved into this string.
    result.ConcatInPlace((int)(pEnd - pStart), pStart);
    *this = std::move(result);
    return nCount;
}

int CString::Remove(char chRemove)
{
    int nLen = GetLength();
    int nKept = 0;
    // Kept characters are compacted to the front in place; the return value is the number removed.
    for (int i = 0; i < nLen; ++i)
        if (m_pchData[i] != chRemove)
            m_pchData[nKept++] = m_pchData[i];
    if (nKept != nLen)
        SetLengthUnchecked(nKept);
    return nLen - nKept;
}

int CString::Insert(int nIndex, char ch)
{
    char text[2] = {ch, '\0'};
    return Insert(nIndex, text);
}

// The index is clamped to [0, length], so inserting "x" into "abc" at 10 gives "abcx". The result
// is built in a separate string because pstr may point into this one. Returns the new length.
int CString::Insert(int nIndex, LPCSTR pstr)
{
    int nInsertLen = safeStrLen(pstr);
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLen)
        nIndex = nLen;
    if (nInsertLen > 0) {
        CString result(m_pchData, nIndex);
        result.ConcatInPlace(nInsertLen, pstr);
        result.ConcatInPlace(nLen - nIndex, m_pchData + nIndex);
        *this = std::move(result);
    }
    return GetLength();
}

// A negative index counts as 0, and the count is cut to the characters that remain. The tail and
// its terminator are moved down. For example, "hello" with Delete(1, 10) gives "h".
int CString::Delete(int nIndex, int nCount)
{
    int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < nLen) {
        if (nCount > nLen - nIndex)
            nCount = nLen - nIndex;
        std::memmove(m_pchData + nIndex, m_pchData + nIndex + nCount,
                     (size_t)(nLen - nIndex - nCount) + 1);
        SetLengthUnchecked(nLen - nCount);
    }
    return GetLength();
}

BOOL CString::LoadString(UINT nID) { return AfxLoadResourceString(nID, *this); }

LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowNotSupportedException();
    if (nMinBufLength == 0 && m_pchData == emptyData())
        nMinBufLength = 1; // the caller always gets a writable block
    // At least the current length is kept, so existing text is never cut. GetBuffer(0) on an empty
    // string returns an owned one-character block.
    EnsureCapacity(std::max(nMinBufLength, GetLength()));
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (m_pchData == emptyData())
        return;
    int nAlloc = GetData()->nAllocLength;
    if (nNewLength < 0) {
        // With a negative length, the new length is measured up to the first zero in the block.
        // For example, after "hi" is written into a 10-character buffer, the length becomes 2.
        const void* pEnd = std::memchr(m_pchData, '\0', (size_t)nAlloc + 1);
        nNewLength = pEnd ? (int)(static_cast<LPCSTR>(pEnd) - m_pchData) : nAlloc;
    }
    // Lengths beyond the capacity are clamped to the capacity.
    if (nNewLength > nAlloc)
        nNewLength = nAlloc;
    SetLengthUnchecked(nNewLength);
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    GetBuffer(nNewLength);
    // Bytes between the old length and nNewLength are not cleared.
    SetLengthUnchecked(nNewLength);
    return m_pchData;
}

void CString::FreeExtra()
{
    // Trims the capacity to the length by copying into an exact-sized string and moving that in.
    if (m_pchData != emptyData() && GetData()->nAllocLength != GetLength()) {
        CString copy(m_pchData, GetLength());
        *this = std::move(copy);
    }
}

LPSTR CString::LockBuffer() { return GetBuffer(0); }

void CString::UnlockBuffer() { }
