// CArchive's values: numbers little-endian at their natural width, the count and string
// length forms, and the geometry types (archive.cpp holds the buffer and the objects).
#include "fw/archive.h"
#include "fw/file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// Strings and counts long enough to leave the short forms.
const BYTE bLongStringTag = 0xFF;
// Follows the 0xFF length byte to mean that a DWORD length comes next.
const WORD wLongStringTag = 0xFFFF;
// The short count that announces a DWORD count.
const WORD wLongCountTag = 0xFFFF;

// Strings are read in pieces of this size, so a stated length never allocates more
// than the stream has actually delivered (plus one piece).
const UINT nStringChunk = 64 * 1024;

} // namespace

// ---------------------------------------------------------------------------------------
// Numbers, little-endian at their natural width.

namespace {

// Lowest byte first, so WORD 0x1234 is written as 34 12. Going through ULONGLONG keeps every shift
// by up to 56 bits defined, whatever T is.
template<class T>
void putLittleEndian(CArchive& ar, T value)
{
    BYTE bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = (BYTE)((ULONGLONG)value >> (8 * i));
    ar.Write(bytes, sizeof bytes);
}

template<class T>
T fromLittleEndian(const BYTE* bytes)
{
    ULONGLONG value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= (ULONGLONG)bytes[i] << (8 * i);
    return (T)value;
}

} // namespace

CArchive& CArchive::operator<<(BYTE by)
{
    Write(&by, 1);
    return *this;
}
CArchive& CArchive::operator<<(WORD w)
{
    putLittleEndian(*this, w);
    return *this;
}
// A LONG is stored as its DWORD bits, so -1 becomes FF FF FF FF; operator>> casts it back.
CArchive& CArchive::operator<<(LONG l)
{
    putLittleEndian(*this, (DWORD)l);
    return *this;
}
CArchive& CArchive::operator<<(DWORD dw)
{
    putLittleEndian(*this, dw);
    return *this;
}
CArchive& CArchive::operator<<(LONGLONG n)
{
    putLittleEndian(*this, (ULONGLONG)n);
    return *this;
}
CArchive& CArchive::operator<<(ULONGLONG n)
{
    putLittleEndian(*this, n);
    return *this;
}

// Stores the raw bit pattern, so a value reads back exactly, NaN payloads included.
CArchive& CArchive::operator<<(float f)
{
    static_assert(sizeof(float) == 4, "float is stored in 4 bytes");
    DWORD bits;
    std::memcpy(&bits, &f, 4);
    return *this << bits;
}

CArchive& CArchive::operator<<(double d)
{
    static_assert(sizeof(double) == 8, "double is stored in 8 bytes");
    ULONGLONG bits;
    std::memcpy(&bits, &d, 8);
    return *this << bits;
}

// Every read below throws endOfFile when the stream ends short.
CArchive& CArchive::operator>>(BYTE& by)
{
    ReadExact(&by, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    BYTE b[2];
    ReadExact(b, 2);
    w = fromLittleEndian<WORD>(b);
    return *this;
}

CArchive& CArchive::operator>>(LONG& l)
{
    DWORD dw;
    *this >> dw;
    l = (LONG)dw;
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    BYTE b[4];
    ReadExact(b, 4);
    dw = fromLittleEndian<DWORD>(b);
    return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& n)
{
    BYTE b[8];
    ReadExact(b, 8);
    n = fromLittleEndian<ULONGLONG>(b);
    return *this;
}

CArchive& CArchive::operator>>(LONGLONG& n)
{
    ULONGLONG u;
    *this >> u;
    n = (LONGLONG)u;
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD bits;
    *this >> bits;
    std::memcpy(&f, &bits, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    ULONGLONG bits;
    *this >> bits;
    std::memcpy(&d, &bits, 8);
    return *this;
}

// ---------------------------------------------------------------------------------------
// Counts and strings.

DWORD_PTR CArchive::ReadCount()
{
    // The reader of WriteCount's two forms.
    WORD wCount;
    *this >> wCount;
    if (wCount != wLongCountTag)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF itself takes the long form, since the short form would read as the escape. 70000 is
    // written as FF FF 70 11 01 00.
    if (dwCount < wLongCountTag) {
        *this << (WORD)dwCount;
        return;
    }
    // Counts wider than 32 bits cannot be stored.
    if ((ULONGLONG)dwCount > 0xFFFFFFFFull)
        ThrowArchive(CArchiveException::generic);
    *this << wLongCountTag << (DWORD)dwCount;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    DWORD nLen = (DWORD)string.GetLength();
    // Lengths under 255 take one byte, and 300 is written as FF 2C 01. Lengths 0xFFFE and 0xFFFF
    // take the long form, so a WORD length is never the wide marker or the escape. No terminator
    // is written.
    if (nLen < bLongStringTag) {
        ar << (BYTE)nLen;
    } else if (nLen < 0xFFFE) {
        ar << bLongStringTag << (WORD)nLen;
    } else {
        ar << bLongStringTag << wLongStringTag << nLen;
    }
    ar.Write((LPCSTR)string, nLen);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    DWORD nLen;
    BYTE bLen;
    ar >> bLen;
    if (bLen < bLongStringTag) {
        nLen = bLen;
    } else {
        WORD wLen;
        ar >> wLen;
        // FF FE FF marks a wide string, which a narrow archive cannot hold: never a length.
        if (wLen == 0xFFFE)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        if (wLen < wLongStringTag) {
            nLen = wLen;
        } else {
            ar >> nLen;
        }
    }
    // Bounds the length to what CString's int sizes can hold.
    if (nLen > (DWORD)(INT_MAX - 64))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    ar.EnsureAvailable(nLen);
    CString result;
    DWORD nDone = 0;
    // For a stream that cannot report its length, the buffer grows at most one 64 KiB piece beyond
    // the bytes actually delivered before a short read throws.
    while (nDone < nLen) {
        UINT nChunk = (UINT)std::min<DWORD>(nLen - nDone, nStringChunk);
        LPSTR p = result.GetBuffer((int)(nDone + nChunk));
        UINT nRead = ar.Read(p + nDone, nChunk);
        // The length is set to the bytes really read before any throw, so the buffer never holds
        // bytes that were not filled.
        result.ReleaseBuffer((int)(nDone + nRead));
        if (nRead != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        nDone += nChunk;
    }
    // The caller's string changes only on success; on any throw it keeps its old value.
    string = std::move(result);
    return ar;
}

// Each coordinate is stored as a 4-byte LONG; a RECT goes in left, top, right, bottom order, and
// the readers below take the same order.
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size)
{
    return ar << (LONG)size.cx << (LONG)size.cy;
}
CArchive& AFXAPI operator<<(CArchive& ar, POINT point)
{
    return ar << (LONG)point.x << (LONG)point.y;
}
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    return ar << (LONG)rect.left << (LONG)rect.top << (LONG)rect.right << (LONG)rect.bottom;
}
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
