// The document manager: the templates, File New (with the framework's New dialog when
// there are several kinds of document), File Open, opening a file with the template
// that suits it best, and saving or closing every document.
#include "fw/win.h"
#include "docview_util.h"

#include <string>

// Keeps the document templates and sends the application's file commands through them. File New
// uses the only template directly; with several, CNewTypeDlg lets the user pick one, either in a
// real dialog or answered unseen through the modal seam. Opening a path normalises it, asks every
// template how well it matches, and then either brings an already-open document's frame forward or
// lets the best template open the file. The file dialog's filter is built from the templates'
// filter strings plus an all-files entry, while saving and closing every document are delegated to
// each template in list order.
IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::CDocManager() = default;

// A template is deleted here only when its m_bAutoDelete is set; any other template is left for
// its owner. Each entry is removed from the list before it is deleted, so the list never holds a
// freed pointer.
CDocManager::~CDocManager()
{
    while (!m_templateList.IsEmpty()) {
        CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.RemoveHead();
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A null or already registered template is ignored, so each template is loaded and listed at
    // most once.
    if (pTemplate == nullptr || m_templateList.Find(pTemplate) != nullptr)
        return;
    // LoadTemplate runs before the template joins the list, so it is loaded before any lookup
    // through this manager can reach it.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return (CDocTemplate*)m_templateList.GetNext(pos);
}

int CDocManager::GetOpenDocumentCount()
{
    int nOpen = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        // The inner loop only counts: GetNextDoc in the step clause advances posDoc through the
        // template's documents.
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;
             pTemplate->GetNextDoc(posDoc))
            nOpen++;
    }
    return nOpen;
}

BOOL CDocManager::SaveAllModified()
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        // The first template that returns FALSE stops the walk, so documents of later templates
        // are never offered for saving and the caller gets FALSE.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName)
{
    // The name as the shell passes it may be quoted.
    CString strName(lpszFileName);
    strName.TrimLeft();
    strName.TrimRight();
    // Quotes are stripped only when both ends have one, so "\"C:\\a b.txt\"" becomes C:\a b.txt
    // while a lone quote is kept.
    if (strName.GetLength() >= 2 && strName[0] == '"' && strName[strName.GetLength() - 1] == '"')
        strName = strName.Mid(1, strName.GetLength() - 2);
    char szPath[MAX_PATH];
    // If the full path cannot be built, the trimmed name is used as it is, cut to MAX_PATH - 1
    // characters.
    if (::GetFullPathNameA(strName, MAX_PATH, szPath, nullptr) == 0)
        lstrcpynA(szPath, strName, MAX_PATH);

    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    // Only a strictly higher Confidence replaces bestMatch, so on a tie the template listed
    // earlier wins.
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pOpenDoc = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(szPath, pOpenDoc);
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        // An already open match ends the search, so that document is reused instead of being
        // opened a second time.
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pOpenDoc;
            break;
        }
    }
    if (pOpenDocument != nullptr) {
        // Already open: its window comes to the front.
        POSITION pos = pOpenDocument->GetFirstViewPosition();
        // A document with no views is returned without activating anything.
        if (pos != nullptr) {
            CView* pView = pOpenDocument->GetNextView(pos);
            CFrameWnd* pFrame = pView->GetParentFrame();
            if (pFrame != nullptr) {
                pFrame->ActivateFrame();
                // The frame that holds the document's frame is activated too, so the application
                // window also comes forward.
                CFrameWnd* pAppFrame = pFrame->GetParentFrame();
                if (pAppFrame != nullptr)
                    pAppFrame->ActivateFrame();
            }
        }
        return pOpenDocument;
    }
    // No template rated the file above noAttempt.
    if (pBestTemplate == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(szPath);
}

