// The currency edit's editing: typed digits, delete and backspace by digits, the sign,
// undo, the clipboard, keys and the context menu.
#include "controls/GXBCurrencyEdit.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Only ASCII '0' to '9' count, so the helpers below skip separators, the sign and any currency
// text.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Position in s behind the nDigits-th digit (the first digit's position for 0).
int PosAfterDigits(const CString& s, int nDigits)
{
    // Example: for "1,234.50" with nDigits 2 this returns 3, the index of '3', so the caret sits
    // just after "1,2". With nDigits 6 or more the first loop finds nothing and the second returns
    // 8, just behind the last digit.
    int nCount = 0;
    for (int i = 0; i < s.GetLength(); ++i) {
        if (IsDigit(s[i])) {
            if (nCount == nDigits)
                return i;
            ++nCount;
        }
    }
    // behind the last digit
    for (int i = s.GetLength() - 1; i >= 0; --i)
        if (IsDigit(s[i]))
            return i + 1;
    // No digit at all: the end of the text.
    return s.GetLength();
}

// Counts the digits in s[0, nPos); a position past the end counts every digit. It is paired with
// PosAfterDigits to put the caret back after the same number of digits once reformatting has moved
// the separators.
int DigitsBefore(const CString& s, int nPos)
{
    int nCount = 0;
    for (int i = 0; i < nPos && i < s.GetLength(); ++i)
        if (IsDigit(s[i]))
            ++nCount;
    return nCount;
}

// Index just behind the last digit, or 0 for a text without digits; it is used to cap the caret so
// it never ends inside text that follows the number.
int LastDigitEnd(const CString& s)
{
    for (int i = s.GetLength() - 1; i >= 0; --i)
        if (IsDigit(s[i]))
            return i + 1;
    return 0;
}
} // namespace

// The decimal separator inside the number span of s, or -1.
static int SeparatorInSpan(const CGXBCurrencyFormat& format, const CString& s)
{
    int nFirst, nLast;
    if (!format.FindNumberSpan(s, nFirst, nLast))
        return -1;
    // A separator found outside [nFirst, nLast] does not belong to the number and gives -1.
    int nSep = format.FindDecimalSeparator(s);
    return (nSep >= nFirst && nSep <= nLast) ? nSep : -1;
}

// A caret from nFirst to nLast + 1 is left alone, and so is any caret when there is no number
// span. Otherwise the caret moves to the decimal separator, or to just behind the number when
// there is no separator.
void CGXBCurrencyEdit::NormalizeCaret()
{
    CString s = GetText();
    int nFirst, nLast;
    if (!m_pFormat->FindNumberSpan(s, nFirst, nLast))
        return;
    if (m_nCaret >= nFirst && m_nCaret <= nLast + 1)
        return;
    int nSep = SeparatorInSpan(*m_pFormat, s);
    if (nSep >= 0)
        m_nCaret = CaretAtSeparator(nSep);
    else
        m_nCaret = nLast + 1;
}

// Shared tail of the edits in this file. If the text is unchanged it returns at once, so no undo
// step and no notifications are produced. Otherwise it saves the old text and caret for undo,
// sends EN_UPDATE before the repaint and EN_CHANGE last, and clears the selection (a start of -1
// means none). The caller must set m_nCaret before calling, because the system caret is moved to
// it.
void CGXBCurrencyEdit::AfterEdit(const CString& strOld, int nOldCaret)
{
    if (GetText() == strOld)
        return;
    SaveUndo(strOld, nOldCaret);
    NotifyParent(EN_UPDATE);
    m_nSelStart = -1;
    m_nSelEnd = 0;
    if (m_bRedraw)
        Invalidate(FALSE);
    CreateCaretAt(m_nCaret);
    NotifyParent(EN_CHANGE);
}

