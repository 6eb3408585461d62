// Dialog data exchange: the exchange object and the DDX_ functions.
#include "fw/win.h"
#include "fw/codepage.h"
#include "fw/dataexchange.h"
#include "item_box.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

// Moves values between a dialog's controls and the variables that hold them, in the direction
// m_bSaveAndValidate picks: true reads and validates control contents into variables, false writes
// variables into controls. Each DDX_ function first calls PrepareCtrl or PrepareEditCtrl, which
// finds the control and records it as the last one touched. On bad input a function shows a prompt
// with AfxDataExchangeMessage and calls Fail. Fail runs the recorded rollback actions, returns
// focus to that last control and throws, so the lines after it run only for valid input. Text is
// compared before it is set, so unchanged values send no change notifications.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(nullptr),
      m_bEditLastControl(FALSE)
{ }

CDataExchange::~CDataExchange() = default;

// Looks the control up by ID among the dialog window's children and throws when there is none, so
// every DDX_ function can use the returned handle without a null check.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException(); // the window has no such control
    // Fail uses this handle to choose where focus returns; the edit flag is cleared so that only
    // callers that ask for it get their text selected on failure.
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

// Same as PrepareCtrl, but marks the control as editable so Fail also selects its whole text.
HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

namespace {

// Tells a combo box from an edit control so Fail sends the matching select-all message; the class
// name is read into 16 bytes, enough for "ComboBox", and longer names are cut and so never match.
BOOL IsComboBox(HWND hWnd)
{
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    return lstrcmpiA(szClass, "ComboBox") == 0;
}

} // namespace

// Never returns: after undoing stored values it ends in AfxThrowUserException, so the DDX_
// function that called it stops there.
void CDataExchange::Fail()
{
    // Newest first, so a member stored twice ends with its first old value.
    for (auto it = m_rollback.rbegin(); it != m_rollback.rend(); ++it)
        (*it)();
    // Cleared so a later exchange on the same object does not undo these values a second time.
    m_rollback.clear();

    // The control may have been destroyed since it was prepared; IsWindow keeps the focus and
    // selection calls off a stale handle.
    if (m_hWndLastControl != nullptr && ::IsWindow(m_hWndLastControl)) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) {
            if (IsComboBox(m_hWndLastControl))
                ::SendMessageA(m_hWndLastControl, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
            else
                ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

// Loads the prompt string resource, fills its %1 and %2 placeholders with the given texts when
// they are not null, and shows it with an exclamation icon, passing the prompt ID as the help
// context. A null argument leaves its placeholder as written.
void AFXAPI AfxDataExchangeMessage(UINT nIDPrompt, LPCSTR lpsz1, LPCSTR lpsz2)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    if (lpsz1 != nullptr)
        strPrompt.Replace("%1", lpsz1);
    if (lpsz2 != nullptr)
        strPrompt.Replace("%2", lpsz2);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDPrompt);
}

