// CShowView: the show's file life. Open reads the whole file before it touches the show
// on the screen, so a file that does not read leaves the current show as it was; Save
// writes through the safe save, so a failed save leaves the file as it was and the show
// modified.
#include "ShowView.h"

#include "core/GXTabWnd.h"

#include "MarquillResource.h"
#include "MarquillMessages.h"
#include "ShowFile.h"
#include "app/TXWords.h"
#include "fw/codepage.h"
#include "fw/filedialog.h"

IMPLEMENT_DYNCREATE(CShowView, CRundownView)

namespace {
const char kShowFilter[] = "Show Files (*.shw)|*.shw||";

bool FileExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    return !path.IsEmpty() && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
} // namespace

CShowView::CShowView() : m_bModified(0), m_bEnding(false) { }

CShowView::~CShowView() = default;

void CShowView::OnDestroy()
{
    // However the view ends, a show still open is closed as the main frame's close does (one
    // with a path saved to it, one never saved asked about with Yes/No), here while the
    // view and its grid are still whole. The frame is going: its bars are left as they are.
    m_bEnding = true;
    CloseShow(MB_YESNO);
    CRundownView::OnDestroy();
}

void CShowView::UpdateTabCaption(const CString& strText)
{
    CWnd* parent = GetParent();
    const CString caption = strText.IsEmpty() ? CString("Rundown") : strText;
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return;
    SetWindowText(caption);
    // In the rundown bar's tab window: the view's tab, measured again and repainted; a show
    // the program holds by short names shows its file's own path.
    if (parent->IsKindOf(RUNTIME_CLASS(CGXTabWnd)))
        static_cast<CGXTabWnd*>(parent)->SetPaneTabNameShown(this, caption,
                                                             AfxFileShownPath(caption));
}

BOOL CShowView::PromptShowFileName(BOOL bOpen, CString& strPath, CWnd* pOwner)
{
    CFileDialog dialog(bOpen, "shw", "*.shw", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kShowFilter,
                       pOwner);
    const CString folder = GetTXWordsApp()->m_strDocumentsFolder;
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : (LPCSTR)folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strPath = dialog.GetPathName();
    return !strPath.IsEmpty();
}

BOOL CShowView::CloseShow(UINT nType)
{
    if (!m_bShowOpen)
        return TRUE;
    EndCellEditing();
    if (!m_strShowPath.IsEmpty()) {
        if (!SaveBeforeClosing(nType))
            return FALSE;
    } else if (m_bModified) {
        const int answer = AfxMessageBox("Save Changes to Current Show", nType);
        if (answer == IDCANCEL)
            return FALSE;
        if (answer == IDYES && !OnSaveShow())
            return FALSE;
    }
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && !m_bEnding)
        main->SendMessage(WM_SHOW_RUNDOWN_BARS, 0, 0);
    m_bModified = 0;
    m_bShowOpen = 0;
    CleanUpShowList();
    m_ColInfo.RowCount = 0;
    m_strFileImage.clear();
    RewriteGrid();
    return TRUE;
}

BOOL CShowView::SaveBeforeClosing(UINT nType)
{
    CString error;
    if (WriteShowFile(error))
        return TRUE;
    // A file that cannot be written (read-only, its folder gone) does not keep a show that
    // holds nothing more than the file from closing.
    if (MatchesItsFile())
        return TRUE;
    CString failedPath = m_strShowPath;
    for (;;) {
        const int answer = AfxMessageBoxUnicode(
            u"Unable to write file\n" + AfxFileShownPath(failedPath) +
                fw::AnsiToUtf16((LPCSTR)("\n" + error +
                                         "\n\nSave the show under another name "
                                         "before it is closed?\n"
                                         "No closes it without saving the changes.")),
            (nType & MB_TYPEMASK) | MB_ICONEXCLAMATION);
        if (answer == IDCANCEL)
            return FALSE;
        if (answer == IDNO)
            return TRUE;
        // Yes: the save dialog; cancelled, the question comes again.
        CString path;
        if (!PromptShowFileName(FALSE, path, nullptr))
            continue;
        const CString previous = m_strShowPath;
        m_strShowPath = path;
        if (WriteShowFile(error))
            return TRUE;
        m_strShowPath = previous;
        failedPath = path;
    }
}

void CShowView::OnNewShow()
{
    if (!CloseShow(MB_YESNOCANCEL))
        return;
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_SHOW_RUNDOWN_BARS, SW_SHOW, 0);
    ResetShowDefaults();
    m_bUseSegmentNumbering = m_ColInfo.UseSegmentNumbering;
    m_bUseScriptSeparator = m_ColInfo.UseScriptSeparator;
    m_ScriptList.AddEOS();
    m_ColInfo.RowCount = 1;
    RefreshRundown(1);
    m_bModified = 1;
    m_bShowOpen = 1;
    m_strShowPath.Empty();
    UpdateTabCaption(m_strShowPath);
    SetShow(m_strShowPath);
    RefreshRundown(0);
}

