// The rich-text document manager: the offered formats, opening by detected format and the
// file dialogs that choose a document's format.
#include "richtext/TXDocManager.h"

#include "richtext/DocumentFormats.h"
#include "richtext/TXDoc.h"

#include "fw/codepage.h"

IMPLEMENT_DYNAMIC(CTXDocManager, CDocManager)

namespace {

struct BuiltInFormat
{
    int format;
    const char* name;
    const char* patterns;
};
const BuiltInFormat kBuiltIn[] = {
    {TXFORMAT_WORD, "Word Document (*.doc)", "*.doc"},
    {TXFORMAT_HTML, "HTML Document (*.htm;*.html)", "*.htm;*.html"},
    {TXFORMAT_RTF, "RTF Document (*.rtf)", "*.rtf"},
    {TXFORMAT_NATIVE, "Rich Text Document (*.tx)", "*.tx"},
    {TXFORMAT_TEXT, "Text Document (*.txt)", "*.txt"},
    {TXFORMAT_UNICODE, "Unicode Text Document (*.txt)", "*.txt"},
};

// The extension of the file-name part of path, with its dot ("" for none).
CString ExtensionOf(LPCSTR path)
{
    CString p(path);
    int slash = std::max(p.ReverseFind('\\'), p.ReverseFind('/'));
    int dot = p.ReverseFind('.');
    return dot > slash ? p.Mid(dot) : CString();
}

// True when one of the patterns ("*.htm;*.html") is "*" followed by the extension.
bool PatternsHold(const CString& patterns, const CString& ext)
{
    CString list = patterns + ";";
    int start = 0, semi;
    while ((semi = list.Find(';', start)) >= 0) {
        CString pattern = list.Mid(start, semi - start);
        start = semi + 1;
        if (pattern.Left(1) == "*" && pattern.Mid(1).CompareNoCase(ext) == 0)
            return true;
    }
    return false;
}

int DetectByContent(const char* path)
{
    std::string bytes, error;
    if (!richtext::ReadFileBytes(path, bytes, error))
        return TXFORMAT_ERROR;
    return richtext::DetectFormat(bytes);
}

} // namespace

CString FileFormat::DefaultExtension() const
{
    CString first = strPatterns;
    int semi = first.Find(';');
    if (semi >= 0)
        first = first.Left(semi);
    if (first.Left(2) == "*.")
        first = first.Mid(2);
    return first == "*" ? CString() : first;
}

CTXDocManager::CTXDocManager() : m_pParentDoc(nullptr), m_pfnDetect(DetectByContent) { }

CTXDocManager::~CTXDocManager()
{
    if (CTXDoc::m_pDocManager == this)
        CTXDoc::m_pDocManager = nullptr;
}

void CTXDocManager::AddFileFormat(int format, int flags)
{
    for (const BuiltInFormat& f : kBuiltIn)
        if (f.format == format) {
            FileFormat entry;
            entry.nFormat = format;
            entry.strName = f.name;
            entry.strPatterns = f.patterns;
            AddFileFormat(entry, flags);
            return;
        }
}

void CTXDocManager::AddFileFormat(const FileFormat& format, int)
{
    for (FileFormat& f : m_formats)
        if (f.nFormat == format.nFormat) {
            f = format;
            return;
        }
    m_formats.push_back(format);
}

int CTXDocManager::CheckFormatExtension(LPCSTR path) const
{
    const CString ext = ExtensionOf(path);
    if (ext.IsEmpty())
        return 0;
    for (const FileFormat& f : m_formats)
        if (PatternsHold(f.strPatterns, ext))
            return f.nFormat;
    return 0;
}

int CTXDocManager::DetectFileFormat(LPCSTR path) const
{
    return m_pfnDetect ? m_pfnDetect(path) : DetectByContent(path);
}