namespace {

// Sets a control's text only when it differs, so that an unchanged value causes no
// change notification and no flicker.
void SetWindowTextIfChanged(HWND hWnd, LPCSTR lpszNew)
{
    int nNewLen = lstrlenA(lpszNew);
    char szOld[256];
    // Texts of 256 characters or more always take the SetWindowTextA path, because the old text
    // cannot be read whole into this buffer. Example: new "42" while the control holds "42":
    // lengths 2 and 2 match, the strings match, so nothing is sent.
    if (nNewLen < (int)sizeof szOld && ::GetWindowTextA(hWnd, szOld, sizeof szOld) == nNewLen &&
        lstrcmpA(szOld, lpszNew) == 0)
        return;
    ::SetWindowTextA(hWnd, lpszNew);
}

CString WindowText(HWND hWnd)
{
    CString str;
    int nLen = ::GetWindowTextLengthA(hWnd);
    // A drop-down list may report no length while it shows a selection.
    if (nLen <= 0)
        nLen = 255;
    // GetBuffer(nLen) makes room for nLen characters plus a terminator, which is why nLen + 1 is
    // passed as the size; ReleaseBuffer then trims the string to the count actually copied.
    int nGot = ::GetWindowTextA(hWnd, str.GetBuffer(nLen), nLen + 1);
    str.ReleaseBuffer(nGot);
    return str;
}

// True when only spaces or tabs remain, letting the parsers accept trailing blanks but nothing
// else after the number.
BOOL OnlySpacesFrom(const char* psz)
{
    while (*psz == ' ' || *psz == '\t')
        ++psz;
    return *psz == '\0';
}

// A whole signed integer (surrounding blanks allowed) within [nMin, nMax].
BOOL ParseSigned(LPCSTR lpsz, long long nMin, long long nMax, long long& nResult)
{
    while (*lpsz == ' ' || *lpsz == '\t')
        ++lpsz;
    if (*lpsz == '\0')
        return FALSE;
    char* pEnd = nullptr;
    // errno is cleared first because strtoll sets ERANGE on overflow but never clears it.
    errno = 0;
    // Example for a short: "  -12 " is skipped to "-12", strtoll stops at the space,
    // OnlySpacesFrom accepts the rest, and -12 lies in [-32768, 32767]. "40000" fails the range
    // test, "12x" fails at the 'x', and blank text fails at the empty test above.
    long long n = strtoll(lpsz, &pEnd, 10);
    if (pEnd == lpsz || errno == ERANGE || !OnlySpacesFrom(pEnd) || n < nMin || n > nMax)
        return FALSE;
    nResult = n;
    return TRUE;
}

// A whole unsigned integer (no sign) up to nMax.
BOOL ParseUnsigned(LPCSTR lpsz, unsigned long long nMax, unsigned long long& nResult)
{
    while (*lpsz == ' ' || *lpsz == '\t')
        ++lpsz;
    // Requiring a digit here also rejects blank text and a leading plus sign.
    if (*lpsz < '0' || *lpsz > '9')
        return FALSE; // no sign: "-1" would wrap round to a huge value
    char* pEnd = nullptr;
    errno = 0;
    unsigned long long n = strtoull(lpsz, &pEnd, 10);
    if (pEnd == lpsz || errno == ERANGE || !OnlySpacesFrom(pEnd) || n > nMax)
        return FALSE;
    nResult = n;
    return TRUE;
}

// Accepts any finite number strtod reads whose magnitude is at most dMax; "inf" or "nan" parse but
// fail the isfinite test. For a float, dMax is FLT_MAX, so "1e39" is a valid double yet rejected
// because it cannot become a float.
BOOL ParseReal(LPCSTR lpsz, double dMax, double& dResult)
{
    while (*lpsz == ' ' || *lpsz == '\t')
        ++lpsz;
    if (*lpsz == '\0')
        return FALSE;
    char* pEnd = nullptr;
    errno = 0;
    double d = strtod(lpsz, &pEnd);
    if (pEnd == lpsz || errno == ERANGE || !OnlySpacesFrom(pEnd) || !std::isfinite(d) ||
        std::fabs(d) > dMax)
        return FALSE;
    dResult = d;
    return TRUE;
}

// nMin and nMax are the limits of T, so the cast to T at the Store call cannot change the parsed
// value. Writing formats through long, which on Windows is as wide as int, into a 32-byte buffer
// that holds any such number.
template<class T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, long long nMin, long long nMax,
                    UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long n = 0;
        if (!ParseSigned(WindowText(hWndCtrl), nMin, nMax, n)) {
            AfxDataExchangeMessage(nIDPrompt);
            pDX->Fail();
        }
        // Reached only after a successful parse, since Fail throws.
        pDX->Store(value, (T)n);
    } else {
        char szText[32];
        wsprintfA(szText, "%ld", (long)value);
        SetWindowTextIfChanged(hWndCtrl, szText);
    }
}

// Same flow as ExchangeSigned for unsigned types, with nMax the limit of T. Example for BYTE:
// "255" is stored, "256" is rejected, and "-1" fails at ParseUnsigned's digit test instead of
// wrapping round.
template<class T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long nMax,
                      UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long n = 0;
        if (!ParseUnsigned(WindowText(hWndCtrl), nMax, n)) {
            AfxDataExchangeMessage(nIDPrompt);
            pDX->Fail();
        }
        pDX->Store(value, (T)n);
    } else {
        char szText[32];
        wsprintfA(szText, "%lu", (unsigned long)value);
        SetWindowTextIfChanged(hWndCtrl, szText);
    }
}

// Writes with %.*g and nDigits significant digits, FLT_DIG for float and DBL_DIG for double, so a
// float 0.1f shows as "0.1" rather than its longer double expansion. Every failed parse shows the
// same real-number prompt.
template<class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, double dMax, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        if (!ParseReal(WindowText(hWndCtrl), dMax, d)) {
            AfxDataExchangeMessage(AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        pDX->Store(value, (T)d);
    } else {
        CString strText;
        strText.Format("%.*g", nDigits, (double)value);
        SetWindowTextIfChanged(hWndCtrl, strText);
    }
}

} // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ExchangeUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    // On Windows ULONG_MAX equals the largest DWORD.
    ExchangeUnsigned(pDX, nIDC, value, ULONG_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_MAX, FLT_DIG);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_MAX, DBL_DIG);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Read as the box holds it: a narrow read would put '?' for each letter beyond the
        // code page without a word.
        const std::u16string text = AfxGetWindowTextUnicode(hWndCtrl);
        std::string narrow;
        // When the text holds letters the narrow code page cannot represent, the user is told and
        // the exchange stops; otherwise the converted text is stored.
        if (!fw::CodePageHolds(text, &narrow)) {
            AfxDataExchangeMessage(AFX_IDP_PARSE_CODE_PAGE);
            pDX->Fail();
        }
        pDX->Store(value, CString(narrow.c_str()));
    } else {
        SetWindowTextIfChanged(hWndCtrl, value);
    }
}