namespace {

// One "Name\0*.ext;*.e2\0" pair of a template's filter; the first template's
// extension becomes the default.
void AppendFilter(std::string& filter, OPENFILENAMEA& ofn, CDocTemplate* pTemplate,
                  CString* pstrDefaultExt)
{
    CString strFilterExt, strFilterName;
    // A template lacking either string adds nothing and is not counted in nMaxCustFilter.
    if (!pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.IsEmpty() ||
        !pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) ||
        strFilterName.IsEmpty())
        return;
    // nFilterIndex is 1-based and nMaxCustFilter counts the pairs appended so far, so the index
    // points at this template's pair: after two pairs it becomes 3.
    if (pstrDefaultExt != nullptr) {
        CString strFirst;
        AfxExtractSubString(strFirst, strFilterExt, 0, ';');
        *pstrDefaultExt = strFirst.Mid(1); // without the '.'
        ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
    }
    filter += (LPCSTR)strFilterName;
    // std::string holds embedded NULs, so each name and pattern list ends with a real '\0'.
    filter += '\0';
    CString strExt;
    // Each ';'-separated extension gets a '*': ".txt;.text" yields "*.txt;*.text".
    for (int i = 0; AfxExtractSubString(strExt, strFilterExt, i, ';'); i++) {
        if (i > 0)
            filter += ';';
        filter += '*';
        filter += (LPCSTR)strExt;
    }
    filter += '\0';
    ofn.nMaxCustFilter++;
}

} // namespace

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                   BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CFileDialog dlgFile(bOpenFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        nullptr, nullptr);
    CString strTitle;
    strTitle.LoadString(nIDSTitle);
    dlgFile.m_ofn.Flags |= lFlags;

    std::string filter;
    CString strDefault;
    if (pTemplate != nullptr) {
        AppendFilter(filter, dlgFile.m_ofn, pTemplate, &strDefault);
    } else {
        BOOL bFirst = TRUE;
        // bFirst turns FALSE in the step clause, so only the first template listed may set the
        // default extension, even if it adds no filter.
        for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr; bFirst = FALSE)
            AppendFilter(filter, dlgFile.m_ofn, GetNextDocTemplate(pos),
                         bFirst ? &strDefault : nullptr);
    }
    CString strAll;
    strAll.LoadString(AFX_IDS_ALLFILTER);
    filter += (LPCSTR)strAll;
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    // With the NUL that c_str adds, the filter ends in the double NUL that closes the list.
    filter += '\0';
    dlgFile.m_ofn.nMaxCustFilter++;
    // filter, strTitle and strDefault are locals that live until DoModal returns, so the pointers
    // stored in m_ofn stay valid while the dialog runs.
    dlgFile.m_ofn.lpstrFilter = filter.c_str();
    dlgFile.m_ofn.lpstrTitle = strTitle;
    if (!strDefault.IsEmpty())
        dlgFile.m_ofn.lpstrDefExt = strDefault;
    // The caller's fileName is the dialog's starting name, cut to the dialog's buffer size.
    lstrcpynA(dlgFile.m_ofn.lpstrFile, fileName, (int)dlgFile.m_ofn.nMaxFile);

    if (dlgFile.DoModal() != IDOK)
        return FALSE;
    fileName = dlgFile.GetPathName();
    return TRUE;
}

void CDocManager::OnFileOpen()
{
    CString strNewName;
    if (!DoPromptFileName(strNewName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE,
                          nullptr))
        return;
    CWinApp* pApp = AfxGetApp();
    // When there is an application object, its OpenDocumentFile handles the name; otherwise this
    // manager does.
    if (pApp != nullptr)
        pApp->OpenDocumentFile(strNewName);
    else
        OpenDocumentFile(strNewName);
}

BOOL CDocManager::OnDDECommand(LPSTR lpszCommand)
{
    // [open("path")]: the one command the shell sends.
    CString strCommand(lpszCommand);
    // The case-insensitive prefix must match, and the path is everything up to the first closing
    // sequence after it: [open("C:\\x.txt")] gives C:\x.txt. Any other command returns FALSE.
    if (strCommand.Left(7).CompareNoCase("[open(\"") != 0)
        return FALSE;
    int iEnd = strCommand.Find("\")]", 7);
    if (iEnd < 0)
        return FALSE;
    CString strPath = strCommand.Mid(7, iEnd - 7);
    CWinApp* pApp = AfxGetApp();
    return (pApp != nullptr ? pApp->OpenDocumentFile(strPath) : OpenDocumentFile(strPath)) !=
        nullptr;
}

// --- File New and the framework's New dialog ----------------------------------------------------

namespace {

// The framework's New dialog (a list of the kinds of document), run modally through
// the modal seam.
class CNewTypeDlg : public CWnd
{
public:
    // The dialog keeps a reference to the caller's template list, so it must not outlive that
    // list; m_pSelected is set only when the dialog ends with IDOK.
    explicit CNewTypeDlg(CPtrList& templates) : m_templates(templates), m_pSelected(nullptr) { }

