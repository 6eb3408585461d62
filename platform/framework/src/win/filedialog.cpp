// The system's open and save dialogs, asked of the modal seam first.
#include "fw/win.h"
#include "fw/codepage.h"
#include "docview_util.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

CCommonDialog::~CCommonDialog() = default;

void CCommonDialog::OnOK()
{
    if (UpdateData(TRUE))
        Default();
}

void CCommonDialog::OnCancel() { Default(); }

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_pszFilter(nullptr)
{
    memset(&m_ofn, 0, sizeof m_ofn);
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != nullptr) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != nullptr)
        lstrcpynA(m_szFileName, lpszFileName, sizeof m_szFileName);
    if (lpszFilter != nullptr) {
        // "Name|*.ext|...||" as the system wants it: '\0' between the parts.
        size_t nLen = strlen(lpszFilter);
        m_pszFilter = new char[nLen + 2];
        memcpy(m_pszFilter, lpszFilter, nLen + 1);
        m_pszFilter[nLen + 1] = '\0';
        for (char* p = m_pszFilter; *p != '\0'; ++p)
            if (*p == '|')
                *p = '\0';
        m_ofn.lpstrFilter = m_pszFilter;
    }
}

CFileDialog::~CFileDialog() { delete[] m_pszFilter; }

namespace {

// UTF-16 as the system's wide calls take it.
LPCWSTR FileDialogWide(const std::u16string& text)
{
    return reinterpret_cast<LPCWSTR>(text.c_str());
}
std::u16string FileDialogText(LPCSTR lpsz)
{
    return lpsz != nullptr ? fw::AnsiToUtf16(lpsz) : std::u16string();
}

// A list of strings each ended by '\0', the list by another (the system's filters), in UTF-16.
std::u16string FileDialogList(LPCSTR lpsz)
{
    std::u16string list;
    for (LPCSTR p = lpsz; p != nullptr && *p != '\0'; p += strlen(p) + 1)
        list += fw::AnsiToUtf16(p) + u'\0';
    return list + u'\0';
}

bool FileDialogIsMultiple(const OPENFILENAMEW& ofn)
{
    return (ofn.Flags & OFN_ALLOWMULTISELECT) && ofn.nFileOffset > 0 &&
        ofn.lpstrFile[ofn.nFileOffset - 1] == L'\0';
}

// The file or files chosen in the dialog's UTF-16 buffer as the narrow buffer holds them (one
// path, or "folder\0name\0name\0\0" for several); false when one of them is refused.
bool NarrowChosenFiles(const OPENFILENAMEW& ofn, std::string& narrow)
{
    const char16_t* pFile = reinterpret_cast<const char16_t*>(ofn.lpstrFile);
    CString strPath;
    if (!FileDialogIsMultiple(ofn)) {
        if (AfxNarrowChosenPath(pFile, strPath) == AfxChosenPath::refused)
            return false;
        narrow = (LPCSTR)strPath;
        return true;
    }
    const std::u16string folder(pFile);
    if (AfxNarrowChosenPath(folder, strPath) == AfxChosenPath::refused)
        return false;
    narrow.assign((LPCSTR)strPath).push_back('\0');
    for (const char16_t* p = pFile + ofn.nFileOffset; *p != u'\0';) {
        const std::u16string name(p);
        p += name.size() + 1;
        // The name's own part of the whole path, shortened as the folder is.
        if (AfxNarrowChosenPath(folder + u"\\" + name, strPath) == AfxChosenPath::refused)
            return false;
        narrow.append((LPCSTR)fw::FileTitleOf(strPath)).push_back('\0');
    }
    narrow.push_back('\0');
    return true;
}

struct FileDialogHookData
{
    CFileDialog* pDialog;
    OPENFILENAMEW* pOfn; // what the system's dialog fills in
    const std::function<void(CWnd*)>* pfnScript;
    LPOFNHOOKPROC pfnPreviousHook;
    bool bSave; // a save dialog (it makes the file of a new name the code page lacks)
};

// The file dialog this thread shows (they are modal: one at a time, a nested one restores
// the outer one's when it ends).
thread_local FileDialogHookData* t_pFileDialog = nullptr;

// OK in the dialog: a name this narrow program cannot use is refused with a message, and the
// dialog stays for another. A save dialog makes the file of a new name the code page lacks,
// which the program then uses by its short name.
bool FileDialogRefusesChoice(HWND hWndDialog, const OPENFILENAMEW& ofn, bool bSave)
{
    std::string narrow;
    if (NarrowChosenFiles(ofn, narrow))
        return false;
    CString strMade;
    if (bSave && !FileDialogIsMultiple(ofn) &&
        AfxMakeFileOfOwnName(reinterpret_cast<const char16_t*>(ofn.lpstrFile), strMade) !=
            AfxChosenPath::refused)
        return false;
    CString strPrompt;
    strPrompt.LoadString(AFX_IDP_FILENAME_CODE_PAGE);
    AfxShowMessageBox(hWndDialog, strPrompt, nullptr, MB_OK | MB_ICONEXCLAMATION,
                      AFX_IDP_FILENAME_CODE_PAGE);
    return true;
}

// The framework's hook of every file dialog: tells the object when the file type changes,
// refuses a name the program cannot use, runs a test's script on the live dialog once it is
// up (then cancels a dialog the script left open), and passes everything on to the caller's
// own hook.
UINT_PTR CALLBACK FileDialogHook(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    FileDialogHookData* pData = t_pFileDialog;
    if (pData == nullptr)
        return 0;
    const UINT nCode = nMsg == WM_NOTIFY ? ((OFNOTIFYW*)lParam)->hdr.code : 0;
    if (nCode == CDN_TYPECHANGE) {
        pData->pDialog->m_ofn.nFilterIndex = pData->pOfn->nFilterIndex;
        pData->pDialog->OnTypeChange(::GetParent(hDlg));
    }
    if (nCode == CDN_FILEOK &&
        FileDialogRefusesChoice(::GetParent(hDlg), *pData->pOfn, pData->bSave)) {
        ::SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 1);
        return 1;
    }
    if (nCode == CDN_INITDONE) {
        HWND hWndDialog = ::GetParent(hDlg);
        const std::function<void(CWnd*)>* pfnScript = pData->pfnScript;
        pData->pfnScript = nullptr;
        if (pfnScript != nullptr) {
            AfxRunModalScript(hWndDialog, *pfnScript);
            ::PostMessageW(hWndDialog, WM_COMMAND, IDCANCEL, 0); // after whatever the script posted
        }
    }
    if (pData->pfnPreviousHook != nullptr)
        return pData->pfnPreviousHook(hDlg, nMsg, wParam, lParam);
    return 0;
}

} // namespace

