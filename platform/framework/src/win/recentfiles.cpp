// The recent-file list: newest first, kept in the profile, shown on the File menu. Each file
// is kept as the program opens it and as the file system names it (its own name, in UTF-16),
// which the menu shows and the profile keeps.
#include "fw/win.h"
#include "fw/codepage.h"

#include <algorithm>

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1), m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat), m_nStart(nStart), m_nMaxDisplayLength(nMaxDispLen)
{
    m_arrNames = new CString[m_nSize];
    m_arrOwnNames.resize((size_t)m_nSize);
}

CRecentFileList::~CRecentFileList() { delete[] m_arrNames; }

void CRecentFileList::Add(LPCSTR lpszPathName)
{
    char szFull[MAX_PATH];
    if (::GetFullPathNameA(lpszPathName, MAX_PATH, szFull, nullptr) == 0)
        lstrcpynA(szFull, lpszPathName, MAX_PATH);
    const std::u16string own = AfxFileOwnPath(szFull);
    // The file moves to the front; an entry already there (by either name) is not listed twice.
    int iMRU = m_nSize - 1;
    for (int i = 0; i < m_nSize; i++) {
        if (lstrcmpiA(m_arrNames[i], szFull) == 0 ||
            (!m_arrOwnNames[i].empty() &&
             lstrcmpiW(reinterpret_cast<LPCWSTR>(m_arrOwnNames[i].c_str()),
                       reinterpret_cast<LPCWSTR>(own.c_str())) == 0)) {
            iMRU = i;
            break;
        }
    }
    for (; iMRU > 0; iMRU--) {
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
        m_arrOwnNames[(size_t)iMRU] = m_arrOwnNames[(size_t)iMRU - 1];
    }
    m_arrNames[0] = szFull;
    m_arrOwnNames[0] = own;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; i++) {
        m_arrNames[i] = m_arrNames[i + 1];
        m_arrOwnNames[(size_t)i] = m_arrOwnNames[(size_t)i + 1];
    }
    m_arrNames[m_nSize - 1].Empty();
    m_arrOwnNames[(size_t)m_nSize - 1].clear();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    std::u16string name;
    const std::u16string curDir = lpszCurDir != nullptr && nCurDir > 0
        ? fw::AnsiToUtf16(std::string(lpszCurDir, (size_t)nCurDir))
        : std::u16string();
    if (!GetDisplayNameUnicode(name, nIndex, curDir, bAtLeastName))
        return FALSE;
    strName = fw::Utf16ToAnsi(name).c_str();
    return TRUE;
}

BOOL CRecentFileList::GetDisplayNameUnicode(std::u16string& name, int nIndex,
                                            const std::u16string& curDir, BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const std::u16string& own = m_arrOwnNames[(size_t)nIndex];
    const std::u16string path = own.empty() ? fw::AnsiToUtf16((LPCSTR)m_arrNames[nIndex]) : own;
    // Files in the current folder are shown without it.
    const std::u16string folder = path.substr(0, std::min(curDir.size(), path.size()));
    if (!curDir.empty() && path.size() > curDir.size() &&
        lstrcmpiW(reinterpret_cast<LPCWSTR>(folder.c_str()),
                  reinterpret_cast<LPCWSTR>(curDir.c_str())) == 0 &&
        path.find_first_of(u"\\/", curDir.size()) == std::u16string::npos)
        name = path.substr(curDir.size());
    else
        name = path;
    const size_t nMax = m_nMaxDisplayLength > 0 ? (size_t)m_nMaxDisplayLength : 0;
    if (nMax > 0 && name.size() > nMax) {
        // "c:\...\name.ext", or the name alone when even that is too long.
        const size_t iName = name.find_last_of(u"\\/");
        const std::u16string file = iName == std::u16string::npos ? name : name.substr(iName + 1);
        const size_t iRoot = name.find(u'\\');
        const std::u16string shortened =
            (iRoot != std::u16string::npos ? name.substr(0, iRoot + 1) : u"") + u"...\\" + file;
        if (shortened.size() <= nMax)
            name = shortened;
        else if (bAtLeastName || file.size() <= nMax)
            name = file;
        else
            name.clear();
    }
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (m_strOriginal.IsEmpty() && pCmdUI->m_pMenu != nullptr)
        pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames[0].IsEmpty()) {
        // No files: the item keeps its own text, greyed.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pCmdUI->m_pMenu == nullptr)
        return;
    CMenu* pMenu = pCmdUI->m_pMenu;
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
        pMenu->DeleteMenu(pCmdUI->m_nID + iMRU, MF_BYCOMMAND);

    wchar_t szCurDir[MAX_PATH + 1] = L"";
    int nCurDir = (int)::GetCurrentDirectoryW(MAX_PATH, szCurDir);
    std::u16string curDir(reinterpret_cast<const char16_t*>(szCurDir),
                          (size_t)std::max(nCurDir, 0));
    if (!curDir.empty() && curDir.back() != u'\\')
        curDir += u'\\';
    std::u16string name;
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        if (!GetDisplayNameUnicode(name, iMRU, curDir))
            break;
        // '&' in a name is doubled so it shows; "&1 " makes the mnemonic.
        std::u16string item =
            u"&" + fw::AnsiToUtf16(std::to_string((iMRU + 1 + m_nStart) % 10)) + u" ";
        for (char16_t c : name) {
            if (c == u'&')
                item += u'&';
            item += c;
        }
        // In UTF-16, so that the file's own name shows whatever its letters.
        ::InsertMenuW(pMenu->GetSafeHmenu(), pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION,
                      pCmdUI->m_nID++, reinterpret_cast<LPCWSTR>(item.c_str()));
    }
    // The routing carries on after the inserted items, which are all enabled.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    char szEntry[64];
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        wsprintfA(szEntry, m_strEntryFormat, iMRU + 1);
        // Kept as the file system names it; opened by the name the program can use (the
        // short one where the code page lacks its letters).
        std::u16string& own = m_arrOwnNames[(size_t)iMRU];
        own = pApp->GetProfileStringUnicode(m_strSectionName, szEntry);
        if (AfxNarrowChosenPath(own, m_arrNames[iMRU]) == AfxChosenPath::refused)
            m_arrNames[iMRU] = fw::Utf16ToAnsi(own).c_str(); // gone: it will not open
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // The section is written whole: entries of a longer old list go.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    char szEntry[64];
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        if (m_arrNames[iMRU].IsEmpty())
            continue;
        wsprintfA(szEntry, m_strEntryFormat, iMRU + 1);
        const std::u16string& own = m_arrOwnNames[(size_t)iMRU];
        if (own.empty())
            pApp->WriteProfileString(m_strSectionName, szEntry, m_arrNames[iMRU]);
        else
            pApp->WriteProfileStringUnicode(m_strSectionName, szEntry, own);
    }
}