// Builds the edited text as a plain string, then reparses and reformats it. Without a selection
// there are three cases: typing in the integer part inserts or overwrites; typing behind the last
// fraction digit shifts digits in from the right; typing inside the fraction overwrites. With a
// selection, the selection is replaced. caretRule then maps the caret into the reformatted text.
void CGXBCurrencyEdit::InsertText(LPCTSTR pszText)
{
    if (IsReadOnly() || pszText == nullptr || *pszText == 0)
        return;
    const CString strOld = GetText();
    const int nOldCaret = m_nCaret;
    std::string text((LPCTSTR)strOld);
    std::string typed(pszText);
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    BOOL bSelection = nFrom < nTo;
    int nFirst = -1, nLast = -1;
    BOOL bSpan = m_pFormat->FindNumberSpan(strOld, nFirst, nLast);
    // The selection covers the whole number span, as after select-all; the caret then goes to the
    // separator.
    BOOL bWhole = bSelection && bSpan && nFrom <= nFirst && nTo >= nLast + 1;
    const char cDecimal = m_pFormat->GetDecimalSeparator();
    const char cThousand = m_pFormat->GetThousandSeparator();
    const int nFraction = m_pFormat->GetFractionDigits();

    // KeepFromEnd keeps the caret's distance from the end of the text, since reformatting changes
    // separators in front of it. AtSeparator puts the caret on the decimal separator. AtPos keeps
    // the raw index.
    enum { KeepFromEnd, AtSeparator, AtPos } caretRule = KeepFromEnd;
    int nCaret = 0; // in the edited text (before it is reformatted)

    if (!bSelection) {
        NormalizeCaret();
        int c = m_nCaret;
        int nSep = SeparatorInSpan(*m_pFormat, strOld);
        // In overwrite mode, a caret standing on a separator steps past it, so the typed digit
        // replaces the next digit rather than the separator. On the decimal separator this moves
        // typing into the fraction.
        if (m_bOverwrite && c < (int)text.size() &&
            (text[(size_t)c] == cDecimal || (cThousand != 0 && text[(size_t)c] == cThousand)))
            ++c;
        // A caret exactly at the separator still counts as integer, so typing there adds integer
        // digits.
        BOOL bInteger = nSep < 0 || c <= nSep;
        if (bInteger) {
            // End of the integer part: the separator, else the end of the span, else the end of
            // the text.
            int nIntEnd = nSep >= 0 ? nSep : (bSpan ? nLast + 1 : (int)text.size());
            // Digits replace existing ones in overwrite mode, or when GetIntegerDigits() is not -1
            // and the caret is before the separator; otherwise they are inserted.
            BOOL bReplace =
                m_bOverwrite || (m_pFormat->GetIntegerDigits() != -1 && nSep >= 0 && c < nSep);
            for (char ch : typed) {
                // Skips thousand separators so only a digit is ever replaced. nIntEnd grows with
                // each insert, so later typed digits keep the right bound.
                while (bReplace && c < nIntEnd && !IsDigit(text[(size_t)c]))
                    ++c;
                if (bReplace && c < nIntEnd) {
                    text[(size_t)c] = ch;
                } else {
                    text.insert((size_t)c, 1, ch);
                    ++nIntEnd;
                }
                ++c;
            }
            nCaret = c;
            caretRule = KeepFromEnd;
        } else if (bSpan && c > nLast) {
            if (!m_bEntryFromRight)
                return; // behind the last fraction digit nothing changes
            std::string digits;
            for (int i = nFirst; i <= nLast; ++i)
                if (IsDigit(text[(size_t)i]))
                    digits += text[(size_t)i];
            digits += typed;
            std::string strInt = digits.substr(0, digits.size() - (size_t)nFraction);
            std::string strFrac = digits.substr(digits.size() - (size_t)nFraction);
            std::string number = strInt + (nFraction > 0 ? std::string(1, cDecimal) + strFrac : "");
            text = text.substr(0, (size_t)nFirst) + number + text.substr((size_t)nLast + 1);
            // The caret sits just behind the new number, keeping the old distance to the end of
            // the text.
            nCaret = (int)text.size() - ((int)strOld.GetLength() - (nLast + 1));
            caretRule = KeepFromEnd;
        } else {
            // Inside the fraction, digits overwrite in place and stop at the end of the span. The
            // length is unchanged, so the raw index stays valid (AtPos).
            for (char ch : typed) {
                if (c <= nLast) {
                    text[(size_t)c] = ch;
                    ++c;
                }
            }
            nCaret = c;
            caretRule = AtPos;
        }
    } else {
        // The selection is replaced outright; the parse below decides whether the result is still
        // an amount.
        text.replace((size_t)nFrom, (size_t)(nTo - nFrom), typed);
        nCaret = nFrom + (int)typed.size();
        caretRule = bWhole ? AtSeparator : KeepFromEnd;
    }

    int nEditedLength = (int)text.size();
    // Parse and reformat without painting. If the edited text does not parse, the edit stops here:
    // no caret move, no undo step and no notification.
    if (!SetTextParsedQuietly(text.c_str()))
        return;
    CString strNew = GetText();
    int nNewCaret;
    if (caretRule == AtSeparator) {
        int nSep = SeparatorInSpan(*m_pFormat, strNew);
        nNewCaret = nSep >= 0 ? CaretAtSeparator(nSep) : strNew.GetLength();
    } else if (caretRule == AtPos) {
        nNewCaret = nCaret;
    } else {
        // Example: edited "12345.00" (8 chars) with the caret at 5 reformats to "12,345.00" (9
        // chars); 9 - (8 - 5) = 6, which is still just before the '.'.
        nNewCaret = strNew.GetLength() - (nEditedLength - nCaret);
    }
    // Clamped to the range from 0 to just behind the last digit.
    m_nCaret = std::max(0, std::min(nNewCaret, LastDigitEnd(strNew)));
    // AfterEdit would return early on an equal text and leave the selection in place, so the
    // selection is dropped here by hand.
    if (bSelection && strNew == strOld) {
        // The typed digits replaced the selection even where the amount shows as it was:
        // later ones go in at the caret.
        m_nSelStart = -1;
        m_nSelEnd = 0;
        if (m_bRedraw)
            Invalidate(FALSE);
        CreateCaretAt(m_nCaret);
        return;
    }
    AfterEdit(strOld, nOldCaret);
}

// With GetIntegerDigits() equal to 0 the caret goes just behind the separator, otherwise onto it:
// for nSep 1 that gives 2 or 1.
int CGXBCurrencyEdit::CaretAtSeparator(int nSep) const
{
    return m_pFormat->GetIntegerDigits() == 0 ? nSep + 1 : nSep;
}

// m_bRedraw is turned off during SetTextParsed so the half-finished state is not painted, and it
// is restored before returning. The callers repaint through AfterEdit.
BOOL CGXBCurrencyEdit::SetTextParsedQuietly(LPCTSTR pszText)
{
    const BOOL bOldRedraw = m_bRedraw;
    m_bRedraw = FALSE;
    const BOOL bOk = SetTextParsed(pszText);
    m_bRedraw = bOldRedraw;
    return bOk;
}

// strText is the text with one digit removed or zeroed, and nDigitsBefore is how many digits
// should stay before the caret. A text with no digit left gets a '0' so it still parses. A zero
// amount puts the caret at the separator; otherwise PosAfterDigits finds the same digit count in
// the reformatted text.
void CGXBCurrencyEdit::FinishDigitRemoval(CString strText, int nDigitsBefore, const CString& strOld,
                                          int nOldCaret)
{
    if (CGXBCurrencyFormat::CountDigits(strText) == 0)
        strText += '0';
    if (!SetTextParsedQuietly(strText))
        return;
    if (m_dValue == 0)
        ClearAmount();
    else
        m_nCaret = PosAfterDigits(GetText(), nDigitsBefore);
    AfterEdit(strOld, nOldCaret);
}

void CGXBCurrencyEdit::ClearAmount()
{
    // An amount of 0: the caret at the decimal separator (behind it without integer
    // digits), or behind the number when there is no separator.
    CString s = GetText();
    int nSep = SeparatorInSpan(*m_pFormat, s);
    if (nSep >= 0)
        m_nCaret = CaretAtSeparator(nSep);
    else
        m_nCaret = LastDigitEnd(s);
}

void CGXBCurrencyEdit::DoDelete()
{
    if (IsReadOnly())
        return;
    const CString strOld = GetText();
    const int nOldCaret = m_nCaret;
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    // Without a selection and with the caret at the end, there is nothing to delete.
    if (nFrom >= nTo && m_nCaret >= strOld.GetLength())
        return;
    std::string text((LPCTSTR)strOld);
    int nDigitsBefore;
    if (nFrom < nTo) {
        text.erase((size_t)nFrom, (size_t)(nTo - nFrom));
        nDigitsBefore = DigitsBefore(strOld, nFrom);
    } else {
        int c = m_nCaret;
        // Delete acts on the next digit ahead, skipping non-digits; if no digit is ahead, nothing
        // happens.
        while (c < (int)text.size() && !IsDigit(text[(size_t)c]))
            ++c;
        if (c >= (int)text.size())
            return;
        int nSep = SeparatorInSpan(*m_pFormat, strOld);
        // Integer digits are removed. Fraction digits become '0' so the fraction keeps its length,
        // and the caret moves past the zeroed digit. Example: "1.25" with the caret on '2' gives
        // "1.05"; 1 + 1 = 2 digits before, so the caret lands before '5'.
        if (nSep < 0 || c < nSep) {
            text.erase((size_t)c, 1);
            nDigitsBefore = DigitsBefore(strOld, c);
        } else {
            text[(size_t)c] = '0';
            nDigitsBefore = DigitsBefore(strOld, c) + 1;
        }
    }
    FinishDigitRemoval(text.c_str(), nDigitsBefore, strOld, nOldCaret);
}

void CGXBCurrencyEdit::DoBackspace()
{
    if (IsReadOnly())
        return;
    if (HasSelection()) {
        DoDelete();
        return;
    }
    const CString strOld = GetText();
    const int nOldCaret = m_nCaret;
    std::string text((LPCTSTR)strOld);
    // Starts at the char left of the caret and walks left to the nearest digit; if there is none,
    // nothing happens.
    int p = std::min(m_nCaret, (int)text.size()) - 1;
    while (p >= 0 && !IsDigit(text[(size_t)p]))
        --p;
    if (p < 0)
        return;
    int nSep = SeparatorInSpan(*m_pFormat, strOld);
    // Example: "1,234" with the caret at 2 skips the ',' and removes the '1', giving ",234". That
    // text is reformatted, and with 0 digits before, the caret goes to the first digit.
    int nDigitsBefore = DigitsBefore(strOld, p);
    if (nSep < 0 || p < nSep)
        text.erase((size_t)p, 1);
    else
        text[(size_t)p] = '0';
    FinishDigitRemoval(text.c_str(), nDigitsBefore, strOld, nOldCaret);
}

// '-' flips m_bNegative and reformats, keeping the caret's distance from the end of the number. A
// selection that covers the whole number and reaches past it at one end instead forces the amount
// negative and selects the new number span.
void CGXBCurrencyEdit::ToggleSign()
{
    if (IsReadOnly())
        return;
    const CString strOld = GetText();
    const int nOldCaret = m_nCaret;
    int nFirst = 0, nLast = -1;
    BOOL bSpan = m_pFormat->FindNumberSpan(strOld, nFirst, nLast);
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    BOOL bWhole = bSpan && nFrom < nTo && nFrom <= nFirst && nTo >= nLast + 1 &&
        (nFrom < nFirst || nTo > nLast + 1);
    // Measured before the sign changes the layout: a caret at 3 in a span ending at 4 gives 2, so
    // the caret stays two chars before the new end.
    int nFromEnd = (nLast + 1) - m_nCaret;
    m_bNegative = bWhole ? TRUE : !m_bNegative;
    Reformat();
    CString strNew = GetText();
    // The span is found again because the sign can shift the number; if this fails, the old bounds
    // remain.
    m_pFormat->FindNumberSpan(strNew, nFirst, nLast);
    if (bWhole) {
        // AfterEdit would clear the new selection, so the undo step, repaint and EN_CHANGE are
        // done by hand here, without EN_UPDATE.
        SaveUndo(strOld, nOldCaret);
        m_nSelStart = nFirst;
        m_nSelEnd = nLast + 1;
        m_nCaret = nLast + 1;
        CreateCaretAt(m_nCaret);
        if (m_bRedraw)
            Invalidate(FALSE);
        NotifyParent(EN_CHANGE);
        return;
    }
    m_nCaret = std::max(0, std::min(nLast + 1 - nFromEnd, strNew.GetLength()));
    AfterEdit(strOld, nOldCaret);
}

void CGXBCurrencyEdit::ToggleOverwrite() { m_bOverwrite = !m_bOverwrite; }

// If the selection covers the whole number, the clipboard text is kept as it is, to be parsed as a
// full amount. Otherwise only its digits are kept, to be typed at the caret. It returns TRUE in
// every case.
BOOL CGXBCurrencyEdit::FilterPaste(CString& strText)
{
    int nFrom, nTo, nFirst, nLast;
    SelectionRange(nFrom, nTo);
    if (nFrom < nTo && m_pFormat->FindNumberSpan(GetText(), nFirst, nLast) && nFrom <= nFirst &&
        nTo >= nLast + 1)
        return TRUE;
    CGXBCurrencyFormat::KeepDigitsOnly(strText);
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Undo

void CGXBCurrencyEdit::SaveUndo(LPCTSTR pszText, int nCaret)
{
    // Null text or a negative caret store the current text or caret. There is one level: each save
    // overwrites the previous one.
    m_strUndoText = pszText != nullptr ? CString(pszText) : GetText();
    m_nUndoCaret = nCaret >= 0 ? nCaret : m_nCaret;
    m_nUndoSelStart = m_nSelStart;
    m_nUndoSelEnd = m_nSelEnd;
    m_bCanUndo = TRUE;
}

void CGXBCurrencyEdit::Undo()
{
    if (IsReadOnly() || !m_bCanUndo)
        return;
    // The stored state is copied before SaveUndo overwrites it with the current state, so a second
    // Undo swaps back.
    CString strText = m_strUndoText;
    int nCaret = m_nUndoCaret, nSelStart = m_nUndoSelStart, nSelEnd = m_nUndoSelEnd;
    SaveUndo();
    SetTextParsed(strText);
    m_nSelStart = nSelStart;
    m_nSelEnd = nSelEnd;
    // The caret is restored only while the control has focus, and clamped because the reparsed
    // text may be shorter.
    if (GetFocus() == this) {
        m_nCaret = std::min(nCaret, GetText().GetLength());
        CreateCaretAt(m_nCaret);
    }
    if (m_bRedraw)
        Invalidate(FALSE);
    NotifyParent(EN_CHANGE);
}

// ---------------------------------------------------------------------------------------
// Clipboard

void CGXBCurrencyEdit::CopySelection()
{
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    if (nFrom >= nTo || !OpenClipboard())
        return;
    CString s = GetText().Mid(nFrom, nTo - nFrom);
    ::EmptyClipboard();
    // CF_TEXT takes a movable global block that includes the terminating null. Once
    // SetClipboardData succeeds the clipboard owns the block, so it is freed here only on failure.
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (SIZE_T)s.GetLength() + 1);
    if (hData != nullptr) {
        char* p = (char*)::GlobalLock(hData);
        memcpy(p, (LPCTSTR)s, (size_t)s.GetLength() + 1);
        ::GlobalUnlock(hData);
        if (::SetClipboardData(CF_TEXT, hData) == nullptr)
            ::GlobalFree(hData);
    }
    ::CloseClipboard();
}