void CFileDialog::SetChosenFile(LPCSTR lpszFile, size_t nLength)
{
    memcpy(m_ofn.lpstrFile, lpszFile, std::min<size_t>(nLength, m_ofn.nMaxFile));
    m_ofn.lpstrFile[m_ofn.nMaxFile - 1] = '\0';
    // The first (or only) name's place, and its extension's.
    const bool bMultiple = nLength > strlen(lpszFile) + 1;
    CString strName = bMultiple ? CString(m_ofn.lpstrFile + strlen(m_ofn.lpstrFile) + 1)
                                : fw::FileTitleOf(m_ofn.lpstrFile);
    m_ofn.nFileOffset = (WORD)(bMultiple ? lstrlenA(m_ofn.lpstrFile) + 1
                                         : lstrlenA(m_ofn.lpstrFile) - strName.GetLength());
    int iDot = strName.ReverseFind('.');
    m_ofn.nFileExtension = (WORD)(iDot >= 0 ? m_ofn.nFileOffset + iDot + 1 : 0);
    if (m_ofn.lpstrFileTitle != nullptr)
        lstrcpynA(m_ofn.lpstrFileTitle, strName, (int)m_ofn.nMaxFileTitle);
}

INT_PTR CFileDialog::DoModal()
{
    AFX_MODAL_REQUEST request = {};
    request.nKind = afxModalFileDialog;
    request.pObject = this;
    request.hWndOwner = PreModal();
    request.strCaption =
        m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As");
    AFX_MODAL_REPLY reply = AfxAskModalAnswer(request);

    if (reply.nAction == AFX_MODAL_REPLY::answer) {
        if (reply.nResult != IDOK || reply.strFileName.IsEmpty())
            return reply.nResult == IDOK ? IDCANCEL : reply.nResult;
        // Answered unseen with a path: as if it had been chosen.
        SetChosenFile(reply.strFileName, (size_t)reply.strFileName.GetLength() + 1);
        return IDOK;
    }

    // The system's Unicode dialog, so that a name typed in any script is seen as typed; its
    // texts from the narrow ones.
    m_ofn.hwndOwner = request.hWndOwner;
    const std::u16string filter = FileDialogList(m_ofn.lpstrFilter);
    // The folder and file it starts at by their own names, not the short names that stand
    // for them here.
    const std::u16string initialDir = AfxFileOwnPath(m_ofn.lpstrInitialDir);
    const std::u16string title = FileDialogText(m_ofn.lpstrTitle);
    const std::u16string defExt = FileDialogText(m_ofn.lpstrDefExt);
    const std::u16string templateName = IS_INTRESOURCE(m_ofn.lpTemplateName)
        ? std::u16string()
        : FileDialogText(m_ofn.lpTemplateName);
    std::u16string file = AfxFileOwnPath(m_ofn.lpstrFile);
    file.resize(std::max<size_t>(m_ofn.nMaxFile, file.size() + 1), u'\0');
    std::u16string fileTitle(MAX_PATH, u'\0');

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_ofn.hwndOwner;
    ofn.hInstance = m_ofn.hInstance;
    ofn.lpstrFilter = m_ofn.lpstrFilter != nullptr ? FileDialogWide(filter) : nullptr;
    ofn.nFilterIndex = m_ofn.nFilterIndex;
    ofn.lpstrFile = reinterpret_cast<LPWSTR>(&file[0]);
    ofn.nMaxFile = (DWORD)file.size();
    ofn.lpstrFileTitle =
        m_ofn.lpstrFileTitle != nullptr ? reinterpret_cast<LPWSTR>(&fileTitle[0]) : nullptr;
    ofn.nMaxFileTitle = m_ofn.lpstrFileTitle != nullptr ? (DWORD)fileTitle.size() : 0;
    ofn.lpstrInitialDir = m_ofn.lpstrInitialDir != nullptr ? FileDialogWide(initialDir) : nullptr;
    ofn.lpstrTitle = m_ofn.lpstrTitle != nullptr ? FileDialogWide(title) : nullptr;
    ofn.Flags = m_ofn.Flags | OFN_ENABLEHOOK | OFN_EXPLORER;
    ofn.lpstrDefExt = m_ofn.lpstrDefExt != nullptr ? FileDialogWide(defExt) : nullptr;
    ofn.lCustData = m_ofn.lCustData;
    ofn.lpfnHook = FileDialogHook;
    ofn.lpTemplateName = IS_INTRESOURCE(m_ofn.lpTemplateName)
        ? reinterpret_cast<LPCWSTR>(m_ofn.lpTemplateName)
        : FileDialogWide(templateName);
    ofn.FlagsEx = m_ofn.FlagsEx;

    FileDialogHookData data = {this, &ofn, nullptr, nullptr, !m_bOpenFileDialog};
    if (reply.nAction == AFX_MODAL_REPLY::script)
        data.pfnScript = &reply.fnScript;
    data.pfnPreviousHook = (m_ofn.Flags & OFN_ENABLEHOOK) ? m_ofn.lpfnHook : nullptr;
    FileDialogHookData* pOuter = t_pFileDialog;
    t_pFileDialog = &data;
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    t_pFileDialog = pOuter;
    PostModal();
    m_ofn.nFilterIndex = ofn.nFilterIndex;
    std::string narrow;
    if (bResult && !NarrowChosenFiles(ofn, narrow))
        bResult = FALSE; // refused in the dialog already; never handed on mangled
    if (bResult)
        SetChosenFile(narrow.data(), narrow.size() + 1);
    return bResult ? IDOK : IDCANCEL;
}