CString CTXDocManager::BuildFilter(BOOL bOpenFileDialog) const
{
    CString filter;
    for (const FileFormat& f : m_formats)
        filter += f.strName + "|" + f.strPatterns + "|";
    if (bOpenFileDialog)
        filter += "All Documents (*.*)|*.*|";
    return filter + "|";
}

CString CTXDocManager::FileErrorReason(int cause) const
{
    if (m_fileErrorText)
        return m_fileErrorText(cause);
    switch (cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return "The file could not be found.";
    case CFileException::accessDenied:
        return "The file could not be accessed.";
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return "Another program is using the file (sharing violation).";
    default:
        return "The file could not be read.";
    }
}

BOOL CTXDocManager::ReadDocumentFile(LPCSTR path, std::string& bytes, CString& reason) const
{
    CFile file;
    CFileException failure;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &failure)) {
        reason = FileErrorReason(failure.m_cause);
        return FALSE;
    }
    try {
        bytes.clear();
        char buffer[65536];
        UINT n;
        while ((n = file.Read(buffer, sizeof buffer)) > 0)
            bytes.append(buffer, n);
        file.Close();
    } catch (CFileException* e) {
        reason = FileErrorReason(e->m_cause);
        e->Delete();
        file.Abort();
        return FALSE;
    }
    return TRUE;
}

void CTXDocManager::ReportOpenFailure(LPCSTR path, const CString& reason)
{
    // The file's own name, in letters the code page may lack.
    std::u16string name = AfxFileShownPath(path);
    name = name.substr(name.find_last_of(u"\\/") + 1);
    // The reason as a sentence: a capital first, a full stop last.
    CString sentence = reason;
    CString first = sentence.Left(1);
    first.MakeUpper();
    sentence = first + sentence.Mid(1);
    if (!sentence.IsEmpty() && CString(".!?").Find(sentence[sentence.GetLength() - 1]) < 0)
        sentence += ".";
    AfxMessageBoxUnicode(u"Cannot open \"" + name + u"\".\n\n" + fw::AnsiToUtf16((LPCSTR)sentence),
                         MB_ICONEXCLAMATION);
}

CDocument* CTXDocManager::OpenDocumentFile(LPCSTR lpszFileName)
{
    // A file another template claims by its extension goes there (shows, for one); any
    // other file that reads as rich text opens in the first rich-text template.
    CDocTemplate* txTemplate = nullptr;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        CDocument* match = nullptr;
        CDocTemplate::Confidence c = t->MatchDocType(lpszFileName, match);
        const bool isTx = t->m_pDocClass && t->m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CTXDoc));
        if (c == CDocTemplate::yesAlreadyOpen || (c == CDocTemplate::yesAttemptNative && !isTx))
            return CDocManager::OpenDocumentFile(lpszFileName);
        if (isTx && !txTemplate)
            txTemplate = t;
    }
    if (!txTemplate)
        return CDocManager::OpenDocumentFile(lpszFileName);
    if (DetectFileFormat(lpszFileName) <= 0) {
        // Unreadable, or read but not a document: say which.
        std::string bytes;
        CString reason;
        if (ReadDocumentFile(lpszFileName, bytes, reason))
            reason = "It is not a document in a format the editor reads.";
        ReportOpenFailure(lpszFileName, reason);
        return nullptr;
    }
    return txTemplate->OpenDocumentFile(lpszFileName);
}

CString CTXDocManager::NameForFormat(const CString& path, int format) const
{
    const FileFormat* entry = nullptr;
    for (const FileFormat& f : m_formats)
        if (f.nFormat == format)
            entry = &f;
    if (entry == nullptr)
        return path;
    const CString ext = ExtensionOf(path);
    if (!ext.IsEmpty() && PatternsHold(entry->strPatterns, ext))
        return path; // one of the format's own (".html" for HTML)
    const CString own = entry->DefaultExtension();
    if (own.IsEmpty())
        return path;
    // Another format's extension is replaced; anything else after a dot is part of the name
    // ("News 10.30").
    if (!ext.IsEmpty() && CheckFormatExtension(path) > 0)
        return path.Left(path.GetLength() - ext.GetLength()) + "." + own;
    return path + "." + own;
}

