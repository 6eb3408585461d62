// The font, colour, print and find-and-replace dialogs, each asked of the modal seam.
#include "fw/win.h"
#include "fw/codepage.h"
#include "fw/commdlg.h"

#include <dlgs.h>

#include <cstring>

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

namespace {

// A test's script for the common dialog this thread is about to show (one at a time:
// they are modal).
thread_local std::function<void(CWnd*)> t_fnPendingScript;

// Registered once per process by name, so every hook compares against the same message number.
UINT RunScriptMessage()
{
    static const UINT nMsg = ::RegisterWindowMessageA("FwCommonDialogRunScript");
    return nMsg;
}

// The hook of every common dialog here: the object's OnInitDialog, and a test's script
// once the dialog is up; a dialog the script leaves open is cancelled.
UINT_PTR CALLBACK CommonDialogHook(HWND hDlg, UINT nMsg, WPARAM, LPARAM)
{
    if (nMsg == WM_INITDIALOG) {
        BOOL bResult = TRUE;
        AfxUseUnicodeEditBoxes(hDlg);
        CWnd* pWnd = CWnd::FromHandlePermanent(hDlg);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
            bResult = static_cast<CDialog*>(pWnd)->OnInitDialog();
        // Over the owner, as the framework's own dialogs open (the system's place them at
        // its corner or where their template says).
        if (pWnd != nullptr && pWnd->CheckAutoCenter())
            pWnd->CenterWindow();
        // Posted rather than run here, so the script starts only after WM_INITDIALOG returns and
        // the dialog is up and taking messages.
        if (t_fnPendingScript)
            ::PostMessageA(hDlg, RunScriptMessage(), 0, 0);
        return bResult;
    }
    if (nMsg == RunScriptMessage() && t_fnPendingScript) {
        // Moved out and cleared before it runs, so the script runs once even if this message
        // arrives again.
        std::function<void(CWnd*)> fnScript = std::move(t_fnPendingScript);
        t_fnPendingScript = nullptr;
        AfxRunModalScript(hDlg, fnScript);
        // Behind whatever the script did: a dialog it ended is gone before this arrives.
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    // Returning 0 leaves every other message to the system's dialog procedure.
    return 0;
}

// Asks the seam about a common dialog; TRUE when the reply answers it (nResult), else the
// dialog is to be shown, with the reply's script pending when there is one.
BOOL AskSeam(CCommonDialog* pDialog, HWND hWndOwner, LPCSTR lpszCaption, INT_PTR& nResult)
{
    AFX_MODAL_REQUEST request = {};
    request.nKind = afxModalCommonDialog;
    request.pObject = pDialog;
    request.hWndOwner = hWndOwner;
    request.strCaption = lpszCaption;
    AFX_MODAL_REPLY reply = AfxAskModalAnswer(request);
    if (reply.nAction == AFX_MODAL_REPLY::answer) {
        nResult = reply.nResult;
        return TRUE;
    }
    // Any reply other than answer or script clears a script left pending by an earlier request, so
    // it cannot run in this dialog.
    t_fnPendingScript = reply.nAction == AFX_MODAL_REPLY::script ? reply.fnScript : nullptr;
    return FALSE;
}

// Runs the system's dialog with its window bound to pDialog.
template<class Fn>
BOOL RunBound(CCommonDialog* pDialog, Fn fnShow)
{
    // Binds the window created next to pDialog, so CommonDialogHook finds the object when
    // WM_INITDIALOG arrives.
    AfxHookWindowCreate(pDialog);
    BOOL bResult = fnShow();
    AfxUnhookWindowCreate();
    // Cleared after the call as well, so a script whose dialog never reached the hook does not
    // carry over to the next dialog.
    t_fnPendingScript = nullptr;
    if (pDialog->m_hWnd != nullptr)
        pDialog->Detach(); // the system destroyed the window already
    return bResult;
}

} // namespace

// --- CFontDialog -----------------------------------------------------------------

CFontDialog::CFontDialog(LPLOGFONTA lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    memset(&m_cf, 0, sizeof m_cf);
    memset(&m_lf, 0, sizeof m_lf);
    m_szStyleName[0] = '\0';
    m_cf.lStructSize = sizeof m_cf;
    // ChooseFontA writes the chosen style name into m_szStyleName through this pointer;
    // GetStyleName reads it back.
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = CommonDialogHook;
    // The dialog takes its start font from m_lf and writes its result there, which is what the
    // getters read after DoModal.
    m_cf.lpLogFont = &m_lf;
    if (lplfInitial != nullptr) {
        m_lf = *lplfInitial;
        // Only with CF_INITTOLOGFONTSTRUCT does the dialog start from m_lf.
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != nullptr) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

CFontDialog::~CFontDialog() = default;

INT_PTR CFontDialog::DoModal()
{
    // PreModal gives the owner window; PostModal runs on both paths, the seam's answer and the
    // real dialog.
    HWND hWndOwner = PreModal();
    INT_PTR nResult = IDCANCEL;
    // When the seam answers, no window is shown and m_cf and m_lf keep their values unless the
    // answerer filled them through the request's object.
    if (AskSeam(this, hWndOwner, "Font", nResult)) {
        PostModal();
        return nResult;
    }
    m_cf.hwndOwner = hWndOwner;
    BOOL bResult = RunBound(this, [this] { return ::ChooseFontA(&m_cf); });
    PostModal();
    // ChooseFontA returns false both on Cancel and on failure, so either gives IDCANCEL.
    return bResult ? IDOK : IDCANCEL;
}

void CFontDialog::GetCurrentFont(LPLOGFONTA lplf)
{
    // While the dialog is up the font comes from the live window; otherwise from m_lf, which holds
    // the last result or the start font.
    if (m_hWnd != nullptr)
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, (LPARAM)lplf);
    else
        *lplf = m_lf;
}

CString CFontDialog::GetFaceName() const { return CString(m_lf.lfFaceName); }
CString CFontDialog::GetStyleName() const { return CString(m_szStyleName); }
// iPointSize is in tenths of a point, so 120 means 12 points.
int CFontDialog::GetSize() const { return m_cf.iPointSize; }
COLORREF CFontDialog::GetColor() const { return m_cf.rgbColors; }
int CFontDialog::GetWeight() const { return (int)m_lf.lfWeight; }
BOOL CFontDialog::IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
BOOL CFontDialog::IsUnderline() const { return m_lf.lfUnderline != 0; }
// FW_SEMIBOLD is 600: a weight of 600 or more counts as bold, while 500 does not.
BOOL CFontDialog::IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
BOOL CFontDialog::IsItalic() const { return m_lf.lfItalic != 0; }

// --- CColorDialog ----------------------------------------------------------------

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    // One array shared by every colour dialog, so custom colours picked in one are offered in the
    // next; all sixteen start white.
    static COLORREF s_customColors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return s_customColors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = CommonDialogHook;
    // A clrInit of 0 (black) leaves CC_RGBINIT clear, whereas SetCurrentColor sets the flag for
    // any colour, 0 included.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal()
{
    HWND hWndOwner = PreModal();
    INT_PTR nResult = IDCANCEL;
    if (AskSeam(this, hWndOwner, "Color", nResult)) {
        PostModal();
        return nResult;
    }
    m_cc.hwndOwner = hWndOwner;
    BOOL bResult = RunBound(this, [this] { return ::ChooseColorA(&m_cc); });
    PostModal();
    // IDOK only when ChooseColorA returns true; m_cc.rgbResult then holds the choice.
    return bResult ? IDOK : IDCANCEL;
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
    m_cc.Flags |= CC_RGBINIT;
}

// --- CPrintDialog ----------------------------------------------------------------

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bPrintSetupOnly(bPrintSetupOnly)
{
    memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags;
    // Copies and all page numbers start at 1, so an unconfigured dialog offers a one-page range.
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = m_pd.nMaxPage = 1;
    if (bPrintSetupOnly) {
        // Print Setup and Print use different hook fields and flags; only the print dialog asks
        // for PD_RETURNDC, so a printer DC comes back in m_pd.hDC.
        m_pd.Flags |= PD_PRINTSETUP | PD_ENABLESETUPHOOK;
        m_pd.lpfnSetupHook = CommonDialogHook;
    } else {
        m_pd.Flags |= PD_RETURNDC | PD_ENABLEPRINTHOOK;
        m_pd.lpfnPrintHook = CommonDialogHook;
    }
}

CPrintDialog::~CPrintDialog()
{
    // m_pd.hDC belongs to this object, whether PrintDlgA returned it or CreatePrinterDC made it.
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    HWND hWndOwner = PreModal();
    INT_PTR nResult = IDCANCEL;
    if (AskSeam(this, hWndOwner, m_bPrintSetupOnly ? "Print Setup" : "Print", nResult)) {
        PostModal();
        return nResult;
    }
    m_pd.hwndOwner = hWndOwner;
    BOOL bResult = RunBound(this, [this] { return ::PrintDlgA(&m_pd); });
    PostModal();
    return bResult ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // No window shows, but a test still says which printer there is: the answerer may
    // fill m_pd through the request's object and answer IDOK.
    INT_PTR nResult = IDCANCEL;
    DWORD dwFlags = m_pd.Flags;
    // PD_RETURNDEFAULT makes PrintDlgA fill in the default printer's settings without showing a
    // dialog.
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL bResult;
    if (AskSeam(this, nullptr, "Print", nResult)) {
        // No dialog shows here, so a pending script could never run; it is dropped on both paths.
        t_fnPendingScript = nullptr;
        bResult = nResult == IDOK;
    } else {
        t_fnPendingScript = nullptr;
        m_pd.hwndOwner = nullptr;
        // The hook flags are off for this call only and come back below with the rest of Flags.
        m_pd.Flags &= ~(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
        bResult = ::PrintDlgA(&m_pd);
    }
    // PD_RETURNDEFAULT comes off again, and PD_RETURNDC stays set if either the caller had it or
    // it is set now.
    m_pd.Flags = dwFlags | (m_pd.Flags & PD_RETURNDC);
    return bResult;
}

int CPrintDialog::GetCopies() const
{
    // With PD_USEDEVMODECOPIES the count lives in the DEVMODE, which is unlocked after reading;
    // with no DEVMODE, nCopies is used.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        LPDEVMODEA pDevMode = GetDevMode();
        if (pDevMode != nullptr) {
            int nCopies = pDevMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return nCopies;
        }
    }
    return m_pd.nCopies;
}

BOOL CPrintDialog::PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
BOOL CPrintDialog::PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
BOOL CPrintDialog::PrintAll() const { return !PrintRange() && !PrintSelection(); }
BOOL CPrintDialog::PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
BOOL CPrintDialog::PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
// -1 when the user chose no page range.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

LPDEVMODEA CPrintDialog::GetDevMode() const
{
    // The returned pointer keeps the block locked; callers unlock m_pd.hDevMode when done, as
    // GetCopies and CreatePrinterDC do.
    return m_pd.hDevMode ? (LPDEVMODEA)::GlobalLock(m_pd.hDevMode) : nullptr;
}

namespace {

// One of the names a DEVNAMES block holds (driver, device, port), by its offset field.
CString DevNamesPart(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset)
{
    if (hDevNames == nullptr)
        return CString();
    LPDEVNAMES lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames);
    if (lpDevNames == nullptr)
        return CString();
    SIZE_T nSize = ::GlobalSize(hDevNames);
    WORD nOffset = lpDevNames->*pOffset;
    CString str;
    // The offset is checked against the block's size and strnlen stops at its end, so a name with
    // no terminator is cut there; an offset past the end gives an empty string.
    if (nOffset < nSize)
        str = CString((LPCSTR)lpDevNames + nOffset,
                      (int)strnlen((LPCSTR)lpDevNames + nOffset, nSize - nOffset));
    ::GlobalUnlock(hDevNames);
    return str;
}

} // namespace