namespace {
// Reads CF_TEXT into strText. strnlen, bounded by GlobalSize, stops at the end of the block even
// without a null. Returns FALSE when there is no text or the clipboard cannot be opened.
BOOL ClipboardText(CWnd* pWnd, CString& strText)
{
    if (!::IsClipboardFormatAvailable(CF_TEXT) || !pWnd->OpenClipboard())
        return FALSE;
    BOOL bOk = FALSE;
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    if (hData != nullptr) {
        const char* p = (const char*)::GlobalLock(hData);
        if (p != nullptr) {
            strText = CString(p, (int)strnlen(p, ::GlobalSize(hData)));
            ::GlobalUnlock(hData);
            bOk = TRUE;
        }
    }
    ::CloseClipboard();
    return bOk;
}
} // namespace

LRESULT CGXBCurrencyEdit::OnCopy(WPARAM, LPARAM)
{
    CopySelection();
    return 0;
}

LRESULT CGXBCurrencyEdit::OnCut(WPARAM, LPARAM)
{
    // The text is copied first; DoDelete then removes the selection through the normal undo path.
    if (!IsReadOnly() && HasSelection()) {
        CopySelection();
        DoDelete();
    }
    return 0;
}

LRESULT CGXBCurrencyEdit::OnPaste(WPARAM, LPARAM)
{
    CString strText;
    if (IsReadOnly() || !ClipboardText(this, strText))
        return 0;
    if (FilterPaste(strText))
        InsertText(strText);
    return 0;
}

void CGXBCurrencyEdit::OnEditUndo() { Undo(); }

void CGXBCurrencyEdit::OnEditCopy() { OnCopy(0, 0); }

void CGXBCurrencyEdit::OnEditCut() { OnCut(0, 0); }

void CGXBCurrencyEdit::OnEditPaste() { OnPaste(0, 0); }

// Without a selection, the value becomes 0 through SetValue. With one, the selected chars are cut
// out and the rest is reparsed, with '0' added if no digit is left. This path saves no undo step,
// sends no notification and puts the caret at 0.
void CGXBCurrencyEdit::OnEditClear()
{
    if (IsReadOnly())
        return;
    if (!HasSelection()) {
        SetValue(0, TRUE);
        return;
    }
    int nFrom, nTo;
    SelectionRange(nFrom, nTo);
    CString s = GetText();
    CString strNew = s.Left(nFrom) + s.Mid(nTo);
    if (CGXBCurrencyFormat::CountDigits(strNew) == 0)
        strNew += "0";
    SetTextParsed(strNew);
    m_nSelStart = -1;
    m_nSelEnd = 0;
    if (GetFocus() == this) {
        m_nCaret = 0;
        CreateCaretAt(0);
    }
    if (m_bRedraw)
        Invalidate(FALSE);
}

void CGXBCurrencyEdit::OnEditSelectAll() { SetSel(0, -1); }

// The caller owns the returned menu and gives it back to DestroyContextMenu; the result is null if
// the popup cannot be created. Paste is enabled only when the clipboard text parses as an amount.
CMenu* CGXBCurrencyEdit::CreateContextMenu()
{
    CMenu* pMenu = new CMenu;
    if (!pMenu->CreatePopupMenu()) {
        delete pMenu;
        return nullptr;
    }
    CString s = GetText();
    BOOL bEmpty = s.IsEmpty(), bSelection = HasSelection(), bReadOnly = IsReadOnly();
    CString strClip;
    double d;
    BOOL bNeg;
    BOOL bPaste =
        !bReadOnly && ClipboardText(this, strClip) && m_pFormat->ParseValue(strClip, d, bNeg);
    // Turns a "grey out" flag into text-item flags.
    auto flags = [](BOOL bGrey) { return MF_STRING | (bGrey ? MF_GRAYED : MF_ENABLED); };
    // Cut and Delete need a selection in an editable text.
    BOOL bNoCut = bEmpty || !bSelection || bReadOnly;
    pMenu->AppendMenu(flags(!m_bCanUndo || bReadOnly), ID_EDIT_UNDO, "&Undo\tCtrl+Z");
    pMenu->AppendMenu(MF_SEPARATOR);
    pMenu->AppendMenu(flags(bNoCut), ID_EDIT_CUT, "Cu&t\tCtrl+X");
    pMenu->AppendMenu(flags(bEmpty || !bSelection), ID_EDIT_COPY, "&Copy\tCtrl+C");
    pMenu->AppendMenu(flags(!bPaste), ID_EDIT_PASTE, "&Paste\tCtrl+V");
    pMenu->AppendMenu(flags(bNoCut), ID_EDIT_CLEAR, "&Delete\tDelete");
    pMenu->AppendMenu(MF_SEPARATOR);
    pMenu->AppendMenu(flags(bEmpty), ID_EDIT_SELECT_ALL, "Select &All");
    return pMenu;
}

void CGXBCurrencyEdit::DestroyContextMenu(CMenu* pMenu)
{
    if (pMenu != nullptr) {
        pMenu->DestroyMenu();
        delete pMenu;
    }
}

// ---------------------------------------------------------------------------------------
// Keys

void CGXBCurrencyEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A negative GetKeyState means the key is down. The clipboard keys post messages, so that work
    // runs later in OnCopy, OnPaste, OnCut or Undo. The base handler is called for every key.
    BOOL bShift = ::GetKeyState(VK_SHIFT) < 0, bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    int nLength = GetText().GetLength();
    switch (nChar) {
    case VK_BACK:
        DoBackspace();
        break;
    case VK_END:
        MoveCaret(nLength, bShift);
        break;
    case VK_HOME:
        MoveCaret(0, bShift);
        break;
    case VK_LEFT:
        MoveCaret(m_nCaret - 1, bShift);
        break;
    case VK_RIGHT:
        MoveCaret(m_nCaret + 1, bShift);
        break;
    case VK_INSERT:
        // Ctrl+Insert copies, Shift+Insert pastes, and a plain Insert toggles overwrite.
        if (bCtrl)
            PostMessage(WM_COPY);
        else if (bShift)
            PostMessage(WM_PASTE);
        else
            ToggleOverwrite();
        break;
    case VK_DELETE:
        if (bShift)
            PostMessage(WM_CUT);
        else
            DoDelete();
        break;
    case VK_F2:
        if (HasDropButton())
            OpenCalculator();
        break;
    default:
        if (bCtrl) {
            switch (nChar) {
            case 'C':
                PostMessage(WM_COPY);
                break;
            case 'V':
                PostMessage(WM_PASTE);
                break;
            case 'X':
                PostMessage(WM_CUT);
                break;
            case 'Z':
                PostMessage(WM_UNDO);
                break;
            }
        }
        break;
    }
    CGXBDropEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXBCurrencyEdit::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Shift+F10 opens the context menu by posting a right-button release at the centre of the
    // client area; Alt+Backspace undoes.
    if (nChar == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) {
        CRect rc;
        GetClientRect(&rc);
        PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
        return;
    }
    if (nChar == VK_BACK) {
        PostMessage(WM_UNDO);
        return;
    }
    CGXBDropEdit::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

// The decimal separator jumps the caret just past the number's separator, or behind the number
// when it has none. '-' flips the sign and digits go through InsertText; every other char is
// ignored.
void CGXBCurrencyEdit::OnChar(UINT nChar, UINT, UINT)
{
    char ch = (char)nChar;
    if (ch == m_pFormat->GetDecimalSeparator()) {
        CString s = GetText();
        int nSep = SeparatorInSpan(*m_pFormat, s);
        int nFirst, nLast;
        if (nSep >= 0)
            MoveCaret(nSep + 1, FALSE);
        else if (m_pFormat->FindNumberSpan(s, nFirst, nLast))
            MoveCaret(nLast + 1, FALSE);
    } else if (ch == '-') {
        ToggleSign();
    } else if (IsDigit(ch)) {
        char sz[2] = {ch, 0};
        InsertText(sz);
    }
}
