/*
 * Title helpers. FileTitleOf keeps whatever follows the last '\', '/' or ':' in a path. Both
 * FormatString1 overloads load a string resource and put their text in place of its first "%1".
 */
#include "docview_util.h"
#include "fw/codepage.h"

#include <cstring>

namespace fw {

CString FileTitleOf(LPCSTR lpszPathName)
{
    if (lpszPathName == nullptr)
        return CString();
    LPCSTR lpszName = lpszPathName;
    // For C:\docs\a.txt the scan ends at "a.txt", and a path ending in a separator gives an empty
    // title.
    for (LPCSTR p = lpszPathName; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            lpszName = p + 1;
    return CString(lpszName);
}

CString FormatString1(UINT nID, LPCSTR lpsz1)
{
    CString strFormat;
    // A missing resource yields the bare argument.
    if (!strFormat.LoadString(nID))
        return CString(lpsz1);
    CString strResult;
    int iArg = strFormat.Find("%1");
    if (iArg < 0)
        return strFormat;
    strResult = strFormat.Left(iArg) + (lpsz1 != nullptr ? lpsz1 : "") + strFormat.Mid(iArg + 2);
    return strResult;
}

std::u16string FormatString1(UINT nID, const std::u16string& text1)
{
    CString strFormat;
    if (!strFormat.LoadString(nID))
        return text1;
    const std::u16string format = AnsiToUtf16((LPCSTR)strFormat);
    const size_t nArg = format.find(u"%1");
    if (nArg == std::u16string::npos)
        return format;
    return format.substr(0, nArg) + text1 + format.substr(nArg + 2);
}

} // namespace fw