void CFileDialog::OnTypeChange(HWND) { }

CString CFileDialog::GetPathName() const
{
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
        m_ofn.lpstrFile[m_ofn.nFileOffset - 1] == '\0') {
        // Several files chosen: the first one's path.
        POSITION pos = GetStartPosition();
        return GetNextPathName(pos);
    }
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const { return fw::FileTitleOf(GetPathName()); }

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int iDot = strName.ReverseFind('.');
    return iDot >= 0 ? strName.Mid(iDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int iDot = strName.ReverseFind('.');
    return iDot >= 0 ? strName.Left(iDot) : strName;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    LPCSTR lpsz = (LPCSTR)pos;
    if (lpsz == nullptr)
        return CString();
    LPCSTR lpszFirst = m_ofn.lpstrFile;
    if (lpsz == lpszFirst && lpszFirst[m_ofn.nFileOffset > 0 ? m_ofn.nFileOffset - 1 : 0] != '\0') {
        // One file: the whole buffer is its path.
        pos = nullptr;
        return CString(lpszFirst);
    }
    // "folder\0name1\0name2\0\0"
    if (lpsz == lpszFirst)
        lpsz += strlen(lpsz) + 1;
    CString strPath(lpszFirst);
    if (strPath.GetLength() > 0 && strPath[strPath.GetLength() - 1] != '\\')
        strPath += '\\';
    strPath += lpsz;
    lpsz += strlen(lpsz) + 1;
    pos = *lpsz != '\0' ? (POSITION)lpsz : nullptr;
    return strPath;
}

