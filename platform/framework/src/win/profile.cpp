// The application's settings profile: the registry under
// HKEY_CURRENT_USER\Software\<RegistryKey>\<ProfileName> once SetRegistryKey was called,
// else the .INI file named m_pszProfileName.
#include "fw/win.h"
#include "fw/codepage.h"
#include "fw/safe_save.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    // Both strings are replaced. An empty key is still non-null, so every later profile call uses
    // the registry. The profile name becomes the application's name.
    free((void*)m_pszRegistryKey);
    m_pszRegistryKey = _strdup(lpszRegistryKey ? lpszRegistryKey : "");
    free((void*)m_pszProfileName);
    m_pszProfileName = _strdup(m_pszAppName ? m_pszAppName : "");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    // The string resource's text is used as the registry key.
    SetRegistryKey(strKey);
}

namespace {

// Opens the named key below hParent for reading and writing, creating it if need be;
// null when that fails (or when hParent is null).
HKEY createKey(HKEY hParent, LPCSTR lpszName)
{
    // A null parent passes the failure through, so GetAppRegistryKey can chain two calls with a
    // single check at the end.
    if (hParent == nullptr)
        return nullptr;
    HKEY hKey = nullptr;
    DWORD dw;
    if (::RegCreateKeyExA(hParent, lpszName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE | KEY_READ, nullptr, &hKey, &dw) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

} // namespace

HKEY CWinApp::GetAppRegistryKey()
{
    // Null before SetRegistryKey runs. Otherwise it opens or creates
    // HKEY_CURRENT_USER\Software\<key>\<profile>; the caller owns the key that is returned and
    // must close it.
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    HKEY hAppKey = nullptr, hSoftKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) ==
        ERROR_SUCCESS) {
        // The intermediate keys are closed here; only the application's key is returned open.
        HKEY hCompanyKey = createKey(hSoftKey, m_pszRegistryKey);
        hAppKey = createKey(hCompanyKey, m_pszProfileName);
        if (hCompanyKey != nullptr)
            ::RegCloseKey(hCompanyKey);
        ::RegCloseKey(hSoftKey);
    }
    return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr)
        return nullptr;
    // The application's key is closed, and the caller must close the section key.
    HKEY hSectionKey = createKey(hAppKey, lpszSection);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return nDefault;
    DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
    LONG lResult =
        ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)&dwValue, &dwCount);
    ::RegCloseKey(hSecKey);
    // Only a REG_DWORD of exactly four bytes counts as a value. Anything else, or a missing key,
    // gives the default.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
        return (UINT)dwValue;
    return nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        // 16 characters hold any int written with %d: at most 11 characters and the terminator.
        char szT[16];
        wsprintfA(szT, "%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, szT, m_pszProfileName);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    LONG lResult =
        ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD, (LPBYTE)&nValue, sizeof(nValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    if (m_pszRegistryKey == nullptr) {
        if (lpszDefault == nullptr)
            lpszDefault = "";
        // Grow the buffer until the value fits.
        std::vector<char> buffer(4096);
        for (;;) {
            DWORD nLen =
                ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, buffer.data(),
                                           (DWORD)buffer.size(), m_pszProfileName);
            if (nLen < buffer.size() - 1)
                return CString(buffer.data(), (int)nLen);
            buffer.resize(buffer.size() * 2);
        }
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey != nullptr) {
        DWORD dwType = 0, dwCount = 0;
        // The first query only gets the size. The buffer has one extra zero byte, so a value
        // stored without a terminator still ends.
        LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
        // Any other type, such as REG_DWORD, gives the default.
        if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
            std::vector<char> buffer(dwCount + 1, '\0');
            lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType,
                                         (LPBYTE)buffer.data(), &dwCount);
            ::RegCloseKey(hSecKey);
            if (lResult == ERROR_SUCCESS)
                return CString(buffer.data()); // stops at the terminator, stored or not
            return lpszDefault;
        }
        ::RegCloseKey(hSecKey);
    }
    return lpszDefault;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    // In the .INI file, a null entry removes the section and a null value removes the entry. The
    // registry path below does the same.
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    LONG lResult;
    if (lpszEntry == nullptr) {
        // Remove the whole section.
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == nullptr)
            return FALSE;
        lResult = ::RegDeleteTreeA(hAppKey, lpszSection);
        ::RegDeleteKeyA(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        // A section that is already missing counts as removed.
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    if (lpszValue == nullptr) {
        lResult = ::RegDeleteValueA(hSecKey, lpszEntry);
        // Deleting a value that is not there counts as success.
        if (lResult == ERROR_FILE_NOT_FOUND)
            lResult = ERROR_SUCCESS;
    } else {
        // The length includes the terminator.
        lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                   (DWORD)strlen(lpszValue) + 1);
    }
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