BOOL CTXDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                     BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CTXDoc* doc = bOpenFileDialog ? nullptr : m_pParentDoc;
    // The save dialog starts on the document's format; a name it proposes with another
    // format's extension takes this one's (a name without one stays so).
    if (doc && CheckFormatExtension(fileName) > 0)
        fileName = NameForFormat(fileName, doc->GetFileFormat());
    int format = 0; // the type chosen; 0: none in particular, the name's extension decides
    if (m_filePrompt) {
        // The program's dialog hands back the type chosen.
        format = doc ? doc->GetFileFormat() : 0;
        if (!m_filePrompt(fileName, nIDSTitle,
                          lFlags | OFN_HIDEREADONLY | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT),
                          bOpenFileDialog, format))
            return FALSE;
    } else {
        if (m_formats.empty())
            return CDocManager::DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog,
                                                 pTemplate);
        int index = 1;
        if (doc)
            for (size_t i = 0; i < m_formats.size(); ++i)
                if (m_formats[i].nFormat == doc->GetFileFormat())
                    index = static_cast<int>(i) + 1;
        const CString defExt = m_formats[index - 1].DefaultExtension();
        CFileDialog dialog(bOpenFileDialog, defExt.IsEmpty() ? nullptr : (LPCSTR)defExt, fileName,
                           lFlags | OFN_HIDEREADONLY | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT),
                           BuildFilter(bOpenFileDialog));
        dialog.m_ofn.nFilterIndex = static_cast<DWORD>(index);
        CString title;
        if (nIDSTitle && title.LoadString(nIDSTitle))
            dialog.m_ofn.lpstrTitle = title;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        fileName = dialog.GetPathName();
        const int chosen = static_cast<int>(dialog.m_ofn.nFilterIndex);
        if (chosen >= 1 && chosen <= static_cast<int>(m_formats.size()))
            format = m_formats[chosen - 1].nFormat;
    }
    if (!doc)
        return TRUE;
    // The bytes are the type chosen, and the name's extension follows it.
    if (format <= 0)
        format = CheckFormatExtension(fileName);
    if (format <= 0)
        return TRUE;
    CString named = NameForFormat(fileName, format);
    bool ask = named != fileName;
    if (named != fileName && AfxTakeFileMadeForName(fileName)) {
        // The dialog made the file of a new name the code page lacks: the type's extension
        // goes to that name, whose file is made instead (and used by its short name).
        const std::u16string own = AfxFileOwnPath(fileName);
        ::DeleteFileA(fileName);
        std::u16string ownNamed = own;
        const size_t slash = own.find_last_of(u"\\/");
        const size_t dot = own.rfind(u'.');
        if (named.Left(fileName.GetLength()) != fileName && dot != std::u16string::npos &&
            (slash == std::u16string::npos || dot > slash))
            ownNamed.resize(dot); // another format's extension is replaced
        ownNamed += fw::AnsiToUtf16((LPCSTR)ExtensionOf(named));
        ask = ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(ownNamed.c_str())) !=
            INVALID_FILE_ATTRIBUTES;
        CString made;
        if (AfxMakeFileOfOwnName(ownNamed, made) == AfxChosenPath::refused) {
            AfxMessageBox(AFX_IDP_FILENAME_CODE_PAGE, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        named = made;
    }
    if (ask && ::GetFileAttributesA(named) != INVALID_FILE_ATTRIBUTES) {
        // The dialog asked about the name typed, not this one.
        CString question;
        question.Format("%s already exists.\nDo you want to replace it?", (LPCSTR)named);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return FALSE;
    }
    fileName = named;
    doc->SetFileFormat(format);
    return TRUE;
}