// No validation: the text is stored as read. Writing compares with the current text first, so an
// unchanged value sends nothing.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, std::u16string& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->Store(value, AfxGetWindowTextUnicode(hWndCtrl));
    else if (AfxGetWindowTextUnicode(hWndCtrl) != value)
        AfxSetWindowTextUnicode(hWndCtrl, value);
}

// BM_GETCHECK yields 0 unchecked, 1 checked or 2 indeterminate, and that number is stored as is.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        pDX->Store(value, (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        // A state the box cannot show is shown as clear; the member keeps it.
        int nCheck = (value >= 0 && value <= 2) ? value : 0;
        ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)nCheck, 0);
    }
}

// nIDC must name the first radio button of a group. The loop walks the following sibling windows,
// counting only those that answer as radio buttons, so labels inside the group do not shift the
// indices. Reading stores the index of the first checked button, or -1 when none is; writing
// checks the button whose index equals value and clears the rest, so -1 clears all. Example: three
// buttons with the second checked read as 1.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    int nChecked = -1;
    int iButton = 0;
    do {
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != 0 && nChecked < 0)
                    nChecked = iButton;
            } else {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)(iButton == value), 0);
            }
            ++iButton;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
    if (pDX->m_bSaveAndValidate)
        pDX->Store(value, nChecked);
}

namespace {

// The selected entry's text of a list box, empty when none is selected.
CString ListSelectionText(HWND hWnd)
{
    return fw::SelectedItemText(hWnd, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
}

} // namespace

// LB_SELECTSTRING with -1 searches the whole list for the first entry beginning with value,
// ignoring case; when nothing matches, the selection is cleared.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->Store(value, ListSelectionText(hWndCtrl));
    else if (::SendMessageA(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == LB_ERR)
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)-1, 0);
}

// Unlike DDX_LBString, the entry must equal value as a whole, still ignoring case; a missing entry
// clears the selection.
void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        pDX->Store(value, ListSelectionText(hWndCtrl));
    } else {
        int nIndex =
            (int)::SendMessageA(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)(nIndex >= 0 ? nIndex : -1), 0);
    }
}

// Reading stores LB_ERR, which is -1, when nothing is selected; writing -1 clears the selection.
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->Store(index, (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

namespace {

// The low two style bits hold the combo box type, so the mask compares only that field.
BOOL IsDropDownList(HWND hWnd)
{
    return (::GetWindowLongA(hWnd, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

// What a combo box shows: its edit text, or for a drop-down list the selected entry.
CString ComboText(HWND hWnd)
{
    if (!IsDropDownList(hWnd))
        return WindowText(hWnd);
    return fw::SelectedItemText(hWnd, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// No entry matched: an editable combo box shows the text as typed, a drop-down list
// shows no selection.
void ShowUnmatchedComboText(HWND hWnd, LPCSTR lpszText)
{
    if (IsDropDownList(hWnd))
        ::SendMessageA(hWnd, CB_SETCURSEL, (WPARAM)-1, 0);
    else
        SetWindowTextIfChanged(hWnd, lpszText);
}

} // namespace

// Only an editable combo box marks the last control as an edit, so Fail selects text just where
// the user can type. Writing selects the first entry beginning with value, ignoring case, and
// falls back to ShowUnmatchedComboText.
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!IsDropDownList(hWndCtrl))
        pDX->m_bEditLastControl = TRUE;
    if (pDX->m_bSaveAndValidate) {
        pDX->Store(value, ComboText(hWndCtrl));
    } else if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) ==
               CB_ERR) {
        ShowUnmatchedComboText(hWndCtrl, value);
    }
}

// As DDX_CBString, but writing needs an entry equal to value as a whole.
void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!IsDropDownList(hWndCtrl))
        pDX->m_bEditLastControl = TRUE;
    if (pDX->m_bSaveAndValidate) {
        pDX->Store(value, ComboText(hWndCtrl));
    } else {
        int nIndex =
            (int)::SendMessageA(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
        if (nIndex >= 0)
            ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)nIndex, 0);
        else
            ShowUnmatchedComboText(hWndCtrl, value);
    }
}

// Reading stores CB_ERR, which is -1, when no entry is selected.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->Store(index, (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

// SB_CTL addresses the scroll bar control itself, and TRUE redraws it at the new position.
void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->Store(value, ::GetScrollPos(hWndCtrl, SB_CTL));
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

// TRUE in wParam makes the trackbar redraw at the new position.
void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->Store(value, (int)::SendMessageA(hWndCtrl, TBM_GETPOS, 0, 0));
    else
        ::SendMessageA(hWndCtrl, TBM_SETPOS, TRUE, (LPARAM)value);
}

// Binds the control window to rControl once, through SubclassWindow; later exchanges return before
// PrepareCtrl, so they do not change which control Fail would focus.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return; // bound on an earlier exchange
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException(); // already bound to another object
}
