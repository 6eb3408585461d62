// Help: the compiled help file beside the program, shown by HTML Help in the window type
// "alfXX" (contents, index and home page of Marquill.chm).
#include "TXWords.h"

#include <htmlhelp.h>

#include "AboutDlg.h"
#include "MarquillResource.h"

namespace {

typedef HWND(WINAPI* PFN_HTMLHELPA)(HWND, LPCSTR, UINT, DWORD_PTR);

// The program's folder with its trailing backslash.
CString ProgramFolder()
{
    // The buffer is zero-filled and GetModuleFileNameA writes at most MAX_PATH characters, so the
    // string is always terminated.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    // Cutting just after the last backslash keeps it, so callers append a bare file name, e.g.
    // "C:\Apps\Marquill.exe" gives "C:\Apps\"; with no backslash the full path is returned
    // unchanged.
    char* slash = strrchr(path, '\\');
    if (slash)
        slash[1] = '\0';
    return CString(path);
}

} // namespace

// The help file is looked for only beside the executable, not in the working directory.
CString CTXWordsApp::GetHelpFilePath() const { return ProgramFolder() + "Marquill.chm"; }

void CTXWordsApp::OnHelpTopics()
{
    // The viewer is loaded when it is first asked for; without it help is silently skipped.
    static HMODULE hHelp = ::LoadLibraryA("HHCTRL.OCX");
    // The static library load runs once per process; if it failed, hHelp stays null and every
    // later call returns at once without trying again or telling the user.
    PFN_HTMLHELPA htmlHelp =
        hHelp ? (PFN_HTMLHELPA)(void*)::GetProcAddress(hHelp, "HtmlHelpA") : nullptr;
    if (htmlHelp == nullptr)
        return;
    HWND owner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    const CString folder = ProgramFolder();

    // The window type is registered again on every call, before the topic is shown; its contents,
    // index and home page are paths inside Marquill.chm, given relative to the file.
    HH_WINTYPE type = {};
    type.cbStruct = sizeof type;
    type.pszType = "alfXX";
    type.fsValidMembers = HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_STYLES | HHWIN_PARAM_TB_FLAGS;
    type.fsWinProperties = HHWIN_PROP_TRI_PANE | HHWIN_PROP_TAB_SEARCH;
    type.dwStyles = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    type.fsToolBarFlags = HHWIN_BUTTON_EXPAND | HHWIN_BUTTON_BACK | HHWIN_BUTTON_FORWARD |
        HHWIN_BUTTON_HOME | HHWIN_BUTTON_PRINT;
    type.pszToc = ".\\Marquill.chm::/Marquill.hhc";
    type.pszIndex = ".\\Marquill.chm::/Marquill.hhk";
    type.pszHome = ".\\Marquill.chm::/index.htm";
    type.pszCaption = "Marquill Help";
    htmlHelp(owner, folder + "Marquill.chm", HH_SET_WIN_TYPE, (DWORD_PTR)&type);

    // Gives the help file's full path followed by ">alfXX", e.g. "C:\Apps\Marquill.chm>alfXX",
    // which makes HTML Help show the file in the window type registered above.
    CString topic;
    topic.Format("%sMarquill.chm%s>alfXX", (LPCSTR)folder, "");
    htmlHelp(owner, topic, HH_DISPLAY_TOPIC, 0);
}

void CTXWordsApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CTXWordsApp::OpenEmptyScript()
{
    // Without a script template there is nothing to open, and the windows are not tiled either.
    if (m_pScriptTemplate == nullptr)
        return;
    // Passing a null path asks the template for a new, untitled document.
    try {
        // The template frees a document it could not finish.
        m_pScriptTemplate->OpenDocumentFile(nullptr);
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(
            "\nA print driver problem has occurred.\n\nPress button for more information.");
        return;
    }
    // Tiling is done only after a successful open, and only when the main window is an MDI frame
    // whose client window can take WM_MDITILE.
    if (m_pMainWnd && m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        ::SendMessageA(static_cast<CMDIFrameWnd*>(m_pMainWnd)->m_hWndMDIClient, WM_MDITILE, 0, 0);
}

UINT CTXWordsApp::FileErrorMessageId(int cause)
{
    // Any cause not listed here, including none, falls to the generic file error message.
    switch (cause) {
    case CFileException::fileNotFound:
        return IDS_FILE_NOT_FOUND;
    case CFileException::accessDenied:
        return IDS_ACCESS_DENIED;
    case CFileException::sharingViolation:
        return IDS_SHARING_VIOLATION;
    case CFileException::diskFull:
        return IDS_DISK_FULL;
    default:
        return IDS_FILE_ERROR;
    }
}

void CTXWordsApp::ReportFileException(CException* pException, UINT nIDFallback, LPCSTR lpszExtra)
{
    CString message;
    // Memory exceptions are tested first; a file exception gives its cause's message plus the file
    // name; any other exception, or none, gives the fallback message with lpszExtra.
    if (pException && pException->IsKindOf(RUNTIME_CLASS(CMemoryException))) {
        message = "Out of memory!";
    } else if (pException && pException->IsKindOf(RUNTIME_CLASS(CFileException))) {
        const CFileException* pFileException = static_cast<CFileException*>(pException);
        const UINT nID = FileErrorMessageId(pFileException->m_cause);
        message.LoadString(nID);
        if (!pFileException->m_strFileName.IsEmpty())
            message += "\n\n" + pFileException->m_strFileName;
    } else {
        message.LoadString(nIDFallback);
        if (lpszExtra && *lpszExtra)
            message += CString("\n\n") + lpszExtra;
    }
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    // The exception is deleted here on every path, so the caller must neither use nor delete it
    // after this call.
    if (pException)
        pException->Delete();
}

BOOL CTXWordsApp::RunShellCommand(CCommandLineInfo& info)
{
    // Nothing opens at start unless a file was named.
    if (info.m_nShellCommand == CCommandLineInfo::FileNew)
        info.m_nShellCommand = CCommandLineInfo::FileNothing;
    // m_bShellOpen is 1 only while ProcessShellCommand runs, so only code run from inside that
    // call can see the start-up open in progress.
    const bool bOpen = info.m_nShellCommand == CCommandLineInfo::FileOpen;
    m_bShellOpen = bOpen ? 1 : 0;
    const BOOL bDone = ProcessShellCommand(info);
    m_bShellOpen = 0;
    if (bDone)
        return TRUE;
    // A failed command other than an open ends start-up; a failed open is replaced by an empty
    // script and start-up goes on.
    if (!bOpen)
        return FALSE;
    OpenEmptyScript();
    return TRUE;
}