CString CPrintDialog::GetDriverName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}
CString CPrintDialog::GetDeviceName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}
CString CPrintDialog::GetPortName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}
HDC CPrintDialog::GetPrinterDC() const { return m_pd.hDC; }

HDC CPrintDialog::CreatePrinterDC()
{
    // Any DC held before is deleted first, so the object holds at most one.
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    CString strDriver = GetDriverName(), strDevice = GetDeviceName(), strPort = GetPortName();
    LPDEVMODEA pDevMode = GetDevMode();
    // Without a device name no DC is made, and null is returned.
    m_pd.hDC = strDevice.IsEmpty() ? nullptr : ::CreateDCA(strDriver, strDevice, strPort, pDevMode);
    if (pDevMode != nullptr)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

// --- CFindReplaceDialog ------------------------------------------------------------

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(nullptr)
{
    memset(&m_fr, 0, sizeof m_fr);
    m_szFindWhat[0] = m_szReplaceWith[0] = '\0';
    m_fr.lStructSize = sizeof m_fr;
    m_fr.Flags = FR_ENABLEHOOK;
    m_fr.lpfnHook = CommonDialogHook;
    m_fr.lpstrFindWhat = m_szFindWhat;
    // The sizes are the narrow buffers' byte counts, into which the dialog writes the typed text.
    m_fr.wFindWhatLen = sizeof m_szFindWhat;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = sizeof m_szReplaceWith;
    m_fr.lCustData = (LPARAM)this; // GetNotifier's way back from the notification
}

CFindReplaceDialog::~CFindReplaceDialog() = default;

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCSTR lpszFindWhat, LPCSTR lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd)
{
    // Null texts are taken as empty, and both go through UTF-16 so the Unicode overload does the
    // work.
    return Create(bFindDialogOnly, fw::AnsiToUtf16(lpszFindWhat ? lpszFindWhat : ""),
                  fw::AnsiToUtf16(lpszReplaceWith ? lpszReplaceWith : ""), dwFlags, pParentWnd);
}

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, const std::u16string& findWhat,
                                const std::u16string& replaceWith, DWORD dwFlags, CWnd* pParentWnd)
{
    // ORed into the constructor's flags, so FR_ENABLEHOOK stays set.
    m_fr.Flags |= dwFlags;
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    // GetSafeHwnd gives a null owner when there is no main window either.
    m_fr.hwndOwner = pParentWnd->GetSafeHwnd();
    // lstrcpynA cuts a longer text to fit the buffer with its terminator.
    lstrcpynA(m_szFindWhat, fw::Utf16ToAnsi(findWhat).c_str(), sizeof m_szFindWhat);
    lstrcpynA(m_szReplaceWith, fw::Utf16ToAnsi(replaceWith).c_str(), sizeof m_szReplaceWith);

    // Modeless, so nothing waits on it: the seam only hands over a test's script, which
    // runs on the live dialog as soon as it is up.
    INT_PTR nResult = 0;
    std::function<void(CWnd*)> fnScript;
    // A seam answer means nothing here; only a script is kept, taken out of the thread slot so the
    // hook does not also run it.
    if (!AskSeam(this, m_fr.hwndOwner, bFindDialogOnly ? "Find" : "Replace", nResult))
        fnScript = std::move(t_fnPendingScript);
    t_fnPendingScript = nullptr;

    AfxHookWindowCreate(this);
    HWND hWnd = bFindDialogOnly ? ::FindTextA(&m_fr) : ::ReplaceTextA(&m_fr);
    AfxUnhookWindowCreate();
    // Fails also when the creation hook did not bind the new window to this object.
    if (hWnd == nullptr || m_hWnd != hWnd)
        return FALSE;
    // The boxes (Unicode ones) show the texts as given, not their narrow copies.
    if (HWND hFind = ::GetDlgItem(hWnd, edt1))
        AfxSetWindowTextUnicode(hFind, findWhat.substr(0, sizeof m_szFindWhat - 1));
    if (HWND hReplace = ::GetDlgItem(hWnd, edt2))
        AfxSetWindowTextUnicode(hReplace, replaceWith.substr(0, sizeof m_szReplaceWith - 1));
    // Setting a box's text leaves it unselected; the dialog starts with its Find What selected,
    // so that what is typed first replaces it.
    if (HWND hFind = ::GetDlgItem(hWnd, edt1))
        ::SendMessageA(hFind, EM_SETSEL, 0, -1);
    // The script gets the dialog just created; no posted message starts it, as happens for the
    // modal dialogs.
    if (fnScript)
        AfxRunModalScript(hWnd, fnScript);
    return TRUE;
}