namespace {

// char16_t and wchar_t are both 16-bit UTF-16 on Windows. The pointer is valid only while text
// lives, which is enough for temporaries within one full expression.
LPCWSTR ProfileWide(const std::u16string& text) { return reinterpret_cast<LPCWSTR>(text.c_str()); }

// The file the private-profile functions read for a name: a bare name lies in the Windows
// folder.
std::string ProfileFilePath(LPCSTR lpszName)
{
    // A name with a path separator or a drive colon is used as it stands. A bare name such as
    // "app.ini" becomes the Windows folder, a backslash, and then "app.ini".
    if (strpbrk(lpszName, "\\/:") != nullptr)
        return lpszName;
    char szDir[MAX_PATH] = "";
    ::GetWindowsDirectoryA(szDir, MAX_PATH);
    return std::string(szDir) + "\\" + lpszName;
}

// The system writes a profile file in the encoding it already has, and a new one in the code
// page, where letters the code page lacks become '?'. Before such a value is written the file
// is made UTF-16, its text kept (saved safely: the old file survives a failure). A file in
// UTF-16 or UTF-8 already holds every letter.
bool MakeProfileFileUnicode(const std::string& path)
{
    std::string bytes;
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    // A missing file is treated as empty and becomes a new UTF-16 file holding only the mark. Any
    // other error to open it fails.
    if (hFile != INVALID_HANDLE_VALUE) {
        const std::unique_ptr<void, decltype(&::CloseHandle)> closer(hFile, &::CloseHandle);
        auto startsWith = [&](const char* mark) {
            return bytes.compare(0, strlen(mark), mark) == 0;
        };
        char buffer[4096];
        DWORD nRead = 0;
        // The marks are checked after each read, so the file is left unchanged as soon as its
        // start shows one.
        while (::ReadFile(hFile, buffer, sizeof buffer, &nRead, nullptr) && nRead > 0) {
            bytes.append(buffer, nRead);
            // A file already in Unicode is left unread past its mark.
            if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF") || startsWith("\xEF\xBB\xBF"))
                return true;
        }
    } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return false;
    }
    // The code-page text is converted and written as UTF-16 behind a byte order mark. For example,
    // 5 bytes of text become 6 units, or 12 bytes.
    const std::u16string text = u"\uFEFF" + fw::AnsiToUtf16(bytes);
    return AfxSafeSaveFile(path.c_str(), text.data(), text.size() * sizeof(char16_t)) != FALSE;
}

} // namespace