BOOL CShowView::LoadShow(const CString& strPath)
{
    CColInfo header;
    CObList rows;
    CString error;
    if (!CShowFile::Read(strPath, header, rows, error)) {
        AfxMessageBoxUnicode(u"Unable to read file\n" + AfxFileShownPath(strPath) +
                                 fw::AnsiToUtf16((LPCSTR)("\n" + error)),
                             MB_ICONSTOP);
        return FALSE;
    }
    InstallShow(header, rows);
    return TRUE;
}

void CShowView::InstallShow(const CColInfo& header, CObList& rows)
{
    CleanUpShowList();
    m_ColInfo = header;
    while (!rows.IsEmpty()) {
        CFileInfo* row = static_cast<CFileInfo*>(rows.RemoveHead());
        if (row->RowType == ROW_SCRIPT)
            CheckScriptFile(row);
        CShowFile::PrepareLoadedRow(row);
        m_ScriptList.AddTail(row);
    }
    // What the show holds as read: a script found elsewhere is the show's own finding, and
    // is found again the next time.
    m_strFileImage = CShowFile::Image(m_ColInfo, m_ScriptList);
}

void CShowView::OnOpenShow()
{
    // The open show is closed first (asked about as its close asks), then the file chosen.
    if (!CloseShow(MB_YESNOCANCEL))
        return;
    CString path;
    if (!PromptShowFileName(TRUE, path, this))
        return;

    char drive[_MAX_DRIVE] = {0}, dir[_MAX_DIR] = {0};
    _splitpath(path, drive, dir, nullptr, nullptr);
    m_strShowFolder.Format("%s%s", drive, dir);
    // A file that does not read opens no show, and leaves no path to save one under.
    if (!LoadShow(path)) {
        m_strShowPath.Empty();
        return;
    }
    m_strShowPath = path;

    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_SHOW_RUNDOWN_BARS, SW_SHOW, 0);
    m_bModified = 1;
    m_bShowOpen = 1;
    SetShow(m_strShowPath);
    m_bUseSegmentNumbering = m_ColInfo.UseSegmentNumbering;
    m_bUseScriptSeparator = m_ColInfo.UseScriptSeparator;
    RefreshRundown(1);
    UpdateTabCaption(m_strShowPath);
}

BOOL CShowView::SaveShow()
{
    CString error;
    if (WriteShowFile(error))
        return TRUE;
    AfxMessageBoxUnicode(u"Unable to write file\n" + AfxFileShownPath(m_strShowPath) +
                             fw::AnsiToUtf16((LPCSTR)("\n" + error)),
                         MB_ICONSTOP);
    return FALSE;
}

BOOL CShowView::WriteShowFile(CString& strError)
{
    CFileException error;
    if (CShowFile::Write(m_strShowPath, m_ColInfo, m_ScriptList, &error, &m_strFileImage))
        return TRUE;
    char text[512] = {0};
    error.GetErrorMessage(text, sizeof(text));
    strError = text;
    return FALSE;
}

bool CShowView::MatchesItsFile()
{
    return !m_strFileImage.empty() && CShowFile::Image(m_ColInfo, m_ScriptList) == m_strFileImage;
}

BOOL CShowView::OnSaveShow()
{
    EndCellEditing();
    const CString previous = m_strShowPath;
    if (m_strShowPath.IsEmpty()) {
        CString path;
        if (!PromptShowFileName(FALSE, path, nullptr))
            return FALSE;
        m_strShowPath = path;
    }
    // A show that could not be written stays modified, under the name it had.
    if (!SaveShow()) {
        m_strShowPath = previous;
        return FALSE;
    }
    m_bModified = 0;
    UpdateTabCaption(m_strShowPath);
    // A show saved for the first time goes by its file from now on, on paper too.
    if (previous.IsEmpty())
        SetShow(m_strShowPath);
    return TRUE;
}

void CShowView::OnSaveShowAs()
{
    EndCellEditing();
    CString path;
    if (!PromptShowFileName(FALSE, path, nullptr))
        return;
    const CString previous = m_strShowPath;
    m_strShowPath = path;
    if (!SaveShow()) {
        m_strShowPath = previous;
        return;
    }
    m_bModified = 0;
    UpdateTabCaption(m_strShowPath);
    SetShow(m_strShowPath);
}

void CShowView::CheckScriptFile(CFileInfo* pRow)
{
    if (FileExists(pRow->ScriptPath))
        return;
    char name[_MAX_FNAME] = {0}, ext[_MAX_EXT] = {0};
    _splitpath(pRow->ScriptPath, nullptr, nullptr, name, ext);
    CString beside;
    beside.Format("%s%s%s", (LPCSTR)m_strShowFolder, name, ext);
    if (!m_strShowFolder.IsEmpty() && FileExists(beside)) {
        pRow->ScriptPath = beside;
        return;
    }
    CString message;
    message.Format("The file for script slugged \"%s\" could not be found!\nPlease select a "
                   "different file.",
                   (LPCSTR)pRow->Slug);
    AfxMessageBox(message, MB_OK);
    // Without a choice the row keeps the path it had: the file may be back later (a drive
    // not mounted yet), and the show saved at exit must not lose it.
    CString chosen = pRow->ScriptPath;
    if (GetFileName(chosen))
        pRow->ScriptPath = chosen;
}