std::u16string AFXAPI AfxFileOwnPath(LPCSTR lpszPath)
{
    const std::u16string path = FileDialogText(lpszPath);
    if (path.empty())
        return path;
    const DWORD nLength = ::GetLongPathNameW(FileDialogWide(path), nullptr, 0);
    if (nLength == 0)
        return path;
    std::u16string own(nLength, u'\0');
    const DWORD nGot =
        ::GetLongPathNameW(FileDialogWide(path), reinterpret_cast<LPWSTR>(&own[0]), nLength);
    if (nGot == 0 || nGot >= nLength)
        return path;
    own.resize(nGot);
    return own;
}

std::u16string AFXAPI AfxFileShownPath(LPCSTR lpszPath)
{
    const std::u16string own = AfxFileOwnPath(lpszPath);
    if (!fw::CodePageHolds(own))
        return own;
    return fw::AnsiToUtf16(lpszPath != nullptr ? lpszPath : "");
}

AfxChosenPath AFXAPI AfxNarrowChosenPath(const std::u16string& path, CString& narrow)
{
    std::string held;
    if (fw::CodePageHolds(path, &held)) {
        narrow = held.c_str();
        return AfxChosenPath::asChosen;
    }
    // Name by name: a name the code page holds stays as chosen; any other must be of a file
    // or folder that exists, and its short name stands for it.
    std::string result;
    for (size_t nStart = 0; nStart < path.size();) {
        size_t nEnd = path.find_first_of(u"\\/", nStart);
        if (nEnd == std::u16string::npos)
            nEnd = path.size();
        std::string name;
        if (!fw::CodePageHolds(path.substr(nStart, nEnd - nStart), &name)) {
            WIN32_FIND_DATAW data;
            const std::u16string existing = path.substr(0, nEnd);
            HANDLE hFind = existing.find_first_of(u"*?") == std::u16string::npos
                ? ::FindFirstFileW(FileDialogWide(existing), &data)
                : INVALID_HANDLE_VALUE;
            if (hFind == INVALID_HANDLE_VALUE)
                return AfxChosenPath::refused; // a new name
            ::FindClose(hFind);
            if (data.cAlternateFileName[0] == L'\0' ||
                !fw::CodePageHolds(reinterpret_cast<const char16_t*>(data.cAlternateFileName),
                                   &name))
                return AfxChosenPath::refused; // no short name here
        }
        result += name;
        if (nEnd < path.size())
            result += (char)path[nEnd];
        nStart = nEnd + 1;
    }
    narrow = result.c_str();
    return AfxChosenPath::byShortNames;
}

namespace {

std::mutex g_madeLock;
// The narrow paths of the files AfxMakeFileOfOwnName made that no save has written yet
// (guarded by g_madeLock).
std::set<std::string>& FilesMadeForName()
{
    static auto* made = new std::set<std::string>;
    return *made;
}

std::string MadeKey(LPCSTR lpszPath)
{
    std::string key(lpszPath != nullptr ? lpszPath : "");
    for (char& c : key)
        c = (char)toupper((unsigned char)c); // the file system ignores case
    return key;
}

} // namespace

AfxChosenPath AFXAPI AfxMakeFileOfOwnName(const std::u16string& path, CString& narrow)
{
    const AfxChosenPath how = AfxNarrowChosenPath(path, narrow);
    if (how != AfxChosenPath::refused)
        return how;
    const HANDLE hFile = ::CreateFileW(FileDialogWide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return AfxChosenPath::refused; // its folder is refused, or it cannot be made here
    ::CloseHandle(hFile);
    if (AfxNarrowChosenPath(path, narrow) == AfxChosenPath::refused) {
        ::DeleteFileW(FileDialogWide(path)); // no short name: made for nothing
        return AfxChosenPath::refused;
    }
    std::lock_guard<std::mutex> guard(g_madeLock);
    FilesMadeForName().insert(MadeKey(narrow));
    return AfxChosenPath::byShortNames;
}

BOOL AFXAPI AfxTakeFileMadeForName(LPCSTR lpszPath)
{
    std::lock_guard<std::mutex> guard(g_madeLock);
    return FilesMadeForName().erase(MadeKey(lpszPath)) != 0;
}
