// CString's reading side: comparing, substrings, finding, formatting, the comparison
// operators and AfxExtractSubString (string.cpp holds the block and the editing).
#include "fw/string.h"
#include "fw/exceptions.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Folds only ASCII A–Z, so CompareNoCase does not depend on the C locale, unlike MakeLower.
int lowerAscii(int ch) { return (ch >= 'A' && ch <= 'Z') ? ch + ('a' - 'A') : ch; }

} // namespace

// A null pointer compares as the empty string; std::strcmp stops at the first zero byte.
int CString::Compare(LPCSTR lpsz) const { return std::strcmp(m_pchData, lpsz ? lpsz : ""); }

int CString::CompareNoCase(LPCSTR lpsz) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_pchData);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(lpsz ? lpsz : "");
    // Compares bytes as unsigned values after folding ASCII letters, and returns only -1, 0 or 1.
    // For example, "ABC" against "abd" gives -1 at the third byte.
    for (;; ++a, ++b) {
        int ca = lowerAscii(*a), cb = lowerAscii(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// std::strcoll orders by the current collation locale.
int CString::Collate(LPCSTR lpsz) const { return std::strcoll(m_pchData, lpsz ? lpsz : ""); }

int CString::CollateNoCase(LPCSTR lpsz) const
{
    // Lowercase copies of both strings are collated. A value of lpsz below 64K goes through
    // CString(LPCSTR) and is loaded as a resource id.
    CString a(*this), b(lpsz);
    a.MakeLower();
    b.MakeLower();
    return std::strcoll(a, b);
}

CString CString::Mid(int nFirst, int nCount) const
{
    int nLen = GetLength();
    // Arguments are clamped, never refused. On "hello", Mid(-3, 2) gives "he" and Mid(10, 2) gives
    // "".
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLen)
        nFirst = nLen;
    if (nCount > nLen - nFirst)
        nCount = nLen - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

// Passing the length as the count takes everything from nFirst on, and Mid's clamping trims it.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    int nLen = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > nLen)
        nCount = nLen;
    // For example, Right(10) on "abc" gives "abc", and a negative count gives "".
    return CString(m_pchData + nLen - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const
{
    // Takes the leading run of characters that are in the set; a null set gives "".
    return Left((int)std::strspn(m_pchData, lpszCharSet ? lpszCharSet : ""));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const
{
    // Takes the leading run of characters that are not in the set; a null set gives the whole
    // string up to its first zero byte.
    return Left((int)std::strcspn(m_pchData, lpszCharSet ? lpszCharSet : ""));
}

int CString::Find(char ch) const { return Find(ch, 0); }

int CString::Find(char ch, int nStart) const
{
    int nLen = GetLength();
    if (nStart < 0)
        nStart = 0;
    for (int i = nStart; i < nLen; ++i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CString::Find(LPCSTR lpszSub) const { return Find(lpszSub, 0); }

int CString::Find(LPCSTR lpszSub, int nStart) const
{
    if (lpszSub == nullptr)
        return -1;
    if (nStart < 0)
        nStart = 0;
    // nStart equal to the length is allowed and searches the empty tail. An empty lpszSub then
    // returns the length itself.
    if (nStart > GetLength())
        return -1;
    LPCSTR p = std::strstr(m_pchData + nStart, lpszSub);
    return p ? (int)(p - m_pchData) : -1;
}

int CString::ReverseFind(char ch) const
{
    // Scans from the end, so it finds the last occurrence.
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    if (lpszCharSet == nullptr || *lpszCharSet == '\0')
        return -1;
    // std::strcspn returns the full length when nothing matches, and the comparison turns that
    // into -1.
    size_t n = std::strcspn(m_pchData, lpszCharSet);
    return n < (size_t)GetLength() ? (int)n : -1;
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList)
{
    if (lpszFormat == nullptr) {
        Empty();
        return;
    }
    // vsnprintf uses up the va_list, so a copy measures the size and the original is used for the
    // real write. For example, "%d" with 1234 measures 4, allocates 4 characters, and writes 4
    // plus the terminator.
    va_list argCopy;
    va_copy(argCopy, argList);
    int nNeeded = std::vsnprintf(nullptr, 0, lpszFormat, argCopy);
    va_end(argCopy);
    // Empty output, or a negative result for an encoding error, leaves the string empty.
    if (nNeeded <= 0) {
        Empty();
        return;
    }
    // Formatting into a separate string means that arguments pointing at this string still read
    // the old text.
    CString result;
    result.AllocBuffer(nNeeded);
    std::vsnprintf(result.m_pchData, (size_t)nNeeded + 1, lpszFormat, argList);
    *this = std::move(result);
}

void AFX_CDECL CString::Format(LPCSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    // A failed load leaves the pattern empty, so the result is empty.
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
}

// Every operator goes through Compare and so is byte-wise. When the C string comes first, the
// operands swap and the sign flips: "a" < CString("b") tests Compare > 0 on "b".
bool AFXAPI operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
bool AFXAPI operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
bool AFXAPI operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool AFXAPI operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
bool AFXAPI operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
bool AFXAPI operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool AFXAPI operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool AFXAPI operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
bool AFXAPI operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool AFXAPI operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool AFXAPI operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
bool AFXAPI operator>(LPCSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool AFXAPI operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool AFXAPI operator<=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) <= 0; }
bool AFXAPI operator<=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool AFXAPI operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
bool AFXAPI operator>=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) >= 0; }
bool AFXAPI operator>=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// Fields are numbered from 0. For "a,b,c" with ',', index 1 gives "b" and TRUE, while index 3
// gives FALSE with rString left empty.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep)
{
    rString.Empty();
    if (lpszFullString == nullptr)
        return FALSE;
    while (iSubString-- > 0) {
        lpszFullString = strchr(lpszFullString, chSep);
        if (lpszFullString == nullptr)
            return FALSE;
        lpszFullString++; // past the separator
    }
    const char* pchEnd = strchr(lpszFullString, chSep);
    // The last field runs to the end of the text, and an empty field gives TRUE with an empty
    // string.
    size_t nLen = pchEnd == nullptr ? strlen(lpszFullString) : (size_t)(pchEnd - lpszFullString);
    rString = CString(lpszFullString, (int)nLen);
    return TRUE;
}
