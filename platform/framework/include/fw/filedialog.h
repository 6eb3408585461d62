// The system's file dialog (open or save). DoModal asks the modal seam first, so a test
// answers it (with a path, or Cancel) without showing it.
#pragma once
#include "fw/collections.h"
#include "fw/modal.h"
#include "fw/dialog.h"

#include <string>

// Common dialogs: the system runs their modal loop. They are dialogs (their window is
// bound to the object while it is up), but the system's dialog procedure handles their
// buttons.
class FW_API CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;

    INT_PTR DoModal() override = 0;

protected:
    void OnOK() override;
    void OnCancel() override;
};

class FW_API CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter: "Name|*.ext|Name2|*.e2||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr,
                         LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    OPENFILENAMEA m_ofn;

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Multiple selection (OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const { return (POSITION)m_ofn.lpstrFile; }
    CString GetNextPathName(POSITION& pos) const;

    // The user chose another file type (m_ofn.nFilterIndex) in the dialog hWndDialog,
    // which is up; its controls answer the CDM_ messages. The dialog shown is the system's
    // Unicode one, so that names are seen as typed in any script: its CDM_ messages take and
    // give UTF-16 text.
    virtual void OnTypeChange(HWND hWndDialog);

protected:
    // The narrow path (or "folder\0name\0...\0\0", nLength chars with the last '\0') chosen.
    void SetChosenFile(LPCSTR lpszFile, size_t nLength);

    BOOL m_bOpenFileDialog;
    char* m_pszFilter; // the filter with '|' turned into the system's '\0'
    CString m_strDefExt;
    char m_szFileName[4096];
    char m_szFileTitle[MAX_PATH];
};

// How a path chosen in the (Unicode) file dialog reaches this narrow program, whose paths
// are in the ANSI code page. A path the code page holds is handed on as chosen. Else each
// name in it that the code page cannot hold must be of a file or folder that exists, and is
// replaced by its short (8.3) name, which opens the same file or folder; a path that cannot
// be named so (a new name with letters the code page lacks, a file system without short
// names) is refused, never handed on with question marks. A save dialog makes a new file of
// such a name first (AfxMakeFileOfOwnName), so that it too is named by its short name.
enum class AfxChosenPath {
    asChosen,
    byShortNames,
    refused,
};
FW_API AfxChosenPath AFXAPI AfxNarrowChosenPath(const std::u16string& path, CString& narrow);

// A new name chosen to save under, with letters the code page lacks: the file is made, empty,
// so that the file system gives it the short name this program then reads and writes it by
// (its own name shown). Where the name cannot be made, or the file system gives it no short
// name (the file made is taken away again), it is refused as AfxNarrowChosenPath refuses it.
FW_API AfxChosenPath AFXAPI AfxMakeFileOfOwnName(const std::u16string& path, CString& narrow);
// Whether the narrow path names a file AfxMakeFileOfOwnName made that no save has written yet;
// it is forgotten then. A save that fails takes such a file away again (CDocument::DoSave).
FW_API BOOL AFXAPI AfxTakeFileMadeForName(LPCSTR lpszPath);

// The path as the file system names it (in UTF-16, which holds every letter), each short name
// in it replaced by the file's or folder's own: what the user is shown of a path this narrow
// program keeps. The path as it stands when it names nothing that exists.
FW_API std::u16string AFXAPI AfxFileOwnPath(LPCSTR lpszPath);
// The path a message shows: the file's own path where that has letters the code page lacks
// (the program holds it by short names), else the path as given.
FW_API std::u16string AFXAPI AfxFileShownPath(LPCSTR lpszPath);