    CDocTemplate* Choose(CWnd* pParentWnd)
    {
        AFX_MODAL_REQUEST request = {};
        request.nKind = afxModalDialog;
        request.pObject = this;
        request.lpszTemplate = MAKEINTRESOURCEA(AFX_IDD_NEWTYPEDLG);
        request.strCaption = "New";
        HWND hWndOwner = CWnd::GetSafeOwner(pParentWnd)->GetSafeHwnd();
        request.hWndOwner = hWndOwner;
        // The modal seam gets the first say: an answer returns without any window, a script runs
        // on the real dialog, and any other reply shows the dialog normally.
        AFX_MODAL_REPLY reply = AfxAskModalAnswer(request);
        if (reply.nAction == AFX_MODAL_REPLY::answer) {
            // Answered unseen: OK takes the kind listed first.
            return reply.nResult == IDOK ? FirstNamed() : nullptr;
        }

        // this is passed as the init parameter so that DialogProc can find the object when
        // WM_INITDIALOG arrives.
        HWND hWnd =
            ::CreateDialogParamA(AfxFindResourceHandle(request.lpszTemplate, (LPCSTR)RT_DIALOG),
                                 request.lpszTemplate, hWndOwner, DialogProc, (LPARAM)this);
        if (hWnd == nullptr)
            return nullptr;
        // Attaching lets RunModalLoop, EndModalLoop and PreTranslateMessage act on this window; it
        // is detached again before the window is destroyed.
        Attach(hWnd);
        if (reply.nAction == AFX_MODAL_REPLY::script)
            AfxSetModalScript(hWnd, reply.fnScript);
        // The owner is disabled only if it was enabled, and only then re-enabled and reactivated
        // afterwards, so its earlier state comes back.
        BOOL bOwnerEnabled = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
        if (bOwnerEnabled)
            ::EnableWindow(hWndOwner, FALSE);
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
        int nResult = RunModalLoop(0);
        if (bOwnerEnabled) {
            ::EnableWindow(hWndOwner, TRUE);
            ::SetActiveWindow(hWndOwner);
        }
        Detach();
        ::DestroyWindow(hWnd);
        return nResult == IDOK ? m_pSelected : nullptr;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override { return AfxIsDialogMessage(m_hWnd, pMsg); }

private:
    // Uses the same test as Fill, so a template without a New name is never returned.
    CDocTemplate* FirstNamed() const
    {
        for (POSITION pos = m_templates.GetHeadPosition(); pos != nullptr;) {
            CDocTemplate* pTemplate = (CDocTemplate*)m_templates.GetNext(pos);
            CString strTypeName;
            if (pTemplate->GetDocString(strTypeName, CDocTemplate::fileNewName) &&
                !strTypeName.IsEmpty())
                return pTemplate;
        }
        return nullptr;
    }

    void Fill(HWND hWnd)
    {
        // Only templates with a non-empty New name are listed. Each item's data is the template
        // pointer, so End finds the right template whatever position LB_ADDSTRING gave it.
        HWND hList = ::GetDlgItem(hWnd, AFX_IDC_LISTBOX);
        for (POSITION pos = m_templates.GetHeadPosition(); pos != nullptr;) {
            CDocTemplate* pTemplate = (CDocTemplate*)m_templates.GetNext(pos);
            CString strTypeName;
            if (pTemplate->GetDocString(strTypeName, CDocTemplate::fileNewName) &&
                !strTypeName.IsEmpty()) {
                int nIndex =
                    (int)::SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)strTypeName);
                ::SendMessageA(hList, LB_SETITEMDATA, nIndex, (LPARAM)pTemplate);
            }
        }
        ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
    }

    void End(HWND hWnd, int nResult)
    {
        if (nResult == IDOK) {
            HWND hList = ::GetDlgItem(hWnd, AFX_IDC_LISTBOX);
            int nIndex = (int)::SendMessageA(hList, LB_GETCURSEL, 0, 0);
            // With nothing selected, OK leaves the dialog open.
            if (nIndex == LB_ERR)
                return; // nothing chosen yet
            m_pSelected = (CDocTemplate*)::SendMessageA(hList, LB_GETITEMDATA, nIndex, 0);
        }
        EndModalLoop(nResult);
    }

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        // The object is stored in DWLP_USER here; messages that arrive before this find null and
        // are left to the default dialog handling.
        if (nMsg == WM_INITDIALOG) {
            ::SetWindowLongPtrA(hWnd, DWLP_USER, lParam);
            ((CNewTypeDlg*)lParam)->Fill(hWnd);
            return TRUE;
        }
        CNewTypeDlg* pDlg = (CNewTypeDlg*)::GetWindowLongPtrA(hWnd, DWLP_USER);
        if (pDlg == nullptr || nMsg != WM_COMMAND)
            return FALSE;
        // The OK button and a double-click on a list item both end the dialog as OK; other
        // commands are consumed without effect.
        if (LOWORD(wParam) == IDOK ||
            (LOWORD(wParam) == AFX_IDC_LISTBOX && HIWORD(wParam) == LBN_DBLCLK))
            pDlg->End(hWnd, IDOK);
        else if (LOWORD(wParam) == IDCANCEL)
            pDlg->End(hWnd, IDCANCEL);
        return TRUE;
    }

    CPtrList& m_templates;
    CDocTemplate* m_pSelected;
};

} // namespace

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetHead();
    // With one template no dialog is shown; with more, a cancelled choice creates nothing.
    if (m_templateList.GetCount() > 1) {
        CNewTypeDlg dlg(m_templateList);
        pTemplate = dlg.Choose(AfxGetMainWnd());
        if (pTemplate == nullptr)
            return; // cancelled
    }
    // A null name asks the template for a new, empty document.
    pTemplate->OpenDocumentFile(nullptr);
}