std::u16string CWinApp::GetProfileStringUnicode(LPCSTR lpszSection, LPCSTR lpszEntry)
{
    const std::u16string section = fw::AnsiToUtf16(lpszSection), entry = fw::AnsiToUtf16(lpszEntry);
    if (m_pszRegistryKey == nullptr) {
        const std::u16string profile = fw::AnsiToUtf16(m_pszProfileName);
        // Like the narrow version, this grows until the value fits, counted in char16_t units,
        // with an empty default.
        std::u16string buffer(4096, u'\0');
        for (;;) {
            const DWORD nLen = ::GetPrivateProfileStringW(
                ProfileWide(section), ProfileWide(entry), L"", reinterpret_cast<LPWSTR>(&buffer[0]),
                (DWORD)buffer.size(), ProfileWide(profile));
            if (nLen < buffer.size() - 1)
                return buffer.substr(0, nLen);
            buffer.resize(buffer.size() * 2);
        }
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return std::u16string();
    std::u16string value;
    DWORD dwType = 0, dwCount = 0;
    if (::RegQueryValueExW(hSecKey, ProfileWide(entry), nullptr, &dwType, nullptr, &dwCount) ==
            ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        // dwCount is in bytes. The extra zero unit ends a value stored without a terminator, and
        // the resize cuts at the first zero.
        value.assign(dwCount / sizeof(char16_t) + 1, u'\0');
        if (::RegQueryValueExW(hSecKey, ProfileWide(entry), nullptr, &dwType,
                               reinterpret_cast<LPBYTE>(&value[0]), &dwCount) == ERROR_SUCCESS)
            value.resize(std::char_traits<char16_t>::length(value.c_str())); // stored ended or not
        else
            value.clear();
    }
    ::RegCloseKey(hSecKey);
    return value;
}

BOOL CWinApp::WriteProfileStringUnicode(LPCSTR lpszSection, LPCSTR lpszEntry,
                                        const std::u16string& value)
{
    const std::u16string section = fw::AnsiToUtf16(lpszSection), entry = fw::AnsiToUtf16(lpszEntry);
    if (m_pszRegistryKey == nullptr) {
        // The file is converted only when the code page cannot hold the value; if that conversion
        // fails, nothing is written.
        if (!fw::CodePageHolds(value) && !MakeProfileFileUnicode(ProfileFilePath(m_pszProfileName)))
            return FALSE;
        return ::WritePrivateProfileStringW(ProfileWide(section), ProfileWide(entry),
                                            ProfileWide(value),
                                            ProfileWide(fw::AnsiToUtf16(m_pszProfileName)));
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    // The size is in bytes and includes the terminator; for example, "ab" is 6 bytes.
    const LONG lResult = ::RegSetValueExW(hSecKey, ProfileWide(entry), 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(value.c_str()),
                                          (DWORD)((value.size() + 1) * sizeof(char16_t)));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    if (m_pszRegistryKey == nullptr) {
        // The .INI form: two letters per byte, 'A' + high nibble then 'A' + low nibble.
        CString str = GetProfileString(lpszSection, lpszEntry, nullptr);
        // An empty or odd-length string cannot hold whole bytes, so it fails with *ppData null.
        if (str.IsEmpty() || str.GetLength() % 2 != 0)
            return FALSE;
        UINT nLen = (UINT)str.GetLength() / 2;
        LPBYTE pData = new BYTE[nLen];
        for (UINT i = 0; i < nLen; i++) {
            char hi = str[(int)(2 * i)], lo = str[(int)(2 * i + 1)];
            if (hi < 'A' || hi > 'P' || lo < 'A' || lo > 'P') {
                delete[] pData;
                return FALSE;
            }
            // For example, "BA" decodes to 0x10. The caller owns the array and frees it with
            // delete[].
            pData[i] = (BYTE)(((hi - 'A') << 4) | (lo - 'A'));
        }
        *ppData = pData;
        *pBytes = nLen;
        return TRUE;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    DWORD dwType = 0, dwCount = 0;
    LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
        // At least one byte is allocated, so a zero-length value still yields a buffer, with
        // *pBytes 0.
        LPBYTE pData = new BYTE[dwCount ? dwCount : 1];
        lResult = ::RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, pData, &dwCount);
        if (lResult == ERROR_SUCCESS) {
            *ppData = pData;
            *pBytes = dwCount;
        } else {
            delete[] pData;
        }
    } else {
        // A value of any other type reports failure.
        lResult = ERROR_INVALID_DATA;
    }
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr) {
        // Each byte becomes two letters: for example, 0x3F becomes "DP". Zero bytes write an empty
        // string.
        std::vector<char> text(nBytes * 2 + 1, '\0');
        for (UINT i = 0; i < nBytes; i++) {
            text[2 * i] = (char)('A' + (pData[i] >> 4));
            text[2 * i + 1] = (char)('A' + (pData[i] & 0x0F));
        }
        // This always takes WriteProfileString's .INI path, since m_pszRegistryKey is null here.
        return WriteProfileString(lpszSection, lpszEntry, text.data());
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    // The bytes are stored as given, as REG_BINARY.
    LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}