// Modeless only: DoModal returns -1 without showing anything.
INT_PTR CFindReplaceDialog::DoModal() { return -1; }

// The object deletes itself when its window is destroyed, so it has to be allocated with new and
// not used after the dialog closes.
void CFindReplaceDialog::PostNcDestroy() { delete this; }

CFindReplaceDialog* PASCAL CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    // lParam is the FINDREPLACEA the dialog sends with its notification, whose lCustData the
    // constructor set to this object.
    return lParam != 0 ? (CFindReplaceDialog*)((const FINDREPLACEA*)lParam)->lCustData : nullptr;
}

CString CFindReplaceDialog::GetFindString() const { return CString(m_fr.lpstrFindWhat); }
CString CFindReplaceDialog::GetReplaceString() const { return CString(m_fr.lpstrReplaceWith); }

std::u16string CFindReplaceDialog::GetFindStringUnicode() const
{
    // Read from the box while the dialog is up: the system's copy is a narrow one.
    HWND hFind = m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, edt1) : nullptr;
    // Once the window is gone the text comes from the narrow buffer, which holds only what the
    // ANSI code page can represent.
    return hFind != nullptr ? AfxGetWindowTextUnicode(hFind) : fw::AnsiToUtf16(m_szFindWhat);
}

std::u16string CFindReplaceDialog::GetReplaceStringUnicode() const
{
    HWND hReplace = m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, edt2) : nullptr;
    return hReplace != nullptr ? AfxGetWindowTextUnicode(hReplace)
                               : fw::AnsiToUtf16(m_szReplaceWith);
}
BOOL CFindReplaceDialog::SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
BOOL CFindReplaceDialog::FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
BOOL CFindReplaceDialog::MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
BOOL CFindReplaceDialog::MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
BOOL CFindReplaceDialog::ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
BOOL CFindReplaceDialog::ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
// FR_DIALOGTERM is set in the notification the dialog sends as it closes.
BOOL CFindReplaceDialog::IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }
