// The rich-text document: reading by detected format, saving through the safe save, and
// the modified state shared with the view's text control.
#include "richtext/TXDoc.h"

#include <algorithm>

#include "fw/safe_save.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TXDocManager.h"
#include "richtext/TXView.h"

IMPLEMENT_DYNCREATE(CTXDoc, CDocument)

CTXDocManager* CTXDoc::m_pDocManager = nullptr;

// A new document uses the native format and the mask 0x1F until EnableFileFormats replaces it.
CTXDoc::CTXDoc()
    : m_nFileFormat(TXFORMAT_NATIVE), m_dwEnabledFormats(0x1F), m_bHasPending(false) { }

// If the shared manager still names this document as its parent, that pointer is cleared so it
// does not outlive the document.
CTXDoc::~CTXDoc()
{
    if (m_pDocManager && m_pDocManager->GetParentDoc() == this)
        m_pDocManager->SetParentDoc(nullptr);
}

// The application argument is not used; the mask is stored whole.
void CTXDoc::EnableFileFormats(CWinApp*, DWORD mask) { m_dwEnabledFormats = mask; }

// Returns the first attached view of the CTXView kind, or null when there is none.
CTXView* CTXDoc::GetTXView() const
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* view = GetNextView(pos);
        if (view && view->IsKindOf(RUNTIME_CLASS(CTXView)))
            return static_cast<CTXView*>(view);
    }
    return nullptr;
}

CTXTextControl* CTXDoc::GetTextControl() const
{
    CTXView* view = GetTXView();
    return view ? view->GetTextControl() : nullptr;
}

// m_pDocManager is static and shared by every document. It is set once, and only when the
// application's manager is a CTXDocManager.
void CTXDoc::AttachDocManager()
{
    CWinApp* app = AfxGetApp();
    if (m_pDocManager == nullptr && app && app->m_pDocManager &&
        app->m_pDocManager->IsKindOf(RUNTIME_CLASS(CTXDocManager)))
        m_pDocManager = static_cast<CTXDocManager*>(app->m_pDocManager);
}

// A format of zero or less is detected from the bytes. The parsed document goes straight into the
// view's control, or waits in m_pending until TakePending collects it.
BOOL CTXDoc::LoadBytes(const std::string& bytes, int format, CString& error)
{
    if (format <= 0)
        format = richtext::DetectFormat(bytes);
    CRichDocument doc;
    std::string why;
    if (!richtext::LoadDocument(bytes, format, doc, why)) {
        error = why.c_str();
        return FALSE;
    }
    if (CTXTextControl* control = GetTextControl()) {
        control->Core().SetDocument(std::move(doc));
        // The caret is placed at the start, and the modify flag is cleared so a freshly loaded
        // text is not dirty.
        control->Core().SetSel(0, 0);
        control->SetModify(FALSE);
        control->Invalidate();
    } else {
        // There is no control yet, such as before the view exists, so the document is kept for the
        // view.
        m_pending = std::move(doc);
        m_bHasPending = true;
    }
    // A Word document is read as RTF and saved back as RTF.
    m_nFileFormat = format;
    return TRUE;
}

// Saves from the control when there is one, otherwise from the pending document, in the format it
// was loaded in.
BOOL CTXDoc::SaveBytes(std::string& bytes, CString& error) const
{
    std::string why;
    bool ok;
    if (CTXTextControl* control = GetTextControl())
        ok = control->Core().Save(m_nFileFormat, bytes, why);
    else
        ok = richtext::SaveDocument(m_pending, m_nFileFormat, bytes, why);
    if (!ok)
        error = why.c_str();
    return ok;
}

// Hands over the pending document once. A second call, or a call with nothing pending, returns
// false.
bool CTXDoc::TakePending(CRichDocument& doc)
{
    if (!m_bHasPending)
        return false;
    doc = m_pending;
    m_pending = CRichDocument();
    m_bHasPending = false;
    return true;
}

void CTXDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        std::string bytes;
        CString error;
        if (!SaveBytes(bytes, error))
            AfxThrowArchiveException(CArchiveException::generic);
        if (!bytes.empty())
            ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } else {
        std::string bytes;
        // Reads the whole archive in 64 KB chunks before parsing. The format is then detected from
        // the bytes, because 0 is passed.
        char buffer[65536];
        UINT n;
        while ((n = ar.Read(buffer, sizeof buffer)) > 0)
            bytes.append(buffer, n);
        CString error;
        // The error text is dropped here; only a generic archive exception reports the failure.
        if (!LoadBytes(bytes, 0, error))
            AfxThrowArchiveException(CArchiveException::generic);
    }
}

BOOL CTXDoc::OnNewDocument()
{
    AttachDocManager();
    if (!CDocument::OnNewDocument())
        return FALSE;
    // Clearing through the override also clears the control's and the view's flags.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Empties the control and any pending document before the base clears the rest.
void CTXDoc::DeleteContents()
{
    if (CTXTextControl* control = GetTextControl()) {
        control->Core().SetDocument(CRichDocument());
        control->Core().SetSel(0, 0);
        control->SetModify(FALSE);
        if (control->GetSafeHwnd())
            control->Invalidate();
    }
    m_pending = CRichDocument();
    m_bHasPending = false;
    CDocument::DeleteContents();
}

BOOL CTXDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    AttachDocManager();
    // The file's name and why, in one style; the window the user was in is left as it was.
    std::string bytes;
    CString reason;
    bool read;
    if (m_pDocManager) {
        read = m_pDocManager->ReadDocumentFile(lpszPathName, bytes, reason) != FALSE;
    } else {
        std::string why;
        read = richtext::ReadFileBytes(lpszPathName, bytes, why);
        reason = why.c_str();
    }
    if (!read) {
        CTXDocManager::ReportOpenFailure(lpszPathName, reason);
        return FALSE;
    }
    // The manager's guess from the path is tried first. The content decides when it gives none.
    int format = 0;
    if (m_pDocManager)
        format = m_pDocManager->DetectFileFormat(lpszPathName);
    if (format <= 0)
        format = richtext::DetectFormat(bytes);
    CString error;
    if (!LoadBytes(bytes, format, error)) {
        CTXDocManager::ReportOpenFailure(lpszPathName, error);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CTXDoc::OnSaveDocument(LPCSTR lpszPathName)
{
    std::string bytes;
    CString error;
    if (!SaveBytes(bytes, error)) {
        AfxMessageBox(error, MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The old file survives any failure of the new one.
    CFileException failure;
    if (!AfxSafeSaveFile(lpszPathName, bytes.data(), bytes.size(), &failure)) {
        ReportSaveLoadException(lpszPathName, &failure, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The document counts as changed if its own flag, the control's modify flag or the view's
// m_bChanged is set.
BOOL CTXDoc::IsModified()
{
    if (CDocument::IsModified())
        return TRUE;
    CTXView* view = GetTXView();
    return view &&
        ((view->GetTextControl() && view->GetTextControl()->GetModify()) || view->m_bChanged);
}

void CTXDoc::SetModifiedFlag(BOOL bModified)
{
    CDocument::SetModifiedFlag(bModified);
    // Only clearing reaches the control and view. Setting true marks just the document.
    if (!bModified) {
        if (CTXView* view = GetTXView()) {
            if (view->GetTextControl())
                view->GetTextControl()->SetModify(FALSE);
            view->m_bChanged = 0;
        }
    }
}

BOOL CTXDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace)
{
    // The save dialog chooses this document's format.
    if (!m_pDocManager)
        AttachDocManager();
    // The manager is told this document's identity before the base shows the save dialog, which
    // reads it from the manager.
    if (m_pDocManager)
        m_pDocManager->SetParentDoc(this);
    return CDocument::DoSave(lpszPathName, bReplace);
}
